/*
 * Connects an input field to the system controller, so that submitting a number assigns that
 * chapter.
 */
#include "shop/debug/DebugAssignChapterID.h"

#include "core/app/SystemController.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/InputField.h"

namespace Tandrel::Debug {

void DebugAssignChapterID::OnCreate() {
    const Ref<InputField> field = GetComponent<InputField>();
    // The text is read when it is submitted, not when the handler is attached.
    field->onSubmit.Add(this, [this, field] { InputAssignChpaterID(field->GetText()); });
}

void DebugAssignChapterID::InputAssignChpaterID(const std::string& num) const {
    try {
        // Parsing comes first, so a text such as "abc" is logged and never reaches the controller.
        App::SystemController::instance->DebugAssignChapterID(ParseInt(num));
    } catch (const std::invalid_argument&) {
        Log::Info("\"{}\" is not a chapter number", num);
    }
}

}  // namespace Tandrel::Debug
