/*
 * Takes in the files of a bake below one root, then deletes the rest. Put notes each accepted path
 * in m_put before it writes, and the first bytes for a path win. RemoveStale reads m_put without
 * the lock, so it must wait until the last Put has returned.
 */
#include "bake/OutputFolder.h"

namespace Tandrel::Bake {

namespace fs = std::filesystem;

OutputFolder::OutputFolder(fs::path root) : m_root(std::move(root)) {
    fs::create_directories(m_root);
}

void OutputFolder::Put(const fs::path& path, std::string_view bytes) {
    // Folding comes first, so that `a/../../b` shows itself as `../b` and is refused.
    const fs::path relative = path.lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
        throw BakeError(path, "would leave " + m_root.string());
    }
    {
        const std::scoped_lock lock(m_mutex);
        if (!m_put.insert(relative).second) return;
    }
    const fs::path file = m_root / relative;
    if (!fs::is_regular_file(file) || ReadFile(file) != bytes) WriteFile(file, bytes);
}

void OutputFolder::Put(const FileSet& files) {
    for (const auto& [path, bytes] : files) Put(path, bytes);
}

void OutputFolder::RemoveStale() const {
    for (const fs::path& file : ListFiles(m_root)) {
        if (m_put.contains(file)) continue;
        fs::remove(m_root / file);
        // Climbs from `ui/icons` to `ui` and stops at the empty path, so the root itself stays.
        for (auto folder = file.parent_path(); !folder.empty() && fs::is_empty(m_root / folder);
             folder = folder.parent_path()) {
            fs::remove(m_root / folder);
        }
    }
}

}  // namespace Tandrel::Bake
