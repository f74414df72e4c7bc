/*
 * Keeps a whole key-value table in memory and carries its changes to a SQLite file. Open fills the
 * map from the file, and from then on the getters read only the map. The setters and deletes
 * change the map and note the key in a set of changed keys, which a save writes in one transaction
 * and empties once that has succeeded. A checked save also records what the touched keys held
 * before, so that a failed write can be taken back from memory. All of this shares one state, and
 * until Open has given it a database, a save with something to write fails.
 */
#include "engine/io/Preferences.h"

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

#include <fmt/core.h>
#include <sqlite3.h>

#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::Preferences {
namespace {

using Values = std::map<std::string, Value, std::less<>>;

struct DatabaseError : std::runtime_error {
    DatabaseError(int resultCode, const char* message) : std::runtime_error(message), code(resultCode) {}
    /// A plain error here means a table that is not the one we wrote.
    bool IsDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

    int code;
};

class Database {
public:
    static constexpr const char* kUsualSync = "PRAGMA synchronous = NORMAL";

    explicit Database(const std::string& file) {
        sqlite3* connection = nullptr;
        const int result = sqlite3_open(file.c_str(), &connection);
        // SQLite usually hands out a connection even when opening fails, so it is owned before the
        // check: the error text is read from it, and it is closed when the check throws.
        m_connection.reset(connection);
        Check(result);
        // With a write-ahead log, a commit survives the death of the process without waiting for the disk; only a
        // checked save waits for it, to survive the loss of power too.
        Execute("PRAGMA journal_mode = WAL");
        Execute(kUsualSync);
        Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    }

    // The value column has no declared type, so SQLite gives a value back in the type it was bound
    // with, and that type picks the variant's alternative.
    Values ReadAll() {
        Values values;
        const Statement select = Prepare("SELECT key, value FROM preferences");
        sqlite3_stmt* row = select.get();
        while (Check(sqlite3_step(row)) == SQLITE_ROW) {
            Value& value = values[TextAt(row, 0)];
            switch (sqlite3_column_type(row, 1)) {
                case SQLITE_INTEGER: value = sqlite3_column_int(row, 1); break;
                case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(row, 1)); break;
                default: value = TextAt(row, 1);
            }
        }
        return values;
    }

    /// A durable write waits until the disk has its commit. SQLite refuses to change how it syncs inside a
    /// transaction, so that is set around it.
    void Write(const Values& values, const std::set<std::string>& changedKeys, bool isDurable) {
        if (isDurable) Execute("PRAGMA synchronous = FULL");
        try {
            // Takes the write lock at once, so that a busy database fails here, before a row has
            // changed.
            Execute("BEGIN IMMEDIATE");
            for (const std::string& key : changedKeys) {
                const auto found = values.find(key);
                // A changed key that the map no longer has was deleted, and the null makes
                // WriteOne delete its row.
                WriteOne(key, found == values.end() ? nullptr : &found->second);
            }
            Execute("COMMIT");
        } catch (const DatabaseError&) {
            // Called directly, not through Execute: when BEGIN itself failed there is no
            // transaction to roll back, and that second error would replace the one being
            // rethrown.
            sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            if (isDurable) UsualSync();
            throw;
        }
        if (isDurable) UsualSync();
    }

    /// Brings what earlier commits left in the log to the disk. A checkpoint syncs the log before it copies it into
    /// the database, and the database after.
    void Sync() {
        int logFrames = 0;
        int copiedFrames = 0;
        Check(sqlite3_wal_checkpoint_v2(m_connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                        &copiedFrames));
        // A passive checkpoint does not wait for other connections and can succeed with only part
        // of its work done: 9 of 12 frames copied throws here, 12 of 12 passes.
        if (copiedFrames < logFrames) throw DatabaseError(SQLITE_BUSY, "The log could not be brought to the disk");
    }

private:
    /// Once a commit is made, a failure to go back to the usual way only costs time, and is not the save's failure.
    void UsualSync() { sqlite3_exec(m_connection.get(), kUsualSync, nullptr, nullptr, nullptr); }

    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    static std::string TextAt(sqlite3_stmt* row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        // The size is asked for after the text, so it counts the bytes of that same UTF-8 form,
        // and a zero byte inside the text does not cut it short.
        return text ? std::string(text, sqlite3_column_bytes(row, column)) : "";
    }

    static void Bind(sqlite3_stmt* statement, int index, int value) { sqlite3_bind_int(statement, index, value); }
    static void Bind(sqlite3_stmt* statement, int index, float value) { sqlite3_bind_double(statement, index, value); }
    static void Bind(sqlite3_stmt* statement, int index, const std::string& value) {
        // SQLite keeps this pointer without copying the bytes, so the string must stay alive and
        // unchanged until the statement has run. WriteOne binds strings that its caller holds for
        // longer than that.
        sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }

    void WriteOne(const std::string& key, const Value* value) {
        const Statement statement =
            Prepare(value ? "REPLACE INTO preferences VALUES (?, ?)" : "DELETE FROM preferences WHERE key = ?");
        Bind(statement.get(), 1, key);
        if (value) std::visit([&](const auto& held) { Bind(statement.get(), 2, held); }, *value);
        Check(sqlite3_step(statement.get()));
    }

    int Check(int result) const {
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
        throw DatabaseError(result, sqlite3_errmsg(m_connection.get()));
    }

