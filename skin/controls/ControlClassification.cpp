// Classification of a window's controls (the frame painter's part) and its painter list.
#include "skin/controls/ControlClassification.h"

#include "runtime/Controls.h"
#include "runtime/Forms.h"
#include "skin/controls/PainterFactory.h"
#include "skin/controls/SkinScrollbars.h"
#include "skin/controls/WinSubClass.h"
#include "skin/data/AsciiCase.h"
#include "skin/base/ImgUtil.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/WinSkinForm.h"
#include "skin/window/SkinMenuHandlers.h"
#include "skin/window/ToolBarSkin.h"

#include <algorithm>
#include <vector>

namespace {

TControl* ControlOf(TComponent* c) { return dynamic_cast<TControl*>(c); }

// Names run from the object's own class up to the root, in that order.
std::vector<std::string> Ancestry(const TObject* object) {
    std::vector<std::string> names;
    for (const TClassInfo* c = &object->ClassInfo(); c; c = c->Parent) names.push_back(c->Name);
    return names;
}

TPainterTarget TargetFor(TWinSkinForm& skinner, TControl* control, HWND handle) {
    TPainterTarget t;
    t.Control = control;
    t.Handle = handle;
    t.FormSkin = &skinner;
    t.SkinData = skinner.SkinData;
    t.Canvas = skinner.ControlCanvas();
    return t;
}

void Recolour(TWinSkinForm& skinner, TControl* control) {
    if (control && skinner.SkinData) control->SetColor(skinner.SkinData->SkinColors.ButtonFace);
}

// In window mode, a handle that already has a painter is skipped, so no window gets two painters.
// Other attach modes pass a null handle and always create a painter.
void AttachTo(TWinSkinForm& skinner, TControl* control, const TPainterChoice& choice) {
    if (!control || choice.Kind == TPainterKind::None) return;
    HWND handle = nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(control); w && choice.Attach == TAttachMode::Window) {
        handle = w->Handle();
        if (FindWindowPainter(skinner, handle)) return;
    }
    CreatePainter(choice, TargetFor(skinner, control, handle));
}

// A non-windowed control gives an empty list.
std::vector<TControl*> ChildControls(TControl* control) {
    std::vector<TControl*> children;
    if (auto* w = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < w->ControlCount(); ++i) children.push_back(w->Controls(i));
    return children;
}

// Actions run in the order the rules give, so later steps see the painters that earlier ones
// created.
void CarryOut(TWinSkinForm& skinner, TControl* control, const std::vector<TRuleAction>& actions) {
    for (const TRuleAction& a : actions) {
        switch (a.Step) {
        case TRuleStep::Attach: AttachTo(skinner, control, a.Painter); break;
        case TRuleStep::AttachEachChild:
            for (TControl* child : ChildControls(control))
                if (!IsControlSkinned(skinner, child)) AttachTo(skinner, child, a.Painter);
            break;
        case TRuleStep::SkinChildControls: SkinChildControls(skinner, control); break;
        case TRuleStep::ClassifyEachChild:
            for (TControl* child : ChildControls(control))
                if (child) ClassifyControl(skinner, child, nullptr);
            break;
        case TRuleStep::SkinOwnedComponents: SkinOwnedComponents(skinner, control); break;
        case TRuleStep::SetProperty: SetPropValue(control, a.Name, a.Value); break; // missing: left as it is
        case TRuleStep::EmbedScrollbars:
            for (TControl* child : ChildControls(control))
                if (!IsControlSkinned(skinner, child))
                    AttachTo(skinner, child, EmbeddedChildPainter(ControlFactsOf(skinner, child)));
            break;
        case TRuleStep::ToolBarHandlers: InstallToolBarHandlers(skinner, control); break;
        case TRuleStep::OwnerDrawToolBarMenu: OwnerDrawToolBarMenu(skinner, control); break;
        case TRuleStep::OwnerDrawMenuItem:
        case TRuleStep::RecolourBands:
            // The framework has no control carrying its own menu item and no cool bar.
            break;
        }
    }
}

