// The edit, combo, progress, track-bar, up-down and date-time painters read back from the screen: what the
// skin draws where (the up-down's and the date picker's arrows pixel for pixel from the skin's bitmaps), that
// the controls still take keyboard and mouse input as without the skin, and that the combo's edit subclassing
// survives an edit destroyed first.
#include <gtest/gtest.h>

#include "PainterTestSupport.h"
#include "runtime/ComCtrls.h"
#include "runtime/Spin.h"
#include "runtime/StdCtrls.h"
#include "skin/controls/SkinEdits.h"
#include "skin/controls/SkinProgress.h"
#include "skin/data/SkinElements.h"
#include "../GdiObjects.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Each test gets a fresh 560 x 300 form with one extra edit in its lower right, which Skin hands
// to ShowSkinned.
class EditRangePaint : public ::testing::Test, public SkinnedFormFixture {
protected:
    void SetUp() override {
        form = NewForm(200, 200, 560, 300);
        focusSink = Add<TEdit>(440, 250, 100, 21);
    }
    void TearDown() override { DropForm(); }
    // Creates a T with the form as owner, makes the form its parent and places it, returning the
    // control for the test to use.
    template <class T> T* Add(int left, int top, int width, int height) {
        auto* c = new T(form);
        c->SetParent(form);
        c->SetBounds(left, top, width, height);
        return c;
    }
    void Skin() { ShowSkinned(focusSink); }
    // Linear search of the skinner's painters for the first one whose FControl is this control, or
    // nullptr when none is attached.
    TSkinControl* PainterOf(TControl* control) {
        for (TSkinControl* p : skinner->Painters)
            if (p->FControl == control) return p;
        return nullptr;
    }
    // Counts painters by window handle. This covers windows with no TControl (a raw EDIT, the spin
    // edit's up-down) and shows a window that has been attached twice.
    int PaintersOf(HWND window) {
        return int(std::count_if(skinner->Painters.begin(), skinner->Painters.end(),
                                 [&](TSkinControl* p) { return p->FHandle == window; }));
    }
    static POINT ScreenOf(HWND window, int x, int y) {
        POINT p{x, y};
        ClientToScreen(window, &p);
        return p;
    }
    // Compares each channel within the tolerance: with the default 6, RGB(100,100,100) is near
    // RGB(104,95,100), but not near RGB(107,100,100).
    static bool Near(COLORREF a, COLORREF b, int tolerance = 6) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
    }

    TEdit* focusSink = nullptr;
};

// The stored skin's colours at the probes below (resources/skin: progress.bmp, combobutton.bmp, thumbs).
constexpr COLORREF TroughCentre = RGB(233, 239, 248);
constexpr COLORREF ThumbFrame2 = RGB(185, 208, 239);

