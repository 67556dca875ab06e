/*
 * Answers platform questions from the current platform profile, and builds one storage folder from
 * the application id and version. Text logs, binary logs and the clean-up of older folders all
 * find their place through documentsDirectory() and userStoragePath(), so those two must agree for
 * the whole run. Most answers sit in static members that are filled on first use and hold until
 * reset(). Calls meant for an active application are either run at once or queued until the next
 * activation.
 */
#include "starling/utils/SystemUtil.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "anes/deviceInfo/deviceInfo.h"
#include "rt/Application.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/FileStream.h"
#include "rt/Guard.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "starling/utils/BaseFunctions.h"

namespace starling::utils {

rt::Value SystemUtil::deviceInfo = rt::Value::null();
bool SystemUtil::openTestLog = false;
bool SystemUtil::_initialized = false;
std::vector<SystemUtil::WaitingCall> SystemUtil::_waitingCalls;
std::string SystemUtil::_platform;
std::optional<bool> SystemUtil::_isIOS;
std::optional<bool> SystemUtil::_isAndroid;
std::string SystemUtil::_platDir;
std::optional<bool> SystemUtil::_iswindows;
std::string SystemUtil::_userStoragePath;
std::string SystemUtil::_appVersion;
std::string SystemUtil::_appName;
bool SystemUtil::_checkdocuments = false;
std::optional<rt::File> SystemUtil::_documentsDirectory;
std::optional<rt::File> SystemUtil::file;

namespace {

// Fetched anew on each use rather than kept in a reference, so a switched profile is seen by every
// answer that is not cached yet.
const rt::PlatformProfile& profile() { return rt::PlatformProfile::current(); }

// Works on single bytes and changes only a to z, so the result does not depend on the locale and
// the bytes of other characters stay as they are.
std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The text as one folder-name part: "." (and anything that is not a letter, digit, "-" or "_")
// becomes "_".
std::string folderPart(std::string_view text) {
    // The length in bytes stays the same: "1.2.0" becomes "1_2_0", and a character encoded in
    // three bytes becomes three "_".
    std::string out(text);
    for (char& c : out) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!keep) c = '_';
    }
    return out;
}

