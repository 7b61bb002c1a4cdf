#include "skin/window/ControlRules.h"

#include "skin/data/AsciiCase.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace {

bool OneOf(const std::string& u, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return u == n; });
}

bool Has(const TSkinFacts& skin, int member) { return (skin.SkinControls >> member) & 1u; }
bool In(const TControlFacts& c, TControlFamily f) { return (c.Families & FamilyBit(f)) != 0; }

TPainterChoice Painter(TPainterKind kind, bool recolour = false, TAttachMode attach = TAttachMode::Control) {
    TPainterChoice p;
    p.Kind = kind;
    p.Recolour = recolour;
    p.Attach = attach;
    return p;
}

TRuleAction Attach(TPainterChoice p) { return TRuleAction{TRuleStep::Attach, std::move(p), {}, {}}; }
TRuleAction AttachEachChild(TPainterChoice p) {
    return TRuleAction{TRuleStep::AttachEachChild, std::move(p), {}, {}};
}

TPainterChoice Scrollbars() { return Painter(TPainterKind::Scrollbar, false, TAttachMode::Scrollbars); }

TPainterChoice ObjImage(int imageKind) {
    TPainterChoice p = Painter(TPainterKind::ObjImage, true);
    p.ImageKind = imageKind;
    return p;
}

const std::pair<TControlFamily, const char*> FamilyRoots[] = {
    {cfTabControl, "TCustomTabControl"}, {cfTabbedMember, "TTabControl"}, {cfMenuCarrier, "TCustomMenuBar"},
    {cfCoolBar, "TCoolBar"}, {cfTabSheet, "TTabSheet"}, {cfTabSet, "TTabSet"}, {cfHeader, "THeaderControl"},
    {cfCheckBox, "TCustomCheckBox"}, {cfTrackBar, "TTrackBar"}, {cfRadioGroup, "TCustomRadioGroup"},
    {cfGroupBox, "TCustomGroupBox"}, {cfRadioButton, "TRadioButton"}, {cfToolBar, "TToolBar"},
    {cfStatusBar, "TStatusBar"}, {cfProgressBar, "TProgressBar"}, {cfScrollingContainer, "TCustomScrollBar"},
    {cfComboBox, "TCustomComboBox"}, {cfDateTimePicker, "TDateTimePicker"}, {cfBitBtn, "TBitBtn"},
    {cfSpeedButton, "TSpeedButton"}, {cfPanel, "TCustomPanel"}, {cfListView, "TCustomListView"},
    {cfListBox, "TCustomListBox"}, {cfTreeOrGrid, "TCustomTreeView"}, {cfTreeOrGrid, "TCustomGrid"},
    {cfButton, "TButton"}, {cfEdit, "TCustomEdit"}, {cfFrame, "TCustomFrame"}, {cfForm, "TCustomForm"},
    {cfMemo, "TCustomMemo"},
};

} // namespace

const char* PainterClassName(TPainterKind kind) {
    static const char* const names[] = {
        "",            "TSkinButton",   "TSkinBitButton",   "TSkinSpeedButton", "TSkinMenuButton", "TSkinCheckBox",
        "TSkinRadioButton", "TSkinGroupBox", "TSkinBox",     "TSkinBoxH",       "TSkinTab",        "TSkinTabBtn",
        "TSkinTab31",  "TSkinTabSheet", "TSkinAdvPage",     "TSkinHeader",      "TSkinStatusBar",  "TSkinTrackBar",
        "TSkinUpDown", "TSkinMP",       "TSkinObjImage",    "TSkinProgress",    "TSkinScControl",  "TSkinComBox",
        "TSkinEdit",   "TSkinDateTime", "TSkinScrollbar",   "TSkinListView",    "TSkinSizer",
    };
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(names) ? names[i] : "";
}

