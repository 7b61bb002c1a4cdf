/*
 * Reads the skin's colour sections into colour values and maps system text colours to the skin's
 * own. ReadSkinColors takes each [Colours] key with a system colour as fallback. ReadPalette
 * builds the list that the elements' colour index keys point into, and ReadCustomColors fills the
 * colour dialog entries. SkinTextColour and FieldTextColour translate colours through the table
 * ReadSkinColors returned.
 */
#include "skin/data/SkinColorTable.h"

#include "skin/data/AsciiCase.h"
#include "skin/data/SkinBuildRules.h"
#include "skin/data/WinSkinIni.h"

namespace {

// Reads the key's text from [Colours] and leaves parsing and the fallback to ParseColor.
TSkinColor ReadColor(const TQuickIni& ini, const char* key, TSkinColor defaultColor) {
    return ParseColor(ini.ReadString("Colours", key, ""), defaultColor);
}

} // namespace

TSkinColors ReadSkinColors(const TQuickIni& ini) {
    TSkinColors c;
    c.WindowText = ReadColor(ini, "WindowText", clWindowText);
    c.ButtonFace = ReadColor(ini, "ButtonFace", clBtnFace);
    c.Scrollbar = ReadColor(ini, "Scrollbar", clScrollBar);
    c.HilightText = ReadColor(ini, "HilightText", clHighlightText);
    c.Hilight = ReadColor(ini, "Hilight", clHighlight);
    // Falls back to the skin's own ButtonFace, not a system colour, so it must follow the
    // ButtonFace line.
    c.Menubar = ReadColor(ini, "Menubar", c.ButtonFace);
    c.Menu = ReadColor(ini, "Menu", clMenu);
    c.MenuText = ReadColor(ini, "MenuText", clMenuText);
    c.ButtonText = ReadColor(ini, "ButtonText", clBtnText);
    c.ButtonHilight = ReadColor(ini, "ButtonHilight", clBtnHighlight);
    c.Buttonlight = ReadColor(ini, "Buttonlight", clBtnHighlight);
    c.ButtonShadow = ReadColor(ini, "ButtonShadow", clBtnShadow);
    c.ButtonDkShadow = ReadColor(ini, "ButtonDkShadow", cl3DDkShadow);
    c.MenuBarText = ReadColor(ini, "MenuBarText", clMenuText);
    c.TitleTextActive = ReadColor(ini, "TitleTextActive", clCaptionText);
    c.TitleTextNoActive = ReadColor(ini, "TitleTextNoActive", clInactiveCaptionText);
    return c;
}

TSkinColor SkinTextColour(const TSkinColors& colours, TSkinColor colour) {
    switch (colour) {
    case clWindowText: return colours.WindowText;
    case clBtnText: return colours.ButtonText;
    case clMenuText: return colours.MenuText;
    case clHighlightText: return colours.HilightText;
    case clCaptionText: return colours.TitleTextActive;
    case clInactiveCaptionText: return colours.TitleTextNoActive;
    default: return colour;
    }
}

// Only a clWindow field with a non-system font colour is changed. A font colour equal to the
// skin's window text or button text becomes clWindowText; any other font colour is returned as
// given.
TSkinColor FieldTextColour(const TSkinColors& colours, TSkinColor fieldColour, TSkinColor fontColour) {
    if (fieldColour != clWindow || IsSystemColor(fontColour)) return fontColour;
    const bool fromSkin = fontColour == SkinTextColour(colours, clWindowText) ||
                          fontColour == SkinTextColour(colours, clBtnText);
    return fromSkin ? clWindowText : fontColour;
}

// Palette order is the order of sectionNames. Given [Colours], [Colour0] and [ColourRed],
// [Colours] is skipped, Colour0 gets index 0 and ColourRed index 1. A name such as COLOURSX still
// counts, since only COLOURS itself is excluded.
std::vector<TSkinColor> ReadPalette(const TQuickIni& ini, const std::vector<std::string>& sectionNames) {
    std::vector<TSkinColor> palette;
    for (const std::string& name : sectionNames) {
        const std::string upper = UpperAscii(name);
        if (upper.rfind("COLOUR", 0) != 0 || upper == "COLOURS") continue;
        palette.push_back(ParseColor(ini.ReadString(name, "color", ""), clWindowText));
    }
    return palette;
}

TCustomColors ReadCustomColors(const TQuickIni& ini) {
    TCustomColors colors;
    for (int i = 0; i < CustomColorCount; ++i)
        colors[i] = ParseColor(ini.ReadString("Customcolors", "Color" + std::to_string(i), ""), clWhite);
    return colors;
}

// colour is left as it was unless all three components are present and non-negative. R=255 with
// G=-1 changes nothing.
void ReadRGB(const TQuickIni& ini, const std::string& section, const std::string& stem, TSkinColor& colour) {
    const int red = ini.ReadInteger(section, stem + "R", -1);
    const int green = ini.ReadInteger(section, stem + "G", -1);
    const int blue = ini.ReadInteger(section, stem + "B", -1);
    if (red >= 0 && green >= 0 && blue >= 0) colour = MakeRGB(red, green, blue);
}
