/*
 * Implements the base control painter: attaching to a framework control or to a bare window
 * through one subclass link, routing each message through BeforeMessage, the control's own
 * handling and AfterMessage, and the drawing and property-reading helpers that derived painters
 * share. The link hands every message to RouteMessage. WM_SKIN_SWITCH turns the painter on or off,
 * and while it is off, messages go straight to the previous handler. Painting goes through
 * PaintWhole or PaintControl, which read the window rectangle, move it to the origin and call the
 * virtual DrawSkin. A liveness watch is taken before calls that may free the painter, and no
 * member is touched once the watch reports the painter gone.
 */
#include "skin/controls/WinSubClass.h"

#include "runtime/Graphics.h"
#include "skin/data/AsciiCase.h"
#include "skin/base/ImgUtil.h"
#include "skin/data/SkinBitmapOps.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/WinSkinForm.h"

#include <windowsx.h>

#include <algorithm>

// The class record is built and registered on the first call only; later calls return the same
// reference.
const TClassInfo& TSkinControl::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinControl, TComponent>("TSkinControl").Register();
    return info;
}

TSkinControl::TSkinControl(TComponent* owner) : TComponent(owner) {}

TSkinControl::~TSkinControl() {
    // Liveness ends first, so a message still in flight sees the painter gone before the link
    // comes out and the control and form skinner drop their references.
    FLiveness.End();
    FLink.Detach();
    if (FControl) FControl->RemoveFreeNotification(this);
    if (FFormSkin) FFormSkin->RemovePainter(this);
}

// --- Attach and detach --------------------------------------------------------------------------------------

void TSkinControl::AddToPainters() {
    if (FFormSkin) FFormSkin->AddPainter(this);
}

void TSkinControl::TakeWindowProc(TControl* control) {
    // The free notification lets Notification clear FControl when the control is destroyed; from
    // here on, every message of the control's WindowProc reaches RouteMessage.
    FControl = control;
    FControl->FreeNotification(this);
    FLink.Attach(control, [this](TMessage& m) { RouteMessage(m); });
}

TWndMethod TSkinControl::RestoreWindowProc() {
    // The handler behind the link is read before detaching, so the caller still gets it once the
    // link is out.
    TWndMethod previous = FLink.ControlNext();
    FLink.Detach();
    return previous;
}

void TSkinControl::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool recolour, TCanvas* canvas) {
    // A second call does nothing. The owner must be a framework control; a windowed one also
    // supplies the handle and character set that Redraw, PaintWhole and WindowLong use.
    if (FAttached) return;
    auto* control = dynamic_cast<TControl*>(Owner());
    if (!control) return;
    FRecolour = recolour;
    FSkinData = skinData;
    FFormSkin = formSkin;
    FCanvas = canvas;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        FHandle = w->Handle();
        FUnicode = IsWindowUnicode(FHandle) != FALSE;
    }
    TakeWindowProc(control);
    AddToPainters();
    // With recolour, the parent background is switched off and the old colour kept in FOldColor
    // before the skin's button face is set; Unskin undoes both.
    if (recolour) {
        SwitchParentBackground(true);
        FOldColor = control->Color();
        if (skinData) control->SetColor(skinData->SkinColors.ButtonFace);
    }
    if (FParentBackSwitched) FNoMouseDown = 1;
    control->Invalidate();
    FAttached = true;
    FLifeState = lsAttached;
}

void TSkinControl::AttachWindow(HWND handle, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    if (FAttached || !handle) return;
    FSkinData = skinData;
    FCanvas = canvas;
    FFormSkin = formSkin;
    FHandle = handle;
    FEnabled = true;
    FNoMouseDown = 0;
    AddToPainters();
    FUnicode = IsWindowUnicode(handle) != FALSE;
    FCaption = ReadWindowText(handle);
    // When the link cannot attach, FAttached stays false and the painter stays registered with the
    // form skinner.
    if (!FLink.Attach(handle, [this](TMessage& m) { RouteMessage(m); })) return;
    InvalidateRect(handle, nullptr, TRUE);
    FAttached = true;
    FLifeState = lsAttached;
}

