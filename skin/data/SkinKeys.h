// The definition keys the element builder and the colour table read, section by section, with their
// kinds, ranges and defaults, and the image strips they describe. The checker and the authors' key tables
// are made from this list; a test keeps it equal to what the readers look up.
#pragma once

#include <string_view>
#include <vector>

enum class TSkinValueKind {
    Bitmap,  // a file name ending in ".bmp"; a path before it is dropped
    Integer, // decimal, "$" or "0x" hexadecimal
    Colour,  // three numbers 0 to 255, e.g. "27 58 107"
    Text,
    PaletteIndex // an integer: a [ColourN] section by position, -1 none
};

struct TSkinKeyRule {
    std::string_view Name;
    TSkinValueKind Kind;
    std::string_view Default;
    std::string_view Meaning;
    int Min = 0; // an integer outside Min..Max is an error when Min <= Max
    int Max = -1;
    bool HasRange() const { return Min <= Max; }
};

enum class TSectionMatch {
    Exact,         // the name, in any letter case
    CaptionButton, // any name starting with "Button" but Button, Buttons, Button.Radio, Button.CheckBox
    Palette        // any name starting with "Colour" but Colours
};

struct TSkinSectionRule {
    std::string_view Name; // for CaptionButton and Palette sections, how the document writes the family
    TSectionMatch Match;
    std::string_view UsedBy;
    std::vector<TSkinKeyRule> Keys;
};

const std::vector<TSkinSectionRule>& SkinSectionRules();

// The rule of a section as the definition names it, or null for a section nobody reads.
const TSkinSectionRule* FindSkinSection(std::string_view name);
// The rule of a key (any letter case) of a section, or null for a key nobody reads there.
const TSkinKeyRule* FindSkinKey(const TSkinSectionRule& section, std::string_view key);

// How an element's strip is cut into frames.
enum class TFrameRule {
    Fixed,         // always Frames
    FromKey,       // FramesKey, FramesDefault when missing; below 1 counts as 1
    ProgressStyle, // 1 frame when Style is not 0, else 2
    CaptionButton, // the key "frame", or 3 or 6 from the image's shape
    CheckCells     // the key, or 13 or 16 pixel cells from the image's height
};

// One image strip and the keys that shape it.
struct TSkinElementRule {
    std::string_view Section; // an Exact section's name, or "Button*" for every caption button
    std::string_view ImageKey;
    TFrameRule Frames;
    int FixedFrames = 1;
    std::string_view FramesKey = {};
    int FramesDefault = 0;
    bool Stacked = false; // frames one below the other instead of side by side
    std::string_view LeftKey = {}, TopKey = {}, RightKey = {}, BottomKey = {};
    int MarginDefault = 0;
    std::string_view TransKey = {}; // non-zero: magenta pixels are transparent
    int TransDefault = 0;
    std::string_view UsedBy = {};
};

const std::vector<TSkinElementRule>& SkinElementRules();

// Whether a colour value is what authors mean to write: exactly three numbers from 0 to 255 separated by
// spaces or commas. The reader takes anything (missing numbers read as 0), so the check is stricter.
bool IsWellFormedSkinColour(std::string_view text);

// The known name closest to `name` (letter case ignored) when it is a likely typo, else empty.
std::string_view NearestName(std::string_view name, const std::vector<std::string_view>& known);
