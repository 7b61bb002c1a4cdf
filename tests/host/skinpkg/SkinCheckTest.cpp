// skinpack check: our skins check clean, packed and unpacked too, and each mistake an author makes in a
// small skin folder (or package) comes back as its one line, with the exit status that goes with it.
#include "TestSupport.h"
#include "tools/skinpack/LzhEncoder.h"
#include "tools/skinpack/SkinPacker.h"

#include <gtest/gtest.h>

#include <functional>

using namespace skinpkg_test;
namespace fs = std::filesystem;

namespace {

// The repository's resource folder; the first test checks its "skin" and "skin-dark" folders.
const fs::path Sources = fs::path(GRV_SOURCE_DIR) / "resources";

// A small skin that checks clean; the cases below break one thing each. Line numbers in the expected
// messages are those of this text.
const std::vector<std::string> DefinitionLines = {
    "[TitlebarSkin]",         // 1
    "SkinName=Test",          // 2
    "[Personality]",          // 3
    "Top=top.bmp",            // 4
    "TopTopHeight=8",         // 5
    "TopBotHeight=8",         // 6
    "TopFrame=2",             // 7
    "[Colours]",              // 8
    "ButtonFace=236 242 249", // 9
    "ButtonText=27 58 107",   // 10
    "[ButtonClose]",          // 11
    "ButtonImage=close.bmp",  // 12
    "Action=0",               // 13
    "[Buttons]",              // 14
    "Bitmap=push.bmp",        // 15
    "LeftWidth=4",            // 16
    "RightWidth=4",           // 17
    "Trans=1",                // 18
    "[Tabs]",                 // 19
    "Image=tabs.bmp",         // 20
    "Style=1",                // 21
};

// Every line gets a CRLF, the last one included. That keeps line N of the text at index N-1 of the
// vector, so line(15, ...) changes the line a message reports as "skin.ini:15".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// One test skin held as data. Each case changes its own fresh copy, and WriteTo then lays that
// copy out on disk.
struct Folder {
    std::vector<std::string> lines = DefinitionLines;
    // The sizes divide into the frames the checker expects, which the failing cases break by one
    // pixel. push.bmp is 100 wide, giving 5 frames of 20. close.bmp is 57 wide, giving 3 frames of
    // 19. top.bmp is 36 high, giving 2 stacked frames of 18.
    std::map<std::string, Bytes> bitmaps = {
        {"top.bmp", Bitmap(40, 36, 0x4A7ABC)},
        {"close.bmp", Bitmap(57, 21, 0xCE3A30, 1)},
        {"push.bmp", Bitmap(100, 21, 0xECF2F9, 3)}, // 5 frames of 20, some magenta pixels
        {"tabs.bmp", Bitmap(50, 20, 0xD3E3F5)},
    };
    // Only the "half-saved definition" case sets this, to append "[Tabs2" with no line end after
    // it.
    std::string definition; // when set, the definition's whole text instead of the lines

    // All cases write to the same subject folder. Removing it first stops files from the previous
    // case from staying behind.
    void WriteTo(const fs::path& dir) const {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& [name, bytes] : bitmaps)
            WriteAll(dir / name, bytes);
        WriteAll(dir / "skin.ini", Text(definition.empty() ? Joined(lines) : definition));
    }
};

// The tool's lines with the folder's path taken out.
std::string Relative(std::string output, const fs::path& dir) {
    // The trailing "/" means only paths inside the folder are shortened, e.g.
    // ".../skin/skin.ini:15: error" becomes "skin.ini:15: error". A folder's own summary line,
    // ".../skin: clean", keeps its full path.
    const std::string prefix = dir.string() + "/";
    for (std::size_t at; (at = output.find(prefix)) != std::string::npos;)
        output.erase(at, prefix.size());
    return output;
}

// How a case's subject is made. None checks the folder as it is. HalfSaved and UnknownFormat pack
// the folder and then damage the package.
enum class Package { None, HalfSaved, UnknownFormat };

// Writes the folder to dir, collects it, builds the package and LZH-compresses it. Collection
// warnings are ignored here, because check reports them itself.
Bytes Packed(const Folder& folder, const fs::path& dir, Package kind) {
    folder.WriteTo(dir);
    std::vector<std::string> warnings;
    Bytes package = BuildSkinPackage(CollectSkinFolder(dir, warnings));
    if (kind == Package::UnknownFormat)
        package[0] = 0x39, package[1] = 0x30, package[2] = package[3] = 0; // 12345
    Bytes compressed = LzhCompress(package);
    // Halving the compressed stream leaves fewer bytes than the package declares, which gives the
    // "cut short" finding.
    if (kind == Package::HalfSaved) compressed.resize(compressed.size() / 2);
    return compressed;
}

} // namespace

