/*
 * Talks HTTP/1.1 over a bare non-blocking socket to a server on this machine, and takes the
 * replies apart by hand. Sending and reading share one connection: ReadSome gathers what arrives
 * in m_reply and notes the end of the stream, which Send and Reply both heed. The parsing
 * functions work on plain bytes and need no socket, and Exchange joins the two halves.
 */
#include "support/RawClient.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Tandrel {

namespace {

// Only a server that hangs waits this long; no result depends on it.
constexpr int kPatienceMs = 10'000;
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kLengthField = "\r\nContent-Length: ";

}  // namespace

RawClient::RawClient(const std::string& url) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)))),
                        .sin_addr = {}};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // On a non-blocking socket this returns before the connection stands; the first poll for
    // POLLOUT waits for it.
    connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

RawClient::~RawClient() {
    close(m_socket);
}

bool RawClient::Send(std::string_view bytes) {
    while (!bytes.empty() && !m_isClosed) {
        pollfd wait{.fd = m_socket, .events = POLLOUT | POLLIN, .revents = 0};
        if (poll(&wait, 1, kPatienceMs) <= 0) return false;
        // Replies are drained between writes. Otherwise a server blocked on writing its replies
        // might stop reading, and both sides would wait.
        if ((wait.revents & POLLIN) != 0) ReadSome();
        if ((wait.revents & POLLOUT) == 0) continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // could end the whole test process.
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN) m_isClosed = true;
        if (sent <= 0) continue;
        m_sent += sent;
        bytes.remove_prefix(sent);
    }
    return !m_isClosed;
}

bool RawClient::SendUnread(std::string_view bytes) {
    while (!bytes.empty()) {
        pollfd wait{.fd = m_socket, .events = POLLOUT, .revents = 0};
        if (poll(&wait, 1, kPatienceMs) <= 0) return false;
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN) return false;
        if (sent <= 0) continue;
        m_sent += sent;
        bytes.remove_prefix(sent);
    }
    return true;
}

void RawClient::EndSending() {
    // Closes only the writing half, so Reply can still read what the server answers.
    shutdown(m_socket, SHUT_WR);
}

const std::string& RawClient::Reply() {
    // The patience starts anew with each poll, so a slow reply may take longer in all, as long as
    // no single pause exceeds it.
    pollfd wait{.fd = m_socket, .events = POLLIN, .revents = 0};
    while (!m_hasEnded && poll(&wait, 1, kPatienceMs) > 0) ReadSome();
    return m_reply;
}

void RawClient::ReadSome() {
    char piece[4096];
    const ssize_t read = recv(m_socket, piece, sizeof piece, 0);
    if (read > 0) m_reply.append(piece, read);
    // Zero bytes mean that the server ended the stream. EAGAIN only means that nothing is there
    // yet.
    m_hasEnded = read == 0 || (read < 0 && errno != EAGAIN);
    // Once set, it stays set, since a failed write in Send may have closed the connection before
    // the reading ended.
    m_isClosed = m_isClosed || m_hasEnded;
}

RawReply ReadReply(std::string_view bytes) {
    const auto headEnd = bytes.find(kHeadEnd);
    // The search stops at the head's end, so the same text in a body is not taken for the field.
    // The name must be spelled exactly so.
    const auto lengthField = bytes.substr(0, headEnd).find(kLengthField);
    constexpr std::string_view kStatusStart = "HTTP/1.1 ";
    if (headEnd == std::string_view::npos || lengthField == std::string_view::npos ||
        !bytes.starts_with(kStatusStart)) {
        return {};
    }
    const std::string_view length = bytes.substr(lengthField + kLengthField.size());
    std::size_t size = 0;
    std::from_chars(length.data(), length.data() + length.size(), size);
    const std::string_view body = bytes.substr(headEnd + kHeadEnd.size());
    // With "Content-Length: 5" and only "hel" received, the reply is not whole yet and the status
    // stays 0.
    if (body.size() < size) return {};
    int status = 0;
    std::from_chars(bytes.data() + kStatusStart.size(), bytes.data() + bytes.size(), status);
    return {.status = status, .head = std::string(bytes.substr(0, headEnd)), .body = std::string(body.substr(0, size))};
}

std::vector<RawReply> ReadReplies(std::string_view bytes) {
    std::vector<RawReply> replies;
    for (RawReply reply = ReadReply(bytes); reply.status != 0; reply = ReadReply(bytes)) {
        // The sizes must be read before the move below empties the reply. The head excludes its
        // blank line, hence the added four bytes.
        bytes.remove_prefix(reply.head.size() + kHeadEnd.size() + reply.body.size());
        replies.push_back(std::move(reply));
    }
    return replies;
}

std::string RawRequest(std::string_view line, const std::vector<std::string>& fields, std::string_view body) {
    std::string request = fmt::format("{}\r\nConnection: close\r\n", line);
    for (const std::string& field : fields) request += field + "\r\n";
    // A request without a body carries no length field at all.
    if (!body.empty()) request += fmt::format("Content-Length: {}\r\n", body.size());
    return request.append("\r\n").append(body);
}

bool Eventually(const std::function<bool()>& holds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    // The condition is tested before the clock, so it gets at least one look.
    while (!holds()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::yield();
    }
    return true;
}

RawReply Exchange(const std::string& url, std::string_view request) {
    RawClient client(url);
    // The result is ignored because a server may answer and close before it has taken the whole
    // request. Reply waits for that close, so the request should ask for it, as those of
    // RawRequest do.
    client.Send(request);
    return ReadReply(client.Reply());
}

}  // namespace Tandrel
