#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/skeleton/SkeletonData.h"

namespace Tandrel {

/// One figure's own state: its skin, the attachment in each slot, its pose and its colour. A slot remembers its
/// attachment by name, so a new skin dresses every slot at once.
class Skeleton {
public:
    /// A picture to draw, and the mapping from its place in the drawing to the figure's object.
    struct Piece {
        std::size_t slot = 0;
        const SkeletonData::Picture* picture = nullptr;
        Affine transform;
        float alpha = 1;
    };

    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonData& Data() const { return *m_data; }

    /// An unknown name sets no skin, which leaves the default skin's attachments.
    void SetSkin(std::string_view name);
    /// Empty without a skin.
    const std::string& SkinName() const { return m_skinName; }
    void SetSlotsToSetupPose();

    /// These throw `std::invalid_argument`, and change nothing, when the slot or the attachment does not exist.
    void SetAttachment(std::string_view slot, std::string_view attachment);
    void ClearAttachment(std::string_view slot);
    /// Empty for a cleared slot.
    const std::string& AttachmentName(std::string_view slot) const;

    /// Null when the slot with this index is empty.
    const SkeletonData::Attachment* AttachmentAt(std::size_t slot) const;
    /// What shows in the current pose, from the back.
    std::vector<Piece> Pieces() const;

    Pose pose;
    Color color;

private:
    std::size_t SlotIndex(std::string_view name) const;
    std::vector<Affine> BoneTransforms() const;

    SkeletonDataPtr m_data;
    const SkeletonData::Skin* m_skin = nullptr;
    std::string m_skinName;
    std::vector<std::string> m_attachmentNames;
};

}  // namespace Tandrel
