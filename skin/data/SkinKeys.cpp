/*
 * Describes the skin definition format as static tables. One rule per section lists its keys, each
 * with a value kind, a default as text, a meaning and, for some integers, a range. A second table
 * has one rule per image and tells where its frame count and margins come from. Both tables are
 * built once, on first use, inside function-local statics, so the string views they hold point at
 * literals or at storage kept for the program's life. The lookups compare names without regard to
 * ASCII case; IsWellFormedSkinColour checks colour text and NearestName proposes the closest known
 * name for a misspelt one.
 */
#include "skin/data/SkinKeys.h"

#include "skin/data/SkinBuildRules.h"

#include <algorithm>
#include <deque>
#include <string>

namespace {

using K = TSkinValueKind;

// Image keys have no default; their default text reads "none".
TSkinKeyRule Bitmap(std::string_view name, std::string_view meaning) {
    return {name, K::Bitmap, "none", meaning};
}
TSkinKeyRule Int(std::string_view name, std::string_view def, std::string_view meaning) {
    return {name, K::Integer, def, meaning};
}
// Only Ranged sets a minimum and maximum; the other makers leave them at TSkinKeyRule's defaults.
TSkinKeyRule Ranged(std::string_view name, std::string_view def, int min, int max, std::string_view meaning) {
    return {name, K::Integer, def, meaning, min, max};
}
TSkinKeyRule Colour(std::string_view name, std::string_view def, std::string_view meaning) {
    return {name, K::Colour, def, meaning};
}

// These six keys are shared by the plain elements, [Buttons] and [Progress], with the same names
// and defaults the builder's ReadMargins and its Trans and Tile reads use.
std::vector<TSkinKeyRule> Margins() {
    return {Int("LeftWidth", "0", "left margin in pixels, never stretched"),
            Int("TopHeight", "0", "top margin"),
            Int("RightWidth", "0", "right margin"),
            Int("BottomHeight", "0", "bottom margin"),
            Int("Trans", "0", "1: magenta (255 0 255) pixels are transparent"),
            Int("Tile", "0", "1: the centre is tiled, 0: stretched (above 1 counts as 0)")};
}

// The three index keys are of kind PaletteIndex. Index 0 is the first Colour section that
// ReadPalette collects, in the order the definition lists its sections.
std::vector<TSkinKeyRule> TextColours() {
    return {{"NormalColour", K::PaletteIndex, "-1",
             "text colour: a [ColourN] section by position from 0, -1 none"},
            {"MouseOverColour", K::PaletteIndex, "-1", "the same under the mouse"},
            {"PressedColour", K::PaletteIndex, "-1", "the same when pressed"},
            Colour("NormalColour2", "ButtonText", "explicit text colour"),
            Colour("MouseOverColour2", "ButtonText", "explicit text colour under the mouse"),
            Colour("PressedColour2", "ButtonText", "explicit text colour when pressed")};
}

// The keys of an element read by the plain element reader; `frame` adds its "Frame" key.
std::vector<TSkinKeyRule> Element(std::string_view imageKey, bool frame,
                                  std::vector<TSkinKeyRule> extra = {}) {
    // Keys come in a fixed order: the image, Style, the margin keys, Frame when asked for, the
    // text colours, then extra. Every element gets the Style range 0 to 2.
    std::vector<TSkinKeyRule> keys{
        Bitmap(imageKey, "the image strip; without it the element is not skinned"),
        Ranged("Style", "0", 0, 2, "drawing variant, where the element has one: [Progress] and [Tabs]")};
    for (auto& k : Margins())
        keys.push_back(k);
    if (frame)
        keys.push_back(Ranged("Frame", "0", 0, 64,
                              "frames in the strip of [Headerbar], [Progress.Chunk], [Track] and "
                              "[TRACKVERT]; the others have a fixed count (see Image strips)"));
    for (auto& k : TextColours())
        keys.push_back(k);
    for (auto& k : extra)
        keys.push_back(k);
    return keys;
}

// The rules hold string views, but border key names are built at run time, so the strings are kept
// in a function-static deque. A deque's push_back leaves earlier strings where they are, while a
// growing vector could move them and leave the views dangling. The deque grows with each call;
// MakeSections runs once and adds 24 names.
std::vector<TSkinKeyRule> Border(const std::string& part, const char* along) {
    static std::deque<std::string> names; // the views below point into these
    auto name = [&](const char* suffix) -> std::string_view {
        names.push_back(part + suffix);
        return names.back();
    };
    const std::string first = std::string("margin at the ") + (along[0] == 'v' ? "top" : "left");
    // Parts passed as vertical (Left, Right) document their two margin keys as top and bottom, the
    // others as left and right, matching how BuildBorders applies them.
    return {Bitmap(name(""), "the border strip"),
            Int(name("TopHeight"), "0",
                along[0] == 'v' ? "top margin, never stretched" : "left margin, never stretched"),
            Int(name("BotHeight"), "0", along[0] == 'v' ? "bottom margin" : "right margin"),
            Ranged(name("Frame"), "1", 1, 2, "frames: 2 = active, inactive"),
            Int(name("Stretch"), "1", "1: the centre is stretched, 0: tiled"),
            Int(name("Trans"), "1", "1: magenta pixels are transparent and cut the window's region")};
}

// FindSkinSection takes the first rule that matches, so the order here decides lookups. The
// Palette rule could only collide with [Colours], and its test excludes that name.
std::vector<TSkinSectionRule> MakeSections() {
    std::vector<TSkinSectionRule> s;
    s.push_back({"TitlebarSkin",
                 TSectionMatch::Exact,
                 "the skin's name",
                 {{"SkinName", K::Text, "empty", "shown in lists of skins"}}});

    std::vector<TSkinKeyRule> personality;
    for (auto* part : {"Left", "Right"})
        for (auto& k : Border(part, "vertical"))
            personality.push_back(k);
    for (auto* part : {"Top", "Bottom"})
        for (auto& k : Border(part, "horizontal"))
            personality.push_back(k);
    for (TSkinKeyRule k : std::vector<TSkinKeyRule>{
             Bitmap("TextBack", "image behind the caption text: 2 frames stacked (active, inactive)"),
             Int("TextShift", "0", "caption text starts this far from the left"),
             Int("TextShiftVert", "0", "caption text moved down by this"),
             Int("TextRightClip", "0", "caption text ends this far from the right"),
             Ranged("TextAlignment", "0", 0, 2,
                    "caption text: 0 left (after TextShift), 1 centred, 2 right (before TextRightClip)"),
             Int("Textbackground", "0", "1: draw TextBack behind the caption text"),
             Int("TXTBackleft", "0", "TextBack's left margin"),
             Int("TXTBackRight", "0", "TextBack's right margin"),
             Int("ActiveTextR", "-1", "caption text colour, red (all three 0 or more to take effect)"),
             Int("ActiveTextG", "-1", "green"), Int("ActiveTextB", "-1", "blue"),
             Int("InActiveTextR", "-1", "inactive caption text colour, red"),
             Int("InActiveTextG", "-1", "green"), Int("InActiveTextB", "-1", "blue"),
             Bitmap("menuBar", "menu bar background: 2 frames stacked"),
             Int("TileMenu", "1", "1: the menu bar's centre is stretched, 0: tiled"),
             Int("TileLeftMenu", "1", "menu bar left margin"),
             Int("TileRightMenu", "1", "menu bar right margin")})
        personality.push_back(k);
    s.push_back({"Personality", TSectionMatch::Exact, "window frame, caption text, menu bar", personality});

    s.push_back({"Fonts",
                 TSectionMatch::Exact,
                 "caption font",
                 {Int("FontHeight", "14", "caption font height in pixels")}});

    s.push_back(
        {"Colours",
         TSectionMatch::Exact,
         "named colours of the skinned surfaces",
         {Colour("WindowText", "system", "text in windows"),
          Colour("ButtonFace", "system", "face of buttons, dialogs and bars"),
          Colour("Scrollbar", "system", "scroll bar track"), Colour("HilightText", "system", "selected text"),
          Colour("Hilight", "system", "selection background"),
          Colour("Menubar", "ButtonFace", "menu bar background"), Colour("Menu", "system", "menu background"),
          Colour("MenuText", "system", "menu text"), Colour("ButtonText", "system", "button text"),
          Colour("ButtonHilight", "system", "3-D highlight"), Colour("Buttonlight", "system", "3-D light"),
          Colour("ButtonShadow", "system", "3-D shadow"),
          Colour("ButtonDkShadow", "system", "3-D dark shadow"),
          Colour("MenuBarText", "system menu text", "menu bar text"),
          Colour("TitleTextActive", "system", "caption text, active"),
          Colour("TitleTextNoActive", "system", "caption text, inactive")}});

    // The names ColourN and ButtonName are labels only: those two rules match by pattern, never by
    // name.
    s.push_back({"ColourN",
                 TSectionMatch::Palette,
                 "the palette the elements' NormalColour keys index",
                 {Colour("color", "window text", "the palette entry")}});

    std::vector<TSkinKeyRule> custom;
    static const char* const customNames[] = {"Color0", "Color1", "Color2", "Color3", "Color4",
                                              "Color5", "Color6", "Color7", "Color8", "Color9"};
    for (const char* n : customNames)
        custom.push_back(Colour(n, "255 255 255", "custom colour of colour dialogs"));
    s.push_back({"Customcolors", TSectionMatch::Exact, "colour dialogs", custom});

    s.push_back({"ButtonName",
                 TSectionMatch::CaptionButton,
                 "one caption button per section",
                 {Bitmap("ButtonImage", "the button's frames side by side: normal, pressed, hot (3) or 6"),
                  Int("Action", "0",
                      "0 close, 1 maximize/restore, 2 minimize, 3 the window's icon (system menu, no image "
                      "drawn), other numbers: sent to the window; -1 with a non-zero Visibility: no button"),
                  Int("Align", "0",
                      "0: Xcoord from the window's left edge, 1: from its right edge, 2: left of the caption "
                      "text, 3: right of it"),
                  Int("Xcoord", "0", "horizontal position"), Int("Ycoord", "0", "vertical position"),
                  Int("Visibility", "0", "when the button shows (window state code)"),
                  Int("Visibility1", "0 (-1 for Action -1)", "second visibility code"),
                  Int("CombineOp", "-1", "how the image is combined with the caption, -1 transparent"),
                  Ranged("frame", "0", 0, 6, "frames in the image, 0: 3 or 6 from its shape")}});

    s.push_back({"MDICONTROLS",
                 TSectionMatch::Exact,
                 "the buttons of a maximized MDI child in the menu bar",
                 {Bitmap("Image", "12 cells side by side: minimize, restore, close, 4 states each")}});

    // [Buttons] has no Style or Frame key. The check and radio counts come from their cell keys,
    // and the push button has a fixed 5.
    std::vector<TSkinKeyRule> buttons{
        Bitmap("Bitmap", "push button: 5 frames"), Bitmap("CheckButton", "check box cells"),
        Bitmap("RadioButton", "radio button cells"),
        Ranged("CheckButtonFrame", "0", 0, 64, "check box cells, 0: square cells"),
        Ranged("RadioButtonFrame", "0", 0, 64, "radio button cells, 0: square cells")};
    for (auto& k : Margins())
        buttons.push_back(k);
    for (auto& k : TextColours())
        buttons.push_back(k);
    s.push_back({"Buttons", TSectionMatch::Exact, "push buttons, check boxes, radio buttons", buttons});

    // [Progress] names its image Bitmap rather than Image, has no text colour keys, and allows
    // only Style 0 or 1.
    std::vector<TSkinKeyRule> progress{
        Bitmap("Bitmap", "Style 0: 2 frames (track, bar); Style 1: 1 frame (track)"),
        Ranged("Style", "0", 0, 1, "1: the bar is drawn with [Progress.Chunk]")};
    for (auto& k : Margins())
        progress.push_back(k);
    s.push_back({"Progress", TSectionMatch::Exact, "progress bars", progress});

    struct Plain {
        std::string_view name, usedBy;
        bool frame;
    };
    const Plain plain[] = {
        {"Progress.Chunk", "progress bar's bar (Style 1)", true},
        {"GroupBoxEdge", "group box frame", true},
        {"StatusBarEdges", "status bar panels", true},
        {"Tab.Pane", "tab control page (margins at most 4)", true},
        {"ToolBars", "tool bar buttons", true},
        {"SunkEdge", "edits, list boxes, combo boxes: the sunken field", true},
        {"ExtraImages", "combo box and drop-down arrow glyphs", true},
        {"Headerbar", "list and header column headers", true},
        {"MenuItem", "highlighted menu item", true},
        {"MenuBackground", "pop-up menu background", true},
        {"Scrollbar", "scroll bar arrows and track (23 cells)", true},
        {"HorzScroll", "horizontal scroll bar track", true},
        {"VertScroll", "vertical scroll bar track", true},
        {"HorzScrollThumb", "horizontal scroll bar thumb", true},
        {"VertScrollThumb", "vertical scroll bar thumb", true},
        {"Trackbar.ThumbHorz", "track bar thumb, horizontal", true},
        {"Trackbar.ThumbVert", "track bar thumb, vertical", true},
        {"Trackbar.ThumbLeft", "track bar thumb pointing left", true},
        {"Trackbar.ThumbRight", "track bar thumb pointing right", true},
        {"Trackbar.ThumbUp", "track bar thumb pointing up", true},
        {"Trackbar.ThumbDown", "track bar thumb pointing down", true},
        {"Track", "track bar channel, horizontal", true},
        {"TRACKVERT", "track bar channel, vertical", true},
    };
    // Only the two scroll thumbs get the extra FrameCount key, 1 to 64 with default 3. Their frame
    // count is read from this key.
    for (const Plain& p : plain) {
        std::vector<TSkinKeyRule> extra;
        if (p.name == "HorzScrollThumb" || p.name == "VertScrollThumb")
            extra.push_back(Ranged("FrameCount", "3", 1, 64, "frames in the thumb strip"));
        s.push_back({p.name, TSectionMatch::Exact, p.usedBy, Element("Image", p.frame, extra)});
    }
    // GroupBox, Tabs, ComboButton and the up-down sections get no Frame key, as their loaders read
    // none. Tabs and the up-down controls add the key of their second image.
    s.push_back(
        {"GroupBox", TSectionMatch::Exact, "group box caption background",
         Element("Image", false,
                 {Int("BackgroundAlignment", "0", "caption background: 0 left, 1 right, 2 centre"),
                  Int("BackgroundLeftShift", "0", "caption background extends this far left of the text"),
                  Int("BackgroundRightShift", "0", "and this far right")})});
    s.push_back({"Tabs", TSectionMatch::Exact, "tab controls",
                 Element("Image", false, {Bitmap("Border", "the page border (Style 0)")})});
    s.push_back({"ComboButton", TSectionMatch::Exact, "combo box button", Element("Image", false)});
    s.push_back({"UpDown.Horz", TSectionMatch::Exact, "up-down control, horizontal",
                 Element("Image", false, {Bitmap("GlyphImage", "the arrows drawn over the buttons")})});
    s.push_back({"UpDown.Vert", TSectionMatch::Exact, "up-down control, vertical",
                 Element("Image", false, {Bitmap("GlyphImage", "the arrows drawn over the buttons")})});
    return s;
}

// upper must already be upper-cased and prefix written in capitals; rfind at position 0 only tests
// the start.
bool StartsWithUpper(const std::string& upper, std::string_view prefix) {
    return upper.rfind(prefix, 0) == 0;
}

// Only ASCII letters are lowered; other bytes stay as they are, so non-ASCII letters must match
// byte for byte.
std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

// Built on the first call. C++ initialises a function-local static only once, even when several
// threads call, so the pointers FindSkinSection and FindSkinKey return stay valid for the rest of
// the program.
const std::vector<TSkinSectionRule>& SkinSectionRules() {
    static const std::vector<TSkinSectionRule> rules = MakeSections();
    return rules;
}

// Returns the first matching rule, or null. "personality" finds [Personality], "Colour3" the
// ColourN rule, and "colours" the exact [Colours] rule, which the Palette test skips.
const TSkinSectionRule* FindSkinSection(std::string_view name) {
    const std::string upper = UpperAscii(name);
    for (const TSkinSectionRule& rule : SkinSectionRules()) {
        switch (rule.Match) {
        case TSectionMatch::Exact:
            if (upper == UpperAscii(rule.Name)) return &rule;
            break;
        case TSectionMatch::CaptionButton:
            if (IsCaptionButtonSection(name)) return &rule;
            break;
        case TSectionMatch::Palette:
            if (StartsWithUpper(upper, "COLOUR") && upper != "COLOURS") return &rule;
            break;
        }
    }
    return nullptr;
}

// Linear search without regard to case; the first key of that name wins, and the result is null
// when none matches.
const TSkinKeyRule* FindSkinKey(const TSkinSectionRule& section, std::string_view key) {
    const std::string lower = Lower(key);
    for (const TSkinKeyRule& k : section.Keys)
        if (Lower(k.Name) == lower) return &k;
    return nullptr;
}

// One rule per image: its section, its image key, and how its frame count is found. That is a
// Fixed count, FromKey with a key and default, or the CaptionButton, CheckCells and ProgressStyle
// cases. The rule also lists the keys its margins are read from. The counts match SetFrameCounts,
// such as Headerbar FromKey with default 5 and the thumbs' FrameCount with default 3. MDICONTROLS
// uses the builder's MdiCellCount.
const std::vector<TSkinElementRule>& SkinElementRules() {
    static const std::vector<TSkinElementRule> rules = [] {
        std::vector<TSkinElementRule> r;
        // Left and Right put their margin keys in the top and bottom positions, Top and Bottom in
        // the left and right positions, as BuildBorders applies them.
        r.push_back({"Personality",
                     "Left",
                     TFrameRule::FromKey,
                     1,
                     "LeftFrame",
                     1,
                     false,
                     {},
                     "LeftTopHeight",
                     {},
                     "LeftBotHeight",
                     0,
                     {},
                     0,
                     "window frame, left"});
        r.push_back({"Personality",
                     "Right",
                     TFrameRule::FromKey,
                     1,
                     "RightFrame",
                     1,
                     false,
                     {},
                     "RightTopHeight",
                     {},
                     "RightBotHeight",
                     0,
                     {},
                     0,
                     "window frame, right"});
        r.push_back({"Personality",
                     "Top",
                     TFrameRule::FromKey,
                     1,
                     "TopFrame",
                     1,
                     true,
                     "TopTopHeight",
                     {},
                     "TopBotHeight",
                     {},
                     0,
                     {},
                     0,
                     "window frame, top with the caption"});
        r.push_back({"Personality",
                     "Bottom",
                     TFrameRule::FromKey,
                     1,
                     "BottomFrame",
                     1,
                     true,
                     "BottomTopHeight",
                     {},
                     "BottomBotHeight",
                     {},
                     0,
                     {},
                     0,
                     "window frame, bottom"});
        r.push_back({"Personality",
                     "TextBack",
                     TFrameRule::Fixed,
                     2,
                     {},
                     0,
                     true,
                     "TXTBackleft",
                     {},
                     "TXTBackRight",
                     {},
                     0,
                     {},
                     0,
                     "caption text background"});
        r.push_back({"Personality",
                     "menuBar",
                     TFrameRule::Fixed,
                     2,
                     {},
                     0,
                     true,
                     "TileLeftMenu",
                     {},
                     "TileRightMenu",
                     {},
                     1,
                     {},
                     0,
                     "menu bar"});
        r.push_back({"Button*",
                     "ButtonImage",
                     TFrameRule::CaptionButton,
                     0,
                     "frame",
                     0,
                     false,
                     {},
                     {},
                     {},
                     {},
                     0,
                     {},
                     0,
                     "caption buttons"});
        r.push_back({"MDICONTROLS",
                     "Image",
                     TFrameRule::Fixed,
                     MdiCellCount,
                     {},
                     0,
                     false,
                     {},
                     {},
                     {},
                     {},
                     0,
                     {},
                     0,
                     "MDI child buttons"});
        // Every element added through this lambda reads its margins from LeftWidth, TopHeight,
        // RightWidth and BottomHeight and its transparency from Trans.
        auto element = [&](std::string_view section, std::string_view imageKey, TFrameRule rule, int frames,
                           std::string_view framesKey, int framesDefault, std::string_view usedBy) {
            r.push_back({section, imageKey, rule, frames, framesKey, framesDefault, false, "LeftWidth",
                         "TopHeight", "RightWidth", "BottomHeight", 0, "Trans", 0, usedBy});
        };
        element("Buttons", "Bitmap", TFrameRule::Fixed, 5, {}, 0, "push buttons");
        r.push_back({"Buttons",
                     "CheckButton",
                     TFrameRule::CheckCells,
                     0,
                     "CheckButtonFrame",
                     0,
                     false,
                     {},
                     {},
                     {},
                     {},
                     0,
                     {},
                     0,
                     "check boxes"});
        r.push_back({"Buttons",
                     "RadioButton",
                     TFrameRule::CheckCells,
                     0,
                     "RadioButtonFrame",
                     0,
                     false,
                     {},
                     {},
                     {},
                     {},
                     0,
                     {},
                     0,
                     "radio buttons"});
        element("Progress", "Bitmap", TFrameRule::ProgressStyle, 0, {}, 0, "progress bars");
        element("Progress.Chunk", "Image", TFrameRule::FromKey, 1, "Frame", 0, "progress bar chunk");
        element("GroupBoxEdge", "Image", TFrameRule::Fixed, 2, {}, 0, "group box frame");
        element("GroupBox", "Image", TFrameRule::Fixed, 1, {}, 0, "group box caption");
        element("Tabs", "Image", TFrameRule::Fixed, 5, {}, 0, "tabs");
        element("StatusBarEdges", "Image", TFrameRule::Fixed, 3, {}, 0, "status bar");
        element("Tab.Pane", "Image", TFrameRule::Fixed, 1, {}, 0, "tab page");
        element("ToolBars", "Image", TFrameRule::Fixed, 5, {}, 0, "tool bar buttons");
        element("ComboButton", "Image", TFrameRule::Fixed, 4, {}, 0, "combo box button");
        element("SunkEdge", "Image", TFrameRule::Fixed, 4, {}, 0, "sunken fields");
        element("ExtraImages", "Image", TFrameRule::Fixed, 5, {}, 0, "arrow glyphs");
        element("Headerbar", "Image", TFrameRule::FromKey, 1, "Frame", 5, "column headers");
        element("MenuItem", "Image", TFrameRule::Fixed, 5, {}, 0, "menu items");
        element("MenuBackground", "Image", TFrameRule::Fixed, 1, {}, 0, "pop-up menus");
        element("Scrollbar", "Image", TFrameRule::Fixed, 23, {}, 0, "scroll bars");
        element("HorzScroll", "Image", TFrameRule::Fixed, 4, {}, 0, "horizontal scroll track");
        element("VertScroll", "Image", TFrameRule::Fixed, 4, {}, 0, "vertical scroll track");
        element("HorzScrollThumb", "Image", TFrameRule::FromKey, 1, "FrameCount", 3, "horizontal thumb");
        element("VertScrollThumb", "Image", TFrameRule::FromKey, 1, "FrameCount", 3, "vertical thumb");
        for (std::string_view thumb : {"Trackbar.ThumbHorz", "Trackbar.ThumbVert", "Trackbar.ThumbLeft",
                                       "Trackbar.ThumbRight", "Trackbar.ThumbUp", "Trackbar.ThumbDown"})
            element(thumb, "Image", TFrameRule::Fixed, 5, {}, 0, "track bar thumbs");
        element("UpDown.Horz", "Image", TFrameRule::Fixed, 8, {}, 0, "up-down, horizontal");
        element("UpDown.Vert", "Image", TFrameRule::Fixed, 8, {}, 0, "up-down, vertical");
        element("Track", "Image", TFrameRule::FromKey, 1, "Frame", 0, "track bar channel");
        element("TRACKVERT", "Image", TFrameRule::FromKey, 1, "Frame", 0, "vertical track bar channel");
        return r;
    }();
    return rules;
}

// True for exactly three decimal numbers from 0 to 255 of up to three digits each, with any run of
// spaces, commas or tabs between or around them. "255 0 255" and ",1,,2,3," pass. "256 0 0", "0255
// 0 0", "1 2", "1 2 3 4" and text with any other character fail, and empty text fails with no
// numbers.
bool IsWellFormedSkinColour(std::string_view text) {
    int numbers = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == ',' || c == '\t') {
            ++i;
            continue;
        }
        if (c < '0' || c > '9') return false;
        int value = 0;
        std::size_t digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
            // A fourth digit is rejected before it is added, so long digit runs cannot overflow
            // value.
            if (digits >= 3) return false;
            value = value * 10 + (text[i] - '0');
        }
        if (value > 255) return false;
        ++numbers;
    }
    return numbers == 3;
}

// Computes the Levenshtein distance from name to each candidate, ignoring case, with a single row.
// row[j] holds the distance between the first i letters of name and the first j of the candidate,
// and diagonal holds the previous row's value at j - 1. On a tie the earlier candidate is kept.
std::string_view NearestName(std::string_view name, const std::vector<std::string_view>& known) {
    const std::string a = Lower(name);
    std::string_view best;
    std::size_t bestDistance = std::string::npos;
    for (std::string_view candidate : known) {
        const std::string b = Lower(candidate);
        std::vector<std::size_t> row(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j)
            row[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const std::size_t above = row[j];
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
                diagonal = above;
            }
        }
        if (row[b.size()] < bestDistance) {
            bestDistance = row[b.size()];
            best = candidate;
        }
    }
    // A match may need at most max(2, length / 3) edits, counted on name's length. "Personalty"
    // (10 letters, 1 edit from Personality) is within 3. Otherwise, or with no candidates, the
    // result is an empty view; a found view refers to the candidate's own text.
    const std::size_t allowed = std::max<std::size_t>(2, a.size() / 3);
    return bestDistance <= allowed ? best : std::string_view{};
}
