/*
 * Implements forms and the single application object that tracks them. Every form adds itself to
 * Application->forms_ when built and removes itself when destroyed; the hidden application window
 * uses that list to free forms posted with CM_RELEASE, and it also wakes the main thread for
 * synchronized calls. A form is streamed from an RT_RCDATA resource or from text, scaled from its
 * 96-DPI design size to the DPI of its window before creation, and given window styles derived
 * from its border style and icons. The message loop first offers key messages to the framework
 * control under the window, then translates and dispatches them; ShowModal runs a nested loop on
 * the same path. Finish frees the forms, runs the exit hooks in reverse order and releases COM,
 * once.
 */
#include "runtime/Forms.h"

#include "runtime/Menus.h"

#include <windowsx.h>

#include "runtime/DpiApi.h"
#include "runtime/FormReader.h"
#include "runtime/Threads.h"

#include <objbase.h>

#include <algorithm>

// The names are listed in the same order as the enum values in Forms.h, so each value's position
// in the list gives its streamed name.
const TEnumInfo FormBorderStyleInfo{"TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
const TEnumInfo BorderIconInfo{"TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
const TEnumInfo PositionInfo{"TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                                           "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};

// --- TCustomForm -------------------------------------------------------------------------------------------

const TClassInfo& TCustomForm::StaticClassInfo() {
    // The function-local static registers the class only once, on first call. PixelsPerInch,
    // TextHeight, OldCreateOrder and Scaled are bound straight to fields, so reading them runs no
    // setter.
    static const TClassInfo& info = TClassBuilder<TCustomForm, TWinControl>("TCustomForm")
        .Enum("BorderStyle", FormBorderStyleInfo, &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
        .Set("BorderIcons", BorderIconInfo, &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Enum("Position", PositionInfo, &TCustomForm::Position, &TCustomForm::SetPosition)
        .Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
        .Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
        .Object<TWinControl>("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
        .Integer("PixelsPerInch", &TCustomForm::pixelsPerInch_, &TCustomForm::pixelsPerInch_)
        .Integer("TextHeight", &TCustomForm::textHeight_, &TCustomForm::textHeight_)
        .Bool("OldCreateOrder", &TCustomForm::oldCreateOrder_, &TCustomForm::oldCreateOrder_)
        .Bool("Scaled", &TCustomForm::scaled_, &TCustomForm::scaled_)
        .Object<TMainMenu>("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
        .Object<TPopupMenu>("PopupMenu", &TCustomForm::PopupMenu, &TCustomForm::SetPopupMenu)
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Event("OnShow", &TCustomForm::OnShow)
        .Event("OnHide", &TCustomForm::OnHide)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Event("OnDestroy", &TCustomForm::OnDestroy)
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
        .Register();
    return info;
}

const TClassInfo& TForm::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TForm, TCustomForm>("TForm").Register();
    return info;
}

// A form starts hidden at 320x240 until streaming sets its properties. Joining forms_ here is what
// lets CM_RELEASE and Finish find it later.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    visible_ = false;
    width_ = 320;
    height_ = 240;
    Application->forms_.push_back(this);
}

// csDestroying is set first so that MenuChanged does nothing during teardown. Exceptions from
// OnDestroy are swallowed because a destructor must not throw. Leaving forms_ before the handle is
// destroyed turns any pending CM_RELEASE for this pointer into a no-op, and clearing mainForm_
// keeps Close and Run away from a freed form.
TCustomForm::~TCustomForm() {
    SetStateFlag(csDestroying, true);
    if (OnDestroy) {
        try { OnDestroy(this); } catch (...) {}
    }
    auto& forms = Application->forms_;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (Application->mainForm_ == this) Application->mainForm_ = nullptr;
    DestroyHandle();
}

// The resource name is the class name in upper case, so TMainForm reads "TMAINFORM".
void TCustomForm::ReadFromResource() { ReadFromResource(WideFromAnsi(UpperCase(ClassName()))); }

void TCustomForm::ReadFromResource(const std::wstring& name) {
    // Each step yields null when the one before it failed, so any failure ends in the same
    // EReadError.
    HRSRC res = FindResourceW(MainInstance(), name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL mem = res ? LoadResource(MainInstance(), res) : nullptr;
    const char* data = mem ? static_cast<const char*>(LockResource(mem)) : nullptr;
    if (!data) throw EReadError("Resource " + AnsiFromWide(name) + " not found");
    // SizeofResource bounds the view, so the resource data does not need a terminating NUL.
    ReadFromText(std::string_view(data, SizeofResource(MainInstance(), res)));
}

void TCustomForm::ReadFromText(std::string_view text) {
    // Classes are registered first so the reader can create child components from the class names
    // in the text.
    RegisterRuntimeClasses();
    ReadComponentFromText(this, text);
}

// The base class is loaded first, then the form is scaled, then OnCreate runs. The flag is set
// before the handler runs, so a reentrant Loaded does not fire OnCreate again.
void TCustomForm::Loaded() {
    TWinControl::Loaded();
    // Stored at 96 DPI: the form takes the DPI of its window-to-be before its handlers see a size.
    if (scaled_) ChangeDpi(CreationDpi());
    if (OnCreate && !createdEventDone_) {
        createdEventDone_ = true;
        OnCreate(this);
    }
}

// A creation DPI of zero or below means the system DPI.
int TCustomForm::CreationDpi() const { return creationDpi_ > 0 ? creationDpi_ : SystemDpi(); }

void TCustomForm::KeepDesignValues() {
    if (!designClientKept_) {
        // A negative value means unset and stays as it is; any other value is converted back to 96
        // DPI. For example, at dpi_ 144 a client width of 600 becomes MulDiv(600, 96, 144) = 400.
        // Keeping the values only once stops repeated rescaling from compounding rounding errors.
        auto design = [this](int v) { return v < 0 || dpi_ == kDesignDpi ? v : MulDiv(v, kDesignDpi, dpi_); };
        designClientWidth_ = design(clientWidth_);
        designClientHeight_ = design(clientHeight_);
        designClientKept_ = true;
    }
    TWinControl::KeepDesignValues();
}

// Only the size is rescaled. The stored client size is preferred, so the window adds its own frame
// at the new DPI instead of having the outer size scaled.
void TCustomForm::ScaleBounds(int dpi) {
    // A form keeps its place on the screen; its size follows from its client's where that was stored.
    const TDpiRect d = DesignBounds();
    if (designClientWidth_ >= 0) SetClientWidth(ScaleToDpi(designClientWidth_, dpi));
    else SetWidth(ScaleToDpi(d.Width(), dpi));
    if (designClientHeight_ >= 0) SetClientHeight(ScaleToDpi(designClientHeight_, dpi));
    else SetHeight(ScaleToDpi(d.Height(), dpi));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
    // Border style only matters at window creation, so a change recreates the window; setting the
    // same value returns early and skips the recreation.
    if (s == borderStyle_) return;
    borderStyle_ = s;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    // Border icons also only matter at creation, hence the early return and RecreateWnd.
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    RecreateWnd();
}

void TCustomForm::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    // The style is replaced, not ORed, so the base class's child-window bits are dropped and the
    // form is a top-level window.
    p.Style = WS_CLIPCHILDREN;
    p.ExStyle = 0;
    switch (borderStyle_) {
    case bsNone: p.Style |= WS_POPUP; break;
    case bsSingle: p.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog: p.Style |= WS_POPUP | WS_CAPTION; p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE; break;
    case bsToolWindow: p.Style |= WS_CAPTION; p.ExStyle |= WS_EX_TOOLWINDOW; break;
    case bsSizeToolWin: p.Style |= WS_CAPTION | WS_THICKFRAME; p.ExStyle |= WS_EX_TOOLWINDOW; break;
    }
    // The biSystemMenu bit gates every icon. Minimize and maximize boxes are added only for the
    // caption styles that can show them. With the default icons (bits 0, 1 and 2) and bsSizeable,
    // the form gets WS_SYSMENU, WS_MINIMIZEBOX and WS_MAXIMIZEBOX.
    if (borderStyle_ != bsNone && (borderIcons_ & (1u << biSystemMenu))) {
        p.Style |= WS_SYSMENU;
        if (borderStyle_ != bsDialog && borderStyle_ != bsToolWindow && borderStyle_ != bsSizeToolWin) {
            if (borderIcons_ & (1u << biMinimize)) p.Style |= WS_MINIMIZEBOX;
            if (borderIcons_ & (1u << biMaximize)) p.Style |= WS_MAXIMIZEBOX;
        }
    }
    // Before a handle exists, a stored client size is turned into an outer size for this DPI, with
    // a menu bar row when menu_ is set; an unset dimension falls back to width_ or height_.
    if (clientWidth_ >= 0 || clientHeight_ >= 0) {
        RECT r{0, 0, clientWidth_ >= 0 ? clientWidth_ : width_, clientHeight_ >= 0 ? clientHeight_ : height_};
        AdjustWindowRectForDpi(&r, p.Style, menu_ != nullptr, p.ExStyle, dpi_);
        p.Width = r.right - r.left;
        p.Height = r.bottom - r.top;
    }
    switch (position_) {
    case poDefault:
    case poDefaultPosOnly: p.X = p.Y = CW_USEDEFAULT; break;
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter: {
        // The centring area is the primary screen. Both poMainFormCenter and poOwnerFormCenter
        // centre on the main form's window instead, when that form exists, has a handle and is not
        // this form. For example, a 640-wide form on a 1920-wide screen gets X = (1920 - 640) / 2
        // = 640.
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        TCustomForm* main = Application->MainForm();
        if ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) && main && main != this && main->HandleAllocated())
            GetWindowRect(main->Handle(), &area);
        p.X = area.left + (area.right - area.left - p.Width) / 2;
        p.Y = area.top + (area.bottom - area.top - p.Height) / 2;
        break;
    }
    default: {
        // Scaled up, a form placed for 96 DPI is kept on the screen.
        if (dpi_ == kDesignDpi || position_ != poDesigned) break;
        RECT area{};
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) break;
        // For example, with the work area ending at 1920, X 1500 and width 600, the form moves to
        // X = max(left, 1320) = 1320.
        if (p.X + p.Width > area.right) p.X = std::max<int>(area.left, area.right - p.Width);
        if (p.Y + p.Height > area.bottom) p.Y = std::max<int>(area.top, area.bottom - p.Height);
        break;
    }
    }
    // Every form is owned by the hidden application window, which is created here if it does not
    // exist yet.
    p.WndParent = Application->Handle();
    p.ClassStyle = CS_DBLCLKS;
    p.SysClassName.clear();
}

void TCustomForm::CreateWnd() {
    // Scaling before the base CreateWnd lets CreateParams see the scaled dpi_. When no creation
    // DPI was set, the form then adopts the DPI of the window that was actually made.
    if (scaled_) ChangeDpi(CreationDpi());
    TWinControl::CreateWnd();
    // A per-monitor aware window made on a monitor of another DPI than the system's takes that one.
    if (scaled_ && creationDpi_ <= 0) ChangeDpi(WindowDpi(handle_));
    if (Application->Icon()) {
        SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application->IconForDpi(dpi_, false)));
        SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Application->IconForDpi(dpi_, true)));
    }
    // Once the window exists it holds the real size, so the stored client sizes are cleared and
    // ClientRect and SetClientWidth switch to their handle path.
    clientWidth_ = clientHeight_ = -1;
    if (menu_) ::SetMenu(handle_, menu_->Handle());
}

