/*
 * Records at start-up whether the system is of the NT family and looks up optional user32 entries
 * by name, so the program still loads where they are missing. The entries live in one
 * function-local static, filled on first use and forced during static initialisation; each wrapper
 * does nothing and reports false when its entry is absent, or hands the possibly null pointer to
 * the caller.
 */
#include "skin/base/SystemEntries.h"

// Stays true when GetVersionExW fails.
bool IsNTPlatform = true;

namespace {

// Set when the unit starts, on the main thread.
struct PlatformAtStart {
    PlatformAtStart() {
        OSVERSIONINFOW version{};
        version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        if (GetVersionExW(&version)) IsNTPlatform = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop
    }
} g_platformAtStart;

using TGetScrollBarInfoProc = BOOL(WINAPI*)(HWND, LONG, PSCROLLBARINFO);
using TTrackMouseEventProc = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);

struct TUser32Entries {
    HMODULE library = nullptr;
    TGetScrollBarInfoProc getScrollBarInfo = nullptr;
    TTrackMouseEventProc trackMouseEvent = nullptr;
    TGetComboBoxInfoProc getComboBoxInfo = nullptr;
    TDisableProcessWindowsGhostingProc disableGhosting = nullptr;

    // Each pointer stays null when user32 lacks that export, and all of them do when the library
    // cannot be loaded.
    TUser32Entries() {
        library = LoadLibraryW(L"user32.dll");
        if (!library) return;
        getScrollBarInfo = reinterpret_cast<TGetScrollBarInfoProc>(
            reinterpret_cast<void*>(GetProcAddress(library, "GetScrollBarInfo")));
        trackMouseEvent = reinterpret_cast<TTrackMouseEventProc>(
            reinterpret_cast<void*>(GetProcAddress(library, "TrackMouseEvent")));
        getComboBoxInfo = reinterpret_cast<TGetComboBoxInfoProc>(
            reinterpret_cast<void*>(GetProcAddress(library, "GetComboBoxInfo")));
        disableGhosting = reinterpret_cast<TDisableProcessWindowsGhostingProc>(
            reinterpret_cast<void*>(GetProcAddress(library, "DisableProcessWindowsGhosting")));
    }
    ~TUser32Entries() {
        if (library) FreeLibrary(library);
    }
};

// Initialised once on first call, so a wrapper reached before static start-up finishes still sees
// filled entries.
const TUser32Entries& User32() {
    static const TUser32Entries entries;
    return entries;
}
// Looked up when the unit starts.
const TUser32Entries& g_user32AtStart = User32();

} // namespace

bool HasGetScrollBarInfo() { return User32().getScrollBarInfo != nullptr; }

bool SkinGetScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO& info) {
    if (!User32().getScrollBarInfo) return false;
    // cbSize is set here so callers need not fill it before the call.
    info.cbSize = sizeof(SCROLLBARINFO);
    return User32().getScrollBarInfo(window, objectId, &info) != FALSE;
}

void SkinTrackMouseLeave(HWND window) {
    // Without the entry no WM_MOUSELEAVE is requested, and the caller is not told.
    if (!User32().trackMouseEvent) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = 16;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    track.dwHoverTime = HOVER_DEFAULT;
    User32().trackMouseEvent(&track);
}

TGetComboBoxInfoProc SkinGetComboBoxInfoProc() { return User32().getComboBoxInfo; }
TDisableProcessWindowsGhostingProc SkinDisableProcessWindowsGhostingProc() { return User32().disableGhosting; }
