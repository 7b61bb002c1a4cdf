// The 96-DPI art of a picture a control shows (a glyph strip, an image's picture), and that art scaled to the
// control's DPI with a good filter. The shown bitmap is replaced by the scaled art; the art itself is kept,
// so that every scaling starts from it.
#pragma once

#include "runtime/Graphics.h"

class TDesignBitmap {
public:
    // Shows `bitmap`'s 96-DPI art (kept on the first call) at `dpi`. A strip of `cells` pictures side by side
    // is scaled picture by picture; a keyed bitmap (`keyed`: drawn with its transparent colour) keeps its
    // key exact.
    void Show(TBitmap& bitmap, int dpi, int cells, bool keyed);

private:
    bool kept_ = false;
    TPixelImage art_;
    TPixelFormat format_ = pf24bit;
    TColor key_ = clDefault;
    bool fixedKey_ = false;
};
