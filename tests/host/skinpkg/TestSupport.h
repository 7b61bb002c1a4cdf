// Helpers shared by the skin package tests: files, the LZHUF vectors, small bitmaps, packages.
#pragma once

#include "skin/data/LZH.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <cstdio>
#include <unistd.h>
#ifdef SKINPACK_PATH
#include <sys/wait.h>
#endif

namespace skinpkg_test {

using Bytes = std::vector<std::uint8_t>;

// GRV_SOURCE_DIR must be defined at compile time as the source tree's root.
inline std::filesystem::path VectorsDir() { return std::filesystem::path(GRV_SOURCE_DIR) / "tests/host/skinpkg/vectors"; }

// A missing or unreadable file yields empty Bytes, because the failed stream gives an empty
// iterator range.
inline Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any existing file. The parent folder must already exist; a failure is silent.
inline void WriteAll(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 64-bit FNV-1a: start from the standard offset basis, then for each byte XOR it in and multiply
// by the FNV prime, wrapping modulo 2^64.
inline std::uint64_t Fnv1a64(const Bytes& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
    return h;
}

struct Vector {
    std::string name;
    std::size_t size;
    std::uint64_t hash;
};

// Blank lines and '#' lines are skipped. Other lines give a name, a decimal size and a hexadecimal
// hash; std::stoull throws if the hash field is missing. A missing MANIFEST gives an empty list.
inline std::vector<Vector> Vectors() {
    std::vector<Vector> list;
    std::ifstream in(VectorsDir() / "MANIFEST");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Vector v;
        std::string hash;
        fields >> v.name >> v.size >> hash;
        v.hash = std::stoull(hash, nullptr, 16);
        list.push_back(v);
    }
    return list;
}

// Little-endian count from at most the first four bytes. For example, {0x10, 0x27} gives 0x2710 =
// 10000.
inline std::uint32_t DeclaredCount(const Bytes& framed) {
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < 4 && i < framed.size(); ++i) count |= static_cast<std::uint32_t>(framed[i]) << (8 * i);
    return count;
}

// Decodes a framed stream (4-byte count, bit stream) exactly as TLZH delivers it, reading the source
// `chunk` bytes at a time.
inline Bytes Decode(const Bytes& framed, std::size_t chunk = 1 << 20) {
    Bytes out;
    // Skips the count. Input shorter than four bytes starts at its end, so the decoder is fed no
    // bytes.
    std::size_t pos = framed.size() < 4 ? framed.size() : 4;
    TLZH().Decode(
        DeclaredCount(framed), [&](const std::uint8_t* b, std::size_t n) { out.insert(out.end(), b, b + n); },
        [&](std::uint8_t* buffer, std::size_t size) {
            // Hands over at most `chunk` bytes per call and 0 once the input runs out. With chunk
            // = 1 the decoder gets one byte per call.
            std::size_t n = std::min({size, chunk, framed.size() - pos});
            std::copy_n(framed.data() + pos, n, buffer);
            pos += n;
            return n;
        });
    return out;
}

// std::mt19937 is fully specified, so a given seed always gives the same bytes; each byte is the
// low 8 bits of one output.
inline Bytes RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// A complete 24-bit Windows bitmap file of w x h pixels in one colour (plus a seed-dependent pattern).
inline Bytes Bitmap(int w, int h, std::uint32_t colour, int seed = 0) {
    // Rows are padded to a multiple of 4 bytes: w = 58 gives 174 bytes, rounded up to 176.
    const int stride = (w * 3 + 3) & ~3;
    // 54 bytes of headers: 14 for the file header and 40 for the info header.
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * h), fileSize = 54 + pixels;
    Bytes b(54, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put32(2, fileSize), put32(10, 54), put32(14, 40), put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h)), b[26] = 1, b[28] = 24, put32(34, pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Seed 0 marks nothing. Otherwise a pixel is marked where (7x + 3y + seed) % 11 == 0;
            // with seed 1, pixel (3, 0) gives 22 % 11 = 0.
            const bool mark = seed && (x * 7 + y * 3 + seed) % 11 == 0;
            const std::uint32_t c = mark ? 0xFF00FFu : colour;
            b.push_back(static_cast<std::uint8_t>(c >> 16)), b.push_back(static_cast<std::uint8_t>(c >> 8));
            b.push_back(static_cast<std::uint8_t>(c));
        }
        for (int pad = w * 3; pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A fresh, empty folder under the system's temporary folder.
inline std::filesystem::path FreshFolder(const std::string& name) {
    // The process id keeps concurrent test runs apart, and removal first drops anything left over
    // from an earlier run.
    auto dir = std::filesystem::temp_directory_path() / ("grv-skinpkg-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

#ifdef SKINPACK_PATH
// Runs the skinpack tool with the arguments (shell syntax).
struct ToolRun {
    // -1 when the process ended without a normal exit, for example by a signal.
    int exitCode;
    std::string output; // standard output and standard error
};

inline ToolRun Skinpack(const std::string& args) {
    // "2>&1" merges standard error into the captured output.
    const std::string command = std::string(SKINPACK_PATH) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Single quotes keep spaces in a path intact for the shell.
inline std::string Q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
#endif

} // namespace skinpkg_test
