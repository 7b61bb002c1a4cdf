// TControlSkinning: what the form skinner asks of the control painters' floor (skin/controls) above it:
// classify and skin a form's controls or one child window, and keep up, release or free the painters it
// made for the form skinner (TFrameControls::Painters). The control painters' library registers its one
// implementation when the program starts; without it a form skinner skins its frame only.
#pragma once

#include <windows.h>

class TCustomForm;
class TWinSkinForm;

class TControlSkinning {
protected:
    // Never deleted through this interface; the implementation lives as long as the program.
    ~TControlSkinning() = default;

public:
    virtual void SkinFormControls(TWinSkinForm& skinner, TCustomForm* form) = 0;
    virtual void ClassifyWindow(TWinSkinForm& skinner, HWND handle) = 0;
    virtual void RebuildScrollPainter(TWinSkinForm& skinner, HWND control) = 0;
    virtual void ReloadPainters(TWinSkinForm& skinner) = 0;
    virtual void ReleasePainterHover(TWinSkinForm& skinner) = 0;
    virtual void ReleasePainterHoverAway(TWinSkinForm& skinner, POINT cursor) = 0;
    virtual void FreePainters(TWinSkinForm& skinner) = 0;
};

// The registered implementation, or none.
TControlSkinning* ControlSkinning();
void SetControlSkinning(TControlSkinning* skinning);
