// The frame painter's window procedure (its handlers, dispatched through FrameMessageStages), the framework
// form's handler, and the two non-client geometry messages.
#include "skin/window/WinSkinForm.h"

#include "runtime/ExtCtrls.h"
#include "runtime/Forms.h"
#include "runtime/Menus.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/FrameMessageStages.h"
#include "skin/window/WinSkinMenu.h"

#include <commctrl.h>

#include <iterator>

namespace {

// True only for the system-command identifiers that Command reposts as WM_SYSCOMMAND. Any other
// identifier, including the other SC_ values, goes to the original procedure as an ordinary
// WM_COMMAND.
bool IsSystemCommandId(WORD id) {
    switch (id) {
    case SC_SIZE: case SC_MOVE: case SC_MINIMIZE: case SC_MAXIMIZE: case SC_NEXTWINDOW: case SC_PREVWINDOW:
    case SC_CLOSE: case SC_RESTORE:
        return true;
    default:
        return false;
    }
}

namespace m = frame_message;
// The routing in frame_message names messages by its own constants. These asserts pin each one to
// the Windows message number, so the routing and these handlers cannot drift apart without the
// build failing.
static_assert(m::Size == WM_SIZE && m::Activate == WM_ACTIVATE && m::SetText == WM_SETTEXT);
static_assert(m::EraseBackground == WM_ERASEBKGND && m::GetMinMaxInfo == WM_GETMINMAXINFO);
static_assert(m::DrawItem == WM_DRAWITEM && m::MeasureItem == WM_MEASUREITEM);
static_assert(m::WindowPosChanged == WM_WINDOWPOSCHANGED && m::NcDestroy == WM_NCDESTROY);
static_assert(m::NcCalcSize == WM_NCCALCSIZE && m::NcHitTest == WM_NCHITTEST && m::NcPaint == WM_NCPAINT);
static_assert(m::NcActivate == WM_NCACTIVATE && m::NcMouseMove == WM_NCMOUSEMOVE);
static_assert(m::NcLButtonDown == WM_NCLBUTTONDOWN && m::NcLButtonUp == WM_NCLBUTTONUP);
static_assert(m::NcLButtonDblClk == WM_NCLBUTTONDBLCLK && m::NcRButtonDown == WM_NCRBUTTONDOWN);
static_assert(m::Command == WM_COMMAND && m::SysCommand == WM_SYSCOMMAND && m::InitMenuPopup == WM_INITMENUPOPUP);
static_assert(m::CtlColorButton == WM_CTLCOLORBTN && m::CtlColorStatic == WM_CTLCOLORSTATIC);

} // namespace

// One window message on its way through a handler; `result` is the original procedure's answer for a
// handler that runs after it.
struct TFrameMessageCall {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    // Filled from the original procedure only in the After stage. A handler run Before or Instead
    // sees 0 here.
    LRESULT result = 0;
};

// The handlers of the frame's window messages. FrameMessageStages.cpp says which one takes a message and
// when it runs against the original procedure (a handler that runs before it answers nothing).
struct TFrameMessageHandlers {
    using Call = TFrameMessageCall;

    // Its 0 is the message's answer only when the route runs it instead of the original procedure;
    // the system then does nothing for that message.
    static LRESULT HoldSystemFrame(TWinSkinForm&, const Call&) { return 0; }

    // Only a raw window (no framework form) gets the skin's face brush over its whole client
    // rectangle. It answers 1 even when there is no brush, so the background counts as erased
    // either way.
    static LRESULT EraseBackground(TWinSkinForm& f, const Call& c) {
        if (!f.Form && f.SkinData && f.SkinData->FaceBrush) {
            RECT r{};
            GetClientRect(f.Handle, &r);
            FillRect(reinterpret_cast<HDC>(c.wParam), &r, f.SkinData->FaceBrush);
        }
        return 1;
    }

