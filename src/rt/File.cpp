/*
 * Parses urls and native paths into a scheme plus a normalised path, and runs the synchronous file
 * operations on that pair. Text from callers enters through the parsing constructor; members that
 * derive one File from another use the private constructor, which stores its path unchecked, so
 * they must hand it the normal form. Disk access goes through nativePath, which asks FileRoots for
 * the root at the time of the call. createDirectory and the deletions run checkWritable before
 * they touch the disk, and their failures leave as exceptions built by throwIO or throwErrno. The
 * async deletions only start a FileOperation, which works on its own copy of the File.
 */
#include "rt/File.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "rt/Error.h"
#include "rt/FileOperation.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/SafePath.h"
#include "rt/Text.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr int kAccessDenied = 3001;
constexpr int kExists = 3002;
constexpr int kNotAFile = 3006;
constexpr int kNotADirectory = 3007;
constexpr int kCannotDelete = 3012;

[[noreturn]] void throwIO(int id, std::string_view what, const File& f) {
    std::string text(what);
    text += ": ";
    text += f.url();
    throw runtimeError<IOError>(id, text);
}

// The text of an IOError for errno `err`, or nullptr for the general one.
const char* errnoText(int err) {
    switch (err) {
    case ENOENT: return "File or directory does not exist";
    case EACCES:
    case EPERM: return "File or directory access denied";
    case EEXIST: return "File or directory exists";
    case ENOTDIR: return "Not a directory";
    case ENOTEMPTY: return "Directory is not empty";
    default: return nullptr;
    }
}

// Takes the errno value as a parameter, so a caller must read errno before another call can change
// it. Codes that errnoText does not list get their text from strerror.
[[noreturn]] void throwErrno(int err, const File& f, int fallbackId) {
    const int id = ioErrorId(err, fallbackId);
    if (const char* text = errnoText(err)) throwIO(id, text, f);
    throwIO(id, std::string("File operation failed (") + std::strerror(err) + ")", f);
}

// Only `s` is lowered, and only its ASCII letters, so `prefix` must be given in lower case:
// "APP:/x" matches "app:", but a prefix written "App:" would match nothing.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Decodes %XX sequences; a "%" not followed by two hex digits is kept, so that the unescaped
// text of a url reads the same.
std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie within the text, so a "%4" at the end is kept. For "%41" the value
        // is 4 * 16 + 1 = 65, an "A", and skipping two more characters keeps the digits from being
        // copied as well. Output is not scanned again, so "%2541" gives "%41".
        if (s[i] == '%' && i + 2 < s.size() && hexDigitValue(s[i + 1]) >= 0 &&
            hexDigitValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigitValue(s[i + 1]) * 16 + hexDigitValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The characters a url keeps as they are, besides ASCII letters and digits.
constexpr std::string_view kUrlKeeps = "-_.~/!$&'()*+,;=:@";

// Normalises a root-relative path: "." dropped, ".." stops at the root, no empty parts.
std::string normalizeRelative(std::string_view rel) {
    // The added slash lets the absolute-path routine do the work, and substr(1) takes it off
    // again: "a/../b" becomes "/a/../b", then "/b", then "b".
    std::string abs = normalizeAbsolutePath(std::string("/") + std::string(rel));
    return abs.substr(1);
}

std::string lastPart(const std::string& p) {
    auto slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

[[noreturn]] void throwBadPath(std::string_view text) {
    throw runtimeError<ArgumentError>(2004, "One of the parameters is invalid: \"" +
                                                std::string(text) + "\"");
}

}  // namespace

File::File(Scheme scheme, std::string path) : scheme_(scheme), path_(std::move(path)) {}

File::File(std::string_view text) : scheme_(Scheme::Native) {
    // The message has fixed words here, so the NUL does not get into the exception text.
    if (text.find('\0') != std::string_view::npos) throwBadPath("<text with a NUL>");
    std::string decoded;
    if (startsWithNoCase(text, "app-storage:")) {
        scheme_ = Scheme::Storage;
        decoded = percentDecode(text.substr(12));
    } else if (startsWithNoCase(text, "app:")) {
        scheme_ = Scheme::Application;
        decoded = percentDecode(text.substr(4));
    } else if (startsWithNoCase(text, "file:")) {
        std::string_view rest = text.substr(5);
        if (rest.substr(0, 2) == "//") {
            rest.remove_prefix(2);
            auto slash = rest.find('/');
            std::string_view host = rest.substr(0, slash);
            if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, "localhost")))
                throwBadPath(text);
            if (slash == std::string_view::npos) throwBadPath(text);
            rest.remove_prefix(slash);
        }
        if (rest.empty() || rest.front() != '/') throwBadPath(text);
        decoded = percentDecode(rest);
    } else if (!text.empty() && text.front() == '/') {
        // A bare native path skips percentDecode, so "/a%20b" names an entry that really has "%20"
        // in its name.
        path_ = normalizeAbsolutePath(text);
        return;
    } else {
        throwBadPath(text);
    }
    // The test at the top saw the encoded text, and "%00" turns into a NUL only through decoding.
    // The c_str() calls in the operations would cut the path short at it.
    if (decoded.find('\0') != std::string::npos) throwBadPath(text);
    path_ = scheme_ == Scheme::Native ? normalizeAbsolutePath(decoded)
                                      : normalizeRelative(decoded);
}

