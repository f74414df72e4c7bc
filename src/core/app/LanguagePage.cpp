/*
 * Builds a row for each configured language on the first frame, then marks the first row as
 * selected.
 */
#include "core/app/LanguagePage.h"

#include "core/app/LanguageController.h"
#include "core/app/LanguageObj.h"
#include "engine/runtime/Binder.h"

namespace Tandrel::App {

void LanguagePage::BindFields(Binder& binder) {
    binder.Field("languageTrans", m_languageTrans);
    binder.Field("languageObj", m_languageObj);
}

void LanguagePage::OnFirstFrame() {
    for (const LanguageBar& bar : LanguageController::instance->languageControlObj->languageBars) {
        const auto row = m_languageObj.Instantiate<LanguageObj>(m_languageTrans.Get());
        // The list's size before the push is the new row's own index, so the first row gets 0 and
        // the second 1.
        row->Assign(this, static_cast<int>(m_recordLanguageObjs.size()), bar);
        m_recordLanguageObjs.push_back(row);
    }
    Select(0);
}

void LanguagePage::Select(int number) {
    // Visits all rows, so the old mark goes as the new one comes. A number outside the list leaves
    // no row selected.
    for (int i = 0; i < std::ssize(m_recordLanguageObjs); ++i) m_recordLanguageObjs[i]->ShowSelected(i == number);
}

}  // namespace Tandrel::App
