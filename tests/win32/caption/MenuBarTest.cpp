// The skinned menu bar on a framework form: opened by mouse, Alt+letter and F10, walked with the arrow keys
// inside the system's menu loop (driven from timers), clicks reaching the items, menu changes picked up,
// the window destroyed with its menu open, and GDI objects over many openings.
#include "MenuTestSupport.h"

#include "runtime/BarCtrls.h"
#include "runtime/Forms.h"
#include "runtime/StdCtrls.h"
#include "runtime/Menus.h"
#include "skin/window/CaptionButtonRules.h"
#include "skin/window/WinSkinForm.h"
#include "skin/window/WinSkinMenu.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// This is MN_GETHMENU, defined locally: sent to an open menu window, it returns the HMENU that
// window shows.
constexpr UINT MN_GETHMENU_ = 0x01E1;

// Bar items by index: 0 File, 1 Edit, 2 Help and 3 About, which has no sub-menu. The tool bar has
// its own menu, and PopupMenu1 serves as the form's context menu.
const char* const MenuFormText = R"(object MenuTestForm: TForm
  Left = 120
  Top = 120
  BorderStyle = bsSizeable
  Caption = 'Menu bar'
  ClientHeight = 180
  ClientWidth = 360
  Menu = MainMenu1
  PopupMenu = PopupMenu1
  object Entry: TEdit
    Left = 8
    Top = 40
    Width = 120
    Height = 21
    TabOrder = 0
  end
  object Tools: TToolBar
    Left = 0
    Top = 0
    Width = 360
    Height = 26
    Menu = ToolMenu
  end
  object ToolMenu: TMainMenu
    object ToolsMenu: TMenuItem
      Caption = '&Tools'
      object ToolsOptions: TMenuItem
        Caption = '&Options'
      end
    end
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object FileOpen: TMenuItem
        Caption = '&Open'
        ShortCut = 16463
      end
      object FileLine: TMenuItem
        Caption = '-'
      end
      object FileRecent: TMenuItem
        Caption = '&Recent'
        object Recent1: TMenuItem
          Caption = 'One'
        end
      end
    end
    object EditMenu: TMenuItem
      Caption = '&Edit'
      object EditCopy: TMenuItem
        Caption = '&Copy'
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object HelpContents: TMenuItem
        Caption = '&Contents'
      end
    end
    object AboutItem: TMenuItem
      Caption = '&About'
    end
  end
  object PopupMenu1: TPopupMenu
    object PopupRefresh: TMenuItem
      Caption = '&Refresh'
    end
  end
end
)";

// A framework form with a main menu, skinned by the stored skin.
class MenuForm {
public:
    // With mainForm set, the form is made through Application->CreateForm, which makes it the
    // application's main form. Otherwise it is a plain owned form.
    explicit MenuForm(bool mainForm = false) {
        StoredSkin();
        form = mainForm ? Application->CreateForm<TForm>() : new TForm(Application);
        form->ReadFromText(MenuFormText);
        form->Show();
        SetForegroundWindow(form->Handle());
        // This waits up to 3 seconds until the painter is skinned and active and has built its
        // menu bar. The tests index that bar right away.
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 3000) {
            Pump(20);
            TWinSkinForm* p = Painter();
            if (p && p->SkinState == fsSkinned && p->Active && p->MenuBar) break;
        }
        // This extra pump lets the first paint of the skinned frame finish before any pixels are
        // read.
        Pump(200);
    }
    ~MenuForm() {
        // Deleting the form destroys its window. The pump then lets the painter's teardown
        // messages run before the next test.
        delete form;
        Pump(50);
    }
    MenuForm(const MenuForm&) = delete;
    MenuForm& operator=(const MenuForm&) = delete;

    HWND Handle() const { return form->Handle(); }
    TWinSkinForm* Painter() const { return FramePainterOf(form->Handle()); }
    // Item and Menu return nullptr when no component has the name or it is of another kind.
    TMenuItem* Item(const char* name) const { return dynamic_cast<TMenuItem*>(form->FindComponent(name)); }
    TMenu* Menu(const char* name) const { return dynamic_cast<TMenu*>(form->FindComponent(name)); }
    // A screen point inside bar item `index`.
    POINT OnBarItem(int index) const {
        // The item's Rect is in window coordinates, so it is offset by the window's screen origin.
        // With a window left of 120 and an item from 40 to 80, x is 120 + 60 = 180.
        const TMenuBtn* item = Painter()->MenuBar->Item(index);
        RECT w;
        GetWindowRect(Handle(), &w);
        return {w.left + (item->Rect.left + item->Rect.right) / 2, w.top + (item->Rect.top + item->Rect.bottom) / 2};
    }

    TForm* form = nullptr;
};

