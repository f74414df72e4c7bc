#include "shop/store/UIPopupExchange.h"

#include <algorithm>

#include "core/account/AccountHandler.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "library/Notice.h"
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
}

void UIPopupExchange::UpdateCoinValue() {
    if (!IsAlive()) return;
    m_exchangeAllNum = Coins() / CoinExchange::kCoinsPerGem;
    m_playerCoinAmountText->SetText(std::to_string(Coins()));
    m_exchangeAllAmountText->SetText(std::to_string(m_exchangeAllNum));
}

void UIPopupExchange::OnClick_ExchangeSingle() {
    Exchange(std::min(Coins() / CoinExchange::kCoinsPerGem, 1));
}

void UIPopupExchange::OnClick_ExchangeAll() {
    if (m_exchangeAllNum > 0) m_exchangeAllBtn->interactable = false;
    Exchange(m_exchangeAllNum);
}

Fire UIPopupExchange::Exchange(int gems) {
    const Finally refresh([this] { UpdateCoinValue(); });
    if (gems <= 0) co_return Library::ShowNotice("Exchange_Notice_TooFew");
    // The first tap sees it through, and charges once.
    if (CoinExchange::IsOnItsWay(gems)) co_return;

    const std::optional<OwedCredit> credit = co_await CoinExchange::Spend(gems);
    if (!credit) {
        // The notice asks the player to try again, so the button must take that try. A repeat of a spend that did
        // reach the server is not charged twice.
        if (IsAlive()) m_exchangeAllBtn->interactable = true;
        co_return Library::ShowNotice("Exchange_Notice_Failed");
    }
    if (!co_await Fulfilment::Deliver(*credit, kParticleCount)) Library::ShowNotice("Shop_Notice_Owed");
}

}  // namespace Tandrel::Store
