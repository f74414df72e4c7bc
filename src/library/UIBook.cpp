/*
 * Fills a book's card in separate steps: Init sets the title and hashtags, and other calls add the
 * badge and one of the covers. Parts of the template are optional, so most setters first check
 * that theirs exists. The hashtag is kept as an id and translated when it is displayed, so
 * ForceUpdateDisplay can be run again at any time.
 */
#include "library/UIBook.h"

#include "core/app/HashTagManager.h"
#include "core/app/MultiLanguageManager.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandrel::Library {

void UIBook::BindFields(Binder& binder) {
    binder.Optional("cover", m_cover);
    binder.Optional("m_title", m_title);
    binder.Optional("hashtagDisplay", m_hashtagDisplay);
    binder.Optional("m_loading", m_loading);
    binder.Optional("m_status_pickup", m_statusPickup);
    binder.Optional("m_status_new", m_statusNew);
    binder.Optional("m_status_draft", m_statusDraft);
    binder.Optional("viewCountImage", m_viewCountImage);
    binder.Rows("viewCountSpriteData", [this](Binder& row) {
        std::string spriteName;
        // The name has to be read first, since it is the key under which the next line stores the
        // picture.
        row.Field("spriteName", spriteName);
        row.Field("vcSprite", m_viewCountDict[spriteName]);
    });
}

void UIBook::OnCreate() {
    if (const auto languages = App::MultiLanguageManager::instance) languages->RegisterDisplayObject(this);
}

void UIBook::Init(DocumentPtr book) {
    UIDocument::Init(book);
    if (!book) return;
    AssignTitle(book->title);
    for (const std::string& id : book->hashtags) {
        std::string text = App::HashTagManager::instance->GetHashTag(id);
        // A hashtag without a text in the current language is left out of the list.
        if (!text.empty()) hashtags.push_back(std::move(text));
    }
    if (!book->hashtags.empty()) AssignHashtag(book->hashtags.front());
    book->GetBookCover();
}

void UIBook::BookStatus(const Content::Book& book) const {
    // A book without a status counts as one with an empty name.
    const std::string name = book.status ? book.status->name : "";
    if (name == "Draft") {
        m_statusDraft->SetActive(true);
    } else if (name == "New") {
        m_statusNew->SetActive(true);
    } else if (name == "PickUp") {
        m_statusPickup->SetActive(true);
    } else if (const auto badge = m_viewCountDict.find(name); badge != m_viewCountDict.end()) {
        m_viewCountImage->SetActive(true);
        m_viewCountImage->SetSprite(badge->second);
    }
}

Fire UIBook::UseBookSmallCover(DocumentPtr book) {
    // A small cover that is already loaded is used at once, without a wait.
    if (book && !book->scover) co_await book->GetBookSmallCover();
    if (book) AssignCover(book->scover);
    // The loading sign goes away even when no cover came, which leaves the placeholder in view.
    if (m_loading) m_loading->SetActive(false);
}

Fire UIBook::UseBookBannerCover(DocumentPtr book) {
    co_await book->GetBannerCover();
    AssignCover(book->bcover);
}

void UIBook::AssignCover(const SpritePtr& picture) const {
    if (m_cover && picture) m_cover->SetSprite(picture);
}

void UIBook::AssignTitle(std::string value) const {
    if (m_title) m_title->SetText(std::move(value));
}

void UIBook::AssignHashtag(std::string value) {
    m_hashtagId = std::move(value);
    ForceUpdateDisplay();
}

void UIBook::ForceUpdateDisplay() {
    // A hidden card is skipped here; OnShow makes up for it when the card appears.
    if (!m_hashtagDisplay || m_hashtagId.empty() || !IsShown()) return;
    m_hashtagDisplay->SetText(App::HashTagManager::instance->GetHashTag(m_hashtagId));
}

}  // namespace Tandrel::Library
