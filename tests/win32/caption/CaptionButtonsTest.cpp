// Caption buttons and the skinned system menu of a skinned window, driven by real mouse and keyboard input.
#include "CaptionTestSupport.h"

#include "skin/controls/ButtonLayout.h"
#include "skin/controls/WinSubClass.h"
#include "skin/window/CaptionButtonRules.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/SkinMenuPopup.h"
#include "skin/window/WinSkinPopMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int PinAction = 40; // the stored skin's custom button, shown to windows that answer code 1000

// The button's frames are compared by index: 3 is the hot frame, 2 the pressed frame and 1 the
// normal frame. The same centre pixel is read from the screen and from that frame of the button's
// strip.
TEST(CaptionButtons, HoverPressReleaseRunsTheActionThroughStates1323) {
    SkinnedWindow w;
    ASSERT_NE(w.painter, nullptr);
    TWinSysButton* pin = w.Button(PinAction);
    // Button returns nullptr for an action that has no button, so this checks that the custom
    // button exists and that its neighbour does not.
    ASSERT_NE(pin, nullptr) << "the window answers WM_SKIN_BUTTONVISIBLE for code 1000";
    EXPECT_EQ(w.Button(41), nullptr) << "code 1001 is answered 0";
    // cx and cy are the centre of the button in its own coordinates. For a button 20 pixels wide
    // and 18 high, this gives (10, 9), which is then read from both the screen and the strip.
    const int cx = (pin->Rect.right - pin->Rect.left) / 2, cy = (pin->Rect.bottom - pin->Rect.top) / 2;
    EXPECT_EQ(pin->State, NCStateNormal);

    // Each Pump gives the real input time to reach the window's non-client handling before the
    // state is read.
    MouseTo(w.On(pin));
    Pump(200);
    EXPECT_EQ(pin->State, NCStateHot);
    EXPECT_EQ(w.Painter()->CurrentObject, pin);
    EXPECT_EQ(w.ScreenPixel(pin, cx, cy), StripPixel(pin, 3, cx, cy)) << "the hot frame is drawn";

    MouseButton(true);
    Pump(200);
    EXPECT_EQ(pin->State, NCStatePressed);
    EXPECT_EQ(w.ScreenPixel(pin, cx, cy), StripPixel(pin, 2, cx, cy)) << "the pressed frame is drawn";
    // The action must wait for the release: a press that is then dragged away must be able to
    // cancel it.
    EXPECT_TRUE(Log().buttonActions.empty()) << "nothing happens on the press";

    MouseButton(false);
    Pump(200);
    EXPECT_EQ(pin->State, NCStateHot);
    ASSERT_EQ(Log().buttonActions.size(), 1u);
    // The action is recorded with the button's own code as its WPARAM, so one entry equal to
    // PinAction proves that this button, and no other, acted.
    EXPECT_EQ(Log().buttonActions[0], WPARAM(PinAction));

    // Leaving into the client area: the hover timer puts the button back to normal.
    MouseTo(w.InClient());
    // This wait is longer than the others because no leave message is expected here. The state
    // only returns when the hover timer fires and finds the cursor outside the button.
    Pump(700);
    EXPECT_EQ(pin->State, NCStateNormal);
    // Once the cursor has left, the painter holds no current object, so a later hover starts from
    // nothing.
    EXPECT_EQ(w.Painter()->CurrentObject, nullptr);
    EXPECT_EQ(w.ScreenPixel(pin, cx, cy), StripPixel(pin, 1, cx, cy));
}