    // The order matters. fsDetaching is set first, so messages sent during the detach are routed
    // with that state. The skin is taken off while the window still exists. The original procedure
    // then sees the message before the link is removed. fsDestroyed comes last, and SetCaptionText
    // and FormMessage check for it after they pump messages.
    static LRESULT Destroy(TWinSkinForm& f, const Call& c) {
        f.SkinState = fsDetaching;
        f.DetachOnDestroy();
        const LRESULT result = f.Default(c.msg, c.wParam, c.lParam);
        f.Unsubclass();
        f.SkinState = fsDestroyed;
        return result;
    }

    // Before the window is skinned the system draws no caption of its own. A deactivation is never refused
    // (answering FALSE to it would keep the window active).
    static LRESULT HoldActivationPaint(TWinSkinForm&, const Call& c) { return c.wParam ? 0 : TRUE; }

    // Answering 0 keeps the original procedure from handling the message, so the system's caption
    // drawing never runs.
    static LRESULT SwallowCaptionDraw(TWinSkinForm&, const Call&) { return 0; }

    // WM_INITMENUPOPUP's high word of lParam is nonzero for the window menu. So popupKind becomes
    // 2 for the system menu and 1 for any other popup.
    static LRESULT NotePopupKind(TWinSkinForm&, const Call& c) {
        if (SkinManager) SkinManager->popupKind = HIWORD(c.lParam) ? 2 : 1;
        return 0;
    }

    // The original procedure's brush (c.result) is returned unchanged. Only the button DC's text
    // colour and transparent mode become the skin's, and the colour only when skin data is
    // present.
    static LRESULT ButtonColours(TWinSkinForm& f, const Call& c) {
        SetBkMode(reinterpret_cast<HDC>(c.wParam), TRANSPARENT);
        if (f.SkinData) SetTextColor(reinterpret_cast<HDC>(c.wParam), ColorToRGB(f.SkinData->SkinColors.ButtonText));
        return c.result;
    }

    // Without skin data or a face brush, the original answer stands. Otherwise the static control
    // draws transparently in the skin's window-text colour over the skin data's face brush, which
    // is returned as the background.
    static LRESULT StaticColours(TWinSkinForm& f, const Call& c) {
        if (!f.SkinData || !f.SkinData->FaceBrush) return c.result;
        SetBkMode(reinterpret_cast<HDC>(c.wParam), TRANSPARENT);
        SetTextColor(reinterpret_cast<HDC>(c.wParam), ColorToRGB(f.SkinData->SkinColors.WindowText));
        return reinterpret_cast<LRESULT>(f.SkinData->FaceBrush);
    }

    static LRESULT Activate(TWinSkinForm& f, const Call&) {
        f.Activate();
        return 0;
    }

    // wParam carries the control window whose scroll painter is rebuilt.
    static LRESULT RebuildScroll(TWinSkinForm& f, const Call& c) {
        f.RebuildScrollPainter(reinterpret_cast<HWND>(c.wParam));
        return 0;
    }

    // Answers 1 at once and posts WM_SKIN_DONE, tagged, to the window itself, so the follow-up
    // runs only after the current message has returned.
    static LRESULT AnswerQuery(TWinSkinForm& f, const Call&) {
        PostMessageW(f.Handle, WM_SKIN_DONE, 0, SkinMessageTag);
        return 1;
    }

    // The show state comes from the WM_SIZE type together with the current state. The region is
    // left alone while minimized. It is also left alone for an MDI child that is not normal, or
    // for any MDI child while the manager notes a maximized one. It is rebuilt only in the skinned
    // or reskinning state.
    static LRESULT Size(TWinSkinForm& f, const Call& c) {
        f.ShowState = ShowStateFromSizeType(int(c.wParam), f.ShowState);
        if (f.ShowState == ssMinimized) return c.result;
        const bool mdiChild = f.WindowKind == wkMdiChild;
        if (mdiChild && ((SkinManager && SkinManager->mdiMaximized) || f.ShowState != ssNormal)) return c.result;
        if (f.SkinState == fsSkinned || f.SkinState == fsReskinning) f.UpdateRegion();
        return c.result;
    }

