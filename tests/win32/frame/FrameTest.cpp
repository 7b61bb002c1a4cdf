// Skinned window frames under Wine: which windows the skin manager skins, the frame's metrics, hit test,
// region and pixels, switching the skin off and on, and the faults of subclassing and detaching.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../GdiObjects.h"
#include "SkinTestSupport.h"
#include "runtime/Forms.h"
#include "runtime/Menus.h"
#include "runtime/StdCtrls.h"
#include "skin/controls/SkinScrollbars.h"
#include "skin/base/ElementBitmaps.h"
#include "skin/window/WinSkinForm.h"
#include "skin/window/WinSysButton.h"

namespace {

void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// The stored skin in a skin data component that has loaded: the manager exists, its hook is installed and
// skinning is on, as in the program.
TSkinData& Skin() {
    static StreamedSkinData streamed("    Active = True\n", StoredSkinPackage());
    return *streamed.data;
}

TFrameMetrics ExpectedMetrics() {
    TSkinData& d = Skin();
    return {d.BorderLeft->Bitmap->Width() / d.BorderLeft->FrameCount,
            d.BorderTop->Bitmap->Height() / d.BorderTop->FrameCount,
            d.BorderRight->Bitmap->Width() / d.BorderRight->FrameCount,
            d.BorderBottom->Bitmap->Height() / d.BorderBottom->FrameCount, 0};
}

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

SIZE NonClientSize(HWND window) {
    RECT w{}, c{};
    GetWindowRect(window, &w);
    GetClientRect(window, &c);
    return {(w.right - w.left) - c.right, (w.bottom - w.top) - c.bottom};
}

std::unique_ptr<TForm> ShownForm(TFormBorderStyle border = bsSingle, int clientWidth = 396, int clientHeight = 224) {
    Skin();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(border);
    form->SetBounds(120, 100, 300, 200);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    form->SetCaption("Frame test");
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump(250);
    return form;
}

bool Skinned(HWND window) { return FramePainterOf(window) != nullptr && SendMessageW(window, WM_SKIN_QUERY, 0, 0) == 1; }

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

WNDPROC g_previous = nullptr;
int g_theirs = 0;
LRESULT CALLBACK LaterSubclass(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_USER + 7) ++g_theirs;
    return CallWindowProcW(g_previous, h, msg, w, l);
}

// A dialog from an in-memory template: WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, plus `extra`.
HWND RawDialog(DWORD extra) {
    struct {
        DLGTEMPLATE t;
        WORD menu, windowClass, title;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extra;
    tpl.t.cx = 160;
    tpl.t.cy = 80;
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, nullptr, NoDialogProc, 0);
    SetWindowTextW(dialog, L"Raw dialog");
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    Pump(250);
    return dialog;
}

TEST(Frame, FrameworkFormKeepsItsClientUnderTheSkinBorders) {
    auto form = ShownForm();
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    const TFrameMetrics m = ExpectedMetrics();
    EXPECT_EQ(ClientSize(window).cx, 396);
    EXPECT_EQ(ClientSize(window).cy, 224);
    const SIZE nc = NonClientSize(window);
    EXPECT_EQ(nc.cx, m.L + m.R);
    EXPECT_EQ(nc.cy, m.T + m.M + m.B);
    // The client's origin sits inside the left and top borders.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT w{};
    GetWindowRect(window, &w);
    EXPECT_EQ(origin.x - w.left, m.L);
    EXPECT_EQ(origin.y - w.top, m.T + m.M);
}

