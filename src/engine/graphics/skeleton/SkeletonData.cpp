/*
 * Reads a skeleton.json into data that figures share, and finds its parts by name. Bones, slots,
 * skins and animations are read in that order, because each step turns names into indices of the
 * lists made before it. Input that breaks a rule throws from deep inside the reading, and `Load`
 * puts the file's name in front of the message. Pictures are recorded here by path and place only,
 * without being loaded.
 */
#include "engine/graphics/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Tandrel {

using nlohmann::json;

namespace {

constexpr std::string_view kDefaultSkin = "default";
/// Far beyond any drawing, and small enough to stay finite as a float.
constexpr double kLargestNumber = 1e6;

void Require(bool isTrue, std::string_view problem) {
    if (!isTrue) throw std::invalid_argument(std::string(problem));
}

// The range is checked while the number is still a double, because converting one that a float
// cannot hold is undefined.
float Number(const json& value) {
    const double number = value.get<double>();
    Require(std::abs(number) <= kLargestNumber, "a number is out of range");
    return static_cast<float>(number);
}

float NumberOr(const json& object, const char* key, float otherwise) {
    return object.contains(key) ? Number(object[key]) : otherwise;
}

Vec2 Point(const json& numbers, std::size_t first = 0) {
    return {Number(numbers.at(first)), Number(numbers.at(first + 1))};
}

const json::object_t& Entries(const json& object) {
    return object.get_ref<const json::object_t&>();
}

// The empty map is static, so that the reference to it outlives the call.
const json::object_t& EntriesOrNone(const json& object, const char* key) {
    static const json::object_t none;
    return object.contains(key) ? Entries(object[key]) : none;
}

template <class Named>
std::optional<std::size_t> FindIndex(const std::vector<Named>& items, std::string_view name) {
    const auto item = std::find_if(items.begin(), items.end(), [name](const Named& each) { return each.name == name; });
    if (item == items.end()) return std::nullopt;
    return item - items.begin();
}

// Sees only what has been read so far. While the bones are being read, a bone that names itself or
// a later one as its parent is therefore refused, which also rules out cycles and lets transforms
// be computed in one pass.
template <class Named>
std::size_t IndexOf(const std::vector<Named>& items, const std::string& name) {
    const auto index = FindIndex(items, name);
    Require(index.has_value(), fmt::format("\"{}\" is used before it is declared", name));
    return *index;
}

template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, std::string_view name) {
    const auto entry = map.find(name);
    return entry == map.end() ? nullptr : &entry->second;
}

SkeletonData::Bone ReadBone(const json& file, const SkeletonData& data) {
    SkeletonData::Bone bone{.name = file.at("name"), .pivot = Point(file.at("pivot"))};
    if (file.contains("parent")) bone.parent = IndexOf(data.bones, file["parent"]);
    // A channel that the file leaves out keeps the default that `BonePose` gives it.
    for (const auto& [name, value] : kBoneChannels) bone.setup.*value = NumberOr(file, name, bone.setup.*value);
    return bone;
}

SkeletonData::Slot ReadSlot(const json& file, const SkeletonData& data) {
    return {.name = file.at("name"),
            .bone = IndexOf(data.bones, file.at("bone")),
            .setupAttachment = file.value("attachment", ""),
            .setupAlpha = NumberOr(file, "alpha", 1),
            .keepsAttachment = file.value("keep", false)};
}

DrawList::Band ReadBand(const json& file) {
    // Fractions are cut off before the checks below, so a band with opposite edges at 2.1 and 2.9
    // has both at 2 and is refused as empty.
    const auto whole = [&](std::size_t index) { return static_cast<int>(Number(file.at(index))); };
    const DrawList::Band band{whole(0), whole(1), whole(2), whole(3)};
    Require(band.top >= 0 && band.left >= 0 && band.top < band.bottom && band.left < band.right, "a band is empty");
    return band;
}

/// `file` is the whole skeleton.json.
SkeletonData::Picture ReadPicture(const json& file, const std::string& name, std::string_view folder) {
    Require(name.find('/') == std::string::npos, "a picture lies outside the skeleton's folder");
    const json& place = file.at("pictures").at(name);
    // The place is four numbers in a row: indices 0 and 1 make the first point, 2 and 3 the
    // second.
    SkeletonData::Picture picture{fmt::format("{}/{}", folder, name), {Point(place), Point(place, 2)}};
    if (file.contains("bands") && file["bands"].contains(name)) {
        for (const json& band : file["bands"][name]) picture.bands.push_back(ReadBand(band));
    }
    return picture;
}

SkeletonData::Attachment ReadAttachment(const json& frames, const json& file, std::string_view folder) {
    SkeletonData::Attachment attachment;
    for (const auto& [frame, picture] : Entries(frames)) attachment[frame] = ReadPicture(file, picture, folder);
    return attachment;
}

