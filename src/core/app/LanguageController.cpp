/*
 * Binds the language list data and claims the single instance; a second copy asks to lose just its
 * component.
 */
#include "core/app/LanguageController.h"

#include "engine/runtime/Binder.h"

namespace Tandrel::App {

void LanguageController::BindFields(Binder& binder) {
    binder.Field("languageControlObj", languageControlObj);
}

void LanguageController::OnCreate() {
    ClaimInstance({}, SecondCopy::DestroysComponent);
}

}  // namespace Tandrel::App
