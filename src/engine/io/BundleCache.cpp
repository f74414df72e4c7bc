/*
 * Keeps bundles as files whose bytes must match the digest in their catalogue entry. Store checks
 * new bytes before anything reaches the disk, while Open hashes a file it finds there unless
 * m_verified has an entry for it. Open archives are shared through weak pointers, so one closes
 * when its last user lets go.
 */
#include "engine/io/BundleCache.h"

#include <utility>

#include "engine/io/Application.h"
#include "engine/io/BundleArchive.h"
#include "engine/io/BundleCatalogue.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/runtime/Log.h"

namespace Tandrel {
namespace {

namespace fs = std::filesystem;

void Verify(const BundleEntry& bundle, std::string_view bytes) {
    if (Crypto::Digest(bytes) != bundle.hash) throw std::runtime_error("The bundle " + bundle.name + " is corrupt");
}

void DeleteOtherVersions(const BundleEntry& bundle) {
    const std::string current = bundle.FileName();
    std::error_code ignored;
    for (const auto& file : fs::directory_iterator(BundleCache::Folder(), ignored)) {
        const std::string name = file.path().filename();
        // The prefix alone would also match other bundles. With a 64-digit hash a file of "ui" has
        // 74 characters; one of "ui_icons" starts with "ui_" too but has 80, so it stays.
        if (name != current && name.size() == current.size() && name.starts_with(bundle.name + "_")) {
            fs::remove(file.path(), ignored);
        }
    }
}

}  // namespace

fs::path BundleCache::Folder() {
    return fs::path(Application::DataFolder()) / "bundles/shared";
}

bool BundleCache::Has(const BundleEntry& bundle) const {
    std::error_code missing;
    // On an error file_size gives the largest unsigned value, which cmp_equal matches to no signed
    // size.
    return std::cmp_equal(fs::file_size(Folder() / bundle.FileName(), missing), bundle.size);
}

void BundleCache::Store(const BundleEntry& bundle, std::string bytes) {
    Verify(bundle, bytes);
    const BundleArchive archive(bundle.name, std::move(bytes));
    Files::WriteWhole(Folder() / bundle.FileName(), archive.Bytes());
    // An empty pointer means "hashed, but not open". An archive that is already shared keeps its
    // entry.
    m_verified.try_emplace(bundle.FileName());
    DeleteOtherVersions(bundle);
}

AssetSourcePtr BundleCache::Open(const BundleEntry& bundle) {
    const std::string name = bundle.FileName();
    const auto verified = m_verified.find(name);
    if (verified != m_verified.end() && !verified->second.expired()) return verified->second.lock();

    const fs::path file = Folder() / name;
    try {
        // The whole file is in memory only within this block; the archive below reads from the
        // disk again.
        if (verified == m_verified.end()) {
            const auto bytes = Files::Read(file);
            if (!bytes) return nullptr;
            Verify(bundle, *bytes);
        } else if (!fs::exists(file)) {
            return nullptr;
        }
        const auto archive = std::make_shared<BundleArchive>(bundle.name, file);
        m_verified[name] = archive;
        return archive;
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
        std::error_code ignored;
        fs::remove(file, ignored);
        return nullptr;
    }
}

}  // namespace Tandrel
