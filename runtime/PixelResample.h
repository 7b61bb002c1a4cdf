// Resizing a picture with a good filter (Catmull-Rom, widened when shrinking), for art designed at 96 DPI
// and shown at another. Colour and coverage are filtered separately (premultiplied), so transparent pixels
// lend no colour to their neighbours: with a key colour, every result pixel is either exactly the key or a
// mix of non-key pixels only.
#pragma once

#include "runtime/BmpCodec.h"

#include <cstdint>
#include <optional>

// `key`: the transparent colour (0xRRGGBB) of a keyed picture, or nothing. Pictures with HasAlpha use their
// alpha channel. The same size gives an exact copy.
TPixelImage ResamplePixels(const TPixelImage& source, int width, int height, std::optional<uint32_t> key = std::nullopt);
