/*
 * Puts a templated pop-up under the kept root and turns the player's answer to it into the result
 * of a task.
 */
#include "platform/Sheet.h"

#include "engine/runtime/Binder.h"
#include "engine/runtime/World.h"
#include "engine/ui/Popup.h"

namespace Tandrel::Platform {

Ref<Sheet> Sheet::Open(const std::string& templateName, const std::vector<std::string>& labels) {
    const auto sheet = Template::Load("templates/" + templateName).Instantiate<Sheet>(&World::KeptRoot());
    sheet->m_sheet->SetLabelsTexts(labels);
    return sheet;
}

void Sheet::BindFields(Binder& binder) {
    binder.Field("sheet", m_sheet);
}

void Sheet::ListOperations(Operations& operations) {
    operations.Add("Answer", this, &Sheet::Answer);
}

void Sheet::Answer(bool isConfirmed) {
    // Subscribed before Hide, so that the sheet is destroyed even if hiding finishes at once.
    m_sheet->onHidden.Add(this, [this] { Owner().Destroy(); });
    m_sheet->Hide();
    m_answer.SetResult(isConfirmed);
}

}  // namespace Tandrel::Platform
