// The reward hall built from the kit's layout "rewardHall" and atlas "ui_rewardHall" on the
// shell's headless stage, with the kit's item and reward hall tables and the hall's texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "mydb_gamecfg.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/godfurnace/FurnaceFixture.h"

namespace rewardhalltest {

// Drives the reward hall as the server would: a test shows the dialog with hall(), feeds it
// "+"-separated messages through command(), and reads what it sent back with calls(). The dialog's
// award data is static and outlives a test, so SetUp empties it.
class Hall : public shelltest::Shell {
protected:
    // The script calls are forgotten last, so requests made during start-up don't count towards a
    // test's first calls().
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_rewardHall", "itemicons"});
        testsupport::installKitLayout(dir, "rewardHall");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        table(testsupport::hudKitSource("assets/tables/clientdb_rewardHall.csv"));
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/ui.json"));
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/rewardhall.json"), false);
        Kelb_Main::ClientMapchangeComplete = true;
        ui::active::YunRewardHallDialog::s_loginAwardsData.clear();
        ui::active::YunRewardHallDialog::s_signInAwardsData.clear();
        ui::active::YunRewardHallDialog::s_onLineAwardsData.clear();
        ui::active::YunRewardHallDialog::s_outLineExpSerData.clear();
        testsupport::forgetScriptCalls();
    }
    // Uses instance() with a null check because a test may have closed the dialog itself; closing
    // comes before the shell is torn down.
    void TearDown() override {
        if (auto d = ui::active::YunRewardHallDialog::instance()) d->Close();
        Shell::TearDown();
    }
    // Init_mydb_cfg follows the load, so calling this again with another CSV also re-initialises
    // the config.
    void table(const std::string& csv) {
        shelltest::loadTable(dir, "clientdb_rewardHall", csv);
        mydb_gamecfg::Init_mydb_cfg();
    }
    static std::shared_ptr<ui::active::YunRewardHallDialog> hall() {
        auto d = ui::active::YunRewardHallDialog::getme();
        d->setVisible(true);
        return d;
    }
    static void command(const std::string& text) { ui::active::YunRewardHallDialog::getme()->OnScriptMsg({text}); }
    // Reading empties the record: after "11+2+3" a second calls() in a row returns nothing.
    static std::vector<std::string> calls() {
        auto c = testsupport::sentScriptCalls();
        testsupport::forgetScriptCalls();
        return c;
    }
};

}  // namespace rewardhalltest
