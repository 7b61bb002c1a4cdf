#include "tools/skinpack/SkinKeysMarkdown.h"

#include "skin/data/SkinKeys.h"

namespace {

const char* KindName(TSkinValueKind kind) {
    switch (kind) {
    case TSkinValueKind::Bitmap:
        return "bitmap";
    case TSkinValueKind::Integer:
        return "integer";
    case TSkinValueKind::Colour:
        return "colour";
    case TSkinValueKind::Text:
        return "text";
    case TSkinValueKind::PaletteIndex:
        return "palette index";
    }
    return "";
}

std::string SectionTitle(const TSkinSectionRule& s) {
    switch (s.Match) {
    case TSectionMatch::Exact:
        return "[" + std::string(s.Name) + "]";
    case TSectionMatch::CaptionButton:
        return "[Button...] (any name starting with Button, except Button, Buttons, Button.Radio, "
               "Button.CheckBox)";
    case TSectionMatch::Palette:
        return "[Colour1], [Colour2], ... (any name starting with Colour, except Colours)";
    }
    return "";
}

std::string FramesText(const TSkinElementRule& e) {
    switch (e.Frames) {
    case TFrameRule::Fixed:
        return std::to_string(e.FixedFrames);
    case TFrameRule::FromKey:
        return std::string(e.FramesKey) + " (default " +
               std::to_string(e.FramesDefault < 1 ? 1 : e.FramesDefault) + ")";
    case TFrameRule::ProgressStyle:
        return "2 (Style 0), 1 (Style 1)";
    case TFrameRule::CaptionButton:
        return "frame, else 3 (width at most 3.8 x height) or 6";
    case TFrameRule::CheckCells:
        return std::string(e.FramesKey) + ", else square cells of 13 or 16 pixels";
    }
    return "";
}

std::string Or(std::string_view a, std::string_view b) {
    if (a.empty() && b.empty()) return "-";
    return std::string(a) + ", " + std::string(b);
}

} // namespace

std::string SkinKeysMarkdown() {
    std::string out;
    for (const TSkinSectionRule& s : SkinSectionRules()) {
        out += "#### " + SectionTitle(s) + "\n\n" + std::string(s.UsedBy) + ".\n\n";
        out += "| Key | Type | Default | Range | Meaning |\n|---|---|---|---|---|\n";
        for (const TSkinKeyRule& k : s.Keys) {
            const std::string range =
                k.HasRange() ? std::to_string(k.Min) + " to " + std::to_string(k.Max) : std::string("-");
            out += "| " + std::string(k.Name) + " | " + KindName(k.Kind) + " | " + std::string(k.Default) +
                   " | " + range + " | " + std::string(k.Meaning) + " |\n";
        }
        out += "\n";
    }
    out += "#### Image strips\n\n";
    out += "| Section | Image key | Used by | Frames | Laid out | Margins (left, right / top, bottom) | "
           "Transparency |\n|---|---|---|---|---|---|---|\n";
    for (const TSkinElementRule& e : SkinElementRules()) {
        const std::string section =
            e.Section == "Button*" ? "[Button...]" : "[" + std::string(e.Section) + "]";
        out += "| " + section + " | " + std::string(e.ImageKey) + " | " + std::string(e.UsedBy) + " | " +
               FramesText(e) + " | " + (e.Stacked ? "stacked" : "side by side") + " | " +
               Or(e.LeftKey, e.RightKey) + " / " + Or(e.TopKey, e.BottomKey) + " | " +
               (e.TransKey.empty() ? "-" : std::string(e.TransKey)) + " |\n";
    }
    return out;
}
