/*
 * Answers GET requests from baked files and from a tree of JSON documents held in memory. Get
 * sends a path either to GetFile or to GetDocuments, whose copy Expand then completes with
 * populated fields and full links. PutDocument and PutFile change only what is in memory. One
 * mutex guards the documents and the added files: File takes it itself, while the document helpers
 * count on Get to hold it.
 */
#include "server/ServedContent.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Tandrel::Server {

using nlohmann::json;

namespace {

const std::set<std::string> kFileFolders = {"bundles", "covers", "scripts"};
const std::set<std::string> kListedCollections = {"banners", "bookshelves", "librarys"};
// From a field that a request may populate to the collection in which its id is looked up.
const std::map<std::string, std::string> kCollectionOfField = {{"category", "categories"}, {"status", "statuses"}};

bool IsPlainName(const std::string& piece) {
    return !piece.empty() && !piece.starts_with('.') && piece.find('\0') == std::string::npos;
}

bool IsRelativeLink(const std::string& field, const json& value) {
    if ((field != "url" && !field.ends_with("Url")) || !value.is_string()) return false;
    const auto& link = value.get_ref<const std::string&>();
    // "covers/7.jpg" gives "covers" and counts, while a link that starts with "http:" does not, so
    // a full link is never prefixed again.
    return kFileFolders.contains(link.substr(0, link.find('/')));
}

std::string ContentType(const std::string& path) {
    if (path.ends_with(".json")) return "application/json";
    return path.ends_with(".jpg") ? "image/jpeg" : "application/octet-stream";
}

}  // namespace

ServedContent::ServedContent(std::filesystem::path folder, std::string baseUrl)
    : m_folder(std::move(folder)), m_baseUrl(std::move(baseUrl)) {
    // Read here so that a folder without content, or with malformed JSON, fails at the start and
    // not at the first request.
    const auto documents = File("documents.json");
    if (!documents) throw std::runtime_error(m_folder.string() + " holds no baked content");
    m_documents = std::make_unique<json>(json::parse(*documents));
}

ServedContent::~ServedContent() = default;

Reply ServedContent::Get(const Request& request) const {
    const auto& path = request.path;
    if (path.empty() || !std::all_of(path.begin(), path.end(), IsPlainName)) throw Refusal{kNotFound};
    if (path.size() == 1 && path[0] == "remote-config") return GetFile("remote-config.json");
    // A folder's bare name, such as "covers", comes here too and ends as not found, because File
    // gives nothing for a folder.
    if (kFileFolders.contains(path[0])) return GetFile(fmt::format("{}", fmt::join(path, "/")));

    const std::scoped_lock lock(m_mutex);
    // A copy, so that expanding it leaves ids and relative links in the stored documents as they
    // were.
    json documents = GetDocuments(path);
    Expand(documents, request.populates);
    return {.body = documents.dump()};
}

void ServedContent::PutDocument(const std::string& collection, const json& document) {
    const std::scoped_lock lock(m_mutex);
    // A new collection starts as null, which has nothing to search and becomes an array at the
    // first push_back.
    json& documents = (*m_documents)[collection];
    const auto old = std::find_if(documents.begin(), documents.end(),
                                  [&](const json& other) { return other.at("_id") == document.at("_id"); });
    if (old != documents.end()) {
        *old = document;
    } else {
        documents.push_back(document);
    }
}

void ServedContent::PutFile(const std::string& path, std::string bytes) {
    const std::scoped_lock lock(m_mutex);
    // The key is matched as text with the path asked for, so it must have the form "covers/7.jpg".
    // It then hides a baked file of that path.
    m_files[path] = std::move(bytes);
}

