/*
 * Paints tab controls from the skin's tab and pane bitmaps. TSkinTab first prepares its images in
 * PrepareImages, oriented for the side the tabs are on. It then draws every tab into an off-screen
 * strip, rotates the strip for left or right tabs, and copies it beside any scroll arrows before
 * framing the page. While painting it records a close box per tab, which a later click checks
 * before asking the form skinner whether to free the page. DrawsTabs decides whether skinned
 * painting happens at all. Further painters cover button-style tabs, hanging tabs, tab sheets, and
 * a control whose tab pictures are written into its properties.
 */
#include "skin/controls/SkinTabs.h"

#include "runtime/Graphics.h"
#include "runtime/TabCtrls.h"
#include "skin/controls/PainterFactory.h"
#include "skin/base/ImgUtil.h"
#include "skin/data/WinSkinData.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/WinSkinForm.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace {
// These convert between Windows rectangles and the geometry helpers' rectangles, and read an
// element's edge widths as margins.
GeoRect Geo(const RECT& r) { return {int(r.left), int(r.top), int(r.right), int(r.bottom)}; }
RECT Win(const GeoRect& r) { return {r.left, r.top, r.right, r.bottom}; }
GeoMargins MarginsOf(const TDataSkinObject& e) { return {e.LeftWidth, e.TopHeight, e.RightWidth, e.BottomHeight}; }

// The font may come back null from WM_GETFONT; callers then keep the DC's current font.
HFONT ControlFont(const TSkinControl& p) {
    if (p.FControl) return p.FControl->Font()->Handle();
    return reinterpret_cast<HFONT>(SendMessageW(p.FHandle, WM_GETFONT, 0, 0));
}

// A tab's text (at most 80 characters) and picture index.
std::wstring TabText(HWND tab, int index, bool unicode, int& image) {
    // Each buffer has room for 80 characters plus a terminator. The ANSI path reuses the same
    // structure as TCITEMA, which differs only in the text pointer's type, so iImage is read the
    // same way on both paths.
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    wchar_t wide[81]{};
    char narrow[81]{};
    std::wstring text;
    if (unicode) {
        item.pszText = wide;
        item.cchTextMax = 80;
        SendMessageW(tab, TCM_GETITEMW, WPARAM(index), LPARAM(&item));
        text = wide;
    } else {
        auto* a = reinterpret_cast<TCITEMA*>(&item);
        a->pszText = narrow;
        a->cchTextMax = 80;
        SendMessageA(tab, TCM_GETITEMA, WPARAM(index), LPARAM(a));
        text = WideFromAnsi(narrow);
    }
    image = item.iImage;
    return text.substr(0, 80);
}

// The scroll arrows of a tab row get the up-down painter (by handle, owned by the form skinner), unless they
// are skinned already.
TSkinControl* AttachUpDownPainter(HWND arrows, const TSkinControl& tab) {
    // A window that answers WM_SKIN_QUERY with 1 already has a painter, and null is returned.
    // FindScrollArrows then asks again on its next call, because FUpDown stays null.
    if (SendMessageW(arrows, WM_SKIN_QUERY, 0, 0) == 1) return nullptr;
    TPainterChoice choice;
    choice.Kind = TPainterKind::UpDown;
    choice.Attach = TAttachMode::Window;
    return CreatePainter(choice, TPainterTarget{nullptr, arrows, tab.FFormSkin, tab.FSkinData, tab.FCanvas});
}

void DrawCloseBox(HDC dc, const GeoRect& b, COLORREF colour) {
    // Draws an X across the box. LineTo leaves out its end point, which is why the ends lie one
    // pixel outside. For the box 10,10–16,16, the lines cover 10,10–15,15 and 10,15–15,10.
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, b.left, b.top, nullptr);
    LineTo(dc, b.right, b.bottom);
    MoveToEx(dc, b.left, b.bottom - 1, nullptr);
    LineTo(dc, b.right, b.top - 1);
    SelectObject(dc, old);
    DeleteObject(pen);
}
} // namespace

