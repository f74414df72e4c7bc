/*
 * Draws SVG by running rsvg-convert as a child process and keeps the results in a folder on disk.
 * Render and RenderTrimmed both go through Cached, which calls their `make` function only when it
 * finds no file for that drawing, zoom and kind. RunConverter gives PNG bytes, which are kept as
 * they are, turned into JPEG or trimmed. Nothing in the object changes after the constructor, and
 * each run has its own memory files and child, so threads can share one renderer.
 */
#include "bake/SvgRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include <fmt/core.h>
#include <jpeglib.h>
#include <png.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bake/Files.h"

namespace Tandrel::Bake {

namespace fs = std::filesystem;

namespace {

constexpr int kJpegQuality = 90;
constexpr int kRgbChannels = 3;
/// The extension of a trimmed picture in the cache, which changes with the way that its bands are found, so that no
/// checkout reads bands of another kind.
constexpr std::string_view kTrimmedKind = "bands1";

/// A nameless file in memory that stands in for one of a child process's standard streams.
class MemoryFile {
public:
    // Writing with pwrite leaves the file offset at 0. The child shares that offset through its
    // copy of the descriptor, so it reads from the first byte.
    explicit MemoryFile(std::string_view bytes = {}) : m_descriptor(memfd_create("bake", MFD_CLOEXEC)) {
        if (m_descriptor < 0 || (!bytes.empty() && pwrite(m_descriptor, bytes.data(), bytes.size(), 0) < 0)) {
            throw std::system_error(errno, std::generic_category(), "cannot make a file in memory");
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    ~MemoryFile() { close(m_descriptor); }

    int Descriptor() const { return m_descriptor; }

    std::string Bytes() const {
        // The size comes from a seek to the end, and pread takes the bytes from position 0
        // wherever the offset stands. A short read gives an empty string.
        std::string bytes(lseek(m_descriptor, 0, SEEK_END), '\0');
        if (pread(m_descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) bytes.clear();
        return bytes;
    }

private:
    int m_descriptor;
};

// The streams are files and not pipes, so the child never blocks on a full one, and its output can
// be read after it has ended.
std::string RunConverter(std::string_view svg, const fs::path& source, double zoom) {
    const MemoryFile input(svg), output, errors;
    std::string program = "rsvg-convert";
    std::string zoomOption = fmt::format("--zoom={}", zoom);
    char* const arguments[] = {program.data(), zoomOption.data(), nullptr};

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    // The copies made by dup2 stay open in the child, while the originals close when the program
    // starts.
    posix_spawn_file_actions_adddup2(&streams, input.Descriptor(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&streams, output.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&streams, errors.Descriptor(), STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &streams, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&streams);
    if (error != 0) throw BakeError(source, fmt::format("cannot run {}: {}", program, std::strerror(error)));

    int status = 0;
    if (waitpid(child, &status, 0) != child || status != 0) {
        throw BakeError(source, "cannot be drawn: " + errors.Bytes());
    }
    return output.Bytes();
}

std::string EncodeJpeg(std::vector<unsigned char> pixels, unsigned width, unsigned height) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);

    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = kRgbChannels;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on the colour space and overwrite quality and sampling, so this call
    // stands between them.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kJpegQuality, TRUE);
    // Colour at half the resolution would blur the drawings' thin, saturated lines.
    jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;

    jpeg_start_compress(&jpeg, TRUE);
    for (std::size_t y = 0; y < height; ++y) {
        JSAMPROW row = &pixels[y * width * kRgbChannels];
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    // The buffer that jpeg_mem_dest provides comes from malloc, and destroying the compressor does
    // not free it. The owner does, once the result has been copied.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owner(buffer, &std::free);
    return {reinterpret_cast<const char*>(buffer), size};
}

std::string PngToJpeg(std::string_view png, const fs::path& source) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) throw BakeError(source, image.message);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) throw BakeError(source, image.message);
    return EncodeJpeg(std::move(pixels), image.width, image.height);
}

}  // namespace

fs::path SvgRenderer::DefaultCacheFolder() {
    // A variable that is set but empty counts as unset. With neither, the empty path leaves the
    // renderer without a cache.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return fs::path(cache) / "velvetine/bake";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/velvetine/bake";
    return {};
}

SvgRenderer::SvgRenderer(fs::path cacheFolder) : m_cacheFolder(std::move(cacheFolder)) {
    // A cache that cannot be kept only costs time.
    std::error_code error;
    fs::create_directories(m_cacheFolder, error);
    // An empty m_cacheFolder tells Cached to make each picture anew. The access check catches a
    // folder that exists but cannot be written to.
    if (error || access(m_cacheFolder.c_str(), W_OK) != 0) m_cacheFolder.clear();
}

std::string SvgRenderer::Render(std::string_view svg, const fs::path& source, RenderOptions options) const {
    const bool jpeg = options.format == PictureFormat::Jpeg;
    return Cached(svg, options.zoom, jpeg ? "jpg" : "png", [&] {
        const std::string png = RunConverter(svg, source, options.zoom);
        return jpeg ? PngToJpeg(png, source) : png;
    });
}

std::string SvgRenderer::RenderFile(const fs::path& file, RenderOptions options) const {
    return Render(ReadFile(file), file, options);
}

TrimmedPicture SvgRenderer::RenderTrimmed(std::string_view svg, const fs::path& source, double zoom) const {
    // An entry is one line of numbers and then the PNG: `3 5 40 20 1 0 20 0 30` is a picture of 40
    // by 20 at 3, 5 with one band, rows 0 to 20 and columns 0 to 30. A fresh picture is read back
    // from this form too, so writing and reading must keep the same order.
    std::istringstream entry(Cached(svg, zoom, kTrimmedKind, [&] {
        const auto made = TrimmedPicture::Of(RunConverter(svg, source, zoom), source);
        std::string head = fmt::format("{} {} {} {} {}", made.x, made.y, made.width, made.height, made.bands.size());
        for (const auto& band : made.bands) {
            head += fmt::format(" {} {} {} {}", band.top, band.bottom, band.left, band.right);
        }
        return head + "\n" + made.png;
    }));
    TrimmedPicture picture;
    std::size_t bands = 0;
    entry >> picture.x >> picture.y >> picture.width >> picture.height >> bands;
    picture.bands.resize(bands);
    for (auto& band : picture.bands) entry >> band.top >> band.bottom >> band.left >> band.right;
    // Skips the line break, so that tellg gives the place where the PNG starts.
    entry.ignore();
    picture.png = entry.view().substr(entry.tellg());
    return picture;
}

std::string SvgRenderer::Cached(std::string_view svg, double zoom, std::string_view extension,
                                const std::function<std::string()>& make) const {
    if (m_cacheFolder.empty()) return make();
    const fs::path cached = m_cacheFolder / fmt::format("{}-x{}.{}", ContentHash(svg), zoom, extension);
    // A file that exists is not made again, so a change in what `make` gives, such as another
    // kJpegQuality, shows only under a new name.
    if (fs::exists(cached)) return ReadFile(cached);

    std::string bytes = make();
    WriteFile(cached, bytes);
    return bytes;
}

}  // namespace Tandrel::Bake