TControlFamilies FamiliesOf(const std::vector<std::string>& ancestry) {
    TControlFamilies families = 0;
    for (const std::string& cls : ancestry) {
        const std::string u = UpperAscii(cls);
        for (const auto& [family, root] : FamilyRoots)
            if (u == UpperAscii(root)) families |= FamilyBit(family);
    }
    return families;
}

TPreVerdict PreliminaryVerdict(const TControlFacts& control, const TSkinFacts& skin) {
    if (control.Tag == skin.DisableTag) return TPreVerdict::DisableGroupChildren;
    if (!control.HasParent || control.Skinned) return TPreVerdict::Stop;
    return TPreVerdict::Continue;
}

bool PassesDisableTag(const TControlFacts& control) {
    if (!control.Windowed || !control.HasChildren) return false;
    const std::string l = LowerAscii(control.ClassName);
    return l.find("radiogroup") != std::string::npos || l.find("checkgroup") != std::string::npos;
}

bool IsScrollingControl(const TControlFacts& control) {
    constexpr std::uint32_t scrollBars = 0x00100000 | 0x00200000; // WS_HSCROLL | WS_VSCROLL
    if (control.Windowed && (control.Style & scrollBars)) return true;
    constexpr TControlFamilies scrolling = FamilyBit(cfListBox) | FamilyBit(cfListView) |
                                           FamilyBit(cfTreeOrGrid) | FamilyBit(cfMemo);
    return (control.Families & scrolling) != 0;
}

std::optional<std::string> ThirdPartyKind(const std::vector<std::string>& skin3rd, std::string_view className) {
    const std::string key = LowerAscii(className) + "=";
    for (const std::string& line : skin3rd) {
        const std::string l = LowerAscii(line);
        if (l.compare(0, key.size(), key) != 0) continue;
        return l.substr(key.size(), 50);
    }
    return std::nullopt;
}

