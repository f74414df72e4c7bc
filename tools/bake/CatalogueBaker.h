#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bake/BookBaker.h"
#include "bake/BookSource.h"

namespace Tandrel::Bake {

class OutputFolder;

/// Bakes every book, and what the server needs to offer them: documents, bundles and the two data bundles.
class CatalogueBaker {
public:
    CatalogueBaker(std::filesystem::path content, const AssetLibrary& library, OutputFolder& resources,
                   OutputFolder& served);

    /// Gives one warning for each thing that is named and does not exist.
    std::vector<std::string> Bake();

private:
    void BakeBooks();
    void AddCovers(const BookSource& book, const FileSet& served);
    void BakeRows(const nlohmann::json& catalogue);
    void BakeHashtags(const nlohmann::json& hashtags);
    void BakePacks(const nlohmann::json& packs);
    void PublishBundles();

    nlohmann::json Row(const nlohmann::json& row, std::size_t index);
    nlohmann::json BookIds(const nlohmann::json& folders);

    std::filesystem::path m_content;
    const AssetLibrary& m_library;
    OutputFolder& m_resources;
    OutputFolder& m_served;

    std::vector<BookSource> m_books;
    std::map<std::string, Bundle> m_bundles;
    nlohmann::json m_documents = nlohmann::json::object();
    nlohmann::json m_coverData = nlohmann::json::object();
    nlohmann::json m_miscData = nlohmann::json::object();
    FileSet m_coverFiles;
    FileSet m_miscFiles;
    std::vector<std::string> m_warnings;
};

}  // namespace Tandrel::Bake
