/*
 * Implements the program's single skin manager. It keeps the registered skin data components, and
 * it turns scheduled actions into timer-driven apply, remove and re-apply passes over the
 * application's forms. A thread-local CBT hook feeds window creation, activation and destruction
 * into SkinWindow, AttachPopupMenu and DetachPopupMenu. SkinWindow collects facts about a window
 * and lets SkinWindowRefusal, CanSkinWindow and SelectSkinData decide whether to skin it. It then
 * creates a TWinSkinForm that formPainters owns. Freed painters leave the list through
 * ForgetPainter, and PurgePainters frees those marked fsDestroyed. While the manager is destroyed,
 * both leave the list alone.
 */
#include "skin/window/SkinManage.h"

#include "runtime/Controls.h"
#include "runtime/ExtCtrls.h"
#include "runtime/Forms.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/SkinWindowRules.h"
#include "skin/window/WinSkinForm.h"
#include "skin/window/WinSkinPopMenu.h"

#include <algorithm>
#include <memory>

// Null until EnsureSkinManager creates it, and null again after FreeSkinManager.
TSkinManage* SkinManager = nullptr;

namespace {

// The program's module instance: SkinWindow skins windows of other modules only when they are dialogs.
HINSTANCE g_moduleInstance = nullptr;

// Set when the unit starts, on the main thread.
struct UnitStart {
    UnitStart() { g_moduleInstance = GetModuleHandleW(nullptr); }
    // This runs again at static destruction. If the exit procedure has already freed the manager,
    // it finds null, and deleting null does nothing.
    ~UnitStart() { FreeSkinManager(); }
} g_unitStart;

// Returns an empty string for a null handle or a failed lookup. Names longer than 255 characters
// are cut off.
std::string ClassNameOf(HWND window) {
    char name[256] = {};
    if (!window || !GetClassNameA(window, name, int(sizeof name))) return {};
    return name;
}

// Size-grip scroll bars are handed to the parent's frame painter, and top-level "#32768" menu
// windows get a popup painter. MDI children are skinned as soon as they are created. Activating
// any window switches the manager to running before it tries to skin that window.
void CbtAct(TSkinManage& manager, int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    switch (code) {
    case HCBT_CREATEWND: {
        const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const std::string className = ClassNameOf(window);
        if (className == "ScrollBar" && (cs->style & SBS_SIZEGRIP))
            if (auto* parent = dynamic_cast<TWinSkinForm*>(manager.FindFormPainter(cs->hwndParent)))
                parent->ClassifyWindow(window);
        if (!(cs->style & WS_CHILD) && className == "#32768") manager.AttachPopupMenu(window);
        if (cs->dwExStyle & WS_EX_MDICHILD) manager.SkinWindow(window);
        break;
    }
    case HCBT_DESTROYWND:
        manager.DetachPopupMenu(window);
        break;
    case HCBT_ACTIVATE:
        manager.MarkRunning();
        manager.SkinWindow(window);
        break;
    default:
        break;
    }
}

// Negative codes, and calls made while there is no manager, go straight to the next hook, as the
// hook protocol requires.
LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    TSkinManage* manager = SkinManager;
    if (code >= 0 && manager) {
        // No exception may cross the system's call of the hook.
        try {
            CbtAct(*manager, code, wParam, lParam);
        } catch (const std::exception& e) {
            ShowException(e);
        } catch (...) {
        }
    }
    return CallNextHookEx(manager ? manager->hook : nullptr, code, wParam, lParam);
}

} // namespace

// The timer starts disabled. Schedule replaces the interval of 100 before it ever enables the
// timer.
TSkinManage::TSkinManage() : timer(std::make_unique<TTimer>(nullptr)) {
    timer->SetEnabled(false);
    timer->SetInterval(100);
    timer->OnTimer = [this](TObject*) { RunScheduled(); };
}

TSkinManage::~TSkinManage() {
    // Destroying is set first, so ForgetPainter, ForgetWindow and PurgePainters, called while
    // painters are freed, leave formPainters alone. The timer goes before the painters, so no tick
    // can run RunScheduled during teardown.
    runState = RunStateDestroying;
    skinning = false;
    timer.reset();
    RemoveAllPainters(true);
    for (TSkinPopupPainter* popup : popupPainters) delete popup;
    popupPainters.clear();
    if (hook) UnhookWindowsHookEx(hook);
    hook = nullptr;
}

void TSkinManage::RegisterSkinData(TSkinData* skinData) {
    if (!skinData) return;
    skinDatas.push_back(skinData);
    // Only the first main-form component becomes mainSkinData. After it is unregistered,
    // mainSkinData stays null until another main-form component registers.
    if (!mainSkinData && skinData->SkinFormtype() == sfMainform) mainSkinData = skinData;
}