TEST(Frame, WhichWindowsAreSkinned) {
    Skin();
    HWND plain = RawDialog(0);
    EXPECT_TRUE(Skinned(plain)) << "a dialog is skinned at its first activation";
    HWND foreground = RawDialog(DS_SETFOREGROUND);
    EXPECT_FALSE(Skinned(foreground)) << "DS_SETFOREGROUND";
    EXPECT_FALSE(SkinManager->SkinWindow(foreground));
    DestroyWindow(plain);
    DestroyWindow(foreground);

    auto tagged = std::make_unique<TForm>(nullptr);
    tagged->SetTag(99);
    tagged->SetBounds(100, 100, 200, 120);
    tagged->Show();
    SetForegroundWindow(tagged->Handle());
    Pump(200);
    EXPECT_FALSE(Skinned(tagged->Handle())) << "Tag 99";

    // A zero-size framework window.
    auto empty = std::make_unique<TForm>(nullptr);
    empty->SetBorderStyle(bsNone);
    empty->SetBounds(10, 10, 0, 0);
    empty->Show();
    EXPECT_FALSE(SkinManager->SkinWindow(empty->Handle()));

    // A raw window whose instance is another module: neither framework window nor dialog.
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS; // creatable with another module's instance
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FrameTestForeign";
    RegisterClassW(&wc);
    HWND foreign = CreateWindowExW(0, L"FrameTestForeign", L"Foreign", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200,
                                   120, nullptr, nullptr, GetModuleHandleW(L"user32.dll"), nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(SkinManager->SkinWindow(foreign));
    EXPECT_FALSE(Skinned(foreign));
    DestroyWindow(foreign);
}

TEST(Frame, HitTestAtCaptionBordersAndCorners) {
    auto form = ShownForm(bsSizeable, 300, 160);
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    const TFrameMetrics m = ExpectedMetrics();
    RECT w{};
    GetWindowRect(window, &w);
    auto hit = [&](int x, int y) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(w.left + x, w.top + y));
    };
    const int W = w.right - w.left, H = w.bottom - w.top;
    EXPECT_EQ(hit(W / 2, m.T / 2), HTCAPTION);
    EXPECT_EQ(hit(W / 3, m.T - 1), HTCAPTION);
    EXPECT_EQ(hit(W / 2, m.T + 20), HTCLIENT);
    EXPECT_EQ(hit(1, H / 2), HTLEFT);
    EXPECT_EQ(hit(W - 2, H / 2), HTRIGHT);
    EXPECT_EQ(hit(W / 2, H - 2), HTBOTTOM);
    EXPECT_EQ(hit(W - 2, H - 2), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(1, H - 2), HTBOTTOMLEFT);
}

TEST(Frame, RegionCutsTheCorners) {
    auto form = ShownForm();
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    RECT w{};
    GetWindowRect(window, &w);
    const int W = w.right - w.left, H = w.bottom - w.top;
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, W - 1, 0));
    EXPECT_TRUE(PtInRegion(region, W / 2, 1));
    EXPECT_TRUE(PtInRegion(region, W / 2, H / 2));
    EXPECT_TRUE(PtInRegion(region, 0, H / 2));
    DeleteObject(region);
}

// The screen's pixels of a window's rectangle, row by row (0x00RRGGBB).
std::vector<DWORD> WindowPixels(HWND window) {
    RECT w{};
    GetWindowRect(window, &w);
    const int W = w.right - w.left, H = w.bottom - w.top;
    std::vector<DWORD> out;
    if (W <= 0 || H <= 0) return out;
    HDC screen = GetDC(nullptr);
    HDC shot = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDib32(W, H, &bits);
    HGDIOBJ old = SelectObject(shot, bitmap);
    BitBlt(shot, 0, 0, W, H, screen, w.left, w.top, SRCCOPY);
    GdiFlush();
    out.assign(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + size_t(W) * size_t(H));
    for (DWORD& p : out)
        p &= 0xFFFFFF;
    SelectObject(shot, old);
    DeleteObject(bitmap);
    DeleteDC(shot);
    ReleaseDC(nullptr, screen);
    return out;
}

// Pixels of the frame read back from the screen against the same elements drawn by the renderers.
TEST(Frame, FramePixelsAreTheSkinElements) {
    auto form = ShownForm();
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    SetForegroundWindow(window);
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    Pump(200);
    TSkinData& d = Skin();
    const TFrameMetrics m = ExpectedMetrics();
    RECT w{};
    GetWindowRect(window, &w);
    const int W = w.right - w.left, H = w.bottom - w.top;
    const std::vector<DWORD> pixels = WindowPixels(window);
    auto shotPixel = [&](int x, int y) { return pixels[size_t(y) * W + x]; };

    auto compare = [&](const TDataSkinBorder& e, RECT part, bool vertical, int x0, int x1, int y0, int y1) {
        auto drawn = BuildElementBitmap(RECT{0, 0, part.right - part.left, part.bottom - part.top}, e.Bitmap.get(),
                                        GeoMargins{e.LeftWidth, e.TopHeight, e.RightWidth, e.BottomHeight}, vertical,
                                        e.Tile != 1, e.FrameCount, 1);
        ASSERT_TRUE(drawn);
        int differing = 0, compared = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const COLORREF c = GetPixel(drawn->Canvas()->Handle(), x - part.left, y - part.top);
                const DWORD rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                ++compared;
                differing += rgb != shotPixel(x, y);
            }
        EXPECT_GT(compared, 0);
        EXPECT_EQ(differing, 0) << e.Name;
    };
    // Away from the corners, which the region cuts and the caption covers.
    compare(*d.BorderLeft, {0, 0, m.L, H}, false, 0, m.L, m.T + 10, H - m.B - 10);
    compare(*d.BorderRight, {W - m.R, 0, W, H}, false, W - m.R, W, m.T + 10, H - m.B - 10);
    compare(*d.BorderBottom, {m.L, H - m.B, W - m.R, H}, true, m.L + 10, W - m.R - 10, H - m.B, H);
}

