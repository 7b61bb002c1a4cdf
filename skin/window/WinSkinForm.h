// TWinSkinForm: the frame painter of one top-level window. The skin manager attaches it to every window
// that is to wear the skin (framework forms, system dialogs, message dialogs, MDI children). It subclasses
// the window, keeps the window's facts and skin state, takes over the non-client area, keeps the client size
// when the skin's borders differ from the system's, and composes the parts that do the rest:
//   TCaptionBar     (CaptionBar.cpp)     the title: caption text and icon, caption buttons, system menu, hover
//   TMenuBarHost    (MenuBarHost.cpp)    the skinned menu bar in place of the window's menu
//   TFrameRegion    (FrameRegion.cpp)    the window region cut from the border strips
//   TFrameControls  (FrameControls.cpp)  the painters of the window's controls
// The parts are bases, so that the names tests and the skin gallery read (Painters, CaptionButtons, MenuBar,
// CurrentObject, ...) stay where they were. Its own work:
//   WinSkinForm.cpp            creation, attach, metrics, activation, resizing, detach, skin change
//   WinSkinFormMessages.cpp    WindowMessage and its handlers (which handler takes a message, and when:
//                              FrameMessageStages.h), FormMessage, CalcFrame, HitTest
//   FramePaint.cpp             PaintFrame
//   MdiClientSkin.cpp          the MDI client of an MDI frame
// The geometry and the decisions are pure functions in FrameRules.h.
#pragma once

#include <windows.h>

#include "runtime/Classes.h"
#include "runtime/Color.h"
#include "runtime/Controls.h"
#include "skin/base/Liveness.h"
#include "skin/window/CaptionBar.h"
#include "skin/window/FrameControls.h"
#include "skin/window/FrameRegion.h"
#include "skin/window/FrameRules.h"
#include "skin/window/FrameStates.h"
#include "skin/window/MenuBarHost.h"
#include "skin/window/SkinManage.h"
#include "skin/window/SkinMessages.h"
#include "skin/window/SubclassLink.h"

#include <memory>
#include <string>
#include <vector>

class TCustomForm;
class TSkinData;

