// The battle hall and its count-up on the shell's headless stage: the kit's layouts
// "kfyzdailog", "kfyzMatching" and the battle-team windows' "kfyzTeam" and "kfyzApplyList", the atlas, "ui_base", the alert box and the item icons in
// memory, the battle's texts with the alert's captions as the global text table, the kit's
// item and honour-rank tables, and the script calls recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "mydb_gamecfg.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/game/HudReplies.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace battletest {

using ui::sbk::kf_sbkdialog;
using ui::sbk::KfyzMatching;
using Strings = std::vector<std::string>;

// The text of the last notice shown ("" before any).
inline std::string lastNotice() {
    const auto& shown = testsupport::shownNotices();
    return shown.empty() ? std::string() : shown.back();
}

// The prompt, the hall and the count-up closed, the statics back at their start.
inline void closeBattleWindows() {
    ui::alertdialogmanager::close();
    if (auto d = kf_sbkdialog::instance()) d->Close();
    if (auto d = ui::sbk::KfyzTeamDialog::instance()) d->Close();
    if (auto d = ui::sbk::KfyzApplyListDialog::instance()) d->Close();
    if (auto w = KfyzMatching::instance()) {
        w->stop();
        w->Close();
    }
    kf_sbkdialog::clear();
}

class BattleShell : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_kfyz", "ui_alert", "itemicons"});
        for (const char* layout : {"kfyzdailog", "kfyzMatching", "kfyzTeam", "kfyzApplyList"}) testsupport::installKitLayout(dir, layout);
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        shelltest::loadTable(dir, "clientdb_honourRank_tbl", testsupport::hudKitSource("assets/tables/clientdb_honourRank_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        testsupport::installKitTexts({"battle.json", "ui.json", "setting.json", "menus.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        // The runtime clock is well past 0, as in a running client.
        stage.frame(10000);
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        closeBattleWindows();
        Shell::TearDown();
    }

    // The hall as the server's command opens it, shown once its atlas is in memory.
    std::shared_ptr<kf_sbkdialog> open() {
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        auto d = kf_sbkdialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->stage(); ++i) stage.frame();
        return d;
    }
    // A reply on the hall's route, as the bridge delivers it.
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`kf_sbkdialog`" + fields); }
    static Strings calls() {
        auto c = testsupport::sentScriptCalls();
        testsupport::forgetScriptCalls();
        return c;
    }
    // A finger's tap on the middle of a display object.
    void tap(const starling::display::DisplayObject& o) {
        const auto p = o.localToGlobal({o.width() / 2, o.height() / 2});
        stage.touch(1, "began", p.x, p.y);
        stage.frame();
        stage.touch(1, "ended", p.x, p.y);
        stage.frame();
    }
    // The count-up shown, its layout built.
    std::shared_ptr<KfyzMatching> countUp() {
        auto w = KfyzMatching::instance();
        for (int i = 0; w && i < 100 && !w->stage(); ++i) stage.frame();
        return w;
    }
};

}  // namespace battletest
