#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/Bundle.h"
#include "bake/ScriptAssets.h"

namespace Tandrel::Bake {

class AssetLibrary;
struct BookSource;

/// What one book comes to. A built-in book goes into `resources`, and any other into `served` and `bundles`.
struct BakedBook {
    FileSet resources;
    FileSet served;
    std::vector<Bundle> bundles;
    /// One line for each asset that the book names and the content lacks.
    std::vector<std::string> warnings;
};

/// Bakes one book with exactly the assets that its scripts name.
class BookBaker {
public:
    static BakedBook Bake(const BookSource& book, const AssetLibrary& library);

private:
    BookBaker(const BookSource& book, const AssetLibrary& library);

    void BakeBuiltIn();
    void BakeServed();
    void BakeCastBundle();
    void BakeSceneryBundle();
    void BakeSoundBundles();
    void CheckNames();

    FileSet Covers(const std::string& folder);
    FileSet Icon(const std::string& icon, const std::string& path) const;
    /// Passes the files of an asset through, with a warning when there are none.
    FileSet Expect(std::string_view kind, std::string_view name, FileSet files);
    void WarnOfMissing(std::string_view kind, std::string_view name);

    const BookSource& m_book;
    const AssetLibrary& m_library;
    ScriptAssets m_assets;
    BakedBook m_baked;
};

}  // namespace Tandrel::Bake
