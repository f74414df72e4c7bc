/*
 * Sets up a run, drives its frames and takes it down again. The data folder is opened first, since
 * the log and the preferences live there. Each frame takes in network results and input, lets
 * components and waiting coroutines act, then destroys what was marked and saves.
 */
#include "engine/Engine.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/EngineCatalog.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Tween.h"
#include "engine/runtime/World.h"
#include "engine/ui/Input.h"

namespace Tandrel {
namespace {

void OpenDataFolder(const std::filesystem::path& folder, bool isVerbose) {
    try {
        std::filesystem::create_directories(folder);
        Files::RemoveUnfinished(folder);
        Log::Open(folder / "velvetine.log", isVerbose);
        Preferences::Open(folder / "preferences.db");
    } catch (const std::exception& error) {
        // The destructor does not run for a constructor that throws, so the run is ended here.
        EndRun();
        throw std::runtime_error(fmt::format("Cannot use the data folder {}: {}", folder.string(), error.what()));
    }
}

}  // namespace

Engine::Engine(const Options& options) {
    OpenDataFolder(options.application.dataFolder, options.isVerbose);
    Application::Configure(options.application);
    if (!options.resourceFolder.empty()) Resources::SetFolder(options.resourceFolder);
    Random::Seed(options.seed);
    AddEngineTypes(Catalog::Current());
}

Engine::~Engine() {
    // Told before anything is destroyed, singletons mark themselves as shut down and are not made
    // anew during the teardown.
    World::Broadcast(&Component::OnQuit);
    World::DestroyEverything();
    Coroutine::StopAll();
    // Saved after the teardown, so that preferences changed by quitting or destroyed components
    // are kept.
    Preferences::Save();
    EndRun();
}

void Engine::RunFrame(double seconds) {
    Clock::BeginFrame(seconds);
    HttpClient::Current().Poll();
    Screens::Update();
    World::RunFirstFrames();
    Input::Dispatch();
    World::RunUpdates();
    Tween::UpdateAll();
    Wait::ResumeDue(Wait::Phase::Update);
    // Runs a second time for components created since the first pass, ahead of the end-of-frame
    // waits.
    World::RunFirstFrames();
    Wait::ResumeDue(Wait::Phase::EndOfFrame);
    World::DestroyDoomed();
    Preferences::Save();
    Log::Flush();
}

void Engine::SetPaused(bool isPaused) {
    // A repeated call with the same state ends here, so components hear only of real changes.
    if (std::exchange(m_isPaused, isPaused) == isPaused) return;
    Changes::Note();
    Application::SetInForeground(!isPaused);
    World::Broadcast(isPaused ? &Component::OnPause : &Component::OnResume);
    Preferences::Save();
}

}  // namespace Tandrel
