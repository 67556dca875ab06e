// Writes the repository's synthetic game tables with the resource kit into a temporary folder
// and hands them to the asset manager as the game's loaders would: every data file decoded and
// held by name, "worldmap" as an XML document, "mapblockpoint" installed as the text table.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "assetkit/AssetKit.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/TempDir.h"

namespace gamecfgtest {

inline std::string sourceFolder() {
    const char* root = std::getenv("VOMIRA_SOURCE_DIR");
    return std::string(root ? root : ".") + "/assets/tables";
}

// Answers the number of files handed over.
inline int loadSyntheticTables(const testsupport::TempDir& dir) {
    using starling::utils::AssetManager;
    using starling::utils::BdfManager;
    std::ostringstream out, err;
    const std::string to = dir.file("tables");
    EXPECT_EQ(assetkit::AssetKit::run({"tables", sourceFolder(), to}, out, err), 0) << err.str();
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(to)) {
        const std::string name = e.path().filename().string();
        auto bytes = std::make_shared<rt::ByteArray>(rt::readFileBytes(e.path().string(), 1 << 24));
        EXPECT_TRUE(BdfManager::isBDF(bytes)) << name;
        auto member = BdfManager::decodeBDF(bytes);
        if (name == "worldmap") {
            AssetManager::getme()->addXml(name, rt::Xml::parseBytes(member->vector()));
        } else {
            AssetManager::getme()->addByteArray(name, member);
            if (name == "mapblockpoint") BdfManager::setGlobalString(name);
        }
        ++n;
    }
    return n;
}

}  // namespace gamecfgtest
