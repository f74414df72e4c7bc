/*
 * Subscribes the gem counter to the account's gem updates on creation, asks the account for its
 * wallet on the first frame, and opens the exchange popup on a tap.
 */
#include "shop/store/UIUserCurrencyBar.h"

#include "core/account/AccountHandler.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Popup.h"
#include "library/BouncingCounter.h"

namespace Tandrel::Store {

using Account::AccountHandler;

void UIUserCurrencyBar::BindFields(Binder& binder) {
    binder.Field("m_gemAnimtr", m_gemCounter);
}

void UIUserCurrencyBar::ListOperations(Operations& operations) {
    operations.Add("OnClick_CoinExchangeUI", this, &UIUserCurrencyBar::OnClick_CoinExchangeUI);
    operations.Add("OnClick_ShowShopUI", this, &UIUserCurrencyBar::OnClick_ShowShopUI);
}

void UIUserCurrencyBar::OnCreate() {
    // This comes before the fetch in OnFirstFrame, so that an update raised during it finds the
    // counter already listening.
    AccountHandler::Instance()->onGemsUpdated.Add(m_gemCounter.Get(), &Library::BouncingCounter::Show);
}

void UIUserCurrencyBar::OnFirstFrame() {
    AccountHandler::Instance()->TryFetchWallet();
}

void UIUserCurrencyBar::OnClick_CoinExchangeUI() const {
    Popup::Get("UIPopupExchange")->Show();
}

}  // namespace Tandrel::Store
