#pragma once

#include <memory>
#include <string_view>

#include "engine/graphics/Bitmap.h"

namespace Tandrel {

/// A JPEG picture read a band of rows at a time from the top, so that a large one need never be whole in memory. It
/// lives for as long as one reading.
class PictureRows {
public:
    /// Null for a picture that is read whole. `owner` keeps the bytes alive. Throws when the bytes are broken.
    static std::unique_ptr<PictureRows> Open(std::string_view bytes, std::shared_ptr<const void> owner = nullptr);
    ~PictureRows();
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    int Width() const;
    int Height() const;
    int RowsRead() const;
    bool IsRead() const { return RowsRead() == Height(); }
    /// The next rows, at most `count` of them. Throws when the bytes are broken.
    Bitmap Next(int count);
    /// The rows into the bitmap from its top, which is as wide as the picture.
    void ReadInto(Bitmap& bitmap, int count);

private:
    struct Reader;

    PictureRows(std::unique_ptr<Reader> reader, std::shared_ptr<const void> owner);

    std::unique_ptr<Reader> m_reader;
    std::shared_ptr<const void> m_owner;
};

}  // namespace Tandrel
