#pragma once

#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/RunLocal.h"
#include "shop/store/AdRewardButton.h"

namespace Tandrel {
class ScrollView;
}
namespace Tandrel::Library {
class BouncingCounter;
class ScrollingBanner;
}  // namespace Tandrel::Library

namespace Tandrel::Store {

/// A shop: the carousel of special packs, and a page each for gems and tickets with its free rewards. The pack buttons
/// on the pages sell by themselves. The home screen has one shop, and the chapter screen another.
class UIShop : public Component {
public:
    static inline RunLocal<std::vector<Ref<UIShop>>> allInstances;

    /// Gives the reward of an advertisement that was watched for that id.
    static Fire WatchAdCallBack(int callbackID);
    static void RefreshAdsUI();

    UIShop();

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnShow() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Shows each page's register reward as it stands: to be earned, to be claimed, or gone.
    void CheckRewardUI() const;
    /// Takes the special packs that have been bought out of the carousel.
    void RefreshPackBanner() const;

    void OnClick_SelectGemPageIAP() { ChangeShopPage(true); }
    void OnClick_SelectTicketPageIAP() { ChangeShopPage(false); }
    void ScrollToTop() const;
    void ScrollToBottom() const;
    Routine DelaySetScrollToBottom();

private:
    struct RegisterReward {
        void BindFields(Binder& binder, const std::string& prefix);
        void Refresh() const;

        std::string_view key;
        Item item;
        int particleCount = 0;
        /// Unset on a page without this reward.
        Ref<Button> loginBtn;
        Ref<Button> claimBtn;
        /// The screen lets the player link an account from here.
        bool offersLink = false;
    };

    static Fire OnClick_PlayAD(int callbackID, Ref<Button> button);
    static Fire ClaimRegisterReward(RegisterReward reward);
    /// The player has linked an account, as a provider's login or a link says.
    static bool IsRegistered();

    Fire FetchWallet();
    void ChangeShopPage(bool isDiamond);
    Routine IEChangeShopPage(bool isDiamond);
    void ShowPages(bool showsGems, bool showsTickets) const;
    void RemoveFromBanner(const Ref<Object>& pack) const;
    void OnClick_LoginRegisterReward() const;
    void OnClick_RegisterGemReward() const { ClaimRegisterReward(m_gemRegReward); }
    void OnClick_RewardTicketReward() const { ClaimRegisterReward(m_ticketRegReward); }

    Ref<Object> m_gemPageObj;
    Ref<Button> m_gemPageBtn;
    Ref<Object> m_diamondOn;
    Ref<Object> m_ticketPageObj;
    Ref<Button> m_ticketPageBtn;
    Ref<Object> m_ticketOn;
    Ref<ScrollView> m_contentScrollRect;
    bool m_fixedUI = false;

    Ref<Object> m_scroll;
    Ref<Library::ScrollingBanner> m_scrollingBanner;
    Ref<Object> m_welcomePackObj;
    Ref<Object> m_comboPackObj;
    Ref<Object> m_bannerIndexObj;

    /// A counter that is unset is neither followed nor fetched.
    Ref<Library::BouncingCounter> m_gemCounter;
    Ref<Library::BouncingCounter> m_ticketCounter;
    Ref<Library::BouncingCounter> m_coinCounter;

    RegisterReward m_gemRegReward;
    RegisterReward m_ticketRegReward;
    Ref<Object> m_fbGgLoginPage;
    AdRewardButton m_diamondAd;
    AdRewardButton m_ticketAd;
};

}  // namespace Tandrel::Store
