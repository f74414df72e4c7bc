/*
 * Lets the vorbisfile library read bytes in memory as if they were a file, and hands out the
 * decoded sound one stereo sample at a time. The callbacks share one read position, and a new
 * block is decoded when the last is used up. If opening fails there is no decoder, so check
 * `IsOpen` before calling anything that decodes or asks about the sound.
 */
#include "engine/audio/OggStream.h"

#include <cstdio>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace Tandrel {
namespace {

constexpr int kSamplesPerRead = 1024;

}  // namespace

OggStream::OggStream(std::string_view bytes) : m_bytes(bytes), m_file(std::make_unique<OggVorbis_File>()) {
    const auto tell = [](void* self) { return static_cast<long>(static_cast<OggStream*>(self)->m_offset); };
    // The library keeps `this` for its callbacks, so the stream must stay at its address. There is
    // no close callback, since the bytes belong to the caller.
    if (ov_open_callbacks(this, m_file.get(), nullptr, 0, {ReadBytes, SeekBytes, nullptr, tell}) != 0) m_file.reset();
}

OggStream::~OggStream() {
    if (m_file) ov_clear(m_file.get());
}

std::size_t OggStream::ReadBytes(void* into, std::size_t size, std::size_t count, void* self) {
    auto& stream = *static_cast<OggStream*>(self);
    // The copy stops at the end of the bytes, and a count of 0 tells the library so. It would
    // throw for an offset past the end, which `SeekBytes` refuses to set.
    const std::size_t copied = stream.m_bytes.copy(static_cast<char*>(into), size * count, stream.m_offset);
    stream.m_offset += copied;
    return copied / size;
}

int OggStream::SeekBytes(void* self, std::int64_t offset, int whence) {
    auto& stream = *static_cast<OggStream*>(self);
    if (whence == SEEK_CUR) offset += static_cast<std::int64_t>(stream.m_offset);
    if (whence == SEEK_END) offset += std::ssize(stream.m_bytes);
    if (offset < 0 || offset > std::ssize(stream.m_bytes)) return -1;
    stream.m_offset = offset;
    return 0;
}

float OggStream::Seconds() const {
    return static_cast<float>(ov_time_total(m_file.get(), -1));
}

int OggStream::SampleRate() const {
    return static_cast<int>(ov_info(m_file.get(), -1)->rate);
}

std::optional<Vec2> OggStream::Next() {
    if (m_decodedCount <= 0) {
        float** channels = nullptr;
        m_decodedCount = ov_read_float(m_file.get(), &channels, kSamplesPerRead, nullptr);
        if (m_decodedCount <= 0) return std::nullopt;
        // These point into the library's own buffers and hold only until it decodes again. A mono
        // sound gives its one channel to both sides.
        m_left = channels[0];
        m_right = channels[ov_info(m_file.get(), -1)->channels > 1 ? 1 : 0];
    }
    --m_decodedCount;
    return Vec2{*m_left++, *m_right++};
}

void OggStream::Rewind() {
    ov_pcm_seek(m_file.get(), 0);
    // Drops the rest of the block, which would otherwise be played before the start of the sound.
    m_decodedCount = 0;
}

}  // namespace Tandrel
