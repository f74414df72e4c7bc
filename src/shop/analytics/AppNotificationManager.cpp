/*
 * Schedules one local notification for each entry of a fixed table, two a day from tomorrow on. On
 * the first frame the order of the table is shuffled into randomizer, then everything pending is
 * cancelled and the whole set is sent again with a time worked out from the slot number. Because
 * this happens at every launch, the schedule counts from the latest launch. The debug button
 * shares the sending step but walks the table in its own order.
 */
#include "shop/analytics/AppNotificationManager.h"

#include <numeric>

#include "core/utility/LocalTime.h"
#include "engine/runtime/Operations.h"
#include "engine/runtime/Random.h"
#include "platform/Notifications.h"

namespace Tandrel::Analytics {
namespace {

using Platform::Notifications;

// The first kFixedSlots entries are the ones that are not shuffled, so moving an entry to or from
// the top changes what the first day shows.
constexpr std::pair<const char*, const char*> kReminders[] = {
    {"Clock is ticking: 💎 200 diamonds for 60% off!", "😎 Offer valid for 24 hours."},
    {"💎 Flash Sale: Diamonds 66% Off!", "Claim your Welcome Pack before Midnight"},
    {"Pick up where you left off.", "Continue reading Velvetine"},
    {"Ready for the boss' surprise?", "Tap to play now!"},
    {"🤩 Mistaken as a supermodel 🤩", "Tap to play now!"},
    {"Billionaire ✔️ Lesbian ✔️ BDSM ✔️", "Return to Velvetine today!"},
    {"🐺 Meet your werewold boyfriend 🐺", "Tap to continue reading!"},
    {"🧑🧑🏽 Two guys... At the same time?", "I can handle it!"},
    {"🤔 Your handsome boss is asking you to stay OT?", "Tap to continue reading!"},
    {"(っ◔◡◔)っ Surprise Offer! 40% off Diamonds + Tickets.", "😎 Claim your Combo Pack Now!"},
    {"😭 Your BF just cheated on you.", "Revenge now! 😈"},
    {"😱 You're pregnant! 😱", "Who's the Daddy?"},
    {"❤️ Is it true love? ❤️", "Let's find out in Velvetine!"},
    {"😒 Never falling in love again... until... 🤩", "Meet him now in Velvetine!"},
    {"🤴🏻 Your prince is waiting for you!", "Come back to Velvetine!"},
    {"🤩 Let's read your next story! 🤩", "New Stories Every Week!"},
    {"💎 Reminder: 40% Off Sale Ends Tonight!", "Get your Combo Pack before it expires!"},
};
constexpr int kReminderCount = std::ssize(kReminders);
/// The first day's reminders are always the same.
constexpr int kFixedSlots = 2;
constexpr auto kChannelId = "channel_id";
constexpr int kMorningHour = 9;
constexpr int kAfternoonHour = 16;
constexpr int kMinute = 30;

// Two slots make a day, even ones in the morning and odd ones in the afternoon. Slot 0 is tomorrow
// at 9:30 local time. Slot 5 gives 1 + 5 / 2 = 3 days ahead, at 16:30.
Clock::WallTime TimeOf(int slot) {
    std::tm local = LocalTime::Split(Clock::Now());
    local.tm_mday += 1 + slot / 2;
    local.tm_hour = slot % 2 == 0 ? kMorningHour : kAfternoonHour;
    local.tm_min = kMinute;
    local.tm_sec = 0;
    return LocalTime::Join(local);
}

}  // namespace

void AppNotificationManager::ListOperations(Operations& operations) {
    operations.Add("ButtonAddNotification", this, &AppNotificationManager::ButtonAddNotification);
}

void AppNotificationManager::OnCreate() {
    ClaimInstance("GameNotificationManager already exists, destory object");
}

void AppNotificationManager::OnFirstFrame() {
    Log::Info("Time now is: {}", LocalTime::FormatFull(std::chrono::floor<std::chrono::minutes>(Clock::Now())));
    randomizer.resize(kReminderCount);
    std::iota(randomizer.begin(), randomizer.end(), 0);
    // Swapping keeps each reminder in the list exactly once. The loop and the draw both start at
    // kFixedSlots, so slots 0 and 1 keep reminders 0 and 1.
    for (int slot = kFixedSlots; slot < kReminderCount; ++slot) {
        std::swap(randomizer[slot], randomizer[Random::Range(kFixedSlots, kReminderCount - 1)]);
    }
    AndroidNotificationInitialize();
}

// Needs randomizer to be filled first: with an empty list it would cancel the old reminders and
// schedule none.
void AppNotificationManager::AndroidNotificationInitialize() {
    Notifications::Current().CancelAllDisplayed();
    Notifications::Current().CancelAll();
    // Android shows a notification only on a channel that exists, so this comes before the first
    // send.
    CreateAndroidNotificationChannel();
    for (int slot = 0; slot < std::ssize(randomizer); ++slot) SendAndroidNotification(randomizer[slot], TimeOf(slot));
}

void AppNotificationManager::ButtonAddNotification() {
    SendAndroidNotification(debugIndex, Clock::Now());
    // Wraps to the first reminder after the last, so the index stays within kReminders.
    debugIndex = (debugIndex + 1) % kReminderCount;
}

void AppNotificationManager::CreateAndroidNotificationChannel() {
    Notifications::Current().RegisterChannel({kChannelId, "Notification Channel", "Reminder Notification"});
}

void AppNotificationManager::SendAndroidNotification(int reminder, Clock::WallTime when) {
    const auto [title, text] = kReminders[reminder];
    Notifications::Current().Send({title, text, "icon_0", "icon_1", when}, kChannelId);
}

}  // namespace Tandrel::Analytics