void TSkinControl::SwitchParentBackground(bool off) {
    // Nothing happens without a control, when the skin's xoParentBackGround option is set, or when
    // the control publishes no ParentBackground.
    if (!FControl || (FSkinData && InSet(FSkinData->Options, xoParentBackGround))) return;
    if (!IsPublishedProp(FControl, "ParentBackground")) return;
    if (off) {
        // Whether the property was true is compared in ASCII lower case and remembered, so
        // switching back on restores only what this painter changed.
        FParentBackSwitched = LowerAscii(EnumProp("ParentBackground")) == "true";
        if (FParentBackSwitched) SetPropText("ParentBackground", "False");
    } else if (FParentBackSwitched) {
        SetPropText("ParentBackground", "True");
        FParentBackSwitched = false;
    }
}

void TSkinControl::Unskin() {
    // Only a recoloured control with a live FControl is restored; a painter attached by window is
    // left as it is.
    if (!FRecolour || !FControl) return;
    SwitchParentBackground(false);
    FControl->SetColor(FOldColor);
}

void TSkinControl::SkinChanged() {
    if (FRecolour && FControl && FSkinData) FControl->SetColor(FSkinData->SkinColors.ButtonFace);
    Redraw();
}

void TSkinControl::ReleaseHover() {
    // The painter redraws only when the hot bit was set.
    if (!(FState & psHot)) return;
    FState &= ~psHot;
    Redraw();
}

void TSkinControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // The link is told the control is gone, so it puts nothing back into the control's WindowProc.
    if (component == FControl) {
        FLink.ControlGone(); // the control and its WindowProc are going: nothing to put back
        FControl = nullptr;
    }
    if (component == FPaintTarget) FPaintTarget = nullptr;
}

// --- Routing -------------------------------------------------------------------------------------------------

void TSkinControl::RouteMessage(TMessage& m) {
    // A positive WParam turns the painter on and redraws it; zero or a negative value turns it
    // off. The control never sees this message.
    if (m.Msg == WM_SKIN_SWITCH) {
        FActive = static_cast<LONG_PTR>(m.WParam) > 0;
        if (FActive) Redraw();
        return;
    }
    const TAliveWatch alive = FLiveness.Watch(); // the painter may be freed by any call below
    if (!FActive) {
        CallPrevious(m);
        return;
    }
    // A false answer means the painter handled the message itself, so the control's handling and
    // AfterMessage are skipped.
    if (!BeforeMessage(m) || !alive) return;
    CallPrevious(m);
    if (alive) AfterMessage(m);
}

void TSkinControl::CallPrevious(TMessage& m) { FLink.CallNext(m); }

bool TSkinControl::BeforeMessage(TMessage& m) {
    switch (m.Msg) {
    // The window's own handling runs first; then the painter, if it is still alive, turns off,
    // marks itself destroyed and undoes its recolour. False keeps RouteMessage from calling the
    // previous handler again.
    case WM_NCDESTROY: {
        const TAliveWatch alive = FLiveness.Watch();
        CallPrevious(m);
        if (!alive) return false;
        FActive = false;
        FLifeState = lsDestroyed;
        Unskin();
        return false;
    }
    case WM_SKIN_QUERY: m.Result = 1; return false;
    default: return true;
    }
}

// This runs after the control's own handling, so the skin is drawn over whatever the control
// painted. For WM_PAINT, WParam is used as the DC, and when it is null PaintWhole takes the window
// DC.
void TSkinControl::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case CM_ENABLEDCHANGED: Redraw(); break;
    case WM_PAINT: PaintWhole(reinterpret_cast<HDC>(m.WParam)); break;
    case WM_SKIN_SWITCH: FActive = static_cast<LONG_PTR>(m.WParam) > 0; break;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: // a combo box's own edit and list
    case WM_CTLCOLORLISTBOX:
        // Only the text colour changes, and only when the skin's field colour differs from the
        // font colour; m.Result, the control's answer, is kept.
        if (FControl && FSkinData) {
            const TColor ink = FieldTextColour(FSkinData->SkinColors, FControl->Color(), FControl->Font()->Color());
            if (ink != FControl->Font()->Color()) SetTextColor(reinterpret_cast<HDC>(m.WParam), ColorToRGB(ink));
        }
        break;
    default: break;
    }
}

