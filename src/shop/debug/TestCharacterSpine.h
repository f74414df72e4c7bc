#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Component.h"

namespace Tandrel {
class SkeletonAnimation;
}

namespace Tandrel::Debug {

/// Drives one figure from the keyboard: Q to P for its expressions, A to D for clothes, Z to V for hair, and the arrows
/// for skin tones.
class TestCharacterSpine : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnUpdate() override;

    void ChangeExpression(const std::string& expression);
    void ChangeSkin(const std::string& skin);
    void ChangeHair(int styleNum);
    void ChangeSkinColor(int styleNum);

private:
    Ref<SkeletonAnimation> m_skeletonAnimation;
    std::vector<std::string> m_skeleAnis;
};

}  // namespace Tandrel::Debug