// Whether an entry of the "Vomira" folder is a version folder of this application:
// <idPart>_<version>, the version made of digits and "_".
bool isOurVersionEntry(std::string_view name, std::string_view idPart) {
    // The length test comes first: it keeps name[idPart.size()] in range and demands at least one
    // character of version, since all_of below would accept an empty one.
    if (name.size() <= idPart.size() + 1 || !name.starts_with(idPart) ||
        name[idPart.size()] != '_')
        return false;
    // With the id part "com_a_game", "com_a_game_1_2" leaves "1_2" and matches, while
    // "com_a_game_hd_1" leaves "hd_1" and belongs to another application.
    const std::string_view version = name.substr(idPart.size() + 1);
    return std::all_of(version.begin(), version.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

// ---- the framework's part ----

void SystemUtil::initialize() {
    if (_initialized) return;
    // A version string shorter than three characters is taken whole, as substr only fails for a
    // start beyond the end.
    _platform = profile().capabilities().version.substr(0, 3);
    _initialized = true;
}

const std::string& SystemUtil::platform() { return _platform; }

bool SystemUtil::isDesktop() { return profile().isDesktop(); }

bool SystemUtil::isApplicationActive() { return rt::Application::nativeApplication()->active(); }

void SystemUtil::executeWhenApplicationIsActive(const rt::Function& fn,
                                                std::vector<rt::Value> args) {
    // An empty function is dropped here, so the queue never holds one.
    if (!fn) return;
    if (isApplicationActive()) {
        // Runs without the guard used for queued calls, so an error thrown by fn reaches the
        // caller.
        fn.call(args);
        return;
    }
    // One listener object serves all registrations instead of a new wrapper per call. It is not
    // removed after an activation; with an empty queue it simply does nothing.
    static const rt::Function listener = rt::fn(&SystemUtil::onApplicationActivate);
    rt::Application::nativeApplication()->addEventListener(rt::Event::ACTIVATE, listener);
    _waitingCalls.push_back({fn, std::move(args)});
}

void SystemUtil::onApplicationActivate() {
    // Calls made while these run wait for the next activation only if it is lost again.
    std::vector<WaitingCall> calls = std::move(_waitingCalls);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The loop runs
    // over the local list because a called function may queue further calls, which would otherwise
    // change the vector being walked.
    _waitingCalls.clear();
    for (const WaitingCall& c : calls)
        rt::guard("SystemUtil.executeWhenApplicationIsActive", [&] { c.fn.call(c.args); });
}

// ---- platform ----

bool SystemUtil::isIOS() {
    if (!_isIOS) {
        // Asking for iOS also fills the platform tag; isAndroid() and isWindows() leave it alone.
        initialize();
        _isIOS = profile().isIOS();
    }
    return *_isIOS;
}

bool SystemUtil::isAndroid() {
    if (!_isAndroid) _isAndroid = profile().isAndroid();
    return *_isAndroid;
}

bool SystemUtil::isWindows() {
    if (!_iswindows) _iswindows = profile().isWindows();
    return *_iswindows;
}

std::string SystemUtil::SystemVersion() { return upperAscii(profile().capabilities().os); }

std::string SystemUtil::platDir() {
    // The empty string doubles as "not computed yet", here and in the other cached texts below.
    if (!_platDir.empty()) return _platDir;
    const rt::PlatformProfile& p = profile();
    std::string dir = p.isIOS() ? "res_ios" : p.isAndroid() ? "res_and" : p.platDir();
    _platDir = dir;
    return dir;
}

std::string SystemUtil::applicationName() {
    if (_appName.empty()) _appName = profile().name();
    return _appName;
}

std::string SystemUtil::applicationVersion() {
    if (_appVersion.empty()) _appVersion = profile().versionNumber();
    return _appVersion;
}

// ---- storage ----

std::string SystemUtil::applicationID() {
    // The id itself is not cached, so it can change once deviceInfo is set; userStoragePath()
    // keeps the id it saw on its first call.
    if (deviceInfo.isNullish()) return profile().applicationID();
    // An object of the wrong type takes the same way out as a failing getAppID(): the throw lands
    // in the catch below and the profile's id is used.
    try {
        if (!deviceInfo.instanceAs<anes::deviceInfo::deviceInfo>())
            throw rt::TypeError("SystemUtil.deviceInfo has no getAppID");
        return anes::deviceInfo::deviceInfo::getAppID();
    } catch (const std::exception&) {
        return profile().applicationID();
    }
}

std::string SystemUtil::userStoragePath() {
    // The id "com.a.game" with version "1.2.0" gives "Vomira/com_a_game_1_2_0". The two parts are
    // cleaned separately, so the slash after "Vomira" is the only separator.
    if (_userStoragePath.empty())
        _userStoragePath =
            "Vomira/" + folderPart(applicationID()) + "_" + folderPart(applicationVersion());
    return _userStoragePath;
}

rt::File SystemUtil::documentsDirectory() {
    // Returns before the write test and the cached choice, neither of which is used on iOS.
    if (isIOS()) return rt::File::documentsDirectory();
    if (_checkdocuments && _documentsDirectory) return *_documentsDirectory;
    std::optional<rt::File> chosen;
    try {
        rt::File docs = rt::File::documentsDirectory();
        rt::File test = docs.resolvePath(userStoragePath() + "/sd0test.txt");
        // A test file left by an earlier run counts as proof, so nothing is written again. Any
        // exception from resolving, opening or writing selects the application storage folder
        // instead.
        if (!test.exists()) {
            rt::FileStream stream;
            stream.open(test, rt::FileMode::WRITE);
            stream.writeByte(1);
            stream.close();
        }
        chosen = docs;
    } catch (const std::exception&) {
        chosen = rt::File::applicationStorageDirectory();
    }
    // Both branches above have set chosen. The fallback is remembered too, so a failed test is not
    // repeated until reset().
    _documentsDirectory = chosen;
    _checkdocuments = true;
    return *chosen;
}

void SystemUtil::deleteOldVersionFiles() {
    const std::string idPart = folderPart(applicationID());
    // An empty id part would make every entry such as "_1_2" look like one of ours.
    if (idPart.empty()) return;
    const rt::File vomira = documentsDirectory().resolvePath("Vomira");
    // With an error code, is_symlink answers false on failure instead of throwing.
    std::error_code ec;
    // A link would lead the removal out of the documents folder.
    if (!vomira.isDirectory() || std::filesystem::is_symlink(vomira.nativePath(), ec)) return;
    // Cuts the seven characters of "Vomira/", leaving the bare folder name to compare with the
    // entries.
    const std::string current = userStoragePath().substr(std::string_view("Vomira/").size());
    for (const rt::File& entry : vomira.getDirectoryListing()) {
        const std::string name = entry.name();
        if (!isOurVersionEntry(name, idPart) || name.find(current) != std::string::npos)
            continue;
        // The try sits inside the loop, so one entry that cannot be removed does not keep the
        // others from being handled.
        try {
            if (entry.isDirectory())
                entry.deleteDirectory(true);
            else
                entry.deleteFile();
        } catch (const rt::Error& e) {
            rt::logError("cannot remove the old version folder " + name + ": " + e.message());
        }
    }
}

// ---- logging ----

std::optional<rt::File> SystemUtil::logFile(std::string_view fileTitle, std::string_view ext) {
    // The stamp is taken on each call, so whoever needs a lasting file must keep the result, as
    // writeLogLine() does.
    const std::string name =
        "log_" + std::string(fileTitle) + "_" + BaseFunctions::gettimestr2() + std::string(ext);
    const rt::File base = documentsDirectory();
    // The folder and the file are resolved separately so that they can be compared below. A title
    // "a/b" would put the file in a subfolder and shorten its name to "b_<stamp>.txt", which fails
    // the name test.
    std::optional<rt::File> logs = rt::resolveInside(base, userStoragePath() + "/log");
    std::optional<rt::File> f = rt::resolveInside(base, userStoragePath() + "/log/" + name);
    // The title may not lead out of the log folder nor change the file's name.
    if (!logs || !f || f->name() != name || f->parent() != logs) return std::nullopt;
    return f;
}

void SystemUtil::writeLogLine(std::string_view fileTitle, std::vector<std::string> texts) {
    // A refused title leaves file empty, so the next call tries again with its own title. Once it
    // is set, later titles have no effect.
    if (!file) {
        file = logFile(fileTitle, ".txt");
        if (!file) return;
    }
    // Must happen before the texts are joined: a label and its secret value can be separate
    // entries, and that border is lost in the finished line.
    rt::maskSecretTexts(texts);
    std::string line = BaseFunctions::gettimestr() + " ";
    for (const std::string& t : texts) {
        line += t;
        line += ' ';
    }
    line += '\n';
    rt::FileStream stream;
    // The file is opened and closed for each line, and WRITE is used only while it does not exist,
    // so earlier lines are kept.
    stream.open(*file, file->exists() ? rt::FileMode::APPEND : rt::FileMode::WRITE);
    stream.writeMultiByte(line, rt::Charset::Cp936);
    stream.close();
}

void SystemUtil::filelogValues(std::string_view fileTitle,
                               std::span<const rt::Value> args) noexcept {
    if (fileTitle.empty()) return;
    // The conversion to text is inside the try as well, because an exception leaving a noexcept
    // function would end the program.
    try {
        std::vector<std::string> texts;
        texts.reserve(args.size());
        for (const rt::Value& v : args) texts.push_back(v.toString());
        writeLogLine(fileTitle, std::move(texts));
    } catch (...) {
        // Logging never fails towards its caller.
    }
}

void SystemUtil::filelog_bin(std::string_view fileTitle, const rt::ByteArray& byte) noexcept {
    if (fileTitle.empty()) return;
    try {
        std::optional<rt::File> f = logFile(fileTitle, ".bin");
        if (!f) return;
        rt::FileStream stream;
        stream.open(*f, f->exists() ? rt::FileMode::APPEND : rt::FileMode::WRITE);
        // An empty array skips only the write; the file is still opened.
        if (byte.length() > 0) stream.writeBytes(byte, 0, byte.length());
        stream.close();
    } catch (...) {
        // Logging never fails towards its caller.
    }
}

void SystemUtil::filelog_bin(std::string_view fileTitle,
                             const std::shared_ptr<rt::ByteArray>& byte) noexcept {
    // A null pointer writes nothing and opens no file.
    if (byte) filelog_bin(fileTitle, *byte);
}

// deviceInfo and openTestLog are settings from outside, not cached answers, and keep their values.
void SystemUtil::reset() {
    _initialized = false;
    _platform.clear();
    _isIOS.reset();
    _isAndroid.reset();
    _platDir.clear();
    _iswindows.reset();
    _userStoragePath.clear();
    _appVersion.clear();
    _appName.clear();
    _checkdocuments = false;
    _documentsDirectory.reset();
    file.reset();
    _waitingCalls.clear();
}

}  // namespace starling::utils
