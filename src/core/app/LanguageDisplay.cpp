/*
 * Fills a label with its key's translation when shown, and stays registered with the language
 * manager until hidden. Without a manager the label keeps its present text.
 */
#include "core/app/LanguageDisplay.h"

#include "core/app/MultiLanguageManager.h"
#include "core/app/TranslationTable.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"

namespace Tandrel::App {

void LanguageDisplay::BindFields(Binder& binder) {
    binder.Field("key", queryKey);
    // An unknown key is reported while the screen is bound, before the label is ever shown.
    if (!TranslationTable::Packaged().Find(queryKey, kEnglish)) {
        binder.FailField("key", "the translation table has no key \"" + queryKey + "\"");
    }
    // Looking for an object by the field's name would walk the whole screen for every label.
    m_displayText = GetComponent<Text>();
    // A text on the same object is used unless the screen names another in `displayText`.
    if (!m_displayText || binder.Has("displayText")) binder.Field("displayText", m_displayText);
}

void LanguageDisplay::OnShow() {
    ForceUpdateDisplay();
    if (MultiLanguageManager::instance) MultiLanguageManager::instance->RegisterDisplayObject(this);
}

void LanguageDisplay::OnHide() {
    if (MultiLanguageManager::instance) MultiLanguageManager::instance->RemoveDisplayObject(this);
}

void LanguageDisplay::ForceUpdateDisplay() {
    if (MultiLanguageManager::instance) m_displayText->SetText(MultiLanguageManager::instance->ReadContent(queryKey));
}

}  // namespace Tandrel::App
