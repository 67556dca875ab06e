// The opening-celebration window end to end: the own character in the sample town against the
// test server, whose event service answers from assets/events/celebration.txt: the act list with
// its dots, the charge gift's count-down and recharge button, a reward page with its stamped and
// claimable rows, a claim the server records and the stamp it brings, and the closing call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3TouchSheet.h"
#include "devserver/EventService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using ui::active::YunCbGeneralCell;
using ui::active::YunCelebrationCell;
using ui::active::YunCelebrationDialog;

constexpr const char* kWindow = "YunCelebrationDialog";

class CelebrationEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld(devserver::WorldScenario{}, false, [&] {
            // The UI layers on the stage, for the player's taps.
            installUiLayers({});
            scripts = std::make_unique<devserver::ScriptService>(game);
            events = std::make_unique<devserver::EventService>(
                *scripts, devserver::readEventFolder(maptest::sourceDir() + "/assets/events"));
            // The server's clock stands 2 s after its start, however slowly a loaded machine gets
            // to the asks: the charge gift's 3725 s less those 2.
            events->holdSeconds(2);
        });
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const std::string a : {"ui_base", "ui_celebration", "ui_chong"})
            app(textures + a + ".vmpk", maptest::atlasPackage(a));
        for (const std::string name : {"celebration", "ui_chong"}) {
            const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/" + name + ".json"),
                                                              assetkit::LayoutWriter::Encoding::Json, false);
            app("assets/ui/" + name + ".Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        }
        app("assets/icon/picture/celebration_op1.jpg",
            assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::WorldWriter::celebrationPicture())));
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : {"assets/texts/ui.json", "assets/texts/celebration.json", "assets/texts/recharge.json",
                              "assets/texts/setting.json"}) {
            const auto more = assetkit::GlobalTextWriter::fromSource(maptest::kitSource(f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
    }
    void TearDown() override {
        if (auto d = YunCelebrationDialog::instance()) d->Close();
        if (auto d = ui::mall::ChongZhiDialog::instance()) d->Close();
        YunCelebrationDialog::m_generalData.clear();
        OwnCharacterSession::TearDown();
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls()) out.push_back(c.text);
        return out;
    }
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = calls();
            return std::find(all.begin(), all.end(), call) != all.end();
        });
    }
    std::shared_ptr<YunCelebrationDialog> openWindow() {
        ui::lua::LuaScript::script(std::string("opendialog`") + kWindow);
        auto d = YunCelebrationDialog::instance();
        EXPECT_TRUE(d);
        if (!d || !run([&] { return d->m_cells.size() == 6 && d->stage() && d->nComplete; })) return nullptr;
        return d;
    }
    // A player's tap on an act of the list, once the list has laid its rows out.
    ::testing::AssertionResult tapAct(const YunCelebrationDialog& d, const std::string& id) {
        const auto button = [&] { return d.m_cells.at(id)->m_cBtn; };
        run([&] { return bool(testsupport::reachable(*stage, *button())); });
        return testsupport::tap(*stage, *button());
    }
    static std::vector<std::string> actIds(const YunCelebrationDialog& d) {
        std::vector<std::string> out;
        for (const auto& r : d.getListBox(YunCelebrationDialog::kActList)->getAllChild())
            out.push_back(std::dynamic_pointer_cast<YunCelebrationCell>(r)->getId());
        return out;
    }
    static std::vector<std::string> dots(const YunCelebrationDialog& d) {
        std::vector<std::string> out;
        for (const auto& r : d.getListBox(YunCelebrationDialog::kActList)->getAllChild()) {
            const auto c = std::dynamic_pointer_cast<YunCelebrationCell>(r);
            if (c->tipShown()) out.push_back(c->getId());
        }
        return out;
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::EventService> events;
};

TEST_F(CelebrationEndToEnd, ActsChargeRewardsAClaimAndClosing) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("kaifuqingdian_tubiao(YunCelebrationDialog`0)"));
    EXPECT_EQ(actIds(*d), (std::vector<std::string>{"2", "1", "3", "4", "5", "6"}));
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at("2"));
    ASSERT_TRUE(recorded("kaifuqingdian_act2(YunCelebrationDialog`2,0)"));
    ASSERT_TRUE(recorded("kaifuqingdian_kelingqujiangli(YunCelebrationDialog`99)"));
    ASSERT_TRUE(run([&] { return dots(*d) == std::vector<std::string>{"2", "4"}; }));
    // Act 2's five rewards: two claimed, one claimable, one not possible, one to buy.
    ASSERT_TRUE(run([&] { return d->m_generalArrayCells.contains("2") && d->m_generalArrayCells.at("2").size() == 5; }));
    const auto rows = d->m_generalArrayCells.at("2");
    std::vector<int> states;
    for (const auto& r : rows) states.push_back(r->getState());
    EXPECT_EQ(states, (std::vector<int>{1, 1, 0, 2, 0}));
    EXPECT_EQ(rows[4]->m_cBtn->text(), "充值");
    EXPECT_EQ(rows[2]->m_cBtn->text(), "领取");
    EXPECT_EQ(d->getLabel(10)->text(), "登录有礼");
    EXPECT_FALSE(d->getComponent(39)->visible());

    // The claim: the server records it and answers the states, which stamp the row.
    ASSERT_TRUE(testsupport::tap(*stage, *rows[2]->m_cBtn));
    ASSERT_TRUE(recorded("kaifuqingdian_act2(YunCelebrationDialog`2,203)"));
    ASSERT_TRUE(run([&] { return rows[2]->getState() == 1; }));
    EXPECT_TRUE(rows[2]->m_cgotPanel->visible());
    EXPECT_EQ(events->celebrationState(kWindow, "2", "203"), 1);
    EXPECT_EQ(events->celebrationClaims(kWindow, "2"), (std::vector<std::string>{"203"}));

    // Act 4 shows its extra line.
    ASSERT_TRUE(tapAct(*d, "4"));
    ASSERT_TRUE(recorded("kaifuqingdian_act4(YunCelebrationDialog`4,0)"));
    ASSERT_TRUE(run([&] { return d->getComponent(39)->visible(); }));
    EXPECT_EQ(d->getLabel(35)->text(), "1200元宝");

    // The charge gift: its count-down from the server's seconds left.
    ASSERT_TRUE(tapAct(*d, "1"));
    ASSERT_TRUE(recorded("kaifuqingdian_act1(YunCelebrationDialog`1)"));
    ASSERT_TRUE(run([&] { return !d->getLabel(22)->text().empty(); }));
    EXPECT_EQ(d->getLabel(22)->text(), "01:02:03");
    EXPECT_TRUE(d->countingDown());
    ASSERT_TRUE(run([&] { return d->getLabel(22)->text() != "01:02:03"; }));
    EXPECT_EQ(d->getLabel(22)->text(), "01:02:02") << "a second later";

    // Closing tells the main screen.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    EXPECT_FALSE(YunCelebrationDialog::instance());
    ASSERT_TRUE(recorded("kaifuqingdian_kelingqujiangli()"));
}

TEST_F(CelebrationEndToEnd, TheRechargeButtonLeadsToTheRechargeWindow) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapAct(*d, "1"));
    ASSERT_TRUE(run([&] { return d->countingDown(); }));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(23)));
    EXPECT_FALSE(YunCelebrationDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    ASSERT_TRUE(recorded("chongzhitubiao_jilu(ChongZhiDialog`1)"));
}

}  // namespace
