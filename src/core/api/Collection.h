#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/api/ApiHandler.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Api {

/// The documents of one kind at one path of the server. Make it with `std::make_shared`, so that a fetch keeps it alive
/// when the view that owns it has gone.
template <class TDocument>
class Collection : public std::enable_shared_from_this<Collection<TDocument>> {
public:
    explicit Collection(std::string apiUrl) : m_apiUrl(std::move(apiUrl)) {}
    virtual ~Collection() = default;

    /// Replaces `documents`, with the named related records expanded. Returns at once while another fetch runs.
    Task<> Fetch(std::vector<std::string> populates = {}) {
        if (Trim(m_apiUrl).empty()) throw std::runtime_error("Server URL cannot be empty or with space.");
        if (m_isFetching) co_return;

        m_isFetching = true;
        const Finally done([this] { m_isFetching = false; });
        if (documents) documents->clear();
        for (std::string& name : populates) name.insert(0, "populates[]=");
        documents = co_await SendFetchRequest(populates);
    }

    virtual void Dispose() {
        if (!documents) return;
        for (const auto& document : *documents) document->Dispose();
        documents.reset();
    }

    bool isFetching() const { return m_isFetching; }

    /// Nothing after a fetch that got no reply, and after `Dispose`.
    std::optional<List<TDocument>> documents = List<TDocument>();

protected:
    using Reply = Task<std::optional<List<TDocument>>>;

    virtual Reply SendFetchRequest(const Params& populates) = 0;

    ApiHandler m_api() const { return ApiHandler(m_apiUrl); }

private:
    std::string m_apiUrl;
    bool m_isFetching = false;
};

}  // namespace Tandrel::Api
