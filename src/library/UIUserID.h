#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Library {

class Toast;

/// The settings page's row that shows the player's id and copies it.
class UIUserID : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    void CopyToClipboard() const;

private:
    void OnLoggedIn() const;

    Ref<Text> m_userId;
    Ref<Toast> m_toastMsg;
};

}  // namespace Tandrel::Library
