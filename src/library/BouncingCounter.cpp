/*
 * Show either writes a balance at once or hands it to Bounce, a coroutine that waits for the
 * particles and the animation before it writes. Several bounces can wait together, and the count
 * of direct writes tells each whether its amount is outdated.
 */
#include "library/BouncingCounter.h"

#include "engine/graphics/Animator.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"
#include "shop/store/ParticleController.h"

namespace Tandrel::Library {
namespace {

constexpr auto kBounce = "Bounce";
constexpr auto kStatic = "Static";

}  // namespace

void BouncingCounter::BindFields(Binder& binder) {
    binder.Field("counterIcon", m_icon);
    binder.Field("label", m_label);
    binder.Field("animator", m_animator);
    if (binder.Has("greatestShown")) binder.Field("greatestShown", m_greatestShown.emplace());
}

void BouncingCounter::Show(int amount, bool isFetch) {
    if (m_animator->IsShown() && !m_label->GetText().empty() && !isFetch) {
        Bounce(amount);
        return;
    }
    // Makes the bounces still waiting drop their older amounts.
    ++m_directWrites;
    Write(amount);
}

Fire BouncingCounter::Bounce(int amount) {
    const int directWrites = m_directWrites;
    // The order of the tests matters: HaveParticlesArrived uses the controller and the icon
    // unchecked, and AreParticlesFlying has just found both.
    co_await Until([this] { return !AreParticlesFlying() || HaveParticlesArrived(); });
    if (m_animator && m_animator->IsShown()) m_animator->Play(kBounce);
    co_await EndOfFrame();

    const bool followsParticles = AreParticlesFlying();
    co_await Until([this] { return !AreParticlesFlying(); });
    co_await FinishLoop(followsParticles && IsBouncing() ? static_cast<int>(m_animator->NormalizedTime()) : 0);

    if (IsBouncing()) m_animator->Play(kStatic);
    if (m_label && directWrites == m_directWrites) Write(amount);
}

Task<> BouncingCounter::FinishLoop(int loop) {
    // The whole part of the normalized time counts finished loops: at 2.3 the wait lasts until
    // 3.0. If the bounce restarts and the time drops to 0.1, the loop becomes 0 and the wait ends
    // at 1.0.
    while (IsBouncing() && m_animator->NormalizedTime() < static_cast<float>(loop + 1)) {
        // A later change starts the bounce over.
        loop = static_cast<int>(m_animator->NormalizedTime());
        co_await NextFrame();
    }
}

bool BouncingCounter::IsBouncing() const {
    return m_animator && m_animator->IsInState(kBounce);
}

bool BouncingCounter::AreParticlesFlying() const {
    const auto particles = Store::ParticleController::instance;
    return particles && m_icon && particles->IsPlaying(m_icon->GetCurrency());
}

bool BouncingCounter::HaveParticlesArrived() const {
    return Store::ParticleController::instance->HasArrived(m_icon->GetCurrency());
}

void BouncingCounter::Write(int amount) {
    // With a limit of 999, 999 is written as it is and 1000 as infinity; without a limit the
    // number is written.
    m_label->SetText(m_greatestShown && amount > *m_greatestShown ? "∞" : std::to_string(amount));
}

}  // namespace Tandrel::Library
