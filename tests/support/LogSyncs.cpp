/*
 * Registers an SQLite VFS that hands its calls on to the default one, and counts syncs or returns
 * errors on the way. SQLite sees a CountedFile with the methods of `kMethods`, and these find the
 * real file right behind that record. The count and the disk's state lie in one Way, reached from
 * a file through its record and from the VFS through `pAppData`. The constructor makes this VFS
 * the default, so databases opened later pass through it, and the destructor gives the place back.
 */
#include "support/LogSyncs.h"

#include <stdexcept>
#include <string_view>

#include <sqlite3.h>

namespace Tandrel {

/// The usual way to the disk, and what passed through this one.
struct LogSyncs::Way {
    // SQLite keeps a pointer to this record while it is registered, so it must not move, which is
    // why the Way lives on the heap.
    sqlite3_vfs vfs;
    sqlite3_vfs* real;
    int syncs;
    Disk disk;
    // Set by a refused sync of the preferences' log, and cleared by the next write to that log
    // that is let through.
    bool isLogEndUnsynced;
};

namespace {

/// Stands for a file of the usual way, which follows this record in the same allocation.
struct CountedFile {
    // Must stay the first member: SQLite knows only this part, and the casts between the two types
    // rely on their sharing an address.
    sqlite3_file base;
    LogSyncs::Way* way;
    bool isLog;
    bool isPreferences;
};

CountedFile& Counted(sqlite3_file* file) {
    return *reinterpret_cast<CountedFile*>(file);
}

bool IsPreferences(const char* name) {
    // SQLite passes no name for a temporary file, which then matches nothing. The prefix also
    // covers companions such as "preferences.db-wal". In a name without a slash, `npos + 1` wraps
    // to 0 and the whole name is compared.
    const std::string_view path = name ? name : "";
    return path.substr(path.find_last_of('/') + 1).starts_with("preferences.db");
}

/// Only the preferences' files meet the disk's faults.
LogSyncs::Disk DiskOf(sqlite3_file* file) {
    return Counted(file).isPreferences ? Counted(file).way->disk : LogSyncs::Disk::Working;
}

sqlite3_file* Real(sqlite3_file* file) {
    // Adding one steps over the whole record, to the bytes that `szOsFile` reserves for the real
    // file.
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<CountedFile*>(file) + 1);
}

// Takes a method slot's type apart, so that one template yields a function with the exact
// signature of that slot, which calls the same slot of the real file.
template <auto Method>
struct Forward;

template <class Result, class... Arguments, Result (*sqlite3_io_methods::*Method)(sqlite3_file*, Arguments...)>
struct Forward<Method> {
    static Result Call(sqlite3_file* file, Arguments... arguments) {
        sqlite3_file* real = Real(file);
        return (real->pMethods->*Method)(real, arguments...);
    }
};

int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    // Returns before the flag is touched, since nothing has reached the log.
    if (DiskOf(file) == LogSyncs::Disk::Gone) return SQLITE_IOERR_WRITE;
    if (Counted(file).isLog && Counted(file).isPreferences) Counted(file).way->isLogEndUnsynced = false;
    return Forward<&sqlite3_io_methods::xWrite>::Call(file, data, size, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (DiskOf(file) == LogSyncs::Disk::Gone) return SQLITE_IOERR_TRUNCATE;
    return Forward<&sqlite3_io_methods::xTruncate>::Call(file, size);
}

int Sync(sqlite3_file* file, int flags) {
    // Counted before the disk has its say, so refused syncs count too.
    if (Counted(file).isLog) ++Counted(file).way->syncs;
    if (DiskOf(file) != LogSyncs::Disk::Working) {
        // A disk that is gone refuses the sync as well, but leaves the flag as it was.
        if (Counted(file).isLog && DiskOf(file) == LogSyncs::Disk::RefusingSyncs) {
            Counted(file).way->isLogEndUnsynced = true;
        }
        return SQLITE_IOERR_FSYNC;
    }
    return Forward<&sqlite3_io_methods::xSync>::Call(file, flags);
}

// Version 3 tells SQLite that the slots up to `xUnfetch` are filled, among them the shared memory
// that a write-ahead log uses.
constexpr sqlite3_io_methods kMethods{
    .iVersion = 3,
    .xClose = Forward<&sqlite3_io_methods::xClose>::Call,
    .xRead = Forward<&sqlite3_io_methods::xRead>::Call,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = Forward<&sqlite3_io_methods::xFileSize>::Call,
    .xLock = Forward<&sqlite3_io_methods::xLock>::Call,
    .xUnlock = Forward<&sqlite3_io_methods::xUnlock>::Call,
    .xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock>::Call,
    .xFileControl = Forward<&sqlite3_io_methods::xFileControl>::Call,
    .xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>::Call,
    .xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>::Call,
    .xShmMap = Forward<&sqlite3_io_methods::xShmMap>::Call,
    .xShmLock = Forward<&sqlite3_io_methods::xShmLock>::Call,
    .xShmBarrier = Forward<&sqlite3_io_methods::xShmBarrier>::Call,
    .xShmUnmap = Forward<&sqlite3_io_methods::xShmUnmap>::Call,
    .xFetch = Forward<&sqlite3_io_methods::xFetch>::Call,
    .xUnfetch = Forward<&sqlite3_io_methods::xUnfetch>::Call,
};

LogSyncs::Way& WayOf(sqlite3_vfs* vfs) {
    return *static_cast<LogSyncs::Way*>(vfs->pAppData);
}

sqlite3_vfs* RealOf(sqlite3_vfs* vfs) {
    return WayOf(vfs).real;
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // Only the main database file marks a new launch. Its log or journal, opened while the disk is
    // gone, leaves the disk gone.
    if ((flags & SQLITE_OPEN_MAIN_DB) && IsPreferences(name) && WayOf(vfs).disk == LogSyncs::Disk::Gone) {
        WayOf(vfs).disk = LogSyncs::Disk::Working;
    }
    // Cleared first, so that a pointer found here after `xOpen` is known to come from that call.
    Real(file)->pMethods = nullptr;
    const int result = RealOf(vfs)->xOpen(RealOf(vfs), name, Real(file), flags, outFlags);
    auto* counted = reinterpret_cast<CountedFile*>(file);
    counted->way = &WayOf(vfs);
    counted->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    counted->isPreferences = IsPreferences(name);
    // A file that the usual way opened must be closed through this one, even when opening failed.
    counted->base.pMethods = Real(file)->pMethods ? &kMethods : nullptr;
    return result;
}

sqlite3_vfs CountingWay(sqlite3_vfs* real, LogSyncs::Way* way) {
    // SQLite allocates `szOsFile` bytes for a file, so the size has to cover the record and the
    // real file behind it. Version 2 promises `xCurrentTimeInt64`, the last slot filled here.
    return {
        .iVersion = 2,
        .szOsFile = static_cast<int>(sizeof(CountedFile)) + real->szOsFile,
        .mxPathname = real->mxPathname,
        .zName = "counted",
        .pAppData = way,
        .xOpen = Open,
        .xDelete =
            [](sqlite3_vfs* vfs, const char* name, int syncFolder) {
                // A journal or log that the dead process could not have removed stays in place.
                if (IsPreferences(name) && WayOf(vfs).disk == LogSyncs::Disk::Gone) return SQLITE_IOERR_DELETE;
                return RealOf(vfs)->xDelete(RealOf(vfs), name, syncFolder);
            },
        .xAccess = [](sqlite3_vfs* vfs, const char* name, int flags,
                      int* result) { return RealOf(vfs)->xAccess(RealOf(vfs), name, flags, result); },
        .xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size,
                            char* out) { return RealOf(vfs)->xFullPathname(RealOf(vfs), name, size, out); },
        .xRandomness = [](sqlite3_vfs* vfs, int size,
                          char* out) { return RealOf(vfs)->xRandomness(RealOf(vfs), size, out); },
        .xSleep = [](sqlite3_vfs* vfs, int microseconds) { return RealOf(vfs)->xSleep(RealOf(vfs), microseconds); },
        .xCurrentTime = [](sqlite3_vfs* vfs, double* now) { return RealOf(vfs)->xCurrentTime(RealOf(vfs), now); },
        .xGetLastError = [](sqlite3_vfs* vfs, int size,
                            char* out) { return RealOf(vfs)->xGetLastError(RealOf(vfs), size, out); },
        .xCurrentTimeInt64 = [](sqlite3_vfs* vfs,
                                sqlite3_int64* now) { return RealOf(vfs)->xCurrentTimeInt64(RealOf(vfs), now); },
    };
}

}  // namespace

// `make_unique<Way>()` zeroes the record, so it starts with no syncs, a working disk and the flag
// unset.
LogSyncs::LogSyncs() : m_way(std::make_unique<Way>()) {
    m_way->real = sqlite3_vfs_find(nullptr);
    // Below version 2 the default VFS has no `xCurrentTimeInt64` to hand on to.
    if (!m_way->real || m_way->real->iVersion < 2) throw std::logic_error("The syncs cannot be counted here");
    m_way->vfs = CountingWay(m_way->real, m_way.get());
    sqlite3_vfs_register(&m_way->vfs, 1);
}

LogSyncs::~LogSyncs() {
    sqlite3_vfs_unregister(&m_way->vfs);
    // Registering the real VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(m_way->real, 1);
}

int LogSyncs::Count() const {
    return m_way->syncs;
}

void LogSyncs::Set(Disk disk) {
    // Files look at this on each write, truncation and sync, so it also takes effect on databases
    // that are already open.
    m_way->disk = disk;
}

bool LogSyncs::IsLogEndUnsynced() const {
    return m_way->isLogEndUnsynced;
}

}  // namespace Tandrel
