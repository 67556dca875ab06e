// The shop window on the shell's headless stage: the kit's layout "shopdialog" in the
// application folder, its atlas, "ui_base" and the item icons in memory, the shop's texts as the
// global text table, the kit's item table, the main player's wallet, the sample mall's list as
// the server sends it, and the messages the client sends, read with the test server's reader.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "devserver/Frames.h"
#include "devserver/MallService.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "rt/Trail.h"
#include "support/HudLayout.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/mall/malldialog.h"
#include "ui/mall/mallitemcell.h"

namespace shoptest {

using ui::mall::malldialog;
using ui::mall::mallitemcell;

// The sample world's mall.
inline devserver::MallSource sampleMall() {
    return devserver::parseMall(testsupport::hudKitSource("assets/mall/mall.txt"));
}

// A list as the server sends it, through the mall's handler.
inline void receiveList(const std::vector<devserver::MallEntry>& entries) {
    ui::mall::MsgProc_Mall::ProcessMsg(0x043C, std::make_shared<rt::ByteArray>(devserver::makeMallCatalogue(entries)));
}

// The shop's texts as the global text table.
inline void installShopTexts() {
    starling::utils::BdfManager::resetGlobalString();
    const auto bytes = assetkit::GlobalTextWriter::encode(
        assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/shop.json")));
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
    starling::utils::BdfManager::setGlobalString("string");
}

// The cells on the grid, in order.
inline std::vector<std::shared_ptr<mallitemcell>> cells(const malldialog& d) {
    std::vector<std::shared_ptr<mallitemcell>> out;
    const auto sheet = d.getTouchSheet(malldialog::kSheet);
    for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
        if (auto c = std::dynamic_pointer_cast<mallitemcell>(sheet->getContentChild(i))) out.push_back(c);
    return out;
}
inline std::vector<uint32_t> cellIds(const malldialog& d) {
    std::vector<uint32_t> out;
    for (const auto& c : cells(d)) out.push_back(c->data.get("dwItemid").toUint());
    return out;
}

class Shop : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_shop", "ui_chong", "itemicons"});
        testsupport::installKitLayout(dir, "shopdialog");
        testsupport::installKitLayout(dir, "ui_chong");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        installShopTexts();
        Kelb_Main::ClientMapchangeComplete = true;
        const auto& mp = Game::mainPlayer();
        mp->set_m_dwGold(15800);
        mp->set_m_dwMoney(120);
        mp->set_m_dwBindMoney(30);
        mp->set_m_dwBindGold(2600);
        receiveList(sampleMall().entries);
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
    }
    void TearDown() override {
        network::TcpSock::getMe()->captureSends({});
        if (auto d = malldialog::instance()) d->Close();
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        Shell::TearDown();
    }

    // The shop as its button opens it, shown once its atlas is in memory.
    std::shared_ptr<malldialog> open() {
        ui::lua::LuaScript::script("opendialog`malldialog");
        auto d = malldialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        return d;
    }

    // The stage point of a display object's middle.
    static starling::geom::Point middle(const starling::display::DisplayObject& o) {
        return o.localToGlobal({o.width() / 2, o.height() / 2});
    }
    // A tap on a button as a finger makes it.
    void press(const starling::display::DisplayObject& o) {
        const auto p = middle(o);
        stage.touch(1, "began", p.x, p.y);
        stage.frame();
        stage.touch(1, "ended", p.x, p.y);
        stage.frame();
    }

    // The purchases sent, read by the test server's reader.
    std::vector<devserver::MallBuy> purchases() const {
        std::vector<devserver::MallBuy> out;
        for (const auto& m : sent)
            if (auto b = devserver::readMallBuy(m)) out.push_back(*b);
        return out;
    }

    std::vector<devserver::Bytes> sent;
    // The cells the shop makes from its template.
    rt::trail::Sink cellsMade{malldialog::kCellTrail};
};

}  // namespace shoptest
