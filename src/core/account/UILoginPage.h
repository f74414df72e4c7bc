#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Button;
class CanvasGroup;
class Toggle;
}  // namespace Tandrel

namespace Tandrel::Account {

/// A page on which the player agrees to the policy and chooses how to log in. It lives with its screen.
class UILoginPage : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    /// Makes a new guest every time.
    Fire OnGuestButtonPressed();
    void OnFbLoginButtonPressed() { LoginWithProvider("fb"); }
    void OnGoogleButtonPressed() { LoginWithProvider("google"); }
    /// Goes on as the stored player or, on a first launch, as a guest.
    Fire NextScenesButtonPressed();

private:
    Fire LoginWithProvider(std::string platform);
    /// Keeps the page unusable until the login has failed. An error counts as a failure.
    Task<bool> Await(Task<bool> login);

    Ref<CanvasGroup> m_canvasGroup;
    Ref<Button> m_guestLoginButton;
    Ref<Button> m_fbLoginButton;
    Ref<Button> m_googleLoginButton;
    Ref<Toggle> m_policyAgreeToggle;
    std::string m_nextScene;
    Ref<Object> m_startPage;
    Ref<Object> m_firstLoginFalseUI;
    Ref<Object> m_facebookFailureText;
    Ref<Object> m_googleFailureText;
    Ref<Button> m_confirmLoginFalseBtn;
};

}  // namespace Tandrel::Account
