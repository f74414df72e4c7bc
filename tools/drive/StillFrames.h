#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/graphics/DrawList.h"

namespace Tandrel::Drive {

/// Of the frames that were checked, those that noted a change and those that drew something new.
struct FrameCounts {
    int noted = 0;
    int changed = 0;
};

/// Gathers the picture after each frame, and throws when a frame that noted no change drew something new: the game's
/// window would have kept showing the old picture.
class StillFrames {
public:
    /// After each frame.
    void Check();
    /// Since the last time.
    FrameCounts TakeCounts() { return std::exchange(m_counts, {}); }

private:
    FrameCounts m_counts;
    /// Emptied once it is summed up, so that it keeps no picture alive.
    DrawList m_picture;
    std::optional<std::size_t> m_lastSum;
};

}  // namespace Tandrel::Drive
