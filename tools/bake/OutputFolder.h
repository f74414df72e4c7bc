#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>

#include "bake/Files.h"

namespace Tandrel::Bake {

/// A folder that one bake fills, from any thread. Files that have not changed are left untouched.
class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root);

    /// Throws for a path that would leave the folder.
    void Put(const std::filesystem::path& path, std::string_view bytes);
    void Put(const FileSet& files);
    /// Deletes what earlier bakes left and this one has not put.
    void RemoveStale() const;

private:
    std::filesystem::path m_root;
    std::mutex m_mutex;
    std::set<std::filesystem::path> m_put;
};

}  // namespace Tandrel::Bake
