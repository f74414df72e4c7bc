#pragma once

#include <functional>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Files {

/// One of the two bundles without which the home screen cannot be shown, with its manager's wording for the log.
struct LaunchBundle {
    std::string key;
    /// As in "Start download misc assets".
    std::string subject;
    std::string sizeError;
    /// Stands before the size in the log; empty when the size is not logged.
    std::string sizeLabel;
    std::function<void(float)> reportProgress;
    /// Gives false when the bundle's data cannot be loaded.
    std::function<Task<bool>()> load;
};

/// Waits for a connection, then downloads and loads the bundle. When that fails, it shows the no-internet pop-up and
/// begins again once that is answered, so that the launch always has a way on.
Routine DownloadLaunchBundle(LaunchBundle bundle);

}  // namespace Tandrel::Files
