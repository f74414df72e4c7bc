/*
 * Registers the component types of the advertising, analytics, debug and store namespaces with a
 * catalog, all in one function. Each type is passed as a template argument, so a type that is
 * renamed or removed stops the build here. Nothing is created; the catalog is only added to.
 */
#include "shop/ShopCatalog.h"

#include "shop/ads/AD_Manager.h"
#include "shop/ads/AdMobManager.h"
#include "shop/ads/AppLovinManager.h"
#include "shop/ads/UIPopupAdLoadFailed.h"
#include "shop/ads/UIPopupAdReward.h"
#include "shop/ads/UIPopupRewardBonus.h"
#include "shop/analytics/Adjust_Manager.h"
#include "shop/analytics/AppNotificationManager.h"
#include "shop/analytics/EventAnalyticsManager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "shop/analytics/FirebaseManager.h"
#include "shop/debug/DebugAssignChapterID.h"
#include "shop/debug/DebugMenu.h"
#include "shop/debug/DebugReStart.h"
#include "shop/debug/TestCharacterSpine.h"
#include "shop/debug/TestIAP.h"
#include "shop/store/FloatingGemReward.h"
#include "shop/store/FloatingRateUs.h"
#include "shop/store/FloatingShopNav.h"
#include "shop/store/IAPPackPopup.h"
#include "shop/store/IAP_Gem.h"
#include "shop/store/IAP_Pack.h"
#include "shop/store/IAP_Ticket.h"
#include "shop/store/OwedCredits.h"
#include "shop/store/PackDisplay.h"
#include "shop/store/ParticleController.h"
#include "shop/store/RewardTarget.h"
#include "shop/store/StoreButton.h"
#include "shop/store/UINotEnoughTicket.h"
#include "shop/store/UIPopupExchange.h"
#include "shop/store/UIPopupRateUs.h"
#include "shop/store/UIPopupReward.h"
#include "shop/store/UIRegisterRewardLogin.h"
#include "shop/store/UIShop.h"
#include "shop/store/UIUserCurrencyBar.h"

namespace Tandrel {

// The four namespaces are opened inside the function only, so their names stay out of the rest of
// Tandrel. A type name that two of them shared would be ambiguous below and would have to be
// qualified.
void AddShopTypes(Catalog& catalog) {
    using namespace Ads;
    using namespace Analytics;
    using namespace Debug;
    using namespace Store;

    // AdSlot is not in this list because AdMobManager adds its slots in code. AppLovinManager has
    // no behaviour, but needs its entry for a screen file to name it.
    catalog.Add<AD_Manager, AdMobManager, AppLovinManager, UIPopupAdLoadFailed, UIPopupAdReward, UIPopupRewardBonus>();
    catalog.Add<Adjust_Manager, AppNotificationManager, EventAnalyticsManager, FacebookAnalyticsManager,
                FirebaseManager>();
    catalog.Add<ParticleController, RewardTarget, UIShop, UIRegisterRewardLogin, UIUserCurrencyBar>();
    catalog.Add<IAPPackPopup, IAP_Gem, IAP_Pack, IAP_Ticket, OwedCredits, PackDisplay, StoreButton>();
    catalog.Add<UINotEnoughTicket, UIPopupExchange, UIPopupRateUs, UIPopupReward>();
    catalog.Add<FloatingGemReward, FloatingRateUs, FloatingShopNav>();
    catalog.Add<DebugAssignChapterID, DebugMenu, DebugReStart, TestCharacterSpine, TestIAP>();
}

}  // namespace Tandrel
