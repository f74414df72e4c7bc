/*
 * Takes a purchase from its product id to credited gems and tickets. Fulfil reports it, marks the
 * pack and then credits the contents. CreditPack has Owe record the whole pack before Deliver
 * sends the first item, so a failure midway leaves the rest on record.
 */
#include "shop/store/Fulfilment.h"

#include "core/account/AccountHandler.h"
#include "core/app/FirstPlayManager.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "library/Notice.h"
#include "shop/analytics/Adjust_Manager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "shop/store/IAP_Pack.h"
#include "shop/store/UIShop.h"

namespace Tandrel::Store::Fulfilment {
namespace {

constexpr int kGemsPerParticle = 4;
constexpr int kTicketsPerParticle = 3;

const Files::MiscData& PackTable() {
    return *Files::MiscAssetsBundleManager::instance->miscData;
}

}  // namespace

void Report(const std::string& productId) {
    // Guarded, so that an error in pricing or analytics does not keep Fulfil from crediting the
    // pack.
    Log::Guarded([&] {
        const float price = PackTable().ReadIAPPriceUSD(productId);
        Analytics::Adjust_Manager::instance->IAP_Products(price, productId);
        Analytics::FacebookAnalyticsManager::instance->IAP_Products(price, productId);
    });
}

void MarkPurchased(const std::string& productId) {
    if (productId == "welcomepack.iap") IAP_Pack::WelcomePackPurchased();
    if (productId == "combopack.iap") IAP_Pack::ComboPackPurchased();
    for (const Ref<UIShop>& shop : *UIShop::allInstances) shop->RefreshPackBanner();
}

std::vector<OwedCredit> Owe(const std::vector<Item>& items) {
    App::FirstPlayManager::SetNotFirstPlay();
    return OwedCredits::Record(OwedCredits::CurrentPlayerId(), items);
}

Task<> CreditPack(std::string productId) {
    bool isWhole = true;
    for (const OwedCredit& credit : Owe(PackTable().ReadIAPContent(productId))) {
        // The division drops the remainder: 10 gems ask for 2 particles and 10 tickets for 3,
        // while 3 gems ask for none.
        const int perParticle = credit.item.itemType == ItemType::gem ? kGemsPerParticle : kTicketsPerParticle;
        // A failed item does not end the loop; the later ones are still sent, and one notice
        // covers them all.
        if (!co_await Deliver(credit, credit.item.itemCount / perParticle)) isWhole = false;
    }
    if (!isWhole) Library::ShowNotice("Shop_Notice_Owed");
}

Task<bool> Deliver(OwedCredit credit, int particleCount) {
    // One whose record is pending is sent once that reaches the disk.
    if (!credit.isKept) co_return false;
    try {
        const auto account = Account::AccountHandler::Instance();
        const auto user = account->user;
        const int balance = co_await OwedCredits::instance->Send(credit);
        // The player may have changed during the send. The credit was made, so this is a success,
        // but the balance must not appear on another player's counters.
        if (account->user != user) co_return true;

        // The burst comes first, so that the counters wait for it.
        Rewards::Burst(credit.item.itemType, particleCount);
        const auto& onUpdated =
            credit.item.itemType == ItemType::gem ? account->onGemsUpdated : account->onTicketsUpdated;
        // Guarded on its own, since an error in a listener would otherwise reach the catch below
        // and report a credit that was made as failed.
        Log::Guarded([&] { onUpdated(balance, false); });
        co_return true;
    } catch (const std::exception& error) {
        Log::Exception(error);
        co_return false;
    }
}

Task<> Fulfil(std::string productId) {
    Report(productId);
    MarkPurchased(productId);
    co_await CreditPack(productId);
}

}  // namespace Tandrel::Store::Fulfilment
