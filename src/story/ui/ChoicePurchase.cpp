#include "story/ui/ChoicePurchase.h"

#include "engine/io/Preferences.h"
#include "story/ui/GemPayment.h"

namespace Tandrel::Story {

Task<bool> PurchaseChoice(Ref<Component> window, Choice choice, std::string key, Template packOffer) {
    if (!co_await GemPayment::Pay(window, choice.cost, packOffer)) co_return false;
    Preferences::SetInt(key, 1);
    co_return static_cast<bool>(window);
}

}  // namespace Tandrel::Story
