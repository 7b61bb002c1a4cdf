/*
 * Implements three button controls and two helpers they share. TBitBtn makes its system button
 * owner-drawn, so its face, picture and caption are painted in DrawItem whenever the parent
 * reflects WM_DRAWITEM back to it as CN_DRAWITEM. TSpeedButton has no window: its Dispatch records
 * hot and pressed state, and Paint draws from that state and from down_. TMenuButton lets the
 * system button paint itself, then draws an arrow over it. Both picture buttons place glyph and
 * caption with CalcButtonLayout and cut the glyph out of a strip with DrawGlyph, and every setter
 * invalidates so the next paint shows the change.
 */
#include "runtime/Buttons.h"

#include "runtime/ImgList.h"

#include <algorithm>

// Names are listed in the order of the TButtonLayout values, so each name's position is its value.
const TEnumInfo ButtonLayoutInfo{"TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}};
// Listed in TBitBtnKind order. SetKind only stores the value, so Kind has no effect on drawing
// here.
const TEnumInfo BitBtnKindInfo{"TBitBtnKind", {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"}};

const TClassInfo& TBitBtn::StaticClassInfo() {
    // Registered once, on the first call. Glyph has no setter because the bitmap is owned and
    // changed in place; Images, like the other properties, goes through its setter so the free
    // notification is kept.
    static const TClassInfo& info = TClassBuilder<TBitBtn, TButton>("TBitBtn")
        .Object<TBitmap>("Glyph", &TBitBtn::Glyph, nullptr)
        .Enum("Kind", BitBtnKindInfo, &TBitBtn::Kind, &TBitBtn::SetKind)
        .Enum("Layout", ButtonLayoutInfo, &TBitBtn::Layout, &TBitBtn::SetLayout)
        .Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin)
        .Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
        .Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing)
        .Object<TImageList>("Images", &TBitBtn::Images, &TBitBtn::SetImages)
        .Integer("ImageIndex", &TBitBtn::ImageIndex, &TBitBtn::SetImageIndex)
        .Integer("DisabledIndex", &TBitBtn::DisabledIndex, &TBitBtn::SetDisabledIndex)
        .Register();
    return info;
}

// The owned glyph bitmap repaints the button whenever its pixels or size change, so loading a
// picture into Glyph needs no separate call.
TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
    glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

// The handle is destroyed here, while this TBitBtn still exists, so messages sent during
// destruction do not reach a half-destroyed object.
TBitBtn::~TBitBtn() { DestroyHandle(); }

// The glyph strip holds 1 to 4 pictures, so any other count is clamped into that range: 0 becomes
// 1 and 7 becomes 4.
void TBitBtn::SetNumGlyphs(int n) { numGlyphs_ = std::clamp(n, 1, 4); Invalidate(); }
void TBitBtn::SetLayout(TButtonLayout l) { layout_ = l; Invalidate(); }
// -1 means the glyph and caption are centred as a group; any lower value is raised to -1.
void TBitBtn::SetMargin(int m) { margin_ = std::max(-1, m); Invalidate(); }
void TBitBtn::SetSpacing(int s) { spacing_ = s; Invalidate(); }

// The glyph is given its art for the new DPI through glyphArt_. An automatic margin (-1) stays -1
// so the group stays centred; set values are scaled with their design lengths.
void TBitBtn::DpiChanged(int oldDpi, int newDpi) {
    glyphArt_.Show(*glyph_, newDpi, numGlyphs_, true);
    if (margin_ >= 0) margin_ = designMargin_.ScaledFrom(margin_, oldDpi, newDpi);
    spacing_ = designSpacing_.ScaledFrom(spacing_, oldDpi, newDpi);
    Invalidate();
}

void TBitBtn::CreateParams(TCreateParams& p) {
    TButton::CreateParams(p);
    // Clears the low four style bits, which hold the button type (BS_PUSHBUTTON, BS_DEFPUSHBUTTON
    // and the like), and sets BS_OWNERDRAW so the system asks the parent to draw the button.
    p.Style = (p.Style & ~DWORD(0xF)) | BS_OWNERDRAW;
}

// The free notification is moved from the old list to the new one, so that freeing the list clears
// images_ in Notification and no freed list is left behind.
void TBitBtn::SetImages(TImageList* images) {
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    Invalidate();
}
void TBitBtn::SetImageIndex(int i) { imageIndex_ = std::max(-1, i); Invalidate(); }
void TBitBtn::SetDisabledIndex(int i) { disabledIndex_ = std::max(-1, i); Invalidate(); }

void TBitBtn::Notification(TComponent* component, TOperation operation) {
    TButton::Notification(component, operation);
    // The image list is being freed: forget it, so DrawItem and pictureSize fall back to drawing
    // no picture.
    if (operation == opRemove && component == images_) images_ = nullptr;
}

// The glyph wins over the image list. A glyph strip's width is shared among its pictures: a
// 64-pixel strip with NumGlyphs 4 gives 16 x height.
SIZE TBitBtn::pictureSize() const {
    if (!glyph_->Empty()) return SIZE{glyph_->Width() / numGlyphs_, glyph_->Height()};
    if (images_ && imageIndex_ >= 0) return SIZE{images_->Width(), images_->Height()};
    return SIZE{0, 0};
}

void TBitBtn::CalcLayout(const RECT& client, HDC dc, POINT& glyphPos, RECT& textRect) {
    CalcButtonLayout(client, dc, WideText(), pictureSize(), layout_, margin_, spacing_, glyphPos, textRect);
}

void CalcButtonLayout(const RECT& client, HDC dc, const std::wstring& text, SIZE glyph, TButtonLayout layout,
                      int margin, int spacing, POINT& glyphPos, RECT& textRect) {
    // Only the width limits the measurement. DT_CALCRECT fills in the text's height and its real
    // width.
    RECT t{0, 0, client.right - client.left, 0};
    if (!text.empty()) DrawTextW(dc, text.c_str(), int(text.size()), &t, DT_CALCRECT | DT_SINGLELINE);
    SIZE textSize{t.right - t.left, t.bottom - t.top};
    SIZE area{client.right - client.left, client.bottom - client.top};
    bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    // With no glyph or no caption there is nothing to space apart, so the gap would only push the
    // single item off centre.
    if (!glyph.cx || !textSize.cx) spacing = 0;
    int total = horizontal ? glyph.cx + spacing + textSize.cx : glyph.cy + spacing + textSize.cy;
    int avail = horizontal ? area.cx : area.cy;
    // Automatic margin centres the group along the layout axis. On a 75-pixel face with a 16-pixel
    // glyph, spacing 4 and 30-pixel text, total is 50 and margin is (75 - 50) / 2 = 12, so the
    // glyph sits at x 12 and the text at 12 + 16 + 4 = 32.
    if (margin < 0) margin = (avail - total) / 2;
    POINT g{0, 0};
    POINT tp{0, 0};
    switch (layout) {
    case blGlyphLeft:
        g = {margin, (area.cy - glyph.cy) / 2};
        tp = {margin + glyph.cx + spacing, (area.cy - textSize.cy) / 2};
        break;
    case blGlyphRight:
        // For right and bottom layouts the margin is measured from the far edge, and the text is
        // laid out before the glyph going back towards the start.
        g = {area.cx - margin - glyph.cx, (area.cy - glyph.cy) / 2};
        tp = {area.cx - margin - glyph.cx - spacing - textSize.cx, (area.cy - textSize.cy) / 2};
        break;
    case blGlyphTop:
        g = {(area.cx - glyph.cx) / 2, margin};
        tp = {(area.cx - textSize.cx) / 2, margin + glyph.cy + spacing};
        break;
    case blGlyphBottom:
        g = {(area.cx - glyph.cx) / 2, area.cy - margin - glyph.cy};
        tp = {(area.cx - textSize.cx) / 2, area.cy - margin - glyph.cy - spacing - textSize.cy};
        break;
    }
    // Positions were worked out relative to the face and are now moved into the coordinates of the
    // DC.
    glyphPos = {client.left + g.x, client.top + g.y};
    textRect = {client.left + tp.x, client.top + tp.y, client.left + tp.x + textSize.cx, client.top + tp.y + textSize.cy};
}

// Returns without drawing for a missing or empty strip, a count below 1, or a strip narrower than
// count pixels (w of 0).
void DrawGlyph(HDC dc, TBitmap* strip, int count, int index, POINT at) {
    if (!strip || strip->Empty() || count < 1) return;
    const int w = strip->Width() / count;
    if (w <= 0) return;
    TBitmap piece;
    piece.SetPixelFormat(pf24bit);
    piece.SetSize(w, strip->Height());
    // Copies the glyph at index into a bitmap of its own: with count 4 on a 64-pixel strip, index
    // 2 takes columns 32 to 47.
    BitBlt(piece.Canvas()->Handle(), 0, 0, w, strip->Height(), strip->Canvas()->Handle(), index * w, 0, SRCCOPY);
    piece.SetTransparentColor(strip->TransparentColor());
    piece.SetTransparent(true);
    TCanvas canvas;
    // The canvas only borrows the caller's DC and lets go of it before it is destroyed, so the DC
    // is not released with it.
    canvas.SetHandle(dc);
    canvas.Draw(at.x, at.y, &piece);
    canvas.SetHandle(nullptr);
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& di) {
    HDC dc = di.hDC;
    RECT r = di.rcItem;
    bool pushed = (di.itemState & ODS_SELECTED) != 0;
    bool disabled = (di.itemState & ODS_DISABLED) != 0;
    bool focused = (di.itemState & ODS_FOCUS) != 0;
    // A focused button is framed in black like the default button.
    bool isDefault = Default() || focused;
    if (isDefault) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&r, -1, -1);
    }
    // While pushed, the face is drawn flat and given a shadow-coloured outline instead of a raised
    // edge.
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED | DFCS_FLAT : 0));
    if (pushed) FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT face = r;
    InflateRect(&face, -2, -2);
    HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
    POINT gp;
    RECT tr;
    // The layout is worked out on the face inside the 2-pixel border, with the button's font
    // selected so the caption is measured at its real size.
    CalcLayout(face, dc, gp, tr);
    if (pushed) {
        // Picture and caption shift one pixel down and right while pushed, so the press looks
        // sunken.
        OffsetRect(&tr, 1, 1);
        gp.x += 1;
        gp.y += 1;
    }
    if (!glyph_->Empty()) {
        // Picture 1 is shown when disabled, picture 2 when pushed, each only if the strip has that
        // many pictures; otherwise picture 0. With NumGlyphs 2 a pushed button shows picture 0.
        int index = disabled && numGlyphs_ > 1 ? 1 : (pushed && numGlyphs_ > 2 ? 2 : 0);
        DrawGlyph(dc, glyph_.get(), numGlyphs_, index, gp);
    } else if (images_ && imageIndex_ >= 0) {
        TCanvas canvas;
        canvas.SetHandle(dc);
        // A set DisabledIndex replaces the picture while disabled; otherwise the normal picture is
        // drawn with its enabled flag off.
        images_->Draw(&canvas, gp.x, gp.y, disabled && disabledIndex_ >= 0 ? disabledIndex_ : imageIndex_, !disabled);
        canvas.SetHandle(nullptr);
    }
    std::wstring text = WideText();
    SetBkMode(dc, TRANSPARENT);
    if (disabled) {
        // Disabled caption: first a highlight copy one pixel down and right, then the
        // shadow-coloured copy in place, which gives an embossed grey look.
        OffsetRect(&tr, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, text.c_str(), int(text.size()), &tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        OffsetRect(&tr, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, ColorToRGB(Font()->Color()));
    }
    DrawTextW(dc, text.c_str(), int(text.size()), &tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SelectObject(dc, oldFont);
    // ODS_NOFOCUSRECT is set while keyboard cues are hidden, so the dotted rectangle only appears
    // once the keyboard has been used.
    if (focused && !(di.itemState & ODS_NOFOCUSRECT)) {
        RECT fr = r;
        InflateRect(&fr, -4, -4);
        DrawFocusRect(dc, &fr);
    }
}

void TBitBtn::Dispatch(TMessage& m) {
    if (m.Msg == CN_DRAWITEM) {
        // The parent reflects WM_DRAWITEM here. A result of 1 tells the system the item was drawn.
        DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam));
        m.Result = 1;
        return;
    }
    if (m.Msg == WM_LBUTTONDBLCLK) m.Msg = WM_LBUTTONDOWN; // an owner-drawn button takes a quick second click as a click
    TButton::Dispatch(m);
}

