// Speed buttons and menu buttons read back from the screen: the push-button frame of each state (normal, hot
// and pressed by real mouse input, down, focused), the menu button's arrow in the skin's text colour, and the
// speed-button painter handing its button the messages on which it lets go.
#include <gtest/gtest.h>

#include "PainterTestSupport.h"
#include "runtime/Buttons.h"
#include "runtime/StdCtrls.h"
#include "skin/controls/ButtonLayout.h"
#include "skin/controls/SkinButtons.h"

#include <vector>

namespace {

constexpr int W = 84, H = 26;

class ToolButtonPaint : public ::testing::Test, public SkinnedFormFixture {
protected:
    void SetUp() override {
        form = NewForm(200, 200, 420, 120);
        speed = AddSpeedButton(8, "Speed");
        down = AddSpeedButton(100, "Down");
        down->SetGroupIndex(1);
        down->SetDown(true);
        menu = new TMenuButton(form);
        menu->SetParent(form);
        menu->SetBounds(192, 8, W, H);
        menu->SetCaption("Menu");
        speed->OnClick = [this](TObject*) { ++speedClicks; };
        menu->OnClick = [this](TObject*) { ++menuClicks; };
        auto* edit = new TEdit(form); // holds the focus, so the menu button starts unfocused
        edit->SetParent(form);
        edit->SetBounds(8, 60, 100, 21);
        Data()->Skin3rd()->Add("TMenuButton=menubtn");
        ShowSkinned(edit);
    }
    void TearDown() override { DropForm(); }
    TSpeedButton* AddSpeedButton(int left, const char* caption) {
        auto* b = new TSpeedButton(form);
        b->SetParent(form);
        b->SetBounds(left, 8, W, H);
        b->SetCaption(caption);
        return b;
    }

    // Points inside the element's unscaled corners, away from any caption or arrow.
    static std::vector<POINT> Probes() {
        return {{1, 1},     {2, 3},     {3, 0},         {W - 2, 1},    {W - 4, 2},
                {1, H - 2}, {2, H - 4}, {W - 1, H - 1}, {W - 3, H - 3}};
    }
    // A corner pixel of the frame is the element bitmap's own pixel (the borders are never scaled); its
    // key-coloured pixels show the face colour under it.
    COLORREF Expected(int frame, POINT p) {
        const TDataSkinButton& e = *Data()->Buttons;
        TBitmap& strip = *e.Bitmap;
        const int fw = strip.Width() / ButtonFrameCount, fh = strip.Height();
        const int x = p.x < e.LeftWidth ? p.x : fw - (W - p.x);
        const int y = p.y < e.TopHeight ? p.y : fh - (H - p.y);
        const COLORREF c = ColorToRGB(strip.Canvas()->Pixel((frame - 1) * fw + x, y));
        return c == RGB(255, 0, 255) ? ColorToRGB(Data()->SkinColors.ButtonFace) : c;
    }
    ::testing::AssertionResult Shows(TControl* control, int frame) {
        const POINT origin = control->ClientToScreen(POINT{0, 0});
        for (POINT p : Probes()) {
            const COLORREF want = Expected(frame, p), got = ScreenPixel(origin.x + p.x, origin.y + p.y);
            if (got != want)
                return ::testing::AssertionFailure()
                       << "frame " << frame << " at (" << p.x << "," << p.y << "): screen " << std::hex << got
                       << ", element " << want;
        }
        return ::testing::AssertionSuccess();
    }
    static POINT Centre(TControl* c) { return c->ClientToScreen(POINT{W / 2, H / 2}); }

