/*
 * Paints progress bars, track bars and up-down controls from the skin's images, with system
 * painting or line drawing as the fallback when an image is missing. Progress and up-down controls
 * take WM_PAINT, compose the whole picture in an off-screen 24-bit bitmap and copy it to the
 * window in one BitBlt. Track bars are painted through custom-draw notifications: the channel and
 * the thumb are drawn here and the tick marks are left to the system. Up-down controls keep
 * pressed and hot bits in FState and repaint on mouse messages, checking that they are still alive
 * after the previous window procedure has run.
 */
#include "skin/controls/SkinProgress.h"

#include "runtime/Graphics.h"
#include "skin/controls/ProgressRules.h"
#include "skin/base/ImgUtil.h"
#include "skin/data/SkinBitmapOps.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"

#include <commctrl.h>
#include <windowsx.h>

#include <memory>

namespace {

RECT ToRect(const GeoRect& g) { return {g.left, g.top, g.right, g.bottom}; }
GeoRect ToGeo(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A null element counts as having no image, so callers can pass an unchecked smart-pointer get().
bool HasImage(const TDataSkinObject* e) { return e && e->HasImage(); }

GeoMargins MarginsOf(const TDataSkinObject& e) { return {e.LeftWidth, e.TopHeight, e.RightWidth, e.BottomHeight}; }

// With no skin data, the system button face colour is used.
TColor FaceColour(const TSkinData* data) { return data ? data->SkinColors.ButtonFace : clBtnFace; }

// A 24-bit off-screen bitmap of that size filled with `fill`.
std::unique_ptr<TBitmap> Canvas24(int width, int height, TColor fill) {
    auto bitmap = NewSkinBitmap();
    MakeBitmap24(*bitmap, width, height, fill);
    return bitmap;
}

} // namespace

// --- TSkinProgress ----------------------------------------------------------------------------------------------

const TClassInfo& TSkinProgress::StaticClassInfo() {
    // The function-local static makes registration happen once, on the first call.
    static const TClassInfo& info = TClassBuilder<TSkinProgress, TSkinControl>("TSkinProgress").Register();
    return info;
}

// Returning false means the message was handled here; returning true passes it on to the original
// window procedure.
bool TSkinProgress::BeforeMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        if (!FSkinData || !HasImage(FSkinData->Progress.get())) return true; // the system paints
        PaintControl(m);
        return false;
    // Reporting the background as erased stops the system from clearing the control before the
    // off-screen picture is copied over it.
    case WM_ERASEBKGND: m.Result = 1; return false;
    default: return TSkinControl::BeforeMessage(m);
    }
}

