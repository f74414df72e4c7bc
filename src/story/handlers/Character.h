#pragma once

#include <memory>
#include <string_view>

#include "engine/io/AssetSource.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel {
class Drawable;
class Skeleton;
class SkeletonAnimation;
struct SkeletonData;
}  // namespace Tandrel

namespace Tandrel::Story {

/// What a book brings along for one of its characters.
struct CharacterSkeletonData {
    static std::shared_ptr<const CharacterSkeletonData> Load(const AssetSourcePtr& source, std::string_view path);

    std::shared_ptr<const SkeletonData> skeletonDataAsset;
};

/// One character of the book, and its figure once that is needed. The figure is only ever hidden, and goes with the
/// chapter screen.
struct Character : AddressableAsset<CharacterSkeletonData> {
    /// The figure's object, which is made, hidden, under `stage` on first use.
    Ref<Object> instance(Object& stage);
    /// Whether it is the reader's own character, however the script spells its name.
    bool IsPlayer() const;

    Ref<Object> m_instance;
    Ref<Drawable> m_meshRenderer;
    Ref<SkeletonAnimation> m_skeletonAni;
};

using CharacterPtr = std::shared_ptr<Character>;

}  // namespace Tandrel::Story
