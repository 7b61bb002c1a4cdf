/*
 * Checks the routing table of a frame painter. For each window message and kind of window,
 * FrameMessageRoute must name one handler and the stage at which it runs (Before, Instead or
 * After), or give an empty route when the painter leaves the message alone. Each case fixes the
 * seven facts the route reads and compares handler and stage separately, reporting the message in
 * hex and the window's name.
 */
#include "skin/window/FrameMessageStages.h"

#include "skin/window/SkinMessages.h"

#include <gtest/gtest.h>

namespace {

using enum TFrameHandler;
using enum TFrameStage;
namespace m = frame_message;

// The windows a frame painter serves, by what the choice of a handler reads.
struct TWindow {
    const char* name;
    // skinState takes fsAttached, fsSkinned or fsReskinning here, and showState takes ssNormal or
    // ssMaximized.
    int skinState;
    int windowKind;
    int showState;
    bool skinFrame, child, rawWindow;
};
// Each constant differs from a neighbour in one or two fields, e.g. SkinnedRaw from SkinnedForm
// only in rawWindow, so a differing route pins that fact.
constexpr TWindow AttachedForm{"attached form", fsAttached, wkOrdinary, ssNormal, true, false, false};
constexpr TWindow SkinnedForm{"skinned form", fsSkinned, wkOrdinary, ssNormal, true, false, false};
constexpr TWindow ReskinningForm{"reskinning form", fsReskinning, wkOrdinary, ssMaximized, true, false, false};
constexpr TWindow SkinnedRaw{"skinned raw window", fsSkinned, wkOrdinary, ssNormal, true, false, true};
constexpr TWindow AttachedRaw{"attached raw window", fsAttached, wkOrdinary, ssNormal, true, false, true};
constexpr TWindow FrameLeft{"frame left alone", fsSkinned, wkOrdinary, ssNormal, false, false, true};
constexpr TWindow ChildWindow{"child window", fsSkinned, wkOrdinary, ssNormal, true, true, true};
constexpr TWindow AttachedMdiChild{"attached MDI child", fsAttached, wkMdiChild, ssNormal, true, true, false};
constexpr TWindow MdiChild{"MDI child", fsSkinned, wkMdiChild, ssNormal, true, true, false};
constexpr TWindow MaximizedMdiChild{"maximized MDI child", fsSkinned, wkMdiChild, ssMaximized, true, true, false};
constexpr TWindow MdiChildLeft{"MDI child, frame left alone", fsSkinned, wkMdiChild, ssNormal, false, true, false};

// Rows that differ in one window fact show which fact decides. DrawItem goes to MenuBarItem for
// SkinnedRaw but not AttachedRaw, and SetText goes to SetCaptionText only for SkinnedRaw, not
// SkinnedForm or AttachedRaw.
TEST(FrameMessageStages, EachMessageGoesToOneHandlerAtOneStage) {
    struct Case {
        unsigned message;
        const TWindow& window;
        // A default-constructed route, written {}, is the expectation that no handler runs.
        TFrameRoute route;
    };
    // NcPaint is held back for attached windows and painted for skinned ones, while a child
    // window, a frame left alone and a maximized MDI child get nothing. For NcActivate an attached
    // form holds its activation paint, attached or maximized MDI children only note the activation
    // before the system, and skinned windows are handled instead of the system.
    const Case cases[] = {
        // Before skinning the system paints neither frame nor caption, whatever the frame.
        {m::NcPaint, AttachedForm, {HoldSystemFrame, Instead}},
        {m::NcPaint, AttachedMdiChild, {HoldSystemFrame, Instead}},
        {m::NcPaint, SkinnedForm, {PaintFrame, Instead}},
        {m::NcPaint, ReskinningForm, {PaintFrame, Instead}},
        {m::NcPaint, FrameLeft, {}},
        {m::NcPaint, MdiChildLeft, {}},
        {m::NcPaint, ChildWindow, {}},
        {m::NcPaint, MaximizedMdiChild, {}},
        // WM_NCACTIVATE: one handler in each tier.
        {m::NcActivate, AttachedForm, {HoldActivationPaint, Instead}},
        {m::NcActivate, AttachedMdiChild, {NoteNcActivation, Before}},
        {m::NcActivate, MaximizedMdiChild, {NoteNcActivation, Before}},
        {m::NcActivate, MdiChild, {NcActivate, Instead}},
        {m::NcActivate, SkinnedForm, {NcActivate, Instead}},
        {m::NcActivate, MdiChildLeft, {}},
        {m::NcActivate, FrameLeft, {}},
        {m::NcActivate, ChildWindow, {}},
        // Whatever the frame.
        {m::EraseBackground, ChildWindow, {EraseBackground, After}},
        {m::NcDestroy, FrameLeft, {Destroy, Instead}},
        {m::NcUahDrawCaption, ChildWindow, {SwallowCaptionDraw, Instead}},
        {m::InitMenuPopup, FrameLeft, {NotePopupKind, Before}},
        {WM_SKIN_ACTIVATE, ChildWindow, {TFrameHandler::Activate, Instead}},
        {WM_SKIN_REBUILDSCROLL, AttachedForm, {RebuildScroll, Instead}},
        {WM_SKIN_QUERY, FrameLeft, {AnswerQuery, Instead}},
        // A raw window's control colours; a framework form's come from the framework.
        {m::CtlColorButton, ChildWindow, {ButtonColours, After}},
        {m::CtlColorStatic, AttachedRaw, {StaticColours, After}},
        {m::CtlColorButton, SkinnedForm, {}},
        {m::CtlColorStatic, SkinnedForm, {}},
        // A taken frame, painted or not.
        {m::Size, AttachedForm, {Size, After}},
        {m::Size, MaximizedMdiChild, {Size, After}},
        {m::Size, FrameLeft, {}},
        {m::Size, ChildWindow, {}},
        {m::Activate, AttachedMdiChild, {NoteActivation, Before}},
        {m::GetMinMaxInfo, SkinnedForm, {MinMaxInfo, After}},
        {m::WindowPosChanged, MaximizedMdiChild, {NotePlacement, Before}},
        {m::Command, AttachedForm, {Command, Instead}},
        {m::SysCommand, SkinnedRaw, {SystemCommand, Instead}},
        {m::SysCommand, ChildWindow, {}},
        {WM_SKIN_MENUHOVER, MdiChild, {MenuHover, Instead}},
        // A painted frame only.
        {m::NcCalcSize, SkinnedForm, {TFrameHandler::CalcFrame, After}},
        {m::NcCalcSize, AttachedForm, {}},
        {m::NcCalcSize, MaximizedMdiChild, {}},
        {m::NcHitTest, MdiChild, {HitTest, After}},
        {m::NcHitTest, FrameLeft, {}},
        {m::NcMouseMove, SkinnedForm, {CaptionMouse, Instead}},
        {m::NcLButtonDown, MdiChild, {CaptionMouse, Instead}},
        {m::NcLButtonUp, SkinnedRaw, {CaptionMouse, Instead}},
        {m::NcLButtonDblClk, SkinnedForm, {CaptionMouse, Instead}},
        {m::NcRButtonDown, SkinnedForm, {CaptionMouse, Instead}},
        {m::NcRButtonDown, AttachedForm, {}},
        {WM_SKIN_REPAINT, SkinnedForm, {Repaint, Instead}},
        {WM_SKIN_REPAINT, MaximizedMdiChild, {}},
        {m::MeasureItem, SkinnedForm, {MenuBarItem, Instead}},
        {m::DrawItem, SkinnedRaw, {MenuBarItem, Instead}},
        {m::DrawItem, AttachedRaw, {}},
        // A framework form's caption text is its form handler's business.
        {m::SetText, SkinnedRaw, {SetCaptionText, Instead}},
        {m::SetText, SkinnedForm, {}},
        {m::SetText, AttachedRaw, {}},
        // Anything else.
        {0x0201 /* WM_LBUTTONDOWN */, SkinnedForm, {}},
        {WM_SKIN_PAINTDC, SkinnedForm, {}},
    };
    // EXPECT_EQ keeps going after a mismatch, so every row is checked in one run.
    for (const Case& c : cases) {
        const TWindow& w = c.window;
        // The request is built in TWindow's field order after the message, so reordering the
        // fields of either type would shift these facts.
        const TFrameRoute route = FrameMessageRoute(
            {c.message, w.skinState, w.windowKind, w.showState, w.skinFrame, w.child, w.rawWindow});
        EXPECT_EQ(route.handler, c.route.handler) << std::hex << "message 0x" << c.message << ", " << w.name;
        EXPECT_EQ(route.stage, c.route.stage) << std::hex << "message 0x" << c.message << ", " << w.name;
    }
}

} // namespace
