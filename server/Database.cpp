/*
 * Keeps one SQLite connection and turns its failures into exceptions. Transact holds the mutex
 * around a whole transaction, the work given to it calls Run for its statements, and a throw out
 * of that work undoes the changes. Run takes no lock itself.
 */
#include "server/Database.h"

#include <stdexcept>

#include <sqlite3.h>

namespace Tandrel::Server {

namespace {

constexpr int kBusyTimeoutMs = 5000;

int Bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
    const auto text = std::get<std::string_view>(value);
    // An empty view may hold a null pointer, which SQLite would bind as NULL instead of empty
    // text. SQLITE_STATIC makes no copy, so the text must outlive the statement.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

}  // namespace

Database::Database(const std::filesystem::path& file, const char* schema) : m_connection(nullptr, &sqlite3_close) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // Owned before the check, since a failed open can still leave a handle to be closed and asked
    // for its message.
    m_connection.reset(connection);
    Check(result);
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    Check(
        sqlite3_exec(connection, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr));
    Transact([&] { Check(sqlite3_exec(connection, schema, nullptr, nullptr, nullptr)); });
}

void Database::Transact(const std::function<void()>& work) {
    const std::scoped_lock lock(m_mutex);
    // Takes the write lock at the start, so a wait for another writer comes before the work has
    // read anything.
    Run("BEGIN IMMEDIATE");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<Database::Row> Database::Run(const char* sql, std::initializer_list<Value> values) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(m_connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, &sqlite3_finalize);
    int index = 0;
    for (const Value& value : values) Check(Bind(statement, ++index, value));

    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) return std::nullopt;
    if (result != SQLITE_ROW) Check(result);
    Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // SQLite gives a null pointer for NULL, which a row therefore cannot tell from empty text.
        row.emplace_back(text ? text : "");
    }
    return row;
}

void Database::Check(int result) const {
    if (result != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_connection.get()));
}

}  // namespace Tandrel::Server
