#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/utility/PlacedService.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Sprite;
}

namespace Tandrel::Files {

/// A cache of pictures by relative path for the whole run: in memory, then in the data folder, then behind a link.
class TextureManager : public PlacedService<TextureManager> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    /// Null after a failure, which is logged.
    static Task<std::shared_ptr<const Sprite>> LoadTexture(std::string url, std::string relativeFilePath);

private:
    /// Pictures that the screen gives, matched with their paths by index.
    struct Pairs {
        std::vector<std::string> urls;
        std::vector<std::shared_ptr<const Sprite>> sprites;
    };

    static Task<std::shared_ptr<const Sprite>> ReadOrDownload(std::string url, std::string relativeFilePath);

    static inline RunLocal<std::map<std::string, std::shared_ptr<const Sprite>>> m_textureDict;
    static inline RunLocal<int> m_formatIndex;

    Pairs m_covers;
    Pairs m_smallCovers;
    Pairs m_banners;
};

}  // namespace Tandrel::Files
