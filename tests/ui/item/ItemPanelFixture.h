// Item cells and the item detail panel on the shell's headless stage: the kit's layout
// "itemshowpanel", the atlases "itemicons" and "ui_itemshowpanel", the kit's item, effect and
// strengthening tables and the item texts, and the messages and server script calls the client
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
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "devserver/Frames.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace itemtest {

// The kit's items (assets/tables/mydb_item_base_tbl.csv).
inline constexpr int kSword = 7001;   // weapon, job 1, level 40, shines "itemiconMc1"
inline constexpr int kPotion = 7002;  // drug, batchuse
inline constexpr int kMedal = 7003;   // level 90, other item
inline constexpr int kRing = 7004;    // left ring slot
inline constexpr int kJewel = 7005;   // jewel slot, name colour type 6
inline constexpr int kBracelet = 7006;

class ItemPanel : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "itemicons", "ui_itemshowpanel", "ui_bag", "ui_chat"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "itemshowpanel");
        // The detail of a chat link sits beside the chat window.
        testsupport::installKitLayout(dir, "chat");
        // The body-training line asks the body training window for its grade colours.
        testsupport::installKitLayout(dir, "ui_lianti");
        startGame();
        for (const char* t : {"mydb_item_base_tbl", "mydb_effect_base_tbl", "clientdb_strengthen", "clientdb_zhuling"}) {
            shelltest::loadTable(dir, t, testsupport::hudKitSource(std::string("assets/tables/") + t + ".csv"));
        }
        mydb_gamecfg::Init_mydb_cfg();
        // Built at the game's start, before these tables were there.
        ui::strengthenMsg::strengthenItemStruct::m_cForStruct.reset();
        ui::strengthenMsg::strengthenItemStruct::m_cSoulStruct.reset();
        ui::strengthenMsg::strengthenItemStruct::init();
        using assetkit::GlobalTextWriter;
        auto records = GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/itemcell.json"));
        for (const char* extra : {"assets/texts/items.json", "assets/texts/ui.json", "assets/texts/setting.json",
                                  "assets/texts/lianti.json"}) {
            const auto more = GlobalTextWriter::fromSource(testsupport::hudKitSource(extra));
            records.insert(records.end(), more.begin(), more.end());
        }
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(GlobalTextWriter::encode(records)));
        starling::utils::BdfManager::setGlobalString("string");
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->m_nJob = creatures::enumCreature::JOB_WARRIOR;
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        ui::lua::LuaScript::keepSentCalls(true);
    }
    void TearDown() override {
        network::TcpSock::getMe()->captureSends({});
        ui::lua::LuaScript::keepSentCalls(false);
        if (auto p = ui::item::itemshowpanel::instance()) p->Close();
        Shell::TearDown();
    }

    std::vector<devserver::Bytes> sentWith(int id) const {
        std::vector<devserver::Bytes> out;
        for (const auto& m : sent)
            if (devserver::messageId(m) == id) out.push_back(m);
        return out;
    }
    static std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const auto& c : ui::lua::LuaScript::sentCalls()) out.push_back(c.text);
        return out;
    }

    // A record of the base id with an id (low word), a count and a place.
    static std::shared_ptr<StructDefines::stItem> item(int base, uint32_t id = 1, int count = 1, int where = 3,
                                                       int index = 0) {
        auto it = std::make_shared<StructDefines::stItem>();
        std::vector<uint8_t> bytes(8, 0);
        for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(id >> (8 * i));
        it->setI64ItemID(std::make_shared<rt::ByteArray>(bytes));
        it->dwBaseID = base;
        it->getbase();
        it->setCount(count);
        it->location = std::make_shared<StructDefines::stItemLocationNew>();
        it->location->btLocation = where;
        it->location->btTableID = 0;
        it->location->btIndex = index;
        return it;
    }
    // A cell of the container type on the stage at (x, y).
    std::shared_ptr<ui::item::itembox> cell(int type, double x = 100, double y = 100) {
        auto c = std::make_shared<ui::item::itembox>(type);
        c->setPosition(int(x), int(y));
        Game::getme()->UIRoot->addChild(c);
        return c;
    }
    static std::shared_ptr<starling::textures::Texture> icon(const std::string& name) {
        return starling::utils::AssetManager::getme()->getTextureInAtlas("itemicons", name);
    }
    static std::shared_ptr<ui::item::itemshowpanel> panel() { return ui::item::itemshowpanel::getme(); }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }

    std::vector<devserver::Bytes> sent;
};

}  // namespace itemtest