// The menu shown by the open menu window, or none.
HMENU OpenMenu(HWND menuWindow) {
    return menuWindow ? reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU_, 0, 0)) : nullptr;
}

// The 100 ms pause lets the bar register the hover before the press. Press and release then follow
// with no pump between them.
void Click(POINT p) {
    MouseTo(p);
    Pump(100);
    MouseButton(true);
    MouseButton(false);
}

TEST(MenuBar, TheFormsMenuIsDrawnInTheFrameAndTheSystemHasNone) {
    MenuForm f;
    TWinSkinForm* p = f.Painter();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->MenuBar, nullptr);
    EXPECT_EQ(GetMenu(f.Handle()), nullptr) << "the system draws no bar of its own";
    // The frame reserves exactly one system menu-bar height for the skinned bar.
    EXPECT_EQ(p->Metrics.M, GetSystemMetrics(SM_CYMENU));
    ASSERT_EQ(p->MenuBar->ItemCount(), 4);
    EXPECT_EQ(p->MenuBar->Item(0)->Caption, L"&File");
    EXPECT_EQ(p->MenuBar->Item(1)->SubMenu, f.Item("EditMenu")->Handle());
    EXPECT_EQ(p->MenuBar->Item(3)->SubMenu, nullptr);
    // The skinned bar is taken from the frame, not the client, so the form keeps the client height
    // of 180 given in its text.
    EXPECT_EQ(f.form->ClientHeight(), 180) << "the client keeps its size under the skinned bar";

    // Hot under the mouse: the item is framed in the skin's ButtonHilight colour.
    MouseTo(f.OnBarItem(1));
    // This polls for up to 2 seconds until bar item 1 turns hot under the real cursor.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 100; ++i) {
            Pump(20);
            if (p->MenuBar->Item(1)->State == NCStateHot) return true;
        }
        return false;
    }());
    Pump(150);
    RECT w;
    GetWindowRect(f.Handle(), &w);
    const RECT r = p->MenuBar->Item(1)->Rect;
    HDC screen = GetDC(nullptr);
    // This reads the middle of the item's top edge, the same point as BarItemTopEdge below.
    const COLORREF frame = GetPixel(screen, w.left + (r.left + r.right) / 2, w.top + r.top);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(frame, ColorToRGB(StoredSkin()->SkinColors.ButtonHilight));
    // The cursor is moved well off the window, so no item stays hot into the next test.
    MouseTo({w.right + 40, w.bottom + 40});
    Pump(400);
}

