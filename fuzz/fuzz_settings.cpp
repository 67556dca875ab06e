// The settings file "settings.json" of the application folder is read once at start, and its
// keys by every module that has some. Random and mutated files must only ever be taken, or
// refused with the runtime's error (a file that is no JSON object, too deep or too large; a key
// of the wrong type when it is read); nothing may crash or throw anything else. Every path the
// file itself holds is read with every getter, and so are the keys the client reads at start:
// the platform profile and the folder roots.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchFolder.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"

namespace {

constexpr size_t kMaxPaths = 256;

// Dotted paths of the members of an object, depth first, at most kMaxPaths.
void collect(const rt::Settings::Json& node, const std::string& prefix, std::vector<std::string>& out) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end() && out.size() < kMaxPaths; ++it) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        out.push_back(path);
        collect(it.value(), path, out);
    }
}

template <class F>
void reading(F&& read) {
    try {
        read();
    } catch (const rt::Error&) {
        // A key of another type: refused loudly, as at start.
    }
}

void readAll(const rt::Settings& s, const std::string& path) {
    reading([&] { (void)s.getString(path, "d"); });
    reading([&] { (void)s.getInt(path, 1); });
    reading([&] { (void)s.getBool(path, true); });
    reading([&] { (void)s.getDouble(path, 0.5); });
    reading([&] { (void)s.text(path, "d"); });
    reading([&] { (void)s.has(path); });
    reading([&] { (void)s.sub(path).text("x"); });
}

const char* const kKnown[] = {"applicationID", "name", "versionNumber", "profile", "platDir", "language",
                              "screen.width", "screen.height", "screen.dpi", "roots", "roots.storage",
                              "http.connectTimeoutMs", "socket.maxFrameBytes", "login.serviceUrl",
                              "script.maxSteps", "update.retries", "navigation.openExternal", ""};

struct Setup {
    Setup() {
        // The defaults of the roots below a safe folder of the run, so that none needs a link.
        std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
        setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        app = pattern + "/app";
    }
    std::string app;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    rt::Settings settings;
    try {
        settings = rt::Settings::loadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const rt::Error&) {
        return 0;
    }
    if (!settings.json().is_object()) std::abort();
    std::vector<std::string> paths;
    collect(settings.json(), "", paths);
    for (const auto& p : paths) readAll(settings, p);
    for (const char* p : kKnown) readAll(settings, p);
    reading([&] { (void)settings.applicationID(); });
    reading([&] { (void)rt::PlatformProfile::fromSettings(settings); });
    reading([&] {
        const auto r = rt::FileRoots::resolve(settings, setup.app);
        for (const auto& root : {r.roots.application, r.roots.storage, r.roots.documents})
            if (root.empty() || root.front() != '/') std::abort();
    });
    return 0;
}
