#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Tandrel {

class JsonReader;

/// One bundle as the catalogue lists it.
struct BundleEntry {
    void Read(const JsonReader& json);

    /// The same on the server and in the cache. It ends in the hash, so no other bundle's name contains its last piece.
    std::string FileName() const { return name + "_" + hash + ".bundle"; }

    std::string name;
    std::string hash;
    std::int64_t size = 0;
};

/// Says which bundle holds each asset key. See docs/content.md.
class BundleCatalogue {
public:
    /// Throws for a text that is no catalogue. A bundle whose name or hash is unfit for a file is logged and left out.
    static BundleCatalogue Parse(std::string_view text);

    /// Null for an unknown key.
    const BundleEntry* Find(const std::string& key) const;

private:
    std::map<std::string, BundleEntry> m_bundleOfKey;
};

}  // namespace Tandrel
