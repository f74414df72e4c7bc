/*
 * Reads the settings file on demand and hands out one shared object. `Read` takes the plain values
 * field by field and the four tables by `ReadTable`, since the keys of a table are not fixed in
 * the code.
 */
#include "core/app/Settings.h"

#include "engine/io/JsonAsset.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Markup.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::App {
namespace {

// Turns a JSON object with arbitrary keys into a map. An object with the key "a" and the value "x"
// gives a table in which "a" leads to "x".
struct TableReader {
    void Read(const JsonReader& json) {
        // `table[key]` creates the entry, and the field is then read straight into it.
        for (const std::string& key : json.Keys()) json.Field(key, table[key]);
    }

    Settings::Table table;
};

Settings::Table ReadTable(const JsonReader& json, std::string_view key) {
    TableReader reader;
    json.Field(key, reader);
    return reader.table;
}

}  // namespace

const Settings& Settings::Current() {
    static RunLocal<std::shared_ptr<Settings>> settings;
    if (!*settings) *settings = ReadJsonAsset<Settings>(*Resources::Source(), "settings/Settings");
    // A missing file leaves the pointer null, so a later call tries to read it again and does not
    // return an empty object.
    if (!*settings) throw ContentError("settings/Settings.json: there is no such file");
    return **settings;
}

void Settings::Read(const JsonReader& json) {
    json.Field("rewardedAdUnitId", rewardedAdUnitId);
    json.Field("interstitialAdUnitIds", interstitialAdUnitIds);
    json.Field("appOpenAdUnitId", appOpenAdUnitId);
    json.Field("webClientId", webClientId);
    json.Field("storePage", storePage);
    json.Field("socialProfile", socialProfile);
    json.Field("supportAddress", supportAddress);
    json.Field("storageHost", storageHost);
    json.Field("storageBucket", storageBucket);
    json.Field("attributionAppToken", attributionAppToken);
    otherGamePages = ReadTable(json, "otherGamePages");
    storageAccessTokens = ReadTable(json, "storageAccessTokens");
    attributionEventTokens = ReadTable(json, "attributionEventTokens");
    attributionPurchaseTokens = ReadTable(json, "attributionPurchaseTokens");
}

}  // namespace Tandrel::App