// An action runs only when the press and the release land on the same button. The press is made
// first on one button and released on another, then made on close and released in the client area,
// and finally made and released on close.
TEST(CaptionButtons, PressOnOneReleaseOnAnotherOrElsewhereDoesNothing) {
    SkinnedWindow w;
    TWinSysButton* close = w.Button(0);
    TWinSysButton* minimize = w.Button(2);
    ASSERT_TRUE(close && minimize);

    MouseTo(w.On(minimize));
    Pump(150);
    MouseButton(true);
    Pump(150);
    MouseTo(w.On(close));
    Pump(150);
    MouseButton(false);
    Pump(300);
    // If the window still exists, the release over close did not act on a press that started
    // elsewhere.
    EXPECT_TRUE(IsWindow(w.handle)) << "the close button did not act";
    EXPECT_FALSE(IsIconic(w.handle)) << "the minimize button did not act";

    MouseTo(w.On(close));
    Pump(150);
    MouseButton(true);
    Pump(150);
    MouseTo(w.InClient());
    Pump(150);
    MouseButton(false);
    Pump(400);
    EXPECT_TRUE(IsWindow(w.handle));
    // Moving into the client area before the release must send no system command at all, not just
    // no close.
    EXPECT_TRUE(Log().sysCommands.empty());

    // Pressed and released on the same button: the close button closes.
    MouseTo(w.On(close));
    Pump(150);
    MouseButton(true);
    Pump(100);
    MouseButton(false);
    Pump(400);
    // This last step proves that the two earlier gestures failed because of their path, not
    // because close cannot be clicked.
    EXPECT_FALSE(IsWindow(w.handle));
}