TEST(Frame, SkinOffAndOnKeepsTheClient) {
    auto form = ShownForm();
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    const SIZE systemNonClient = [&] {
        RECT r{0, 0, 396, 224};
        AdjustWindowRectEx(&r, DWORD(GetWindowLongW(window, GWL_STYLE)) | WS_SYSMENU, FALSE,
                           DWORD(GetWindowLongW(window, GWL_EXSTYLE)));
        return SIZE{(r.right - r.left) - 396, (r.bottom - r.top) - 224};
    }();
    Skin().SetActive(false);
    Pump(700);
    EXPECT_FALSE(Skinned(window));
    EXPECT_EQ(ClientSize(window).cx, 396);
    EXPECT_EQ(ClientSize(window).cy, 224);
    EXPECT_EQ(NonClientSize(window).cx, systemNonClient.cx);
    EXPECT_EQ(NonClientSize(window).cy, systemNonClient.cy);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "no region left";
    DeleteObject(region);

    Skin().SetActive(true);
    Pump(700);
    EXPECT_TRUE(Skinned(window));
    EXPECT_EQ(ClientSize(window).cx, 396);
    EXPECT_EQ(ClientSize(window).cy, 224);
    const TFrameMetrics m = ExpectedMetrics();
    EXPECT_EQ(NonClientSize(window).cx, m.L + m.R);
}

// Text on a skinned surface is drawn in the skin's text colour, never in the system's: the form's font (and
// the labels that take it) while skinned, and the static texts of a dialog; skin off gives the form back.
TEST(Frame, TextTakesTheSkinsTextColour) {
    auto form = ShownForm();
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    auto* own = new TLabel(form.get());
    own->SetParent(form.get());
    own->Font()->SetColor(clRed);
    const TColor skinText = Skin().SkinColors.WindowText;
    ASSERT_NE(skinText, clWindowText);
    EXPECT_EQ(form->Font()->Color(), skinText);
    EXPECT_EQ(label->Font()->Color(), skinText);
    EXPECT_EQ(own->Font()->Color(), clRed) << "a colour of its own stays";

    Skin().SetActive(false);
    Pump(700);
    EXPECT_EQ(form->Font()->Color(), clWindowText);
    EXPECT_EQ(label->Font()->Color(), clWindowText);
    Skin().SetActive(true);
    Pump(700);
    EXPECT_EQ(label->Font()->Color(), skinText);

    HWND dialog = RawDialog(0);
    ASSERT_TRUE(Skinned(dialog));
    HWND text = CreateWindowExW(0, L"Static", L"Message", WS_CHILD | WS_VISIBLE, 4, 4, 100, 16, dialog, nullptr,
                                nullptr, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageW(dialog, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(text));
    EXPECT_EQ(GetTextColor(dc), ColorToRGB(skinText));
    DeleteDC(dc);
    DestroyWindow(dialog);
}

// A deactivation is never refused, even before the window is skinned.
TEST(Frame, DeactivationIsNeverRefused) {
    Skin();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FrameTestRaw";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"FrameTestRaw", L"Raw", WS_OVERLAPPEDWINDOW, 50, 50, 200, 120, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    auto painter = std::make_unique<TWinSkinForm>(nullptr, window, "FrameTestRaw");
    painter->AttachToWindow(&Skin());
    ASSERT_EQ(painter->SkinState, fsAttached);
    EXPECT_NE(SendMessageW(window, WM_NCACTIVATE, FALSE, 0), 0);
    painter.reset();
    DestroyWindow(window);
}

// A window subclassed after the frame painter keeps its procedure when the painter lets go; a form handler
// installed after the painter's stays in place too, and both still see their messages.
TEST(Frame, LaterSubclassesSurviveDetach) {
    auto form = ShownForm();
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    g_previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    g_theirs = 0;
    const WNDPROC later = LaterSubclass;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(later));
    int formSaw = 0;
    TWndMethod before = form->WindowProc;
    form->WindowProc = [&formSaw, before](TMessage& m) {
        if (m.Msg == WM_USER + 7) ++formSaw;
        before(m);
    };

    Skin().SetActive(false);
    Pump(700);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(later));
    EXPECT_EQ(SendMessageW(window, WM_SKIN_QUERY, 0, 0), 0) << "the painter no longer answers";
    SendMessageW(window, WM_USER + 7, 0, 0);
    EXPECT_EQ(g_theirs, 1);
    EXPECT_EQ(formSaw, 1);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
    form->WindowProc = before;
    Skin().SetActive(true);
    Pump(700);
}

