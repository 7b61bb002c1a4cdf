/*
 * Skins push buttons, picture buttons, speed buttons and menu buttons by taking their messages and
 * painting each face into a 32-bit off-screen bitmap that is then copied to the target.
 * BeforeMessage and AfterMessage keep the hot and pressed bits of FState in step with mouse and
 * space-key input, then call Redraw or PaintWhole. Each DrawSkin picks a frame from those bits
 * plus the enabled and focus state, then runs BeginFace, its own caption or picture drawing, and
 * EndFace. BeginFace and EndFace must come in pairs: BeginFace selects a font into the buffer and
 * keeps the previous one in oldFont_, which EndFace puts back before the copy. Speed buttons have
 * no window of their own, so their painter takes over the control's window procedure and draws on
 * the control's canvas.
 */
#include "skin/controls/SkinButtons.h"

#include "runtime/Buttons.h"
#include "runtime/Forms.h"
#include "runtime/Graphics.h"
#include "runtime/ImgList.h"
#include "skin/controls/ButtonLayout.h"
#include "skin/data/AsciiCase.h"
#include "skin/base/ImgUtil.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"

#include <algorithm>

namespace {

// Gives a rectangle of the same size anchored at 0,0, the coordinate space of the off-screen
// buffer; for example {10,20,110,45} becomes {0,0,100,25}.
RECT Local(const RECT& r) { return RECT{0, 0, r.right - r.left, r.bottom - r.top}; }

// Measures `text` in `box` with the flags and DT_CALCRECT; answers width and height.
TSize2 Measure(HDC dc, const std::wstring& text, RECT box, UINT flags) {
    // An empty caption measures as zero by zero and never touches the DC.
    if (text.empty()) return {};
    // With DT_CALCRECT nothing is drawn; the size is read from box as the call leaves it.
    DrawTextWide(dc, text, box, flags | DT_CALCRECT);
    return {box.right - box.left, box.bottom - box.top};
}

void DrawText(HDC dc, const std::wstring& text, RECT box, UINT flags) {
    if (!text.empty()) DrawTextWide(dc, text, box, flags);
}

// A glyph property may hold a bitmap or a picture that wraps one; any other object, or null, gives
// null.
TBitmap* GraphicBitmap(TObject* graphic) {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) return bitmap;
    if (auto* picture = dynamic_cast<TPicture*>(graphic)) return picture->Bitmap();
    return nullptr;
}

} // namespace

// --- TSkinButton ------------------------------------------------------------------------------------------------

const TClassInfo& TSkinButton::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinButton, TSkinControl>("TSkinButton").Register();
    return info;
}

// The face buffer is created once and only resized later, in BeginFace.
TSkinButton::TSkinButton(TComponent* owner) : TSkinControl(owner), FBuffer(std::make_unique<TBitmap>()) {
    FBuffer->SetPixelFormat(pf32bit);
}

TSkinButton::~TSkinButton() = default;

void TSkinButton::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool recolour, TCanvas* canvas) {
    // A second attach does nothing.
    if (FAttached) return;
    TSkinControl::AttachControl(formSkin, skinData, recolour, canvas);
    FNoMouseDown = 0;
    if (FControl) {
        const std::string name = LowerAscii(FControl->ClassName());
        // Controls whose lower-cased class name starts with "trz" or "tel" get FNoMouseDown, so a
        // left press is not passed on through EmulateMouseDown.
        if (name.rfind("trz", 0) == 0 || name.rfind("tel", 0) == 0) FNoMouseDown = 1;
    }
    // A framework control is transparent by its tag or by the skin option; a bare window can only
    // be transparent by the option.
    FTransparent = (FControl && FControl->Tag() == TransparentButtonTag) ||
                   (skinData && InSet(skinData->Options, xoTransparent));
}

void TSkinButton::AttachWindow(HWND handle, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    TSkinControl::AttachWindow(handle, skinData, formSkin, canvas);
    FTransparent = skinData && InSet(skinData->Options, xoTransparent);
}

