#pragma once

namespace Tandrel::Library {

/// Tells the reader that a payment is on its way to the wallet, for as long as one of these lives. The sign takes no
/// taps, so each screen decides for itself what stays usable meanwhile.
class WaitingSign {
public:
    WaitingSign();
    ~WaitingSign();
    WaitingSign(const WaitingSign&) = delete;
    WaitingSign& operator=(const WaitingSign&) = delete;
};

}  // namespace Tandrel::Library
