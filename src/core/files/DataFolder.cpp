/*
 * Guards the paths and fetches the bytes for the file caches. Both functions report trouble by
 * throwing, so a caller that gets a value can use it without a further check, and the loaders
 * catch what is thrown.
 */
#include "core/files/DataFolder.h"

#include "core/api/WebRequestAwaiter.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Files {

std::filesystem::path DataPath(std::string_view relativePath) {
    const auto path = Inside(Application::DataFolder(), relativePath);
    if (!path)
        throw std::runtime_error(fmt::format("Refused a path that is not inside the data folder: {}", relativePath));
    return *path;
}

Task<std::string> DownloadFile(std::string url, std::string progressLabel) {
    // The link is checked before a request is made, so a blank one costs no network traffic.
    if (Trim(url).empty()) throw std::runtime_error("Download link is blank or with white space: " + url);
    Log::Info("File could not be found, downloading it from: {}", url);
    const HttpTransferPtr request = HttpClient::Current().Send({.url = url});
    co_await Api::WebRequestAwaiter(request);
    co_await NextFrame();

    Log::Info("{}: {:g}%", progressLabel, request->progress * 100);
    if (!request->error.empty()) throw std::runtime_error("Error occurred while downloading story: " + request->error);
    // An empty reply counts as a failure, which keeps callers from storing an empty file as a
    // cached copy.
    if (request->body.empty()) throw std::runtime_error("Error occurred after download the story: empty return.");
    co_return request->body;
}

}  // namespace Tandrel::Files
