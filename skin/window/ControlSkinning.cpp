/*
 * Holds the one registered control-skinning implementation in a program-wide pointer.
 */
#include "skin/window/ControlSkinning.h"

namespace {
TControlSkinning* g_controlSkinning = nullptr;
}

TControlSkinning* ControlSkinning() { return g_controlSkinning; }
void SetControlSkinning(TControlSkinning* skinning) { g_controlSkinning = skinning; }
