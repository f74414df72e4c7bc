/*
 * Simulates short-lived sprites in world space and draws them as quads. `Play` resets the emission
 * counters, releases the burst and runs the prewarm through the same `Simulate` that `OnUpdate`
 * calls with the frame's time. `Simulate` lets `Emit` add particles first, then moves, ages and
 * removes them. Drawing changes none of this state: sway, the pull to the target, scale and fades
 * are worked out from each particle's age.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"

namespace Tandrel {
namespace {

constexpr float kPrewarmStep = 0.05f;
constexpr float kSwayRadiansPerSecond = 2;

float Pick(Vec2 range) {
    return Random::Range(range.x, range.y);
}

// A length of 0 means no fade and avoids dividing by zero. With a fade-out of 0.3, a particle with
// 0.15 of its life left gets 0.5.
float Ramp(float share, float length) {
    return length > 0 ? Clamp01(share / length) : 1;
}

}  // namespace

void ParticleSystem::BindFields(Binder& binder) {
    Drawable::BindFields(binder);
    binder.Field("sprite", m_sprite);
    binder.Choice("blend", m_blend, {{"normal", Blend::Normal}, {"additive", Blend::Additive}});
    binder.Field("colors", m_colors);
    binder.Field("rate", rate);
    binder.Field("burst", m_burst);
    binder.Field("maxParticles", m_maxParticles);
    binder.Field("duration", m_duration);
    binder.Field("prewarm", m_prewarm);
    binder.Field("playOnAwake", m_playOnAwake);
    binder.Field("area", m_area);
    binder.Field("lifetime", m_lifetimeRange);
    binder.Field("speed", m_speedRange);
    binder.Field("direction", m_directionRange);
    binder.Field("size", m_sizeRange);
    binder.Field("angle", m_rotationRange);
    binder.Field("spin", m_spinRange);
    binder.Field("gravity", m_gravity);
    binder.Field("drag", m_drag);
    binder.Field("sway", m_sway);
    binder.Field("endScale", m_endScale);
    binder.Field("fadeIn", m_fadeIn);
    binder.Field("fadeOut", m_fadeOut);
    // The target is only created when the field is present, since merely having one bends each
    // path in `ShownPosition`.
    if (binder.Has("target")) binder.Field("target", target.emplace());
    // `Emit` indexes into the colours, so the list must not be empty.
    if (m_colors.empty()) binder.FailField("colors", "expected at least one colour");
}

void ParticleSystem::OnShow() {
    if (m_playOnAwake) Play();
}

void ParticleSystem::OnHide() {
    Stop();
    // `Stop` leaves the particles in place, and they would otherwise still be there at the next
    // show.
    m_particles.clear();
}

void ParticleSystem::OnUpdate() {
    if (!m_isEmitting && m_particles.empty()) return;
    Changes::Note();
    Simulate(Clock::DeltaTime());
}

void ParticleSystem::Play() {
    m_isEmitting = true;
    m_emittedSeconds = 0;
    m_owedParticles = 0;
    Emit(m_burst);
    // Whole steps are run, so a prewarm of 0.12 simulates 0.15 seconds. They count towards the
    // duration too.
    for (float passed = 0; passed < m_prewarm; passed += kPrewarmStep) Simulate(kPrewarmStep);
}

void ParticleSystem::Emit(int count) {
    for (int i = std::min(count, m_maxParticles - ParticleCount()); i > 0; --i) {
        const Vec2 offset = m_area * Vec2{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})};
        m_particles.push_back({.position = Owner().WorldPosition() + offset,
                               .velocity = Direction(Pick(m_directionRange)) * Pick(m_speedRange),
                               .color = m_colors[Random::Range(0, static_cast<int>(m_colors.size()))],
                               .size = Pick(m_sizeRange),
                               .rotation = Pick(m_rotationRange),
                               .spin = Pick(m_spinRange),
                               .swayPhase = Pick({0, 2 * kPi}),
                               .lifetime = Pick(m_lifetimeRange)});
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (m_isEmitting) {
        // Only time within the duration emits: with 0.02 seconds left, a step of 0.05 earns
        // particles for 0.02.
        const float emitting = m_duration > 0 ? std::min(seconds, m_duration - m_emittedSeconds) : seconds;
        m_emittedSeconds += seconds;
        m_owedParticles += rate * emitting;
        const int count = static_cast<int>(std::min(m_owedParticles, float(m_maxParticles)));
        // The fraction carries over, so 1.5 owed emits one and keeps 0.5. Whole particles that
        // found no room are dropped, not saved up.
        m_owedParticles = std::fmod(m_owedParticles, 1.f);
        Emit(count);
        m_isEmitting = m_duration <= 0 || m_emittedSeconds < m_duration;
    }
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        // Without the floor at 0, strong drag over a long step would reverse the velocity.
        particle.velocity = particle.velocity * std::max(0.f, 1 - m_drag * seconds) + m_gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

Vec2 ParticleSystem::ShownPosition(const Particle& particle) const {
    const float sway = m_sway * std::sin(particle.swayPhase + particle.age * kSwayRadiansPerSecond);
    const Vec2 drifting = particle.position + Vec2{sway, 0};
    const float life = particle.age / particle.lifetime;
    // Cubing holds the pull back until late: at half its life a particle is an eighth of the way
    // over.
    return target ? Lerp(drifting, *target, life * life * life) : drifting;
}

void ParticleSystem::Draw(DrawList& list) {
    if (!m_sprite) return;
    const Affine view = WorldToScreen();
    // Scaled to a height of 1, so a particle's size is its height and the width follows the
    // sprite's proportions.
    const Vec2 shape = m_sprite->Size() / m_sprite->Size().y;
    for (const Particle& particle : m_particles) {
        const float life = particle.age / particle.lifetime;
        const Vec2 size = shape * particle.size * Lerp(1.f, m_endScale, life);
        const float alpha = particle.color.a * Ramp(life, m_fadeIn) * Ramp(1 - life, m_fadeOut);
        list.state.transform = view * Affine::From(ShownPosition(particle), particle.rotation);
        list.AddQuad(m_sprite.get(), {-size / 2.f, size}, particle.color.WithAlpha(alpha), {{0, 1}, {1, -1}}, m_blend);
    }
}

}  // namespace Tandrel
