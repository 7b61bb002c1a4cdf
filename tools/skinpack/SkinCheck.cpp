/*
 * Checks a skin folder or compressed package with the engine's own reader and definition parser,
 * and turns what the engine would misread or ignore into findings with a file, a line and a
 * severity. CheckSkin builds one TChecker, whose Run loads the skin and finds its .ini definition.
 * A folder is packed uncompressed in memory; a package file first has its stream, format and sizes
 * vetted. Run then counts the palette and runs the text, element and text-colour checks in that
 * order, since they share the parsed ini_, the key lines the text pass records and a cache of
 * decoded bitmaps. The sorted findings are rendered as text or JSON by the functions at the end.
 */
#include "tools/skinpack/SkinCheck.h"

#include "tools/skinpack/SkinPacker.h"

#include "runtime/BmpCodec.h"
#include "skin/data/LZH.h"
#include "skin/data/SkinBuildRules.h"
#include "skin/data/SkinColorTable.h"
#include "skin/data/SkinKeys.h"
#include "skin/data/SkinRead.h"
#include "skin/data/WinSkinIni.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

// Compared against the low 24 bits of each pixel, so the top byte of a pixel never affects the
// transparency check.
constexpr std::uint32_t Magenta = 0xFF00FF;

std::string Upper(std::string_view text) {
    return UpperAscii(text);
}

// ASCII-only lower-casing: bytes outside 'A' to 'Z', including non-ASCII ones, pass through
// unchanged. Image cache keys and entry name matching rely on it.
std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Wraps the text in single quotes without escaping any quote inside it.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

// Expects the whole header line with its brackets: it drops the first and last characters, then
// trims bytes up to 32 (spaces and control bytes) from both ends, so "[ Colours ]" gives
// "Colours".
std::string SectionName(std::string_view header) {
    std::string_view inside = header.substr(1, header.size() - 2);
    while (!inside.empty() && static_cast<unsigned char>(inside.front()) <= 32)
        inside.remove_prefix(1);
    while (!inside.empty() && static_cast<unsigned char>(inside.back()) <= 32)
        inside.remove_suffix(1);
    return std::string(inside);
}

// The file name the element builder loads for a key's value: the part after the last "\" or ":", and
// only when it ends in ".bmp" (in that letter case).
std::optional<std::string> BitmapEntryName(const std::string& value) {
    // Example: "skin\\Close.bmp" gives "Close.bmp", "c:Close.bmp" gives "Close.bmp", while
    // "Close.BMP" and "Close.bmp.txt" give nothing, because the text from the last dot must be
    // exactly ".bmp".
    const std::size_t cut = value.find_last_of("\\:");
    const std::string name = cut == std::string::npos ? value : value.substr(cut + 1);
    const std::size_t dot = name.find_last_of('.');
    if (name.empty() || dot == std::string::npos || name.substr(dot) != ".bmp") return std::nullopt;
    return name;
}

// Whether the compressed stream ends before the bytes it declares: the decoder reads missing bytes as
// zeros, so a stream that needs bytes past its end decodes differently once other bytes follow it.
bool StreamCutShort(const std::vector<std::uint8_t>& compressed, const std::vector<std::uint8_t>& decoded,
                    std::uint32_t count) {
    // Skips the 4-byte size field the caller has already read and guarantees, then appends 256
    // bytes of 0xFF in place of the zeros the decoder would supply.
    std::vector<std::uint8_t> padded(compressed.begin() + 4, compressed.end());
    padded.insert(padded.end(), 256, 0xFF);
    std::vector<std::uint8_t> other;
    TLZH().Decode(count, padded.data(), padded.size(), other);
    // Only the prefix both decodes produced, up to the declared count, is compared; any difference
    // there means the first decode consumed bytes beyond the real stream.
    const std::size_t n = std::min<std::size_t>(count, std::min(decoded.size(), other.size()));
    return !std::equal(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(n), other.begin());
}