void DrawItemPictureText(TSkinControl& painter, HDC dc, const RECT& box, TItemAlignment alignment,
                         const std::wstring& text, int imageIndex, HIMAGELIST images) {
    // A picture counts only when there is an image list, the index is not -1, and the icon size
    // can be read.
    TItemContent content;
    int cx = 0, cy = 0;
    if (images && imageIndex != -1 && ImageList_GetIconSize(images, &cx, &cy)) {
        content.hasPicture = true;
        content.pictureWidth = cx;
        content.pictureHeight = cy;
    }
    const UINT flags = DT_EXPANDTABS | DT_SINGLELINE | DT_END_ELLIPSIS;
    if (!text.empty()) {
        RECT measured = box;
        // DT_CALCRECT only measures. The width is capped at the box, so text 140 wide in a
        // 100-wide box counts as 100 and is drawn with an ellipsis.
        DrawTextW(dc, text.c_str(), int(text.size()), &measured, flags | DT_CALCRECT | DT_NOCLIP);
        content.textWidth = std::min<int>(measured.right - measured.left, box.right - box.left);
        content.textHeight = measured.bottom - measured.top;
    }
    TItemPlacement place = PlaceItem(Geo(box), alignment, content);
    if (place.drawPicture) ImageList_Draw(images, imageIndex, dc, place.picture.x, place.picture.y, ILD_TRANSPARENT);
    if (text.empty()) return;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // A disabled window overrides the caller's text colour with the button shadow colour. The text
    // colour is left as set afterwards, while the background mode is restored.
    if (GetWindowLongW(painter.FHandle, GWL_STYLE) & WS_DISABLED) SetTextColor(dc, ColorToRGB(clBtnShadow));
    RECT r = Win(place.text);
    // The placed text rectangle is clipped to the box horizontally only.
    r.left = std::max(r.left, box.left);
    r.right = std::min(r.right, box.right);
    DrawTextW(dc, text.c_str(), int(text.size()), &r, painter.TextFlags(flags));
    SetBkMode(dc, oldMode);
}

// --- TSkinTab --------------------------------------------------------------------------------------------

const TClassInfo& TSkinTab::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinTab, TSkinControl>("TSkinTab").Register();
    return info;
}

TSkinTab::TSkinTab(TComponent* owner) : TSkinControl(owner) {}
TSkinTab::~TSkinTab() = default;

// Close boxes appear only on a page control whose Tag is 7777 and that does not hide them. The
// images must be ready before the first paint.
void TSkinTab::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool recolour, TCanvas* canvas) {
    TSkinControl::AttachControl(formSkin, skinData, recolour, canvas);
    FEnabled = !(WindowLong(GWL_STYLE) & WS_DISABLED);
    auto* pages = dynamic_cast<TPageControl*>(FControl);
    FCloseBoxes = FControl && FControl->Tag() == 7777 && pages && !pages->HideCloseBoxes();
    PrepareImages();
    FindScrollArrows();
    FActive = true;
    FUnicodeText = IsWindowUnicode(FHandle) != FALSE;
}

void TSkinTab::AttachWindow(HWND handle, TSkinData* skinData, TWinSkinForm* formSkin, TCanvas* canvas) {
    TSkinControl::AttachWindow(handle, skinData, formSkin, canvas);
    // For a bare window, focus and caption are read directly from the window, since there is no
    // control to ask.
    FFocused = GetFocus() == handle;
    FEnabled = !(WindowLong(GWL_STYLE) & WS_DISABLED);
    FCaption = ReadWindowText(handle);
    PrepareImages();
    FindScrollArrows();
    FActive = true;
    FUnicodeText = IsWindowUnicode(FHandle) != FALSE;
}

void TSkinTab::SkinChanged() {
    // Re-reads the tab side, and both images are rebuilt from the new skin.
    PrepareImages(); // before the base redraws: the new skin's images, or the control's own look without them
    TSkinControl::SkinChanged();
}

