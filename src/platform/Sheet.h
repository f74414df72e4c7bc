#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Popup;
}

namespace Tandrel::Platform {

/// What a stand-in shows in place of one of the phone's own screens. It lies over the whole game, outlasts screen
/// changes, and goes once the player has answered it.
class Sheet : public Component {
public:
    /// Shows a copy of that template, with `labels` filling its pop-up's labels in order.
    static Ref<Sheet> Open(const std::string& templateName, const std::vector<std::string>& labels = {});

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;

    /// True when the player confirms.
    Task<bool> Answered() const { return m_answer.GetTask(); }

private:
    void Answer(bool isConfirmed);

    Ref<Popup> m_sheet;
    TaskSource<bool> m_answer;
};

}  // namespace Tandrel::Platform
