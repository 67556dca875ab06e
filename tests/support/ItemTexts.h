// The kit's texts of the item stores and the character model (assets/texts/items.json) as the
// global text table, for tests that show or read them; and the application folder those tests
// run in.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "assetkit/GlobalTextWriter.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/TempDir.h"

namespace testsupport {

// extra: a JSON object of sections whose texts are found before the kit's. Unless fresh, the
// texts join those installed before (which are found first).
inline void installItemTexts(const std::string& extra = "", bool fresh = true) {
    using starling::utils::BdfManager;
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    auto records = assetkit::GlobalTextWriter::fromSource(
        rt::readFileText(std::string(src ? src : ".") + "/assets/texts/items.json", 1 << 20));
    if (!extra.empty()) {
        auto first = assetkit::GlobalTextWriter::fromSource(extra);
        records.insert(records.begin(), first.begin(), first.end());
    }
    if (fresh) BdfManager::resetGlobalString();
    const auto bytes = assetkit::GlobalTextWriter::encode(records);
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
    BdfManager::setGlobalString("string");
}

// The folder's roots with the main screen's layout, the kit's game tables and the item texts.
inline void installItemFolder(const TempDir& dir) {
    dir.installRoots();
    installHudLayout(dir);
    gamecfgtest::loadSyntheticTables(dir);
    mydb_gamecfg::Init_mydb_cfg();
    installItemTexts();
}

}  // namespace testsupport