TEST(MenuBar, OpensByMouseAndAltLetterAndTheArrowKeysMoveBetweenBarMenus) {
    MenuForm f;
    const HMENU file = f.Item("FileMenu")->Handle();
    const HMENU edit = f.Item("EditMenu")->Handle();
    const HMENU help = f.Item("HelpMenu")->Handle();
    HMENU byMouse = nullptr, afterRight = nullptr, afterSecondRight = nullptr, afterLeft = nullptr;
    bool skinned = false;
    // RunSteps runs the first action and then calls each step in turn with the open menu window.
    // The keys each step sends bring about the state the next step reads.
    RunSteps([&] { Click(f.OnBarItem(0)); },
             {[&](HWND menu) {
                  byMouse = OpenMenu(menu);
                  skinned = menu && SendMessageW(menu, WM_SKIN_QUERY, 0, 0) == 1;
                  Keys({{VK_RIGHT, true}, {VK_RIGHT, false}});
              },
              [&](HWND menu) {
                  afterRight = OpenMenu(menu);
                  Keys({{VK_RIGHT, true}, {VK_RIGHT, false}});
              },
              [&](HWND menu) {
                  afterSecondRight = OpenMenu(menu);
                  Keys({{VK_LEFT, true}, {VK_LEFT, false}});
              },
              [&](HWND menu) {
                  afterLeft = OpenMenu(menu);
                  EndMenu();
              }});
    EXPECT_EQ(byMouse, file);
    EXPECT_TRUE(skinned) << "the drop-down wears the skin";
    EXPECT_EQ(afterRight, edit);
    EXPECT_EQ(afterSecondRight, help);
    EXPECT_EQ(afterLeft, edit);

    // Alt+letter with the focus in an edit: through the program's loop and the framework's dialog keys.
    auto* entry = dynamic_cast<TWinControl*>(f.form->FindComponent("Entry"));
    ASSERT_NE(entry, nullptr);
    entry->SetFocus();
    HMENU fromEdit = nullptr;
    RunSteps([&] {
        SetForegroundWindow(f.Handle());
        // With the focus in the edit, Alt+E has to pass through the program's own message loop.
        // ProcessMessages is pumped for up to 500 ms until the menu step has run.
        Keys({{VK_MENU, true}, {'E', true}, {'E', false}, {VK_MENU, false}});
        for (int i = 0; i < 50 && !fromEdit; ++i) {
            Application->ProcessMessages();
            Sleep(10);
        }
    },
             {[&](HWND menu) {
                 fromEdit = OpenMenu(menu);
                 EndMenu();
             }});
    EXPECT_EQ(fromEdit, edit) << "Alt+E opens the bar item with accelerator E";

    HMENU byF10 = nullptr;
    // F10 opens the first bar item, File.
    RunSteps([&] { Keys({{VK_F10, true}, {VK_F10, false}}); },
             {[&](HWND menu) {
                 byF10 = OpenMenu(menu);
                 EndMenu();
             }});
    EXPECT_EQ(byF10, file) << "F10 opens the first bar item";

    // Left on the first bar menu wraps to the last bar item. About has no sub-menu: the menu closes and About
    // is only highlighted, until Enter runs it.
    int about = 0;
    f.Item("AboutItem")->OnClick = [&](TObject*) { ++about; };
    int clicksWhileHighlighted = -1, aboutState = -1;
    // SC_KEYMENU with a key of 0 starts keyboard menu mode. The first Left then moves from File to
    // the last item, About.
    RunSteps([&] { SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0); },
             {[&](HWND) {
                  Keys({{VK_LEFT, true}, {VK_LEFT, false}});
              },
              [&](HWND) {
                  clicksWhileHighlighted = about;
                  // About is read while only highlighted, before Enter, so its hot state and the
                  // untouched click counter both come from the highlight step.
                  aboutState = f.Painter()->MenuBar->Item(3)->State;
                  Keys({{VK_RETURN, true}, {VK_RETURN, false}});
              }});
    Pump(300);
    EXPECT_EQ(clicksWhileHighlighted, 0);
    EXPECT_EQ(aboutState, NCStateHot);
    EXPECT_EQ(about, 1);
    // Running About ends menu mode completely.
    EXPECT_FALSE(BarMenuOpen());
}

// Screen pixel at the middle of a bar item's top edge: where the hot or pressed frame is drawn.
COLORREF BarItemTopEdge(const MenuForm& f, int index) {
    RECT w;
    GetWindowRect(f.Handle(), &w);
    const RECT r = f.Painter()->MenuBar->Item(index)->Rect;
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, w.left + (r.left + r.right) / 2, w.top + r.top);
    ReleaseDC(nullptr, screen);
    return c;
}