    TSpeedButton* speed = nullptr;
    TSpeedButton* down = nullptr;
    TMenuButton* menu = nullptr;
    int speedClicks = 0, menuClicks = 0;
};

TEST_F(ToolButtonPaint, TheFramesDifferWhereTheTestLooks) {
    for (int a : {bfNormal, bfPressed, bfHot})
        for (int b : {bfNormal, bfPressed, bfHot})
            if (a < b) {
                bool differ = false;
                for (POINT p : Probes())
                    differ |= Expected(a, p) != Expected(b, p);
                EXPECT_TRUE(differ) << a << " " << b;
            }
}

TEST_F(ToolButtonPaint, EveryStateShowsItsFrame) {
    struct Row {
        const char* state;
        TControl* button;
        int frame;
    };
    // A speed button that is down shows the pressed frame at rest.
    EXPECT_TRUE(Eventually([&] { return bool(Shows(down, bfPressed)); })) << Shows(down, bfPressed).message();
    int* clicks[] = {&speedClicks, &menuClicks};
    TControl* buttons[] = {speed, menu};
    for (int i = 0; i < 2; ++i) {
        TControl* b = buttons[i];
        SCOPED_TRACE(b->ClassName());
        const Row rows[] = {{"normal", b, bfNormal}, {"hot", b, bfHot}, {"pressed", b, bfPressed}};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.state);
            if (row.frame == bfHot) MouseTo(Centre(b).x, Centre(b).y);
            if (row.frame == bfPressed) MouseButton(true);
            EXPECT_TRUE(Eventually([&] { return bool(Shows(row.button, row.frame)); }))
                << Shows(row.button, row.frame).message();
        }
        EXPECT_EQ(*clicks[i], 0);
        MouseButton(false);
        EXPECT_TRUE(Eventually([&] { return *clicks[i] == 1; }));
        MouseTo(5, 5);
    }
    // The menu button took the focus with its press: at rest it shows its hot-or-focused frame, while the
    // speed button (which never has the focus) is back to normal.
    EXPECT_TRUE(Eventually([&] { return bool(Shows(menu, bfHot)); })) << Shows(menu, bfHot).message();
    EXPECT_TRUE(Eventually([&] { return bool(Shows(speed, bfNormal)); })) << Shows(speed, bfNormal).message();
    EXPECT_TRUE(Eventually([&] { return bool(Shows(down, bfPressed)); })) << Shows(down, bfPressed).message();
}

TEST_F(ToolButtonPaint, TheMenuButtonsArrowIsTheSkinsTextColour) {
    // The arrow's triangle spans (W - 15 .. W - 9) at H / 2 - 1 down to its tip at (W - 12, H / 2 + 2).
    const POINT origin = menu->ClientToScreen(POINT{0, 0});
    const COLORREF ink = ColorToRGB(Data()->SkinColors.WindowText);
    EXPECT_TRUE(Eventually([&] { return ScreenPixel(origin.x + W - 12, origin.y + H / 2) == ink; }))
        << std::hex << ScreenPixel(origin.x + W - 12, origin.y + H / 2) << " want " << ink;
    EXPECT_NE(ScreenPixel(origin.x + W - 12, origin.y + H / 2 + 4), ink); // below the tip
}

TEST_F(ToolButtonPaint, TheSpeedButtonsOwnHandlerGetsTheMessagesOnWhichThePainterLetsGo) {
    for (UINT msg : {UINT(CM_RELEASE), UINT(WM_NCDESTROY)}) {
        SCOPED_TRACE(msg);
        auto* button = AddSpeedButton(284, "Let go");
        std::vector<UINT> seen;
        TWndMethod own = button->WindowProc;
        button->WindowProc = [&seen, own](TMessage& m) {
            seen.push_back(m.Msg);
            own(m);
        };
        const std::type_info& below = button->WindowProc.target_type();
        auto* painter = new TSkinSpeedButton(button);
        painter->AttachSpeedButton(skinner.get(), Data(), nullptr);
        ASSERT_NE(button->WindowProc.target_type(), below);
        button->Perform(msg);
        EXPECT_EQ(seen, std::vector<UINT>{msg});
        EXPECT_EQ(button->WindowProc.target_type(), below); // the painter's route is gone
        button->Perform(CM_MOUSEENTER);
        EXPECT_EQ(seen.size(), 2u);
        delete button;
    }
}

} // namespace
