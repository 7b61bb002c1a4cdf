/*
 * Skins a framework tool bar by putting two handlers into its custom-draw events. One stretches
 * the skin's tool bar back over the bar; the other paints each button from the skin's button
 * element and draws its caption on top. Each handler holds its painter and an alive watch of it,
 * so a handler left on a bar after its painter is gone draws nothing and leaves the default
 * drawing alone. The handlers are recognized by their type, so installing replaces only them and
 * removing clears only them. The bar's main menu items are switched to owner drawing and back
 * alongside.
 */
#include "skin/window/ToolBarSkin.h"

#include "runtime/BarCtrls.h"
#include "runtime/Menus.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/SkinMenuHandlers.h"
#include "skin/window/WinSkinForm.h"

#include <commctrl.h>

#include <memory>
#include <string>

namespace {

// Frame count of the button element's bitmap; the states below pick frame 1, 2 or 4, and 0 means
// no frame is drawn.
constexpr int ButtonFrames = 5;

// Both handlers watch the painter: a handler left behind by a painter that is gone draws nothing.
struct SkinnedToolBarBackground {
    TWinSkinForm* skinner;
    TAliveWatch alive;
    void operator()(TToolBar*, HDC dc, const RECT& rect, bool& defaultDraw) const {
        // Returning without touching defaultDraw leaves the bar's own drawing as it was.
        if (!alive || !skinner->SkinData) return;
        TSkinData& skin = *skinner->SkinData;
        TDataSkinObject* back = skin.ToolbarBack.get();
        // With no back image, or with xoToolbarBK among the skin's options, the bar keeps the
        // system's background.
        if (!back || !back->HasImage() || InSet(skin.Options, xoToolbarBK)) return;
        TBitmap* image = back->Bitmap.get();
        // The stretch uses COLORONCOLOR, and the previous mode is put back afterwards so the DC is
        // left as it was found.
        const int old = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, image->Canvas()->Handle(), 0,
                   0, image->Width(), image->Height(), SRCCOPY);
        SetStretchBltMode(dc, old);
        defaultDraw = true; // the buttons are drawn over it
    }
};

struct SkinnedToolBarButton {
    TWinSkinForm* skinner;
    TAliveWatch alive;
    void operator()(TToolBar* bar, int button, HDC dc, const RECT& rect, UINT state, bool& defaultDraw) const {
        // Unlike the background, buttons are drawn only once the painter's state is fsSkinned.
        if (!alive || skinner->SkinState != fsSkinned || !skinner->SkinData) return;
        TDataSkinButton* e = skinner->SkinData->Buttons.get();
        if (!e || !e->HasImage()) return;
        int frame = 0;
        TSkinColor colour = clBtnText;
        bool hasColour = false;
        // The first matching state wins: selected (frame 2), then focus or hot (frame 4), then an
        // enabled default button (frame 1). Any other state draws only the caption; a hot,
        // selected button, for example, takes frame 2 and the pressed colour.
        if (state & CDIS_SELECTED) {
            frame = 2;
            colour = e->PressedColour2;
            hasColour = e->HasPressedColour2;
        } else if (state & (CDIS_FOCUS | CDIS_HOT)) {
            frame = 4;
            colour = e->MouseOverColour2;
            hasColour = e->HasMouseOverColour2;
        } else if ((state & CDIS_DEFAULT) && !(state & (CDIS_GRAYED | CDIS_DISABLED))) {
            frame = 1;
            colour = e->NormalColour2;
            hasColour = e->HasNormalColour2;
        }
        if (frame) {
            // The element is inset by one pixel on each side of the button's rectangle.
            const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            PaintElement(dc, inner, e->Bitmap.get(), false, false, e->Trans != 0, ButtonFrames, frame,
                         GeoMargins{e->LeftWidth, e->TopHeight, e->RightWidth, e->BottomHeight});
        }
        // The caption over the frame (the system's own drawing would put its edges over the element).
        wchar_t text[128] = {};
        SendMessageW(bar->Handle(), TB_GETBUTTONTEXTW, WPARAM(100 + button), LPARAM(text));
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(bar->Handle(), WM_GETFONT, 0, 0));
        const HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        const bool disabled = (state & (CDIS_GRAYED | CDIS_DISABLED)) != 0;
        // Disabled text is grey. Otherwise the state's own colour is used when the element has
        // one, else the skin's button text colour. A plain state leaves hasColour false, so the
        // skin colour applies.
        const COLORREF oldColour = SetTextColor(
            dc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                         : hasColour ? ColorToRGB(colour) : ColorToRGB(skinner->SkinData->SkinColors.ButtonText));
        RECT r = rect;
        // A pressed caption moves one pixel right and down, following the pressed frame.
        if (frame == 2) OffsetRect(&r, 1, 1);
        DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SetTextColor(dc, oldColour);
        SelectObject(dc, oldFont);
        SetBkMode(dc, oldMode);
        // The system draws nothing of its own for this button.
        defaultDraw = false;
    }
};

