#pragma once

#include <memory>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/PictureRows.h"
#include "engine/runtime/Math.h"

namespace Tandrel {

/// Something that can be drawn from. The renderer asks for its pixels only when it is first drawn.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;

    /// Throws an error that names the file when it is broken.
    virtual Bitmap Pixels() const = 0;
    /// The same pixels a few rows at a time, for a texture that can give them so; otherwise null. Throws as `Pixels`.
    virtual std::unique_ptr<PictureRows> Rows() const { return nullptr; }
    /// In pixels.
    virtual Vec2 Size() const = 0;
    /// Changes whenever the pixels do. One that stays 0 may be asked for its pixels on another thread.
    virtual int Revision() const { return 0; }
    virtual bool IsOpaque() const { return false; }
};

}  // namespace Tandrel
