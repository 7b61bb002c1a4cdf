#include "skin/window/ControlSkinning.h"

#include "skin/window/WinSkinForm.h"

namespace {
TControlSkinning* g_controlSkinning = nullptr;
}

TControlSkinning* ControlSkinning() { return g_controlSkinning; }
void SetControlSkinning(TControlSkinning* skinning) { g_controlSkinning = skinning; }

// --- The form skinner's controls, through the registered control skinning ----------------------------------

void TWinSkinForm::SkinFormControls(TCustomForm* form) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->SkinFormControls(*this, form);
}

void TWinSkinForm::SkinChildWindows(HWND handle) {
    for (HWND child = GetWindow(handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) ClassifyWindow(child);
}

void TWinSkinForm::ClassifyWindow(HWND handle) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ClassifyWindow(*this, handle);
}

void TWinSkinForm::RebuildScrollPainter(HWND control) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->RebuildScrollPainter(*this, control);
}

void TWinSkinForm::ReloadPainters() {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ReloadPainters(*this);
}

void TWinSkinForm::ReleasePainterHover() {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ReleasePainterHover(*this);
}

void TWinSkinForm::ReleasePainterHoverAway(POINT cursor) {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->ReleasePainterHoverAway(*this, cursor);
}

void TWinSkinForm::FreePainters() {
    if (TControlSkinning* skinning = ControlSkinning()) skinning->FreePainters(*this);
}
