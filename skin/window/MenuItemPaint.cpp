/*
 * Draws and measures one skinned menu item for the popup menus, the menu bar and the system menu.
 * DrawMenuItem fills the item with a plain colour when the skin has no usable menu-item image.
 * Otherwise it builds an off-screen copy from the popup's background, the element frame and the
 * content, then copies it to the screen. DrawContent splits the caption from the shortcut, lets
 * LayoutMenuItem place the glyph box, caption and shortcut, and draws them. The measuring
 * functions use the same split, font and text measuring, so a measured size matches the drawn one.
 * The normal and bold menu fonts are made once, on first use, and kept until the program exits.
 */
#include "skin/window/MenuItemPaint.h"

#include "runtime/Graphics.h"
#include "runtime/ImgList.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/WinSkinPopMenu.h"

#include <memory>

namespace {

// Frame count of the skin's menu-item strip: a normal item uses frame 1, a selected item frame 4,
// and a separator frame 2.
constexpr int MenuItemFrames = 5;

// Starts from the system's non-client menu font and falls back to the default GUI font's
// description when SystemParametersInfo fails. The caller owns the returned font.
HFONT CreateMenuFont(bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font = metrics.lfMenuFont;
    else
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    if (bold) font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

// Built through the function-local static in MenuFont on its first call; both fonts are deleted at
// program exit.
struct FontHolder {
    HFONT normal = CreateMenuFont(false);
    HFONT bold = CreateMenuFont(true);
    ~FontHolder() {
        DeleteObject(normal);
        DeleteObject(bold);
    }
};

// The caption and the shortcut: a tab in the caption starts the shortcut when the item has none.
void SplitCaption(const MenuItemDrawFacts& item, std::wstring& caption, std::wstring& shortcut) {
    caption = item.caption;
    shortcut = item.shortcut;
    const auto tab = caption.find(L'\t');
    // Example: the caption "Open\tCtrl+O" with no shortcut gives the caption "Open" and the
    // shortcut "Ctrl+O". When the item already has a shortcut, the tab stays in the caption.
    if (tab != std::wstring::npos && shortcut.empty()) {
        shortcut = caption.substr(tab + 1);
        caption.erase(tab);
    }
}

// DT_CALCRECT grows the empty rectangle to fit the text. Because the text goes through
// MeasuringText first, an empty caption still gets a line height.
SIZE TextSize(HDC dc, const std::wstring& text) {
    RECT r{0, 0, 0, 0};
    const std::wstring measured = MeasuringText(text);
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    return {r.right - r.left, r.bottom - r.top};
}

// Puts the DC's previous font back when the scope ends, including on DrawContent's early return
// for separators.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font) : dc_(dc), old_(SelectObject(dc, font)) {}
    ~SelectedFont() { SelectObject(dc_, old_); }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// With no skin, no MenuItem element, or an element without an image, items are drawn plainly with
// solid colours.
bool HasMenuElement(TSkinData* skin) { return skin && skin->MenuItem && skin->MenuItem->HasImage(); }

// The -1 is the "no element" value that LayoutMenuItem and the Measure functions expect.
int SkinLeftWidth(TSkinData* skin) { return HasMenuElement(skin) ? skin->MenuItem->LeftWidth : -1; }

// The member pointer picks which skin colour to use. Without skin data, the system colour
// `systemIndex` is used instead.
COLORREF SkinColour(TSkinData* skin, TSkinColor TSkinColors::*member, int systemIndex) {
    return skin ? ColorToRGB(skin->SkinColors.*member) : GetSysColor(systemIndex);
}

// ExtTextOut with ETO_OPAQUE and no text fills the rectangle in the background colour, so no brush
// is needed. The old background colour is restored afterwards.
void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    const COLORREF old = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

// The separator image: frame 2 of the element, its lowest rows when taller than the item, the middle
// stretched between the kept left and right parts, magenta transparent.
void DrawSkinSeparator(TSkinData* skin, HDC dc, const RECT& r) {
    // Precondition: the skin has a MenuItem element. Callers only get here after HasMenuElement.
    TDataSkinObject& e = *skin->MenuItem;
    const ElementImage strip = ImageOf(e.Bitmap.get());
    GeoRect frame = FrameSource(strip.width, strip.height, false, MenuItemFrames, 2);
    const int h = r.bottom - r.top;
    const int w = r.right - r.left;
    // Example: a 20-pixel-tall frame drawn into a 6-pixel separator keeps only the frame's lowest
    // 6 rows.
    if (frame.Height() > h) frame.top = frame.bottom - h;
    void* bits = nullptr;
    // The layer is first filled with the key colour, so any part the slices leave uncovered stays
    // transparent when the layer is copied to `dc`.
    HBITMAP layer = CreateDib32(w, h, &bits);
    if (!layer) return;
    {
        SelectedBitmap target(layer);
        FillSolid(target.Dc(), {0, 0, w, h}, SkinKeyColour);
        const GeoRect whole{0, 0, w, h};
        DrawPieces(target.Dc(), 0, 0, strip, StretchedThreeSlicePieces(frame, whole, e.LeftWidth, e.RightWidth));
        DrawTransparent(dc, r, target.Image(), SkinKeyColour);
    }
    DeleteObject(layer);
}

// The system's check mark (or a radio item's bullet) in `colour`, its background left as it is.
void DrawCheckMark(HDC dc, const RECT& box, int itemTop, int itemHeight, COLORREF colour, bool radio) {
    const int size = GetSystemMetrics(SM_CXMENUCHECK);
    HDC maskDc = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    RECT r{0, 0, size, size};
    DrawFrameControl(maskDc, &r, DFC_MENU, radio ? DFCS_MENUBULLET : DFCS_MENUCHECK); // black on white
    // Centres the mark in the glyph box and in the item's height, one pixel right and down.
    // Example: a 20-wide box and a 13-pixel mark put x at box.left + 4.
    const int x = box.left + (box.right - box.left - size) / 2 + 1;
    const int y = itemTop + (itemHeight - size) / 2 + 1;
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    // With a monochrome source, black pixels take the text colour and white ones the background
    // colour. This pass clears the mark's pixels to black and leaves the rest untouched; the
    // SRCPAINT pass then ORs `colour` into just those pixels.
    BitBlt(dc, x, y, size, size, maskDc, 0, 0, SRCAND);
    SetTextColor(dc, colour);
    SetBkColor(dc, RGB(0, 0, 0));
    BitBlt(dc, x, y, size, size, maskDc, 0, 0, SRCPAINT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

// The system's checked pattern: button-face and button-highlight pixels alternating.
void FillCheckedPattern(HDC dc, const RECT& r) {
    // Monochrome bitmap rows must be word-aligned, so each 8-pixel row is held in a WORD.
    const WORD bits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
    const COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    FillRect(dc, &r, brush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
    DeleteObject(brush);
    DeleteObject(pattern);
}

void DrawContent(TSkinData* skin, HDC dc, const RECT& rect, const MenuItemDrawFacts& item) {
    std::wstring caption, shortcut;
    SplitCaption(item, caption, shortcut);
    const bool separator = item.IsSeparator();
    // Measured and drawn in the same font, bold for the default item, so the layout matches the
    // drawn text.
    SelectedFont font(dc, MenuFont(item.defaultItem));
    const SIZE text = TextSize(dc, caption);

    MenuItemFacts facts;
    facts.item = {rect.left, rect.top, rect.right, rect.bottom};
    facts.separator = separator;
    facts.checked = item.checked;
    facts.imageListWidth = item.images ? item.images->Width() : 0;
    facts.skinLeftWidth = SkinLeftWidth(skin);
    facts.rightToLeft = item.rightToLeft;
    facts.captionWidth = text.cx;
    facts.captionHeight = text.cy;
    const MenuItemPlaces places = LayoutMenuItem(facts);

    if (separator) {
        // When the skin has an element, DrawMenuItem has already drawn the separator image, so
        // only plain menus get the etched line.
        if (!HasMenuElement(skin)) {
            RECT line{rect.left, places.separatorY, rect.right, places.separatorY + 2};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        }
        return;
    }

    const RECT box{places.glyphBox.left, places.glyphBox.top, places.glyphBox.right, places.glyphBox.bottom};
    // An out-of-range image index counts as no image, so a checked item then falls back to the
    // system check mark.
    const bool validImage = item.images && item.imageIndex >= 0 && item.imageIndex < item.images->Count();
    if (validImage) {
        if (item.checked) {
            FillCheckedPattern(dc, box);
            RECT edge = box;
            DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
        }
        // The image list draws onto a canvas, so the DC is lent to a temporary canvas for this one
        // call.
        TCanvas canvas;
        canvas.SetHandle(dc);
        item.images->Draw(&canvas, box.left, box.top, item.imageIndex, item.enabled);
        canvas.SetHandle(nullptr);
    } else if (item.checked) {
        DrawCheckMark(dc, box, rect.top, rect.bottom - rect.top, GetSysColor(COLOR_BTNTEXT), item.radio);
    }

    COLORREF colour = item.selected ? SkinColour(skin, &TSkinColors::HilightText, COLOR_HIGHLIGHTTEXT)
                                    : SkinColour(skin, &TSkinColors::MenuText, COLOR_MENUTEXT);
    if (!item.enabled) {
        const COLORREF shadow = SkinColour(skin, &TSkinColors::ButtonShadow, COLOR_BTNSHADOW);
        // A disabled item uses the shadow colour. If the skin's shadow colour equals its menu text
        // colour, the system shadow colour is used instead, so disabled text still looks
        // different.
        colour = shadow == SkinColour(skin, &TSkinColors::MenuText, COLOR_MENUTEXT) ? GetSysColor(COLOR_BTNSHADOW)
                                                                                     : shadow;
    }
    const COLORREF oldColour = SetTextColor(dc, colour);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT align = item.rightToLeft ? (DT_RIGHT | DT_RTLREADING) : DT_LEFT;
    RECT captionRect{places.caption.left, places.caption.top, places.caption.right, places.caption.bottom};
    // The caption is drawn without DT_NOPREFIX, so "&" underlines the accelerator. The shortcut
    // below uses DT_NOPREFIX and shows "&" as it is.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &captionRect,
              DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP | align);
    if (!shortcut.empty()) {
        RECT keyRect{places.shortcut.left, places.shortcut.top, places.shortcut.right, places.shortcut.bottom};
        DrawTextW(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &keyRect,
                  DT_SINGLELINE | DT_NOPREFIX | (item.rightToLeft ? DT_LEFT : DT_RIGHT));
    }
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
}

} // namespace

// Every call returns the same two handles, so callers must not delete them.
HFONT MenuFont(bool bold) {
    static FontHolder fonts;
    return bold ? fonts.bold : fonts.normal;
}

void DrawMenuItem(TSkinData* skin, HDC dc, const RECT& rect, const MenuItemDrawFacts& item) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // An empty or inverted rectangle draws nothing.
    if (w <= 0 || h <= 0) return;
    const COLORREF menu = SkinColour(skin, &TSkinColors::Menu, COLOR_MENU);
    if (!HasMenuElement(skin)) {
        FillSolid(dc, rect, item.selected ? SkinColour(skin, &TSkinColors::Hilight, COLOR_HIGHLIGHT) : menu);
        DrawContent(skin, dc, rect, item);
        return;
    }
    // Composed off-screen at the item's size, then copied: no flicker while the selection moves.
    HBITMAP composition = CreateDib32(w, h);
    if (!composition) return;
    {
        SelectedBitmap target(composition);
        const RECT local{0, 0, w, h};
        // The popup's background is in window coordinates while the item rectangle is in client
        // coordinates. Adding the client offset copies the background pixels that lie under the
        // item.
        TBitmap* background = CurrentPopupBackground();
        if (background && !background->Empty()) {
            const ElementImage source = ImageOf(background);
            const POINT client = CurrentPopupClientOffset(); // the background covers the whole window
            BitBlt(target.Dc(), 0, 0, w, h, source.dc, rect.left + client.x, rect.top + client.y, SRCCOPY);
        } else {
            FillSolid(target.Dc(), local, menu);
        }
        TDataSkinObject& e = *skin->MenuItem;
        if (item.IsSeparator())
            DrawSkinSeparator(skin, target.Dc(), local);
        else
            PaintElement(target.Dc(), local, e.Bitmap.get(), false, e.Tile != 0, e.Trans != 0, MenuItemFrames,
                         item.selected ? 4 : 1, GeoMargins{e.LeftWidth, e.TopHeight, e.RightWidth, e.BottomHeight});
        // Set after the element is painted, so the caption is drawn over the element image without
        // a filled box.
        SetBkMode(target.Dc(), TRANSPARENT);
        DrawContent(skin, target.Dc(), local, item);
        BitBlt(dc, rect.left, rect.top, w, h, target.Dc(), 0, 0, SRCCOPY);
    }
    // Deleted only after the inner scope has ended and the SelectedBitmap has released the bitmap.
    DeleteObject(composition);
}

namespace {

// The item's own size before the skin's additions.
MenuItemSize MeasureOwnContent(HDC dc, const MenuItemDrawFacts& item) {
    // Without an image list, the glyph width is 0 and its height is DefaultGlyphSize, so checked
    // items still reserve room.
    std::wstring caption, shortcut;
    SplitCaption(item, caption, shortcut);
    SelectedFont font(dc, MenuFont(item.defaultItem));
    const SIZE text = TextSize(dc, caption);
    const int shortcutWidth = shortcut.empty() ? 0 : TextSize(dc, shortcut).cx;
    const int imageWidth = item.images ? item.images->Width() : 0;
    const int imageHeight = item.images ? item.images->Height() : DefaultGlyphSize;
    return MeasureItemContent(item.IsSeparator(), text.cx, text.cy, shortcutWidth, imageWidth, imageHeight);
}

} // namespace

// Popup items and main-menu items share the measured content; they differ only in the skin's
// additions.
MenuItemSize MeasurePopupMenuItem(TSkinData* skin, HDC dc, const MenuItemDrawFacts& item) {
    return MeasurePopupItem(MeasureOwnContent(dc, item), item.images != nullptr, SkinLeftWidth(skin));
}

MenuItemSize MeasureBarMenuItem(TSkinData* skin, HDC dc, const MenuItemDrawFacts& item) {
    return MeasureMainMenuItem(MeasureOwnContent(dc, item), item.images != nullptr, SkinLeftWidth(skin));
}

// System menu items always use the normal font and have no shortcut split. An empty text is passed
// on as having no text.
MenuItemSize MeasureSystemMenuItem(TSkinData* skin, HDC dc, const std::wstring& text, bool win9x) {
    SelectedFont font(dc, MenuFont());
    const SIZE size = TextSize(dc, text);
    return MeasureSystemItem(size.cx, size.cy, !text.empty(), SkinLeftWidth(skin), win9x);
}
