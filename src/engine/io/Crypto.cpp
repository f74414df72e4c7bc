/*
 * Wraps libsodium's random generator and its unkeyed hash, both giving two lower-case digits for
 * each byte.
 */
#include "engine/io/Crypto.h"

#include <vector>

#include <fmt/format.h>
#include <sodium.h>

namespace Tandrel::Crypto {
namespace {

[[maybe_unused]] const int kSodiumReady = sodium_init();

}  // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    randombytes_buf(random.data(), bytes);
    return fmt::format("{:02x}", fmt::join(random, ""));
}

std::string Digest(std::string_view bytes) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    // The width of two keeps leading zeros: byte 10 becomes "0a". So 32 bytes always give 64
    // digits.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace Tandrel::Crypto
