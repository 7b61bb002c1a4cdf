// The skin format as written down for authors (docs/skin-format.md): its key tables are the rules the
// checker uses, those rules cover every key the colour readers look up, and its worked example works.
#include "TestSupport.h"
#include "skin/data/SkinColorTable.h"
#include "skin/data/SkinKeys.h"
#include "skin/data/WinSkinIni.h"
#include "tools/skinpack/SkinCheck.h"
#include "tools/skinpack/SkinKeysMarkdown.h"

#include <gtest/gtest.h>

#include <regex>

using namespace skinpkg_test;
namespace fs = std::filesystem;

namespace {

const fs::path Root = GRV_SOURCE_DIR;

std::string ReadText(const fs::path& file) {
    const Bytes bytes = ReadAll(file);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(SkinFormatDoc, KeyTablesAreTheCheckersRules) {
    const std::string doc = ReadText(Root / "docs/skin-format.md");
    const std::string begin = "<!-- skinpack keys --markdown: begin -->\n",
                      end = "<!-- skinpack keys --markdown: end -->";
    const std::size_t from = doc.find(begin), to = doc.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), SkinKeysMarkdown())
        << "regenerate the tables with: skinpack keys --markdown";
}

// The colour readers run on the host: every key they look up in either skin must be one the rules know,
// or the checker would call it unread.
TEST(SkinFormatDoc, RulesKnowEveryKeyTheColourReadersLookUp) {
    for (const char* folder : {"resources/skin", "resources/skin-dark"}) {
        TQuickIni ini;
        ini.LoadFromText(ReadText(Root / folder / "skin.ini"));
        std::vector<std::pair<std::string, std::string>> reads;
        ini.SetReadObserver([&](const std::string& s, const std::string& k) { reads.emplace_back(s, k); });
        std::vector<std::string> sections;
        ini.ReadSections(&sections);
        ReadSkinColors(ini);
        ReadPalette(ini, sections);
        ReadCustomColors(ini);
        TSkinColor colour = NoColor;
        ReadRGB(ini, "Personality", "ActiveText", colour);
        ReadRGB(ini, "Personality", "InActiveText", colour);
        ASSERT_GT(reads.size(), 30u) << folder;
        for (const auto& [section, key] : reads) {
            const TSkinSectionRule* rule = FindSkinSection(section);
            ASSERT_NE(rule, nullptr) << folder << " [" << section << "]";
            EXPECT_NE(FindSkinKey(*rule, key), nullptr) << folder << " [" << section << "] " << key;
        }
    }
}

// The three changes of the document's example, made to a copy of the stored skin, check clean; the
// misspelling it shows gives the line it shows.
TEST(SkinFormatDoc, WorkedExampleChecksClean) {
    const fs::path dir = FreshFolder("worked-example") / "my-skin";
    fs::copy(Root / "resources/skin", dir, fs::copy_options::recursive);
    std::string ini = ReadText(dir / "skin.ini");
    auto set = [&](const std::string& key, const std::string& value) {
        ini = std::regex_replace(ini, std::regex("(^|\n)" + key + "=[^\r\n]*"), "$1" + key + "=" + value,
                                 std::regex_constants::format_first_only);
    };
    set("SkinName", "Grivelle Moss");
    set("ButtonFace", "232 242 230");
    set("ButtonText", "30 70 40");
    set("WindowText", "30 70 40");
    set("MenuBarText", "30 70 40");
    set("ActiveTextR", "30");
    set("ActiveTextG", "70");
    set("ActiveTextB", "40");
    WriteAll(dir / "skin.ini", Text(ini));
    WriteAll(dir / "pushbutton.bmp", Bitmap(400, 21, 0xE8F2E6, 5)); // five new frames with magenta in them
    const TCheckReport clean = CheckSkin(dir);
    EXPECT_TRUE(clean.Findings.empty()) << (clean.Findings.empty() ? "" : FormatFinding(clean.Findings[0]));
    EXPECT_EQ(FormatSummary(clean), dir.string() + ": clean");

    const std::size_t at = ini.find("RightWidth=4", ini.find("[Buttons]"));
    ASSERT_NE(at, std::string::npos);
    WriteAll(dir / "skin.ini", Text(ini.replace(at, 12, "RightWidht=4")));
    const TCheckReport misspelt = CheckSkin(dir);
    ASSERT_EQ(misspelt.Findings.size(), 1u);
    EXPECT_EQ(FormatFinding(misspelt.Findings[0]),
              dir.string() +
                  "/skin.ini:176: warning: key 'RightWidht' in [Buttons] is never read; did you mean "
                  "'RightWidth'?");
    fs::remove_all(dir.parent_path());
}