// The window style has no WS_MAXIMIZEBOX, but a maximize button object still exists. It is
// disabled and takes no part in hover or press.
TEST(CaptionButtons, MaximizeWithoutMaximizeBoxIsDrawnDisabledAndDoesNothing) {
    SkinnedWindow w(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    TWinSysButton* maximize = w.Button(1);
    ASSERT_NE(maximize, nullptr);
    EXPECT_FALSE(maximize->Enabled);
    // cy is a fixed row 6 pixels down rather than the centre. cx is the horizontal centre.
    const int cx = (maximize->Rect.right - maximize->Rect.left) / 2, cy = 6;
    MouseTo(w.On(maximize));
    Pump(150);
    MouseButton(true);
    Pump(150);
    // Three frames: a disabled button shows the first whatever its state.
    EXPECT_EQ(w.ScreenPixel(maximize, cx, cy), StripPixel(maximize, 1, cx, cy));
    MouseButton(false);
    Pump(400);
    // Neither zooming nor any system command may follow a click on the disabled button.
    EXPECT_FALSE(IsZoomed(w.handle));
    EXPECT_TRUE(Log().sysCommands.empty());
    TWinSysButton* minimize = w.Button(2);
    ASSERT_NE(minimize, nullptr);
    // The minimize button stays enabled because WS_MINIMIZEBOX was given, so disabling follows
    // each box bit on its own.
    EXPECT_TRUE(minimize->Enabled);
}

// A click on the icon opens the system menu. A second click on the icon within the painter's
// DoubleClickTime closes the window instead. DoubleClickTime is raised to 10000 so that the time
// spent inside the menu loop cannot use up the window.
TEST(CaptionButtons, TwoClicksOnTheIconWithinTheDoubleClickTimeClose) {
    SkinnedWindow w;
    TWinSysButton* icon = w.Button(3);
    ASSERT_NE(icon, nullptr);
    w.Painter()->DoubleClickTime = 10000;
    bool menuSkinned = false;
    DuringMenu(
        [&] {
            MouseTo(w.On(icon));
            Pump(100);
            MouseButton(true);
            MouseButton(false);
            // The long pump keeps the action running while the menu loop is up. DuringMenu's
            // second callback ends the loop.
            Pump(1200);
        },
        [&](HWND menu) {
            // WM_SKIN_QUERY answering 1 is the check used throughout for "this menu window is
            // drawn by the skin".
            menuSkinned = menu && SendMessageW(menu, WM_SKIN_QUERY, 0, 0) == 1;
            EndMenu();
        });
    EXPECT_TRUE(menuSkinned) << "the first click opens the skinned system menu";
    ASSERT_TRUE(IsWindow(w.handle));
    // The second click presses the icon again within the double-click time: the window closes.
    MouseTo(w.On(icon));
    Pump(100);
    MouseButton(true);
    MouseButton(false);
    Pump(600);
    EXPECT_FALSE(IsWindow(w.handle));

    // After the double-click time a click opens the menu again instead.
    SkinnedWindow late;
    // With DoubleClickTime at 0, every click is a first click. Both loop passes must therefore
    // open the menu, and neither may close the window.
    late.Painter()->DoubleClickTime = 0;
    for (int i = 0; i < 2; ++i) {
        bool opened = false;
        DuringMenu(
            [&] {
                MouseTo(late.On(late.Button(3)));
                Pump(100);
                MouseButton(true);
                MouseButton(false);
                Pump(1000);
            },
            [&](HWND menu) {
                opened = menu != nullptr;
                EndMenu();
            });
        EXPECT_TRUE(opened) << i;
        EXPECT_TRUE(IsWindow(late.handle)) << i;
    }
    // A double-click on the icon closes at once.
    const POINT p = late.On(late.Button(3));
    // The message carries HTCAPTION, but its point lies on the icon. The window still closes at
    // once, with no menu in between.
    SendMessageW(late.handle, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(p.x, p.y));
    Pump(300);
    EXPECT_FALSE(IsWindow(late.handle));
}

// OnCaption is read again after maximizing because the caption moves with the window. ShowState
// must follow the real zoomed state both ways.
TEST(CaptionButtons, DoubleClickOnTheCaptionMaximizesAndRestores) {
    SkinnedWindow w;
    const POINT p = w.OnCaption();
    SendMessageW(w.handle, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(p.x, p.y));
    Pump(300);
    EXPECT_TRUE(IsZoomed(w.handle));
    EXPECT_EQ(w.Painter()->ShowState, ssMaximized);
    const POINT q = w.OnCaption();
    SendMessageW(w.handle, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(q.x, q.y));
    Pump(300);
    EXPECT_FALSE(IsZoomed(w.handle));
    EXPECT_EQ(w.Painter()->ShowState, ssNormal);
}

// Opens the system menu with Alt+Space, finds the item with that command and clicks it.
void ChooseFromSystemMenu(SkinnedWindow& w, unsigned command, bool* skinned = nullptr) {
    // The first callback brings the window forward and types Alt+Space. The second runs inside the
    // menu loop with the menu window, or null if none appeared.
    DuringMenu(
        [&] {
            SetForegroundWindow(w.handle);
            Keys({{VK_MENU, true}, {VK_SPACE, true}, {VK_SPACE, false}, {VK_MENU, false}});
            Pump(1500);
        },
        [&](HWND menuWindow) {
            if (skinned) *skinned = menuWindow && SendMessageW(menuWindow, WM_SKIN_QUERY, 0, 0) == 1;
            TWinSkinForm* p = w.Painter();
            // Without a menu window or the painter's system menu, there is nothing to click.
            // EndMenu stops the loop from waiting for input that never comes.
            if (!menuWindow || !p || !p->SystemMenu) {
                EndMenu();
                return;
            }
            const auto& items = p->SystemMenu->Model().items;
            for (std::size_t i = 0; i < items.size(); ++i) {
                // Items are matched by tag. The index i is then used as the menu position in
                // GetMenuItemRect, which holds only while the model lists the items in the menu's
                // own order.
                if (items[i].tag != static_cast<int>(command)) continue;
                RECT r;
                GetMenuItemRect(w.handle, p->SystemMenu->Handle(), static_cast<UINT>(i), &r);
                MouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                MouseButton(true);
                MouseButton(false);
                // No EndMenu is called here, because the click itself chooses the item and ends
                // the loop.
                return;
            }
            // If no item has the command, the menu is closed unchosen, and the caller's state
            // checks fail instead of the test hanging.
            EndMenu();
        });
    // This gives the chosen command time to act on the window before the caller checks it.
    Pump(300);
}

TEST(SystemMenu, AltSpaceOpensItAndItsItemsActOnTheWindow) {
    SkinnedWindow w;
    bool skinned = false;
    ChooseFromSystemMenu(w, SC_MAXIMIZE, &skinned);
    EXPECT_TRUE(skinned);
    EXPECT_TRUE(IsZoomed(w.handle));
    ChooseFromSystemMenu(w, SC_RESTORE);
    EXPECT_FALSE(IsZoomed(w.handle));
    ChooseFromSystemMenu(w, SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(w.handle));
    // The window is restored through the system here: the next menu is opened by keyboard and
    // needs a normal, visible window to take the foreground.
    ShowWindow(w.handle, SW_RESTORE);
    Pump(300);
    ChooseFromSystemMenu(w, SC_CLOSE);
    EXPECT_FALSE(IsWindow(w.handle));
}

// The items and their states are copied inside the menu loop, while the skinned menu is showing,
// and then checked against the system menu once the loop has ended.
TEST(SystemMenu, MirrorsTheWindowsMenuWithGlyphsAndStates) {
    SkinnedWindow w;
    std::vector<SkinMenuItem> items;
    std::vector<UINT> states;
    COLORREF border = CLR_INVALID, expectedBorder = CLR_INVALID;
    DuringMenu([&] { SendMessageW(w.handle, WM_SYSCOMMAND, SC_KEYMENU, ' '); },
               [&](HWND menuWindow) {
                   TWinSkinForm* p = w.Painter();
                   if (p && p->SystemMenu) {
                       items = p->SystemMenu->Model().items;
                       for (std::size_t i = 0; i < items.size(); ++i)
                           states.push_back(GetMenuState(p->SystemMenu->Handle(), UINT(i), MF_BYPOSITION));
                   }
                   if (menuWindow && CurrentPopupBackground()) {
                       HDC dc = GetWindowDC(menuWindow);
                       // Pixel (1,1) of the menu window's DC is compared with pixel (1,1) of the
                       // popup background bitmap, so the border that was painted is the skin's.
                       border = GetPixel(dc, 1, 1);
                       ReleaseDC(menuWindow, dc);
                       expectedBorder = ColorToRGB(CurrentPopupBackground()->Canvas()->Pixel(1, 1));
                   }
                   EndMenu();
               });
    const HMENU system = GetSystemMenu(w.handle, FALSE);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(GetMenuItemCount(system)));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const UINT id = GetMenuItemID(system, int(i));
        // A separator has the ID UINT(-1), which the model keeps as tag 0.
        EXPECT_EQ(items[i].tag, id == UINT(-1) ? 0 : int(id));
        // Every item must be owner-drawn, or the system would draw it in place of the skin.
        EXPECT_NE(states[i] & MF_OWNERDRAW, 0u);
        if (items[i].tag == SC_RESTORE) {
            EXPECT_FALSE(items[i].enabled) << "a normal window cannot be restored";
            // The expected image index is 0 for restore and 3 for close.
            EXPECT_EQ(items[i].imageIndex, 0);
        }
        if (items[i].tag == SC_CLOSE) {
            EXPECT_EQ(items[i].imageIndex, 3);
        }
    }
    EXPECT_NE(border, CLR_INVALID) << "the popup painted its skinned border";
    EXPECT_EQ(border, expectedBorder);
    // Checked after the loop has ended: no popup may be left current once its painter is gone.
    EXPECT_EQ(CurrentPopup(), nullptr) << "the current popup is forgotten with its painter";
}

