/*
 * Looks up particle systems by name in a dictionary filled from the scene's rows. Script lines
 * come through ExecuteCommand and only play or stop a system, while other code calls
 * EnableParticle and DisableParticle through `instance`.
 */
#include "story/handlers/ParticleVfxHandler.h"

#include "engine/graphics/ParticleSystem.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Log.h"
#include "story/handlers/StageLine.h"

namespace Tandrel::Story {

void ParticleVfxHandler::BindFields(Binder& binder) {
    binder.Rows("particleVFX", [this](Binder& row) {
        std::string name;
        row.Field("particleVFXName", name);
        // Has to come before the next line, whose operator[] creates the entry and would overwrite
        // an earlier system of that name.
        if (particleVFXDict.contains(name)) row.FailField("particleVFXName", "that name is taken");
        row.Field("particleVFXPs", particleVFXDict[name]);
    });
}

void ParticleVfxHandler::OnCreate() {
    instance = this;
    StoryHandler::Subscribe(this, &ParticleVfxHandler::OnPlotExecute);
}

void ParticleVfxHandler::EnableParticle(std::string_view _particleName) const {
    const Ref<ParticleSystem> system = Find(_particleName);
    if (!system) return;
    system->SetActive(true);
    system->Play();
}

void ParticleVfxHandler::DisableParticle(std::string_view _particleName) const {
    const Ref<ParticleSystem> system = Find(_particleName);
    if (!system) return;
    system->Stop();
    system->SetActive(false);
}

void ParticleVfxHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@particlevfx")) StageLine::AdvanceAfter(this, plot.id, ExecuteCommand(plot));
}

Task<> ParticleVfxHandler::ExecuteCommand(Plot plot) const {
    // The whole text is lowered, so "plays Rain" looks for "rain". A name must be registered in
    // lower case for a line to find it.
    const std::vector<std::string> words = Split(ToLower(plot.Text()), ' ');
    // A malformed line or an unknown name is only logged; the task still ends normally.
    if (words.size() < 2) co_return Log::Error("ParticleVFX error: Incorrect command format");
    const Ref<ParticleSystem> system = Find(words[1]);
    if (!system) co_return Log::Warning("No particle vfx of name: {}", words[1]);
    // A system that is already playing is left to run on, not started again.
    if (words[0] == "plays" && !system->IsPlaying()) system->Play();
    if (words[0] == "stops") system->Stop();
}

// Gives null for an unknown name and, unlike operator[], adds no entry.
Ref<ParticleSystem> ParticleVfxHandler::Find(std::string_view name) const {
    const auto found = particleVFXDict.find(name);
    return found == particleVFXDict.end() ? nullptr : found->second;
}

}  // namespace Tandrel::Story
