#include "server/Connection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <sstream>

#include <fmt/core.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace Tandrel::Server {

namespace {

// A client may keep a connection open between requests this long, and be silent this long within one.
constexpr int kIdleMs = 2000;
constexpr int kSilenceMs = 5000;
constexpr std::size_t kReadSize = 16 * 1024;
/// How long, and how much, the server goes on reading what a client sends after the server's last reply on the
/// connection, before it closes it.
constexpr auto kDroppingTime = std::chrono::seconds(1);
constexpr std::size_t kMostDropped = 64 * 1024;
constexpr std::size_t kLongestChunkLine = 1024;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::string_view kWhiteSpace = " \t";
constexpr std::string_view kHttp11 = "HTTP/1.1";
constexpr std::string_view kHttp10 = "HTTP/1.0";
/// Fields of which the server reads one: with several, another reader could take another.
constexpr std::string_view kSingleFields[] = {"authorization", "idempotency-key", "host"};

/// The client has gone, been silent too long, or the server stops.
struct Gone {};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool IsControl(char c) {
    constexpr unsigned char kDelete = 0x7f;
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == kDelete;
}

/// Tabs are the only control character that a field may hold.
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return IsControl(c) && c != '\t'; });
}

bool IsToken(std::string_view text) {
    constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || kSymbols.find(c) != std::string_view::npos;
    });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

/// A field's lower-case name and its value. A line that starts with white space would continue the one before it, and
/// white space before the colon belongs to no name: readers differ on both, so both are refused.
std::pair<std::string, std::string> ParseField(std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) throw Refusal{kBadRequest};
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (HasControl(value)) throw Refusal{kBadRequest};
    return {Lower(line.substr(0, colon)), std::string(value)};
}

/// Whether a CR or an LF from `from` on is no part of a CR LF: where one reader ends a line there, another reads on. A
/// CR that ends the text may still be followed by its LF.
bool HasStrayLineBreak(std::string_view text, std::size_t from) {
    for (auto at = text.find_first_of(kLineEnd, from); at != std::string_view::npos;
         at = text.find_first_of(kLineEnd, at + 1)) {
        const bool isStray =
            text[at] == '\n' ? at == 0 || text[at - 1] != '\r' : at + 1 < text.size() && text[at + 1] != '\n';
        if (isStray) return true;
    }
    return false;
}

std::vector<std::string_view> ValuesOf(const std::vector<std::pair<std::string, std::string>>& fields,
                                       std::string_view name) {
    std::vector<std::string_view> values;
    for (const auto& [field, value] : fields) {
        if (field == name) values.push_back(value);
    }
    return values;
}

/// Reads the target's path into its decoded pieces, and the query's parameters that the server uses.
void ReadTarget(Request& request) {
    const auto question = request.target.find('?');
    std::istringstream path(httplib::detail::decode_url(request.target.substr(0, question), false));
    path.ignore();
    for (std::string piece; std::getline(path, piece, '/');) request.path.push_back(piece);
    if (question == std::string::npos) return;

    httplib::Params parameters;
    httplib::detail::parse_query_text(request.target.substr(question + 1), parameters);
    if (const auto action = parameters.find("action"); action != parameters.end()) request.action = action->second;
    const auto [first, last] = parameters.equal_range("populates[]");
    for (auto populate = first; populate != last; ++populate) request.populates.push_back(populate->second);
}

Connection::Received ParseRequestLine(std::string_view line) {
    const auto methodEnd = line.find(' ');
    const auto targetEnd = methodEnd == std::string_view::npos ? methodEnd : line.find(' ', methodEnd + 1);
    if (targetEnd == std::string_view::npos) throw Refusal{kBadRequest};
    const std::string_view method = line.substr(0, methodEnd);
    const std::string_view target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    const std::string_view version = line.substr(targetEnd + 1);
    const bool isVisible = std::all_of(target.begin(), target.end(), [](char c) { return c > ' ' && !IsControl(c); });
    if (!IsToken(method) || !target.starts_with('/') || !isVisible) throw Refusal{kBadRequest};
    if (version != kHttp11 && version != kHttp10) throw Refusal{kBadRequest};

    Connection::Received received{.request = {.method = std::string(method), .target = std::string(target)},
                                  .keepAlive = version == kHttp11};
    ReadTarget(received.request);
    return received;
}

/// A length is decimal digits alone. One too large to be read is as refused as one past the limit.
std::size_t ParseLength(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        throw Refusal{kBadRequest};
    }
    std::size_t length = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), length).ec != std::errc() ||
        length > Connection::kLargestBody) {
        throw Refusal{kPayloadTooLarge};
    }
    return length;
}

std::size_t ParseChunkSize(std::string_view line, std::size_t bodySize) {
    const std::string_view digits = line.substr(0, line.find(';'));
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        throw Refusal{kBadRequest};
    }
    constexpr int kHexadecimal = 16;
    std::size_t size = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), size, kHexadecimal).ec != std::errc() ||
        size > Connection::kLargestBody - bodySize) {
        throw Refusal{kPayloadTooLarge};
    }
    return size;
}

