#include "core/api/ApiHandler.h"

#include <cmath>
#include <cstdlib>

#include <execinfo.h>

#include "core/account/StoredIdentity.h"
#include "core/api/WebRequestAwaiter.h"
#include "core/app/Config.h"
#include "engine/io/Application.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

namespace Tandrel::Api {
namespace {

constexpr int kAttempts = 3;
constexpr double kMillisecondsPerSecond = 1000;
constexpr std::size_t kIdempotencyKeyBytes = 16;
constexpr std::string_view kUsers = "users/";

std::string Query(const Params& param) {
    std::string query = param.empty() ? "" : "?";
    for (std::size_t i = 0; i < param.size(); ++i) {
        if (param[i].empty()) continue;
        query += param[i];
        if (i + 1 < param.size()) query += '&';
    }
    return query;
}

bool NeedsToken(const std::string& urlDomain, const std::string& endPoint) {
    return endPoint.starts_with(kUsers) && endPoint.size() > kUsers.size() && urlDomain == App::Config::ServerUrl();
}

/// Whether the reply is still arriving, or was cut off on its way.
bool IsReplyIncomplete(const HttpTransfer& request) {
    const bool wasCutShort = request.status != 0 && request.result == HttpTransfer::Result::ConnectionError;
    return !request.IsDone() || wasCutShort;
}

std::string CallStack() {
    constexpr int kMostFrames = 32;
    void* frames[kMostFrames];
    const int count = backtrace(frames, kMostFrames);
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    std::string stack;
    for (int frame = 0; names && frame < count; ++frame) stack += fmt::format("\n  at {}", names.get()[frame]);
    return stack;
}

/// One attempt: the reply's text, or nothing after a failure, which is logged. `heardStatus` gets the status of a
/// whole reply.
Task<std::optional<std::string>> MakeRequest(HttpTransferPtr request, float requestCompletionInterval,
                                             std::shared_ptr<int> heardStatus) {
    *heardStatus = 0;
    co_await WebRequestAwaiter(request);
    // The request is done, so a reply can only be incomplete here when it was cut off on its way, which is an error.
    while (IsReplyIncomplete(*request)) {
        if (ApiHandler::isError(*request)) {
            Log::Write(Log::Level::Exception, request->error + CallStack());
            co_return std::nullopt;
        }
        Log::Info("No yet done.");
        co_await RealSeconds(std::nearbyint(requestCompletionInterval * kMillisecondsPerSecond) /
                             kMillisecondsPerSecond);
    }
    *heardStatus = request->status;
    if (!request->body.empty()) co_return request->body;
    Log::Write(Log::Level::Exception, "Returned data is empty.");
    co_return std::nullopt;
}

Task<std::optional<std::string>> MakeAttempts(HttpRequest request, float requestCompletionInterval,
                                              std::shared_ptr<int> heardStatus) {
    if (!heardStatus) heardStatus = std::make_shared<int>();
    try {
        for (int webRequestRetry = 0; webRequestRetry < kAttempts; ++webRequestRetry) {
            if (webRequestRetry > 0) Log::Info("Retry web request");
            const HttpTransferPtr attempt = HttpClient::Current().Send(request);
            Log::Info("Sending a {} request to {}", request.method, request.url);
            if (auto text = co_await MakeRequest(attempt, requestCompletionInterval, heardStatus)) co_return text;
        }
    } catch (const std::invalid_argument& rejected) {
        Log::Exception(rejected);
    }
    co_return std::nullopt;
}

Task<std::optional<std::string>> RefuseWithoutDomain() {
    Log::Error("Must set urlDomain before use.\nUsage: ApiHandler::Configured(), or ApiHandler(\"https://host\")");
    co_return std::nullopt;
}

Task<std::string> WriteHtml(Task<std::optional<std::string>> reply) {
    const std::string path = Application::DataFolder() + "/temp.html";
    Files::WriteWhole(path, (co_await reply).value_or(""));
    Log::Info("Html has been written to {}", path);
    co_return path;
}

}  // namespace

std::string ApiHandler::NewIdempotencyKey() {
    return Crypto::RandomHex(kIdempotencyKeyBytes);
}

ApiHandler ApiHandler::Configured() {
    return ApiHandler(App::Config::ServerUrl());
}

ApiHandler& ApiHandler::HearStatus(std::shared_ptr<int> status) {
    m_heardStatus = std::move(status);
    return *this;
}

bool ApiHandler::IsRefusal(int status) {
    constexpr int kFirstClientError = 400;
    constexpr int kFirstServerError = 500;
    constexpr int kTimeout = 408;
    constexpr int kTooMany = 429;
    return status >= kFirstClientError && status < kFirstServerError && status != kTimeout && status != kTooMany;
}

ApiHandler& ApiHandler::AddHeader(const std::string& key, const std::string& value) {
    if (!m_headers.emplace(key, value).second) throw std::invalid_argument("The header " + key + " was already added");
    return *this;
}

Task<std::string> ApiHandler::GetHtml(const std::string& endPoint, const Params& param) {
    return WriteHtml(Get(endPoint, param));
}

bool ApiHandler::isError(const HttpTransfer& request) {
    constexpr std::string_view kResultNames[] = {"InProgress", "Success", "ConnectionError", "ProtocolError"};
    Log::Error(kResultNames[static_cast<int>(request.result)]);
    return !request.error.empty();
}

ApiHandler::Reply ApiHandler::Get(const std::string& endPoint, const Params& param) {
    return Send(endPoint, param, {});
}

ApiHandler::Reply ApiHandler::UpdateResources(const std::string& endPoint, std::string body, std::string method,
                                              const Params& param) {
    m_headers.try_emplace("Content-Type", "application/json");
    if (!body.empty()) m_headers.try_emplace(kIdempotencyKey, NewIdempotencyKey());
    return Send(endPoint, param, {.method = std::move(method), .body = std::move(body)});
}

ApiHandler::Reply ApiHandler::Send(const std::string& endPoint, const Params& param, HttpRequest request) {
    request.headers = std::exchange(m_headers, {});
    std::shared_ptr<int> heardStatus = std::exchange(m_heardStatus, {});
    if (heardStatus) *heardStatus = 0;
    if (urlDomain.empty()) return RefuseWithoutDomain();

    request.url = urlDomain + "/" + endPoint + Query(param);
    if (NeedsToken(urlDomain, endPoint)) {
        const std::string token = Account::StoredIdentity::Token();
        if (!token.empty()) request.headers.try_emplace("Authorization", "Bearer " + token);
    }
    return MakeAttempts(std::move(request), requestCompletionInterval, std::move(heardStatus));
}

}  // namespace Tandrel::Api
