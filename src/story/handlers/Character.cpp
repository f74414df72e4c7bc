/*
 * Loads a character's skeleton as its asset and builds its figure from that asset. The figure is
 * made once: the first call to instance reads name and asset, and later calls return the same
 * object, so both have to be set before it.
 */
#include "story/handlers/Character.h"

#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/runtime/Template.h"

namespace Tandrel::Story {

std::shared_ptr<const CharacterSkeletonData> CharacterSkeletonData::Load(const AssetSourcePtr& source,
                                                                         std::string_view path) {
    // A failed load gives null rather than an asset with an empty skeleton pointer, so that
    // callers need to test only the asset.
    const SkeletonDataPtr data = SkeletonData::Load(source, path);
    return data ? std::make_shared<CharacterSkeletonData>(CharacterSkeletonData{data}) : nullptr;
}

Ref<Object> Character::instance(Object& stage) {
    if (m_instance) return m_instance;
    m_instance = Template::Load("templates/Character").Instantiate(&stage);
    m_instance->name = name;
    m_instance->SetActive(false);
    m_skeletonAni = m_instance->GetComponent<SkeletonAnimation>();
    m_skeletonAni->Initialize(asset ? asset->skeletonDataAsset : nullptr);
    // The others stand in front of the heroine.
    m_meshRenderer = m_skeletonAni.Get();
    if (name != kPlayer) m_meshRenderer->sortingOrder = 1;
    return m_instance;
}

bool Character::IsPlayer() const {
    return EqualsIgnoreCase(name, kPlayer);
}

}  // namespace Tandrel::Story
