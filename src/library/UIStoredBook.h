#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "library/BookOpener.h"

namespace Tandrel::Library {

class UIBook;

/// A card on the bookmark page, which `PlayerPrefsRecord` makes from a stored book id. A card whose book cannot be had
/// stays empty, and opens nothing.
class UIStoredBook : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;

    void OnPlayButtonClicked() const;

protected:
    Fire Fill(std::string bookId);

private:
    /// Null for a server's book.
    std::shared_ptr<const Content::OfflineBook> BuiltInBook() const;

    Ref<UIBook> m_uiBook;
    std::string m_bookId;
    std::shared_ptr<const Content::OfflineBook> m_offlineBookData1;
    std::shared_ptr<const Content::OfflineBook> m_offlineBookData2;
    BookOpener m_opener;
};

class UIContinueBook : public UIStoredBook {
public:
    void AssignContinueBookData(std::string lastReadingStr) { Fill(std::move(lastReadingStr)); }
};

class UIFavouriteBook : public UIStoredBook {
public:
    void AssignFavouriteBookData(std::string lastReadingStr) { Fill(std::move(lastReadingStr)); }
};

}  // namespace Tandrel::Library