// Hovering a bar item with a menu open moves the open menu there. On About, the menu closes and
// About is highlighted without running. Moving on to Help opens Help, because the bar is still in
// menu mode.
TEST(MenuBar, HoveringWithAMenuOpenMovesBetweenBarMenusAndOnlyHighlightsAnItemWithoutOne) {
    MenuForm f;
    int about = 0;
    f.Item("AboutItem")->OnClick = [&](TObject*) { ++about; };
    const COLORREF framed = ColorToRGB(StoredSkin()->SkinColors.ButtonHilight);
    HMENU onEdit = nullptr, onAbout = nullptr, onHelp = nullptr;
    COLORREF editEdge = CLR_INVALID, aboutEdge = CLR_INVALID;
    int clicksOnAbout = -1;
    RunSteps([&] { Click(f.OnBarItem(0)); },
             {[&](HWND) { MouseTo(f.OnBarItem(1)); },
              [&](HWND menu) {
                  onEdit = OpenMenu(menu);
                  editEdge = BarItemTopEdge(f, 1);
                  MouseTo(f.OnBarItem(3));
              },
              [&](HWND menu) {
                  onAbout = OpenMenu(menu);
                  aboutEdge = BarItemTopEdge(f, 3);
                  clicksOnAbout = about;
                  MouseTo(f.OnBarItem(2)); // the bar is still in menu mode: Help opens
              },
              [&](HWND menu) {
                  onHelp = OpenMenu(menu);
                  EndMenu();
              }});
    Pump(300);
    EXPECT_EQ(onEdit, f.Item("EditMenu")->Handle());
    EXPECT_EQ(editEdge, framed);
    EXPECT_EQ(onAbout, nullptr) << "the open menu closed";
    EXPECT_EQ(aboutEdge, framed) << "About is highlighted";
    EXPECT_EQ(clicksOnAbout, 0) << "passing over About runs nothing";
    EXPECT_EQ(onHelp, f.Item("HelpMenu")->Handle());
    EXPECT_EQ(about, 0);
    EXPECT_FALSE(BarMenuOpen());
}

// A bar item without sub-menu reached from an open menu, by the mouse or the arrow keys, enabled or not: the
// menu closes and the item is highlighted; a click or Enter then runs it, unless it is disabled.
TEST(MenuBar, ABarItemReachedFromAnOpenMenuRunsOnlyWhenChosenAndNeverWhenDisabled) {
    struct Case {
        bool byMouse;
        bool enabled;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.byMouse ? "mouse" : "keys") + (c.enabled ? ", enabled" : ", disabled"));
        MenuForm f;
        int about = 0;
        f.Item("AboutItem")->OnClick = [&](TObject*) { ++about; };
        // The Pump lets the bar pick up the new enabled state. The assert confirms it did before
        // any input is sent.
        f.Item("AboutItem")->SetEnabled(c.enabled);
        Pump(100);
        ASSERT_EQ(f.Painter()->MenuBar->Item(3)->Enabled, c.enabled);
        bool menuOpenOnAbout = true, stillInMenuMode = false;
        int aboutState = -1, clicksBeforeChosen = -1;
        RunSteps(
            [&] {
                if (c.byMouse)
                    Click(f.OnBarItem(0));
                else
                    SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'f');
            },
            {[&](HWND) {
                 if (c.byMouse)
                     MouseTo(f.OnBarItem(3));
                 else
                     Keys({{VK_LEFT, true}, {VK_LEFT, false}});
             },
             [&](HWND menu) {
                 menuOpenOnAbout = menu != nullptr;
                 aboutState = f.Painter()->MenuBar->Item(3)->State;
                 clicksBeforeChosen = about;
                 if (c.byMouse)
                     Click(f.OnBarItem(3));
                 else
                     Keys({{VK_RETURN, true}, {VK_RETURN, false}});
             },
             [&](HWND) {
                 stillInMenuMode = BarMenuOpen();
                 // Only Enter on a disabled item leaves the bar in menu mode, so Escape ends it
                 // there and leaves the next case clean.
                 if (stillInMenuMode) Keys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
             }});
        Pump(300);
        EXPECT_FALSE(menuOpenOnAbout);
        EXPECT_EQ(aboutState, NCStateHot);
        EXPECT_EQ(clicksBeforeChosen, 0);
        EXPECT_EQ(about, c.enabled ? 1 : 0);
        // A click on a disabled item still leaves menu mode. Only Enter on one keeps it.
        EXPECT_EQ(stillInMenuMode, !c.enabled && !c.byMouse) << "Enter on a disabled item does nothing";
        EXPECT_FALSE(BarMenuOpen());
    }
}

const char* const PlainFormText = R"(object PlainForm: TForm
  Left = 200
  Top = 360
  BorderStyle = bsSizeable
  Caption = 'No menu'
  ClientHeight = 80
  ClientWidth = 200
  object Field: TEdit
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    TabOrder = 0
  end
end
)";

