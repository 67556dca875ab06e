// The merged-server window end to end: the own character in the sample town against the test
// server, whose event service answers from assets/events/mergeSer.txt: the act list with its
// dots, the time-limited purchase bought once, the charge gift before and after the recharge with
// its jump to the recharge window, the shop's grid, a buy and a refresh, the siege's claim, an
// enter button and the closing call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/EventPictures.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "devserver/EventService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/map/MapViewFixture.h"
#include "support/starling/Tap.h"
#include "ui/active/SheetDrag.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using ui::active::YunMergeSerCell;
using ui::active::YunMergeSerDialog;
using Strings = std::vector<std::string>;

constexpr const char* kWindow = "YunMergeSerDialog";

class MergeSerEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld(devserver::WorldScenario{}, false, [&] {
            // The UI layers on the stage, for the player's taps.
            installUiLayers({});
            scripts = std::make_unique<devserver::ScriptService>(game);
            events = std::make_unique<devserver::EventService>(
                *scripts, devserver::readEventFolder(maptest::sourceDir() + "/assets/events"));
        });
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const std::string a : {"ui_base", "ui_mergeSer", "ui_chong"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        for (const std::string name : {"mergeSer", "ui_chong"}) {
            const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/" + name + ".json"),
                                                              assetkit::LayoutWriter::Encoding::Json, false);
            app("assets/ui/" + name + ".Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        }
        for (int act = 2; act <= 9; ++act)
            app("assets/icon/picture/mergeSer_op" + std::to_string(act) + ".jpg",
                assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::mergeSerPicture(act))));
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : {"assets/texts/ui.json", "assets/texts/mergeser.json", "assets/texts/festivalgift.json",
                              "assets/texts/mysteryshop.json", "assets/texts/recharge.json", "assets/texts/setting.json"}) {
            const auto more = assetkit::GlobalTextWriter::fromSource(maptest::kitSource(f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
    }
    void TearDown() override {
        if (auto d = YunMergeSerDialog::instance()) d->Close();
        if (auto d = ui::mall::ChongZhiDialog::instance()) d->Close();
        YunMergeSerDialog::clearCaches();
        OwnCharacterSession::TearDown();
    }
    Strings calls() const {
        Strings out;
        for (const auto& c : scripts->calls()) out.push_back(c.text);
        return out;
    }
    size_t count(const std::string& call) const {
        const auto all = calls();
        return static_cast<size_t>(std::count(all.begin(), all.end(), call));
    }
    // A player's tap on a control, once it is shown and laid out.
    ::testing::AssertionResult tap(const starling::display::DisplayObject& control) {
        run([&] { return bool(testsupport::reachable(*stage, control)); }, 300);
        return testsupport::tap(*stage, control);
    }
    bool recorded(const std::string& call) {
        return run([&] { return count(call) > 0; });
    }
    std::shared_ptr<YunMergeSerDialog> openWindow() {
        ui::lua::LuaScript::script(std::string("opendialog`") + kWindow);
        auto d = YunMergeSerDialog::instance();
        EXPECT_TRUE(d);
        if (!d || !run([&] { return d->m_cells.size() == 8; })) return nullptr;
        return d;
    }
    static Strings actIds(const YunMergeSerDialog& d) {
        Strings out;
        for (const auto& r : d.getListBox(YunMergeSerDialog::kActList)->getAllChild())
            out.push_back(std::dynamic_pointer_cast<YunMergeSerCell>(r)->getId());
        return out;
    }
    static Strings dots(const YunMergeSerDialog& d) {
        Strings out;
        for (const auto& r : d.getListBox(YunMergeSerDialog::kActList)->getAllChild()) {
            const auto c = std::dynamic_pointer_cast<YunMergeSerCell>(r);
            if (c->tipShown()) out.push_back(c->getId());
        }
        return out;
    }
    // A player's tap on the tab of an act, the list scrolled to it first.
    ::testing::AssertionResult select(const YunMergeSerDialog& d, const std::string& act) {
        return activetest::tapInSheet(*stage, *d.getListBox(YunMergeSerDialog::kActList), *d.m_cells.at(act)->m_cBtn);
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::EventService> events;
};

TEST_F(MergeSerEndToEnd, ActsPurchaseShopSiegeEnterAndClosing) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("hefuhuodong_tubiao(YunMergeSerDialog`0)"));
    EXPECT_EQ(actIds(*d), (Strings{"5", "6", "3", "4", "2", "7", "8", "9"}));
    ASSERT_TRUE(run([&] { return dots(*d) == Strings{"6", "3"}; }));

    // Acts 5, 6, 5: the purchase's call twice, each act's time call, the buttons' states.
    ASSERT_TRUE(select(*d, "6"));
    ASSERT_TRUE(select(*d, "5"));
    ASSERT_TRUE(run([&] { return count("hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,0)") == 2; }));
    ASSERT_TRUE(recorded("hefuhuodong_shijian(YunMergeSerDialog`98,6)"));
    // Each act's time call follows its page's own call: it may reach the server a read later.
    ASSERT_TRUE(run([&] { return count("hefuhuodong_shijian(YunMergeSerDialog`98,5)") == 2; }));
    ASSERT_TRUE(run([&] { return d->getButton(51)->touchable(); }));
    ASSERT_TRUE(tap(*d->getButton(51)));
    ASSERT_TRUE(recorded("hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,3)"));
    ASSERT_TRUE(run([&] { return !d->getButton(51)->touchable(); }));
    EXPECT_EQ(d->getButton(51)->text(), "已售罄");
    EXPECT_TRUE(d->getButton(47)->touchable());
    EXPECT_EQ(events->mergeSerState(kWindow, "5", 3), 2);
    EXPECT_EQ(events->mergeSerCalls(kWindow, "5"), (Strings{"3"}));
    EXPECT_GE(count("hefuqingdian_kelingqujiangli(YunMergeSerDialog`99)"), 2u);

    // The shop: three goods, a buy with the server's key, a refresh to the next choice.
    ASSERT_TRUE(select(*d, "4"));
    ASSERT_TRUE(run([&] { return d->m_shopCells.size() == 3; }));
    EXPECT_EQ(d->m_shopCells[2]->x(), 0);
    EXPECT_EQ(d->m_shopCells[2]->y(), 176);
    EXPECT_FALSE(d->m_shopCells[1]->m_cBuyBtn->touchable());
    ASSERT_TRUE(tap(*d->m_shopCells[0]->m_cBuyBtn));
    ASSERT_TRUE(recorded("hefuhuodong_shengmishangdian(YunMergeSerDialog`4,a1)"));
    ASSERT_TRUE(run([&] { return !d->m_shopCells[0]->m_cBuyBtn->touchable(); }));
    EXPECT_EQ(events->goodState(kWindow, "4", "a1"), 2);
    ASSERT_TRUE(tap(*d->getButton(36)));
    ASSERT_TRUE(recorded("shenmishangdian_shuaxin(YunMergeSerDialog`4,0)"));
    ASSERT_TRUE(run([&] { return d->m_shopCells.size() == 2; }));
    EXPECT_EQ(d->m_shopCells[0]->data().key, "a4");

    // The siege: the rewards and texts, a claim, the claimed caption.
    ASSERT_TRUE(select(*d, "3"));
    ASSERT_TRUE(run([&] { return d->m_sbkAwards.size() == 2; }));
    EXPECT_EQ(d->getLabel(31)->text(), "奖励每次攻城战后发放，请及时领取");
    ASSERT_TRUE(tap(*d->getButton(29)));
    ASSERT_TRUE(recorded("hefuhuodong_gongchengzhan(YunMergeSerDialog`3,1)"));
    ASSERT_TRUE(run([&] { return d->getButton(29)->text() == "已领取"; }));
    EXPECT_EQ(events->mergeSerState(kWindow, "3"), 2);

    // Act 8's button: the entry call; the window stays.
    ASSERT_TRUE(select(*d, "8"));
    ASSERT_TRUE(tap(*d->getButton(57)));
    ASSERT_TRUE(recorded("hefushuaguai_enter(8)"));
    EXPECT_EQ(events->entered(), (Strings{"hefushuaguai_enter(8)"}));
    EXPECT_EQ(YunMergeSerDialog::instance(), d);

    // Closing tells the main screen.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    EXPECT_FALSE(YunMergeSerDialog::instance());
    ASSERT_TRUE(recorded("hefuqingdian_kelingqujiangli()"));
}

