// The element builder over small definitions made for each case.
#include "SkinTestSupport.h"

#include "skin/data/SkinBitmapOps.h"
#include "skin/data/SkinKeys.h"
#include "skin/data/SkinRead.h"
#include "skin/data/WinSkinIni.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A loaded component over a package of the given bitmaps and definition text.
struct Built {
    // Owns the loaded component. The operators below reach its data so tests can write d->Field.
    StreamedSkinData skin;
    // Builds the package from the bitmaps plus the definition, then loads it with an empty name.
    explicit Built(std::vector<TPackEntry> entries, const std::string& ini)
        : skin("", Pack(std::move(entries), ini)) {}
    // Takes the entries by value and appends the definition as skin.ini, so the caller's list is
    // untouched.
    static std::vector<std::uint8_t> Pack(std::vector<TPackEntry> entries, const std::string& ini) {
        entries.push_back({"skin.ini", TextBytes(ini)});
        return MakePackage(entries);
    }
    TSkinData& operator*() { return *skin.data; }
    TSkinData* operator->() { return skin.data; }
};

TEST(Builder, CaptionButtonFramesByImageRatio) {
    Built d({{"wide.bmp", SolidBmp(96, 21)}, {"narrow.bmp", SolidBmp(57, 21)}, {"Mixed.BMP", SolidBmp(57, 21)}},
            "[ButtonWide]\nButtonImage=wide.bmp\nAction=1\n"
            "[ButtonNarrow]\nButtonImage=skins\\old\\narrow.bmp\nAction=2\n" // path cut at the last backslash
            "[ButtonExplicit]\nButtonImage=narrow.bmp\nframe=4\nAction=3\n"
            "[ButtonNoImage]\nAction=0\n"
            "[ButtonUpper]\nButtonImage=mixed.BMP\n" // extension must be exactly ".bmp"
            "[ButtonKeep]\nAction=-1\nVisibility=0\n"
            "[ButtonGone]\nAction=-1\n"); // Visibility defaults to -1: dropped
    // Seven button sections minus the dropped ButtonGone leave six, plus three MDI buttons added
    // because no MDI image exists.
    ASSERT_EQ(d->SysButtons.size(), 6u + 3u);
    const auto& b = d->SysButtons;
    // Section names come back upper-cased.
    EXPECT_EQ(b[0]->Name, "BUTTONWIDE");
    EXPECT_EQ(b[0]->FrameCount, 6);
    // The 57 × 21 image gives three frames where the 96 × 21 image gives six. The bitmap keeps its
    // full width.
    EXPECT_EQ(b[1]->FrameCount, 3);
    EXPECT_EQ(BitmapWidth(*b[1]->Bitmap), 57);
    EXPECT_EQ(b[2]->FrameCount, 4);
    EXPECT_FALSE(IsBitmapEmpty(*b[2]->Bitmap)); // an explicit frame skips the icon rule too
    // Without an image a button still reports six frames.
    EXPECT_EQ(b[3]->FrameCount, 6);
    // mixed.BMP fails the exact ".bmp" test, so the button gets an empty bitmap.
    EXPECT_TRUE(IsBitmapEmpty(*b[4]->Bitmap));
    EXPECT_EQ(b[5]->Name, "BUTTONKEEP");
    // Visibility=0 keeps the button, yet both its Visibility1 and CombineOp read -1.
    EXPECT_EQ(b[5]->Visibility1, -1);
    EXPECT_EQ(b[5]->CombineOp, -1);
    // No MDI image: three MDI buttons without images at XCoord 0.
    EXPECT_EQ(b[6]->Action, 7);
    EXPECT_TRUE(IsBitmapEmpty(*b[6]->Bitmap));
    EXPECT_EQ(b[6]->XCoord, 0);
}

