/*
 * Carries one advertisement through loading, waiting, showing and loading again. Load fills m_ad
 * and starts a timer that loads anew on expiry. Show raises the cover-up; closing, failing to open
 * and having nothing ready all end in EndShowing, which lowers it and asks for the next
 * advertisement. Revenue in dollars goes to analytics, and its running sum is kept in preferences
 * between impressions.
 */
#include "shop/ads/AdSlot.h"

#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"
#include "platform/Advertising.h"
#include "shop/ads/PreferenceKeys.h"
#include "shop/analytics/FirebaseManager.h"

namespace Tandrel::Ads {
namespace {

using Analytics::FirebaseManager;
using Platform::Ad;
using Platform::Advertising;

constexpr double kSecondsPerHour = 3600;
constexpr double kMicrosPerUnit = 1'000'000;
constexpr auto kDollars = "USD";
constexpr float kSmallestReportedSum = 0.01f;

void SendRevenue(const std::string& event, double dollars) {
    using Platform::MobileAnalytics;
    FirebaseManager::instance->LogEvent(event,
                                        {{MobileAnalytics::kValue, dollars}, {MobileAnalytics::kCurrency, kDollars}});
    Log::Info("{} sent: {} {}", event, kDollars, dollars);
}

/// Every impression is reported, and their sum once more each time that it reaches a cent.
void ReportRevenue(double dollars) {
    SendRevenue("Ad_Impression_Revenue", dollars);
    Log::Info(Preferences::HasKey(Keys::kTroasCache) ? "Found a cached revenue sum" : "Found no cached revenue sum");
    auto sum = static_cast<float>(dollars + Preferences::GetFloat(Keys::kTroasCache));
    // With 0.006 cached, an impression of 0.005 makes 0.011: that is sent, and the exchange leaves
    // 0 to be saved. With 0.003 cached and 0.004 added, 0.007 is saved and nothing is sent.
    if (sum >= kSmallestReportedSum) SendRevenue("Total_Ads_Revenue_001", std::exchange(sum, 0.f));
    Preferences::SetFloat(Keys::kTroasCache, sum);
    Preferences::Save();
}

}  // namespace

std::string AdSlot::LowerTitle() const {
    return ToLower(setup.title);
}

Fire AdSlot::Load() {
    Log::Info("Start loading {}", LowerTitle());
    // Tests and sets the flag in one step. The guard below is made only after this check, so a
    // refused call does not clear the flag of the load still under way.
    if (std::exchange(m_isLoading, true)) co_return Log::Warning("{} is already loading", setup.title);
    const Finally endLoading([this] { m_isLoading = false; });
    // From here until the new one arrives CanShow is false, also when the load fails.
    m_ad.reset();
    // Stops the timer of the dropped advertisement, which would otherwise cut short the life of
    // the next one.
    m_refresh.Stop();
    try {
        m_ad = co_await Advertising::Current().Load(setup.format, setup.unitId);
    } catch (const Advertising::LoadError& error) {
        Log::Info("Load error string: {}", error.what());
        if (!error.responseInfo.empty()) Log::Info("Response info: {}", error.responseInfo);
        co_return;
    }
    Log::Info("{} loaded with response : {}", setup.title, m_ad->ResponseInfo());
    m_expireTime = Clock::Now() + std::chrono::hours(setup.expireHours);
    // The listeners belong to the advertisement and not to the slot, so each newly loaded one
    // needs them again.
    Listen(*m_ad);
    m_refresh = Start(IERefresh());
}

Routine AdSlot::IERefresh() {
    co_await Seconds(setup.expireHours * kSecondsPerHour);
    Log::Info("Reload {} because the expiration time has passed", LowerTitle());
    Load();
}

bool AdSlot::Show() {
    if (!CanShow() || Clock::Now() >= m_expireTime) {
        Log::Warning("{} not loaded", setup.title);
        EndShowing();
        return false;
    }
    setup.coverUp->SetActive(true);
    m_isShowing = true;
    m_ad->Show();
    return true;
}

void AdSlot::EndShowing() {
    setup.coverUp->SetActive(false);
    m_isShowing = false;
    Load();
}

void AdSlot::Listen(Ad& ad) {
    ad.onPaid.Add(this, &AdSlot::OnPaid);
    ad.onImpressionRecorded.Add(this, [this] { Log::Info("{} recorded an impression.", setup.title); });
    ad.onClicked.Add(this, [this] { Log::Info("{} was clicked.", setup.title); });
    ad.onOpened.Add(this, [this] { Log::Info("{} full screen content opened.", setup.title); });
    ad.onRewarded.Add(this, [this](const Ad::Reward& reward) {
        Log::Info("{} rewarded the user. Type: {}, amount: {}.", setup.title, reward.type, reward.amount);
        onRewarded();
    });
    ad.onClosed.Add(this, &AdSlot::OnClosed);
    ad.onFailedToOpen.Add(this, &AdSlot::OnFailedToOpen);
}

void AdSlot::OnPaid(const Ad::Revenue& revenue) const {
    // The service counts in millionths: 12500 becomes 0.0125.
    const double value = static_cast<double>(revenue.value) / kMicrosPerUnit;
    Log::Info("{} paid: {}{} Precision: {}", setup.title, revenue.currencyCode, value, revenue.precision);
    // Amounts in other currencies are only logged, since the cached sum is in dollars and nothing
    // here converts.
    if (revenue.currencyCode == kDollars) ReportRevenue(value);
}

void AdSlot::OnClosed() {
    Log::Info("{} full screen content closed.", setup.title);
    // Listeners still find IsShowing true; EndShowing clears it afterwards.
    Log::Guarded(onClosed);
    EndShowing();
}

void AdSlot::OnFailedToOpen(const std::string& error) {
    Log::Error("{} failed to open full screen content with error : {}", setup.title, error);
    FirebaseManager::instance->LogEvent(setup.failureEvent);
    EndShowing();
}

}  // namespace Tandrel::Ads
