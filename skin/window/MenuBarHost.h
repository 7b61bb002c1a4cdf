// TMenuBarHost: the skinned menu bar (WinSkinMenu.h) a frame draws in place of its window's menu. Made when
// the window has a menu, rebuilt when the menu changes, freed when skinning ends (the menu given back to the
// window when skinning is switched off).
#pragma once

class TWinSkinForm;
class TWinSkinMenu;

class TMenuBarHost {
public:
    explicit TMenuBarHost(TWinSkinForm& frame) : frame_(frame) {}
    ~TMenuBarHost();
    TMenuBarHost(const TMenuBarHost&) = delete;
    TMenuBarHost& operator=(const TMenuBarHost&) = delete;

    void CreateMenuBar();                // takes the window's menu into a skinned bar
    void FreeMenuBar(bool giveMenuBack); // the menu goes back to the window when asked
    void RebuildMenuBar();               // the menu changed

private:
    TWinSkinForm& frame_;
    TWinSkinMenu* bar_ = nullptr;

public:
    // None: no menu-bar height is reserved.
    TWinSkinMenu* const& MenuBar = bar_;
};
