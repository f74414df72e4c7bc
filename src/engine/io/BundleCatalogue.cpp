/*
 * Turns the catalogue's JSON text into a map from asset key to bundle. The text has two tables,
 * bundles by name and bundle names by key; Parse joins them, so that Find needs a single lookup.
 * Entries that fail IsSound never get into the map.
 */
#include "engine/io/BundleCatalogue.h"

#include "engine/io/JsonReader.h"
#include "engine/runtime/Log.h"

namespace Tandrel {
namespace {

constexpr std::size_t kHashDigits = 64;
constexpr std::int64_t kLargestBundle = 512 * 1024 * 1024;
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

template <class T>
struct Table {
    void Read(const JsonReader& json) {
        for (const std::string& key : json.Keys()) json.Field(key, entries[key]);
    }

    std::map<std::string, T> entries;
};

struct CatalogueFile {
    void Read(const JsonReader& json) {
        json.Field("bundles", bundles);
        json.Field("keys", keys);
    }

    std::optional<Table<BundleEntry>> bundles;
    Table<std::string> keys;
};

bool IsSound(const BundleEntry& bundle) {
    // The name becomes part of a file name, and these characters include neither a slash nor a
    // dot. The fixed hash length keeps all file names of one bundle equally long.
    return bundle.name.find_first_not_of(kNameCharacters) == std::string::npos && bundle.hash.size() == kHashDigits &&
           bundle.hash.find_first_not_of("0123456789abcdef") == std::string::npos && bundle.size > 0 &&
           bundle.size <= kLargestBundle;
}

}  // namespace

void BundleEntry::Read(const JsonReader& json) {
    json.Field("hash", hash);
    json.Field("size", size);
}

BundleCatalogue BundleCatalogue::Parse(std::string_view text) {
    auto file = JsonReader::Parse<CatalogueFile>(text);
    if (!file.bundles) throw JsonError("The bundle catalogue lists no bundles");

    BundleCatalogue catalogue;
    for (const auto& [key, name] : file.keys.entries) {
        // A name that "bundles" lacks gives a default entry here, with no hash and size 0, which
        // IsSound then refuses.
        BundleEntry bundle = file.bundles->entries[name];
        bundle.name = name;
        if (IsSound(bundle)) {
            catalogue.m_bundleOfKey.emplace(key, std::move(bundle));
        } else {
            Log::Error("Refused the catalogue's bundle {} for the key {}", name, key);
        }
    }
    return catalogue;
}

const BundleEntry* BundleCatalogue::Find(const std::string& key) const {
    const auto entry = m_bundleOfKey.find(key);
    // The pointer leads into this catalogue's map and must not outlive it.
    return entry == m_bundleOfKey.end() ? nullptr : &entry->second;
}

}  // namespace Tandrel
