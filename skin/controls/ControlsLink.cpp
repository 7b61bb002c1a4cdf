// Registers the control classifier with the form skinner (skin/window/ControlSkinning.h) when the program
// starts. This unit is linked into every program that links the control painters' library.
#include "skin/controls/ControlClassification.h"

namespace {

struct ControlSkinningRegistration {
    ControlSkinningRegistration() { SetControlSkinning(&ControlClassifier()); }
} g_controlSkinningRegistration;

} // namespace
