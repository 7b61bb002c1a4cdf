// The skin's border strips as the frame painter and the frame region read them.
#pragma once

#include "skin/base/ElementGeometry.h"
#include "skin/data/WinSkinData.h"

// Border parts: 1 left, 2 right, 3 top, 4 bottom.
inline const TDataSkinBorder* BorderElement(const TSkinData& data, int part) {
    switch (part) {
    case 1: return data.BorderLeft.get();
    case 2: return data.BorderRight.get();
    case 3: return data.BorderTop.get();
    default: return data.BorderBottom.get();
    }
}

inline GeoMargins ElementMargins(const TDataSkinObject& e) {
    return {e.LeftWidth, e.TopHeight, e.RightWidth, e.BottomHeight};
}
