/*
 * Fills the carousel with a card for each book that the data bundle lists, and sets whether the
 * cards can be tapped. Init starts Fill, which waits for the books, then adds the cards, tells the
 * carousel how many pages it has and applies the language rule to the new buttons.
 */
#include "library/UIBookBanner.h"

#include "core/app/MultiLanguageManager.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "library/ScrollingBanner.h"
#include "library/UIBook.h"

namespace Tandrel::Library {

using App::MultiLanguageManager;

void UIBookBanner::BindFields(Binder& binder) {
    m_strip.BindFields(binder);
    binder.Field("carousel", m_carousel);
}

void UIBookBanner::OnCreate() {
    if (MultiLanguageManager::instance) MultiLanguageManager::instance->RegisterUIBookBannerObject(this);
}

void UIBookBanner::Init(DocumentPtr banner) {
    UIDocument::Init(std::move(banner));
    Fill();
}

Fire UIBookBanner::Fill() {
    const auto books = co_await BookStrip::FetchBooks(Files::MiscAssetsBundleManager::instance->miscData->bookBannerID);
    // The banner may have been destroyed while the books were being fetched, and there would be
    // nothing to add cards to.
    if (IsBeingDestroyed()) co_return;

    for (const auto& book : books) {
        const Ref<UIBook> card = m_strip.AddCard(book);
        // Not awaited, so one slow cover does not hold up the other cards.
        card->UseBookBannerCover(book);
        card->onClick.Add(this, &UIBookBanner::OnClick);
        m_bannerButtons.push_back(card->GetComponent<Button>());
    }
    m_carousel->ChangeBannerElement(static_cast<int>(books.size()));
    // A call made before the cards existed found no buttons to set, so the rule is applied again
    // here.
    RefreshMultiLanguageDisplay();
}

void UIBookBanner::RefreshMultiLanguageDisplay() {
    const bool isEnglish = MultiLanguageManager::CurrentLanguage() == App::kEnglish;
    for (const Ref<Button>& button : m_bannerButtons) button->interactable = isEnglish;
}

void UIBookBanner::OnClick(Ref<UIDocument<Content::Book>> card) const {
    m_strip.OpenDetails(card->document(), BookOpener::Unpublished::Opens);
}

}  // namespace Tandrel::Library
