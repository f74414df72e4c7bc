/*
 * Fetches a row's books, builds their cards from the template and opens the details of a tapped
 * one through the row's own opener.
 */
#include "library/BookStrip.h"

#include "core/content/Records.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/CanvasGroup.h"
#include "library/UIBook.h"

namespace Tandrel::Library {

std::string BookStrip::TitleOf(const Content::CategorisedRow& row) {
    return row.name.value_or(row.category ? row.category->name : "");
}

Task<BookStrip::Books> BookStrip::FetchBooks(std::vector<std::string> ids) {
    std::vector<Task<Books::value_type>> requests;
    // The requests are all created before the first is awaited. The result keeps the order of the
    // ids, whichever answer comes first: if b fails among a, b, c, it holds a, c.
    for (const std::string& id : ids) requests.push_back(BookOpener::FetchBook(id));
    Books books;
    for (const auto& request : requests) {
        if (auto book = co_await request) books.push_back(std::move(book));
    }
    co_return books;
}

void BookStrip::BindFields(Binder& binder) {
    binder.Field("m_canvasGroup", m_canvasGroup);
    binder.Field("m_prefab", m_prefab);
    binder.Field("m_list", m_list);
}

Ref<UIBook> BookStrip::AddCard(const std::shared_ptr<Content::Book>& book) const {
    const Ref<UIBook> card = m_prefab.Instantiate<UIBook>(m_list.Get());
    card->Owner().name = book->_id;
    card->Init(book);
    return card;
}

Fire BookStrip::OpenDetails(std::shared_ptr<Content::Book> book, BookOpener::Unpublished unpublished) const {
    m_canvasGroup->interactable = false;
    // The guard runs on each way out, exceptions included. It holds its own reference to the
    // canvas group and tests it, as the row may be gone after the wait.
    const Finally release([row = m_canvasGroup] {
        if (row) row->interactable = true;
    });
    co_await m_opener.Open(std::move(book), unpublished);
}

}  // namespace Tandrel::Library
