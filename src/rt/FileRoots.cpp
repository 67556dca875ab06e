/*
 * Works out the three root folders from settings, environment and executable location, and keeps
 * one installed set for the process behind a mutex. resolve computes a set without storing it;
 * configure and set replace the installed one, reset drops it, and the accessors go through
 * installedRoots, which fills it on first use. The path checks at the end compare a place with the
 * installed set, so their answers change when the roots do.
 */
#include "rt/FileRoots.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>

#include "rt/Error.h"
#include "rt/SafePath.h"
#include "rt/Settings.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// `roots` is empty until the first use or an install, and again after reset. It is read and
// written only with `mutex` held.
struct State {
    std::mutex mutex;
    std::optional<RootPaths> roots;
};

State& state() {
    // A local static is built on first call, so code that runs during static initialisation can
    // use it too.
    static State s;
    return s;
}

std::string envPath(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The link /proc/self/exe names the running program on Linux. If it cannot be read, the working
// directory stands in.
std::string executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return normalizeAbsolutePath(fs::current_path(ec).string());
    return normalizeAbsolutePath(exe.parent_path().string());
}

// The application id as one safe folder name.
std::string idFolder(const std::string& id, std::vector<std::string>& warnings) {
    // The url-safe alphabet includes "/" and ".", so a slash and the names "." and ".." need tests
    // of their own; any of them would move the data folder to another level.
    if (!id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos &&
        isUrlSafePath(id))
        return id;
    warnings.push_back("settings: applicationID \"" + id +
                       "\" is not a safe folder name; using \"vomira.client\"");
    return "vomira.client";
}

// Makes (or refreshes) a link named `name` with a url-safe path pointing to `target`, in a
// folder only this user can write. Gives the link path, or "" when that is not possible.
std::string makeSafeLink(const std::string& id, const std::string& name,
                         const std::string& target) {
    std::string base = envPath("XDG_RUNTIME_DIR");
    std::string dir;
    if (!base.empty() && base.front() == '/' && isUrlSafePath(base))
        dir = normalizeAbsolutePath(base) + "/" + id;
    else
        dir = "/tmp/" + id + "-" + std::to_string(getuid());
    // EEXIST is accepted because the folder normally remains from an earlier run. The checks below
    // then decide whether it can be used.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return "";
    struct stat st {};
    // In /tmp another user may have made a folder of this name, so it must be a real folder, owned
    // by this user and closed to everyone else. Mode 0700 & 077 is 0 and passes; 0750 & 077 is 050
    // and is refused.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return "";
    std::string link = dir + "/" + name;
    std::error_code ec;
    if (lstat(link.c_str(), &st) == 0) {
        // Something other than a link under this name is left alone. A link with the right target
        // is reused, and one with an old target is replaced.
        if (!S_ISLNK(st.st_mode)) return "";
        if (fs::read_symlink(link, ec) == fs::path(target)) return link;
        if (unlink(link.c_str()) != 0) return "";
    }
    if (symlink(target.c_str(), link.c_str()) != 0) return "";
    return link;
}

// One root: the configured text if it is safe, else the default, reached through a safe link
// when the default itself is not url-safe.
std::string resolveRoot(const std::string& id, const std::string& key, const Settings& roots,
                        const std::string& appDir, const std::string& def, bool writable,
                        std::vector<std::string>& warnings) {
    std::string configured = roots.getString(key);
    if (!configured.empty()) {
        // A relative setting counts from the application folder: "data" with "/opt/x" gives
        // "/opt/x/data". The ".." parts are collapsed before the alphabet is checked.
        std::string p = configured.front() == '/' ? configured : appDir + "/" + configured;
        p = normalizeAbsolutePath(p);
        if (isUrlSafePath(p)) return p;
        warnings.push_back("settings: roots." + key + " \"" + configured +
                           "\" is not url-safe ASCII; using the default");
    }
    if (isUrlSafePath(def)) return def;
    std::error_code ec;
    // A writable default is created first, so that the link has a folder to point to. The
    // application folder is not created.
    if (writable) fs::create_directories(def, ec);
    std::string link = makeSafeLink(id, key, def);
    if (!link.empty()) {
        warnings.push_back("roots: " + key + " folder \"" + def + "\" is not url-safe ASCII; using "
                           "the link " + link);
        return link;
    }
    warnings.push_back("roots: " + key + " folder \"" + def +
                       "\" is not url-safe ASCII and no safe link could be made; using it as is");
    return def;
}

RootPaths installedRoots() {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        // Returns a copy, so the caller can use the strings after the lock is gone.
        if (s.roots) return *s.roots;
    }
    // The lock is not held while the settings and the disk are read. Two threads may both get
    // here; the first to store wins and both return its set, and roots installed by configure or
    // set meanwhile are kept too.
    auto r = FileRoots::resolve(Settings::current(), executableFolder());
    for (auto& w : r.warnings) std::cerr << w << '\n';
    std::lock_guard lock(s.mutex);
    if (!s.roots) s.roots = r.roots;
    return *s.roots;
}

