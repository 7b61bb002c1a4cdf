// Classification on real windows: a framework form's controls and the bare buttons of a dialog get the
// painters the rules name (kinds whose painters are built), once.
#include <gtest/gtest.h>

#include "PainterTestSupport.h"
#include "../OwnerDrawnMenu.h"
#include "RawDialog.h"
#include "runtime/Buttons.h"
#include "runtime/ExtCtrls.h"
#include "runtime/Frames.h"
#include "runtime/Menus.h"
#include "runtime/StdCtrls.h"
#include "skin/controls/SkinButtons.h"
#include "skin/controls/ControlClassification.h"

namespace {

// Walks the skinner's painter list in order and returns the kind of the first painter attached to
// the control, or None when no painter holds it; the tests' "once" checks rely on painter counts,
// since this search alone would not reveal a second painter.
TPainterKind KindOf(const TWinSkinForm& skinner, TControl* control) {
    for (TSkinControl* p : skinner.Painters)
        if (p->FControl == control) return p->FKind;
    return TPainterKind::None;
}

template <class T> T* Add(TWinControl* parent, int left, int top, const char* caption) {
    // Children of the panel are owned by the panel's owner, the form, not by the panel; a parent
    // with no owner owns its children itself. Each control starts at 80 by 25.
    auto* c = new T(parent->Owner() ? parent->Owner() : parent);
    c->SetParent(parent);
    c->SetBounds(left, top, 80, 25);
    c->SetCaption(caption);
    return c;
}

class Classification : public ::testing::Test, public SkinnedFormFixture {
protected:
    void SetUp() override {
        form = NewForm(500, 400, 400, 200);
        button = Add<TButton>(form, 8, 8, "Button");
        bit = Add<TBitBtn>(form, 96, 8, "Bit");
        speed = Add<TSpeedButton>(form, 184, 8, "Speed");
        menu = Add<TMenuButton>(form, 272, 8, "Menu");
        label = Add<TLabel>(form, 8, 40, "Label");
        panel = Add<TPanel>(form, 8, 70, "");
        // The panel is widened from the 80 by 25 given by Add so the inner button at (4,4) fits
        // inside it.
        panel->SetBounds(8, 70, 200, 60);
        inner = Add<TButton>(panel, 4, 4, "Inner");
        inner->SetParent(panel);
        off = Add<TButton>(form, 272, 40, "Tagged");
        // Tagging this button with the skin's DisableTag is what makes classification skip it, as
        // the test below expects.
        off->SetTag(Data()->DisableTag);
        // The Skin3rd line maps TMenuButton to the menu-button painter; it is added in SetUp so
        // every SkinFormControls call in the tests sees it.
        Data()->Skin3rd()->Add("TMenuButton=menubtn");
        form->Show();
        skinner = MakeSkinner(form);
    }
    void TearDown() override { DropForm(); }
    TButton* button = nullptr;
    TBitBtn* bit = nullptr;
    TSpeedButton* speed = nullptr;
    TMenuButton* menu = nullptr;
    TLabel* label = nullptr;
    TPanel* panel = nullptr;
    TButton* inner = nullptr;
    TButton* off = nullptr;
};

TEST_F(Classification, FormControlsGetTheirPaintersOnce) {
    skinner->SkinFormControls(form);
    EXPECT_EQ(KindOf(*skinner, button), TPainterKind::Button);
    EXPECT_EQ(KindOf(*skinner, bit), TPainterKind::BitButton);
    EXPECT_EQ(KindOf(*skinner, speed), TPainterKind::SpeedButton);
    EXPECT_EQ(KindOf(*skinner, menu), TPainterKind::MenuButton);
    EXPECT_EQ(KindOf(*skinner, inner), TPainterKind::Button); // through the panel's children
    EXPECT_EQ(KindOf(*skinner, label), TPainterKind::None);
    EXPECT_EQ(KindOf(*skinner, off), TPainterKind::None); // Tag = DisableTag
    // A control with an attached painter answers WM_SKIN_QUERY with 1; once the painters are freed
    // it answers 0.
    EXPECT_EQ(button->Perform(WM_SKIN_QUERY), 1);
    // Skinning the same form again must add no painters, so a control that already has one is
    // passed over.
    const size_t count = skinner->Painters.size();
    skinner->SkinFormControls(form);
    EXPECT_EQ(skinner->Painters.size(), count);
    // Freeing the painters gives every control back its own handling.
    skinner->FreePainters();
    EXPECT_TRUE(skinner->Painters.empty());
    EXPECT_EQ(button->Perform(WM_SKIN_QUERY), 0);
    EXPECT_EQ(speed->Perform(WM_SKIN_QUERY), 0);
}

TEST_F(Classification, BitButtonsWithoutTheirOptionStayUnskinned) {
    // Clearing only the xcBitBtn bit removes the bit button's painter while the plain button is
    // still given its Button painter.
    Data()->SkinControls &= ~SetBit(xcBitBtn);
    skinner->SkinFormControls(form);
    EXPECT_EQ(KindOf(*skinner, bit), TPainterKind::None);
    EXPECT_EQ(KindOf(*skinner, button), TPainterKind::Button);
}

TEST_F(Classification, TheSkinControlEventDecidesFirst) {
    TSkinButton* given = nullptr;
    // The event receives the class name in upper case, as "TBUTTON". A painter returned through
    // skinned replaces the rule's choice, even one of a different kind, such as a menu-button
    // painter on a plain button.
    Data()->OnSkinControl = [&](TComponent*, TSkinData*, TControl*, TControl* control, const std::string& cls,
                                TComponent*& skinned) {
        if (control == button) {
            EXPECT_EQ(cls, "TBUTTON");
            given = new TSkinMenuButton(button);
            skinned = given;
        }
    };
    skinner->SkinFormControls(form);
    ASSERT_NE(given, nullptr);
    // The painter given by the event is attached and listed exactly once, and controls the event
    // leaves alone are still classified by the rules.
    EXPECT_EQ(given->FLifeState, lsAttached);
    EXPECT_EQ(std::count(skinner->Painters.begin(), skinner->Painters.end(), given), 1);
    EXPECT_EQ(KindOf(*skinner, bit), TPainterKind::BitButton);
}

// The items are owned by the owner passed in, and the menu is given two items so that there are
// items to owner-draw.
TPopupMenu* PopupWithItems(TComponent* owner) {
    auto* menu = new TPopupMenu(owner);
    for (const wchar_t* caption : {L"Cut", L"Copy"}) {
        auto* item = new TMenuItem(owner);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    return menu;
}

// A frame, or a form, placed on the form but owned by another component is reached through the form's
// controls, not its components: the popup menus it owns are skinned with the form's own, under the
// popup-menu option only.
TEST_F(Classification, PopupMenusOfFramesAndFormsOwnedElsewhereAreSkinned) {
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option);
        if (option) Data()->SkinControls |= SetBit(xcPopupMenu);
        else Data()->SkinControls &= ~SetBit(xcPopupMenu);
        // The frame, the embedded form and the menus they own hang off this stack component, so
        // each pass of the loop starts with fresh ones.
        TComponent elsewhere(nullptr);
        auto* frame = new TFrame(&elsewhere);
        frame->SetParent(form);
        frame->SetBounds(220, 70, 100, 60);
        auto* embedded = new TForm(&elsewhere);
        embedded->SetBorderStyle(bsNone);
        embedded->SetParent(form);
        embedded->SetBounds(330, 70, 60, 60);
        TPopupMenu* menus[] = {PopupWithItems(frame), PopupWithItems(embedded), PopupWithItems(form)};
        skinner->SkinFormControls(form);
        for (TPopupMenu* menu : menus) {
            SCOPED_TRACE(menu->Owner()->ClassName());
            // The menu's owner-draw flag and its items' owner-drawn state both follow the
            // popup-menu option, whatever the menu's owner.
            EXPECT_EQ(menu->OwnerDraw(), option);
            EXPECT_EQ(ItemsOwnerDrawn(menu->Handle()), option);
        }
        skinner->FreePainters();
        // The form's own menu is deleted here so that it does not carry over into the next pass.
        delete menus[2];
    }
}

