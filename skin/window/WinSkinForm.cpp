/*
 * Implements the frame painter of one window. It reads the window's styles and subclasses it
 * through a TSubclassLink, plus the framework form's WindowProc when there is a form and a painted
 * frame. It measures the skin's borders into Metrics and resizes the window so the client keeps
 * its size inside the skinned frame. AttachForm or AttachToWindow comes first; Activate then skins
 * the controls, sizes the frame and sends WM_SKIN_DONE. SkinChanged redoes the sizing for a new
 * skin, and Detach puts colours, style bits, size and region back. After each step that sends
 * messages or runs application events, an alive watch is checked, since the painter may be freed
 * during them.
 */
#include "skin/window/WinSkinForm.h"

#include "runtime/ExtCtrls.h"
#include "runtime/Forms.h"
#include "runtime/Frames.h"
#include "runtime/Graphics.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementPaint.h"
#include "runtime/Menus.h"
#include "skin/window/WinSkinMenu.h"
#include "skin/window/SkinMenuHandlers.h"
#include "skin/window/ToolBarSkin.h"

#include <commctrl.h>

#include <algorithm>

// The framework's reflected-message range must stay clear of the engine's 0xBC4x messages.
static_assert(CN_BASE + CN_RANGE <= WM_SKIN_PAINTCLIENT || CN_BASE > WM_SKIN_DONE);
static_assert(CN_BASE >= CM_BASE + 0x200);

namespace {

// The painter of a subclassed window, found again from its handle.
constexpr wchar_t FramePainterProperty[] = L"GrivelleFramePainter";

} // namespace

const TClassInfo& TWinSkinForm::StaticClassInfo() {
    // The class is registered once, on the first call, through a function-local static.
    static const TClassInfo& info = TClassBuilder<TWinSkinForm, TComponent>("TWinSkinForm").Register();
    return info;
}

// The class name is kept to its first 100 characters.
TWinSkinForm::TWinSkinForm(TComponent* owner, HWND window, const std::string& className)
    : TComponent(owner), TFrameControls(*this), TCaptionBar(*this), TMenuBarHost(*this),
      Handle(window),
      WindowClass(className.substr(0, 100)) {}

TWinSkinForm::~TWinSkinForm() {
    // Liveness ends first, so every alive watch taken by a call still in progress reads false
    // before anything is freed.
    liveness_.End();
    SetHoverTimer(false);
    UnhookForm();
    Unsubclass();
    FreePainters();
    FreeCaptionButtons();
    FreeSystemMenu();
    FreeMenuBar(false);
    UnsubclassMdiClient();
    if (SkinManager) SkinManager->ForgetPainter(this);
}

// False once destruction has begun, even while the handle still names a window.
bool TWinSkinForm::WindowAlive() const { return !liveness_.Ended() && Handle && IsWindow(Handle); }

// --- Attach ---------------------------------------------------------------------------------------------

void TWinSkinForm::AttachForm(TSkinData* skinData, TCustomForm* form) {
    Form = form;
    // The application's event runs before anything about the window is changed.
    if (skinData && skinData->OnBeforeSkinForm) skinData->OnBeforeSkinForm(form, Handle, WindowClass);
    // A form that scrolls by itself stops doing so (through its published property: a form without one
    // is left as it is).
    if (form && skinData && InSet(skinData->SkinControls, xcMenuItem)) SetPropValue(form, "AutoScroll", "False");
    AttachToWindow(skinData);
    // The form hook, the main menus and the colours below apply only to a form; AttachToWindow
    // alone serves a raw window.
    if (!Form) return;
    if (SkinFrame) HookForm();
    // The form's colours are saved before TakeSkinColours changes them, so Detach can put them
    // back.
    SavedFormColor = Form->Color();
    if (SkinData && InSet(SkinData->SkinControls, xcMenuItem)) SkinMainMenus(Form, SkinData, true);
    SavedFontColor = Form->Font()->Color();
    TakeSkinColours();
}

