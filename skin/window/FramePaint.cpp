// Painting a skinned window's non-client area.
#include "skin/window/WinSkinForm.h"
#include "skin/window/WinSkinMenu.h"

#include "runtime/Graphics.h"
#include "skin/data/SkinBitmapOps.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/FrameBorders.h"

#include <algorithm>

namespace {

RECT ToRect(const TFrameRect& r) { return {r.left, r.top, r.right, r.bottom}; }

bool HasImage(const TDataSkinObject* e) { return e && e->HasImage(); }

// A 32-bit composition bitmap selected into a memory DC for as long as it lives.
class Composition {
public:
    Composition(int width, int height) : bitmap_(CreateDib32(width, height)) {
        if (bitmap_) selected_ = std::make_unique<SelectedBitmap>(bitmap_);
    }
    ~Composition() {
        selected_.reset();
        if (bitmap_) DeleteObject(bitmap_);
    }
    HDC Dc() const { return selected_ ? selected_->Dc() : nullptr; }

private:
    HBITMAP bitmap_;
    std::unique_ptr<SelectedBitmap> selected_;
};

void FillWith(HDC dc, const RECT& r, HBRUSH brush, TColor fallback) {
    if (brush) {
        FillRect(dc, &r, brush);
        return;
    }
    FillColour(dc, r, fallback);
}

} // namespace

// The whole non-client area is composed off-screen in one bitmap and put on the screen with one BitBlt
// clipped to the frame, so no part of it is ever seen half drawn.
void TWinSkinForm::PaintFrame(HDC given) {
    if (SkinState != fsSkinned && SkinState != fsReskinning) return;
    if (BorderKind == bkNone || !SkinData || SkinData->IsEmpty) return;
    if (WindowKind == wkMdiChild && ShowState == ssMaximized) return;
    HDC dc = given ? given : GetWindowDC(Handle);
    if (!dc) return;
    try {
        RECT window{};
        GetWindowRect(Handle, &window);
        const int W = window.right - window.left, H = window.bottom - window.top;
        const bool minimized = ShowState == ssMinimized || IsIconic(Handle);
        Composition composed(W, H);
        HDC target = composed.Dc();
        if (W > 0 && H > 0 && target) {
            const TFrameParts parts = FramePartsOf(W, H, Metrics, minimized);
            auto drawPart = [&](int part, const TFrameRect& r) {
                const TDataSkinBorder* e = BorderElement(*SkinData, part);
                if (!HasImage(e) || !PartDrawable(r)) return;
                PaintElement(target, ToRect(r), e->Bitmap.get(), part >= 3, e->Tile != 1, false, e->FrameCount,
                             BorderFrameIndex(Active, e->FrameCount), ElementMargins(*e));
            };
            if (minimized) {
                FillWith(target, RECT{0, 0, W, H}, SkinData->FaceBrush, SkinData->SkinColors.ButtonFace);
                drawPart(3, parts.top);
            } else {
                drawPart(1, parts.left);
                drawPart(2, parts.right);
                drawPart(4, parts.bottom);
                drawPart(3, parts.top);
                if (Metrics.M > 0 && MenuBar && PartDrawable(parts.menu))
                    MenuBar->Paint(target, ToRect(parts.menu));
                else if (Metrics.M > 0 && PartDrawable(parts.menu))
                    FillWith(target, ToRect(parts.menu), SkinData->FaceBrush, SkinData->SkinColors.ButtonFace);
            }
            DrawCaption(target, W, minimized ? H : Metrics.T);
            DrawCaptionButtons(target);
            const int saved = SaveDC(dc);
            if (!minimized) {
                const TFrameRect client = ClientFromWindow({0, 0, W, H}, Metrics);
                ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
            }
            BitBlt(dc, 0, 0, W, H, target, 0, 0, SRCCOPY);
            RestoreDC(dc, saved);
            SetBkMode(dc, OPAQUE);
        }
    } catch (...) {
        // A frame that cannot be painted stays as it is; the next paint tries again.
    }
    if (!given) ReleaseDC(Handle, dc);
    ForgetCurrentObject();
}