File File::applicationDirectory() { return File(Scheme::Application, ""); }

File File::applicationStorageDirectory() {
    std::error_code ec;
    // The folder is created on every call if missing. A failure does not throw; the File returned
    // is the same either way.
    fs::create_directories(FileRoots::storage(), ec);
    return File(Scheme::Storage, "");
}

File File::documentsDirectory() {
    std::string docs = FileRoots::documents();
    std::error_code ec;
    fs::create_directories(docs, ec);
    // Being a Native path, this File keeps the folder installed at the time of the call, while
    // Application and Storage files look their root up again on each use.
    return File(Scheme::Native, docs);
}

std::string File::url() const {
    switch (scheme_) {
    case Scheme::Application: return "app:/" + percentEncode(path_, kUrlKeeps);
    case Scheme::Storage: return "app-storage:/" + percentEncode(path_, kUrlKeeps);
    case Scheme::Native: break;
    }
    return "file://" + percentEncode(path_, kUrlKeeps);
}

std::string File::nativePath() const {
    if (scheme_ == Scheme::Native) return path_;
    std::string root = scheme_ == Scheme::Application ? FileRoots::application()
                                                      : FileRoots::storage();
    if (path_.empty()) return root;
    // A root of "/" already ends in the separator; "/opt/x" with "a/b" needs one and gives
    // "/opt/x/a/b".
    if (root != "/") root += '/';
    return root + path_;
}

std::string File::name() const {
    // At a scheme root path_ is empty, so the name is that of the installed folder itself.
    if (scheme_ != Scheme::Native && path_.empty()) return lastPart(nativePath());
    return lastPart(path_);
}

std::optional<std::string> File::extension() const {
    std::string n = name();
    auto dot = n.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    // Only the name is searched, so a dot in a parent folder does not count. "a.tar.gz" gives
    // "gz", ".conf" gives "conf" and "a." gives an empty text, which differs from nullopt.
    return n.substr(dot + 1);
}

std::optional<File> File::parent() const {
    if (scheme_ == Scheme::Native) {
        if (path_ == "/") return std::nullopt;
        auto slash = path_.rfind('/');
        // In "/a" the only slash is the root, and cutting before it would leave an empty path;
        // "/a/b" gives "/a".
        return File(scheme_, slash == 0 ? std::string("/") : path_.substr(0, slash));
    }
    if (path_.empty()) return std::nullopt;
    auto slash = path_.rfind('/');
    return File(scheme_, slash == std::string::npos ? std::string() : path_.substr(0, slash));
}

bool File::exists() const {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception. Links are
    // followed, so a dangling link does not exist by this answer, though deleteFile can still
    // remove it.
    return fs::exists(nativePath(), ec);
}

bool File::isDirectory() const {
    std::error_code ec;
    return fs::is_directory(nativePath(), ec);
}

bool File::isHidden() const {
    std::string n = name();
    return !n.empty() && n.front() == '.';
}

