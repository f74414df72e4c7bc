/*
 * Declares the reporter of reading events, whose methods share one switch that decides whether
 * anything is sent.
 */
#pragma once

#include <string>

#include "core/utility/PlacedService.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::Analytics {

/// Reports what readers start, finish, choose and wear as custom events. It lives for the whole run.
class EventAnalyticsManager : public PlacedService<EventAnalyticsManager> {
public:
    void OnCreate() override;

    // Takes effect from the next event on. Events raised while the switch is off are dropped, so
    // turning it on again does not bring them back.
    void OverrideSendata(bool value);

    void GameLogoLoad();
    void GameStartClick();
    void StartBookChapter(const std::string& bookName, int bookChapter);
    void CompleteBookChapter(const std::string& bookName, int bookChapter);
    void PurchaseStyle(const std::string& bookName, int bookChapter, const std::string& styleName, int styleNum,
                       int styleCost);
    void UseStyle(const std::string& bookName, int bookChapter, const std::string& styleName, int styleNum,
                  int styleCost);
    void PickChoice(const std::string& bookName, int bookChapter, const std::string& choiceName,
                    const std::string& choiceNum, int choiceCost);

    // Being static, it can be read by the free function in the source file without an instance.
    // Sending is on until OverrideSendata changes it.
    static inline RunLocal<bool> isSendDataToAnalytics{true};
};

}  // namespace Tandrel::Analytics
