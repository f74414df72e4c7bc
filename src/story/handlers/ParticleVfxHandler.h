#pragma once

#include <map>
#include <string>
#include <string_view>

#include "story/player/StoryHandler.h"

namespace Tandrel {
class ParticleSystem;
}

namespace Tandrel::Story {

/// Starts and stops the chapter screen's rain, snow and other particles by name, for "@particlevfx" lines and for the
/// style window.
class ParticleVfxHandler : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    /// Unlike a line, these also show and hide the system. They do nothing for an unknown name.
    void EnableParticle(std::string_view _particleName) const;
    void DisableParticle(std::string_view _particleName) const;

    static inline Ref<ParticleVfxHandler> instance;

private:
    void OnPlotExecute(const Plot& plot);
    Task<> ExecuteCommand(Plot plot) const;
    Ref<ParticleSystem> Find(std::string_view name) const;

    std::map<std::string, Ref<ParticleSystem>, std::less<>> particleVFXDict;
};

}  // namespace Tandrel::Story
