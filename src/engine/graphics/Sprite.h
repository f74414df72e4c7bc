#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/Texture.h"
#include "engine/io/AssetSource.h"

namespace Tandrel {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

/// A PNG or JPEG picture. It stays compressed in memory; loading one costs little more than reading its file.
class Sprite : public Texture {
public:
    static SpritePtr Load(const AssetSourcePtr& source, std::string_view path);
    /// Throws a `ContentError` that names `file` when the bytes are not a picture.
    static SpritePtr FromBytes(std::string bytes, std::string_view file);

    /// The file's name without folder and extension.
    const std::string& Name() const { return m_name; }

    Bitmap Pixels() const override;
    std::unique_ptr<PictureRows> Rows() const override;
    Vec2 Size() const override { return m_size; }
    bool IsOpaque() const override { return m_isOpaque; }

private:
    /// What the step gives, with the file's name on an error that it throws.
    template <class Step>
    auto Named(Step step) const;

    std::string m_file;
    std::string m_name;
    std::string m_bytes;
    Vec2 m_size{};
    bool m_isOpaque = false;
};

}  // namespace Tandrel