// The old menu is detached (form and free notification) before the new one is attached. The window
// is updated only when it exists; otherwise CreateWnd attaches the menu.
void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu_ == menu) return;
    if (menu_) {
        menu_->SetForm(nullptr);
        menu_->RemoveFreeNotification(this);
    }
    menu_ = menu;
    if (menu_) {
        menu_->SetForm(this);
        menu_->FreeNotification(this);
    }
    if (handle_) MenuChanged();
}

// There is no equality check, so setting the same menu again removes its free notification and
// then adds it back.
void TCustomForm::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TCustomForm::MenuChanged() {
    // Does nothing while the form is being destroyed, since its window is going away.
    if (!handle_ || (ComponentState() & csDestroying)) return;
    ::SetMenu(handle_, menu_ ? menu_->Handle() : nullptr);
    Perform(CM_MENUCHANGED);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // When the menu or popup menu is freed, the pointer is dropped so the form does not keep a
    // dangling one, and the menu bar is removed from the window.
    if (operation != opRemove) return;
    if (component == menu_) {
        menu_ = nullptr;
        MenuChanged();
    }
    if (component == popupMenu_) popupMenu_ = nullptr;
}

RECT TCustomForm::ClientRect() const {
    // Before creation, a stored client size overrides the base rectangle, so code that runs before
    // the window exists sees the designed client area.
    if (!handle_ && (clientWidth_ >= 0 || clientHeight_ >= 0)) {
        RECT r = TWinControl::ClientRect();
        if (clientWidth_ >= 0) r.right = clientWidth_;
        if (clientHeight_ >= 0) r.bottom = clientHeight_;
        return r;
    }
    return TWinControl::ClientRect();
}

