#include "story/ui/GemPayment.h"

#include "core/account/AccountHandler.h"
#include "shop/store/IAPPackPopup.h"
#include "shop/store/IAP_Pack.h"
#include "story/handlers/GameAndEndHandler.h"

namespace Tandrel::Story::GemPayment {

Task<bool> Pay(Ref<Component> payer, int cost, std::string key, Template packOffer) {
    try {
        if (cost <= 0 || co_await Account::AccountHandler::Instance()->PayGems(cost, key)) co_return true;
    } catch (const std::exception& error) {
        Log::Error("A payment of {} gems failed: {}", cost, error.what());
    }
    Refuse(payer, packOffer);
    co_return false;
}

void Refuse(const Ref<Component>& payer, const Template& packOffer) {
    if (!payer) return;
    GameAndEndHandler::instance->ShowNotEnoughGemsUI();
    if (packOffer && !Store::IAP_Pack::ReadWelcomePackPurchased()) Store::IAPPackPopup::Offer(packOffer, false);
}

}  // namespace Tandrel::Story::GemPayment
