// The divine furnace window on the shell's headless stage: the kit's layout "godfurnace" in the
// application folder, its atlas and "ui_base" in memory, the growth texts as the global text
// table, the kit's item table (the fragments' names), a warrior as the main player, and the
// server script calls the window sends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ForgeTables.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "mydb_gamecfg.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "ui/control.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/lua/LuaScript.h"

namespace furnacetest {

using ui::godfurnace::debrispanel;
using ui::godfurnace::godfurnaceDialog;

// The global text table of the growth texts with the given text source in place of the kit's
// (read anew: the first record of a number wins), or added to the records there with fresh false.
inline void installTexts(const std::string& source = testsupport::hudKitSource("assets/texts/growth.json"),
                         bool fresh = true) {
    if (fresh) starling::utils::BdfManager::resetGlobalString();
    const auto bytes = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(source));
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
    starling::utils::BdfManager::setGlobalString("string");
}

// The rows of the fragment list marked received (the mark shown).
inline int received(const godfurnaceDialog& d) {
    int n = 0;
    for (const auto& r : d.m_cTouchsheet->getAllChild())
        if (const auto p = std::dynamic_pointer_cast<debrispanel>(r))
            n += p->isReceive && p->m_cReceiveLabel && p->m_cReceiveLabel->visible();
    return n;
}
// The upgrade markers shown, by panel id.
inline std::vector<int> markers(const godfurnaceDialog& d) {
    std::vector<int> out;
    for (int id : godfurnaceDialog::kMarkers)
        if (d.getPanel(id)->visible()) out.push_back(id);
    return out;
}

class Furnace : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_godfurnace"});
        testsupport::installKitLayout(dir, "godfurnace");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        installTexts();
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->m_nJob = creatures::enumCreature::JOB_WARRIOR;
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = godfurnaceDialog::instance()) d->Close();
        Shell::TearDown();
    }

    // The kit's item, effect, strengthening and soul tables (the pieces and materials), the
    // property names and the failed opening's text beside the growth texts.
    void withPieces() {
        shelltest::loadForgeTables(dir);
        installTexts(testsupport::hudKitSource("assets/texts/strongeq.json"), false);
        installTexts(testsupport::hudKitSource("assets/texts/scriptbridge.json"), false);
    }

    // The window as the furnace button opens it, shown once its atlas is in memory.
    std::shared_ptr<godfurnaceDialog> open() {
        auto hud = ui::control::getme();
        hud->openBtnindexLst = {"29"};
        rt::Event e("triggered");
        hud->onGodShield(e);
        auto d = godfurnaceDialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        return d;
    }

    // The server's reply to the window's route, through the script bridge.
    static void reply(const std::string& fields) {
        ui::lua::LuaScript::script("opendialog`godfurnaceDialog`" + fields);
    }

    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }

    // The list's rows, in order.
    static std::vector<std::shared_ptr<debrispanel>> rows(const godfurnaceDialog& d) {
        std::vector<std::shared_ptr<debrispanel>> out;
        for (const auto& r : d.m_cTouchsheet->getAllChild())
            if (auto p = std::dynamic_pointer_cast<debrispanel>(r)) out.push_back(p);
        return out;
    }
    static std::vector<int> rowIds(const godfurnaceDialog& d) {
        std::vector<int> out;
        for (const auto& r : rows(d)) out.push_back(r->m_nID);
        return out;
    }
    static int received(const godfurnaceDialog& d) { return furnacetest::received(d); }
    static std::vector<int> markers(const godfurnaceDialog& d) { return furnacetest::markers(d); }
    // The ids of a furnace track of the kit ("godfun", n), sorted.
    static std::vector<int> track(int base, int steps = 20) {
        std::vector<int> out;
        for (int i = 1; i <= steps; ++i) out.push_back(base + i);
        return out;
    }
};

}  // namespace furnacetest