std::string_view ReasonPhrase(int status) {
    switch (status) {
        case kOk: return "OK";
        case kBadRequest: return "Bad Request";
        case kUnauthorized: return "Unauthorized";
        case kNotFound: return "Not Found";
        case kConflict: return "Conflict";
        case kPayloadTooLarge: return "Content Too Large";
        case kUnsupportedMediaType: return "Unsupported Media Type";
        case kUnprocessable: return "Unprocessable Content";
        case kHeadTooLarge: return "Request Header Fields Too Large";
        case kServerError: return "Internal Server Error";
        default: return "";
    }
}

}  // namespace

Connection::Connection(int socket, int stopSignal, std::atomic<std::uint64_t>& bytesRead)
    : m_socket(socket), m_stopSignal(stopSignal), m_bytesRead(bytesRead) {
    // A client that reads nothing would otherwise hold a worker for good.
    const timeval timeout{.tv_sec = kSilenceMs / 1000, .tv_usec = 0};
    setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

Connection::~Connection() {
    // The replies and the end go out first. A socket that is closed with the client's bytes still unread is reset, and
    // the replies that the client has not taken in yet are lost with it, so what the client still sends is read and
    // dropped first, until it closes its side, within bounds that a client that sends on cannot stretch.
    shutdown(m_socket, SHUT_WR);
    DropWhatFollows();
    close(m_socket);
}

std::optional<Connection::Received> Connection::Next() {
    try {
        return ReadRequest();
    } catch (const Refusal& refusal) {
        Send(RefusalReply(refusal), false);
    } catch (const Gone&) {
    }
    return std::nullopt;
}

bool Connection::Send(const Reply& reply, bool keepAlive) {
    const bool isWhole = !reply.cutAfter;
    const std::string_view body = std::string_view(reply.body).substr(0, reply.cutAfter.value_or(reply.body.size()));
    std::string head = fmt::format("HTTP/1.1 {} {}\r\n", reply.status, ReasonPhrase(reply.status));
    if (!reply.body.empty() || !isWhole) head += fmt::format("Content-Type: {}\r\n", reply.contentType);
    const std::size_t announced = isWhole ? reply.body.size() : std::max(reply.body.size(), *reply.cutAfter + 1);
    head += fmt::format("Content-Length: {}\r\n", announced);
    for (const auto& [name, value] : reply.headers) head += fmt::format("{}: {}\r\n", name, value);
    const bool goesOn = keepAlive && isWhole;
    head += goesOn ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return SendAll(head) && SendAll(body) && goesOn;
}

Connection::Received Connection::ReadRequest() {
    m_allowance = kLargestHead + kLargestBody + kLargestFraming - std::min(m_buffer.size(), kLargestHead);
    // The head is counted with the empty line that ends it. Until that line comes, all that was read is head, and
    // lines end with CR LF alone: a bare CR or LF is refused at once rather than waited past.
    std::size_t end = 0;
    std::size_t checked = 0;
    while ((end = m_buffer.find(kHeadEnd)) == std::string::npos) {
        if (HasStrayLineBreak(m_buffer, checked)) throw Refusal{kBadRequest};
        if (m_buffer.size() >= kLargestHead) throw Refusal{kHeadTooLarge};
        checked = LastByte();
        Fill(m_buffer.empty() ? kIdleMs : kSilenceMs);
    }
    if (end + kHeadEnd.size() > kLargestHead) throw Refusal{kHeadTooLarge};
    const std::string head = m_buffer.substr(0, end + kLineEnd.size());
    m_buffer.erase(0, end + kHeadEnd.size());

    // A CR or LF anywhere but at a line's end is a control character, which no line may hold.
    std::size_t lineEnd = head.find(kLineEnd);
    const std::string_view requestLine = std::string_view(head).substr(0, lineEnd);
    if (HasControl(requestLine)) throw Refusal{kBadRequest};
    Received received = ParseRequestLine(requestLine);
    const bool isHttp10 = requestLine.ends_with(kHttp10);
    Fields fields;
    for (std::size_t start = lineEnd + kLineEnd.size(); start < head.size(); start = lineEnd + kLineEnd.size()) {
        lineEnd = head.find(kLineEnd, start);
        fields.push_back(ParseField(std::string_view(head).substr(start, lineEnd - start)));
    }

    for (const std::string_view name : kSingleFields) {
        if (ValuesOf(fields, name).size() > 1) throw Refusal{kBadRequest};
    }
    // A 1.0 reader knows no chunks, and a 1.1 request names its host.
    if (isHttp10 ? !ValuesOf(fields, "transfer-encoding").empty() : ValuesOf(fields, "host").empty()) {
        throw Refusal{kBadRequest};
    }

    for (const std::string_view options : ValuesOf(fields, "connection")) {
        if (Lower(options).find("close") != std::string::npos) received.keepAlive = false;
    }
    Request& request = received.request;
    if (const auto keys = ValuesOf(fields, "idempotency-key"); !keys.empty()) request.idempotencyKey = keys.front();
    if (const auto authorization = ValuesOf(fields, "authorization");
        !authorization.empty() && authorization.front().starts_with(kBearer)) {
        request.bearerToken = authorization.front().substr(kBearer.size());
    }
    request.body = ReadBody(fields);
    return received;
}

std::string Connection::ReadBody(const Fields& fields) {
    // Framing that could be read two ways would let what one reader takes for a body be another request to the next.
    const auto lengths = ValuesOf(fields, "content-length");
    const auto codings = ValuesOf(fields, "transfer-encoding");
    if (lengths.size() > 1 || codings.size() > 1) throw Refusal{kBadRequest};
    if (!codings.empty() && (!lengths.empty() || Lower(codings.front()) != "chunked")) throw Refusal{kBadRequest};
    const std::size_t length = lengths.empty() ? 0 : ParseLength(lengths.front());
    if (codings.empty() && length == 0) return {};

    // Nothing is inflated here, so an encoded body could only be misread.
    for (const std::string_view encoding : ValuesOf(fields, "content-encoding")) {
        if (Lower(encoding) != "identity") throw Refusal{kUnsupportedMediaType};
    }
    if (const auto expect = ValuesOf(fields, "expect"); !expect.empty() && Lower(expect.front()) == "100-continue") {
        if (!SendAll(kContinue)) throw Gone{};
    }
    return codings.empty() ? Take(length) : ReadChunked();
}

std::string Connection::ReadChunked() {
    std::string body;
    for (;;) {
        const std::size_t size = ParseChunkSize(ReadLine(kLongestChunkLine), body.size());
        if (size == 0) break;
        body += Take(size);
        if (Take(kLineEnd.size()) != kLineEnd) throw Refusal{kBadRequest};
    }
    // Trailer fields are held to the rules of headers, and then dropped.
    for (std::string line = ReadLine(kLargestHead); !line.empty(); line = ReadLine(kLargestHead)) ParseField(line);
    return body;
}

std::string Connection::ReadLine(std::size_t longest) {
    std::size_t end = 0;
    std::size_t checked = 0;
    while ((end = m_buffer.find(kLineEnd)) == std::string::npos) {
        if (m_buffer.size() > longest || HasStrayLineBreak(m_buffer, checked)) throw Refusal{kBadRequest};
        checked = LastByte();
        Fill(kSilenceMs);
    }
    if (end > longest || HasControl(std::string_view(m_buffer).substr(0, end))) throw Refusal{kBadRequest};
    std::string line = m_buffer.substr(0, end);
    m_buffer.erase(0, end + kLineEnd.size());
    return line;
}

std::size_t Connection::LastByte() const {
    return m_buffer.empty() ? 0 : m_buffer.size() - 1;
}

std::string Connection::Take(std::size_t size) {
    while (m_buffer.size() < size) Fill(kSilenceMs);
    std::string taken = m_buffer.substr(0, size);
    m_buffer.erase(0, size);
    return taken;
}

void Connection::Fill(int timeoutMs) {
    // Reading stops where the request would pass what it may hold, so no body past the limit is read whole.
    if (m_allowance == 0) throw Refusal{kPayloadTooLarge};
    if (!AwaitBytes(timeoutMs)) throw Gone{};

    const std::size_t before = m_buffer.size();
    m_buffer.resize(before + std::min(kReadSize, m_allowance));
    const ssize_t read = recv(m_socket, m_buffer.data() + before, m_buffer.size() - before, 0);
    m_buffer.resize(before + std::max<ssize_t>(read, 0));
    if (read <= 0) throw Gone{};
    m_bytesRead += read;
    m_allowance -= read;
}

bool Connection::AwaitBytes(int timeoutMs) const {
    pollfd waits[] = {{.fd = m_socket, .events = POLLIN, .revents = 0},
                      {.fd = m_stopSignal, .events = POLLIN, .revents = 0}};
    int ready = 0;
    while ((ready = poll(waits, std::size(waits), timeoutMs)) < 0 && errno == EINTR) {
    }
    return ready > 0 && waits[1].revents == 0;
}

void Connection::DropWhatFollows() const {
    const auto giveUp = std::chrono::steady_clock::now() + kDroppingTime;
    std::array<char, kReadSize> dropped{};
    for (std::size_t left = kMostDropped; left > 0;) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (wait.count() <= 0 || !AwaitBytes(static_cast<int>(wait.count()))) return;
        const ssize_t read = recv(m_socket, dropped.data(), std::min(dropped.size(), left), 0);
        if (read <= 0) return;
        left -= read;
    }
}

bool Connection::SendAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(sent);
    }
    return true;
}

}  // namespace Tandrel::Server