bool TSkinButton::BeforeMessage(TMessage& m) {
    switch (m.Msg) {
    // Returning false ends handling here: the painter has drawn the whole face itself.
    case WM_PAINT: PaintControl(m); return false;
    // Reporting the background as erased keeps Windows from clearing it before the skin paints
    // over it.
    case WM_ERASEBKGND: m.Result = 1; return false;
    case CN_DRAWITEM: // a framework picture button asks to be drawn: the skin draws it
        if (auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)) PaintWhole(item->hDC);
        m.Result = 1;
        return false;
    case WM_TIMER:
        // Any timer tick kills timer 1 and goes no further.
        if (FHandle) KillTimer(FHandle, 1);
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // SetFocus can run other handlers that free this painter; alive tells whether members may
        // still be touched.
        const TAliveWatch alive = FLiveness.Watch();
        if (FHandle && GetFocus() != FHandle) SetFocus(FHandle);
        if (!alive) return false;
        FState |= psPressed;
        PaintWhole(nullptr);
        if (!FNoMouseDown && FControl) EmulateMouseDown(m);
        return false;
    }
    default: return TSkinControl::BeforeMessage(m);
    }
}

void TSkinButton::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_SETTEXT: PaintWhole(nullptr); break;
    case WM_KEYDOWN:
        // Holding space shows the button pressed; WM_KEYUP clears it again.
        if (m.WParam == VK_SPACE) {
            FState |= psPressed;
            Redraw();
        }
        break;
    case WM_KEYUP:
        if (m.WParam == VK_SPACE) {
            FState &= ~psPressed;
            Redraw();
        }
        break;
    case BM_SETSTATE:
    case BM_SETSTYLE: // the system button draws these at once: the skin draws over it
        PaintWhole(nullptr);
        break;
    case WM_MOUSEMOVE:
        // Hot is set once on entry and never for a disabled button; mouse-leave tracking is asked
        // for on every move so WM_MOUSELEAVE clears it later.
        if (IsEnabled() && !(FState & psHot)) {
            FState |= psHot;
            Redraw();
        }
        if (FHandle) SkinTrackMouseLeave(FHandle);
        break;
    case WM_LBUTTONUP:
        // Only a press that began on this button, and so set the pressed bit, turns into a click.
        if (FState & psPressed) {
            FState &= ~psPressed;
            Redraw();
            if (FControl) {
                FControl->Click(); // the painter may be gone after this
            } else if (FHandle) {
                wchar_t cls[32] = {};
                GetClassNameW(FHandle, cls, 32);
                // A bare window of class TButton gets command id 0; any other uses the low 16 bits
                // of its dialog id, as BN_CLICKED is posted to the parent.
                const bool framework = _wcsicmp(cls, L"TButton") == 0;
                const WPARAM id = framework ? 0 : WPARAM(GetDlgCtrlID(FHandle)) & 0xFFFF;
                PostMessageW(GetParent(FHandle), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(FHandle));
            }
        }
        break;
    case WM_MOUSELEAVE:
        // Leaving clears pressed as well as hot, so a release outside the button gives no click.
        FState &= ~(psHot | psPressed);
        Redraw();
        break;
    case CM_DIALOGKEY:
    case CM_FOCUSCHANGED: Redraw(); break;
    default: TSkinControl::AfterMessage(m); break;
    }
}

bool TSkinButton::IsFocused() const { return FHandle && GetFocus() == FHandle; }

// A window reads WS_DISABLED from its style; otherwise the paint target's Enabled decides, and
// with neither the button counts as enabled.
bool TSkinButton::IsEnabled() const {
    if (FHandle) return !(WindowLong(GWL_STYLE) & WS_DISABLED);
    return !FPaintTarget || FPaintTarget->Enabled();
}

// The caption comes from the control, then the paint target, then the window text; with none of
// these it is empty.
std::wstring TSkinButton::ReadCaption() const {
    if (FControl) return FControl->WideText();
    if (FPaintTarget) return FPaintTarget->WideText();
    return FHandle ? ReadWindowText(FHandle) : std::wstring();
}

