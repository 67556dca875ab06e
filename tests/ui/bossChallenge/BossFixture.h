// Resources the boss windows' tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "assetkit/AssetKit.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"

namespace bosstest {

// The kit's boss figures as the package "uishow/bossStandTex.vmpk" of the application folder.
inline void installFigurePackage(const testsupport::TempDir& dir) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    const std::string out = dir.file("kit/boss_stand");
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run({"atlas", std::string(src) + "/assets/textures/bossStandTex.json", out, "--vmpk"}, o, e), 0)
        << e.str();
    const std::string to = dir.file("app/assets/" + starling::utils::SystemUtil::platDir() + "/uishow/");
    std::filesystem::create_directories(to);
    std::filesystem::copy_file(out + "/bossStandTex.vmpk", to + "bossStandTex.vmpk");
}

}  // namespace bosstest