// The bar menu that opens when Alt+`letter` is pressed with the focus in `field` (none within a few steps).
HMENU MenuOpenedByAltLetter(TWinControl* field, WORD letter) {
    // This gives focus to `field`, types Alt+letter and pumps the program's loop. It returns the
    // menu shown at the first step, or nullptr if none opened. The second step ends any menu still
    // open, so nothing is left behind.
    HMENU opened = nullptr;
    RunSteps(
        [&] {
            SetForegroundWindow(GetAncestor(field->Handle(), GA_ROOT));
            field->SetFocus();
            Pump(100);
            Keys({{VK_MENU, true}, {letter, true}, {letter, false}, {VK_MENU, false}});
            for (int i = 0; i < 50 && !opened; ++i) {
                Application->ProcessMessages();
                Sleep(10);
            }
        },
        {[&](HWND menu) {
             opened = OpenMenu(menu);
             if (menu) EndMenu();
         },
         [&](HWND menu) {
             if (menu) EndMenu();
         }});
    Pump(200);
    return opened;
}

// Alt+letter in a form whose own bar has no such item is passed on to the main form's bar; never from the
// main form to itself, and never to a main form that a modal dialog has disabled.
TEST(MenuBar, AltLetterThatNoItemOfTheFormAnswersReachesTheMainFormsBar) {
    // `main` is made as the application's main form. `other` has no menu, so its Alt+E can only be
    // answered by the main form's bar.
    MenuForm main(true);
    ASSERT_EQ(Application->MainForm(), main.form);
    auto* other = new TForm(Application);
    other->ReadFromText(PlainFormText);
    other->Show();
    Pump(300);
    ASSERT_NE(FramePainterOf(other->Handle()), nullptr);
    auto* field = dynamic_cast<TWinControl*>(other->FindComponent("Field"));
    ASSERT_NE(field, nullptr);

    EXPECT_EQ(MenuOpenedByAltLetter(field, 'E'), main.Item("EditMenu")->Handle());

    EnableWindow(main.Handle(), FALSE); // as a modal dialog does
    // Disabling the main form, as a modal dialog would, must stop Alt+letter from being passed on
    // to it.
    EXPECT_EQ(MenuOpenedByAltLetter(field, 'E'), nullptr);
    EnableWindow(main.Handle(), TRUE);

    auto* entry = dynamic_cast<TWinControl*>(main.form->FindComponent("Entry"));
    // Alt+Q is typed from the main form itself, which has no Q item. Nothing opens, and the
    // request is not passed back to itself.
    EXPECT_EQ(MenuOpenedByAltLetter(entry, 'Q'), nullptr) << "no item Q: the main form does not ask itself";
    delete other;
}

// A window with the right-to-left extended style: its bar runs from the right, and inside an open bar menu
// the arrow keys move along the bar as it is seen (Left to the item on the left, the next one).
TEST(MenuBar, TheArrowKeysFollowARightToLeftBar) {
    StoredSkin();
    // The static local registers the class once per process, so running the test again does not
    // fail on a class that already exists.
    static const bool registered = [] {
        WNDCLASSW c{};
        c.lpfnWndProc = DefWindowProcW;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = L"GrvRightToLeftMenuWindow";
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        return RegisterClassW(&c) != 0;
    }();
    ASSERT_TRUE(registered);
    HMENU bar = CreateMenu();
    HMENU subMenus[3];
    const wchar_t* captions[3] = {L"&One", L"&Two", L"T&hree"};
    // Each bar item gets its own one-item popup. The accelerators are O, T and H, so 'o' below
    // opens One.
    for (int i = 0; i < 3; ++i) {
        subMenus[i] = CreatePopupMenu();
        AppendMenuW(subMenus[i], MF_STRING, 100 + i, L"Item");
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subMenus[i]), captions[i]);
    }
    const HWND window = CreateWindowExW(WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR,
                                        L"GrvRightToLeftMenuWindow", L"Right to left", WS_OVERLAPPEDWINDOW,
                                        150, 150, 360, 200, nullptr, bar, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    TWinSkinForm* p = nullptr;
    for (int i = 0; i < 150; ++i) {
        Pump(20);
        p = FramePainterOf(window);
        // This polls up to 150 times until the painter is skinned and has built its bar from the
        // window's HMENU.
        if (p && p->SkinState == fsSkinned && p->MenuBar) break;
    }
    ASSERT_TRUE(p && p->MenuBar && p->MenuBar->ItemCount() == 3);
    Pump(200);
    // This asserts that Two's right edge is at or left of One's left edge. That holds only when
    // the bar is laid out from the right.
    ASSERT_LT(p->MenuBar->Item(1)->Rect.right, p->MenuBar->Item(0)->Rect.left + 1) << "Two sits left of One";

    HMENU first = nullptr, afterLeft = nullptr, afterRight = nullptr;
    RunSteps([&] { SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 'o'); },
             {[&](HWND menu) {
                  first = OpenMenu(menu);
                  Keys({{VK_LEFT, true}, {VK_LEFT, false}});
              },
              [&](HWND menu) {
                  afterLeft = OpenMenu(menu);
                  Keys({{VK_RIGHT, true}, {VK_RIGHT, false}});
              },
              [&](HWND menu) {
                  afterRight = OpenMenu(menu);
                  EndMenu();
              }});
    Pump(200);
    DestroyWindow(window);
    Pump(100);
    // Left moved to Two, the next item seen on the left, and Right moved back to One.
    EXPECT_EQ(first, subMenus[0]);
    EXPECT_EQ(afterLeft, subMenus[1]);
    EXPECT_EQ(afterRight, subMenus[0]);
}