namespace {

// A painter as a row names it: its kind and the settings written into it.
struct TRowPainter {
    TPainterKind Kind = TPainterKind::None;
    bool Recolour = false;
    TAttachMode Attach = TAttachMode::Control;
    int TabMode = 0;
    int ImageKind = 0;
    bool SingleBar = false;
    std::string_view GlyphProperty;
};

// One action of a row: a step, with the painter for the attach steps and the property for SetProperty.
struct TRowAction {
    TRuleStep Step = TRuleStep::Attach;
    TRowPainter Painter;
    std::string_view Name, Value;
};

constexpr TRowAction AttachRow(TRowPainter painter) { return {TRuleStep::Attach, painter, {}, {}}; }
constexpr TRowAction AttachRow(TPainterKind kind, bool recolour = false, TAttachMode attach = TAttachMode::Control) {
    return AttachRow(TRowPainter{kind, recolour, attach});
}
constexpr TRowAction AttachEachChildRow(TRowPainter painter) {
    return {TRuleStep::AttachEachChild, painter, {}, {}};
}
constexpr TRowAction StepRow(TRuleStep step) { return {step, {}, {}, {}}; }
constexpr TRowAction SetPropertyRow(std::string_view name, std::string_view value) {
    return {TRuleStep::SetProperty, {}, name, value};
}
constexpr TRowAction ScrollbarsRow = AttachRow(TPainterKind::Scrollbar, false, TAttachMode::Scrollbars);
constexpr TRowAction ObjImageRow(int imageKind) {
    return AttachRow({TPainterKind::ObjImage, true, TAttachMode::Control, 0, imageKind});
}

// What a row asks of the skin before it decides: nothing, one of the skin's control options, that option
// and a "Tabs" element, or the main-menu option of the form skinner.
enum class TRowGate : int { Always, Option, OptionAndTabs, MainMenu };

// A further fact of the control a row tests.
enum class TRowCondition : int {
    None,
    TabbedMemberRaised,  // a member of the tabbed class with a "Style" past the plain tab style
    TabbedMember,        // a member of the tabbed class
    StyleIsTabs,         // a published "Style" that reads "tsTabs"
    HasStyleText,        // a published "Style" of any value
    NoCalendar,          // a date-time picker in up-down mode or for the time: no drop-down calendar
    ScrollingControl,    // IsScrollingControl
    OneButton,           // "NumButtons" is 1
    NoButtons,           // "NumButtons" is 0
    HasBorder,           // window rectangle and client rectangle differ
    DropDownCxButton,    // a TcxButton of the "cxbkDropDownButton" kind
};

// One row of the built-in table. A control matches when it belongs to any of `Families` (none named: any
// control), its upper-cased class is one of `Classes` (none named: any class) and the condition holds;
// the row then decides when its gate is open. Several entries may share a row number: the first that
// matches with an open gate decides, and an entry without actions ends the search with nothing attached.
struct TBuiltInRow {
    int Row;
    TControlFamilies Families;
    std::array<std::string_view, 3> Classes;
    TRowCondition Condition;
    TRowGate Gate;
    int Option; // a TSkinControlType ordinal, for the Option and OptionAndTabs gates
    std::array<TRowAction, 4> Actions;
    int ActionCount;
};

constexpr TControlFamilies F(TControlFamily f) { return FamilyBit(f); }

template <typename... Actions>
constexpr TBuiltInRow Row(int row, TControlFamilies families, std::array<std::string_view, 3> classes,
                          TRowCondition condition, TRowGate gate, int option, Actions... actions) {
    return {row, families, classes, condition, gate, option, {actions...}, int(sizeof...(actions))};
}

using K = TPainterKind;
using C = TRowCondition;
using G = TRowGate;
using S = TRuleStep;
using A = TAttachMode;

constexpr TBuiltInRow BuiltInRows[] = {
    Row(1, F(cfTabControl), {}, C::TabbedMemberRaised, G::OptionAndTabs, rcTab, AttachRow(K::TabBtn)),
    Row(1, F(cfTabControl), {}, C::TabbedMember, G::OptionAndTabs, rcTab, AttachRow(K::Tab)),
    Row(1, F(cfTabControl), {}, C::None, G::OptionAndTabs, rcTab, AttachRow({K::Tab, false, A::Control, 2})),
    Row(2, F(cfMenuCarrier), {}, C::None, G::MainMenu, 0, StepRow(S::OwnerDrawMenuItem)),
    Row(3, F(cfCoolBar), {}, C::None, G::Option, rcToolbar, StepRow(S::RecolourBands)),
    Row(4, 0, {"TTABSET"}, C::None, G::OptionAndTabs, rcTab, AttachRow(K::Tab31)),
    Row(5, F(cfTabSheet), {}, C::None, G::OptionAndTabs, rcTab, AttachRow(K::TabSheet)),
    Row(6, 0, {"TTABBEDNOTEBOOK"}, C::None, G::OptionAndTabs, rcTab, AttachRow(K::Tab)),
    Row(7, 0, {"TMVCPANEL"}, C::None, G::Always, 0, StepRow(S::SkinChildControls)),
    Row(8, F(cfTabSet), {}, C::StyleIsTabs, G::OptionAndTabs, rcTab, AttachRow(K::Tab)),
    Row(8, F(cfTabSet), {}, C::HasStyleText, G::OptionAndTabs, rcTab, AttachRow(K::TabBtn)),
    Row(9, F(cfHeader), {}, C::None, G::Option, rcPanel, AttachRow(K::Header)),
    Row(10, F(cfCheckBox), {}, C::None, G::Option, rcCheckBox, AttachRow(K::CheckBox)),
    Row(11, F(cfTrackBar), {}, C::None, G::Option, rcTrackBar, AttachRow(K::TrackBar)),
    Row(12, 0, {"TUPDOWN", "TSPINBUTTON"}, C::None, G::Option, rcSpin, AttachRow(K::UpDown)),
    Row(13, 0, {"TMEDIAPLAYER"}, C::None, G::Option, rcButton, AttachRow(K::MediaPlayer)),
    Row(14, F(cfRadioGroup), {}, C::None, G::Option, rcRadioButton, AttachEachChildRow({K::RadioButton}),
        AttachRow(K::GroupBox, true)),
    Row(15, 0, {"TDBNAVIGATOR"}, C::None, G::Option, rcPanel, AttachRow(K::Box, true),
        StepRow(S::ClassifyEachChild)),
    Row(16, 0, {"TRZDBCHECKBOX", "TRZCHECKBOX"}, C::None, G::Option, rcCheckBox, ObjImageRow(1)),
    Row(17, 0, {"TRZRADIOBUTTON", "TRZDBRADIOBUTTON"}, C::None, G::Option, rcRadioButton, ObjImageRow(2)),
    Row(18, 0, {"TCXDBCHECKBOX", "TCXCHECKBOX"}, C::None, G::Option, rcCheckBox, ObjImageRow(3)),
    Row(19, F(cfGroupBox), {}, C::None, G::Option, rcPanel, StepRow(S::SkinChildControls),
        AttachRow(K::GroupBox)),
    Row(20, F(cfRadioButton), {}, C::None, G::Option, rcRadioButton, AttachRow(K::RadioButton)),
    Row(21, F(cfToolBar), {}, C::None, G::Option, rcToolbar, SetPropertyRow("Flat", "True"),
        StepRow(S::ToolBarHandlers), AttachRow(K::Box), StepRow(S::OwnerDrawToolBarMenu)),
    Row(22, F(cfStatusBar), {}, C::None, G::Option, rcStatusBar, AttachRow(K::StatusBar)),
    Row(23, F(cfProgressBar), {}, C::None, G::Option, rcProgress, AttachRow(K::Progress)),
    Row(24, F(cfScrollingContainer), {}, C::None, G::Option, rcScrollbar,
        AttachRow(K::ScControl, false, A::ScControl)),
    Row(25, 0, {"TTNTCOMBOBOX"}, C::None, G::Option, rcCombo, AttachRow(K::ComBox)),
    Row(26, F(cfComboBox), {}, C::None, G::Option, rcCombo, AttachRow(K::ComBox)),
    Row(27, F(cfDateTimePicker), {}, C::NoCalendar, G::Option, rcEdit, AttachRow(K::Edit)),
    Row(27, F(cfDateTimePicker), {}, C::None, G::Option, rcEdit, AttachRow(K::DateTime)),
    Row(28, 0, {"TRICHEDIT"}, C::None, G::Option, rcScrollbar, ScrollbarsRow),
    Row(29, 0, {"TWWDBRICHEDIT", "TDXDBMEMO"}, C::None, G::Option, rcScrollbar, ScrollbarsRow),
    // Without its option a bit button stays unskinned: no later row (push button) is tried.
    Row(30, F(cfBitBtn), {}, C::None, G::Option, rcBitBtn, AttachRow(K::BitButton)),
    Row(30, F(cfBitBtn), {}, C::None, G::Always, 0),
    Row(31, F(cfSpeedButton), {}, C::None, G::Option, rcSpeedButton, AttachRow(K::SpeedButton, false, A::SpeedButton)),
    Row(32, F(cfPanel), {}, C::None, G::Option, rcPanel, StepRow(S::SkinChildControls),
        AttachRow(K::Box, true)),
    Row(33, 0, {"TDXTREELIST", "TDXDBTREELIST", "TDXDBGRID"}, C::None, G::Option, rcScrollbar, ScrollbarsRow),
    Row(34, F(cfListView), {}, C::None, G::Option, rcScrollbar, AttachRow(K::ListView, false, A::Scrollbars)),
    Row(35, F(cfListBox) | F(cfTreeOrGrid), {}, C::None, G::Option, rcScrollbar, ScrollbarsRow),
    Row(36, 0, {}, C::ScrollingControl, G::Option, rcScrollbar, ScrollbarsRow),
    Row(37, F(cfButton), {}, C::None, G::Option, rcButton, AttachRow(K::Button)),
    Row(38, F(cfEdit), {}, C::None, G::Option, rcEdit, AttachRow(K::Edit)),
    // Rows 39 to 41 are exclusive: a TDCEdit with another button count reaches no later row.
    Row(39, 0, {"TDCEDIT", "TDCDBEDIT"}, C::OneButton, G::Option, rcCombo, AttachRow(K::ComBox)),
    Row(39, 0, {"TDCEDIT", "TDCDBEDIT"}, C::NoButtons, G::Option, rcEdit, AttachRow(K::Edit, false, A::Window)),
    Row(39, 0, {"TDCEDIT", "TDCDBEDIT"}, C::None, G::Always, 0),
    Row(40, F(cfFrame), {}, C::None, G::Always, 0, StepRow(S::SkinOwnedComponents)),
    Row(41, F(cfForm), {}, C::None, G::Always, 0, AttachRow(K::Box, true), StepRow(S::SkinOwnedComponents)),
};

constexpr bool RowsAscend() {
    for (std::size_t i = 1; i < std::size(BuiltInRows); ++i)
        if (BuiltInRows[i].Row < BuiltInRows[i - 1].Row) return false;
    return BuiltInRows[std::size(BuiltInRows) - 1].Row == 41;
}
static_assert(RowsAscend(), "the built-in rows are numbered 1 to 41 in the order they are tried");

bool Holds(TRowCondition condition, const TControlFacts& c, const std::string& upperClass) {
    switch (condition) {
    case C::None: return true;
    case C::TabbedMemberRaised: return In(c, cfTabbedMember) && c.TabStyle > 0;
    case C::TabbedMember: return In(c, cfTabbedMember);
    case C::StyleIsTabs: return c.StyleText && *c.StyleText == "tsTabs";
    case C::HasStyleText: return c.StyleText.has_value();
    case C::NoCalendar: return c.DateMode == 1 || c.PickerKind == 1;
    case C::ScrollingControl: return IsScrollingControl(c);
    case C::OneButton: return c.NumButtons == 1;
    case C::NoButtons: return c.NumButtons == 0;
    case C::HasBorder: return c.HasBorder;
    case C::DropDownCxButton: return upperClass == "TCXBUTTON" && c.KindText == "cxbkDropDownButton";
    }
    return false;
}

bool GateOpen(TRowGate gate, int option, const TSkinFacts& skin) {
    switch (gate) {
    case G::Always: return true;
    case G::Option: return Has(skin, option);
    case G::OptionAndTabs: return Has(skin, option) && skin.HasTabs;
    case G::MainMenu: return skin.MainMenuOption;
    }
    return false;
}

bool Matches(const TBuiltInRow& row, const TControlFacts& c, const std::string& upperClass) {
    if (row.Families && !(c.Families & row.Families)) return false;
    const auto named = [&](std::string_view n) { return !n.empty() && upperClass == n; };
    if (!row.Classes[0].empty() && std::none_of(row.Classes.begin(), row.Classes.end(), named)) return false;
    return Holds(row.Condition, c, upperClass);
}

TRuleAction ActionOf(const TRowAction& a) {
    TRuleAction action;
    action.Step = a.Step;
    action.Painter.Kind = a.Painter.Kind;
    action.Painter.Recolour = a.Painter.Recolour;
    action.Painter.Attach = a.Painter.Attach;
    action.Painter.TabMode = a.Painter.TabMode;
    action.Painter.ImageKind = a.Painter.ImageKind;
    action.Painter.SingleBar = a.Painter.SingleBar;
    action.Painter.GlyphProperty = std::string(a.Painter.GlyphProperty);
    action.Name = a.Name;
    action.Value = a.Value;
    return action;
}

template <std::size_t N>
std::vector<TRuleAction> ActionsOf(const std::array<TRowAction, N>& actions, int count) {
    std::vector<TRuleAction> out;
    for (int i = 0; i < count; ++i) out.push_back(ActionOf(actions[std::size_t(i)]));
    return out;
}

// The built-in table. Answers the row that decided (0: none) and its actions.
int BuiltInRow(const TControlFacts& c, const std::string& upperClass, const TSkinFacts& skin,
               std::vector<TRuleAction>& out) {
    for (const TBuiltInRow& row : BuiltInRows) {
        if (!Matches(row, c, upperClass) || !GateOpen(row.Gate, row.Option, skin)) continue;
        out.clear();
        out = ActionsOf(row.Actions, row.ActionCount);
        return row.Row;
    }
    return 0;
}

// One row of the Skin3rd mapping: the kind word, its gate and condition, and the actions. A kind whose row
// does not decide (gate closed, condition false) attaches nothing.
struct TThirdPartyRow {
    std::string_view Kind;
    TRowCondition Condition;
    TRowGate Gate;
    int Option;
    std::array<TRowAction, 2> Actions;
    int ActionCount;
};

template <typename... Actions>
constexpr TThirdPartyRow Kind(std::string_view kind, TRowCondition condition, TRowGate gate, int option,
                              Actions... actions) {
    return {kind, condition, gate, option, {actions...}, int(sizeof...(actions))};
}

constexpr TRowAction TransparentRow = SetPropertyRow("Transparent", "True");

constexpr TThirdPartyRow ThirdPartyRows[] = {
    Kind("combobox", C::None, G::Option, rcCombo, AttachRow(K::ComBox)),
    Kind("edit", C::HasBorder, G::Option, rcEdit, AttachRow(K::Edit)),
    Kind("radiobutton", C::None, G::Option, rcRadioButton, AttachRow(K::RadioButton)),
    Kind("panel", C::None, G::Option, rcPanel, TransparentRow, AttachRow(K::Box, true)),
    Kind("trackbar", C::None, G::Option, rcButton, TransparentRow, AttachRow(K::TrackBar)),
    Kind("button", C::None, G::Option, rcButton, AttachRow(K::Button)),
    Kind("datetimepicker", C::None, G::Option, rcCombo, AttachRow(K::DateTime)),
    Kind("mediaplayer", C::None, G::Option, rcButton, AttachRow(K::MediaPlayer)),
    Kind("bitbtn", C::DropDownCxButton, G::Option, rcButton, AttachRow(K::MenuButton)),
    Kind("bitbtn", C::None, G::Option, rcButton, AttachRow(K::BitButton)),
    Kind("pngbitbtn", C::None, G::Option, rcButton,
         AttachRow({K::BitButton, false, A::Control, 0, 0, false, "PngImage"})),
    Kind("menubtn", C::None, G::Option, rcButton, AttachRow(K::MenuButton)),
    Kind("speedbutton", C::None, G::Option, rcSpeedButton, AttachRow(K::SpeedButton, false, A::SpeedButton)),
    Kind("tab", C::None, G::OptionAndTabs, rcTab, AttachRow(K::Tab)),
    Kind("progress", C::None, G::Option, rcProgress, AttachRow(K::Progress)),
    Kind("scrollbar", C::None, G::Option, rcScrollbar, ScrollbarsRow, StepRow(S::SkinChildControls)),
    Kind("singlescrollbar", C::None, G::Option, rcScrollbar,
         AttachRow({K::Scrollbar, false, A::Scrollbars, 0, 0, true})),
    Kind("embedscrollbar", C::None, G::Option, rcScrollbar, StepRow(S::EmbedScrollbars)),
    Kind("container", C::None, G::Always, 0, StepRow(S::SkinChildControls)),
    Kind("groupbox", C::None, G::Option, rcGroupBox, AttachRow(K::GroupBox, true)),
    Kind("advpagecontrol", C::None, G::Option, rcTab, AttachRow({K::AdvPage, true, A::Control, 4})),
    Kind("checkbox", C::None, G::Option, rcCheckBox, AttachRow(K::CheckBox)),
};

} // namespace

