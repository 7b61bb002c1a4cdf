// The one rounding rule for 96-DPI design values, and resizing art with its transparency intact.
#include <gtest/gtest.h>

#include "runtime/DpiScale.h"
#include "runtime/PixelResample.h"

#include <cstdlib>
#include <set>
#include <utility>

TEST(DpiScale, RoundsToNearestWithHalvesAwayFromZero) {
    struct Case { int value96, dpi, expected; };
    const Case cases[] = {
        {396, 96, 396},  {396, 120, 495},  {224, 144, 336}, {224, 192, 448},  // the main window's client
        {11, 144, 17},   {-11, 144, -17},  {-11, 120, -14},                   // font heights: 16.5 and -13.75
        {-2, 120, -3},   {2, 120, 3},      {1, 120, 1},     {3, 144, 5},       // halves, both sides of zero
        {0, 192, 0},     {13, 168, 23},    {25, 72, 19},                       // 22.75; below 96 too
        {30000000, 192, 60000000},                                            // no overflow on the way
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleToDpi(c.value96, c.dpi), c.expected) << c.value96 << " at " << c.dpi;
}

TEST(DpiScale, RectanglesThatTouchStillTouch) {
    // Two edits of the main window one above the other, and a button beside them: widths and heights rounded
    // on their own would open or close one-pixel gaps at 120 and 144.
    const TDpiRect upper{80, 122, 170, 143}, lower{80, 143, 170, 164}, beside{170, 122, 227, 164};
    for (int dpi : {96, 120, 144, 168, 192}) {
        const TDpiRect a = ScaleRectToDpi(upper, dpi), b = ScaleRectToDpi(lower, dpi), c = ScaleRectToDpi(beside, dpi);
        EXPECT_EQ(a.Bottom, b.Top) << dpi;
        EXPECT_EQ(a.Right, c.Left) << dpi;
        EXPECT_EQ(b.Right, c.Left) << dpi;
    }
}

namespace {
TPixelImage Image(int w, int h, uint32_t fill, bool alpha = false) {
    TPixelImage img;
    img.Width = w;
    img.Height = h;
    img.HasAlpha = alpha;
    img.Pixels.assign(size_t(w) * size_t(h), fill);
    return img;
}
} // namespace

TEST(PixelResample, KeyedArtKeepsItsKeyExactAndBorrowsNoColourFromIt) {
    // A 16 x 16 glyph: a red diamond on the magenta key, as the buttons' glyphs are made.
    constexpr uint32_t key = 0xFF00FF, red = 0xC01020;
    TPixelImage glyph = Image(16, 16, 0xFF000000u | key);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (std::abs(x - 8) + std::abs(y - 8) < 6) glyph.Pixels[size_t(y * 16 + x)] = 0xFF000000u | red;
    for (int side : {20, 24, 32, 12}) {
        const TPixelImage scaled = ResamplePixels(glyph, side, side, key);
        ASSERT_EQ(scaled.Width, side);
        ASSERT_EQ(scaled.Height, side);
        std::set<uint32_t> colours;
        for (uint32_t p : scaled.Pixels) colours.insert(p & 0xFFFFFF);
        // Only the key and the one colour of the art: nothing blended with magenta at the edges.
        EXPECT_EQ(colours, (std::set<uint32_t>{key, red})) << side;
        EXPECT_EQ(scaled.At(0, 0) & 0xFFFFFF, key) << side;
        EXPECT_EQ(scaled.At(side / 2, side / 2) & 0xFFFFFF, red) << side;
    }
}

TEST(PixelResample, FlatAreasStayExactAndTransparentPixelsLendNoColour) {
    // A banner-like picture: flat colour stays that colour at every scale (no ringing, no drift).
    const TPixelImage flat = Image(40, 10, 0xFF3366CC);
    for (auto [w, h] : {std::pair{50, 13}, {60, 15}, {80, 20}, {30, 8}})
        for (uint32_t p : ResamplePixels(flat, w, h).Pixels) ASSERT_EQ(p & 0xFFFFFF, 0x3366CCu) << w;
    // An alpha picture: opaque white beside fully transparent black. Where the result is visible it is white,
    // not greyed by the invisible black.
    TPixelImage half = Image(8, 8, 0x00000000, true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) half.Pixels[size_t(y * 8 + x)] = 0xFFFFFFFF;
    const TPixelImage scaled = ResamplePixels(half, 12, 12);
    for (uint32_t p : scaled.Pixels)
        if ((p >> 24) >= 16) {
            EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << std::hex << p;
        }
    EXPECT_EQ(scaled.At(0, 6) >> 24, 0xFFu);
    EXPECT_EQ(scaled.At(11, 6) >> 24, 0u);
}
