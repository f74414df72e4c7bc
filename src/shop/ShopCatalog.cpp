#include "shop/ShopCatalog.h"

#include "shop/ads/AD_Manager.h"
#include "shop/ads/AdMobManager.h"
#include "shop/ads/AppLovinManager.h"
#include "shop/ads/UIPopupAdLoadFailed.h"
#include "shop/analytics/Adjust_Manager.h"
#include "shop/analytics/AppNotificationManager.h"
#include "shop/analytics/EventAnalyticsManager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "shop/analytics/FirebaseManager.h"
#include "shop/store/ParticleController.h"
#include "shop/store/RewardTarget.h"
#include "shop/store/UIShop.h"

namespace Tandrel {

void AddShopTypes(Catalog& catalog) {
    using namespace Ads;
    using namespace Analytics;
    using namespace Store;

    catalog.Add<AD_Manager, AdMobManager, AppLovinManager, UIPopupAdLoadFailed>();
    catalog.Add<Adjust_Manager, AppNotificationManager, EventAnalyticsManager, FacebookAnalyticsManager,
                FirebaseManager>();
    catalog.Add<ParticleController, RewardTarget, UIShop>();
}

}  // namespace Tandrel
