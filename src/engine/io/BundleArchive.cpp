/*
 * Serves single files out of a zip archive that lies in memory or on disk. Either constructor
 * opens it with libzip's consistency checks and then tests its entry names, so Read works on an
 * archive that has passed both. Problems end in Fail, which throws under the bundle's name.
 */
#include "engine/io/BundleArchive.h"

#include <stdexcept>

#include <fmt/core.h>
#include <zip.h>

#include "engine/io/Files.h"

namespace Tandrel {
namespace {

constexpr zip_uint64_t kLargestFile = 128 * 1024 * 1024;

}  // namespace

BundleArchive::BundleArchive(std::string name, std::string bytes)
    : m_name(std::move(name)), m_bytes(std::move(bytes)), m_archive(nullptr, &zip_discard) {
    // The source points into m_bytes and does not own it (the 0). m_archive is declared after
    // m_bytes, so it is destroyed first.
    zip_source_t* source = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, nullptr);
    m_archive.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr));
    if (!m_archive) {
        // A failed open leaves the source with the caller; a successful one takes it over.
        zip_source_free(source);
        Fail("it is not a zip file");
    }
    CheckNames();
}

BundleArchive::BundleArchive(std::string name, const std::filesystem::path& file)
    : m_name(std::move(name)), m_archive(nullptr, &zip_discard) {
    m_archive.reset(zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr));
    if (!m_archive) Fail("it is not a zip file");
    CheckNames();
}

void BundleArchive::CheckNames() const {
    for (zip_int64_t i = 0; i < zip_get_num_entries(m_archive.get(), 0); ++i) {
        const char* entry = zip_get_name(m_archive.get(), i, 0);
        // Only the form of the name counts, and no disk is touched: "a/../../b" becomes "../b" and
        // is refused.
        if (!entry || !Files::Inside("bundle", entry)) Fail("a name in it leaves its folder");
    }
}

std::optional<std::string> BundleArchive::Read(std::string_view path) const {
    zip_stat_t entry;
    if (zip_stat(m_archive.get(), std::string(path).c_str(), 0, &entry) != 0) return std::nullopt;
    // This size comes from the archive itself, so it is checked before that much memory is
    // allocated.
    if (entry.size > kLargestFile) Fail(fmt::format("{} is too large", path));

    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(m_archive.get(), entry.index, 0),
                                                                  &zip_fclose);
    std::string bytes(entry.size, '\0');
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) {
        Fail(fmt::format("{} is damaged", path));
    }
    return bytes;
}

void BundleArchive::Fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("The bundle {} cannot be used: {}", m_name, problem));
}

}  // namespace Tandrel