TEST(MenuBar, ChosenItemsAndBarItemsWithoutSubMenuRunTheirClick) {
    MenuForm f;
    int opened = 0, about = 0;
    f.Item("FileOpen")->OnClick = [&](TObject*) { ++opened; };
    f.Item("AboutItem")->OnClick = [&](TObject*) { ++about; };
    const HMENU file = f.Item("FileMenu")->Handle();
    RunSteps([&] { SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'f'); },
             {[&](HWND) {
                 RECT r{};
                 // A null window makes GetMenuItemRect look for the menu's own open window.
                 // Position 0 of File is Open.
                 GetMenuItemRect(nullptr, file, 0, &r);
                 Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
             }});
    Pump(300);
    EXPECT_EQ(opened, 1);

    bool popupOpen = true;
    Click(f.OnBarItem(3));
    Pump(400);
    // #32768 is the system's menu window class. A visible one after the click would mean a popup
    // opened.
    HWND menu = FindWindowW(L"#32768", nullptr);
    popupOpen = menu && IsWindowVisible(menu);
    EXPECT_EQ(about, 1);
    EXPECT_FALSE(popupOpen) << "a bar item without sub-items opens nothing";
}

TEST(MenuBar, MenuChangesArePickedUpWhileMenuUpdateIsOn) {
    MenuForm f;
    TSkinData* skin = StoredSkin();
    auto* extra = new TMenuItem(f.form);
    extra->SetCaption(L"&Window");
    // The new item shows up in the skinned bar as a fifth item, while the system is still given no
    // bar of its own.
    f.Menu("MainMenu1")->Items()->Add(extra);
    Pump(100);
    TWinSkinForm* p = f.Painter();
    ASSERT_EQ(p->MenuBar->ItemCount(), 5);
    EXPECT_EQ(p->MenuBar->Item(4)->Caption, L"&Window");
    EXPECT_EQ(GetMenu(f.Handle()), nullptr);

    // With MenuUpdate off, a caption change must not reach the bar. It is turned back on before
    // the deletion below, so that change is picked up.
    skin->MenuUpdate = false;
    f.Item("EditMenu")->SetCaption(L"&Change");
    Pump(100);
    EXPECT_EQ(p->MenuBar->Item(1)->Caption, L"&Edit") << "without MenuUpdate the bar keeps what it had";
    EXPECT_EQ(GetMenu(f.Handle()), nullptr) << "the system still draws no bar";
    skin->MenuUpdate = true;

    delete f.Menu("MainMenu1");
    Pump(200);
    p = f.Painter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MenuBar, nullptr) << "a form without a menu has no bar";
    // Without a menu, the frame reserves no bar height, and the client still keeps its 180.
    EXPECT_EQ(p->Metrics.M, 0);
    EXPECT_EQ(f.form->ClientHeight(), 180);
}

