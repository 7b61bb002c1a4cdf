// A skin folder made ready to load while its author is still editing it: packed as skinpack packs it, read
// back by the engine's package reader, and checked as `skinpack check` checks it. Whatever stops the folder
// from loading clean comes back as one line each ("file:line: error: message" for the definition,
// "entry: error: message" for a bitmap, "error: message" for the folder as a whole), and check's warnings
// as its lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TSkinFolderLoad {
    std::vector<std::uint8_t> Package; // compressed, as a skin file holds it; empty unless clean
    std::vector<std::string> Problems; // errors: the folder is not to be applied
    std::vector<std::string> Warnings; // what check warns of in a folder without errors
    bool Clean() const { return Problems.empty(); }
};

// Never throws for what is in the folder: a file half written or locked by the editor is a problem line,
// and the next save is the next try.
TSkinFolderLoad LoadSkinFolder(const std::filesystem::path& folder);

// What is wrong with one bitmap file's bytes (a header that is not a bitmap's, pixels cut short of what the
// header declares); empty when nothing is.
std::string BitmapProblem(const std::vector<std::uint8_t>& bytes);