// The form takes the skin's face colour, and its font (followed by every control that takes its parent's
// font) the skin's colour for the system text colour it was given.
void TWinSkinForm::TakeSkinColours() {
    if (!Form || !SkinData) return;
    Form->SetColor(SkinData->SkinColors.ButtonFace);
    Form->Font()->SetColor(SkinTextColour(SkinData->SkinColors, SavedFontColor));
}

// The forms and frames the form owns take the skin's face colour with it, a frame with a colour of its own too.
void TWinSkinForm::TakeOwnedFacesColour() {
    if (!Form || !SkinData) return;
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        TComponent* owned = Form->Components(i);
        if (dynamic_cast<TCustomForm*>(owned) || dynamic_cast<TCustomFrame*>(owned))
            static_cast<TControl*>(owned)->SetColor(SkinData->SkinColors.ButtonFace);
    }
}

void TWinSkinForm::ReadWindowFacts() {
    Style = DWORD(GetWindowLongW(Handle, GWL_STYLE));
    ExStyle = DWORD(GetWindowLongW(Handle, GWL_EXSTYLE));
    Unicode = IsWindowUnicode(Handle) != FALSE;
    RightToLeft = (ExStyle & frame_style::ExLayoutRtl) != 0;
    Child = (Style & WS_CHILD) != 0;
    OwnerWindow = GetWindow(Handle, GW_OWNER);
    // Reads SystemMenuHandle as it stands; Activate adds cbSystemMenu once it has fetched the
    // menu.
    CaptionBoxes = CaptionBoxesOf(Style, SystemMenuHandle != nullptr);
    ReadShowState();
    if (ExStyle & WS_EX_MDICHILD) WindowKind = wkMdiChild;
    else if ((MdiClientWindow = FindWindowExW(Handle, nullptr, L"MDIClient", nullptr))) WindowKind = wkMdiFrame;
    const TBorderKindAnswer border = BorderKindOf(Style, ExStyle, WindowClass);
    BorderKind = border.kind;
    SystemDialog = border.systemDialog;
}

void TWinSkinForm::AttachToWindow(TSkinData* skinData) {
    // Attaching happens once; a second call does nothing, even with other skin data.
    if (Attached) return;
    Attached = true;
    if (SkinManager) SkinManager->MarkRunning();
    SkinData = skinData;
    StartHoverTimer();

    ReadWindowFacts();
    // The frame is painted only with xcMainMenu in SkinControls, and not for an MDI child whose
    // skin sets xoMDIChildBorder.
    SkinFrame = SkinData && InSet(SkinData->SkinControls, xcMainMenu);
    if (WindowKind == wkMdiChild && SkinData && InSet(SkinData->Options, xoMDIChildBorder)) SkinFrame = false;
    const DWORD version = GetVersion();
    // For GetVersion, a clear top bit marks NT; the low word's low and high bytes are the major
    // and minor version.
    const TVersionFacts facts{(version & 0x80000000u) == 0, int(LOBYTE(LOWORD(version))), int(HIBYTE(LOWORD(version)))};
    // Off NT, xcSystemMenu is cleared in the skin data itself, not just for this painter.
    if (!facts.nt && SkinData) SkinData->SkinControls &= ~SetBit(xcSystemMenu);
    if (NeedsCaptionStyleWorkaround(facts, ExStyle, OwnerWindow != nullptr, WindowKind == wkMdiChild))
        CaptionBoxes |= cbCaptionStyleWorkaround;

    // Subclassing comes before the menu bar and caption style changes below, so the messages they
    // cause already pass through WindowMessage.
    Subclass();
    if (WindowKind == wkMdiFrame) SubclassMdiClient();

    if (SkinFrame) {
        if (GetMenu(Handle) && WindowKind != wkMdiChild) {
            // Metrics.M holds the height of the skinned menu bar, taken from the system's menu
            // height.
            Metrics.M = GetSystemMetrics(SM_CYMENU);
            CreateMenuBar();
        }
        const bool mdiMaximized = SkinManager && SkinManager->mdiMaximized;
        // The caption style is taken off except for a minimized window and a child of a maximized
        // MDI frame; SetCaptionStyle itself acts only with the workaround flag.
        if (!(WindowKind == wkMdiChild && mdiMaximized) && ShowState != ssMinimized) SetCaptionStyle(false);
        ComputeMetrics();
    } else {
        // Without a painted frame, Activate has nothing to size, so the window counts as skinned
        // at once.
        SkinState = fsSkinned;
    }
    if (WindowKind == wkMdiChild) {
        const int systemTitle = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME);
        // An MDI child's title strip is at least the system caption plus frame, and the shortfall
        // goes into M. For example, a system title of 22 with Metrics.T of 18 gives M = 4.
        if (Metrics.T < systemTitle) Metrics.M = systemTitle - Metrics.T;
        if (ShowState == ssMaximized && SkinManager) SkinManager->SetMdiMaximized(true);
    }
}

