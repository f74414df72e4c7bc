#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"
#include "library/BookOpener.h"

namespace Tandrel {
class Binder;
class CanvasGroup;
}  // namespace Tandrel

namespace Tandrel::Content {
struct CategorisedRow;
}

namespace Tandrel::Library {

class UIBook;

/// What the shelf, banner and library rows share, as a field of each: their cards, and the way from a card's tap to
/// the details.
class BookStrip {
public:
    using Books = std::vector<std::shared_ptr<Content::Book>>;

    static std::string TitleOf(const Content::CategorisedRow& row);
    /// Asks for all the books side by side. Those that cannot be had are left out.
    static Task<Books> FetchBooks(std::vector<std::string> ids);

    void BindFields(Binder& binder);

    /// A new card at the end of the strip, which has yet to be given a cover.
    Ref<UIBook> AddCard(const std::shared_ptr<Content::Book>& book) const;
    /// The row takes no other tap until the details are open, or have failed to open.
    Fire OpenDetails(std::shared_ptr<Content::Book> book, BookOpener::Unpublished unpublished) const;

private:
    Ref<CanvasGroup> m_canvasGroup;
    Template m_prefab;
    Ref<Object> m_list;
    BookOpener m_opener;
};

}  // namespace Tandrel::Library
