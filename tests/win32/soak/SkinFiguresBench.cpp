// The figures the README publishes, measured on Grivelle's own main window in one run under Wine: loading
// the stored skin (package to ready elements), a full repaint skinned against unskinned, a switch to the
// second skin and back (load, re-apply, repaint), and the GDI objects the process holds skinned against
// unskinned, and the start-up from process start to the main window painted, skinned against the same program
// with its skin data stored inactive. Not a test: prints a table of medians, each with the middle half of its
// rounds.
//
//   win32_skin_figures_bench [rounds]
#include <windows.h>

#include "MainUnit.h"
#include "skin/window/SkinManage.h"
#include "../GdiObjects.h"
#include "SoakPump.h"
#include "StartToPainted.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Times of a figure over the rounds, told as the median and the middle half around it.
struct Spread {
    std::vector<double> times;
    void Add(double ms) { times.push_back(ms); }
    double At(double fraction) {
        std::sort(times.begin(), times.end());
        return times[std::size_t(fraction * double(times.size() - 1) + 0.5)];
    }
    double Median() { return At(0.5); }
    void Print(const char* label, const char* unit) {
        std::printf("  %-44s %8.2f %s  (middle half %.2f to %.2f)\n", label, Median(), unit, At(0.25), At(0.75));
    }
};

template <class Work> double Timed(Work work) {
    const double start = NowMs();
    work();
    return NowMs() - start;
}

void Repaint(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
}

void RunScheduled() {
    SkinManager->RunScheduled();
    Drain();
}

// This program's own path, and that of its twin built with the skin data stored inactive.
std::wstring SkinnedStartExe() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring PlainStartExe() {
    std::wstring path = GRV_PLAIN_START_EXE;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], PaintedSignalOption) == 0)
        return ShowMainWindowAndSignal(reinterpret_cast<HANDLE>(std::uintptr_t(std::strtoull(argv[2], nullptr, 10))));
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    Application->Initialize();
    Application->CreateForm(&MainForm);
    MainForm->Show();
    Pump(1500);
    TSkinData* skin = MainForm->SkinData1;
    HWND window = MainForm->Handle();
    const std::vector<std::uint8_t> stored = skin->PackageStream().Bytes();
    std::ifstream file(GRV_SECOND_SKIN_FILE, std::ios::binary);
    const std::vector<std::uint8_t> second{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    // Skinned and unskinned rounds alternate, so that a slow spell of the machine weighs on both sides alike;
    // each ratio is taken within its round.
    Spread load, paintSkinned, paintPlain, paintRatio, switched, switchRatio;
    int gdiSkinned = 0, gdiPlain = 0;
    for (int round = 0; round < rounds; ++round) {
        skin->SetActive(true);
        RunScheduled();
        load.Add(Timed([&] { skin->LoadPackage(stored); }));
        RunScheduled();
        Drain();
        Repaint(window); // the first paint after a re-apply settles what the painters keep
        const double skinned = Timed([&] { Repaint(window); });
        gdiSkinned = GdiObjectsInUse();
        const double toOther = Timed([&] {
            skin->LoadPackage(second);
            RunScheduled();
            Repaint(window);
        });
        const double back = Timed([&] {
            skin->LoadPackage(stored);
            RunScheduled();
            Repaint(window);
        });
        skin->SetActive(false);
        RunScheduled();
        Drain();
        Repaint(window);
        const double plain = Timed([&] { Repaint(window); });
        gdiPlain = GdiObjectsInUse();
        paintSkinned.Add(skinned);
        paintPlain.Add(plain);
        paintRatio.Add(skinned / plain);
        switched.Add(toOther);
        switched.Add(back);
        switchRatio.Add((toOther + back) / 2 / skinned);
    }

    // Starts alternate too: skinned, then the twin with its skin data stored inactive.
    Spread startSkinned, startPlain, startRatio;
    const std::wstring skinnedExe = SkinnedStartExe(), plainExe = PlainStartExe();
    for (int round = 0; round < rounds; ++round) {
        const double skinned = StartToPainted(skinnedExe);
        const double plain = StartToPainted(plainExe);
        if (skinned < 0 || plain < 0) {
            std::fprintf(stderr, "a started program never showed its painted window\n");
            return 1;
        }
        startSkinned.Add(skinned);
        startPlain.Add(plain);
        startRatio.Add(skinned / plain);
    }

    std::printf("Grivelle's main window under Wine, %d rounds, skinned and unskinned alternating\n", rounds);
    load.Print("stored skin loaded (package to elements)", "ms");
    paintSkinned.Print("full repaint, skinned", "ms");
    paintPlain.Print("full repaint, unskinned", "ms");
    paintRatio.Print("repaint skinned / unskinned", "x ");
    switched.Print("skin switch (load, re-apply, repaint)", "ms");
    switchRatio.Print("skin switch / skinned repaint", "x ");
    startSkinned.Print("start to main window painted, skinned", "ms");
    startPlain.Print("start to main window painted, skin off", "ms");
    startRatio.Print("start-up skinned / skin off", "x ");
    std::printf("  %-44s %8d / %d = %.2f x\n", "GDI objects, skinned / unskinned", gdiSkinned, gdiPlain,
                double(gdiSkinned) / gdiPlain);
    return 0;
}