TEST_F(MergeSerEndToEnd, TheChargeGiftLeadsToRechargingAndIsClaimedAfterIt) {
    enter();
    auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(select(*d, "6"));
    ASSERT_TRUE(run([&] { return d->m_chargeGiftItems.size() == 3 && d->getButton(54)->text() == "去充值"; }));
    EXPECT_EQ(d->m_chargeGiftItems[2]->x(), 208);
    ASSERT_TRUE(tap(*d->getButton(54)));
    EXPECT_FALSE(YunMergeSerDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    ASSERT_TRUE(recorded("chongzhitubiao_jilu(ChongZhiDialog`1)"));
    ui::mall::ChongZhiDialog::instance()->Close();

    // Recharged: the gift can be claimed, then it is claimed.
    events->recharge(kWindow, "6");
    d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(select(*d, "6"));
    ASSERT_TRUE(run([&] { return d->getButton(54)->text() == "领取"; }));
    ASSERT_TRUE(tap(*d->getButton(54)));
    ASSERT_TRUE(recorded("hequhuodong_meirichongzhi(YunMergeSerDialog`6,1)"));
    ASSERT_TRUE(run([&] { return d->getButton(54)->text() == "已领取"; }));
    EXPECT_FALSE(d->getButton(54)->touchable());
    EXPECT_EQ(d->m_chargeGiftItems.size(), 3u);
    EXPECT_EQ(events->mergeSerState(kWindow, "6"), 1);
}

}  // namespace
