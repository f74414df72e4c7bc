/*
 * Makes a sprite from the bytes of a PNG or JPEG file, and leaves its pixels compressed until they
 * are asked for. The format is told by the first bytes, and the size and opacity are read from the
 * headers alone. What yields no usable size is refused at once. Damage further on shows only when
 * the kept bytes are decoded, and that error also carries the file's name.
 */
#include "engine/graphics/Sprite.h"

#include <filesystem>

#include "engine/runtime/Markup.h"

namespace Tandrel {
namespace {

constexpr float kLargestSide = 8192;
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegStart = "\xFF\xD8";

/// 0 past the end of the bytes.
std::uint32_t BigEndianAt(std::string_view bytes, std::size_t offset, std::size_t size) {
    if (offset + size > bytes.size()) return 0;
    std::uint32_t value = 0;
    // A plain char may be signed, so without the cast a byte such as 0xFF would set all the higher
    // bits.
    for (const char byte : bytes.substr(offset, size)) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

Vec2 PngSize(std::string_view bytes) {
    // The signature takes 8 bytes and the first chunk's length and name 8 more, so the width is at
    // 16 and the height at 20.
    return {BigEndianAt(bytes, 16, 4), BigEndianAt(bytes, 20, 4)};
}

/// Grey or colour without an alpha channel, and no colour named transparent before the pixels.
bool IsPngOpaque(std::string_view bytes) {
    constexpr std::size_t kColourTypeAt = 25;
    constexpr std::uint32_t kGrey = 0;
    constexpr std::uint32_t kColour = 2;
    const std::uint32_t colourType = BigEndianAt(bytes, kColourTypeAt, 1);
    // The length is tested too, since a read past the end gives 0, which would pass for grey.
    if (bytes.size() <= kColourTypeAt || (colourType != kGrey && colourType != kColour)) return false;
    // Each chunk is its length, its name, its data and a checksum.
    for (std::size_t at = kPngStart.size(); at + 8 <= bytes.size(); at += 12 + std::size_t{BigEndianAt(bytes, at, 4)}) {
        const std::string_view name = bytes.substr(at + 4, 4);
        if (name == "tRNS") return false;
        // A tRNS chunk has to come before the pixels, so the walk can end here.
        if (name == "IDAT") return true;
    }
    return false;
}

Vec2 JpegSize(std::string_view bytes) {
    // A segment's length counts its own two bytes but not the marker's: one of length 16 at 2
    // leads to 2 + 2 + 16 = 20. Past the end the length reads as 0, and the step of 2 still ends
    // the loop.
    for (std::size_t at = kJpegStart.size(); at < bytes.size(); at += 2 + BigEndianAt(bytes, at + 2, 2)) {
        const std::uint32_t marker = BigEndianAt(bytes, at, 2);
        const bool startsFrame = marker >= 0xFFC0 && marker <= 0xFFC2;
        // Marker, length and sample depth take 5 bytes; then the height comes before the width.
        if (startsFrame) return {BigEndianAt(bytes, at + 7, 2), BigEndianAt(bytes, at + 5, 2)};
    }
    return {};
}

}  // namespace

template <class Step>
auto Sprite::Named(Step step) const {
    try {
        return step();
    } catch (const std::exception& error) {
        throw ContentError(m_file + ": " + error.what());
    }
}

SpritePtr Sprite::Load(const AssetSourcePtr& source, std::string_view path) {
    // The PNG wins where both files exist.
    for (const char* extension : {".png", ".jpg"}) {
        const std::string file = std::string(path) + extension;
        if (auto bytes = source->Read(file)) return FromBytes(std::move(*bytes), file);
    }
    return nullptr;
}

SpritePtr Sprite::FromBytes(std::string bytes, std::string_view file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->m_file = file;
    sprite->m_name = std::filesystem::path(file).stem();
    sprite->m_isOpaque = bytes.starts_with(kJpegStart);
    if (sprite->m_isOpaque) sprite->m_size = JpegSize(bytes);
    if (bytes.starts_with(kPngStart)) {
        sprite->m_size = PngSize(bytes);
        sprite->m_isOpaque = IsPngOpaque(bytes);
    }
    sprite->m_bytes = std::move(bytes);

    const Vec2 size = sprite->m_size;
    // Bytes of neither format leave the size at zero, so this one test refuses them as well.
    if (size.x < 1 || size.y < 1 || size.x > kLargestSide || size.y > kLargestSide) {
        throw ContentError(sprite->m_file + ": not a PNG or JPEG picture of a usable size");
    }
    return sprite;
}

Bitmap Sprite::Pixels() const {
    return Named([&] { return Bitmap::Decode(m_bytes); });
}

std::unique_ptr<PictureRows> Sprite::Rows() const {
    // `shared_from_this` needs a sprite that a shared pointer owns, as `FromBytes` makes it.
    return Named([&] { return PictureRows::Open(m_bytes, shared_from_this()); });
}

}  // namespace Tandrel