// A painter that goes (its form freed, its raw window destroyed) leaves the manager's list.
TEST(Frame, PaintersLeaveTheManagersListWhenTheyGo) {
    Skin();
    const size_t before = SkinManager->formPainters.size();
    {
        auto form = ShownForm();
        ASSERT_TRUE(Skinned(form->Handle()));
        EXPECT_EQ(SkinManager->formPainters.size(), before + 1);
    }
    EXPECT_EQ(SkinManager->formPainters.size(), before);

    HWND dialog = RawDialog(0);
    ASSERT_TRUE(Skinned(dialog));
    EXPECT_EQ(SkinManager->formPainters.size(), before + 1);
    DestroyWindow(dialog);
    SkinManager->PurgePainters();
    EXPECT_EQ(SkinManager->formPainters.size(), before);
}

TEST(Frame, MinimizedWindowHasNoInvertedClient) {
    auto form = ShownForm(bsSizeable, 300, 160);
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    ShowWindow(window, SW_MINIMIZE);
    Pump(200);
    RECT c{};
    GetClientRect(window, &c);
    EXPECT_GE(c.right, 0);
    EXPECT_GE(c.bottom, 0);
    ShowWindow(window, SW_RESTORE);
    Pump(200);
    EXPECT_EQ(ClientSize(window).cx, 300);
    EXPECT_EQ(ClientSize(window).cy, 160);
}

// Attaching and detaching the frame many times holds no GDI object on to the next round.
TEST(Frame, AttachAndDetachLeakNoGdiObjects) {
    auto form = ShownForm();
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    auto cycle = [&] {
        auto* painter = FramePainterOf(window);
        ASSERT_NE(painter, nullptr);
        SkinManager->ForgetPainter(painter);
        painter->Detach(false);
        delete painter;
        ASSERT_TRUE(SkinManager->SkinWindow(window));
        Pump(30);
        ASSERT_TRUE(Skinned(window));
        SendMessageW(window, WM_NCPAINT, 1, 0);
    };
    cycle();
    cycle();
    const int before = GdiObjectsInUse();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 150; ++i) cycle();
    EXPECT_EQ(GdiObjectsInUse(), before);
    EXPECT_EQ(ClientSize(window).cx, 396);
    EXPECT_EQ(ClientSize(window).cy, 224);
}

// Until the window's painter has skinned it (or three seconds have passed).
void WaitUntilSkinned(HWND window) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 3000) {
        Pump(20);
        TWinSkinForm* p = FramePainterOf(window);
        if (p && p->SkinState == fsSkinned && p->Active) break;
    }
    Pump(150);
}

DWORD Rgb(TColor colour) {
    const COLORREF c = ColorToRGB(colour);
    return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
}

// How many pixels of the title bar show the skin's active title-text colour.
int TitleTextPixels(HWND window) {
    RECT w{};
    GetWindowRect(window, &w);
    const int W = w.right - w.left;
    const std::vector<DWORD> shot = WindowPixels(window);
    const DWORD text = Rgb(Skin().SkinColors.TitleTextActive);
    int count = 0;
    for (int y = 0; y < ExpectedMetrics().T && size_t((y + 1) * W) <= shot.size(); ++y)
        for (int x = 0; x < W; ++x)
            count += shot[size_t(y * W + x)] == text;
    return count;
}

