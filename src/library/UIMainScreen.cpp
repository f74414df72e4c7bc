/*
 * Runs the home screen: it switches between four pages, keeps the bottom bar in step, passes
 * balances to the counters and reacts when the player returns from a chapter. `OnCreate` claims
 * `instance`, opens the loading job and wires buttons and account events; `OnFirstFrame` needs
 * that job's ID when it starts the wallet fetch. Page handlers go through `ShowPage`, and those
 * with a slot on the bar then call `DownBarColor`. The in-house ad pop-up covers a page without
 * replacing it, so `m_pageSlot` remembers which slot to light again when it closes.
 */
#include "library/UIMainScreen.h"

#include "core/account/AccountHandler.h"
#include "core/app/InternetManager.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/SceneController.h"
#include "core/app/SystemController.h"
#include "core/content/BookId.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "library/BouncingCounter.h"
#include "library/UIOfflineBook.h"
#include "library/UIOfflineBookshelf.h"
#include "library/UIPopupInHouseAd.h"
#include "shop/store/FloatingRateUs.h"
#include "shop/store/UIPopupReward.h"
#include "shop/store/UIShop.h"

namespace Tandrel::Library {
namespace {

using Account::AccountHandler;
using App::InternetManager;
using App::SceneController;

// The mark is read from the preferences each time, so what `OnShow` has just written counts at
// once. A value other than 1 means no.
bool HasFinishedAChapter() {
    return Preferences::GetInt(App::Keys::kFinishChapter1Once) == 1;
}

}  // namespace

void UIMainScreen::BindFields(Binder& binder) {
    binder.Field("m_gemAnimtr", m_gemCounter);
    binder.Field("m_ticketAnimtr", m_ticketCounter);
    binder.Field("m_coinAnimtr", m_coinCounter);
    binder.Field("m_gemBtn", m_gemBtn);
    binder.Field("m_ticketBtn", m_ticketBtn);
    binder.Field("m_coinBtn", m_coinBtn);
    binder.Field("m_bookmarkBtn", m_bookmarkBtn);
    binder.Field("m_homeBtn", m_homeBtn);
    binder.Field("m_adBtn", m_adBtn);
    binder.Field("m_shopBtn", m_shopBtn);
    binder.Field("m_OGBtn", m_OGBtn);
    binder.Field("m_homePage", m_homePage);
    binder.Field("m_bookmarkPage", m_bookmarkPage);
    binder.Field("m_libraryPage", m_libraryPage);
    binder.Field("m_shopPage", m_shopPage);
    // The shelf and its two cards may be absent, which is why `BackHomeBookDetail` tests all three
    // before it uses them.
    binder.Optional("offlineBook1", m_offlineBook1);
    binder.Optional("offlineBook2", m_offlineBook2);
    binder.Optional("offlineBookShelf", m_offlineBookShelf);
    binder.Field("floatingShop", m_floatingShop);
    binder.Field("uIShop", uIShop);
    binder.Field("downBarText", m_downBarText);
    binder.Field("colorOn", m_colorOn);
    binder.Field("colorOff", m_colorOff);
    binder.Field("iconOn", m_iconOn);
    binder.Field("iconOff", m_iconOff);
}

void UIMainScreen::ListOperations(Operations& operations) {
    operations.Add("OnClick_ShowHomeUI", this, &UIMainScreen::OnClick_ShowHomeUI);
    operations.Add("OnClick_ShowLibraryUI", this, &UIMainScreen::OnClick_ShowLibraryUI);
    operations.Add("OnClick_ShowShopUI", this, &UIMainScreen::OnClick_ShowShopUI);
    operations.Add("OnClick_CoinExchangeUI", this, &UIMainScreen::OnClick_CoinExchangeUI);
    operations.Add("ButtonRateUsPanel", this, &UIMainScreen::ButtonRateUsPanel);
}

void UIMainScreen::OnCreate() {
    // A second copy leaves before it claims `instance`, opens a loading job or adds a handler, so
    // the first one stays in charge.
    if (instance) {
        Log::Info("UIMainScreen already exist");
        return Owner().Destroy();
    }
    instance = this;
    m_initialLoadJobID = SceneController::instance->StartNewLoadingJob();
    BindButtons();

    const Ref<AccountHandler> account = AccountHandler::Instance();
    // Each event feeds one counter directly, so a change of one balance leaves the other two
    // counters alone.
    account->onGemsUpdated.Add(m_gemCounter.Get(), &BouncingCounter::Show);
    account->onTicketsUpdated.Add(m_ticketCounter.Get(), &BouncingCounter::Show);
    account->onCoinUpdated.Add(m_coinCounter.Get(), &BouncingCounter::Show);
    // For a login that comes too late for the wallet's fetch.
    account->onAnyLogin.Add(this, &UIMainScreen::ShowWallet);
}

// Refreshes all three counters from the current user at once. It dereferences `user` unchecked, so
// a user must exist by the time `onAnyLogin` is raised.
void UIMainScreen::ShowWallet() const {
    const Account::User& user = *AccountHandler::Instance()->user;
    m_gemCounter->Show(user.gems, true);
    m_ticketCounter->Show(user.tickets, true);
    m_coinCounter->Show(user.coins, true);
}

void UIMainScreen::BindButtons() {
    m_gemBtn->onClick.Add(this, [this] { OnClick_ShowShopUI(kGemTab); });
    m_ticketBtn->onClick.Add(this, [this] { OnClick_ShowShopUI(kTicketTab); });
    m_coinBtn->onClick.Add(this, &UIMainScreen::OnClick_CoinExchangeUI);
    m_bookmarkBtn->onClick.Add(this, &UIMainScreen::OnClick_ShowBookmarkUI);
    m_homeBtn->onClick.Add(this, &UIMainScreen::OnClick_ShowHomeUI);
    m_adBtn->onClick.Add(this, &UIMainScreen::OnClick_AdReward);
    m_shopBtn->onClick.Add(this, [this] { OnClick_ShowShopUI(kGemTab); });
    m_OGBtn->onClick.Add(this, &UIMainScreen::OnClick_OtherGames);
}

void UIMainScreen::OnShow() {
    if (App::SystemController::instance->ShowBackHomeBookDetails) BackHomeBookDetail();
    // This must come before the next line: the first return home stores 1, so
    // `HasFinishedAChapter` is already true and the ad opens on this same show. The exchange
    // clears the flag, so later shows don't write again.
    if (std::exchange(firstTimeToHome, false)) Preferences::SetInt(App::Keys::kFinishChapter1Once, 1);
    if (HasFinishedAChapter() && !m_isInHouseAdShown) ShowInHouseAd();
}

void UIMainScreen::OnHide() {
    // These two are kept across screens, and would cover the next one.
    if (UIPopupInHouseAd::instance) UIPopupInHouseAd::instance->Withdraw();
    if (const auto reward = Store::UIPopupReward::instance) reward->Withdraw();
}

void UIMainScreen::OnFirstFrame() {
    InitSetUp();
    DownBarColor(kHomeSlot);
}

// `OnFirstFrame` doesn't await this, so the bar is coloured without waiting for the wallet to
// arrive. The job stands at half during the fetch and is completed once the fetch returns, whose
// result isn't looked at.
Fire UIMainScreen::InitSetUp() {
    SceneController::instance->UpdateJobProgress(m_initialLoadJobID, 0.5f);
    co_await AccountHandler::Instance()->TryFetchWallet();
    SceneController::instance->UpdateJobProgress(m_initialLoadJobID, 1);
}

// Reopens what the player was reading. A book that isn't built in goes through `m_opener`; a
// built-in one is opened as if its card had been clicked. An id containing "Offline1" picks the
// first card, and any other built-in id picks the second.
void UIMainScreen::BackHomeBookDetail() {
    const std::string& bookId = App::SystemController::instance->bookID;
    if (bookId.empty()) return;
    if (!Content::IsBuiltInBook(bookId)) {
        m_opener.ReopenCurrentBook(BookOpener::Hashtags::Shown);
    } else if (m_offlineBookShelf && m_offlineBook1 && m_offlineBook2) {
        m_offlineBookShelf->OnClick(Contains(bookId, "Offline1") ? m_offlineBook1 : m_offlineBook2);
    } else {
        Log::Warning("offlineBook component null , BackHomeBookDetail wont show");
    }
}

void UIMainScreen::ShowInHouseAd() {
    UIPopupInHouseAd::instance->EnableContainer(true);
    // Nothing here clears this flag, so the ad opens by itself once in this object's life.
    // `OnClick_OtherGames` opens the same pop-up without setting it.
    m_isInHouseAdShown = true;
}

void UIMainScreen::ShowShopUI(int) {
    ShowPage(m_shopPage);
    m_floatingShop->SetActive(false);
    uIShop->ScrollToTop();
}

void UIMainScreen::OnClick_ShowHomeUI() {
    ShowPage(m_homePage);
    DownBarColor(kHomeSlot);
    if (!HasFinishedAChapter()) return;
    // Once the ad has had its own opening, going home leads straight to the daily reward. Before
    // that the ad comes first, and closing it offers the reward.
    m_isInHouseAdShown ? UIPopupInHouseAd::OfferDailyReward() : ShowInHouseAd();
}

void UIMainScreen::ButtonRateUsPanel() {
    Store::FloatingRateUs::instance->EnablePopup(true);
}

// Selects a tab only for `kGemTab` or `kTicketTab`; with any other number the shop keeps the tab
// it was on.
void UIMainScreen::OnClick_ShowShopUI(int num) {
    ShowPage(m_shopPage);
    uIShop->CheckRewardUI();
    DownBarColor(kShopSlot);
    uIShop->ScrollToTop();
    if (num == kTicketTab) uIShop->OnClick_SelectTicketPageIAP();
    if (num == kGemTab) uIShop->OnClick_SelectGemPageIAP();
}

void UIMainScreen::OnClick_ShowBookmarkUI() {
    ShowPage(m_bookmarkPage);
    DownBarColor(kBookmarkSlot);
    InternetManager::instance->CheckInternetConnection(false);
}

void UIMainScreen::OnClick_ShowLibraryUI() {
    ShowPage(m_libraryPage);
    InternetManager::instance->CheckInternetConnection(false);
}

// Shows the same page as the shop button but lights its own slot, so a slot doesn't identify a
// page. It ends at the bottom of the gem tab, where the shop button ends at the top.
void UIMainScreen::OnClick_AdReward() {
    ShowPage(m_shopPage);
    uIShop->CheckRewardUI();
    DownBarColor(kAdSlot);
    uIShop->OnClick_SelectGemPageIAP();
    uIShop->ScrollToBottom();
}

void UIMainScreen::OnClick_OtherGames() {
    // Lights this slot without touching `m_pageSlot`, since the page underneath stays active.
    DownBarColor(kOtherGamesSlot);
    UIPopupInHouseAd::instance->EnableContainer(true);
}

void UIMainScreen::OnClick_CoinExchangeUI() {
    InternetManager::instance->CheckInternetConnection(false);
    Popup::Get("UIPopupExchange")->Show();
}

void UIMainScreen::ShowPage(const Ref<Object>& page) const {
    // Hiding all four first means that just the requested page is active afterwards, whichever was
    // shown before.
    DisableAllMainUI();
    page->SetActive(true);
}

void UIMainScreen::DisableAllMainUI() const {
    for (const Ref<Object>& page : {m_libraryPage, m_bookmarkPage, m_homePage, m_shopPage}) page->SetActive(false);
}

void UIMainScreen::ShowPageSlot() {
    DownBarColor(m_pageSlot);
}

// Lights one slot and dims the rest. With the shop open, `m_pageSlot` is 3; opening the other
// games passes 4, which lights slot 4 but leaves 3 stored, so `ShowPageSlot` later returns to 3.
// `m_iconOff` sets the number of slots, and `at` throws if either of the other lists is shorter.
void UIMainScreen::DownBarColor(int index) {
    if (index != kOtherGamesSlot) m_pageSlot = index;
    for (int slot = 0; slot < std::ssize(m_iconOff); ++slot) {
        const bool isSelected = slot == index;
        m_iconOff[slot]->SetActive(!isSelected);
        m_iconOn.at(slot)->SetActive(isSelected);
        m_downBarText.at(slot)->color = isSelected ? m_colorOn : m_colorOff;
    }
}

}  // namespace Tandrel::Library
