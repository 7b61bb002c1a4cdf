/*
 * Times start-up by launching a program with an inheritable event's handle value on its command
 * line. The started program builds and shows its main window, drains its queue, flushes GDI and
 * sets the event. The bench times from just before process creation to that signal. NowMs is the
 * clock for both this and the bench's other timings.
 */
#include "StartToPainted.h"

#include "MainUnit.h"
#include "SoakPump.h"

#include <cstdint>

double NowMs() {
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    // Counter ticks times 1000 over ticks per second; e.g. 3,000,000 ticks at 10 MHz give 300 ms.
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

int ShowMainWindowAndSignal(HANDLE painted) {
    Application->Initialize();
    Application->SetTitle("Grivelle");
    Application->CreateForm(&MainForm);
    MainForm->Show();
    UpdateWindow(MainForm->Handle());
    Drain();
    GdiFlush();
    SetEvent(painted);
    return 0;
}

double StartToPainted(const std::wstring& exe) {
    // An inheritable handle, together with TRUE for handle inheritance in CreateProcessW, lets the
    // child use the very handle value it parses from its command line.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE painted = CreateEventW(&inheritable, TRUE, FALSE, nullptr);
    if (!painted) return -1;
    std::wstring command = L"\"" + exe + L"\" --painted-signal " +
                           std::to_wstring(reinterpret_cast<std::uintptr_t>(painted));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = NowMs();
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        CloseHandle(painted);
        return -1;
    }
    HANDLE either[] = {painted, process.hProcess};
    // Only the event, at index 0, counts as success; the process ending first, a failed wait or
    // the two-minute timeout all yield -1.
    const bool signalled = WaitForMultipleObjects(2, either, FALSE, 120000) == WAIT_OBJECT_0;
    const double elapsed = NowMs() - start;
    // The program's exit is not part of the figure, but the next start must not overlap it.
    WaitForSingleObject(process.hProcess, 120000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(painted);
    return signalled ? elapsed : -1;
}
