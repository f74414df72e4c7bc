/*
 * Plays test advertisements on sheets, in place of an advertising network. Initialize has to
 * finish before Load or OpenInspector can succeed. Load hands out a TestAd, whose Show starts
 * Play, and Play reports progress through the ad's callbacks while CountDown runs the timer.
 * Failures of the service reach the caller as exceptions from the tasks, whereas a failure to show
 * arrives through onFailedToOpen.
 */
#include <cmath>

#include <fmt/core.h>

#include "engine/io/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/RunLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Advertising.h"
#include "platform/Outages.h"
#include "platform/Sheet.h"

namespace Tandrel::Platform {
namespace {

constexpr double kRewardedSeconds = 5;
constexpr double kOtherSeconds = 3;
// In millionths of the currency unit, so 4000 is 0.004 US dollars for each impression.
constexpr std::int64_t kMicrosPerImpression = 4000;

bool IsFailing() {
    return Outages::IsFailing(Outages::Service::Ads);
}

/// Counts down on a sheet that can be closed at any time.
class TestAd : public Ad, public std::enable_shared_from_this<TestAd> {
public:
    TestAd(Format format, std::string unitId) : m_format(format), m_unitId(std::move(unitId)) {}

    bool CanShow() const override { return !m_wasShown; }
    void Show() override { Play(); }
    std::string ResponseInfo() const override { return "test advertisement for " + m_unitId; }

private:
    Fire Play() {
        // The mark is set before the first wait, so a second Show in the same frame already finds
        // it and ends in onFailedToOpen. An attempt that fails because of an outage uses the ad up
        // as well.
        const bool wasShown = std::exchange(m_wasShown, true);
        co_await NextFrame();
        if (wasShown || IsFailing()) co_return onFailedToOpen("The test advertisement cannot be shown");

        const Ref<Sheet> sheet = Sheet::Open("TestAd");
        sheet->Owner().Find("adBanner")->GetComponent<Button>()->onClick.Add([clicked = onClicked] { clicked(); });
        onOpened();
        onImpressionRecorded();
        onPaid({kMicrosPerImpression, "USD", "Estimated"});

        const bool wasWatched = co_await CountDown(sheet);
        co_await sheet->Answered();
        // The reward needs a finished countdown and the rewarded format. It is given once the
        // sheet is closed, and before onClosed, so a listener to onClosed can already know whether
        // it was earned.
        if (wasWatched && m_format == Format::Rewarded) onRewarded({"Reward", 1});
        onClosed();
    }

    /// False when the sheet is closed first.
    Task<bool> CountDown(Ref<Sheet> sheet) {
        const bool isRewarded = m_format == Format::Rewarded;
        const Object& root = sheet->Owner();
        const Ref<Text> seconds = root.Find("adSeconds")->GetComponent<Text>();
        const Ref<Object> pending = root.Find("adRewardPending");
        const Ref<Object> earned = root.Find("adRewardEarned");
        pending->SetActive(isRewarded);

        const double end = Clock::RealTime() + (isRewarded ? kRewardedSeconds : kOtherSeconds);
        // The time is tested before the answer, so a sheet closed in the very frame in which the
        // time runs out still counts as watched.
        for (; Clock::RealTime() < end; co_await NextFrame()) {
            if (sheet->Answered().IsDone()) co_return false;
            // Rounded up, so 4.2 seconds left show as 5, and 0 does not appear while time remains.
            seconds->SetText(fmt::format("{}", std::ceil(end - Clock::RealTime())));
        }
        seconds->SetActive(false);
        pending->SetActive(false);
        earned->SetActive(isRewarded);
        co_return true;
    }

    Format m_format;
    std::string m_unitId;
    bool m_wasShown = false;
};

class LocalAdvertising : public Advertising {
public:
    Task<std::map<std::string, bool>> Initialize() override {
        co_await NextFrame();
        // Set during an outage too. The adapter is then reported as not ready, and Load fails with
        // "No fill" instead of the error for a missing initialisation.
        m_isInitialized = true;
        co_return std::map<std::string, bool>{{"com.tandrel.ads.TestMediationAdapter", !IsFailing()}};
    }

    Task<std::shared_ptr<Ad>> Load(Ad::Format format, std::string unitId) override {
        co_await NextFrame();
        if (!m_isInitialized) throw LoadError("The advertising service is not initialised", "");
        if (!Application::IsNetworkReachable()) throw LoadError("There is no network", "");
        if (IsFailing()) throw LoadError("No fill", "no test advertisement for " + unitId);
        // Counts successful loads only, because the checks above throw first. OpenInspector shows
        // the number.
        ++m_loadCount;
        co_return std::make_shared<TestAd>(format, unitId);
    }

    Task<> OpenInspector() override {
        co_await NextFrame();
        if (!m_isInitialized || IsFailing()) throw std::runtime_error("The advertising service is not ready");
        const Ref<Sheet> sheet = Sheet::Open("AdInspector", {std::to_string(m_loadCount)});
        co_await sheet->Answered();
    }

private:
    bool m_isInitialized = false;
    int m_loadCount = 0;
};

}  // namespace

Advertising& Advertising::Current() {
    static RunLocal<LocalAdvertising> service;
    return *service;
}

}  // namespace Tandrel::Platform
