/*
 * Forwards each control-painter job to the registered TControlSkinning together with this form
 * skinner, so every forwarding call does nothing while none is registered. Beside that it keeps
 * the painters' list, which the painters fill and empty through AddPainter, RemovePainter and
 * TakeLastPainter, and one canvas created with the form skinner and handed to its control
 * painters.
 */
#include "skin/window/FrameControls.h"

#include "runtime/Graphics.h"
#include "skin/window/ControlSkinning.h"

#include <algorithm>

TFrameControls::TFrameControls(TWinSkinForm& skinner) : skinner_(skinner), canvas_(std::make_unique<TCanvas>()) {}

TFrameControls::~TFrameControls() = default;

void TFrameControls::SkinFormControls(TCustomForm* form) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->SkinFormControls(skinner_, form);
}

// Walks the direct children only, the first child and then its siblings; grandchildren are not
// visited, and a child without WS_CHILD in its style is skipped.
void TFrameControls::SkinChildWindows(HWND handle) {
    for (HWND child = GetWindow(handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) ClassifyWindow(child);
}

void TFrameControls::ClassifyWindow(HWND handle) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ClassifyWindow(skinner_, handle);
}

void TFrameControls::RebuildScrollPainter(HWND control) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->RebuildScrollPainter(skinner_, control);
}

void TFrameControls::ReloadPainters() {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ReloadPainters(skinner_);
}

void TFrameControls::ReleasePainterHover() {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ReleasePainterHover(skinner_);
}

void TFrameControls::ReleasePainterHoverAway(POINT cursor) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ReleasePainterHoverAway(skinner_, cursor);
}

void TFrameControls::FreePainters() {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->FreePainters(skinner_);
}

void TFrameControls::AddPainter(TSkinControl* painter) {
    // A linear search, so adding a painter that is already listed leaves a single entry.
    if (std::find(painters_.begin(), painters_.end(), painter) == painters_.end()) painters_.push_back(painter);
}

void TFrameControls::RemovePainter(TSkinControl* painter) {
    // Removes every entry equal to the painter; a painter not listed leaves the list unchanged.
    painters_.erase(std::remove(painters_.begin(), painters_.end(), painter), painters_.end());
}

// Takes from the end, so repeated calls empty the list newest first.
TSkinControl* TFrameControls::TakeLastPainter() {
    if (painters_.empty()) return nullptr;
    TSkinControl* last = painters_.back();
    painters_.pop_back();
    return last;
}
