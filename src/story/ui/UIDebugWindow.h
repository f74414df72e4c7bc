#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Template.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Story {

/// A pop-up that lists a script's faults over one confirm button. Whoever shows it also hides it; the game itself never
/// does.
class UIDebugWindow : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    /// Adds a row for each message, below those that are there, and shows the pop-up.
    void Set(const std::vector<std::string>& messages) const;

    Event<> onClicked;

private:
    void OnClick() const { onClicked(); }

    Ref<Object> m_list;
    Template m_prefab;
    Ref<Button> m_button;
};

}  // namespace Tandrel::Story