// Holds one check run: Run loads the skin into reader_ and ini_, each check method appends to
// report_, and Run hands report_ back by move, so an instance serves a single run.
class TChecker {
public:
    explicit TChecker(const fs::path& path) { report_.Subject = path.string(); }
    TCheckReport Run(const fs::path& path);

private:
    void Add(std::string file, int line, TCheckSeverity severity, std::string message) {
        report_.Findings.push_back({std::move(file), line, severity, std::move(message)});
    }
    // Attributes the finding to the definition entry; definitionLabel_ is set by Run only once the
    // .ini is found, so it is used only by checks that run after that.
    void DefinitionFinding(int line, TCheckSeverity severity, std::string message) {
        Add(definitionLabel_, line, severity, std::move(message));
    }
    bool LoadFolder(const fs::path& folder);
    bool LoadPackage(const fs::path& file);
    void CheckDefinitionText();
    void CheckValue(const TSkinSectionRule& section, const std::string& sectionName, const TSkinKeyRule& key,
                    std::string_view value, int line);
    void CheckBitmapName(std::string_view value, int line);
    void CheckElements();
    void CheckElement(const TSkinElementRule& rule, const std::string& section);
    void CheckTextColours();
    // Looks up the upper-cased section and lower-cased key among the first occurrences recorded by
    // CheckDefinitionText; a miss yields 0, which FormatFinding prints without a line number.
    int LineOf(const std::string& section, const std::string& key) const {
        const auto it = keyLines_.find({Upper(section), Lower(key)});
        return it == keyLines_.end() ? 0 : it->second;
    }
    // The entry's name as stored (letter case kept), prefixed by the folder when a folder is checked.
    std::string EntryLabel(const std::string& lowerName) const;
    const TPixelImage* Image(const std::string& entryName);

    TCheckReport report_;
    TSkinReader reader_;
    // Entry names with their stored letter case, from the folder collection or the package index,
    // searched by EntryLabel.
    std::vector<std::string> storedNames_;
    fs::path folder_; // empty for a package
    // The parsed definition; every value check reads through it the way the engine reads it.
    TQuickIni ini_;
    std::string definitionLabel_;
    std::map<std::pair<std::string, std::string>, int> keyLines_; // first occurrences only
    // Decoded bitmaps keyed by lower-cased entry name; nullopt caches an entry that could not be
    // extracted or decoded, so it is never decoded twice.
    std::map<std::string, std::optional<TPixelImage>> images_;
    // Lower-cased names of bitmaps already reported as unreadable, so that each one gets a single
    // finding however many keys name it.
    std::set<std::string> reportedImages_;
    int paletteSize_ = 0; // the [ColourN] sections, as the palette reader counts them
};

// Takes the first stored name that matches case-insensitively by a linear scan; with no match it
// falls back to the lower-cased name given.
std::string TChecker::EntryLabel(const std::string& lowerName) const {
    std::string stored = lowerName;
    for (const std::string& n : storedNames_)
        if (Lower(n) == lowerName) {
            stored = n;
            break;
        }
    return folder_.empty() ? stored : (folder_ / stored).string();
}

