// The open-server window on the shell's headless stage: the kit's layout "yunOpenSerdialog" and
// its atlas, the kit's activity table, the window's texts with the toolkit's and the bridge's,
// the kit's item table with the given extra rows, and the server script calls the window sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "mydb_gamecfg.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace opensertest {

using ui::active::yunOpenserDialog;

// The global text table of the kit's sources named (read anew).
inline void installTexts(const std::vector<std::string>& files) {
    starling::utils::BdfManager::resetGlobalString();
    std::vector<assetkit::GlobalText> records;
    for (const auto& f : files) {
        auto more = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/" + f));
        records.insert(records.end(), more.begin(), more.end());
    }
    const auto bytes = assetkit::GlobalTextWriter::encode(records);
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
    starling::utils::BdfManager::setGlobalString("string");
}

class OpenSer : public shelltest::Shell {
protected:
    // Item rows added to the kit's table (CSV lines in its columns).
    virtual std::string extraItems() const { return ""; }
    // The atlases made and loaded.
    virtual std::vector<std::string> atlases() const { return {"ui_base", "ui_yunOpenSer"}; }
    // The kit's layouts installed besides the window's.
    virtual std::vector<std::string> layouts() const { return {}; }

    void SetUp() override {
        Shell::SetUp();
        loadKit(atlases());
        testsupport::installKitLayout(dir, "yunOpenSerdialog");
        // The recharge jump opens the recharge window.
        testsupport::installKitLayout(dir, "ui_chong");
        for (const auto& l : layouts()) testsupport::installKitLayout(dir, l);
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv") + extraItems());
        shelltest::loadTable(dir, "clientdb_yunOpenSer_tbl",
                             testsupport::hudKitSource("assets/tables/clientdb_yunOpenSer_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        installTexts({"openser.json", "ui.json", "scriptbridge.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = yunOpenserDialog::instance()) d->Close();
        Shell::TearDown();
    }

    // The window as the server's command opens it, once its layout is built.
    std::shared_ptr<yunOpenserDialog> open() {
        ui::lua::LuaScript::script("opendialog`ui_yunopenser");
        auto d = yunOpenserDialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        return d;
    }

    // The server's reply to the window's route, through the script bridge.
    static void reply(const std::string& fields) {
        ui::lua::LuaScript::script("opendialog`yunOpenserDialog`" + fields);
    }

    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }
};

}  // namespace opensertest