class TWinSkinForm : public TComponent,
                     public TSkinFormPainter,
                     public TFrameRegion,
                     public TFrameControls,
                     public TCaptionBar,
                     public TMenuBarHost {
    GRV_CLASS(TWinSkinForm)
public:
    // owner: the framework form for a framework window (the painter dies with it), else none.
    TWinSkinForm(TComponent* owner, HWND window, const std::string& className);
    ~TWinSkinForm() override;

    // --- Attach and detach ----------------------------------------------------------------------------
    void AttachForm(TSkinData* skinData, TCustomForm* form);
    void AttachToWindow(TSkinData* skinData); // once; a second call does nothing
    void ComputeMetrics();                    // border sizes and caption buttons from the skin
    void Activate();                          // on WM_SKIN_ACTIVATE
    void ResizeToClient(bool keepCurrentClient);
    void Detach(bool onDestroy) override;     // false: skinning switched off; true: DetachOnDestroy
    void DetachOnDestroy();
    void SkinChanged();
    void TakeSkinColours(); // the form's face and text colours from the skin
    void TakeOwnedFacesColour(); // the forms and frames the form owns: the skin's face colour
    void SetCaptionStyle(bool on); // on: WS_CAPTION back (only under the caption-style workaround)
    void FrameChanged();
    void DropRegion();

    // --- Painting (FramePaint.cpp) ---------------------------------------------------------------------
    void PaintFrame(HDC dc = nullptr);
    void UpdateRegion();

    // --- Messages (WinSkinFormMessages.cpp) ---------------------------------------------------------------
    LRESULT WindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void FormMessage(TMessage& message);
    // The previous window procedure ("default").
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

    // --- MDI frames (MdiClientSkin.cpp) ----------------------------------------------------------------
    void SubclassMdiClient();
    void UnsubclassMdiClient();
    // An MDI frame whose active child is maximized: the child's buttons sit in the frame's menu bar.
    bool MdiChildMaximized() const;
    LRESULT MdiClientMessage(HWND client, UINT msg, WPARAM wParam, LPARAM lParam);

    // --- What the skin manager asks -------------------------------------------------------------------
    HWND PaintedWindow() const override { return Handle; }
    TSkinData* PainterSkinData() const override { return SkinData; }
    int PainterSkinState() const override { return SkinState; }
    int PainterWindowKind() const override { return WindowKind; }
    int PainterShowState() const override { return ShowState; }
    bool PainterHoldsRegion() const override { return HoldsRegion(); }
    void FreeCaptionButtons() override { TCaptionBar::FreeCaptionButtons(); }
    void RecomputeMetrics() override { ComputeMetrics(); }
    void PainterSkinChanged() override { SkinChanged(); }
    void PainterUpdateRegion() override { UpdateRegion(); }
    void PainterSetCaptionStyle(bool on) override { SetCaptionStyle(on); }
    void PainterDropRegion() override { DropRegion(); }
    void PainterSetShowState(int state) override { ShowState = state; }

    // --- Window ---------------------------------------------------------------------------------------
    HWND Handle = nullptr;
    TCustomForm* Form = nullptr; // none for raw windows
    std::string WindowClass;     // the class name, at most 100 characters
    HWND OwnerWindow = nullptr;
    bool Unicode = true;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    bool RightToLeft = false;
    bool Child = false;
    bool SystemDialog = false; // "#32770" or "TMessageForm"

    // --- Subclassing ----------------------------------------------------------------------------------
    TSubclassLink WindowLink; // the window procedure, routed through WindowMessage
    TSubclassLink FormLink;   // the framework form's WindowProc, routed through FormMessage

    // --- Switches and kinds -----------------------------------------------------------------------------
    bool SkinFrame = true;
    int WindowKind = wkOrdinary;
    HWND MdiClientWindow = nullptr;
    TSubclassLink MdiClientLink;
    bool MenuUpdateAtAttach = true; // the skin data's MenuUpdate before MDI children switched it off
    int BorderKind = bkSingle;
    int ShowState = ssNormal;
    bool Active = false;
    int CaptionBoxes = 0;     // cbSystemMenu | cbMinimize | cbMaximize | cbCaptionStyleWorkaround
    int SkinState = fsAttached;
    bool Attached = false;    // AttachToWindow ran
    bool Activated = false;   // WM_SKIN_ACTIVATE seen
    TSkinData* SkinData = nullptr;

    // --- Metrics (pixels) -------------------------------------------------------------------------------
    TFrameMetrics Metrics;    // L, T, R, B, M
    SIZE PreSkinNonClient{}; // window size minus client size before skinning
    RECT AttachClient{};     // the client rectangle at activation

    HMENU SystemMenuHandle = nullptr;

    // --- The form's colours before the skin's ---------------------------------------------------------
    TColor SavedFormColor = 0;
    TColor SavedFontColor = 0; // the form's font colour before the skin's text colour replaced it

    // Code that ran a modal loop keeps this and checks it before touching the painter again.
    TAliveWatch AliveWatch() const { return liveness_.Watch(); }

private:
    friend struct TFrameMessageHandlers; // WindowMessage's handlers (WinSkinFormMessages.cpp)
    LRESULT CalcFrame(WPARAM wParam, LPARAM lParam, LRESULT systemResult);
    LRESULT HitTest(LPARAM lParam, LRESULT systemCode);
    LRESULT SetCaptionText(WPARAM wParam, LPARAM lParam); // WM_SETTEXT of a shown raw window
    void ReadShowState(); // from the window placement
    void ReadWindowFacts();
    void Subclass();
    void Unsubclass();
    void HookForm();
    void UnhookForm();
    TCustomForm* FormServingDialogChars() const;
    void GiveMenusBack();
    void SetBorderMetrics();
    // Guards the window handle across calls that pump messages: false once the window has gone.
    bool WindowAlive() const;
    // Ends when this painter is destroyed: code that may have freed the painter (pumping messages, sending
    // messages, user events) takes a watch and checks it before touching the painter again.
    TLiveness liveness_;
};

// The frame painter whose window procedure serves this window (through the subclass), or none.
TWinSkinForm* FramePainterOf(HWND window);
