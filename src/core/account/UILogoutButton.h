#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Account {

struct User;

/// On a button: names the way in which the player is logged in, and logs out. It is hidden until there is a player.
class UILogoutButton : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

private:
    void OnLoggedIn(const User& user) const;
    void OnClick() const;

    std::string m_nextScene;
    Ref<Button> m_button;
};

}  // namespace Tandrel::Account
