// TSubclassLink: the one way the engine puts itself in front of a window's or a control's own handling.
//
// A link sits in one of two chains:
//   a window     the window's procedures, through the common controls' subclass chain (SetWindowSubclass);
//   a control    the framework control's WindowProc, for the messages that never pass a window procedure
//                (the framework's CM_ and CN_ messages, controls without a window).
// Messages reach the handler first; CallNext hands one on to whatever sat there before the link.
//
// Detach takes the link out while it is still the last one put in front of the handling. When something
// was put in front of it since, the link stays behind as a plain forwarder, so that later handler keeps
// working and nothing ever calls into the link's owner again: a window's forwarder goes with the window, a
// control's with the control. A handler may detach its own link, or free the link's owner, while it runs.
#pragma once

#include <windows.h>

#include "runtime/Controls.h"

#include <functional>
#include <memory>

class TSubclassLink {
public:
    using THandler = std::function<void(TMessage&)>;

    TSubclassLink() = default;
    ~TSubclassLink() { Detach(); }
    TSubclassLink(const TSubclassLink&) = delete;
    TSubclassLink& operator=(const TSubclassLink&) = delete;

    // False when already attached or when the window refuses a subclass.
    bool Attach(HWND window, THandler handler);
    bool Attach(TControl* control, THandler handler);
    void Detach();
    // The control is being freed: its WindowProc goes with it, there is nothing to put back.
    void ControlGone();

    bool Attached() const { return windowSeat_ != nullptr || controlSeat_ != nullptr; }
    // What sat there before the link: the message goes on down the chain.
    void CallNext(TMessage& m) const;
    LRESULT CallNext(UINT msg, WPARAM wParam, LPARAM lParam) const;
    // The control's handling below the link, for a caller that detaches and still owes it a message.
    TWndMethod ControlNext() const;

private:
    struct TWindowSeat;
    struct TControlSeat;
    struct TControlRoute;
    static LRESULT CALLBACK WindowLinkProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);

    HWND window_ = nullptr; // kept after Detach: a message in hand can still be passed on
    TWindowSeat* windowSeat_ = nullptr; // freed by whoever lets go of it last: Detach or the window's procedure
    TControl* control_ = nullptr;
    std::shared_ptr<TControlSeat> controlSeat_;
};
