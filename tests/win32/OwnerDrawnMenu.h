// Whether a menu's items are all drawn by their owner (a skinned menu) rather than by the system.
#pragma once

#include <windows.h>

inline bool ItemsOwnerDrawn(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info) || !(info.fType & MFT_OWNERDRAW)) return false;
    }
    return count > 0;
}