void TWinSkinForm::SetBorderMetrics() {
    if (!SkinData || SkinData->IsEmpty) return;
    // A missing border element, or one without a bitmap, counts as 0 pixels wide; a missing
    // element also counts as one frame.
    auto width = [](const std::unique_ptr<TDataSkinBorder>& e) { return e && e->Bitmap ? e->Bitmap->Width() : 0; };
    auto height = [](const std::unique_ptr<TDataSkinBorder>& e) { return e && e->Bitmap ? e->Bitmap->Height() : 0; };
    auto frames = [](const std::unique_ptr<TDataSkinBorder>& e) { return e ? e->FrameCount : 1; };
    TBorderStrips strips{width(SkinData->BorderLeft),  frames(SkinData->BorderLeft),
                         width(SkinData->BorderRight), frames(SkinData->BorderRight),
                         height(SkinData->BorderTop),  frames(SkinData->BorderTop),
                         height(SkinData->BorderBottom), frames(SkinData->BorderBottom)};
    // M is carried over because no border strip yields it: it holds the menu bar's or the MDI
    // title's extra height.
    Metrics = BorderMetrics(strips, BorderKind, Metrics.M);
}

void TWinSkinForm::ComputeMetrics() {
    // While the skin data is still loading, this is skipped and Metrics and the caption buttons
    // stay as they were.
    if (SkinData && (SkinData->ComponentState() & csLoading)) return;
    SetBorderMetrics();
    FreeCaptionButtons();
    CreateCaptionButtons();
}

void TWinSkinForm::Subclass() {
    if (WindowLink.Attached() || !Handle) return;
    const bool linked = WindowLink.Attach(Handle, [this](TMessage& m) {
        // No exception may cross the system's call of a window procedure.
        try {
            m.Result = WindowMessage(m.Msg, m.WParam, m.LParam);
            return;
        } catch (const std::exception& e) {
            ShowException(e);
        } catch (...) {
        }
        // After an exception, the message still goes down the chain, so the window keeps its own
        // handling of it.
        m.Result = WindowLink.CallNext(m.Msg, m.WParam, m.LParam);
    });
    // The property lets FramePainterOf find the painter from the handle; it is set only when the
    // link went in.
    if (linked) SetPropW(Handle, FramePainterProperty, this);
}

void TWinSkinForm::Unsubclass() {
    if (!WindowLink.Attached()) return;
    // The property is removed before detaching, and only while the window still exists.
    if (IsWindow(Handle)) RemovePropW(Handle, FramePainterProperty);
    WindowLink.Detach();
}

void TWinSkinForm::HookForm() {
    if (Form) FormLink.Attach(Form, [this](TMessage& m) { FormMessage(m); });
}

void TWinSkinForm::UnhookForm() { FormLink.Detach(); }

TWinSkinForm* FramePainterOf(HWND window) {
    // The property holds the raw pointer that Subclass set; a null handle gives null.
    return window ? static_cast<TWinSkinForm*>(GetPropW(window, FramePainterProperty)) : nullptr;
}

