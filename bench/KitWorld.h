// A benchmark's world on the fake clock: quiet logs, the offscreen video driver, the clock
// installed, and the client's roots on a fresh temporary folder whose application folder holds
// the creatures' and spell effects' packages of the sample world (assets/packages/creatures.json),
// written by the resource kit. Needs VOMIRA_SOURCE_DIR.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/CreaturePackageWriter.h"
#include "rt/FakeClock.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"

namespace benchsupport {

// The folder; writeFile puts bytes under its application folder's "assets/res_and/".
struct KitWorld {
    std::string folder;

    explicit KitWorld(const std::shared_ptr<rt::FakeClock>& clock) {
        namespace fs = std::filesystem;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        rt::Clock::install(clock);
        folder = (fs::temp_directory_path() / "vomira-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        for (const char* d : {"/app", "/storage", "/documents"}) fs::create_directories(folder + d);
        rt::FileRoots::set({folder + "/app", folder + "/storage", folder + "/documents"});
        for (const auto& p : assetkit::CreaturePackageWriter::fromSource(
                 rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/packages/creatures.json", 1 << 20)))
            writeFile(p.file, assetkit::CreaturePackageWriter::write(p));
    }
    void writeFile(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path file = std::filesystem::path(folder) / "app/assets/res_and" / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

}  // namespace benchsupport
