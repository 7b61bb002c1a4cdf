// The title of a skinned frame: the caption text and icon, the caption buttons (create, free, place, draw,
// mouse, actions), the skinned system menu, the hover timer, and the show state kept from WM_SYSCOMMAND.
#include "skin/window/CaptionBar.h"

#include "runtime/ExtCtrls.h"
#include "runtime/Graphics.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/base/ElementPaint.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/CaptionButtonRules.h"
#include "skin/window/SkinMenuPopup.h"
#include "skin/window/SystemMenuModel.h"
#include "skin/window/WinSkinForm.h"
#include "skin/window/WinSkinMenu.h"
#include "skin/window/WinSysButton.h"

#include <algorithm>

namespace {

// GetVersion sets its high bit on the 9x line; the low word holds the major version in its low
// byte and the minor version in its high byte.
SystemVersionFacts RunningVersion() {
    const DWORD v = GetVersion();
    SystemVersionFacts facts;
    facts.win9x = (v & 0x80000000u) != 0;
    facts.nt = !facts.win9x;
    facts.major = LOBYTE(LOWORD(v));
    facts.minor = HIBYTE(LOWORD(v));
    return facts;
}

bool IsMdiChild(const TWinSkinForm& f) { return f.WindowKind == wkMdiChild; }

RECT ToRect(const TFrameRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The caption is padded with one space before and two after, and is both measured and drawn with
// this padding.
constexpr wchar_t CaptionPrefix[] = L" ";
constexpr wchar_t CaptionSuffix[] = L"  ";

// The words are cast to short so that negative screen coordinates on multi-monitor desktops keep
// their sign.
POINT ScreenPointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

CaptionWindowFacts CaptionFacts(const TWinSkinForm& f) {
    CaptionWindowFacts facts;
    facts.showState = f.ShowState;
    facts.active = f.Active;
    facts.captionBox = f.CaptionBoxes;
    facts.borderKind = f.BorderKind;
    facts.systemDialog = f.SystemDialog;
    facts.mdiChildMaximized = f.MdiChildMaximized();
    facts.hasMenuBar = f.MenuBar != nullptr;
    return facts;
}

// Items are read by position; an item whose information cannot be read is left out, and a null
// menu gives an empty list. Texts are limited to 255 characters.
std::vector<SystemMenuSourceItem> ReadSystemMenu(HMENU menu) {
    std::vector<SystemMenuSourceItem> items;
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info))
            items.push_back({text, info.wID, info.fState, (info.fType & MFT_SEPARATOR) != 0});
    }
    return items;
}

} // namespace

// When the metrics cannot be read, the caption font stays as TFont's default. The icon bitmap
// takes the system's small-icon size.
TCaptionBar::TCaptionBar(TWinSkinForm& frame)
    : DoubleClickTime(GetDoubleClickTime()), frame_(frame), font_(std::make_unique<TFont>()),
      iconBitmap_(std::make_unique<TBitmap>()) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340; // the size every system understands
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0)) {
        // Captions are texts of the system's code page: the font takes that code page's character set.
        metrics.lfCaptionFont.lfCharSet = DEFAULT_CHARSET;
        font_->SetLogFontA(metrics.lfCaptionFont);
    }
    iconBitmap_->SetPixelFormat(pf32bit);
    iconBitmap_->SetSize(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
}

// The hover timer is stopped first, because its handler reads current_, which FreeCaptionButtons
// clears.
TCaptionBar::~TCaptionBar() {
    SetHoverTimer(false);
    FreeCaptionButtons();
    FreeSystemMenu();
}

HFONT TCaptionBar::CaptionFontHandle() const { return font_->Handle(); }

