// The demon ornament window end to end: the own character in the sample town against the test
// server, whose demon ornament service keeps the hero's bag and answers the compose call. The HUD's
// button opens the window, the first category shows its recipes, recipe 101's detail counts
// the bag, the compose request carries the specific material's unique id, and the server's
// results play their animations while the counts follow the bag the server changed. The identify
// page against the server's ornament table and the sample world's ornaments: the worn and carried
// lists, a tap through the detail panel, the materials and property lists of reply 2, and the
// identification whose item change refreshes the cell and the slot.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "devserver/OrnamentService.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Tap.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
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
        installUiLayers({"ui_base", "ui_moshi", "ui_control"});
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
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
        ASSERT_TRUE(testsupport::tap(*stage, *cell));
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
    // The ornament button in the main screen's forging menu.
    tapHud({15, 439});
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
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(Moshi::kComposeBtn)));
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"材料不足"});
    settle(5);
    for (const auto& c : scripts->calls()) EXPECT_NE(c.function, "MoShiZhuangBeiHeCheng");

    // With the missing material carried the request goes out with 5003's unique id.
    give(0x31, 5002, 1);
    pickRecipe101(*w);
    EXPECT_EQ(counts(*w), (std::vector<std::string>{"3/2", "1/1", "1/1"}));
    settle(70);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(Moshi::kComposeBtn)));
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
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(Moshi::kComposeBtn)));
    ASSERT_TRUE(composed(2, *anim));
    EXPECT_EQ(growth->records().back(), "compose recipe=101 product=101 ids=22_0 result=0");
    frames = played(*anim);
    EXPECT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames.count("moshi_BA_8"), 1u);
    EXPECT_EQ(counts(*w), (std::vector<std::string>{"2/2", "1/1", "1/1"}));
}

}  // namespace

namespace {

using namespace moshitest;

// The player opens the window from the main screen: the forging button, then the ornament
// button of its menu.
#define openFromTheForgingMenu(hud)                                                          \
    do {                                                                                     \
        (hud).setVisible(true);                                                              \
        ASSERT_TRUE(run([&] { return (hud).nComplete && (hud).stage(); }, 300));             \
        ASSERT_TRUE(testsupport::tap(*stage, *(hud).getButton(15)));                         \
        ASSERT_TRUE(testsupport::tap(*stage, *(hud).getButton(439)));                        \
    } while (0)

// The sample world's ornament lines (the hero's worn and carried ornaments and the identify
// materials; another player's worn ones are left out).
std::string ornamentCarryLines() {
    std::string out;
    for (const auto& line : rt::split(rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20), "\n"))
        if (line.rfind("carry ", 0) == 0 && line.find(" base=790") != std::string::npos && line.find(" of=") == std::string::npos)
            out += line + "\n";
    return out;
}

class MoshiIdentifyEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        devserver::OrnamentOptions options;
        options.ornaments = devserver::demoOrnaments();
        enterWorld(devserver::parseWorldScenario(ornamentCarryLines()), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            ornaments = std::make_unique<devserver::OrnamentService>(*scripts, options);
        });
        ASSERT_TRUE(worldService->items());
        ornaments->useItems(worldService->items());
        installUiLayers({"ui_base", "ui_moshi", "itemicons", "ui_control"});
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        installMoshiLayout(dir);
        installMoshiTexts(dir);
        testsupport::installItemTexts(testsupport::hudKitSource("assets/texts/itemcell.json"), false);
        testsupport::installKitLayout(dir, "itemshowpanel");
        ASSERT_TRUE(run([] { return ui::bag::m_cAllItemMap->size() == 5 && ui::character::characterDialog::getEquipArr()->size() == 2; }, 600));
    }
    void TearDown() override {
        if (auto p = ui::item::itemshowpanel::instance()) p->Close();
        if (auto w = Moshi::instance()) w->Close();
        ornaments.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    static std::vector<int> shown(const Moshi& w) {
        std::vector<int> out;
        for (int i = 0; i < w.gridCount(); ++i) {
            const auto b = w.gridBox(i);
            if (!b || !b->hasItem()) break;
            out.push_back(b->getStitem()->dwBaseID);
        }
        return out;
    }
    static bool marked(const ui::item::itembox& b) { return b.selectMark() && b.selectMark()->parent(); }
    // Taps grid cell i once the pick pause is over; the call the server received.
    std::string pick(Moshi& w, int i, size_t calls) {
        EXPECT_TRUE(run([&] { return !w.Selected; }, 400));
        EXPECT_TRUE(testsupport::tap(*stage, *w.gridBox(i)));
        EXPECT_TRUE(run([&] { return identifyCalls().size() == calls; }, 600));
        return identifyCalls().empty() ? std::string() : identifyCalls().back();
    }
    std::vector<std::string> identifyCalls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == "MoShiZhuangBeiJianDing") out.push_back(c.text);
        return out;
    }
    static void stale(Moshi& w) {
        w.gridBox(0)->getStitem()->dwCount = 9;
        w.m_cJianDing->getStitem()->dwCount = 9;
    }
    static bool refreshed(Moshi& w) {
        return w.gridBox(0)->getStitem()->dwCount == 1 && w.m_cJianDing->getStitem()->dwCount == 1;
    }
    std::string label(const Moshi& w, int id) const { return w.getLabel(id)->text(); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::OrnamentService> ornaments;
};

