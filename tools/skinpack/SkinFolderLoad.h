// A skin folder made ready to load while its author is still editing it: packed as skinpack packs it, read
// back by the engine's package reader, and its definition looked over for what would make the engine fall
// back silently. Whatever stops the folder from loading clean comes back as one line each:
// "file:line: error: message" for the definition, "entry: error: message" for a bitmap, "error: message" for
// the folder as a whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TSkinFolderLoad {
    std::vector<std::uint8_t> Package; // compressed, as a skin file holds it; empty unless clean
    std::vector<std::string> Problems;
    bool Clean() const { return Problems.empty(); }
};

// Never throws for what is in the folder: a file half written or locked by the editor is a problem line,
// and the next save is the next try.
TSkinFolderLoad LoadSkinFolder(const std::filesystem::path& folder);

// What is wrong with one bitmap file's bytes (a header that is not a bitmap's, pixels cut short); empty when
// nothing is.
std::string BitmapProblem(const std::vector<std::uint8_t>& bytes);

// The definition's problem lines: a line that is neither a [section], a comment nor key=value, and a bitmap
// named that is not among `entries` (compared in any letter case).
std::vector<std::string> DefinitionProblems(const std::string& name, const std::vector<std::uint8_t>& text,
                                            const std::vector<std::string>& entries);
