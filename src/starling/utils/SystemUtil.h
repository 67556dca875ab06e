// Static platform and storage helpers: what kind of device this is and which asset folder it
// reads, the per-version storage folder under the documents folder with the removal of the
// folders older versions left behind, and plain file logging into that folder.
//
// Every platform answer comes from rt::PlatformProfile. The desktop profile is the desktop
// build: isWindows and isDesktop true, neither iOS nor Android, whatever the host system is.
// Answers are cached on first use, as the game expects; reset() forgets them (tests switch
// the profile or the settings and call it).
//
// Storage layout under documentsDirectory():
//   Vomira/<id>_<version>/                the per-version folder (userStoragePath), "." -> "_"
//   Vomira/<id>_<version>/sd0test.txt     the write test of the documents folder
//   Vomira/<id>_<version>/log/log_<title>_<YYYYMMDDhhmmss>.txt / .bin   the logs
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/File.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace starling::utils {

class SystemUtil {
public:
    SystemUtil() = delete;

    // ---- the framework's part ----
    // Reads the platform tag: the first three letters of the runtime's version string ("WIN",
    // "IOS", "AND"). Later calls do nothing.
    static void initialize();
    // The platform tag ("" before initialize()).
    static const std::string& platform();
    static bool isDesktop();
    // Whether the application has the focus.
    static bool isApplicationActive();
    // Calls fn(args...) at once while the application is active; otherwise on its next
    // "activate", each waiting call once, in the order they were made. A call whose object is
    // gone by then is skipped.
    static void executeWhenApplicationIsActive(const rt::Function& fn,
                                               std::vector<rt::Value> args = {});

    // ---- the game's part ----
    // The device-information class, once the application has handed it over (an instance of
    // anes::deviceInfo::deviceInfo); null until then. While it is null, or when asking it
    // fails, the application id is the platform profile's.
    static rt::Value deviceInfo;
    // A switch callers test before writing optional test logs; logging itself ignores it.
    static bool openTestLog;

    static bool isIOS();
    static bool isAndroid();
    // True for the desktop build (Windows, macOS and this client's desktop profile).
    static bool isWindows();
    // The operating-system name as the platform reports it, upper-cased ("WINDOWS 10").
    static std::string SystemVersion();
    // The asset folder: "res_ios" on iOS, "res_and" on Android, the profile's setting
    // ("platDir", default "res_and") on the desktop. An empty setting answers "" and is asked
    // again next time.
    static std::string platDir();
    static std::string applicationName();
    static std::string applicationVersion();
    // "Vomira/" + application id + "_" + version, every "." of both replaced by "_" (so are
    // characters that could not stand in one folder name); no leading separator.
    static std::string userStoragePath();
    // The folder the storage folder lives in. On iOS the documents folder, always. Elsewhere
    // the documents folder once the storage folder's write test there succeeds, else the
    // application storage folder; chosen once per run.
    static rt::File documentsDirectory();
    // Removes what older installed versions left in the "Vomira" folder: its entries named
    // <our id part>_<version> (digits and "_") whose names do not contain the current folder's
    // name. Entries of other applications, anything else in the folder and everything outside
    // it stay. An entry that cannot be removed is reported to the error log and skipped.
    static void deleteOldVersionFiles();

    // Appends one line to this run's text log: the local time "YYYY-MM-DD hh:mm:ss", a blank,
    // then each value's text followed by a blank, and a line break, written as gb2312. The log
    // file is fixed by the first call with a non-empty title: log_<title>_<stamp>.txt in the
    // storage folder's "log" folder. An empty title writes nothing. Secrets are masked as in
    // the runtime's log (rt::maskSecretTexts): a value after a label such as "password", and
    // the value of a secret name=value or "name":"value" inside a text, are written as "***".
    // Never throws; a failure loses the line.
    template <class... A>
    static void filelog(std::string_view fileTitle, const A&... args) noexcept {
        if (fileTitle.empty()) return;
        try {
            std::vector<std::string> texts;
            texts.reserve(sizeof...(A));
            (texts.push_back(logText(args)), ...);
            writeLogLine(fileTitle, std::move(texts));
        } catch (...) {
            // Logging never fails towards its caller.
        }
    }
    // The same with the values in a list.
    static void filelogValues(std::string_view fileTitle, std::span<const rt::Value> args) noexcept;
    // Appends every byte of `byte` to log_<title>_<stamp>.bin, named anew on every call (calls
    // within one second share a file). An empty title writes nothing; never throws.
    static void filelog_bin(std::string_view fileTitle, const rt::ByteArray& byte) noexcept;
    static void filelog_bin(std::string_view fileTitle,
                            const std::shared_ptr<rt::ByteArray>& byte) noexcept;

    // Forgets every cached answer, the chosen documents folder, the log file and the calls
    // waiting for activation.
    static void reset();

private:
    static std::string logText(const rt::Value& v) { return v.toString(); }
    static std::string logText(std::string_view s) { return std::string(s); }
    static std::string logText(const std::string& s) { return s; }
    static std::string logText(const char* s) { return s ? std::string(s) : "null"; }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view> &&
                 !std::is_same_v<std::remove_cvref_t<T>, rt::Value>)
    static std::string logText(const T& v) {
        return rt::Value(v).toString();
    }
    static void writeLogLine(std::string_view fileTitle, std::vector<std::string> texts);
    // The application id: deviceInfo's when it answers, else the profile's.
    static std::string applicationID();
    // The place of a log file for the title with the time stamp now, or nullopt when the title
    // would lead out of the log folder.
    static std::optional<rt::File> logFile(std::string_view fileTitle, std::string_view ext);

    static void onApplicationActivate();

    static bool _initialized;
    // Calls waiting for the next "activate".
    struct WaitingCall {
        rt::Function fn;
        std::vector<rt::Value> args;
    };
    static std::vector<WaitingCall> _waitingCalls;
    static std::string _platform;
    // Cached answers: empty until computed.
    static std::optional<bool> _isIOS;
    static std::optional<bool> _isAndroid;
    static std::string _platDir;
    static std::optional<bool> _iswindows;
    static std::string _userStoragePath;
    static std::string _appVersion;
    static std::string _appName;
    static bool _checkdocuments;
    static std::optional<rt::File> _documentsDirectory;
    // The text log of this run, fixed by the first logged line.
    static std::optional<rt::File> file;
};

}  // namespace starling::utils