void TSkinProgress::DrawSkin(HDC dc, const RECT& r) {
    const TDataSkinBorder* progress = FSkinData ? FSkinData->Progress.get() : nullptr;
    if (!HasImage(progress)) return;
    const bool vertical = (WindowLong(GWL_STYLE) & PBS_VERTICAL) != 0;
    // Style 1 selects chunk drawing; any other style stretches or tiles one bar image.
    if (progress->Style == 1) {
        DrawChunks(dc, r, vertical);
        return;
    }
    const GeoRect work = ProgressWorkRect(r.right - r.left, r.bottom - r.top, vertical);
    if (!work.HasArea()) return;
    auto bitmap = Canvas24(work.Width(), work.Height(), FaceColour(FSkinData));
    HDC target = BitmapDC(*bitmap);
    const bool tile = progress->Tile == 1;
    // The trough and the filled bar both come from the same skin bitmap, chosen by the last index
    // arguments; here it covers the whole work area.
    PaintElement(target, ToRect(work), progress->Bitmap.get(), false, tile, true, 2, 1, MarginsOf(*progress));
    const int position = int(SendMessageW(FHandle, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    SendMessageW(FHandle, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    // The filled part is worked out from the current position within the low to high range.
    const GeoRect bar = ProgressBarRect(work, position, range.iLow, range.iHigh);
    if (bar.HasArea())
        PaintElement(target, ToRect(bar), progress->Bitmap.get(), false, tile, true, 2, 2, MarginsOf(*progress));
    if (vertical) RotateLeft(*bitmap); // drawn lying down: the bar now grows from the bottom
    // The full control rectangle is copied from the bitmap.
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, BitmapDC(*bitmap), 0, 0, SRCCOPY);
}

// DrawChunks is only called from DrawSkin after the progress image has been checked, so FSkinData
// and progress are not null here.
void TSkinProgress::DrawChunks(HDC dc, const RECT& r, bool vertical) {
    const TDataSkinBorder* progress = FSkinData->Progress.get();
    const TDataSkinObject* chunk = FSkinData->ProgressChunk.get();
    if (!HasImage(chunk)) return;
    const GeoRect work = ProgressWorkRect(r.right - r.left, r.bottom - r.top, vertical);
    if (!work.HasArea()) return;
    auto bitmap = Canvas24(work.Width(), work.Height(), FaceColour(FSkinData));
    HDC target = BitmapDC(*bitmap);
    PaintElement(target, ToRect(work), progress->Bitmap.get(), false, progress->Tile == 1, true, 1, 1,
                 MarginsOf(*progress));
    const int position = int(SendMessageW(FHandle, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    SendMessageW(FHandle, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    // Only the right edge of the filled part is used, as the limit the chunks are laid up to.
    const int barRight = ProgressBarRect(work, position, range.iLow, range.iHigh).right;
    const bool transparent = chunk->Trans == 1;
    // In tiled mode, copies of the chunk are placed side by side at the x offsets the strip gives,
    // on a canvas filled with clFuchsia, so any uncovered gap keeps that fill.
    if (chunk->Tile == 1) {
        const int w = chunk->Bitmap->Width(), h = chunk->Bitmap->Height();
        const ChunkStrip strip = ProgressChunkStrip(work, barRight, w, h, chunk->LeftWidth);
        if (!strip.copiesAt.empty()) {
            auto copies = Canvas24(strip.place.Width(), strip.place.Height(), clFuchsia);
            for (int x : strip.copiesAt) BitBlt(BitmapDC(*copies), x, 0, w, h, BitmapDC(*chunk->Bitmap), 0, 0, SRCCOPY);
            const RECT place = ToRect(strip.place);
            if (transparent) DrawTransparent(target, place, copies.get(), SkinKeyColour);
            else BitBlt(target, place.left, place.top, strip.place.Width(), strip.place.Height(), BitmapDC(*copies), 0, 0, SRCCOPY);
        }
    } else {
        // In untiled mode, one chunk is stretched up to barRight.
        const GeoRect place = ProgressStretchedChunkPlace(work, barRight);
        if (place.HasArea()) {
            // Resized over the full work height, then placed 2 pixels in (its lower rows fall away).
            auto resized = BuildElementBitmap({0, 0, barRight, work.Height()}, chunk->Bitmap.get(), MarginsOf(*chunk),
                                              false, false, 1, 1);
            // If no resized bitmap comes back, nothing is drawn over the trough.
            if (resized) {
                if (transparent) DrawTransparent(target, ToRect(place), resized.get(), SkinKeyColour);
                else BitBlt(target, place.left, place.top, place.Width(), place.Height(), BitmapDC(*resized), 0, 0, SRCCOPY);
            }
        }
    }
    // As in DrawSkin, a vertical bar is composed lying down and rotated before it is copied.
    if (vertical) RotateLeft(*bitmap);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, BitmapDC(*bitmap), 0, 0, SRCCOPY);
}

// --- TSkinTrackBar ------------------------------------------------------------------------------------------

const TClassInfo& TSkinTrackBar::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinTrackBar, TSkinControl>("TSkinTrackBar").Register();
    return info;
}

bool TSkinTrackBar::BeforeMessage(TMessage& m) {
    // CN_NOTIFY is handled the same way as WM_NOTIFY, so the notification is caught whether it
    // arrives directly or reflected.
    if (m.Msg == WM_NOTIFY || m.Msg == CN_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
        // Tooltips and other windows send custom draw too: only the track bar's own is ours.
        if (!header || header->code != UINT(NM_CUSTOMDRAW) || header->hwndFrom != FHandle) return true;
        m.Result = CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(m.LParam));
        return false;
    }
    return TSkinControl::BeforeMessage(m);
}

LRESULT TSkinTrackBar::CustomDraw(const NMCUSTOMDRAW& cd) {
    // Asking for item notifications makes the thumb and the channel arrive separately as
    // CDDS_ITEMPREPAINT.
    if (cd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.dwDrawStage == CDDS_PREERASE) { // the parent's face shows through around channel and ticks
        PaintParentBackground(FHandle, cd.hdc);
        return CDRF_SKIPDEFAULT;
    }
    if (cd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    switch (cd.dwItemSpec) {
    case TBCD_THUMB: DrawThumb(cd.hdc); return CDRF_SKIPDEFAULT;
    case TBCD_CHANNEL: DrawChannel(cd.hdc); return CDRF_SKIPDEFAULT;
    default: return CDRF_DODEFAULT; // the tick marks are the system's
    }
}

// A vertical bar with a TrackVert image gets a channel adjusted by TrackChannelRect and top and
// bottom caps. Otherwise the horizontal Track image with left and right caps is used, for vertical
// bars too, and the reported channel rectangle is used unchanged.
void TSkinTrackBar::DrawChannel(HDC dc) {
    if (!FSkinData) return;
    RECT reported{};
    SendMessageW(FHandle, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&reported));
    const bool vertical = (WindowLong(GWL_STYLE) & TBS_VERT) != 0;
    const TDataSkinObject* image = nullptr;
    GeoRect channel = ToGeo(reported);
    bool down = false;
    int capStart = 0, capEnd = 0;
    if (vertical && HasImage(FSkinData->TrackVert.get())) {
        image = FSkinData->TrackVert.get();
        channel = TrackChannelRect(channel, true);
        down = true;
        capStart = image->TopHeight;
        capEnd = image->BottomHeight;
    } else if (HasImage(FSkinData->Track.get())) {
        image = FSkinData->Track.get();
        capStart = image->LeftWidth;
        capEnd = image->RightWidth;
    }
    if (!image) return; // no channel image: the channel stays empty
    const ElementImage source = ImageOf(image->Bitmap.get());
    const auto pieces = TrackChannelPieces(channel, source.width, source.height, down, capStart, capEnd);
    if (pieces.empty()) return;
    // An opaque image is drawn straight onto the control.
    if (image->Trans != 1) {
        DrawPieces(dc, 0, 0, source, pieces);
        return;
    }
    // Composed on the key colour, then put down with it transparent.
    GeoRect bounds = pieces.front().target;
    for (const ElementPiece& p : pieces) {
        bounds.left = std::min(bounds.left, p.target.left);
        bounds.top = std::min(bounds.top, p.target.top);
        bounds.right = std::max(bounds.right, p.target.right);
        bounds.bottom = std::max(bounds.bottom, p.target.bottom);
    }
    auto composed = Canvas24(bounds.Width(), bounds.Height(), clFuchsia);
    DrawPieces(BitmapDC(*composed), -bounds.left, -bounds.top, source, pieces);
    DrawTransparent(dc, ToRect(bounds), composed.get(), SkinKeyColour);
}

// The thumb image is chosen from the orientation and the pointing style.
void TSkinTrackBar::DrawThumb(HDC dc) {
    RECT thumb{};
    SendMessageW(FHandle, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const LONG_PTR style = WindowLong(GWL_STYLE);
    const bool vertical = (style & TBS_VERT) != 0;
    // TBS_BOTH is tested first. In commctrl TBS_TOP has the same value as TBS_LEFT, so
    // left-pointing vertical thumbs also count as Reversed.
    const ThumbPointing pointing = (style & TBS_BOTH)  ? ThumbPointing::Both
                                   : (style & TBS_TOP) ? ThumbPointing::Reversed
                                                       : ThumbPointing::Default;
    const TSkinData* d = FSkinData;
    ThumbSlots slots;
    if (d) {
        slots = {HasImage(d->TrackThumbHorz.get()), HasImage(d->TrackThumbVert.get()), HasImage(d->TrackThumbUp.get()),
                 HasImage(d->TrackThumbDown.get()), HasImage(d->TrackThumbLeft.get()), HasImage(d->TrackThumbRight.get())};
    }
    ThumbImage which{};
    // With no skin data, or no usable image for this orientation and pointing, the thumb is drawn
    // as a white rectangle with a shadow-coloured border.
    if (!d || !ChooseThumbImage(vertical, pointing, slots, which)) {
        HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(d ? d->SkinColors.ButtonShadow : clBtnShadow));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, thumb.left, thumb.top, thumb.right, thumb.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        return;
    }
    // This array is indexed by the ThumbImage value, so its order has to follow that enum, just as
    // the order of slots does.
    const TDataSkinObject* images[] = {d->TrackThumbHorz.get(), d->TrackThumbVert.get(), d->TrackThumbUp.get(),
                                       d->TrackThumbDown.get(), d->TrackThumbLeft.get(), d->TrackThumbRight.get()};
    const TDataSkinObject* image = images[int(which)];
    PaintStretchedFrame(dc, thumb, image->Bitmap.get(), true, image->FrameCount, TrackThumbFrame);
}

void TSkinTrackBar::SkinChanged() {
    // Taking the focus and giving it back makes the control paint its channel and thumb again.
    HWND previous = GetFocus();
    SetFocus(FHandle);
    // Focus is handed back only to another window; if nothing had the focus before, the track bar
    // keeps it.
    if (previous && previous != FHandle) SetFocus(previous);
}

// --- TSkinUpDown --------------------------------------------------------------------------------------------

const TClassInfo& TSkinUpDown::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinUpDown, TSkinControl>("TSkinUpDown").Register();
    return info;
}

bool TSkinUpDown::BeforeMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT: PaintControl(m); return false;
    case WM_ERASEBKGND:
        // The white fill is done only when FControl is null; in both cases the erase is reported
        // as done.
        if (!FControl) {
            RECT client;
            GetClientRect(FHandle, &client);
            FillColour(reinterpret_cast<HDC>(m.WParam), client, clWhite);
        }
        m.Result = 1;
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The watch is taken before CallPrevious, because the previous procedure may destroy this
        // object; once that has happened, no member may be touched.
        const TAliveWatch alive = FLiveness.Watch();
        CallPrevious(m); // changes the value and captures the mouse
        if (!alive) return false;
        FState |= psPressed;
        PaintWhole(nullptr);
        return false;
    }
    case WM_LBUTTONUP: {
        const TAliveWatch alive = FLiveness.Watch();
        // psPressed is cleared before the previous procedure releases the mouse, and the repaint
        // happens only if the object survived.
        FState &= ~psPressed;
        CallPrevious(m);
        if (alive) PaintWhole(nullptr);
        return false;
    }
    case WM_MOUSEMOVE:
        // Hot follows the mouse over the arrows (the frames of state 4).
        if (!(FState & psHot)) {
            FState |= psHot;
            SkinTrackMouseLeave(FHandle);
        }
        PaintWhole(nullptr);
        return true;
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
        if (FState & psHot) {
            FState &= ~psHot;
            PaintWhole(nullptr);
        }
        return true;
    default: return TSkinControl::BeforeMessage(m);
    }
}

