/*
 * Draws borders for edits, combo boxes and date-time pickers. TSkinEdit draws a shadow-and-white
 * outline and attaches a TSkinUpDown painter to a spin child. TSkinComBox subclasses a combo's
 * edit child, creates painters for its list, tracks hot and pressed over the drop button and draws
 * that button from skin strips in one of three styles. TSkinDateTime covers the picker's own
 * button with a TArrowButton child that passes clicks on. Painters created here are registered
 * with FreeNotification so the stored pointers are cleared when they are freed.
 */
#include "skin/controls/SkinEdits.h"

#include "runtime/Graphics.h"
#include "runtime/SysUtils.h"
#include "skin/controls/EditRules.h"
#include "skin/controls/SkinProgress.h"
#include "skin/data/SkinBitmapOps.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"

#include <windowsx.h>

namespace {

RECT ToRect(const GeoRect& g) { return {g.left, g.top, g.right, g.bottom}; }

bool HasImage(const TDataSkinObject* e) { return e && e->HasImage(); }

// Falls back to the system shadow colour when there is no skin data.
TColor Shadow(const TSkinData* d) { return d ? d->SkinColors.ButtonShadow : clBtnShadow; }

// Draws a one-pixel frame in the colour and deletes its brush at once.
void Outline(HDC dc, const RECT& r, TColor colour) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(colour));
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

SIZE ClientSize(HWND window) {
    RECT c{};
    GetClientRect(window, &c);
    return {c.right - c.left, c.bottom - c.top};
}

std::string ClassNameOf(HWND window) {
    wchar_t name[101] = {};
    GetClassNameW(window, name, 100);
    return AnsiFromWide(name);
}

} // namespace

// --- TSkinEdit ------------------------------------------------------------------------------------------------

const TClassInfo& TSkinEdit::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinEdit, TSkinControl>("TSkinEdit").Register();
    return info;
}

TSkinEdit::~TSkinEdit() = default;

void TSkinEdit::Notification(TComponent* component, TOperation operation) {
    TSkinControl::Notification(component, operation);
    // Clears the stored spin painter when it is freed.
    if (operation == opRemove && component == FUpDown) FUpDown = nullptr;
}

void TSkinEdit::FindSpinButton() {
    for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsSpinButtonClass(ClassNameOf(child))) continue;
        // A spin button that already has its painter keeps it: one painter per window.
        if (SendMessageW(child, WM_SKIN_QUERY, 0, 0) == 1) return;
        // The spin painter belongs to the control's owner when there is one, else to this
        // painter's owner.
        TComponent* owner = FControl && FControl->Owner() ? FControl->Owner() : Owner();
        auto* painter = new TSkinUpDown(owner);
        painter->FInEdit = true;
        // FreeNotification lets Notification clear FUpDown when the spin painter goes away.
        FreeNotification(painter);
        FUpDown = painter;
        painter->AttachWindow(child, FSkinData, FFormSkin, FCanvas);
        return;
    }
}

void TSkinEdit::DrawSkin(HDC dc, const RECT& r) {
    // The spin search runs only when the skin covers spin buttons, and repeats on each paint until
    // one is found.
    if (FSkinData && InSet(FSkinData->SkinControls, xcSpin) && !FUpDown) FindSpinButton();
    const SIZE client = ClientSize(FHandle);
    if (!EditHasBorder(r.right - r.left, r.bottom - r.top, client.cx, client.cy)) return;
    // A shadow outline on the outside, then two white rings inward.
    RECT box = r;
    Outline(dc, box, Shadow(FSkinData));
    for (int i = 0; i < 2; ++i) {
        InflateRect(&box, -1, -1);
        Outline(dc, box, clWhite);
    }
}

void TSkinEdit::PrintBorder(HDC given) {
    RECT window{};
    if (!GetWindowRect(FHandle, &window)) return;
    // The window rectangle is moved to 0,0 to match window-DC coordinates.
    OffsetRect(&window, -window.left, -window.top);
    const SIZE client = ClientSize(FHandle);
    if (!EditPrintsBorder(window.right, window.bottom, client.cx, client.cy)) return;
    // A given DC is used as it is; one fetched here is released at the end.
    HDC dc = given ? given : GetWindowDC(FHandle);
    if (!dc) return;
    RECT inner = window;
    InflateRect(&inner, -1, -1);
    // The inner ring uses whatever brush the DC has selected.
    FrameRect(dc, &inner, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    Outline(dc, window, Shadow(FSkinData));
    if (!given) ReleaseDC(FHandle, dc);
}

void TSkinEdit::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT: PaintWhole(reinterpret_cast<HDC>(m.WParam)); break;
    case WM_NCPAINT: PaintWhole(nullptr); break; // the system's border was just drawn again
    case WM_PRINT: PrintBorder(reinterpret_cast<HDC>(m.WParam)); break;
    case WM_SKIN_PAINTCLIENT:
        // Only messages carrying SkinMessageTag are answered; a DC in WParam is painted through
        // the original window procedure, and the tag is returned as the reply.
        if (m.LParam != SkinMessageTag) break;
        if (m.WParam) {
            TMessage paint{WM_PAINT, m.WParam, 0, 0};
            CallPrevious(paint);
        }
        m.Result = SkinMessageTag;
        break;
    default: TSkinControl::AfterMessage(m); break;
    }
}