    void Execute(const char* sql) { Check(sqlite3_exec(m_connection.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(m_connection.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    // sqlite3_close refuses to close while a statement is left. The statements here are locals of
    // the methods, so they are finalized before this goes.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_connection{nullptr, sqlite3_close};
};

/// What a key held before a checked save's change touched it, and whether that was unsaved already.
struct Before {
    std::optional<Value> value;
    bool wasUnsaved;
};

struct State {
    std::unique_ptr<Database> database;
    Values values;
    // Keys whose newest value, or removal, has not been committed yet. A failed write leaves them
    // here for the next one.
    std::set<std::string> changedKeys;
    // Lets only the first of several failures in a row be logged; a write that succeeds resets it.
    bool isSaveFailing = false;
    /// While a checked save's change runs.
    std::optional<std::map<std::string, Before, std::less<>>> touched;
};

RunLocal<State> state;

// The state changes only once the whole table has been read. When reading throws, the local
// connection is closed on the way out, before Open renames the files.
void Load(const std::string& file) {
    auto database = std::make_unique<Database>(file);
    state->values = database->ReadAll();
    state->database = std::move(database);
}

// Picks the first free name: with "p.damaged" and "p.damaged2" taken, "p" becomes "p.damaged3".
// The log and its index move along under the same new name, since SQLite finds them by the
// database's name and would otherwise meet the old log beside the new file.
std::string SetAside(const std::string& file) {
    std::string aside = file + ".damaged";
    for (int number = 2; std::filesystem::exists(aside); ++number) aside = fmt::format("{}.damaged{}", file, number);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (std::filesystem::exists(file + suffix)) std::filesystem::rename(file + suffix, aside + suffix);
    }
    return aside;
}

// Must run before the change it guards. Only the first touch of a key counts, as a later one would
// record a value that the change itself had set.
void Remember(std::string_view key) {
    if (!state->touched || state->touched->contains(key)) return;
    const auto found = state->values.find(key);
    const std::optional<Value> value = found == state->values.end() ? std::nullopt : std::optional(found->second);
    state->touched->emplace(std::string(key), Before{value, state->changedKeys.contains(std::string(key))});
}

void Undo(const std::map<std::string, Before, std::less<>>& touched) {
    for (const auto& [key, before] : touched) {
        before.value ? void(state->values.insert_or_assign(key, *before.value)) : void(state->values.erase(key));
        // A key that was already unsaved stays marked, because its restored value still has to be
        // written.
        if (!before.wasUnsaved) state->changedKeys.erase(key);
    }
}

/// A durable write with nothing new to write still makes sure that what earlier saves wrote is on the disk.
bool Write(bool isDurable) {
    if (state->changedKeys.empty() && !isDurable) return true;
    if (!state->database) return false;
    try {
        if (state->changedKeys.empty()) {
            state->database->Sync();
        } else {
            state->database->Write(state->values, state->changedKeys, isDurable);
        }
        state->changedKeys.clear();
        state->isSaveFailing = false;
        return true;
    } catch (const DatabaseError& error) {
        if (!std::exchange(state->isSaveFailing, true)) Log::Error("Cannot save the preferences: {}", error.what());
        return false;
    }
}

template <class T>
T Get(std::string_view key, T fallback) {
    const auto found = state->values.find(key);
    // Another type held under the key gives null here and so the fallback; nothing is converted,
    // not even a float 2 asked for as an int.
    const T* value = found == state->values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Set(std::string_view key, Value value) {
    Remember(key);
    const auto [entry, isNew] = state->values.try_emplace(std::string(key));
    // A new entry starts as the int 0, so without the test for newness a first SetInt of 0 would
    // look unchanged and never be saved. The comparison covers the type too: an int 1 over a float
    // 1 is a change.
    if (!isNew && entry->second == value) return;
    entry->second = std::move(value);
    state->changedKeys.emplace(key);
}

}  // namespace

void Open(const std::string& file) {
    try {
        Load(file);
    } catch (const DatabaseError& error) {
        if (!error.IsDamage()) throw std::runtime_error(fmt::format("Cannot open {}: {}", file, error.what()));
        Log::Error("The preferences are damaged ({}) and were set aside as {}", error.what(), SetAside(file));
        // Runs outside the try block, so a second failure goes to the caller instead of setting
        // files aside again.
        Load(file);
    }
}

bool HasKey(std::string_view key) {
    return state->values.contains(key);
}

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

// The live map, not a copy: later changes show through it, and deleting a key invalidates
// iterators to it.
const Values& All() {
    return state->values;
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void DeleteKey(std::string_view key) {
    Remember(key);
    const std::string name(key);
    // Only a key that was there is marked, so deleting an unknown one causes no write.
    if (state->values.erase(name)) state->changedKeys.insert(name);
}

void DeleteAll() {
    // Every key is remembered while the map still holds its value; the next loop then walks the
    // old map, already taken out of the state.
    for (const auto& [key, value] : state->values) Remember(key);
    for (const auto& [key, value] : std::exchange(state->values, {})) state->changedKeys.insert(key);
}

void Save() {
    Write(false);
}

bool SaveChecked(const std::function<void()>& change) {
    // Starts an empty record for this change and holds back that of an enclosing checked save, if
    // there is one, until the end.
    auto outer = std::exchange(state->touched, std::map<std::string, Before, std::less<>>{});
    const auto end = [&](bool isSaved) {
        auto touched = std::exchange(state->touched, std::move(outer));
        if (!isSaved) Undo(*touched);
        // An enclosing checked save undoes these too, to what they held before it.
        if (state->touched) {
            for (auto& [key, before] : *touched) state->touched->try_emplace(key, std::move(before));
        }
        return isSaved;
    };
    try {
        if (change) change();
    } catch (...) {
        // When the change throws, nothing is written: its keys get their earlier values back, and
        // the exception goes on to the caller.
        end(false);
        throw;
    }
    return end(Write(true));
}

}  // namespace Tandrel::Preferences
