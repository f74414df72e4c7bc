#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Tandrel::Server {

/// The server's SQLite file. Every failure throws.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string_view>;
    using Row = std::vector<std::string>;

    Database(const std::filesystem::path& file, const char* schema);

    /// Runs `work` alone: all of its changes are kept, or none when it throws.
    void Transact(const std::function<void()>& work);
    /// Runs one statement inside a transaction and gives its first row, when it has one.
    std::optional<Row> Run(const char* sql, std::initializer_list<Value> values = {});

private:
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
    std::mutex m_mutex;
};

}  // namespace Tandrel::Server
