#include "skin/window/MenuBarHost.h"

#include "runtime/Forms.h"
#include "skin/window/WinSkinForm.h"
#include "skin/window/WinSkinMenu.h"

TMenuBarHost::~TMenuBarHost() { delete bar_; }

void TMenuBarHost::CreateMenuBar() {
    FreeMenuBar(false);
    bar_ = new TWinSkinMenu(&frame_, frame_.SkinData);
    if (frame_.Form) bar_->FrameworkMenu = frame_.Form->Menu();
    bar_->Build();
}

void TMenuBarHost::FreeMenuBar(bool giveMenuBack) {
    if (!bar_) return;
    ForgetBarTracking(frame_);
    frame_.ForgetCurrentBarItem();
    if (giveMenuBack) bar_->GiveMenuBack();
    delete bar_;
    bar_ = nullptr;
}

void TMenuBarHost::RebuildMenuBar() {
    if (!bar_) return;
    if (frame_.Form) bar_->FrameworkMenu = frame_.Form->Menu();
    bar_->Rebuild();
    if (frame_.SkinState == fsSkinned) frame_.PaintFrame();
}
