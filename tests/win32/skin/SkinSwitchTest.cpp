// Switching the main skin at run time, as the program does it (SkinFile or a package from memory): every
// skinned window takes the new skin. Its own program, because it drives the one skin manager from the start.
#include "CaptionTestSupport.h"
#include "../OwnerDrawnMenu.h"

#include "runtime/FormReader.h"
#include "runtime/Forms.h"
#include "runtime/Frames.h"
#include "runtime/Menus.h"
#include "skin/base/ElementPaint.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pumps until the condition holds or three seconds have passed.
template <class F> bool PumpUntil(F condition) {
    const DWORD start = GetTickCount();
    while (!condition() && GetTickCount() - start < 3000) Pump(20);
    return condition();
}

// The screen pixel of the button's first frame at a point where its strip is opaque, against that strip.
void ExpectNormalFrameDrawn(const SkinnedWindow& w, const TWinSysButton* b) {
    const int width = b->Rect.right - b->Rect.left, height = b->Rect.bottom - b->Rect.top;
    for (int dy = height / 2; dy < height; ++dy) {
        const COLORREF expected = StripPixel(b, 1, width / 2, dy);
        if (expected == SkinKeyColour) continue;
        EXPECT_EQ(w.ScreenPixel(b, width / 2, dy), expected) << "at " << width / 2 << "," << dy;
        return;
    }
    ADD_FAILURE() << "no opaque pixel in the button's middle column";
}

SIZE NonClientSize(HWND window) {
    RECT w{}, c{};
    GetWindowRect(window, &w);
    GetClientRect(window, &c);
    return {(w.right - w.left) - c.right, (w.bottom - w.top) - c.bottom};
}

// Another form streamed with a skin data component of its own: it loads after the main window is running.
// Loading it must leave the manager able to re-apply a skin change of the main component.
TEST(SkinSwitch, AfterAnotherFormsComponentLoadedEveryWindowTakesTheNewSkin) {
    SkinnedWindow w;
    ASSERT_NE(w.painter, nullptr);
    TSkinData::StaticClassInfo();
    TForm second(nullptr);
    ReadComponentFromText(&second, "object SecondForm: TForm\n  object OwnSkin: TSkinData\n"
                                   "    SkinFormtype = sfOnlyThisForm\n  end\nend\n");
    ASSERT_NE(second.FindComponent("OwnSkin"), nullptr);

    TSkinData* skin = StoredSkin();
    int changed = 0;
    skin->OnSkinChanged = [&](TObject*) { ++changed; };
    const std::vector<std::uint8_t> stored = StoredSkinPackage();
    const struct {
        const char* how;
        std::function<void()> load;
    } switches[] = {
        {"SkinFile", [&] { skin->SetSkinFile(GRV_SECOND_SKIN_FILE); }},
        {"LoadPackage", [&] { skin->LoadPackage(stored); }},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.how);
        const std::string before = skin->SkinName;
        changed = 0;
        MouseTo(w.InClient());
        s.load();
        ASSERT_NE(skin->SkinName, before) << "the other skin is loaded";
        EXPECT_TRUE(PumpUntil([&] { return changed > 0; })) << "OnSkinChanged fires";
        Pump(300);
        EXPECT_EQ(changed, 1);
        // The frame follows the new skin's borders, and its caption buttons are there, drawn from its strips.
        const SIZE nc = NonClientSize(w.handle);
        EXPECT_EQ(nc.cx, FrameExtent(skin->BorderLeft->Bitmap->Width(), skin->BorderLeft->FrameCount) +
                             FrameExtent(skin->BorderRight->Bitmap->Width(), skin->BorderRight->FrameCount));
        EXPECT_EQ(nc.cy,
                  FrameExtent(skin->BorderTop->Bitmap->Height(), skin->BorderTop->FrameCount) +
                      FrameExtent(skin->BorderBottom->Bitmap->Height(), skin->BorderBottom->FrameCount));
        for (int action : {0, 1, 2}) {
            SCOPED_TRACE(action);
            const TWinSysButton* button = w.Button(action);
            ASSERT_NE(button, nullptr) << "close, maximize and minimize are back";
            ExpectNormalFrameDrawn(w, button);
        }
    }
    skin->OnSkinChanged = nullptr;
}

// Switches the main skin and waits until the manager has re-applied it.
void SwitchSkin(const std::function<void()>& load) {
    TSkinData* skin = StoredSkin();
    bool changed = false;
    skin->OnSkinChanged = [&](TObject*) { changed = true; };
    load();
    EXPECT_TRUE(PumpUntil([&] { return changed; }));
    skin->OnSkinChanged = nullptr;
    Pump(200);
}

// How many pixels of the window's client area, as the screen shows it, are not of that colour.
int ClientPixelsOtherThan(HWND window, COLORREF colour) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int w = client.right, h = client.bottom;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const std::uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int other = 0;
    for (int i = 0; i < w * h; ++i) other += (static_cast<const std::uint32_t*>(bits)[i] & 0xFFFFFF) != wanted;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return other;
}

// A skin change reaches what a skinned form owns: its frames (one with a colour of its own too) and its
// forms take the new face colour, and its popup menus are owner-drawn again, one added since included.
TEST(SkinSwitch, TheFormsFramesFormsAndPopupMenusFollow) {
    TSkinData* skin = StoredSkin();
    TForm form(nullptr);
    form.SetBounds(150, 150, 320, 200);
    form.SetCaption("Owner");
    auto* frame = new TFrame(&form);
    frame->SetParent(&form);
    frame->SetBounds(10, 10, 120, 80);
    frame->SetParentColor(false);
    frame->SetColor(clRed);
    auto* ownedForm = new TForm(&form); // never shown: no painter of its own
    form.Show();
    SetForegroundWindow(form.Handle());
    ASSERT_TRUE(PumpUntil([&] {
        const TWinSkinForm* p = FramePainterOf(form.Handle());
        return p && p->Activated && p->SkinState == fsSkinned;
    }));
    auto* later = new TPopupMenu(&form);
    auto* item = new TMenuItem(&form);
    item->SetCaption(L"Paste");
    later->Items()->Add(item);
    Pump(200);
    ASSERT_FALSE(later->OwnerDraw()) << "added after the form was skinned";

    SwitchSkin([&] { skin->SetSkinFile(GRV_SECOND_SKIN_FILE); });
    const TColor face = skin->SkinColors.ButtonFace;
    EXPECT_EQ(ownedForm->Color(), face);
    EXPECT_EQ(frame->Color(), face);
    const POINT inFrame = frame->ClientToScreen({60, 40});
    EXPECT_EQ(ScreenPixel(inFrame.x, inFrame.y), ColorToRGB(face));
    EXPECT_EQ(ClientPixelsOtherThan(form.Handle(), ColorToRGB(face)), 0) << "the whole client shows the new face";
    EXPECT_TRUE(later->OwnerDraw());
    EXPECT_TRUE(ItemsOwnerDrawn(later->Handle()));

    const std::vector<std::uint8_t> stored = StoredSkinPackage();
    SwitchSkin([&] { skin->LoadPackage(stored); });
    EXPECT_EQ(frame->Color(), skin->SkinColors.ButtonFace);
}

} // namespace
