#pragma once

#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "bake/Files.h"

namespace Tandrel::Bake {

/// Assets that are downloaded together. The files of an asset lie at its key.
struct Bundle {
    /// Letters, digits, "-" and "_". With "global" in it, the bundle is never cleared away with a book.
    std::string name;
    std::set<std::string> keys;
    FileSet files;

    /// Does nothing, and gives false, for an asset without files.
    bool Add(const std::string& key, FileSet assetFiles);
    /// Enters the bundle and its keys into the bundle catalogue, and gives the file to serve.
    FileSet Publish(nlohmann::json& catalogue) const;
};

inline constexpr auto kBundleCataloguePath = "bundles/catalogue.json";

}  // namespace Tandrel::Bake
