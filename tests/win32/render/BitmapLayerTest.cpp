// The image utilities and the element renderers on the framework's bitmaps.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "runtime/Forms.h"
#include "runtime/Graphics.h"
#include "runtime/StdCtrls.h"
#include "skin/base/ImgUtil.h"
#include "skin/base/ElementBitmaps.h"

namespace {

// Colour values: red in the lowest byte.
constexpr std::uint32_t P = 0x302010, Q = 0x605040, R = 0x908070;

// Writes through the canvas, so the same helper serves the pf32bit and pf1bit bitmaps below as
// well as pf24bit ones.
void SetPixel24(TBitmap& b, int x, int y, std::uint32_t c) { b.Canvas()->SetPixel(x, y, c); }
// Reads back a colour value in the same layout as P, Q and R, with red in the lowest byte.
std::uint32_t PixelOf(TBitmap& b, int x, int y) { return b.Canvas()->Pixel(x, y); }

// Sets the pixel format before the size; when no format is given, the bitmap is pf24bit.
void Make(TBitmap& b, int w, int h, TPixelFormat format = pf24bit) {
    b.SetPixelFormat(format);
    b.SetSize(w, h);
}

} // namespace

// A 2x1 strip with P on the left and Q on the right. A left turn gives a 1x2 column with Q on top.
// Two right turns then make a half turn, which puts P back on top and Q below.
TEST(BitmapLayer, RotateLeftAndRight) {
    TBitmap b;
    Make(b, 2, 1);
    SetPixel24(b, 0, 0, P);
    SetPixel24(b, 1, 0, Q);
    RotateLeft(b);
    ASSERT_EQ(b.Width(), 1);
    ASSERT_EQ(b.Height(), 2);
    EXPECT_EQ(PixelOf(b, 0, 0), Q);
    EXPECT_EQ(PixelOf(b, 0, 1), P);
    RotateRight(b);
    RotateRight(b);
    ASSERT_EQ(b.Width(), 1);
    EXPECT_EQ(PixelOf(b, 0, 0), P);
    EXPECT_EQ(PixelOf(b, 0, 1), Q);
}

// Tracks three pixels through both moves. P goes from (0,0) to (2,0) and then to (2,1). Magenta
// goes from (2,0) to (0,0) and then to (0,1). R stays at (1,1) after the mirror and moves to (1,0)
// after the flip. The mirror also leaves the pf32bit bitmap as pf24bit.
TEST(BitmapLayer, MirrorFlipGreyAndMagenta) {
    TBitmap b;
    Make(b, 3, 2, pf32bit);
    SetPixel24(b, 0, 0, P);
    SetPixel24(b, 2, 0, 0xFF00FF);
    SetPixel24(b, 1, 1, R);
    MirrorHorizontal(b);
    EXPECT_EQ(b.PixelFormat(), pf24bit);
    EXPECT_EQ(PixelOf(b, 2, 0), P);
    EXPECT_EQ(PixelOf(b, 0, 0), 0xFF00FFu);
    FlipVertical(b);
    EXPECT_EQ(PixelOf(b, 2, 1), P);
    EXPECT_EQ(PixelOf(b, 1, 0), R);
    ReplaceMagenta(b, 0xFF00000F); // low bytes taken as they are: red 0x0F
    // The magenta pixel now sits at (0,1), after both the mirror and the flip.
    EXPECT_EQ(PixelOf(b, 0, 1), 0x00000Fu);
    GrayScale(b);
    // P has channels 0x10, 0x20 and 0x30. The expected grey 0x20 is their mean.
    EXPECT_EQ(PixelOf(b, 2, 1), 0x202020u);
    EXPECT_EQ(b.PixelFormat(), pf24bit);
}

// The 20x10 strip holds two 10x10 frames: frame 1 is all P and frame 2 is all Q. The only key
// pixel is (10,0), the top-left corner of frame 2. Building frame 2 at 30x12 with 2-pixel margins
// keeps that corner pixel at (0,0) and fills the middle with Q. An empty rectangle gives no
// bitmap.
TEST(BitmapLayer, BuildElementBitmapCopyAndRegion) {
    TBitmap strip;
    Make(strip, 20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) SetPixel24(strip, x, y, x < 10 ? P : Q);
    SetPixel24(strip, 10, 0, 0xFF00FF);
    auto built = BuildElementBitmap({0, 0, 30, 12}, &strip, {2, 2, 2, 2}, false, false, 2, 2);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Width(), 30);
    EXPECT_EQ(built->Height(), 12);
    EXPECT_EQ(PixelOf(*built, 0, 0), 0xFF00FFu);
    EXPECT_EQ(PixelOf(*built, 15, 6), Q);
    EXPECT_FALSE(BuildElementBitmap({5, 5, 0, 0}, &strip, {}, false, false, 1, 1));

    // The key colour is magenta, so the region leaves out the corner pixel (0,0) and keeps its
    // neighbour (1,0).
    HRGN region = RegionFromBitmap(built.get(), 0, 0, 1, 1, 1, 0xFF00FF);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 1, 0));
    DeleteObject(region);

    // The copy keeps the size, the pixel format and the pixels.
    TBitmap copy;
    CopyBitmap(built.get(), &copy);
    EXPECT_EQ(copy.Width(), 30);
    EXPECT_EQ(copy.PixelFormat(), built->PixelFormat());
    EXPECT_EQ(PixelOf(copy, 15, 6), Q);

    // The target is filled with R first, so any pixel that the transparent paint skips still shows
    // R.
    TBitmap target;
    Make(target, 10, 10);
    target.Canvas()->Brush()->SetColor(R);
    target.Canvas()->FillRect({0, 0, 10, 10});
    PaintElement(target.Canvas()->Handle(), {0, 0, 10, 10}, &strip, false, false, true, 2, 2, {2, 2, 2, 2});
    EXPECT_EQ(PixelOf(target, 0, 0), R); // the key pixel left the background
    EXPECT_EQ(PixelOf(target, 5, 5), Q);
}

