// Tab controls and headers under a skin that has no Tabs or HeaderBar element keep the system's look: each
// skinned control shows exactly what an unskinned twin beside it shows, also after a switch to such a skin.
#include "ChoiceTestSupport.h"

#include "SkinTestSupport.h"
#include "runtime/TabCtrls.h"
#include "skin/controls/SkinPanels.h"
#include "skin/controls/SkinTabs.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// How the skin lacks the tab and header elements: from the start, or from a switch on (the sections gone,
// or only their images).
enum class Lack { FromTheStart, SectionsGo, ImagesGo };

// Each case gets its own StreamedSkinData from the stored package, so dropping elements here
// leaves the shared StoredSkin untouched; Drop removes both the Tabs and the HeaderBar elements in
// one of two ways.
struct Skin {
    StreamedSkinData data{"", StoredSkinPackage()};
    void Drop(Lack lack) {
        TSkinData& d = *data.data;
        // ImagesGo keeps both element objects but sizes their bitmaps to 0 x 0, so the element
        // still exists with no image; the other lacks reset the pointers so the sections are gone.
        if (lack == Lack::ImagesGo) {
            d.Tabs->Bitmap->SetSize(0, 0);
            d.HeaderBar->Bitmap->SetSize(0, 0);
            return;
        }
        d.Tabs.reset();
        d.HeaderBar.reset();
    }
};

HWND RawTabs(HWND parent, int x) {
    // Twin and subject differ only in x, so both are 200 x 90 and their pixel captures line up
    // index by index.
    HWND h = CreateWindowW(WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, 10, 200, 90,
                           parent, nullptr, nullptr, nullptr);
    SendMessageW(h, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (const wchar_t* text : {L"One", L"Two", L"Three"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(text);
        // Each item is inserted at the current item count, so the tabs keep the order One, Two,
        // Three.
        SendMessageW(h, TCM_INSERTITEMW, SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), LPARAM(&item));
    }
    return h;
}

// A report list view's header.
HWND RawHeader(HWND parent, int x) {
    HWND view = CreateWindowW(WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, x, 120, 200,
                              90, parent, nullptr, nullptr, nullptr);
    SendMessageW(view, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    const wchar_t* titles[] = {L"Name", L"Size"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 80;
        column.pszText = const_cast<wchar_t*>(titles[i]);
        SendMessageW(view, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column));
    }
    // The header is a child the list view creates; its handle, not the view's, is what the painter
    // attaches to and what gets captured.
    return reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
}

// Built through the runtime rather than raw messages, so this case attaches its painter by control
// instead of by window handle.
TPageControl* Pages(TForm* form, int x) {
    auto* pages = new TPageControl(form);
    pages->SetBounds(x, 220, 200, 90);
    pages->SetParent(form);
    for (const char* caption : {"One", "Two"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    return pages;
}

} // namespace

TEST(SystemLook, ControlsWithoutTheirElementShowTheSystemsLook) {
    struct Case {
        const char* what;
        Lack lack;
        std::function<HWND(TForm*, int)> make;
        std::function<TSkinControl*(TForm*)> attach; // a painter by window handle; none: by control
    };
    auto tabs = [](TForm* f, int x) { return RawTabs(f->Handle(), x); };
    auto header = [](TForm* f, int x) { return RawHeader(f->Handle(), x); };
    // Both factories are cast to the common base so they fit the same std::function type in Case.
    auto tabsPainter = [](TForm* form) { return static_cast<TSkinControl*>(new TSkinTab(form)); };
    auto headerPainter = [](TForm* form) { return static_cast<TSkinControl*>(new TSkinHeader(form)); };
    const Case cases[] = {
        {"raw tab control", Lack::FromTheStart, tabs, tabsPainter},
        {"list view header", Lack::FromTheStart, header, headerPainter},
        {"page control", Lack::FromTheStart, [](TForm* f, int x) { return Pages(f, x)->Handle(); }, nullptr},
        {"raw tab control, switched to a skin without the section", Lack::SectionsGo, tabs, tabsPainter},
        {"list view header, switched to a skin without the section", Lack::SectionsGo, header, headerPainter},
        {"raw tab control, switched to a skin without the image", Lack::ImagesGo, tabs, tabsPainter},
        {"list view header, switched to a skin without the image", Lack::ImagesGo, header, headerPainter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh skin per case keeps one case's dropped elements from carrying into the next.
        Skin skin;
        const bool switched = c.lack != Lack::FromTheStart;
        // Only FromTheStart drops before attaching; the switched cases attach under the full skin
        // and drop later.
        if (!switched) skin.Drop(c.lack);
        TCanvas canvas;
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(40, 40, 480, 360);
        form->Show();
        const HWND twin = c.make(form.get(), 10);
        const HWND subject = c.make(form.get(), 250);
        TSkinControl* painter = nullptr;
        if (c.attach) {
            painter = c.attach(form.get());
            painter->AttachWindow(subject, skin.data.data, nullptr, &canvas);
        } else {
            // FindControl maps the page control's handle back to its runtime object, which the tab
            // painter is built on.
            auto* pages = dynamic_cast<TPageControl*>(FindControl(subject));
            ASSERT_NE(pages, nullptr);
            painter = new TSkinTab(pages);
            painter->AttachControl(nullptr, skin.data.data, false, &canvas);
        }
        ParkMouse();
        Pump();
        if (switched) {
            // Checking that the full skin first paints the subject differently from the twin keeps
            // the final comparison from passing when nothing was skinned at all.
            ASSERT_NE(ReadWindowPixels(subject).pixels, ReadWindowPixels(twin).pixels)
                << "the whole skin draws";
            skin.Drop(c.lack);
            // SkinChanged is what makes the painter take the dropped elements into account;
            // without it the old drawing would stay.
            painter->SkinChanged();
            Pump();
        }
        const ScreenPixels want = ReadWindowPixels(twin), got = ReadWindowPixels(subject);
        std::set<std::uint32_t> colours(want.pixels.begin(), want.pixels.end());
        // More than two colours shows the twin really holds the system's drawing and not a blank
        // area.
        ASSERT_GT(colours.size(), 2u) << "the system draws the twin";
        int differing = 0;
        for (std::size_t i = 0; i < want.pixels.size(); ++i)
            differing += got.pixels[i] != want.pixels[i];
        EXPECT_EQ(differing, 0) << "of " << want.pixels.size() << " pixels";
        if (c.attach) delete painter; // by window handle: not owned by the control
    }
}
