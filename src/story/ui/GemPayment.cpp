#include "story/ui/GemPayment.h"

#include "engine/runtime/Clock.h"
#include "library/Notice.h"
#include "library/WaitingSign.h"
#include "shop/store/IAPPackPopup.h"
#include "shop/store/IAP_Pack.h"
#include "shop/store/UndonePayments.h"
#include "story/handlers/GameAndEndHandler.h"

namespace Tandrel::Story::GemPayment {

using Account::AccountHandler;

namespace {

/// An undo is repeated within the time of one of the account's tries, so that a tap behind it is still sent in its own.
double RepeatDeadline() {
    return Clock::RealTime() + AccountHandler::kRepeatSeconds;
}

}  // namespace

Task<bool> Pay(Ref<Component> payer, int cost, std::string key, Template packOffer, double until) {
    if (cost <= 0) co_return true;
    AccountHandler::Answer answer = AccountHandler::Answer::Unheard;
    try {
        const Library::WaitingSign sign(payer ? &payer->Owner() : nullptr);
        // Gems that an undo gives back may be what pays for this, so it is sent once the undo has been answered.
        if (Store::UndonePayments::IsAnyWaiting()) Store::UndonePayments::SeeThrough(RepeatDeadline());
        answer = co_await AccountHandler::Instance()->TryPayGems(cost, key, until);
    } catch (const std::exception& error) {
        Log::Error("A payment of {} gems failed: {}", cost, error.what());
    }
    if (answer == AccountHandler::Answer::Made) co_return true;
    if (answer == AccountHandler::Answer::Refused) Refuse(payer, packOffer);
    if (answer == AccountHandler::Answer::Unheard) Unheard(payer);
    if (answer == AccountHandler::Answer::Unsent) Unsent(payer);
    co_return false;
}

void Refuse(const Ref<Component>& payer, const Template& packOffer) {
    if (!payer) return;
    GameAndEndHandler::instance->ShowNotEnoughGemsUI();
    if (packOffer && !Store::IAP_Pack::ReadWelcomePackPurchased()) Store::IAPPackPopup::Offer(packOffer, false);
}

void UndoTheOthers(const std::vector<Offered>& offer, std::string_view taken) {
    bool isUndone = false;
    for (const Offered& other : offer) {
        if (other.key != taken) isUndone = Store::UndonePayments::Undo(other.key, other.cost) || isUndone;
    }
    if (isUndone) Store::UndonePayments::SeeThrough(RepeatDeadline());
}

void Unheard(const Ref<Component>& payer) {
    if (payer) Library::ShowNotice("Gameplay_Notice_PaymentUnheard");
}

void Unsent(const Ref<Component>& payer) {
    if (payer) Library::ShowNotice("Wallet_Notice_Unsent");
}

}  // namespace Tandrel::Story::GemPayment
