#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/skeleton/Pose.h"

namespace Tandrel {

/// A named, keyframed animation of a skeleton's bones and slots. It lives as long as its `SkeletonData`.
struct PoseAnimation {
    struct Key {
        float time = 0;
        float value = 0;
    };
    /// Never empty, and in the order of time.
    using Keys = std::vector<Key>;

    /// Eases from key to key.
    struct BoneTimeline {
        std::size_t bone = 0;
        float BonePose::*value = nullptr;
        Keys keys;
    };

    /// Holds each key until the next.
    struct AlphaTimeline {
        std::size_t slot = 0;
        Keys keys;
    };

    /// Overwrites what this animation has keys for, and leaves the rest of the pose alone.
    void Apply(float time, Pose& pose) const;

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AlphaTimeline> alphas;
    /// Slots, each with the frame that it shows throughout.
    std::vector<std::pair<std::size_t, std::string>> frames;
};

}  // namespace Tandrel