TEST(RawDialogClassification, EachWindowGetsThePainterOfTheTable) {
    SkinnedFormFixture fixture;
    HWND dialog = ShowRawButtonDialog(nullptr);
    ASSERT_NE(dialog, nullptr);
    // The skinner is built over a bare dialog window with no framework form, under the dialog
    // class name "#32770", and it must be given the skin data before its children are skinned.
    TWinSkinForm skinner(nullptr, dialog, "#32770");
    skinner.SkinData = fixture.Data();
    skinner.SkinChildWindows(dialog);
    struct {
        int id;
        TPainterKind kind;
    } expected[] = {
        {IDC_RAW_PUSH, TPainterKind::Button},       {IDC_RAW_DEFAULT, TPainterKind::Button},
        {IDC_RAW_DISABLED, TPainterKind::Button},   {IDC_RAW_TWOLINES, TPainterKind::Button},
        {IDCANCEL, TPainterKind::Button},           {IDC_RAW_CHECK, TPainterKind::CheckBox},
        {IDC_RAW_AUTOCHECK, TPainterKind::CheckBox}, {IDC_RAW_3STATE, TPainterKind::CheckBox},
        {IDC_RAW_RADIO, TPainterKind::RadioButton},  {IDC_RAW_AUTORADIO, TPainterKind::RadioButton},
        {IDC_RAW_GROUP, TPainterKind::None},         {IDC_RAW_OWNERDRAW, TPainterKind::None},
        {IDC_RAW_PICTURE, TPainterKind::None},      {IDC_RAW_TABS, TPainterKind::Tab},
        {IDC_RAW_HEADER, TPainterKind::None},       {IDC_RAW_STATUS, TPainterKind::None},
        // By handle only combo boxes other than simple ones are skinned; bare range controls keep their look.
        {IDC_RAW_TRACKBAR, TPainterKind::None},      {IDC_RAW_TRACKBAR_VERTICAL, TPainterKind::None},
        {IDC_RAW_UPDOWN, TPainterKind::None},        {IDC_RAW_DATETIME, TPainterKind::None},
        {IDC_RAW_COMBO, TPainterKind::ComBox},       {IDC_RAW_COMBO_DROPDOWN, TPainterKind::ComBox},
        {IDC_RAW_COMBO_SIMPLE, TPainterKind::None},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        HWND item = GetDlgItem(dialog, e.id);
        TSkinControl* painter = FindWindowPainter(skinner, item);
        // Every kind the table names must have a painter, and that painter must answer the query
        // message with 1.
        if (e.kind != TPainterKind::None) {
            ASSERT_NE(painter, nullptr);
            EXPECT_EQ(SendMessageW(item, WM_SKIN_QUERY, 0, 0), 1);
        }
        // A kind whose painter is not built yet attaches nothing; a built one is the kind of the table.
        if (painter) {
            EXPECT_EQ(painter->FKind, e.kind);
        }
        if (e.kind == TPainterKind::None) {
            EXPECT_EQ(painter, nullptr);
        }
    }
    const size_t count = skinner.Painters.size();
    // A second pass over the same dialog must attach no more painters.
    skinner.SkinChildWindows(dialog);
    EXPECT_EQ(skinner.Painters.size(), count);

    // A click on a bare button comes to the dialog as WM_COMMAND with the button's identifier.
    HWND push = GetDlgItem(dialog, IDC_RAW_PUSH);
    const int before = RawDialogClicks(IDC_RAW_PUSH);
    // The press and release are sent straight to the button rather than given as real input.
    // Pump(50) lets the dialog handle what follows before the count is read.
    SendMessageW(push, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageW(push, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    Pump(50);
    EXPECT_EQ(RawDialogClicks(IDC_RAW_PUSH), before + 1);
    skinner.FreePainters();
    // After FreePainters the bare button answers 0 again, so the painter no longer handles it; the
    // dialog is destroyed only after this.
    EXPECT_EQ(SendMessageW(push, WM_SKIN_QUERY, 0, 0), 0);
    DestroyWindow(dialog);
}

} // namespace
