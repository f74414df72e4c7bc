#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/runtime/Tween.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel {
class BoxCollider;
class SpriteRenderer;
}  // namespace Tandrel

namespace Tandrel::Story {

struct Requisite : AddressableAsset<Sprite> {};

/// Shows the prop of a "@req" line, which the reader has to tap for the story to go on. It lives with the chapter
/// screen.
class RequisiteHandler : public AddressableAssetHandler<RequisiteHandler, Requisite, Sprite> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    /// Takes the prop away at the end of a camera clip, which may have used its layer.
    Task<> FadeOut();

    /// Raised once a line has faded the prop out.
    Event<> onCmdFadedOut;

private:
    void CreateAsset(Requisite& obj, SpritePtr asset) override { obj.asset = std::move(asset); }
    void OnPlotExecute(const Plot& plot) override;
    Task<> ExecuteCommand(Plot plot);
    Task<> ShowProp(std::string name);
    Tween FadeAway(float seconds);
    void SetAwaitingTap(bool isAwaited) const;
    void OnPress() const;

    Ref<SpriteRenderer> m_spriteRenderer;
    Ref<BoxCollider> m_boxCollider2D;
    /// Sets the prop off from the scene while it waits to be tapped.
    Ref<Object> m_spotlight;
    Tween m_fadeIn;
};

}  // namespace Tandrel::Story