LRESULT TWinSkinForm::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Default handling means whatever sat under the link in the chain, handed the message through
    // CallNext.
    return WindowLink.CallNext(msg, wParam, lParam);
}

// --- Activation and sizes -----------------------------------------------------------------------------

void TWinSkinForm::Activate() {
    Activated = true;
    // With FALSE, GetSystemMenu returns the window's current menu without resetting it.
    SystemMenuHandle = GetSystemMenu(Handle, FALSE);
    if (SystemMenuHandle) CaptionBoxes |= cbSystemMenu;
    LoadIconBitmap();
    RECT window{}, client{};
    GetWindowRect(Handle, &window);
    GetClientRect(Handle, &client);
    AttachClient = client;
    // PreSkinNonClient is the system's own non-client size before skinning, which Detach adds
    // back. For example, a 400×300 window with a 384×261 client gives 16×39.
    PreSkinNonClient = {(window.right - window.left) - client.right, (window.bottom - window.top) - client.bottom};

    // Skinning the controls may run code that frees this painter; if the watch reads false,
    // nothing of the painter is touched.
    const TAliveWatch alive = liveness_.Watch();
    if (Form) SkinFormControls(Form);
    else SkinChildWindows(Handle);
    if (!alive) return;

    // Only a first activation with a painted frame sizes the window. A maximized MDI child leaves
    // the redraw to the MDI client through a posted message, and a minimized one gets its caption
    // style back.
    if (SkinState == fsAttached && SkinFrame) {
        if (WindowKind == wkMdiChild) {
            if (ShowState == ssMaximized) {
                if (SkinManager && SkinManager->mdiClient)
                    PostMessageW(SkinManager->mdiClient, WM_SKIN_MDIREDRAW, WPARAM(Handle), 0);
            } else if (ShowState == ssMinimized) {
                SetCaptionStyle(true);
            } else {
                // SkinState reads fsResizing only during the resize and is fsSkinned again before
                // UpdateRegion reads it.
                SkinState = fsResizing;
                ResizeToClient(false);
                SkinState = fsSkinned;
                UpdateRegion();
            }
        } else if (!Child && BorderKind != bkNone && ShowState != ssMinimized) {
            SkinState = fsResizing;
            ResizeToClient(false);
            SkinState = fsSkinned;
            // A maximized window gets a frame change instead of a region.
            if (ShowState == ssMaximized) FrameChanged();
            else UpdateRegion();
        }
    }
    if (!alive || !IsWindow(Handle)) return;
    // Sent rather than posted, so the window has handled WM_SKIN_DONE before the after-skin event
    // runs.
    SendMessageW(Handle, WM_SKIN_DONE, 0, SkinMessageTag);
    if (!alive) return;
    if (SkinData && SkinData->OnAfterSkinForm) SkinData->OnAfterSkinForm(Form, Handle, WindowClass);
    SkinState = fsSkinned;
    SetHoverTimer(true);
}

