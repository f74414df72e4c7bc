#include "engine/io/ProtectedStorage.h"

#include <stdexcept>
#include <system_error>

#include <fmt/core.h>
#include <sodium.h>

#include "engine/io/Application.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/runtime/Log.h"

namespace Tandrel::ProtectedStorage {
namespace {

constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;
constexpr std::size_t kPartialNameBytes = 8;

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::filesystem::path Folder() {
    return std::filesystem::path(Application::DataFolder()) / "protected";
}

std::filesystem::path KeyFile() {
    return Folder() / "key";
}

std::filesystem::path FileOf(std::string_view name) {
    const auto file = Files::Inside(Folder(), fmt::format("{}.secret", name));
    if (!file) throw std::invalid_argument(fmt::format("\"{}\" cannot name a secret", name));
    return *file;
}

/// Nothing when the file is not there; throws when it is and cannot be read.
std::optional<std::string> ReadIfThere(const std::filesystem::path& file) {
    std::error_code error;
    const bool isThere = std::filesystem::exists(file, error);
    if (error) throw std::system_error(error, "Cannot look for " + file.string());
    if (!isThere) return std::nullopt;
    auto bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Cannot read " + file.string());
    return bytes;
}

void StartSodium() {
    if (sodium_init() < 0) throw std::runtime_error("The cryptography library cannot start");
}

/// The key file's bytes, which open no seal unless they are a key's size.
std::optional<std::string> StoredKey() {
    StartSodium();
    return ReadIfThere(KeyFile());
}

std::string NewKey() {
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(Bytes(key));
    // Linked into place, so that a key file which another write has made meanwhile is kept, never replaced. What a run
    // that ends meanwhile leaves is unfinished, and is removed at the next start.
    const std::filesystem::path partial = Folder() / ("key." + Crypto::RandomHex(kPartialNameBytes) + ".partial");
    Files::WriteWhole(partial, key);
    std::error_code error;
    std::filesystem::create_hard_link(partial, KeyFile(), error);
    std::filesystem::remove(partial);
    if (!error) return key;
    if (error != std::errc::file_exists) throw std::system_error(error, "Cannot store the key of the secrets");
    return StoredKey().value();
}

std::string KeyForWriting() {
    auto key = StoredKey();
    if (!key) return NewKey();
    if (key->size() == crypto_secretbox_KEYBYTES) return std::move(*key);
    // It opens no seal, so every secret under it is lost already; it is moved aside as it is, and the next secrets are
    // sealed under a new key, rather than none being stored ever again.
    const std::filesystem::path aside = Folder() / ("key." + Crypto::RandomHex(kPartialNameBytes) + ".damaged");
    std::filesystem::rename(KeyFile(), aside);
    Log::Error("The key of the secrets is damaged, and was moved aside to {}", aside.filename().string());
    return NewKey();
}

}  // namespace

std::optional<std::string> Get(std::string_view name) {
    auto sealed = Sealed(name);
    if (!sealed) return std::nullopt;
    if (auto key = StoredKey(); key && key->size() == crypto_secretbox_KEYBYTES && sealed->size() >= kOverhead) {
        std::string secret(sealed->size() - kOverhead, '\0');
        const unsigned char* nonce = Bytes(*sealed);
        const std::size_t size = sealed->size() - kNonceSize;
        if (crypto_secretbox_open_easy(Bytes(secret), nonce + kNonceSize, size, nonce, Bytes(*key)) == 0) return secret;
    }
    Log::Error("The secret {} cannot be decrypted", name);
    return std::nullopt;
}

void Set(std::string_view name, std::string_view secret) {
    std::string key = KeyForWriting();
    std::string plain(secret);
    std::string sealed(kOverhead + plain.size(), '\0');
    unsigned char* nonce = Bytes(sealed);
    randombytes_buf(nonce, kNonceSize);
    crypto_secretbox_easy(nonce + kNonceSize, Bytes(plain), plain.size(), nonce, Bytes(key));
    Files::WriteWhole(FileOf(name), sealed);
}

void Delete(std::string_view name) {
    std::filesystem::remove(FileOf(name));
}

std::optional<std::string> Sealed(std::string_view name) {
    return ReadIfThere(FileOf(name));
}

}  // namespace Tandrel::ProtectedStorage
