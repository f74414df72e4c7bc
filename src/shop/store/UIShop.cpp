/*
 * Runs a shop screen: its gem and ticket pages, the pack carousel, the wallet counters, and the
 * free rewards for linking an account or watching advertisements. Account events drive the
 * counters and the register rewards, while claimed rewards are remembered in Preferences. Several
 * shops can exist at once, so each enters itself in allInstances on creation and leaves it on
 * destruction, and RefreshAdsUI walks that list to keep their advertisement buttons in step.
 * Claims and advertisement callbacks are static, so they do not depend on the shop that started
 * them.
 */
#include "shop/store/UIShop.h"

#include "core/account/AccountHandler.h"
#include "core/app/AudioManager.h"
#include "core/app/InternetManager.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "library/BouncingCounter.h"
#include "library/ScrollingBanner.h"
#include "shop/ads/AdMobManager.h"
#include "shop/analytics/FirebaseManager.h"
#include "shop/store/IAP_Pack.h"
#include "shop/store/PreferenceKeys.h"

namespace Tandrel::Store {
namespace {

using Account::AccountHandler;
using Library::BouncingCounter;
using std::chrono::hours;

constexpr AdReward kDiamondAd{"Diamond", Keys::kDiamondAdRewardTime, {ItemType::gem, 2}, hours(2)};
constexpr AdReward kTicketAd{"Ticket", Keys::kTicketAdRewardTime, {ItemType::ticket, 1}, hours(1)};

constexpr auto kClickSound = "button_click";
constexpr double kSecondsBetweenSoundPolls = 0.2;
constexpr double kScrollDelay = 0.2;

}  // namespace

// The particle count is set apart from the amount: 20 gems send 4 particles, 2 tickets send 2.
UIShop::UIShop()
    : m_gemRegReward{.key = Keys::kRegisterRewardGem, .item = {ItemType::gem, 20}, .particleCount = 4},
      m_ticketRegReward{.key = Keys::kRegisterRewardTicket, .item = {ItemType::ticket, 2}, .particleCount = 2},
      m_diamondAd(kDiamondAd),
      m_ticketAd(kTicketAd) {}

void UIShop::BindFields(Binder& binder) {
    binder.Field("_gemPageObj", m_gemPageObj);
    binder.Field("_gemPageBtn", m_gemPageBtn);
    binder.Field("diamondOn", m_diamondOn);
    binder.Field("_ticketPageObj", m_ticketPageObj);
    binder.Field("_ticketPageBtn", m_ticketPageBtn);
    binder.Field("ticketOn", m_ticketOn);
    binder.Field("contentScrollRect", m_contentScrollRect);
    binder.Field("scroll", m_scroll);
    binder.Field("scrollingBanner", m_scrollingBanner);
    binder.Field("welcomePackObj", m_welcomePackObj);
    binder.Field("ComboPackObj", m_comboPackObj);
    binder.Field("bannerIndexObj", m_bannerIndexObj);
    // A screen may leave out any of the three counters. Later code tests each reference before
    // using it.
    if (binder.Has("m_gemAnimtr")) binder.Field("m_gemAnimtr", m_gemCounter);
    if (binder.Has("m_ticketAnimtr")) binder.Field("m_ticketAnimtr", m_ticketCounter);
    if (binder.Has("m_coinAnimtr")) binder.Field("m_coinAnimtr", m_coinCounter);
    binder.Optional("_fb_gg_LoginPage", m_fbGgLoginPage);
    m_gemRegReward.BindFields(binder, "_gemRegRewardBtn");
    m_ticketRegReward.BindFields(binder, "_ticketRegRewardBtn");
    m_diamondAd.BindFields(binder, "diamondAd");
    m_ticketAd.BindFields(binder, "ticketAd");
}

void UIShop::ListOperations(Operations& operations) {
    operations.Add("OnClick_SelectGemPageIAP", this, &UIShop::OnClick_SelectGemPageIAP);
    operations.Add("OnClick_SelectTicketPageIAP", this, &UIShop::OnClick_SelectTicketPageIAP);
}

void UIShop::OnCreate() {
    allInstances->emplace_back(this);
    // As the screen made it, before any refresh.
    for (RegisterReward* reward : {&m_gemRegReward, &m_ticketRegReward}) {
        // Refresh overwrites the button's active state, so the screen's own setting has to be kept
        // here first. A reward without a login button keeps offersLink false.
        if (reward->loginBtn) reward->offersLink = reward->loginBtn->Owner().IsActiveSelf();
    }
    const Ref<AccountHandler> account = AccountHandler::Instance();
    if (m_gemCounter) account->onGemsUpdated.Add(m_gemCounter.Get(), &BouncingCounter::Show);
    if (m_ticketCounter) account->onTicketsUpdated.Add(m_ticketCounter.Get(), &BouncingCounter::Show);
    if (m_coinCounter) account->onCoinUpdated.Add(m_coinCounter.Get(), &BouncingCounter::Show);
    // Coins are shown from the user already at hand, because FetchWallet asks for gems and tickets
    // only.
    if (m_coinCounter && account->user) m_coinCounter->Show(account->user->coins, true);
    // A provider's login registers the player, and a new guest in the stored player's place has linked nothing.
    account->onAnyLogin.Add(this, &UIShop::CheckRewardUI);
    m_diamondAd.button->onClick.Add(this, [this] { OnClick_PlayAD(Ads::kGemReward, m_diamondAd.button); });
    m_ticketAd.button->onClick.Add(this, [this] { OnClick_PlayAD(Ads::kTicketReward, m_ticketAd.button); });
}

void UIShop::OnShow() {
    App::InternetManager::instance->CheckInternetConnection(false);
}

void UIShop::OnFirstFrame() {
    m_gemPageBtn->onClick.Add(this, &UIShop::OnClick_SelectGemPageIAP);
    m_ticketPageBtn->onClick.Add(this, &UIShop::OnClick_SelectTicketPageIAP);
    for (const auto key : {Keys::kRegisterRewardGem, Keys::kRegisterRewardTicket}) {
        Log::Warning("{}: {}", key, Preferences::GetInt(key));
    }
    CheckRewardUI();
    // BindFields binds the claim button whenever the login button is set, so this one test covers
    // both.
    if (m_gemRegReward.loginBtn) {
        m_gemRegReward.loginBtn->onClick.Add(this, &UIShop::OnClick_LoginRegisterReward);
        m_gemRegReward.claimBtn->onClick.Add(this, &UIShop::OnClick_RegisterGemReward);
    }
    if (m_ticketRegReward.loginBtn) {
        m_ticketRegReward.loginBtn->onClick.Add(this, &UIShop::OnClick_LoginRegisterReward);
        m_ticketRegReward.claimBtn->onClick.Add(this, &UIShop::OnClick_RewardTicketReward);
    }
    RefreshAdsUI();
    RefreshPackBanner();
    FetchWallet();
}

void UIShop::OnUpdate() {
    m_diamondAd.CountDown();
    m_ticketAd.CountDown();
}

void UIShop::OnDestroy() {
    // Without this, RefreshAdsUI would go on to refresh the buttons of a destroyed shop.
    std::erase(*allInstances, Ref<UIShop>(this));
}

Fire UIShop::FetchWallet() {
    try {
        // The requests run one after the other, so a failure with the gems skips the tickets as
        // well.
        if (m_gemCounter) co_await AccountHandler::Instance()->FetchGems();
        if (m_ticketCounter) co_await AccountHandler::Instance()->FetchTickets();
    } catch (const std::exception&) {
        // The counters stay empty until the wallet is next heard of.
    }
}

void UIShop::RefreshPackBanner() const {
    if (IAP_Pack::ReadWelcomePackPurchased()) RemoveFromBanner(m_welcomePackObj);
    if (IAP_Pack::ReadComboPackPurchased()) RemoveFromBanner(m_comboPackObj);
    // The carousel is hidden only when neither pack is left. With just the welcome pack bought,
    // the combo pack is still active and this returns. An already hidden carousel returns here
    // too.
    if (m_welcomePackObj->IsActiveSelf() || m_comboPackObj->IsActiveSelf() || !m_scroll->IsActiveSelf()) return;
    Log::Info("scrollingBanner");
    m_scroll->SetActive(false);
}

void UIShop::RemoveFromBanner(const Ref<Object>& pack) const {
    pack->SetActive(false);
    // One removal leaves at most one pack to show, so the position marks go with it.
    m_bannerIndexObj->SetActive(false);
    m_scrollingBanner->ChangeBannerElement(1);
}

void UIShop::ChangeShopPage(bool isDiamond) {
    RefreshPackBanner();
    m_diamondOn->SetActive(isDiamond);
    m_ticketOn->SetActive(!isDiamond);
    // Later changes switch directly, without the two frames that the routine takes.
    if (m_fixedUI) return ShowPages(isDiamond, !isDiamond);
    Start(IEChangeShopPage(isDiamond));
}

Routine UIShop::IEChangeShopPage(bool isDiamond) {
    // The first change brings both pages to life, so that later ones are instant.
    m_fixedUI = true;
    ShowPages(true, true);
    co_await NextFrame();
    // Read while both pages are active and written back at the end, because the pages are switched
    // off and on in between.
    const float scrolled = m_contentScrollRect->VerticalNormalizedPosition();
    ShowPages(false, false);
    co_await NextFrame();
    ShowPages(isDiamond, !isDiamond);
    m_contentScrollRect->SetVerticalNormalizedPosition(scrolled);
}

void UIShop::ShowPages(bool showsGems, bool showsTickets) const {
    m_gemPageObj->SetActive(showsGems);
    m_ticketPageObj->SetActive(showsTickets);
}

void UIShop::ScrollToTop() const {
    // The normalized position runs from 1 at the top to 0 at the bottom.
    m_contentScrollRect->SetVerticalNormalizedPosition(1);
}

void UIShop::ScrollToBottom() const {
    m_contentScrollRect->SetVerticalNormalizedPosition(0);
}

Routine UIShop::DelaySetScrollToBottom() {
    co_await Seconds(kScrollDelay);
    ScrollToBottom();
}

// Takes its own reference to the button, since the shop may be gone before the sound has ended.
Fire UIShop::OnClick_PlayAD(int callbackID, Ref<Button> button) {
    // Disabled before the first wait, so that a second tap cannot ask for another advertisement.
    button->interactable = false;
    Analytics::FirebaseManager::instance->LogEvent("ClickMyAdButton");

    // The advertisement would cut the click short.
    const Ref<App::AudioManager> audio = App::AudioManager::instance;
    audio->PlayOneShot(kClickSound);
    co_await RealSeconds(audio->GetDuration(kClickSound));
    // The sound can outlast its nominal duration, so it is polled every 0.2 seconds until it has
    // really stopped.
    while (audio->IsPlaying(kClickSound)) {
        Log::Info("waiting");
        co_await RealSeconds(kSecondsBetweenSoundPolls);
    }
    // When the button no longer exists, no advertisement is requested. When one does start, the
    // button stays disabled here and is enabled again only if none could be played.
    if (button && !Ads::AdMobManager::instance->PlayRewardedAD(callbackID)) button->interactable = true;
}

Fire UIShop::WatchAdCallBack(int callbackID) {
    if (callbackID == Ads::kGemReward || callbackID == Ads::kTicketReward) {
        // Uses the constants instead of a shop's own button, so the reward is granted even when no
        // shop exists.
        const Task<> grant = (callbackID == Ads::kGemReward ? kDiamondAd : kTicketAd).Grant();
        // Keeps the button busy while the credit is on its way.
        RefreshAdsUI();
        co_await grant;
    }
    // Runs again once the credit is settled, and is the only step for an id that is neither of the
    // two.
    RefreshAdsUI();
}

void UIShop::RefreshAdsUI() {
    // Covers every living shop, because an advertisement watched in one changes what the others
    // may offer.
    for (const Ref<UIShop>& shop : *allInstances) {
        shop->m_diamondAd.Refresh();
        shop->m_ticketAd.Refresh();
    }
}

void UIShop::CheckRewardUI() const {
    m_gemRegReward.Refresh();
    m_ticketRegReward.Refresh();
}

void UIShop::OnClick_LoginRegisterReward() const {
    View::SetShown(*m_fbGgLoginPage, true);
}

// Works on its own copy of the reward, as the shop that passed it may be destroyed before the
// server answers.
Fire UIShop::ClaimRegisterReward(RegisterReward reward) {
    // The player may have been replaced since the claim was shown, by one who has linked nothing.
    if (Preferences::GetInt(reward.key) > 0 || !IsRegistered()) co_return reward.Refresh();
    // A failed claim leaves the key unset, so the reward stays claimable, and a retry uses the
    // same name.
    if (!co_await Rewards::Claim(std::string(reward.key), reward.item)) co_return;
    // Must be stored before the refresh, which reads it to hide the claim button.
    Preferences::SetInt(reward.key, 1);
    reward.Refresh();
    Rewards::Burst(reward.item.itemType, reward.particleCount);
}

void UIShop::RegisterReward::BindFields(Binder& binder, const std::string& prefix) {
    // The prefix _gemRegRewardBtn gives the fields _gemRegRewardBtn_login and
    // _gemRegRewardBtn_claim. The second is looked up only when the first is set.
    binder.Optional(prefix + "_login", loginBtn);
    if (loginBtn) binder.Field(prefix + "_claim", claimBtn);
}

bool UIShop::IsRegistered() {
    return Preferences::GetInt(App::Keys::kIsRegister) > 0;
}

// Shows at most one of the two buttons. A stored 1 hides both; with 0 stored, a registered player
// sees the claim button, and an unregistered one sees the login button if the screen offers
// linking.
void UIShop::RegisterReward::Refresh() const {
    if (!loginBtn) return;
    const bool isClaimed = Preferences::GetInt(key) > 0;
    loginBtn->SetActive(offersLink && !isClaimed && !IsRegistered());
    claimBtn->SetActive(!isClaimed && IsRegistered());
}

}  // namespace Tandrel::Store
