// Element rendering read back pixel by pixel from 32-bit DIB sections.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "../GdiObjects.h"
#include "skin/base/ElementPaint.h"

namespace {

// The transparent key used by every transparency test below.
constexpr COLORREF Magenta = RGB(255, 0, 255);

// A 32-bit top-down bitmap selected into its own DC, with direct pixel access (colours as COLORREF).
class Surface {
public:
    // Pixels are written straight into DIB memory, so a new surface holds a known colour without
    // any GDI call.
    Surface(int w, int h, COLORREF fill = RGB(0, 0, 0)) : w_(w), h_(h) {
        bitmap_ = CreateDib32(w, h, reinterpret_cast<void**>(&bits_));
        dc_ = CreateCompatibleDC(nullptr);
        // The previous selection is kept so the destructor can reselect it; GDI cannot delete a
        // bitmap while it is selected into a DC.
        old_ = SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~Surface() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    void Fill(COLORREF c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) Set(x, y, c);
    }
    void Set(int x, int y, COLORREF c) {
        // DIB memory holds 0x00RRGGBB (blue in the low byte) while COLORREF keeps red in the low
        // byte, so the channels are swapped here and swapped back in At.
        bits_[y * w_ + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    COLORREF At(int x, int y) const {
        // Flushing first makes drawing that GDI has batched on this DC visible in the bits before
        // a pixel is read.
        GdiFlush();
        const std::uint32_t p = bits_[y * w_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    HDC Dc() const { return dc_; }
    // The image only borrows this surface's DC and size, so the Surface must outlive every use of
    // it.
    ElementImage Image() const { return {dc_, w_, h_}; }
    int Width() const { return w_; }
    int Height() const { return h_; }

private:
    int w_, h_;
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ old_;
    std::uint32_t* bits_ = nullptr;
};

// Every pixel's colour encodes where it came from: red = x, green = y, blue = 100 + frame index.
Surface CoordinateStrip(int frameWidth, int height, int frames) {
    // Frame f occupies x from f * frameWidth. For example, with frameWidth 20, frame 2's pixel (3,
    // 2) lies at x 23 with colour RGB(3, 2, 101).
    Surface s(frameWidth * frames, height);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < frameWidth; ++x) s.Set(f * frameWidth + x, y, RGB(x, y, 100 + f));
    return s;
}

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    // The bitmap is selected into a temporary DC only for the GetPixel call.
    SelectedBitmap selected(bitmap);
    return GetPixel(selected.Dc(), x, y);
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

} // namespace

TEST(ElementPaint, BuildElementBitmapKeepsTheMarginsUnscaled) {
    Surface strip = CoordinateStrip(20, 10, 3);
    // The strip has three 20 x 10 frames; frame 2 is drawn to 60 x 30 with margins left 4, top 3,
    // right 5, bottom 2. The right margin maps target x 55..59 to frame x 15..19, and the bottom
    // margin maps rows 28..29 to frame rows 8..9.
    HBITMAP built = BuildElementBitmap({0, 0, 60, 30}, strip.Image(), {4, 3, 5, 2}, false, false, 3, 2);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(BitmapSize(built).cx, 60);
    EXPECT_EQ(BitmapSize(built).cy, 30);
    SelectedBitmap b(built);
    HDC dc = b.Dc();
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 101));    // top-left corner from frame 2
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(3, 2, 101));
    EXPECT_EQ(GetPixel(dc, 59, 0), RGB(19, 0, 101));  // top-right corner
    EXPECT_EQ(GetPixel(dc, 55, 29), RGB(15, 9, 101)); // bottom-right corner
    EXPECT_EQ(GetPixel(dc, 0, 28), RGB(0, 8, 101));   // bottom-left corner
    // The centre is stretched from the frame's middle (x 4..14, y 3..7).
    const COLORREF centre = GetPixel(dc, 30, 15);
    // The centre of the target, x 4..54 and y 3..27, is stretched from frame x 4..14 (20 - 5
    // exclusive) and y 3..7 (10 - 2 exclusive).
    EXPECT_GE(GetRValue(centre), 4);
    EXPECT_LE(GetRValue(centre), 14);
    EXPECT_GE(GetGValue(centre), 3);
    EXPECT_LE(GetGValue(centre), 7);
    DeleteObject(built);
}

