// RegionFromBitmap of a shaped 1920 x 1080 frame (a 32-bit TBitmap, as the frame painter builds it) under GDI,
// against the frozen copy of the code it replaced (a copy to 32 bits, one rectangle per row run), in the same
// run; the two regions are compared by XOR.
// Run it under Wine: region_bench [iterations]. Shapes: solid with rounded corners, hollow (4-pixel border,
// key-coloured middle), dense stripes (the worst case).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../../host/render/baseline/FrozenRegionRuns.h"
#include "runtime/Graphics.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/base/ElementPaint.h"

namespace {

// Full-HD frame size shared by the drawing, the region builders and the printed report.
constexpr int W = 1920, H = 1080;

// Paints a shaped frame straight into the 32-bit scan lines. Pixels outside the radius-7 rounded
// corners are always key colour. Shape 1 also keys everything inside a border of 4 pixels at the
// sides and bottom and 21 at the top. Shape 2 keys every odd column, so each row breaks into 960
// one-pixel runs.
void DrawShape(TBitmap& bitmap, int shape) {
    const int r = 7;
    for (int y = 0; y < H; ++y) {
        auto* row = static_cast<std::uint32_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < W; ++x) {
            // cx and cy clamp the pixel into the rectangle inset by r. Only corner pixels move,
            // and only those can end up farther than r from their clamped point.
            const int cx = x < r ? r : x >= W - r ? W - r - 1 : x;
            const int cy = y < r ? r : y >= H - r ? H - r - 1 : y;
            // For x = 0 and y = 0 the clamped point is (7, 7), distance² 98 > 49, so the pixel is
            // key. For x = 7 and y = 0 the distance² is exactly 49, so the pixel stays opaque.
            bool key = (x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r;
            if (shape == 1) key = key || (x >= 4 && x < W - 4 && y >= 21 && y < H - 4);
            if (shape == 2) key = key || (x % 2 == 1);
            row[x] = key ? 0xFF00FF : 0xD3E3F5;
        }
    }
}

// The region as it was built before: a copy to 32 bits, one rectangle per row run, a region per 2000.
HRGN FrozenRegionFromBitmap(const ElementImage& image) {
    void* bits = nullptr;
    // The copy is a DIB whose bits pointer lets the run collector read pixels directly instead of
    // through GDI calls.
    HBITMAP copy = CreateDib32(image.width, image.height, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, copy);
    BitBlt(dc, 0, 0, image.width, image.height, image.dc, 0, 0, SRCCOPY);
    // GdiFlush makes sure the BitBlt has finished writing the DIB before its bits are read through
    // the raw pointer.
    GdiFlush();
    HRGN result = nullptr;
    std::vector<std::uint8_t> buffer;
    // Turns one batch of row-run rectangles into an RGNDATA block and ORs the resulting region
    // into result.
    auto flush = [&](const std::vector<GeoRect>& batch) {
        const DWORD rectBytes = static_cast<DWORD>(batch.size() * sizeof(RECT));
        // The header and rectangles sit contiguously in one zeroed buffer, as ExtCreateRegion
        // expects.
        buffer.assign(sizeof(RGNDATAHEADER) + rectBytes, 0);
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        const GeoRect box = BoundingBox(batch);
        data->rdh.dwSize = sizeof(RGNDATAHEADER);
        data->rdh.iType = RDH_RECTANGLES;
        data->rdh.nCount = static_cast<DWORD>(batch.size());
        data->rdh.nRgnSize = rectBytes;
        data->rdh.rcBound = {box.left, box.top, box.right, box.bottom};
        auto* rects = reinterpret_cast<RECT*>(data->Buffer);
        for (std::size_t i = 0; i < batch.size(); ++i)
            rects[i] = {batch[i].left, batch[i].top, batch[i].right, batch[i].bottom};
        HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
        // A batch whose region cannot be created is skipped and adds nothing to the result.
        if (!part) return;
        // The first batch's region becomes the result itself. Each later one is merged in and then
        // freed.
        if (!result) {
            result = part;
        } else {
            CombineRgn(result, result, part, RGN_OR);
            DeleteObject(part);
        }
    };
    // The pixel view uses the image width as its row stride, in pixels. The key and the 0, 0
    // offset are the collector's defaults.
    frozen_region::CollectOpaqueRuns({static_cast<const std::uint32_t*>(bits), image.width, image.height, image.width},
                                     RegionKey{}, 0, 0, flush);
    // Restores the DC before deleting it and the copy, in GDI's required order.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(copy);
    return result;
}

// Two regions are equal when their XOR is empty. A CombineRgn failure returns ERROR, which also
// reads as different.
bool SameRegion(HRGN a, HRGN b) {
    // CombineRgn needs an existing destination region, so an empty one is made and thrown away
    // afterwards.
    HRGN diff = CreateRectRgn(0, 0, 0, 0);
    const int kind = CombineRgn(diff, a, b, RGN_XOR);
    DeleteObject(diff);
    return kind == NULLREGION;
}

// Converts two performance-counter readings into milliseconds using the counter frequency.
double Milliseconds(LARGE_INTEGER start, LARGE_INTEGER end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int main(int argc, char** argv) {
    // Defaults to 20 rounds. A zero, negative or non-numeric argument still gives 1.
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const char* names[] = {"solid", "hollow", "stripes"};
    int status = 0;
    for (int shape = 0; shape < 3; ++shape) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(W, H);
        DrawShape(bitmap, shape);
        const ElementImage image = ImageOf(&bitmap);
        // The stripes shape runs a tenth as many rounds, at least one. With 20 iterations it runs
        // 2.
        const int runs = shape == 2 ? std::max(1, iterations / 10) : iterations;
        // Paired rounds, alternating which goes first; the best of each.
        double frozenBest = 1e30, newBest = 1e30;
        DWORD frozenBytes = 0, newBytes = 0;
        bool same = true;
        for (int i = 0; i < runs; ++i) {
            for (int which = 0; which < 2; ++which) {
                // The frozen builder goes first in even rounds and second in odd ones. For i = 0
                // and which = 0 both sides are true, so frozen runs first.
                const bool frozen = (which == 0) == (i % 2 == 0);
                LARGE_INTEGER start, end;
                QueryPerformanceCounter(&start);
                HRGN region = frozen ? FrozenRegionFromBitmap(image)
                                     : RegionFromBitmap(&bitmap, 0, 0, 1, 1, 1, SkinKeyColour);
                QueryPerformanceCounter(&end);
                (frozen ? frozenBest : newBest) = std::min(frozen ? frozenBest : newBest, Milliseconds(start, end));
                (frozen ? frozenBytes : newBytes) = GetRegionData(region, 0, nullptr);
                // Equality is checked once, on the first round of the new builder, after the timer
                // has stopped, so the check is not timed.
                if (i == 0 && !frozen) {
                    HRGN before = FrozenRegionFromBitmap(image);
                    same = SameRegion(region, before);
                    DeleteObject(before);
                }
                DeleteObject(region);
            }
        }
        // The ratio is the frozen time over the new time, so a value above 1 means the new builder
        // is faster.
        std::printf("RegionFromBitmap %-7s 1920x1080: before %8.2f ms, now %8.2f ms (%.1fx), %d rounds, region data "
                    "%lu / %lu bytes, %s\n",
                    names[shape], frozenBest, newBest, frozenBest / newBest, runs, static_cast<unsigned long>(frozenBytes),
                    static_cast<unsigned long>(newBytes), same ? "same region" : "REGIONS DIFFER");
        // Any shape whose regions differ makes the program exit with 1.
        if (!same) status = 1;
    }
    return status;
}
