// Opening the skinned menu bar's items: the item's command, its sub-menu tracked with the skinned item
// drawing, and the message-filter hook that lets the arrow keys and the mouse move on to the next bar item
// while a sub-menu is open. Only one bar menu is tracked at a time in the program.
#include "skin/window/WinSkinMenu.h"

#include "skin/window/CaptionButtonRules.h"
#include "skin/window/WinSkinForm.h"

namespace {

struct TrackingState {
    HHOOK hook = nullptr;
    TWinSkinForm* form = nullptr;
    HMENU barSubMenu = nullptr;
    int openIndex = -1;
    int nextIndex = -1; // the bar item to go to once the open one has closed
    POINT lastMouse{};
    bool firstKeySent = false;
    bool rightToLeft = false;
};
TrackingState Tracking;

int HilitedPosition(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_HILITE) return i;
    return -1;
}

// Where the selection is in the open menus: the deepest highlighted item, found from the bar item's menu.
OpenMenuFacts SelectionFacts() {
    OpenMenuFacts facts;
    facts.rightToLeft = false; // the keys were swapped already for a right-to-left bar
    HMENU menu = Tracking.barSubMenu;
    for (int depth = 0; menu && depth < 16; ++depth) {
        const int position = HilitedPosition(menu);
        if (position < 0) break;
        facts.itemSelected = true;
        facts.selectedInBarSubMenu = menu == Tracking.barSubMenu;
        const HMENU sub = GetSubMenu(menu, position);
        facts.selectedHasSubMenu = sub != nullptr;
        if (!sub || HilitedPosition(sub) < 0) break;
        menu = sub;
    }
    return facts;
}

// Closes the open sub-menu; the bar item `index` opens once the menu loop has returned.
LRESULT SwitchTo(int index) {
    if (index < 0 || index == Tracking.openIndex) return 0;
    Tracking.nextIndex = index;
    EndMenu();
    return 1;
}

LRESULT CALLBACK MenuFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (msg && Tracking.rightToLeft && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT))
        msg->wParam = msg->wParam == VK_LEFT ? VK_RIGHT : VK_LEFT;
    const LRESULT chained = CallNextHookEx(Tracking.hook, code, wParam, lParam);
    if (chained || code != MSGF_MENU || !msg || !Tracking.form || !Tracking.form->MenuBar) return chained;
    TWinSkinMenu& bar = *Tracking.form->MenuBar;
    if (!Tracking.firstKeySent) {
        Tracking.firstKeySent = true;
        PostMessageW(msg->hwnd, WM_KEYDOWN, VK_DOWN, 0);
    }
    switch (msg->message) {
    case WM_KEYDOWN:
        if (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT) {
            const BarKeyMove move = BarKeyDecision(msg->wParam == VK_LEFT ? 'L' : 'R', SelectionFacts());
            if (move == BarKeyMove::None) return 0;
            return SwitchTo(NeighbourBarItem(bar.States(), Tracking.openIndex, move == BarKeyMove::Next ? +1 : -1));
        }
        return 0;
    case WM_MOUSEMOVE: {
        if (msg->pt.x == Tracking.lastMouse.x && msg->pt.y == Tracking.lastMouse.y) return 0;
        Tracking.lastMouse = msg->pt;
        RECT window{};
        GetWindowRect(Tracking.form->Handle, &window);
        const TMenuBtn* item = bar.ItemAt({msg->pt.x - window.left, msg->pt.y - window.top});
        return item ? SwitchTo(item->Index) : 0;
    }
    default: return 0;
    }
}

struct NextBarItem {
    int index = -1;      // -1: the bar is left
    bool chosen = false; // chosen by a click, Enter or its accelerator: an item without sub-menu runs
};

TMenuBtn* BarItemUnderCursor(const TWinSkinForm& form, POINT p) {
    RECT window{};
    GetWindowRect(form.Handle, &window);
    return form.MenuBar ? form.MenuBar->ItemAt({p.x - window.left, p.y - window.top}) : nullptr;
}

bool OpensSubMenu(const TMenuBtn& item) {
    return item.SubMenu && item.Enabled;
}

void ShowHighlight(TWinSkinForm& form, TMenuBtn* item) {
    if (form.CurrentObject && form.CurrentObject != item) {
        form.CurrentObject->State = NCStateNormal;
        form.CurrentObject->Paint();
    }
    form.SetCurrentObject(item);
    if (!item) return;
    item->State = NCStateHot;
    item->Paint();
}