std::optional<std::string> ServedContent::File(const std::string& path) const {
    {
        // Held only for the map, so that reading from disk does not keep other requests waiting.
        const std::scoped_lock lock(m_mutex);
        if (const auto file = m_files.find(path); file != m_files.end()) return file->second;
    }
    const std::filesystem::path file = m_folder / path;
    std::error_code error;
    // A failure other than a missing path gives neither of the types tested below, and goes on to
    // file_size, which reports it.
    const auto status = std::filesystem::status(file, error);
    // A folder, or anything else but a file, is as much nothing to serve as a path that leads nowhere.
    if (status.type() == std::filesystem::file_type::not_found || (!error && !is_regular_file(status))) {
        return std::nullopt;
    }
    // A file that is there and cannot be read, for want of a file descriptor say, is a failure of the server itself.
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw std::runtime_error(fmt::format("cannot read {}: {}", file.string(), error.message()));
    std::string bytes(size, '\0');
    // A read that comes up short sets the fail bit, so a file that shrank since its size was taken
    // throws instead of being served padded with zeros.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error(fmt::format("cannot read {}: {}", file.string(), std::strerror(errno)));
    }
    return bytes;
}

Reply ServedContent::GetFile(const std::string& path) const {
    auto bytes = File(path);
    if (!bytes) throw Refusal{kNotFound};
    return {.body = std::move(*bytes), .contentType = ContentType(path)};
}

json ServedContent::GetDocuments(const std::vector<std::string>& path) const {
    // A listed collection that the content lacks is an empty list, not a 404.
    if (path.size() == 1 && kListedCollections.contains(path[0])) return m_documents->value(path[0], json::array());
    if (path.size() > 1 && path[0] == "books") return GetOfBook(path);
    throw Refusal{kNotFound};
}

json ServedContent::GetOfBook(const std::vector<std::string>& path) const {
    const json& book = Find("books", path[1]);
    if (path.size() == 2) return book;
    if (path[2] != "chapters" && path[2] != "hashtags") throw Refusal{kNotFound};

    // The book holds only ids. No list gives an empty array, but a single id without its document
    // turns the whole request down, since Find throws.
    json related = FindAll(path[2], book.value(path[2], json::array()));
    if (path.size() == 3) return related;
    for (const json& chapter : related) {
        // The index is compared as JSON text: the number 3 matches "3", but not "03". Hashtags
        // have no deeper paths, so they run through to the 404.
        if (path[2] != "chapters" || chapter.at("index").dump() != path[3]) continue;
        if (path.size() == 4) return chapter;
        if (path.size() == 5 && path[4] == "stories") return chapter.at("story");
    }
    throw Refusal{kNotFound};
}

const json& ServedContent::Find(const std::string& collection, const json& id) const {
    if (const auto documents = m_documents->find(collection); documents != m_documents->end()) {
        for (const json& document : *documents) {
            // The result refers into the stored tree, so it is good only while the mutex is held:
            // a later push_back may move the documents.
            if (document.at("_id") == id) return document;
        }
    }
    throw Refusal{kNotFound};
}

json ServedContent::FindAll(const std::string& collection, const json& ids) const {
    json documents = json::array();
    for (const json& id : ids) documents.push_back(Find(collection, id));
    return documents;
}

void ServedContent::Expand(json& value, const std::vector<std::string>& populates) const {
    if (value.is_array()) {
        for (json& document : value) Expand(document, populates);
    }
    if (!value.is_object()) return;

    for (const auto& field : populates) {
        const auto collection = kCollectionOfField.find(field);
        // A field that is missing, or is not a string id, is left alone.
        if (collection == kCollectionOfField.end() || !value.value(field, json()).is_string()) continue;
        value[field] = Find(collection->second, value[field]);
    }
    for (const auto& [field, member] : value.items()) {
        if (IsRelativeLink(field, member)) member = m_baseUrl + "/" + member.get<std::string>();
        // Nested values get their links completed but nothing populated: a book's category becomes
        // a document, while a status id inside that category stays an id. This loop runs after the
        // populating, so links in the documents just put in are completed too.
        Expand(member, {});
    }
}

}  // namespace Tandrel::Server
