/*
 * Keeps a job's id and name, and builds the row's text from the name and a percentage.
 */
#include "library/UILoadingProgress.h"

#include <fmt/core.h>

#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"

namespace Tandrel::Library {

void UILoadingProgress::BindFields(Binder& binder) {
    binder.Field("m_label", m_label);
}

void UILoadingProgress::Set(int id, std::string label) {
    m_id = id;
    m_jobLabel = std::move(label);
    // Comes after the label is stored, since the text is made from it: "Fonts" shows as "Fonts:
    // 0%".
    UpdateProgress(0);
}

void UILoadingProgress::UpdateProgress(int percentage) const {
    m_label->SetText(fmt::format("{0}: {1}%", m_jobLabel, percentage));
}

}  // namespace Tandrel::Library
