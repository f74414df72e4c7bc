#pragma once

#include <array>
#include <string>
#include <vector>

namespace Tandrel {

/// How far a bone is moved, turned and scaled about its pivot, in the units of the drawing.
struct BonePose {
    float x = 0;
    float y = 0;
    float rotate = 0;
    float scaleX = 1;
    float scaleY = 1;
};

/// One of a bone's values, with its name in a skeleton file.
struct BoneChannel {
    const char* name;
    float BonePose::*value;
};

inline constexpr std::array<BoneChannel, 5> kBoneChannels = {{{"x", &BonePose::x},
                                                              {"y", &BonePose::y},
                                                              {"rotate", &BonePose::rotate},
                                                              {"scaleX", &BonePose::scaleX},
                                                              {"scaleY", &BonePose::scaleY}}};

struct SlotPose {
    float alpha = 1;
    /// Which picture of the slot's attachment shows. The main picture has the empty name.
    std::string frame;
};

/// All that animations decide, for each bone and slot of a skeleton. Bones count from their set-up pose. Attachments
/// are no part of it, so no animation can undo a chosen look.
struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

}  // namespace Tandrel
