// Watches one folder through the system's change notifications, on a worker thread that sleeps in its wait,
// and calls back on the thread that made it once the folder has been quiet for a while after a change (an
// editor's save is often several writes).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class TFolderWatch {
public:
    // Watching fails (Watching() false) when the folder cannot be watched, e.g. it does not exist.
    TFolderWatch(const std::wstring& folder, std::function<void()> onSettled, DWORD quietMs = 300);
    ~TFolderWatch();
    TFolderWatch(const TFolderWatch&) = delete;
    TFolderWatch& operator=(const TFolderWatch&) = delete;

    bool Watching() const { return thread_ != nullptr; }

private:
    static DWORD WINAPI Run(void* self);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Watch();

    std::function<void()> onSettled_;
    DWORD quietMs_;
    HANDLE change_ = INVALID_HANDLE_VALUE;
    HANDLE stop_ = nullptr;
    HANDLE thread_ = nullptr;
    HWND window_ = nullptr; // message-only: the worker posts to it
};
