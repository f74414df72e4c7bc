#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/io/AssetSource.h"

/// The files that ship inside the game.
namespace Tandrel::Resources {

void SetFolder(const std::string& folder);
const AssetSourcePtr& Source();

/// The bytes of the file at a path with its extension, or nothing.
std::optional<std::string> Read(std::string_view path);
/// Where that file is on the disk, for a library that maps it itself.
std::string PathOf(std::string_view path);

/// How many loaded assets are in use now.
int InUseCount();

std::shared_ptr<const void> LoadShared(const std::type_info& type, std::string_view path,
                                       const std::function<std::shared_ptr<const void>()>& load);

/// The asset at a path without extension, or null. Everyone who asks while it is in use gets the same one.
template <class T>
std::shared_ptr<const T> Load(std::string_view path) {
    return std::static_pointer_cast<const T>(LoadShared(typeid(T), path, [path] { return T::Load(Source(), path); }));
}

}  // namespace Tandrel::Resources
