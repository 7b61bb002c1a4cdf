/*
 * Lays a skinned overlay over a media player control and passes the mouse on to it. TSkinMP
 * attaches to a player that has a parent, creates a TWMediaPlayer panel, sets it on the player's
 * parent and bounds, and keeps it placed and repainted as the player moves, shows, paints or
 * changes enabled state. On each paint the overlay re-reads the player's visible, enabled and
 * coloured button sets, retints the enabled glyphs if the skin's text colour changed, and composes
 * every button in an off-screen buffer that is then copied once to the window. Presses and
 * releases go on to the player, but a release only when it lands on the pressed button. Free
 * notifications on both sides clear the pointer to whichever object is removed.
 */
#include "skin/controls/SkinMediaPlayer.h"

#include "runtime/Graphics.h"
#include "skin/controls/ButtonLayout.h"
#include "skin/data/SkinBitmapOps.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/WinSkinForm.h"

#include <windowsx.h>

namespace {

// Glyph slots, indexed by GlyphIndex. A resource name is state, underscore, button, so the
// disabled stop glyph is loaded as "DI_MPSTOP".
const wchar_t* const GlyphStates[3] = {L"EN", L"DI", L"CL"};
const wchar_t* const GlyphButtons[MediaButtonCount] = {L"MPPLAY", L"MPPAUSE", L"MPSTOP",   L"MPNEXT", L"MPPREV",
                                                       L"MPSTEP", L"MPBACK",  L"MPRECORD", L"MPEJECT"};
// Pixels of this colour are transparent in each loaded glyph, and tintEnabledGlyphs leaves them
// untouched.
constexpr TColor GlyphKey = 0x008080; // olive

// Gives the slot of Glyphs for a choice; any choice other than Disabled or Coloured uses slot 0.
int GlyphIndex(TMediaGlyph g) {
    switch (g) {
    case TMediaGlyph::Disabled: return 1;
    case TMediaGlyph::Coloured: return 2;
    default: return 0;
    }
}

RECT Win(const GeoRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

} // namespace

// --- TWMediaPlayer -----------------------------------------------------------------------------------------

const TClassInfo& TWMediaPlayer::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TWMediaPlayer, TCustomPanel>("TWMediaPlayer").Register();
    return info;
}

// Builds the buffer in 32-bit pixels and turns ParentBackground off so the panel paints its own
// face. It then loads three states for each of the nine buttons, giving 27 bitmaps; every slot
// gets a bitmap, even when its resource fails to load.
TWMediaPlayer::TWMediaPlayer(TComponent* owner) : TCustomPanel(owner), buffer_(std::make_unique<TBitmap>()) {
    buffer_->SetPixelFormat(pf32bit);
    SetParentBackground(false);
    for (int b = 0; b < MediaButtonCount; ++b)
        for (int s = 0; s < 3; ++s) {
            auto glyph = std::make_unique<TBitmap>();
            const std::wstring name = std::wstring(GlyphStates[s]) + L"_" + GlyphButtons[b];
            if (glyph->LoadFromResourceName(MainInstance(), name.c_str())) { // missing: an empty glyph
                glyph->SetTransparentColor(GlyphKey);
                glyph->SetTransparent(true);
            }
            FButtons[b].Glyphs[s] = std::move(glyph);
        }
}

// Liveness ends before the handle goes, so a Dispatch still running inside the player's Perform
// sees the overlay is gone and returns without touching members.
TWMediaPlayer::~TWMediaPlayer() {
    liveness_.End();
    DestroyHandle();
}

// Free notifications let Notification clear FPlayer and FOwnerSkin when either is removed. Without
// a player the overlay keeps its own bounds and gets no parent.
void TWMediaPlayer::Setup(TControl* player, TSkinMP* ownerSkin, TSkinData* skinData) {
    FPlayer = player;
    FOwnerSkin = ownerSkin;
    FSkinData = skinData;
    if (player) player->FreeNotification(this);
    if (ownerSkin) ownerSkin->FreeNotification(this);
    if (skinData) {
        SetTag(skinData->DisableTag);
        SetColor(skinData->SkinColors.ButtonFace);
    }
    if (!player) return;
    SetBounds(player->Left(), player->Top(), player->Width(), player->Height());
    SetVisible(player->Visible());
    SetParent(player->Parent());
    PlaceOverPlayer();
}

void TWMediaPlayer::PlaceOverPlayer() {
    if (!FPlayer) return;
    SetBounds(FPlayer->Left(), FPlayer->Top(), FPlayer->Width(), FPlayer->Height());
    SetVisible(FPlayer->Visible());
    // HWND_TOP with SWP_NOMOVE and SWP_NOSIZE only lifts the overlay above its siblings, keeping
    // the player's own buttons hidden beneath it; nothing is done while no window exists yet.
    if (HandleAllocated()) SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

void TWMediaPlayer::Notification(TComponent* component, TOperation operation) {
    TCustomPanel::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FPlayer) FPlayer = nullptr;
    if (component == FOwnerSkin) FOwnerSkin = nullptr;
}

