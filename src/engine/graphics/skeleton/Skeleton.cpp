/*
 * Turns a figure's skin, attachment names and pose into the pictures to draw. Slots hold only
 * names, which are looked up in the shared data at each use, so a change of skin needs no update
 * of the slots. For drawing, the bones' transforms are composed from parent to child, and then
 * each visible slot gives at most one picture.
 */
#include "engine/graphics/skeleton/Skeleton.h"

#include <stdexcept>

#include <fmt/core.h>

namespace Tandrel {

// `pose` is declared before `m_data`, so it is initialised first and still reads `data` before the
// move.
Skeleton::Skeleton(SkeletonDataPtr data) : pose(data->setupPose), m_data(std::move(data)) {
    for (const auto& slot : m_data->slots) m_attachmentNames.push_back(slot.setupAttachment);
}

void Skeleton::SetSkin(std::string_view name) {
    m_skin = m_data->FindSkin(name);
    m_skinName = m_skin ? name : "";
}

void Skeleton::SetSlotsToSetupPose() {
    pose.slots = m_data->setupPose.slots;
    for (std::size_t i = 0; i < m_attachmentNames.size(); ++i) {
        const SkeletonData::Slot& slot = m_data->slots[i];
        // A slot that keeps its attachment stays as it was chosen, unless it was cleared: then it
        // gets the set-up attachment back.
        if (!slot.keepsAttachment || m_attachmentNames[i].empty()) m_attachmentNames[i] = slot.setupAttachment;
    }
}

void Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    const std::size_t index = SlotIndex(slot);
    if (!m_data->FindAttachment(m_skin, index, attachment)) {
        throw std::invalid_argument(fmt::format("The slot \"{}\" has no attachment \"{}\"", slot, attachment));
    }
    m_attachmentNames[index] = attachment;
}

void Skeleton::ClearAttachment(std::string_view slot) {
    m_attachmentNames[SlotIndex(slot)].clear();
}

const std::string& Skeleton::AttachmentName(std::string_view slot) const {
    return m_attachmentNames[SlotIndex(slot)];
}

const SkeletonData::Attachment* Skeleton::AttachmentAt(std::size_t slot) const {
    return m_data->FindAttachment(m_skin, slot, m_attachmentNames[slot]);
}

std::vector<Skeleton::Piece> Skeleton::Pieces() const {
    const std::vector<Affine> bones = BoneTransforms();
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < pose.slots.size(); ++i) {
        const auto& [alpha, frame] = pose.slots[i];
        const SkeletonData::Attachment* attachment = alpha > 0 ? AttachmentAt(i) : nullptr;
        if (!attachment) continue;
        auto picture = attachment->find(frame);
        // A frame that the attachment lacks falls back to one fixed entry, and the slot is skipped
        // when that is missing too.
        if (picture == attachment->end()) picture = attachment->find("");
        if (picture == attachment->end()) continue;
        pieces.push_back({i, &picture->second, bones[m_data->slots[i].bone], Clamp01(alpha)});
    }
    return pieces;
}

std::size_t Skeleton::SlotIndex(std::string_view name) const {
    const auto index = m_data->FindSlot(name);
    if (!index) throw std::invalid_argument(fmt::format("The skeleton has no slot \"{}\"", name));
    return *index;
}

std::vector<Affine> Skeleton::BoneTransforms() const {
    std::vector<Affine> transforms;
    transforms.reserve(pose.bones.size());
    for (const SkeletonData::Bone& bone : m_data->bones) {
        const BonePose& setup = bone.setup;
        // One transform is added for each bone, so the size so far is the index of the current
        // bone.
        const BonePose& moved = pose.bones[transforms.size()];
        // The right-hand factor moves the pivot to the origin, so that the bone turns and scales
        // about it. Offsets and angles add to the set-up, while scales multiply: 2 in the set-up
        // and 1.5 in the pose give 3.
        const Affine local =
            Affine::From(bone.pivot + Vec2(setup.x + moved.x, setup.y + moved.y), setup.rotate + moved.rotate,
                         {setup.scaleX * moved.scaleX, setup.scaleY * moved.scaleY}) *
            Affine::From(-bone.pivot);
        // A parent comes earlier in the list, so its transform is already there.
        transforms.push_back((bone.parent ? transforms[*bone.parent] : m_data->drawingToObject) * local);
    }
    return transforms;
}

}  // namespace Tandrel