// Gives null, so the caller draws nothing, when there is no skin button element, the element has
// no image, or the rectangle has no area.
HDC TSkinButton::BeginFace(const RECT& r, int frame, bool showElement) {
    const TDataSkinButton* element = FSkinData ? FSkinData->Buttons.get() : nullptr;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (!element || !element->HasImage() || w <= 0 || h <= 0) return nullptr;
    if (FBuffer->Width() != w || FBuffer->Height() != h) FBuffer->SetSize(w, h);
    HDC buffer = FBuffer->Canvas()->Handle();
    const RECT local = Local(r);
    // A transparent button copies its parent's background into the buffer; any other button is
    // filled with the face colour.
    if (FTransparent && FHandle) PaintParentBackground(FHandle, buffer);
    else if (FTransparent && FPaintTarget) PaintParentBackground(FPaintTarget, buffer);
    else FillFace(buffer, local);
    // showElement false leaves only the background, and a frame count of zero or less falls back
    // to ButtonFrameCount.
    if (showElement)
        DrawElement(buffer, local, element->FrameCount > 0 ? element->FrameCount : ButtonFrameCount, frame, element);

    HGDIOBJ font = nullptr;
    // The text colour starts as the skin's ButtonText, then takes the control's font colour, then
    // the element's colour for this frame if it has one, and becomes clBtnShadow when disabled;
    // later steps win.
    TColor colour = FSkinData->SkinColors.ButtonText;
    if (TControl* subject = FControl ? FControl : FPaintTarget) {
        font = subject->Font()->Handle();
        colour = subject->Font()->Color();
    } else if (FHandle) {
        font = reinterpret_cast<HGDIOBJ>(SendMessageW(FHandle, WM_GETFONT, 0, 0));
    }
    if (frame == bfNormal && element->HasNormalColour2) colour = element->NormalColour2;
    if (frame == bfHot && element->HasMouseOverColour2) colour = element->MouseOverColour2;
    if (frame == bfPressed && element->HasPressedColour2) colour = element->PressedColour2;
    // Reads FEnabled, so every DrawSkin sets it before calling BeginFace.
    if (!FEnabled) colour = clBtnShadow;
    // The previous font is kept in oldFont_ for EndFace; DEFAULT_GUI_FONT stands in when no font
    // was found.
    oldFont_ = SelectObject(buffer, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(buffer, TextColour(colour));
    SetBkMode(buffer, TRANSPARENT);
    return buffer;
}

void TSkinButton::EndFace(HDC dc, const RECT& r) {
    HDC buffer = FBuffer->Canvas()->Handle();
    // The font goes back into the buffer before the copy, and oldFont_ is cleared so a second
    // EndFace selects nothing.
    if (oldFont_) SelectObject(buffer, oldFont_);
    oldFont_ = nullptr;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer, 0, 0, SRCCOPY);
}

void TSkinButton::DrawFocusBox(HDC buffer, RECT box) {
    // The skin option xoNoFocusRect turns focus boxes off; otherwise the box is grown by 2 pixels
    // on each side of the caption.
    if (FSkinData && InSet(FSkinData->Options, xoNoFocusRect)) return;
    InflateRect(&box, 2, 2);
    DrawFocusRect(buffer, &box);
}

void TSkinButton::DrawSkin(HDC dc, const RECT& r) {
    FFocused = IsFocused();
    FEnabled = IsEnabled();
    // The frame comes from disabled, pressed, hot and focused, in that order.
    const int frame = PushButtonFrame({!FEnabled, (FState & psPressed) != 0, (FState & psHot) != 0, FFocused});
    HDC buffer = BeginFace(r, frame);
    if (!buffer) return;
    FCaption = SplitCaption(ReadCaption());
    const RECT local = Local(r);
    RECT inner = local;
    // The caption is measured inside the client shrunk by 2 pixels, then centred on the full
    // client.
    InflateRect(&inner, -2, -2);
    const TSize2 size = Measure(buffer, FCaption, inner, DT_NOCLIP | DT_EXPANDTABS | DT_WORDBREAK);
    const TSize2 at = CentredCaptionOrigin({local.right, local.bottom}, size);
    const RECT box{at.x, at.y, at.x + size.x, at.y + size.y};
    DrawText(buffer, FCaption, box, TextFlags(DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK));
    // The focus box surrounds the caption, not the whole button.
    if (FFocused) DrawFocusBox(buffer, box);
    EndFace(dc, r);
}

// --- TSkinBitButton ---------------------------------------------------------------------------------------------

const TClassInfo& TSkinBitButton::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinBitButton, TSkinButton>("TSkinBitButton").Register();
    return info;
}

