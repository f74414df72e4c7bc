/*
 * Turns reading events into a name and optional data, and hands them to the custom event service.
 * The public methods only build the texts, and all of them go through Send, which checks the
 * shared switch and logs the result.
 */
#include "shop/analytics/EventAnalyticsManager.h"

#include "platform/CustomEvents.h"

namespace Tandrel::Analytics {
namespace {

using Platform::CustomEvents;

// The label appears only in the log, while the name is what the service receives. With the switch
// off, the event is neither sent nor logged, and it is not kept for later.
void Send(std::string_view label, const std::string& name, const CustomEvents::Data& data = {}) {
    if (!*EventAnalyticsManager::isSendDataToAnalytics) return;
    // The sending happens inside the argument of this log call, so removing the line would also
    // stop the reporting.
    Log::Info("[ {} ] analytics result:{}", label, CustomEvents::Current().Send(name, data));
}

// Book and chapter are part of the event name, so each chapter has events of its own: "Dawn", 3
// and "Start" give "Dawn Chapter 3 Start".
std::string ChapterEvent(const std::string& bookName, int bookChapter, std::string_view what) {
    return fmt::format("{} Chapter {} {}", bookName, bookChapter, what);
}

// The style name is the key and the rest is one text, so "Coat", 2 and 30 give the key "Coat" with
// "Style: 2 , Cost: 30".
CustomEvents::Data StyleData(const std::string& styleName, int styleNum, int styleCost) {
    return {{styleName, fmt::format("Style: {} , Cost: {}", styleNum, styleCost)}};
}

}  // namespace

void EventAnalyticsManager::OnCreate() {
    ClaimInstance("EventAnalyticsManager already exists, destory object");
}

void EventAnalyticsManager::OverrideSendata(bool value) {
    *isSendDataToAnalytics = value;
    Log::Info("Send data to analytics: {}", value ? "True" : "False");
}

void EventAnalyticsManager::GameLogoLoad() {
    Send("GameLogo_Page", "GameLogo_Page");
}

void EventAnalyticsManager::GameStartClick() {
    Send("GameStart_Click", "GameStart_Click");
}

void EventAnalyticsManager::StartBookChapter(const std::string& bookName, int bookChapter) {
    Send("StartBookChapter", ChapterEvent(bookName, bookChapter, "Start"));
}

void EventAnalyticsManager::CompleteBookChapter(const std::string& bookName, int bookChapter) {
    Send("CompleteBookChapter", ChapterEvent(bookName, bookChapter, "Complete"));
}

void EventAnalyticsManager::PurchaseStyle(const std::string& bookName, int bookChapter, const std::string& styleName,
                                          int styleNum, int styleCost) {
    Send("PurchaseStyle", ChapterEvent(bookName, bookChapter, "Style Purchase"),
         StyleData(styleName, styleNum, styleCost));
}

void EventAnalyticsManager::UseStyle(const std::string& bookName, int bookChapter, const std::string& styleName,
                                     int styleNum, int styleCost) {
    Send("UseStyle", ChapterEvent(bookName, bookChapter, "Style Usage"), StyleData(styleName, styleNum, styleCost));
}

void EventAnalyticsManager::PickChoice(const std::string& bookName, int bookChapter, const std::string& choiceName,
                                       const std::string& choiceNum, int choiceCost) {
    // Follows the pattern of StyleData, with the choice name as the key, but the choice number is
    // already a text.
    Send("PickChoice", ChapterEvent(bookName, bookChapter, "Choices"),
         {{choiceName, fmt::format("Choice: {} , cost: {}", choiceNum, choiceCost)}});
}

}  // namespace Tandrel::Analytics