void TWMediaPlayer::readButtons() {
    // A missing player or property reads as an empty set.
    auto set = [this](const char* name) { return FPlayer ? GetSetProp(FPlayer, name).value_or("") : std::string(); };
    const TMediaButtons buttons = MediaButtonsFromSets(set("VisibleButtons"), set("EnabledButtons"), set("ColoredButtons"));
    const bool playerEnabled = FPlayer && FPlayer->Enabled();
    for (int b = 0; b < MediaButtonCount; ++b) {
        FButtons[b].Flags = buttons[b];
        // A disabled player disables every button, whatever EnabledButtons holds.
        FButtons[b].Flags.Enabled &= playerEnabled;
    }
}

void TWMediaPlayer::tintEnabledGlyphs() {
    const COLORREF text = ColorToRGB(FSkinData ? FSkinData->SkinColors.ButtonText : clBtnText);
    // tint_ starts as CLR_INVALID, so the first paint always builds the tinted glyphs; later
    // paints rebuild only when the colour differs.
    if (text == tint_) return;
    tint_ = text;
    for (TMediaButton& button : FButtons) {
        const TBitmap* glyph = button.Glyphs[0].get();
        button.Tinted = std::make_unique<TBitmap>();
        // An empty glyph leaves an empty Tinted bitmap, which Paint skips.
        if (glyph->Empty()) continue;
        button.Tinted->Assign(*glyph);
        TCanvas* canvas = button.Tinted->Canvas();
        for (int y = 0; y < glyph->Height(); ++y)
            for (int x = 0; x < glyph->Width(); ++x)
                if (canvas->Pixel(x, y) != GlyphKey) canvas->SetPixel(x, y, text);
        button.Tinted->SetTransparentColor(GlyphKey);
        button.Tinted->SetTransparent(true);
    }
}

int TWMediaPlayer::hitTest(int x, int y) const {
    // Rows outside the client area hit nothing. Columns use FButtonWidth from the last Paint, so
    // hits follow the layout last drawn.
    if (y < 0 || y >= ClientHeight()) return NoMediaButton;
    TMediaButtons flags;
    for (int b = 0; b < MediaButtonCount; ++b) flags[b] = FButtons[b].Flags;
    return MediaButtonAt(flags, FButtonWidth, x);
}

