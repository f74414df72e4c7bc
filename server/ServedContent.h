#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "server/Message.h"

namespace Tandrel::Server {

/// The public side of the server: the catalogue's documents and the files of the baked `served` folder. Safe to use
/// from any thread.
class ServedContent {
public:
    /// Links in documents are relative to the served folder; replies put `baseUrl` before them.
    ServedContent(std::filesystem::path folder, std::string baseUrl);
    ~ServedContent();

    Reply Get(const Request& request) const;

    /// Adds a document to a collection ("books", "chapters", "bookshelves", ...), in place of one with the same `_id`.
    void PutDocument(const std::string& collection, const nlohmann::json& document);
    /// Serves these bytes in place of the folder's file, which stays as it is.
    void PutFile(const std::string& path, std::string bytes);
    /// Nothing when there is no such file; throws when it is there and cannot be read.
    std::optional<std::string> File(const std::string& path) const;

private:
    Reply GetFile(const std::string& path) const;
    nlohmann::json GetDocuments(const std::vector<std::string>& path) const;
    nlohmann::json GetOfBook(const std::vector<std::string>& path) const;
    const nlohmann::json& Find(const std::string& collection, const nlohmann::json& id) const;
    nlohmann::json FindAll(const std::string& collection, const nlohmann::json& ids) const;
    void Expand(nlohmann::json& value, const std::vector<std::string>& populates) const;

    std::filesystem::path m_folder;
    std::string m_baseUrl;
    mutable std::mutex m_mutex;
    std::unique_ptr<nlohmann::json> m_documents;
    std::map<std::string, std::string> m_files;
};

}  // namespace Tandrel::Server