TEST_F(MoshiIdentifyEndToEnd, PickingThroughTheDetailPanelIdentifiesAndRefreshesBothLists) {
    auto hud = ui::control::getme();
    hud->openBtnindexLst = {"40"};
    // The ornament button in the main screen's forging menu.
    tapHud({15, 439});
    auto w = Moshi::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->isVisible() && w->stage() && w->getTab(Moshi::kTab); }, 300));

    // Page 1: the worn list, 32 cells, the body part 15 piece left out.
    const auto* identifyPage = w->getTab(Moshi::kTab)->record(1);
    ASSERT_TRUE(identifyPage && identifyPage->button);
    ASSERT_TRUE(testsupport::tap(*stage, *identifyPage->button));
    EXPECT_EQ(w->gridCount(), Moshi::HERO_COUNT);
    EXPECT_EQ(shown(*w), std::vector<int>{7900});
    // The carried list: all 60 cells back and visible, the 7901 (no equipment) and the 7902
    // (subtype 19) left out.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(Moshi::kCarriedTab)));
    ASSERT_EQ(w->gridCount(), 60);
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(w->m_cTouchSheet->getContentChild(i)->visible()) << i;
    EXPECT_EQ(shown(*w), std::vector<int>{7900});

    // A tap goes through the detail panel into the slot and asks for the identify data.
    EXPECT_EQ(pick(*w, 0, 1), "MoShiZhuangBeiJianDing(Moshi`2,1349a_0,0)");
    EXPECT_FALSE(ui::item::itemshowpanel::getme()->visible());
    EXPECT_TRUE(marked(*w->gridBox(0)));
    ASSERT_TRUE(w->m_cJianDing->hasItem());
    EXPECT_EQ(w->m_cJianDing->getStitem()->getItemId2(), "1349a_0");
    ASSERT_TRUE(run([&] { return label(*w, Moshi::kMat1Count2) == "5"; }, 600));
    const std::string seal = mydb_gamecfg::mydb_item_base_map_get(7904)->showname();
    const std::string crystal = mydb_gamecfg::mydb_item_base_map_get(7905)->showname();
    EXPECT_EQ(label(*w, 37), "消耗" + seal + ":");
    EXPECT_EQ(label(*w, 40), "拥有" + seal + ":");
    EXPECT_EQ(label(*w, 41), "消耗" + crystal + ":");
    EXPECT_EQ(label(*w, 39), "拥有" + crystal + ":");
    EXPECT_EQ((std::vector<std::string>{label(*w, 45), label(*w, 47), label(*w, 46), label(*w, 48)}),
              (std::vector<std::string>{"1", "5", "2", "6"}));
    const auto scaled = [](const std::string& html) {
        return component::K3Label::scaleFontSizes(html, starling::core::Starling::current()->contentScaleFactor());
    };
    EXPECT_EQ(label(*w, 60), scaled(w->propertyText({"7=30", "8=10", "25=150"})));
    EXPECT_EQ(label(*w, 62), scaled(w->propertyText({"15=3"})));

    // Button 36 identifies: the animation plays, the materials go, and the item change gives
    // the cell and the slot the new record.
    // (The cell and the slot are given a stale count first: the change brings the server's.)
    const auto anim = w->getAnimation(Moshi::kIdentifyAnim);
    settle(70);
    stale(*w);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(Moshi::kIdentifyBtn)));
    ASSERT_TRUE(run([&] { return identifyCalls().size() == 2; }, 600));
    EXPECT_EQ(identifyCalls().back(), "MoShiZhuangBeiJianDing(Moshi`2,1349a_0,1)");
    ASSERT_TRUE(run([&] { return anim->visible(); }, 600));
    EXPECT_TRUE(anim->running());
    ASSERT_TRUE(run([&] { return refreshed(*w); }, 600));
    EXPECT_EQ(w->gridBox(0)->getStitem()->getItemId2(), "1349a_0");
    EXPECT_EQ(label(*w, 60), scaled(w->propertyText({"7=33", "8=12", "25=175"})));
    EXPECT_EQ((std::vector<std::string>{label(*w, 47), label(*w, 48)}), (std::vector<std::string>{"4", "4"}));
    EXPECT_EQ(ornaments->records(), (std::vector<std::string>{"identify id=1349a_0 option=0 result=0",
                                                              "identify id=1349a_0 option=1 result=1"}));

    // The worn piece: its change comes as worn equipment and refreshes its cell too.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(Moshi::kWornTab)));
    EXPECT_EQ(pick(*w, 0, 3), "MoShiZhuangBeiJianDing(Moshi`2,13499_0,0)");
    settle(70);
    stale(*w);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(Moshi::kIdentifyBtn)));
    ASSERT_TRUE(run([&] { return refreshed(*w); }, 600));
    EXPECT_EQ(ornaments->records().back(), "identify id=13499_0 option=1 result=1");
    EXPECT_EQ(label(*w, 60), scaled(w->propertyText({"1=5200", "3=130", "4=90", "22=300"})));
}

}  // namespace
