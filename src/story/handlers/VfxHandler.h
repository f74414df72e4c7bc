#pragma once

#include "engine/graphics/Sprite.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel {
class Button;
class Image;
}  // namespace Tandrel

namespace Tandrel::Story {

struct Vfx : AddressableAsset<Sprite> {};

/// Shows the pictures of "@vfx" lines on two layers: an overlay that is switched on and off, and an effect picture that
/// fades. It lives with the chapter screen.
class VfxHandler : public AddressableAssetHandler<VfxHandler, Vfx, Sprite> {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;

    /// Puts a resumed chapter's overlay back.
    Task<> ReadOldRecord(std::string _vfx);
    Task<> FadeOut();
    /// Takes the effect picture away at a tap, and moves the story on.
    Fire ButtonNext();

    /// Raised once the effect picture has faded out.
    Event<> onCmdFadedOut;

private:
    void CreateAsset(Vfx& obj, SpritePtr asset) override { obj.asset = std::move(asset); }
    void OnPlotExecute(const Plot& plot) override;
    Task<> ExecuteCommand(Plot plot);
    void ShowOverlay(const std::string& name);
    void SetOverlay(SpritePtr picture);
    Task<> FadeEffectIn(std::string name);
    Task<> FadeEffectOut();

    Ref<Image> m_spriteRenderer;
    Ref<Image> effectBG;
    Ref<Button> buttonNext;
};

}  // namespace Tandrel::Story