// The window is destroyed and painters are purged while its own menu loop is still running. The
// test passes if that loop ends without touching freed state.
TEST(SystemMenu, WindowDestroyedInsideTheMenuLoop) {
    auto w = std::make_unique<SkinnedWindow>();
    const HWND handle = w->handle;
    DuringMenu([&] { SendMessageW(handle, WM_SYSCOMMAND, SC_KEYMENU, ' '); },
               [&](HWND) {
                   DestroyWindow(handle);
                   if (SkinManager) SkinManager->PurgePainters(); // the painter is freed while its loop runs
                   EndMenu();
               });
    EXPECT_FALSE(IsWindow(handle));
    // Messages still queued for the dead handle are pumped, so any late use of the freed painter
    // would show up here.
    Pump(100);
}

// The context menu is skinned only while the xcPopupMenu bit is set in SkinControls. The system
// menu follows its own xcSystemMenu bit.
TEST(PopupMenus, AContextMenuIsSkinnedOnlyWithPopupMenusOn) {
    SkinnedWindow w;
    TSkinData* skin = StoredSkin();
    const TSkinControlTypes saved = skin->SkinControls;
    struct {
        TSkinControlTypes controls;
        bool skinned;
    } cases[] = {{saved | SetBit(xcPopupMenu), true}, {saved & ~SetBit(xcPopupMenu), false}};
    for (const auto& c : cases) {
        skin->SkinControls = c.controls;
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, L"One");
        // The flag starts as the opposite of the expected result, so a callback that never runs
        // makes the case fail.
        bool skinned = !c.skinned;
        DuringMenu(
            [&] {
                const POINT p = w.InClient();
                // Announced to nobody: the skin manager takes it for a popup (context) menu.
                TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, p.x, p.y, 0, w.handle, nullptr);
            },
            [&](HWND menuWindow) {
                skinned = menuWindow && SendMessageW(menuWindow, WM_SKIN_QUERY, 0, 0) == 1;
                EndMenu();
            });
        DestroyMenu(menu);
        // The controls value is printed to show which case failed.
        EXPECT_EQ(skinned, c.skinned) << c.controls;
    }
    // The system menu needs its own member.
    skin->SkinControls = saved & ~SetBit(xcSystemMenu);
    // The flag starts true so that only a real, unskinned menu window can make it false.
    bool skinned = true;
    DuringMenu([&] { SendMessageW(w.handle, WM_SYSCOMMAND, SC_KEYMENU, ' '); },
               [&](HWND menuWindow) {
                   skinned = menuWindow && SendMessageW(menuWindow, WM_SKIN_QUERY, 0, 0) == 1;
                   EndMenu();
               });
    EXPECT_FALSE(skinned);
    // The saved bits are restored so that later tests see the stored skin unchanged.
    skin->SkinControls = saved;
}

