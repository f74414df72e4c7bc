#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/api/Document.h"
#include "core/content/Plot.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Content {

/// A chapter's story: the link of its script and, once it is loaded, the script. Hold it in a `std::shared_ptr`.
class Story : public Api::Document, public std::enable_shared_from_this<Story> {
public:
    void Read(const JsonReader& json);
    void Dispose() override;

    /// Fills `plots` from the file cache, or for a built-in book from the packaged script. It never fails: a failure is
    /// logged, and leaves no script in `plots`, or the earlier one.
    Task<> LoadPlots(std::string bookId, int chapterIndex, bool isOnline);

    std::string name;
    std::string status;
    std::string url;
    std::optional<std::vector<Plot>> plots;

private:
    Task<> LoadCachedScript(std::string path);
    void LoadPackagedScript(const std::string& path);
    void SetScript(const std::string& text);
};

}  // namespace Tandrel::Content
