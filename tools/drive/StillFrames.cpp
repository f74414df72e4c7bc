/*
 * Boils each frame's draw list down to one hash and compares it with the hash of the frame before.
 * A hash that differs is accepted only when a change was noted for that frame; otherwise the check
 * throws. The last sum and the counts carry over from one call to the next.
 */
#include "drive/StillFrames.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/graphics/Drawable.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Clock.h"

namespace Tandrel::Drive {
namespace {

template <class T>
void Append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// Equal for two lists that draw the same, as `DrawList::DrawsTheSameAs` tells, without holding their textures.
std::size_t SumOf(const DrawList& list) {
    std::string bytes;
    Append(bytes, list.ScreenSize());
    for (const DrawList::Batch& batch : list.Batches()) {
        Append(bytes, batch.texture.get());
        for (const int number : {batch.revision, batch.level, batch.group.id, int(batch.isOpaque), batch.firstVertex,
                                 batch.vertexCount, batch.firstIndex, batch.indexCount}) {
            Append(bytes, number);
        }
        Append(bytes, batch.clip);
        Append(bytes, batch.group.alpha);
    }
    for (const DrawList::Vertex& vertex : list.Vertices()) Append(bytes, vertex);
    for (const int index : list.Indices()) Append(bytes, index);
    return std::hash<std::string_view>()(bytes);
}

}  // namespace

void StillFrames::Check() {
    const bool isNoted = Changes::Take();
    Drawable::DrawAll(m_picture);
    const std::size_t sum = SumOf(m_picture);
    m_picture.Reset(m_picture.ScreenSize());
    // The optional is empty before the first check and so unequal to any sum: the first frame
    // counts as changed, and throws unless it noted a change.
    const bool isChanged = std::exchange(m_lastSum, sum) != sum;
    m_counts.noted += isNoted;
    m_counts.changed += isChanged;
    // The counts already include this frame, even when it throws.
    if (isNoted || !isChanged) return;
    throw std::logic_error(fmt::format("Frame {} drew something new, but nothing noted a change", Clock::Frame()));
}

}  // namespace Tandrel::Drive
