// The states of a frame painter that the skin manager reads as well: its skin state, the kind of its window
// and the window's show state. No <windows.h>.
#pragma once

// Skin states of a frame painter.
enum TFrameSkinState : int {
    fsAttached = 0,   // attached, not skinned yet (until WM_SKIN_ACTIVATE)
    fsSkinned = 1,
    fsReskinning = 3, // during SkinChanged
    fsDetaching = 4,  // on WM_NCDESTROY
    fsResizing = 5,   // while Activate resizes the window
    fsDestroyed = 6,  // the window is gone: the skin manager drops and frees the painter
};

// Window kinds.
enum : int { wkOrdinary = 0, wkMdiFrame = 1, wkMdiChild = 2 };

// Show states.
enum : int { ssNormal = 0, ssMaximized = 1, ssMinimized = 2 };
