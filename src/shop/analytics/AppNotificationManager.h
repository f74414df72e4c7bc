#pragma once

#include <vector>

#include "core/utility/PlacedService.h"
#include "engine/runtime/Clock.h"

namespace Tandrel::Analytics {

/// Replaces the reminders of earlier launches with a fresh set, two a day from tomorrow on. It lives for the whole run.
class AppNotificationManager : public PlacedService<AppNotificationManager> {
public:
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void AndroidNotificationInitialize();
    /// For the debug tools: sends the next reminder right now.
    void ButtonAddNotification();

private:
    static void CreateAndroidNotificationChannel();
    static void SendAndroidNotification(int reminder, Clock::WallTime when);

    /// Which reminder each slot shows.
    std::vector<int> randomizer;
    int debugIndex = 0;
};

}  // namespace Tandrel::Analytics
