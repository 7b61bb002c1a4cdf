// TCaptionBar: the title of a skinned frame. The caption text and the window's icon, the caption buttons (one
// per caption-button element of the skin, in the skin's order) with their hit rules and actions, the skinned
// system menu, and the non-client object under the mouse (a caption button or a menu-bar item) with the
// hover timer that lets it go when a leave notification went missing. Defined in CaptionBar.cpp.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

class TBitmap;
class TFont;
class TMenuBtn;
class TNCObject;
class TSkinMenuPopup;
class TTimer;
class TWinSkinForm;
class TWinSysButton;

class TCaptionBar {
public:
    explicit TCaptionBar(TWinSkinForm& frame);
    ~TCaptionBar();
    TCaptionBar(const TCaptionBar&) = delete;
    TCaptionBar& operator=(const TCaptionBar&) = delete;

    // --- Buttons and icon ---------------------------------------------------------------------------------
    void CreateCaptionButtons();
    void FreeCaptionButtons();
    void LoadIconBitmap(); // the window's small icon, for the icon button
    HICON SmallIcon() const { return smallIcon_; } // the window's own (not owned)
    TBitmap* IconBitmap() const { return iconBitmap_.get(); } // blank without a window icon

    // --- The title composition ------------------------------------------------------------------------------
    void DrawCaption(HDC titleDc, int titleWidth, int titleHeight);
    // Lays the buttons out against the caption text's place and draws them.
    void DrawCaptionButtons(HDC titleDc);
    HFONT CaptionFontHandle() const;

    // --- Input --------------------------------------------------------------------------------------------
    // WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN/UP/DBLCLK, WM_NCRBUTTONDOWN: true when handled (result set).
    bool CaptionMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // WM_SYSCOMMAND before default processing: keyboard menu and state tracking. True when the command was
    // taken (Alt+Space opened the skinned system menu): then no default processing.
    bool CaptionSysCommand(WPARAM wParam, LPARAM lParam);
    void StartHoverTimer();          // made once, when the window is attached; off
    void SetHoverTimer(bool on);     // on while the window is skinned and active
    void FreeSystemMenu();

    // --- The object hot or pressed, and the menu loops ------------------------------------------------------
    void SetCurrentObject(TNCObject* object);
    void ForgetCurrentObject();                        // the next mouse move finds it again
    void ReleaseCurrentObject(const TNCObject* object); // when it is the current one
    void ForgetCurrentBarItem();                       // when a menu-bar item is the current one
    bool InMenuLoop() const { return inMenuLoop_; }    // a bar item's menu or the system menu is open
    void SetInMenuLoop(bool on) { inMenuLoop_ = on; }

    UINT DoubleClickTime = 0; // a second click on the icon button within it closes the window

private:
    void TrackHover();
    void UpdateCaptionButtons(int windowWidth);
    POINT WindowPointOf(LPARAM lParam) const;
    TWinSysButton* CaptionButtonAt(POINT windowPoint) const;
    void RestoreWindow();
    void ToggleMaximize();
    void ToggleMinimize();
    void CloseWindow(UINT message);
    void SendToActiveMdiChild(UINT command);
    void OpenSystemMenu(POINT screenPoint);
    void SystemMenuAt(POINT screenPoint);
    void RunButtonAction(TWinSysButton* button, POINT screenPoint);
    bool BarItemMouseMessage(TMenuBtn& item, UINT msg);

    TWinSkinForm& frame_;
    std::vector<TWinSysButton*> buttons_;
    std::shared_ptr<TSkinMenuPopup> systemMenu_;
    TNCObject* current_ = nullptr;
    bool inMenuLoop_ = false;
    DWORD lastSystemMenuClick_ = 0;
    std::unique_ptr<TTimer> hoverTimer_; // 250 ms
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TBitmap> iconBitmap_; // SM_CXSMICON x SM_CYSMICON
    HICON smallIcon_ = nullptr;
    RECT captionTextRect_{}; // of the last paint (the buttons place themselves against it)
    int rightButtonsLeft_ = 0; // the largest left edge among right-aligned buttons

public:
    // Read by tests and the gallery.
    const std::vector<TWinSysButton*>& CaptionButtons = buttons_;
    const std::shared_ptr<TSkinMenuPopup>& SystemMenu = systemMenu_;
    TNCObject* const& CurrentObject = current_;
};