// Returns a pointer into images_, which stays valid for the checker's lifetime because std::map
// never moves its nodes; nullptr means missing, undecodable or empty (zero-size).
const TPixelImage* TChecker::Image(const std::string& entryName) {
    const std::string key = Lower(entryName);
    auto it = images_.find(key);
    if (it == images_.end()) {
        std::vector<std::uint8_t> bytes;
        std::optional<TPixelImage> image;
        if (reader_.ExtractEntry(entryName, bytes)) {
            TPixelImage decoded;
            if (DecodeBmpFile(bytes.data(), bytes.size(), decoded) && !decoded.Empty())
                image = std::move(decoded);
        }
        it = images_.emplace(key, std::move(image)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Packs the collected entries uncompressed and loads them directly, so the compressed-stream
// checks of LoadPackage never apply to a folder; collection warnings are discarded and a thrown
// error becomes a finding.
bool TChecker::LoadFolder(const fs::path& folder) {
    folder_ = folder;
    std::vector<std::string> warnings;
    std::vector<TPackEntry> entries;
    try {
        entries = CollectSkinFolder(folder, warnings);
    } catch (const std::exception& e) {
        Add(folder.string(), 0, TCheckSeverity::Error, e.what());
        return false;
    }
    for (const TPackEntry& e : entries)
        storedNames_.push_back(e.Name);
    if (!reader_.LoadDecompressed(BuildSkinPackage(entries))) {
        Add(folder.string(), 0, TCheckSeverity::Error, "the reader refuses the folder's package");
        return false;
    }
    return true;
}

// Vets a package file stage by stage (read, decompress, truncated stream, index format and entry
// count, declared sizes), returning false with one error at the first stage that stops the reader.
bool TChecker::LoadPackage(const fs::path& file) {
    std::vector<std::uint8_t> compressed;
    try {
        compressed = ReadFileBytes(file);
    } catch (const std::exception& e) {
        Add(file.string(), 0, TCheckSeverity::Error, e.what());
        return false;
    }
    const std::string label = file.string();
    std::vector<std::uint8_t> package;
    reader_.Decompress(compressed, package);
    // The size test comes after Decompress but before the size field is read or StreamCutShort
    // skips four bytes, so those never touch a file shorter than the field.
    if (compressed.size() < 4 || package.empty()) {
        Add(label, 0, TCheckSeverity::Error,
            "the reader refuses the package: it decompresses to nothing (not a skin package, or its size "
            "field is "
            "damaged)");
        return false;
    }
    // The declared decompressed size is the first four bytes, little-endian.
    const std::uint32_t count = static_cast<std::uint32_t>(compressed[0]) | (compressed[1] << 8) |
                                (compressed[2] << 16) | (static_cast<std::uint32_t>(compressed[3]) << 24);
    if (StreamCutShort(compressed, package, count)) {
        Add(label, 0, TCheckSeverity::Error,
            "the package is cut short (a half-saved file?): its stream ends before the " +
                std::to_string(count) + " bytes it declares");
        return false;
    }
    TSkinPackageIndex index;
    switch (ReadSkinPackageIndex(package, index)) {
    case TSkinPackageStatus::UnknownFormat:
        Add(label, 0, TCheckSeverity::Error,
            "the reader refuses the package: format " + std::to_string(index.Header.Format) +
                " is unknown (it reads 20000, 30000 and 40000)");
        return false;
    case TSkinPackageStatus::TooManyEntries:
        Add(label, 0, TCheckSeverity::Error,
            "the reader refuses the package: more than " + std::to_string(TSkinReader::MaxEntries) +
                " entries");
        return false;
    case TSkinPackageStatus::Ok:
        break;
    }
    // Summed in 64 bits so that many large 32-bit entry sizes cannot overflow the total.
    std::int64_t declared = 0;
    for (const std::int32_t size : index.Sizes)
        declared += size;
    // Reported as an error but not fatal: loading continues so that the definition and bitmaps can
    // still be checked.
    if (declared > static_cast<std::int64_t>(package.size() - index.DataOffset))
        Add(label, 0, TCheckSeverity::Error,
            "the package is cut short: its entries declare " + std::to_string(declared) + " bytes but " +
                std::to_string(package.size() - index.DataOffset) + " follow the directory");
    storedNames_ = index.Names;
    if (!reader_.LoadDecompressed(std::move(package))) {
        Add(label, 0, TCheckSeverity::Error, "the reader refuses the package");
        return false;
    }
    return true;
}

void TChecker::CheckBitmapName(std::string_view value, int line) {
    const std::optional<std::string> name = BitmapEntryName(std::string(value));
    if (!name) {
        DefinitionFinding(line, TCheckSeverity::Error,
                          Quoted(value) +
                              " is not a .bmp file name (lower-case extension): the engine loads no image");
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (!reader_.ExtractEntry(*name, bytes)) {
        DefinitionFinding(line, TCheckSeverity::Error,
                          "bitmap " + Quoted(*name) + " is not in the " +
                              (folder_.empty() ? "package" : "folder"));
        return;
    }
    if (!Image(*name) && reportedImages_.insert(Lower(*name)).second)
        Add(EntryLabel(Lower(*name)), 0, TCheckSeverity::Error,
            "not a bitmap the engine can read (named at " + definitionLabel_ + ":" + std::to_string(line) +
                ")");
}

// Called only for the first occurrence of a known key in the first occurrence of a known section,
// which is the value the engine reads.
void TChecker::CheckValue(const TSkinSectionRule& section, const std::string& sectionName,
                          const TSkinKeyRule& key, std::string_view value, int line) {
    (void)section;
    if (value.empty()) return; // an empty value reads as the default
    switch (key.Kind) {
    case TSkinValueKind::Bitmap:
        CheckBitmapName(value, line);
        break;
    case TSkinValueKind::Colour:
        if (!IsWellFormedSkinColour(value))
            DefinitionFinding(line, TCheckSeverity::Warning,
                              "colour " + Quoted(value) + " of " + std::string(key.Name) +
                                  " does not parse as three numbers 0 to 255, e.g. '27 58 107'");
        break;
    case TSkinValueKind::Integer:
    // Palette indices share the number test with plain integers and then get their own bounds
    // instead of the key's range.
    case TSkinValueKind::PaletteIndex: {
        // The reader falls back to the default exactly when the text is no number.
        const int number = ini_.ReadInteger(sectionName, std::string(key.Name), 0);
        // Reading with two different defaults separates bad text from a real number: "12" reads 12
        // both times, while "abc" reads 0 and then 1, so the two disagree.
        if (number != ini_.ReadInteger(sectionName, std::string(key.Name), 1)) {
            DefinitionFinding(line, TCheckSeverity::Warning,
                              std::string(key.Name) + "=" + std::string(value) +
                                  " is not a number: the engine uses the default " +
                                  std::string(key.Default));
        } else if (key.Kind == TSkinValueKind::PaletteIndex && (number < -1 || number >= paletteSize_)) {
            DefinitionFinding(line, TCheckSeverity::Warning,
                              std::string(key.Name) + "=" + std::to_string(number) +
                                  " names no [ColourN] section: the skin has " +
                                  std::to_string(paletteSize_) + ", counted from 0");
        } else if (key.HasRange() && (number < key.Min || number > key.Max)) {
            DefinitionFinding(line, TCheckSeverity::Error,
                              std::string(key.Name) + "=" + std::to_string(number) + " is out of its range " +
                                  std::to_string(key.Min) + " to " + std::to_string(key.Max));
        }
        break;
    }
    // Text values accept anything and are not checked.
    case TSkinValueKind::Text:
        break;
    }
}

// Walks the raw definition lines in order, tracking the current section, its rule and whether this
// is its first occurrence. Keys are checked only inside the first occurrence of a known section;
// the first line of each key is recorded in keyLines_ for LineOf.
void TChecker::CheckDefinitionText() {
    std::vector<std::string_view> sectionNames;
    for (const TSkinSectionRule& s : SkinSectionRules())
        if (s.Match == TSectionMatch::Exact) sectionNames.push_back(s.Name);
    std::map<std::string, int> sectionLines;
    const TSkinSectionRule* rule = nullptr;
    std::string section;
    bool firstOccurrence = false;
    bool outsideReported = false;
    for (std::size_t i = 0; i < ini_.Lines().size(); ++i) {
        const TQuickIni::TLine line = ini_.LineAt(i);
        if (line.Header) {
            section = SectionName(ini_.Lines()[i]);
            rule = FindSkinSection(section);
            // Duplicates are detected case-insensitively; a repeated unknown section gets the
            // repeat warning rather than the never-read one.
            const auto [it, inserted] = sectionLines.emplace(Upper(section), line.SourceLine);
            firstOccurrence = inserted;
            if (!inserted) {
                DefinitionFinding(line.SourceLine, TCheckSeverity::Warning,
                                  "section [" + section + "] repeats line " + std::to_string(it->second) +
                                      ": the engine reads only the first");
            } else if (!rule) {
                const std::string_view near = NearestName(section, sectionNames);
                DefinitionFinding(line.SourceLine, TCheckSeverity::Warning,
                                  "section [" + section + "] is never read" +
                                      (near.empty() ? "" : "; did you mean [" + std::string(near) + "]?"));
            }
            continue;
        }
        // Both tests are needed: a header "[]" leaves section empty, but sectionLines is then
        // non-empty, so only lines before any header land here, and only the first of them is
        // reported.
        if (section.empty() && sectionLines.empty()) {
            if (!outsideReported)
                DefinitionFinding(line.SourceLine, TCheckSeverity::Warning,
                                  "line before the first section is never read");
            outsideReported = true;
            continue;
        }
        // Lines inside an unknown or repeated section were covered by that section's warning and
        // are skipped silently.
        if (!rule || !firstOccurrence) continue;
        if (line.Key.empty()) {
            DefinitionFinding(line.SourceLine, TCheckSeverity::Warning,
                              Quoted(ini_.Lines()[i]) + " is not key=value: it is never read");
            continue;
        }
        const TSkinKeyRule* key = FindSkinKey(*rule, line.Key);
        if (!key) {
            std::vector<std::string_view> names;
            for (const TSkinKeyRule& k : rule->Keys)
                names.push_back(k.Name);
            const std::string_view near = NearestName(line.Key, names);
            // Shows the key as written, trailing blanks trimmed, rather than the parser's form of
            // it.
            const std::string written = ini_.Lines()[i].substr(0, ini_.Lines()[i].find('='));
            std::string shown = written;
            while (!shown.empty() && static_cast<unsigned char>(shown.back()) <= 32)
                shown.pop_back();
            DefinitionFinding(line.SourceLine, TCheckSeverity::Warning,
                              "key " + Quoted(shown) + " in [" + section + "] is never read" +
                                  (near.empty() ? "" : "; did you mean " + Quoted(near) + "?"));
            continue;
        }
        const auto [it, inserted] =
            keyLines_.emplace(std::make_pair(Upper(section), std::string(line.Key)), line.SourceLine);
        // A repeated key is warned about and its value left unchecked, since the engine reads the
        // first one.
        if (!inserted) {
            DefinitionFinding(line.SourceLine, TCheckSeverity::Warning,
                              std::string(key->Name) + " repeats line " + std::to_string(it->second) +
                                  ": the engine reads only the first");
            continue;
        }
        CheckValue(*rule, section, *key, line.Value, line.SourceLine);
    }
}

// Checks the bitmap behind one element against the keys that slice it. It splits the image into
// frames along its width, or its height when stacked, then tests the margin keys within one frame
// and the transparency key against the pixels. The sizes and counts come from the image and from
// the section's keys, read through ini_.
void TChecker::CheckElement(const TSkinElementRule& rule, const std::string& section) {
    const std::string imageKey(rule.ImageKey);
    const std::optional<std::string> name = BitmapEntryName(ini_.ReadString(section, imageKey, ""));
    // A missing or malformed image key ends the check silently; CheckBitmapName reports it when
    // the text pass met the key.
    if (!name) return;
    const TPixelImage* image = Image(*name);
    if (!image) return; // reported with the key
    const std::string where = "[" + section + "] " + imageKey;
    // An element rule with no key for a value uses its default without reading the definition.
    auto number = [&](std::string_view key, int def) {
        return key.empty() ? def : ini_.ReadInteger(section, std::string(key), def);
    };
    int frames = 1;
    switch (rule.Frames) {
    case TFrameRule::Fixed:
        frames = rule.FixedFrames;
        break;
    case TFrameRule::FromKey:
        frames = number(rule.FramesKey, rule.FramesDefault);
        break;
    case TFrameRule::ProgressStyle:
        // Style nonzero means one frame, otherwise two.
        frames = number("Style", 0) != 0 ? 1 : 2;
        break;
    case TFrameRule::CaptionButton: {
        const TCaptionButtonFrames f =
            CaptionButtonFrames(number(rule.FramesKey, 0), image->Width, image->Height, number("Action", 0));
        // Caption buttons whose image the engine drops for this frame key, size and Action have
        // nothing to check.
        if (f.dropImage) return;
        frames = f.frameCount;
        break;
    }
    case TFrameRule::CheckCells:
        frames = CheckFrameCountFromImage(number(rule.FramesKey, 0), image->Width, image->Height);
        break;
    }
    // Clamping to at least one frame keeps the modulo and divisions below from dividing by zero.
    frames = std::max(1, frames);
    const std::string label = EntryLabel(Lower(*name));
    const int length = rule.Stacked ? image->Height : image->Width;
    // Caption button strips traditionally carry one spare column (58 pixels for three frames of 19).
    const int spare = rule.Frames == TFrameRule::CaptionButton ? 1 : 0;
    // Example: a caption button strip 58 wide in 3 frames leaves 1, within the spare column; 59
    // leaves 2 and is an error. For any other element 58 in 3 frames is already an error.
    if (length % frames > spare) {
        Add(label, 0, TCheckSeverity::Error,
            std::string(rule.Stacked ? "height " : "width ") + std::to_string(length) +
                " does not divide into " + std::to_string(frames) + " frames (" + where + ")");
        return;
    }
    // Integer division drops the spare column, so three frames of 19 come from a width of 58.
    const int frameWidth = rule.Stacked ? image->Width : image->Width / frames;
    const int frameHeight = rule.Stacked ? image->Height / frames : image->Height;
    // Checks one pair of opposite margins against one frame dimension. A value beyond the frame or
    // negative is an error; so is a pair that together covers the whole frame. Example for a frame
    // 19 wide: 9 and 9 pass, while 10 and 9 leave no centre. A missing key of the pair reads as
    // MarginDefault, and a pair of zeros never counts as leaving no centre.
    auto margins = [&](std::string_view firstKey, std::string_view secondKey, int size, const char* across) {
        if (firstKey.empty() && secondKey.empty()) return;
        const int first = number(firstKey, rule.MarginDefault),
                  second = number(secondKey, rule.MarginDefault);
        const std::string names = std::string(firstKey) + "=" + std::to_string(first) + ", " +
                                  std::string(secondKey) + "=" + std::to_string(second);
        if (first > size || second > size || first < 0 || second < 0)
            Add(label, 0, TCheckSeverity::Error,
                "margins " + names + " exceed the frame's " + across + " of " + std::to_string(size) + " (" +
                    where + ")");
        else if (first + second >= size && first + second > 0)
            Add(label, 0, TCheckSeverity::Error,
                "margins " + names + " leave no centre in the frame's " + across + " of " +
                    std::to_string(size) + " (" + where + ")");
    };
    margins(rule.LeftKey, rule.RightKey, frameWidth, "width");
    margins(rule.TopKey, rule.BottomKey, frameHeight, "height");
    // Checked only when the rule has a transparency key whose value is nonzero.
    if (!rule.TransKey.empty() && number(rule.TransKey, rule.TransDefault) != 0) {
        const bool keyed = std::any_of(image->Pixels.begin(), image->Pixels.end(),
                                       [](std::uint32_t p) { return (p & 0xFFFFFF) == Magenta; });
        if (!keyed)
            Add(label, 0, TCheckSeverity::Warning,
                "transparent (" + std::string(rule.TransKey) + " in [" + section +
                    "]) but no pixel is magenta (255 0 255)");
    }
}

// Applies every element rule: the "Button*" rule runs once per caption button section, the others
// on their fixed section. An absent section reads an empty image value and yields no finding.
void TChecker::CheckElements() {
    std::vector<std::string> sections;
    ini_.ReadSections(&sections);
    for (const TSkinElementRule& rule : SkinElementRules()) {
        if (rule.Section == "Button*") {
            std::set<std::string> seen;
            for (const std::string& s : sections)
                if (IsCaptionButtonSection(s) && seen.insert(Upper(s)).second &&
                    !IsDroppedCaptionButton(ini_.ReadInteger(s, "Action", 0),
                                            ini_.ReadInteger(s, "Visibility", -1)))
                    CheckElement(rule, s);
        } else {
            CheckElement(rule, std::string(rule.Section));
        }
    }
}

// Warns when a text colour equals its background in [Colours], which would make the text
// invisible. Missing or malformed values are skipped, since CheckValue already warns about the
// malformed ones. It runs after CheckDefinitionText because LineOf depends on the key lines that
// pass recorded.
void TChecker::CheckTextColours() {
    struct Pair {
        const char* text;
        const char* back;
    };
    for (const Pair p : {Pair{"ButtonText", "ButtonFace"}, Pair{"MenuText", "Menu"},
                         Pair{"MenuBarText", "Menubar"}, Pair{"HilightText", "Hilight"}}) {
        const std::string text = ini_.ReadString("Colours", p.text, "");
        const std::string back = ini_.ReadString("Colours", p.back, "");
        if (text.empty() || back.empty() || !IsWellFormedSkinColour(text) || !IsWellFormedSkinColour(back))
            continue;
        if (ParseColor(text, NoColor) == ParseColor(back, NoColor))
            DefinitionFinding(LineOf("Colours", p.text), TCheckSeverity::Warning,
                              std::string(p.text) + " equals " + p.back + " (" + text +
                                  "): the text will not show");
    }
}

// The checks run in a fixed order: load, find the definition, parse it, count the palette, then
// the text, element and colour checks. paletteSize_ must be known before CheckDefinitionText
// reaches palette-index keys. A load failure or a missing definition returns the findings gathered
// so far.
TCheckReport TChecker::Run(const fs::path& path) {
    std::error_code ec;
    // An error from is_directory counts as "not a folder", so LoadPackage tries to read the path
    // and reports why it cannot.
    const bool folder = fs::is_directory(path, ec);
    if (!(folder ? LoadFolder(path) : LoadPackage(path))) return std::move(report_);
    std::vector<std::uint8_t> definition;
    std::string definitionName;
    if (!reader_.FindEntry(".ini", definition, definitionName)) {
        Add(path.string(), 0, TCheckSeverity::Error, "no definition (.ini) in the skin");
        return std::move(report_);
    }
    definitionLabel_ = EntryLabel(definitionName);
    ini_.LoadFromStream(&definition, 0);
    std::vector<std::string> sections;
    ini_.ReadSections(&sections);
    paletteSize_ = static_cast<int>(ReadPalette(ini_, sections).size());
    CheckDefinitionText();
    CheckElements();
    CheckTextColours();
    // Stable sort: definition findings come first, ordered by line (line-0 ones lead), and all
    // other findings keep the order they were added in, because the comparator never orders two of
    // them.
    std::stable_sort(report_.Findings.begin(), report_.Findings.end(),
                     [&](const TCheckFinding& a, const TCheckFinding& b) {
                         const bool aDef = a.File == definitionLabel_, bDef = b.File == definitionLabel_;
                         if (aDef != bDef) return aDef;
                         return aDef && a.Line < b.Line;
                     });
    return std::move(report_);
}

std::string SeverityName(TCheckSeverity s) {
    return s == TCheckSeverity::Error ? "error" : "warning";
}

// The length of the UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // Classifies the lead byte: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4; a continuation byte (10xxxxxx) or 0xF8 and above is 0.
    const std::size_t n = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // A sequence running past the end of the text is not one.
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

// A JSON string; bytes that are not UTF-8 (a definition in a legacy code page) become U+FFFD.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        // Valid multi-byte sequences are copied as they are, since JSON allows raw UTF-8.
        if (n > 1) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Example: 1 gives "1 error", while 0 and 2 give "0 errors" and "2 errors".
std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

} // namespace

int TCheckReport::Count(TCheckSeverity severity) const {
    return static_cast<int>(std::count_if(Findings.begin(), Findings.end(),
                                          [&](const TCheckFinding& f) { return f.Severity == severity; }));
}

TCheckReport CheckSkin(const fs::path& folderOrPackage) {
    // The path is handed to both the constructor, which records it as the report's subject, and
    // Run, which checks it.
    return TChecker(folderOrPackage).Run(folderOrPackage);
}

std::string FormatFinding(const TCheckFinding& f) {
    // A line of 0 is left out, so bitmap and package findings print as "file: severity: message".
    return f.File + (f.Line > 0 ? ":" + std::to_string(f.Line) : "") + ": " + SeverityName(f.Severity) +
           ": " + f.Message;
}

std::string FormatFindingJson(const TCheckFinding& f) {
    // A line of 0 becomes JSON null.
    return "{\"file\":" + JsonString(f.File) + ",\"line\":" + (f.Line > 0 ? std::to_string(f.Line) : "null") +
           ",\"severity\":\"" + SeverityName(f.Severity) + "\",\"message\":" + JsonString(f.Message) + "}";
}

std::string FormatSummary(const TCheckReport& r) {
    const int errors = r.Count(TCheckSeverity::Error), warnings = r.Count(TCheckSeverity::Warning);
    // Reported as clean only when there are neither errors nor warnings.
    if (errors == 0 && warnings == 0) return r.Subject + ": clean";
    return r.Subject + ": " + Plural(errors, "error") + ", " + Plural(warnings, "warning");
}

std::string FormatSummaryJson(const TCheckReport& r) {
    return "{\"summary\":" + JsonString(r.Subject) +
           ",\"errors\":" + std::to_string(r.Count(TCheckSeverity::Error)) +
           ",\"warnings\":" + std::to_string(r.Count(TCheckSeverity::Warning)) + "}";
}

int CheckExitStatus(const TCheckReport& r) {
    // Errors take precedence: any error gives 1 even when warnings exist too.
    if (r.Count(TCheckSeverity::Error) > 0) return 1;
    return r.Count(TCheckSeverity::Warning) > 0 ? 3 : 0;
}
