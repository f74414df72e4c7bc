#pragma once

#include <string_view>

namespace Tandrel {
class Object;
}

namespace Tandrel::Library {

/// Tells the reader that a payment is on its way to the wallet, or that a sign-in is, for as long as one of these
/// lives. The sign takes no taps, so each screen decides for itself what stays usable meanwhile.
class WaitingSign {
public:
    /// The sign stands in the screen's object called `kPlace` where it has one, for a screen whose top holds what the
    /// reader must still see, and otherwise below the top of the window.
    static constexpr auto kPlace = "waitingPlace";

    /// The texts of the sign.
    static constexpr std::string_view kWalletText = "Wallet_Waiting";
    static constexpr std::string_view kSignInText = "Login_Waiting";

    explicit WaitingSign(const Object* screen = nullptr, std::string_view key = kWalletText);
    ~WaitingSign();
    WaitingSign(const WaitingSign&) = delete;
    WaitingSign& operator=(const WaitingSign&) = delete;
};

}  // namespace Tandrel::Library
