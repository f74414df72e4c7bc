/*
 * Fills a bookmark card from a book id and opens the book when the card is pressed. The two
 * built-in books come from bound data and the others are fetched, and a press repeats the same
 * test to choose between the built-in book's pop-up and the fetched document.
 */
#include "library/UIStoredBook.h"

#include "core/content/BookId.h"
#include "core/content/OfflineBook.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Popup.h"
#include "library/UIBook.h"
#include "library/UIBookDetails.h"

namespace Tandrel::Library {

void UIStoredBook::BindFields(Binder& binder) {
    binder.Field("m_uiBook", m_uiBook);
    binder.Field("offlineBookData1", m_offlineBookData1);
    binder.Field("offlineBookData2", m_offlineBookData2);
}

void UIStoredBook::ListOperations(Operations& operations) {
    operations.Add("OnPlayButtonClicked", this, &UIStoredBook::OnPlayButtonClicked);
}

Fire UIStoredBook::Fill(std::string bookId) {
    Owner().name = m_bookId = std::move(bookId);
    std::shared_ptr<Content::Book> fetched;
    if (const auto book = BuiltInBook()) {
        m_uiBook->AssignCover(book->scover);
        m_uiBook->AssignTitle(book->title);
        if (!book->hashtags.empty()) m_uiBook->AssignHashtag(book->hashtags.front());
    } else if (!Content::IsBuiltInBook(m_bookId)) {
        fetched = co_await BookOpener::FetchBook(m_bookId);
    }
    // The card may be destroyed while the fetch is suspended, so this check must come before its
    // widgets are touched again.
    if (IsBeingDestroyed()) co_return;
    m_uiBook->Init(fetched);
    m_uiBook->UseBookSmallCover(fetched);
}

void UIStoredBook::OnPlayButtonClicked() const {
    if (const auto book = BuiltInBook()) {
        BookOpener::Prepare(*book)->GetComponent<Popup>()->Show();
    } else if (m_uiBook->document()) {
        m_opener.Open(m_uiBook->document(), BookOpener::Unpublished::Opens);
    }
}

std::shared_ptr<const Content::OfflineBook> UIStoredBook::BuiltInBook() const {
    // The match is on a part of the id, and an id that contained both marks would give the second
    // book.
    if (Contains(m_bookId, "Offline2")) return m_offlineBookData2;
    return Contains(m_bookId, "Offline1") ? m_offlineBookData1 : nullptr;
}

}  // namespace Tandrel::Library
