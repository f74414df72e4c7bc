#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/AssetSource.h"
#include "engine/io/JsonReader.h"

namespace Tandrel {

/// The record in the file `path` + ".json", or null when there is no such file. An error names the file.
template <class T>
std::shared_ptr<T> ReadJsonAsset(const AssetSource& source, std::string_view path) {
    const std::string file = std::string(path) + ".json";
    const auto text = source.Read(file);
    try {
        return text ? JsonReader::Parse<std::shared_ptr<T>>(*text) : nullptr;
    } catch (const JsonError& error) {
        throw JsonError(file + ": " + error.what());
    }
}

}  // namespace Tandrel
