/*
 * Replaces the system scroll bars of windowed controls with skinned TWScrollbar windows, and
 * paints size boxes and grips in the skin's colours. TSkinScrollbar binds to a control, creates a
 * vertical bar and, unless FSingleBar is set, a horizontal one, and then takes over the control's
 * window procedure. From then on, BeforeMessage and AfterMessage keep the bars in step with the
 * control's size, visibility, enabled state and scroll requests. TSkinScrollbarH does the same for
 * a bare window handle, and TSkinScControl covers a scroll bar control with a single bar. Unskin
 * restores what attaching changed and frees the bars unless the life state is lsDestroyed.
 */
#include "skin/controls/SkinScrollbars.h"

#include <commctrl.h>

#include "runtime/StdCtrls.h"
#include "skin/controls/PainterFactory.h"
#include "skin/controls/ScrollBarGeometry.h"
#include "skin/data/AsciiCase.h"
#include "skin/data/SkinBitmapOps.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/SkinMessages.h"
#include "skin/window/WinSkinForm.h"

#include <algorithm>

namespace {

// Where the client area starts inside the window rectangle.
POINT ClientOffset(HWND window) {
    // GetWindowRect gives the whole window, frame included, in screen coordinates. Mapping client
    // (0,0) to the screen and subtracting gives the frame thickness. For example, a window left
    // edge of 100 and a client origin of 104 give x = 4.
    RECT w{};
    POINT origin{0, 0};
    GetWindowRect(window, &w);
    ClientToScreen(window, &origin);
    return {origin.x - w.left, origin.y - w.top};
}

// Fills the square between two shown bars with the skin's face colour. The bars' rectangles are in the
// covered window's client coordinates; `grow` widens the square towards the bottom right.
void FillCorner(HWND window, HDC dc, const TWScrollbar& horz, const TWScrollbar& vert, TColor face, int leftTopShift) {
    const POINT at = ClientOffset(window);
    // The square takes the vertical bar's columns and the horizontal bar's rows. For example, a
    // vertical bar spanning 200–217 and a horizontal bar at rows 150–167 give 200,150–217,167,
    // which the client offset then moves so it is measured from the window's top left.
    RECT corner{vert.FBarRect.left + leftTopShift, horz.FBarRect.top + leftTopShift, vert.FBarRect.right,
                horz.FBarRect.bottom};
    OffsetRect(&corner, at.x, at.y);
    FillColour(dc, corner, face);
}

// Each bar is created without an owner; the painter holds it alone through the unique_ptr, so
// resetting the pointer frees the bar.
std::unique_ptr<TWScrollbar> NewBar() { return std::make_unique<TWScrollbar>(nullptr); }

// Stores what a painter of a windowed control keeps; false when the control has no window of its own or the
// painter is attached already.
bool BindControl(TSkinControl& p, TControl* control, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    // Only fills in fields. The callers set FAttached after they finish, so a second attach to an
    // already bound painter stops here.
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (p.FAttached || !windowed) return false;
    p.FSkinData = skinData;
    p.FFormSkin = formSkin;
    p.FCanvas = canvas;
    p.FControl = control;
    p.FHandle = windowed->Handle();
    p.FUnicode = IsWindowUnicode(p.FHandle) != FALSE;
    return true;
}

} // namespace

// --- TSkinScrollbar --------------------------------------------------------------------------------------

const TClassInfo& TSkinScrollbar::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinScrollbar, TSkinControl>("TSkinScrollbar").Register();
    return info;
}

TSkinScrollbar::TSkinScrollbar(TComponent* owner) : TSkinControl(owner) {}

TSkinScrollbar::~TSkinScrollbar() = default;