// weakly_canonical follows links in the part of the path that exists and keeps the rest as text,
// so a file that is still to be created can be checked. On an error the path is used as given.
std::string canonicalOr(const std::string& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p : normalizeAbsolutePath(c.string());
}

}  // namespace

std::string FileRoots::dataHome() {
    std::string xdg = envPath("XDG_DATA_HOME");
    // A relative value counts as unset. Without a usable HOME either, the result is
    // "/tmp/.local/share".
    if (!xdg.empty() && xdg.front() == '/') return normalizeAbsolutePath(xdg);
    std::string home = envPath("HOME");
    if (home.empty() || home.front() != '/') home = "/tmp";
    return normalizeAbsolutePath(home + "/.local/share");
}

FileRoots::Resolved FileRoots::resolve(const Settings& settings,
                                       const std::string& applicationDir) {
    Resolved out;
    std::string id = idFolder(settings.applicationID(), out.warnings);
    Settings roots = settings.sub("roots");
    std::string appDir = applicationDir;
    if (appDir.empty() || appDir.front() != '/') {
        std::error_code ec;
        // A relative folder is taken from the working directory, and an empty one means that
        // directory itself.
        appDir = (fs::current_path(ec) / appDir).string();
    }
    appDir = normalizeAbsolutePath(appDir);
    std::string base = dataHome() + "/" + id;
    out.roots.application =
        resolveRoot(id, "application", roots, appDir, appDir, false, out.warnings);
    out.roots.storage =
        resolveRoot(id, "storage", roots, appDir, base + "/storage", true, out.warnings);
    out.roots.documents =
        resolveRoot(id, "documents", roots, appDir, base + "/documents", true, out.warnings);
    return out;
}

void FileRoots::configure(const Settings& settings, const std::string& applicationDir) {
    auto r = resolve(settings, applicationDir);
    for (auto& w : r.warnings) std::cerr << w << '\n';
    std::lock_guard lock(state().mutex);
    state().roots = r.roots;
}

void FileRoots::setApplicationDirectory(const std::string& dir) {
    configure(Settings::current(), dir);
}

void FileRoots::set(const RootPaths& roots) {
    RootPaths n;
    auto check = [](const std::string& p, const char* what) {
        if (p.empty() || p.front() != '/' || !isUrlSafePath(p))
            throw ArgumentError(std::string("the ") + what +
                                " root must be an absolute url-safe path: \"" + p + "\"");
        return normalizeAbsolutePath(p);
    };
    // All three are checked before the lock is taken, so a bad one throws and leaves the installed
    // set as it was.
    n.application = check(roots.application, "application");
    n.storage = check(roots.storage, "storage");
    n.documents = check(roots.documents, "documents");
    std::lock_guard lock(state().mutex);
    state().roots = n;
}

void FileRoots::reset() {
    std::lock_guard lock(state().mutex);
    state().roots.reset();
}

// Each of these calls looks up the installed set anew. Code that needs roots that belong together
// should call current() once.
RootPaths FileRoots::current() { return installedRoots(); }
std::string FileRoots::application() { return installedRoots().application; }
std::string FileRoots::storage() { return installedRoots().storage; }
std::string FileRoots::documents() { return installedRoots().documents; }

bool FileRoots::isWriteProtected(std::string_view nativePath) {
    RootPaths r = installedRoots();
    std::string plain = normalizeAbsolutePath(nativePath);
    auto protectedIn = [](const std::string& app, const std::string& st, const std::string& doc,
                          const std::string& p) {
        // With the application in "/opt/x" and storage in "/opt/x/data", "/opt/x/a" is protected
        // and "/opt/x/data/a" is not.
        return isPathInside(app, p) && !isPathInside(st, p) && !isPathInside(doc, p);
    };
    if (protectedIn(r.application, r.storage, r.documents, plain)) return true;
    // The second pass compares real locations and finds a path that reaches the application folder
    // through a link. The roots are resolved as well, since makeSafeLink may have made them links.
    // A hit in either pass is enough.
    return protectedIn(canonicalOr(r.application), canonicalOr(r.storage),
                       canonicalOr(r.documents), canonicalOr(plain));
}

bool FileRoots::isURLReadable(std::string_view nativePath) {
    if (nativePath.empty() || nativePath.front() != '/') return false;
    const RootPaths r = installedRoots();
    const std::string plain = normalizeAbsolutePath(nativePath);
    for (const std::string* root : {&r.application, &r.storage, &r.documents})
        if (isPathInside(*root, plain)) return true;
    // The temporary folder is looked up on each call, so a change of TMPDIR takes effect without a
    // new configure.
    return isPathInside(temporaryFolder(), plain);
}

std::string FileRoots::temporaryFolder() {
    std::string dir = envPath("TMPDIR");
    if (dir.empty() || dir.front() != '/') return "/tmp";
    dir = normalizeAbsolutePath(dir);
    // Every absolute path lies inside "/", so with that value isURLReadable would accept the whole
    // disk.
    return dir == "/" ? "/tmp" : dir;
}

}  // namespace rt
