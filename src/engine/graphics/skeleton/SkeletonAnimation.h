#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/skeleton/AnimationState.h"
#include "engine/graphics/skeleton/Skeleton.h"

namespace Tandrel {

/// Plays and draws a skeletal figure on the stage. It shows nothing until it is given its data.
class SkeletonAnimation : public Drawable {
public:
    /// From this alpha up, the pieces of a figure are faded one by one, and a piece that another hides shows through it
    /// by no more than 1 - alpha of its light.
    static constexpr float kLeastAlphaFadedByPiece = 0.9f;

    void BindFields(Binder& binder) override;
    void OnUpdate() override;
    void Draw(DrawList& list) override;
    Rect LocalBounds() const override;

    /// Makes a new skeleton in its set-up pose, playing the resting animation. Null leaves it without one.
    void Initialize(SkeletonDataPtr data);
    bool HasSkeleton() const { return m_figure.has_value(); }

    /// These four throw while there is no skeleton.
    Skeleton& GetSkeleton() { return Figure().skeleton; }
    AnimationState& State() { return Figure().state; }
    /// The current animation, which loops on track 0.
    void SetAnimationName(std::string_view name) { State().SetAnimation(0, name, true); }
    /// Moves the animations on and poses the skeleton, also while the object is hidden.
    void Advance(float seconds) { GetSkeleton().pose = State().Advance(seconds); }

private:
    /// The pictures that a slot has shown of the attachment that it holds.
    struct SlotSprites {
        const SkeletonData::Attachment* attachment = nullptr;
        std::map<const SkeletonData::Picture*, SpritePtr> sprites;
    };

    struct LiveFigure {
        Skeleton skeleton;
        AnimationState state;
        std::vector<SlotSprites> slots;
    };

    LiveFigure& Figure();
    void ReleaseUnusedSprites();
    const Sprite* SpriteOf(const Skeleton::Piece& piece);

    std::string m_restingAnimation;
    std::optional<LiveFigure> m_figure;
};

}  // namespace Tandrel