// The canvas argument is ignored, and none is bound. The order is: bind and register, decide the
// border, recolour, create the bars, and only then take the window procedure.
void TSkinScrollbar::AttachScrollbars(TControl* control, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas*) {
    if (!BindControl(*this, control, skinData, formSkin, nullptr)) return;
    AddToPainters();

    // A missing BorderStyle property reads as "", which is not "bsnone", so such a control gets
    // the border. The comparison ignores case.
    FDrawBorder = LowerAscii(GetEnumProp(control, "BorderStyle").value_or("")) != "bsnone";
    if (control->ClassName() == "TImageScrollBox" || FNoMouseDown) FDrawBorder = false;

    // Only controls with a FixedColor property are recoloured. The old value is kept so Unskin can
    // put it back, and SkinChanged reapplies the new skin's face colour.
    if (std::optional<int64_t> fixed = GetOrdProp(control, "FixedColor")) {
        savedFixedColor_ = TColor(*fixed);
        fixedColorChanged_ = true;
        FRecolour = true;
        SetOrdProp(control, "FixedColor", int64_t(skinData->SkinColors.ButtonFace));
    }

    // With FSingleBar set, FHorzBar stays null, which is why every later use checks it first.
    if (!FSingleBar) {
        FHorzBar = NewBar();
        FHorzBar->Setup(this, skinData, control, TWScrollbar::kHorz);
    }
    FVertBar = NewBar();
    FVertBar->Setup(this, skinData, control, TWScrollbar::kVert);
    // The bars start with the control's enabled state; CM_ENABLEDCHANGED keeps them in step
    // afterwards.
    for (TWScrollbar* bar : {FHorzBar.get(), FVertBar.get()})
        if (bar && bar->HandleAllocated()) EnableWindow(bar->Handle(), control->Enabled());
    if (!control->Visible()) HideBars();

    // From here on, the painter's BeforeMessage and AfterMessage see the control's messages.
    TakeWindowProc(control);
    FAttached = true;
    FLifeState = lsAttached;
}

void TSkinScrollbar::PlaceBars() {
    if (FHorzBar) FHorzBar->Place();
    if (FVertBar) FVertBar->Place();
}

void TSkinScrollbar::HideBars() {
    if (FHorzBar) FHorzBar->HideBar();
    if (FVertBar) FVertBar->HideBar();
}

// Draws a two-pixel frame in window coordinates: an outer ring in the shadow colour and an inner
// ring in the face colour. For a 120×80 window these are 0,0–120,80 and 1,1–119,79. Both brushes
// are created and deleted on each call.
void TSkinScrollbar::DrawBorder(HDC dc) {
    RECT r;
    if (!GetWindowRect(FHandle, &r)) return;
    OffsetRect(&r, -r.left, -r.top);
    HBRUSH shadow = CreateSolidBrush(ColorToRGB(FSkinData->SkinColors.ButtonShadow));
    HBRUSH face = CreateSolidBrush(ColorToRGB(FSkinData->SkinColors.ButtonFace));
    FrameRect(dc, &r, shadow);
    InflateRect(&r, -1, -1);
    FrameRect(dc, &r, face);
    DeleteObject(shadow);
    DeleteObject(face);
}

void TSkinScrollbar::ForwardTracking(TMessage& m) {
    // The system's scroll tracking runs inside; the control, and this painter with it, may be freed there.
    const TAliveWatch alive = FLiveness.Watch();
    CallPrevious(m);
    if (!alive) return;
    // Tracking has ended by the time the previous procedure returns, so no part of either bar
    // stays highlighted.
    if (FHorzBar) FHorzBar->SetHotPart(spNone);
    if (FVertBar) FVertBar->SetHotPart(spNone);
}

bool TSkinScrollbar::BeforeMessage(TMessage& m) {
    switch (m.Msg) {
    // The control draws its own non-client area first, and the border is drawn over it. Returning
    // false stops the message from being delivered a second time, since CallPrevious already
    // passed it on.
    case WM_NCPAINT:
        if (!FDrawBorder) break;
        CallPrevious(m);
        if (HDC dc = GetWindowDC(FHandle)) {
            DrawBorder(dc);
            ReleaseDC(FHandle, dc);
        }
        return false;
    case WM_NCLBUTTONDOWN:
        // Only clicks on the system scroll bar areas are forwarded this way; other non-client
        // clicks go to the base class.
        if (m.WParam == HTHSCROLL || m.WParam == HTVSCROLL) {
            ForwardTracking(m);
            return false;
        }
        break;
    default: break;
    }
    return TSkinControl::BeforeMessage(m);
}

