#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tandrel {

/// A tree of files that assets are read from: the packaged resources, or a downloaded bundle.
///
/// An asset type `T` offers `static std::shared_ptr<const T> Load(const AssetSourcePtr&, std::string_view path)`, where
/// the path has no extension. It gives null when there is no such asset, and throws an error that names the file when
/// the file is broken. An asset that reads further files later keeps the source.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// The bytes of the file at a relative path with its extension, or nothing when there is no such file.
    virtual std::optional<std::string> Read(std::string_view path) const = 0;
};

using AssetSourcePtr = std::shared_ptr<const AssetSource>;

}  // namespace Tandrel
