// The popup-menu painter and the skinned item drawing on a real menu loop: the border and the items on the
// screen are what the skin's menu background and menu item elements make when laid out by the element
// geometry, repaints replace the background instead of piling it up, and the current popup is forgotten
// with its painter.
#include "MenuTestSupport.h"

#include "skin/data/WinSkinData.h"
#include "skin/base/ElementGeometry.h"
#include "skin/window/SkinMenuPopup.h"
#include "skin/window/WinSkinPopMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Attaches a popup painter to every menu window this thread creates while it lives.
class PopupPainterHook {
public:
    PopupPainterHook() {
        self_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, Proc, nullptr, GetCurrentThreadId());
    }
    ~PopupPainterHook() {
        UnhookWindowsHookEx(hook_);
        self_ = nullptr;
    }
    std::vector<std::unique_ptr<TWinSkinPopMenu>> painters;

private:
    static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
        if (code == HCBT_CREATEWND && self_) {
            wchar_t name[32] = {};
            GetClassNameW(reinterpret_cast<HWND>(wp), name, 32);
            if (std::wstring(name) == L"#32768") {
                self_->painters.push_back(std::make_unique<TWinSkinPopMenu>());
                self_->painters.back()->Attach(reinterpret_cast<HWND>(wp), StoredSkin());
            }
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static inline PopupPainterHook* self_ = nullptr;
    HHOOK hook_ = nullptr;
};

SkinMenuModel SampleModel() {
    SkinMenuModel m;
    auto add = [&](const wchar_t* caption, int tag, bool enabled = true, bool checked = false) {
        SkinMenuItem item;
        item.caption = caption;
        item.tag = tag;
        item.enabled = enabled;
        item.checked = checked;
        m.items.push_back(item);
    };
    add(L"&Alpha\tCtrl+A", 1);
    add(L"-", 2);
    add(L"Beta", 3, true, true);
    add(L"Gamma", 4, false);
    return m;
}