TSkinBitButton::TSkinBitButton(TComponent* owner) : TSkinButton(owner) {}

void TSkinBitButton::DrawSkin(HDC dc, const RECT& r) {
    FFocused = IsFocused();
    FEnabled = IsEnabled();
    const int frame = PushButtonFrame({!FEnabled, (FState & psPressed) != 0, (FState & psHot) != 0, FFocused});
    HDC buffer = BeginFace(r, frame);
    if (!buffer) return;
    // A bit button is drawn as a non-speed button that is never down.
    DrawPictureAndCaption(buffer, Local(r), frame, false, false);
    EndFace(dc, r);
}

void TSkinBitButton::DrawPictureAndCaption(HDC buffer, const RECT& local, int frame, bool speed, bool down) {
    // The glyph property is FGlyphProperty when set, else "Glyph"; an empty bitmap counts as no
    // glyph.
    TBitmap* glyph = GraphicBitmap(ObjectProp(FGlyphProperty.empty() ? "Glyph" : FGlyphProperty.c_str()));
    if (glyph && glyph->Empty()) glyph = nullptr;
    // An image list is looked up only when the default glyph property is in use.
    TImageList* images = FGlyphProperty.empty() ? dynamic_cast<TImageList*>(ObjectProp("Images")) : nullptr;
    const int numGlyphs = SafeNumGlyphs(IntProp("NumGlyphs"));
    const int imageIndex = IntProp("ImageIndex"), disabledIndex = IntProp("DisabledIndex");
    const int layout = LayoutFromName(EnumProp("Layout"));
    const TSize2 client{local.right, local.bottom};

    TSize2 g{};
    // A glyph strip holds numGlyphs pictures side by side, so a 64-pixel-wide strip with 4 glyphs
    // gives 16-pixel glyphs; an image list gives its own size, but only when ImageIndex is not -1.
    if (glyph) g = {glyph->Width() / numGlyphs, glyph->Height()};
    else if (images && imageIndex != -1) g = {images->Width(), images->Height()};

    FCaption = SplitCaption(ReadCaption());
    // The caption is measured in a box that depends on the glyph size and layout, and its size
    // feeds the glyph layout below.
    const TBox mb = CaptionMeasureBox(client, g, layout);
    const TSize2 t = Measure(buffer, FCaption, RECT{mb.left, mb.top, mb.right, mb.bottom}, DT_WORDBREAK);

    if (speed && !glyph) {
        // A speed button without a picture shows its caption like a plain button.
        RECT inner = local;
        InflateRect(&inner, -2, -2);
        const TSize2 size = Measure(buffer, FCaption, inner, DT_NOCLIP | DT_EXPANDTABS | DT_WORDBREAK);
        const TSize2 at = CentredCaptionOrigin(client, size);
        DrawText(buffer, FCaption, RECT{at.x, at.y, at.x + size.x, at.y + size.y},
                 TextFlags(DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK));
        return;
    }

    TGlyphLayoutInput in;
    in.Client = client;
    in.Glyph = g;
    in.Text = t;
    in.Margin = IntProp("Margin");
    in.Spacing = IntProp("Spacing");
    in.Layout = layout;
    in.AlignCenter = LowerAscii(EnumProp("Alignment")) == "tacenter";
    in.SpeedButton = speed;
    const TGlyphLayout at = LayoutGlyphAndCaption(in);

    if (glyph && g.x > 0) {
        // The glyph is cut from the strip at (number - 1) times the glyph width, so glyph 3 of
        // 16-pixel glyphs starts at x 32; glyph 2 is turned grey.
        const int number = GlyphNumber(frame, numGlyphs, down);
        TBitmap piece;
        piece.SetPixelFormat(pf24bit);
        piece.SetSize(g.x, g.y);
        BitBlt(piece.Canvas()->Handle(), 0, 0, g.x, g.y, glyph->Canvas()->Handle(), (number - 1) * g.x, 0, SRCCOPY);
        if (number == 2) GrayScale(piece);
        piece.SetTransparent(true); // the bottom-left pixel's colour
        const int saved = SaveDC(buffer); // a canvas sets its own text colour and background mode
        TCanvas canvas;
        // The temporary canvas borrows the buffer's handle and is cleared before it is destroyed.
        canvas.SetHandle(buffer);
        canvas.Draw(at.GlyphPos.x, at.GlyphPos.y, &piece);
        canvas.SetHandle(nullptr);
        RestoreDC(buffer, saved);
    } else if (images && !glyph) {
        // A disabled button uses DisabledIndex unless it is -1, then ImageIndex; an index of -1
        // draws nothing.
        const int index = FEnabled ? imageIndex : (disabledIndex != -1 ? disabledIndex : imageIndex);
        if (index != -1) {
            const int saved = SaveDC(buffer);
            TCanvas canvas;
            canvas.SetHandle(buffer);
            images->Draw(&canvas, at.GlyphPos.x, at.GlyphPos.y, index, FEnabled);
            canvas.SetHandle(nullptr);
            RestoreDC(buffer, saved);
        }
    }

    if (FCaption.empty()) return;
    const UINT align = at.Align == taRightAligned ? DT_RIGHT : at.Align == taCentred ? DT_CENTER : DT_LEFT;
    // The text box is placed where the layout says, at the measured caption size.
    const RECT box{at.TextPos.x, at.TextPos.y, at.TextPos.x + t.x, at.TextPos.y + t.y};
    DrawText(buffer, FCaption, box, TextFlags(DT_WORDBREAK | align));
    if (FFocused) DrawFocusBox(buffer, box);
}

