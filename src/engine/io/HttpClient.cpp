/*
 * Runs HTTP transfers side by side on libcurl's multi interface. Send wraps a request in a
 * Connection, which sets up an easy handle and adds it to the shared multi handle. Poll lets the
 * library work; meanwhile it calls Receive and ReceiveHeader, which collect the reply in the
 * Connection. For each transfer that has ended, Poll has Finish write the outcome into the
 * HttpTransfer that the caller holds, and then drops the Connection. Nothing moves between calls
 * to Poll or Wait, so one of them must be called regularly.
 */
#include "engine/io/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/io/Application.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Strings.h"

namespace Tandrel {

namespace {

constexpr long kConnectSeconds = 10;
constexpr long kSilenceSeconds = 30;
// About 24.8 days.
constexpr long kLongestConnectMilliseconds = std::numeric_limits<int>::max();
constexpr long kConnectionsPerHost = 8;
constexpr long kRedirects = 5;
constexpr long kBufferBytes = 512 * 1024;
constexpr long kFirstErrorStatus = 400;
constexpr auto kProtocols = "http,https";

void CheckAddress(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if ((!url.starts_with("http://") && !url.starts_with("https://")) || url.find('\0') != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        throw std::invalid_argument("Not an http or https address: " + url);
    }
}

std::string HeaderLine(const std::string& name, const std::string& value) {
    std::string line = name + ": " + value;
    // The value may be a secret, so the message leaves it out.
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw std::invalid_argument("The header " + name + " cannot be sent");
    }
    return line;
}

std::string HostsWithoutProxy() {
    const char* others = std::getenv("no_proxy");
    // Setting this option replaces what the library would take from no_proxy, so that value is
    // appended to the local hosts.
    return fmt::format("127.0.0.1,localhost,{}", others ? others : "");
}

}  // namespace

/// The library's handle of one transfer, with everything that the handle points to.
class HttpClient::Connection {
public:
    // The checks throw before the handle joins the multi handle, so a refused request leaves
    // nothing registered there.
    Connection(CURLM* multi, HttpRequest request) : m_multi(multi), m_request(std::move(request)) {
        CheckAddress(m_request.url);
        for (const auto& [name, value] : m_request.headers) {
            m_headers.reset(curl_slist_append(m_headers.release(), HeaderLine(name, value).c_str()));
        }
        SetRequest();
        SetLimits();
        curl_multi_add_handle(m_multi, Handle());
    }

    // The handle has to leave the multi handle before the members are destroyed, which cleans it
    // up. The HttpTransfer lives on for as long as a caller holds it.
    ~Connection() { curl_multi_remove_handle(m_multi, Handle()); }

    CURL* Handle() const { return m_handle.get(); }
    HttpTransferPtr Transfer() const { return m_transfer; }

    // Status, redirects and headers are filled in even when the transfer broke off, as far as they
    // are known. A 404 becomes a protocol error with its body; a 302 that was not followed is
    // below 400 and counts as a success.
    void Finish(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        m_transfer->status = static_cast<int>(status);
        long redirects = 0;
        curl_easy_getinfo(Handle(), CURLINFO_REDIRECT_COUNT, &redirects);
        m_transfer->redirects = static_cast<int>(redirects);
        m_transfer->headers = std::move(m_receivedHeaders);
        // When Receive stops a transfer, the library reports only a write error, so the flag
        // supplies the real reason.
        if (code != CURLE_OK) return Fail(m_tooLong ? "The reply is too long" : curl_easy_strerror(code));

        const bool isError = status >= kFirstErrorStatus;
        m_transfer->result = isError ? HttpTransfer::Result::ProtocolError : HttpTransfer::Result::Success;
        if (isError) m_transfer->error = fmt::format("HTTP status {}", status);
        m_transfer->body = std::move(m_received);
        m_transfer->progress = 1;
    }

