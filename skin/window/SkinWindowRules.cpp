/*
 * Implements the skin manager's window decisions as checks over plain values. Case-blind
 * comparisons go through LowerAscii, and the style bits are local copies of the system's
 * constants, so no system header is needed.
 */
#include "skin/window/SkinWindowRules.h"

#include "skin/data/AsciiCase.h"

namespace {
constexpr std::uint32_t WsChild = 0x40000000;
constexpr std::uint32_t WsExMdiChild = 0x40;
constexpr std::uint32_t DsSetForeground = 0x200;
// TSkinControlType members.
constexpr int xcMainMenu = 0, xcPopupMenu = 1, xcMenuItem = 2, xcSystemMenu = 20;
// Bit `member` of `set`: for example, Has(0b10, 1) is true and Has(0b10, 0) is false.
constexpr bool Has(std::uint32_t set, int member) { return (set >> member) & 1u; }
} // namespace

bool IsPlainChild(std::uint32_t style, std::uint32_t exStyle, const std::string& parentClassName) {
    return (style & WsChild) && !(exStyle & WsExMdiChild) && LowerAscii(parentClassName) != "mdiclient";
}

int SkinWindowRefusal(const TSkinWindowFacts& f) {
    // The tests run in the header's order and the first failure wins. With applyingAll set, a
    // plain child passes this test and goes on to the next one.
    if (!f.applyingAll && IsPlainChild(f.style, f.exStyle, f.parentClassName)) return 5;
    if (!f.hasFrameworkObject && !f.sameModule && f.className != "#32770") return 6;
    // A zero width or height refuses the window unless it is an MDI child, so a 0×0 MDI child can
    // still be skinned.
    if (f.width * f.height == 0 && !(f.exStyle & WsExMdiChild)) return 7;
    if (f.hasFrameworkObject && f.frameworkTag == 99) return 8;
    if (f.className.find("TcxPopupEditPopupWindow") != std::string::npos || f.className == "TApplication") return 9;
    return 0;
}

bool CanSkinWindowBeforeQuery(bool hasMainSkinData, bool previewOption, const std::string& className,
                              std::uint32_t style) {
    if (!hasMainSkinData) return true;
    // The "preview" match is case-blind, while the "#32770" test below compares exactly.
    if (!previewOption && LowerAscii(className).find("preview") != std::string::npos) return false;
    if (className == "#32770" && (style & DsSetForeground)) return false;
    return true;
}

int SelectSkinDataIndex(const std::vector<TSkinDataFacts>& registered, const std::string& className) {
    constexpr int sfMainform = 0, sfOnlyThisForm = 1, sfDialog = 2;
    const int n = int(registered.size());
    // Each pass scans from the last registered component back to the first, so the latest
    // registration of a kind wins.
    for (int i = n - 1; i >= 0; --i)
        if (registered[size_t(i)].formType == sfOnlyThisForm && registered[size_t(i)].ownerIsThisWindow) return i;
    const std::string lower = LowerAscii(className);
    if (lower == "tmessageform" || lower == "#32770")
        for (int i = n - 1; i >= 0; --i)
            if (registered[size_t(i)].formType == sfDialog) return i;
    for (int i = n - 1; i >= 0; --i)
        if (registered[size_t(i)].formType == sfMainform) return i;
    // With no match of any kind, the first component serves; -1 comes back only when none is
    // registered.
    return n > 0 ? 0 : -1;
}

bool PopupKindAllowed(int popupKind, std::uint32_t skinControls) {
    switch (popupKind) {
    case 0: return Has(skinControls, xcPopupMenu);
    // Either of two members allows kind 1, so a window menu is skinned when either one is in the
    // set.
    case 1: return Has(skinControls, xcMainMenu) || Has(skinControls, xcMenuItem);
    case 2: return Has(skinControls, xcSystemMenu);
    default: return false;
    }
}