// --- TSpeedButton ------------------------------------------------------------------------------------------

const TClassInfo& TSpeedButton::StaticClassInfo() {
    // Registered once on first call. AllowAllUp and GroupIndex precede Down in the list.
    static const TClassInfo& info = TClassBuilder<TSpeedButton, TGraphicControl>("TSpeedButton")
        .Bool("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp)
        .Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex)
        .Bool("Down", &TSpeedButton::Down, &TSpeedButton::SetDown)
        .Bool("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
        .Object<TBitmap>("Glyph", &TSpeedButton::Glyph, nullptr)
        .Enum("Layout", ButtonLayoutInfo, &TSpeedButton::Layout, &TSpeedButton::SetLayout)
        .Integer("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin)
        .Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
        .Integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing)
        .Register();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
    // Default size in pixels for a new speed button, before any bounds are set.
    width_ = 23;
    height_ = 22;
    glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetFlat(bool v) { flat_ = v; Invalidate(); }
void TSpeedButton::SetNumGlyphs(int n) { numGlyphs_ = std::clamp(n, 1, 4); Invalidate(); }
void TSpeedButton::SetLayout(TButtonLayout l) { layout_ = l; Invalidate(); }
void TSpeedButton::DpiChanged(int oldDpi, int newDpi) {
    glyphArt_.Show(*glyph_, newDpi, numGlyphs_, true);
    if (margin_ >= 0) margin_ = designMargin_.ScaledFrom(margin_, oldDpi, newDpi);
    spacing_ = designSpacing_.ScaledFrom(spacing_, oldDpi, newDpi);
    Invalidate();
}

void TSpeedButton::SetMargin(int m) { margin_ = std::max(-1, m); Invalidate(); }
void TSpeedButton::SetSpacing(int s) { spacing_ = s; Invalidate(); }

void TSpeedButton::SetGroupIndex(int g) {
    groupIndex_ = g;
    // Leaving a group (0) releases the button, because only grouped buttons can stay down; while
    // loading, Down is left for streaming to set.
    if (!g && !(ComponentState() & csLoading)) SetDown(false);
}

void TSpeedButton::SetDown(bool v) {
    if (ComponentState() & csLoading) { // the group is complete only once the form has streamed
        down_ = v;
        return;
    }
    // A button outside any group cannot latch. With AllowAllUp off, a down button ignores a
    // release, so one button of the group always stays down.
    if (!groupIndex_) v = false;
    if (v == down_ || (down_ && !allowAllUp_ && !v)) return;
    down_ = v;
    // Pressing one button releases every other down button with the same GroupIndex among the
    // siblings of the same parent.
    if (v && parent_)
        for (int i = 0; i < parent_->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(parent_->Controls(i));
                other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
                other->down_ = false;
                other->Invalidate();
            }
    Invalidate();
}

void TSpeedButton::Click() {
    // A down button is released only when AllowAllUp is on; otherwise a click keeps it down or
    // puts it down.
    if (groupIndex_) SetDown(!down_ || !allowAllUp_);
    TGraphicControl::Click();
}

void TSpeedButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Pressed and hot are tracked apart: Paint shows the sunken look only while the mouse is
        // held down and still over the button.
        pressed_ = true;
        Invalidate();
        break;
    case WM_LBUTTONUP:
        pressed_ = false;
        Invalidate();
        break;
    case CM_MOUSEENTER:
        hot_ = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        hot_ = false;
        Invalidate();
        break;
    default: break;
    }
    TGraphicControl::Dispatch(m);
}

