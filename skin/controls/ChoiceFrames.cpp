/*
 * Picks the frame of a check-box or radio-button skin strip from the control's mark and state. A
 * 12-frame check strip or an 8-frame radio strip holds one group of four frames for each mark.
 * Shorter strips use fixed frames clamped to the strip's length.
 */
#include "skin/controls/ChoiceFrames.h"

#include "skin/data/AsciiCase.h"

#include <algorithm>
#include <string>

namespace {
// A frameCount below 1 is treated as 1, so the result is always at least 1.
int KeepInStrip(int frame, int frameCount) { return std::clamp(frame, 1, std::max(frameCount, 1)); }

// The groups of four of the long strips: normal, hot, pressed, disabled.
int StateInGroup(const TChoiceFacts& f) {
    if (f.disabled) return 3;
    if (f.pressed) return 2;
    return f.hot ? 1 : 0;
}
} // namespace

int CheckBoxFrame(const TChoiceFacts& f, int frameCount) {
    if (frameCount == 12) {
        // A checked, hot box gives 4 + 1 + 1 = 6.
        int group = f.mark == TCheckMark::Unchecked ? 0 : f.mark == TCheckMark::Checked ? 4 : 8;
        return group + 1 + StateInGroup(f);
    }
    // An indeterminate mark keeps frame 4 whether or not the box is disabled.
    int frame = 4;
    if (f.mark == TCheckMark::Unchecked) frame = f.disabled ? 3 : 1;
    else if (f.mark == TCheckMark::Checked) frame = f.disabled ? 4 : 2;
    return KeepInStrip(frame, frameCount);
}

int RadioButtonFrame(const TChoiceFacts& f, int frameCount) {
    bool checked = f.mark == TCheckMark::Checked;
    if (frameCount == 8) return (checked ? 4 : 0) + 1 + StateInGroup(f);
    // Checked and disabled gives 2 + 2 = 4; a 2-frame strip clamps that to 2.
    return KeepInStrip((checked ? 2 : 1) + (f.disabled ? 2 : 0), frameCount);
}

bool CheckMarkFromStateName(const char* stateName, TCheckMark& mark) {
    const std::string lower = LowerAscii(stateName ? stateName : "");
    // "uncheck" is tested first because "unchecked" also contains "check".
    if (lower.find("uncheck") != std::string::npos) mark = TCheckMark::Unchecked;
    else if (lower.find("check") != std::string::npos) mark = TCheckMark::Checked;
    else if (lower.find("gray") != std::string::npos) mark = TCheckMark::Indeterminate;
    else return false;
    return true;
}
