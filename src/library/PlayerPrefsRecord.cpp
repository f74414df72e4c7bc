/*
 * Keeps two stored lists of book ids and the two rows of cards that show them in step. OnCreate
 * reads the lists and builds the rows; later changes go through the two SetNew methods, which
 * update the list first and then the cards. Favourite cards are also held in a map by book id,
 * because they can be taken away again, while continue cards are only ever added.
 */
#include "library/PlayerPrefsRecord.h"

#include "engine/runtime/Binder.h"
#include "engine/runtime/Log.h"
#include "library/PreferenceKeys.h"
#include "library/UIStoredBook.h"

namespace Tandrel::Library {
namespace {

void LogStored(const std::string& recordStr) {
    Log::Info("_recordStr : {} , Is Stored !", recordStr);
}

template <class Card>
Ref<Card> AddFirstCard(const Template& card, Object& row) {
    // The new card goes to the front of its row, so cards made later stand before earlier ones.
    const Ref<Card> added = card.Instantiate<Card>(&row);
    added->Owner().SetSiblingIndex(0);
    return added;
}

}  // namespace

void PlayerPrefsRecord::BindFields(Binder& binder) {
    binder.Field("m_myFavouriteRect", m_myFavouriteRect);
    binder.Field("m_uIFavouriteBook", m_uIFavouriteBook);
    binder.Field("m_lastReadingRect", m_lastReadingRect);
    binder.Field("m_uIContinueBook", m_uIContinueBook);
    binder.Field("noFavouritesHint", m_noFavouritesHint);
    binder.Field("noReadingsHint", m_noReadingsHint);
}

// The two lists are empty optionals until this runs, so no question about a stored book may come
// earlier.
void PlayerPrefsRecord::OnCreate() {
    instance = this;
    const auto& favourites = m_myFavourites.emplace(Keys::kFavouriteSlot).Ids();
    const auto& readings = m_lastReadings.emplace(Keys::kLastReadingSlot).Ids();
    // Runs backwards because each card is put at the front: with A, B and C in the first three
    // slots, C is made first, then B, then A, and the row reads A, B, C.
    for (int slot = BookSlots::kCount - 1; slot >= 0; --slot) {
        if (!favourites[slot].empty()) CreateUIFavouriteBook(favourites[slot]);
        if (!readings[slot].empty()) CreateUIContinueBook(readings[slot]);
    }
}

void PlayerPrefsRecord::SetNewPlayerFavourite(const std::string& recordStr, bool isCancelFavourite) {
    if (isCancelFavourite) {
        m_myFavourites->Remove(recordStr);
        RemoveUIFavouriteBook(recordStr);
    } else if (m_myFavourites->Holds(recordStr)) {
        LogStored(recordStr);
    } else {
        m_myFavourites->PutFirst(recordStr);
        CreateUIFavouriteBook(recordStr);
    }
}

void PlayerPrefsRecord::SetNewPlayerRecord(const std::string& recordStr) {
    // Has to be asked before PutFirst, after which the book is in the list in any case.
    const bool wasStored = m_lastReadings->Holds(recordStr);
    m_lastReadings->PutFirst(recordStr);
    wasStored ? LogStored(recordStr) : CreateUIContinueBook(recordStr);
}

void PlayerPrefsRecord::CreateUIFavouriteBook(const std::string& bookId) {
    // A book that dropped out of a full list still has its card.
    RemoveUIFavouriteBook(bookId);
    m_favBookDict[bookId] = AddFirstCard<UIFavouriteBook>(m_uIFavouriteBook, *m_myFavouriteRect);
    m_favBookDict[bookId]->AssignFavouriteBookData(bookId);
    m_noFavouritesHint->SetActive(false);
}

void PlayerPrefsRecord::CreateUIContinueBook(const std::string& bookId) {
    AddFirstCard<UIContinueBook>(m_uIContinueBook, *m_lastReadingRect)->AssignContinueBookData(bookId);
    m_noReadingsHint->SetActive(false);
}

void PlayerPrefsRecord::RemoveUIFavouriteBook(const std::string& bookId) {
    // An id without a card gives an empty node, so nothing is destroyed and only the hint is
    // brought up to date.
    if (const auto entry = m_favBookDict.extract(bookId)) entry.mapped()->Owner().Destroy();
    m_noFavouritesHint->SetActive(m_favBookDict.empty());
}

}  // namespace Tandrel::Library
