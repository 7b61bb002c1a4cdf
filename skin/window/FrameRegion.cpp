/*
 * Builds a skinned frame's window region and hands it to the window, or gives the window back its
 * rectangle. CutRegion reads the window's size and returns early when the held region already fits
 * it. Otherwise it builds a plain rectangle or a region shaped by the border strips. held_ and
 * RegionSize change only once SetWindowRgn accepts the region, and ReleaseRegion clears both.
 */
#include "skin/window/FrameRegion.h"

#include "skin/base/ElementBitmaps.h"
#include "skin/data/SkinBitmapOps.h"
#include "skin/window/FrameBorders.h"

void TFrameRegion::CutRegion(const TCut& cut) {
    RECT window{};
    if (!GetWindowRect(cut.window, &window)) return;
    const int W = window.right - window.left, H = window.bottom - window.top;
    if (W <= 0 || H <= 0) return;
    // A 640 x 480 window whose region was cut at 640 x 480 is not cut again unless cut.always is
    // set; any change of size cuts anew.
    if (held_ && W == RegionSize.cx && H == RegionSize.cy && !cut.always) return;

    const TSkinData& skin = *cut.skinData;
    const TFrameMetrics& m = cut.metrics;
    auto trans = [&](int part) {
        const TDataSkinBorder* e = BorderElement(skin, part);
        return e && e->Trans == 1;
    };
    const bool shaped = trans(1) || trans(2) || trans(3) || trans(4);
    HRGN region = nullptr;
    if (shaped) {
        // The shaped region starts as the area inside the borders, menu bar included, and each
        // border part is OR-ed onto it.
        region = CreateRectRgn(m.L, m.T, W - m.R, H - m.B);
        auto add = [&](HRGN piece) {
            if (!piece) return;
            CombineRgn(region, region, piece, RGN_OR);
            // CombineRgn copies the piece into the region, so each piece is deleted right after.
            DeleteObject(piece);
        };
        // The part as it is drawn, cut where its pixels are magenta; a plain rectangle when it is no shape.
        auto part = [&](int which, const TFrameRect& r, bool cutOut) {
            const TDataSkinBorder* e = BorderElement(skin, which);
            if (cutOut && e && e->HasImage()) {
                auto drawn = BuildElementBitmap(RECT{0, 0, r.Width(), r.Height()}, e->Bitmap.get(), ElementMargins(*e),
                                                which >= 3, e->Tile != 1, e->FrameCount, 1);
                if (drawn) {
                    add(RegionFromBitmap(drawn.get(), r.left, r.top, 1, 1, 1, 0xFF00FF));
                    return;
                }
            }
            if (r.Width() > 0 && r.Height() > 0) add(CreateRectRgn(r.left, r.top, r.right, r.bottom));
        };
        if (cut.borderKind != bkNone) {
            const TFrameParts parts = FramePartsOf(W, H, m, false);
            // A strip cuts its shape only when it is marked transparent and large enough: left and
            // right need a height above 1, bottom a height of at least 2, top a height above 1 and
            // a non-empty rectangle; otherwise it goes in as its plain rectangle.
            part(1, parts.left, trans(1) && H > 1);
            part(2, parts.right, trans(2) && H > 1);
            part(4, parts.bottom, trans(4) && m.B >= 2);
            part(3, parts.top, trans(3) && m.T > 1 && parts.top.Width() > 0 && parts.top.Height() > 0);
        }
    } else {
        region = CreateRectRgn(0, 0, W, H);
    }
    if (!region) return;
    if (!SetWindowRgn(cut.window, region, TRUE)) {
        DeleteObject(region); // refused: still ours
        return;
    }
    held_ = region;
    RegionSize = {W, H};
}

void TFrameRegion::ReleaseRegion(HWND window, bool redraw) {
    // With nullptr SetWindowRgn takes the region back from the window; a window already destroyed
    // only has this state reset.
    held_ = nullptr;
    RegionSize = {};
    if (IsWindow(window)) SetWindowRgn(window, nullptr, redraw);
}
