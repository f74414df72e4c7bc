#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tandrel::Server {

std::string RandomHex(std::size_t bytes);
/// The BLAKE2b-256 digest in hexadecimal.
std::string Digest(std::string_view text);

/// Encrypts a text so that only the holder of `secret` can read it again. The result is hexadecimal.
std::string Seal(std::string_view text, std::string_view secret);
std::string Unseal(std::string_view sealed, std::string_view secret);

}  // namespace Tandrel::Server