    // WA_ACTIVE and WA_CLICKACTIVE both count as active; only WA_INACTIVE clears the flag.
    static LRESULT NoteActivation(TWinSkinForm& f, const Call& c) {
        f.Active = LOWORD(c.wParam) != WA_INACTIVE;
        return 0;
    }

    static LRESULT NoteNcActivation(TWinSkinForm& f, const Call& c) {
        f.Active = c.wParam != 0;
        return 0;
    }

    // The placement is read afresh. WS_CAPTION comes back (under the workaround) for a minimized
    // window or a maximized MDI child, and is asked off in every other state. The original
    // procedure's answer is kept.
    static LRESULT MinMaxInfo(TWinSkinForm& f, const Call& c) {
        f.ReadShowState();
        f.SetCaptionStyle(f.ShowState == ssMinimized || (f.WindowKind == wkMdiChild && f.ShowState == ssMaximized));
        return c.result;
    }

    static LRESULT NotePlacement(TWinSkinForm& f, const Call&) {
        f.ReadShowState();
        return 0;
    }

    // lParam 0 means the command came from a menu or an accelerator, not a control. A
    // system-command identifier from there, such as an SC_CLOSE item in the skinned bar's menu, is
    // posted as WM_SYSCOMMAND so it runs after this message returns. Everything else goes to the
    // original procedure.
    static LRESULT Command(TWinSkinForm& f, const Call& c) {
        if (c.lParam == 0 && IsSystemCommandId(LOWORD(c.wParam))) {
            PostMessageW(f.Handle, WM_SYSCOMMAND, LOWORD(c.wParam), 0);
            return 0;
        }
        return f.Default(c.msg, c.wParam, c.lParam);
    }

    static LRESULT SystemCommand(TWinSkinForm& f, const Call& c) {
        // The watch is taken first because CaptionSysCommand can run modal loops that destroy the
        // window and this painter. A dead painter answers 0 and never calls Default.
        const TAliveWatch alive = f.liveness_.Watch();
        if (f.CaptionSysCommand(c.wParam, c.lParam) || !alive) return 0;
        return f.Default(c.msg, c.wParam, c.lParam);
    }

    static LRESULT MenuHover(TWinSkinForm& f, const Call& c) {
        // WM_NCMOUSEMOVE carries screen coordinates. The signed casts keep negative positions on
        // monitors left of or above the primary. Subtracting the window's top-left gives the
        // window-relative space the bar items' Rects use.
        POINT p{int(short(LOWORD(c.lParam))), int(short(HIWORD(c.lParam)))};
        RECT window{};
        GetWindowRect(f.Handle, &window);
        if (const TMenuBtn* item = f.MenuBar ? f.MenuBar->ItemAt({p.x - window.left, p.y - window.top}) : nullptr)
            OpenBarItem(f, item->Index);
        return 0;
    }

    static LRESULT CalcFrame(TWinSkinForm& f, const Call& c) { return f.CalcFrame(c.wParam, c.lParam, c.result); }

    static LRESULT HitTest(TWinSkinForm& f, const Call& c) { return f.HitTest(c.lParam, c.result); }

    static LRESULT PaintFrame(TWinSkinForm& f, const Call& c) {
        // Unless the caption-style workaround is on, WS_SYSMENU is cleared each time this runs. A
        // maximized MDI child and a borderless window get the system's painting. With skin
        // painting disabled, nothing is drawn and the answer is 0.
        if (!(f.CaptionBoxes & cbCaptionStyleWorkaround)) {
            // The system then draws no caption buttons of its own.
            const LONG style = GetWindowLongW(f.Handle, GWL_STYLE);
            if (style & WS_SYSMENU) SetWindowLongW(f.Handle, GWL_STYLE, style & ~LONG(WS_SYSMENU));
        }
        if (f.SkinData && f.SkinData->PaintEnabled) {
            if ((f.WindowKind == wkMdiChild && f.ShowState == ssMaximized) || f.BorderKind == bkNone)
                return f.Default(c.msg, c.wParam, c.lParam);
            f.PaintFrame();
        }
        return 0;
    }

