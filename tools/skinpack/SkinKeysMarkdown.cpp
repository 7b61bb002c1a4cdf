/*
 * Builds the Markdown tables of the definition's sections, keys and image strips from the rules
 * returned by SkinSectionRules and SkinElementRules. SkinKeysMarkdown walks the section rules in
 * order and merges each run of neighbouring, exactly named sections whose key lists match field
 * for field into one heading and one table. It then appends one row per element rule. The helpers
 * each turn a single rule field into text and share no state, so the output depends only on the
 * order and content of the two rule lists.
 */
#include "tools/skinpack/SkinKeysMarkdown.h"

#include "skin/data/SkinKeys.h"

namespace {

// A value outside the five listed kinds falls through the switch and prints as an empty Type cell.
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

// Only Exact uses the rule's Name; the other two match kinds describe a whole family of section
// names in fixed words.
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
        // A FramesDefault below 1 is shown as 1, so a default of 0 prints as "(default 1)".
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

// Gives "-" only when both keys are empty; if just one is empty the comma stays, so a left key "L"
// and no right key give "L, ".
std::string Or(std::string_view a, std::string_view b) {
    if (a.empty() && b.empty()) return "-";
    return std::string(a) + ", " + std::string(b);
}

// Only exactly named sections can share a table. Their keys must agree position by position on
// name, kind, default, meaning, min and max, so the same keys in another order keep two tables.
bool SameKeys(const TSkinSectionRule& a, const TSkinSectionRule& b) {
    if (a.Match != TSectionMatch::Exact || b.Match != TSectionMatch::Exact || a.Keys.size() != b.Keys.size())
        return false;
    for (std::size_t i = 0; i < a.Keys.size(); ++i) {
        const TSkinKeyRule &x = a.Keys[i], &y = b.Keys[i];
        if (x.Name != y.Name || x.Kind != y.Kind || x.Default != y.Default || x.Meaning != y.Meaning ||
            x.Min != y.Min || x.Max != y.Max)
            return false;
    }
    return true;
}

} // namespace

std::string SkinKeysMarkdown() {
    std::string out;
    const std::vector<TSkinSectionRule>& sections = SkinSectionRules();
    for (std::size_t first = 0; first < sections.size();) {
        // Sections with the same keys share one table.
        std::size_t end = first + 1;
        // Each candidate is compared with the first section of the run, not with its neighbour.
        // For sections A, B and C where B and C match A, the run is first=0, end=3.
        while (end < sections.size() && SameKeys(sections[first], sections[end]))
            ++end;
        std::string title, uses;
        for (std::size_t i = first; i < end; ++i) {
            title += (i > first ? ", " : "") + SectionTitle(sections[i]);
            // A section on its own gets its UsedBy text as a sentence ending in a full stop; in a
            // merged run each section gets a bullet that names it.
            uses += end - first > 1
                        ? "- " + SectionTitle(sections[i]) + ": " + std::string(sections[i].UsedBy) + "\n"
                        : std::string(sections[i].UsedBy) + ".\n";
        }
        out += "#### " + title + "\n\n" + uses + "\n";
        out += "| Key | Type | Default | Range | Meaning |\n|---|---|---|---|---|\n";
        // Rows are taken from the first section only, which is enough because SameKeys made every
        // other section in the run identical key for key.
        for (const TSkinKeyRule& k : sections[first].Keys) {
            // A key with Min 0 and Max 255 shows "0 to 255"; a key without a range shows "-".
            const std::string range =
                k.HasRange() ? std::to_string(k.Min) + " to " + std::to_string(k.Max) : std::string("-");
            out += "| " + std::string(k.Name) + " | " + KindName(k.Kind) + " | " + std::string(k.Default) +
                   " | " + range + " | " + std::string(k.Meaning) + " |\n";
        }
        out += "\n";
        first = end;
    }
    out += "#### Image strips\n\n";
    out += "| Section | Image key | Used by | Frames | Laid out | Margins (left, right / top, bottom) | "
           "Transparency |\n|---|---|---|---|---|---|---|\n";
    for (const TSkinElementRule& e : SkinElementRules()) {
        // An element whose section is "Button*" gets the same "[Button...]" title that the
        // caption-button section rule is shown with.
        const std::string section =
            e.Section == "Button*" ? "[Button...]" : "[" + std::string(e.Section) + "]";
        out += "| " + section + " | " + std::string(e.ImageKey) + " | " + std::string(e.UsedBy) + " | " +
               FramesText(e) + " | " + (e.Stacked ? "stacked" : "side by side") + " | " +
               Or(e.LeftKey, e.RightKey) + " / " + Or(e.TopKey, e.BottomKey) + " | " +
               (e.TransKey.empty() ? "-" : std::string(e.TransKey)) + " |\n";
    }
    return out;
}
