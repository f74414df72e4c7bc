#pragma once

namespace Tandrel {
class Object;
}

namespace Tandrel::Library {

/// Tells the reader that a payment is on its way to the wallet, for as long as one of these lives. The sign takes no
/// taps, so each screen decides for itself what stays usable meanwhile.
class WaitingSign {
public:
    /// The sign stands in the screen's object called `kPlace` where it has one, for a screen whose top holds what the
    /// reader must still see, and otherwise below the top of the window.
    static constexpr auto kPlace = "waitingPlace";

    explicit WaitingSign(const Object* screen = nullptr);
    ~WaitingSign();
    WaitingSign(const WaitingSign&) = delete;
    WaitingSign& operator=(const WaitingSign&) = delete;
};

}  // namespace Tandrel::Library
