#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/skeleton/PoseAnimation.h"
#include "engine/io/AssetSource.h"
#include "engine/runtime/Math.h"

namespace Tandrel {

/// The asset behind a skeletal figure: bones, slots, skins and animations, shared by every `Skeleton` made from it.
/// Pictures stay in the source until they are drawn. The format is in docs/figures.md.
struct SkeletonData {
    struct Bone {
        std::string name;
        /// Always an earlier bone.
        std::optional<std::size_t> parent;
        Vec2 pivot{};
        BonePose setup;
    };

    struct Slot {
        std::string name;
        std::size_t bone = 0;
        std::string setupAttachment;
        float setupAlpha = 1;
        /// Whether its attachment is a chosen look, which a return to the set-up pose leaves alone.
        bool keepsAttachment = false;
    };

    struct Picture {
        /// In the source, without extension.
        std::string path;
        Rect place;
        /// What is drawn of it; empty when that is all of it.
        std::vector<DrawList::Band> bands;
    };

    /// Its pictures by frame name. One without any is valid and shows nothing.
    using Attachment = std::map<std::string, Picture, std::less<>>;

    struct Skin {
        /// For each slot, its attachments by name.
        std::vector<std::map<std::string, Attachment, std::less<>>> slots;
    };

    /// `path` is the folder that holds skeleton.json.
    static std::shared_ptr<const SkeletonData> Load(const AssetSourcePtr& source, std::string_view path);

    /// These give null, or nothing, for an unknown name.
    const Skin* FindSkin(std::string_view name) const;
    const PoseAnimation* FindAnimation(std::string_view name) const;
    std::optional<std::size_t> FindSlot(std::string_view name) const;
    /// Looks in `skin`, which may be null, and then in the default skin.
    const Attachment* FindAttachment(const Skin* skin, std::size_t slot, std::string_view name) const;

    AssetSourcePtr source;
    /// From the units of the drawing, y down, to world units from the figure's object, y up.
    Affine drawingToObject;
    std::vector<Bone> bones;
    /// In drawing order, from the back.
    std::vector<Slot> slots;
    std::map<std::string, Skin, std::less<>> skins;
    std::map<std::string, PoseAnimation, std::less<>> animations;
    Pose setupPose;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace Tandrel
