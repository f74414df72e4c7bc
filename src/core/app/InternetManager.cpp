/*
 * Checks for a network and drives the retry pop-up. The canvas being active is the shared signal:
 * a failed check or `OfferRetry` turns it on, and a successful check turns it off, which ends the
 * wait in `OfferRetry`.
 */
#include "core/app/InternetManager.h"

#include "core/account/LaunchLogin.h"
#include "core/app/ScreenIndex.h"
#include "engine/io/Application.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Screens.h"

namespace Tandrel::App {
namespace {

constexpr double kRetryDelay = 0.5;

}  // namespace

void InternetManager::BindFields(Binder& binder) {
    binder.Field("canvas_NoInternetPopup", m_canvas);
    binder.Field("noInternetPopupWindow", m_window);
}

void InternetManager::ListOperations(Operations& operations) {
    operations.Add("ButtonRetry", this, &InternetManager::ButtonRetry);
}

void InternetManager::OnCreate() {
    ClaimInstance("Internet manager already exists, destory object");
}

bool InternetManager::CheckInternetConnection(bool reloadOverride) {
    internetConnected = Application::IsNetworkReachable();
    if (!internetConnected) {
        Log::Info("No internet connection!!");
        ShowPopup();
        return false;
    }
    m_canvas->SetActive(false);
    if (reloadOverride && Screens::ActiveIndex() == kHomeScreen) Screens::Load(kHomeScreen);
    return true;
}

void InternetManager::ButtonRetry() {
    Start(IERetry());
}

Task<> InternetManager::OfferRetry() {
    ShowPopup();
    co_await Until([this] { return !m_canvas->IsActiveSelf(); });
}

void InternetManager::ShowPopup() {
    m_canvas->SetActive(true);
    m_window->SetActive(true);
}

Routine InternetManager::IERetry() {
    // Only the window is hidden during the delay. The canvas stays active, so `OfferRetry` keeps
    // waiting until the check succeeds.
    m_window->SetActive(false);
    co_await Seconds(kRetryDelay);
    // A failed check has already shown the window again, so the player can retry; the login runs
    // only after a success.
    if (CheckInternetConnection(true)) Account::LaunchLogin::Run();
}

}  // namespace Tandrel::App