// Runs after the control has handled the message, so positions and scroll states are already up to
// date.
void TSkinScrollbar::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: PlaceBars(); return;
    case WM_HSCROLL:
        // The low word of WParam is the scroll request code, and the bar uses it as its
        // highlighted part.
        if (FHorzBar) FHorzBar->SetHotPart(LOWORD(m.WParam));
        return;
    case WM_VSCROLL:
        if (FVertBar) FVertBar->SetHotPart(LOWORD(m.WParam));
        return;
    case WM_MOUSEWHEEL:
        for (TWScrollbar* bar : {FHorzBar.get(), FVertBar.get()})
            if (bar && bar->Shown()) InvalidateRect(bar->Handle(), nullptr, FALSE);
        return;
    case CM_VISIBLECHANGED:
        // A nonzero WParam means the control became visible.
        if (m.WParam) PlaceBars();
        else HideBars();
        return;
    case CM_ENABLEDCHANGED:
        for (TWScrollbar* bar : {FHorzBar.get(), FVertBar.get()})
            if (bar && bar->HandleAllocated()) EnableWindow(bar->Handle(), FControl->Enabled());
        // Unlike the other cases, this one also lets the base class handle the message.
        break;
    case CM_RECREATEWND:
        // The window this painter served is gone; the frame painter replaces the painter (found by that
        // window) by a new one on the new window.
        if (FFormSkin && FFormSkin->Handle)
            PostMessageW(FFormSkin->Handle, WM_SKIN_REBUILDSCROLL, reinterpret_cast<WPARAM>(FHandle), 0);
        return;
    case WM_SKIN_PAINTDC:
        // The message is answered only when it carries the tag in LParam. WParam is drawn on only
        // if it really is a device context, and the tag in Result confirms the handling.
        if (m.LParam == SkinMessageTag) {
            if (GetObjectType(reinterpret_cast<HGDIOBJ>(m.WParam)) == OBJ_DC) DrawBorder(reinterpret_cast<HDC>(m.WParam));
            m.Result = SkinMessageTag;
            return;
        }
        break;
    default: break;
    }
    TSkinControl::AfterMessage(m);
}

// The bars are separate windows and paint themselves. A shown bar is invalidated, and a hidden bar
// whose scroll-bar style is set in the window is placed so it appears.
void TSkinScrollbar::DrawSkin(HDC dc, const RECT&) {
    const LONG style = GetWindowLongW(FHandle, GWL_STYLE);
    if (FHorzBar) {
        if (FHorzBar->Shown()) InvalidateRect(FHorzBar->Handle(), nullptr, FALSE);
        else if (style & WS_HSCROLL) FHorzBar->Place();
    }
    if (FVertBar) {
        if (FVertBar->Shown()) InvalidateRect(FVertBar->Handle(), nullptr, FALSE);
        else if (style & WS_VSCROLL) FVertBar->Place();
    }
    // The corner square is filled only when both bars exist and are shown.
    if (FHorzBar && FVertBar && FHorzBar->Shown() && FVertBar->Shown())
        FillCorner(FHandle, dc, *FHorzBar, *FVertBar, FSkinData->SkinColors.ButtonFace, 0);
}

void TSkinScrollbar::Unskin() {
    // FixedColor is restored before the base unskins, while FControl is still known. The flag is
    // cleared so a second Unskin does not restore it again.
    if (fixedColorChanged_ && FControl) SetOrdProp(FControl, "FixedColor", int64_t(savedFixedColor_));
    fixedColorChanged_ = false;
    TSkinControl::Unskin();
    if (FLifeState != lsDestroyed) {
        FHorzBar.reset();
        FVertBar.reset();
    }
}

void TSkinScrollbar::SkinChanged() {
    // A skin change reapplies the new skin's button face to a recoloured FixedColor.
    if (fixedColorChanged_ && FControl) SetOrdProp(FControl, "FixedColor", int64_t(FSkinData->SkinColors.ButtonFace));
    TSkinControl::SkinChanged();
}

// --- TSkinListView ---------------------------------------------------------------------------------------

const TClassInfo& TSkinListView::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinListView, TSkinScrollbar>("TSkinListView").Register();
    return info;
}

