#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// The device's key-value store. Reads are from memory; a frame's writes reach the disk together when the frame ends.
/// A value of another type than the one asked for reads as the default.
namespace Tandrel::Preferences {

using Value = std::variant<int, float, std::string>;

/// Loads the store from its file. A damaged file is set aside and an empty store takes its place; throws when no store
/// can be kept there at all.
void Open(const std::string& file);

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");
const std::map<std::string, Value, std::less<>>& All();

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Writes what has changed right now. When that fails, it is logged and the next call tries again. The write survives
/// the death of the process, though not always a loss of power.
void Save();
/// Makes the changes that `change` makes and writes them right now, with whatever else is unsaved, and waits until the
/// disk has them and what earlier saves wrote, so that they survive a loss of power too. Gives false when the write did
/// not reach the disk: then the keys that `change` touched hold again what they held before it, and the rest stays for
/// the next save. For a step that must not go on unless its record is kept.
bool SaveChecked(const std::function<void()>& change = {});

}  // namespace Tandrel::Preferences
