// The main window at the system DPI the harness set (GRV_DPI: 96, 120, 144 or 192, one run each, the same
// checks): its client is the stored 396 x 224 scaled, every control sits where its stored 96-DPI bounds
// scale to and inside its parent, every label's text fits, and the window is still skinned.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "MainUnit.h"
#include "runtime/DpiApi.h"
#include "runtime/FormReader.h"

namespace {

int HarnessDpi() {
    const char* dpi = std::getenv("GRV_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

std::string StoredDescription() {
    HRSRC res = FindResourceW(nullptr, L"TMAINFORM", MAKEINTRESOURCEW(10));
    HGLOBAL mem = res ? LoadResource(nullptr, res) : nullptr;
    const char* data = mem ? static_cast<const char*>(LockResource(mem)) : nullptr;
    return data ? std::string(data, SizeofResource(nullptr, res)) : std::string();
}

// The 96-DPI bounds the description stores for each control, by name.
std::map<std::string, TDpiRect> StoredBounds() {
    std::map<std::string, TDpiRect> bounds;
    for (const TFormObject& o : ParseFormDescription(StoredDescription()).children) {
        std::map<std::string, int> v;
        for (const TFormProperty& p : o.props) v[p.name] = int(p.value.integer);
        if (v.count("Left")) bounds[o.name] = TDpiRect{v["Left"], v["Top"], v["Left"] + v["Width"], v["Top"] + v["Height"]};
    }
    return bounds;
}

class MainWindowAtDpi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Application->Initialize();
        Application->CreateForm(&MainForm);
        MainForm->Show();
        Application->ProcessMessages();
    }
    int dpi = HarnessDpi();
};

TEST_F(MainWindowAtDpi, TheSystemIsAtTheHarnessDpi) {
    EXPECT_EQ(SystemDpi(), dpi);
    EXPECT_EQ(WindowDpi(MainForm->Handle()), dpi);
    EXPECT_EQ(MainForm->Dpi(), dpi);
}

TEST_F(MainWindowAtDpi, ClientAndControlsAreTheStoredOnesScaled) {
    RECT client;
    GetClientRect(MainForm->Handle(), &client);
    EXPECT_NEAR(client.right, 396 * dpi / 96, 2);
    EXPECT_NEAR(client.bottom, 224 * dpi / 96, 2);
    EXPECT_EQ(MainForm->Font()->Height(), ScaleToDpi(-11, dpi));

    const std::map<std::string, TDpiRect> stored = StoredBounds();
    const TDpiRect parent96{0, 0, 396, 224};
    ASSERT_EQ(MainForm->ControlCount(), int(stored.size()));
    for (int i = 0; i < MainForm->ControlCount(); ++i) {
        TControl* c = MainForm->Controls(i);
        SCOPED_TRACE(c->Name());
        ASSERT_TRUE(stored.count(c->Name()));
        const TDpiRect design = stored.at(c->Name()), want = ScaleRectToDpi(design, dpi);
        RECT have = c->BoundsRect();
        if (auto* w = dynamic_cast<TWinControl*>(c)) { // the window itself, not only the object
            GetWindowRect(w->Handle(), &have);
            MapWindowPoints(HWND_DESKTOP, MainForm->Handle(), reinterpret_cast<POINT*>(&have), 2);
        }
        EXPECT_NEAR(have.left, want.Left, 2);
        EXPECT_NEAR(have.top, want.Top, 2);
        // Sizes the control decides itself: a label's from its text, a combo box's from its font.
        const auto* label = dynamic_cast<TCustomLabel*>(c);
        const bool ownWidth = label && label->AutoSize(), ownHeight = label || dynamic_cast<TComboBox*>(c);
        if (!ownWidth) {
            EXPECT_NEAR(have.right - have.left, want.Width(), 2);
        }
        if (!ownHeight) {
            EXPECT_NEAR(have.bottom - have.top, want.Height(), 2);
        }
        // Inside the client, as stored (the background picture is stored reaching past the left edge).
        EXPECT_TRUE(design.Left < parent96.Left || have.left >= 0) << have.left;
        EXPECT_TRUE(design.Top < parent96.Top || have.top >= 0) << have.top;
        EXPECT_TRUE(design.Right > parent96.Right || have.right <= client.right) << have.right;
        EXPECT_TRUE(design.Bottom > parent96.Bottom || have.bottom <= client.bottom) << have.bottom;
    }
}

TEST_F(MainWindowAtDpi, EveryLabelsTextFits) {
    HDC dc = GetDC(MainForm->Handle());
    int labels = 0;
    for (int i = 0; i < MainForm->ControlCount(); ++i) {
        auto* label = dynamic_cast<TCustomLabel*>(MainForm->Controls(i));
        if (!label) continue;
        ++labels;
        SCOPED_TRACE(label->Name());
        EXPECT_EQ(label->Font()->Height(), ScaleToDpi(-11, dpi));
        HGDIOBJ old = SelectObject(dc, label->Font()->Handle());
        const std::wstring text = label->WideText();
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, old);
        EXPECT_LE(r.right, label->Width());
        EXPECT_LE(r.bottom, label->Height());
    }
    ReleaseDC(MainForm->Handle(), dc);
    EXPECT_EQ(labels, 8);
}

TEST_F(MainWindowAtDpi, TheWindowIsStillSkinnedAndItsArtScaled) {
    EXPECT_EQ(SendMessageW(MainForm->Handle(), 0x3523 /* WM_SKIN_QUERY */, 0, 0), 1);
    // The banner and the buttons' glyphs are drawn at the window's DPI, not at their stored size.
    EXPECT_EQ(MainForm->Image1->Picture()->Width(), ScaleToDpi(402, dpi));
    EXPECT_EQ(MainForm->Image1->Picture()->Height(), ScaleToDpi(65, dpi));
    const std::pair<TBitBtn*, int> glyphs[] = {{MainForm->findPictureButton, 16}, {MainForm->submitButton, 16}, {MainForm->quitButton, 20}};
    for (auto [button, side96] : glyphs) {
        EXPECT_EQ(button->Glyph()->Width(), ScaleToDpi(side96, dpi)) << button->Name();
        EXPECT_EQ(button->Glyph()->Height(), ScaleToDpi(side96, dpi)) << button->Name();
    }
}

} // namespace