// Rule 4: the OnSkinControl event may hand over a painter of its own.
bool AskSkinControlEvent(TWinSkinForm& skinner, TControl* control, TComponent* parentComponent, const std::string& upper) {
    // A painter already in the list still counts as handled but is not added or attached again.
    // Panel children are classified only after a new painter has been attached.
    TSkinData* data = skinner.SkinData;
    if (!data || !data->OnSkinControl) return false;
    TComponent* given = nullptr;
    data->OnSkinControl(&skinner, data, ControlOf(parentComponent), control, upper, given);
    auto* painter = dynamic_cast<TSkinControl*>(given);
    if (!painter) return false;
    auto& list = skinner.Painters;
    if (std::find(list.begin(), list.end(), painter) == list.end()) {
        skinner.AddPainter(painter);
        painter->AttachControl(&skinner, data, painter->FRecolour, skinner.ControlCanvas());
        if (control->InheritsFrom("TCustomPanel")) SkinChildControls(skinner, control);
    }
    return true;
}

} // namespace

// --- Facts ---------------------------------------------------------------------------------------------------

TSkinFacts SkinFactsOf(const TWinSkinForm& skinner) {
    TSkinFacts s;
    s.MainMenuOption = skinner.SkinFrame;
    if (const TSkinData* data = skinner.SkinData) {
        s.DisableTag = data->DisableTag;
        s.SkinControls = data->SkinControls;
        s.HasTabs = data->Tabs && data->Tabs->HasImage();
        if (const TStrings* lines = data->Skin3rd())
            for (int i = 0; i < lines->Count(); ++i) s.Skin3rd.push_back(lines->Strings(i));
    }
    return s;
}

// Style and border are read only when a handle already exists. HasBorder is true when the window
// and client sizes differ: a 100x30 window with a 96x26 client has one.
TControlFacts ControlFactsOf(const TWinSkinForm& skinner, TControl* control) {
    TControlFacts f;
    f.ClassName = control->ClassName();
    f.Families = FamiliesOf(Ancestry(control));
    f.Tag = control->Tag();
    f.HasParent = control->Parent() != nullptr;
    f.Skinned = IsControlSkinned(skinner, control);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        f.Windowed = true;
        f.HasChildren = w->ControlCount() > 0;
        if (w->HandleAllocated()) {
            HWND h = w->Handle();
            f.Style = std::uint32_t(GetWindowLongPtrW(h, GWL_STYLE));
            RECT wr, cr;
            if (GetWindowRect(h, &wr) && GetClientRect(h, &cr))
                f.HasBorder = (wr.right - wr.left) != cr.right || (wr.bottom - wr.top) != cr.bottom;
        }
    }
    // Gives -1 when the property is missing, string-typed or unreadable.
    auto ordinal = [control](const char* name) {
        const auto kind = PropType(control, name);
        return kind && *kind != TTypeKind::AnsiString && *kind != TTypeKind::WideString
                   ? int(GetOrdProp(control, name).value_or(-1))
                   : -1;
    };
    if (f.Families & FamilyBit(cfTabbedMember)) f.TabStyle = ordinal("Style");
    if (PropType(control, "Style")) f.StyleText = GetPropValue(control, "Style");
    f.DateMode = ordinal("DateMode");
    f.PickerKind = ordinal("Kind");
    f.NumButtons = ordinal("NumButtons");
    f.KindText = GetEnumProp(control, "Kind").value_or(std::string());
    return f;
}

// --- The walks -------------------------------------------------------------------------------------------------

bool IsControlSkinned(const TWinSkinForm& skinner, TControl* control) {
    // A null control counts as skinned so callers pass over it. A control that answers
    // WM_SKIN_QUERY with 1 paints itself.
    if (!control) return true;
    if (control->Perform(WM_SKIN_QUERY, 0, 0) == 1) return true;
    const auto& list = skinner.Painters;
    return std::any_of(list.begin(), list.end(), [control](TSkinControl* p) { return p->FControl == control; });
}

bool IsTabOrderSkipped(const TWinSkinForm& skinner, TControl* control) {
    auto* w = dynamic_cast<TWinControl*>(control);
    // Skipped are controls that have no window or no handle yet, controls carrying the disable
    // tag, and controls that answer WM_SKIN_QUERY with 1.
    if (!w || !w->HandleAllocated()) return true;
    if (skinner.SkinData && control->Tag() == skinner.SkinData->DisableTag) return true;
    return SendMessageW(w->Handle(), WM_SKIN_QUERY, 0, 0) == 1;
}

void DisableGroupChildren(const TWinSkinForm& skinner, TControl* control) {
    if (!skinner.SkinData || !PassesDisableTag(ControlFactsOf(skinner, control))) return;
    // Each child is given the skin data's disable tag.
    for (TControl* child : ChildControls(control)) child->SetTag(skinner.SkinData->DisableTag);
}

