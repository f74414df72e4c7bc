/*
 * Loads a small doll from JSON text and checks which pictures it shows, where its bones go, how
 * animations mix and which files are refused. DollSource stands in for the packaged files and
 * knows a single path. A test drives an AnimationState, hands the pose it returns to the Skeleton
 * and reads the outcome from Pieces, which come in the order of the slots. Nothing is drawn.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/graphics/skeleton/AnimationState.h"
#include "engine/graphics/skeleton/Skeleton.h"
#include "engine/runtime/Strings.h"

namespace Tandrel {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The default skin has a picture for both slots, the evening one just for the coat. Of the face's
// attachments "tan" alone has a frame "smile", and the face is marked "keep"; the tests below rely
// on these differences.
constexpr auto kDoll = R"({
  "origin": [0, 100], "unit": 10,
  "bones": [{"name": "root", "pivot": [0, 100], "x": 10}, {"name": "head", "parent": "root", "pivot": [0, 50]}],
  "slots": [{"name": "coat", "bone": "root", "attachment": "coat"},
            {"name": "face", "bone": "head", "attachment": "pale", "keep": true}],
  "pictures": {"coat": [0, 50, 9, 9], "gown": [0, 50, 9, 9], "pale": [0, 30, 9, 9], "tan": [0, 30, 9, 9],
               "tan-smile": [0, 30, 9, 9]},
  "skins": {"default": {"coat": {"coat": {"": "coat"}},
                        "face": {"pale": {"": "pale"}, "tan": {"": "tan", "smile": "tan-smile"}}},
            "evening": {"coat": {"coat": {"": "gown"}}}},
  "animations": {
    "nod": {"duration": 2, "bones": {"head": {"rotate": [[0, 0], [2, 90]], "y": 4}}},
    "smile": {"duration": 2, "bones": {"head": {"y": 8}},
              "slots": {"face": {"frame": "smile"}, "coat": {"alpha": [[0, 1], [1.5, 0]]}}}}})";

class DollSource : public AssetSource {
public:
    explicit DollSource(std::string text) : m_text(std::move(text)) {}

    std::optional<std::string> Read(std::string_view path) const override {
        return path == "doll/skeleton.json" ? std::optional(m_text) : std::nullopt;
    }

private:
    std::string m_text;
};

SkeletonDataPtr LoadDoll(std::string text = kDoll) {
    return SkeletonData::Load(std::make_shared<DollSource>(std::move(text)), "doll");
}

// Pieces leaves out a slot that is cleared or has faded to nothing, so the length of this list
// says something too.
std::vector<std::string> Shown(const Skeleton& skeleton) {
    std::vector<std::string> paths;
    for (const auto& piece : skeleton.Pieces()) paths.push_back(piece.picture->path);
    return paths;
}

TEST(SkeletonTest, SkinsAndAttachmentsDecideWhatShows) {
    Skeleton skeleton(LoadDoll());
    EXPECT_THAT(Shown(skeleton), ElementsAre("doll/coat", "doll/pale"));

    skeleton.SetAttachment("face", "tan");
    skeleton.SetSkin("evening");
    // An unknown attachment and an unknown slot both throw, and the next check shows that they
    // changed nothing.
    EXPECT_THROW(skeleton.SetAttachment("face", "green"), std::invalid_argument);
    EXPECT_THROW(skeleton.ClearAttachment("hat"), std::invalid_argument);
    // The evening skin says nothing about the face, so the picture comes from the default skin.
    EXPECT_THAT(Shown(skeleton), ElementsAre("doll/gown", "doll/tan"));

    skeleton.ClearAttachment("coat");
    EXPECT_THAT(Shown(skeleton), ElementsAre("doll/tan"));

    // The cleared coat comes back, but the face stays tan because its slot is marked "keep". The
    // unknown skin then takes off the evening one, so the coat is the default again.
    skeleton.SetSlotsToSetupPose();
    skeleton.SetSkin("unknown");
    EXPECT_EQ(skeleton.SkinName(), "");
    EXPECT_THAT(Shown(skeleton), ElementsAre("doll/coat", "doll/tan"));
}

TEST(SkeletonTest, AnAnimationPicksFramesOfWhicheverAttachmentIsChosen) {
    const auto data = LoadDoll();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "smile", true);
    // At 1.4 s the coat's alpha is 1 - 1.4 / 1.5, about 0.07, so it still shows. The animation
    // asks for the frame "smile", which "pale" lacks, so its plain picture is used.
    skeleton.pose = state.Advance(1.4f);
    EXPECT_THAT(Shown(skeleton), ElementsAre("doll/coat", "doll/pale"));

    skeleton.SetAttachment("face", "tan");
    // At 1.6 s the coat has passed 1.5 s and is at 0, so it is left out.
    skeleton.pose = state.Advance(0.2f);
    EXPECT_THAT(Shown(skeleton), ElementsAre("doll/tan-smile"));
}

TEST(SkeletonTest, BonesTurnAboutTheirPivotsAndCarryTheirChildren) {
    const auto data = LoadDoll();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "nod", false);
    // The animation does not loop, so 5 s hold it at its end of 2 s, with the head turned by 90
    // and its y at 4.
    skeleton.pose = state.Advance(5);

    const Skeleton::Piece face = skeleton.Pieces().back();
    const Vec2 corner = face.transform * face.picture->place.origin;
    // In units of 10 pixels, with y upwards from the origin, the head's pivot is at (0, 5) and the
    // picture's corner at (0, 7), 2 above it. Turned by 90 the corner lies 2 to the right of the
    // pivot. The root's x moves it 1 to the right and the head's y moves it 0.4 down: (0 + 2 + 1,
    // 5 - 0.4) = (3, 4.6).
    EXPECT_NEAR(corner.x, 3, 1e-4);
    EXPECT_NEAR(corner.y, 4.6, 1e-4);
}

TEST(SkeletonTest, TracksLoopLayerAndCrossFade) {
    AnimationState state(LoadDoll());
    state.SetAnimation(0, "nod", true);
    // 5 s in a loop of 2 s are 1 s into it, half of the way to 90. Bone 1 is the head.
    EXPECT_NEAR(state.Advance(5).bones[1].rotate, 45, 1e-3);

    state.SetAnimation(1, "smile", true);
    // The new track fades in over the lower one, from nod's 4 to smile's 8: 4 at the start, 6
    // halfway and 8 when done.
    EXPECT_FLOAT_EQ(state.Advance(0).bones[1].y, 4);
    EXPECT_NEAR(state.Advance(AnimationState::kCrossFadeSeconds / 2).bones[1].y, 6, 1e-3);
    const BonePose head = state.Advance(2 - AnimationState::kCrossFadeSeconds / 2).bones[1];
    EXPECT_FLOAT_EQ(head.y, 8);
    // "smile" does not turn the head, so the rotation of track 0 shows through. That track is at 7
    // s by now, again 1 s into its loop.
    EXPECT_NEAR(head.rotate, 45, 1e-3);

    // The failed call leaves the running animation in place.
    EXPECT_THROW(state.SetAnimation(1, "dance", true), std::invalid_argument);
    EXPECT_EQ(state.AnimationName(1), "smile");
}

TEST(SkeletonTest, ABrokenFileIsRefusedByName) {
    // A figure that is not there gives a null pointer, unlike a file that is there but broken,
    // which throws.
    EXPECT_EQ(SkeletonData::Load(std::make_shared<DollSource>(kDoll), "other"), nullptr);

    // Each entry has a single fault. Among them are a root whose parent is its own child, a number
    // too large for a float, and a second key at the time of the first, where times have to rise.
    std::vector<std::string> files = {"", "[]", std::string(kDoll).substr(0, 200)};
    for (const auto& [where, value] :
         std::initializer_list<std::pair<const char*, json>>{{"/unit", 0},
                                                             {"/bones/0/parent", "head"},
                                                             {"/bones/1/pivot", {1}},
                                                             {"/bones/1/x", 1e300},
                                                             {"/slots/0/bone", "tail"},
                                                             {"/skins/evening/hat", json::object()},
                                                             {"/skins/evening/coat/coat/", "undrawn"},
                                                             {"/animations/nod/duration", 0},
                                                             {"/animations/nod/bones/head/rotate", json::array()},
                                                             {"/animations/nod/bones/head/rotate/1/0", 0},
                                                             {"/animations/smile/slots/face/frame", 3}}) {
        json file = json::parse(kDoll);
        // The pointer adds an entry that is missing, such as the slot "hat". One that ends in a
        // slash means the entry with an empty name, here the plain frame of the coat.
        file[json::json_pointer(where)] = value;
        files.push_back(file.dump());
    }
    // The name is replaced in the list of pictures and in the skin alike, so they still match and
    // the way out of the folder is the one fault.
    files.push_back(ReplaceAll(kDoll, "gown", "../gown"));

    for (const std::string& file : files) {
        EXPECT_THAT([&] { LoadDoll(file); }, ThrowsMessage<std::runtime_error>(HasSubstr("doll/skeleton.json")))
            << file;
    }
}

}  // namespace
}  // namespace Tandrel
