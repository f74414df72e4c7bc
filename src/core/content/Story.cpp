/*
 * Reads a story's record and fills in its script from one of two sources. LoadPlots picks the file
 * cache or the packaged assets, and both ways end in SetScript, which parses the text. Errors are
 * caught and logged in the loader where they arise.
 */
#include "core/content/Story.h"

#include "core/files/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Resources.h"

namespace Tandrel::Content {

void Story::Read(const JsonReader& json) {
    Document::Read(json);
    json.Field("name", name);
    json.Field("status", status);
    json.Field("url", url);
    json.Field("plots", plots);
}

void Story::Dispose() {
    name.clear();
    status.clear();
    url.clear();
}

Task<> Story::LoadPlots(std::string bookId, int chapterIndex, bool isOnline) {
    if (isOnline) {
        co_await LoadCachedScript(fmt::format("books/{}/chapters/{}/{}.json", bookId, chapterIndex, _id));
    } else {
        // Chapter 0 has no script of its own and uses that of chapter 1, so both 0 and 1 read the
        // file 1.json in the book's folder.
        LoadPackagedScript(fmt::format("{}/{}", bookId, chapterIndex == 0 ? 1 : chapterIndex));
    }
}

Task<> Story::LoadCachedScript(std::string path) {
    try {
        const auto text = co_await Files::FileSystem::Instance()->LoadText(url, path);
        if (!text) {
            throw std::runtime_error(
                fmt::format("Story {} cound not be loaded or downloaded from link:\n{}", _id, url));
        }
        SetScript(*text);
        // Only a parsed script leaves here. Empty text, a failed load and a parse error all go on
        // to the end, where the cached file is dropped.
        if (plots) co_return;
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    // What is not a script must not stay in the cache, where every later start would find it.
    Files::FileSystem::Forget(path);
}

void Story::LoadPackagedScript(const std::string& path) {
    const std::string failure = path + " cound not be loaded";
    try {
        const auto text = Resources::Read(path + ".json");
        if (!text) throw std::runtime_error(failure);
        Log::Warning(*text);
        SetScript(*text);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        Log::Error(failure);
    }
}

// The text is parsed before plots is assigned, so a parse that throws leaves the earlier script in
// place, while empty text removes it.
void Story::SetScript(const std::string& text) {
    plots = text.empty() ? std::nullopt : JsonReader::ParseRecords<Plot>(text);
}

}  // namespace Tandrel::Content
