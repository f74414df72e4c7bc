#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tandrel::Crypto {

/// Unguessable bytes in hexadecimal, whatever the game's seed.
std::string RandomHex(std::size_t bytes);
/// The BLAKE2b-256 digest in hexadecimal.
std::string Digest(std::string_view bytes);

}  // namespace Tandrel::Crypto
