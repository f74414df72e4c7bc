#include "story/ui/ChoicePurchase.h"

#include "core/app/SystemController.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"
#include "shop/analytics/EventAnalyticsManager.h"

namespace Tandrel::Story {
namespace {

/// An option named "bake1" is number 1 of the group "bake".
void Report(const Choice& choice) {
    const App::SystemController& context = *App::SystemController::instance;
    const std::string number = choice.name.empty() ? "" : Characters(choice.name).back();
    const std::string group = choice.name.substr(0, choice.name.size() - number.size());
    Analytics::EventAnalyticsManager::instance->PickChoice(context.GetReportedBookName(), context.GetChapterID(), group,
                                                           number, choice.cost);
}

}  // namespace

Task<bool> PurchaseChoice(Ref<Component> window, Choice choice, std::string key, std::vector<GemPayment::Offered> offer,
                          Template packOffer) {
    if (!co_await GemPayment::Pay(window, choice.cost, key, packOffer)) co_return false;
    Preferences::SetInt(key, 1);
    Report(choice);
    // A reader who has left takes nothing else here, and a doubt that is left stays as it is.
    if (!window) co_return false;
    GemPayment::UndoTheOthers(offer, key);
    co_return true;
}

}  // namespace Tandrel::Story
