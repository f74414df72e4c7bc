#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/io/AssetSource.h"
#include "engine/runtime/Ease.h"

namespace Tandrel {

/// The states of an animator file, each a clip of keyed tracks. See docs/screens.md.
struct AnimatorController {
    enum class Property { X, Y, Scale, ScaleX, ScaleY, Rotation, Alpha, CameraSize, Active, Sprite };

    struct Key {
        float time = 0;
        float value = 0;
        SpritePtr sprite;
    };

    struct Track {
        /// A descendant of the animator's object, or empty for that object.
        std::string target;
        Property property = Property::X;
        Ease ease = Ease::InOutSine;
        /// In order of time, and never empty.
        std::vector<Key> keys;
    };

    struct State {
        std::string name;
        /// The trigger that enters this state from any other.
        std::string trigger;
        /// The state that follows when this one has played; without one it holds its last pose.
        std::string next;
        bool loops = false;
        float duration = 0;
        std::vector<Track> tracks;
    };

    static std::shared_ptr<const AnimatorController> Load(const AssetSourcePtr& source, std::string_view path);

    const State* Find(std::string_view name) const;

    /// The first is where an animator starts.
    std::vector<State> states;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Tandrel
