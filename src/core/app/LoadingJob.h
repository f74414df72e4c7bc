#pragma once

#include "core/app/SceneController.h"
#include "engine/runtime/Coroutine.h"

namespace Tandrel::App {

/// A loading job that is open for as long as this lives, so that no way out of a flow leaves the loading screen up.
class LoadingJob {
public:
    void Report(float progress) const { SceneController::instance->UpdateJobProgress(m_id, progress); }

private:
    int m_id = SceneController::instance->StartNewLoadingJob();
    Finally m_close{[this] { Report(1); }};
};

}  // namespace Tandrel::App