// Only the families, the windowed flag and the style are filled in; all other facts keep their
// defaults.
bool IsScrollingControl(TControl* control) {
    TControlFacts f;
    f.Families = FamiliesOf(Ancestry(control));
    if (auto* w = dynamic_cast<TWinControl*>(control); w && w->HandleAllocated()) {
        f.Windowed = true;
        f.Style = std::uint32_t(GetWindowLongPtrW(w->Handle(), GWL_STYLE));
    }
    return IsScrollingControl(f);
}

// A null handle never matches, even against painters that have none.
TSkinControl* FindWindowPainter(const TWinSkinForm& skinner, HWND handle) {
    for (TSkinControl* p : skinner.Painters)
        if (p->FHandle == handle && handle) return p;
    return nullptr;
}

// The owned controls are collected first, so the classifying walk runs over a fixed list.
void SkinOwnedComponents(TWinSkinForm& skinner, TComponent* component) {
    if (!component) return;
    std::vector<TControl*> owned;
    for (int i = 0; i < component->ComponentCount(); ++i)
        if (TControl* c = ControlOf(component->Components(i))) owned.push_back(c);
    for (TControl* c : owned) ClassifyControl(skinner, c, component);
    // Frames and forms placed on the form but owned elsewhere bring their own popup menus.
    if (skinner.SkinData && InSet(skinner.SkinData->SkinControls, xcPopupMenu))
        SkinPopupMenus(component, skinner.SkinData, true);
}

void SkinChildControls(TWinSkinForm& skinner, TControl* control) {
    for (TControl* child : ChildControls(control)) ClassifyControl(skinner, child, control);
}

// The preliminary verdict comes first. A missing handle is then created and the facts read again,
// because style and border need a handle. After that the OnSkinControl event may take the control,
// and otherwise the rules' actions are carried out.
void ClassifyControl(TWinSkinForm& skinner, TControl* control, TComponent* parentComponent) {
    if (!control) return;
    const TSkinFacts skin = SkinFactsOf(skinner);
    TControlFacts facts = ControlFactsOf(skinner, control);
    switch (PreliminaryVerdict(facts, skin)) {
    case TPreVerdict::DisableGroupChildren: DisableGroupChildren(skinner, control); return;
    case TPreVerdict::Stop: return;
    case TPreVerdict::Continue: break;
    }
    if (auto* w = dynamic_cast<TWinControl*>(control); w && !w->HandleAllocated()) {
        try {
            w->HandleNeeded();
        } catch (...) {
            return; // a control without a window is left alone
        }
        facts = ControlFactsOf(skinner, control);
    }
    const std::string upper = UpperAscii(facts.ClassName);
    if (AskSkinControlEvent(skinner, control, parentComponent, upper)) return;
    CarryOut(skinner, control, ClassifyControlRules(facts, skin).Actions);
}

// --- What the form skinner asks of this floor ---------------------------------------------------------------