void TSkinManage::UnregisterSkinData(TSkinData* skinData) {
    auto it = std::find(skinDatas.begin(), skinDatas.end(), skinData);
    if (it != skinDatas.end()) skinDatas.erase(it);
    // A component that goes away must not be served later by a timer tick or a window.
    if (pendingSkinData == skinData) pendingSkinData = nullptr;
    if (mainSkinData == skinData) mainSkinData = nullptr;
}

void TSkinManage::Schedule(int action, int delayMs) {
    pendingAction = action;
    // A zero or negative delay becomes an interval of 0.
    timer->SetInterval(delayMs > 0 ? static_cast<unsigned>(delayMs) : 0u);
    // For example, while idle, Schedule(saApply, 250) only sets skinning to true and the timer
    // stays off. Once the manager is running, the same call enables the timer, and RunScheduled
    // follows after about 250 ms.
    if (runState != RunStateIdle) {
        timer->SetEnabled(true);
        return;
    }
    if (action == saApply) skinning = true;
    else if (action == saRemove) skinning = false;
}

bool TSkinManage::TimerEnabled() const { return timer && timer->Enabled(); }
int TSkinManage::TimerInterval() const { return timer ? static_cast<int>(timer->Interval()) : 0; }

void TSkinManage::RunScheduled() {
    // The timer is disabled first, so each Schedule leads to at most one run.
    timer->SetEnabled(false);
    TSkinData* skinData = pendingSkinData;
    // Without a pending component the tick does nothing, and pendingAction keeps its value.
    if (!skinData) return;
    const bool onlyItsForm = skinData->SkinFormtype() == sfOnlyThisForm;
    switch (pendingAction) {
    case saApply:
        skinning = true;
        // While this flag is set, SkinWindow passes applyingAll into the facts it hands to
        // SkinWindowRefusal.
        applyingAll = true;
        if (onlyItsForm) {
            // Searches from the last form down and skins only the form that owns the component.
            for (int i = Application->FormCount() - 1; i >= 0; --i)
                if (Application->Forms(i) == skinData->Owner()) {
                    SkinForm(Application->Forms(i));
                    break;
                }
        } else {
            // Purging first frees painters whose windows are gone, so FindFormPainter cannot match
            // a handle that now names another window.
            PurgePainters();
            for (int i = Application->FormCount() - 1; i >= 0; --i) SkinForm(Application->Forms(i));
        }
        applyingAll = false;
        break;
    case saRemove:
        skinning = false;
        PurgePainters();
        if (onlyItsForm) {
            for (auto it = formPainters.rbegin(); it != formPainters.rend(); ++it) {
                if ((*it)->PainterSkinData() != skinData) continue;
                TSkinFormPainter* painter = *it;
                // std::next(it).base() turns the reverse iterator into a forward iterator to the
                // same painter. This removes the last painter of the component found from the end.
                formPainters.erase(std::next(it).base());
                DetachPainter(painter);
                break;
            }
        } else {
            RemoveAllPainters(false);
        }
        break;
    case saReapply: {
        PurgePainters();
        // Metrics are recomputed for every matching painter first, and PainterSkinChanged runs
        // after that. Each painter is checked to still be in formPainters before the call, because
        // freed painters leave the list.
        std::vector<TSkinFormPainter*> changed;
        for (TSkinFormPainter* painter : formPainters) {
            if (painter->PainterSkinData() != skinData) continue;
            painter->FreeCaptionButtons();
            painter->RecomputeMetrics();
            changed.push_back(painter);
            if (onlyItsForm) break;
        }
        for (TSkinFormPainter* painter : changed)
            if (std::find(formPainters.begin(), formPainters.end(), painter) != formPainters.end())
                painter->PainterSkinChanged();
        break;
    }
    default:
        break;
    }
    // The component is told after every tick that has a pending component, even for saNone.
    // pendingSkinData is cleared only if SkinChanged did not set a new one.
    skinData->SkinChanged();
    if (pendingSkinData == skinData) pendingSkinData = nullptr;
}

void TSkinManage::SkinForm(TCustomForm* form) {
    if (!form || !form->Visible()) return;
    // Forms with the WS_CHILD style are not skinned by this path.
    if (GetWindowLongW(form->Handle(), GWL_STYLE) & WS_CHILD) return;
    SkinWindow(form->Handle());
}

void TSkinManage::ReinitPainters() {
    for (TSkinFormPainter* painter : formPainters)
        if (painter->PainterSkinData() == pendingSkinData) painter->FreeCaptionButtons();
}

