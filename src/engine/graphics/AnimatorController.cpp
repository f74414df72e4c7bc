/*
 * Builds a controller from an animator's XML. Load opens the file and walks its State rows,
 * ReadState gathers the tracks of each, and ReadTrack passes the key text on to ReadKeys. One
 * PictureFinder serves the whole load, so that sprite keys resolve against the same source and
 * folder. Malformed keys, unknown curves and pictures that are not found throw
 * std::invalid_argument.
 */
#include "engine/graphics/AnimatorController.h"

#include <algorithm>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Markup.h"

namespace Tandrel {
namespace {

using Property = AnimatorController::Property;

/// A clip's pictures lie beside it, or else are named from the top of its source.
struct PictureFinder {
    SpritePtr Find(const std::string& name) const {
        // A key may show no picture on purpose, which is why this gives null while a name that is
        // not found throws.
        if (name == "none") return nullptr;
        for (const std::string& path : {folder + name, name}) {
            if (auto sprite = Sprite::Load(source, path)) return sprite;
        }
        throw std::invalid_argument("there is no picture \"" + name + "\"");
    }

    // Held by reference, so a finder must not outlive the source handed to Load.
    const AssetSourcePtr& source;
    std::string folder;
};

void ReadKeys(const std::string& text, AnimatorController::Track& track, const PictureFinder& pictures) {
    for (const std::string& word : Words(text)) {
        const std::vector<std::string> timeAndValue = Split(word, ':');
        if (timeAndValue.size() != 2) throw std::invalid_argument("a key is written as time:value");
        AnimatorController::Key key{ParseFloat(timeAndValue[0])};
        if (track.property == Property::Sprite) {
            key.sprite = pictures.Find(timeAndValue[1]);
        } else {
            key.value = ParseFloat(timeAndValue[1]);
        }
        // Equal times are refused as well: "0:1 0:2" throws at its second key. ReadState relies on
        // this order to find a track's end in its last key.
        if (!track.keys.empty() && key.time <= track.keys.back().time) throw std::invalid_argument("times must rise");
        track.keys.push_back(std::move(key));
    }
}

AnimatorController::Track ReadTrack(Binder& row, const PictureFinder& pictures) {
    AnimatorController::Track track;
    row.Field("target", track.target);
    // Has to be read before the keys, since ReadKeys looks at the property to tell a picture's
    // name from a number.
    row.Choice("property", track.property,
               {{"x", Property::X},
                {"y", Property::Y},
                {"scale", Property::Scale},
                {"scaleX", Property::ScaleX},
                {"scaleY", Property::ScaleY},
                {"rotation", Property::Rotation},
                {"alpha", Property::Alpha},
                {"cameraSize", Property::CameraSize},
                {"active", Property::Active},
                {"sprite", Property::Sprite}});
    row.Custom("ease", [&](const std::string& name) {
        if (!ParseEase(name)) throw std::invalid_argument("unknown curve \"" + name + "\"");
        track.ease = *ParseEase(name);
    });
    row.Custom("keys", [&](const std::string& text) { ReadKeys(text, track, pictures); });
    if (track.keys.empty()) row.FailField("keys", "a track needs at least one key");
    return track;
}

AnimatorController::State ReadState(Binder& row, const PictureFinder& pictures) {
    AnimatorController::State state;
    row.Field("name", state.name);
    row.Field("trigger", state.trigger);
    row.Field("next", state.next);
    row.Field("loop", state.loops);
    row.Rows("Track", [&](Binder& trackRow) {
        state.tracks.push_back(ReadTrack(trackRow, pictures));
        // The longest track sets the length: with tracks that end at 0.5 and 1.2, the state lasts
        // 1.2.
        state.duration = std::max(state.duration, state.tracks.back().keys.back().time);
    });
    return state;
}

}  // namespace

AnimatorControllerPtr AnimatorController::Load(const AssetSourcePtr& source, std::string_view path) {
    const std::string file = std::string(path) + ".xml";
    const auto text = source->Read(file);
    if (!text) return nullptr;

    const Markup markup = Markup::Parse(*text, file);
    // "ui/Door.xml" gives the folder "ui/". Without a slash, rfind returns npos, which wraps to 0
    // when 1 is added, and the folder is empty.
    const PictureFinder pictures{source, file.substr(0, file.rfind('/') + 1)};
    auto controller = std::make_shared<AnimatorController>();
    Object nothingToBind;
    Binder binder(markup, nothingToBind);
    binder.Rows("State", [&](Binder& row) { controller->states.push_back(ReadState(row, pictures)); });
    binder.RejectUnusedRows();
    if (controller->states.empty()) markup.Fail("an animator needs at least one state");
    return controller;
}

// Of states that share a name, the first is found. The pointer leads into `states`, so it is good
// only while the controller lives.
const AnimatorController::State* AnimatorController::Find(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? nullptr : &*found;
}

}  // namespace Tandrel
