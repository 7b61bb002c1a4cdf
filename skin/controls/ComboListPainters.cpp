// The seam between the combo-box painter and the painters of its list windows (the scroll-bar family).
#include "skin/controls/SkinEdits.h"
#include "skin/controls/SkinScrollbars.h"

// The drop-down list gets its bar drawn into its frame; the always-visible list of a simple combo box gets
// bar windows laid over its scroll bars. The combo box's painter owns the list's painter, so the form's
// painter list (which owns what it holds) does not get it.
TSkinControl* CreateComboListPainter(TComponent* owner, HWND list, bool dropDown, TSkinData* skinData,
                                     TWinSkinForm*) {
    if (!list) return nullptr;
    TSkinControl* painter = dropDown ? static_cast<TSkinControl*>(new TComboxScrollBar(owner))
                                     : static_cast<TSkinControl*>(new TSkinScrollbarH(owner));
    painter->AttachWindow(list, skinData, nullptr, nullptr);
    return painter;
}