// Visibility, enabled state and place of every button, as the title is painted.
void TCaptionBar::UpdateCaptionButtons(int windowWidth) {
    TWinSkinForm& f = frame_;
    const CaptionWindowFacts facts = CaptionFacts(f);
    const HWND window = f.Handle;
    // Each visibility question goes to the window synchronously, with the button code and its
    // action, and the window's reply is used as the answer.
    const TAskButtonVisible ask = [window](int code, int action) {
        return static_cast<int>(SendMessageW(window, WM_SKIN_BUTTONVISIBLE, static_cast<WPARAM>(code), action));
    };
    CaptionPlacementFacts place;
    place.windowWidth = windowWidth;
    place.captionLeft = captionTextRect_.left;
    place.captionRight = captionTextRect_.right;
    place.rightBorder = f.Metrics.R;
    place.topBorder = f.Metrics.T;
    place.menuHeight = f.Metrics.M;
    TDataSkinObject* bar = f.SkinData ? f.SkinData->MenuBar.get() : nullptr;
    // The menu bar's left edge is counted only when the menu-bar element has an image.
    place.menuBarLeft = bar && bar->HasImage() ? bar->LeftWidth : 0;
    // This is the leftmost left edge among the right-aligned buttons (Align 1), or 0 if none are
    // placed. DrawCaption uses it to bound the caption text, and this method uses captionTextRect_
    // from the last DrawCaption, so each works from the other's latest result.
    rightButtonsLeft_ = 0;
    for (TWinSysButton* button : buttons_) {
        const TDataSkinSysButton& e = *button->Element;
        const CaptionButtonState s =
            UpdateButtonState(e.Visibility, e.Visibility1, e.Action, button->Enabled, facts, ask);
        button->Visible = s.visible;
        button->Enabled = s.enabled;
        const SIZE size = button->FrameSize();
        // A hidden or zero-size button keeps its old Rect; hit tests ignore it through the same
        // checks.
        if (!button->Visible || size.cx <= 0 || size.cy <= 0) continue;
        const GeoRect r = PlaceButton(e.Align, e.XCoord, e.YCoord, size.cx, size.cy, place);
        button->Rect = {r.left, r.top, r.right, r.bottom};
        if (e.Align == 1) rightButtonsLeft_ = std::max(rightButtonsLeft_, r.left);
    }
}

// The message's point in window coordinates, as the hit test converts it.
POINT TCaptionBar::WindowPointOf(LPARAM lParam) const {
    // A worked case: with left border 4, top border 30 and menu height 20, client point (10,5)
    // becomes window point (14,55). A maximized MDI child has no own frame, so it gets no offset.
    const TWinSkinForm& f = frame_;
    POINT p = ScreenPointOf(lParam);
    ScreenToClient(f.Handle, &p);
    if (!(IsMdiChild(f) && f.ShowState == ssMaximized)) {
        p.x += f.Metrics.L;
        p.y += f.Metrics.T + f.Metrics.M;
    }
    return p;
}

TWinSysButton* TCaptionBar::CaptionButtonAt(POINT p) const {
    std::vector<CaptionButtonHit> hits;
    hits.reserve(buttons_.size());
    // One hit entry per button, in the same order, so the returned index maps straight back into
    // buttons_; hidden and zero-width buttons take part but cannot be hit.
    for (const TWinSysButton* b : buttons_)
        hits.push_back({b->Visible && b->FrameSize().cx > 0, b->Action(),
                        {b->Rect.left, b->Rect.top, b->Rect.right, b->Rect.bottom}});
    const int index = ButtonAt(hits, p.x, p.y);
    return index < 0 ? nullptr : buttons_[static_cast<std::size_t>(index)];
}

