/*
 * Gathers assets under their keys and packs them into a zip archive. Add collects the files, then
 * Publish zips them in memory, names the result after the hash of its bytes, and enters the bundle
 * and its keys into the catalogue. Changed content therefore gets a new file name, while the name
 * of the bundle stays.
 */
#include "bake/Bundle.h"

#include <memory>

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <zip.h>

namespace Tandrel::Bake {

namespace {

// One date for every entry keeps a bundle's hash the same from bake to bake: 1 January 1980, where zip dates begin.
constexpr zip_uint16_t kEntryDate = 0x21;

bool AddEntry(zip_t* archive, const std::string& path, const std::string& bytes) {
    // The bytes are not copied, so they must live until zip_close. Once added, the source belongs
    // to the archive; after a failure it has to be freed here.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    // Pictures and sounds are in compressed formats already, so they are stored as they are.
    const bool isText = path.ends_with(".json") || path.ends_with(".xml");
    return zip_set_file_compression(archive, index, isText ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0 &&
           zip_file_set_dostime(archive, index, 0, kEntryDate, 0) == 0;
}

std::string Zip(const Bundle& bundle) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    if (!archive) throw BakeError(bundle.name, "cannot be packed");
    // zip_close releases the archive's hold on the buffer, so a second hold is taken to read the
    // result afterwards.
    zip_source_keep(buffer.get());

    bool packed = true;
    for (const auto& [path, bytes] : bundle.files) packed = packed && AddEntry(archive, path, bytes);
    if (!packed || zip_close(archive) != 0) {
        // The text belongs to the archive, so the error is made before the discard.
        const BakeError error(bundle.name, zip_strerror(archive));
        zip_discard(archive);
        throw error;
    }

    zip_stat_t stat;
    zip_source_stat(buffer.get(), &stat);
    std::string bytes(stat.size, '\0');
    zip_source_open(buffer.get());
    zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    return bytes;
}

}  // namespace

bool Bundle::Add(const std::string& key, FileSet assetFiles) {
    // This comes before the key is taken, so that a missing asset leaves no key behind.
    if (assetFiles.empty()) return false;
    if (!keys.insert(key).second) throw BakeError(name, "two assets have the key " + key);
    files.merge(assetFiles);
    return true;
}

FileSet Bundle::Publish(nlohmann::json& catalogue) const {
    if (keys.empty()) return {};
    const std::string bytes = Zip(*this);
    const std::string hash = ContentHash(bytes);
    catalogue["bundles"][name] = {{"hash", hash}, {"size", bytes.size()}};
    for (const auto& key : keys) catalogue["keys"][key] = name;
    return {{fmt::format("bundles/{}_{}.bundle", name, hash), bytes}};
}

}  // namespace Tandrel::Bake
