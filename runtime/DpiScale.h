// Scaling values designed at 96 pixels per inch to a window's DPI: the one rounding rule of the program.
#pragma once

#include <cstdint>

constexpr int kDesignDpi = 96;

// value96 x dpi / 96, rounded to the nearest integer, halves away from zero (the same both sides of zero,
// so that a mirrored layout scales as the original does).
int ScaleToDpi(int value96, int dpi);

// A rectangle scales by its edges, not by its origin and size: controls that touch at 96 DPI still touch.
struct TDpiRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TDpiRect&) const = default;
};
TDpiRect ScaleRectToDpi(const TDpiRect& rect96, int dpi);

// A length a control sets itself (an item height, a spacing), kept as it was at 96 DPI the first time the
// control leaves that DPI, and scaled from there each time after.
struct TDesignLength {
    bool Kept = false;
    int Value96 = 0;
    int ScaledFrom(int current, int currentDpi, int dpi);
};
