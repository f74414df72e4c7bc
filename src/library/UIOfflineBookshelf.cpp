/*
 * Opens built-in books from their cards, either on the details pop-up or straight into play; both
 * ways start with `BookOpener::Prepare`. It also hides itself outside English and finds a built-in
 * book by id.
 */
#include "library/UIOfflineBookshelf.h"

#include "core/app/MultiLanguageManager.h"
#include "core/content/OfflineBookshelf.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Popup.h"
#include "library/BookOpener.h"
#include "library/UIBookDetails.h"
#include "library/UIOfflineBook.h"

namespace Tandrel::Library {

using App::MultiLanguageManager;

void UIOfflineBookshelf::BindFields(Binder& binder) {
    binder.Field("m_canvasGroup", m_canvasGroup);
    binder.Field("m_offlineBookshelf", m_offlineBookshelf);
}

void UIOfflineBookshelf::ListOperations(Operations& operations) {
    operations.Add("OnClick", this, &UIOfflineBookshelf::OnClick);
    operations.Add("OnFirstClick", this, &UIOfflineBookshelf::OnFirstClick);
}

void UIOfflineBookshelf::OnCreate() {
    instance = this;
    // Registers only if the language manager already exists; the first frame calls
    // `RefreshLanguageDisplay` either way.
    if (MultiLanguageManager::instance) MultiLanguageManager::instance->RegisterUIOfflineBookshelfObject(this);
}

void UIOfflineBookshelf::RefreshLanguageDisplay() {
    SetActive(MultiLanguageManager::CurrentLanguage() == App::kEnglish);
}

void UIOfflineBookshelf::OnClick(Ref<UIOfflineBook> uIOfflineBook) {
    m_canvasGroup->interactable = false;
    // Restores input on leaving the method, even if preparing or showing the book throws.
    const Finally release([this] { m_canvasGroup->interactable = true; });
    BookOpener::Prepare(uIOfflineBook->Book())->GetComponent<Popup>()->Show();
}

void UIOfflineBookshelf::OnFirstClick(Ref<UIOfflineBook> uIOfflineBook) {
    BookOpener::Prepare(uIOfflineBook->Book())->OnPlayButtonClicked();
}

std::shared_ptr<const Content::OfflineBook> UIOfflineBookshelf::FindBook(std::string_view bookId) const {
    std::shared_ptr<const Content::OfflineBook> found;
    for (const auto& book : m_offlineBookshelf->books) {
        // The test asks whether `bookId` contains the book's id, not the reverse, so a longer id
        // still matches. The loop runs to the end, so the last match wins.
        if (Contains(bookId, book->_id)) found = book;
    }
    return found;
}

}  // namespace Tandrel::Library
