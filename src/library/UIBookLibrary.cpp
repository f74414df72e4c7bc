/*
 * Fills one titled group with a card for each book it fetches. `Init` stores the document and sets
 * the heading, then starts `Fill`, which waits for the books and adds their cards to the strip. A
 * tap on a card goes back through the strip to open that book's details.
 */
#include "library/UIBookLibrary.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"
#include "library/UIBook.h"

namespace Tandrel::Library {

void UIBookLibrary::BindFields(Binder& binder) {
    m_strip.BindFields(binder);
    binder.Field("m_categoryLabel", m_categoryLabel);
}

void UIBookLibrary::Init(DocumentPtr library) {
    UIDocument::Init(std::move(library));
    const std::string title = BookStrip::TitleOf(*document());
    m_categoryLabel->SetText(title);
    // The library of every language has no name, since the page's own heading says what it holds in each.
    m_categoryLabel->SetActive(!title.empty());
    Fill();
}

Fire UIBookLibrary::Fill() {
    const BookStrip::Books books = co_await BookStrip::FetchBooks(document()->books);
    // The group can be destroyed during the wait, and its strip must not be touched after that.
    if (IsBeingDestroyed()) co_return;

    for (const auto& book : books) {
        const Ref<UIBook> card = m_strip.AddCard(book);
        card->UseBookLibraryCover(book);
        card->BookStatus(*book);
        card->onClick.Add(this, &UIBookLibrary::OnClick);
    }
}

void UIBookLibrary::OnClick(Ref<UIDocument<Content::Book>> card) const {
    m_strip.OpenDetails(card->document(), BookOpener::Unpublished::StaysClosed);
}

}  // namespace Tandrel::Library
