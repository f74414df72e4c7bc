/*
 * Finds the counter that a currency's particles should fly to. Targets join a shared list when
 * shown and are not removed on hiding, so Current skips hidden ones.
 */
#include "shop/store/RewardTarget.h"

#include <ranges>
#include <vector>

#include "engine/runtime/Binder.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::Store {
namespace {

RunLocal<std::vector<Ref<RewardTarget>>> targets;

}  // namespace

Ref<RewardTarget> RewardTarget::Current(Currency currency) {
    // Goes backwards, so the target shown last wins.
    for (const Ref<RewardTarget>& target : *targets | std::views::reverse) {
        if (target && target->IsShown() && target->m_currency == currency) return target;
    }
    return nullptr;
}

void RewardTarget::BindFields(Binder& binder) {
    binder.Choice("currency", m_currency,
                  {{"gems", Currency::Gems}, {"tickets", Currency::Tickets}, {"coins", Currency::Coins}});
}

void RewardTarget::OnShow() {
    // Dropping its own entry first moves a target shown again to the end, without a duplicate.
    std::erase_if(*targets, [this](const Ref<RewardTarget>& target) { return !target || target.Get() == this; });
    targets->emplace_back(this);
}

}  // namespace Tandrel::Store