void TSkinTab::PrepareImages() {
    // Hanging tabs are always treated as bottom tabs, whatever the style says.
    FTabSide = FHangingTabs ? TTabSide::Bottom : TabSideFromStyle(std::uint32_t(WindowLong(GWL_STYLE)));
    // Both images are recreated empty on every call, so a skin without tabs leaves them empty and
    // DrawsTabs false.
    FTabImage = std::make_unique<TBitmap>();
    FPaneImage = std::make_unique<TBitmap>();
    if (!FSkinData || !FSkinData->Tabs) return;
    const TDataSkinBorder& tabs = *FSkinData->Tabs;
    if (tabs.Bitmap && !tabs.Bitmap->Empty()) CopyBitmap(tabs.Bitmap.get(), FTabImage.get());
    // Skin style 0 takes the pane from the tab element's second bitmap; other styles take it from
    // the separate TabPane element, if there is one.
    TBitmap* pane = tabs.Style == 0 ? tabs.Bitmap2.get() : FSkinData->TabPane ? FSkinData->TabPane->Bitmap.get() : nullptr;
    if (pane && !pane->Empty()) CopyBitmap(pane, FPaneImage.get());
    for (TBitmap* b : {FTabImage.get(), FPaneImage.get()}) {
        if (b->Empty()) continue;
        b->SetPixelFormat(pf24bit);
        if (FTabSide == TTabSide::Bottom) FlipVertical(*b);
    }
    if (FPaneImage->Empty()) return;
    // Only the pane is rotated for side tabs, because the tab strip is rotated as a whole after
    // painting.
    if (FTabSide == TTabSide::Left) RotateLeft(*FPaneImage);
    if (FTabSide == TTabSide::Right) RotateRight(*FPaneImage);
}

bool TSkinTab::FindScrollArrows() {
    HWND arrows = FindWindowExW(FHandle, nullptr, UPDOWN_CLASSW, nullptr);
    if (!arrows) return false;
    if (!FUpDown) FUpDown = AttachUpDownPainter(arrows, *this);
    // Reports whether the arrows are visible; finding them also attaches their painter the first
    // time.
    return IsWindowVisible(arrows) != FALSE;
}

bool TSkinTab::CloseClickedTab(const TMessage& m) {
    // The hit test uses the boxes from the last paint, in window coordinates.
    int index = CloseBoxAt(FCloseRects, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    if (index < 0) return false;
    // Only the first box hit: freeing a page moves every later tab, so the stored boxes are stale at once.
    auto* pages = dynamic_cast<TPageControl*>(FControl);
    TTabSheet* page = pages ? pages->Pages(index) : nullptr;
    HWND tabWindow = FHandle;
    const TAliveWatch alive = FLiveness.Watch();
    // The form skinner's window decides: for a tab on an MDI child that is the child, not the frame.
    HWND asked = FFormSkin && FFormSkin->Handle ? FFormSkin->Handle : GetAncestor(tabWindow, GA_ROOT);
    // A nonzero answer keeps the page. The click still counts as handled, so true is returned
    // whether or not a page is freed.
    LRESULT keep = SendMessageW(asked, WM_SKIN_CLOSETAB, WPARAM(tabWindow), LPARAM(index));
    if (keep != 0 || !alive || !page) return true;
    // The form may have freed pages (or moved them) while it answered: free the page only if it is still there.
    for (int i = 0; i < pages->PageCount(); ++i)
        if (pages->Pages(i) == page) {
            delete page;
            // The boxes of the later tabs moved: none is hit again until the row is painted anew.
            if (alive) FCloseRects.clear();
            break;
        }
    return true;
}

// True only when the skin has a tab element and its tab bitmap was copied.
bool TSkinTab::DrawsTabs() const {
    return FSkinData && FSkinData->Tabs && FTabImage && !FTabImage->Empty();
}

bool TSkinTab::BeforeMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        if (!DrawsTabs()) break; // a skin without tabs leaves the control its own look
        PaintControl(m);
        return false;
    case WM_ERASEBKGND:
        if (!DrawsTabs()) break;
        m.Result = 1;
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: // the second of two quick clicks (the tab window asks for double clicks)
        // The close-box test runs only when skinned tabs are drawn, since the boxes are recorded
        // only while painting them.
        if (FCloseBoxes && DrawsTabs() && CloseClickedTab(m)) { // no box is shown without the skin's tabs
            m.Result = 0;
            return false; // nothing of the painter is touched after the page went
        }
        break;
    default: break;
    }
    return TSkinControl::BeforeMessage(m);
}

