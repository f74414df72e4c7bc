#pragma once

#include "engine/graphics/Sprite.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel {
class Image;
class SpriteRenderer;
}  // namespace Tandrel

namespace Tandrel::Story {

struct Background : AddressableAsset<Sprite> {};

/// Fades the background in and out for "@bg" lines, and owns the layer on which a camera clip shows its picture. It
/// lives with the chapter screen.
class BackgroundHandler : public AddressableAssetHandler<BackgroundHandler, Background, Sprite> {
public:
    void BindFields(Binder& binder) override;

    /// Fades a resumed chapter's background in, and ends as soon as that has begun.
    Task<> ReadOldRecord(std::string _bg);
    /// Fades the clip's picture out and removes it.
    Task<> FadeOut();

    /// Raised as the background begins to fade out.
    Event<> onCmdFadedOut;

private:
    void CreateAsset(Background& obj, SpritePtr asset) override { obj.asset = std::move(asset); }
    void OnPlotExecute(const Plot& plot) override;
    Task<> ExecuteCommand(Plot plot);
    Task<> ChangePicture(int plotId, std::string name);
    Task<SpritePtr> FindPicture(std::string name);
    Routine IEFading(bool isFadeIn, bool isLoadOldRecord);

    Ref<Image> backgroundImage;
    Ref<SpriteRenderer> m_spriteRenderer;
    /// Whether the last fade was a fade-in.
    bool m_isVisible = false;
};

}  // namespace Tandrel::Story
