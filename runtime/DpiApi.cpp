/*
 * Looks up the per-window DPI functions of user32 once, on first use, and wraps them with
 * fallbacks to the plain system calls. SystemDpi and the resolved entries live in function-local
 * statics, so each is read once per process. Wherever the DPI asked for equals the system DPI, the
 * wrappers call the plain functions.
 */
#include "runtime/DpiApi.h"

#include "runtime/DpiScale.h"

namespace {

struct Entries {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <class F> void resolve(HMODULE module, const char* name, F& entry) {
    // The cast goes through void* to turn the FARPROC into the exact pointer type; a missing
    // export leaves the entry null.
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Entries& entries() {
    static const Entries e = [] {
        Entries found;
        // GetModuleHandleW takes no reference; if user32 is not loaded, every entry stays null and
        // the fallbacks apply.
        if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
            resolve(user, "GetDpiForWindow", found.GetDpiForWindow);
            resolve(user, "GetSystemMetricsForDpi", found.GetSystemMetricsForDpi);
            resolve(user, "AdjustWindowRectExForDpi", found.AdjustWindowRectExForDpi);
        }
        return found;
    }();
    return e;
}

} // namespace

int SystemDpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        // A failed screen DC or a non-positive answer falls back to 96.
        const int d = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kDesignDpi;
        if (screen) ReleaseDC(nullptr, screen);
        return d > 0 ? d : kDesignDpi;
    }();
    return dpi;
}

bool PerWindowDpiAvailable() { return entries().GetDpiForWindow != nullptr; }

int WindowDpi(HWND window) {
    if (window && entries().GetDpiForWindow)
        if (const UINT dpi = entries().GetDpiForWindow(window)) return int(dpi);
    return SystemDpi();
}

// At the system DPI the plain calls answer, so that nothing changes where no window is scaled.
int MetricForDpi(int index, int dpi) {
    if (dpi != SystemDpi() && entries().GetSystemMetricsForDpi) return entries().GetSystemMetricsForDpi(index, UINT(dpi));
    return GetSystemMetrics(index);
}

BOOL AdjustWindowRectForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, int dpi) {
    if (dpi != SystemDpi() && entries().AdjustWindowRectExForDpi) return entries().AdjustWindowRectExForDpi(rect, style, menu, exStyle, UINT(dpi));
    return AdjustWindowRectEx(rect, style, menu, exStyle);
}
