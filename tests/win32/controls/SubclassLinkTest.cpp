// The subclass link on a window: the order in which links see a message, what detaching puts back, the
// forwarder left under a procedure set on top, and a handler that lets go of its own link mid-message.
#include <gtest/gtest.h>

#include "skin/window/SubclassLink.h"

#include <string>

namespace {

constexpr UINT ProbeMessage = WM_APP + 17;
constexpr LRESULT ProbeAnswer = 42;
std::string trail; // who saw the probe, outermost first: 'o' is the window's own procedure, 't' the one on top

LRESULT CALLBACK OwnProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg != ProbeMessage) return DefWindowProcW(h, msg, w, l);
    trail += 'o';
    return ProbeAnswer;
}

WNDPROC belowTop = nullptr;
LRESULT CALLBACK TopProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == ProbeMessage) trail += 't';
    return CallWindowProcW(belowTop, h, msg, w, l);
}

HWND NewWindow() {
    static const ATOM atom = [] {
        WNDCLASSW c{};
        c.lpfnWndProc = &OwnProc;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = L"GrivelleLinkProbe";
        return RegisterClassW(&c);
    }();
    EXPECT_NE(atom, 0);
    return CreateWindowExW(0, L"GrivelleLinkProbe", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

std::string Probe(HWND window) {
    trail.clear();
    EXPECT_EQ(SendMessageW(window, ProbeMessage, 0, 0), ProbeAnswer);
    return trail;
}

LONG_PTR ProcOf(HWND window) { return GetWindowLongPtrW(window, GWLP_WNDPROC); }

TEST(SubclassLink, LinksChainAndDetachInAnyOrderAroundAProcedureOnTop) {
    // Steps: A, B attach a link that marks the probe with its letter; a, b detach it; T sets a procedure on
    // top of the window's, t takes it off again (it is then still the window's procedure).
    struct Case {
        const char* steps;
        const char* seen;
        char procedure; // the window's procedure afterwards: 'o' its own, 't' the one on top, '-' not asked
    };
    const Case cases[] = {
        {"AB", "BAo", '-'},
        {"ABab", "o", 'o'},
        {"ABba", "o", 'o'},
        {"ATa", "to", 't'},    // under a procedure on top the link stays, only forwarding
        {"ATat", "o", '-'},
        {"ATB", "tBAo", 't'},  // a link put in later joins the chain under the procedure on top
        {"ATBba", "to", 't'},
        {"ATBab", "to", 't'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        HWND window = NewWindow();
        ASSERT_TRUE(window);
        const LONG_PTR own = ProcOf(window);
        TSubclassLink a, b;
        auto marking = [](TSubclassLink& link, char letter) {
            return [&link, letter](TMessage& m) {
                if (m.Msg == ProbeMessage) trail += letter;
                link.CallNext(m);
            };
        };
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
            case 'A': ASSERT_TRUE(a.Attach(window, marking(a, 'A'))); break;
            case 'B': ASSERT_TRUE(b.Attach(window, marking(b, 'B'))); break;
            case 'a': a.Detach(); break;
            case 'b': b.Detach(); break;
            case 'T':
                belowTop = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(&TopProc)));
                break;
            case 't': SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(belowTop)); break;
            }
        }
        EXPECT_EQ(Probe(window), c.seen);
        if (c.procedure != '-') {
            EXPECT_EQ(ProcOf(window), c.procedure == 'o' ? own : LONG_PTR(&TopProc));
        }
        a.Detach();
        b.Detach();
        DestroyWindow(window); // takes any forwarder left in the chain with it
    }
}

TEST(SubclassLink, AHandlerMayLetGoOfItsOwnLinkWhileItRuns) {
    // Detaching first and passing the message on after, or passing it on and freeing the link's owner.
    for (const bool freeOwner : {false, true}) {
        SCOPED_TRACE(freeOwner ? "owner freed" : "link detached");
        HWND window = NewWindow();
        ASSERT_TRUE(window);
        const LONG_PTR own = ProcOf(window);
        auto* link = new TSubclassLink;
        link->Attach(window, [link, freeOwner](TMessage& m) {
            if (m.Msg != ProbeMessage) return link->CallNext(m);
            trail += 'L';
            if (freeOwner) {
                link->CallNext(m);
                delete link;
            } else {
                link->Detach();
                link->CallNext(m);
            }
        });
        EXPECT_EQ(Probe(window), "Lo");
        EXPECT_EQ(ProcOf(window), own);
        EXPECT_EQ(Probe(window), "o");
        if (!freeOwner) delete link;
        DestroyWindow(window);
    }
}

} // namespace
