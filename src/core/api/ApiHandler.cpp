/*
 * Sends the calls and judges their replies. Send gathers the address, headers, token and deadline
 * into one Attempts value and clears what was set for the next call; MakeAttempts then repeats
 * MakeRequest with that value until one gives text, the attempts run out or the deadline passes.
 * These coroutines work on their own copies and not on the handler, which is why it may be gone
 * before they end. What a whole reply said goes into the shared Heard, from which Read later
 * decides whether it counts as an answer of the server.
 */
#include "core/api/ApiHandler.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <execinfo.h>

#include "core/account/StoredIdentity.h"
#include "core/api/WebRequestAwaiter.h"
#include "core/app/Config.h"
#include "engine/io/Application.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Api {
namespace {

constexpr int kAttempts = 3;
constexpr double kMillisecondsPerSecond = 1000;
constexpr std::size_t kIdempotencyKeyBytes = 16;
constexpr std::string_view kUsers = "users/";
constexpr int kFirstSuccess = 200;
constexpr int kLastSuccess = 299;

// The separator matters: "users", "users/42" and "users?x=1" match, while "usersettings" does not.
bool IsAccount(const std::string& endPoint) {
    return endPoint == "users" || endPoint.starts_with("users/") || endPoint.starts_with("users?");
}

// Gives "" for no parameters, and "?a=1&b=2" for {"a=1", "b=2"}.
std::string Query(const Params& param) {
    std::string query = param.empty() ? "" : "?";
    for (std::size_t i = 0; i < param.size(); ++i) {
        if (param[i].empty()) continue;
        query += param[i];
        if (i + 1 < param.size()) query += '&';
    }
    return query;
}

// "users/42" qualifies, but "users" and "users/" name no player and go without a token. The domain
// must equal the configured one exactly, so a client of another host does not send the token
// there.
bool NeedsToken(const std::string& urlDomain, const std::string& endPoint) {
    return endPoint.starts_with(kUsers) && endPoint.size() > kUsers.size() && urlDomain == App::Config::ServerUrl();
}

/// Whether the reply is still arriving, or was cut off on its way.
bool IsReplyIncomplete(const HttpTransfer& request) {
    // A status with a connection error means that the headers came and the rest did not. Status 0
    // means that no reply began; such a request counts as complete here and fails later, by its
    // status or its empty body.
    const bool wasCutShort = request.status != 0 && request.result == HttpTransfer::Result::ConnectionError;
    return !request.IsDone() || wasCutShort;
}

std::string CallStack() {
    constexpr int kMostFrames = 32;
    void* frames[kMostFrames];
    const int count = backtrace(frames, kMostFrames);
    // backtrace_symbols allocates a single block for all the names, so one free releases it. It
    // gives null on failure, and the stack is then empty.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    std::string stack;
    for (int frame = 0; names && frame < count; ++frame) stack += fmt::format("\n  at {}", names.get()[frame]);
    return stack;
}

/// How one call is sent and heard, the same for each of its attempts.
struct Attempts {
    // Sent unchanged by each attempt, so a retry carries the same idempotency key as the first
    // try.
    HttpRequest request;
    float requestCompletionInterval;
    std::shared_ptr<ApiHandler::Heard> heard;
    /// Only a reply with a 2xx status is one.
    bool isAccount;
    bool isConfigured;
    // Infinity when the caller set none, so that IsPastDeadline stays false.
    double deadline;
};

bool IsPastDeadline(const Attempts& call) {
    return Clock::RealTime() >= call.deadline;
}

// Grows in two places that cannot both count one reply: Hear counts marked refusals, whose status
// is not 2xx, and ApiHandler::Read counts records read from 2xx replies.
RunLocal<int> ourAnswers{0};

void Hear(const Attempts& call, const HttpTransfer& reply) {
    const auto mark = reply.headers.find(ToLower(ApiHandler::kRefusalHeader));
    call.heard->status = reply.status;
    call.heard->refusal = mark == reply.headers.end() ? "" : mark->second;
    call.heard->isDirect = call.isConfigured && reply.redirects == 0;
    const bool isSuccess = reply.status >= kFirstSuccess && reply.status <= kLastSuccess;
    if (call.heard->isDirect && !isSuccess && !call.heard->refusal.empty()) ++*ourAnswers;
}

/// One attempt: the reply's text, or nothing after a failure, which is logged.
Task<std::optional<std::string>> MakeRequest(HttpTransferPtr request, Attempts call) {
    *call.heard = {};
    co_await WebRequestAwaiter(request, call.deadline);
    // The wait ended at the deadline with the transfer still running. Heard keeps status 0, since
    // Hear is not reached.
    if (!request->IsDone()) {
        HttpClient::Current().Cancel(request);
        Log::Write(Log::Level::Exception, "No reply came in time, so the request was cancelled");
        co_return std::nullopt;
    }
    // The request is done, so a reply can only be incomplete here when it was cut off on its way, which is an error.
    while (IsReplyIncomplete(*request)) {
        if (ApiHandler::isError(*request)) {
            Log::Write(Log::Level::Exception, request->error + CallStack());
            co_return std::nullopt;
        }
        Log::Info("No yet done.");
        // Rounds the interval to whole milliseconds: 0.2504 s becomes 250 ms and so 0.25 s.
        co_await RealSeconds(std::nearbyint(call.requestCompletionInterval * kMillisecondsPerSecond) /
                             kMillisecondsPerSecond);
    }
    // Comes before the status check below, so that a refusal is recorded although the attempt then
    // fails.
    Hear(call, *request);
    if (call.isAccount && (request->status < kFirstSuccess || request->status > kLastSuccess)) {
        Log::Write(Log::Level::Exception, fmt::format("The account's reply has the status {}", request->status));
        co_return std::nullopt;
    }
    // A reply without a body fails the attempt even when its status is 2xx, and so leads to a
    // retry.
    if (!request->body.empty()) co_return request->body;
    Log::Write(Log::Level::Exception, "Returned data is empty.");
    co_return std::nullopt;
}

Task<std::optional<std::string>> MakeAttempts(Attempts call) {
    try {
        // The deadline is also checked before the first attempt: a call that starts too late sends
        // nothing. Retries follow at once, without a pause.
        for (int webRequestRetry = 0; webRequestRetry < kAttempts && !IsPastDeadline(call); ++webRequestRetry) {
            if (webRequestRetry > 0) Log::Info("Retry web request");
            const HttpTransferPtr attempt = HttpClient::Current().Send(call.request);
            Log::Info("Sending a {} request to {}", call.request.method, call.request.url);
            if (auto text = co_await MakeRequest(attempt, call)) co_return text;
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

// Takes the reply by value and no handler, so it can outlive the one that started it. A failed
// call still writes the file, empty, and gives its path.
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

ApiHandler::ApiHandler(std::string domain)
    : urlDomain(std::move(domain)), m_deadline(std::numeric_limits<double>::infinity()) {}

ApiHandler& ApiHandler::Hear(std::shared_ptr<Heard> heard) {
    m_heard = std::move(heard);
    return *this;
}

ApiHandler& ApiHandler::Until(double realTimeDeadline) {
    m_deadline = realTimeDeadline;
    return *this;
}

int ApiHandler::OurAnswers() {
    return *ourAnswers;
}

// The typed calls take this before Get or UpdateResources, because Send moves m_heard out. Both
// sides then hold the same object, and Read sees what the attempts recorded.
std::shared_ptr<ApiHandler::Heard> ApiHandler::HeardOfNextCall() {
    if (!m_heard) m_heard = std::make_shared<Heard>();
    return m_heard;
}

void ApiHandler::Read(const Heard& heard, bool isRead) {
    // Outside "users" an error status can still bring a body that reads as a record. The caller
    // gets that record, but it is not counted.
    const bool isSuccess = heard.status >= kFirstSuccess && heard.status <= kLastSuccess;
    if (isRead && heard.isDirect && isSuccess) ++*ourAnswers;
}

// The status alone is not enough: 409 stands for both a refused balance and a refused identity,
// and the mark tells them apart.
bool ApiHandler::IsOurRefusal(const Heard& heard, int status, std::string_view refused) {
    return heard.isDirect && heard.status == status && heard.refusal == refused;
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
    // The names are indexed by the enum's value, so their order must follow HttpTransfer::Result.
    // The answer itself depends on the error text, not on this result.
    Log::Error(kResultNames[static_cast<int>(request.result)]);
    return !request.error.empty();
}

ApiHandler::Reply ApiHandler::Get(const std::string& endPoint, const Params& param) {
    return Send(endPoint, param, {});
}

ApiHandler::Reply ApiHandler::UpdateResources(const std::string& endPoint, std::string body, std::string method,
                                              const Params& param) {
    // Here and below try_emplace keeps a header that the caller added, such as a stored
    // idempotency key. A call without a body, as Delete makes, gets no key.
    m_headers.try_emplace("Content-Type", "application/json");
    if (!body.empty()) m_headers.try_emplace(kIdempotencyKey, NewIdempotencyKey());
    return Send(endPoint, param, {.method = std::move(method), .body = std::move(body)});
}

ApiHandler::Reply ApiHandler::Send(const std::string& endPoint, const Params& param, HttpRequest request) {
    // Headers, Heard and deadline are taken out before anything can return, so none of them leaks
    // into the following call, even when the domain is missing.
    request.headers = std::exchange(m_headers, {});
    std::shared_ptr<Heard> heard = std::exchange(m_heard, {});
    if (!heard) heard = std::make_shared<Heard>();
    *heard = {};
    const double deadline = std::exchange(m_deadline, std::numeric_limits<double>::infinity());
    if (urlDomain.empty()) return RefuseWithoutDomain();

    request.url = urlDomain + "/" + endPoint + Query(param);
    if (NeedsToken(urlDomain, endPoint)) {
        // Throws when the token cannot be read. Send is no coroutine, so the error leaves the call
        // itself before any request is made, not the task.
        const std::string token = Account::StoredIdentity::Token();
        if (!token.empty()) request.headers.try_emplace("Authorization", "Bearer " + token);
    }
    const bool isAccount = IsAccount(endPoint);
    request.followRedirects = !isAccount;
    request.hasOwnDeadline = std::isfinite(deadline);
    return MakeAttempts({.request = std::move(request),
                         .requestCompletionInterval = requestCompletionInterval,
                         .heard = std::move(heard),
                         .isAccount = isAccount,
                         .isConfigured = urlDomain == App::Config::ServerUrl(),
                         .deadline = deadline});
}

}  // namespace Tandrel::Api