// A list view also gets a header painter on its header window, made by the painter factory. When
// the view has no header, only the bars are skinned.
void TSkinListView::AttachScrollbars(TControl* control, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    TSkinScrollbar::AttachScrollbars(control, skinData, formSkin, canvas);
    if (!FHandle) return;
    auto header = reinterpret_cast<HWND>(SendMessageW(FHandle, LVM_GETHEADER, 0, 0));
    if (!header) return;
    TPainterChoice choice;
    choice.Kind = TPainterKind::Header;
    choice.Attach = TAttachMode::Window;
    FHeader = CreatePainter(choice, TPainterTarget{nullptr, header, formSkin, skinData, canvas});
}

// --- TSkinScrollbarH -------------------------------------------------------------------------------------

const TClassInfo& TSkinScrollbarH::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinScrollbarH, TSkinControl>("TSkinScrollbarH").Register();
    return info;
}

TSkinScrollbarH::TSkinScrollbarH(TComponent* owner) : TSkinControl(owner) {}
TSkinScrollbarH::~TSkinScrollbarH() = default;

// Both bars are created for the raw window before the base class attaches the window itself.
void TSkinScrollbarH::AttachWindow(HWND window, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    FHorzBar = NewBar();
    FHorzBar->Setup(this, skinData, window, TWScrollbar::kHorz);
    FVertBar = NewBar();
    FVertBar->Setup(this, skinData, window, TWScrollbar::kVert);
    TSkinControl::AttachWindow(window, skinData, formSkin, canvas);
}

void TSkinScrollbarH::AfterMessage(TMessage& m) {
    // On every message, a hidden window hides its vertical bar; the horizontal bar is left as it
    // is.
    if (!IsWindowVisible(FHandle) && FVertBar) FVertBar->HideBar();
    switch (m.Msg) {
    case WM_SIZE:
    // Both a resize and a non-client repaint re-place both bars and redraw the painter.
    case WM_NCPAINT:
        if (FHorzBar) FHorzBar->Place();
        if (FVertBar) FVertBar->Place();
        Redraw();
        return;
    case WM_HSCROLL:
        if (FHorzBar) FHorzBar->SetHotPart(LOWORD(m.WParam));
        return;
    case WM_VSCROLL:
        if (FVertBar) FVertBar->SetHotPart(LOWORD(m.WParam));
        return;
    default: break;
    }
    TSkinControl::AfterMessage(m);
}

void TSkinScrollbarH::DrawSkin(HDC dc, const RECT&) {
    // Shown bars repaint themselves, and the square between two shown bars gets the face colour.
    for (TWScrollbar* bar : {FHorzBar.get(), FVertBar.get()})
        if (bar && bar->Shown()) InvalidateRect(bar->Handle(), nullptr, FALSE);
    if (FHorzBar && FVertBar && FHorzBar->Shown() && FVertBar->Shown())
        FillCorner(FHandle, dc, *FHorzBar, *FVertBar, FSkinData->SkinColors.ButtonFace, 0);
}

void TSkinScrollbarH::Unskin() {
    TSkinControl::Unskin();
    if (FLifeState != lsDestroyed) {
        FHorzBar.reset();
        FVertBar.reset();
    }
}

// --- TSkinScControl --------------------------------------------------------------------------------------

const TClassInfo& TSkinScControl::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinScControl, TSkinControl>("TSkinScControl").Register();
    return info;
}

TSkinScControl::TSkinScControl(TComponent* owner) : TSkinControl(owner) {}
TSkinScControl::~TSkinScControl() = default;

// The control is itself a scroll bar, so it gets a single bar of the kControl kind, hidden at once
// if the control is invisible.
void TSkinScControl::AttachScControl(TControl* control, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    if (!BindControl(*this, control, skinData, formSkin, canvas)) return;
    AddToPainters();
    FBar = NewBar();
    FBar->Setup(this, skinData, control, TWScrollbar::kControl);
    if (!control->Visible()) FBar->HideBar();
    TakeWindowProc(control);
    FAttached = true;
    FLifeState = lsAttached;
}

bool TSkinScControl::BeforeMessage(TMessage& m) {
    if (m.Msg == WM_LBUTTONDOWN) {
        // The control's own tracking loop runs inside; it may end with the control.
        const TAliveWatch alive = FLiveness.Watch();
        CallPrevious(m);
        // The hot part is cleared only if the painter survived the tracking loop.
        if (alive && FBar) FBar->SetHotPart(spNone);
        return false;
    }
    return TSkinControl::BeforeMessage(m);
}

