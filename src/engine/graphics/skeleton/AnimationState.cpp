/*
 * Plays the tracks over one another into a single pose and blends that with the pose shown before
 * the last change. Each advance rebuilds the pose from the set-up pose, applies the tracks in
 * order and fades last. Both tracks share one fade, which any change starts again.
 */
#include "engine/graphics/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/runtime/Ease.h"

namespace Tandrel {

// `m_data` is declared before `m_pose`, so it is already filled when the pose is copied from it.
AnimationState::AnimationState(SkeletonDataPtr data) : m_data(std::move(data)), m_pose(m_data->setupPose) {}

void AnimationState::SetAnimation(std::size_t track, std::string_view name, bool loop) {
    const PoseAnimation* animation = m_data->FindAnimation(name);
    if (!animation) throw std::invalid_argument(fmt::format("The skeleton has no animation \"{}\"", name));
    m_tracks.at(track) = {.animation = animation, .loop = loop};
    // This pose already includes any fade under way, so a change in the middle of one does not
    // jump.
    m_fadeFrom = m_pose;
    m_fadeLeft = kCrossFadeSeconds;
}

std::string_view AnimationState::AnimationName(std::size_t track) const {
    const PoseAnimation* animation = m_tracks.at(track).animation;
    return animation ? std::string_view(animation->name) : std::string_view();
}

const Pose& AnimationState::Advance(float seconds) {
    m_pose = m_data->setupPose;
    for (auto& [animation, time, loop] : m_tracks) {
        if (!animation) continue;
        // With a duration of 2, going from 1.9 by 0.3 gives 0.2 in a loop and 2 otherwise.
        time = loop ? std::fmod(time + seconds, animation->duration) : std::min(time + seconds, animation->duration);
        animation->Apply(time, m_pose);
    }
    CrossFade(seconds);
    return m_pose;
}

void AnimationState::CrossFade(float seconds) {
    m_fadeLeft -= seconds;
    if (m_fadeLeft <= 0) return;

    const float share = Eased(Ease::InOutSine, 1 - m_fadeLeft / kCrossFadeSeconds);
    for (std::size_t i = 0; i < m_pose.bones.size(); ++i) {
        for (const BoneChannel& channel : kBoneChannels) {
            float& value = m_pose.bones[i].*channel.value;
            value = Lerp(m_fadeFrom.bones[i].*channel.value, value, share);
        }
    }
    // Only alpha is blended; a slot's `frame` switches at once.
    for (std::size_t i = 0; i < m_pose.slots.size(); ++i) {
        m_pose.slots[i].alpha = Lerp(m_fadeFrom.slots[i].alpha, m_pose.slots[i].alpha, share);
    }
}

}  // namespace Tandrel
