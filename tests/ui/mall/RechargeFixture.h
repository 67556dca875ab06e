// The recharge window on the shell's headless stage: the kit's layout "ui_chong" in the
// application folder, its atlas and "ui_base" in memory, the recharge texts as the global text
// table, the game started in its map and the script calls forgotten. The window is closed after
// each test.
#pragma once

#include <gtest/gtest.h>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/mall/ChongZhiDialog.h"

namespace rechargetest {

class RechargeShell : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_chong"});
        testsupport::installKitLayout(dir, "ui_chong");
        startGame();
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/recharge.json"));
        Kelb_Main::ClientMapchangeComplete = true;
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        if (auto d = ui::mall::ChongZhiDialog::instance()) d->Close();
        Shell::TearDown();
    }
};

}  // namespace rechargetest
