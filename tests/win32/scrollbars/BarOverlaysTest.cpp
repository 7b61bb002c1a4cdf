// The bar windows over a scroll-bar control and over the list of a simple combo box: their arrows are the
// skin's strip frames pixel for pixel (normal, hot, pressed while the system's own loop repeats), and real
// presses on them scroll the covered window.
#include "ScrollBarsTestSupport.h"

#include "skin/controls/SkinEdits.h"

namespace {

// The arrows of a 17-pixel bar are the strip's 17 x 17 frames unscaled; its key colour shows the face.
COLORREF StripPixel(int frame, int x, int y) {
    TBitmap& strip = *StoredSkin().ScrollBar->Bitmap;
    const int fw = strip.Width() / 23;
    const COLORREF c = ColorToRGB(strip.Canvas()->Pixel((frame - 1) * fw + x, y));
    return c == RGB(255, 0, 255) ? ColorToRGB(StoredSkin().SkinColors.ButtonFace) : c;
}

// Whether the vertical bar window shows the arrow frame at its top (first) or bottom (second) end.
::testing::AssertionResult ArrowShows(HWND bar, bool second, int frame) {
    RECT r{};
    GetWindowRect(bar, &r);
    const int s = StoredSkin().ScrollBar->Bitmap->Height();
    const RECT arrow{r.left, second ? r.bottom - s : r.top, r.left + s, second ? r.bottom : r.top + s};
    const std::vector<COLORREF> shown = ScreenPixels(arrow);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const COLORREF want = StripPixel(frame, x, y);
            const COLORREF got = shown[size_t(y * s + x)];
            const COLORREF rgb = (GetRValue(want) << 16) | (GetGValue(want) << 8) | GetBValue(want);
            if (got != rgb)
                return ::testing::AssertionFailure() << "frame " << frame << " at " << x << "," << y << ": "
                                                     << std::hex << got << " want " << rgb;
        }
    return ::testing::AssertionSuccess();
}

template <class F> bool Eventually(F condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition()) return true;
        Pump(20);
    }
    return false;
}

void MoveTo(POINT p) {
    SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
}

// The vertical bar window `bar` at rest (arrows 9 and 13), with the mouse over its bottom arrow (16), and
// with that arrow held (14) while the system repeats inside its own loop, which scrolls: `position` grows.
void ExpectDownArrowStates(HWND bar, const std::function<int()>& position) {
    ASSERT_EQ(StoredSkin().ScrollBar->Bitmap->Height(), GetSystemMetrics(SM_CXHSCROLL));
    for (int other : {14, 16}) {
        int differing = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
                differing += StripPixel(13, x, y) != StripPixel(other, x, y);
        ASSERT_GT(differing, 0) << "frame " << other << " must differ from the normal one";
    }
    EXPECT_TRUE(Eventually([&] { return bool(ArrowShows(bar, false, 9)); }))
        << ArrowShows(bar, false, 9).message();
    EXPECT_TRUE(Eventually([&] { return bool(ArrowShows(bar, true, 13)); }))
        << ArrowShows(bar, true, 13).message();
    RECT r{};
    GetWindowRect(bar, &r);
    const POINT down{r.left + 8, r.bottom - 8};
    MoveTo(down);
    EXPECT_TRUE(Eventually([&] { return bool(ArrowShows(bar, true, 16)); }))
        << ArrowShows(bar, true, 16).message();
    const int before = position();
    bool pressedSeen = false;
    int ticks = 0;
    RunInsideLoop(down, [&] {
        pressedSeen = pressedSeen || ArrowShows(bar, true, 14);
        return pressedSeen || ++ticks > 50;
    });
    EXPECT_TRUE(pressedSeen) << ArrowShows(bar, true, 14).message();
    EXPECT_GT(position(), before);
    MoveTo({1000, 900});
    EXPECT_TRUE(Eventually([&] { return bool(ArrowShows(bar, true, 13)); }))
        << ArrowShows(bar, true, 13).message();
}

class BarOverlays : public ::testing::Test {
protected:
    void SetUp() override {
        SetCursorPos(1000, 900);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(40, 40, 400, 320);
        form->Show();
        Pump(50);
    }
    void TearDown() override {
        form.reset();
        Pump(20);
    }
    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(BarOverlays, AScrollBarControlShowsTheSkinsArrowsAndScrollsByThem) {
    auto* bar = new TScrollBar(form.get());
    bar->SetParent(form.get());
    bar->SetKind(sbVertical);
    bar->SetBounds(20, 20, GetSystemMetrics(SM_CXHSCROLL), 160);
    bar->SetParams(0, 0, 100);
    auto* painter = new TSkinScControl(bar);
    painter->AttachScControl(bar, &StoredSkin(), nullptr, nullptr);
    Pump(150);
    ASSERT_TRUE(painter->FBar && painter->FBar->Shown());
    RECT over{}, under{};
    GetWindowRect(painter->FBar->Handle(), &over);
    GetWindowRect(bar->Handle(), &under);
    EXPECT_TRUE(EqualRect(&over, &under));
    ExpectDownArrowStates(painter->FBar->Handle(), [&] { return GetScrollPos(bar->Handle(), SB_CTL); });
}

TEST_F(BarOverlays, TheListOfASimpleComboBoxGetsTheSkinnedBar) {
    auto* combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetStyle(csSimple);
    combo->SetBounds(20, 20, 180, 160);
    for (int i = 0; i < 40; ++i)
        combo->Items()->Add("choice " + std::to_string(i));
    auto* painter = new TSkinComBox(combo);
    painter->AttachControl(nullptr, &StoredSkin(), false, nullptr);
    Pump(150);
    auto* list = dynamic_cast<TSkinScrollbarH*>(painter->FListScroll);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->FVertBar && list->FVertBar->Shown());
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(list->FHandle, OBJID_VSCROLL, &info));
    RECT over{};
    GetWindowRect(list->FVertBar->Handle(), &over);
    EXPECT_TRUE(EqualRect(&over, &info.rcScrollBar));
    EXPECT_FALSE(list->FHorzBar->Shown()); // the list has no horizontal bar
    ExpectDownArrowStates(list->FVertBar->Handle(),
                          [&] { return int(SendMessageW(list->FHandle, LB_GETTOPINDEX, 0, 0)); });
}
