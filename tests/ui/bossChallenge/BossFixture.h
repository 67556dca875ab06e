// Resources the boss windows' tests share: the figure package, the window's kit on a shell, and
// the window's rows as the tests read them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/AssetKit.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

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

// The chosen world boss's place rows.
inline std::vector<std::shared_ptr<ui::bossChallenge::bossgotocell>> placeRows(const ui::bossChallenge::bossChallengeDialog& d) {
    std::vector<std::shared_ptr<ui::bossChallenge::bossgotocell>> out;
    const auto p = d.getPanel(ui::bossChallenge::bossChallengeDialog::kPlacesPanel);
    for (int i = 0; p && i < p->numChildren(); ++i)
        if (auto r = std::dynamic_pointer_cast<ui::bossChallenge::bossgotocell>(p->getChildAt(i))) out.push_back(r);
    return out;
}

// The chosen boss's drops as "<item>@<x>".
inline std::vector<std::string> drops(const ui::bossChallenge::bossChallengeDialog& d) {
    std::vector<std::string> out;
    const auto p = d.getPanel(68);
    for (int i = 0; p && i < p->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
            out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())));
    return out;
}

// The window's kit on the shell: its atlases, layout and figures, the kit's item table, the
// monster, boss and boss points tables given (the kit's by default) and the boss texts; closed
// at the end.
class BossShell : public shelltest::Shell {
protected:
    void startKit(const std::string& monsters = testsupport::hudKitSource("assets/tables/mydb_monster_tbl.csv"),
                  const std::string& bosses = testsupport::hudKitSource("assets/tables/clientdb_boss_tbl.csv"),
                  bool figures = true,
                  const std::string& scores = testsupport::hudKitSource("assets/tables/clientdb_boss_score_tbl.csv")) {
        loadKit({"ui_base", "ui_bossChallenge", "itemicons"});
        testsupport::installKitLayout(dir, "ui_bossChallengedialog");
        if (figures) installFigurePackage(dir);
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        shelltest::loadTable(dir, "mydb_monster_tbl", monsters);
        shelltest::loadTable(dir, "clientdb_boss_tbl", bosses);
        shelltest::loadTable(dir, "clientdb_boss_score_tbl", scores);
        mydb_gamecfg::Init_mydb_cfg();
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/bosses.json"));
        Kelb_Main::ClientMapchangeComplete = true;
        testsupport::forgetScriptCalls();
    }
    // The window as the server's command opens it, on the stage with its figures.
    std::shared_ptr<ui::bossChallenge::bossChallengeDialog> openShown() {
        ui::lua::LuaScript::script("opendialog`bossChallengeDialog");
        auto d = ui::bossChallenge::bossChallengeDialog::instance();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(ui::bossChallenge::BossStandAtlas::loading() || (d && !d->parent())); }, [&] { stage.frame(); });
        EXPECT_TRUE(d && d->parent());
        return d;
    }
    void TearDown() override {
        if (auto d = ui::bossChallenge::bossChallengeDialog::instance()) d->Close();
        Shell::TearDown();
    }
};

}  // namespace bosstest