void TSpeedButton::Paint() {
    HDC dc = Canvas()->Handle();
    RECT r = ClientRect();
    HBRUSH face = CreateSolidBrush(ColorToRGB(Color()));
    FillRect(dc, &r, face);
    DeleteObject(face);
    // Down latches the sunken look; a press shows it only while hot. A flat button shows its
    // raised edge only while hot and enabled.
    const bool pushed = down_ || (pressed_ && hot_);
    if (pushed) DrawEdge(dc, &r, flat_ ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    else if (!flat_ || (hot_ && Enabled())) DrawEdge(dc, &r, flat_ ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
    RECT inner = r;
    InflateRect(&inner, -2, -2);
    if (pushed) OffsetRect(&inner, 1, 1);
    HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
    const std::wstring text = WideText();
    SIZE glyph{0, 0};
    if (!glyph_->Empty()) glyph = SIZE{glyph_->Width() / numGlyphs_, glyph_->Height()};
    POINT gp;
    RECT tr;
    CalcButtonLayout(inner, dc, text, glyph, layout_, margin_, spacing_, gp, tr);
    // Picture order in the strip: 0 normal, 1 disabled, 2 pressed, 3 down. A number beyond the
    // strip falls back to 0: with NumGlyphs 3 a down button shows picture 0.
    int index = !Enabled() ? 1 : (pressed_ ? 2 : (down_ ? 3 : 0));
    if (index >= numGlyphs_) index = 0;
    DrawGlyph(dc, glyph_.get(), numGlyphs_, index, gp);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Enabled() ? ColorToRGB(Font()->Color()) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), int(text.size()), &tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SelectObject(dc, oldFont);
}

// --- TMenuButton -------------------------------------------------------------------------------------------

const TClassInfo& TMenuButton::StaticClassInfo() {
    // A TMenuButton adds no published properties of its own.
    static const TClassInfo& info = TClassBuilder<TMenuButton, TButton>("TMenuButton").Register();
    return info;
}

TMenuButton::TMenuButton(TComponent* owner) : TButton(owner) {}

void TMenuButton::Dispatch(TMessage& m) {
    TButton::Dispatch(m);
    // The system button draws itself on paints and on press-state changes: the arrow goes on top each time.
    if ((m.Msg != WM_PAINT && m.Msg != BM_SETSTATE) || !handle_) return;
    RECT r;
    GetClientRect(handle_, &r);
    const int w = r.right, mid = r.bottom / 2;
    // A small filled triangle pointing down, 6 pixels wide and 3 high, its tip 12 pixels in from
    // the right edge. On a 75 x 25 button the tip is at (63, 14) and the base runs from (60, 11)
    // to (66, 11).
    POINT arrow[3] = {{w - 12, mid + 2}, {w - 15, mid - 1}, {w - 9, mid - 1}};
    HDC dc = GetDC(handle_);
    // The arrow takes the shadow colour while the button is disabled, to match the greyed caption.
    const COLORREF colour = GetSysColor(IsWindowEnabled(handle_) ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    Polygon(dc, arrow, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    // The GDI objects are deselected before deletion, and the DC taken with GetDC is handed back.
    ReleaseDC(handle_, dc);
}
