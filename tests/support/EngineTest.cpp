/*
 * Runs an engine frame by frame at a fixed 60 frames a second, has `m_stillFrames` check after
 * each one, and gathers the log for `WasLogged`.
 */
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Changes.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Template.h"

namespace Tandrel {
namespace {

constexpr double kFramesPerSecond = 60;

}  // namespace

void EngineTest::Start() {
    m_engine.emplace(Engine::Options{.application = {.dataFolder = m_dataFolder.Path()}});
    m_stillFrames.emplace();
    Log::Listen([this](Log::Level, std::string_view text) { m_log.emplace_back(text); });
}

// The data folder and `m_log` are kept, so saved files and earlier log lines carry over.
void EngineTest::Restart() {
    Quit();
    Start();
}

void EngineTest::Step(int frames) {
    // What the test did since its last step stands for game code, which would have run in a frame.
    Changes::Note();
    for (int i = 0; i < frames; ++i) {
        m_engine->RunFrame(1 / kFramesPerSecond);
        m_stillFrames->Check();
    }
}

// Rounds to whole frames: 0.5 s is 30 frames, and anything under half a frame is none.
void EngineTest::StepSeconds(double seconds) {
    Step(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

Ref<Object> EngineTest::Show(const std::string& markup) {
    return Template::Parse(markup, "test.xml").Instantiate();
}

bool EngineTest::WasLogged(const std::string& text) const {
    return std::ranges::any_of(m_log, [&](const std::string& line) { return Contains(line, text); });
}

}  // namespace Tandrel
