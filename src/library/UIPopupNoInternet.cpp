/*
 * Opens a pop-up when there is no network and lets the player retry, raising
 * `InternetConnectionDone` once a retry succeeds.
 */
#include "library/UIPopupNoInternet.h"

#include "core/app/ScreenIndex.h"
#include "engine/io/Application.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Tandrel::Library {
namespace {

constexpr std::string_view kNoNetwork = "Error. Check internet connection!";
constexpr float kBlinkSeconds = 0.5f;

}  // namespace

void UIPopupNoInternet::BindFields(Binder& binder) {
    binder.Field("m_canvas", m_canvas);
    binder.Field("InternetConnectionDone", InternetConnectionDone);
    binder.Field("m_retryBtn", m_retryBtn);
}

void UIPopupNoInternet::OnFirstFrame() {
    m_retryBtn->onClick.Add(this, &UIPopupNoInternet::RetryCheckNetworking);
}

bool UIPopupNoInternet::CheckNetworking() {
    if (Application::IsNetworkReachable()) return true;
    Log::Error(kNoNetwork);
    // A successful retry leaves the canvas disabled, so without this the pop-up would be active
    // but invisible the next time.
    ReEnableUI();
    SetActive(true);
    return false;
}

void UIPopupNoInternet::RetryCheckNetworking() {
    // On failure the canvas stays off for half a second, so the player sees that the retry took
    // place.
    m_canvas->SetEnabled(false);
    if (!Application::IsNetworkReachable()) {
        Log::Info(kNoNetwork);
        NetworkError();
        return;
    }
    SetActive(false);
    InternetConnectionDone();
    // Listeners have been called by now; the home screen alone is then loaded afresh.
    if (Screens::ActiveIndex() == App::kHomeScreen) Screens::Load(App::kHomeScreen);
}

Fire UIPopupNoInternet::NetworkError() {
    co_await Seconds(kBlinkSeconds);
    // The component may have been destroyed during the wait, so it is checked before the canvas is
    // touched.
    if (IsAlive()) ReEnableUI();
}

void UIPopupNoInternet::ReEnableUI() const {
    m_canvas->SetEnabled(true);
}

}  // namespace Tandrel::Library
