/*
 * Loads a skin folder for packing and sorts what is wrong with it into problems and warnings. The
 * folder is collected, and each bitmap's headers are screened first, since one cut short is most
 * likely still being saved; any such problem ends the load there. The entries are then compressed
 * into a package, and the reader's own LoadPackage must accept it, with its refusal captured
 * through the skin notifier. Last, the full CheckSkin runs on the folder, and its errors become
 * problems and its warnings become warnings. The package is kept only when the load is clean.
 */
#include "tools/skinpack/SkinFolderLoad.h"

#include "skin/data/SkinNotifier.h"
#include "skin/data/SkinRead.h"
#include "tools/skinpack/SkinCheck.h"
#include "tools/skinpack/LzhEncoder.h"
#include "tools/skinpack/SkinPacker.h"

#include <string_view>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Little-endian 32-bit read; the caller must ensure four bytes exist at the offset.
std::uint32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

} // namespace

// Returns an empty string when the headers raise no objection, otherwise one message. It reads the
// width, height, bit count, compression and image size fields of the info header and compares the
// bytes the pixels need against the bytes present.
std::string BitmapProblem(const std::vector<std::uint8_t>& bytes) {
    // A 14-byte file header followed by a 40-byte info header.
    constexpr std::size_t kHeaders = 14 + 40;
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return "not a bitmap (no \"BM\" at the start)";
    if (bytes.size() < kHeaders)
        return "cut short: " + std::to_string(bytes.size()) +
               " bytes, not even the headers (still being written?)";
    const std::uint32_t offBits = Int32At(bytes, 10);
    if (Int32At(bytes, 14) < 40) return {}; // the old core header: too rare to look into
    const auto width = static_cast<std::int32_t>(Int32At(bytes, 18));
    const auto height = static_cast<std::int32_t>(Int32At(bytes, 22));
    const unsigned bitCount = bytes[28] | bytes[29] << 8;
    const std::uint32_t compression = Int32At(bytes, 30), imageSize = Int32At(bytes, 34);
    // A negative height (a top-down bitmap) is allowed down to -65535; zero or an oversized
    // dimension is rejected.
    if (width <= 0 || height == 0 || width > 65535 || height > 65535 || height < -65535)
        return "a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    // For compressed bitmaps the declared image size is all there is to go on.
    std::uint64_t needed = std::uint64_t(offBits) + imageSize; // what a compressed bitmap declares
    constexpr std::uint32_t kRgb = 0, kBitFields = 3;
    if (compression == kRgb || compression == kBitFields) {
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
            bitCount != 32)
            return std::to_string(bitCount) + " bits per pixel";
        // Rows are padded to 32-bit words: 19 pixels at 24 bits are 456 bits, rounded up to 15
        // words, so 60 bytes per row.
        const std::uint64_t stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
        needed = std::uint64_t(offBits) + stride * std::uint64_t(height < 0 ? -height : height);
    }
    if (needed > bytes.size())
        return "cut short: " + std::to_string(bytes.size()) + " of " + std::to_string(needed) +
               " bytes (still being written?)";
    return {};
}

TSkinFolderLoad LoadSkinFolder(const std::filesystem::path& folder) {
    TSkinFolderLoad load;
    std::vector<TPackEntry> entries;
    try {
        std::vector<std::string> warnings;
        entries = CollectSkinFolder(folder, warnings);
    } catch (const std::exception& error) { // SkinPackError, or the file system's own while a file moves
        load.Problems.push_back(std::string("error: ") + error.what());
        return load;
    }
    // A bitmap cut short is most likely one the editor is still writing: say so, and leave the full check
    // to the save that completes it.
    for (const TPackEntry& entry : entries) {
        // Matched case-insensitively here, unlike the engine's ".bmp" test on key values.
        if (!EndsWith(Lower(entry.Name), ".bmp")) continue;
        const std::string problem = BitmapProblem(entry.Bytes);
        if (!problem.empty()) load.Problems.push_back(entry.Name + ": error: " + problem);
    }
    if (!load.Clean()) return load;

    const std::vector<std::uint8_t> package = LzhCompress(BuildSkinPackage(entries));
    std::string refusal;
    // The notifier is swapped only for the reader call and restored after, and the lambda keeps
    // the reader's last message for the problem text.
    const SkinNotifier previous = SetSkinNotifier([&refusal](const std::string& text) { refusal = text; });
    const bool read = TSkinReader().LoadPackage(package);
    SetSkinNotifier(previous);
    if (!read) {
        load.Problems.push_back("error: the package reader refuses the folder: " + refusal);
        return load;
    }
    // CheckSkin collects the folder again on its own rather than reusing these entries.
    const TCheckReport report = CheckSkin(folder);
    for (const TCheckFinding& finding : report.Findings)
        (finding.Severity == TCheckSeverity::Error ? load.Problems : load.Warnings)
            .push_back(FormatFinding(finding));
    if (load.Clean()) load.Package = package;
    return load;
}