TEST(ElementPaint, NarrowTargetStretchesTheWholeFrameWidth) {
    Surface strip = CoordinateStrip(20, 10, 1);
    // The margins add up to 10, more than the target's width of 8. Scaling the whole 20-wide frame
    // maps target x 4 to about frame x 10 and x 7 to about 17.
    HBITMAP built = BuildElementBitmap({0, 0, 8, 10}, strip.Image(), {5, 0, 5, 0}, false, false, 1, 1);
    ASSERT_NE(built, nullptr);
    // Kept margins would copy x 0..4 unscaled; dropped, the middle of the target shows the frame's middle.
    EXPECT_GE(GetRValue(BitmapPixel(built, 4, 0)), 8);
    EXPECT_LE(GetRValue(BitmapPixel(built, 4, 0)), 13);
    EXPECT_GE(GetRValue(BitmapPixel(built, 7, 0)), 15);
    DeleteObject(built);
}

TEST(ElementPaint, InvertedOrEmptyTargetDrawsNothing) {
    Surface strip = CoordinateStrip(20, 10, 1);
    // A right edge left of the left edge and a zero-width rectangle both return nullptr.
    // PaintElement with an inverted rectangle must leave the target untouched, sampled every 3
    // pixels.
    EXPECT_EQ(BuildElementBitmap({10, 10, 5, 20}, strip.Image(), {}, false, false, 1, 1), nullptr);
    EXPECT_EQ(BuildElementBitmap({10, 10, 10, 20}, strip.Image(), {}, false, false, 1, 1), nullptr);
    Surface target(30, 30, RGB(1, 2, 3));
    PaintElement(target.Dc(), {20, 20, 10, 10}, strip.Image(), false, false, false, 1, 1, {});
    for (int y = 0; y < 30; y += 3)
        for (int x = 0; x < 30; x += 3) ASSERT_EQ(target.At(x, y), RGB(1, 2, 3));
}

TEST(ElementPaint, TiledCentreRepeatsAndIsCoveredByTheEdges) {
    // Frame 10 x 10 with margins 2: a 6 x 6 centre tiled over a 20 x 20 target's 16 x 16 centre.
    Surface strip = CoordinateStrip(10, 10, 1);
    HBITMAP built = BuildElementBitmap({0, 0, 20, 20}, strip.Image(), {2, 2, 2, 2}, false, true, 1, 1);
    ASSERT_NE(built, nullptr);
    SelectedBitmap b(built);
    EXPECT_EQ(GetPixel(b.Dc(), 2, 2), RGB(2, 2, 100));
    // Target x 15 is 2 + 6 + 6 + 1, one pixel into the third tile, so frame x 3; y 9 is one pixel
    // into the second row of tiles. The 2-pixel right and bottom edges at 18..19 come from frame
    // 8..9 and are drawn after the tiles.
    EXPECT_EQ(GetPixel(b.Dc(), 8, 2), RGB(2, 2, 100)); // second tile starts at x = 8
    EXPECT_EQ(GetPixel(b.Dc(), 15, 9), RGB(3, 3, 100)); // third tile column, second row
    EXPECT_EQ(GetPixel(b.Dc(), 18, 18), RGB(8, 8, 100)); // bottom-right corner over the last tile
    DeleteObject(built);
}

TEST(ElementPaint, VerticalStripFrames) {
    // Two frames stacked, 6 x 4 each: frame 2 starts at row 4.
    Surface strip(6, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) strip.Set(x, y, RGB(x, y, 0));
    Surface target(6, 4);
    // Frame 2 of the stacked strip begins at row 4, so target (5, 3) comes from strip row 7.
    PaintElement(target.Dc(), {0, 0, 6, 4}, strip.Image(), true, false, false, 2, 2, {});
    EXPECT_EQ(target.At(0, 0), RGB(0, 4, 0));
    EXPECT_EQ(target.At(5, 3), RGB(5, 7, 0));
}

