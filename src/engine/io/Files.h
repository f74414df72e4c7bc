#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tandrel::Files {

/// The folder that holds the running program.
std::filesystem::path ProgramFolder();

/// `folder / relative`, or nothing when that would be the folder itself or lie outside it.
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view relative);

/// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Writes the file whole or not at all, for this user's eyes only, making its folders first. Throws when it cannot.
void WriteWhole(const std::filesystem::path& file, std::string_view bytes);

/// Removes what a process that died during `WriteWhole` has left anywhere under the folder.
void RemoveUnfinished(const std::filesystem::path& folder);

}  // namespace Tandrel::Files
