// The demon ornament window end to end: the own character in the sample town against the test
// server, whose demon ornament service keeps the hero's bag and answers the compose call. The HUD's
// button opens the window, the first category shows its recipes, recipe 101's detail counts
// the bag, the compose request carries the specific material's unique id, and the server's
// results play their animations while the counts follow the bag the server changed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3UIManager.h"
#include "devserver/OrnamentService.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "starling/utils/SystemUtil.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/moshi/MoshiFixture.h"

namespace {

using namespace moshitest;

class MoshiEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        devserver::OrnamentOptions options;
        options.recipes = devserver::parseOrnamentRecipes(
            rt::readFileText(maptest::sourceDir() + "/assets/tables/clientdb_magicjewelry.csv", 1 << 20));
        options.bag = {item(0x11, 5001, 3), item(0x21, 5003, 1)};
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            growth = std::make_unique<devserver::OrnamentService>(*scripts, options);
        });
        // The recipes of the main player's job, as the started game reads them.
        mydb_gamecfg::mainPlayerJob = [] { return Game::mainPlayer()->m_nJob; };
        // The window's layout, atlas and texts where the client reads them; the UI layers.
        installUiLayers({"ui_base", "ui_moshi"});
        installMoshiLayout(dir);
        installMoshiTexts(dir);
        for (const auto& m : growth->bagMessages()) worldService->send(m);
        ASSERT_TRUE(run([] { return ui::bag::getItemCount(5003, false) == 1; }, 500));
    }
    void TearDown() override {
        if (auto w = Moshi::instance()) w->Close();
        growth.reset();
        scripts.reset();
        mydb_gamecfg::mainPlayerJob = nullptr;
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }

    static devserver::GroundItem item(std::uint32_t id, int base, int count) {
        devserver::GroundItem i;
        i.idLow = id;
        i.baseId = base;
        i.count = count;
        return i;
    }
    // Gives the hero an item on both sides and waits until the client's bag counts it.
    void give(std::uint32_t id, int base, int count) {
        const int before = ui::bag::getItemCount(base, false);
        worldService->send(growth->give(item(id, base, count)));
        ASSERT_TRUE(run([&] { return ui::bag::getItemCount(base, false) == before + count; }, 500));
    }
    // Chooses category A again and taps recipe 101.
    void pickRecipe101(Moshi& w) {
        for (auto& r : w.getListBox(Moshi::kCategoryList)->getAllChild())
            if (auto row = std::dynamic_pointer_cast<MoshiCell>(r); row && row->index == "A") row->valueselect();
        auto grid = w.getPanel(Moshi::kGrid);
        auto cell = std::dynamic_pointer_cast<MoshiCell2>(grid->getChildAt(1));
        ASSERT_TRUE(cell);
        ASSERT_EQ(cell->ClickID, "101");
        cell->callclick();
    }
    std::vector<std::string> counts(const Moshi& w) const {
        std::vector<std::string> out;
        const auto row = w.getPanel(Moshi::kMaterials);
        for (int i = 1; i < row->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<MoshiCell3>(row->getChildAt(i))) out.push_back(c->icon->countText());
        return out;
    }
    std::set<std::string> played(const component::K3Animation& a) {
        std::set<std::string> seen;
        for (int i = 0; i < 400 && a.running(); ++i) {
            if (!a.nowFrameName().empty()) seen.insert(a.nowFrameName());
            tick();
        }
        return seen;
    }
    // Waits until the server has recorded n composes and the client its answer.
    bool composed(size_t n, const component::K3Animation& a) {
        return run([&] { return growth->records().size() >= n && a.running(); }, 1000);
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::OrnamentService> growth;
};

TEST_F(MoshiEndToEnd, TheHudOpensTheWindowAndComposingFollowsTheServersBag) {
    auto hud = ui::control::getme();
    hud->openBtnindexLst = {"40"};
    ASSERT_TRUE(hud->getButton(439));
    hud->getButton(439)->callclick();
    ASSERT_TRUE(Moshi::instance());
    auto w = Moshi::instance();
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(run([&] { return w->isVisible() && w->stage() && w->getLabel(Moshi::kCategoryLabel)->text() == "A"; }, 300));

    const auto grid = w->getPanel(Moshi::kGrid);
    std::vector<std::pair<int, int>> places;
    for (int i = 1; i < grid->numChildren(); ++i) places.emplace_back(grid->getChildAt(i)->x(), grid->getChildAt(i)->y());
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{59, 66}, {295, 66}, {531, 66}, {59, 250}}));

    pickRecipe101(*w);
    EXPECT_TRUE(w->getPanel(Moshi::kDetail)->visible());
    EXPECT_EQ(w->m_Prelab->text(), "80%");
    EXPECT_EQ(w->m_productBox->m_cItem()->dwBaseID, 101);
    EXPECT_EQ(counts(*w), (std::vector<std::string>{"3/2", "0/1", "1/1"}));
    w->getButton(Moshi::kComposeBtn)->callclick();
    EXPECT_EQ(ui::tipmsg::stagenoticelabel::getMe()->shown(), std::vector<std::string>{"材料不足"});
    settle(5);
    for (const auto& c : scripts->calls()) EXPECT_NE(c.function, "MoShiZhuangBeiHeCheng");

    // With the missing material carried the request goes out with 5003's unique id.
    give(0x31, 5002, 1);
    pickRecipe101(*w);
    EXPECT_EQ(counts(*w), (std::vector<std::string>{"3/2", "1/1", "1/1"}));
    settle(70);
    w->getButton(Moshi::kComposeBtn)->callclick();
    const auto call = scripts->waitForCall("MoShiZhuangBeiHeCheng", std::chrono::milliseconds(3000));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->text, "MoShiZhuangBeiHeCheng(Moshi`1,101,101,21_0)");
    const auto anim = w->getAnimation(Moshi::kResult);
    ASSERT_TRUE(composed(1, *anim));
    EXPECT_EQ(growth->records().back(), "compose recipe=101 product=101 ids=21_0 result=1");
    auto frames = played(*anim);
    EXPECT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.count("moshi_CG_10"), 1u);
    // The server took 2 of 5001, the 5002 and the 5003, and added the product.
    EXPECT_EQ(counts(*w), (std::vector<std::string>{"1/2", "0/1", "0/1"}));
    EXPECT_EQ(ui::bag::getItemCount(101, false), 1);

    // A failed compose leaves the bag as it was.
    growth->setOutcome(0);
    give(0x12, 5001, 1);
    give(0x32, 5002, 1);
    give(0x22, 5003, 1);
    pickRecipe101(*w);
    EXPECT_EQ(counts(*w), (std::vector<std::string>{"2/2", "1/1", "1/1"}));
    settle(70);
    w->getButton(Moshi::kComposeBtn)->callclick();
    ASSERT_TRUE(composed(2, *anim));
    EXPECT_EQ(growth->records().back(), "compose recipe=101 product=101 ids=22_0 result=0");
    frames = played(*anim);
    EXPECT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames.count("moshi_BA_8"), 1u);
    EXPECT_EQ(counts(*w), (std::vector<std::string>{"2/2", "1/1", "1/1"}));
}

}  // namespace
