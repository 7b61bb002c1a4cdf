// The skin manager's registration side: who registers, what scheduling does before and after the first
// activation, and the bookkeeping of a timer tick.
#include "SkinTestSupport.h"

#include "skin/window/SkinManage.h"

#include <gtest/gtest.h>

namespace {

// Builds an ownerless skin data component of the given form type. The caller's unique_ptr owns it,
// and the manager is only handed the raw pointer through RegisterSkinData.
std::unique_ptr<TSkinData> Component(TSkinFormType type) {
    auto d = std::make_unique<TSkinData>(nullptr);
    d->SetSkinFormtype(type);
    return d;
}

// A fresh manager has nothing scheduled: the timer is off with a default interval of 100, no hook
// is installed and no form painters exist.
TEST(SkinManage, StartsQuiet) {
    TSkinManage m;
    EXPECT_FALSE(m.skinning);
    EXPECT_FALSE(m.applyingAll);
    EXPECT_EQ(m.runState, 0);
    EXPECT_EQ(m.popupKind, 0);
    EXPECT_FALSE(m.TimerEnabled());
    EXPECT_EQ(m.TimerInterval(), 100);
    EXPECT_EQ(m.hook, nullptr);
    EXPECT_TRUE(m.formPainters.empty());
}

// Only the first sfMainform component registered becomes mainSkinData. A dialog never does, and a
// second main form never replaces the first.
TEST(SkinManage, FirstMainFormComponentBecomesMain) {
    TSkinManage m;
    auto dialog = Component(sfDialog);
    auto main1 = Component(sfMainform);
    auto main2 = Component(sfMainform);
    m.RegisterSkinData(dialog.get());
    EXPECT_EQ(m.mainSkinData, nullptr);
    m.RegisterSkinData(main1.get());
    m.RegisterSkinData(main2.get());
    EXPECT_EQ(m.mainSkinData, main1.get());
    ASSERT_EQ(m.SkinDatas().size(), 3u);
    m.UnregisterSkinData(main2.get());
    m.UnregisterSkinData(main2.get()); // not there any more: nothing
    EXPECT_EQ(m.SkinDatas().size(), 2u);
    EXPECT_EQ(m.mainSkinData, main1.get());
    // A component that goes away is no longer referred to.
    m.pendingSkinData = main1.get();
    // Unregistering the main component clears both mainSkinData and pendingSkinData, since both
    // pointed at it.
    m.UnregisterSkinData(main1.get());
    EXPECT_EQ(m.mainSkinData, nullptr);
    EXPECT_EQ(m.pendingSkinData, nullptr);
}

// A runState of 0 means no activation has happened yet. Schedule still records the action and
// interval, but it sets skinning at once (true for apply and reapply, false for remove) and leaves
// the timer off.
TEST(SkinManage, ScheduleBeforeTheFirstActivationOnlySwitchesSkinning) {
    TSkinManage m;
    m.Schedule(saApply, 250);
    EXPECT_TRUE(m.skinning);
    EXPECT_FALSE(m.TimerEnabled());
    EXPECT_EQ(m.pendingAction, saApply);
    EXPECT_EQ(m.TimerInterval(), 250);
    m.Schedule(saReapply, 250);
    EXPECT_TRUE(m.skinning);
    m.Schedule(saRemove, 250);
    EXPECT_FALSE(m.skinning);
    EXPECT_FALSE(m.TimerEnabled());
}

// Once runState is 1, Schedule starts the timer with the given interval, and the action's effect
// on skinning waits for RunScheduled.
TEST(SkinManage, ScheduleAfterActivationStartsTheTimer) {
    TSkinManage m;
    m.runState = 1;
    m.Schedule(saRemove, 250);
    EXPECT_TRUE(m.TimerEnabled());
    EXPECT_EQ(m.TimerInterval(), 250);
    EXPECT_FALSE(m.skinning); // unchanged until the tick
}

TEST(SkinManage, RunScheduledBookkeeping) {
    TSkinManage m;
    auto d = Component(sfMainform);
    int changed = 0;
    d->OnSkinChanged = [&](TObject* sender) {
        EXPECT_EQ(sender, d.get());
        ++changed;
    };
    m.RegisterSkinData(d.get());
    // With runState at 1, Schedule takes the timer path, and the test calls RunScheduled directly
    // instead of waiting for the tick.
    m.runState = 1;

    // Without a pending component the tick only stops the timer.
    m.Schedule(saApply, 250);
    m.RunScheduled();
    EXPECT_FALSE(m.TimerEnabled());
    EXPECT_FALSE(m.skinning);
    EXPECT_EQ(changed, 0);

    // With a pending component, an apply tick sets skinning, leaves applyingAll false and fires
    // OnSkinChanged once with the component as sender. It then clears pendingSkinData, so each
    // later round must set it again.
    m.pendingSkinData = d.get();
    m.Schedule(saApply, 250);
    m.RunScheduled();
    EXPECT_TRUE(m.skinning);
    EXPECT_FALSE(m.applyingAll);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(m.pendingSkinData, nullptr);

    m.pendingSkinData = d.get();
    m.Schedule(saRemove, 250);
    m.RunScheduled();
    EXPECT_FALSE(m.skinning);
    EXPECT_EQ(changed, 2);

    m.pendingSkinData = d.get();
    m.Schedule(saReapply, 250);
    m.RunScheduled();
    EXPECT_EQ(changed, 3);
}

// The 50 ms tick only arrives through messages dispatched on this thread. The loop drains the
// queue and sleeps 10 ms between passes, giving up after 3000 ms.
TEST(SkinManage, TheTimerRunsTheActionFromTheMessageLoop) {
    TSkinManage m;
    auto d = Component(sfMainform);
    int changed = 0;
    d->OnSkinChanged = [&](TObject*) { ++changed; };
    m.runState = 1;
    m.pendingSkinData = d.get();
    m.Schedule(saApply, 50);
    // DWORD subtraction stays correct even if GetTickCount wraps during the wait.
    const DWORD start = GetTickCount();
    MSG msg;
    while (changed == 0 && GetTickCount() - start < 3000) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(m.skinning);
    EXPECT_FALSE(m.TimerEnabled());
}

TEST(SkinManage, ActivationRaisesRunStateButAttachesNothingYet) {
    // The hook reaches the manager through the global SkinManager, so the global is pointed at the
    // local manager here and put back at the end.
    TSkinManage* previous = SkinManager;
    TSkinManage m;
    SkinManager = &m;
    m.InstallHook();
    ASSERT_NE(m.hook, nullptr);
    m.skinning = true;
    HWND wnd = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(wnd);
    MSG msg;
    for (int i = 0; i < 10; ++i) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
    // Activating a window with skinning on raises runState from 0 to 1, but no form painter is
    // created for it.
    EXPECT_EQ(m.runState, 1);
    EXPECT_TRUE(m.formPainters.empty());
    DestroyWindow(wnd);
    SkinManager = previous;
}

// This test uses the global manager and saves its runState. SetActive(true) schedules an apply
// while runState is still 0, so the timer stays off, and only then raises runState to 1. The
// following SetActive(false) therefore starts the timer.
TEST(SkinManage, ApplyingSkinThroughActiveSchedulesAndSetsRunState) {
    StreamedSkinData s("", MakePackage({{"skin.ini", TextBytes("[Colours]\nMenu=1 1 1\n")}}));
    TSkinManage* m = SkinManager;
    ASSERT_NE(m, nullptr);
    const int savedRunState = m->runState;
    m->runState = 0;
    s.data->SetActive(true);
    EXPECT_EQ(m->pendingSkinData, s.data);
    EXPECT_EQ(m->pendingAction, saApply);
    EXPECT_EQ(m->runState, 1);
    EXPECT_FALSE(m->TimerEnabled()); // scheduled while runState was still 0
    s.data->SetActive(false);
    EXPECT_EQ(m->pendingAction, saRemove);
    EXPECT_TRUE(m->TimerEnabled());
    m->RunScheduled();
    EXPECT_FALSE(m->skinning);
    m->runState = savedRunState;
}

} // namespace

