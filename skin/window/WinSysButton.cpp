/*
 * Tracks hover and press state for objects drawn in a window's non-client area, with the current
 * object kept on the owner as CurrentObject. It also paints caption buttons from a skin element's
 * frame strip or from the window's icon. The mouse handlers move the current object and its state,
 * and each state change ends in Paint, which draws straight into the owner's window DC.
 */
#include "skin/window/WinSysButton.h"

#include "runtime/Graphics.h"
#include "skin/data/SkinElements.h"
#include "skin/window/CaptionButtonRules.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/WinSkinForm.h"

TNCObject::~TNCObject() {
    if (Owner) Owner->ReleaseCurrentObject(this);
}

void TNCObject::BecomeCurrent(int state) {
    Owner->SetCurrentObject(this);
    State = state;
    Paint();
}

void TNCObject::MouseDown() {
    // A different current object is first returned to normal through MouseLeave.
    if (Owner->CurrentObject && Owner->CurrentObject != this) Owner->CurrentObject->MouseLeave();
    if (Visible) BecomeCurrent(NCStatePressed);
}

void TNCObject::MouseUp() {
    if (!Visible) return;
    State = NCStateHot;
    Paint();
}

void TNCObject::MouseMove() {
    TNCObject* current = Owner->CurrentObject;
    // Already current, so repeated moves cause no repaint.
    if (current == this) return;
    if (current) current->MouseLeave();
    if (Visible) BecomeCurrent(NCStateHot);
}

void TNCObject::MouseLeave() {
    if (!Visible) return;
    Owner->ReleaseCurrentObject(this);
    State = NCStateNormal;
    Paint();
}

int TWinSysButton::Action() const { return Element ? Element->Action : -1; }

bool TWinSysButton::ShowsIcon() const { return IsIconAction(Action()); }

SIZE TWinSysButton::FrameSize() const {
    TBitmap* strip = Element ? Element->Bitmap.get() : nullptr;
    // The size is one frame of the strip, e.g. 16 wide in 2 frames gives 8. Without a strip the
    // icon's size is used.
    if (strip && !strip->Empty()) return {FrameExtent(strip->Width(), Element->FrameCount), strip->Height()};
    if (const TBitmap* icon = Owner->IconBitmap(); ShowsIcon() && icon && !icon->Empty())
        return {icon->Width(), icon->Height()};
    return {0, 0};
}

void TWinSysButton::DrawTo(HDC dc, int frame) {
    if (!Element) return;
    if (ShowsIcon()) {
        // Icons are drawn at the small-icon system size from Rect's corner, not stretched to Rect.
        const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        if (Owner->SmallIcon())
            DrawIconEx(dc, Rect.left, Rect.top, Owner->SmallIcon(), cx, cy, 0, nullptr, DI_NORMAL);
        else if (TBitmap* icon = Owner->IconBitmap(); icon && !icon->Empty())
            DrawTransparent(dc, {Rect.left, Rect.top, Rect.left + cx, Rect.top + cy}, icon,
                            0xFF00FF);
        return;
    }
    PaintStretchedFrame(dc, Rect, Element->Bitmap.get(), true, SafeFrameCount(Element->FrameCount), frame);
}

void TWinSysButton::Paint() {
    if (!Visible || !Element || !Owner->Handle) return;
    HDC dc = GetWindowDC(Owner->Handle);
    if (!dc) return;
    DrawTo(dc, ButtonStateFrame(State, Enabled, Element->FrameCount, Element->Visibility));
    ReleaseDC(Owner->Handle, dc);
}
