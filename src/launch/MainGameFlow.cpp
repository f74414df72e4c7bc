/*
 * Runs the launch from the first frame to the load of the next scene. The first frame starts the
 * music, the logo and both bundle downloads, while a coroutine polls for a connection and then
 * runs the login. The start button runs the login again and starts a second coroutine, which waits
 * for both bundles and reports them as loading jobs. The first-play value is read once, on the
 * first frame, and decides in both places whether the launch events are sent.
 */
#include "launch/MainGameFlow.h"

#include "core/account/LaunchLogin.h"
#include "core/app/AudioManager.h"
#include "core/app/InternetManager.h"
#include "core/app/SceneController.h"
#include "core/app/Settings.h"
#include "core/files/BookCoverManager.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Operations.h"
#include "platform/GoogleSignIn.h"
#include "shop/analytics/Adjust_Manager.h"
#include "shop/analytics/EventAnalyticsManager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "shop/analytics/PreferenceKeys.h"

namespace Tandrel::Launch {
namespace {

using Analytics::Adjust_Manager;
using Analytics::EventAnalyticsManager;
using Analytics::FacebookAnalyticsManager;
using App::SceneController;
using Files::BookCoverManager;
using Files::MiscAssetsBundleManager;

constexpr double kSecondsBetweenLoginPolls = 0.5;
constexpr float kHighestOpenProgress = 0.99f;

/// A bundle that has arrived is not loaded yet, and its job must stay open until it is.
void ReportUnfinished(int job, float progress) {
    // A download at 0.4 is passed on as 0.4, one at 1.0 as 0.99; the caller sends the closing 1
    // itself.
    SceneController::instance->UpdateJobProgress(job, std::min(progress, kHighestOpenProgress));
}

}  // namespace

void MainGameFlow::ListOperations(Operations& operations) {
    operations.Add("ButtonPressToStart", this, &MainGameFlow::ButtonPressToStart);
}

void MainGameFlow::OnCreate() {
    ClaimInstance("Main game flow already exists, destory object");
    Platform::GoogleSignIn::Current().configuration = {
        .webClientId = App::Settings::Current().webClientId, .requestIdToken = true, .useGameSignIn = false};
}

void MainGameFlow::OnFirstFrame() {
    Log::Info(Application::Version());
    App::AudioManager::instance->PlayHomePageBGM();
    App::InternetManager::instance->CheckInternetConnection(false);
    Start(IELoginWhenOnline());
    SceneController::instance->PlayCompanyGameLogo();

    recordedFirstPlayyAnalytics = Preferences::GetInt(Analytics::Keys::kRecordedFirstPlay);
    // The stored value changes only when the start button is pressed, so a run that ends before
    // that counts as a first launch again next time.
    if (recordedFirstPlayyAnalytics == 0) {
        EventAnalyticsManager::instance->GameLogoLoad();
        Adjust_Manager::instance->GameLogoLogin();
        FacebookAnalyticsManager::instance->GameLogoLogin();
    }
    MiscAssetsBundleManager::instance->StartDownload();
    BookCoverManager::instance->StartDownload();
}

Routine MainGameFlow::IELoginWhenOnline() {
    while (!App::InternetManager::instance->internetConnected) co_await Seconds(kSecondsBetweenLoginPolls);
    Account::LaunchLogin::Run();
}

void MainGameFlow::ButtonPressToStart() {
    Account::LaunchLogin::Run();
    Start(IEStart());
    // The login and the wait for the bundles run on every press; the recorded value holds back
    // only the events.
    if (recordedFirstPlayyAnalytics != 0) return;
    EventAnalyticsManager::instance->GameStartClick();
    Adjust_Manager::instance->GameStartClick();
    FacebookAnalyticsManager::instance->GameStartClick();
    Preferences::SetInt(Analytics::Keys::kRecordedFirstPlay, 1);
}

Routine MainGameFlow::IEStart() {
    const Ref<SceneController> loading = SceneController::instance;
    // Assets that are already there get no job of their own, while the cover job below is opened
    // in either case.
    if (const auto data = MiscAssetsBundleManager::instance; !data->isDataReady) {
        const int dataJob = loading->StartNewLoadingJob();
        for (; !data->isDataReady; co_await NextFrame()) ReportUnfinished(dataJob, data->downloadProgress);
        loading->UpdateJobProgress(dataJob, 1);
    }
    const int coverJob = loading->StartNewLoadingJob();
    const auto covers = BookCoverManager::instance;
    for (; !covers->isLoadDone; co_await NextFrame()) ReportUnfinished(coverJob, covers->downloadProgress);
    // The scene is requested while the cover job is still held below 1, so that job is open until
    // the request has been made.
    loading->LoadNextScene();
    loading->UpdateJobProgress(coverJob, 1);
}

}  // namespace Tandrel::Launch