void TWinSkinForm::ResizeToClient(bool keepCurrentClient) {
    // A maximized window keeps its size; only the frame change is sent, so its non-client area is
    // measured again.
    if (ShowState == ssMaximized) {
        SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    int clientWidth, clientHeight;
    if (keepCurrentClient) {
        RECT r{};
        GetClientRect(Handle, &r);
        clientWidth = r.right;
        clientHeight = r.bottom;
    } else if (Form) {
        clientWidth = Form->ClientWidth();
        // For a form that is not an MDI child, M is taken off its client height before
        // WindowSizeForClient is given metrics that include M.
        clientHeight = Form->ClientHeight() - (WindowKind == wkMdiChild ? 0 : Metrics.M);
    } else {
        // A raw window uses the client saved at Activate, read again for a system dialog or during
        // a reskin.
        if (SystemDialog || SkinState == fsReskinning) GetClientRect(Handle, &AttachClient);
        clientWidth = AttachClient.right - AttachClient.left;
        clientHeight = AttachClient.bottom - AttachClient.top;
    }
    TFrameSize size = WindowSizeForClient(clientWidth, clientHeight, Metrics);
    // A system dialog may be widened so its caption fits between the title's end pieces; its
    // children then move right by childShift.
    if (SystemDialog && !keepCurrentClient && SkinData && SkinData->Title) {
        const TMeasureCaption measure = [this](const std::wstring& text) {
            HDC dc = GetDC(Handle);
            HGDIOBJ old = SelectObject(dc, CaptionFontHandle());
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
            SelectObject(dc, old);
            ReleaseDC(Handle, dc);
            return int(extent.cx);
        };
        const TDialogWidening widening =
            WidenForCaption(size.width, ReadWindowText(Handle), SkinData->Title->LeftWidth,
                            SkinData->Title->RightWidth, measure);
        if (widening.childShift > 0) {
            for (HWND child = GetWindow(Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT r{};
                GetWindowRect(child, &r);
                // Screen coordinates are mapped to the dialog's client coordinates, as
                // SetWindowPos expects for a child.
                MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&r), 2);
                SetWindowPos(child, nullptr, r.left + widening.childShift, r.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        size.width = widening.width;
    }
    SetWindowPos(Handle, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TWinSkinForm::SetCaptionStyle(bool on) {
    // Acts only when AttachToWindow chose the caption style workaround, and only on a live window.
    if (!(CaptionBoxes & cbCaptionStyleWorkaround) || !IsWindow(Handle)) return;
    const DWORD style = DWORD(GetWindowLongW(Handle, GWL_STYLE));
    const DWORD wanted = on ? (style | WS_CAPTION) : (style & ~DWORD(WS_CAPTION));
    // The style is written only when it actually changes.
    if (wanted != style) SetWindowLongW(Handle, GWL_STYLE, LONG(wanted));
}

void TWinSkinForm::FrameChanged() {
    SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TWinSkinForm::DropRegion() {
    // Only a region this painter holds is released.
    if (HoldsRegion()) ReleaseRegion(Handle, WindowKind == wkMdiChild);
}

void TWinSkinForm::UpdateRegion() {
    if (!SkinFrame || SkinState == fsDestroyed || !SkinData || SkinData->IsEmpty) return;
    // An MDI child gets a region only while shown normally.
    if (WindowKind == wkMdiChild && ShowState != ssNormal) return;
    CutRegion({Handle, SkinData, Metrics, BorderKind, WindowKind == wkMdiChild || SkinState == fsReskinning});
}

// --- Detach ---------------------------------------------------------------------------------------------

void TWinSkinForm::Detach(bool onDestroy) {
    if (onDestroy) {
        DetachOnDestroy();
        return;
    }
    SetHoverTimer(false);
    FreePainters();
    GiveMenusBack();
    if (Form && SkinData) {
        Form->SetColor(SavedFormColor);
        Form->Font()->SetColor(SavedFontColor);
    }
    // Sizing back is needed only when the frame was painted and sized, that is, after Activate and
    // out of fsAttached.
    const bool resize = SkinFrame && Activated && SkinState != fsAttached;
    // Read before the menu bar is freed below.
    const bool hadMenuBar = MenuBar != nullptr;
    if (SkinFrame) {
        FreeSystemMenu();
        UnhookForm();
        FreeMenuBar(true);
    }
    UnsubclassMdiClient();
    Unsubclass();
    // Once the window is gone, nothing of its style, size or region is put back.
    if (!IsWindow(Handle)) return;
    if (SkinFrame) {
        if (CaptionBoxes & cbSystemMenu) {
            const LONG style = GetWindowLongW(Handle, GWL_STYLE);
            // WS_SYSMENU is restored when the window had a system menu at Activate.
            if (!(style & WS_SYSMENU)) SetWindowLongW(Handle, GWL_STYLE, style | WS_SYSMENU);
        }
        SetCaptionStyle(true);
        if (resize && (WindowKind == wkMdiChild || !Child)) {
            RECT r{};
            GetWindowRect(Handle, &r);
            if (WindowKind == wkMdiChild) MapWindowPoints(nullptr, GetParent(Handle), reinterpret_cast<POINT*>(&r), 2);
            // The sizing is reversed: the skinned borders come off and the system's non-client
            // area goes back on. For example, width 420 with L = R = 10 and PreSkinNonClient.cx of
            // 16 gives 416.
            const int width = (r.right - r.left) + PreSkinNonClient.cx - Metrics.L - Metrics.R;
            // The system's menu bar is back in the non-client area: the client keeps its height under it.
            const int systemMenuBar = hadMenuBar && GetMenu(Handle) ? GetSystemMetrics(SM_CYMENU) : 0;
            const int height =
                (r.bottom - r.top) + PreSkinNonClient.cy + systemMenuBar - Metrics.T - Metrics.B - Metrics.M;
            // Negative sizes are clamped to zero.
            SetWindowPos(Handle, nullptr, r.left, r.top, std::max(width, 0), std::max(height, 0),
                         SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
        }
        ReleaseRegion(Handle, true);
    }
    // The state is fsAttached again, as before the first Activate.
    SkinState = fsAttached;
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The form's popup menus, main menus and tool bars get the system's drawing back.
void TWinSkinForm::GiveMenusBack() {
    if (!Form) return;
    SkinPopupMenus(Form, SkinData, false);
    SkinMainMenus(Form, SkinData, false);
    RemoveToolBarHandlers(Form);
}

void TWinSkinForm::DetachOnDestroy() {
    SetHoverTimer(false);
    if (!SkinFrame) {
        // The frame was never taken: as when skinning is switched off, except that the form keeps its
        // colours and the window gets its procedure back once it has had its WM_NCDESTROY (WindowMessage).
        FreePainters();
        GiveMenusBack();
        UnsubclassMdiClient();
        return;
    }
    FreeSystemMenu();
    // A raw window's menu would have died with it, had we not taken it: it dies now. A framework menu
    // belongs to its component.
    const HMENU taken = MenuBar && !MenuBar->FrameworkMenu && !GetMenu(Handle) ? MenuBar->MenuHandle() : nullptr;
    FreeMenuBar(false);
    // The menu is destroyed after FreeMenuBar, and only if the handle still names a menu.
    if (taken && IsMenu(taken)) DestroyMenu(taken);
    UnhookForm();
    FreePainters();
    // The window procedure is given back once the window has had its WM_NCDESTROY (WindowMessage).
}

void TWinSkinForm::SkinChanged() {
    TakeSkinColours();
    TakeOwnedFacesColour();
    ReloadPainters();
    // fsReskinning holds for the rest of the call; UpdateRegion passes it on to CutRegion.
    SkinState = fsReskinning;
    const TAliveWatch alive = liveness_.Watch();
    if (SkinFrame && Form) {
        // Popup menus too, those added since the form was skinned among them.
        if (SkinData && InSet(SkinData->SkinControls, xcPopupMenu)) SkinPopupMenus(Form, SkinData, true);
        // The current client size is kept, and the window is resized around it for the new
        // borders.
        ResizeToClient(true);
        if (!alive) return;
        // One pixel up and one back down resizes the form twice without changing its final height.
        Form->SetHeight(Form->Height() + 1);
        Form->SetHeight(Form->Height() - 1);
    } else if (SkinFrame) {
        ResizeToClient(true);
    }
    if (!alive || !IsWindow(Handle)) return;
    UpdateRegion();
    FrameChanged();
    // The client was invalidated in the new colours before the borders moved it: all of it is painted again.
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // As in Activate, WM_SKIN_DONE and the after-skin event close the change, and the watch is
    // read after the send.
    SendMessageW(Handle, WM_SKIN_DONE, 0, SkinMessageTag);
    if (!alive) return;
    if (SkinData && SkinData->OnAfterSkinForm) SkinData->OnAfterSkinForm(Form, Handle, WindowClass);
    SkinState = fsSkinned;
}
