#pragma once

#include <filesystem>
#include <memory>

struct sqlite3;

namespace Tandrel {

/// Holds the write lock of a data folder's preferences from outside the game while it lives, so that every save of
/// them fails, as on a full or failing disk. The game's reads still work.
class PreferencesLock {
public:
    explicit PreferencesLock(const std::filesystem::path& dataFolder);
    ~PreferencesLock();

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

}  // namespace Tandrel
