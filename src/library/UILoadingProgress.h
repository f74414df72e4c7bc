#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Library {

/// One job's row in a `UILoadingScreen`, which lives until the job is complete.
class UILoadingProgress : public Component {
public:
    void BindFields(Binder& binder) override;

    void Set(int id, std::string label);
    void UpdateProgress(int percentage) const;

    int id() const { return m_id; }
    const std::string& label() const { return m_jobLabel; }

private:
    Ref<Text> m_label;
    int m_id = 0;
    std::string m_jobLabel;
};

}  // namespace Tandrel::Library
