/*
 * Builds an owner-drawn popup menu from a SkinMenuModel and shows it with the skin's measuring and
 * drawing. Build copies the model and creates one menu item per model item, with command ID index
 * + 1 and the address of the copied item as its item data. Track subclasses the owner window while
 * the menu is open, so that WM_MEASUREITEM and WM_DRAWITEM reach ItemMessage. ItemMessage maps the
 * item data back to a model item through ItemOf and calls MeasurePopupMenuItem or DrawMenuItem.
 * Track returns the chosen model index, or -1.
 */
#include "skin/window/SkinMenuPopup.h"

#include "skin/window/MenuItemPaint.h"
#include "skin/window/SubclassLink.h"

namespace {

// Copies the fields that measuring and drawing share; selected keeps its default here and only the
// draw path sets it.
MenuItemDrawFacts DrawFacts(const SkinMenuItem& item, TImageList* images) {
    MenuItemDrawFacts f;
    f.caption = item.caption;
    f.shortcut = item.shortcut;
    f.enabled = item.enabled;
    f.checked = item.checked;
    f.defaultItem = item.defaultItem;
    f.imageIndex = item.imageIndex;
    f.images = images;
    return f;
}

} // namespace

TSkinMenuPopup::~TSkinMenuPopup() {
    if (menu_) DestroyMenu(menu_);
}

void TSkinMenuPopup::Build(const SkinMenuModel& model, TSkinData* skinData, TImageList* images) {
    // A second Build destroys the previous menu, so item data from that menu no longer resolves.
    // The items point into model_, which is assigned before any item is created.
    if (menu_) DestroyMenu(menu_);
    model_ = model;
    skinData_ = skinData;
    images_ = images;
    menu_ = CreatePopupMenu();
    for (std::size_t i = 0; i < model_.items.size(); ++i) {
        const SkinMenuItem& item = model_.items[i];
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_DATA;
        info.fType = MFT_OWNERDRAW;
        // IDs start at 1 because TrackPopupMenuEx with TPM_RETURNCMD returns 0 when nothing is
        // chosen. For example, the third item gets ID 3 and Track maps it back to index 2.
        info.wID = static_cast<UINT>(i + 1);
        info.fState = (item.enabled ? MFS_ENABLED : MFS_GRAYED) | (item.checked ? MFS_CHECKED : 0) |
                      (item.defaultItem ? MFS_DEFAULT : 0);
        // The item data is the address of the item inside model_, and it stays valid only until
        // model_ is assigned again.
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&model_.items[i]);
        InsertMenuItemW(menu_, static_cast<UINT>(i), TRUE, &info);
    }
}

// The linear search accepts only addresses of this popup's own items, so item messages for the
// owner's other menus get nullptr and are passed on.
const SkinMenuItem* TSkinMenuPopup::ItemOf(ULONG_PTR itemData) const {
    for (const SkinMenuItem& item : model_.items)
        if (reinterpret_cast<ULONG_PTR>(&item) == itemData) return &item;
    return nullptr;
}

bool TSkinMenuPopup::ItemMessage(UINT message, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        const SkinMenuItem* item = m->CtlType == ODT_MENU ? ItemOf(m->itemData) : nullptr;
        if (!item) return false;
        // A screen device context is used for measuring, because there is no menu window yet; it
        // is released right after.
        HDC dc = GetDC(nullptr);
        const MenuItemSize size = MeasurePopupMenuItem(skinData_, dc, DrawFacts(*item, images_));
        ReleaseDC(nullptr, dc);
        m->itemWidth = static_cast<UINT>(size.width);
        m->itemHeight = static_cast<UINT>(size.height);
        return true;
    }
    if (message == WM_DRAWITEM) {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        const SkinMenuItem* item = d->CtlType == ODT_MENU ? ItemOf(d->itemData) : nullptr;
        if (!item) return false;
        MenuItemDrawFacts facts = DrawFacts(*item, images_);
        // A disabled item is never drawn as selected, even when the system marks it ODS_SELECTED.
        facts.selected = (d->itemState & ODS_SELECTED) != 0 && item->enabled;
        DrawMenuItem(skinData_, d->hDC, d->rcItem, facts);
        return true;
    }
    return false;
}

int TSkinMenuPopup::Track(std::shared_ptr<TSkinMenuPopup> popup, HWND owner, int x, int y, UINT extraFlags) {
    // Returns -1 when there is no popup, no menu, an empty model, or an owner that is not a
    // window.
    if (!popup || !popup->menu_ || popup->model_.items.empty() || !IsWindow(owner)) return -1;
    const int count = static_cast<int>(popup->model_.items.size());
    // The item messages go to the owner: listen there for as long as the menu is open. The link goes by
    // itself when the owner is destroyed inside the menu loop. No notifications: the owner would take this
    // menu for one of its own (the caller has told the skin manager what it is).
    TSubclassLink listening;
    // The raw pointer is captured by the handler; the shared_ptr parameter keeps the popup alive
    // until Track returns.
    TSkinMenuPopup* self = popup.get();
    listening.Attach(owner, [&listening, self](TMessage& m) {
        if ((m.Msg == WM_MEASUREITEM || m.Msg == WM_DRAWITEM) && self->ItemMessage(m.Msg, m.LParam)) {
            m.Result = TRUE;
            return;
        }
        // Any other message, and any item message that ItemMessage declines, goes on to the
        // owner's previous handler.
        listening.CallNext(m);
    });
    const int chosen = static_cast<int>(TrackPopupMenuEx(popup->menu_,
                                                         TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON |
                                                             TPM_RETURNCMD | TPM_NONOTIFY | extraFlags,
                                                         x, y, owner, nullptr));
    listening.Detach();
    // For example, 0 (menu cancelled) gives -1, and 3 with five items gives index 2; a value above
    // count also gives -1.
    return chosen > 0 && chosen <= count ? chosen - 1 : -1;
}