// --- TSkinComBox: the edit child's subclassing ---------------------------------------------------------------

void TSkinComBox::SubclassEdit() {
    // The edit child is subclassed only once.
    if (FEditLink.Attached()) return;
    HWND edit = GetWindow(FHandle, GW_CHILD);
    // Only a first child of class "Edit" is taken.
    if (!edit || ClassNameOf(edit) != "Edit") return;
    const bool linked = FEditLink.Attach(edit, [this](TMessage& m) {
        if (m.Msg == WM_NCDESTROY) { // the edit goes first (before its combo): its subclassing goes with it
            EditDestroyed();
            FEditLink.CallNext(m);
            return;
        }
        const TAliveWatch alive = FLiveness.Watch();
        FEditLink.CallNext(m);
        // The painter may have let go, or the edit have been destroyed, while the edit handled the message.
        if (alive && FEditLink.Attached()) EditMessage(m.Msg);
    });
    // FEditWindow is set only when subclassing succeeded.
    if (linked) FEditWindow = edit;
}

void TSkinComBox::RestoreEdit() {
    FEditLink.Detach();
    FEditWindow = nullptr;
}

void TSkinComBox::EditDestroyed() {
    FEditLink.Detach();
    FEditWindow = nullptr;
}

void TSkinComBox::EditMessage(UINT msg) {
    switch (msg) {
    case WM_PAINT: PaintWhole(nullptr); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        FState |= psPressed;
        Redraw();
        break;
    case WM_LBUTTONUP:
        FState &= ~psPressed;
        Redraw();
        break;
    default: break;
    }
}

// --- TSkinComBox ----------------------------------------------------------------------------------------------

const TClassInfo& TSkinComBox::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinComBox, TSkinControl>("TSkinComBox").Register();
    return info;
}

TSkinComBox::~TSkinComBox() {
    // The edit's subclassing is removed and the list painters freed.
    RestoreEdit();
    FreeListPainters();
}

bool TSkinComBox::ReadComboInfo() {
    const TGetComboBoxInfoProc get = SkinGetComboBoxInfoProc();
    if (!get || !FHandle) return false;
    // cbSize must be set before GetComboBoxInfo is called; with no such procedure, or no window,
    // the call reports failure.
    FComboInfo = {};
    FComboInfo.cbSize = sizeof FComboInfo;
    return get(FHandle, &FComboInfo) != FALSE;
}

void TSkinComBox::Notification(TComponent* component, TOperation operation) {
    TSkinControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FListScroll) FListScroll = nullptr;
    if (component == FListPainter) FListPainter = nullptr;
}

void TSkinComBox::FreeListPainters() {
    for (TSkinControl** slot : {&FListScroll, &FListPainter}) {
        // Each slot is cleared before its painter is deleted; a painter not already destroyed is
        // unskinned first.
        TSkinControl* painter = *slot;
        *slot = nullptr;
        if (!painter) continue;
        if (painter->FLifeState != lsDestroyed) painter->Unskin();
        delete painter;
    }
}

void TSkinComBox::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool recolour, TCanvas* canvas) {
    if (FAttached) return;
    TSkinControl::AttachControl(formSkin, skinData, recolour, canvas);
    // The base attach may fail, and then nothing else is set up.
    if (!FAttached) return;
    FStyle = DWORD(WindowLong(GWL_STYLE));
    FListScroll = nullptr;
    // The low two style bits give the combo type; CBS_DROPDOWN (2) and CBS_DROPDOWNLIST (3) both
    // have bit 2 set, so both get a painter for their popup list.
    if ((FStyle & 3) != CBS_SIMPLE) {
        if ((FStyle & CBS_DROPDOWN) && ReadComboInfo()) {
            FListWindow = FComboInfo.hwndList;
            FListPainter = CreateComboListPainter(this, FListWindow, true, FSkinData, FFormSkin);
            if (FListPainter) FreeNotification(FListPainter);
        }
        SubclassEdit();
        return;
    }
    if (!ReadComboInfo()) return;
    FListWindow = FComboInfo.hwndList;
    const LONG_PTR listStyle = GetWindowLongPtrW(FListWindow, GWL_STYLE);
    const bool popup = (listStyle & WS_POPUP) || GetParent(FListWindow) == GetDesktopWindow();
    // A simple combo gets a list painter only when its list is a child window rather than a popup.
    if (!popup && (listStyle & WS_CHILD)) {
        FListScroll = CreateComboListPainter(this, FListWindow, false, FSkinData, FFormSkin);
        if (FListScroll) FreeNotification(FListScroll);
    }
}

