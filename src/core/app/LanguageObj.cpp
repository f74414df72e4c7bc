/*
 * Shows one language row and passes a tap on to its page. The page must call `Assign` before a tap
 * can arrive, since the handler uses the stored page and number.
 */
#include "core/app/LanguageObj.h"

#include "core/app/LanguageControlObj.h"
#include "core/app/LanguagePage.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandrel::App {

void LanguageObj::BindFields(Binder& binder) {
    binder.Field("icon_language", m_icon);
    binder.Field("name_lanuage", m_name);
    binder.Field("selectBtn", m_selectBtn);
    binder.Field("deselectBtn", m_deselectBtn);
}

void LanguageObj::OnFirstFrame() {
    // The button shown on an unselected row is `m_deselectBtn`, so it is the one that selects.
    m_deselectBtn->onClick.Add(this, [this] { m_languagePage->Select(m_number); });
}

void LanguageObj::Assign(Ref<LanguagePage> page, int number, const LanguageBar& bar) {
    m_languagePage = std::move(page);
    m_number = number;
    m_icon->SetSprite(bar.icon_Language);
    m_name->SetText(bar.name_Language);
    m_selectBtn->interactable = m_deselectBtn->interactable = bar.show_language;
}

void LanguageObj::ShowSelected(bool isSelected) {
    // Exactly one of the two buttons is active after each call.
    m_selectBtn->SetActive(isSelected);
    m_deselectBtn->SetActive(!isSelected);
}

}  // namespace Tandrel::App
