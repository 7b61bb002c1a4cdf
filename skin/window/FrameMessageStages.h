// Which of the frame painter's handlers takes a window message, and when it runs against the window's
// original procedure. The frame painter gathers the facts, looks the message up here and dispatches; every
// message it handles is listed once, in FrameMessageStages.cpp. No <windows.h>.
#pragma once

#include "skin/window/FrameStates.h"

#include <cstddef>

// When a handler runs against the window's original procedure.
enum class TFrameStage : unsigned char {
    PassOn,  // no handler: the original procedure alone answers
    Before,  // the handler, then the original procedure, whose result is the answer
    After,   // the original procedure, then the handler, which is given its result and answers
    Instead, // the handler alone answers; it calls the original procedure itself where it needs it
};

// The frame painter's handlers, one per job.
enum class TFrameHandler : unsigned char {
    None,
    // Whatever the frame.
    HoldSystemFrame,      // WM_NCPAINT before skinning: the system paints no frame of its own
    EraseBackground,      // WM_ERASEBKGND: a raw window's client in the skin's face colour
    Destroy,              // WM_NCDESTROY: let go of the window
    HoldActivationPaint,  // WM_NCACTIVATE before skinning: the system paints no caption of its own
    SwallowCaptionDraw,   // the undocumented caption-draw message
    NotePopupKind,        // WM_INITMENUPOPUP: whether the coming popup is a system menu
    ButtonColours,        // WM_CTLCOLORBTN of a raw window
    StaticColours,        // WM_CTLCOLORSTATIC of a raw window
    Activate,             // WM_SKIN_ACTIVATE
    RebuildScroll,        // WM_SKIN_REBUILDSCROLL
    AnswerQuery,          // WM_SKIN_QUERY
    // A skinned frame.
    Size,                 // WM_SIZE: show state and region
    NoteActivation,       // WM_ACTIVATE
    NoteNcActivation,     // WM_NCACTIVATE while the frame is not painted (before skinning, a maximized MDI child)
    MinMaxInfo,           // WM_GETMINMAXINFO: show state and caption style
    NotePlacement,        // WM_WINDOWPOSCHANGED: show state
    Command,              // WM_COMMAND: a system command id from a menu goes on as WM_SYSCOMMAND
    SystemCommand,        // WM_SYSCOMMAND
    MenuHover,            // WM_SKIN_MENUHOVER
    // A painted frame.
    CalcFrame,            // WM_NCCALCSIZE
    HitTest,              // WM_NCHITTEST
    PaintFrame,           // WM_NCPAINT
    NcActivate,           // WM_NCACTIVATE: paint the frame active or inactive
    CaptionMouse,         // the non-client mouse messages
    SetCaptionText,       // WM_SETTEXT of a raw window
    Repaint,              // WM_SKIN_REPAINT
    MenuBarItem,          // WM_MEASUREITEM and WM_DRAWITEM of the menu bar's owner-drawn items
    Count,
};
inline constexpr std::size_t FrameHandlerCount = std::size_t(TFrameHandler::Count);

// What the choice of a handler depends on.
struct TFrameMessageFacts {
    unsigned message = 0;
    int skinState = fsAttached;
    int windowKind = wkOrdinary;
    int showState = ssNormal;
    bool skinFrame = true;   // the frame is taken over at all
    bool child = false;      // a child window (WS_CHILD)
    bool rawWindow = false;  // no framework form behind the window
};

struct TFrameRoute {
    TFrameHandler handler = TFrameHandler::None;
    TFrameStage stage = TFrameStage::PassOn;
    bool operator==(const TFrameRoute&) const = default;
};

TFrameRoute FrameMessageRoute(const TFrameMessageFacts& facts);

// The system's numbers of the messages the frame painter handles.
namespace frame_message {
inline constexpr unsigned Size = 0x0005;
inline constexpr unsigned Activate = 0x0006;
inline constexpr unsigned SetText = 0x000C;
inline constexpr unsigned EraseBackground = 0x0014;
inline constexpr unsigned GetMinMaxInfo = 0x0024;
inline constexpr unsigned DrawItem = 0x002B;
inline constexpr unsigned MeasureItem = 0x002C;
inline constexpr unsigned WindowPosChanged = 0x0047;
inline constexpr unsigned NcDestroy = 0x0082;
inline constexpr unsigned NcCalcSize = 0x0083;
inline constexpr unsigned NcHitTest = 0x0084;
inline constexpr unsigned NcPaint = 0x0085;
inline constexpr unsigned NcActivate = 0x0086;
inline constexpr unsigned NcUahDrawCaption = 0x00AE; // undocumented: the system's themed caption drawing
inline constexpr unsigned NcMouseMove = 0x00A0;
inline constexpr unsigned NcLButtonDown = 0x00A1;
inline constexpr unsigned NcLButtonUp = 0x00A2;
inline constexpr unsigned NcLButtonDblClk = 0x00A3;
inline constexpr unsigned NcRButtonDown = 0x00A4;
inline constexpr unsigned Command = 0x0111;
inline constexpr unsigned SysCommand = 0x0112;
inline constexpr unsigned InitMenuPopup = 0x0117;
inline constexpr unsigned CtlColorButton = 0x0135;
inline constexpr unsigned CtlColorStatic = 0x0138;
} // namespace frame_message
