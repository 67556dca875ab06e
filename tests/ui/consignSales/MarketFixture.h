// The consignment market on the shell's headless stage: the kit's layout "consignSales" in the
// application folder, its atlas, "ui_base" and the item icons in memory, the market's texts as
// the global text table, the kit's item table, the main player's gold, the market function open,
// and the messages the client sends, read with the test server's readers.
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
#include "MsgProc_Consignment.h"
#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "devserver/Frames.h"
#include "devserver/MarketService.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/Convert.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/consignSales/ConsignSalesBuyCell.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/ConsignSalesShelfCell.h"
#include "ui/control.h"

namespace markettest {

using devserver::MarketOffer;
using ui::consignSales::ConsignSalesDialog;

// The sample world's market.
inline devserver::MarketSource sampleMarket() {
    return devserver::parseMarket(testsupport::hudKitSource("assets/market/market.txt"));
}

// An offer of the sample's items: index, item, count, price, commission, seconds left.
inline MarketOffer offer(uint32_t index, int base = 8904, int count = 1, uint32_t price = 100,
                         uint32_t commission = 5, uint32_t left = 3600) {
    MarketOffer o;
    o.index = index;
    o.base = base;
    o.count = count;
    o.price = price;
    o.commission = commission;
    o.left = left;
    return o;
}

// A list as the server sends it, through the market's handler.
inline void receive(const devserver::Bytes& list) {
    auto bytes = std::make_shared<rt::ByteArray>(list);
    bytes->setPosition(0);
    MsgProc_Consignment::ProcessMsg(devserver::kConsignListId, bytes);
}
inline void receiveList(int32_t total, int32_t page, uint8_t type, const std::vector<MarketOffer>& offers) {
    receive(devserver::makeConsignList(total, page, type, offers));
}

// A bag item: base id, count, id (low word), binding.
inline std::shared_ptr<StructDefines::stItem> bagItem(int base, int count, uint32_t id, int binding = 0) {
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = base;
    auto key = std::make_shared<rt::ByteArray>();
    key->setEndian("littleEndian");
    key->writeUnsignedInt(id);
    key->writeUnsignedInt(0);
    item->setI64ItemID(key);
    item->setCount(count);
    item->btBinding = binding;
    item->getbase();
    return item;
}

class Market : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_consign", "itemicons", "ui_alert"});
        testsupport::installKitLayout(dir, "consignSales");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        installTexts();
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->set_m_dwGold(1000);
        Game::mainPlayer()->set_m_dwMoney(77);
        ui::control::getme()->openBtnindexLst = {"35"};
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
    }
    void TearDown() override {
        network::TcpSock::getMe()->captureSends({});
        ui::alertdialogmanager::close();
        if (auto d = ConsignSalesDialog::instance()) d->Close();
        Shell::TearDown();
    }
    static void installTexts() { testsupport::installKitTexts({"ui.json", "setting.json", "consign.json"}); }

    // The market as the main screen's button opens it, shown once its layout is built.
    std::shared_ptr<ConsignSalesDialog> open() {
        rt::Event e(std::string("triggered"));
        ui::control::getme()->onConsign(e);
        auto d = ConsignSalesDialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->stage(); ++i) stage.frame();
        return d;
    }
    // A finger's tap on the middle of a display object.
    void tap(const starling::display::DisplayObject& o) {
        const auto p = o.localToGlobal({o.width() / 2, o.height() / 2});
        stage.touch(1, "began", p.x, p.y);
        stage.frame();
        stage.touch(1, "ended", p.x, p.y);
        stage.frame();
    }
    void selectPage(ConsignSalesDialog& d, int page) {
        d.getTab(ConsignSalesDialog::kTab)->setSelectIndex(page);
        stage.frame();
    }

    template <class R, class F>
    std::vector<R> read(F reader) const {
        std::vector<R> out;
        for (const auto& m : sent)
            if (auto r = reader(m)) out.push_back(*r);
        return out;
    }
    std::vector<devserver::MarketSearch> searches() const { return read<devserver::MarketSearch>(devserver::readConsignSearch); }
    std::vector<devserver::MarketPage> pages() const { return read<devserver::MarketPage>(devserver::readConsignPage); }
    std::vector<devserver::MarketBuy> buys() const { return read<devserver::MarketBuy>(devserver::readConsignBuy); }
    std::vector<devserver::MarketSell> sales() const { return read<devserver::MarketSell>(devserver::readConsignSell); }
    std::vector<devserver::MarketTakeBack> takeBacks() const {
        return read<devserver::MarketTakeBack>(devserver::readConsignTakeBack);
    }

    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
    // An item's name colour as the questions write it (hexadecimal, no leading zeros).
    static std::string colourOf(int base) {
        const auto row = mydb_gamecfg::mydb_item_base_map_get(base);
        return row ? rt::toStringRadix(row->namecolor, 16) : std::string();
    }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }
    // The question shown, or empty.
    static std::string question() {
        const auto& a = ui::alertdialogmanager::current();
        return a ? a->title : std::string();
    }

    std::vector<devserver::Bytes> sent;
};

}  // namespace markettest
