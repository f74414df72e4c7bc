#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/graphics/skeleton/SkeletonData.h"

namespace Tandrel {

/// The animations that one skeleton plays, on two tracks. Track 1 wins wherever both have keys, and every change fades
/// over from the pose that was showing.
class AnimationState {
public:
    static constexpr float kCrossFadeSeconds = 0.25f;

    explicit AnimationState(SkeletonDataPtr data);

    /// Starts it from its beginning. Throws for an unknown animation or track. Without `loop` its last pose stays.
    void SetAnimation(std::size_t track, std::string_view name, bool loop);
    /// Empty while the track plays nothing.
    std::string_view AnimationName(std::size_t track) const;

    const Pose& Advance(float seconds);

private:
    struct Track {
        const PoseAnimation* animation = nullptr;
        float time = 0;
        bool loop = false;
    };

    void CrossFade(float seconds);

    SkeletonDataPtr m_data;
    std::array<Track, 2> m_tracks;
    Pose m_pose;
    Pose m_fadeFrom;
    float m_fadeLeft = 0;
};

}  // namespace Tandrel
