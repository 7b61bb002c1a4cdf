/*
 * Scales a bitmap's 96-DPI pixels to a DPI cell by cell and loads the result back into that same
 * bitmap. The first call with a non-empty colour bitmap captures its pixels, pixel format and
 * transparent colour. Later calls ignore whatever the bitmap now holds and rescale from that
 * capture, so every DPI change starts from the same source.
 */
#include "runtime/DesignBitmap.h"

#include "runtime/DpiScale.h"
#include "runtime/PixelResample.h"

#include <algorithm>
#include <optional>

void TDesignBitmap::Show(TBitmap& bitmap, int dpi, int cells, bool keyed) {
    // Until art is kept, an empty or monochrome bitmap is left untouched and nothing is kept, so a
    // later call can still capture it.
    if (!kept_) {
        if (bitmap.Empty() || bitmap.Monochrome()) return;
        art_ = bitmap.ToPixels();
        format_ = bitmap.PixelFormat();
        key_ = bitmap.TransparentColor();
        fixedKey_ = bitmap.TransparentMode() == tmFixed;
        kept_ = true;
    }
    cells = std::max(1, cells);
    // Integer division drops leftover columns: a 50-pixel strip of 3 cells gives cells of 16, and
    // the last 2 columns are not copied.
    const int cell = art_.Width / cells;
    // At 144 DPI a 16-pixel cell and a 16-pixel height both become 24, so the strip becomes 24 *
    // cells wide.
    const int scaledCell = ScaleToDpi(cell, dpi), scaledHeight = ScaleToDpi(art_.Height, dpi);
    if (cell <= 0 || scaledCell <= 0 || scaledHeight <= 0) return;

    // TColor is 0x00BBGGRR; the pixels are 0xAARRGGBB.
    const uint32_t k = uint32_t(ColorToRGB(key_));
    // Only a keyed call passes a key; it is the kept colour reordered from TColor's 0x00BBGGRR
    // into the pixels' RGB layout.
    const std::optional<uint32_t> key = keyed ? std::optional<uint32_t>((k & 0xFF) << 16 | (k & 0xFF00) | (k >> 16 & 0xFF)) : std::nullopt;
    TPixelImage strip;
    strip.Width = scaledCell * cells;
    strip.Height = scaledHeight;
    strip.HasAlpha = art_.HasAlpha;
    strip.SourceBitCount = art_.SourceBitCount;
    strip.Pixels.resize(size_t(strip.Width) * size_t(strip.Height));
    // Each cell is cut out, resampled on its own and pasted at c * scaledCell, so the filter never
    // blends neighbouring pictures across a cell edge.
    for (int c = 0; c < cells; ++c) {
        TPixelImage piece;
        piece.Width = cell;
        piece.Height = art_.Height;
        piece.HasAlpha = art_.HasAlpha;
        piece.Pixels.resize(size_t(cell) * size_t(art_.Height));
        for (int y = 0; y < art_.Height; ++y)
            std::copy_n(art_.Pixels.begin() + ptrdiff_t(size_t(y) * size_t(art_.Width) + size_t(c * cell)), cell,
                        piece.Pixels.begin() + ptrdiff_t(size_t(y) * size_t(cell)));
        const TPixelImage scaled = ResamplePixels(piece, scaledCell, scaledHeight, key);
        for (int y = 0; y < scaledHeight; ++y)
            std::copy_n(scaled.Pixels.begin() + ptrdiff_t(size_t(y) * size_t(scaledCell)), scaledCell,
                        strip.Pixels.begin() + ptrdiff_t(size_t(y) * size_t(strip.Width) + size_t(c * scaledCell)));
    }
    bitmap.LoadFromPixels(strip, format_);
    // A fixed transparent colour is set again on the newly loaded content.
    if (fixedKey_) bitmap.SetTransparentColor(key_);
}