void TSkinManage::MarkRunning() {
    // Destroying is final; no later call leaves it.
    if (runState != RunStateDestroying) runState = RunStateRunning;
}

void TSkinManage::InstallHook() {
    // A hook for the current thread only, so no module handle is passed. Later calls keep the
    // existing hook.
    if (!hook) hook = SetWindowsHookExW(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
}

TWinControl* TSkinManage::FindFrameworkObject(HWND window) const {
    if (!window) return nullptr;
    for (int i = 0; i < Application->FormCount(); ++i) {
        TCustomForm* form = Application->Forms(i);
        if (form && form->HandleAllocated() && form->Handle() == window) return form;
    }
    // If no open form owns the handle, the lookup falls back to FindControl.
    return FindControl(window);
}

bool TSkinManage::CanSkinWindow(HWND window, const std::string& className) {
    // CanSkinWindowBeforeQuery gives the default answer, and the main component may overrule it
    // through QueryFormSkin. Without a main component, the default stands.
    const DWORD style = DWORD(GetWindowLongW(window, GWL_STYLE));
    bool answer = CanSkinWindowBeforeQuery(mainSkinData != nullptr,
                                           mainSkinData && InSet(mainSkinData->Options, xoPreview), className, style);
    if (mainSkinData) mainSkinData->QueryFormSkin(window, className, answer);
    return answer;
}

TSkinData* TSkinManage::SelectSkinData(HWND window) const {
    // facts is parallel to skinDatas, so the selected index maps straight back to a component; a
    // negative index means none.
    std::vector<TSkinDataFacts> facts;
    facts.reserve(skinDatas.size());
    for (TSkinData* data : skinDatas) {
        auto* owner = dynamic_cast<TWinControl*>(data->Owner());
        const bool ownerIsWindow = owner && owner->HandleAllocated() && owner->Handle() == window;
        facts.push_back({int(data->SkinFormtype()), ownerIsWindow});
    }
    const int index = SelectSkinDataIndex(facts, ClassNameOf(window));
    return index < 0 ? nullptr : skinDatas[size_t(index)];
}

bool TSkinManage::SkinWindow(HWND window) {
    if (!skinning || !window) return false;
    PurgePainters();
    // A window that answers 1 to WM_SKIN_QUERY, or that already has a painter, is not skinned
    // again.
    if (SendMessageW(window, WM_SKIN_QUERY, 0, 0) == 1 || FindFormPainter(window)) return false;
    TWinControl* object = FindFrameworkObject(window);
    TSkinWindowFacts facts;
    facts.applyingAll = applyingAll;
    facts.style = DWORD(GetWindowLongW(window, GWL_STYLE));
    facts.exStyle = DWORD(GetWindowLongW(window, GWL_EXSTYLE));
    if (facts.style & WS_CHILD) facts.parentClassName = ClassNameOf(GetParent(window));
    facts.hasFrameworkObject = object != nullptr;
    facts.frameworkTag = object ? object->Tag() : 0;
    facts.sameModule = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) == g_moduleInstance;
    facts.className = ClassNameOf(window);
    RECT r{};
    GetWindowRect(window, &r);
    facts.width = r.right - r.left;
    facts.height = r.bottom - r.top;
    // The refusal rules are checked first, then the main component's permission, then the choice
    // of component. Any failure returns false without creating a painter.
    if (SkinWindowRefusal(facts) != 0) return false;
    if (!CanSkinWindow(window, facts.className)) return false;
    TSkinData* skinData = SelectSkinData(window);
    if (!skinData || skinData->IsEmpty) return false;

    auto* form = dynamic_cast<TCustomForm*>(object);
    auto* painter = new TWinSkinForm(form, window, facts.className);
    // From here formPainters owns the painter until PurgePainters, DetachPainter or
    // RemoveAllPainters frees it.
    formPainters.push_back(painter);
    if (form) painter->AttachForm(skinData, form);
    else painter->AttachToWindow(skinData);
    // Posted rather than sent, so the window handles the activation from its queue after this call
    // returns.
    PostMessageW(window, WM_SKIN_ACTIVATE, 0, SkinActivateTag);
    return true;
}

void TSkinManage::AttachPopupMenu(HWND window) {
    if (!skinning || !window) return;
    if (SendMessageW(window, WM_SKIN_QUERY, 0, 0) == 1) return;
    // Each menu window gets at most one popup painter.
    for (TSkinPopupPainter* popup : popupPainters)
        if (popup->PaintedWindow() == window) return;
    TSkinData* skinData = SelectSkinData(window);
    if (!skinData || skinData->IsEmpty || !PopupKindAllowed(popupKind, skinData->SkinControls)) return;
    auto popup = std::make_unique<TWinSkinPopMenu>();
    popup->Attach(window, skinData);
    // If Attach did not take the window, the unique_ptr frees the popup and nothing is kept.
    if (!popup->PaintedWindow()) return;
    popup->menuBarMark = fromMenuBar;
    popupPainters.push_back(popup.release());
}

