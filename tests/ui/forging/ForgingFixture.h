// The forging window on the shell's headless stage: its layout and atlas, the item icons, the
// kit's item, effect and strengthening tables, the forge's texts, the player a warrior with a
// wallet, and the script calls the client sends. Helpers put items into the bag and on the body.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ForgeTables.h"
#include "Game/ShellFixture.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/forging/forgingDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace forgingtest {

using ui::forging::forgingDialog;

// The kit's forge equipment (assets/tables/mydb_item_base_tbl.csv), all of job 1, maximum 12.
inline constexpr int kRing = 8950;    // part 6, DC 1-3
inline constexpr int kSword = 8951;   // part 3, DC 20-60
inline constexpr int kHelmet = 8952;  // part 0
inline constexpr int kSoul = 8953;    // part 13, no effect row
inline constexpr int kWing = 8954;    // part 15

// The forge's texts with the press gap's (growth.json) and the property names (itemcell.json)
// as the global text table.
inline void installForgeTexts() {
    using assetkit::GlobalTextWriter;
    std::vector<assetkit::GlobalText> records;
    for (const char* t : {"assets/texts/forging.json", "assets/texts/growth.json", "assets/texts/itemcell.json"}) {
        const auto more = GlobalTextWriter::fromSource(testsupport::hudKitSource(t));
        records.insert(records.end(), more.begin(), more.end());
    }
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::AssetManager::getme()->addByteArray(
        "string", std::make_shared<rt::ByteArray>(GlobalTextWriter::encode(records)));
    starling::utils::BdfManager::setGlobalString("string");
}

class ForgingWindow : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "itemicons", "ui_forging"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "forging");
        startGame();
        shelltest::loadForgeTables(dir);
        installForgeTexts();
        const auto& p = Game::mainPlayer();
        p->m_nJob = 1;
        p->set_m_dwGold(4000);
        p->set_m_dwBindGold(2000);
        p->set_m_dwMoney(60);
        p->set_m_dwBindMoney(7);
        ui::lua::LuaScript::keepSentCalls(true);
    }
    void TearDown() override {
        ui::lua::LuaScript::keepSentCalls(false);
        if (auto w = forgingDialog::instance()) w->Close();
        Shell::TearDown();
    }

    static std::shared_ptr<StructDefines::stItem> record(int base, uint32_t id, int level, int locked = 0,
                                                         int soul = 0) {
        auto it = std::make_shared<StructDefines::stItem>();
        std::vector<uint8_t> bytes(8, 0);
        for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(id >> (8 * i));
        it->setI64ItemID(std::make_shared<rt::ByteArray>(bytes));
        it->dwBaseID = base;
        it->getbase();
        it->setCount(1);
        it->btStrengCount = level;
        it->btStrengKongCount0 = locked;
        it->btSoulCount = soul;
        return it;
    }
    static std::shared_ptr<StructDefines::stItem> carried(int base, uint32_t id, int level, int locked = 0) {
        auto it = record(base, id, level, locked);
        ui::bag::m_cAllItemMap->setItem(it);
        return it;
    }
    static std::shared_ptr<StructDefines::stItem> worn(int base, uint32_t id, int slot, int level = 0) {
        auto it = record(base, id, level);
        it->location = std::make_shared<StructDefines::stItemLocationNew>(1, 0, slot);
        ui::character::characterDialog::addItem(it);
        return it;
    }

    std::shared_ptr<forgingDialog> open() {
        auto w = forgingDialog::getme();
        w->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return w->isVisible() && w->stage(); }, [&] { stage.frame(); });
        stage.frames(3);
        EXPECT_TRUE(w->stage());
        return w;
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void clearCalls() { testsupport::forgetScriptCalls(); }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
    static std::string label(const forgingDialog& w, int id) { return w.getLabel(id)->text(); }
    static bool visible(const forgingDialog& w, int id) { return w.getComponent(id)->visible(); }
};

}  // namespace forgingtest