// Each shipped skin is checked three ways: as its source folder, as a package, and as a folder
// unpacked again. For the packed and unpacked forms, a failed pack or unpack stops the test before
// it checks.
TEST(SkinCheck, OurSkinsCheckCleanAsFoldersPackagesAndUnpackedAgain) {
    const fs::path work = FreshFolder("check-ours");
    for (const char* name : {"skin", "skin-dark"}) {
        const fs::path folder = Sources / name;
        const ToolRun direct = Skinpack("check " + Q(folder));
        EXPECT_EQ(direct.exitCode, 0) << direct.output;
        EXPECT_EQ(direct.output, folder.string() + ": clean\n");

        // Both outputs go under a fresh work folder, so the sources are never written to.
        const fs::path package = work / (std::string(name) + ".pkg"), unpacked = work / name;
        ASSERT_EQ(Skinpack("pack " + Q(folder) + " " + Q(package)).exitCode, 0);
        // For the package only the exit status is compared. Its summary line would carry the
        // package path.
        const ToolRun packed = Skinpack("check " + Q(package));
        EXPECT_EQ(packed.exitCode, 0) << packed.output;
        ASSERT_EQ(Skinpack("unpack " + Q(package) + " " + Q(unpacked)).exitCode, 0);
        const ToolRun back = Skinpack("check " + Q(unpacked));
        EXPECT_EQ(back.exitCode, 0) << back.output;
        EXPECT_EQ(back.output, unpacked.string() + ": clean\n");
    }
    fs::remove_all(work);
}

