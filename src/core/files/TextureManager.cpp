/*
 * Finds a picture in the shared dictionary, then on disk, then over the network, and remembers the
 * result by its relative path. Pictures bound on the screen are put into the same dictionary on
 * the first frame. The dictionary is static, so loading needs no instance.
 */
#include "core/files/TextureManager.h"

#include "core/files/DataFolder.h"
#include "core/files/FileSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/io/Files.h"
#include "engine/runtime/Binder.h"

namespace Tandrel::Files {

void TextureManager::BindFields(Binder& binder) {
    binder.Field("bookCoverUrl", m_covers.urls);
    binder.Field("bookCoverSprite", m_covers.sprites);
    binder.Field("bookSCoverUrl", m_smallCovers.urls);
    binder.Field("bookSCoverSprite", m_smallCovers.sprites);
    binder.Field("bookBannerUrl", m_banners.urls);
    binder.Field("bookBannerSprite", m_banners.sprites);
}

void TextureManager::OnCreate() {
    ClaimInstance("TextureManager already exists, destory object");
}

void TextureManager::OnFirstFrame() {
    for (const Pairs* pairs : {&m_covers, &m_smallCovers, &m_banners}) {
        for (std::size_t i = 0; i < pairs->urls.size(); ++i) {
            // An entry already present is kept, so the first picture for a path wins. A list with
            // fewer pictures than paths makes `at` throw; surplus pictures are ignored.
            m_textureDict->emplace(pairs->urls[i], pairs->sprites.at(i));
        }
    }
}

Task<std::shared_ptr<const Sprite>> TextureManager::LoadTexture(std::string url, std::string relativeFilePath) {
    if (m_textureDict->contains(relativeFilePath)) co_return m_textureDict->at(relativeFilePath);
    try {
        const auto sprite = co_await ReadOrDownload(url, relativeFilePath);
        ++*m_formatIndex;
        // Another load of the same path may have finished while this one was waiting. Its picture
        // then stays, and both callers share it.
        co_return m_textureDict->try_emplace(relativeFilePath, sprite).first->second;
    } catch (const std::exception& error) {
        Log::Error(error.what());
        Log::Error("Could not download image");
    }
    // A file that is no picture must not stay in the cache.
    FileSystem::Forget(relativeFilePath);
    co_return nullptr;
}

Task<std::shared_ptr<const Sprite>> TextureManager::ReadOrDownload(std::string url, std::string relativeFilePath) {
    const auto path = DataPath(relativeFilePath);
    if (const auto bytes = Read(path)) {
        const auto sprite = Sprite::FromBytes(*bytes, relativeFilePath);
        Log::Warning("Converted a cached picture to a sprite: {}", *m_formatIndex);
        co_return sprite;
    }
    const std::string bytes = co_await DownloadFile(url, "Download Image progress");
    const auto sprite = Sprite::FromBytes(bytes, relativeFilePath);
    // Written only after decoding, so bytes on which decoding throws never reach the disk.
    WriteWhole(path, bytes);
    co_return sprite;
}

}  // namespace Tandrel::Files
