/*
 * Makes random tokens, digests and sealed texts with libsodium, and gives them all as hexadecimal.
 * Seal lays out a random nonce, an authentication tag and the encrypted text in one box, and
 * Unseal takes the same layout apart with a key hashed from the same secret.
 */
#include "server/Secrets.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <sodium.h>

namespace Tandrel::Server {

namespace {

using Bytes = std::vector<unsigned char>;

[[maybe_unused]] const int kSodiumReady = sodium_init();

std::string Hex(const Bytes& bytes) {
    // Two digits for each byte, so 10 becomes "0a" and the text can be decoded in pairs.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

Bytes Hash(std::string_view text) {
    const Bytes input(text.begin(), text.end());
    Bytes digest(crypto_generichash_BYTES);
    crypto_generichash(digest.data(), digest.size(), input.data(), input.size(), nullptr, 0);
    return digest;
}

// The prefix keeps the key apart from the secret's plain digest, which may be stored beside the sealed text.
Bytes KeyOf(std::string_view secret) {
    // The digest is 32 bytes long, just what secretbox takes as its key.
    return Hash(fmt::format("seal:{}", secret));
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
    Bytes random(bytes);
    randombytes_buf(random.data(), random.size());
    return Hex(random);
}

std::string Digest(std::string_view text) {
    return Hex(Hash(text));
}

std::string Seal(std::string_view text, std::string_view secret) {
    const Bytes plain(text.begin(), text.end());
    Bytes box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    // A fresh nonce makes equal texts seal differently. It is no secret, but opening needs it, so
    // it leads the box.
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(&box[crypto_secretbox_NONCEBYTES], plain.data(), plain.size(), box.data(),
                          KeyOf(secret).data());
    return Hex(box);
}

std::string Unseal(std::string_view sealed, std::string_view secret) {
    constexpr std::size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    Bytes box(sealed.size() / 2);
    Bytes plain(box.size());
    // The size comes first, as the later steps index and subtract past the nonce. A wrong secret
    // fails the tag just as damage does.
    if (box.size() < kOverhead ||
        sodium_hex2bin(box.data(), box.size(), sealed.data(), sealed.size(), nullptr, nullptr, nullptr) != 0 ||
        crypto_secretbox_open_easy(plain.data(), &box[crypto_secretbox_NONCEBYTES],
                                   box.size() - crypto_secretbox_NONCEBYTES, box.data(), KeyOf(secret).data()) != 0) {
        throw std::runtime_error("a sealed text is damaged");
    }
    // The buffer is as large as the box, so its unused end is cut: a box of 50 bytes, less 24 and
    // 16, holds 10 of text.
    return {plain.begin(), plain.end() - kOverhead};
}

}  // namespace Tandrel::Server
