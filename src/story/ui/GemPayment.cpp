#include "story/ui/GemPayment.h"

#include "core/account/AccountHandler.h"
#include "story/handlers/GameAndEndHandler.h"

namespace Tandrel::Story::GemPayment {

Task<bool> Pay(Ref<Component> payer, int cost, Template packOffer) {
    try {
        if (cost <= 0 || co_await Account::AccountHandler::Instance()->ModifyGems(-cost)) co_return true;
    } catch (const std::exception& error) {
        Log::Error("A payment of {} gems failed: {}", cost, error.what());
    }
    Refuse(payer, packOffer);
    co_return false;
}

void Refuse(const Ref<Component>& payer, const Template&) {
    if (!payer) return;
    GameAndEndHandler::instance->ShowNotEnoughGemsUI();
}

}  // namespace Tandrel::Story::GemPayment
