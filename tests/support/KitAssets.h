// Resources of the sample world made by the resource kit and loaded by the asset manager, for
// tests that link the game and the kit: atlases from assets/textures/<name>.json (as a picture
// and its layout, or as one texture package with packages set), bitmap fonts from
// assets/fonts/<name>.json. The kit writes outside the application folder; its output is copied
// to <app>/assets/kit and loaded through the queue.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "assetkit/AssetKit.h"
#include "assetkit/WorldWriter.h"
#include "starling/utils/SystemUtil.h"
#include "rt/Function.h"
#include "starling/utils/AssetManager.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/starling/HeadlessStage.h"

namespace testsupport {

inline void loadKitAssets(HeadlessStage& stage, const TempDir& dir, const std::vector<std::string>& atlases,
                          const std::vector<std::string>& fonts = {}, bool packages = false) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    const std::string out = dir.file("kit/out");
    auto make = [&](std::vector<std::string> command) {
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run(command, o, e), 0) << e.str();
    };
    for (const auto& a : atlases) {
        std::vector<std::string> command{"atlas", std::string(src) + "/assets/textures/" + a + ".json", out};
        if (packages) command.push_back("--vmpk");
        make(command);
    }
    for (const auto& f : fonts) make({"bmfont", std::string(src) + "/assets/fonts/" + f + ".json", out});
    std::filesystem::create_directories(dir.file("app/assets/kit"));
    std::filesystem::copy(out, dir.file("app/assets/kit"),
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    auto assets = starling::utils::AssetManager::getme();
    assets->enqueue(std::string("assets/kit/"));
    double progress = 0;
    assets->loadQueue(rt::fn([&](double p) { progress = p; }));
    ASSERT_TRUE(waitWithin(kWaitBudget, [&] { return progress >= 1.0; }, [&] { stage.frame(); }))
        << "the queue loaded " << progress;
    ASSERT_EQ(progress, 1.0);
    for (const auto& a : atlases) ASSERT_TRUE(assets->getTextureAtlas(a)) << a;
}

// The equipment windows' figure pictures as the application's files
// (app/assets/<platform folder>/equip/<name>.atf), loaded when a window asks for them.
inline void installEquipFigures(const TempDir& dir) {
    const std::string folder = "app/assets/" + starling::utils::SystemUtil::platDir() + "/equip/";
    for (const auto& [name, bytes] : assetkit::WorldWriter::equipFigures())
        dir.write(folder + name + ".atf", std::string(bytes.begin(), bytes.end()));
}

}  // namespace testsupport
