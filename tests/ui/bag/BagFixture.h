// The bag, the warehouse and the equipment recycling window on the shell's headless stage: the
// kit's layouts "bag", "warehouse" and "equiprev" with the atlas "ui_bag", the kit's item table
// and the item and bag texts, the HUD built, and the messages and server script calls the client
// sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "devserver/Frames.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "questMsg/EquipRecoveryDialog.h"
#include "rt/ByteArray.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/warehouseDialog.h"

namespace bagtest {

using questMsg::EquipRecoveryDialog;
using ui::bag;
using ui::warehouseDialog;

class Bag : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "itemicons", "ui_bag"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        startGame();
        shelltest::loadTable(dir, "mydb_item_base_tbl", testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        installTexts({"assets/texts/bag.json", "assets/texts/items.json", "assets/texts/ui.json", "assets/texts/setting.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->set_m_nLevel(100);
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        ui::control::getme();
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        network::TcpSock::getMe()->captureSends({});
        if (auto b = bag::instance()) b->Close();
        if (auto w = warehouseDialog::instance()) w->Close();
        if (auto r = EquipRecoveryDialog::instance()) r->Close();
        bag::m_cAllItemMap->clearItems();
        warehouseDialog::m_cWareItemMap->clearItems();
        Shell::TearDown();
    }

    // The kit's text files (in order, the first record of a number winning) as the text table.
    static void installTexts(const std::vector<std::string>& files) {
        using assetkit::GlobalTextWriter;
        std::vector<assetkit::GlobalText> records;
        for (const auto& t : files) {
            const auto more = GlobalTextWriter::fromSource(testsupport::hudKitSource(t));
            records.insert(records.end(), more.begin(), more.end());
        }
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(GlobalTextWriter::encode(records)));
        starling::utils::BdfManager::setGlobalString("string");
    }

    // The bag shown, its layout built and its atlas in memory.
    std::shared_ptr<bag> openBag() {
        auto b = bag::getme();
        b->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(b->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(b->parent());
        return b;
    }

    // A record of the base id with an id (low word) at a cell of a container.
    static std::shared_ptr<StructDefines::stItem> item(int base, uint32_t id, int index, int where = 3) {
        auto it = std::make_shared<StructDefines::stItem>();
        std::vector<uint8_t> bytes(8, 0);
        for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(id >> (8 * i));
        it->setI64ItemID(std::make_shared<rt::ByteArray>(bytes));
        it->dwBaseID = base;
        it->getbase();
        it->setCount(1);
        it->location = std::make_shared<StructDefines::stItemLocationNew>();
        it->location->btLocation = where;
        it->location->btIndex = index;
        return it;
    }

    std::vector<devserver::Bytes> sentWith(int id) const {
        std::vector<devserver::Bytes> out;
        for (const auto& m : sent)
            if (devserver::messageId(m) == id) out.push_back(m);
        return out;
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }
    static std::shared_ptr<starling::textures::Texture> texture(const std::string& name) {
        return starling::utils::AssetManager::getme()->getTexture(name);
    }
    // The frame texture a bag cell shows.
    static std::shared_ptr<starling::textures::Texture> frameOf(const ui::item::itembox& cell) {
        return cell.colorbg()->texture();
    }
    void tapOn(const std::shared_ptr<starling::display::DisplayObject>& o) {
        ASSERT_TRUE(o);
        const auto p = o->localToGlobal({o->width() / 2, o->height() / 2});
        stage.tap(p.x, p.y);
    }

    std::vector<devserver::Bytes> sent;
};

}  // namespace bagtest
