#include "engine/graphics/PictureRows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace Tandrel {
namespace {

constexpr std::string_view kJpegStart = "\xFF\xD8";

}  // namespace

/// libjpeg reports errors by a jump, which must not pass over anything with a destructor: each step that may fail
/// keeps to plain data and throws only once it is back.
struct PictureRows::Reader {
    Reader() {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = [](j_common_ptr common) {
            auto* reported = reinterpret_cast<Errors*>(common->err);
            (*common->err->format_message)(common, reported->message);
            std::longjmp(reported->jump, 1);
        };
        // A warning, such as that of a file cut short whose rest is then grey, is no error.
        errors.manager.output_message = [](j_common_ptr) {};
        jpeg_create_decompress(&info);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { jpeg_destroy_decompress(&info); }

    /// False for a colour space that is read otherwise.
    bool Start(std::string_view bytes) {
        if (setjmp(errors.jump)) Fail();
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&info, TRUE);
        if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return false;
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        return true;
    }

    void Read(Bitmap& bitmap, int count) {
        if (setjmp(errors.jump)) Fail();
        for (int row = 0; row < count; ++row) {
            JSAMPROW into = reinterpret_cast<JSAMPROW>(&bitmap.At(0, row));
            jpeg_read_scanlines(&info, &into, 1);
        }
        if (info.output_scanline == info.output_height) jpeg_finish_decompress(&info);
    }

    [[noreturn]] void Fail() const { throw std::runtime_error(errors.message); }

    struct Errors {
        jpeg_error_mgr manager{};
        std::jmp_buf jump{};
        char message[JMSG_LENGTH_MAX] = "";
    };

    jpeg_decompress_struct info{};
    Errors errors;
};

std::unique_ptr<PictureRows> PictureRows::Open(std::string_view bytes, std::shared_ptr<const void> owner) {
    if (!bytes.starts_with(kJpegStart)) return nullptr;
    auto reader = std::make_unique<Reader>();
    if (!reader->Start(bytes)) return nullptr;
    return std::unique_ptr<PictureRows>(new PictureRows(std::move(reader), std::move(owner)));
}

PictureRows::PictureRows(std::unique_ptr<Reader> reader, std::shared_ptr<const void> owner)
    : m_reader(std::move(reader)), m_owner(std::move(owner)) {}

PictureRows::~PictureRows() = default;

int PictureRows::Width() const {
    return static_cast<int>(m_reader->info.output_width);
}

int PictureRows::Height() const {
    return static_cast<int>(m_reader->info.output_height);
}

int PictureRows::RowsRead() const {
    return static_cast<int>(m_reader->info.output_scanline);
}

Bitmap PictureRows::Next(int count) {
    Bitmap band(Width(), std::clamp(count, 1, Height() - RowsRead()));
    ReadInto(band, band.height);
    return band;
}

void PictureRows::ReadInto(Bitmap& bitmap, int count) {
    m_reader->Read(bitmap, std::min(count, Height() - RowsRead()));
}

}  // namespace Tandrel
