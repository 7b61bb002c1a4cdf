/*
 * Classifies skin sections and counts image frames when the skin gives no frame count.
 */
#include "skin/data/SkinBuildRules.h"

#include "skin/data/AsciiCase.h"

#include <algorithm>

bool IsCaptionButtonSection(std::string_view sectionName) {
    const std::string upper = UpperAscii(sectionName);
    if (upper.rfind("BUTTON", 0) != 0) return false;
    return upper != "BUTTON" && upper != "BUTTONS" && upper != "BUTTON.RADIO" && upper != "BUTTON.CHECKBOX";
}

TCaptionButtonFrames CaptionButtonFrames(int frameKey, int imageWidth, int imageHeight, int action) {
    // A non-zero frameKey is used as given. Otherwise 60 x 20 (ratio 3) gives 3 frames and 120 x
    // 20 gives 6; a negative action or an image with no size gives 6.
    if (frameKey != 0) return {frameKey, false};
    int frames = 6;
    if (imageWidth > 0 && imageHeight > 0) {
        const double ratio = static_cast<double>(imageWidth) / imageHeight;
        frames = ratio <= 3.8 ? 3 : 6;
        if (action < 0) frames = 6;
    }
    return {frames, action == 3 || action == 11};
}

int CheckFrameCountFromImage(int frameKey, int imageWidth, int imageHeight) {
    if (frameKey != 0) return frameKey;
    // A 52 x 13 image uses a cell of 13 and gives 4 frames; the count is never below 4.
    const int cell = imageHeight < 16 ? 13 : 16;
    return std::max(imageWidth / cell, 4);
}
