/*
 * Reads, writes, lists and hashes files for the bakers. Unreadable input and failed stream writes
 * become a BakeError whose message starts with the path.
 */
#include "bake/Files.h"

#include <algorithm>
#include <array>
#include <fstream>

#include <fmt/format.h>
#include <sodium.h>

namespace Tandrel::Bake {

namespace fs = std::filesystem;

BakeError::BakeError(const fs::path& file, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", file.string(), problem)) {}

std::string ReadFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) throw BakeError(file, error.message());

    std::string bytes(size, '\0');
    std::ifstream stream(file, std::ios::binary);
    // A file that has become shorter since its size was taken fails here too, while an empty one
    // gives an empty string.
    if (!stream.read(bytes.data(), std::ssize(bytes))) throw BakeError(file, "cannot be read");
    return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    // Several bakes may fill the picture cache at once, so each writes under a name of its own.
    const fs::path partial = fmt::format("{}.{:08x}.part", file.string(), randombytes_random());
    std::ofstream stream(partial, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the buffer, so a full disk may show only now; the check has to come after
    // it.
    stream.close();
    if (!stream) {
        fs::remove(partial);
        throw BakeError(file, "cannot be written");
    }
    // The partial file lies in the target's folder, so the rename can replace the old file in one
    // step.
    fs::rename(partial, file);
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || (!extension.empty() && entry.path().extension() != extension)) continue;
        files.push_back(entry.path().lexically_relative(folder));
    }
    // Directories are walked in no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ContentHash(std::string_view bytes) {
    // A static initialiser runs once, even with several threads, and before the first hash.
    [[maybe_unused]] static const int ready = sodium_init();
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace Tandrel::Bake