void TCustomForm::SetClientWidth(int v) {
    // With a handle, the outer width changes by the difference. For example, with width_ 336, a
    // current client width of 320 and v 400, the call is SetWidth(416).
    if (handle_) {
        RECT c = ClientRect();
        SetWidth(width_ + v - (c.right - c.left));
    } else {
        clientWidth_ = v;
    }
}

void TCustomForm::SetClientHeight(int v) {
    if (handle_) {
        RECT c = ClientRect();
        SetHeight(height_ + v - (c.bottom - c.top));
    } else {
        clientHeight_ = v;
    }
}

void TCustomForm::SetActiveControl(TWinControl* c) {
    // A control that is not inside this form is ignored. While loading, the control is only
    // stored, since focus cannot be set yet; WM_ACTIVATE focuses it later. Otherwise it is given
    // focus, and the CM_FOCUSCHANGED case in Dispatch is where a focused control becomes
    // activeControl_.
    if (c && !ContainsControl(c)) return;
    if (ComponentState() & csLoading) {
        activeControl_ = c;
        return;
    }
    if (c && handle_ && c->CanFocus()) c->SetFocus();
    else activeControl_ = c;
}

bool TCustomForm::Active() const { return handle_ && GetActiveWindow() == handle_; }

void TCustomForm::Show() {
    // After the form is made visible, it is brought to the foreground and activated.
    SetVisible(true);
    if (handle_) {
        SetForegroundWindow(handle_);
        SetActiveWindow(handle_);
    }
}

