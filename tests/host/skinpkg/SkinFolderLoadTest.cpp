// A skin folder loaded while its author edits it (the gallery's --watch): our own skins load clean, each way
// of breaking a folder gives the line that says where and what and no package to apply, and what check only
// warns of leaves the package.
#include "TestSupport.h"
#include "skin/data/SkinRead.h"
#include "tools/skinpack/SkinFolderLoad.h"

#include <gtest/gtest.h>

using namespace skinpkg_test;
namespace fs = std::filesystem;

// Both shipped skins load with no problems and no warnings, and the package they produce reads
// back with its skin.ini inside.
TEST(SkinFolderLoad, OurSkinsLoadCleanAndReadBack) {
    for (const char* skin : {"resources/skin", "resources/skin-dark"}) {
        SCOPED_TRACE(skin);
        const TSkinFolderLoad load = LoadSkinFolder(fs::path(GRV_SOURCE_DIR) / skin);
        EXPECT_EQ(load.Problems, std::vector<std::string>{});
        EXPECT_EQ(load.Warnings, std::vector<std::string>{});
        TSkinReader reader;
        ASSERT_TRUE(reader.LoadPackage(load.Package));
        std::vector<std::uint8_t> definition;
        EXPECT_TRUE(reader.ExtractEntry("skin.ini", definition));
    }
}

// Every breakage must give exactly one problem and an empty package.
TEST(SkinFolderLoad, EachBreakageGivesItsLineAndNoPackage) {
    const Bytes bitmap = Bitmap(40, 20, 0x336699);
    // The first 54 bytes of a whole bitmap, which the case below calls only the headers.
    const Bytes header(bitmap.begin(), bitmap.begin() + 54);
    const std::string definition = "; a comment\r\n[Personality]\r\nLeft=border.bmp\r\n";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> files;
        std::string line;
    } cases[] = {
        {"no definition", {{"border.bmp", bitmap}}, "error: no definition text (*.ini) in "},
        {"a bitmap half written",
         {{"border.bmp", Bytes(bitmap.begin(), bitmap.begin() + 1000)}, {"skin.ini", Text(definition)}},
         "border.bmp: error: cut short: 1000 of " + std::to_string(bitmap.size()) +
             " bytes (still being written?)"},
        {"only the headers written",
         {{"border.bmp", header}, {"skin.ini", Text(definition)}},
         "border.bmp: error: cut short"},
        {"not a bitmap",
         {{"border.bmp", Text("GIF89a")}, {"skin.ini", Text(definition)}},
         "border.bmp: error: not a bitmap"},
        {"a bitmap named that is absent (found by check)",
         {{"border.bmp", bitmap}, {"skin.ini", Text(definition + "\n\nTop=frame_top.bmp\n")}},
         "skin.ini:6: error: bitmap 'frame_top.bmp' is not in the folder"},
        {"the order file names a missing file",
         {{"border.bmp", bitmap},
          {"skin.ini", Text(definition)},
          {"skinpack.order", Text("gone.bmp\nskin.ini\n")}},
         "error: no such file: "},
    };
    // Gives each case its own folder name, so no case sees another's files.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = FreshFolder("load" + std::to_string(n++));
        for (const auto& [name, bytes] : c.files)
            WriteAll(dir / name, bytes);
        const TSkinFolderLoad load = LoadSkinFolder(dir);
        // Matched by substring, because some problems go on to name the folder's path.
        ASSERT_EQ(load.Problems.size(), 1u) << testing::PrintToString(load.Problems);
        EXPECT_NE(load.Problems[0].find(c.line), std::string::npos) << load.Problems[0];
        EXPECT_TRUE(load.Package.empty());
        fs::remove_all(dir);
    }
    // A warning of check's is shown but does not hold the folder back.
    const fs::path dir = FreshFolder("load-warning");
    WriteAll(dir / "border.bmp", bitmap);
    WriteAll(dir / "skin.ini", Text("[Personality]\nLeft=border.bmp\nLeftFrame 2\n"));
    const TSkinFolderLoad load = LoadSkinFolder(dir);
    // Clean() holds while a warning is present, so the package is still built.
    EXPECT_TRUE(load.Clean()) << testing::PrintToString(load.Problems);
    EXPECT_FALSE(load.Package.empty());
    ASSERT_EQ(load.Warnings.size(), 1u) << testing::PrintToString(load.Warnings);
    EXPECT_NE(load.Warnings[0].find("skin.ini:3: warning: "), std::string::npos) << load.Warnings[0];
    fs::remove_all(dir);
}