namespace {

// A stand-in frame painter that records what the manager asks of it.
struct FakePainter : TSkinFormPainter {
    HWND window;
    TSkinData* data;
    std::vector<std::string>* log;
    FakePainter(HWND w, TSkinData* d, std::vector<std::string>* l) : window(w), data(d), log(l) {}
    // Logs "free" with the window number, so tests can see when the manager deletes a painter,
    // relative to its Detach call.
    ~FakePainter() override { log->push_back("free " + std::to_string(reinterpret_cast<UINT_PTR>(window))); }
    HWND PaintedWindow() const override { return window; }
    TSkinData* PainterSkinData() const override { return data; }
    void FreeCaptionButtons() override {
        log->push_back("buttons " + std::to_string(reinterpret_cast<UINT_PTR>(window)));
    }
    void Detach(bool onDestroy) override {
        log->push_back((onDestroy ? "detach-final " : "detach ") + std::to_string(reinterpret_cast<UINT_PTR>(window)));
    }
};

// Turns a small integer into an HWND that is only compared and logged, never passed to Windows by
// the fake painter.
HWND FakeWindow(UINT_PTR n) { return reinterpret_cast<HWND>(n); }

TEST(SkinManage, PainterBookkeeping) {
    // The log is declared outside the block, so it outlives the manager whose destructor still
    // writes to it.
    std::vector<std::string> log;
    auto mine = Component(sfMainform);
    auto other = Component(sfDialog);
    {
        TSkinManage m;
        m.runState = 1;
        m.formPainters = {new FakePainter(FakeWindow(1), mine.get(), &log),
                          new FakePainter(FakeWindow(2), other.get(), &log),
                          new FakePainter(FakeWindow(3), mine.get(), &log)};
        EXPECT_EQ(m.FindFormPainter(FakeWindow(2)), m.formPainters[1]);
        EXPECT_EQ(m.FindFormPainter(FakeWindow(9)), nullptr);

        m.pendingSkinData = mine.get();
        // Only painters of pendingSkinData (windows 1 and 3) get FreeCaptionButtons, in list
        // order. The reapply tick below does the same.
        m.ReinitPainters();
        EXPECT_EQ(log, (std::vector<std::string>{"buttons 1", "buttons 3"}));
        log.clear();

        m.Schedule(saReapply, 250);
        m.RunScheduled();
        EXPECT_EQ(log, (std::vector<std::string>{"buttons 1", "buttons 3"}));
        log.clear();

        TSkinFormPainter* forgotten = m.formPainters[1];
        m.ForgetWindow(FakeWindow(2)); // the painter goes by itself: removed, not freed
        EXPECT_EQ(m.formPainters.size(), 2u);
        EXPECT_TRUE(log.empty());
        // ForgetWindow dropped the painter without deleting it, so the test frees it here and
        // discards its "free 2" line.
        delete forgotten;
        log.clear();

        m.pendingSkinData = mine.get();
        m.Schedule(saRemove, 250);
        // A remove tick detaches and deletes each painter of the component in list order, and
        // painter 2 is already gone. The list ends up empty.
        m.RunScheduled();
        EXPECT_EQ(log, (std::vector<std::string>{"detach 1", "free 1", "detach 3", "free 3"}));
        EXPECT_TRUE(m.formPainters.empty());
        log.clear();

        m.formPainters = {new FakePainter(FakeWindow(4), mine.get(), &log)};
    }
    // The manager's end: the reduced detach, then freed.
    EXPECT_EQ(log, (std::vector<std::string>{"detach-final 4", "free 4"}));
}

// However many forms' own components load, the manager stays in its running state: a skin change of the
// main component is still scheduled for re-applying, and a painter that goes is still forgotten.
TEST(SkinManage, FormComponentsThatLoadLeaveTheManagerRunning) {
    StreamedSkinData main("", MakePackage({{"skin.ini", TextBytes("[Colours]\nMenu=1 1 1\n")}}));
    TSkinManage* m = SkinManager;
    const int savedRunState = m->runState;
    const bool savedSkinning = m->skinning;
    // Starting from RunStateIdle, runState reads RunStateRunning after each form's own component
    // is created.
    m->runState = RunStateIdle;
    std::vector<std::unique_ptr<StreamedSkinData>> forms;
    for (int i = 0; i < 4; ++i) {
        forms.push_back(std::make_unique<StreamedSkinData>("    SkinFormtype = sfOnlyThisForm\n",
                                                           std::vector<std::uint8_t>{}));
        EXPECT_EQ(m->runState, RunStateRunning) << i;
    }
    // Loading a new package into the main component while running schedules a reapply for it, with
    // the timer started.
    main.data->LoadPackage(MakePackage({{"skin.ini", TextBytes("[Colours]\nMenu=2 2 2\n")}}));
    EXPECT_EQ(m->pendingSkinData, main.data);
    EXPECT_EQ(m->pendingAction, saReapply);
    EXPECT_TRUE(m->TimerEnabled());
    m->RunScheduled();

    std::vector<std::string> log;
    auto* painter = new FakePainter(FakeWindow(5), main.data, &log);
    m->formPainters.push_back(painter);
    m->ForgetWindow(FakeWindow(5));
    EXPECT_EQ(m->FindFormPainter(FakeWindow(5)), nullptr);
    delete painter;
    m->runState = savedRunState;
    m->skinning = savedSkinning;
}

TEST(SkinManage, RemovingAFormsOwnComponentDetachesItsLastPainterOnly) {
    // The log is declared before the manager, so it is still alive when the manager's destructor
    // logs the leftover painters.
    std::vector<std::string> log;
    auto own = Component(sfOnlyThisForm);
    TSkinManage m;
    m.runState = 1;
    m.formPainters = {new FakePainter(FakeWindow(1), own.get(), &log),
                      new FakePainter(FakeWindow(2), own.get(), &log)};
    m.pendingSkinData = own.get();
    m.Schedule(saRemove, 250);
    // Removing an sfOnlyThisForm component detaches and frees only its last painter (window 2);
    // window 1 stays.
    m.RunScheduled();
    EXPECT_EQ(log, (std::vector<std::string>{"detach 2", "free 2"}));
    ASSERT_EQ(m.formPainters.size(), 1u);
    log.clear();
    m.pendingSkinData = own.get();
    m.Schedule(saReapply, 250);
    // Painter 3 is added after the reapply is scheduled, yet the tick only frees the caption
    // buttons of the first painter, window 1.
    m.formPainters.push_back(new FakePainter(FakeWindow(3), own.get(), &log));
    m.RunScheduled();
    EXPECT_EQ(log, (std::vector<std::string>{"buttons 1"})); // its first painter
}

} // namespace
