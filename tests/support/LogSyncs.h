#pragma once

#include <memory>

namespace Tandrel {

/// Stands between SQLite and the disk for every database opened while it lives, counts how often a write-ahead log is
/// synced, and can make the disk fail the preferences' files. Open no database before it is made, and close each one
/// before it goes.
class LogSyncs {
public:
    /// What the disk does with what is written to the preferences' files.
    enum class Disk {
        Working,
        /// Takes every write and refuses every sync, as a disk that cannot flush: a commit that waits for the disk
        /// fails, and one that does not goes on.
        RefusingSyncs,
        /// Takes nothing more, as if the process had died: what was written before stays as the system holds it. The
        /// next opening of the preferences is a new launch, which finds the disk working.
        Gone,
    };

    LogSyncs();
    ~LogSyncs();
    LogSyncs(const LogSyncs&) = delete;
    LogSyncs& operator=(const LogSyncs&) = delete;

    int Count() const;
    void Set(Disk disk);
    /// Whether the last write to the preferences' log was followed by a refused sync, as that of a commit which waits
    /// for the disk is when it fails.
    bool IsLogEndUnsynced() const;

    struct Way;

private:
    std::unique_ptr<Way> m_way;
};

}  // namespace Tandrel
