/*
 * Dresses and animates the packaged figures and checks by their visible pieces that nothing is
 * missing. The fixture turns a skeleton into a map from slot to picture path, so looks and faces
 * can be compared as plain values. One test walks through every mix of the heroine's skin, hair
 * and clothes numbers, the other plays each figure's expressions and waits for a blink. Both call
 * ExpectWhole on what they have set up.
 */
#include <algorithm>
#include <limits>
#include <set>

#include <fmt/core.h>

#include "engine/graphics/skeleton/AnimationState.h"
#include "engine/graphics/skeleton/Skeleton.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Strings.h"
#include "support/EngineTest.h"

namespace Tandrel {
namespace {

using testing::IsSupersetOf;

constexpr auto kSkinSlots =
    "BODY face_hadow_ L_Arm R_Arm L_eye_ R_eye_ L_foot R_foot L_forearm R_forearm L_Lower_eyelid_ L_upper_eyelid_ "
    "R_Lower_eyelid_ R_upper_eyelid_ left_eyebrow_ right_eyebrow_ mouth_dw_ mouth_up_ closed_eye_lids closed_eye_L "
    "Blush";
constexpr auto kHairSlots =
    "hair hair_back hair_first_mid_ hair_second_mid_ L_hair_first_mid_ L_hair_second_mid_ L_hair_first_mid2_ "
    "R_hair_mid_ R_hair_mid_A_ hair1A_ hair1B_";
constexpr auto kExpressions = "natural happy sad angry surprised shy flirty worried";
constexpr float kBackgroundBottom = -5.5f;

/// The picture in each slot that shows something.
using Picture = std::map<std::string, std::string>;

class FiguresTest : public EngineTest {
protected:
    /// Each word is an attachment without its number, and without a closing "_" it is the slot.
    static void Style(Skeleton& skeleton, std::string_view words, int number) {
        for (const std::string& word : Words(words)) {
            // With number 2, face_hadow_ puts face_hadow_2 into the slot face_hadow, and L_Arm
            // puts L_Arm2 into L_Arm.
            skeleton.SetAttachment(word.substr(0, word.find_last_not_of('_') + 1), word + std::to_string(number));
        }
    }

    static Picture Shown(const Skeleton& skeleton) {
        Picture shown;
        for (const auto& piece : skeleton.Pieces()) shown[skeleton.Data().slots[piece.slot].name] = piece.picture->path;
        return shown;
    }

    static void ExpectWhole(const Skeleton& skeleton) {
        std::vector<std::string> slots;
        // Starts at the maximum, so a figure without pieces fails the comparison with the
        // background as well.
        float bottom = std::numeric_limits<float>::max();
        for (const auto& piece : skeleton.Pieces()) {
            slots.push_back(skeleton.Data().slots[piece.slot].name);
            bottom = std::min(bottom, piece.transform.Bounds(piece.picture->place).origin.y);
        }
        EXPECT_THAT(slots, IsSupersetOf({"BODY", "outfit", "face_hadow", "L_eye", "R_eye", "mouth_up", "hair"}));
        EXPECT_LT(bottom, kBackgroundBottom);
    }
};

TEST_F(FiguresTest, TheHeroineIsWholeAndDifferentInEveryLook) {
    Skeleton heroine(Resources::Load<SkeletonData>("Fallback/Player"));
    const Picture first = Shown(heroine);
    std::set<Picture> looks;
    for (int skin = 0; skin <= 4; ++skin) {
        for (int hair = 0; hair <= 4; ++hair) {
            for (int clothes = 0; clothes <= 4; ++clothes) {
                SCOPED_TRACE(fmt::format("skin {}, hair {}, clothes {}", skin, hair, clothes));
                Style(heroine, kSkinSlots, skin);
                Style(heroine, kHairSlots, hair);
                heroine.SetSkin(fmt::format("clothes{}", clothes));
                heroine.SetSlotsToSetupPose();
                // This name carries two numbers, such as Chest2_3 for clothes 2 and skin 3, so
                // Style cannot build it.
                heroine.SetAttachment("Chest", fmt::format("Chest{}_{}", clothes, skin));
                ExpectWhole(heroine);
                looks.insert(Shown(heroine));
                // Numbers 0 and 1 stand for the same look, so these eight mixes all equal the
                // figure as loaded. The skeleton is reused from round to round, so wings left over
                // from the one before would show here.
                if (std::max({skin, hair, clothes}) <= 1) EXPECT_EQ(Shown(heroine), first);

                const Picture plain = Shown(heroine);
                // The winged skin of clothes 2 is clothes62. It has to add the slot wings and
                // change nothing else.
                heroine.SetSkin(fmt::format("clothes{}", clothes + 60));
                Picture winged = Shown(heroine);
                EXPECT_EQ(winged.erase("wings"), 1u);
                EXPECT_EQ(winged, plain);
            }
        }
    }
    // The 125 rounds give 4 * 4 * 4 = 64 looks, since 0 and 1 coincide in each of the three.
    EXPECT_EQ(looks.size(), 4u * 4 * 4);
}

TEST_F(FiguresTest, EveryPackagedFigureHasEightFacesAndBlinks) {
    for (const std::string path : {"Fallback/Player", "Fallback/Character", "Offline1/Zuri/Skeleton_Zuri",
                                   "Offline1/Mei/Skeleton_Mei", "Offline2/Ren/Skeleton_Ren"}) {
        SCOPED_TRACE(path);
        const auto data = Resources::Load<SkeletonData>(path);
        ASSERT_TRUE(data);
        Skeleton figure(data);
        AnimationState state(data);
        std::set<std::string> mouths;
        for (const std::string& name : Words(std::string(kExpressions) + " change1 change2 change3 change4")) {
            state.SetAnimation(0, name, true);
            figure.pose = state.Advance(0.5f);
            ExpectWhole(figure);
            mouths.insert(Shown(figure)["mouth_up"]);

            bool hasBlinked = false;
            // Allows 80 steps of 0.1, that is 8 seconds, for a blink and stops at the first one.
            for (int step = 0; step < 80 && !hasBlinked; ++step) {
                figure.pose = state.Advance(0.1f);
                const Picture shown = Shown(figure);
                // Lids alone are not enough: the open eye must be gone in the same picture.
                hasBlinked = shown.contains("closed_eye_lids") && !shown.contains("R_eye");
            }
            EXPECT_TRUE(hasBlinked) << name;
        }
        // The four change animations are played too but must bring no further mouth: twelve
        // animations, eight mouths.
        EXPECT_EQ(mouths.size(), Words(kExpressions).size());
    }
}

}  // namespace
}  // namespace Tandrel
