/*
 * Pure functions that turn window and client sizes, class names and state flags into the
 * text-entry painters' border decisions, state frames and rectangles. None keeps state, so callers
 * may use them in any order.
 */
#include "skin/controls/EditRules.h"

#include "skin/data/AsciiCase.h"

#include <algorithm>

bool EditHasBorder(int windowWidth, int windowHeight, int clientWidth, int clientHeight) {
    // Both sides must differ: for a 100x20 window, a 96x16 client has a border, but a 100x16
    // client has none.
    return clientWidth != windowWidth && clientHeight != windowHeight;
}

bool EditPrintsBorder(int windowWidth, int windowHeight, int clientWidth, int clientHeight) {
    // For a 100x20 window, a 97x16 client passes (97 < 98, 16 < 18), but a 98-wide client does
    // not.
    return clientWidth < windowWidth - 2 && clientHeight < windowHeight - 2;
}

bool IsSpinButtonClass(const std::string& className) {
    // Lowering once lets every test use lowercase literals, so "MSCTLS_UpDown32" also matches.
    const std::string lower = LowerAscii(className);
    return lower == "msctls_updown32" || lower.find("spin") != std::string::npos ||
           lower.find("updown") != std::string::npos;
}

int ComboFrame(bool pressed, bool hotOrFocused, bool enabled) {
    // The order sets the precedence: disabled wins over pressed, and pressed wins over hot or
    // focused.
    if (!enabled) return 3;
    if (pressed) return 2;
    return hotOrFocused ? 4 : 1;
}

ComboLayout ComboButtonLayout(int width, int height, int W, bool buttonOnLeft) {
    if (buttonOnLeft)
        return {{W + 4, 2, width - 2, height - 2}, {0, 0, W + 2, height}, {2, 0, W + 2, height}};
    // Width 120, height 24, W 17 gives text {2,2,99,22}, button {101,0,120,24} and arrow
    // {101,0,118,24}.
    return {{2, 2, width - W - 4, height - 2}, {width - W - 2, 0, width, height}, {width - W - 2, 0, width - 2, height}};
}

// A frame count of 0 or below divides by 1, so the whole strip counts as one frame.
int StripFrameWidth(int stripWidth, int frameCount) { return stripWidth / std::max(frameCount, 1); }

GeoRect CentredGlyphPlace(const GeoRect& area, int stripWidth, int stripHeight, int frameCount) {
    return CentredFrameTarget(area, StripFrameWidth(stripWidth, frameCount), stripHeight);
}

SimpleComboLayout SimpleComboButtonLayout(int width, int height, int thumbHeight, int frameWidth, int stripHeight,
                                          bool buttonOnLeft) {
    SimpleComboLayout l;
    l.inner = {1, 1, width - 1, height - 1};
    l.fill = buttonOnLeft ? GeoRect{2, 2, 2 + thumbHeight, height - 2}
                          : GeoRect{width - 2 - thumbHeight, 2, width - 2, height - 2};
    l.button = l.inner;
    if (buttonOnLeft)
        l.button.right = l.button.left + frameWidth;
    else
        l.button.left = l.button.right - frameWidth;
    // Thumb 17 and strip 15 high: the button keeps its top at 1 and ends at 16.
    if (stripHeight < thumbHeight) l.button.bottom = l.button.top + stripHeight;
    return l;
}

GeoRect DateTimeArrowRect(int pickerWidth, int buttonSize, bool onLeft) {
    // Width 150, size 16 on the right gives {130,0,146,17}.
    const int left = onLeft ? 2 : pickerWidth - buttonSize - 4;
    return {left, 0, left + buttonSize, buttonSize + 1};
}
