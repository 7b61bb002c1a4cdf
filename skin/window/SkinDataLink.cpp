// The skin manager as the host of the skin data components (skin/data/SkinDataHost.h). This unit is linked
// into every program that links the window library, and registers the host when the program starts.
#include "skin/data/SkinDataHost.h"

#include "skin/data/SkinBitmapOps.h"
#include "skin/data/WinSkinData.h"
#include "skin/window/SkinManage.h"

#include <algorithm>

namespace {

constexpr int ScheduleDelayMs = 250;

// Forwards skin data component events to the global manager. Register and Loaded create the
// manager on demand, and Unregister tolerates its absence. ActiveChanged and SkinReplaced use
// SkinManager unchecked, so they need a manager that Register or Loaded has already created.
class TManagerHost final : public TSkinDataHost {
public:
    bool Started() const override { return SkinManager != nullptr; }

    void Register(TSkinData& data) override {
        TSkinManage* manager = EnsureSkinManager();
        const auto& registered = manager->SkinDatas();
        // Registering the same component twice is harmless, because the pointer is added only when
        // it is not already in the list.
        if (std::find(registered.begin(), registered.end(), &data) == registered.end())
            manager->RegisterSkinData(&data);
    }

    void Unregister(TSkinData& data) override {
        if (SkinManager) SkinManager->UnregisterSkinData(&data);
    }

    void Loaded(TSkinData& data) override {
        TSkinManage* manager = EnsureSkinManager();
        // Components that are not main-form components set skinning and running directly and skin
        // their owner's window at once. They install no hook and use no timer.
        if (data.SkinFormtype() != sfMainform) {
            manager->skinning = true;
            manager->MarkRunning();
            if (data.Active()) {
                if (HWND window = OwnerFormWindow(data.Owner())) manager->SkinWindow(window);
            }
            return;
        }
        manager->InstallHook();
        // While the manager is still idle, this Schedule call only sets skinning; the timer runs
        // it once the manager is running.
        if (data.Active()) manager->Schedule(saApply, ScheduleDelayMs);
    }

    void ActiveChanged(TSkinData& data, bool active) override {
        TSkinManage* manager = SkinManager;
        switch (data.SkinFormtype()) {
        case sfMainform:
            // Activating an empty skin is ignored and leaves pendingSkinData as it was.
            // Deactivating schedules a remove even when the skin is empty.
            if (active && data.IsEmpty) return;
            manager->pendingSkinData = &data;
            if (active) {
                manager->Schedule(saApply, ScheduleDelayMs);
                manager->MarkRunning();
            } else {
                manager->Schedule(saRemove, ScheduleDelayMs);
            }
            break;
        case sfOnlyThisForm:
            manager->pendingSkinData = &data;
            // Unlike sfMainform, the component becomes pendingSkinData before the empty check.
            if (active && data.IsEmpty) return;
            manager->Schedule(active ? saApply : saRemove, ScheduleDelayMs);
            break;
        default:
            break;
        }
    }

    void SkinReplaced(TSkinData& data) override {
        TSkinManage* manager = SkinManager;
        manager->pendingSkinData = &data;
        manager->ReinitPainters();
        // While idle, only the caption buttons are freed, and no re-apply is scheduled.
        if (manager->Running()) manager->Schedule(saReapply, ScheduleDelayMs);
    }
};

// Constant-initialized and trivially destructible: a component that goes at program end still finds it.
TManagerHost g_host;

struct HostRegistration {
    // Installs the host during static initialization, before main runs.
    HostRegistration() { SetSkinDataHost(&g_host); }
} g_hostRegistration;

} // namespace