// The area passed in is ignored; the whole client area, or the part worked out for a control
// inside an edit box, is painted.
void TSkinUpDown::DrawSkin(HDC dc, const RECT&) {
    RECT client;
    GetClientRect(FHandle, &client);
    GeoRect drawing = ToGeo(client);
    // Inside an edit box, the client area is cleared to white and the drawing area is narrowed
    // from the screen rectangles of the control and its parent.
    if (FInEdit) {
        FillColour(dc, client, clWhite);
        RECT mine{}, parent{};
        if (GetWindowRect(FHandle, &mine) && GetWindowRect(GetParent(FHandle), &parent))
            drawing = UpDownInEditRect(drawing, ToGeo(mine), ToGeo(parent));
    }
    if (!drawing.HasArea()) return;
    const TSkinData* d = FSkinData;
    auto bitmap = Canvas24(drawing.Width(), drawing.Height(), FaceColour(d));
    HDC target = BitmapDC(*bitmap);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(FHandle, &cursor);
    // The cursor is made relative to the bitmap, because the halves are laid out from 0,0.
    cursor.x -= drawing.left;
    cursor.y -= drawing.top;
    const bool enabled = IsWindowEnabled(FHandle) != FALSE;
    const bool horizontal = FHorizontal == 1 || (WindowLong(GWL_STYLE) & UDS_HORZ) != 0;
    const UpDownHalves halves = SplitUpDown({0, 0, drawing.Width(), drawing.Height()}, horizontal);
    const TDataSkinBorder* element = d ? (horizontal ? d->UpDownHorz.get() : d->UpDownVert.get()) : nullptr;
    const GeoRect buttons[] = {halves.first, halves.second};
    for (int i = 0; i < 2; ++i) {
        const RECT button = ToRect(buttons[i]);
        const bool over = PtInRect(&button, cursor) != FALSE;
        // Pressed and hot apply to the whole control; over is what tells the two buttons apart.
        const int state = UpDownButtonState(over, FState & psPressed, FState & psHot, enabled);
        if (HasImage(element)) {
            const int frame = UpDownFrame(state, i == 1);
            PaintStretchedFrame(target, button, element->Bitmap.get(), true, element->FrameCount, frame);
            // A second bitmap that is present and not empty is drawn centred over the button, with
            // the same frame.
            if (element->Bitmap2 && !IsBitmapEmpty(*element->Bitmap2))
                PaintCentredFrame(target, button, element->Bitmap2.get(), true, element->FrameCount, frame);
            continue;
        }
        // Line-drawn fallback: a framed button with a small arrow at its centre.
        HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(d ? d->SkinColors.ButtonDkShadow : clBtnShadow));
        // States 2 and 4 are filled with the shadow colour and every other state with the face
        // colour.
        HBRUSH brush = CreateSolidBrush(ColorToRGB(state == 2 || state == 4 ? (d ? d->SkinColors.ButtonShadow : clBtnShadow)
                                                                            : FaceColour(d)));
        HGDIOBJ oldPen = SelectObject(target, pen);
        HGDIOBJ oldBrush = SelectObject(target, brush);
        Rectangle(target, button.left, button.top, button.right, button.bottom);
        const int cx = (button.left + button.right) / 2;
        // Each arrow is three lines that grow from 1 to 5 pixels. Vertical arrows cover rows cy to
        // cy+2, so the centre is lifted by 2: the first button points up and the second points
        // down. Horizontal arrows cover columns cx-1 to cx+1 and point left and then right.
        const int cy = (button.top + button.bottom) / 2 - (horizontal ? 0 : 2);
        for (int k = 0; k < 3; ++k) {
            if (horizontal) {
                const int x = i == 0 ? cx - 1 + k : cx + 1 - k;
                MoveToEx(target, x, cy - k, nullptr);
                LineTo(target, x, cy + k + 1);
            } else {
                const int y = i == 0 ? cy + k : cy + 2 - k;
                MoveToEx(target, cx - k, y, nullptr);
                LineTo(target, cx + k + 1, y);
            }
        }
        SelectObject(target, oldBrush);
        SelectObject(target, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    // Only the drawing area is copied; in an edit box, the rest of the client area keeps the white
    // fill.
    BitBlt(dc, drawing.left, drawing.top, drawing.Width(), drawing.Height(), target, 0, 0, SRCCOPY);
}