// A system dialog with a caption and one child, made and sized before it is shown (and so before it is
// skinned) to the given client width.
HWND HiddenDialog(const wchar_t* caption, int clientWidth, HWND* child) {
    struct {
        DLGTEMPLATE t;
        WORD menu, windowClass, title;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    tpl.t.cx = 100;
    tpl.t.cy = 60;
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, nullptr, NoDialogProc, 0);
    SetWindowTextW(dialog, caption);
    const SIZE nc = NonClientSize(dialog);
    SetWindowPos(dialog, nullptr, 100, 100, clientWidth + nc.cx, 120 + nc.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    *child = CreateWindowExW(0, L"Static", L"Child", WS_CHILD | WS_VISIBLE, 20, 30, 40, 16, dialog, nullptr,
                             nullptr, nullptr);
    return dialog;
}

POINT ChildOrigin(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(GetParent(child), &p);
    return p;
}

// A system dialog is widened for its caption exactly as far as the title's text shift, the caption text and
// the title's right clip need, and its children move right by half the extra width; one whose caption just
// fits keeps its width and its children.
TEST(Frame, SystemDialogWidensExactlyForItsCaption) {
    TSkinData& d = Skin();
    ASSERT_TRUE(d.Title);
    const TFrameMetrics m = ExpectedMetrics();
    const wchar_t* caption = L"A caption that sets the width";
    // The caption measured in the system's caption font.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption, int(wcslen(caption)), &text);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    const int needed = d.Title->LeftWidth + text.cx + d.Title->RightWidth;
    ASSERT_GT(text.cx, 100);

    for (int short_ : {0, 41}) {
        SCOPED_TRACE(short_);
        HWND child = nullptr;
        const int client = needed - m.L - m.R - short_;
        HWND dialog = HiddenDialog(caption, client, &child);
        ASSERT_EQ(ClientSize(dialog).cx, client);
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        WaitUntilSkinned(dialog);
        ASSERT_TRUE(Skinned(dialog));
        RECT w{};
        GetWindowRect(dialog, &w);
        EXPECT_EQ(w.right - w.left, needed);
        EXPECT_EQ(ChildOrigin(child).x, 20 + short_ / 2);
        EXPECT_EQ(ChildOrigin(child).y, 30);
        DestroyWindow(dialog);
    }
}

// A caption changed while the window is shown: the title shows the new text in the skin's title colour, and
// shows exactly what it showed before once the old caption is back (the title is painted again, not drawn
// over), for a framework form and a system dialog.
TEST(Frame, CaptionChangedWhileShownRepaintsTheTitle) {
    auto form = ShownForm();
    HWND dialog = RawDialog(0);
    struct Case {
        const char* what;
        HWND window;
        std::function<void(const wchar_t*)> setCaption;
    } cases[] = {
        {"framework form", form->Handle(),
         [&](const wchar_t* text) { form->SetCaption(std::string(text, text + wcslen(text))); }},
        {"system dialog", dialog, [&](const wchar_t* text) { SetWindowTextW(dialog, text); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Skinned(c.window));
        SetForegroundWindow(c.window);
        c.setCaption(L"I");
        Pump(250);
        const int narrow = TitleTextPixels(c.window);
        c.setCaption(L"WWWW MMMM WWWW MMMM");
        Pump(250);
        const int wide = TitleTextPixels(c.window);
        EXPECT_GT(wide, narrow + 100) << "the new caption is drawn in the title colour";
        c.setCaption(L"I");
        Pump(250);
        EXPECT_EQ(TitleTextPixels(c.window), narrow) << "the old caption's title again";
    }
    DestroyWindow(dialog);
}

// A minimized window is all title: the top border element over the window's width and the skin's button
// face below it, cut by the window's region.
TEST(Frame, MinimizedWindowShowsItsTitle) {
    auto form = ShownForm(bsSizeable, 300, 160);
    const HWND window = form->Handle();
    ASSERT_TRUE(Skinned(window));
    form->SetCaption("");
    ShowWindow(window, SW_MINIMIZE);
    Pump(300);
    ASSERT_TRUE(IsIconic(window));
    TWinSkinForm* painter = FramePainterOf(window);
    ASSERT_NE(painter, nullptr);
    RECT w{};
    GetWindowRect(window, &w);
    const int W = w.right - w.left, H = w.bottom - w.top;
    ASSERT_GT(W, 0);
    ASSERT_GT(H, 0);
    const TDataSkinBorder& top = *Skin().BorderTop;
    const TFrameMetrics m = ExpectedMetrics();
    auto drawn =
        BuildElementBitmap(RECT{0, 0, W, m.T}, top.Bitmap.get(),
                           GeoMargins{top.LeftWidth, top.TopHeight, top.RightWidth, top.BottomHeight}, true,
                           top.Tile != 1, top.FrameCount, BorderFrameIndex(painter->Active, top.FrameCount));
    ASSERT_TRUE(drawn);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = GetWindowRgn(window, region) != ERROR;
    const std::vector<DWORD> shot = WindowPixels(window);
    const DWORD face = Rgb(Skin().SkinColors.ButtonFace);
    int compared = 0, differing = 0, faceRows = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (hasRegion && !PtInRegion(region, x, y)) continue;
            const POINT p{x, y};
            bool onButton = false;
            for (const TWinSysButton* b : painter->CaptionButtons)
                onButton |= b->Visible && PtInRect(&b->Rect, p);
            if (onButton) continue;
            DWORD want = face;
            if (y < m.T) {
                const COLORREF c = GetPixel(drawn->Canvas()->Handle(), x, y);
                want = (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
            } else {
                faceRows += x == W / 2;
            }
            ++compared;
            differing += shot[size_t(y * W + x)] != want;
        }
    DeleteObject(region);
    EXPECT_GT(compared, W * std::min(H, m.T) / 2);
    EXPECT_EQ(differing, 0) << W << " x " << H << ", " << faceRows << " rows of button face";
    ShowWindow(window, SW_RESTORE);
    Pump(200);
}

// A skinned list box whose window is recreated gets its scroll-bar painter back on the new window: the
// skinned bar lies over the new window's bar and shows what it showed before; rounds of recreating hold
// no GDI object.
TEST(Frame, ScrollPainterComesBackOnARecreatedWindow) {
    Skin();
    SetCursorPos(5, 5);
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(120, 100, 420, 320);
    form->SetCaption("Recreated list");
    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(10, 10, 180, 200);
    for (int i = 0; i < 60; ++i)
        list->Items()->Add("item " + std::to_string(i));
    form->Show();
    SetForegroundWindow(form->Handle());
    WaitUntilSkinned(form->Handle());
    TWinSkinForm* painter = FramePainterOf(form->Handle());
    ASSERT_NE(painter, nullptr);

    // The scroll painter serving the list's current window, its vertical bar's screen rectangle and pixels.
    auto scrollPainter = [&]() -> TSkinScrollbar* {
        for (TSkinControl* p : painter->Painters)
            if (auto* s = dynamic_cast<TSkinScrollbar*>(p); s && s->FHandle == list->Handle()) return s;
        return nullptr;
    };
    auto systemBar = [&] {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        GetScrollBarInfo(list->Handle(), OBJID_VSCROLL, &info);
        return info.rcScrollBar;
    };
    auto barPixels = [](HWND bar) { return WindowPixels(bar); };
    TSkinScrollbar* first = scrollPainter();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->FVertBar && first->FVertBar->Shown());
    const std::vector<DWORD> skinned = barPixels(first->FVertBar->Handle());
    ASSERT_FALSE(skinned.empty());
    // What the system shows there without the skinned bar.
    ShowWindow(first->FVertBar->Handle(), SW_HIDE);
    RedrawWindow(list->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(150);
    const std::vector<DWORD> system = barPixels(first->FVertBar->Handle());
    ShowWindow(first->FVertBar->Handle(), SW_SHOWNA);
    Pump(150);
    ASSERT_NE(skinned, system) << "the skinned bar cannot be told from the system's";

    auto recreate = [&] {
        const HWND old = list->Handle();
        list->RecreateWnd();
        Pump(150);
        ASSERT_NE(list->Handle(), old);
    };
    recreate();
    TSkinScrollbar* again = scrollPainter();
    ASSERT_NE(again, nullptr) << "a scroll painter serves the new window";
    ASSERT_TRUE(again->FVertBar && again->FVertBar->Shown());
    RECT r{};
    GetWindowRect(again->FVertBar->Handle(), &r);
    const RECT bar = systemBar();
    EXPECT_TRUE(EqualRect(&r, &bar));
    EXPECT_EQ(barPixels(again->FVertBar->Handle()), skinned);
    EXPECT_EQ(std::count_if(painter->Painters.begin(), painter->Painters.end(),
                            [](TSkinControl* p) { return dynamic_cast<TSkinScrollbar*>(p) != nullptr; }),
              1)
        << "the old painter went";

    recreate();
    const int before = GdiObjectsInUse();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 8; ++i)
        recreate();
    EXPECT_EQ(GdiObjectsInUse(), before);
    ASSERT_NE(scrollPainter(), nullptr);
}

// A form class that scrolls by itself, as forms that publish AutoScroll do.
class TScrollingForm : public TForm {
    GRV_CLASS(TScrollingForm)
public:
    explicit TScrollingForm(TComponent* owner) : TForm(owner) {}
    bool AutoScroll = true;
};

} // namespace

