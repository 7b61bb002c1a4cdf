// The Windows side of the image utilities: system colours in Blend, GradientFill's bands and clip rule,
// the text helpers.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "runtime/Controls.h"
#include "skin/base/ImgUtil.h"
#include "skin/base/ElementPaint.h"

namespace {

// Thin wrapper over GetPixel. GetPixel gives CLR_INVALID for a pixel outside the DC's current clip
// region, so callers reset any clip before reading.
COLORREF ReadPixel(HDC dc, int x, int y) { return GetPixel(dc, x, y); }

// A 32-bit DIB selected into a memory DC and filled with grey 77, so any pixel still reading
// RGB(77, 77, 77) was not painted by the call under test.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    Canvas(int w, int h) {
        bitmap = CreateDib32(w, h);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH grey = CreateSolidBrush(RGB(77, 77, 77));
        FillRect(dc, &all, grey);
        DeleteObject(grey);
    }
    ~Canvas() {
        // The original object is put back before DeleteDC and DeleteObject, because GDI will not
        // delete a bitmap that is still selected into a DC.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// COLORREF with equal channels, so the byte order of RGB does not matter when comparing.
std::uint32_t Grey(int v) { return RGB(v, v, v); }

} // namespace

TEST(ImgUtil, BlendResolvesSystemColours) {
    EXPECT_EQ(Blend(0xFFFFFF, 0, 150), Grey(38));
    EXPECT_EQ(Blend(0xFFFFFF, 0, 50), Grey(128));
    const std::uint32_t face = GetSysColor(COLOR_BTNFACE);
    // The test expects the 0xFF00000F colour to resolve to the button-face system colour. At 1000
    // the result is that colour alone, with no trace of white.
    EXPECT_EQ(Blend(0xFF00000F, 0xFFFFFF, 1000), face);
    // Blending a colour with itself gives that colour at any amount, here the resolved button face
    // at 37.
    EXPECT_EQ(Blend(0xFF00000F, 0xFF00000F, 37), face);
}

TEST(ImgUtil, VerticalGradientFillPaintsOneBandPerRow) {
    Canvas c(10, 40);
    // Emptying the shared cache makes the first fill below a miss, so the later miss count is a
    // real baseline.
    ReleaseGradientCache();
    GradientFill(c.dc, {0, 0, 10, 40}, 0, true, 0xFFFFFF);
    EXPECT_EQ(ReadPixel(c.dc, 5, 0), Grey(0));
    EXPECT_EQ(ReadPixel(c.dc, 5, 39), Grey(255));
    // 40 rows run from 0 at row 0 to 255 at row 39. Row 20 gives 20 × 255 / 39 ≈ 130.8, read back
    // as 131.
    EXPECT_EQ(ReadPixel(c.dc, 0, 20), Grey(131));
    // The same value at both edges of row 20 shows that a vertical fill paints each row as one
    // band across the full width.
    EXPECT_EQ(ReadPixel(c.dc, 9, 20), Grey(131));
    // The same size and colours again: no new table.
    const int misses = SharedGradientCache().Misses();
    GradientFill(c.dc, {0, 0, 10, 40}, 0, true, 0xFFFFFF);
    EXPECT_EQ(SharedGradientCache().Misses(), misses);
}

TEST(ImgUtil, ClippedGradientKeepsTheWholeGradientsColours) {
    Canvas c(40, 10);
    HRGN clip = CreateRectRgn(20, 0, 40, 10); // the left half is clipped away
    SelectClipRgn(c.dc, clip);
    // SelectClipRgn keeps its own copy of the region, so the handle can be deleted at once.
    DeleteObject(clip);
    GradientFill(c.dc, {0, 0, 40, 10}, 0, false, 0xFFFFFF);
    // The clip is removed before reading. Otherwise GetPixel would return CLR_INVALID for column
    // 19, which lies in the clipped-away half.
    SelectClipRgn(c.dc, nullptr);
    EXPECT_EQ(ReadPixel(c.dc, 19, 5), RGB(77, 77, 77)); // untouched
    EXPECT_EQ(ReadPixel(c.dc, 20, 5), Grey(131));        // step 20 of 40, as unclipped
    EXPECT_EQ(ReadPixel(c.dc, 39, 5), Grey(255));
}

TEST(ImgUtil, GradientOfNothingVisibleOrEmptyDrawsNothing) {
    Canvas c(10, 10);
    // Zero height: there is nothing to paint.
    GradientFill(c.dc, {0, 0, 10, 0}, 0, true, 0xFFFFFF);
    // Lies wholly outside the 10 × 10 canvas, so nothing is visible.
    GradientFill(c.dc, {20, 20, 30, 30}, 0, true, 0xFFFFFF);
    EXPECT_EQ(ReadPixel(c.dc, 5, 5), RGB(77, 77, 77));
}

TEST(ImgUtil, TextHelpers) {
    EXPECT_EQ(AnsiToWide("\xB5\xBC\xC8\xEB"), std::wstring(L"\u5BFC\u5165")); // "导入" in code page 936
    // Empty input converts to an empty wide string.
    EXPECT_EQ(AnsiToWide(""), std::wstring());
    Canvas c(200, 30);
    RECT r{0, 0, 200, 30};
    // DT_CALCRECT measures without drawing and writes the text extent back into r. The return
    // value is the text height.
    const int height = DrawTextWide(c.dc, L"\u5BFC\u5165", r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_GT(height, 0);
    EXPECT_GT(r.right, 0);
}

TEST(ImgUtil, ControlFromWindowReadsTheFrameworkProperty) {
    // A null window yields no control.
    EXPECT_EQ(ControlFromWindow(nullptr), nullptr);
    HWND wnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    // A window without the framework's property yields null rather than a stray value.
    EXPECT_EQ(ControlFromWindow(wnd), nullptr);
    int marker = 0;
    // Stores an arbitrary pointer under the framework's atom. ControlFromWindow should return that
    // pointer unchanged.
    SetPropW(wnd, MAKEINTATOM(ControlAtom()), reinterpret_cast<HANDLE>(&marker));
    EXPECT_EQ(static_cast<void*>(ControlFromWindow(wnd)), static_cast<void*>(&marker));
    // The property is removed before the window is destroyed, since the application owns property
    // cleanup.
    RemovePropW(wnd, MAKEINTATOM(ControlAtom()));
    DestroyWindow(wnd);
}
