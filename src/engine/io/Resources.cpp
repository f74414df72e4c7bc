/*
 * Reads files from one resource folder through a replaceable source, and lets callers share assets
 * that are already loaded. LoadShared looks an asset up by type and path and runs the caller's
 * loader only when no one holds it any more.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <map>
#include <typeindex>

#include "engine/io/Files.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::Resources {
namespace {

class FolderSource : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    std::optional<std::string> Read(std::string_view path) const override {
        const auto file = Files::Inside(m_folder, path);
        return file ? Files::Read(*file) : std::nullopt;
    }

private:
    std::filesystem::path m_folder;
};

struct State {
    std::filesystem::path folder = Files::ProgramFolder() / "resources";
    AssetSourcePtr source = std::make_shared<FolderSource>(folder);
    // Weak, so that being remembered here keeps no asset alive. The type is part of the key
    // because one path may be loaded as several types.
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<const void>> inUse;
};

RunLocal<State> state;

}  // namespace

// Also forgets the remembered assets, so the same path is loaded anew from the new folder, while
// holders keep what they have.
void SetFolder(const std::string& folder) {
    *state = {folder, std::make_shared<FolderSource>(folder), {}};
}

const AssetSourcePtr& Source() {
    return state->source;
}

std::optional<std::string> Read(std::string_view path) {
    return Source()->Read(path);
}

std::string PathOf(std::string_view path) {
    return state->folder / path;
}

int InUseCount() {
    return static_cast<int>(
        std::ranges::count_if(state->inUse, [](const auto& entry) { return !entry.second.expired(); }));
}

std::shared_ptr<const void> LoadShared(const std::type_info& type, std::string_view path,
                                       const std::function<std::shared_ptr<const void>()>& load) {
    // The reference stays valid even if the loader adds other entries, as a map does not move its
    // nodes. A null result leaves the entry expired, so the next call tries again.
    auto& remembered = state->inUse[{type, std::string(path)}];
    auto asset = remembered.lock();
    if (!asset) remembered = asset = load();
    return asset;
}

}  // namespace Tandrel::Resources