void TSkinComBox::AttachWindow(HWND handle, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    if (FAttached) return;
    TSkinControl::AttachWindow(handle, skinData, formSkin, canvas);
    if (!FAttached) return;
    FStyle = DWORD(WindowLong(GWL_STYLE));
    if ((FStyle & 3) != CBS_SIMPLE) SubclassEdit();
}

void TSkinComBox::Unskin() {
    TSkinControl::Unskin();
    RestoreEdit();
    FreeListPainters();
}

void TSkinComBox::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_SETFOCUS:
    // Focus changes are not passed to the base.
    case WM_KILLFOCUS: break;
    case WM_MOUSEMOVE: {
        const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        const bool enabled = !(WindowLong(GWL_STYLE) & WS_DISABLED);
        // Hot only covers FButtonRect, which DrawSkin keeps up to date; a move over the text area
        // clears it.
        const bool inside = PtInRect(&FButtonRect, p) != FALSE;
        if ((FState & psHot) && !inside && enabled) {
            FState &= ~psHot;
            Redraw();
        } else if (!(FState & psHot) && inside && enabled) {
            FState |= psHot;
            SkinTrackMouseLeave(FHandle); // bare windows hear of the leave this way
            Redraw();
        }
        break;
    }
    case WM_DRAWITEM:
    case WM_NCPAINT: Redraw(); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        FState |= psPressed;
        Redraw();
        break;
    case WM_LBUTTONUP:
        FState &= ~psPressed;
        Redraw();
        break;
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
        if (FState & psHot) {
            FState &= ~psHot;
            Redraw();
        }
        break;
    default: TSkinControl::AfterMessage(m); break;
    }
}

void TSkinComBox::DrawSkin(HDC dc, const RECT& r) {
    const TSkinData* d = FSkinData;
    const TDataSkinBorder* button = d ? d->ComboButton.get() : nullptr;
    if (!HasImage(button)) return;
    FStyle = DWORD(WindowLong(GWL_STYLE));
    FExStyle = DWORD(WindowLong(GWL_EXSTYLE));
    if (ReadComboInfo()) {
        FButtonRect = FComboInfo.rcButton;
        // A button the system reports as invisible is not drawn.
        if (FComboInfo.stateButton & STATE_SYSTEM_INVISIBLE) return;
    }
    const HWND focus = GetFocus();
    FFocused = focus && (focus == FHandle || focus == FEditWindow);
    FEnabled = !(FStyle & WS_DISABLED);
    const bool onLeft = (FExStyle & WS_EX_LEFTSCROLLBAR) != 0;
    // Focus and hover both show the hot frame.
    const int frame = ComboFrame(FState & psPressed, FFocused || (FState & psHot), FEnabled);
    if (button->Style == 1) {
        DrawSimple(dc, r, frame, onLeft);
        return;
    }
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (button->Style == 2) {
        // Style 2 paints one whole element, using SunkEdge when the button is on the left.
        const TDataSkinObject* whole = onLeft ? d->SunkEdge.get() : button;
        if (!HasImage(whole)) return;
        PaintElement(dc, r, whole->Bitmap.get(), false, false, true, whole->FrameCount, frame,
                     {whole->LeftWidth, whole->TopHeight, whole->RightWidth, whole->BottomHeight});
        return;
    }
    const ComboLayout layout = ComboButtonLayout(width, height, GetSystemMetrics(SM_CXHSCROLL), onLeft);
    const int saved = SaveDC(dc);
    const RECT text = ToRect(layout.textArea);
    // The text area is clipped out so the edit's text is not painted over; RestoreDC drops the
    // clip again.
    ExcludeClipRect(dc, text.left, text.top, text.right, text.bottom);
    if (d->SunkEdge) DrawElement(dc, r, d->SunkEdge->FrameCount, frame, d->SunkEdge.get());
    // A left-side button uses Bitmap2 when it is not empty.
    TBitmap* strip = onLeft && button->Bitmap2 && !IsBitmapEmpty(*button->Bitmap2) ? button->Bitmap2.get()
                                                                                    : button->Bitmap.get();
    const RECT buttonRect = ToRect(layout.button);
    PaintStretchedFrame(dc, buttonRect, strip, true, button->FrameCount, frame);
    // Kept for the mouse-move hit test.
    FButtonRect = buttonRect;
    if (const TDataSkinObject* arrow = d->ExtraImages.get(); HasImage(arrow))
        PaintCentredFrame(dc, ToRect(layout.arrow), arrow->Bitmap.get(), true, arrow->FrameCount, frame);
    RestoreDC(dc, saved);
}

