#pragma once

#include <memory>

namespace Tandrel {

/// Stands between SQLite and the disk for every database opened while it lives, and counts how often a write-ahead log
/// is synced. Open no database before it is made, and close each one before it goes.
class LogSyncs {
public:
    LogSyncs();
    ~LogSyncs();
    LogSyncs(const LogSyncs&) = delete;
    LogSyncs& operator=(const LogSyncs&) = delete;

    int Count() const;

    struct Way;

private:
    std::unique_ptr<Way> m_way;
};

}  // namespace Tandrel