void TSkinTab::DrawSkin(HDC dc, const RECT& r) {
    if (!DrawsTabs()) return;
    const TDataSkinBorder& tabs = *FSkinData->Tabs;
    const GeoRect window = Geo(r);
    RECT display = r;
    // With FALSE, TCM_ADJUSTRECT turns the window rectangle into the display area, from which the
    // page rectangle is derived.
    SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, LPARAM(&display));
    const GeoRect page = TabPageRect(Geo(display), FTabSide);
    const int count = int(SendMessageW(FHandle, TCM_GETITEMCOUNT, 0, 0));
    const int focused = int(SendMessageW(FHandle, TCM_GETCURFOCUS, 0, 0));
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(FHandle, TCM_GETIMAGELIST, 0, 0));
    // There is one box per tab. Tabs whose rectangle cannot be read, and every tab when close
    // boxes are off, keep an empty box that no click hits.
    FCloseRects.assign(std::size_t(std::max(count, 0)), GeoRect{});

    const GeoRect row = TabRowRect(window, page, FTabSide);
    const TStripSize size = TabStripSize(row, FTabSide);
    if (!FStrip) FStrip = std::make_unique<TBitmap>();
    FStrip->SetPixelFormat(pf24bit);
    // The strip is at least 1×1, so an empty row still gives a valid bitmap.
    FStrip->SetSize(std::max(size.width, 1), std::max(size.height, 1));
    HDC strip = FStrip->Canvas()->Handle();
    RECT all{0, 0, size.width, size.height};
    FillParentColor(strip, all);
    HFONT font = ControlFont(*this);
    HGDIOBJ oldFont = font ? SelectObject(strip, font) : nullptr;
    const int frames = std::max(1, tabs.FrameCount);
    for (int i = 0; i < count; ++i) {
        RECT tr{};
        if (!SendMessageW(FHandle, TCM_GETITEMRECT, WPARAM(i), LPARAM(&tr))) continue;
        int image = -1;
        std::wstring text = TabText(FHandle, i, FUnicodeText, image);
        GeoRect inStrip = TabInStrip(Geo(tr), FTabSide, window, page, row);
        const bool selected = i == focused;
        // The focused tab uses frame 2 of the tab image and the others frame 1. The frame count is
        // at least 1.
        PaintElement(strip, Win(inStrip), FTabImage.get(), false, tabs.Tile != 0, tabs.Trans != 0, frames,
                     selected ? 2 : 1, MarginsOf(tabs));
        const COLORREF textColour = TextColour(selected ? tabs.MouseOverColour2 : tabs.NormalColour2);
        if (FCloseBoxes) {
            GeoRect box = CloseBoxInStrip(inStrip);
            DrawCloseBox(strip, box, textColour);
            // The box is mapped back from strip to window coordinates so it can be compared with
            // mouse positions.
            FCloseRects[std::size_t(i)] = StripToWindow(box, FTabSide, row);
        }
        SetTextColor(strip, textColour);
        DrawItemPictureText(*this, strip, Win(inStrip), TItemAlignment::Centre, text, image, images);
    }
    if (oldFont) SelectObject(strip, oldFont);
    if (FTabSide == TTabSide::Left) RotateLeft(*FStrip);
    if (FTabSide == TTabSide::Right) RotateRight(*FStrip);
    int saved = SaveDC(dc);
    HWND arrows = FindWindowExW(FHandle, nullptr, UPDOWN_CLASSW, nullptr);
    // Visible scroll arrows are cut out of the clip region so the strip does not paint over them.
    // RestoreDC then removes the cut.
    if (arrows && IsWindowVisible(arrows)) {
        RECT a;
        GetWindowRect(arrows, &a);
        MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&a), 2);
        ExcludeClipRect(dc, a.left, a.top, a.right, a.bottom);
    }
    BitBlt(dc, row.left, row.top, FStrip->Width(), FStrip->Height(), FStrip->Canvas()->Handle(), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
    if (!FPaneImage->Empty()) {
        // These default margins apply unless skin style 1 provides a TabPane element with its own
        // margins.
        GeoMargins margins{4, 5, 4, 4};
        if (tabs.Style == 1 && FSkinData->TabPane) margins = MarginsOf(*FSkinData->TabPane);
        PaintElement(dc, Win(page), FPaneImage.get(), false, false, false, 1, 1, margins);
    }
}

