#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/content/Plot.h"

namespace Tandrel::Story {

using Content::Plot;

/// The speaker who is the reader's own character.
inline constexpr std::string_view kPlayer = "Player";

/// A chapter's lines, for looking things up in them. It is good for as long as the lines stay where they are.
class Script {
public:
    Script() = default;
    explicit Script(std::span<const Plot> plots) : m_plots(plots) {}

    int Size() const { return static_cast<int>(m_plots.size()); }
    /// Null outside the script.
    const Plot* At(int index) const { return index >= 0 && index < Size() ? &m_plots[index] : nullptr; }

    /// Unlike a line's own operations, these take a missing line or field for one that does not match.
    bool HasActor(int index, std::string_view actor) const;
    bool IsCommand(int index, std::string_view word) const;
    /// Whether it is a line that is never executed.
    bool IsBlank(int index) const;

    /// The first line from `startFrom` on that has this actor and this text, ignoring case; or null.
    const Plot* Find(std::string_view actor, std::string_view line, int startFrom = 0) const;

private:
    using PlacesByText = std::unordered_map<std::string, std::vector<int>>;

    std::span<const Plot> m_plots;
    /// Filled for an actor when it is first asked for, so that a jump costs the same in a script of any length.
    mutable std::unordered_map<std::string, PlacesByText> m_places;
};

}  // namespace Tandrel::Story
