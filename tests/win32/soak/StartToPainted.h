// The start-up figure: from process start to Grivelle's main window painted, for a program started by the
// bench and told, on its command line, which event to signal once its window is painted.
#pragma once

#include <windows.h>

#include <string>

// The option that makes the bench a started program: "--painted-signal HANDLE".
inline constexpr char PaintedSignalOption[] = "--painted-signal";

// In the started program: creates and shows the main window as the program does, handles every message its
// start leaves queued (the skin's included), then signals `painted`.
int ShowMainWindowAndSignal(HANDLE painted);

// Milliseconds of the performance counter.
double NowMs();

// In the bench: milliseconds from starting `exe` to its signal, or a negative value when it never came.
double StartToPainted(const std::wstring& exe);