TEST(ElementPaint, DrawTransparentBothMethodsKeepTheDestinationUnderTheKey) {
    Surface image(4, 2);
    image.Fill(Magenta);
    image.Set(1, 0, RGB(10, 20, 30));
    image.Set(2, 1, RGB(200, 100, 50));
    // The 4 x 2 image is drawn 1:1 at (2, 1), so image (1, 0) lands at target (3, 1). The loop
    // checks both methods against the same expectations.
    image.Set(3, 1, RGB(255, 1, 255)); // near-magenta is drawn: the mask takes the exact key only
    for (TransparentMethod method : {TransparentMethod::MaskBlt, TransparentMethod::ThreeStep}) {
        Surface target(8, 4, RGB(7, 7, 7));
        // Distinct background and text colours are set beforehand because mask-based blits depend
        // on both, and the renderer must hand them back unchanged.
        SetBkColor(target.Dc(), RGB(11, 12, 13));
        SetTextColor(target.Dc(), RGB(21, 22, 23));
        DrawTransparent(target.Dc(), {2, 1, 6, 3}, image.Image(), Magenta, method);
        EXPECT_EQ(target.At(2, 1), RGB(7, 7, 7));
        EXPECT_EQ(target.At(3, 1), RGB(10, 20, 30));
        EXPECT_EQ(target.At(4, 2), RGB(200, 100, 50));
        EXPECT_EQ(target.At(5, 2), RGB(255, 1, 255));
        EXPECT_EQ(target.At(0, 0), RGB(7, 7, 7)); // nothing outside the rectangle
        EXPECT_EQ(target.At(6, 1), RGB(7, 7, 7));
        // The DC's colours are as they were.
        EXPECT_EQ(GetBkColor(target.Dc()), RGB(11, 12, 13));
        EXPECT_EQ(GetTextColor(target.Dc()), RGB(21, 22, 23));
    }
}

TEST(ElementPaint, PaintElementTransparentShowsTheBackground) {
    Surface strip(8, 8, RGB(50, 60, 70));
    strip.Set(0, 0, Magenta);
    Surface target(16, 16, RGB(9, 9, 9));
    // The key pixel sits inside the 2-pixel top-left corner, which is copied unscaled, so only
    // target (0, 0) shows the background; the stretched centre carries no key.
    PaintElement(target.Dc(), {0, 0, 16, 16}, strip.Image(), false, false, true, 1, 1, {2, 2, 2, 2});
    EXPECT_EQ(target.At(0, 0), RGB(9, 9, 9)); // the corner's key pixel, kept unscaled
    EXPECT_EQ(target.At(1, 0), RGB(50, 60, 70));
    EXPECT_EQ(target.At(8, 8), RGB(50, 60, 70));
}

TEST(ElementPaint, ThreeSliceStretchedFrameAndCentredFrame) {
    Surface strip = CoordinateStrip(10, 4, 2); // frames 10 x 4
    {
        Surface target(30, 8);
        // Left margin 2 and right 3 leave a 5-wide middle. The 8-tall target is twice the frame
        // height, so each piece is stretched vertically and (29, 7) comes from frame (9, 3).
        PaintThreeSlice(target.Dc(), {0, 0, 30, 8}, strip.Image(), false, false, 2, 2, {2, 0, 3, 0});
        EXPECT_EQ(target.At(1, 0), RGB(1, 0, 101));
        EXPECT_EQ(target.At(2, 0), RGB(2, 0, 101));
        EXPECT_EQ(target.At(7, 0), RGB(2, 0, 101)); // the middle (5 wide) repeated from x = 2
        EXPECT_EQ(target.At(29, 7), RGB(9, 3, 101)); // right piece, stretched to the full height
    }
    {
        Surface target(20, 8);
        // The whole 10 x 4 frame 1 is scaled to 20 x 8, so the target's corners come from the
        // frame's corners.
        PaintStretchedFrame(target.Dc(), {0, 0, 20, 8}, strip.Image(), false, 2, 1);
        EXPECT_EQ(target.At(0, 0), RGB(0, 0, 100));
        EXPECT_EQ(target.At(19, 7), RGB(9, 3, 100));
    }
    {
        Surface target(15, 9, RGB(5, 5, 5));
        PaintCentredFrame(target.Dc(), {0, 0, 15, 9}, strip.Image(), false, 2, 2);
        EXPECT_EQ(target.At(1, 2), RGB(5, 5, 5));
        EXPECT_EQ(target.At(2, 2), RGB(0, 0, 101)); // (15 - 10) div 2 = 2, (9 - 4) div 2 = 2
        // The frame is drawn unscaled: its last pixel lands at (2 + 9, 2 + 3), and column 12 keeps
        // the fill.
        EXPECT_EQ(target.At(11, 5), RGB(9, 3, 101));
        EXPECT_EQ(target.At(12, 5), RGB(5, 5, 5));
    }
    {
        Surface target(40, 4);
        // With 3-pixel ends on a 40-wide target, target x 37..39 comes from frame x 7..9 and the
        // middle is stretched between them.
        PaintStretchedThreeSlice(target.Dc(), {0, 0, 40, 4}, strip.Image(), false, 2, 1, {3, 0, 3, 0});
        EXPECT_EQ(target.At(2, 0), RGB(2, 0, 100));
        EXPECT_EQ(target.At(37, 0), RGB(7, 0, 100));
        EXPECT_EQ(target.At(39, 3), RGB(9, 3, 100));
    }
}