    // The hover timer runs only while active, and hover is released on deactivation. An MDI frame
    // passes the same activation on to its MDI client. Only an MDI child also runs the original
    // procedure (its answer is dropped). Returning 1 lets the activation change go ahead.
    static LRESULT NcActivate(TWinSkinForm& f, const Call& c) {
        const bool mdiChild = f.WindowKind == wkMdiChild;
        f.Active = c.wParam != 0;
        f.SetHoverTimer(f.Active);
        if (!f.Active) f.ReleasePainterHover();
        if (f.WindowKind == wkMdiFrame && f.MdiClientWindow) SendMessageW(f.MdiClientWindow, WM_NCACTIVATE, c.wParam, 0);
        if (mdiChild) f.Default(c.msg, c.wParam, c.lParam);
        // A maximized MDI child's frame is not painted, since its buttons sit in the MDI frame's
        // menu bar.
        if (!(mdiChild && f.ShowState == ssMaximized)) f.PaintFrame();
        return 1;
    }

    static LRESULT CaptionMouse(TWinSkinForm& f, const Call& c) {
        // When the caption bar takes the message, it writes its answer into result. Otherwise the
        // original procedure handles it.
        LRESULT result = 0;
        if (f.CaptionMouseMessage(c.msg, c.wParam, c.lParam, result)) return result;
        return f.Default(c.msg, c.wParam, c.lParam);
    }

    static LRESULT SetCaptionText(TWinSkinForm& f, const Call& c) {
        // A hidden window has no visible title to overdraw, so the plain default handling serves.
        if (!IsWindowVisible(f.Handle)) return f.Default(c.msg, c.wParam, c.lParam);
        return f.SetCaptionText(c.wParam, c.lParam);
    }

    static LRESULT Repaint(TWinSkinForm& f, const Call&) {
        f.PaintFrame();
        return 0;
    }

    static LRESULT MenuBarItem(TWinSkinForm& f, const Call& c) {
        // wParam 0 marks a WM_MEASUREITEM or WM_DRAWITEM sent for a menu rather than a control.
        // Only then are the bar's owner-drawn popup items tried, and TRUE reports them handled.
        if (c.wParam == 0 && f.MenuBar && f.MenuBar->ItemMessage(c.msg, c.lParam)) return TRUE;
        return f.Default(c.msg, c.wParam, c.lParam);
    }
};

