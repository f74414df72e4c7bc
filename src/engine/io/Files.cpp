/*
 * Reads and writes whole files and checks relative paths. WriteWhole fills a neighbouring
 * ".partial" file and renames it into place, and RemoveUnfinished finds leftovers by that same
 * ending.
 */
#include "engine/io/Files.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Tandrel::Files {
namespace {

constexpr auto kPartial = ".partial";

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may write only part of the bytes, or none when a signal interrupts it, so the
        // loop goes on with the rest.
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::filesystem::path ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view relative) {
    // System calls take C strings, which would end at the null character and name another file
    // than the one checked.
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    const auto path = std::filesystem::path(relative).lexically_normal();
    // After normalising, any ".." that climbs out stands in front, and "a/.." has become ".".
    // Links on the disk are not followed.
    if (path.empty() || path.is_absolute() || *path.begin() == "." || *path.begin() == "..") return std::nullopt;
    return folder / path;
}

std::optional<std::string> Read(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that has shrunk since its size was taken fails here; an empty one gives an empty
    // text.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void WriteWhole(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    const std::string partial = file.string() + kPartial;
    const int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const bool isWritten = descriptor >= 0 && WriteAll(descriptor, bytes);
    // Closing is a step of its own so that the descriptor is released after a failed write too.
    const bool isClosed = descriptor >= 0 && close(descriptor) == 0;
    if (isWritten && isClosed && rename(partial.c_str(), file.c_str()) == 0) return;

    // Saved first, because unlink may change errno.
    const int reason = errno;
    unlink(partial.c_str());
    throw std::system_error(reason, std::generic_category(), "Cannot write " + file.string());
}

// A file that is still being written looks just like a leftover, so this must not run during a
// WriteWhole under the folder.
void RemoveUnfinished(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator file(folder, error), end; file != end; file.increment(error)) {
        if (file->path().extension() == kPartial) unlink(file->path().c_str());
    }
}

}  // namespace Tandrel::Files