namespace {

void SkinFormControls(TWinSkinForm& skinner, TCustomForm* form) {
    if (!form) return;
    auto& painters = skinner.Painters;
    // The loop runs over a copy. The find skips any painter that an earlier delete has already
    // taken out of the list.
    for (TSkinControl* p : std::vector<TSkinControl*>(painters))
        if (p->FLifeState == lsDestroyed && std::find(painters.begin(), painters.end(), p) != painters.end()) delete p;
    // Owned components are classified first, then the windows in tab order.
    SkinOwnedComponents(skinner, form);
    std::vector<TWinControl*> tabOrder;
    form->GetTabOrderList(tabOrder);
    for (TWinControl* c : tabOrder)
        if (!IsTabOrderSkipped(skinner, c)) ClassifyControl(skinner, c, form);
}

void ClassifyWindow(TWinSkinForm& skinner, HWND handle) {
    if (!handle || FindWindowPainter(skinner, handle)) return;
    // At most 100 characters are read. The zeroed buffer gives an empty name if the call fails.
    wchar_t name[101] = {};
    GetClassNameW(handle, name, 101);
    TWindowFacts facts;
    facts.ClassName = AnsiFromWide(name);
    facts.Style = std::uint32_t(GetWindowLongPtrW(handle, GWL_STYLE));
    facts.HasFirstChild = GetWindow(handle, GW_CHILD) != nullptr;
    const TWindowDecision d = ClassifyWindowRules(facts, SkinFactsOf(skinner));
    // Child windows are skinned before this window's own painter is made.
    if (d.SkinChildWindowsFirst) skinner.SkinChildWindows(handle);
    if (d.RecolourFrameworkControl) Recolour(skinner, ControlFromWindow(handle));
    if (d.Kind == TPainterKind::None) return;
    // OnFirstChild puts the painter on the first child window. Nothing is made when there is no
    // child or the child already has a painter.
    HWND target = d.OnFirstChild ? GetWindow(handle, GW_CHILD) : handle;
    if (!target || FindWindowPainter(skinner, target)) return;
    TPainterChoice choice;
    choice.Kind = d.Kind;
    choice.Attach = TAttachMode::Window;
    CreatePainter(choice, TargetFor(skinner, nullptr, target));
}

void RebuildScrollPainter(TWinSkinForm& skinner, HWND control) {
    // The search runs from the end, so only the most recently added painter for the handle is
    // rebuilt.
    for (auto it = skinner.Painters.rbegin(); it != skinner.Painters.rend(); ++it) {
        TSkinControl* old = *it;
        if (old->FHandle != control) continue;
        TPainterChoice choice;
        // A list-view painter is rebuilt as a list-view painter; any other kind becomes a
        // scroll-bar painter attached to the control's scroll bars.
        choice.Kind = old->FKind == TPainterKind::ListView ? TPainterKind::ListView : TPainterKind::Scrollbar;
        choice.Attach = TAttachMode::Scrollbars;
        if (auto* scroll = dynamic_cast<TSkinScrollbar*>(old)) choice.SingleBar = scroll->FSingleBar != 0;
        TControl* subject = old->FControl;
        // The control is read before the delete. A painter with no control is deleted and not
        // replaced.
        delete old;
        if (subject) CreatePainter(choice, TargetFor(skinner, subject, nullptr));
        return;
    }
}

void ReloadPainters(TWinSkinForm& skinner) {
    // Each loop here runs over a copy, in case a painter's call changes the list.
    for (TSkinControl* p : std::vector<TSkinControl*>(skinner.Painters)) p->SkinChanged();
}

void ReleasePainterHover(TWinSkinForm& skinner) {
    for (TSkinControl* p : std::vector<TSkinControl*>(skinner.Painters)) p->ReleaseHover();
}

void ReleasePainterHoverAway(TWinSkinForm& skinner, POINT cursor) {
    // Only painters whose window doesn't contain the cursor let go of hover; painters without a
    // window keep theirs.
    for (TSkinControl* p : std::vector<TSkinControl*>(skinner.Painters)) {
        RECT r{};
        if (p->FHandle && GetWindowRect(p->FHandle, &r) && !PtInRect(&r, cursor)) p->ReleaseHover();
    }
}

void FreePainters(TWinSkinForm& skinner) {
    // Every painter still alive is unskinned before any is deleted.
    const std::vector<TSkinControl*> painters = skinner.Painters;
    for (TSkinControl* p : painters)
        if (p->FLifeState != lsDestroyed) p->Unskin();
    // A painter may own painters of its own: each is freed once, whoever goes first.
    while (TSkinControl* p = skinner.TakeLastPainter()) delete p;
}

class TClassifyingSkinning final : public TControlSkinning {
public:
    void SkinFormControls(TWinSkinForm& skinner, TCustomForm* form) override { ::SkinFormControls(skinner, form); }
    void ClassifyWindow(TWinSkinForm& skinner, HWND handle) override { ::ClassifyWindow(skinner, handle); }
    void RebuildScrollPainter(TWinSkinForm& skinner, HWND control) override {
        ::RebuildScrollPainter(skinner, control);
    }
    void ReloadPainters(TWinSkinForm& skinner) override { ::ReloadPainters(skinner); }
    void ReleasePainterHover(TWinSkinForm& skinner) override { ::ReleasePainterHover(skinner); }
    void ReleasePainterHoverAway(TWinSkinForm& skinner, POINT cursor) override {
        ::ReleasePainterHoverAway(skinner, cursor);
    }
    void FreePainters(TWinSkinForm& skinner) override { ::FreePainters(skinner); }
};

// Constant-initialized and trivially destructible, like the skin data host.
TClassifyingSkinning g_controlClassifier;

} // namespace

// The same instance is returned on every call.
TControlSkinning& ControlClassifier() { return g_controlClassifier; }
