/*
 * Decodes the time in an object id, whose first 8 hexadecimal digits count seconds since the Unix
 * epoch.
 */
#include "core/api/MongoUtil.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tandrel::Api::MongoUtil {

std::tm GetDateTimeFromObjectId(std::string_view objectId) {
    constexpr std::size_t kTimeDigits = 8;
    const std::string_view digits = objectId.substr(0, kTimeDigits);
    std::uint32_t seconds = 0;
    // `substr` shortens a short id and `from_chars` stops at a non-digit, so both are checked.
    // "00000e10" gives 3600.
    if (digits.size() < kTimeDigits || std::from_chars(digits.begin(), digits.end(), seconds, 16).ptr != digits.end()) {
        throw std::invalid_argument("Not an object id: " + std::string(objectId));
    }
    const std::time_t time = seconds;
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

}  // namespace Tandrel::Api::MongoUtil
