// TFrameRegion: the window region of a skinned frame. Where a border strip is marked transparent the region
// follows the strip's drawn pixels (magenta is cut away); otherwise it is the window's rectangle. Once
// SetWindowRgn has taken a region it is the system's: it is never deleted here, only taken away.
#pragma once

#include <windows.h>

#include "skin/window/FrameRules.h"

class TSkinData;

class TFrameRegion {
public:
    struct TCut {
        HWND window = nullptr;
        const TSkinData* skinData = nullptr;
        TFrameMetrics metrics;
        int borderKind = bkSingle;
        bool always = false; // cut again even when the held region was cut for the window's present size
    };
    // Cuts the region for the window's present size and hands it to the window.
    void CutRegion(const TCut& cut);
    // The window gets its whole rectangle back.
    void ReleaseRegion(HWND window, bool redraw);
    bool HoldsRegion() const { return held_ != nullptr; }

    SIZE RegionSize{}; // the window size the held region was cut for

private:
    HRGN held_ = nullptr; // handed to SetWindowRgn: the system's
};
