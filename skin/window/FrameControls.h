// TFrameControls: the painters of a form skinner's controls. It attaches and detaches them through the
// control painters' floor above (ControlSkinning.h); without that floor a form skinner skins its frame only.
// Painters of framework controls are owned by their control (they leave the list when freed), painters
// attached by window handle are owned here.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

class TCanvas;
class TCustomForm;
class TSkinControl;
class TWinSkinForm;

class TFrameControls {
public:
    explicit TFrameControls(TWinSkinForm& skinner);
    ~TFrameControls();
    TFrameControls(const TFrameControls&) = delete;
    TFrameControls& operator=(const TFrameControls&) = delete;

    void SkinFormControls(TCustomForm* form);
    void SkinChildWindows(HWND handle);
    void ClassifyWindow(HWND handle);           // one child window (the size grip seen by the hook)
    void RebuildScrollPainter(HWND control);    // WM_SKIN_REBUILDSCROLL
    void ReloadPainters();                      // after a skin change
    void ReleasePainterHover();                 // the window was deactivated
    void ReleasePainterHoverAway(POINT cursor); // every control whose window rectangle the cursor has left
    void FreePainters();                        // detach and free the painters this form skinner owns

    // The list, kept by the painters as they attach and go.
    void AddPainter(TSkinControl* painter); // once
    void RemovePainter(TSkinControl* painter);
    TSkinControl* TakeLastPainter();        // out of the list, or none when it is empty

    TCanvas* ControlCanvas() const { return canvas_.get(); } // handed to control painters

private:
    TWinSkinForm& skinner_;
    std::vector<TSkinControl*> painters_;
    std::unique_ptr<TCanvas> canvas_;

public:
    const std::vector<TSkinControl*>& Painters = painters_;
};
