/*
 * Reads a whole sound into memory, still compressed, and opens a decoder on it once to check the
 * format and take the length; a missing file gives null, a malformed one throws.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggStream.h"
#include "engine/runtime/Markup.h"

namespace Tandrel {

AudioClipPtr AudioClip::Load(const AssetSourcePtr& source, std::string_view path) {
    const std::string file = std::string(path) + ".ogg";
    auto bytes = source->Read(file);
    if (!bytes) return nullptr;

    auto clip = std::make_shared<AudioClip>();
    clip->m_name = path.substr(path.rfind('/') + 1);
    clip->m_bytes = std::move(*bytes);
    // The stream only views the bytes, so it is opened after they have moved to their final place.
    const OggStream stream(clip->m_bytes);
    if (!stream.IsOpen()) throw ContentError(file + ": not an Ogg Vorbis sound");
    clip->m_length = stream.Seconds();
    return clip;
}

}  // namespace Tandrel