    void Fail(std::string error) {
        m_transfer->result = HttpTransfer::Result::ConnectionError;
        m_transfer->error = std::move(error);
    }

private:
    void SetRequest() {
        curl_easy_setopt(Handle(), CURLOPT_URL, m_request.url.c_str());
        curl_easy_setopt(Handle(), CURLOPT_HTTPHEADER, m_headers.get());
        curl_easy_setopt(Handle(), CURLOPT_WRITEFUNCTION, &Connection::Receive);
        curl_easy_setopt(Handle(), CURLOPT_WRITEDATA, this);
        curl_easy_setopt(Handle(), CURLOPT_HEADERFUNCTION, &Connection::ReceiveHeader);
        curl_easy_setopt(Handle(), CURLOPT_HEADERDATA, this);
        if (m_request.method == "GET") {
            // The library keeps the Authorization header from any other host.
            curl_easy_setopt(Handle(), CURLOPT_FOLLOWLOCATION, m_request.followRedirects ? 1L : 0L);
            return;
        }
        // This changes only the method's name; the POSTFIELDS option is what makes the library
        // send a body. Redirects stay off for these methods, so a redirect is their reply.
        curl_easy_setopt(Handle(), CURLOPT_CUSTOMREQUEST, m_request.method.c_str());
        curl_easy_setopt(Handle(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
        // The library does not copy these bytes, so m_request must keep them until the transfer
        // ends. The size set above lets them contain null characters.
        curl_easy_setopt(Handle(), CURLOPT_POSTFIELDS, m_request.body.data());
    }

    void SetLimits() {
        curl_easy_setopt(Handle(), CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(Handle(), CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(Handle(), CURLOPT_MAXREDIRS, kRedirects);
        curl_easy_setopt(Handle(), CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        curl_easy_setopt(Handle(), CURLOPT_BUFFERSIZE, kBufferBytes);
        curl_easy_setopt(Handle(), CURLOPT_NOSIGNAL, 1L);
        if (m_request.hasOwnDeadline) {
            // No limit at all would be the library's own default one for connecting.
            curl_easy_setopt(Handle(), CURLOPT_CONNECTTIMEOUT_MS, kLongestConnectMilliseconds);
            return;
        }
        curl_easy_setopt(Handle(), CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        // Less than one byte a second for 30 seconds ends the transfer. A slow download that keeps
        // moving may take as long as it needs.
        curl_easy_setopt(Handle(), CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(Handle(), CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
    }

    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* connection) {
        auto& self = *static_cast<Connection*>(connection);
        self.m_tooLong = self.m_received.size() + count > self.m_request.replyLimit;
        // Returning anything but the count makes the library abort. A reply of exactly replyLimit
        // bytes still passes.
        if (self.m_tooLong) return 0;
        self.m_received.append(bytes, count);

        curl_off_t length = 0;
        curl_easy_getinfo(self.Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The length is -1 when unknown. Progress can reach 1 here while the result is still
        // InProgress, so only IsDone tells the end.
        if (length > 0) self.m_transfer->progress = static_cast<float>(self.m_received.size()) / length;
        return count;
    }

    /// Each reply on the way, a redirect or an interim one, begins with its status line.
    static std::size_t ReceiveHeader(char* bytes, std::size_t, std::size_t count, void* connection) {
        auto& headers = static_cast<Connection*>(connection)->m_receivedHeaders;
        const std::string_view line(bytes, count);
        if (line.starts_with("HTTP/")) headers.clear();
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return count;
        constexpr std::string_view kBlanks = " \t\r\n";
        std::string value(line.substr(colon + 1));
        value.erase(0, value.find_first_not_of(kBlanks));
        // For a blank value the first erase leaves nothing, and npos + 1 is then 0, so this one is
        // harmless.
        value.erase(value.find_last_not_of(kBlanks) + 1);
        // When a name is repeated within one reply, the last value wins.
        headers[ToLower(std::string(line.substr(0, colon)))] = std::move(value);
        return count;
    }

    CURLM* m_multi;
    HttpRequest m_request;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr, &curl_slist_free_all};
    // Declared after the request and the header list that it points to, so it is cleaned up before
    // they go.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_handle{curl_easy_init(), &curl_easy_cleanup};
    std::shared_ptr<HttpTransfer> m_transfer = std::make_shared<HttpTransfer>();
    std::string m_received;
    std::map<std::string, std::string> m_receivedHeaders;
    bool m_tooLong = false;
};

HttpClient& HttpClient::Current() {
    static RunLocal<HttpClient> client;
    return *client;
}

HttpClient::HttpClient() : m_multi(nullptr, [](void* multi) { curl_multi_cleanup(multi); }) {
    [[maybe_unused]] static const CURLcode ready = curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi.reset(curl_multi_init());
    // Further transfers to the same host wait inside the library and still count as in flight.
    curl_multi_setopt(m_multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    curl_multi_setopt(m_multi.get(), CURLMOPT_MAXCONNECTS, 2 * kConnectionsPerHost);
}

// Connection is complete here, as destroying the map requires. The map is declared after m_multi
// and so goes first, while its connections can still leave the multi handle.
HttpClient::~HttpClient() = default;

HttpTransferPtr HttpClient::Send(HttpRequest request) {
    auto connection = std::make_unique<Connection>(m_multi.get(), std::move(request));
    HttpTransferPtr transfer = connection->Transfer();
    // std::move is only a cast, so Handle() can still be read in the same call.
    m_connections.emplace(connection->Handle(), std::move(connection));
    return transfer;
}

void HttpClient::Cancel(const HttpTransferPtr& transfer) {
    const auto connection = std::find_if(m_connections.begin(), m_connections.end(),
                                         [&](const auto& entry) { return entry.second->Transfer() == transfer; });
    // A transfer that has ended has no entry any more, so its outcome stays as it is.
    if (connection == m_connections.end()) return;
    connection->second->Fail("The request was cancelled");
    m_connections.erase(connection);
}

void HttpClient::Poll() {
    if (m_connections.empty()) return;
    // Replies resume whoever waits for them, and a download may show how far it has come.
    Changes::Note();
    if (!Application::IsNetworkReachable()) {
        for (const auto& [handle, connection] : m_connections) connection->Fail("The network is unreachable");
        return m_connections.clear();
    }
    int count = 0;
    curl_multi_perform(m_multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &count)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto connection = m_connections.find(message->easy_handle);
        // The result is read before the erase, since removing the handle makes the message
        // invalid.
        connection->second->Finish(message->data.result);
        m_connections.erase(connection);
    }
}

void HttpClient::Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (Poll(); !m_connections.empty(); Poll()) {
        // Rounding up turns 0.4 ms into 1; rounding down would give 0 and end the wait early. With
        // a limit of 0 there is one Poll and no waiting.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        curl_multi_poll(m_multi.get(), nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
}

std::string HttpClient::Escape(std::string_view text) {
    // For length 0 the library would measure the text with strlen, and an empty view may hold a
    // null pointer.
    if (text.empty()) return {};
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    return escaped.get();
}

}  // namespace Tandrel
