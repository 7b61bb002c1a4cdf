/*
 * Skins one popup menu window by subclassing it and answering its paint messages. WindowMessage
 * composes a window-sized bitmap from the skin's menu background element, then copies its border
 * strips onto the window or renders it into a print DC. The last popup to paint its frame becomes
 * the current popup, whose background and client offset the free functions hand to item drawing.
 * Detach clears that pointer, unhooks the window and frees the background.
 */
#include "skin/window/WinSkinPopMenu.h"

#include "runtime/Graphics.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/MenuItemLayout.h"

namespace {

// Set on WM_NCPAINT for popups attached without attachFlag, and reset when that popup detaches.
TWinSkinPopMenu* currentPopup = nullptr;

bool MenuSkinningOn() { return SkinManager && SkinManager->skinning; }

bool IsWin9x() { return (GetVersion() & 0x80000000u) != 0; }

} // namespace

TWinSkinPopMenu* CurrentPopup() { return currentPopup; }

TBitmap* CurrentPopupBackground() { return currentPopup ? currentPopup->Background() : nullptr; }

namespace {

POINT ClientOffsetOf(HWND window) {
    RECT frame{};
    POINT origin{0, 0};
    if (!window || !GetWindowRect(window, &frame) || !ClientToScreen(window, &origin))
        return {PopupBorderWidth, PopupBorderWidth};
    // E.g. window left 100 and client origin 103 give an x offset of 3.
    return {origin.x - frame.left, origin.y - frame.top};
}

} // namespace

POINT CurrentPopupClientOffset() {
    return ClientOffsetOf(currentPopup ? currentPopup->PaintedWindow() : nullptr);
}

TWinSkinPopMenu::~TWinSkinPopMenu() { Detach(); }

void TWinSkinPopMenu::Attach(HWND menuWindow, TSkinData* skinData, bool attachFlag) {
    // A painter serves one window, so a second Attach while attached, or a null window, is
    // ignored.
    if (window_ || !menuWindow) return;
    window_ = menuWindow;
    skinData_ = skinData;
    attachFlag_ = attachFlag;
    menuBarMark = false;
    const bool linked = link_.Attach(window_, [this](TMessage& m) {
        if (m.Msg == WM_NCDESTROY) {
            Detach();
            link_.CallNext(m);
            return;
        }
        m.Result = WindowMessage(m.Msg, m.WParam, m.LParam);
    });
    // Clearing window_ after a failed hook lets a later Attach try again, since Attach returns
    // early while window_ is set.
    if (!linked) window_ = nullptr;
}

void TWinSkinPopMenu::Detach() {
    if (currentPopup == this) currentPopup = nullptr;
    link_.Detach();
    window_ = nullptr;
    background_.reset();
}

TDataSkinObject* TWinSkinPopMenu::BackgroundElement() const {
    TDataSkinObject* e = skinData_ ? skinData_->MenuBackground.get() : nullptr;
    return e && e->HasImage() ? e : nullptr;
}

LRESULT TWinSkinPopMenu::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_;
    // Answered before the skinning check, so the query succeeds even with menu skinning off.
    if (message == WM_SKIN_QUERY) return 1;
    if (!MenuSkinningOn()) return link_.CallNext(message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        Detach();
        return link_.CallNext(message, wParam, lParam);
    case WM_ERASEBKGND:
        if (IsWin9x()) return 0;
        // Without xoMenuBG the system erase still runs, and either way 1 reports the background as
        // erased.
        if (!(skinData_ && InSet(skinData_->Options, xoMenuBG))) link_.CallNext(message, wParam, lParam);
        return 1;
    case WM_NCPAINT:
        if (!ComposeBackground()) break;
        PaintBorder(reinterpret_cast<HRGN>(wParam));
        if (!attachFlag_) currentPopup = this;
        return 0;
    case WM_PAINT: {
        const LRESULT result = link_.CallNext(message, wParam, lParam);
        // A system that lays the client area over the whole window draws its own menu frame there: the
        // skin's border goes back over it.
        const POINT client = ClientOffsetOf(window);
        // Example: a client offset of 0 on either axis, under the border width, makes the skin
        // border repaint over the whole frame after the default paint.
        if ((client.x < PopupBorderWidth || client.y < PopupBorderWidth) && ComposeBackground())
            PaintBorder(reinterpret_cast<HRGN>(1));
        return result;
    }
    case WM_PRINT: {
        if (!ComposeBackground()) break;
        HDC dc = reinterpret_cast<HDC>(wParam);
        const ElementImage image = ImageOf(background_.get());
        // The background goes in first, and the clip then keeps the default printing inside the
        // border.
        BitBlt(dc, 0, 0, image.width, image.height, image.dc, 0, 0, SRCCOPY);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, PopupBorderWidth, PopupBorderWidth, image.width - PopupBorderWidth,
                          image.height - PopupBorderWidth);
        SetBkMode(dc, TRANSPARENT);
        const LRESULT result = link_.CallNext(message, wParam, lParam);
        RestoreDC(dc, saved);
        return result;
    }
    default: break;
    }
    return link_.CallNext(message, wParam, lParam);
}

bool TWinSkinPopMenu::ComposeBackground() {
    TDataSkinObject* e = BackgroundElement();
    if (!e) return false;
    RECT r;
    GetWindowRect(window_, &r);
    const RECT whole{0, 0, r.right - r.left, r.bottom - r.top};
    // Replaced on every paint: the old composition is freed here, not kept until the window goes.
    background_ = BuildElementBitmap(whole, e->Bitmap.get(), GeoMargins{e->LeftWidth, e->TopHeight, e->RightWidth,
                                                                        e->BottomHeight},
                                     false, e->Tile != 0, 1, 1);
    // False when no bitmap could be built, and callers then leave the message to the default
    // handling.
    return background_ != nullptr;
}

void TWinSkinPopMenu::PaintBorder(HRGN updateRegion) {
    // wParam 1 means the whole frame; any other value is a region in screen coordinates (owned by the system).
    HDC dc = nullptr;
    // Values 0 and 1 are not regions, and if GetDCEx fails the whole window DC is used instead.
    if (reinterpret_cast<UINT_PTR>(updateRegion) > 1)
        dc = GetDCEx(window_, updateRegion, DCX_WINDOW | DCX_INTERSECTRGN | DCX_CACHE);
    if (!dc) dc = GetWindowDC(window_);
    if (!dc) return;
    const ElementImage image = ImageOf(background_.get());
    const int w = image.width, h = image.height, b = PopupBorderWidth;
    // Top, bottom, left and right strips, b pixels thick, copied from the same places in the
    // background.
    BitBlt(dc, 0, 0, w, b, image.dc, 0, 0, SRCCOPY);
    BitBlt(dc, 0, h - b, w, b, image.dc, 0, h - b, SRCCOPY);
    BitBlt(dc, 0, 0, b, h, image.dc, 0, 0, SRCCOPY);
    BitBlt(dc, w - b, 0, b, h, image.dc, w - b, 0, SRCCOPY);
    ReleaseDC(window_, dc);
}
