#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/AssetSource.h"

struct zip;

namespace Tandrel {

/// A bundle's zip file, kept for as long as one of its assets needs it.
class BundleArchive : public AssetSource {
public:
    /// Holds the bytes in memory. Throws when they are no zip file, or a name in it would leave its folder. Errors
    /// start with `name`.
    BundleArchive(std::string name, std::string bytes);
    /// Keeps the file open and reads from it only what is asked for, so that a bundle is never whole in memory. The
    /// file may then be deleted. Throws as the other.
    BundleArchive(std::string name, const std::filesystem::path& file);

    std::optional<std::string> Read(std::string_view path) const override;
    const std::string& Bytes() const { return m_bytes; }

private:
    void CheckNames() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    std::string m_name;
    std::string m_bytes;
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
};

}  // namespace Tandrel