TEST(BitmapLayer, RegionOfTopDownBitmapsReadInPlace) {
    // Keyed top rows and a keyed bottom-right corner, so that reading the rows upside down gives another
    // region; each format read in place must give the region of its pixels, and the mask (copied) too.
    for (TPixelFormat format : {pf32bit, pf24bit, pf1bit}) {
        TBitmap b;
        Make(b, 7, 5, format);
        // For pf1bit, black is the solid colour and white is the key.
        const std::uint32_t solid = format == pf1bit ? 0x000000 : P;
        const std::uint32_t key = format == pf1bit ? 0xFFFFFF : 0xFF00FF;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) SetPixel24(b, x, y, y < 2 || (y == 4 && x >= 5) ? key : solid);
        // The offset (10,20) shifts the region. Solid rows 2 and 3 span all 7 columns and give
        // (10,22)-(17,24). Row 4 is solid in columns 0 to 4 and gives (10,24)-(15,25).
        HRGN region = RegionFromBitmap(&b, 10, 20, 1, 1, 1, key);
        ASSERT_NE(region, nullptr) << format;
        HRGN want = CreateRectRgn(10, 22, 17, 24);
        HRGN part = CreateRectRgn(10, 24, 15, 25);
        CombineRgn(want, want, part, RGN_OR);
        HRGN diff = CreateRectRgn(0, 0, 0, 0);
        // An empty XOR means the region built from the bitmap equals the expected region exactly.
        EXPECT_EQ(CombineRgn(diff, region, want, RGN_XOR), NULLREGION) << format;
        for (HRGN r : {region, want, part, diff}) DeleteObject(r);
    }
}


// The label sits at (45,35) on the form, so the form's painting reaches the 30x20 target shifted
// by (-45,-35). Target (0,0) is form (45,35), which is green. Target (5,5) is form (50,40), the
// marker. Target (15,15) is form (60,50), just past the marker's exclusive edge, so it is green
// again.
TEST(BitmapLayer, PaintParentBackgroundOfAFrameworkControl) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 150);
    TWndMethod saved = form->WindowProc;
    // The form paints a green background and a red marker at (50, 40)..(60, 50) into the DC it is handed.
    form->WindowProc = [&](TMessage& m) {
        // WParam is read as a DC for both messages. A paint that arrives without a DC falls
        // through to the saved handler.
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        if (m.Msg == WM_ERASEBKGND && dc) {
            RECT all{0, 0, 200, 150};
            HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
            FillRect(dc, &all, green);
            DeleteObject(green);
            // A non-zero result reports the background as erased.
            m.Result = 1;
            return;
        }
        if (m.Msg == WM_PAINT && dc) {
            RECT marker{50, 40, 60, 50};
            HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
            FillRect(dc, &marker, red);
            DeleteObject(red);
            return;
        }
        saved(m);
    };
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    label->SetBounds(45, 35, 30, 20);

    TBitmap target;
    Make(target, 30, 20);
    HDC dc = target.Canvas()->Handle();
    PaintParentBackground(label, dc);
    // RGB(0,128,0) read back as a colour value with red in the lowest byte.
    EXPECT_EQ(PixelOf(target, 0, 0), 0x008000u); // green, as a TColor
    EXPECT_EQ(PixelOf(target, 5, 5), 0x0000C8u); // the marker
    EXPECT_EQ(PixelOf(target, 15, 15), 0x008000u);
    POINT origin{};
    // After painting, the viewport origin must be back at zero, so that later drawing on the DC is
    // not shifted.
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);

    TLabel orphan(nullptr);
    PaintParentBackground(&orphan, dc); // no parent: nothing
    // saved was declared after form, so it is destroyed first. The lambda captures saved by
    // reference, so it must be removed before form is destroyed.
    form->WindowProc = saved;
}

// Each call returns the same bitmap, resized to the requested size. The stretch mode stays
// COLORONCOLOR after the resize.
TEST(BitmapLayer, ScratchBitmapIsSharedAndResized) {
    TBitmap& a = ScratchBitmap(40, 20);
    EXPECT_EQ(a.Width(), 40);
    EXPECT_EQ(GetStretchBltMode(a.Canvas()->Handle()), COLORONCOLOR);
    TBitmap& b = ScratchBitmap(80, 30);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.Width(), 80);
    EXPECT_EQ(b.Height(), 30);
    EXPECT_EQ(GetStretchBltMode(b.Canvas()->Handle()), COLORONCOLOR);
}
