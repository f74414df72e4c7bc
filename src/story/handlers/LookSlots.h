#pragma once

#include <string_view>
#include <vector>

namespace Tandrel::Story {

/// The slots of a figure that a hair style or a skin colour fills. Attachments are named by one of these prefixes and a
/// style number, and a prefix without its closing "_" is the slot. A figure that lacks one of a group keeps the rest of
/// that group as it is.
using SlotGroup = std::vector<std::string_view>;

/// The first two groups are the hair of every figure; the others belong to longer styles.
inline const SlotGroup kHairGroups[] = {
    {"hair", "hair_back"},  {"hair_first_mid_", "hair_second_mid_"}, {"L_hair_first_mid_", "L_hair_second_mid_"},
    {"L_hair_first_mid2_"}, {"R_hair_mid_", "R_hair_mid_A_"},        {"hair1A_", "hair1B_"}};
constexpr int kHairGroupsOfEveryFigure = 2;

inline const SlotGroup kEyelids{"L_Lower_eyelid_", "L_upper_eyelid_", "R_Lower_eyelid_", "R_upper_eyelid_"};

inline const SlotGroup kSkinGroups[] = {{"BODY", "face_hadow_"},
                                        {"L_Arm", "R_Arm"},
                                        {"L_eye_", "R_eye_"},
                                        {"L_foot", "R_foot"},
                                        {"L_forearm", "R_forearm"},
                                        kEyelids,
                                        {"left_eyebrow_", "right_eyebrow_"},
                                        {"mouth_dw_", "mouth_up_"},
                                        {"closed_eye_lids", "closed_eye_L", "Blush"}};

constexpr std::string_view SlotOf(std::string_view prefix) {
    return prefix.ends_with('_') ? prefix.substr(0, prefix.size() - 1) : prefix;
}

}  // namespace Tandrel::Story
