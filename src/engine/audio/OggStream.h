#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/runtime/Math.h"

struct OggVorbis_File;

namespace Tandrel {

/// Decodes Ogg Vorbis bytes, which must outlive it, into stereo samples.
class OggStream {
public:
    explicit OggStream(std::string_view bytes);
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;
    ~OggStream();

    bool IsOpen() const { return m_file != nullptr; }
    float Seconds() const;
    int SampleRate() const;

    /// The next left and right sample, or nothing at the end.
    std::optional<Vec2> Next();
    void Rewind();

private:
    static std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* self);
    static int SeekBytes(void* self, std::int64_t offset, int whence);

    std::string_view m_bytes;
    std::size_t m_offset = 0;
    std::unique_ptr<OggVorbis_File> m_file;
    const float* m_left = nullptr;
    const float* m_right = nullptr;
    long m_decodedCount = 0;
};

}  // namespace Tandrel
