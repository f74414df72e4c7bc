/*
 * Fills a built-in book's card with its title, cover and first hashtag on the first frame, and
 * turns a click into the event bound to the card.
 */
#include "library/UIOfflineBook.h"

#include "core/app/HashTagManager.h"
#include "core/content/OfflineBook.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandrel::Library {

void UIOfflineBook::BindFields(Binder& binder) {
    binder.Optional("cover", m_cover);
    binder.Optional("m_title", m_title);
    binder.Optional("hashtagDisplay", m_hashtagDisplay);
    binder.Field("m_btn", m_btn);
    binder.Field("m_offlineBook", m_offlineBook);
    // A card without a book is reported here, while binding, because `Book()` dereferences the
    // pointer unchecked.
    if (!m_offlineBook) binder.FailField("m_offlineBook", "a card needs its book");
    binder.Field("m_ClickBtnEvent", m_ClickBtnEvent);
}

void UIOfflineBook::OnFirstFrame() {
    if (m_title) m_title->SetText(Book().title);
    if (m_cover) m_cover->SetSprite(Book().scover);
    // The emptiness test must precede `front()`, which is undefined on an empty list.
    if (m_hashtagDisplay && !Book().hashtags.empty()) {
        m_hashtagDisplay->SetText(App::HashTagManager::instance->GetHashTag(Book().hashtags.front()));
    }
    m_btn->onClick.Add(this, [this] { m_ClickBtnEvent(); });
}

}  // namespace Tandrel::Library
