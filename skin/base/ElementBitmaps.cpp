/*
 * Adapts the element renderers to the framework's bitmaps and canvases. ImageOf turns a TBitmap
 * strip into an ElementImage (its canvas DC and size), and each painter passes that on to the
 * DC-based routine of the same name. BuildElementBitmap wraps the built bitmap handle in a new
 * TBitmap. RegionFromBitmap reads 24- and 32-bit bitmaps straight from their scan lines. The file
 * also paints a parent's background behind a control, copies bitmaps and keeps one shared scratch
 * bitmap.
 */
#include "skin/base/ElementBitmaps.h"

#include "runtime/Controls.h"
#include "runtime/Graphics.h"

#include <algorithm>

namespace {

// Only the low 24 bits, the three colour bytes, are kept.
COLORREF KeyOf(std::uint32_t colour) { return static_cast<COLORREF>(colour & 0xFFFFFF); }

} // namespace

ElementImage ImageOf(TBitmap* bitmap) {
    if (!bitmap || bitmap->Empty()) return {};
    return {bitmap->Canvas()->Handle(), bitmap->Width(), bitmap->Height()};
}

std::unique_ptr<TBitmap> BuildElementBitmap(const RECT& target, TBitmap* strip, const GeoMargins& margins,
                                            bool vertical, bool tile, int count, int index) {
    HBITMAP built = BuildElementBitmap(target, ImageOf(strip), margins, vertical, tile, count, index);
    // Null when the target has no area, the strip is empty or the bitmap cannot be created.
    if (!built) return nullptr;
    auto result = std::make_unique<TBitmap>();
    result->SetHandle(built);
    SetStretchBltMode(result->Canvas()->Handle(), COLORONCOLOR);
    return result;
}

void PaintElement(HDC dc, const RECT& target, TBitmap* strip, bool vertical, bool tile, bool transparent, int count,
                  int index, const GeoMargins& margins) {
    PaintElement(dc, target, ImageOf(strip), vertical, tile, transparent, count, index, margins);
}

void PaintThreeSlice(TCanvas* canvas, const RECT& target, TBitmap* strip, bool vertical, bool transparent, int count,
                     int index, const GeoMargins& margins) {
    if (!canvas) return;
    PaintThreeSlice(canvas->Handle(), target, ImageOf(strip), vertical, transparent, count, index, margins);
}

void PaintStretchedFrame(HDC dc, const RECT& target, TBitmap* strip, bool transparent, int count, int index) {
    PaintStretchedFrame(dc, target, ImageOf(strip), transparent, count, index);
}

void PaintCentredFrame(HDC dc, const RECT& target, TBitmap* strip, bool transparent, int count, int index) {
    PaintCentredFrame(dc, target, ImageOf(strip), transparent, count, index);
}

void PaintStretchedThreeSlice(HDC dc, const RECT& target, TBitmap* strip, bool vertical, int count, int index,
                              const GeoMargins& margins) {
    PaintStretchedThreeSlice(dc, target, ImageOf(strip), vertical, count, index, margins);
}

void DrawTransparent(HDC dc, const RECT& target, TBitmap* bitmap, std::uint32_t key) {
    DrawTransparent(dc, target, ImageOf(bitmap), KeyOf(key));
}

HRGN RegionFromBitmap(TBitmap* bitmap, int xOffset, int yOffset, int blueTolerance, int greenTolerance,
                      int redTolerance, std::uint32_t key) {
    // Our own 24- and 32-bit bitmaps are read in place through ScanLine, which knows the storage order (the
    // system's description of a DIB section does not say reliably whether it is stored top-down). Other
    // formats (masks) go through a 32-bit copy.
    if (bitmap && !bitmap->Empty() && (bitmap->PixelFormat() == pf32bit || bitmap->PixelFormat() == pf24bit)) {
        const auto* top = static_cast<const std::uint8_t*>(bitmap->ScanLine(0));
        const auto* second = bitmap->Height() > 1 ? static_cast<const std::uint8_t*>(bitmap->ScanLine(1)) : nullptr;
        if (top) {
            // The address difference between rows 0 and 1 is negative for bottom-up storage; a
            // one-row bitmap uses the line length instead.
            const std::ptrdiff_t stride = second ? second - top : bitmap->BytesPerLine();
            const PixelRows rows{top, bitmap->Width(), bitmap->Height(), stride,
                                 bitmap->PixelFormat() == pf32bit ? 4 : 3};
            return RegionFromPixels(rows, xOffset, yOffset, blueTolerance, greenTolerance, redTolerance, KeyOf(key));
        }
    }
    // Null, empty and other-format bitmaps, or a first scan line that comes back null, go through
    // a 32-bit copy of the canvas.
    return RegionFromBitmap(ImageOf(bitmap), xOffset, yOffset, blueTolerance, greenTolerance, redTolerance,
                            KeyOf(key));
}

void CopyBitmap(TBitmap* source, TBitmap* target) {
    if (!source || !target || source == target) return;
    target->SetPixelFormat(source->PixelFormat());
    target->SetSize(source->Width(), source->Height());
    // Even an empty source still gives the target its format and size.
    if (source->Empty()) return;
    BitBlt(target->Canvas()->Handle(), 0, 0, source->Width(), source->Height(), source->Canvas()->Handle(), 0, 0,
           SRCCOPY);
}

void PaintParentBackground(TControl* control, HDC dc) {
    TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent || !dc) return;
    const RECT client = control->ClientRect();
    const int left = control->Left(), top = control->Top();
    const int saved = SaveDC(dc);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    // Shifting the origin by the control's position makes the parent draw in its own coordinates.
    // For a control at (30, 20), the parent's point (30, 20) lands at the DC's (0, 0).
    SetViewportOrgEx(dc, origin.x - left, origin.y - top, nullptr);
    IntersectClipRect(dc, client.left + left, client.top + top, client.right + left, client.bottom + top);
    const bool designing = (control->ComponentState() & csDesigning) != 0;
    try {
        parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        parent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    } catch (...) {
        // The DC is restored before the exception is rethrown, or before it is dropped in design
        // mode.
        RestoreDC(dc, saved);
        if (!designing) throw;
        return;
    }
    RestoreDC(dc, saved);
}

TBitmap& ScratchBitmap(int width, int height) {
    // Built once, on the first call, as a 32-bit bitmap.
    static const std::unique_ptr<TBitmap> scratch = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetPixelFormat(pf32bit);
        return bitmap;
    }();
    // Sizes below 1 become 1. The bitmap is resized only when its size changes, so repeated
    // requests for the same size reuse it as it is.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (scratch->Width() != width || scratch->Height() != height) scratch->SetSize(width, height);
    SetStretchBltMode(scratch->Canvas()->Handle(), COLORONCOLOR);
    return *scratch;
}
