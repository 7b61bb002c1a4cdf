// Switching the main skin at run time, as the program does it (SkinFile or a package from memory): every
// skinned window takes the new skin. Its own program, because it drives the one skin manager from the start.
#include "CaptionTestSupport.h"

#include "runtime/FormReader.h"
#include "runtime/Forms.h"
#include "runtime/Frames.h"
#include "runtime/Menus.h"
#include "skin/window/ElementPaint.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pumps until the condition holds or three seconds have passed.
template <class F> bool PumpUntil(F condition) {
    const DWORD start = GetTickCount();
    while (!condition() && GetTickCount() - start < 3000) Pump(20);
    return condition();
}

// The screen pixel of the button's first frame at a point where its strip is opaque, against that strip.
void ExpectNormalFrameDrawn(const SkinnedWindow& w, const TWinSysButton* b) {
    const int width = b->Rect.right - b->Rect.left, height = b->Rect.bottom - b->Rect.top;
    for (int dy = height / 2; dy < height; ++dy) {
        const COLORREF expected = StripPixel(b, 1, width / 2, dy);
        if (expected == SkinKeyColour) continue;
        EXPECT_EQ(w.ScreenPixel(b, width / 2, dy), expected) << "at " << width / 2 << "," << dy;
        return;
    }
    ADD_FAILURE() << "no opaque pixel in the button's middle column";
}

SIZE NonClientSize(HWND window) {
    RECT w{}, c{};
    GetWindowRect(window, &w);
    GetClientRect(window, &c);
    return {(w.right - w.left) - c.right, (w.bottom - w.top) - c.bottom};
}

// Another form streamed with a skin data component of its own: it loads after the main window is running.
// Loading it must leave the manager able to re-apply a skin change of the main component.
TEST(SkinSwitch, AfterAnotherFormsComponentLoadedEveryWindowTakesTheNewSkin) {
    SkinnedWindow w;
    ASSERT_NE(w.painter, nullptr);
    TSkinData::StaticClassInfo();
    TForm second(nullptr);
    ReadComponentFromText(&second, "object SecondForm: TForm\n  object OwnSkin: TSkinData\n"
                                   "    SkinFormtype = sfOnlyThisForm\n  end\nend\n");
    ASSERT_NE(second.FindComponent("OwnSkin"), nullptr);

    TSkinData* skin = StoredSkin();
    int changed = 0;
    skin->OnSkinChanged = [&](TObject*) { ++changed; };
    const std::vector<std::uint8_t> stored = StoredSkinPackage();
    const struct {
        const char* how;
        std::function<void()> load;
    } switches[] = {
        {"SkinFile", [&] { skin->SetSkinFile(GRV_SECOND_SKIN_FILE); }},
        {"LoadPackage", [&] { skin->LoadPackage(stored); }},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.how);
        const std::string before = skin->SkinName;
        changed = 0;
        MouseTo(w.InClient());
        s.load();
        ASSERT_NE(skin->SkinName, before) << "the other skin is loaded";
        EXPECT_TRUE(PumpUntil([&] { return changed > 0; })) << "OnSkinChanged fires";
        Pump(300);
        EXPECT_EQ(changed, 1);
        // The frame follows the new skin's borders, and its caption buttons are there, drawn from its strips.
        const SIZE nc = NonClientSize(w.handle);
        EXPECT_EQ(nc.cx, FrameExtent(skin->BorderLeft->Bitmap->Width(), skin->BorderLeft->FrameCount) +
                             FrameExtent(skin->BorderRight->Bitmap->Width(), skin->BorderRight->FrameCount));
        EXPECT_EQ(nc.cy,
                  FrameExtent(skin->BorderTop->Bitmap->Height(), skin->BorderTop->FrameCount) +
                      FrameExtent(skin->BorderBottom->Bitmap->Height(), skin->BorderBottom->FrameCount));
        for (int action : {0, 1, 2}) {
            SCOPED_TRACE(action);
            const TWinSysButton* button = w.Button(action);
            ASSERT_NE(button, nullptr) << "close, maximize and minimize are back";
            ExpectNormalFrameDrawn(w, button);
        }
    }
    skin->OnSkinChanged = nullptr;
}

} // namespace