TEST(CaptionButtons, GdiObjectsStayFlatOverHoverAndMenuCycles) {
    SkinnedWindow w;
    TWinSysButton* close = w.Button(0);
    ASSERT_NE(close, nullptr);
    // WM_NCMOUSEMOVE is sent straight to the window, onto close and then off onto the caption.
    // This drives hover in and out 200 times without real mouse travel.
    auto hover = [&] {
        const POINT on = w.On(close), off = w.OnCaption();
        SendMessageW(w.handle, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(on.x, on.y));
        SendMessageW(w.handle, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(off.x, off.y));
    };
    auto menu = [&] {
        DuringMenu([&] { SendMessageW(w.handle, WM_SYSCOMMAND, SC_KEYMENU, ' '); },
                   [&](HWND menuWindow) {
                       // Every frame paint composes the background again: it must replace the old one.
                       for (int i = 0; menuWindow && i < 20; ++i)
                           RedrawWindow(menuWindow, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
                       EndMenu();
                   },
                   100);
    };
    // One hover and one menu before the baseline make sure that objects created once and then kept
    // are already counted in `before`.
    hover();
    menu();
    Pump(100);
    const int before = GdiObjectsInUse();
    for (int i = 0; i < 200; ++i) hover();
    for (int i = 0; i < 15; ++i) menu();
    Pump(100);
    const int after = GdiObjectsInUse();
    // A slack of 3 objects is allowed. Anything that leaks per hover or per frame paint would
    // exceed it by far over 200 hovers and 15 menus of 20 repaints each.
    EXPECT_LE(after - before, 3) << before << " -> " << after;
}

// A system dialog's push button whose leave notification never arrives: the hover timer, which runs while the
// dialog is active, finds the cursor outside the button and gives the button its normal frame back.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) {
    // Returning FALSE for every message leaves all handling to the default dialog code.
    return FALSE;
}

// This holds the button's window procedure from before the swap, so every message but
// WM_MOUSELEAVE still reaches it.
WNDPROC g_beforeSwallow = nullptr;
LRESULT CALLBACK SwallowMouseLeave(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_MOUSELEAVE) return 0;
    return CallWindowProcW(g_beforeSwallow, h, msg, wp, lp);
}