bool TCustomForm::CloseQuery() {
    // Closing is allowed unless an OnCloseQuery handler clears the flag.
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    return can;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
    // A modal form only sets a result here, keeping any existing one and otherwise using mrCancel.
    // ShowModal's loop then runs CloseQuery and DoClose.
    if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form, any action other than caNone ends the application instead of hiding or
    // freeing the form.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    // Any action other than caHide and caMinimize, that is caFree, releases the form.
    if (action == caHide) Hide();
    else if (action == caMinimize) ShowWindow(Handle(), SW_MINIMIZE);
    else Release();
}

void TCustomForm::Release() {
    // Freed by the application window once the queued messages are handled: never from inside its own
    // message handling.
    PostMessageW(Application->Handle(), CM_RELEASE, 0, reinterpret_cast<LPARAM>(this));
}

namespace {
// An EnumThreadWindows callback that collects visible, enabled windows; returning TRUE continues
// the enumeration.
BOOL CALLBACK collectEnabledWindow(HWND w, LPARAM l) {
    auto* list = reinterpret_cast<std::vector<HWND>*>(l);
    if (IsWindowVisible(w) && IsWindowEnabled(w)) list->push_back(w);
    return TRUE;
}
} // namespace

TModalResult TCustomForm::ShowModal() {
    // HandleNeeded gives the form its handle so it can be left out of the windows to disable.
    if (visible_ || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    HandleNeeded();
    // Every other enabled top-level window of this thread waits until the form closes.
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), collectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
    disabled.erase(std::remove(disabled.begin(), disabled.end(), handle_), disabled.end());
    HWND previous = GetActiveWindow();
    // The windows are disabled before the nested loop and enabled again on both the exception path
    // and the normal exit.
    for (HWND w : disabled) EnableWindow(w, FALSE);
    modal_ = true;
    modalResult_ = mrNone;
    try {
        Show();
        // Handles one message at a time until a result is set or the application terminates.
        while (modalResult_ == mrNone && !Application->Terminated()) {
            Application->HandleMessage();
            // A result vetoed by CloseQuery is cleared, so the loop keeps running.
            if (modalResult_ != mrNone && !CloseQuery()) modalResult_ = mrNone;
        }
    } catch (...) {
        modal_ = false;
        for (HWND w : disabled) EnableWindow(w, TRUE);
        throw;
    }
    modal_ = false;
    // OnClose runs only when the form closed with a result. The form is hidden below whatever
    // action OnClose sets.
    if (modalResult_ != mrNone) {
        TCloseAction action = caHide;
        DoClose(action);
    }
    // The windows are enabled before the previous window is reactivated, because Windows does not
    // activate a disabled window.
    for (HWND w : disabled) EnableWindow(w, TRUE);
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
    Hide();
    // A loop that ended through termination, without a result, reports mrCancel.
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    // WM_CLOSE goes through Close, so CloseQuery, OnClose and modal handling apply. Returning here
    // keeps the default handler from destroying the window.
    case WM_CLOSE:
        Close();
        m.Result = 0;
        return;
    case CM_VISIBLECHANGED:
        // Showing creates the handle on demand; hiding needs no handle if none exists.
        if (visible_) {
            HandleNeeded();
            ShowWindow(handle_, SW_SHOW);
            if (OnShow) OnShow(this);
        } else if (handle_) {
            ShowWindow(handle_, SW_HIDE);
            if (OnHide) OnHide(this);
        }
        return;
    case WM_ACTIVATE:
        // The default handling runs first. On activation, focus goes back to the stored active
        // control, or else to the control SelectNext picks from the start.
        DefaultHandler(m);
        if (LOWORD(m.WParam) != WA_INACTIVE) {
            if (activeControl_ && activeControl_->CanFocus()) activeControl_->SetFocus();
            else SelectNext(nullptr, true, true);
            if (OnActivate) OnActivate(this);
        } else if (OnDeactivate) {
            OnDeactivate(this);
        }
        return;
    case CM_FOCUSCHANGED: {
        auto* focused = reinterpret_cast<TWinControl*>(m.LParam);
        // activeControl_ is updated before the events, so the exit and enter handlers already see
        // the new control. The old control hears CM_EXIT only if it is still inside the form.
        if (m.WParam == 1 && focused != activeControl_) {
            TWinControl* old = activeControl_;
            activeControl_ = focused;
            if (old && ContainsControl(old)) {
                old->Perform(CM_EXIT);
                if (old->OnExit) old->OnExit(old);
            }
            if (focused) {
                focused->Perform(CM_ENTER);
                if (focused->OnEnter) focused->OnEnter(focused);
            }
        }
        break; // and every control hears it
    }
    case WM_COMMAND:
        // A menu's command (not a control's, not an accelerator's): the item with that id runs its click.
        if (m.LParam == 0 && HIWORD(m.WParam) == 0)
            if (TMenuItem* item = FindMenuItemByCommand(LOWORD(m.WParam))) {
                item->Click();
                m.Result = 0;
                return;
            }
        break;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        // An owner-drawn item of any menu this form shows (its own, a context menu, a tool bar's menu).
        if (m.WParam == 0) {
            const UINT id = m.Msg == WM_MEASUREITEM ? reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)->itemID
                                                    : reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)->itemID;
            TMenuItem* item = FindMenuItemByCommand(id);
            if (TMenu* menu = item ? item->GetParentMenu() : nullptr; menu && menu->MenuItemMessage(m.Msg, m.LParam)) {
                m.Result = TRUE;
                return;
            }
        }
        break;
    case WM_CONTEXTMENU:
        if (popupMenu_ && popupMenu_->AutoPopup()) {
            int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
            // Coordinates of -1, -1 mean the menu was asked for from the keyboard, so it pops up
            // at the client origin.
            if (x == -1 && y == -1) {
                POINT origin{0, 0};
                ::ClientToScreen(handle_, &origin);
                x = origin.x;
                y = origin.y;
            }
            popupMenu_->PopupComponent = this;
            popupMenu_->Popup(x, y, handle_);
            m.Result = 0;
            return;
        }
        break;
    case CM_DIALOGKEY:
        // A negative GetKeyState means the key is down, so this handles Tab without Ctrl; Shift
        // reverses the direction. A result of 1 marks the key as used.
        if (m.WParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
            m.Result = 1;
            return;
        }
        break;
    default: break;
    }
    TWinControl::Dispatch(m);
}

