// The DPI entry points of newer systems, resolved at run time. Where a system lacks them, every window is at
// the system DPI (LOGPIXELSX of the screen) and the plain metrics and frame arithmetic are the right ones.
#pragma once

#include <windows.h>

// The screen's pixels per inch, read once.
int SystemDpi();
// The DPI of a window (its monitor's, for a per-monitor aware program); the system DPI where the system
// cannot tell, and for no window.
int WindowDpi(HWND window);
// GetSystemMetrics for a DPI.
int MetricForDpi(int index, int dpi);
// AdjustWindowRectEx for a DPI.
BOOL AdjustWindowRectForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, int dpi);
// Whether the system has the per-window entry points (false on older systems: the fallbacks above apply).
bool PerWindowDpiAvailable();
