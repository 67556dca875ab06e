// The refining window on the shell's headless stage: its layout and atlas, the item icons, the
// kit's item table and the window's texts, and the script calls the client sends. Helpers put
// items into the bag and on the body.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "StructDefines/cNpProperty.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "component/K3TabButton.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/XilianDialog.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/xilian/XilianprotView.h"
#include "ui/xilian/xilianviewcell.h"

namespace xiliantest {

using ui::XilianDialog;
using ui::xilian::XilianprotView;

// The kit's refining equipment (assets/tables/mydb_item_base_tbl.csv): quality 2 unless said.
inline constexpr int kRing = 9770;      // left ring
inline constexpr int kNecklace = 9771;  // necklace
inline constexpr int kHelmet = 9772;    // head
inline constexpr int kShoes = 9773;     // shoes
inline constexpr int kBracelet = 9774;  // left bracelet
inline constexpr int kClothes = 9775;   // clothes, not refinable
inline constexpr int kSword = 9776;     // weapon, not refinable
inline constexpr int kWing = 9777;      // wing
inline constexpr int kPlainRing = 9778; // right ring of quality 1
inline constexpr int kRightRing = 10050;  // right ring, job 1
inline constexpr int kWizardRing = 10051; // left ring, job 2
// Shoes (subtype 8) of wear levels 90, 100, 89 and 101; necklaces of revive levels 3 and 2.
inline constexpr int kWear90 = 10052, kWear100 = 10053, kWear89 = 10054, kWear101 = 10055;
inline constexpr int kRevive3 = 10056, kRevive2 = 10057;
// Wear level 90 of the subtypes 20 to 25.
inline constexpr int kSubtype20 = 10058;
// The materials a decomposition gives.
inline constexpr int kEssence = 10064, kCrystal = 10065;

class RefiningWindow : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "itemicons", "ui_xilian"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "xilian");
        startGame();
        shelltest::loadTable(dir, "mydb_item_base_tbl", testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        testsupport::installKitTexts({"xilian.json", "growth.json"});
        ui::lua::LuaScript::keepSentCalls(true);
    }
    void TearDown() override {
        ui::lua::LuaScript::keepSentCalls(false);
        if (auto w = XilianDialog::instance()) w->Close();
        Shell::TearDown();
    }

    // An item record; refined lists "<type>=<value>" records.
    static std::shared_ptr<StructDefines::stItem> record(int base, uint32_t id,
                                                         std::vector<std::pair<int, int>> refined = {}) {
        auto it = std::make_shared<StructDefines::stItem>();
        std::vector<uint8_t> bytes(8, 0);
        for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(id >> (8 * i));
        it->setI64ItemID(std::make_shared<rt::ByteArray>(bytes));
        it->dwBaseID = base;
        it->getbase();
        it->setCount(1);
        for (const auto& [t, v] : refined) it->XL_Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(0, t, v));
        return it;
    }
    static std::shared_ptr<StructDefines::stItem> carried(int base, uint32_t id, std::vector<std::pair<int, int>> refined = {}) {
        auto it = record(base, id, std::move(refined));
        ui::bag::m_cAllItemMap->setItem(it);
        return it;
    }
    static std::shared_ptr<StructDefines::stItem> worn(int base, uint32_t id, int slot,
                                                       std::vector<std::pair<int, int>> refined = {}) {
        auto it = record(base, id, std::move(refined));
        it->location = std::make_shared<StructDefines::stItemLocationNew>(1, 0, slot);
        ui::character::characterDialog::addItem(it);
        return it;
    }

    std::shared_ptr<XilianDialog> open() {
        auto w = XilianDialog::getme();
        w->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return w->isVisible() && w->stage(); }, [&] { stage.frame(); });
        stage.frames(3);
        EXPECT_TRUE(w->stage());
        return w;
    }
    // The window with the item picked and the server's answer to the pick.
    std::shared_ptr<XilianDialog> picked(const std::shared_ptr<StructDefines::stItem>& item, const std::string& now,
                                         const std::string& pending = "") {
        auto w = open();
        w->setItemBaseMsg(item);
        w->OnScriptMsg({"3+" + item->getItemId2() + "+" + now + "+" + pending});
        clearCalls();
        return w;
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void clearCalls() { testsupport::forgetScriptCalls(); }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
    static std::string lastNotice() { return notices().empty() ? std::string() : notices().back(); }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }
    static bool visible(const XilianDialog& w, int id) { return w.getComponent(id)->visible(); }
    // Frames of 16 ms for that long: the stage timer runs on every second frame.
    void run(int ms) {
        for (int t = 0; t < ms; t += 16) stage.frame(16);
    }
    // The base ids of the list cells that hold items, in cell order.
    static std::vector<int> listed(const XilianDialog& w) {
        std::vector<int> out;
        for (int i = 0; i < w.m_cList.count(); ++i)
            for (const auto& b : w.m_cList.boxes(i))
                if (b->hasItem()) out.push_back(b->getStitem()->dwBaseID);
        return out;
    }
    static bool selected(const std::shared_ptr<component::K3TabButton>& b) { return b && b->state() == "down"; }
    // The shown lines' texts of a view, top to bottom, up to the first empty one.
    static std::vector<std::string> lines(const XilianprotView& v) {
        std::vector<std::string> out;
        for (const auto& l : v.showViewLst) {
            if (l->str().empty()) break;
            out.push_back(l->str());
        }
        return out;
    }
    static std::vector<int> arrows(const XilianprotView& v) {
        std::vector<int> out;
        for (size_t i = 0; i < v.showViewLst.size(); ++i)
            if (!v.lineData[i].empty()) out.push_back(v.showViewLst[i]->arrow());
        return out;
    }
};

}  // namespace xiliantest
