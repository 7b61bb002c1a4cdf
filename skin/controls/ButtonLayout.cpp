/*
 * Turns a button's state into the frame to draw from its skin strip, and works out where the glyph
 * and the caption go inside the button. The frame functions test the state flags in a fixed
 * priority order, and GlyphNumber then picks from the glyph strip, falling back to the first
 * glyph. LayoutGlyphAndCaption treats a margin or spacing of -1 as "compute it". The menu-button
 * helpers keep a 17-pixel strip at the right free for the drop-down arrow.
 */
#include "skin/controls/ButtonLayout.h"

#include "skin/data/AsciiCase.h"

// Earlier tests win: a button both pressed and hot gets bfPressed, and a disabled one never shows
// a pressed frame.
int PushButtonFrame(const TButtonState& s) {
    if (s.Disabled) return bfDisabled;
    if (s.Pressed) return bfPressed;
    if (s.Hot) return bfHot;
    if (s.Focused) return bfFocused;
    return bfNormal;
}

// Focus shares the hot frame here, so a menu button has no focused frame of its own.
int MenuButtonFrame(const TButtonState& s) {
    if (s.Disabled) return bfDisabled;
    if (s.Pressed) return bfPressed;
    if (s.Hot || s.Focused) return bfHot;
    return bfNormal;
}

// Down is tested before Disabled, so a latched-down speed button shows the pressed frame even when
// disabled; focus is not consulted.
int SpeedButtonFrame(const TButtonState& s) {
    if (s.Down) return bfPressed;
    if (s.Disabled) return bfDisabled;
    if (s.Pressed) return bfPressed;
    if (s.Hot) return bfHot;
    return bfNormal;
}

// A flat speed button shows its element only while pressed or hot; a non-flat one always does.
bool SpeedButtonShowsElement(int frame, bool flat) { return frame == bfPressed || frame == bfHot || !flat; }

// Only the first "||" becomes a line break: "A||B||C" gives "A\r\nB||C".
std::wstring SplitCaption(std::wstring caption) {
    if (std::size_t at = caption.find(L"||"); at != std::wstring::npos) caption.replace(at, 2, L"\r\n");
    return caption;
}

// Comparison ignores ASCII case; any other name, the empty one included, gives glLeft.
int LayoutFromName(const std::string& name) {
    const std::string l = LowerAscii(name);
    if (l == "blglyphright") return glRight;
    if (l == "blglyphtop") return glTop;
    if (l == "blglyphbottom") return glBottom;
    return glLeft;
}

int SafeNumGlyphs(int numGlyphs) { return numGlyphs < 1 ? 1 : numGlyphs; }

// Glyph 4 is for a down speed button, 3 for pressed, 2 for disabled, 1 otherwise. If the strip
// holds fewer glyphs, glyph 1 is used: pressed with 2 glyphs gives 3 > 2, so 1.
int GlyphNumber(int frame, int numGlyphs, bool speedDown) {
    int g = 1;
    if (speedDown) g = 4;
    else if (frame == bfPressed) g = 3;
    else if (frame == bfDisabled) g = 2;
    return g > SafeNumGlyphs(numGlyphs) ? 1 : g;
}

// The box is inset by 2 on every side, then shortened by the glyph plus 2 along the layout axis.
// For a client of 80x24 and a 16-wide glyph laid out left, that gives {2,2,60,22}.
TBox CaptionMeasureBox(TSize2 client, TSize2 glyph, int layout) {
    TBox box{2, 2, client.x - 2, client.y - 2};
    if (layout == glLeft || layout == glRight) box.right -= glyph.x + 2;
    else box.bottom -= glyph.y + 2;
    return box;
}

TGlyphLayout LayoutGlyphAndCaption(const TGlyphLayoutInput& in) {
    const TSize2 C = in.Client, G = in.Glyph, T = in.Text;
    const bool horizontal = in.Layout == glLeft || in.Layout == glRight;
    TGlyphLayout out;
    // Across the layout axis both are centred.
    if (horizontal) {
        // The +1 rounds an odd remainder up: with C.y 23 and G.y 16 the top is 8/2 = 4.
        out.GlyphPos.y = (C.y - G.y + 1) / 2;
        out.TextPos.y = (C.y - T.y + 1) / 2;
    } else {
        out.GlyphPos.x = (C.x - G.x + 1) / 2;
        out.TextPos.x = (C.x - T.x + 1) / 2;
    }
    int margin = in.Margin, spacing = in.Spacing;
    // No gap is left when either the text or the glyph is zero wide; the widths are tested even
    // for top and bottom layouts.
    if (T.x == 0 || G.x == 0) spacing = 0;
    const int c = horizontal ? C.x : C.y, g = horizontal ? G.x : G.y, t = horizontal ? T.x : T.y;
    // With spacing also -1, the free length is split in three: for c 90, g 16 and t 44, margin and
    // spacing both become 30/3 = 10. With a given spacing, the pair is centred instead, and a
    // speed button is moved 1 further.
    if (margin == -1 || (in.AlignCenter && !in.SpeedButton)) {
        if (spacing == -1) {
            margin = (c - (g + t)) / 3;
            spacing = margin;
        } else {
            margin = (c - (g + spacing + t)) / 2 + (in.SpeedButton ? 1 : 0);
        }
    } else if (spacing == -1) {
        // With a fixed margin, spacing takes half of what remains: for c 90, margin 4, g 16 and t
        // 40, that is (70-40)/2 = 15.
        spacing = ((c - (margin + g)) - t) / 2;
    }
    // For right and bottom layouts the margin is measured from the far edge, and the text sits
    // before the glyph.
    switch (in.Layout) {
    case glRight:
        out.GlyphPos.x = C.x - margin - G.x;
        out.TextPos.x = out.GlyphPos.x - spacing - T.x;
        out.Align = taRightAligned;
        break;
    case glTop:
        out.GlyphPos.y = margin;
        out.TextPos.y = margin + G.y + spacing;
        out.Align = taCentred;
        break;
    case glBottom:
        out.GlyphPos.y = C.y - margin - G.y;
        out.TextPos.y = out.GlyphPos.y - spacing - T.y;
        out.Align = taCentred;
        break;
    default:
        out.GlyphPos.x = margin;
        out.TextPos.x = margin + G.x + spacing;
        out.Align = taLeftAligned;
        break;
    }
    out.Margin = margin;
    out.Spacing = spacing;
    return out;
}

// The caption is centred, then raised by 1 pixel.
TSize2 CentredCaptionOrigin(TSize2 client, TSize2 text) {
    return {(client.x - text.x) / 2, (client.y - text.y) / 2 - 1};
}

// 17 pixels are kept at the right for the arrow, on top of the 2-pixel inset.
TBox MenuCaptionMeasureBox(TSize2 client) { return {2, 2, client.x - 17 - 2, client.y - 2}; }

// The caption is centred in the width left of the arrow strip, then moved right by the 2-pixel
// inset.
TSize2 MenuCaptionOrigin(TSize2 client, TSize2 text) {
    return {((client.x - 17 - text.x) / 2) + 2, (client.y - text.y + 1) / 2};
}

// A triangle pointing down, 6 wide and 3 tall: the base runs from x-15 to x-9 at mid-1, and the
// tip is at x-12, mid+2.
TArrow MenuArrow(TSize2 client) {
    const int mid = client.y / 2;
    return {{{client.x - 12, mid + 2}, {client.x - 15, mid - 1}, {client.x - 9, mid - 1}}};
}
