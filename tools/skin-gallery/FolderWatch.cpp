/*
 * Runs a worker thread that waits on a folder's change notification and a stop event, and folds a
 * burst of changes into one. After the burst it posts a private message to a message-only window
 * made on the constructing thread. That window's procedure runs the callback on that thread, and
 * finds its watch through the pointer stored in the window's user data. The destructor sets the
 * stop event and joins the thread before destroying the window, so no post can reach a destroyed
 * watch.
 */
#include "FolderWatch.h"

namespace {
constexpr UINT WM_FOLDER_SETTLED = WM_APP + 1;
constexpr wchar_t kWindowClass[] = L"GrivelleFolderWatch";
} // namespace

TFolderWatch::TFolderWatch(const std::wstring& folder, std::function<void()> onSettled, DWORD quietMs)
    : onSettled_(std::move(onSettled)), quietMs_(quietMs) {
    change_ = FindFirstChangeNotificationW(folder.c_str(), FALSE,
                                           FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                               FILE_NOTIFY_CHANGE_SIZE);
    // Returning here leaves thread_ null, which Watching() reports as failure.
    if (change_ == INVALID_HANDLE_VALUE) return;
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc); // fails harmlessly when a watch before this one registered it
    window_ =
        CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Without the window or the stop event no thread starts, so Watching() is false; the
    // destructor still closes whatever was made.
    if (!window_ || !stop_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

TFolderWatch::~TFolderWatch() {
    if (thread_) {
        SetEvent(stop_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (window_) DestroyWindow(window_); // drops a settled message still queued
    if (stop_) CloseHandle(stop_);
    if (change_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change_);
}

DWORD WINAPI TFolderWatch::Run(void* self) {
    static_cast<TFolderWatch*>(self)->Watch();
    return 0;
}

void TFolderWatch::Watch() {
    const HANDLE handles[] = {stop_, change_};
    for (;;) {
        // The stop event (index 0), an abandoned handle or a failed wait ends the thread; only a
        // change (index 1) goes on.
        if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
        // Changed: wait on until a whole quiet period passes without another change.
        DWORD woke;
        // Each change within the quiet period re-arms the notification and restarts the wait; e.g.
        // with 300 ms, writes at 0, 200 and 450 ms settle at about 750 ms.
        do {
            if (!FindNextChangeNotification(change_)) return;
            woke = WaitForMultipleObjects(2, handles, FALSE, quietMs_);
        } while (woke == WAIT_OBJECT_0 + 1);
        // The stop event arriving during the quiet wait ends the thread without posting.
        if (woke != WAIT_TIMEOUT) return;
        PostMessageW(window_, WM_FOLDER_SETTLED, 0, 0);
    }
}

LRESULT CALLBACK TFolderWatch::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_FOLDER_SETTLED) {
        auto* watch = reinterpret_cast<TFolderWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (watch && watch->onSettled_) watch->onSettled_();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