void TSkinControl::Redraw() {
    // A paint target takes precedence over the handle. UpdateWindow makes the repaint happen
    // before Redraw returns.
    if (FPaintTarget) {
        FPaintTarget->Invalidate();
        return;
    }
    if (!FHandle || !IsWindow(FHandle)) return;
    InvalidateRect(FHandle, nullptr, TRUE);
    UpdateWindow(FHandle);
}

// --- Painting ------------------------------------------------------------------------------------------------

void TSkinControl::PaintWhole(HDC dc) {
    RECT r;
    if (!FHandle || !GetWindowRect(FHandle, &r)) return;
    FWindowRect = r;
    // The rectangle is moved to the origin that DrawSkin expects: a window at (100, 50, 180, 75)
    // becomes (0, 0, 80, 25).
    OffsetRect(&r, -r.left, -r.top);
    if (dc) {
        DrawSkin(dc, r);
        return;
    }
    // Without a DC from the message, the window DC is used so the non-client area is drawn too;
    // the guard releases it on every path.
    HDC own = GetWindowDC(FHandle);
    if (!own) return;
    struct Release {
        HWND h;
        HDC dc;
        ~Release() { ReleaseDC(h, dc); }
    } release{FHandle, own};
    DrawSkin(own, r);
}

bool TSkinControl::PaintWholeControl(TMessage& m) {
    if (m.Msg == WM_PAINT) {
        PaintControl(m);
        return false;
    }
    if (m.Msg == WM_ERASEBKGND) {
        // A non-zero answer marks the background as erased, so nothing fills it before DrawSkin
        // draws.
        m.Result = 1;
        return false;
    }
    return TSkinControl::BeforeMessage(m);
}

void TSkinControl::PaintControl(TMessage& m) {
    RECT r;
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    PAINTSTRUCT ps{};
    const bool begin = dc == nullptr;
    // BeginPaint is called only when the message brought no DC, and the guard calls EndPaint on
    // every return path only in that case.
    if (begin) dc = BeginPaint(FHandle, &ps);
    struct End {
        HWND h;
        PAINTSTRUCT* ps;
        bool on;
        ~End() { if (on) EndPaint(h, ps); }
    } end{FHandle, &ps, begin};
    if (!dc || !GetWindowRect(FHandle, &r)) return;
    FWindowRect = r;
    OffsetRect(&r, -r.left, -r.top);
    DrawSkin(dc, r);
    m.Result = 0;
}

void TSkinControl::DrawSkin(HDC, const RECT&) {}

void TSkinControl::FillFace(HDC dc, const RECT& r) {
    // Without skin data, the system button face is used.
    FillColour(dc, r, FSkinData ? FSkinData->SkinColors.ButtonFace : clBtnFace);
}

COLORREF TSkinControl::TextColour(std::uint32_t colour) const {
    // Without skin data, the colour is only resolved to RGB; with it, system text colours are
    // mapped to the skin's.
    return ColorToRGB(FSkinData ? SkinTextColour(FSkinData->SkinColors, colour) : colour);
}

void TSkinControl::FillParentColor(HDC dc, const RECT& r) {
    // Unlike TextFlags, this prefers the paint target. When the parent has no integer Color, the
    // skin face is used; clBtnFace is used only when reading that property fails.
    TControl* subject = FPaintTarget ? FPaintTarget : FControl;
    if (subject && subject->Parent()) {
        const auto kind = PropType(subject->Parent(), "Color");
        if (kind && IsIntegerKind(*kind)) {
            FillColour(dc, r, std::uint32_t(GetOrdProp(subject->Parent(), "Color").value_or(clBtnFace)));
            return;
        }
    }
    FillFace(dc, r);
}

LONG_PTR TSkinControl::WindowLong(int index) const {
    // The call uses the character set found at attach time.
    return FUnicode ? GetWindowLongPtrW(FHandle, index) : GetWindowLongPtrA(FHandle, index);
}

UINT TSkinControl::TextFlags(UINT flags) const {
    const TControl* subject = FControl ? FControl : FPaintTarget;
    // Right-to-left reading is added for any BiDiMode other than left-to-right.
    if (subject && subject->BiDiMode() != bdLeftToRight) flags |= DT_RTLREADING;
    return flags;
}