// --- TSkinSpeedButton -------------------------------------------------------------------------------------------

const TClassInfo& TSkinSpeedButton::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinSpeedButton, TSkinBitButton>("TSkinSpeedButton").Register();
    return info;
}

TSkinSpeedButton::TSkinSpeedButton(TComponent* owner) : TSkinBitButton(owner) {}

TSkinSpeedButton::~TSkinSpeedButton() = default; // the base puts the saved WindowProc back

void TSkinSpeedButton::AttachSpeedButton(TWinSkinForm* formSkin, TSkinData* skinData, TCanvas* canvas) {
    // The speed button is this painter's owner; an owner that is not a control, or a second
    // attach, does nothing.
    auto* button = dynamic_cast<TControl*>(Owner());
    if (FAttached || !button) return;
    FSkinData = skinData;
    FCanvas = canvas;
    FPaintTarget = button;
    FFormSkin = formSkin;
    // Taking the window procedure routes the control's messages through BeforeMessage and
    // AfterMessage until RestoreWindowProc puts it back.
    TakeWindowProc(button);
    AddToPainters();
    FAttached = true;
    FLifeState = lsAttached;
    FTransparent = button->Tag() == TransparentButtonTag || (skinData && InSet(skinData->Options, xoTransparent));
    // The control is invalidated so it repaints with the skin at once.
    button->Invalidate();
}

bool TSkinSpeedButton::BeforeMessage(TMessage& m) {
    // Taken before every case because CallPrevious may free this painter.
    const TAliveWatch alive = FLiveness.Watch();
    switch (m.Msg) {
    case WM_PAINT:
        // A graphic control's WM_PAINT carries its DC in WParam; without one nothing is drawn, yet
        // the message still counts as handled.
        if (m.WParam && FPaintTarget) DrawSkin(reinterpret_cast<HDC>(m.WParam), FPaintTarget->ClientRect());
        m.Result = 1;
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The control handles the press first; the pressed bit is set only if the painter still
        // exists.
        CallPrevious(m);
        if (!alive) return false;
        FState |= psPressed;
        Redraw();
        return false;
    case WM_LBUTTONUP:
        CallPrevious(m); // the button clicks here; its handler may free it
        if (!alive) return false;
        FState &= ~psPressed;
        Redraw();
        return false;
    case CM_MOUSEENTER:
        FState |= psHot;
        Redraw();
        // This case and the ones below return true without passing through
        // TSkinButton::BeforeMessage.
        return true;
    case CM_MOUSELEAVE:
        FState &= ~(psHot | psPressed);
        // A hidden button is not redrawn on leave.
        if (FPaintTarget && FPaintTarget->Visible()) Redraw();
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (m.WParam == VK_SPACE) {
            if (m.Msg == WM_KEYDOWN) FState |= psPressed;
            else FState &= ~psPressed;
            Redraw();
        }
        return true;
    case WM_NCDESTROY:
    case CM_RELEASE:
        // The button's own handler goes back in place, and still gets this message.
        if (TWndMethod previous = RestoreWindowProc()) previous(m);
        return false;
    case WM_ENABLE:
    case CM_FOCUSCHANGED:
    // These pass on without the base button's handling.
    case CM_ENABLEDCHANGED: return true;
    default: return TSkinButton::BeforeMessage(m);
    }
}