std::uint64_t File::size() const {
    struct stat st {};
    if (stat(nativePath().c_str(), &st) != 0) throwErrno(errno, *this, kAccessDenied);
    if (S_ISDIR(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::int64_t File::modificationDate() const {
    struct stat st {};
    if (stat(nativePath().c_str(), &st) != 0) throwErrno(errno, *this, kAccessDenied);
    // Widening the seconds first keeps the product in 64 bits. 5 s and 250000000 ns give 5000 +
    // 250 = 5250.
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

File File::resolvePath(std::string_view rel) const {
    if (rel.empty()) return *this;
    // These forms go through the parser, so a url is percent-decoded. A joined `rel` is not:
    // "a%20b" keeps its "%20".
    if (rel.front() == '/' || startsWithNoCase(rel, "app:") ||
        startsWithNoCase(rel, "app-storage:") || startsWithNoCase(rel, "file:"))
        return File(rel);
    if (rel.find('\0') != std::string_view::npos) throwBadPath("<text with a NUL>");
    std::string joined = path_;
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += rel;
    if (scheme_ == Scheme::Native) return File(scheme_, normalizeAbsolutePath(joined));
    // For a Storage path "a/b" and a `rel` of "../c" the joined text is "a/b/../c", which
    // normalises to "a/c".
    return File(scheme_, normalizeRelative(joined));
}

std::vector<File> File::getDirectoryListing() const {
    std::string native = nativePath();
    struct stat st {};
    if (stat(native.c_str(), &st) != 0) throwErrno(errno, *this, kAccessDenied);
    if (!S_ISDIR(st.st_mode)) throwIO(kNotADirectory, "Not a directory", *this);
    std::vector<std::string> names;
    std::error_code ec;
    // increment reports failure through `ec`, so `ec` is tested before the iterator is used. A
    // listing that breaks off midway ends in the throw below, and the names read so far are
    // dropped.
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) throwErrno(ec.value(), *this, kAccessDenied);
    std::sort(names.begin(), names.end());
    std::vector<File> out;
    out.reserve(names.size());
    std::string base = path_;
    // No slash is added to the empty path of a scheme root, which must stay relative, nor to a
    // native "/". The children take the raw names through the private constructor, so a "%" in a
    // file name is not decoded.
    if (!base.empty() && base.back() != '/') base += '/';
    for (auto& n : names) out.push_back(File(scheme_, base + n));
    return out;
}

void File::checkWritable() const {
    // The Application scheme is refused without looking at the roots. The second test catches
    // Native and Storage places that lead into the application folder.
    if (scheme_ == Scheme::Application || FileRoots::isWriteProtected(nativePath()))
        throw runtimeError<SecurityError>(
            kAccessDenied, "File or directory access denied: " + url() +
                               " is in the application folder, which is read-only");
}

void File::createDirectory() const {
    checkWritable();
    std::string native = nativePath();
    struct stat st {};
    // stat follows links, so a link to a folder counts as an existing folder and the call does
    // nothing.
    if (stat(native.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return;
        throwIO(kExists, "File or directory exists", *this);
    }
    std::error_code ec;
    fs::create_directories(native, ec);
    if (ec) throwErrno(ec.value(), *this, kAccessDenied);
}

void File::deleteFile() const {
    checkWritable();
    std::string native = nativePath();
    struct stat st {};
    // lstat looks at the link and not at its target, so a link to a folder passes the folder test
    // below and is unlinked; the target stays.
    if (lstat(native.c_str(), &st) != 0) throwErrno(errno, *this, kCannotDelete);
    if (S_ISDIR(st.st_mode)) throwIO(kNotAFile, "Not a file", *this);
    if (unlink(native.c_str()) != 0) throwErrno(errno, *this, kCannotDelete);
}

void File::deleteDirectory(bool deleteContents) const {
    checkWritable();
    std::string native = nativePath();
    struct stat st {};
    if (lstat(native.c_str(), &st) != 0) throwErrno(errno, *this, kCannotDelete);
    if (S_ISLNK(st.st_mode)) {
        // rmdir does not work on a link, so it is unlinked once stat has shown that it leads to a
        // folder. A dangling link, or one to a file, counts as not a directory.
        struct stat target {};
        if (stat(native.c_str(), &target) != 0 || !S_ISDIR(target.st_mode))
            throwIO(kNotADirectory, "Not a directory", *this);
        if (unlink(native.c_str()) != 0) throwErrno(errno, *this, kCannotDelete);
        return;
    }
    if (!S_ISDIR(st.st_mode)) throwIO(kNotADirectory, "Not a directory", *this);
    if (!deleteContents) {
        if (rmdir(native.c_str()) != 0) {
            // POSIX lets rmdir report a non-empty folder with either code. Mapping both to
            // ENOTEMPTY gives callers one error, with the text "Directory is not empty".
            int err = errno == EEXIST ? ENOTEMPTY : errno;
            throwErrno(err, *this, kCannotDelete);
        }
        return;
    }
    std::error_code ec;
    fs::remove_all(native, ec);
    if (ec) throwErrno(ec.value(), *this, kCannotDelete);
}

std::shared_ptr<FileOperation> File::deleteFileAsync() const {
    return FileOperation::start(FileOperation::Kind::DeleteFile, *this);
}

std::shared_ptr<FileOperation> File::deleteDirectoryAsync(bool deleteContents) const {
    return FileOperation::start(
        deleteContents ? FileOperation::Kind::DeleteTree : FileOperation::Kind::DeleteDirectory,
        *this);
}

std::optional<File> resolveInside(const File& root, std::string_view rel) {
    // Root-relative schemes resolve against "/" + their relative path, so the result keeps
    // the root's scheme and never depends on where the root folder is installed.
    bool native = root.scheme_ == File::Scheme::Native;
    // The string overload does the containment check. With a Storage root "a" it is given "/a",
    // and the slash added here is taken off its answer below.
    auto p = resolveInside(native ? root.path_ : "/" + root.path_, rel);
    if (!p) return std::nullopt;
    return File(root.scheme_, native ? *p : p->substr(1));
}

}  // namespace rt