void TSkinManage::DetachPopupMenu(HWND window) {
    auto it = std::find_if(popupPainters.begin(), popupPainters.end(),
                           [window](TSkinPopupPainter* p) { return p->PaintedWindow() == window; });
    if (it != popupPainters.end()) {
        TSkinPopupPainter* popup = *it;
        popupPainters.erase(it);
        popup->DetachPopup();
        delete popup;
    }
    // When the last popup painter is gone, fromMenuBar and popupKind return to their defaults for
    // the next menu.
    if (popupPainters.empty()) {
        fromMenuBar = false;
        popupKind = 0;
    }
}

void TSkinManage::SetMdiMaximized(bool state) {
    if (state == mdiMaximized) return;
    mdiMaximized = state;
    // With the xoMDIChildBorder option only the state is recorded, and the painters are not
    // adjusted.
    if (mainSkinData && InSet(mainSkinData->Options, xoMDIChildBorder)) return;
    // A copy is iterated, so painters that leave formPainters during these calls do not invalidate
    // the loop.
    const std::vector<TSkinFormPainter*> painters = formPainters;
    for (TSkinFormPainter* painter : painters) {
        if (painter->PainterWindowKind() != wkMdiChild) continue;
        if (state) {
            if (painter->PainterHoldsRegion()) painter->PainterDropRegion();
            painter->PainterSetCaptionStyle(true);
        } else if (painter->PainterShowState() == ssMaximized) {
            painter->PainterSetCaptionStyle(true);
        } else {
            painter->PainterSetShowState(ssNormal);
            painter->PainterUpdateRegion();
            painter->PainterSetCaptionStyle(false);
            if (!painter->PainterHoldsRegion())
                SetWindowPos(painter->PaintedWindow(), nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
}

TSkinFormPainter* TSkinManage::FindFormPainter(HWND window) const {
    for (TSkinFormPainter* painter : formPainters)
        if (painter->PaintedWindow() == window) return painter;
    return nullptr;
}

void TSkinManage::ForgetWindow(HWND window) {
    if (runState == RunStateDestroying) return;
    auto it = std::find_if(formPainters.begin(), formPainters.end(),
                           [window](TSkinFormPainter* p) { return p->PaintedWindow() == window; });
    if (it != formPainters.end()) formPainters.erase(it);
}

void TSkinManage::ForgetPainter(TSkinFormPainter* painter) {
    if (runState == RunStateDestroying) return;
    formPainters.erase(std::remove(formPainters.begin(), formPainters.end(), painter), formPainters.end());
}

void TSkinManage::PurgePainters() {
    if (runState == RunStateDestroying) return;
    // Painters remove themselves (ForgetPainter) when they are freed, so every entry is alive; a painter
    // whose window is gone (fsDestroyed) is removed and freed here.
    for (size_t i = formPainters.size(); i-- > 0;) {
        // Painters are visited from the end, so erasing does not skip any. The bound check covers
        // a list that shrank while a painter was being freed.
        if (i >= formPainters.size()) continue;
        TSkinFormPainter* painter = formPainters[i];
        if (painter->PainterSkinState() != fsDestroyed) continue;
        formPainters.erase(formPainters.begin() + std::ptrdiff_t(i));
        delete painter;
    }
}

void TSkinManage::DetachPainter(TSkinFormPainter* painter) {
    const HWND window = painter->PaintedWindow();
    // After detaching, a window that still exists is repainted at once so that it shows unskinned.
    painter->Detach(false);
    if (IsWindow(window)) {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
    delete painter;
}

void TSkinManage::RemoveAllPainters(bool onDestroy) {
    while (!formPainters.empty()) {
        TSkinFormPainter* painter = formPainters.front();
        // The painter is erased before it is freed, so a ForgetPainter call during the delete
        // finds nothing left to remove.
        formPainters.erase(formPainters.begin());
        if (onDestroy) {
            // At destruction the reduced detach is used, with no repaint.
            painter->Detach(true);
            delete painter;
        } else {
            DetachPainter(painter);
        }
    }
}

TSkinManage* EnsureSkinManager() {
    if (!SkinManager) {
        SkinManager = new TSkinManage();
        // Freed when the program ends, after its forms and before COM is released.
        Application->AddExitProc(FreeSkinManager);
    }
    return SkinManager;
}

void FreeSkinManager() {
    delete SkinManager;
    SkinManager = nullptr;
}
