/*
 * Opens a connection of its own to the preferences database and keeps an immediate transaction
 * open on it until destruction, which bars other connections from writing.
 */
#include "support/PreferencesLock.h"

#include <stdexcept>

#include <sqlite3.h>

namespace Tandrel {

PreferencesLock::PreferencesLock(const std::filesystem::path& dataFolder) : m_connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open((dataFolder / "preferences.db").c_str(), &connection);
    // Owned before the check, because SQLite can hand out a connection that needs closing even
    // when opening fails.
    m_connection.reset(connection);
    if (opened != SQLITE_OK || sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error("The preferences could not be locked");
    }
}

PreferencesLock::~PreferencesLock() {
    sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace Tandrel
