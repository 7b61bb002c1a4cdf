/*
 * Implements the rounding rule for 96-DPI values and the one-time capture of a length's 96-DPI
 * value.
 */
#include "runtime/DpiScale.h"

#include <cmath>

int ScaleToDpi(int value96, int dpi) {
    if (dpi == kDesignDpi) return value96;
    const int64_t product = int64_t(value96) * dpi;
    const int64_t half = kDesignDpi / 2;
    // Adding 48 before dividing rounds halves away from zero: 5 at 144 gives (720+48)/96 = 8, and
    // -5 gives -8.
    return int(product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi));
}

TDpiRect ScaleRectToDpi(const TDpiRect& r, int dpi) {
    return TDpiRect{ScaleToDpi(r.Left, dpi), ScaleToDpi(r.Top, dpi), ScaleToDpi(r.Right, dpi), ScaleToDpi(r.Bottom, dpi)};
}

int TDesignLength::ScaledFrom(int current, int currentDpi, int dpi) {
    if (!Kept) {
        // The first call recovers the 96-DPI value from the current one; later calls ignore
        // current.
        Value96 = currentDpi == kDesignDpi ? current : int(std::lround(double(current) * kDesignDpi / currentDpi));
        Kept = true;
    }
    return ScaleToDpi(Value96, dpi);
}