// --- TSkinTabBtn -----------------------------------------------------------------------------------------

const TClassInfo& TSkinTabBtn::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinTabBtn, TSkinControl>("TSkinTabBtn").Register();
    return info;
}

// Every message goes through PaintWholeControl, so the base BeforeMessage is never reached from
// here.
bool TSkinTabBtn::BeforeMessage(TMessage& m) { return PaintWholeControl(m); }

void TSkinTabBtn::DrawSkin(HDC dc, const RECT& r) {
    FillParentColor(dc, r);
    if (!FSkinData || !FSkinData->Buttons) return;
    const TDataSkinButton& b = *FSkinData->Buttons;
    const int count = int(SendMessageW(FHandle, TCM_GETITEMCOUNT, 0, 0));
    const int focused = int(SendMessageW(FHandle, TCM_GETCURFOCUS, 0, 0));
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(FHandle, TCM_GETIMAGELIST, 0, 0));
    HFONT font = ControlFont(*this);
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    for (int i = 0; i < count; ++i) {
        RECT tr{};
        if (!SendMessageW(FHandle, TCM_GETITEMRECT, WPARAM(i), LPARAM(&tr))) continue;
        int image = -1;
        std::wstring text = TabText(FHandle, i, IsWindowUnicode(FHandle) != FALSE, image);
        // The focused tab is drawn with the button's frame 2 and the others with frame 1. The
        // skin's second text colours replace the button-text colour only where the skin defines
        // them.
        const int frame = i == focused ? 2 : 1;
        DrawElement(dc, tr, std::max(1, b.FrameCount), frame, &b);
        COLORREF colour = TextColour(clBtnText);
        if (frame == 1 && b.HasNormalColour2) colour = ColorToRGB(b.NormalColour2);
        if (frame == 2 && b.HasPressedColour2) colour = ColorToRGB(b.PressedColour2);
        SetTextColor(dc, colour);
        DrawItemPictureText(*this, dc, tr, TItemAlignment::Centre, text, image, images);
    }
    if (oldFont) SelectObject(dc, oldFont);
}

// --- TSkinTab31 ------------------------------------------------------------------------------------------

const TClassInfo& TSkinTab31::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinTab31, TSkinTab>("TSkinTab31").Register();
    return info;
}

// Hanging tabs make PrepareImages treat the tabs as being on the bottom.
TSkinTab31::TSkinTab31(TComponent* owner) : TSkinTab(owner) { FHangingTabs = true; }

void TSkinTab31::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool, TCanvas* canvas) {
    // The owner is taken as the control, and attaching goes through its window handle. The
    // recolour flag is ignored.
    auto* control = dynamic_cast<TWinControl*>(Owner());
    if (FAttached || !control) return;
    AttachWindow(control->Handle(), skinData, formSkin, canvas);
}

bool TSkinTab31::BeforeMessage(TMessage& m) {
    if (!DrawsTabs()) return TSkinControl::BeforeMessage(m);
    if (m.Msg == WM_PAINT) {
        PaintControl(m);
        // Returning true lets the system's painting run afterwards.
        return true; // and the system's handling runs after it (its update region is empty by now)
    }
    if (m.Msg == WM_ERASEBKGND) {
        m.Result = 1;
        return false;
    }
    return TSkinControl::BeforeMessage(m);
}