TEST_F(EditRangePaint, ProgressFillsThePartOfItsRangeAndVerticalBarsFillFromTheBottom) {
    auto* bar = Add<TProgressBar>(8, 8, 200, 20);
    auto* vertical = Add<TProgressBar>(230, 8, 20, 200);
    vertical->SetOrientation(pbVertical);
    Skin();
    ASSERT_TRUE(dynamic_cast<TSkinProgress*>(PainterOf(bar)));
    // The last column that is not trough: the bar's right edge.
    auto barEnd = [&] {
        int last = -1;
        for (int x = 4; x < 196; ++x) {
            const POINT p = ScreenOf(bar->Handle(), x, 10);
            if (ScreenPixel(p.x, p.y) != TroughCentre) last = x;
        }
        return last + 1;
    };
    struct Case {
        int min, max, position, filled;
    } cases[] = {{0, 100, 50, 100}, {20, 100, 60, 100}, {0, 100, 25, 50}, {0, 100, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        bar->SetMin(c.min);
        bar->SetMax(c.max);
        bar->SetPosition(c.position);
        Pump(120);
        const int end = barEnd();
        // One pixel of slack allows for rounding at the fill's edge.
        EXPECT_NEAR(end, c.filled, 1) << c.min << ".." << c.max << " at " << c.position;
    }
    vertical->SetPosition(25);
    Pump(120);
    // The vertical bar fills from the bottom, so row 190 near its foot must be fill while row 100,
    // halfway up, is still trough.
    const POINT top = ScreenOf(vertical->Handle(), 10, 100), bottom = ScreenOf(vertical->Handle(), 10, 190);
    EXPECT_EQ(ScreenPixel(top.x, top.y), TroughCentre);
    EXPECT_NE(ScreenPixel(bottom.x, bottom.y), TroughCentre);
}

TEST_F(EditRangePaint, ComboButtonShowsTheSkinFramesForNormalHotAndPressed) {
    auto* combo = Add<TComboBox>(8, 8, 145, 21);
    combo->SetStyle(csDropDownList);
    combo->Items()->Add("*.jpg");
    combo->Items()->Add("*.png");
    combo->SetItemIndex(0);
    Skin();
    ASSERT_TRUE(dynamic_cast<TSkinComBox*>(PainterOf(combo)));
    // cbSize must be set before GetComboBoxInfo. rcButton is in the combo's client coordinates,
    // and the probe sits at its horizontal centre, two pixels below its top.
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    const RECT& b = info.rcButton;
    const POINT local{(b.left + b.right) / 2, b.top + 2};
    const POINT probe = ScreenOf(combo->Handle(), local.x, local.y);
    // The skin's normal, hot and pressed frames: the button is not the system's, and pressing shows it.
    const COLORREF normal = ScreenPixel(probe.x, probe.y);
    EXPECT_FALSE(Near(normal, GetSysColor(COLOR_BTNFACE), 8)) << std::hex << normal;
    // The mouse hovers six pixels below the probe, still inside the button, to bring up the hot
    // frame.
    MouseTo(probe.x, probe.y + 6);
    Pump(150);
    const COLORREF hot = ScreenPixel(probe.x, probe.y);
    EXPECT_FALSE(Near(hot, GetSysColor(COLOR_BTNFACE), 8)) << std::hex << hot;
    MouseButton(true);
    Pump(150);
    // Pressing must change the probe by more than 16 in some channel from the normal frame.
    EXPECT_FALSE(Near(ScreenPixel(probe.x, probe.y), normal, 16)) << "pressed";
    EXPECT_TRUE(combo->DroppedDown()); // the list drops as without the skin
    MouseButton(false);
    Pump(100);
    // Down in the open list moves to the second item, and Return picks it and closes the list, so
    // ItemIndex becomes 1.
    Key(VK_DOWN, true);
    Key(VK_DOWN, false);
    Key(VK_RETURN, true);
    Key(VK_RETURN, false);
    Pump(150);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(EditRangePaint, BorderedEditsGetTheFlatFrameBorderlessOnesNone) {
    auto* edit = Add<TEdit>(8, 8, 121, 21);
    // A raw EDIT without WS_BORDER and with no TControl. Skinning the form does not reach it, so
    // ClassifyWindow is called for it by hand, and it can only be found by handle.
    HWND bare = CreateWindowExW(0, L"EDIT", L"bare", WS_CHILD | WS_VISIBLE, 8, 40, 121, 21, form->Handle(), nullptr,
                                nullptr, nullptr);
    Skin();
    skinner->ClassifyWindow(bare);
    Pump(150);
    ASSERT_TRUE(dynamic_cast<TSkinEdit*>(PainterOf(edit)));
    ASSERT_EQ(PaintersOf(bare), 1);
    InvalidateRect(bare, nullptr, TRUE);
    Pump(120);
    const COLORREF shadow = ColorToRGB(Data()->SkinColors.ButtonShadow);
    // In client coordinates, (-2,-2) lies on the outer ring of the two-pixel frame, which must be
    // the skin's button shadow. (-1,-1) lies on the inner ring, which must be white.
    const POINT corner = ScreenOf(edit->Handle(), -2, -2), inner = ScreenOf(edit->Handle(), -1, -1);
    EXPECT_EQ(ScreenPixel(corner.x, corner.y), shadow);
    EXPECT_EQ(ScreenPixel(inner.x, inner.y), RGB(255, 255, 255));
    // The borderless edit keeps its own look: its corner is the edit's background, not the frame.
    const POINT bareCorner = ScreenOf(bare, 0, 0);
    EXPECT_NE(ScreenPixel(bareCorner.x, bareCorner.y), shadow);
    // Typing still reaches the edit.
    edit->SetFocus();
    edit->SetText("");
    // Virtual-key codes 'A' and 'B' without Shift type lowercase, hence "ab".
    for (WORD k : {WORD('A'), WORD('B')}) {
        Key(k, true);
        Key(k, false);
    }
    Pump(100);
    EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(EditRangePaint, SpinEditUpDownIsSkinnedOnceAndOnlyWithSpinOption) {
    for (bool spin : {true, false}) {
        SCOPED_TRACE(spin ? "xcSpin on" : "xcSpin off");
        auto* edit = Add<TSpinEdit>(8, 8 + (spin ? 0 : 40), 121, 21);
        edit->SetMaxValue(100);
        edit->SetValue(5);
        // The xcSpin bit must be set or cleared before Skin, because classification reads it.
        if (spin) Data()->SkinControls |= SetBit(xcSpin);
        else Data()->SkinControls &= ~SetBit(xcSpin);
        Skin();
        auto* painter = dynamic_cast<TSkinEdit*>(PainterOf(edit));
        ASSERT_TRUE(painter);
        HWND upDown = edit->UpDownHandle();
        ASSERT_TRUE(upDown);
        // Three repaints check that painting does not attach the up-down a second time: the count
        // below must stay 1, or 0 without xcSpin.
        for (int i = 0; i < 3; ++i) {
            InvalidateRect(edit->Handle(), nullptr, TRUE);
            Pump(60);
        }
        EXPECT_EQ(SendMessageW(upDown, WM_SKIN_QUERY, 0, 0), spin ? 1 : 0);
        EXPECT_EQ(PaintersOf(upDown), spin ? 1 : 0);
        EXPECT_EQ(painter->FUpDown != nullptr, spin);
        // A click on the upper arrow still steps the value.
        RECT r;
        GetClientRect(upDown, &r);
        // A point a quarter of the way down the up-down lies on its upper arrow, and one click
        // steps the value from 5 to 6.
        const POINT up = ScreenOf(upDown, r.right / 2, r.bottom / 4);
        MouseTo(up.x, up.y);
        MouseButton(true);
        Pump(60);
        MouseButton(false);
        Pump(100);
        EXPECT_EQ(edit->Value(), 6);
        // The skinner and the edit are dropped at the end of each pass, so the second pass skins
        // afresh with the changed bit. Its edit sits 40 pixels lower.
        skinner.reset();
        delete edit;
    }
}

TEST_F(EditRangePaint, TrackBarsOfBothOrientationsShowTheSkinThumbAndTakeKeysAndDrags) {
    auto* horizontal = Add<TTrackBar>(8, 8, 200, 32);
    auto* vertical = Add<TTrackBar>(230, 8, 32, 200);
    vertical->SetOrientation(trVertical);
    for (TTrackBar* t : {horizontal, vertical}) {
        t->SetMax(10);
        t->SetPosition(5);
    }
    // A strong green that differs from the system face colour, so the corner check below can tell
    // the form showing through from a system fill.
    form->SetColor(TColor(RGB(90, 160, 60)));
    Skin();
    for (TTrackBar* t : {horizontal, vertical}) {
        SCOPED_TRACE(t == horizontal ? "horizontal" : "vertical");
        ASSERT_TRUE(dynamic_cast<TSkinTrackBar*>(PainterOf(t)));
        RECT thumb{};
        // TBM_GETTHUMBRECT gives the thumb in the track bar's client coordinates.
        SendMessageW(t->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        const POINT centre = ScreenOf(t->Handle(), (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        EXPECT_TRUE(Near(ScreenPixel(centre.x, centre.y), ThumbFrame2)) << std::hex << ScreenPixel(centre.x, centre.y);
        // Around channel and ticks the form shows through, not the system's face colour.
        const POINT corner = ScreenOf(t->Handle(), 1, 1), outside = ScreenOf(t->Handle(), -2, 1);
        EXPECT_EQ(ScreenPixel(corner.x, corner.y), ScreenPixel(outside.x, outside.y));
        t->SetFocus();
        Pump(50);
        // End moves the thumb to the maximum, 10.
        Key(VK_END, true);
        Key(VK_END, false);
        Pump(100);
        EXPECT_EQ(t->Position(), 10);
        // Dragging the thumb back to the start.
        SendMessageW(t->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        const POINT from = ScreenOf(t->Handle(), (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        // For the vertical bar (down true) the drag goes 300 pixels up, otherwise 300 pixels left.
        // Both reach well past the channel's start, so the position ends at 0.
        const bool down = t == vertical;
        MouseTo(from.x, from.y);
        MouseButton(true);
        Pump(50);
        MouseTo(down ? from.x : from.x - 300, down ? from.y - 300 : from.y);
        Pump(50);
        MouseButton(false);
        Pump(100);
        EXPECT_EQ(t->Position(), 0);
    }
}

TEST_F(EditRangePaint, ComboWhoseEditWentFirstDetachesCleanly) {
    auto* combo = Add<TComboBox>(8, 8, 145, 21);
    combo->SetStyle(csDropDown);
    Skin();
    auto* painter = dynamic_cast<TSkinComBox*>(PainterOf(combo));
    ASSERT_TRUE(painter);
    // In csDropDown style the combo has an edit child, which the painter subclasses and records in
    // FEditWindow.
    HWND edit = painter->FEditWindow;
    ASSERT_TRUE(edit);
    // Typing reaches the subclassed edit.
    SetFocus(edit);
    Key('Q', true);
    Key('Q', false);
    Pump(100);
    EXPECT_EQ(combo->Text(), "q");
    // Destroying the edit first must make the painter forget it, so that Unskin and the destructor
    // touch no dead window.
    DestroyWindow(edit);
    EXPECT_EQ(painter->FEditWindow, nullptr);
    painter->Unskin();
    delete painter; // no crash, nothing put back on a window that is gone
    // Deleting the painter also takes it out of the skinner's list.
    EXPECT_EQ(PainterOf(combo), nullptr);
}

// Holds the edit's procedure as it was after skinning. EditOnTop forwards every message to it.
WNDPROC editBelow = nullptr;
LRESULT CALLBACK EditOnTop(HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcW(editBelow, h, m, w, l); }

TEST_F(EditRangePaint, ComboEditSubclassedOnTopIsNotTakenBack) {
    auto* combo = Add<TComboBox>(8, 8, 145, 21);
    combo->SetStyle(csDropDown);
    Skin();
    auto* painter = dynamic_cast<TSkinComBox*>(PainterOf(combo));
    ASSERT_TRUE(painter);
    HWND edit = painter->FEditWindow;
    // Whatever procedure the skinned edit has now is saved, and EditOnTop is installed above it.
    editBelow = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
    const auto top = reinterpret_cast<LONG_PTR>(&EditOnTop);
    SetWindowLongPtrW(edit, GWLP_WNDPROC, top);
    // The painter's subclass is no longer the top one here. If deleting the painter restored the
    // old procedure, EditOnTop would be cut out of the chain.
    delete painter;
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), top); // left in place; ours forwards underneath
    SetFocus(edit);
    Key('Z', true);
    Key('Z', false);
    Pump(100);
    // Typing still passes through EditOnTop and the procedures under it.
    EXPECT_EQ(combo->Text(), "z");
}

// A bitmap's pixel as the screen shows it.
COLORREF PixelOf(TBitmap& bitmap, int x, int y) {
    return ColorToRGB(bitmap.Canvas()->Pixel(x, y));
}

TEST_F(EditRangePaint, UpDownArrowsShowTheirFramesAtRestHotAndPressed) {
    // 17 x 20: each arrow is 17 x 10, the size of one frame of the stored skin's vertical strips, so every
    // pixel is the strip's own: the button frame, the glyph over it, the face colour where both are keyed.
    auto* upDown = Add<TUpDown>(8, 8, 17, 20);
    RECT window{}, client{};
    GetWindowRect(upDown->Handle(), &window);
    GetClientRect(upDown->Handle(), &client);
    // Sizes the window so that its client area is exactly 17 x 20. For example, a 17-wide window
    // with a 13-wide client becomes 17 + 17 - 13 = 21 wide, leaving a 17-wide client.
    upDown->SetBounds(8, 8, 17 + (window.right - window.left) - client.right,
                      20 + (window.bottom - window.top) - client.bottom);
    upDown->SetMax(10);
    upDown->SetPosition(5);
    Skin();
    const TDataSkinBorder& e = *Data()->UpDownVert;
    // The vertical up-down strip holds 8 frames side by side, each as tall as the bitmap.
    const int fw = e.Bitmap->Width() / 8, fh = e.Bitmap->Height();
    ASSERT_EQ(fw, 17);
    ASSERT_EQ(fh, 10);
    const COLORREF key = RGB(255, 0, 255), face = ColorToRGB(Data()->SkinColors.ButtonFace);
    // The glyph layer (Bitmap2) is drawn over the button layer, with the key colour transparent in
    // both. Where both are keyed, the skin's button face shows. Frames are numbered from 1, so
    // frame f starts at column (f - 1) * fw.
    auto expected = [&](int frame, int x, int y) {
        const COLORREF glyph =
            e.Bitmap2 && !e.Bitmap2->Empty() ? PixelOf(*e.Bitmap2, (frame - 1) * fw + x, y) : key;
        if (glyph != key) return glyph;
        const COLORREF button = PixelOf(*e.Bitmap, (frame - 1) * fw + x, y);
        return button != key ? button : face;
    };
    // Frames: up 1 normal, 4 hot, 2 pressed; down 5 normal.
    auto shows = [&](int upFrame, int downFrame) -> ::testing::AssertionResult {
        // Arrow 0 covers client rows 0 to 9 and arrow 1 rows 10 to 19. The first differing pixel
        // is reported with its frame and position.
        for (int arrow = 0; arrow < 2; ++arrow)
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < fw; ++x) {
                    const int frame = arrow ? downFrame : upFrame;
                    const POINT p = ScreenOf(upDown->Handle(), x, arrow * fh + y);
                    const COLORREF got = ScreenPixel(p.x, p.y), want = expected(frame, x, y);
                    if (got != want)
                        return ::testing::AssertionFailure() << "frame " << frame << " at " << x << "," << y
                                                             << ": " << std::hex << got << " want " << want;
                }
        return ::testing::AssertionSuccess();
    };
    // If frames 1 and 2 were nearly alike, the pressed check could pass with the wrong frame
    // drawn.
    int differing = 0;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            differing += expected(1, x, y) != expected(2, x, y);
    ASSERT_GT(differing, 10) << "the pressed frame must look different";

    EXPECT_TRUE(Eventually([&] { return bool(shows(1, 5)); })) << shows(1, 5).message();
    // (8,5) is the centre of the upper 17 x 10 arrow.
    const POINT up = ScreenOf(upDown->Handle(), 8, 5);
    MouseTo(up.x, up.y);
    EXPECT_TRUE(Eventually([&] { return bool(shows(4, 5)); })) << shows(4, 5).message();
    MouseButton(true);
    EXPECT_TRUE(Eventually([&] { return bool(shows(2, 5)); })) << shows(2, 5).message();
    MouseButton(false);
    EXPECT_TRUE(Eventually([&] { return bool(shows(4, 5)); })) << shows(4, 5).message();
    EXPECT_GT(upDown->Position(), 5); // the press stepped the value (and repeats while held)
    // Screen point (5,5) lies far outside the form, which is placed at (200,200), so the hot state
    // must clear.
    MouseTo(5, 5);
    EXPECT_TRUE(Eventually([&] { return bool(shows(1, 5)); })) << shows(1, 5).message();
}

TEST_F(EditRangePaint, DatePickersArrowIsTheSkinsArrowNormalAndHot) {
    auto* picker = Add<TDateTimePicker>(8, 8, 160, 21);
    Skin();
    auto* painter = dynamic_cast<TSkinDateTime*>(PainterOf(picker));
    ASSERT_TRUE(painter);
    ASSERT_TRUE(painter->FArrow);
    TArrowButton* arrow = painter->FArrow;
    const int w = arrow->Width(), h = arrow->Height();
    const TDataSkinObject& e = *Data()->ComboArrow;
    // FrameCount is treated as at least 1, with the frames side by side in one strip.
    const int count = std::max(1, e.FrameCount), fw = e.Bitmap->Width() / count, fh = e.Bitmap->Height();
    // The frame is stretched over the whole button: a screen row shows one of the two nearest source rows.
    // The picker's client area clips the button (it is one pixel taller than the arrow is wide).
    RECT client{};
    GetClientRect(picker->Handle(), &client);
    // Only the part of the arrow inside the picker's client area can be read back.
    const int shownW = std::min<int>(w, client.right - arrow->Left()),
              shownH = std::min<int>(h, client.bottom - arrow->Top());
    ASSERT_GT(shownH, h / 2);
    auto shows = [&](int frame) -> ::testing::AssertionResult {
        for (int y = 0; y < shownH; ++y)
            for (int x = 0; x < shownW; ++x) {
                // Source column x * fw / w. Rows low and high bracket the stretch: with fh 10 and
                // h 20, row 5 may show source row 2 or 3.
                const int sx = (frame - 1) * fw + x * fw / w, low = y * fh / h,
                          high = std::min(fh - 1, (y + 1) * fh / h);
                const POINT p = arrow->ClientToScreen(POINT{x, y});
                const COLORREF got = ScreenPixel(p.x, p.y);
                if (got != PixelOf(*e.Bitmap, sx, low) && got != PixelOf(*e.Bitmap, sx, high))
                    return ::testing::AssertionFailure()
                           << "frame " << frame << " at " << x << "," << y << ": " << std::hex << got
                           << " want " << PixelOf(*e.Bitmap, sx, low);
            }
        return ::testing::AssertionSuccess();
    };
    int differing = 0;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            differing += PixelOf(*e.Bitmap, x, y) != PixelOf(*e.Bitmap, 3 * fw + x, y);
    ASSERT_GT(differing, 10) << "the hot frame must look different";
    EXPECT_TRUE(Eventually([&] { return bool(shows(1)); })) << shows(1).message();
    const POINT centre = arrow->ClientToScreen(POINT{w / 2, h / 2});
    MouseTo(centre.x, centre.y);
    EXPECT_TRUE(Eventually([&] { return bool(shows(4)); })) << shows(4).message();
    MouseTo(5, 5);
    EXPECT_TRUE(Eventually([&] { return bool(shows(1)); })) << shows(1).message();
}

TEST_F(EditRangePaint, ProgressRepaintsLeaveNoGdiObjectsBehind) {
    auto* bar = Add<TProgressBar>(8, 8, 395, 20);
    bar->SetOrientation(pbHorizontal);
    Skin();
    bar->SetMax(500);
    // The count is taken after skinning and SetMax, so only objects left by the repaints
    // themselves would raise it.
    const int before = GdiObjectsInUse();
    for (int i = 1; i <= 500; ++i) {
        bar->SetPosition(i);
        // UpdateWindow paints at once, so each of the 500 positions is actually drawn.
        UpdateWindow(bar->Handle());
    }
    Pump(50);
    EXPECT_EQ(GdiObjectsInUse(), before);
}

} // namespace