TCustomForm* GetParentForm(TControl* control) {
    // Climbs to the top-most parent. A null control, or a top that is not a form, yields null.
    TControl* top = control;
    while (top && top->Parent()) top = top->Parent();
    return dynamic_cast<TCustomForm*>(top);
}

// --- TApplication ------------------------------------------------------------------------------------------

namespace {
// A private message the application window uses to run queued synchronized calls.
constexpr UINT CM_APP_WAKEUP = CM_BASE + 0x100;
TApplication* theApplication = nullptr;
} // namespace

void WakeMainThread() {
    // Posting the message lets other threads wake the main thread. Before the application window
    // exists, nothing is posted.
    if (theApplication && theApplication->handle_) PostMessageW(theApplication->handle_, CM_APP_WAKEUP, 0, 0);
}

const TApplicationRef Application;

TApplication* TApplicationRef::get() const {
    // Creates the application on first use; the constructor also sets theApplication.
    if (!theApplication) theApplication = new TApplication();
    return theApplication;
}

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TApplication, TComponent>("TApplication").Register();
    return info;
}

TApplication::TApplication() : TComponent(nullptr) {
    theApplication = this;
    ControlAtom();
    // Both icons are loaded at the system's large and small sizes, and stay null when there is no
    // MAINICON resource.
    icon_ = static_cast<HICON>(LoadImageW(MainInstance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    smallIcon_ = static_cast<HICON>(LoadImageW(MainInstance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The title is the executable's file name without its folder or extension, so
    // "C:\app\Demo.exe" gives "Demo".
    std::wstring title = path;
    size_t slash = title.find_last_of(L"\\/");
    if (slash != std::wstring::npos) title = title.substr(slash + 1);
    size_t dot = title.find_last_of(L'.');
    if (dot != std::wstring::npos) title.resize(dot);
    title_ = AnsiFromWide(title);
    // Starting COM is the start-up hook that Initialize runs, before any window of the program exists.
    initProcs_.push_back([this] {
        HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        comInitialized_ = SUCCEEDED(hr);
    });
}

HWND TApplication::Handle() {
    // The window class is registered and a zero-size popup window created on first call; later
    // calls return the stored handle.
    if (!handle_) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = AppWndProc;
        wc.hInstance = MainInstance();
        wc.lpszClassName = L"TApplication";
        wc.hIcon = icon_;
        wc.hIconSm = smallIcon_;
        RegisterClassExW(&wc);
        handle_ = CreateWindowExW(0, L"TApplication", WideFromAnsi(title_).c_str(), WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU,
                                  0, 0, 0, 0, nullptr, nullptr, MainInstance(), nullptr);
        // WM_GETICON on the application window answers the program's icon.
        if (handle_ && icon_) SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
        if (handle_ && smallIcon_) SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    }
    return handle_;
}

HICON TApplication::IconForDpi(int dpi, bool small) {
    if (dpi == SystemDpi()) return small ? smallIcon_ : icon_;
    // The map's operator[] inserts a null entry for a new DPI and size. A failed load stays null,
    // so it is tried again on the next call, and the system-size icon is returned meanwhile.
    HICON& icon = dpiIcons_[{dpi, small}];
    if (!icon) {
        const int side = MetricForDpi(small ? SM_CXSMICON : SM_CXICON, dpi);
        icon = static_cast<HICON>(LoadImageW(MainInstance(), L"MAINICON", IMAGE_ICON, side, side, 0));
    }
    return icon ? icon : small ? smallIcon_ : icon_;
}

TApplication::~TApplication() {
    // Finish runs only once, so this call is a no-op after Run.
    Finish();
    for (auto& [key, icon] : dpiIcons_)
        if (icon) DestroyIcon(icon);
    if (handle_) DestroyWindow(handle_);
    if (theApplication == this) theApplication = nullptr;
}

LRESULT CALLBACK TApplication::AppWndProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
    case CM_APP_WAKEUP:
        CheckSynchronize(); // a routine's exception goes back to the thread that asked
        return 0;
    case WM_CLOSE:
        // The form's close handlers may throw; nothing may leave a window procedure.
        try {
            // Closing the application window closes the main form, which terminates the
            // application.
            if (theApplication && theApplication->mainForm_) theApplication->mainForm_->Close();
        } catch (const std::exception& e) {
            ShowException(e);
        } catch (...) {
        }
        return 0;
    case CM_RELEASE:
        if (theApplication) {
            auto& forms = theApplication->forms_;
            auto* form = reinterpret_cast<TCustomForm*>(l);
            // Checks against forms_ so a pointer to a form that was already destroyed is never
            // deleted.
            if (std::find(forms.begin(), forms.end(), form) != forms.end()) delete form; // only a form still alive
        }
        return 0;
    default: return DefWindowProcW(h, msg, w, l);
    }
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    if (handle_) SetWindowTextW(handle_, WideFromAnsi(title).c_str());
}

void TApplication::Initialize() {
    // Runs only once. The hooks run in registration order, so COM, added by the constructor,
    // starts before hooks added later; the application window is made after them.
    if (initialized_) return;
    initialized_ = true;
    for (auto& proc : initProcs_) proc();
    Handle();
}

TCustomForm* TApplication::Forms(int index) const {
    // An index out of range gives null.
    if (index < 0 || index >= int(forms_.size())) return nullptr;
    return forms_[size_t(index)];
}

TCustomForm* TApplication::ActiveForm() const {
    // Returns the form whose window is active, or null when the active window is not one of the
    // forms.
    HWND active = GetActiveWindow();
    for (TCustomForm* f : forms_)
        if (f->HandleAllocated() && f->Handle() == active) return f;
    return nullptr;
}

void TApplication::Terminate() {
    // Runs only once; the WM_QUIT it posts is what ProcessMessage turns into terminated_.
    if (terminated_) return;
    terminated_ = true;
    PostQuitMessage(0);
}

bool TApplication::isKeyMessage(MSG& msg) {
    // Only key-down, system-key-down and system-character messages are offered. The parent chain
    // is walked up to the first framework control.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_SYSCHAR) return false;
    TWinControl* c = nullptr;
    for (HWND h = msg.hwnd; h && !c; h = GetParent(h)) c = FindControl(h);
    if (!c) return false;
    // WM_SYSKEYDOWN is mapped to CN_KEYDOWN as well, and the other messages to CN_BASE plus the
    // message. A nonzero result means the control used the key, so the message is not translated
    // or dispatched.
    UINT cn = msg.message == WM_SYSKEYDOWN ? CN_KEYDOWN : CN_BASE + msg.message;
    return c->Perform(cn, msg.wParam, msg.lParam) != 0;
}

bool TApplication::ProcessMessage(MSG& msg) {
    // Returns false only when the queue is empty.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    bool handled = false;
    // An exception from key handling is reported and the message dropped. Exceptions thrown from
    // DispatchMessageW are not caught here.
    try {
        handled = isKeyMessage(msg);
    } catch (const std::exception& e) {
        HandleException(e);
        handled = true;
    }
    if (!handled) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    // Handles queued messages until the queue is empty, without waiting.
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage() {
    MSG msg;
    // Waits only if nothing was handled and the application has not terminated, so a Terminate
    // from a handler is not followed by a blocking wait.
    if (!ProcessMessage(msg) && !terminated_) WaitMessage();
}

void TApplication::Run() {
    Initialize();
    if (mainForm_) mainForm_->Show();
    while (!terminated_) HandleMessage();
    Finish();
}

void TApplication::Finish() {
    // Runs only once, whether from Run or from the destructor.
    if (finished_) return;
    finished_ = true;
    // Components owned by the application, which include forms made by CreateForm, are destroyed
    // first.
    DestroyComponents();
    while (!forms_.empty()) delete forms_.back();
    // Exit hooks run last registered first, and an exception from one does not stop the others.
    for (auto it = exitProcs_.rbegin(); it != exitProcs_.rend(); ++it) {
        try { (*it)(); } catch (...) {}
    }
    exitProcs_.clear();
    // COM is released only when this application's start-up hook initialized it.
    if (comInitialized_) CoUninitialize();
    comInitialized_ = false;
}

void TApplication::HandleException(const std::exception& e) { ShowException(e); }
