/*
 * Drives one burst for each currency. The Show methods set a rate and start the effect, and
 * OnUpdate then compares particle counts from frame to frame to learn of arrivals and steers the
 * particles to the counter on screen.
 */
#include "shop/store/ParticleController.h"

#include <algorithm>

#include "core/app/AudioManager.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel::Store {
namespace {

constexpr float kHighestCoinRate = 1500;

}  // namespace

void ParticleController::BindFields(Binder& binder) {
    binder.Field("getGemParticleEffect", m_gems.effect);
    binder.Field("getTicketParticleEffect", m_tickets.effect);
    binder.Field("getCoinParticleEffect", m_coins.effect);
}

void ParticleController::OnCreate() {
    ClaimInstance({}, SecondCopy::DestroysComponent);
}

void ParticleController::OnUpdate() {
    for (Burst* burst : {&m_gems, &m_tickets, &m_coins}) burst->Update();
}

void ParticleController::ShowGetCoinEffect(int particleCount) {
    // The sum is kept within range: 0 coins give a rate of 1, and 5000 give 1500.
    m_coins.Show(std::clamp(static_cast<float>(particleCount) + 1, 0.f, kHighestCoinRate));
}

bool ParticleController::IsPlaying(RewardTarget::Currency currency) const {
    const Burst& burst = BurstOf(currency);
    return burst.effect->IsPlaying() || burst.lastParticleCount > 0;
}

const ParticleController::Burst& ParticleController::BurstOf(RewardTarget::Currency currency) const {
    if (currency == m_gems.currency) return m_gems;
    return currency == m_tickets.currency ? m_tickets : m_coins;
}

void ParticleController::Burst::Show(float rate) const {
    effect->rate = rate;
    // An effect that is already playing just takes the new rate.
    if (!effect->IsPlaying()) effect->Play();
    App::AudioManager::instance->Play("adorable");
}

void ParticleController::Burst::Update() {
    const int count = effect->ParticleCount();
    // Must run before the exchange below: the old count is what makes the frame in which the last
    // particle goes count as a change.
    if (count > 0 || lastParticleCount > 0) Changes::Note();
    // A falling count means an arrival: 10 and then 8 gives true, 8 and then 8 gives false.
    hasArrived = count < std::exchange(lastParticleCount, count);
    // Looked up in each frame with particles, so they follow a counter that moves or changes.
    // Without one, the last target stays.
    if (const Ref<RewardTarget> counter = count > 0 ? RewardTarget::Current(currency) : nullptr) {
        effect->target =
            effect->WorldToScreen().Inverse() * counter->GetComponent<RectTransform>()->ScreenRect().Center();
    }
}

}  // namespace Tandrel::Store