std::vector<TRuleAction> ThirdPartyActions(const std::string& kind, const std::string& upperClass,
                                           const TControlFacts& control, const TSkinFacts& skin) {
    // The group kinds: each child gets a choice painter under the radio-button option (the image painter
    // for the "TRZ" classes), and the group its box under the group-box option.
    if ((kind == "radiogroup" && Has(skin, rcGroupBox)) || (kind == "checkgroup" && Has(skin, rcPanel))) {
        const bool radio = kind == "radiogroup";
        const bool rz = upperClass.find("TRZ") != std::string::npos;
        std::vector<TRuleAction> actions;
        if (Has(skin, rcRadioButton))
            actions.push_back(AttachEachChild(rz ? ObjImage(radio ? 2 : 1)
                                                 : Painter(radio ? K::RadioButton : K::CheckBox)));
        if (Has(skin, rcGroupBox)) actions.push_back(Attach(Painter(K::GroupBox, true)));
        return actions;
    }
    for (const TThirdPartyRow& row : ThirdPartyRows)
        if (row.Kind == kind && Holds(row.Condition, control, upperClass) && GateOpen(row.Gate, row.Option, skin))
            return ActionsOf(row.Actions, row.ActionCount);
    return {}; // "nil", a kind of no row, or a row that does not decide
}

