#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Template.h"
#include "library/BookSlots.h"

namespace Tandrel::Library {

class UIFavouriteBook;

/// The player's favourites and the books last read, kept on the device and shown as the bookmark page's two rows of
/// cards. It lives with the home screen's kept container.
class PlayerPrefsRecord : public Component {
public:
    static inline Ref<PlayerPrefsRecord> instance;

    void BindFields(Binder& binder) override;
    void OnCreate() override;

    bool CheckFavouriteBookIDisStored(const std::string& bookID) const { return m_myFavourites->Holds(bookID); }
    bool CheckContinueBookIDisStored(const std::string& bookID) const { return m_lastReadings->Holds(bookID); }
    void SetNewPlayerFavourite(const std::string& recordStr, bool isCancelFavourite);
    /// Makes the book the one last read. A card that it already has keeps its place until the next run.
    void SetNewPlayerRecord(const std::string& recordStr);

private:
    void CreateUIFavouriteBook(const std::string& bookId);
    void CreateUIContinueBook(const std::string& bookId);
    void RemoveUIFavouriteBook(const std::string& bookId);

    std::map<std::string, Ref<UIFavouriteBook>> m_favBookDict;
    std::optional<BookSlots> m_myFavourites;
    Ref<Object> m_myFavouriteRect;
    Template m_uIFavouriteBook;
    std::optional<BookSlots> m_lastReadings;
    Ref<Object> m_lastReadingRect;
    Template m_uIContinueBook;
    /// The lines that stand in for an empty row.
    Ref<Object> m_noFavouritesHint;
    Ref<Object> m_noReadingsHint;
};

}  // namespace Tandrel::Library
