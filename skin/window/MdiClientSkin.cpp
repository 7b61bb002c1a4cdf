// The MDI client of a skinned MDI frame: its scroll bars, the frame's menu bar kept in step with the MDI
// children's menus, the maximized-child flag, and the frame repainted for a maximized child's caption.
#include "skin/window/WinSkinForm.h"

#include "runtime/Forms.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/WinSkinMenu.h"

namespace {

// WM_MDIGETACTIVE writes the active child's maximized flag through lParam. The answer is true only
// when there is an active child and that child is maximized.
bool ActiveChildMaximized(HWND client) {
    BOOL maximized = FALSE;
    const HWND child = reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    return child && maximized;
}

} // namespace

// The subclassed MDI client's procedure. Cases that must see the client's new state (child
// destroyed, menu set) call the next procedure first and return. All other cases fall through to
// the final CallNext.
LRESULT TWinSkinForm::MdiClientMessage(HWND client, UINT msg, WPARAM wParam, LPARAM lParam) {
    const bool frame = SkinFrame;
    switch (msg) {
    case WM_NCCALCSIZE:
        // Unless the skin options ask for skinned MDI scroll bars, a client that has either
        // scroll-bar style has its style rewritten with the fixed mask before the next procedure
        // computes the non-client area.
        if (frame && !(SkinData && InSet(SkinData->Options, xoMDIScrollbar))) {
            const LONG style = GetWindowLongW(client, GWL_STYLE);
            if (style & (WS_HSCROLL | WS_VSCROLL)) SetWindowLongW(client, GWL_STYLE, style & LONG(0xFFCFFFFF));
        }
        break;
    case WM_MDICREATE:
        if (SkinData) SkinData->MenuUpdate = false;
        break;
    case WM_MDIDESTROY: {
        // The next procedure can destroy the painter, so no member is touched after it unless the
        // watch shows the painter is still alive.
        const TAliveWatch alive = AliveWatch();
        const LRESULT result = MdiClientLink.CallNext(msg, wParam, lParam);
        if (!alive || !frame) return result;
        if (SkinManager) SkinManager->SetMdiMaximized(ActiveChildMaximized(client));
        // Once the last child is gone, MenuUpdate goes back to its value from attach time and the
        // bar is rebuilt from the frame's menu.
        if (!SendMessageW(client, WM_MDIGETACTIVE, 0, 0) && MenuBar) {
            if (SkinData) SkinData->MenuUpdate = MenuUpdateAtAttach;
            RebuildMenuBar();
        }
        return result;
    }
    case WM_MDITILE:
    case WM_MDICASCADE:
        if (frame && SkinManager && SkinManager->mdiMaximized) SkinManager->SetMdiMaximized(false);
        break;
    case WM_MDISETMENU: {
        const TAliveWatch alive = AliveWatch();
        const LRESULT result = MdiClientLink.CallNext(msg, wParam, lParam);
        if (!alive || !frame) return result;
        // A non-zero wParam is the new frame menu: the bar takes the menu the default placed on
        // the frame. The frame's own menu is then removed in every case, so only the skinned bar
        // shows.
        if (wParam && MenuBar) {
            if (const HMENU menu = GetMenu(Handle)) MenuBar->SetMenuHandle(menu);
            RebuildMenuBar();
        }
        SetMenu(Handle, nullptr);
        return result;
    }
    case WM_SKIN_MDIREDRAW:
        RedrawWindow(Handle, nullptr, nullptr, 0x585);
        return 0;
    case WM_NCDESTROY: {
        // Unlinks only after the default has handled the client's final message.
        const LRESULT result = MdiClientLink.CallNext(msg, wParam, lParam);
        MdiClientLink.Detach();
        return result;
    }
    default:
        break;
    }
    return MdiClientLink.CallNext(msg, wParam, lParam);
}

void TWinSkinForm::SubclassMdiClient() {
    if (!MdiClientWindow || MdiClientLink.Attached()) return;
    const HWND client = MdiClientWindow;
    // The link calls back into this painter, so it must be detached before the painter goes away,
    // either by UnsubclassMdiClient or at WM_NCDESTROY.
    MdiClientLink.Attach(client, [this, client](TMessage& m) {
        m.Result = MdiClientMessage(client, m.Msg, m.WParam, m.LParam);
    });
    if (SkinManager) {
        SkinManager->mdiClient = MdiClientWindow;
        SkinManager->mdiFrame = Form;
    }
    // Saved for WM_MDIDESTROY to restore when the last child closes; true when there is no skin
    // data.
    MenuUpdateAtAttach = SkinData ? SkinData->MenuUpdate : true;
}

void TWinSkinForm::UnsubclassMdiClient() {
    if (!MdiClientLink.Attached()) return;
    MdiClientLink.Detach();
    // Clears the manager's fields only while they still name this client, so another frame's
    // registration is left alone.
    if (SkinManager && SkinManager->mdiClient == MdiClientWindow) {
        SkinManager->mdiClient = nullptr;
        SkinManager->mdiFrame = nullptr;
    }
}

bool TWinSkinForm::MdiChildMaximized() const {
    return WindowKind == wkMdiFrame && MdiClientWindow && IsWindow(MdiClientWindow) &&
           ActiveChildMaximized(MdiClientWindow);
}
