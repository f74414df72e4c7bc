#pragma once

#include <ctime>
#include <string_view>

namespace Tandrel::Api::MongoUtil {

/// The local time at which the document with this id was created. Throws unless it begins with 8 hexadecimal digits.
std::tm GetDateTimeFromObjectId(std::string_view objectId);

}  // namespace Tandrel::Api::MongoUtil
