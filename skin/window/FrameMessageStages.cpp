#include "skin/window/FrameMessageStages.h"

#include "skin/window/SkinMessages.h"

namespace {

// When a row applies. The frame painter handles a message in one of three tiers: whatever the frame; once
// the frame is taken over (skinned, and not a plain child window); once the frame is painted (skinned
// and shown, and not a maximized MDI child, whose frame the MDI frame's menu bar stands in for).
enum class TWhen : unsigned char {
    Always,
    BeforeSkinning,          // attached, WM_SKIN_ACTIVATE not seen yet
    BeforeSkinningNotMdiChild,
    RawWindow,
    FrameTaken,
    FrameTakenNotPainted,
    FramePainted,
    FramePaintedRawWindow,
};

struct TRow {
    unsigned message;
    TWhen when;
    TFrameHandler handler;
    TFrameStage stage;
};

using enum TFrameHandler;
using enum TFrameStage;
using enum TWhen;
namespace m = frame_message;

// The first row that fits answers; a message no row fits goes to the original procedure alone.
constexpr TRow Rows[] = {
    {m::NcPaint, BeforeSkinning, HoldSystemFrame, Instead},
    {m::EraseBackground, Always, EraseBackground, After},
    {m::NcDestroy, Always, Destroy, Instead},
    {m::NcActivate, BeforeSkinningNotMdiChild, HoldActivationPaint, Instead},
    {m::NcUahDrawCaption, Always, SwallowCaptionDraw, Instead},
    {m::InitMenuPopup, Always, NotePopupKind, Before},
    {m::CtlColorButton, RawWindow, ButtonColours, After},
    {m::CtlColorStatic, RawWindow, StaticColours, After},
    {WM_SKIN_ACTIVATE, Always, TFrameHandler::Activate, Instead},
    {WM_SKIN_REBUILDSCROLL, Always, RebuildScroll, Instead},
    {WM_SKIN_QUERY, Always, AnswerQuery, Instead},

    {m::Size, FrameTaken, Size, After},
    {m::Activate, FrameTaken, NoteActivation, Before},
    {m::NcActivate, FrameTakenNotPainted, NoteNcActivation, Before},
    {m::GetMinMaxInfo, FrameTaken, MinMaxInfo, After},
    {m::WindowPosChanged, FrameTaken, NotePlacement, Before},
    {m::Command, FrameTaken, Command, Instead},
    {m::SysCommand, FrameTaken, SystemCommand, Instead},
    {WM_SKIN_MENUHOVER, FrameTaken, MenuHover, Instead},

    {m::NcCalcSize, FramePainted, TFrameHandler::CalcFrame, After},
    {m::NcHitTest, FramePainted, HitTest, After},
    {m::NcPaint, FramePainted, PaintFrame, Instead},
    {m::NcActivate, FramePainted, NcActivate, Instead},
    {m::NcMouseMove, FramePainted, CaptionMouse, Instead},
    {m::NcLButtonDown, FramePainted, CaptionMouse, Instead},
    {m::NcLButtonUp, FramePainted, CaptionMouse, Instead},
    {m::NcLButtonDblClk, FramePainted, CaptionMouse, Instead},
    {m::NcRButtonDown, FramePainted, CaptionMouse, Instead},
    {m::SetText, FramePaintedRawWindow, SetCaptionText, Instead},
    {WM_SKIN_REPAINT, FramePainted, Repaint, Instead},
    {m::MeasureItem, FramePainted, MenuBarItem, Instead},
    {m::DrawItem, FramePainted, MenuBarItem, Instead},
};

bool Holds(TWhen when, const TFrameMessageFacts& f) {
    const bool beforeSkinning = f.skinState == fsAttached;
    const bool mdiChild = f.windowKind == wkMdiChild;
    const bool frameTaken = f.skinFrame && !(f.child && !mdiChild);
    const bool framePainted = frameTaken && !(mdiChild && f.showState == ssMaximized) && !beforeSkinning;
    switch (when) {
    case Always: return true;
    case BeforeSkinning: return beforeSkinning;
    case BeforeSkinningNotMdiChild: return beforeSkinning && !mdiChild;
    case RawWindow: return f.rawWindow;
    case FrameTaken: return frameTaken;
    case FrameTakenNotPainted: return frameTaken && !framePainted;
    case FramePainted: return framePainted;
    case FramePaintedRawWindow: return framePainted && f.rawWindow;
    }
    return false;
}

} // namespace

TFrameRoute FrameMessageRoute(const TFrameMessageFacts& facts) {
    for (const TRow& row : Rows)
        if (row.message == facts.message && Holds(row.when, facts)) return {row.handler, row.stage};
    return {};
}
