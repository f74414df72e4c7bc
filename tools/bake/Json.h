#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "bake/Files.h"

namespace Tandrel::Bake {

/// Gives what `read` makes of a JSON file. A syntax error, a missing key or a wrong type is blamed on the file.
template <class Reader>
auto ReadJsonFile(const std::filesystem::path& file, Reader read) {
    try {
        return read(nlohmann::json::parse(ReadFile(file)));
    } catch (const nlohmann::json::exception& error) {
        throw BakeError(file, error.what());
    }
}

}  // namespace Tandrel::Bake
