/*
 * Parses a skin definition text into trimmed lines, one key/value entry per line and an index of
 * section headers, then answers case-insensitive look-ups from them. LoadFromStream and
 * LoadFromText replace the whole parse. ReadString finds the first matching header and scans
 * forward to the next header. ReadInteger reads through ReadString and converts with
 * ParseSkinInteger. A read observer, when set, sees each look-up before it is answered.
 */
#include "skin/data/WinSkinIni.h"

#include "skin/data/AsciiCase.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Bytes are compared as unsigned, so only codes 0 to 32 are stripped and bytes of 128 and up stay.
std::string_view Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// A worked case: "-$10" gives bits 0 - 16 = $FFFFFFF0, that is -16, and "-2147483648" is accepted
// while "2147483648" is refused.
bool ParseSkinInteger(std::string_view text, int& value) {
    std::size_t i = 0;
    bool negative = false;
    // Only one sign is taken; a second sign fails at the digit check.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t magnitude = 0;
    if (i < text.size() && text[i] == '$') {
        // Hexadecimal: up to 32 bits, taken as the bit pattern (so $FF00000F is negative).
        if (++i == text.size()) return false;
        for (; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) return false;
            magnitude = magnitude * 16 + static_cast<unsigned>(digit);
            // Checked after every digit, so the 64-bit magnitude never wraps; nine hex digits such
            // as "$100000000" fail here.
            if (magnitude > 0xFFFFFFFFu) return false;
        }
        std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
        if (negative) bits = 0u - bits;
        value = static_cast<int>(bits);
        return true;
    }
    // A bare sign, or empty text, is not a number.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
        // The limit allows 2147483648 through for the negative case; the positive case is refused
        // after the loop.
        if (magnitude > 2147483648u) return false;
    }
    if (!negative && magnitude > 2147483647u) return false;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

void TQuickIni::LoadFromStream(const std::vector<std::uint8_t>* stream, std::size_t position) {
    if (!stream) return;
    // A position past the end is clamped, which gives an empty text and so clears the parse.
    if (position > stream->size()) position = stream->size();
    LoadFromText(std::string_view(reinterpret_cast<const char*>(stream->data()) + position, stream->size() - position));
}

void TQuickIni::LoadFromText(std::string_view text) {
    std::vector<std::string> lines;
    std::vector<TEntry> entries;
    std::vector<TSection> sections;
    std::vector<int> sourceLines;
    // The text ends at its first zero byte; when there is none, find gives npos and the full size
    // is used.
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t i = 0;
    int lineNumber = 0;
    while (i < end) {
        // Counted for every physical line, skipped ones included, so SourceLine points back into
        // the original text.
        ++lineNumber;
        const std::size_t start = i;
        while (i < end && text[i] != '\r' && text[i] != '\n') ++i;
        const std::string_view line = Trim(text.substr(start, i - start));
        // CR, LF and CR LF each end exactly one line.
        if (i < end && text[i] == '\r') ++i;
        if (i < end && text[i] == '\n') ++i;
        if (line.empty() || line.front() == ';') continue;

        TEntry entry;
        if (IsHeader(line)) {
            entry.Header = true;
            // Recorded before the push, so Line is this header's index in lines.
            sections.push_back({std::string(line), lines.size()});
        } else {
            // A line without "=" still gets an entry, with empty key and value, and can never
            // match a look-up.
            const std::size_t equals = line.find('=');
            if (equals != std::string_view::npos) {
                entry.Key = LowerAscii(Trim(line.substr(0, equals)));
                entry.Value = std::string(Trim(line.substr(equals + 1)));
            }
        }
        lines.emplace_back(line);
        entries.push_back(std::move(entry));
        sourceLines.push_back(lineNumber);
    }
    // Everything is built into locals first and then moved in, so the previous parse is replaced
    // as a whole.
    lines_ = std::move(lines);
    sourceLines_ = std::move(sourceLines);
    entries_ = std::move(entries);
    sections_ = std::move(sections);
}

void TQuickIni::ReadSections(std::vector<std::string>* target) const {
    if (!target) throw std::invalid_argument("The parameter Strings is unassigned!");
    target->clear();
    for (const TSection& section : sections_) {
        const std::string_view header = section.Header;
        target->emplace_back(Trim(header.substr(1, header.size() - 2)));
    }
}

TQuickIni::TLine TQuickIni::LineAt(std::size_t index) const {
    // at() throws std::out_of_range for a bad index; sourceLines_ has one number per entry, so it
    // is in range too.
    const TEntry& e = entries_.at(index);
    return {e.Header, e.Key, e.Value, sourceLines_[index]};
}

std::string TQuickIni::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    // Called before the search, even when the section turns out to be missing.
    if (readObserver_) readObserver_(section, key);
    const std::string header = "[" + section + "]";
    const TSection* found = nullptr;
    for (const TSection& s : sections_)
        if (EqualIgnoringCase(s.Header, header)) {
            found = &s;
            break;
        }
    if (!found) return def;
    const std::string wanted = LowerAscii(key);
    // Stops at the next header, so a key in a later section of the same name is never seen.
    for (std::size_t i = found->Line + 1; i < entries_.size() && !entries_[i].Header; ++i) {
        // The first line with the key decides; when its value is empty the default comes back, and
        // later duplicates are not tried.
        if (entries_[i].Key == wanted) return entries_[i].Value.empty() ? def : entries_[i].Value;
    }
    return def;
}

int TQuickIni::ReadInteger(const std::string& section, const std::string& key, int def) const {
    std::string text = ReadString(section, key, "");
    // "0x1F" becomes "$1F", which is 31. "0x" alone and "-0x10" are left as they are and yield
    // def.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");
    int value = 0;
    return ParseSkinInteger(text, value) ? value : def;
}
