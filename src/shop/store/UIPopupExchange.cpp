#include "shop/store/UIPopupExchange.h"

#include <algorithm>

#include "core/account/AccountHandler.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "library/Notice.h"
#include "library/WaitingSign.h"
#include "shop/store/CoinExchange.h"
#include "shop/store/Fulfilment.h"

namespace Tandrel::Store {
namespace {

using Account::AccountHandler;

constexpr int kParticleCount = 10;

int Coins() {
    const auto user = AccountHandler::Instance()->user;
    return user ? user->coins : 0;
}

}  // namespace

void UIPopupExchange::BindFields(Binder& binder) {
    binder.Field("playerCoinAmountText", m_playerCoinAmountText);
    binder.Field("exchangeSingleBtn", m_exchangeSingleBtn);
    binder.Field("exchangeAllBtn", m_exchangeAllBtn);
    binder.Field("exchangeAllAmountText", m_exchangeAllAmountText);
}

void UIPopupExchange::OnShow() {
    UpdateCoinValue();
    m_exchangeSingleBtn->interactable = true;
    m_exchangeAllBtn->interactable = true;
}

void UIPopupExchange::OnFirstFrame() {
    m_exchangeSingleBtn->onClick.Add(this, &UIPopupExchange::OnClick_ExchangeSingle);
    m_exchangeAllBtn->onClick.Add(this, &UIPopupExchange::OnClick_ExchangeAll);
    // An exchange that is seen through without a tap changes the coins too.
    AccountHandler::Instance()->onCoinUpdated.Add(this, [this](int, bool) { UpdateCoinValue(); });
}

void UIPopupExchange::UpdateCoinValue() {
    if (!IsAlive()) return;
    m_exchangeAllNum = Coins() / CoinExchange::kCoinsPerGem;
    m_playerCoinAmountText->SetText(std::to_string(Coins()));
    m_exchangeAllAmountText->SetText(std::to_string(m_exchangeAllNum));
}

void UIPopupExchange::OnClick_ExchangeSingle() {
    // Each tap is an exchange of its own, and the button takes the next one while the first is on its way.
    if (Coins() < CoinExchange::kCoinsPerGem) return ShowTooFew();
    See(CoinExchange::SpendForOne(AccountHandler::PaymentDeadline()));
}

void UIPopupExchange::OnClick_ExchangeAll() {
    const int gems = m_exchangeAllNum;
    if (gems <= 0) return ShowTooFew();
    // The first tap sees it through, and charges once.
    if (CoinExchange::IsAllOnItsWay(gems)) return;
    m_exchangeAllBtn->interactable = false;
    See(CoinExchange::SpendForAll(gems, AccountHandler::PaymentDeadline()));
}

void UIPopupExchange::ShowTooFew() {
    Library::ShowNotice("Exchange_Notice_TooFew");
    UpdateCoinValue();
}

Fire UIPopupExchange::See(Task<CoinExchange::Outcome> spend) {
    const Finally refresh([this] { UpdateCoinValue(); });
    CoinExchange::Outcome outcome;
    {
        const Library::WaitingSign sign(&Owner());
        outcome = co_await spend;
    }
    if (!outcome.credit) {
        // The exchange is seen through without a tap, but one is taken: a repeat of an exchange of all that did reach
        // the server is not charged twice.
        if (IsAlive()) m_exchangeAllBtn->interactable = true;
        if (outcome.answer == AccountHandler::Answer::Refused) co_return Library::ShowNotice("Exchange_Notice_TooFew");
        if (outcome.answer == AccountHandler::Answer::Unsent) co_return Library::ShowNotice("Wallet_Notice_Unsent");
        co_return Library::ShowNotice("Exchange_Notice_Failed");
    }
    if (!co_await Fulfilment::Deliver(*outcome.credit, kParticleCount)) Library::ShowNotice("Shop_Notice_Owed");
}

}  // namespace Tandrel::Store