// A skin without track sections still gets both track slots, each built from a small fixed bitmap
// with 3-pixel margins, no tiling and one frame.
TEST(Builder, BuiltInTracksWhenTheSkinHasNone) {
    Built d({}, "[Personality]\n");
    ASSERT_TRUE(d->Track);
    ASSERT_TRUE(d->TrackVert);
    EXPECT_EQ(d->Track->Name, "TRACK");
    EXPECT_EQ(d->TrackVert->Name, "TRACKVERT");
    for (TDataSkinObject* t : {d->Track.get(), d->TrackVert.get()}) {
        EXPECT_EQ(t->LeftWidth, 3);
        EXPECT_EQ(t->TopHeight, 3);
        EXPECT_EQ(t->RightWidth, 3);
        EXPECT_EQ(t->BottomHeight, 3);
        EXPECT_EQ(t->Tile, 0);
        EXPECT_EQ(t->FrameCount, 1);
    }
    const TSkinColor S = 0xC0C0C0, G = 0x808080, W = 0xFFFFFF;
    const TBitmap& track = *d->Track->Bitmap;
    ASSERT_EQ(BitmapWidth(track), 16);
    ASSERT_EQ(BitmapHeight(track), 4);
    // Only the first three pixels of each of the four rows are checked, plus a few right-edge
    // pixels below.
    const TSkinColor rowStarts[4][3] = {{S, S, G}, {S, S, W}, {G, S, W}, {S, S, W}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(BitmapPixel(track, x, y), rowStarts[y][x]) << x << "," << y;
    EXPECT_EQ(BitmapPixel(track, 13, 0), G);
    EXPECT_EQ(BitmapPixel(track, 14, 0), W);
    EXPECT_EQ(BitmapPixel(track, 15, 3), W);
    const TBitmap& vert = *d->TrackVert->Bitmap;
    ASSERT_EQ(BitmapWidth(vert), 4);
    ASSERT_EQ(BitmapHeight(vert), 16);
    // The vertical track is checked pixel for pixel, all 16 rows of 4.
    const TSkinColor rows[16][4] = {{S, S, G, S}, {S, S, S, S}, {G, W, W, W}, {G, W, W, W}, {G, W, W, W},
                                    {G, W, W, W}, {G, W, W, W}, {G, W, W, W}, {G, W, W, W}, {G, W, W, W},
                                    {G, W, W, W}, {G, W, W, W}, {G, W, W, W}, {G, W, W, W}, {W, W, W, W},
                                    {W, W, W, W}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(BitmapPixel(vert, x, y), rows[y][x]) << x << "," << y;
}

// A definition with a non-.bmp image and a section without an Image key. Records exist only where
// a key has a value. Always-built slots (ComboArrow, Title, ToolbarBack) still exist, and colours
// fall back to system values.
TEST(Builder, MissingSectionsLeaveSlotsEmptyAndColoursSystem) {
    Built d({{"tga.bmp", SolidBmp(4, 4)}}, "[Scrollbar]\nImage=arrows.tga\n[HorzScroll]\n");
    EXPECT_FALSE(d->IsEmpty);
    ASSERT_TRUE(d->ScrollBar);                    // the key has a value: a record...
    EXPECT_FALSE(d->ScrollBar->HasImage());       // ...but not a ".bmp": no image
    // ScrollBar takes 23 frames even without an image.
    EXPECT_EQ(d->ScrollBar->FrameCount, 23);
    EXPECT_FALSE(d->HorzScroll);                  // no "Image" key
    EXPECT_FALSE(d->MenuBar);
    EXPECT_FALSE(d->ComboButton);
    EXPECT_FALSE(d->ComboArrow->HasImage());
    EXPECT_EQ(d->SkinColors.Menubar, clBtnFace);
    EXPECT_EQ(d->SkinColors.WindowText, clWindowText);
    EXPECT_EQ(d->BorderColor(), clBtnFace);       // no top border image
    EXPECT_TRUE(d->Palette.empty());
    // Custom colours default to white.
    EXPECT_EQ(d->CustomColors[0], clWhite);
    // The title keeps defaults: font height 14 and no active text colour.
    EXPECT_EQ(d->Title->FontHeight, 14);
    EXPECT_EQ(d->Title->ActiveTextColor, NoColor);
    EXPECT_EQ(d->ToolbarBack->FrameCount, 1);
}

TEST(Builder, TabPaneMarginsAndTileClamps) {
    Built d({{"p.bmp", SolidBmp(20, 20)}},
            "[Tab.Pane]\nImage=p.bmp\nLeftWidth=5\nTopHeight=9\nRightWidth=4\nBottomHeight=1\n"
            "[GroupBoxEdge]\nImage=p.bmp\nTile=2\n"
            "[Progress]\nBitmap=p.bmp\nTile=7\nStyle=1\n"
            "[Personality]\nTop=p.bmp\nTopStretch=3\nTopFrame=4\nmenuBar=p.bmp\nTileMenu=5\n"
            "[Headerbar]\nImage=p.bmp\nFrame=2\n");
    const TDataSkinObject& pane = *d->TabPane;
    // LeftWidth 5 and TopHeight 9 both read back as 4, while RightWidth 4 and BottomHeight 1 are
    // kept as given.
    EXPECT_EQ(pane.LeftWidth, 4);
    EXPECT_EQ(pane.TopHeight, 4);
    EXPECT_EQ(pane.RightWidth, 4);
    EXPECT_EQ(pane.BottomHeight, 1);
    // Tile=2 becomes 0 for the group box edge, whereas Tile=7 becomes 1 for the progress bar.
    EXPECT_EQ(d->GroupBoxEdge->Tile, 0);
    EXPECT_EQ(d->Progress->Tile, 1);
    EXPECT_EQ(d->Progress->FrameCount, 1); // Style not 0
    // From the Personality keys: TopStretch=3 gives Tile 1, TopFrame=4 gives four frames, and
    // Trans ends up 1.
    EXPECT_EQ(d->BorderTop->Tile, 1);
    EXPECT_EQ(d->BorderTop->FrameCount, 4);
    EXPECT_EQ(d->BorderTop->Trans, 1);
    // TileMenu=5 reads as tiling 1. The menu bar record takes the Personality section's name.
    EXPECT_EQ(d->MenuBar->Tile, 1);
    EXPECT_EQ(d->MenuBar->LeftWidth, 1);
    EXPECT_EQ(d->MenuBar->Name, "Personality");
    EXPECT_EQ(d->HeaderBar->FrameCount, 2); // its "Frame" key was not 0
    // The border colour is a pixel of the top border at (6, 20 / 4 / 3), which is 1 in integer
    // division.
    EXPECT_EQ(d->BorderColor(), BitmapPixel(*d->BorderTop->Bitmap, 6, 20 / 4 / 3));
}

TEST(Builder, SunkEdgeWithoutComboButtonBuildsNoComboImages) {
    Built d({{"s.bmp", SolidBmp(40, 21)}}, "[SunkEdge]\nImage=s.bmp\nLeftWidth=3\n");
    ASSERT_TRUE(d->SunkEdge);
    // Without a ComboButton section the sunk edge's bitmap keeps its 40-pixel width.
    EXPECT_EQ(BitmapWidth(*d->SunkEdge->Bitmap), 40); // untouched
    EXPECT_EQ(d->SunkEdge->LeftWidth, 3);
    EXPECT_FALSE(d->ComboArrow->HasImage());
}

TEST(Builder, ComboArrowFromButtonAloneReplacesMagenta) {
    Built d({{"c.bmp", SolidBmp(68, 17, clMagenta)}},
            "[Colours]\nButtonFace=10 20 30\n[ComboButton]\nImage=c.bmp\n");
    // A ComboButton alone is enough to build the combo arrow.
    ASSERT_TRUE(d->ComboArrow->HasImage());
    // 68 pixels give four frames, matching 17 × 4 in the hostile test.
    EXPECT_EQ(d->ComboArrow->FrameCount, 4);
    // The all-magenta source shows up as the ButtonFace colour from [Colours].
    EXPECT_EQ(BitmapPixel(*d->ComboArrow->Bitmap, 5, 5), MakeRGB(10, 20, 30));
    // The button's own mirror is a 24-bit copy.
    EXPECT_EQ(BitmapWidth(*d->ComboButton->Bitmap2), 68);
}

TEST(Builder, ReloadReplacesRecordsAndReusesBuiltSlots) {
    Built d({{"s.bmp", SolidBmp(40, 21)}}, "[SunkEdge]\nImage=s.bmp\n");
    // Pointers to always-built slots are kept to check that a reload reuses the same objects.
    TDataSkinObject* arrow = d->ComboArrow.get();
    TDataSkinObject* toolbar = d->ToolbarBack.get();
    TDataSkinBorder* top = d->BorderTop.get();
    const auto other = Built::Pack({}, "[Colours]\nButtonFace=1 2 3\n");
    // Clearing and rewriting the stream swaps in a package with only a [Colours] section before
    // LoadSkin reads it again.
    d->PackageStream().Clear();
    d->PackageStream().WriteBuffer(other.data(), static_cast<std::int64_t>(other.size()));
    ASSERT_TRUE(d->LoadSkin());
    // Records the new skin lacks are dropped, not carried over.
    EXPECT_FALSE(d->SunkEdge); // missing from the new skin
    EXPECT_EQ(d->ComboArrow.get(), arrow);
    EXPECT_EQ(d->ToolbarBack.get(), toolbar);
    EXPECT_EQ(d->BorderTop.get(), top);
    // The new package's colours take effect on reload.
    EXPECT_EQ(d->SkinColors.ButtonFace, MakeRGB(1, 2, 3));
}

} // namespace

namespace {

TEST(Builder, HostileValuesBuildWithoutHarm) {
    std::vector<std::uint8_t> garbage = SolidBmp(8, 8);
    // Cut to 30 bytes: the file's start survives and the rest is missing.
    garbage.resize(30); // a bitmap file cut short
    Built d({{"tiny.bmp", SolidBmp(3, 2)}, {"narrow.bmp", SolidBmp(8, 4)}, {"bad.bmp", garbage},
             {"huge.bmp", SolidBmp(4000, 2)}},
            "[MDICONTROLS]\nImage=narrow.bmp\n"                  // narrower than 12 cells
            "[SunkEdge]\nImage=tiny.bmp\nLeftWidth=-20\nTopHeight=100\nTrans=1\n"
            "[ComboButton]\nImage=tiny.bmp\nRightWidth=99999999\n"
            "[ExtraImages]\nImage=bad.bmp\n"
            "[Scrollbar]\nImage=bad.bmp\n"
            "[Personality]\nTop=huge.bmp\nTopFrame=0\nLeft=bad.bmp\nLeftFrame=-4\n"
            "[HorzScrollThumb]\nImage=tiny.bmp\nFrameCount=0\n"
            "[Colours]\nButtonFace=999999999999 -1 x\n"
            "[ButtonOdd]\nButtonImage=huge.bmp\nframe=0\nAction=0x7FFFFFFF\n");
    EXPECT_FALSE(d->IsEmpty);
    const auto& mdi = d->SysButtons;
    // ButtonOdd plus the three MDI buttons.
    ASSERT_EQ(mdi.size(), 4u);
    // frame=0 on a 4000 × 2 image still gives six frames.
    EXPECT_EQ(mdi[0]->FrameCount, 6); // 4000 x 2: wide
    for (int i = 0; i < 3; ++i) {
        // 8 pixels over 12 cells is 0 per cell in integer division. The XCoords still read 12, 8
        // and 4, and each button's bitmap is empty.
        EXPECT_EQ(mdi[1 + i]->XCoord, 4 * (3 - i)); // cells of 0 pixels
        EXPECT_TRUE(IsBitmapEmpty(*mdi[1 + i]->Bitmap));
    }
    EXPECT_FALSE(d->ScrollBar->HasImage()); // the damaged file gives no image
    // The combo button bitmap comes out 200 wide from a 3 × 2 image with a huge RightWidth.
    EXPECT_EQ(BitmapWidth(*d->ComboButton->Bitmap), 200);
    // FrameCount=0 is kept as 0, as is TopFrame=0 on the top border.
    EXPECT_EQ(d->HorzScrollThumb->FrameCount, 0);
    EXPECT_EQ(d->BorderTop->FrameCount, 0);
    EXPECT_EQ(d->BorderColor(), BitmapPixel(*d->BorderTop->Bitmap, 4000 / 3, 0)); // frame count 0 read as 1
    // 999999999999 is 0xE8D4A50FFF, so its low byte gives 255. -1 reads as 1 and the non-number x
    // reads as 0.
    EXPECT_EQ(d->SkinColors.ButtonFace, MakeRGB(999999999999ULL % 256, 1, 0));
    // The combo arrow still has its four 17-pixel frames.
    EXPECT_EQ(BitmapWidth(*d->ComboArrow->Bitmap), 17 * 4);
}

} // namespace

// The key rules that skinpack check and the authors' tables are made from (skin/data/SkinKeys) know every
// key the builder looks up when it builds the stored skin, which has every element.
TEST(Builder, EveryKeyItReadsIsInTheKeyRules) {
    // Loads the stored skin, which has every element, so that a rebuild touches every key the
    // builder reads.
    StreamedSkinData skin("", StoredSkinPackage());
    ASSERT_TRUE(skin.data);
    TSkinReader reader;
    ASSERT_TRUE(reader.LoadPackage(StoredSkinPackage()));
    std::vector<std::uint8_t> definition;
    std::string name;
    // The package is read a second time just to get the raw definition text to feed the observed
    // reader.
    ASSERT_TRUE(reader.FindEntry(".ini", definition, name));
    TQuickIni ini;
    ini.LoadFromStream(&definition, 0);
    std::set<std::pair<std::string, std::string>> reads;
    // Records every section and key pair the builder asks for, whether or not the definition holds
    // it.
    ini.SetReadObserver([&](const std::string& s, const std::string& k) { reads.emplace(s, k); });
    // Rebuilding the already-loaded data runs every lookup through the observing reader.
    skin.data->BuildElements(ini, reader);
    // Guards against a rebuild that read almost nothing, which would pass the loop below
    // vacuously.
    ASSERT_GT(reads.size(), 200u);
    for (const auto& [section, key] : reads) {
        if (key == "****") continue; // the combo button's second image: a key no definition can hold
        // Each section read must have a rule, and each key read must be listed under that rule.
        const TSkinSectionRule* rule = FindSkinSection(section);
        ASSERT_NE(rule, nullptr) << "[" << section << "]";
        EXPECT_NE(FindSkinKey(*rule, key), nullptr) << "[" << section << "] " << key;
    }
}
