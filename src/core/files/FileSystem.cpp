/*
 * Reads scripts through a disk cache, looks covers up in memory, and runs asset downloads behind
 * loading jobs. A script goes from the data folder to the caller, or from the network to the
 * folder and then to the caller. Asset keys are cut at the fade-out word, all started, and then
 * followed together frame by frame. The list of download names is shared by these steps: it keeps
 * a bundle from getting a second job, and a failed download is taken off it.
 */
#include "core/files/FileSystem.h"

#include <algorithm>

#include "core/app/SceneController.h"
#include "core/app/StoryPlayer.h"
#include "core/content/BookId.h"
#include "core/files/AddressDeleteManager.h"
#include "core/files/BookCoverManager.h"
#include "core/files/DataFolder.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Wait.h"
#include "platform/Permissions.h"

namespace Tandrel::Files {
namespace {

/// The last word of a fade-out line, which is registered like a name.
constexpr std::string_view kFadeOutKey = "out";
constexpr auto kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr std::size_t kFragmentTail = 4;

/// Notes by which piece of its file's name a book's own bundle is found again when the book is cleared away.
void RecordFragment(const std::string& downloadName) {
    const App::StoryPlayer* player = App::StoryPlayer::Find();
    // Without a story player the book is unknown, and the name is still considered for recording.
    if (player && Content::IsBuiltInBook(player->bookId)) return;
    if (!Contains(downloadName, "Dependencies") || !Contains(downloadName, "[") || Contains(downloadName, "global")) {
        return;
    }
    // The fragment is the last underscore piece after the first bracket, less four characters:
    // "Dependencies[en_book7.abc" gives "book7.abc" and then "book7". The length check has to come
    // before the subtraction, which is unsigned and would wrap around for a shorter piece.
    std::string fragment = Split(Split(downloadName, '[')[1], '_').back();
    if (fragment.size() <= kFragmentTail) return;
    fragment.resize(fragment.size() - kFragmentTail);
    Log::Warning("Final Str : {}", fragment);
    AddressDeleteManager::instance->AddNewAddressRecordData(fragment);
}

// Gives the second piece between slashes: "book7/forest" gives "forest". A key without a slash
// gives an empty string and an error in the log.
std::string GlobalKey(const std::string& key) {
    const auto pieces = Split(key, '/');
    if (pieces.size() > 1) return pieces[1];
    Log::Error("globalKey {} Error: {}", key, "Index was outside the bounds of the key's pieces.");
    return {};
}

}  // namespace

// Load catches its own exceptions and gives an empty string, so a failed download reaches this
// function as empty text and not as an exception.
Task<std::optional<std::string>> FileSystem::LoadText(std::string url, std::string relativeFilePath) {
    Log::Info("doing load text job: {}", m_totalJobCount++);
    try {
        co_return ValidUtf8(co_await Load(url, relativeFilePath));
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    co_return std::nullopt;
}

// Nothing is downloaded or written here, so the answer depends on the cover manager having
// imported its bundle first.
Task<std::shared_ptr<const Sprite>> FileSystem::LoadSprite(std::string, std::string relativeFilePath) {
    Log::Info("doing load sprite job: {}", m_totalJobCount++);
    co_return BookCoverManager::instance->GetCoverSprite(relativeFilePath);
}

void FileSystem::Forget(std::string_view relativeFilePath) {
    std::error_code ignored;
    // A path outside the data folder is passed over here, where DataPath would throw. Removal
    // errors are dropped too, which lets the picture loader call this while it handles a failure.
    if (const auto path = Inside(Application::DataFolder(), relativeFilePath)) std::filesystem::remove(*path, ignored);
}

Task<std::string> FileSystem::Load(std::string url, std::string relativeFilePath) {
    try {
        const auto path = DataPath(relativeFilePath);
        Platform::Permissions& permissions = Platform::Permissions::Current();
        // The request is not awaited: reading goes on at once, whatever the answer will be.
        if (!permissions.IsGranted(kStoragePermission)) permissions.Request(kStoragePermission);
        if (auto bytes = Read(path)) {
            Log::Info("Found the text file in: {}", path.string());
            co_return std::move(*bytes);
        }
        std::string bytes = co_await DownloadFile(url, "Download progress");
        // Reached only with a non-empty reply, since DownloadFile throws otherwise. A failed
        // download therefore leaves no file behind, and the next call tries the network again.
        WriteWhole(path, bytes);
        co_return bytes;
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    co_return "";
}

Task<> FileSystem::DownloadRecords(Records records, std::vector<std::string> keys) {
    // Cuts from the first "out" to the end: "a", "out", "b" leaves just "a". Without that word,
    // find gives the end and nothing is removed.
    keys.erase(std::find(keys.begin(), keys.end(), kFadeOutKey), keys.end());
    if (keys.empty()) co_return;
    // The launch has fetched the catalogue, so this does not wait. Without one, every key would pass for unknown.
    co_await AssetDelivery::Initialize();

    // Every download is started before the first wait, so they run side by side.
    std::vector<Handle> handles;
    for (const std::string& key : keys) {
        if (auto handle = StartDownload(records, key)) handles.push_back(std::move(*handle));
    }
    co_await Follow(std::move(handles));
}

std::optional<FileSystem::Handle> FileSystem::StartDownload(const Records& records, const std::string& key) {
    auto download = AssetDelivery::DownloadDependencies(key);
    RecordFragment(download->name);
    // The name is known only once the download object exists, hence the check after the start. A
    // name already listed gets no second loading job.
    if (std::find(handlesName.begin(), handlesName.end(), download->name) != handlesName.end()) return std::nullopt;

    // An error present straight after the start is taken to mean that the key is unknown, and the
    // bare name is tried in its place.
    if (!download->error.empty()) {
        const std::string globalKey = GlobalKey(key);
        for (const auto& record : records) {
            // The records are shared with the caller, so whoever later loads the asset by its
            // record uses the key that was actually tried last.
            if (record->assetKey == key) record->assetKey = globalKey;
        }
        download = AssetDelivery::DownloadDependencies(globalKey);
        // When the bare name fails as well, the key is skipped: it gets no job and raises no
        // exception.
        if (!download->error.empty()) return std::nullopt;
    }
    handlesName.push_back(download->name);
    return Handle{App::SceneController::instance->StartNewLoadingJob(), download};
}

Task<> FileSystem::Follow(std::vector<Handle> handles) {
    std::string failure;
    while (!handles.empty()) {
        for (const auto& [jobId, download] : handles) {
            // Progress is passed on before finished downloads are dropped, so each job also
            // receives its final value.
            App::SceneController::instance->UpdateJobProgress(jobId, download->progress);
            if (download->error.empty()) continue;
            failure = download->error;
            // The next call has to follow it anew.
            std::erase(handlesName, download->name);
        }
        std::erase_if(handles, [](const Handle& handle) { return handle.download->IsDone(); });
        co_await NextFrame();
    }
    // Thrown only after the list has emptied, so one failure does not leave the other jobs without
    // updates. Of several failures, the last one noticed is reported.
    if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace Tandrel::Files