void TSkinControl::DrawTextFocus(HDC dc, UINT flags, const RECT& rect) {
    RECT box = rect;
    std::wstring text = FCaption;
    // FCaption is measured first; the box is then placed as the flags would place the text.
    // Example: for rect (0, 0, 100, 20) with centred text 40 x 14, the box is (30, 2, 70, 16),
    // inflated to (28, 1, 72, 17) and clipped to rect.
    DrawTextWide(dc, text, box, flags | DT_CALCRECT | DT_NOCLIP);
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (flags & DT_CENTER) {
        box.left = rect.left + (rect.right - rect.left - w) / 2;
        box.top = rect.top + (rect.bottom - rect.top - h) / 2 - 1;
    } else if (flags & DT_RIGHT) {
        box.left = rect.right - w;
    }
    box.right = box.left + w;
    box.bottom = box.top + h;
    InflateRect(&box, 2, 1);
    IntersectRect(&box, &box, &rect);
    DrawFocusRect(dc, &box);
}

void TSkinControl::EmulateMouseDown(const TMessage& m) {
    if (!FControl) return;
    int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
    // GET_X_LPARAM and GET_Y_LPARAM give signed 16-bit values, so for a control wider or taller
    // than 0x8000 the position is taken from the cursor and converted to client coordinates.
    if (FControl->Width() > 0x8000 || FControl->Height() > 0x8000) {
        POINT p;
        GetCursorPos(&p);
        p = FControl->ScreenToClient(p);
        x = p.x;
        y = p.y;
    }
    FControl->MouseDown(mbLeft, ShiftStateFromKeys(m.WParam), x, y);
}

void TSkinControl::DrawElement(HDC dc, const RECT& r, int frameCount, int frameIndex, const TDataSkinObject* element) {
    // An empty or inverted rectangle, a missing element or one without an image draws nothing. The
    // piece is built at the target size and tiled when Tile is 1.
    if (!element || r.right <= r.left || r.bottom <= r.top || !element->HasImage()) return;
    const GeoMargins margins{element->LeftWidth, element->TopHeight, element->RightWidth, element->BottomHeight};
    const RECT size{0, 0, r.right - r.left, r.bottom - r.top};
    std::unique_ptr<TBitmap> piece = BuildElementBitmap(size, element->Bitmap.get(), margins, false,
                                                        element->Tile == 1, frameCount, frameIndex);
    if (!piece) return;
    // Trans 1 copies with SkinKeyColour transparent; otherwise the piece is copied as it is.
    if (element->Trans == 1) {
        DrawTransparent(dc, r, piece.get(), SkinKeyColour);
    } else {
        BitBlt(dc, r.left, r.top, size.right, size.bottom, piece->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
}

// --- Properties by name -------------------------------------------------------------------------------------

namespace {
// The painted control first, then the paint target, else null; every property reader below goes
// through this.
const TObject* Subject(const TSkinControl& p) {
    return p.FControl ? static_cast<const TObject*>(p.FControl) : p.FPaintTarget;
}
} // namespace

// The answer is -1 when there is no subject, the property is missing or not of an integer kind, or
// the read fails.
int TSkinControl::IntProp(const char* name) const {
    const TObject* s = Subject(*this);
    const auto kind = s ? PropType(s, name) : std::nullopt;
    if (!kind || !IsIntegerKind(*kind)) return -1;
    return int(GetOrdProp(s, name).value_or(-1));
}

std::string TSkinControl::EnumProp(const char* name) const {
    const TObject* s = Subject(*this);
    return s ? GetEnumProp(s, name).value_or(std::string()) : std::string();
}

std::wstring TSkinControl::WideStrProp(const char* name) const {
    const TObject* s = Subject(*this);
    if (!s) return {};
    // A wide-string property is read first; an ANSI one is converted; anything else gives an empty
    // string.
    if (auto w = GetWideStrProp(s, name)) return *w;
    if (auto a = GetStrProp(s, name)) return WideFromAnsi(*a);
    return {};
}

TObject* TSkinControl::ObjectProp(const char* name) const {
    const TObject* s = Subject(*this);
    return s ? GetObjectProp(s, name, nullptr) : nullptr;
}

bool TSkinControl::SetPropText(const char* name, const std::string& value) {
    // The answer is false when there is neither a control nor a paint target, or when SetPropValue
    // fails.
    TObject* s = FControl ? static_cast<TObject*>(FControl) : FPaintTarget;
    return s && SetPropValue(s, name, value);
}