void TSkinSpeedButton::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_ENABLE:
    case CM_FOCUSCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEMOVE: break; // hot comes with CM_MOUSEENTER; a speed button has no window to track
    default: TSkinButton::AfterMessage(m); break;
    }
}

// The DC is ignored; the face goes onto the control's own canvas, and only when that canvas has a
// handle.
void TSkinSpeedButton::PaintWhole(HDC) {
    auto* button = dynamic_cast<TGraphicControl*>(FPaintTarget);
    if (!button || !button->Canvas()->HandleAllocated()) return;
    DrawSkin(button->Canvas()->Handle(), button->ClientRect());
}

void TSkinSpeedButton::DrawSkin(HDC dc, const RECT& r) {
    // FPainting stops a nested draw while one runs; the Done guard clears it on every exit,
    // including the early return when BeginFace gives no buffer.
    if (FPainting || r.right <= r.left || r.bottom <= r.top) return;
    FPainting = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FPainting};
    // Down and Enabled are read as property text and compared in lower case with "true"; a speed
    // button never shows focus.
    const bool down = LowerAscii(EnumProp("Down")) == "true";
    FEnabled = LowerAscii(EnumProp("Enabled")) == "true";
    FFocused = false;
    const int frame = SpeedButtonFrame({!FEnabled, (FState & psPressed) != 0, (FState & psHot) != 0, false, down});
    // A flat button at rest shows only its background.
    HDC buffer = BeginFace(r, frame, SpeedButtonShowsElement(frame, LowerAscii(EnumProp("Flat")) == "true"));
    if (!buffer) return;
    DrawPictureAndCaption(buffer, Local(r), frame, true, down);
    EndFace(dc, r);
}

// --- TSkinMenuButton --------------------------------------------------------------------------------------------

const TClassInfo& TSkinMenuButton::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinMenuButton, TSkinButton>("TSkinMenuButton").Register();
    return info;
}

TSkinMenuButton::TSkinMenuButton(TComponent* owner) : TSkinButton(owner) {}

void TSkinMenuButton::DrawSkin(HDC dc, const RECT& r) {
    FFocused = IsFocused();
    FEnabled = IsEnabled();
    const int frame = MenuButtonFrame({!FEnabled, (FState & psPressed) != 0, (FState & psHot) != 0, FFocused});
    HDC buffer = BeginFace(r, frame);
    if (!buffer) return;
    // The client size comes from r, so the layout helpers work in buffer coordinates.
    const TSize2 client{r.right - r.left, r.bottom - r.top};
    FCaption = SplitCaption(ReadCaption());
    const TBox mb = MenuCaptionMeasureBox(client);
    const TSize2 t = Measure(buffer, FCaption, RECT{mb.left, mb.top, mb.right, mb.bottom}, DT_WORDBREAK);
    const TSize2 at = MenuCaptionOrigin(client, t);
    const RECT box{at.x, at.y, at.x + t.x, at.y + t.y};
    DrawText(buffer, FCaption, box, TextFlags(DT_WORDBREAK));

    // The drop arrow is a triangle filled and outlined in window text colour, or clBtnShadow when
    // disabled.
    const TArrow arrow = MenuArrow(client);
    POINT points[3];
    for (int i = 0; i < 3; ++i) points[i] = POINT{arrow.Points[i].x, arrow.Points[i].y};
    const COLORREF colour = TextColour(FEnabled ? clWindowText : clBtnShadow);
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    // The brush and pen are selected back out before they are deleted, since a GDI object must not
    // be deleted while selected.
    HGDIOBJ oldBrush = SelectObject(buffer, brush), oldPen = SelectObject(buffer, pen);
    Polygon(buffer, points, 3);
    SelectObject(buffer, oldBrush);
    SelectObject(buffer, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    // An empty caption gets no focus box.
    if (FFocused && !FCaption.empty()) DrawFocusBox(buffer, box);
    EndFace(dc, r);
}