SkeletonData::Skin ReadSkin(const json& skinFile, const json& file, std::string_view folder, const SkeletonData& data) {
    SkeletonData::Skin skin;
    // Every slot gets an entry, also one that the skin does not mention, because `FindAttachment`
    // indexes this list by slot without a check.
    skin.slots.resize(data.slots.size());
    for (const auto& [slotName, attachments] : Entries(skinFile)) {
        auto& slot = skin.slots[IndexOf(data.slots, slotName)];
        for (const auto& [name, frames] : Entries(attachments)) slot[name] = ReadAttachment(frames, file, folder);
    }
    return skin;
}

// A bare number is short for a single key at time 0, so 0.5 becomes {0, 0.5} and holds at all
// times. An array is read as pairs of time and value.
PoseAnimation::Keys ReadKeys(const json& file) {
    if (!file.is_array()) return {{0, Number(file)}};
    PoseAnimation::Keys keys;
    for (const json& key : file) {
        const Vec2 pair = Point(key);
        // Times must rise strictly, because `EasedValue` divides by the gap between two
        // neighbouring keys.
        Require(keys.empty() || pair.x > keys.back().time, "keys are out of order");
        keys.push_back({pair.x, pair.y});
    }
    // Sampling reads a key without checking that there is one, so an empty list must not get
    // through.
    Require(!keys.empty(), "a timeline has no keys");
    return keys;
}

PoseAnimation ReadAnimation(const std::string& name, const json& file, const SkeletonData& data) {
    PoseAnimation animation{.name = name, .duration = Number(file.at("duration"))};
    Require(animation.duration > 0, "an animation has no duration");
    for (const auto& [boneName, timelines] : EntriesOrNone(file, "bones")) {
        const std::size_t bone = IndexOf(data.bones, boneName);
        // Each channel pairs a name in the file with a pointer to a member of `BonePose`. The
        // timeline stores that pointer, and `Apply` writes through it without knowing the
        // channel's name.
        for (const auto& [channel, value] : kBoneChannels) {
            if (timelines.contains(channel)) animation.bones.push_back({bone, value, ReadKeys(timelines[channel])});
        }
    }
    for (const auto& [slotName, timelines] : EntriesOrNone(file, "slots")) {
        const std::size_t slot = IndexOf(data.slots, slotName);
        if (timelines.contains("alpha")) animation.alphas.push_back({slot, ReadKeys(timelines["alpha"])});
        if (timelines.contains("frame")) animation.frames.emplace_back(slot, timelines["frame"]);
    }
    return animation;
}

SkeletonData Read(const json& file, std::string_view folder) {
    SkeletonData data;
    const float unit = Number(file.at("unit"));
    Require(unit >= 1, "the unit is less than 1");
    // The origin is subtracted first, then the scale is applied and y is flipped. With a unit of
    // 100 and the origin at (200, 300), the point (300, 100) becomes (100, -200) and then (1, 2).
    data.drawingToObject = Affine::From({}, 0, {1 / unit, -1 / unit}) * Affine::From(-Point(file.at("origin")));

    for (const json& bone : file.at("bones")) data.bones.push_back(ReadBone(bone, data));
    for (const json& slot : file.at("slots")) data.slots.push_back(ReadSlot(slot, data));
    for (const auto& [name, skin] : Entries(file.at("skins"))) {
        data.skins[name] = ReadSkin(skin, file, folder, data);
    }
    for (const auto& [name, animation] : EntriesOrNone(file, "animations")) {
        data.animations[name] = ReadAnimation(name, animation, data);
    }

    // The bones of this pose keep their defaults. Their set-up values stay in `Bone::setup`, and
    // `BoneTransforms` combines the two, so copying them here would apply them twice.
    data.setupPose.bones.resize(data.bones.size());
    for (const auto& slot : data.slots) data.setupPose.slots.push_back({.alpha = slot.setupAlpha});
    return data;
}

}  // namespace

// Gives null when the source has no text for the file, but throws when the text cannot be parsed
// or breaks a rule.
SkeletonDataPtr SkeletonData::Load(const AssetSourcePtr& source, std::string_view path) {
    const std::string fileName = fmt::format("{}/skeleton.json", path);
    const auto text = source->Read(fileName);
    if (!text) return nullptr;
    try {
        // Not const yet, so that `source` can still be set; the caller receives it as const.
        const auto data = std::make_shared<SkeletonData>(Read(json::parse(*text), path));
        data->source = source;
        return data;
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", fileName, error.what()));
    }
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view name) const {
    return FindIn(skins, name);
}

const PoseAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    return FindIn(animations, name);
}

std::optional<std::size_t> SkeletonData::FindSlot(std::string_view name) const {
    return FindIndex(slots, name);
}

// A name missing from the given skin is looked up in the default one, so a skin needs to hold only
// what differs. An attachment without pictures still counts as found, and so hides the default
// skin's attachment of the same name. `slot` must be a valid index.
const SkeletonData::Attachment* SkeletonData::FindAttachment(const Skin* skin, std::size_t slot,
                                                             std::string_view name) const {
    for (const Skin* each : {skin, FindSkin(kDefaultSkin)}) {
        if (const Attachment* attachment = each ? FindIn(each->slots[slot], name) : nullptr) return attachment;
    }
    return nullptr;
}

}  // namespace Tandrel