void TSkinScControl::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_WINDOWPOSCHANGED:
        if (FBar) FBar->Place();
        return;
    case WM_NCPAINT:
        // The handle is read again from the control, so the painter follows the control's current
        // window.
        if (auto* windowed = dynamic_cast<TWinControl*>(FControl)) FHandle = windowed->Handle();
        if (FBar) FBar->Place();
        return;
    // These messages change the position or range, so the bar is repainted to show the new state.
    case SBM_SETSCROLLINFO:
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case CN_HSCROLL:
    case CN_VSCROLL:
        if (FBar && FBar->HandleAllocated()) InvalidateRect(FBar->Handle(), nullptr, FALSE);
        return;
    case CM_VISIBLECHANGED:
        if (!FBar) return;
        // A nonzero WParam means the control became visible.
        if (m.WParam) FBar->Place();
        else FBar->HideBar();
        return;
    default: break;
    }
    TSkinControl::AfterMessage(m);
}

void TSkinScControl::DrawSkin(HDC, const RECT&) {
    if (FBar && FBar->HandleAllocated()) InvalidateRect(FBar->Handle(), nullptr, FALSE);
}

void TSkinScControl::Unskin() {
    TSkinControl::Unskin();
    if (FLifeState != lsDestroyed) FBar.reset();
}

// --- TSkinSizer ------------------------------------------------------------------------------------------

const TClassInfo& TSkinSizer::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinSizer, TSkinControl>("TSkinSizer").Register();
    return info;
}

bool TSkinSizer::BeforeMessage(TMessage& m) {
    // Only a size box or grip is ours to paint; a plain scroll-bar control keeps the system's drawing.
    if (m.Msg == WM_PAINT && (GetWindowLongW(FHandle, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP))) {
        PAINTSTRUCT ps;
        // A device context passed in WParam is drawn on directly. Otherwise BeginPaint supplies
        // one, and only in that case is EndPaint called.
        HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : BeginPaint(FHandle, &ps);
        RECT r;
        GetClientRect(FHandle, &r);
        DrawSkin(dc, r);
        if (!m.WParam) EndPaint(FHandle, &ps);
        m.Result = 0;
        return false;
    }
    // A result of 1 reports the background as erased, since DrawSkin fills the whole client area
    // itself.
    if (m.Msg == WM_ERASEBKGND && (GetWindowLongW(FHandle, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP))) {
        m.Result = 1;
        return false;
    }
    return TSkinControl::BeforeMessage(m);
}

// Without skin data nothing is drawn. A plain size box only gets the face colour; the ridges are
// drawn only for a grip.
void TSkinSizer::DrawSkin(HDC dc, const RECT& rect) {
    if (!FSkinData) return;
    FillColour(dc, rect, FSkinData->SkinColors.ButtonFace);
    if (!(GetWindowLongW(FHandle, GWL_STYLE) & SBS_SIZEGRIP)) return;
    // Three diagonal ridges in the bottom-right corner: a light line beside two shadow lines each.
    HPEN light = CreatePen(PS_SOLID, 1, ColorToRGB(FSkinData->SkinColors.ButtonHilight));
    HPEN shadow = CreatePen(PS_SOLID, 1, ColorToRGB(FSkinData->SkinColors.ButtonShadow));
    HGDIOBJ old = SelectObject(dc, shadow);
    const int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    for (int ridge = 0; ridge < 3; ++ridge) {
        for (int line = 0; line < 3; ++line) {
            // The distance d measures each line back from the corner. For size 16 the lines are
            // 14, 13, 12; then 10, 9, 8; then 6, 5, 4, with every third line light. Lines with d ≤
            // 0 are skipped, so a tiny box draws fewer lines.
            const int d = size - 2 - ridge * 4 - line;
            if (d <= 0) continue;
            SelectObject(dc, line == 2 ? light : shadow);
            MoveToEx(dc, rect.right - d, rect.bottom - 1, nullptr);
            LineTo(dc, rect.right, rect.bottom - 1 - d);
        }
    }
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(shadow);
}
