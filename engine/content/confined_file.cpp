// Confined files: openat2 with RESOLVE_BENEATH, or a component-by-component walk with O_NOFOLLOW.
#include "engine/content/confined_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#ifdef __linux__
#include <linux/openat2.h>
#endif
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine {
namespace {

// Closes a descriptor at the end of its scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    // A failed open is held as -1 and skipped here, so a result can be wrapped first and tested
    // afterwards.
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two owners would close the same number twice, and the second close could hit a descriptor
    // opened in between.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    friend void swap(Fd& a, Fd& b) noexcept { std::swap(a.fd_, b.fd_); }
    int get() const { return fd_; }

private:
    int fd_;
};

// Set once openat2 answered ENOSYS: the kernel (or a sandbox) does not have it.
std::atomic<bool> noOpenat2{false};

int OpenResolve(int directory, const std::string& path, int flags) {
#ifndef __linux__
    // No openat2 outside Linux (a browser's file system included): the walk does the work.
    (void)directory, (void)path, (void)flags;
    // The same answer a kernel without openat2 gives, so OpenBeneath needs a single fallback for
    // both cases.
    errno = ENOSYS;
    return -1;
#else
    open_how how{};
    how.flags = std::uint64_t(flags);
    // The kernel fails the call with EXDEV when the path would leave `directory`, and with ELOOP
    // at a magic link such as those in /proc.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return int(::syscall(SYS_openat2, directory, path.c_str(), &how, sizeof how));
#endif
}

// Opens one segment at a time, each below the handle of the one before. For "a/b/c.json" it opens
// folder a, then b inside a, then c.json with the caller's flags. Expects a path that passed
// IsPlainRelativePath: a ".." segment would climb out, as it is no link and O_NOFOLLOW lets it
// through.
int OpenComponents(int directory, std::string_view relative, int flags) {
    // A duplicate, because the loop closes each folder it leaves and the caller's handle must stay
    // open.
    Fd current(::fcntl(directory, F_DUPFD_CLOEXEC, 0));
    if (current.get() < 0) return -1;
    std::size_t start = 0;
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string_view::npos; start = slash + 1) {
        const std::string segment(relative.substr(start, slash - start));
        Fd next(::openat(current.get(), segment.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            // A link where a folder is asked for reads as "not a directory": say it was a link.
            struct stat info {};
            if (errno == ENOTDIR && ::fstatat(current.get(), segment.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(info.st_mode))
                errno = ELOOP;
            return -1;
        }
        swap(current, next);  // the directory before closes with `next`
    }
    // The last segment may be a file, so it is opened without O_DIRECTORY; a link in this place
    // fails with ELOOP.
    return ::openat(current.get(), std::string(relative.substr(start)).c_str(), flags | O_NOFOLLOW);
}

}  // namespace

bool IsPlainRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // `<=` rather than `<` catches a trailing slash: for "a/" the second round starts at 2, the
    // size, finds an empty segment and refuses. For "a" start becomes 2, past the size of 1, and
    // the loop ends.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

int OpenBeneath(int directory, std::string_view relative, int flags, BeneathMethod method) {
    if (!IsPlainRelativePath(relative)) {
        errno = EINVAL;
        return -1;
    }
    flags |= O_CLOEXEC;
    if (method != BeneathMethod::Components && !noOpenat2.load(std::memory_order_relaxed)) {
        const int fd = OpenResolve(directory, std::string(relative), flags);
        // With Resolve the caller gets the kernel's own answer, ENOSYS included, and never the
        // walk.
        if (fd >= 0 || method == BeneathMethod::Resolve) return fd;
        // A sandbox may refuse the call it does not know with EPERM; then walk instead, this once.
        if (errno == ENOSYS) noOpenat2.store(true, std::memory_order_relaxed);
        // Other errors, such as ENOENT or EXDEV, are the kernel's verdict on this path and stand;
        // only a call that could not be made leads to the walk.
        if (errno != ENOSYS && errno != EPERM) return -1;
    }
    return OpenComponents(directory, relative, flags);
}

ConfinedRead ReadBeneath(const std::filesystem::path& root, std::string_view relative, BeneathMethod method) {
    using Outcome = ConfinedRead::Outcome;
    ConfinedRead out;
    // Takes the reason from errno, so it must run before another system call can change it.
    auto failed = [&out](Outcome outcome) {
        out.outcome = outcome;
        out.reason = std::strerror(errno);
        return out;
    };
    Fd directory(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0) return failed(errno == ENOENT ? Outcome::Missing : Outcome::Failed);
    // O_NONBLOCK: a pipe or device put in place of a file must not hang the reader.
    Fd file(OpenBeneath(directory.get(), relative, O_RDONLY | O_NONBLOCK, method));
    if (file.get() < 0) {
        // ELOOP and EXDEV come from links, EINVAL from a path that is not plain. ENOTDIR means a
        // file stands where the path needs a folder, as in "a.json/b".
        switch (errno) {
            case ENOENT: return failed(Outcome::Missing);
            case ELOOP:
            case EXDEV:
            case EINVAL: return failed(Outcome::Refused);
            case ENOTDIR: return failed(Outcome::NotAFile);
            default: return failed(Outcome::Failed);
        }
    }
    struct stat info {};
    // Asks the open handle, not the name, so the type and size belong to the very file that is
    // read below.
    if (::fstat(file.get(), &info) != 0) return failed(Outcome::Failed);
    if (!S_ISREG(info.st_mode)) {
        out.outcome = Outcome::NotAFile;
        return out;
    }
    if (std::size_t(info.st_size) > kMaxConfinedFileBytes) {
        out.outcome = Outcome::TooLarge;
        return out;
    }
    // The size is only a first guess, since the file may grow or shrink while it is read; the loop
    // goes on until read reports the end.
    out.text.resize(std::size_t(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        // Keeps room for at least one byte, because a read of length 0 returns 0 and would pass
        // for the end of the file. A 10-byte file fills its buffer, grows it to 4116, reads 0 and
        // is cut back to 10. The cap of one byte over the limit is enough to notice a file that is
        // too large.
        if (filled == out.text.size()) out.text.resize(std::min(out.text.size() * 2 + 4096, kMaxConfinedFileBytes + 1));
        const ssize_t n = ::read(file.get(), out.text.data() + filled, out.text.size() - filled);
        // A signal interrupted the read before any byte arrived; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(Outcome::Failed);
        if (n == 0) break;
        filled += std::size_t(n);
        if (filled > kMaxConfinedFileBytes) {
            out.outcome = Outcome::TooLarge;
            out.text.clear();
            return out;
        }
    }
    out.text.resize(filled);
    out.outcome = Outcome::Read;
    return out;
}

bool ListDirectory(const std::filesystem::path& directory, std::vector<std::string>& names, std::string& reason) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) {
        reason = std::strerror(errno);
        return false;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir gives no fixed order. The names are appended to what the caller passed in, and the
    // sort covers the whole vector.
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace engine
