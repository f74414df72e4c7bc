#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Popup;
class Text;
}  // namespace Tandrel

namespace Tandrel::Platform {

/// The sheet that both sign-in stand-ins show, for as long as the player has not answered it.
///
/// A device has one test account with each provider. Its token is a random secret and its user id is derived from that,
/// so the local server can tell that the two belong together.
class SignInSheet : public Component {
public:
    struct Credentials {
        std::string userId;
        std::string token;
    };

    static constexpr auto kDisplayName = "Test Reader";

    /// Gives nothing when the player cancels. Fails without a network, and while the sign-ins are told to.
    static Task<std::optional<Credentials>> Ask(std::string provider);

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;

private:
    void Answer(bool isConfirmed);

    Ref<Popup> m_sheet;
    Ref<Text> m_provider;
    TaskSource<bool> m_answer;
};

}  // namespace Tandrel::Platform
