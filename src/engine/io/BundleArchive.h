#pragma once

#include <memory>
#include <string>

#include "engine/io/AssetSource.h"

struct zip;

namespace Tandrel {

/// A bundle's zip file, held in memory for as long as one of its assets needs it.
class BundleArchive : public AssetSource {
public:
    /// Throws when the bytes are no zip file, or a name in it would leave its folder. Errors start with `name`.
    BundleArchive(std::string name, std::string bytes);

    std::optional<std::string> Read(std::string_view path) const override;
    const std::string& Bytes() const { return m_bytes; }

private:
    [[noreturn]] void Fail(std::string_view problem) const;

    std::string m_name;
    std::string m_bytes;
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
};

}  // namespace Tandrel
