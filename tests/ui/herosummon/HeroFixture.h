// The hero summon window on the shell's headless stage: the kit's layout "herosummondialog" in
// the application folder, its atlas and "ui_base" in memory, the kit's hero table and growth
// texts, and the server script calls the window sends. Hero model packages are written by the
// kit on demand (heroPackage) or put in memory (loadKit).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "MsgProc_Cret.h"
#include "assetkit/AssetKit.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "devserver/Frames.h"
#include "mydb_gamecfg.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/lua/LuaScript.h"

namespace herotest {

using ui::herosummon::herosummondialog;

inline const std::string kData = "yingxiong_qianduan(herosummondialog`1,1)";
inline const std::string kRecall = "yingxiong_qianduan(herosummondialog`4,4)";
inline const std::string kBuy = "yingxiong_qianduan(herosummondialog`5,3,60015)";
inline std::string summonCall(int hero) { return "yingxiong_qianduan(herosummondialog`2,2," + std::to_string(hero) + ")"; }

class Heroes : public shelltest::Shell {
public:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_herosummon"});
        testsupport::installKitLayout(dir, "herosummondialog");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        loadTable("clientdb_hero_summon_tbl", testsupport::hudKitSource("assets/tables/clientdb_hero_summon_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        installTexts(testsupport::hudKitSource("assets/texts/growth.json"));
        Kelb_Main::ClientMapchangeComplete = true;
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = herosummondialog::instance()) d->Close();
        Shell::TearDown();
    }

    // A game table made by the kit from CSV text, read by the next Init_mydb_cfg.
    void loadTable(const std::string& name, const std::string& csv) { shelltest::loadTable(dir, name, csv); }
    // The growth texts as the global text table (read anew), or added to the records there.
    static void installTexts(const std::string& source, bool fresh = true) { furnacetest::installTexts(source, fresh); }
    // The kit's package of hero n's model where the window looks for it.
    void heroPackage(int n) {
        const char* src = std::getenv("VOMIRA_SOURCE_DIR");
        ASSERT_TRUE(src);
        const std::string name = "hero_" + std::to_string(n);
        const std::string out = dir.file("kit/pkg_" + name);
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run({"atlas", std::string(src) + "/assets/textures/" + name + ".json", out, "--vmpk"}, o, e), 0)
            << e.str();
        const std::string to = dir.file("app/assets/" + starling::utils::SystemUtil::platDir() + "/uishow/");
        std::filesystem::create_directories(to);
        for (const auto& f : std::filesystem::directory_iterator(out))
            if (f.path().extension() == ".vmpk") std::filesystem::copy_file(f.path(), to + name + ".vmpk");
    }

    // The window as the hero button opens it, shown once its atlas is in memory.
    std::shared_ptr<herosummondialog> open() {
        rt::Event e("triggered");
        ui::control::getme()->onHeroSummon(e);
        auto d = herosummondialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        return d;
    }
    // The server's reply to the window's route, through the script bridge.
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`herosummondialog`" + fields); }

    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    // Hands a message of the test server to the avatar handler.
    static void send(const devserver::Bytes& message) {
        MsgProc_Cret::ProcessMsg(devserver::messageId(message), std::make_shared<rt::ByteArray>(message));
    }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }

    // The action button shown: 28, 73, 74, or 0 for none (-1 for more than one).
    static int action(const herosummondialog& d) {
        int shown = 0;
        for (int id : {28, 73, 74})
            if (d.getButton(id)->visible()) shown = shown ? -1 : id;
        return shown;
    }
    // The selected tab button's id, 0 for none.
    static int pressedTab(const herosummondialog& d) {
        const auto b = d.m_curTabBtn.lock();
        return b ? b->ID() : 0;
    }
};

}  // namespace herotest