// --- TSkinTabSheet ---------------------------------------------------------------------------------------

const TClassInfo& TSkinTabSheet::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinTabSheet, TSkinControl>("TSkinTabSheet").Register();
    return info;
}

bool TSkinTabSheet::BeforeMessage(TMessage& m) {
    // When FNoMouseDown is nonzero, the sheet is left to the base class.
    if (FNoMouseDown == 0) {
        switch (m.Msg) {
        case WM_PAINT:
        case WM_PRINT:
            PaintControl(m);
            return false;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(FHandle, &r);
            // The DC comes from WParam and is filled with the skin's face brush. A result of 1
            // reports the background as erased.
            FillRect(reinterpret_cast<HDC>(m.WParam), &r, FSkinData->FaceBrush);
            m.Result = 1;
            return false;
        }
        default: break;
        }
    }
    return TSkinControl::BeforeMessage(m);
}

void TSkinTabSheet::DrawSkin(HDC dc, const RECT& r) {
    FillFace(dc, r);
    // Graphic child controls have no window of their own, so they are painted onto the same DC
    // after the face.
    if (auto* sheet = dynamic_cast<TWinControl*>(FControl)) sheet->PaintControls(dc);
}

// --- TSkinAdvPage ----------------------------------------------------------------------------------------

const TClassInfo& TSkinAdvPage::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinAdvPage, TSkinControl>("TSkinAdvPage").Register();
    return info;
}

void TSkinAdvPage::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool recolour, TCanvas* canvas) {
    TSkinControl::AttachControl(formSkin, skinData, recolour, canvas);
    // The tab pictures are written only in tab mode 4.
    if (FTabMode == 4) AssignTabPictures(false);
}

void TSkinAdvPage::SkinChanged() {
    TSkinControl::SkinChanged();
    if (FTabMode == 4) AssignTabPictures(false);
}

void TSkinAdvPage::Unskin() {
    // Passing true empties both pictures before the base unskins.
    AssignTabPictures(true);
    TSkinControl::Unskin();
}

void TSkinAdvPage::AssignTabPictures(bool empty) {
    const char* names[2] = {"TabBackGround", "TabBackGroundActive"};
    // Frame 1 goes into TabBackGround and frame 2 into TabBackGroundActive. A property may hold a
    // TBitmap directly or a TPicture; anything else is skipped.
    for (int frame = 1; frame <= 2; ++frame) {
        TObject* target = ObjectProp(names[frame - 1]);
        TBitmap* bitmap = dynamic_cast<TBitmap*>(target);
        if (!bitmap)
            if (auto* picture = dynamic_cast<TPicture*>(target)) bitmap = picture->Bitmap();
        if (!bitmap) continue;
        // Pictures are emptied when emptying is asked for or the skin has no tab bitmap. Otherwise
        // each becomes a 100×21 picture drawn from the tab element's matching frame.
        if (empty || !FSkinData || !FSkinData->Tabs || FSkinData->Tabs->Bitmap->Empty()) {
            bitmap->SetSize(0, 0);
            continue;
        }
        bitmap->SetPixelFormat(pf24bit);
        bitmap->SetSize(100, 21);
        const TDataSkinBorder& tabs = *FSkinData->Tabs;
        PaintElement(bitmap->Canvas()->Handle(), RECT{0, 0, 100, 21}, tabs.Bitmap.get(), false, tabs.Tile != 0, false,
                     std::max(1, tabs.FrameCount), frame, MarginsOf(tabs));
    }
}

void TSkinAdvPage::DrawSkin(HDC, const RECT&) {
    // Paints nothing itself; it only attaches the up-down painter once, when scroll arrows first
    // appear.
    HWND arrows = FindWindowExW(FHandle, nullptr, UPDOWN_CLASSW, nullptr);
    if (arrows && !FUpDown) FUpDown = AttachUpDownPainter(arrows, *this);
}
