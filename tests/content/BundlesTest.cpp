/*
 * Downloads each key of the bundle catalogue from the test server and expects it to load as at
 * least one kind of asset. At the end it compares the requests for bundles with the bundles
 * listed: fetching one twice would raise the count, and one that no key needs would lower it.
 */
#include <nlohmann/json.hpp>

#include "bake/Bundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/AnimatorController.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/skeleton/SkeletonData.h"
#include "engine/io/AssetDelivery.h"
#include "server/ServedContent.h"
#include "support/ServerTest.h"

namespace Tandrel {
namespace {

using BundlesTest = ServerTest;

TEST_F(BundlesTest, EveryKeyOfTheServedCatalogueDownloadsAndLoads) {
    const auto catalogue = nlohmann::json::parse(m_server.Content().File(Bake::kBundleCataloguePath).value());
    for (const auto& entry : catalogue.at("keys").items()) {
        const std::string& key = entry.key();
        const AssetSourcePtr bundle = Await(AssetDelivery::Open(key));
        // Ends the test on failure, since the lines below use the bundle.
        ASSERT_TRUE(bundle) << key;
        EXPECT_TRUE(Sprite::Load(bundle, key) || SkeletonData::Load(bundle, key) || AudioClip::Load(bundle, key) ||
                    AnimatorController::Load(bundle, key) || bundle->Read(key + ".json"))
            << key;
    }
    EXPECT_EQ(m_requests.Count(".bundle"), catalogue.at("bundles").size());
}

}  // namespace
}  // namespace Tandrel
