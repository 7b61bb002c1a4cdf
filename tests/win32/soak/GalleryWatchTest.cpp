// The gallery watching a copy of the stored skin's folder (--watch), with its pages open: a colour changed in
// the definition and a bitmap changed in the folder reach every window, read back from the screen; a folder
// broken in the middle of an edit (a bitmap named that is not there, a bitmap half written) keeps the last
// good skin and lists its line in the gallery's panel, which goes away once the folder is good again; one
// with a warning of check's is applied and lists the warning. Once the gallery has settled, the panel is
// read back painted and the page under the combo boxes holds no pixel of an earlier skin or of the panel.
// The reloads leave no GDI object behind.
#include <gtest/gtest.h>

#include "GalleryForm.h"
#include "skin/window/SkinManage.h"
#include "../GdiObjects.h"
#include "../ScreenPixel.h"
#include "SoakPump.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kNewFace = RGB(200, 60, 90);
constexpr COLORREF kNewTitle = RGB(30, 150, 80);
constexpr int kWaitMs = 20000; // an upper bound for a reload, not a timing figure

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The 1-based number of the line that starts with `start`.
int LineOf(const std::string& text, const std::string& start) {
    const std::size_t at = text.find("\n" + start);
    int line = 1;
    for (std::size_t i = 0; i <= at && at != std::string::npos; ++i)
        line += text[i] == '\n';
    return line;
}

// A 24-bit bitmap of one colour in the size of the one it replaces, every frame alike.
std::string SolidLike(const std::string& bitmap, COLORREF colour) {
    std::string out = bitmap;
    const auto at = [&](std::size_t i) {
        return std::uint32_t(std::uint8_t(out[i])) | std::uint8_t(out[i + 1]) << 8 |
               std::uint8_t(out[i + 2]) << 16 | std::uint32_t(std::uint8_t(out[i + 3])) << 24;
    };
    const std::uint32_t offBits = at(10), width = at(18), height = at(22);
    EXPECT_EQ(std::uint8_t(out[28]), 24);
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t p = offBits + y * stride + x * 3;
            out[p] = char(GetBValue(colour));
            out[p + 1] = char(GetGValue(colour));
            out[p + 2] = char(GetRValue(colour));
        }
    return out;
}

template <class Done> bool PumpUntil(Done done) {
    const DWORD end = GetTickCount() + kWaitMs;
    while (!done()) {
        if (LONG(end - GetTickCount()) <= 0) return false;
        Drain();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    Pump(150); // Wine shows what was painted a little later
    return done();
}

class GalleryWatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = fs::path(temp) / ("GrivelleWatch" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::copy(fs::path(GRV_SKIN_FOLDER), folder);
        Application->Initialize();
        Application->CreateForm(&form);
        form->SkinData1->Skin3rd()->Add("TMenuButton=menubtn");
        windows.push_back(form);
        for (const std::wstring& name : GalleryPageNames())
            windows.push_back(new TGalleryPage(Application, name));
        for (TCustomForm* w : windows)
            w->Show();
        Pump(1500); // the first activation applies the skin
    }

    static void TearDownTestSuite() {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            delete *it;
        windows.clear();
        Pump(100);
        fs::remove_all(folder);
    }

    // The skin label's background at its right end: the skin's button face.
    static COLORREF FacePixel() {
        const POINT p = form->skinLabel->ClientToScreen(POINT{form->skinLabel->Width() - 2, 0});
        return ScreenPixel(p.x, p.y);
    }
    static void Raise(TCustomForm* w) {
        SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Pump(150);
    }
    // A point of the caption past its text and before its buttons, with the window brought to the top.
    static COLORREF TitlePixel(TCustomForm* w) {
        Raise(w);
        RECT r;
        GetWindowRect(w->Handle(), &r);
        return ScreenPixel(r.left + (r.right - r.left) / 2 + 20, r.top + 3);
    }
    // Runs a skin change the reload has scheduled, and shows its paint.
    static void RunPending() {
        SkinManager->RunScheduled();
        Pump(150);
    }
    // How many of a row of pixels across a window's client, in its own coordinates, have (or, with `is`
    // false, lack) the colour.
    static int PixelsInRow(HWND window, int left, int right, int y, COLORREF colour, bool is = true) {
        int count = 0;
        for (int x = left; x < right; x += 2) {
            POINT p{x, y};
            ClientToScreen(window, &p);
            count += (ScreenPixel(p.x, p.y) == colour) == is;
        }
        return count;
    }
    // What is wrong with the watch panel as painted, on top ("" when nothing): its caption's letters on the
    // skin's face, its list's first line written on the system's window colour (the system draws the list).
    static std::string PanelFault(COLORREF face) {
        Raise(form);
        const HWND panel = form->watchPanel->Handle(), list = form->watchProblems->Handle();
        const RECT caption = form->watchLabel->BoundsRect();
        if (PixelsInRow(panel, caption.left, caption.right, caption.bottom + 1, face) < 100)
            return "no face under the caption";
        int letters = 0;
        for (int y = caption.top; y < caption.bottom; ++y)
            letters += PixelsInRow(panel, caption.left, caption.left + 100, y, face, false);
        if (letters < 10) return "no letters in the caption";
        const int lineHeight = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        RECT client;
        GetClientRect(list, &client);
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        int background = 0, writing = 0;
        for (int y = 0; y < lineHeight; ++y) {
            background += PixelsInRow(list, 0, client.right, y, window);
            writing += PixelsInRow(list, 0, client.right, y, window, false);
        }
        if (background < client.right * lineHeight / 4) return "no window colour in the list";
        return writing < 10 ? "no writing in the list's first line" : "";
    }
    // What is wrong with the Edits page, on top, just under each combo box (the gaps between them, and under
    // the last): the name of a combo box with anything but the face under it, or "".
    static std::string ComboFault(COLORREF face) {
        TCustomForm* page = nullptr;
        for (TCustomForm* w : windows)
            if (w->Name() == "EditsPage") page = w;
        if (!page) return "no Edits page";
        Raise(page);
        for (const char* name :
             {"GalleryComboDropDown", "GalleryComboList", "GalleryComboDisabled", "GalleryComboSimple"}) {
            auto* combo = dynamic_cast<TWinControl*>(page->FindComponent(name));
            if (!combo) return std::string("no ") + name;
            RECT r;
            GetWindowRect(combo->Handle(), &r);
            MapWindowPoints(nullptr, page->Handle(), reinterpret_cast<POINT*>(&r), 2);
            if (PixelsInRow(page->Handle(), r.left, r.right, r.bottom + 2, face, false) > 0) return name;
        }
        return "";
    }
    static bool PanelShown() {
        return form->watchPanel->Visible() && IsWindowVisible(form->watchPanel->Handle());
    }
    static std::string FirstProblem() {
        const HWND list = form->watchProblems->Handle();
        if (SendMessageW(list, LB_GETCOUNT, 0, 0) < 1) return {};
        wchar_t text[512] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, 0, 0) >= 512) return "(too long)";
        SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return AnsiFromWide(text);
    }

    static inline fs::path folder;
    static inline TGalleryForm* form = nullptr;
    static inline std::vector<TCustomForm*> windows;
};

