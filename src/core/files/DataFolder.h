#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/runtime/Task.h"

/// What the caches of scripts and pictures share.
namespace Tandrel::Files {

/// A path below the persistent data folder. Throws for one that would leave the folder, or is the folder itself.
std::filesystem::path DataPath(std::string_view relativePath);

/// The bytes behind a link. Fails for a blank link, a failed request, an error status and an empty reply.
/// `progressLabel` starts the log line that says how far the download came.
Task<std::string> DownloadFile(std::string url, std::string progressLabel);

}  // namespace Tandrel::Files
