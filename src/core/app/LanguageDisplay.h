#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::App {

/// Keeps a label on the text of one key in the player's language, while it is shown. A screen file's `key` attribute
/// brings one.
class LanguageDisplay : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnShow() override;
    void OnHide() override;

    void ForceUpdateDisplay();

    std::string queryKey;

private:
    Ref<Text> m_displayText;
};

}  // namespace Tandrel::App
