#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/AssetSource.h"

namespace Tandrel {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// An Ogg Vorbis sound. It stays compressed in memory and is decoded as it plays.
class AudioClip {
public:
    static AudioClipPtr Load(const AssetSourcePtr& source, std::string_view path);

    /// The file's name without folder and extension.
    const std::string& Name() const { return m_name; }
    /// In seconds.
    float Length() const { return m_length; }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_name;
    std::string m_bytes;
    float m_length = 0;
};

}  // namespace Tandrel
