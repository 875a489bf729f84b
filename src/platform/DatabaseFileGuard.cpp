#include "platform/DatabaseFileGuard.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace vexqz {

namespace {

struct FileKey {
    dev_t device;
    ino_t inode;
    bool operator==(const FileKey&) const = default;
};

struct Descriptor {
    int fd;
    FileKey file;
};

struct GuardState {
    std::mutex mutex;
    std::vector<Descriptor> sqliteOpen;  // what SQLite opened and has not closed
    std::vector<Descriptor> heldBack;    // closes asked by others for those files
};

// Made once and never freed: close() runs until the process's very end.
std::atomic<GuardState*> guardState{nullptr};
// Descriptors SQLite has open: while none, close() looks at nothing.
std::atomic<int> sqliteDescriptors{0};
// SQLite's own open, called by the hook.
using OpenCall = int (*)(const char*, int, int);
OpenCall sqliteOwnOpen = nullptr;

// The kernel's close, past this program's close() below.
int kernelClose(int fd) { return int(::syscall(SYS_close, fd)); }

std::optional<FileKey> regularFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileKey{st.st_dev, st.st_ino};
}

int sqliteOpenHook(const char* path, int flags, int mode) {
    const int fd = sqliteOwnOpen(path, flags, mode);
    if (fd < 0) return fd;
    if (const auto file = regularFile(fd)) {
        GuardState& s = *guardState.load();
        const std::lock_guard lock(s.mutex);
        s.sqliteOpen.push_back({fd, *file});
        sqliteDescriptors.fetch_add(1);
    }
    return fd;
}

int sqliteCloseHook(int fd) {
    std::vector<int> release;
    {
        GuardState& s = *guardState.load();
        const std::lock_guard lock(s.mutex);
        const auto own = std::find_if(s.sqliteOpen.begin(), s.sqliteOpen.end(), [fd](const Descriptor& d) { return d.fd == fd; });
        if (own != s.sqliteOpen.end()) {
            const FileKey file = own->file;
            s.sqliteOpen.erase(own);
            sqliteDescriptors.fetch_sub(1);
            // SQLite's last descriptor of the file: it holds no lock there any more.
            if (std::none_of(s.sqliteOpen.begin(), s.sqliteOpen.end(), [&](const Descriptor& d) { return d.file == file; })) {
                for (const Descriptor& d : s.heldBack)
                    if (d.file == file) release.push_back(d.fd);
                std::erase_if(s.heldBack, [&](const Descriptor& d) { return d.file == file; });
            }
        }
    }
    const int result = kernelClose(fd);
    for (const int held : release) kernelClose(held);
    return result;
}

// True when the close of fd is to be held back (and now is).
bool holdBack(int fd) {
    if (sqliteDescriptors.load() == 0) return false;
    const auto file = regularFile(fd);
    if (!file) return false;
    GuardState& s = *guardState.load();
    const std::lock_guard lock(s.mutex);
    bool sqliteFile = false;
    for (const Descriptor& d : s.sqliteOpen) {
        // SQLite's own descriptor closed by someone else: it stays SQLite's.
        if (d.fd == fd) return true;
        sqliteFile = sqliteFile || d.file == *file;
    }
    if (sqliteFile) s.heldBack.push_back({fd, *file});
    return sqliteFile;
}

}  // namespace

void guardDatabaseFiles() {
    static std::once_flag once;
    std::call_once(once, [] {
        guardState.store(new GuardState);
        // Every unix VFS of SQLite shares one table of system calls.
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return;
        sqliteOwnOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        if (!sqliteOwnOpen) return;
        if (vfs->xSetSystemCall(vfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(&sqliteCloseHook)) != SQLITE_OK) return;
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&sqliteOpenHook));
    });
}

int heldBackCloses() {
    GuardState* s = guardState.load();
    if (!s) return 0;
    const std::lock_guard lock(s->mutex);
    return int(s->heldBack.size());
}

}  // namespace vexqz

// The program's close(): every library of the process (Qt, GLib, the dialogs' helpers) closes
// its descriptors through it.
extern "C" int close(int fd) {
    if (vexqz::holdBack(fd)) return 0;
    return vexqz::kernelClose(fd);
}
