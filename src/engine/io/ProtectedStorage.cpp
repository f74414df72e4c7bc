#include "engine/io/ProtectedStorage.h"

#include <stdexcept>

#include <fmt/core.h>
#include <sodium.h>

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/runtime/Log.h"

namespace Tandrel::ProtectedStorage {
namespace {

constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::filesystem::path Folder() {
    return std::filesystem::path(Application::DataFolder()) / "protected";
}

std::filesystem::path FileOf(std::string_view name) {
    const auto file = Files::Inside(Folder(), fmt::format("{}.secret", name));
    if (!file) throw std::invalid_argument(fmt::format("\"{}\" cannot name a secret", name));
    return *file;
}

std::optional<std::string> StoredKey() {
    if (sodium_init() < 0) throw std::runtime_error("The cryptography library cannot start");
    auto key = Files::Read(Folder() / "key");
    return key && key->size() == crypto_secretbox_KEYBYTES ? key : std::nullopt;
}

std::string KeyForWriting() {
    if (auto stored = StoredKey()) return *stored;
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(Bytes(key));
    Files::WriteWhole(Folder() / "key", key);
    return key;
}

}  // namespace

std::optional<std::string> Get(std::string_view name) {
    auto sealed = Files::Read(FileOf(name));
    if (!sealed) return std::nullopt;
    if (auto key = StoredKey(); key && sealed->size() >= kOverhead) {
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

}  // namespace Tandrel::ProtectedStorage
