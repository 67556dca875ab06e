/*
 * Reads whole files under a size cap, replaces files by way of a temporary one, and clears away
 * temporary files left by ended processes. The public writers differ only in the mode they pass to
 * writeReplacing, whose temporary names carry the process id. removeStaleTemporaryFiles parses
 * that id back out of a name to decide whether a writer may still be at work, so the naming and
 * the parsing must change together. Failed system calls in the readers and writers become IOErrors
 * through throwIOErrno.
 */
#include "rt/FileUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/SafePath.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// Owns a descriptor and closes it on scope exit, including when an exception passes. After
// release() the caller must close it, and the destructor does nothing.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

template <class Out>
Out readWhole(const std::string& path, std::size_t maxBytes) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throwIOErrno(errno, "cannot open", path);
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) throwIOErrno(errno, "cannot read", path);
    // Opening a folder for reading succeeds, so it is turned away here with the id for a folder.
    if (S_ISDIR(st.st_mode)) throwIOErrno(EISDIR, "cannot read", path);
    Out out;
    // The reported size serves only as a hint for reserving memory; it may be 0 for files under
    // /proc, or go stale. The cap is enforced on the bytes actually read.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) <= maxBytes)
        out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwIOErrno(errno, "cannot read", path);
        }
        if (n == 0) break;
        // A file of exactly maxBytes passes. With a cap of 100000, reads of 65536 and 34464 bytes
        // are accepted, and one byte more throws.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes)
            throw runtimeError<IOError>(0, "file " + path + " is larger than " +
                                               std::to_string(maxBytes) + " bytes");
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

// Continues after short writes and interrupted calls. On false, errno tells the caller why.
bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

int ioErrorId(int err, int fallback) noexcept {
    switch (err) {
    case ENOENT: return errid::FileNotFound;
    case EACCES:
    case EPERM: return 3001;
    case EEXIST: return 3002;
    case ENOSPC:
    case EFBIG: return 3004;
    case EISDIR: return 3006;
    case ENOTDIR: return 3007;
    case ENOTEMPTY: return 3010;
    default: return fallback;
    }
}

// The error number comes in by value, so building the text cannot disturb it.
void throwIOErrno(int err, std::string_view what, std::string_view name) {
    std::string text(what);
    text += " ";
    text += name;
    text += " (";
    text += std::strerror(err);
    text += ")";
    throw runtimeError<IOError>(ioErrorId(err), text);
}

std::vector<std::uint8_t> readFileBytes(const std::string& path, std::size_t maxBytes) {
    return readWhole<std::vector<std::uint8_t>>(path, maxBytes);
}

std::string readFileText(const std::string& path, std::size_t maxBytes) {
    return readWhole<std::string>(path, maxBytes);
}

namespace {

// Between a file's path and the writer's process id in the name of its temporary file.
constexpr std::string_view kTemporaryMark = ".tmp-";

void writeReplacing(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode) {
    // A trailing slash would leave no file name to rename onto.
    if (path.empty() || path.front() != '/' || path.back() == '/')
        throw ArgumentError("writeFileAtomic needs an absolute file path: \"" + path + "\"");
    // Tested before the folders are made, so a refused path leaves nothing behind on disk.
    if (FileRoots::isWriteProtected(path))
        throw runtimeError<SecurityError>(3001, "File or directory access denied: " + path +
                                                    " is in the application folder");
    fs::path target(path);
    fs::path dir = target.parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throwIOErrno(ec.value(), "cannot make the folder of", path);

    failWritesPastTheSizeLimit();
    static std::atomic<unsigned> counter{0};
    // The process id keeps processes apart and the counter keeps calls within one process apart,
    // threads included: "/d/a.txt" may become "/d/a.txt.tmp-1234-0". Being in the target's own
    // folder keeps the rename within one file system.
    std::string tmp = path + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
                      std::to_string(counter.fetch_add(1));
    // O_EXCL makes the call fail if the name already exists, rather than write into another file.
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() < 0) throwIOErrno(errno, "cannot create a temporary file for", path);
    // `err` is copied from errno at the call, before close and unlink can change it. Releasing the
    // descriptor keeps Fd from closing it a second time.
    auto fail = [&](int err, std::string_view what) {
        ::close(fd.release());
        ::unlink(tmp.c_str());
        throwIOErrno(err, what, path);
    };
    // The umask only takes bits away; a private file must have exactly its mode.
    if (mode != 0644 && ::fchmod(fd.get(), mode) != 0) fail(errno, "cannot set the mode of");
    if (!writeAll(fd.get(), bytes.data(), bytes.size())) fail(errno, "cannot write");
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // incomplete content.
    if (::fsync(fd.get()) != 0) fail(errno, "cannot flush");
    // Some file systems report a write error only at close, so the result is checked while the old
    // file is still in place.
    if (::close(fd.release()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throwIOErrno(err, "cannot write", path);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throwIOErrno(err, "cannot replace", path);
    }
    // Make the rename itself durable.
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is not checked, as the new content is already in place under its final name.
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
}

// The process id of a temporary file's name "<path>.tmp-<pid>-<n>", or 0 when it is none.
pid_t temporaryFileOwner(std::string_view name) {
    // The last mark is taken, since the original name may contain one too. "a.txt.tmp-1234-7"
    // gives 1234; "a.txt.tmp-1234" has no second number and gives 0.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    auto digits = [](std::string_view d) {
        // Ten digits hold the largest 32-bit counter and keep stoll within range.
        return !d.empty() && d.size() <= 10 && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    const long long pid = std::stoll(std::string(rest.substr(0, dash)));
    // Ten digits can still exceed a process id: 9999999999 gives 0, so that file is left alone.
    return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

// Whether the process is running this program.
bool runsThisProgram(pid_t pid) {
    if (pid == getpid()) return true;
    // Signal 0 delivers nothing and only tests whether the process exists. An error other than
    // ESRCH, such as EPERM, does not prove it gone.
    if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return true;  // cannot tell: the file stays
    // The system reuses process ids, so a live process counts only if its executable is the same
    // as this one's.
    const fs::path other = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    return !ec && other == self;
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::size_t removeStaleTemporaryFiles(const std::string& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // is_regular_file follows links, so a link to a regular file needs the second test to be
        // skipped.
        if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
        const pid_t owner = temporaryFileOwner(it->path().filename().native());
        if (owner == 0 || runsThisProgram(owner)) continue;
        std::error_code rmEc;
        // remove answers false when the file has already gone, so only files deleted here are
        // counted.
        if (fs::remove(it->path(), rmEc)) ++removed;
    }
    return removed;
}

void failWritesPastTheSizeLimit() {
    // A static initialiser runs once, even when threads arrive together. The setting holds for the
    // whole process.
    static const bool ignored = [] {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
    }();
    (void)ignored;
}

void writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    writeReplacing(path, bytes, 0644);
}

void writeFileAtomic(const std::string& path, std::string_view bytes) {
    writeReplacing(path, bytesOf(bytes), 0644);
}

void writeFilePrivate(const std::string& path, std::string_view bytes) {
    // A mode other than 0644 makes writeReplacing set it explicitly, before any content is
    // written.
    writeReplacing(path, bytesOf(bytes), 0600);
}

}  // namespace rt