TControlDecision ClassifyControlRules(const TControlFacts& control, const TSkinFacts& skin) {
    TControlDecision d;
    const std::string u = UpperAscii(control.ClassName);
    if (std::optional<std::string> kind = ThirdPartyKind(skin.Skin3rd, u)) {
        d.ByThirdParty = true;
        d.Actions = ThirdPartyActions(*kind, u, control, skin);
        return d;
    }
    if (OneOf(u, {"TDBCOMBOBOXEH", "TFRDESIGNERPAGE", "TFRPBOX"})) {
        d.Excluded = true;
        return d;
    }
    d.Row = BuiltInRow(control, u, skin, d.Actions);
    return d;
}

TPainterChoice EmbeddedChildPainter(const TControlFacts& child) {
    if (In(child, cfScrollingContainer)) return Painter(TPainterKind::ScControl, false, TAttachMode::ScControl);
    if (IsScrollingControl(child)) return Scrollbars();
    return {};
}

namespace {

// The window style bits the window rows test (the system's values; this file includes no system header).
// A button's type is tested bit by bit, as these rows always have: a type that contains all the bits of
// another counts as that one too (the push box, 0xA, counts as a check box).
namespace style {
constexpr std::uint32_t TabStop = 0x00010000;          // WS_TABSTOP
constexpr std::uint32_t ButtonOwnerDraw = 0x0000000B;  // BS_OWNERDRAW
constexpr std::uint32_t ButtonGroupBox = 0x00000007;   // BS_GROUPBOX
constexpr std::uint32_t ButtonBitmap = 0x00000080;     // BS_BITMAP
constexpr std::uint32_t ButtonCheckBox = 0x00000002;   // BS_CHECKBOX (and the auto and three-state kinds)
constexpr std::uint32_t Button3State = 0x00000005;     // BS_3STATE
constexpr std::uint32_t ButtonAutoRadio = 0x00000009;  // BS_AUTORADIOBUTTON
constexpr std::uint32_t ButtonRadio = 0x00000004;      // BS_RADIOBUTTON
constexpr std::uint32_t ComboType = 0x00000003;        // CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST
constexpr std::uint32_t ComboSimple = 0x00000001;      // CBS_SIMPLE
constexpr std::uint32_t TabOwnerDraw = 0x00002000;     // TCS_OWNERDRAWFIXED
} // namespace style

// One row of the window table: a window of the lower-cased class whose style, masked, equals the value
// gets the painter when the gate is open (-1: none). A closed gate lets the later rows try, unless the
// row is `GateDecides`: then the row decides with no painter.
struct TWindowRow {
    int Row;
    std::string_view Class;
    std::uint32_t Mask, Value;
    int Option;
    TPainterKind Kind;
    bool GateDecides = false;
    bool OnFirstChild = false;          // needs a first child, and its painter serves it
    bool SkinChildWindowsFirst = false;
    bool RecolourFrameworkControl = false;
};

constexpr TWindowRow WindowRows[] = {
    // An owner-drawn button (and every type with all of its bits) is left alone: no row decides.
    {0, "button", style::ButtonOwnerDraw, style::ButtonOwnerDraw, -1, K::None},
    {1, "button", style::ButtonGroupBox, style::ButtonGroupBox, -1, K::None},
    {1, "button", style::ButtonBitmap, style::ButtonBitmap, -1, K::None},
    {1, "button", style::ButtonCheckBox, style::ButtonCheckBox, rcCheckBox, K::CheckBox, true},
    {1, "button", style::Button3State, style::Button3State, rcCheckBox, K::CheckBox, true},
    {1, "button", style::ButtonAutoRadio, style::ButtonAutoRadio, rcRadioButton, K::RadioButton, true},
    {1, "button", style::ButtonRadio, style::ButtonRadio, rcRadioButton, K::RadioButton, true},
    {1, "button", 0, 0, rcButton, K::Button, true},
    {2, "combobox", style::ComboType, style::ComboSimple, rcCombo, K::None},
    {2, "combobox", 0, 0, rcCombo, K::ComBox},
    {3, "comboboxex32", 0, 0, rcCombo, K::ComBox, false, true},
    {4, "scrollbar", style::TabStop, 0, -1, K::Sizer},
    {5, "systreeview32", 0, 0, -1, K::None},
    {6, "#32770", style::TabStop, 0, -1, K::BoxH, false, false, true},
    {7, "tpanel", 0, 0, -1, K::None, false, false, true, true},
    {7, "ttntpanel.unicodeclass", 0, 0, -1, K::None, false, false, true, true},
    {7, "ttntsilentpaintpanel.unicodeclass", 0, 0, -1, K::None, false, false, true, true},
    {8, "tcheckbox", 0, 0, rcCheckBox, K::CheckBox},
    {9, "tcombobox", 0, 0, rcCombo, K::ComBox},
    {10, "tbutton", 0, 0, rcButton, K::Button},
    {11, "tprogressbar", 0, 0, -1, K::Progress},
    {12, "tsilentpaintpanel", 0, 0, -1, K::None, false, false, false, true},
    {13, "systabcontrol32", style::TabOwnerDraw, 0, rcTab, K::Tab},
    {14, "toolbarwindow32", 0, 0, -1, K::BoxH},
    {15, "edit", 0, 0, rcEdit, K::Edit},
};

} // namespace

TWindowDecision ClassifyWindowRules(const TWindowFacts& window, const TSkinFacts& skin) {
    TWindowDecision d;
    const std::string name = LowerAscii(std::string_view(window.ClassName).substr(0, 100));
    for (const TWindowRow& row : WindowRows) {
        if (name != row.Class || (window.Style & row.Mask) != row.Value) continue;
        if (row.OnFirstChild && !window.HasFirstChild) continue;
        const bool open = row.Option < 0 || Has(skin, row.Option);
        if (!open && !row.GateDecides) continue;
        d.Row = row.Row;
        d.Kind = open ? row.Kind : K::None;
        d.OnFirstChild = row.OnFirstChild;
        d.SkinChildWindowsFirst = row.SkinChildWindowsFirst;
        d.RecolourFrameworkControl = row.RecolourFrameworkControl;
        return d;
    }
    return d;
}