namespace {

using THandler = LRESULT (*)(TWinSkinForm&, const TFrameMessageCall&);
struct THandlerRow {
    TFrameHandler id;
    THandler handle;
};

using H = TFrameMessageHandlers;
// Indexed by TFrameHandler number. WindowMessage calls the row's function in every stage but
// PassOn, so the route must pair None (no function) only with PassOn.
constexpr THandlerRow Handlers[] = {
    {TFrameHandler::None, nullptr},
    {TFrameHandler::HoldSystemFrame, H::HoldSystemFrame},
    {TFrameHandler::EraseBackground, H::EraseBackground},
    {TFrameHandler::Destroy, H::Destroy},
    {TFrameHandler::HoldActivationPaint, H::HoldActivationPaint},
    {TFrameHandler::SwallowCaptionDraw, H::SwallowCaptionDraw},
    {TFrameHandler::NotePopupKind, H::NotePopupKind},
    {TFrameHandler::ButtonColours, H::ButtonColours},
    {TFrameHandler::StaticColours, H::StaticColours},
    {TFrameHandler::Activate, H::Activate},
    {TFrameHandler::RebuildScroll, H::RebuildScroll},
    {TFrameHandler::AnswerQuery, H::AnswerQuery},
    {TFrameHandler::Size, H::Size},
    {TFrameHandler::NoteActivation, H::NoteActivation},
    {TFrameHandler::NoteNcActivation, H::NoteNcActivation},
    {TFrameHandler::MinMaxInfo, H::MinMaxInfo},
    {TFrameHandler::NotePlacement, H::NotePlacement},
    {TFrameHandler::Command, H::Command},
    {TFrameHandler::SystemCommand, H::SystemCommand},
    {TFrameHandler::MenuHover, H::MenuHover},
    {TFrameHandler::CalcFrame, H::CalcFrame},
    {TFrameHandler::HitTest, H::HitTest},
    {TFrameHandler::PaintFrame, H::PaintFrame},
    {TFrameHandler::NcActivate, H::NcActivate},
    {TFrameHandler::CaptionMouse, H::CaptionMouse},
    {TFrameHandler::SetCaptionText, H::SetCaptionText},
    {TFrameHandler::Repaint, H::Repaint},
    {TFrameHandler::MenuBarItem, H::MenuBarItem},
};
// Together with InHandlerOrder, this proves every handler number has exactly one row at its own
// index, so Handlers[id] is a direct lookup.
static_assert(std::size(Handlers) == FrameHandlerCount);
constexpr bool InHandlerOrder() {
    for (std::size_t i = 0; i < std::size(Handlers); ++i)
        if (std::size_t(Handlers[i].id) != i) return false;
    return true;
}
static_assert(InHandlerOrder(), "a handler's row sits at its number");

} // namespace

// The route depends on the message and on the current skin state, window kind, show state, frame
// switch, child flag and whether the window is raw. Before: the handler's answer is dropped and
// the original procedure answers. After: the original answers first, and the handler gets that
// answer in call.result and returns the final one. Instead: only the handler runs.
LRESULT TWinSkinForm::WindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const TFrameRoute route = FrameMessageRoute(
        {msg, SkinState, WindowKind, ShowState, SkinFrame, Child, Form == nullptr});
    TFrameMessageCall call{msg, wParam, lParam};
    const THandler handle = Handlers[std::size_t(route.handler)].handle;
    switch (route.stage) {
    case TFrameStage::Before:
        handle(*this, call);
        return Default(msg, wParam, lParam);
    case TFrameStage::After:
        call.result = Default(msg, wParam, lParam);
        return handle(*this, call);
    case TFrameStage::Instead:
        return handle(*this, call);
    case TFrameStage::PassOn:
        break;
    }
    return Default(msg, wParam, lParam);
}

void TWinSkinForm::ReadShowState() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // If the placement cannot be read, for example because the window is gone, ShowState keeps its
    // old value.
    if (GetWindowPlacement(Handle, &placement)) ShowState = ShowStateFromShowCommand(int(placement.showCmd));
}

// A raw window's new caption: the system's default handling would draw its own caption straight over the
// skinned title, so it runs with redrawing off, and the title is painted again afterwards.
LRESULT TWinSkinForm::SetCaptionText(WPARAM wParam, LPARAM lParam) {
    // The handle is copied so it can still be checked after the painter may have been freed. MDI
    // children keep redrawing on, and redrawing is switched back on only if the window still
    // exists.
    const TAliveWatch alive = liveness_.Watch();
    const HWND window = Handle;
    const bool quiet = WindowKind != wkMdiChild;
    if (quiet) SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    const LRESULT result = Default(WM_SETTEXT, wParam, lParam);
    if (quiet && IsWindow(window)) SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    if (!alive || !IsWindow(window) || SkinState == fsDestroyed) return result;
    // Minimized, only the frame is repainted. Otherwise FrameChanged lets the frame be
    // recalculated around the new title.
    if (ShowState == ssMinimized)
        PaintFrame();
    else
        FrameChanged();
    return result;
}