TEST(MenuBar, AFormsContextMenuIsOwnerDrawnByTheSkin) {
    MenuForm f;
    TMenu* popup = f.Menu("PopupMenu1");
    // While skinned, the context menu is owner-drawn and its items have draw handlers.
    ASSERT_TRUE(popup->OwnerDraw());
    EXPECT_TRUE(bool(f.Item("PopupRefresh")->OnDrawItem));
    EXPECT_NE(GetMenuState(popup->Handle(), 0, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
    // Skinning switched off: the menu gets the system's look back, and the form its menu bar.
    StoredSkin()->SetActive(false);
    // This waits up to 2 seconds for the painter to go, since the unskinning is checked only after
    // that.
    for (int i = 0; i < 100 && f.Painter(); ++i) Pump(20);
    EXPECT_FALSE(popup->OwnerDraw());
    EXPECT_FALSE(bool(f.Item("PopupRefresh")->OnDrawItem));
    // Once unskinned, the form's HMENU is given back to the system, and the client height stays at
    // 180.
    EXPECT_EQ(GetMenu(f.Handle()), f.Menu("MainMenu1")->Handle());
    EXPECT_EQ(f.form->ClientHeight(), 180);
    // Skinning is turned back on for the tests that follow.
    StoredSkin()->SetActive(true);
    Pump(300);
}

TEST(MenuBar, AToolBarsMenuIsSkinnedAndOpensBelowItsButton) {
    MenuForm f;
    auto* bar = dynamic_cast<TToolBar*>(f.form->FindComponent("Tools"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bool(bar->OnCustomDrawButton)) << "the skin draws the tool bar's buttons";
    EXPECT_TRUE(bool(f.Item("ToolsOptions")->OnDrawItem)) << "and its menu's items";
    int options = 0;
    f.Item("ToolsOptions")->OnClick = [&](TObject*) { ++options; };
    RECT button{};
    // TB_GETITEMRECT gives button 0's rectangle in tool-bar client coordinates. MapWindowPoints
    // with 2 points turns both corners into screen coordinates.
    SendMessageW(bar->Handle(), TB_GETITEMRECT, 0, LPARAM(&button));
    MapWindowPoints(bar->Handle(), nullptr, reinterpret_cast<POINT*>(&button), 2);
    HMENU opened = nullptr;
    RECT menuRect{};
    RunSteps([&] { Click({(button.left + button.right) / 2, (button.top + button.bottom) / 2}); },
             {[&](HWND menu) {
                 opened = OpenMenu(menu);
                 if (menu) GetWindowRect(menu, &menuRect);
                 RECT r{};
                 GetMenuItemRect(nullptr, f.Item("ToolsMenu")->Handle(), 0, &r); // found in its own window
                 Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
             }});
    Pump(300);
    EXPECT_EQ(opened, f.Item("ToolsMenu")->Handle());
    // One pixel of overlap with the button is allowed.
    EXPECT_GE(menuRect.top, button.bottom - 1) << "below the button";
    EXPECT_EQ(options, 1);
}

TEST(MenuBar, DestroyingTheFormWithItsMenuOpenEndsTheLoopSafely) {
    auto f = std::make_unique<MenuForm>();
    const HWND handle = f->Handle();
    RunSteps([&] { SendMessageW(handle, WM_SYSCOMMAND, SC_KEYMENU, 'f'); },
             {[&](HWND) {
                 // The form is destroyed from inside its own menu loop, before EndMenu is called.
                 f.reset();
                 EndMenu();
             }});
    Pump(200);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(BarMenuOpen()) << "the filter hook and the tracking state are gone";
}

TEST(MenuBar, GdiObjectsStayFlatOverManyMenuOpenings) {
    MenuForm f;
    // Each pass opens File by its accelerator and closes it from the first step.
    auto openAndClose = [&] {
        RunSteps([&] { SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'f'); }, {[&](HWND) { EndMenu(); }});
    };
    // Three warm-up passes before the baseline let objects that are created once and kept be
    // counted in `before`.
    for (int i = 0; i < 3; ++i) openAndClose();
    Pump(200);
    const int before = GdiObjectsInUse();
    for (int i = 0; i < 25; ++i) openAndClose();
    Pump(200);
    // Unlike the caption test's slack of 3, this must match exactly: 25 openings may not leave a
    // single GDI object behind.
    EXPECT_EQ(GdiObjectsInUse(), before);
}

} // namespace