const TClassInfo& TScrollingForm::StaticClassInfo() {
    static const TClassInfo& info = TClassBuilder<TScrollingForm, TForm>("TScrollingForm")
                                        .Bool("AutoScroll", &TScrollingForm::AutoScroll, &TScrollingForm::AutoScroll)
                                        .Register();
    return info;
}

namespace {

TMenuItem* NewItem(TComponent* owner, const wchar_t* caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    return item;
}

// Skinning menu items without the frame (xcMenuItem, no xcMainMenu): the frame stays the system's, the form
// stops scrolling by itself, and its menus below the bar and its popup menus are owner-drawn. When the
// window goes (here recreated for another border), the menus go back to the system's drawing with it,
// as when skinning is switched off. Without xcMenuItem a form keeps its scrolling.
TEST(Frame, MenuItemsWithoutTheFrame) {
    StreamedSkinData own("    Active = False\n", StoredSkinPackage());
    TSkinData& data = *own.data;
    data.SkinControls = (data.SkinControls & ~SetBit(xcMainMenu)) | SetBit(xcMenuItem) | SetBit(xcPopupMenu);
    TScrollingForm form(nullptr); // never shown: the skin manager leaves it to this test
    form.SetBorderStyle(bsSingle);
    form.SetBounds(120, 100, 300, 200);
    auto* bar = new TMainMenu(&form);
    TMenuItem* file = NewItem(&form, L"File");
    file->Add(NewItem(&form, L"Open"));
    bar->Items()->Add(file);
    form.SetMenu(bar);
    auto* popup = new TPopupMenu(&form);
    popup->Items()->Add(NewItem(&form, L"Copy"));
    form.HandleNeeded();
    auto painter = std::make_unique<TWinSkinForm>(nullptr, form.Handle(), form.ClassName());
    painter->AttachForm(&data, &form);
    painter->Activate();
    EXPECT_FALSE(painter->SkinFrame);
    EXPECT_FALSE(form.AutoScroll);
    EXPECT_TRUE(bar->OwnerDraw());
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_TRUE(file->Items(0)->OnDrawItem != nullptr);

    form.SetBorderStyle(bsSizeable);
    ASSERT_EQ(painter->SkinState, fsDestroyed);
    EXPECT_FALSE(bar->OwnerDraw());
    EXPECT_FALSE(popup->OwnerDraw());
    EXPECT_FALSE(file->Items(0)->OnDrawItem != nullptr);
    painter.reset();
    // Skinned again by a painter that dies with the form: the form goes (at the end) with its menus skinned.
    auto* owned = new TWinSkinForm(&form, form.Handle(), form.ClassName());
    owned->AttachForm(&data, &form);
    owned->Activate();
    EXPECT_TRUE(popup->OwnerDraw());

    data.SkinControls &= ~SetBit(xcMenuItem);
    TScrollingForm scrolling(nullptr);
    scrolling.HandleNeeded();
    TWinSkinForm plain(nullptr, scrolling.Handle(), scrolling.ClassName());
    plain.AttachForm(&data, &scrolling);
    EXPECT_TRUE(scrolling.AutoScroll);
    plain.Detach(false);
}

} // namespace