void TWinSkinForm::FormMessage(TMessage& m) {
    // Prefers the next procedure in the subclass chain; without an attached link, the form's own
    // WndProc handles the message.
    auto passOn = [&] {
        if (FormLink.Attached()) FormLink.CallNext(m);
        else if (Form) Form->WndProc(m);
    };
    switch (m.Msg) {
    case WM_SETTEXT: {
        if (!IsWindowVisible(Handle)) {
            passOn();
            return;
        }
        const TAliveWatch alive = liveness_.Watch();
        const HWND window = Handle;
        if (WindowKind != wkMdiChild) {
            // The system's default handling draws its own caption over ours unless redrawing is off.
            SendMessageW(window, WM_SETREDRAW, FALSE, 0);
            passOn();
            if (IsWindow(window)) SendMessageW(window, WM_SETREDRAW, TRUE, 0);
            // A non-Unicode window gets pending messages pumped once redrawing is back on, but
            // only while the painter is still alive.
            if (!Unicode && alive) Application->ProcessMessages();
        } else {
            passOn();
        }
        // Pumping may have closed the window or freed its form (and this painter with it).
        if (!alive || !IsWindow(window) || SkinState == fsDestroyed) return;
        // A maximized MDI child is not painted here. It posts WM_SKIN_MDIREDRAW with its handle to
        // the manager's MDI client, and only when the manager has one.
        if (ShowState == ssMaximized && WindowKind == wkMdiChild) {
            if (SkinManager && SkinManager->mdiClient)
                PostMessageW(SkinManager->mdiClient, WM_SKIN_MDIREDRAW, WPARAM(window), 0);
        } else if (ShowState == ssMinimized) {
            PaintFrame();
        } else {
            FrameChanged();
        }
        return;
    }
    case WM_SKIN_CHANGED:
        SkinChanged();
        return;
    case CM_DIALOGCHAR: {
        // Alt+letter with the focus in a control: the form's own handling first, then the menu bar's items,
        // then the form whose bar serves this one.
        const TAliveWatch alive = liveness_.Watch();
        passOn();
        if (!alive || m.Result) return;
        // GetKeyState is negative while a key is down, so only Alt without Ctrl or Shift looks for
        // a bar item by its accelerator.
        const bool altOnly =
            GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0;
        const int index =
            altOnly && MenuBar ? BarItemForAccelerator(MenuBar->States(), wchar_t(m.WParam)) : -1;
        if (index < 0) {
            if (TCustomForm* serving = FormServingDialogChars())
                serving->Perform(CM_DIALOGCHAR, m.WParam, m.LParam); // the key stays unhandled here
            return;
        }
        const TMenuBtn* item = MenuBar->Item(index);
        RECT window{};
        GetWindowRect(Handle, &window);
        // A click is posted on HTMENU one pixel inside the item's top-left, with its
        // window-relative Rect turned into screen coordinates. For example, a window at (100,50)
        // with an item Rect at left 8, top 30 gives (109,81). m.Result 1 marks the key handled.
        PostMessageW(Handle, WM_NCLBUTTONDOWN, HTMENU,
                     MAKELPARAM(window.left + item->Rect.left + 1, window.top + item->Rect.top + 1));
        m.Result = 1;
        return;
    }
    case CM_MENUCHANGED: {
        // Skin painting is off while the form handles the change. It is set back to its saved
        // value only once the painter is known to be alive.
        const bool painting = SkinData && SkinData->PaintEnabled;
        if (SkinData) SkinData->PaintEnabled = false;
        const TAliveWatch alive = liveness_.Watch();
        passOn();
        if (!alive) return;
        if (SkinData) SkinData->PaintEnabled = painting;
        if (!GetMenu(Handle)) {
            // The form has no menu any more: the bar goes, and the client keeps its size.
            if (MenuBar && Form && !Form->Menu()) {
                FreeMenuBar(false);
                Metrics.M = 0;
                if (SkinState == fsSkinned) ResizeToClient(true);
            }
            return;
        }
        // The window has a menu again. When the skin data wants menu updates, the bar takes the
        // new handle and rebuilds. In every case the window's own menu is then removed, so only
        // the skinned bar shows.
        if (MenuBar && SkinData && SkinData->MenuUpdate) {
            MenuBar->SetMenuHandle(GetMenu(Handle));
            RebuildMenuBar();
        }
        SetMenu(Handle, nullptr);
        return;
    }
    case WM_SKIN_PAINTDC:
        // Only tagged requests are served. A zero wParam paints nothing but still answers with the
        // tag. An untagged message goes on to the form.
        if (m.LParam == SkinMessageTag) {
            if (m.WParam) PaintFrame(reinterpret_cast<HDC>(m.WParam));
            m.Result = SkinMessageTag;
            return;
        }
        break;
    case WM_SKIN_PING:
        // Never passed on. A tagged ping gets the tag back and any other ping gets 1, so a sender
        // can tell a skinned form by the answer.
        m.Result = m.LParam == SkinMessageTag ? SkinMessageTag : 1;
        return;
    default:
        break;
    }
    passOn();
}