bool IsButtonDown(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool IsButtonUp(UINT message) {
    switch (message) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
        return true;
    default:
        return false;
    }
}

// A bar item reached from another bar item's menu that has no sub-menu to show (or is disabled): the bar
// stays in menu mode with the item highlighted. The arrow keys and the mouse move on (an item with a sub-menu
// opens it); Enter or a click on the item runs it when it is enabled; Escape, Alt, F10, a click elsewhere or
// losing the activation leave the bar. Runs the thread's messages until then.
NextBarItem HighlightBarItem(TWinSkinForm& form, int index) {
    TWinSkinMenu* bar = form.MenuBar;
    TMenuBtn* item = bar ? bar->Item(index) : nullptr;
    if (!item) return {};
    const HWND window = form.Handle;
    const TAliveWatch alive = form.AliveWatch();
    Tracking.form = &form;
    Tracking.openIndex = index;
    Tracking.rightToLeft = bar->RightToLeft();
    GetCursorPos(&Tracking.lastMouse);
    form.SetInMenuLoop(true);
    ShowHighlight(form, item);

    NextBarItem next;
    MSG pending{};
    bool dispatchPending = false;
    auto stillThere = [&] { return alive && IsWindow(window) && Tracking.form == &form && form.MenuBar; };
    auto abandon = [&] { // the window, the painter or its bar went away while the messages ran
        if (alive) {
            form.SetInMenuLoop(false);
            form.ForgetCurrentObject();
        }
        if (Tracking.form == &form) Tracking = TrackingState{};
        return NextBarItem{};
    };
    auto moveTo = [&](int to) { // answers true when the bar item `to` opens its sub-menu
        TMenuBtn* target = form.MenuBar->Item(to);
        if (!target || to == Tracking.openIndex) return false;
        if (OpensSubMenu(*target)) {
            next = {to, false};
            return true;
        }
        Tracking.openIndex = to;
        ShowHighlight(form, target);
        return false;
    };
    for (bool done = false; !done;) {
        MSG msg{};
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(int(msg.wParam));
            break;
        }
        TMenuBtn* current = form.MenuBar->Item(Tracking.openIndex);
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            WPARAM key = msg.wParam;
            if (Tracking.rightToLeft && (key == VK_LEFT || key == VK_RIGHT))
                key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
            if (key == VK_LEFT || key == VK_RIGHT) {
                done = moveTo(
                    NeighbourBarItem(form.MenuBar->States(), Tracking.openIndex, key == VK_LEFT ? -1 : +1));
            } else if (key == VK_RETURN) {
                if (current && current->Enabled) {
                    next = {Tracking.openIndex, true};
                    done = true;
                }
            } else if (key == VK_ESCAPE || key == VK_MENU || key == VK_F10) {
                done = true;
            } else {
                TranslateMessage(&msg); // a letter comes back as a character: the accelerator of a bar item
            }
            continue;
        }
        case WM_CHAR:
        case WM_SYSCHAR: {
            const int to = BarItemForAccelerator(form.MenuBar->States(), wchar_t(msg.wParam));
            if (to >= 0) {
                next = {to, true};
                done = true;
            }
            continue;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            continue;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE: {
            // Only a mouse that moves takes the highlight: the system also reports a resting one.
            POINT p{};
            GetCursorPos(&p);
            if (p.x == Tracking.lastMouse.x && p.y == Tracking.lastMouse.y) continue;
            Tracking.lastMouse = p;
            if (TMenuBtn* under = BarItemUnderCursor(form, p)) done = moveTo(under->Index);
            continue;
        }
        default:
            break;
        }
        if (IsButtonUp(msg.message)) continue;
        if (IsButtonDown(msg.message)) {
            POINT p{};
            GetCursorPos(&p);
            if (TMenuBtn* under = BarItemUnderCursor(form, p)) {
                if (under->Enabled || under->Index != Tracking.openIndex) next = {under->Index, true};
            } else {
                pending = msg; // the click still reaches what it was meant for, once the bar is left
                dispatchPending = true;
            }
            done = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (!stillThere()) return abandon();
        if (GetActiveWindow() != window) done = true;
    }
    if (!stillThere()) return abandon();
    ShowHighlight(form, nullptr);
    form.SetInMenuLoop(false);
    Tracking = TrackingState{};
    if (dispatchPending) DispatchMessageW(&pending);
    return next;
}