TEST(PopupMenuPainter, SkinnedBorderAndItemsAndABackgroundReplacedOnEveryPaint) {
    TSkinData* skin = StoredSkin();
    ASSERT_TRUE(skin->MenuBackground && skin->MenuBackground->HasImage());
    ASSERT_TRUE(skin->MenuItem && skin->MenuItem->HasImage());
    PlainOwner owner;
    PopupPainterHook hook;
    auto popup = std::make_shared<TSkinMenuPopup>();
    popup->Build(SampleModel(), skin, nullptr);

    bool queried = false, currentWhileOpen = false;
    COLORREF border = CLR_INVALID, expectedBorder = CLR_INVALID;
    int before = 0, after = 0;
    DuringMenu([&] { TSkinMenuPopup::Track(popup, owner.handle, 200, 200); },
               [&](HWND menu) {
                   if (!menu) return EndMenu(), void();
                   queried = SendMessageW(menu, WM_SKIN_QUERY, 0, 0) == 1;
                   currentWhileOpen = CurrentPopup() != nullptr;
                   before = GdiObjectsInUse();
                   for (int i = 0; i < 40; ++i)
                       RedrawWindow(menu, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
                   after = GdiObjectsInUse();
                   HDC dc = GetWindowDC(menu);
                   border = GetPixel(dc, 1, 1);
                   ReleaseDC(menu, dc);
                   if (TBitmap* background = CurrentPopupBackground())
                       expectedBorder = ColorToRGB(background->Canvas()->Pixel(1, 1));
                   EndMenu();
               });
    EXPECT_TRUE(queried) << "the menu window answers that it is skinned";
    EXPECT_TRUE(currentWhileOpen);
    EXPECT_EQ(CurrentPopup(), nullptr) << "forgotten when the menu window went away";
    EXPECT_EQ(after, before) << "40 frame paints";
    EXPECT_NE(border, CLR_INVALID);
    EXPECT_EQ(border, expectedBorder);
}

// The colours a pixel (x, y) of a width x height target may get from an element drawn piece by piece
// (the last piece that covers the pixel wins): a kept piece gives one source pixel, a stretched piece one of
// the source pixels next to the proportional one, a tiled piece the repeated one. The element's key colour
// gives `under` (what lies beneath) when the element is transparent.
std::vector<COLORREF> ElementPixel(TBitmap& strip, const std::vector<ElementPiece>& pieces, int x, int y,
                                   bool transparent, const std::vector<COLORREF>& under) {
    const ElementPiece* piece = nullptr;
    for (const ElementPiece& p : pieces)
        if (x >= p.target.left && x < p.target.right && y >= p.target.top && y < p.target.bottom) piece = &p;
    if (!piece) return under;
    auto sources = [&](int at, int targetStart, int targetSize, int sourceStart, int sourceSize) {
        const int offset = at - targetStart;
        if (piece->tiled) return std::vector<int>{sourceStart + offset % sourceSize};
        if (sourceSize == targetSize) return std::vector<int>{sourceStart + offset};
        const int s = sourceStart + offset * sourceSize / targetSize;
        std::vector<int> nearby;
        for (int v = s - 1; v <= s + 1; ++v)
            if (v >= sourceStart && v < sourceStart + sourceSize) nearby.push_back(v);
        return nearby;
    };
    const GeoRect& t = piece->target;
    const GeoRect& src = piece->source;
    std::vector<COLORREF> colours;
    for (int sx : sources(x, t.left, t.Width(), src.left, src.Width()))
        for (int sy : sources(y, t.top, t.Height(), src.top, src.Height())) {
            const COLORREF c = ColorToRGB(strip.Canvas()->Pixel(sx, sy));
            if (transparent && c == RGB(255, 0, 255))
                colours.insert(colours.end(), under.begin(), under.end());
            else
                colours.push_back(c);
        }
    return colours;
}

// A popup menu on the screen against the skin's own elements: the border and every item's background come
// from "MenuBackground" stretched over the menu window; a plain item shows frame 1 of "MenuItem", the
// selected one frame 4 (nine parts, magenta transparent), a separator the lowest rows of frame 2 (three
// parts). Pixels are read where no text, glyph or check mark is drawn.
TEST(PopupMenuPainter, TheMenuShowsTheSkinsBackgroundAndMenuItemElements) {
    TSkinData* skin = StoredSkin();
    TDataSkinObject& back = *skin->MenuBackground;
    TDataSkinObject& element = *skin->MenuItem;
    ASSERT_TRUE(back.HasImage() && element.HasImage());
    PlainOwner owner;
    PopupPainterHook hook;
    auto popup = std::make_shared<TSkinMenuPopup>();
    popup->Build(SampleModel(), skin, nullptr);

    RECT window{};
    std::vector<RECT> items;
    std::vector<std::vector<COLORREF>> screen; // per item, the sampled pixels, then the border's
    struct Sample {
        int item; // -1: the menu window's border
        int x, y; // within the item (the window for the border)
    };
    std::vector<Sample> samples;
    RunSteps([&] { TSkinMenuPopup::Track(popup, owner.handle, 200, 200); },
             {[&](HWND) {
                  Keys({{VK_DOWN, true}, {VK_DOWN, false}});
              }, // selects the first item
              [&](HWND menu) {
                  if (!menu) return;
                  GetWindowRect(menu, &window);
                  HDC dc = GetDC(nullptr);
                  for (int i = 0; i < 4; ++i) {
                      RECT r{};
                      GetMenuItemRect(nullptr, popup->Handle(), UINT(i), &r);
                      items.push_back(r);
                      const int w = r.right - r.left, h = r.bottom - r.top;
                      const bool separator = i == 1;
                      for (int y = 0; y < h; ++y)
                          for (int x = 0; x < w; ++x) {
                              // Left of the glyph box and right of the shortcut: only the item background.
                              const bool free = separator || x < element.LeftWidth + 1 || x >= w - 10;
                              if (free) samples.push_back({i, x, y});
                          }
                  }
                  const int ww = window.right - window.left, wh = window.bottom - window.top;
                  for (int y = 0; y < wh; ++y)
                      for (int x = 0; x < ww; ++x)
                          if (x < 3 || y < 3 || x >= ww - 3 || y >= wh - 3) samples.push_back({-1, x, y});
                  for (const Sample& s : samples) {
                      const POINT at = s.item < 0 ? POINT{window.left + s.x, window.top + s.y}
                                                  : POINT{items[std::size_t(s.item)].left + s.x,
                                                          items[std::size_t(s.item)].top + s.y};
                      screen.push_back({GetPixel(dc, at.x, at.y)});
                  }
                  ReleaseDC(nullptr, dc);
                  EndMenu();
              }});
    ASSERT_EQ(items.size(), 4u);
    ASSERT_FALSE(samples.empty());

    TBitmap& backStrip = *back.Bitmap;
    TBitmap& itemStrip = *element.Bitmap;
    const int ww = window.right - window.left, wh = window.bottom - window.top;
    const std::vector<ElementPiece> backPieces =
        NinePartPieces(FrameSource(backStrip.Width(), backStrip.Height(), false, 1, 1), ww, wh,
                       {back.LeftWidth, back.TopHeight, back.RightWidth, back.BottomHeight}, back.Tile != 0);
    auto background = [&](int wx, int wy) { return ElementPixel(backStrip, backPieces, wx, wy, false, {}); };
    int wrong = 0;
    std::string firstWrong;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const Sample& s = samples[k];
        std::vector<COLORREF> expected;
        if (s.item < 0) {
            expected = background(s.x, s.y);
        } else {
            const RECT& r = items[std::size_t(s.item)];
            const int w = r.right - r.left, h = r.bottom - r.top;
            const std::vector<COLORREF> under =
                background(r.left - window.left + s.x, r.top - window.top + s.y);
            std::vector<ElementPiece> pieces;
            if (s.item == 1) {
                GeoRect rows = FrameSource(itemStrip.Width(), itemStrip.Height(), false, 5, 2);
                if (rows.Height() > h) rows.top = rows.bottom - h;
                pieces = StretchedThreeSlicePieces(rows, {0, 0, w, h}, element.LeftWidth, element.RightWidth);
            } else {
                const int frame = s.item == 0 ? 4 : 1;
                pieces = NinePartPieces(
                    FrameSource(itemStrip.Width(), itemStrip.Height(), false, 5, frame), w, h,
                    {element.LeftWidth, element.TopHeight, element.RightWidth, element.BottomHeight},
                    element.Tile != 0);
            }
            expected = ElementPixel(itemStrip, pieces, s.x, s.y, s.item == 1 || element.Trans != 0, under);
        }
        const COLORREF seen = screen[k][0];
        if (std::find(expected.begin(), expected.end(), seen) == expected.end()) {
            if (!wrong++)
                firstWrong = "item " + std::to_string(s.item) + " at " + std::to_string(s.x) + "," +
                             std::to_string(s.y) + ": " + std::to_string(seen);
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << samples.size() << " pixels; first: " << firstWrong;
}

TEST(PopupMenuPainter, FreeingThePainterForgetsTheCurrentPopup) {
    PlainOwner owner;
    PopupPainterHook hook;
    auto popup = std::make_shared<TSkinMenuPopup>();
    popup->Build(SampleModel(), StoredSkin(), nullptr);
    bool current = false, forgotten = false;
    DuringMenu([&] { TSkinMenuPopup::Track(popup, owner.handle, 200, 200); },
               [&](HWND) {
                   current = CurrentPopup() != nullptr;
                   hook.painters.clear(); // freed while its menu is still open
                   forgotten = CurrentPopup() == nullptr;
                   EndMenu();
               });
    EXPECT_TRUE(current);
    EXPECT_TRUE(forgotten);
}

TEST(PopupMenuPainter, GdiObjectsStayFlatOverMenuCycles) {
    PlainOwner owner;
    PopupPainterHook hook;
    auto popup = std::make_shared<TSkinMenuPopup>();
    popup->Build(SampleModel(), StoredSkin(), nullptr);
    auto cycle = [&] {
        DuringMenu([&] { TSkinMenuPopup::Track(popup, owner.handle, 200, 200); }, [](HWND) { EndMenu(); }, 60);
        hook.painters.clear();
    };
    cycle();
    const int before = GdiObjectsInUse();
    for (int i = 0; i < 25; ++i) cycle();
    EXPECT_LE(GdiObjectsInUse() - before, 2) << before;
}

} // namespace