void TSkinComBox::DrawSimple(HDC dc, const RECT& r, int frame, bool onLeft) {
    const TDataSkinBorder* button = FSkinData->ComboButton.get();
    const int width = r.right - r.left, height = r.bottom - r.top;
    const SimpleComboLayout layout =
        SimpleComboButtonLayout(width, height, GetSystemMetrics(SM_CYVTHUMB),
                                StripFrameWidth(button->Bitmap->Width(), button->FrameCount), button->Bitmap->Height(), onLeft);
    // The DC's current brush fills the inside.
    HBRUSH current = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
    const RECT inner = ToRect(layout.inner), fill = ToRect(layout.fill);
    FrameRect(dc, &inner, current);
    FillRect(dc, &fill, current);
    Outline(dc, r, Shadow(FSkinData));
    FButtonRect = ToRect(layout.button);
    PaintStretchedFrame(dc, FButtonRect, button->Bitmap.get(), true, button->FrameCount, frame);
}

// --- TSkinDateTime ------------------------------------------------------------------------------------------

const TClassInfo& TSkinDateTime::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinDateTime, TSkinControl>("TSkinDateTime").Register();
    return info;
}

void TSkinDateTime::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool recolour, TCanvas* canvas) {
    if (FAttached) return;
    TSkinControl::AttachControl(formSkin, skinData, recolour, canvas);
    auto* picker = dynamic_cast<TWinControl*>(FControl);
    if (!FAttached || !picker) return;
    // The arrow child is owned by this painter and placed from the picker's width and a button as
    // wide as a scroll bar arrow.
    FArrow = new TArrowButton(this, this, picker);
    const bool onLeft = (WindowLong(GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    const GeoRect place = DateTimeArrowRect(picker->Width(), FArrow->FButtonSize, onLeft);
    FArrow->SetBounds(place.left, place.top, place.Width(), place.Height());
    FArrow->SetParent(picker);
    // WS_CLIPCHILDREN keeps the picker's own painting off the arrow child.
    SetWindowLongPtrW(FHandle, GWL_STYLE, WindowLong(GWL_STYLE) | WS_CLIPCHILDREN);
}

void TSkinDateTime::DrawSkin(HDC dc, const RECT& r) {
    const SIZE client = ClientSize(FHandle);
    // Drawn only when the window is larger than its client in both directions, so there is room
    // for a border.
    if (client.cx >= r.right - r.left || client.cy >= r.bottom - r.top) return;
    Outline(dc, r, Shadow(FSkinData));
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    Outline(dc, inner, clWhite);
}

// --- TArrowButton -------------------------------------------------------------------------------------------

const TClassInfo& TArrowButton::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TArrowButton, TCustomControl>("TArrowButton").Register();
    return info;
}

TArrowButton::TArrowButton(TComponent* owner, TSkinDateTime* painter, TWinControl* picker)
    : TCustomControl(owner), FButtonSize(GetSystemMetrics(SM_CXHSCROLL)), FPicker(picker),
      FPickerHandle(picker ? picker->Handle() : nullptr), FPainter(painter) {
    SetTabStop(false);
}

void TArrowButton::Paint() {
    const TSkinData* d = FPainter ? FPainter->FSkinData : nullptr;
    const RECT r = ClientRect();
    HDC dc = Canvas()->Handle();
    FillColour(dc, r, d ? d->SkinColors.ButtonFace : clBtnFace);
    const TDataSkinObject* arrow = d ? d->ComboArrow.get() : nullptr;
    // Arrow frame 4 is shown when hot, frame 1 otherwise.
    if (HasImage(arrow)) PaintStretchedFrame(dc, r, arrow->Bitmap.get(), false, arrow->FrameCount, FHot ? 4 : 1);
}

void TArrowButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (FPicker && FPicker->Enabled()) {
            // Hover changes only when the picker is enabled.
            FHot = m.Msg == CM_MOUSEENTER;
            Invalidate();
        }
        break;
    case WM_LBUTTONDOWN: {
        TCustomControl::Dispatch(m);
        // The picker opens its calendar on a click at its own button, which this one covers.
        const LPARAM at = MAKELPARAM(GET_X_LPARAM(m.LParam) + Left(), GET_Y_LPARAM(m.LParam) + Top());
        PostMessageW(FPickerHandle, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(FPickerHandle, WM_LBUTTONUP, 0, at);
        Invalidate();
        return;
    }
    case WM_LBUTTONUP:
        TCustomControl::Dispatch(m);
        // On release the picker takes focus when it can.
        if (FPicker && FPicker->CanFocus()) FPicker->SetFocus();
        return;
    default: break;
    }
    TCustomControl::Dispatch(m);
}
