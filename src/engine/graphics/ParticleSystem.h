#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Sprite.h"

namespace Tandrel {

/// Emits sprites from its object's place on the stage. Once emitted they no longer follow the object. Lengths are in
/// world units, and a `Vec2` called a range gives the least and the most of a random value.
class ParticleSystem : public Drawable {
public:
    void BindFields(Binder& binder) override;
    void OnShow() override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }
    void OnHide() override;
    void Draw(DrawList& list) override;

    /// Starts emitting anew, beginning with the burst.
    void Play();
    /// Stops emitting. The particles that are out live their lives.
    void Stop() { m_isEmitting = false; }
    bool IsPlaying() const { return m_isEmitting; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    /// Particles a second.
    float rate = 0;
    /// When set, each particle curves towards this world point and reaches it as its life ends.
    std::optional<Vec2> target;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        float size;
        float rotation;
        float spin;
        float swayPhase;
        float lifetime;
        float age = 0;
    };

    void Emit(int count);
    void Simulate(float seconds);
    Vec2 ShownPosition(const Particle& particle) const;

    SpritePtr m_sprite;
    Blend m_blend = Blend::Normal;
    std::vector<Color> m_colors{kWhite};
    int m_burst = 0;
    int m_maxParticles = 400;
    /// Seconds of emitting; 0 goes on until it is stopped.
    float m_duration = 0;
    /// Seconds that have seemingly passed when it starts, so that rain does not have to arrive first.
    float m_prewarm = 0;
    bool m_playOnAwake = false;
    Vec2 m_area{};
    Vec2 m_lifetimeRange{1, 1};
    Vec2 m_speedRange{};
    Vec2 m_directionRange{0, 360};
    Vec2 m_sizeRange{0.2f, 0.2f};
    Vec2 m_rotationRange{};
    Vec2 m_spinRange{};
    Vec2 m_gravity{};
    float m_drag = 0;
    float m_sway = 0;
    float m_endScale = 1;
    /// The shares of a life over which a particle appears and vanishes.
    float m_fadeIn = 0;
    float m_fadeOut = 0.3f;

    std::vector<Particle> m_particles;
    bool m_isEmitting = false;
    float m_emittedSeconds = 0;
    float m_owedParticles = 0;
};

}  // namespace Tandrel
