/*
 * Signs in through a sheet and writes the app events and purchases to the outbox. Init may supply
 * a callback that is told when the game should give way to the sheet and when it may return. A
 * successful login stores the access token, which stays until LogOut or the next login attempt.
 */
#include <nlohmann/json.hpp>

#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Wait.h"
#include "platform/FacebookService.h"
#include "platform/Outbox.h"
#include "platform/SignInSheet.h"

namespace Tandrel::Platform {
namespace {

/// The stand-in, which signs the device's test account in through a sheet.
class LocalFacebookService : public FacebookService {
public:
    bool IsInitialized() const override { return m_isInitialized; }

    Task<> Init(std::function<void(bool)> onHideGame) override {
        // An empty callback is ignored and the default that does nothing stays, so the login can
        // call m_onHideGame without testing it.
        if (onHideGame) m_onHideGame = std::move(onHideGame);
        co_await NextFrame();
        m_isInitialized = true;
    }

    void ActivateApp() override { Outbox::Record("facebook", "ActivateApp"); }

    void LogAppEvent(const std::string& name, float valueToSum) override {
        Outbox::Record("facebook", name, {{"valueToSum", valueToSum}});
    }

    void LogPurchase(float amount, const std::string& currency,
                     const std::map<std::string, std::string>& parameters) override {
        Outbox::Record("facebook", "Purchase",
                       {{"amount", amount}, {"currency", currency}, {"parameters", parameters}});
    }

    Task<std::string> LogInWithReadPermissions(std::vector<std::string>) override {
        // Dropped before asking, so a cancelled or failed login leaves no token from an earlier
        // account.
        m_accessToken.reset();
        m_onHideGame(false);
        // Held until the coroutine ends, so the callback gets its true after a success, a
        // cancellation or an error alike.
        const Finally showGame([this] { m_onHideGame(true); });
        try {
            if (const auto account = co_await SignInSheet::Ask("Facebook")) {
                m_accessToken = {account->userId, account->token};
            }
        } catch (const std::runtime_error& error) {
            co_return error.what();
        }
        // Cancelling gives the empty text too. CurrentAccessToken tells the two apart, as it is
        // empty after a cancellation.
        co_return "";
    }

    std::optional<AccessToken> CurrentAccessToken() const override { return m_accessToken; }
    void LogOut() override { m_accessToken.reset(); }

private:
    bool m_isInitialized = false;
    std::function<void(bool)> m_onHideGame = [](bool) {};
    std::optional<AccessToken> m_accessToken;
};

}  // namespace

FacebookService& FacebookService::Current() {
    static RunLocal<LocalFacebookService> service;
    return *service;
}

}  // namespace Tandrel::Platform
