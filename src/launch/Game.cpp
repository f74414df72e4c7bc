/*
 * Sets the application up on top of `Engine`: it registers the types of each module, points asset
 * delivery and remote config at one server and loads the first screen. The catalog and the list of
 * screens are filled before `Screens::Load`, which picks from that list by index. `ParseSize`
 * separately reads a window size from text.
 */
#include "launch/Game.h"

#include <stdexcept>

#include "core/CoreCatalog.h"
#include "core/app/Config.h"
#include "engine/io/AssetDelivery.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Strings.h"
#include "launch/MainGameFlow.h"
#include "launch/VersionManager.h"
#include "library/LibraryCatalog.h"
#include "platform/PlatformCatalog.h"
#include "platform/RemoteConfig.h"
#include "shop/ShopCatalog.h"
#include "story/StoryCatalog.h"

namespace Tandrel::Launch {
namespace {

// The message in `ParseSize` spells out both limits and has to change with them.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8192;

Engine::Options WithIdentifier(Engine::Options options) {
    options.application.identifier = "com.tandrel.velvetine";
    return options;
}

}  // namespace

Game::Game(Options options) : Engine(WithIdentifier(std::move(options))) {
    Catalog& catalog = Catalog::Current();
    AddPlatformTypes(catalog);
    AddCoreTypes(catalog);
    AddStoryTypes(catalog);
    AddLibraryTypes(catalog);
    AddShopTypes(catalog);
    catalog.Add<MainGameFlow, VersionManager>();

    AssetDelivery::SetServer(App::Config::ServerUrl());
    Platform::RemoteConfig::Current().server = App::Config::ServerUrl();
    Screens::SetList({"TSExampleStart", "TSExampleBookshelf", "TSExampleChapter"});
    Screens::Load(0);
}

Vec2 ParseSize(std::string_view text) {
    const std::vector<std::string> sides = Split(text, 'x');
    if (sides.size() != 2) throw std::invalid_argument("A size is written as WxH, such as 720x1280");
    const Vec2 size(ParseInt(sides[0]), ParseInt(sides[1]));
    // Checking the smaller and the larger side covers both: 720x90 fails on 90, while 100 and 8192
    // themselves pass.
    if (std::min(size.x, size.y) < kSmallestSide || std::max(size.x, size.y) > kLargestSide) {
        throw std::invalid_argument("Each side of the window must be from 100 to 8192 pixels");
    }
    return size;
}

}  // namespace Tandrel::Launch
