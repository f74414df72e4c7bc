#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/io/AssetSource.h"

namespace Tandrel {

struct BundleEntry;

/// The bundle files on the device. Others may delete them at any time.
class BundleCache {
public:
    static std::filesystem::path Folder();

    bool Has(const BundleEntry& bundle) const;
    /// Verifies the bytes, stores them and deletes the bundle's other versions. Throws, having stored nothing.
    void Store(const BundleEntry& bundle, std::string bytes);
    /// Null when the bundle is not there. A damaged file is deleted, and then it is not.
    AssetSourcePtr Open(const BundleEntry& bundle);

private:
    /// By file name. A file is hashed once in a run, which is when it gets its entry.
    std::map<std::string, std::weak_ptr<const AssetSource>> m_verified;
};

}  // namespace Tandrel