namespace {

bool SameRegion(HRGN a, HRGN b) {
    // The XOR of two equal regions is empty. A CombineRgn failure returns ERROR rather than
    // NULLREGION, so it also reads as different.
    HRGN x = CreateRectRgn(0, 0, 0, 0);
    const int kind = CombineRgn(x, a, b, RGN_XOR);
    DeleteObject(x);
    return kind == NULLREGION;
}

} // namespace

TEST(ElementPaint, RegionFromBitmapCoversTheNonKeyPixels) {
    Surface image(4, 3, Magenta);
    image.Set(1, 0, RGB(0, 0, 0));
    image.Set(2, 0, RGB(255, 1, 255)); // green 1: still transparent
    image.Set(3, 0, RGB(255, 2, 255)); // green 2: opaque
    image.Set(0, 2, RGB(1, 1, 1));
    // The expected region holds the three opaque pixels (1, 0), (3, 0) and (0, 2), shifted by the
    // offsets (10, 20).
    HRGN region = RegionFromBitmap(image.Image(), 10, 20, 1, 1, 1, Magenta);
    ASSERT_NE(region, nullptr);
    HRGN want = CreateRectRgn(11, 20, 12, 21);
    HRGN part = CreateRectRgn(13, 20, 14, 21);
    CombineRgn(want, want, part, RGN_OR);
    DeleteObject(part);
    part = CreateRectRgn(10, 22, 11, 23);
    CombineRgn(want, want, part, RGN_OR);
    DeleteObject(part);
    EXPECT_TRUE(SameRegion(region, want));
    DeleteObject(want);
    DeleteObject(region);

    Surface allKey(5, 5, Magenta);
    // An image that is all key yields nullptr, not an empty region.
    EXPECT_EQ(RegionFromBitmap(allKey.Image(), 0, 0, 1, 1, 1, Magenta), nullptr);
}

TEST(ElementPaint, RegionFromBitmapAcrossSeveralFlushes) {
    // A checkerboard of 2-pixel cells: 64 runs per row, 3 batches for 100 rows.
    Surface image(256, 100, Magenta);
    // Odd rows shift the cells by 2 pixels, and the expected region is built cell by cell from
    // exactly the pixels that were set.
    HRGN want = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = (y % 2) * 2; x < 256; x += 4) {
            image.Set(x, y, RGB(0, 0, 255));
            image.Set(x + 1, y, RGB(0, 0, 255));
            HRGN cell = CreateRectRgn(x, y, x + 2, y + 1);
            CombineRgn(want, want, cell, RGN_OR);
            DeleteObject(cell);
        }
    HRGN region = RegionFromBitmap(image.Image(), 0, 0, 1, 1, 1, Magenta);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(SameRegion(region, want));
    DeleteObject(region);
    DeleteObject(want);
}

