#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tandrel::Bake {

/// Files held in memory: the bytes of each under its relative path.
using FileSet = std::map<std::string, std::string>;

/// A fault in the content or in writing it out. Its message starts with the file.
class BakeError : public std::runtime_error {
public:
    BakeError(const std::filesystem::path& file, std::string_view problem);
};

std::string ReadFile(const std::filesystem::path& file);
/// Creates the folders on the way. A reader sees the old file or the new one, never a part.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
/// The files at any depth below a folder, relative to it and sorted. A missing folder has none.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, std::string_view extension = {});

/// The BLAKE2b-256 digest in hexadecimal.
std::string ContentHash(std::string_view bytes);

}  // namespace Tandrel::Bake
