#pragma once

#include <map>
#include <string>
#include <vector>

namespace Tandrel {
class JsonReader;
}

namespace Tandrel::App {

/// The ids, tokens and addresses that tie this build to its outside accounts, from "settings/Settings.json".
struct Settings {
    using Table = std::map<std::string, std::string>;

    /// Read on first use, and kept for the run.
    static const Settings& Current();

    void Read(const JsonReader& json);

    std::string rewardedAdUnitId;
    /// One for each placement.
    std::vector<std::string> interstitialAdUnitIds;
    std::string appOpenAdUnitId;
    std::string webClientId;

    std::string storePage;
    /// The store pages of the studio's other games, by name.
    Table otherGamePages;
    std::string socialProfile;
    std::string supportAddress;

    std::string storageHost;
    std::string storageBucket;
    /// By the name of the hosted picture.
    Table storageAccessTokens;

    std::string attributionAppToken;
    /// By event name, and by product id.
    Table attributionEventTokens;
    Table attributionPurchaseTokens;
};

}  // namespace Tandrel::App