// True when the event holds one of this file's handlers. Given a painter, it must also be that
// painter's; with nullptr, any painter's handler counts.
template <class T> bool Ours(const T& event, TWinSkinForm* skinner) {
    if (const auto* b = event.template target<SkinnedToolBarBackground>()) return !skinner || b->skinner == skinner;
    if (const auto* b = event.template target<SkinnedToolBarButton>()) return !skinner || b->skinner == skinner;
    return false;
}

} // namespace

void InstallToolBarHandlers(TWinSkinForm& skinner, TControl* control) {
    auto* bar = dynamic_cast<TToolBar*>(control);
    if (!bar) return;
    // An event the application set itself is left alone. An empty event, or one holding a handler
    // of ours from any painter, is taken over by this painter.
    if (!bar->OnCustomDraw || Ours(bar->OnCustomDraw, nullptr))
        bar->OnCustomDraw = SkinnedToolBarBackground{&skinner, skinner.AliveWatch()};
    if (!bar->OnCustomDrawButton || Ours(bar->OnCustomDrawButton, nullptr))
        bar->OnCustomDrawButton = SkinnedToolBarButton{&skinner, skinner.AliveWatch()};
    // The bar is repainted at once so the new handlers draw it.
    if (bar->HandleAllocated()) InvalidateRect(bar->Handle(), nullptr, TRUE);
}

void OwnerDrawToolBarMenu(TWinSkinForm& skinner, TControl* control) {
    auto* bar = dynamic_cast<TToolBar*>(control);
    TMainMenu* menu = bar ? bar->Menu() : nullptr;
    if (!menu) return;
    // Each top-level item of the bar's menu is made owner-drawn with this painter's skin data
    // before the menu itself switches.
    for (int i = 0; i < menu->Items()->Count(); ++i) SetMenuItemOwnerDraw(menu->Items()->Items(i), skinner.SkinData, true);
    menu->SetOwnerDraw(true);
}

void RemoveToolBarHandlers(TComponent* form) {
    if (!form) return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* bar = dynamic_cast<TToolBar*>(form->Components(i));
        if (!bar) continue;
        // Only this file's handlers are cleared, whichever painter installed them; the
        // application's own handlers stay.
        if (Ours(bar->OnCustomDraw, nullptr)) bar->OnCustomDraw = nullptr;
        if (Ours(bar->OnCustomDrawButton, nullptr)) bar->OnCustomDrawButton = nullptr;
        if (TMainMenu* menu = bar->Menu()) {
            // Items lose owner drawing with no skin data, then the menu itself switches back.
            for (int j = 0; j < menu->Items()->Count(); ++j) SetMenuItemOwnerDraw(menu->Items()->Items(j), nullptr, false);
            menu->SetOwnerDraw(false);
        }
        if (bar->HandleAllocated()) InvalidateRect(bar->Handle(), nullptr, TRUE);
    }
}
