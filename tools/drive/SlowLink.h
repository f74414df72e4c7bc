#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace Tandrel::Drive {

/// How late a `SlowLink` is, and how it cuts up replies.
struct LinkOptions {
    /// Each way, so a request and its reply take twice this at the least.
    std::chrono::milliseconds delay{40};
    /// Each reply arrives in this many pieces, as near to the same size as may be...
    int pieces = 3;
    /// ...one after the other with this much time between them.
    std::chrono::milliseconds gap{20};
};

/// Stands between a program and a server on this machine for a network that is not loopback: whatever goes either way
/// arrives late, and each reply comes in pieces with gaps between them. It relays on a thread of its own, on loopback
/// only, for at most 64 connections at a time. It stops when it goes, and after an hour by itself.
class SlowLink {
public:
    /// `server` is an address such as "http://127.0.0.1:8080", on a loopback address. Throws for any other.
    explicit SlowLink(const std::string& server, LinkOptions options = {});
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;
    ~SlowLink();

    /// The address that reaches the server through the link, without a trailing slash.
    const std::string& Url() const { return m_url; }
    /// What a request and its reply cost at the least.
    std::chrono::milliseconds RoundTrip() const { return 2 * m_options.delay; }

private:
    class Relay;

    LinkOptions m_options;
    std::unique_ptr<Relay> m_relay;
    std::string m_url;
};

}  // namespace Tandrel::Drive