// The exit status follows the worst finding: 0 when clean, 1 for an error, 3 when there are only
// warnings.
TEST(SkinCheck, EachBrokenSkinReportsItsLine) {
    using Change = std::function<void(Folder&)>;
    // line(n, text) replaces the 1-based line n. bitmap(name, bytes) replaces a bitmap or adds a
    // new one.
    auto line = [](int number, std::string text) { return [=](Folder& f) { f.lines[number - 1] = text; }; };
    auto bitmap = [](std::string name, Bytes bytes) { return [=](Folder& f) { f.bitmaps[name] = bytes; }; };
    // Kept so the half-saved case can cut its first 3000 bytes.
    const Bytes push = Bitmap(100, 21, 0xECF2F9, 3);
    // One case per finding. Each case makes one change to an otherwise clean skin and expects
    // exactly that finding back.
    const struct Case {
        const char* what;
        Change change;
        // Compared with the first output line, after the folder path is taken out.
        std::string expected; // the one finding ("" for none)
        int exitCode;
        // When not None, the damaged package is checked instead of the folder.
        Package package = Package::None;
    } cases[] = {
        {"nothing wrong", [](Folder&) {}, "", 0},
        // Errors.
        {"bitmap absent", line(15, "Bitmap=pusj.bmp"),
         "skin.ini:15: error: bitmap 'pusj.bmp' is not in the folder", 1},
        {"not a .bmp name", line(20, "Image=tabs.png"),
         "skin.ini:20: error: 'tabs.png' is not a .bmp file name (lower-case extension): the engine loads no "
         "image",
         1},
        {"half-saved bitmap", bitmap("push.bmp", Bytes(push.begin(), push.begin() + 3000)),
         "push.bmp: error: not a bitmap the engine can read (named at skin.ini:15)", 1},
        {"strip does not divide", bitmap("push.bmp", Bitmap(101, 21, 0xECF2F9, 3)),
         "push.bmp: error: width 101 does not divide into 5 frames ([Buttons] Bitmap)", 1},
        {"stacked strip does not divide", bitmap("top.bmp", Bitmap(40, 35, 0x4A7ABC)),
         "top.bmp: error: height 35 does not divide into 2 frames ([Personality] Top)", 1},
        {"caption button strip", bitmap("close.bmp", Bitmap(59, 21, 0xCE3A30, 1)),
         "close.bmp: error: width 59 does not divide into 3 frames ([ButtonClose] ButtonImage)", 1},
        {"margins leave no centre", line(17, "RightWidth=16"),
         "push.bmp: error: margins LeftWidth=4, RightWidth=16 leave no centre in the frame's width of 20 "
         "([Buttons] "
         "Bitmap)",
         1},
        {"margin exceeds the frame", line(16, "LeftWidth=21"),
         "push.bmp: error: margins LeftWidth=21, RightWidth=4 exceed the frame's width of 20 ([Buttons] "
         "Bitmap)",
         1},
        {"frame count out of range", line(7, "TopFrame=3"),
         "skin.ini:7: error: TopFrame=3 is out of its range 1 to 2", 1},
        {"style out of range", line(21, "Style=7"), "skin.ini:21: error: Style=7 is out of its range 0 to 2",
         1},
        // Warnings.
        {"misspelt key", line(16, "LefWidth=4"),
         "skin.ini:16: warning: key 'LefWidth' in [Buttons] is never read; did you mean 'LeftWidth'?", 3},
        {"misspelt section", line(19, "[Tab]"),
         "skin.ini:19: warning: section [Tab] is never read; did you mean [Tabs]?", 3},
        {"colour that does not parse", line(9, "ButtonFace=236 242"),
         "skin.ini:9: warning: colour '236 242' of ButtonFace does not parse as three numbers 0 to 255, e.g. "
         "'27 58 "
         "107'",
         3},
        {"palette index past the palette", line(21, "NormalColour=3"),
         "skin.ini:21: warning: NormalColour=3 names no [ColourN] section: the skin has 0, counted from 0",
         3},
        {"not a number", line(16, "LeftWidth=four"),
         "skin.ini:16: warning: LeftWidth=four is not a number: the engine uses the default 0", 3},
        {"key given twice", line(18, "LeftWidth=5"),
         "skin.ini:18: warning: LeftWidth repeats line 16: the engine reads only the first", 3},
        {"transparent without a key colour", bitmap("push.bmp", Bitmap(100, 21, 0xECF2F9)),
         "push.bmp: warning: transparent (Trans in [Buttons]) but no pixel is magenta (255 0 255)", 3},
        {"text colour equals the background", line(10, "ButtonText=236 242 249"),
         "skin.ini:10: warning: ButtonText equals ButtonFace (236 242 249): the text will not show", 3},
        {"half-saved definition", [](Folder& f) { f.definition = Joined(f.lines) + "[Tabs2"; },
         "skin.ini:22: warning: '[Tabs2' is not key=value: it is never read", 3},
        // Packages the reader refuses.
        {"half-saved package", [](Folder&) {},
         "skin.pkg: error: the package is cut short (a half-saved file?): its stream ends before the 17957 "
         "bytes it "
         "declares",
         1, Package::HalfSaved},
        {"unknown format", [](Folder&) {},
         "skin.pkg: error: the reader refuses the package: format 12345 is unknown (it reads 20000, 30000 "
         "and 40000)",
         1, Package::UnknownFormat},
    };
    // One folder serves all cases. WriteTo clears it before each case.
    const fs::path dir = FreshFolder("check-broken");
    for (const Case& c : cases) {
        // A fresh Folder per case, so one case's change never leaks into the next.
        Folder folder;
        c.change(folder);
        const bool asPackage = c.package != Package::None;
        fs::path subject = dir / "skin";
        if (asPackage) {
            // For a package, its source folder goes to dir/source and the package itself to
            // dir/skin.pkg. Relative then strips dir, so the finding starts "skin.pkg".
            subject = dir / "skin.pkg";
            WriteAll(subject, Packed(folder, dir / "source", c.package));
        } else {
            folder.WriteTo(subject);
        }
        const ToolRun run = Skinpack("check " + Q(subject));
        // A package's findings name files inside dir. A folder's findings name files inside the
        // folder itself.
        const std::string shown = Relative(run.output, asPackage ? dir : subject);
        // The first line is the finding and the second is the summary. That is why a broken case
        // must show exactly two line ends.
        const std::size_t end = shown.find('\n');
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        if (c.expected.empty()) {
            // The summary line of a clean folder keeps its full path, because Relative removes the
            // path only where a "/" follows it.
            EXPECT_EQ(shown, (asPackage ? "skin.pkg" : subject.string()) + ": clean\n") << c.what;
        } else {
            EXPECT_EQ(shown.substr(0, end), c.expected) << c.what << "\n" << run.output;
            EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2) << c.what << "\n" << run.output;
        }
    }

    // The same finding for editors, as JSON lines; a byte that is not UTF-8 (a legacy code page) is replaced.
    Folder folder;
    line(16, "Lef\xE9Width=4")(folder);
    folder.WriteTo(dir / "skin");
    // The JSON output is one object per finding followed by a summary object with the counts. The
    // status is still 3, because there is only a warning.
    const ToolRun json = Skinpack("check --json " + Q(dir / "skin"));
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_EQ(json.output,
              "{\"file\":\"" + (dir / "skin" / "skin.ini").string() +
                  "\",\"line\":16,\"severity\":\"warning\",\"message\":\"key 'Lef\\ufffdWidth' in [Buttons] "
                  "is never read; did you mean 'LeftWidth'?\"}\n{\"summary\":\"" +
                  (dir / "skin").string() + "\",\"errors\":0,\"warnings\":1}\n");
    // Removes the folder shared by all cases.
    fs::remove_all(dir);
}
