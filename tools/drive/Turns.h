#pragma once

namespace Tandrel {

/// Which of the requests that match a rule it takes, counted from the moment that the rule is made.
struct Turns {
    static constexpr int kAlways = 1'000'000;

    int skip = 0;
    /// The game tries a call three times, so it takes three to fail one.
    int count = kAlways;

    /// Whether the rule takes the next request that matches, which this counts.
    bool Take() { return skip-- <= 0 && count-- > 0; }
};

}  // namespace Tandrel
