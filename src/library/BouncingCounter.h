#pragma once

#include <optional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Animator;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {
class RewardTarget;
}

namespace Tandrel::Library {

/// The balance of one currency, on an object whose animator has the states "Bounce" and "Static". A change waits for
/// the reward's particles to arrive, bounces and is then written, also when the counter was hidden meanwhile.
class BouncingCounter : public Component {
public:
    void BindFields(Binder& binder) override;

    /// Takes what a balance event carries. The first balance, a fetched one and a hidden counter's are written at once.
    void Show(int amount, bool isFetch);

private:
    Fire Bounce(int amount);
    Task<> FinishLoop(int loop);
    bool IsBouncing() const;
    bool AreParticlesFlying() const;
    bool HaveParticlesArrived() const;
    void Write(int amount);

    /// Knows the currency, and is where its particles fly.
    Ref<Store::RewardTarget> m_icon;
    Ref<Text> m_label;
    Ref<Animator> m_animator;
    /// A greater balance reads as infinity.
    std::optional<int> m_greatestShown;
    /// Counts the balances that were written at once, each of which outdates the bounces before it.
    int m_directWrites = 0;
};

}  // namespace Tandrel::Library
