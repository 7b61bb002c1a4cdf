#include "skin/window/SubclassLink.h"

#include <commctrl.h>

// A link in a window's subclass chain. Its id in the chain is its own address. It lives until both its
// owner has let go and it is out of the chain with no message of it running.
struct TSubclassLink::TWindowSeat {
    THandler handler;
    LONG_PTR chainProc = 0; // the window's procedure right after the link went in
    int running = 0;        // messages of the link in progress
    bool released = false;  // the owner has let go: the link only forwards
    bool installed = true;  // still in the window's chain
};

// A link in a control's WindowProc. Every copy of the route keeps it; the owner's handler is called only
// until the owner lets go.
struct TSubclassLink::TControlSeat {
    THandler handler;
    TWndMethod previous;
    bool released = false;
};

struct TSubclassLink::TControlRoute {
    std::shared_ptr<TControlSeat> seat;
    void operator()(TMessage& m) const {
        if (!seat->released) seat->handler(m);
        else if (seat->previous) seat->previous(m);
    }
};

namespace {

LONG_PTR WindowProcOf(HWND window) {
    return IsWindowUnicode(window) ? GetWindowLongPtrW(window, GWLP_WNDPROC) : GetWindowLongPtrA(window, GWLP_WNDPROC);
}

} // namespace

LRESULT CALLBACK TSubclassLink::WindowLinkProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR data) {
    auto* seat = reinterpret_cast<TWindowSeat*>(data);
    ++seat->running;
    TMessage m{msg, wParam, lParam, 0};
    if (seat->released) {
        m.Result = DefSubclassProc(window, msg, wParam, lParam);
    } else {
        try {
            seat->handler(m);
        } catch (...) {
            // No exception crosses the system's call of a window procedure.
        }
    }
    --seat->running;
    if (msg == WM_NCDESTROY && seat->installed) { // the window is gone: nothing calls the link again
        RemoveWindowSubclass(window, &WindowLinkProc, id);
        seat->installed = false;
    }
    if (seat->released && !seat->installed && seat->running == 0) delete seat;
    return m.Result;
}

bool TSubclassLink::Attach(HWND window, THandler handler) {
    if (Attached() || !window) return false;
    auto* seat = new TWindowSeat{std::move(handler)};
    if (!SetWindowSubclass(window, &WindowLinkProc, reinterpret_cast<UINT_PTR>(seat), reinterpret_cast<DWORD_PTR>(seat))) {
        delete seat;
        return false;
    }
    seat->chainProc = WindowProcOf(window);
    window_ = window;
    windowSeat_ = seat;
    return true;
}

bool TSubclassLink::Attach(TControl* control, THandler handler) {
    if (Attached() || !control) return false;
    controlSeat_ = std::make_shared<TControlSeat>();
    controlSeat_->handler = std::move(handler);
    controlSeat_->previous = control->WindowProc;
    control_ = control;
    control->WindowProc = TControlRoute{controlSeat_};
    return true;
}

void TSubclassLink::Detach() {
    if (TWindowSeat* seat = windowSeat_) {
        windowSeat_ = nullptr;
        seat->released = true;
        // Taking the last link out of the chain puts the window's first procedure back, over any procedure
        // set on top of the chain since: with one on top, the link stays in and only passes messages on.
        if (seat->installed && IsWindow(window_) && WindowProcOf(window_) == seat->chainProc) {
            RemoveWindowSubclass(window_, &WindowLinkProc, reinterpret_cast<UINT_PTR>(seat));
            seat->installed = false;
        } else if (!IsWindow(window_)) {
            seat->installed = false;
        }
        if (!seat->installed && seat->running == 0) delete seat;
    }
    if (std::shared_ptr<TControlSeat> seat = std::move(controlSeat_)) {
        seat->released = true;
        const TControlRoute* current = control_ ? control_->WindowProc.target<TControlRoute>() : nullptr;
        if (current && current->seat == seat) control_->WindowProc = seat->previous;
    }
    control_ = nullptr;
}

void TSubclassLink::ControlGone() {
    if (controlSeat_) controlSeat_->released = true;
    controlSeat_.reset();
    control_ = nullptr;
}

void TSubclassLink::CallNext(TMessage& m) const {
    if (controlSeat_) {
        const std::shared_ptr<TControlSeat> seat = controlSeat_; // kept while the handling below runs
        if (seat->previous) seat->previous(m);
        return;
    }
    if (window_) m.Result = DefSubclassProc(window_, m.Msg, m.WParam, m.LParam);
}

LRESULT TSubclassLink::CallNext(UINT msg, WPARAM wParam, LPARAM lParam) const {
    TMessage m{msg, wParam, lParam, 0};
    CallNext(m);
    return m.Result;
}

TWndMethod TSubclassLink::ControlNext() const { return controlSeat_ ? controlSeat_->previous : TWndMethod{}; }
