// What the engine needs to know of the system it runs on: the platform family, and the user32 entry points
// that older systems lack, looked up when the unit starts.
#pragma once

#include <windows.h>

// Whether the system belongs to the NT family.
extern bool IsNTPlatform;

bool HasGetScrollBarInfo();
// False when the entry point is missing or the call fails.
bool SkinGetScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO& info);
// Asks for WM_MOUSELEAVE for the window; nothing when the entry point is missing.
void SkinTrackMouseLeave(HWND window);
// The other two entry points, for the painters (nullptr when missing).
using TGetComboBoxInfoProc = BOOL(WINAPI*)(HWND, PCOMBOBOXINFO);
using TDisableProcessWindowsGhostingProc = void(WINAPI*)();
TGetComboBoxInfoProc SkinGetComboBoxInfoProc();
TDisableProcessWindowsGhostingProc SkinDisableProcessWindowsGhostingProc();
