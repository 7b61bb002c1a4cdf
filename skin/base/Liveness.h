// TLiveness: the one way code asks whether an object of the engine is still there after a call that may
// have freed it (the control's own handling of a click, a modal loop, a message sent to a window).
//
// The object keeps a TLiveness and hands out watches; such code takes one before the call and asks it after:
//     const TAliveWatch alive = FLiveness.Watch();
//     CallPrevious(m); // may free the painter
//     if (!alive) return;
// A watch is a weak reference: it keeps nothing alive and costs no more than a pointer pair.
#pragma once

#include <memory>

class TAliveWatch {
public:
    TAliveWatch() = default; // watches nothing: never alive
    explicit operator bool() const { return !token_.expired(); }

private:
    friend class TLiveness;
    explicit TAliveWatch(const std::shared_ptr<char>& token) : token_(token) {}
    std::weak_ptr<char> token_;
};

class TLiveness {
public:
    TLiveness() = default;
    ~TLiveness() = default;
    TLiveness(const TLiveness&) = delete;
    TLiveness& operator=(const TLiveness&) = delete;

    TAliveWatch Watch() const { return TAliveWatch(token_); }
    // Every watch answers false from now on; an owner whose destructor does more than free memory calls
    // this first, so that whatever its destructor sets off sees it gone.
    void End() { token_.reset(); }
    bool Ended() const { return !token_; }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};