// The form that hears this form's unhandled dialog characters: an MDI child's frame, the application's main
// form for any other form. Never the form itself, and never a form that a modal dialog has disabled.
TCustomForm* TWinSkinForm::FormServingDialogChars() const {
    // GA_ROOT of an MDI child is its top-level MDI frame. FindControl maps that handle to a
    // framework control, and the cast drops anything that is not a form.
    TCustomForm* serving = nullptr;
    if (WindowKind == wkMdiChild) {
        if (const HWND frame = GetAncestor(Handle, GA_ROOT); frame && frame != Handle)
            serving = dynamic_cast<TCustomForm*>(FindControl(frame));
    } else {
        serving = Application->MainForm();
    }
    if (!serving || serving == Form || !serving->HandleAllocated()) return nullptr;
    return IsWindowEnabled(serving->Handle()) ? serving : nullptr;
}

LRESULT TWinSkinForm::CalcFrame(WPARAM wParam, LPARAM lParam, LRESULT result) {
    // A zero wParam (no client area requested) or missing parameters answer 0.
    if (!wParam || !lParam) return 0;
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    const bool mdiChild = WindowKind == wkMdiChild;
    // For an MDI child that is not normal, or a borderless window, rgrc[0] stays as it arrives and
    // is copied into rgrc[1]. WVR_VALIDRECTS then has the system use rgrc[1] and rgrc[2].
    if ((mdiChild && ShowState != ssNormal) || BorderKind == bkNone) {
        params->rgrc[1] = params->rgrc[0];
        return WVR_VALIDRECTS;
    }
    // Without a WINDOWPOS, the system's answer stands. Otherwise the client is the WINDOWPOS
    // rectangle less the skin's metrics, and is also made the valid destination.
    if (!params->lppos) return result;
    const WINDOWPOS& p = *params->lppos;
    const TFrameRect client = ClientFromWindow({p.x, p.y, p.x + p.cx, p.y + p.cy}, Metrics);
    params->rgrc[0] = RECT{client.left, client.top, client.right, client.bottom};
    params->rgrc[1] = params->rgrc[0];
    return WVR_VALIDRECTS;
}

LRESULT TWinSkinForm::HitTest(LPARAM lParam, LRESULT code) {
    // Only HTNOWHERE and HTCAPTION are refined; borders, buttons and the client keep the system's
    // code.
    if (code != HTNOWHERE && code != HTCAPTION) return code;
    POINT p{int(short(LOWORD(lParam))), int(short(HIWORD(lParam)))};
    ScreenToClient(Handle, &p);
    // The client origin lies at (L, T + M) in the skinned window, so adding those gives
    // window-relative coordinates. For example, client (0,0) with L 4, T 30, M 20 becomes (4,50).
    // A maximized MDI child has no skinned frame, so its point stays client-relative.
    if (!(WindowKind == wkMdiChild && ShowState == ssMaximized)) {
        p.x += Metrics.L;
        p.y += Metrics.T + Metrics.M;
    }
    return RefineHitTest(int(code), p.y, Metrics);
}
