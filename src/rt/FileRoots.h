// The three folder roots: the application folder (read-only installed resources, "app:/"), the
// application storage folder ("app-storage:/") and the documents folder (a "file:///" url).
//
// Each root is an absolute native path of url-safe ASCII (letters, digits, "/", "-", "_", "."),
// so that a url made from it reads the same unescaped. At start the settings' "roots" object
// may name each one (a relative path counts from the application folder); a configured root
// that is not url-safe is refused with one line on stderr, and the default is used. A default
// that is not url-safe itself (a home folder with a space, say) is reached through a link with a
// safe path in the user's runtime folder ($XDG_RUNTIME_DIR/<id>/, else /tmp/<id>-<uid>/).
//
// Defaults: the application folder is the one the program names (the folder of settings.json),
// else the folder of the executable; storage and documents are
// $XDG_DATA_HOME/<application id>/storage and .../documents ($HOME/.local/share when
// XDG_DATA_HOME is unset or relative).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Settings;

struct RootPaths {
    std::string application;
    std::string storage;
    std::string documents;
};

class FileRoots {
public:
    struct Resolved {
        RootPaths roots;
        std::vector<std::string> warnings;  // one line per refused or linked root
    };

    // Works out the roots from settings and the application folder without installing them.
    static Resolved resolve(const Settings& settings, const std::string& applicationDir);
    // Resolves and installs the roots, writing each warning to stderr.
    static void configure(const Settings& settings, const std::string& applicationDir);
    // configure(Settings::current(), dir): what the client calls at start.
    static void setApplicationDirectory(const std::string& dir);
    // Installs explicit roots (tests). Each must be absolute and url-safe, else ArgumentError.
    static void set(const RootPaths& roots);
    // Forgets the installed roots; the next use configures them from the current settings.
    static void reset();

    // The installed roots (configured from the current settings on first use).
    static RootPaths current();
    static std::string application();
    static std::string storage();
    static std::string documents();

    // True when writing or deleting at `nativePath` is refused: it lies under the application
    // folder and under neither writable root. Links are followed as well as the plain text.
    static bool isWriteProtected(std::string_view nativePath);

    // True when a local url may read at `nativePath`: it lies under the application, storage
    // or documents folder, or under the temporary folder. The check is on the normalised text,
    // so ".." cannot lead out; links placed inside a root are the installation's own.
    static bool isURLReadable(std::string_view nativePath);
    // $TMPDIR (when absolute), else /tmp; normalised.
    static std::string temporaryFolder();

    // $XDG_DATA_HOME (when absolute), else $HOME/.local/share.
    static std::string dataHome();
};

}  // namespace rt