namespace {

LRESULT CALLBACK ParentProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The erase fills green and reports the background as erased.
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(wnd, &r);
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        DeleteObject(brush);
        return 1;
    }
    // WM_PAINT is handled here only when wParam carries a DC; an ordinary WM_PAINT with wParam 0
    // goes to DefWindowProcW.
    if (msg == WM_PAINT && wParam) {
        // A parent that paints a marker square at (50, 40)..(60, 50) into the DC it is given.
        RECT r{50, 40, 60, 50};
        HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        DeleteObject(brush);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

} // namespace

TEST(ElementPaint, PaintParentBackgroundDrawsWhatLiesBehindTheControl) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"GrvRenderParent";
    RegisterClassW(&wc);
    HWND parent = CreateWindowExW(0, L"GrvRenderParent", L"", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 45, 35, 30, 20, parent, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(parent && child);
    Surface target(30, 20, RGB(1, 1, 1));
    // The child sits at (45, 35), 30 x 20, so target (5, 5) shows parent (50, 40) and target (14,
    // 14) shows (59, 49), the marker's last pixel; (15, 15) shows (60, 50), just outside it.
    PaintParentBackground(child, target.Dc());
    EXPECT_EQ(target.At(0, 0), RGB(0, 128, 0));  // parent's background at (45, 35)
    EXPECT_EQ(target.At(5, 5), RGB(200, 0, 0));  // the marker at (50, 40)
    EXPECT_EQ(target.At(14, 14), RGB(200, 0, 0));
    EXPECT_EQ(target.At(15, 15), RGB(0, 128, 0));
    // The DC is restored: no viewport offset, no clipping left behind.
    POINT origin{};
    GetViewportOrgEx(target.Dc(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    PaintParentBackground(parent, target.Dc()); // no parent: nothing happens
    DestroyWindow(parent);
}

TEST(ElementPaint, ReadWindowTextIsWide) {
    const wchar_t* caption = L"\u5BFC\u5165 pictures"; // "导入 pictures"
    HWND wnd = CreateWindowExW(0, L"STATIC", caption, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    // Reading back must give the caption unchanged, non-ASCII characters included, and an empty
    // caption must give an empty string.
    EXPECT_EQ(ReadWindowText(wnd), std::wstring(caption));
    SetWindowTextW(wnd, L"");
    EXPECT_EQ(ReadWindowText(wnd), std::wstring());
    DestroyWindow(wnd);
}


TEST(ElementPaint, RenderersFreeEveryObjectTheyMake) {
    Surface strip = CoordinateStrip(20, 10, 2);
    strip.Set(0, 0, Magenta);
    Surface target(64, 48, RGB(3, 3, 3));
    // Every renderer runs once per round, with transparency and tiling on where they take it; the
    // built bitmap and the region are deleted inside the round.
    auto everything = [&] {
        PaintElement(target.Dc(), {0, 0, 60, 40}, strip.Image(), false, true, true, 2, 1, {3, 3, 3, 3});
        PaintThreeSlice(target.Dc(), {0, 0, 60, 20}, strip.Image(), false, true, 2, 2, {3, 0, 3, 0});
        PaintStretchedFrame(target.Dc(), {0, 0, 30, 30}, strip.Image(), true, 2, 1);
        PaintCentredFrame(target.Dc(), {0, 0, 40, 40}, strip.Image(), true, 2, 2);
        PaintStretchedThreeSlice(target.Dc(), {0, 0, 50, 10}, strip.Image(), false, 2, 1, {3, 0, 3, 0});
        DrawTransparent(target.Dc(), {0, 0, 20, 10}, strip.Image(), Magenta, TransparentMethod::ThreeStep);
        HBITMAP built = BuildElementBitmap({0, 0, 33, 22}, strip.Image(), {2, 2, 2, 2}, false, false, 2, 1);
        DeleteObject(built);
        HRGN region = RegionFromBitmap(strip.Image(), 0, 0, 1, 1, 1, Magenta);
        DeleteObject(region);
    };
    everything(); // first use may create lasting objects (stock objects, fonts)
    const int before = GdiObjectsInUse();
    ASSERT_GT(before, 0);
    // After the warm-up call, 50 more rounds must leave the process's count of GDI objects
    // unchanged.
    for (int i = 0; i < 50; ++i) everything();
    EXPECT_EQ(GdiObjectsInUse(), before);
}
