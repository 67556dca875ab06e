// The demon ornament window on the shell's headless stage: its layout, its atlas and "ui_base"
// in memory, its texts and the repository's game tables (recipes and items), the player a
// warrior. Helpers fill the bag and open the window with its first category chosen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "assetkit/AssetKit.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/game/ShownNotices.h"
#include "ui/bag.h"
#include "ui/moshi/Moshi.h"
#include "ui/moshi/MoshiCell.h"
#include "ui/moshi/MoshiCell2.h"
#include "ui/moshi/MoshiCell3.h"

namespace moshitest {

using ui::moshi::Moshi;
using ui::moshi::MoshiCell;
using ui::moshi::MoshiCell2;
using ui::moshi::MoshiCell3;

inline void runKit(const std::vector<std::string>& command) {
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run(command, o, e), 0) << e.str();
}

inline std::string sourceDir() {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    return src ? src : ".";
}

// The window's texts (or a text source of the test's own) as the global text table.
inline void installMoshiTexts(const testsupport::TempDir& dir, const std::string& source = "") {
    const std::string from = source.empty() ? sourceDir() + "/assets/texts/moshi.json" : source;
    runKit({"strings", from, dir.file("kit/moshi_strings")});
    auto bytes = std::make_shared<rt::ByteArray>(rt::readFileBytes(dir.file("kit/moshi_strings"), 1 << 20));
    starling::utils::AssetManager::getme()->addByteArray("string", starling::utils::BdfManager::decodeBDF(bytes));
    starling::utils::BdfManager::setGlobalString("string");
}

// The layout "ui_moshi" where dialogs read theirs.
inline void installMoshiLayout(const testsupport::TempDir& dir) {
    runKit({"layout", sourceDir() + "/assets/ui/ui_moshi.json", dir.file("kit/moshi_layout")});
    std::filesystem::create_directories(dir.file("app/assets/ui"));
    std::filesystem::copy(dir.file("kit/moshi_layout"), dir.file("app/assets/ui"),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
}

// A carried item: base id, count, unique id (low word), strengthening and soul levels.
inline std::shared_ptr<StructDefines::stItem> bagItem(int base, int count, uint32_t id, int streng = 0, int soul = 0) {
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = base;
    auto key = std::make_shared<rt::ByteArray>();
    key->setEndian("littleEndian");
    key->writeUnsignedInt(id);
    key->writeUnsignedInt(0);
    item->setI64ItemID(key);
    item->setCount(count);
    item->btStrengCount = streng;
    item->btSoulCount = soul;
    ui::bag::m_cAllItemMap->setItem(item);
    return item;
}

// A recipe row as the game tables hold it.
inline mydb_gamecfg::Row recipeRow(const std::string& id, const std::string& cost,
                                   const std::string& acquisition = "101", const std::string& probability = "80%") {
    auto row = rt::DynamicObject::make();
    row->set("id", rt::Value(id));
    row->set("job", rt::Value("1"));
    row->set("probability", rt::Value(probability));
    row->set("acquisition", rt::Value(acquisition));
    row->set("cost", rt::Value(cost));
    return row;
}

class MoshiWindow : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_moshi"}, {"adobeblack"});
        installMoshiLayout(dir);
        gamecfgtest::loadSyntheticTables(dir);
        startGame();
        installMoshiTexts(dir);
        Game::mainPlayer()->m_nJob = 1;
    }
    void TearDown() override {
        if (auto w = Moshi::instance()) w->Close();
        Shell::TearDown();
    }

    // The window shown, its first category chosen on the turn after it was built.
    std::shared_ptr<Moshi> open() {
        auto w = Moshi::getme();
        w->setVisible(true);
        for (int i = 0; i < 200 && !(w->isVisible() && w->stage()); ++i) stage.frame();
        // The list lays its rows out 100 ms after its last change.
        stage.frames(10);
        EXPECT_TRUE(w->isVisible());
        return w;
    }
    std::vector<std::shared_ptr<MoshiCell>> rows(const Moshi& w) const {
        std::vector<std::shared_ptr<MoshiCell>> out;
        for (const auto& r : w.getListBox(Moshi::kCategoryList)->getAllChild())
            out.push_back(std::dynamic_pointer_cast<MoshiCell>(r));
        return out;
    }
    // The grid's recipe cells, in child order.
    static std::vector<std::shared_ptr<MoshiCell2>> gridCells(const Moshi& w) {
        std::vector<std::shared_ptr<MoshiCell2>> out;
        const auto grid = w.getPanel(Moshi::kGrid);
        for (int i = 1; i < grid->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<MoshiCell2>(grid->getChildAt(i))) out.push_back(c);
        return out;
    }
    static std::vector<std::shared_ptr<MoshiCell3>> materialCells(const Moshi& w) {
        std::vector<std::shared_ptr<MoshiCell3>> out;
        const auto row = w.getPanel(Moshi::kMaterials);
        for (int i = 1; i < row->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<MoshiCell3>(row->getChildAt(i))) out.push_back(c);
        return out;
    }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
};

}  // namespace moshitest
