#pragma once

#include <string>
#include <vector>

#include "core/utility/SceneSingleton.h"
#include "engine/runtime/Event.h"

namespace Tandrel::Story {

/// Collects the faults that are found while a script is registered. It shows none of them, and lets the chapter's start
/// go on at once.
class DebugWindow : public SceneSingleton<DebugWindow> {
public:
    void ListOperations(Operations& operations) override;
    void OnDestroy() override { onFaultConfirmed.Clear(); }

    void Add(std::string message) { m_faults.push_back(std::move(message)); }
    void Show() const { onFaultConfirmed(); }
    void Show(std::string message);
    void OnConfirmClicked() const { onFaultConfirmed(); }

    const std::vector<std::string>& Faults() const { return m_faults; }

    Event<> onFaultConfirmed;

private:
    std::vector<std::string> m_faults;
};

}  // namespace Tandrel::Story