void TWMediaPlayer::Paint() {
    // The flags are refreshed before the visible count and widths are derived from them, since the
    // player may have changed its sets since the last paint.
    readButtons();
    tintEnabledGlyphs();
    TMediaButtons flags;
    for (int b = 0; b < MediaButtonCount; ++b) flags[b] = FButtons[b].Flags;
    FVisibleCount = VisibleMediaButtons(flags);
    HDC dc = Canvas()->Handle();
    const RECT client = ClientRect();
    const TColor face = FSkinData ? FSkinData->SkinColors.ButtonFace : clBtnFace;
    // With no visible button only the face is filled, and FButtonWidth keeps its previous value.
    if (FVisibleCount == 0) {
        FillColour(dc, client, face);
        return;
    }
    FButtonWidth = MediaButtonWidth(client.right, FVisibleCount);
    // The buffer is resized only when the client size changed.
    if (buffer_->Width() != client.right || buffer_->Height() != client.bottom)
        buffer_->SetSize(client.right, client.bottom);
    TCanvas* canvas = buffer_->Canvas();
    HDC buffer = canvas->Handle();
    FillColour(buffer, client, face);
    canvas->Brush()->SetColor(face);
    const TDataSkinButton* element = FSkinData ? FSkinData->Buttons.get() : nullptr;
    const bool skinned = element && element->HasImage();
    for (const TMediaButtonPlace& place : MediaButtonPlaces(flags, FButtonWidth, client.bottom)) {
        const TMediaButton& button = FButtons[place.Button];
        // The frame depends on the button's enabled flag, whether the mouse is down, and whether
        // this is the pressed button. Frame 2 is also the one that makes the fallback system
        // button draw pushed.
        const int frame = MediaButtonFrame(button.Flags.Enabled, FPressed, FDownButton == place.Button);
        RECT r = Win(place.Rect);
        // An element whose FrameCount is 0 is cut as ButtonFrameCount frames.
        if (skinned)
            TSkinControl::DrawElement(buffer, r, element->FrameCount > 0 ? element->FrameCount : ButtonFrameCount,
                                      frame, element);
        else
            DrawFrameControl(buffer, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (frame == 2 ? DFCS_PUSHED : 0));
        const TMediaGlyph choice = MediaGlyphChoice(button.Flags);
        // An enabled button draws its tinted copy; the other choices draw the resource glyph of
        // their slot.
        TBitmap* glyph = choice == TMediaGlyph::Enabled ? button.Tinted.get() : button.Glyphs[GlyphIndex(choice)].get();
        if (glyph->Empty()) continue;
        const GeoPoint at = MediaGlyphOrigin(place.Rect, glyph->Width(), glyph->Height(), frame);
        canvas->Draw(at.x, at.y, glyph);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
}

void TWMediaPlayer::Dispatch(TMessage& m) {
    // The coordinates are read for every message but used only by the mouse cases.
    const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
    const TAliveWatch alive = liveness_.Watch();
    switch (m.Msg) {
    case WM_ERASEBKGND: m.Result = 1; return; // Paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        FPressed = true;
        TCustomPanel::Dispatch(m);
        // Perform can destroy the overlay, so alive is checked before any member is touched again.
        if (FPlayer) FPlayer->Perform(WM_LBUTTONDOWN, m.WParam, m.LParam); // the player's own press handling
        if (!alive) return;
        // The player took the mouse: the overlay keeps it, so that the release comes back here wherever it is.
        ReleaseCapture();
        SetCapture(Handle());
        // The pressed button is stored, as NoMediaButton when the press misses every button, so
        // that the release can be compared with it.
        FHitButton = std::uint8_t(hitTest(x, y));
        FDownButton = FHitButton;
        Invalidate();
        return;
    case WM_LBUTTONUP: {
        FPressed = false;
        // Capture is released before the base handler runs, so the release does not keep the
        // mouse.
        if (GetCapture() == handle_) ReleaseCapture();
        TCustomPanel::Dispatch(m);
        if (!alive) return;
        const int hit = hitTest(x, y);
        const int down = FDownButton;
        FHitButton = FDownButton = std::uint8_t(hit);
        Invalidate();
        // For example, a press on button 2 and a release on button 3 gives hit 3 and down 2, so
        // nothing reaches the player.
        if (hit != NoMediaButton && hit == down && FPlayer) FPlayer->Perform(WM_LBUTTONUP, m.WParam, m.LParam); // acts
        return;
    }
    default: TCustomPanel::Dispatch(m); return;
    }
}

// --- TSkinMP ---------------------------------------------------------------------------------------------------

const TClassInfo& TSkinMP::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TSkinMP, TSkinControl>("TSkinMP").Register();
    return info;
}

TSkinMP::~TSkinMP() { delete FOverlay; } // the player went without its window being destroyed first

// Attaches only once. The overlay is made only when the base attach succeeded and the player has a
// parent; it is owned by the form skin if there is one, else by this painter.
void TSkinMP::AttachControl(TWinSkinForm* formSkin, TSkinData* skinData, bool recolour, TCanvas* canvas) {
    if (FAttached) return;
    TSkinControl::AttachControl(formSkin, skinData, recolour, canvas);
    if (!FAttached || !FControl || !FControl->Parent()) return;
    FOverlay = new TWMediaPlayer(formSkin ? static_cast<TComponent*>(formSkin) : this);
    // If the overlay's owner frees it, Notification clears FOverlay, so neither the destructor nor
    // Unskin deletes it a second time.
    FOverlay->FreeNotification(this);
    FOverlay->Setup(FControl, this, skinData);
}

// Moves and visibility changes reposition the overlay; paints and enabled changes only invalidate
// it, and the next Paint re-reads the player's state.
void TSkinMP::AfterMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_WINDOWPOSCHANGED:
    case CM_VISIBLECHANGED:
        if (FOverlay) FOverlay->PlaceOverPlayer();
        break;
    case WM_PAINT: // the player repainted (its buttons or their states changed): so does the overlay
    case CM_ENABLEDCHANGED:
        if (FOverlay) FOverlay->Invalidate();
        break;
    default: TSkinControl::AfterMessage(m); break;
    }
}

void TSkinMP::Unskin() {
    TSkinControl::Unskin();
    if (FLifeState == lsDestroyed) return; // the windows are going down together: the overlay goes with its parent
    delete FOverlay;
    FOverlay = nullptr;
}

void TSkinMP::SkinChanged() {
    // Only the face colour is set here; the glyph tint is rebuilt on the next Paint, because tint_
    // no longer matches.
    if (FOverlay && FSkinData) FOverlay->SetColor(FSkinData->SkinColors.ButtonFace);
    if (FOverlay) FOverlay->Invalidate();
}

void TSkinMP::Notification(TComponent* component, TOperation operation) {
    TSkinControl::Notification(component, operation);
    if (operation == opRemove && component == FOverlay) FOverlay = nullptr;
}
