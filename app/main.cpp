// The client executable. For now it reads its settings, works out its folder roots and reports
// them; the window and the game start here once they exist.
//
//   vomira [--app-dir DIR]
// The application folder (holding settings.json) is DIR, else $VOMIRA_APP_DIR, else the folder
// "appdir" beside the executable.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"

namespace {

std::string defaultAppDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "appdir";
    return (exe.parent_path() / "appdir").string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string appDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--app-dir" && i + 1 < argc) {
            appDir = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: vomira [--app-dir DIR]\n";
            return 0;
        } else {
            std::cerr << "vomira: unknown argument: " << a << "\n";
            return 2;
        }
    }
    if (appDir.empty()) {
        const char* env = std::getenv("VOMIRA_APP_DIR");
        appDir = env && *env ? env : defaultAppDir();
    }
    appDir = std::filesystem::absolute(appDir).lexically_normal().string();
    if (appDir.size() > 1 && appDir.back() == '/') appDir.pop_back();

    try {
        rt::Settings::setCurrent(rt::Settings::load(appDir + "/settings.json"));
        rt::FileRoots::setApplicationDirectory(appDir);
        const auto& profile = rt::PlatformProfile::current();
        auto roots = rt::FileRoots::current();
        std::cout << profile.name() << " " << profile.versionNumber() << " ("
                  << profile.applicationID() << ", " << rt::PlatformProfile::kindName(profile.kind())
                  << ")\n";
        std::cout << "application folder: " << roots.application << "\n";
        std::cout << "storage folder:     " << roots.storage << "\n";
        std::cout << "documents folder:   " << roots.documents << "\n";
    } catch (const rt::Error& e) {
        std::cerr << "vomira: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vomira: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