TEST(CaptionButtons, HoverTimerReleasesARawDialogsButtonWhoseLeaveWentMissing) {
    TSkinData* skin = StoredSkin();
    struct {
        DLGTEMPLATE t;
        WORD menu, windowClass, title;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    tpl.t.cx = 200;
    tpl.t.cy = 100;
    const HWND dialog =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, nullptr, NoDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    // The dialog-unit size from the template is replaced by a pixel size, so the button
    // coordinates below are in plain pixels.
    SetWindowPos(dialog, nullptr, 150, 150, 360, 220, SWP_NOZORDER | SWP_NOACTIVATE);
    const int bw = 84, bh = 26;
    const HWND focus =
        CreateWindowExW(0, L"Button", L"Focus", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 10,
                        bw, bh, dialog, HMENU(1), nullptr, nullptr);
    const HWND hover = CreateWindowExW(0, L"Button", L"Hover", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 150, 60,
                                       bw, bh, dialog, HMENU(2), nullptr, nullptr);
    // The cursor is parked far from the dialog before it shows, so neither button starts out hot.
    MouseTo({5, 5});
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    const DWORD start = GetTickCount();
    TWinSkinForm* painter = nullptr;
    // This polls for up to 3 seconds until the painter exists, is skinned and is active, because
    // the hover timer runs only while the dialog is active.
    while (GetTickCount() - start < 3000 &&
           !(painter && painter->SkinState == fsSkinned && painter->Active)) {
        Pump(20);
        painter = FramePainterOf(dialog);
    }
    ASSERT_NE(painter, nullptr);
    ASSERT_TRUE(std::any_of(painter->Painters.begin(), painter->Painters.end(), [&](TSkinControl* p) {
        return p->FHandle == hover;
    })) << "the dialog's buttons are skinned";
    // Focus goes to the other button, so the probed button is not the focused one.
    SetFocus(focus);
    // Whatever the painter does with the mouse, the leave notification never reaches it.
    g_beforeSwallow = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hover, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwallowMouseLeave)));

    // The skin's button frames at the button's size; the border probes where the frames differ.
    const TDataSkinButton& e = *skin->Buttons;
    // This rebuilds the skin's button frame for a given index at exactly bw × bh, with the skin's
    // margins and tiling, to get the pixels the screen should show.
    auto frame = [&](int index) {
        return BuildElementBitmap(RECT{0, 0, bw, bh}, e.Bitmap.get(),
                                  GeoMargins{e.LeftWidth, e.TopHeight, e.RightWidth, e.BottomHeight}, false,
                                  e.Tile == 1, 5, index);
    };
    const std::unique_ptr<TBitmap> normal = frame(bfNormal), hot = frame(bfHot);
    POINT origin{0, 0};
    ClientToScreen(hover, &origin);
    auto shows = [&](TBitmap& expected) {
        int compared = 0;
        // The probes lie on the border: (2,2) near the corner, (42,1) at the top middle since 84/2
        // = 42, (81,13) on the right since 84-3 = 81 and 26/2 = 13, (42,24) at the bottom since
        // 26-2 = 24, and (1,13) on the left.
        for (POINT p : {POINT{2, 2}, POINT{42, 1}, POINT{81, 13}, POINT{42, 24}, POINT{1, 13}}) {
            const COLORREF want = ColorToRGB(expected.Canvas()->Pixel(p.x, p.y));
            // Probes whose expected pixel is RGB(255,0,255) are skipped. Only the others are
            // compared.
            if (want == RGB(255, 0, 255)) continue;
            if (ScreenPixel(origin.x + p.x, origin.y + p.y) != want) return false;
            ++compared;
        }
        // This is false if every probe was skipped, so a frame with nothing comparable never
        // counts as shown.
        return compared > 0;
    };
    auto eventually = [&](TBitmap& expected) {
        // The check is retried for about 2 seconds, 100 × 20 ms, which allows for the hover
        // timer's period.
        for (int i = 0; i < 100; ++i) {
            Pump(20);
            if (shows(expected)) return true;
        }
        return false;
    };
    bool framesDiffer = false;
    for (POINT p : {POINT{2, 2}, POINT{42, 1}, POINT{81, 13}, POINT{42, 24}, POINT{1, 13}})
        framesDiffer |= normal->Canvas()->Pixel(p.x, p.y) != hot->Canvas()->Pixel(p.x, p.y);
    // If the two frames matched at every probe, the hot and normal checks below could not fail,
    // and the test would prove nothing.
    ASSERT_TRUE(framesDiffer) << "the probes cannot tell hot from normal";
    ASSERT_TRUE(eventually(*normal));

    MouseTo({origin.x + bw / 2, origin.y + bh / 2});
    EXPECT_TRUE(eventually(*hot)) << "the mouse over the button makes it hot";
    // Away into the dialog's client, far from the button: only the timer can notice.
    MouseTo({origin.x - 120, origin.y + 40});
    EXPECT_TRUE(eventually(*normal)) << "the button stays hot without its leave notification";
    // The dialog is still in the foreground, so the return to normal came while it was active,
    // which is when the hover timer runs.
    EXPECT_EQ(GetForegroundWindow(), dialog);

    // The original procedure is put back before destroying, so the button is not torn down through
    // the swallowing procedure.
    SetWindowLongPtrW(hover, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_beforeSwallow));
    DestroyWindow(dialog);
    Pump(50);
}

} // namespace