// Tracks one bar item's sub-menu; answers the bar item to go to next. An item reached from another bar item's
// menu (not chosen by a click, Enter or its accelerator) runs nothing: without a sub-menu to show, or
// disabled, it is only highlighted.
NextBarItem TrackBarItem(TWinSkinForm& form, int index, bool chosen) {
    TWinSkinMenu* bar = form.MenuBar;
    TMenuBtn* item = bar ? bar->Item(index) : nullptr;
    if (!item || !item->Visible) return {};
    if (!chosen && (!item->SubMenu || !item->Enabled)) return HighlightBarItem(form, index);
    const HWND window = form.Handle;
    // The item's own click runs before its sub-menu opens. A raw window's drop-down item has no command of
    // its own (its id may be anything, even IDOK): only framework items and plain commands are sent.
    if (item->Enabled && (!item->SubMenu || item->Item)) PostMessageW(window, WM_COMMAND, item->Command, 0);
    if (!item->SubMenu) return {};

    Tracking.form = &form;
    Tracking.openIndex = index;
    Tracking.nextIndex = -1;
    Tracking.barSubMenu = item->SubMenu;
    Tracking.rightToLeft = bar->RightToLeft();
    bar->PrepareSubMenu(item->SubMenu);
    form.SetInMenuLoop(true);
    if (form.CurrentObject && form.CurrentObject != item) form.CurrentObject->MouseLeave();
    form.SetCurrentObject(item);
    item->State = NCStatePressed;
    item->Paint();
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    const POINT at{windowRect.left + (Tracking.rightToLeft ? item->Rect.right : item->Rect.left),
                   windowRect.top + item->Rect.bottom};
    if (SkinManager) {
        SkinManager->popupKind = 1;
        SkinManager->fromMenuBar = true;
    }
    Tracking.firstKeySent = false;
    GetCursorPos(&Tracking.lastMouse);
    Tracking.hook = SetWindowsHookExW(WH_MSGFILTER, MenuFilterHook, nullptr, GetCurrentThreadId());
    const TAliveWatch alive = form.AliveWatch();
    const HMENU subMenu = item->SubMenu;
    if (item->Enabled)
        TrackPopupMenu(subMenu, TPM_NONOTIFY | TPM_RIGHTBUTTON | (Tracking.rightToLeft ? TPM_RIGHTALIGN : 0), at.x,
                       at.y, 0, window, nullptr);
    if (Tracking.hook) UnhookWindowsHookEx(Tracking.hook);
    Tracking.hook = nullptr;
    const int next = Tracking.nextIndex;
    Tracking = TrackingState{};
    // The menu loop ran the program's messages: the window, the painter and the bar may all be gone.
    if (!alive || !IsWindow(window)) return {};
    form.SetInMenuLoop(false);
    if (form.MenuBar)
        if (TMenuBtn* still = form.MenuBar->Item(index)) {
            still->State = NCStateNormal;
            form.ReleaseCurrentObject(still);
            still->Paint();
        }
    return {next, false};
}

} // namespace

void OpenBarItem(TWinSkinForm& form, int index) {
    if (Tracking.form) return; // one bar menu at a time
    const TAliveWatch alive = form.AliveWatch();
    NextBarItem step{index, true};
    for (int tries = 0; step.index >= 0 && tries < 1000 && alive; ++tries)
        step = TrackBarItem(form, step.index, step.chosen);
}

bool OpenBarItemForKey(TWinSkinForm& form, wchar_t key) {
    if (!form.MenuBar || form.InMenuLoop() || Tracking.form || key == L' ' || key == L'-' || GetCapture()) return false;
    const std::vector<BarItemState> states = form.MenuBar->States();
    int index = -1;
    if (key == 0) {
        for (std::size_t i = 0; i < states.size() && index < 0; ++i)
            if (states[i].visible && states[i].enabled && !states[i].caption.empty()) index = int(i);
    } else {
        index = BarItemForAccelerator(states, key);
    }
    if (index < 0) return false;
    OpenBarItem(form, index);
    return true;
}

bool BarMenuOpen() { return Tracking.form != nullptr; }

void ForgetBarTracking(const TWinSkinForm& form) {
    if (Tracking.form != &form) return;
    Tracking.form = nullptr;
    EndMenu();
}