TEST_F(GalleryWatch, EditsReachEveryOpenWindowAndABrokenFolderKeepsTheLastGoodSkin) {
    const fs::path ini = folder / "skin.ini", title = folder / "frame_top.bmp";
    const std::string originalIni = ReadText(ini), originalTitle = ReadText(title);
    const std::string face = "ButtonFace=236 242 249";
    ASSERT_TRUE(form->WatchFolder(folder.wstring()));
    ASSERT_TRUE(PumpUntil([] { return FacePixel() == RGB(236, 242, 249); })) << std::hex << FacePixel();
    EXPECT_FALSE(PanelShown());
    std::vector<HWND> handles;
    for (TCustomForm* w : windows)
        handles.push_back(w->Handle());

    // A colour of the definition and a bitmap of the folder changed.
    const std::string goodIni = Replaced(originalIni, face, "ButtonFace=200 60 90");
    const std::string goodTitle = SolidLike(originalTitle, kNewTitle);
    WriteText(ini, goodIni);
    WriteText(title, goodTitle);
    ASSERT_TRUE(PumpUntil([] { return FacePixel() == kNewFace; })) << std::hex << FacePixel();
    for (TCustomForm* w : windows)
        EXPECT_EQ(TitlePixel(w), kNewTitle) << w->Name();
    EXPECT_FALSE(PanelShown());

    // Broken as an author breaks a folder mid-edit, each time with the face colour changed as well: none of
    // it may show until the folder is good again. A folder check only warns of is applied, its line listed.
    const COLORREF nextFace = RGB(20, 40, 60);
    const std::string nextIni = Replaced(goodIni, "ButtonFace=200 60 90", "ButtonFace=20 40 60");
    struct Breakage {
        const char* what;
        std::string ini, title, line;
        bool applied;
    } breakages[] = {
        {"a bitmap named that is not there", Replaced(nextIni, "Top=frame_top.bmp", "Top=frame_topp.bmp"),
         goodTitle,
         "skin.ini:" + std::to_string(LineOf(nextIni, "Top=frame_top.bmp")) +
             ": error: bitmap 'frame_topp.bmp' is not in the folder",
         false},
        {"a bitmap half written", nextIni, goodTitle.substr(0, 1000),
         "frame_top.bmp: error: cut short: 1000 of ", false},
        {"a line that is no key", Replaced(nextIni, "LeftFrame=2", "LeftFrame 2\nLeftFrame=2"), goodTitle,
         "skin.ini:" + std::to_string(LineOf(nextIni, "LeftFrame=2")) +
             ": warning: 'LeftFrame 2' is not key=value",
         true},
    };
    int gdiAfterFirst = 0;
    for (const Breakage& b : breakages) {
        SCOPED_TRACE(b.what);
        WriteText(title, b.title);
        WriteText(ini, b.ini);
        ASSERT_TRUE(PumpUntil([] { return PanelShown(); }));
        RunPending();
        EXPECT_NE(FirstProblem().find(b.line), std::string::npos) << FirstProblem();
        EXPECT_EQ(FacePixel(), b.applied ? nextFace : kNewFace);
        const COLORREF face = b.applied ? nextFace : kNewFace;
        EXPECT_TRUE(PumpUntil([face] { return PanelFault(face).empty(); })) << PanelFault(face);
        EXPECT_EQ(TitlePixel(windows.back()), kNewTitle);

        WriteText(title, goodTitle);
        WriteText(ini, goodIni);
        ASSERT_TRUE(PumpUntil([] { return !PanelShown(); }));
        ASSERT_TRUE(PumpUntil([] { return FacePixel() == kNewFace; }));
        EXPECT_TRUE(PumpUntil([] { return ComboFault(kNewFace).empty(); })) << ComboFault(kNewFace);
        if (&b == &breakages[0]) gdiAfterFirst = GdiObjectsInUse();
    }
    // A reload leaves nothing behind (the first round has made what is made once: the panel, its list).
    EXPECT_EQ(GdiObjectsInUse(), gdiAfterFirst);

    // Every window stayed open through it all.
    for (std::size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(windows[i]->Handle(), handles[i]);
    for (HWND h : handles)
        EXPECT_TRUE(IsWindow(h));
}

} // namespace