void TCaptionBar::RestoreWindow() {
    // The painter's show state changes before the posted command runs, so a paint in between
    // already uses the new state.
    frame_.PainterSetShowState(ssNormal);
    PostMessageW(frame_.Handle, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void TCaptionBar::ToggleMaximize() {
    TWinSkinForm& f = frame_;
    if (f.ShowState == ssMaximized) return RestoreWindow();
    if (IsMdiChild(f) && SkinManager) SkinManager->SetMdiMaximized(true);
    f.PainterSetShowState(ssMaximized);
    PostMessageW(f.Handle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // The hot object is dropped, so the next mouse move picks it again in the new layout.
    current_ = nullptr;
}

void TCaptionBar::ToggleMinimize() {
    TWinSkinForm& f = frame_;
    if (f.ShowState == ssMinimized) return RestoreWindow();
    f.PainterSetShowState(ssMinimized);
    // WS_SYSMENU is added to the style before minimizing, unless the workaround flag is set in the
    // caption boxes.
    if ((f.CaptionBoxes & cbSystemMenu) && !(f.CaptionBoxes & cbCaptionStyleWorkaround))
        SetWindowLongW(f.Handle, GWL_STYLE, GetWindowLongW(f.Handle, GWL_STYLE) | WS_SYSMENU);
    PostMessageW(f.Handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TCaptionBar::CloseWindow(UINT message) {
    SetHoverTimer(false);
    // WM_CLOSE goes straight to the window's close handling; SC_CLOSE goes through system-command
    // processing.
    if (message == WM_CLOSE)
        PostMessageW(frame_.Handle, WM_CLOSE, 0, 0);
    else
        PostMessageW(frame_.Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void TCaptionBar::SendToActiveMdiChild(UINT command) {
    const TWinSkinForm& f = frame_;
    // This applies only to an MDI frame that has a client window; WM_MDIGETACTIVE gives its active
    // child, which may be null.
    if (f.WindowKind != wkMdiFrame || !f.MdiClientWindow) return;
    const HWND child = reinterpret_cast<HWND>(SendMessageW(f.MdiClientWindow, WM_MDIGETACTIVE, 0, 0));
    if (child) SendMessageW(child, WM_SYSCOMMAND, command, 0);
}

// Builds the skinned system menu afresh and runs it at the screen point; then what was chosen acts on the
// window, if the window and this painter outlived the menu loop.
void TCaptionBar::OpenSystemMenu(POINT screenPoint) {
    TWinSkinForm& f = frame_;
    const HMENU systemMenu = GetSystemMenu(f.Handle, FALSE);
    SystemMenuWindowFacts facts;
    facts.showState = f.ShowState;
    facts.captionBox = f.CaptionBoxes;
    facts.hasSystemMenu = systemMenu != nullptr && (f.CaptionBoxes & cbSystemMenu);
    // The popup is created once and rebuilt each time from the current system menu and show state.
    if (!systemMenu_) systemMenu_ = std::make_shared<TSkinMenuPopup>();
    systemMenu_->Build(BuildSystemMenu(RunningVersion(), facts, ReadSystemMenu(systemMenu)), f.SkinData,
                        f.SkinData ? f.SkinData->MenuGlyphs.get() : nullptr);
    // This local shared owner keeps the popup alive through Track even if this painter is
    // destroyed in the loop.
    const std::shared_ptr<TSkinMenuPopup> popup = systemMenu_;
    const TAliveWatch alive = f.AliveWatch();
    const HWND window = f.Handle;
    inMenuLoop_ = true;
    const int chosen = TSkinMenuPopup::Track(popup, window, screenPoint.x, screenPoint.y);
    // The menu loop ran the program's messages: the window, and this painter with it, may be gone.
    if (!alive) return;
    inMenuLoop_ = false;
    // A negative result means nothing was chosen. A window that is detaching or destroyed takes no
    // action.
    if (chosen < 0 || !IsWindow(window) || f.SkinState == fsDetaching || f.SkinState == fsDestroyed) return;
    const SystemMenuChoice choice = ChooseSystemMenuItem(popup->Model(), popup->Model().items[chosen]);
    switch (choice.effect) {
    case TSystemMenuEffect::Restore: RestoreWindow(); break;
    case TSystemMenuEffect::ToggleMaximize: ToggleMaximize(); break;
    case TSystemMenuEffect::ToggleMinimize: ToggleMinimize(); break;
    case TSystemMenuEffect::Close: CloseWindow(WM_CLOSE); break;
    case TSystemMenuEffect::SysCommand: PostMessageW(f.Handle, WM_SYSCOMMAND, choice.command, 0); break;
    case TSystemMenuEffect::None: break;
    }
}

// A second click within the double-click time while the icon button is pressed closes the window.
void TCaptionBar::SystemMenuAt(POINT screenPoint) {
    const DWORD now = GetTickCount();
    // Unsigned subtraction keeps the comparison correct when the tick count wraps. A quick second
    // click with no current object does nothing.
    if (now - lastSystemMenuClick_ > DoubleClickTime) {
        if (SkinManager) SkinManager->popupKind = 2;
        lastSystemMenuClick_ = now;
        OpenSystemMenu(screenPoint);
    } else if (current_) {
        CloseWindow(WM_CLOSE);
    }
}

// The action code picks the handler; maximize and minimize act only while the button is enabled,
// and a custom action is posted back to the window as wParam.
void TCaptionBar::RunButtonAction(TWinSysButton* button, POINT screenPoint) {
    const TWinSkinForm& f = frame_;
    const int action = button->Action();
    switch (ActionKindOf(action)) {
    case TButtonActionKind::Close: {
        const HMENU menu = GetSystemMenu(f.Handle, FALSE);
        // GetMenuState returns -1 for an item that is absent, so close acts only when the system
        // is assumed to have a close item or the system menu has SC_CLOSE.
        if (CloseItemAssumed(RunningVersion()) || (menu && GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != UINT(-1)))
            CloseWindow(WM_SYSCOMMAND);
        break;
    }
    case TButtonActionKind::Maximize:
        if (button->Enabled) ToggleMaximize();
        break;
    case TButtonActionKind::Minimize:
        if (button->Enabled) ToggleMinimize();
        break;
    case TButtonActionKind::SystemMenu: SystemMenuAt({screenPoint.x + 1, screenPoint.y + 1}); break;
    case TButtonActionKind::MdiMinimize: SendToActiveMdiChild(SC_MINIMIZE); break;
    case TButtonActionKind::MdiRestore: SendToActiveMdiChild(SC_RESTORE); break;
    case TButtonActionKind::MdiClose: SendToActiveMdiChild(SC_CLOSE); break;
    case TButtonActionKind::Custom:
        PostMessageW(f.Handle, WM_SKIN_BUTTONACTION, static_cast<WPARAM>(action), 0);
        break;
    }
}

// The mouse over a menu-bar item: hot under the mouse, opened by a press.
bool TCaptionBar::BarItemMouseMessage(TMenuBtn& item, UINT msg) {
    TWinSkinForm& f = frame_;
    switch (msg) {
    case WM_NCMOUSEMOVE:
        // Hot tracking happens only in an active window outside a menu loop, but the move is
        // consumed in every case.
        if (f.Active && !inMenuLoop_) item.MouseMove();
        return true;
    case WM_NCLBUTTONDOWN:
        if (!f.Active) SetForegroundWindow(f.Handle);
        OpenBarItem(f, item.Index);
        return true;
    case WM_NCLBUTTONUP:
    // Releases and double-clicks on a bar item are consumed, so default processing does not act on
    // them.
    case WM_NCLBUTTONDBLCLK:
        return true;
    default: return false;
    }
}

void TCaptionBar::CreateCaptionButtons() {
    // There is one button per non-null element of SysButtons, in that order, and the old buttons
    // are freed first.
    FreeCaptionButtons();
    if (!frame_.SkinData) return;
    for (const auto& element : frame_.SkinData->SysButtons)
        if (element) buttons_.push_back(new TWinSysButton(&frame_, element.get()));
}

void TCaptionBar::FreeCaptionButtons() {
    // Cleared first because current_ may point at a button that is about to be deleted.
    current_ = nullptr;
    for (TWinSysButton* button : buttons_) {
        // Each button is detached from its owner before it is deleted.
        button->Owner = nullptr;
        delete button;
    }
    buttons_.clear();
}

void TCaptionBar::DrawCaptionButtons(HDC titleDc) {
    RECT window;
    GetWindowRect(frame_.Handle, &window);
    UpdateCaptionButtons(window.right - window.left);
    for (TWinSysButton* button : buttons_) {
        if (!button->Visible || button->FrameSize().cx <= 0) continue;
        // Every button is drawn in its normal state; pressed and hot looks come only from mouse
        // handling.
        button->State = NCStateNormal;
        // The active MDI child's buttons sit in the menu bar, drawn in their first frame.
        if (button->Element->Visibility == VisibilityMenuBar)
            button->DrawTo(titleDc, 1);
        else
            button->DrawTo(titleDc, ButtonTitleFrame(frame_.Active, button->Enabled, button->Element->FrameCount));
    }
    // The first mouse move after a paint makes the button under the mouse hot again.
    current_ = nullptr;
}

bool TCaptionBar::CaptionMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    TWinSkinForm& f = frame_;
    result = 0;
    const POINT at = WindowPointOf(lParam);
    // Caption buttons win over menu-bar items at the same point; bar items are checked only when
    // no button is hit.
    TWinSysButton* button = CaptionButtonAt(at);
    if (!button && f.MenuBar)
        if (TMenuBtn* item = f.MenuBar->ItemAt(at)) return BarItemMouseMessage(*item, msg);
    switch (msg) {
    case WM_NCMOUSEMOVE:
        // In an inactive window moves are consumed but nothing becomes hot.
        if (!f.Active) return true;
        if (button) {
            // While a button is held down, no other button takes over: releasing there must not act.
            const bool held = current_ && current_ != button && current_->State == NCStatePressed &&
                              GetKeyState(VK_LBUTTON) < 0;
            if (!held) button->MouseMove();
            return true;
        }
        if (current_) {
            current_->MouseLeave();
            current_ = nullptr;
        }
        // Returning false leaves the move to default processing.
        return false;
    case WM_NCLBUTTONDOWN:
        if (button) {
            if (!f.Active) SetForegroundWindow(f.Handle);
            button->MouseDown();
            return true;
        }
        if (f.ShowState == ssMaximized && f.Active && wParam == HTCAPTION) {
            // A maximized window cannot be dragged by its caption.
            result = f.Default(msg, HTMENU, lParam);
            return true;
        }
        return false;
    case WM_NCLBUTTONUP:
        // A release off every button goes to default processing; a release on a button other than
        // the pressed one is consumed without acting.
        if (!button) return false;
        if (button == current_) {
            button->MouseUp();
            RunButtonAction(button, ScreenPointOf(lParam));
        }
        return true;
    case WM_NCLBUTTONDBLCLK:
        if (button) {
            if (button->ShowsIcon())
                CloseWindow(WM_SYSCOMMAND);
            else
                button->MouseDown(); // the second click of a quick pair: its release acts again
            return true;
        }
        // A double-click on the caption restores a minimized or maximized window; otherwise it
        // maximizes only when the window has a maximize box.
        if (f.ShowState != ssNormal) {
            RestoreWindow();
            return true;
        }
        if (f.CaptionBoxes & cbMaximize) {
            ToggleMaximize();
            return true;
        }
        return false;
    case WM_NCRBUTTONDOWN:
        // A right-click on the caption opens the skinned system menu, except for an MDI child.
        if (wParam == HTCAPTION && !IsMdiChild(f)) {
            SystemMenuAt(ScreenPointOf(lParam));
            return true;
        }
        return false;
    default: return false;
    }
}

// Returns true only when a key-menu command was taken over; the other commands just update the
// painter's show state and return false, so default processing still carries them out.
bool TCaptionBar::CaptionSysCommand(WPARAM wParam, LPARAM lParam) {
    TWinSkinForm& f = frame_;
    switch (SysCommandId(static_cast<unsigned>(wParam))) {
    case ScKeyMenu:
        // For SC_KEYMENU, lParam holds the character pressed with Alt; the window's own menu bar
        // is tried first.
        if (OpenBarItemForKey(f, static_cast<wchar_t>(lParam))) return true;
        // An MDI child's keys reach the frame's menu bar (its own system menu keeps Alt+Space and Alt+-).
        if (IsMdiChild(f) && lParam != ' ' && lParam != '-')
            if (TWinSkinForm* frame = FramePainterOf(GetAncestor(f.Handle, GA_ROOT));
                frame && frame != &f && OpenBarItemForKey(*frame, static_cast<wchar_t>(lParam)))
                return true;
        // Alt+Space opens the menu at the client origin in screen coordinates, unless a menu loop
        // is already running.
        if (lParam == ' ' && !inMenuLoop_) {
            POINT origin{0, 0};
            ClientToScreen(f.Handle, &origin);
            if (SkinManager) SkinManager->popupKind = 2;
            OpenSystemMenu(origin);
            return true;
        }
        break;
    case ScMinimize:
        f.PainterSetShowState(ssMinimized);
        if (IsMdiChild(f)) f.SetCaptionStyle(true);
        break;
    case ScMaximize:
        f.PainterSetShowState(ssMaximized);
        // However the child is maximized (button, menu, keyboard), the other children let go of their regions.
        if (IsMdiChild(f) && SkinManager) SkinManager->SetMdiMaximized(true);
        break;
    case ScRestore:
        f.PainterSetShowState(ssNormal);
        if (IsMdiChild(f)) {
            f.SetCaptionStyle(false);
            if (SkinManager) SkinManager->SetMdiMaximized(false);
        }
        break;
    default: break;
    }
    return false;
}

void TCaptionBar::StartHoverTimer() {
    // Any earlier timer is replaced. The new one starts disabled at a 250 ms interval, and
    // SetHoverTimer turns it on; before this call SetHoverTimer does nothing.
    hoverTimer_ = std::make_unique<TTimer>(nullptr);
    hoverTimer_->SetEnabled(false);
    hoverTimer_->SetInterval(250);
    hoverTimer_->OnTimer = [this](TObject*) { TrackHover(); };
}

void TCaptionBar::SetHoverTimer(bool on) {
    if (hoverTimer_) hoverTimer_->SetEnabled(on);
}

// A leave notification can go missing (the cursor warped away, a capture elsewhere): what is still hot
// where the cursor no longer is goes back to normal.
void TCaptionBar::TrackHover() {
    // Skipped during a menu loop, since the popup holds the mouse then.
    if (inMenuLoop_) return;
    POINT cursor;
    if (!GetCursorPos(&cursor)) return;
    if (current_) {
        RECT window;
        GetWindowRect(frame_.Handle, &window);
        // Converted to window coordinates, because button rectangles are kept that way.
        const POINT p{cursor.x - window.left, cursor.y - window.top};
        if (!PtInRect(&current_->Rect, p)) {
            current_->MouseLeave();
            current_ = nullptr;
        }
    }
    // A framework control has the framework's own mouse-leave tracking; a raw window's control has only ours.
    if (!frame_.Form) frame_.ReleasePainterHoverAway(cursor);
}

void TCaptionBar::SetCurrentObject(TNCObject* object) { current_ = object; }

void TCaptionBar::ForgetCurrentObject() { current_ = nullptr; }

void TCaptionBar::ReleaseCurrentObject(const TNCObject* object) {
    if (current_ == object) current_ = nullptr;
}

void TCaptionBar::ForgetCurrentBarItem() {
    // Cleared only when the current object is a menu-bar item; a hot caption button stays current.
    if (dynamic_cast<TMenuBtn*>(current_)) current_ = nullptr;
}

void TCaptionBar::FreeSystemMenu() { systemMenu_.reset(); }

// --- The title composition -------------------------------------------------------------------------------

void TCaptionBar::LoadIconBitmap() {
    const HWND window = frame_.Handle;
    const int w = iconBitmap_->Width(), h = iconBitmap_->Height();
    HDC dc = iconBitmap_->Canvas()->Handle();
    RECT all{0, 0, w, h};
    // The bitmap is first filled with SkinKeyColour, so pixels the icon leaves uncovered keep that
    // colour.
    HBRUSH key = CreateSolidBrush(SkinKeyColour);
    FillRect(dc, &all, key);
    DeleteObject(key);
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    // Falls back to the big icon, scaled to the small-icon size; smallIcon_ records whichever was
    // found, or null.
    if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    smallIcon_ = icon;
    if (icon) DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
}

void TCaptionBar::DrawCaption(HDC dc, int titleWidth, int titleHeight) {
    const TWinSkinForm& f = frame_;
    const TSkinData* skin = f.SkinData;
    const TDataSkinTitle* title = skin ? skin->Title.get() : nullptr;
    const std::wstring text = CaptionPrefix + ReadWindowText(f.Handle) + CaptionSuffix;
    HGDIOBJ oldFont = SelectObject(dc, font_->Handle());
    SetBkMode(dc, TRANSPARENT);
    const TSkinColors& colours = skin->SkinColors;
    SetTextColor(dc, ColorToRGB(f.Active ? colours.TitleTextActive : colours.TitleTextNoActive));
    RECT measured{0, 0, 0, 0};
    // DT_CALCRECT only measures the padded text into measured; nothing is drawn here.
    DrawTextW(dc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_NOCLIP);

    TCaptionFacts facts;
    facts.titleWidth = titleWidth;
    facts.titleHeight = titleHeight;
    facts.textWidth = measured.right - measured.left;
    facts.textHeight = measured.bottom - measured.top;
    // Without a title element, the shift, clip, alignment and back margins keep TCaptionFacts'
    // defaults.
    if (title) {
        facts.textShift = title->LeftWidth;
        facts.textShiftVert = title->TopHeight;
        facts.textRightClip = title->RightWidth;
        facts.textAlignment = title->TextAlignment;
        facts.backLeft = title->TextBackLeft;
        facts.backRight = title->TextBackRight;
    }
    facts.rightToLeft = f.RightToLeft;
    facts.highBitStyle = (f.Style & 0x80000000u) != 0;
    facts.rightButtonsLeft = rightButtonsLeft_;
    facts.dialogBorder = f.BorderKind == bkDialog;
    const TFrameRect place = PlaceCaptionText(facts);
    // The placed rectangle is kept for the next UpdateCaptionButtons, which uses its left and
    // right edges.
    captionTextRect_ = ToRect(place);

    if (title && title->HasImage()) {
        // The title image is painted only across the span the text was placed in, with backLeft
        // and backRight as its side margins; the last argument but one depends on whether the
        // window is active.
        PaintThreeSlice(dc, RECT{place.left, 0, place.right, titleHeight}, ImageOf(title->Bitmap.get()), true, true, 2,
                        f.Active ? 1 : 2, GeoMargins{facts.backLeft, 0, facts.backRight, 0});
    }
    // The text is inset by the back margins; if nothing is left, it is not drawn, and overlong
    // text ends in an ellipsis.
    RECT textRect{place.left + facts.backLeft, place.top, place.right - facts.backRight, place.bottom};
    if (textRect.right > textRect.left)
        DrawTextW(dc, text.c_str(), int(text.size()), &textRect,
                  DT_SINGLELINE | DT_END_ELLIPSIS | (f.RightToLeft ? DT_RIGHT : 0));
    SelectObject(dc, oldFont);
}
