// The bag and its neighbours against the test server, on the own character in the sample town:
// the world's bag in its cells, arrange and its answers, the portable shop's goods and buying,
// the warehouse that the town's keeper opens and its cells opened through the server, recycling
// at the town's recycler that the server answers with removals and experience, and another
// player's equipment asked from the target menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/BagService.h"
#include "devserver/ItemService.h"
#include "devserver/NpcTalkService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "questMsg/EquipRecoveryDialog.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/ItemTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Finger.h"
#include "support/starling/Tap.h"
#include "starling/events/Event.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/shoppanel.h"
#include "ui/warehouseDialog.h"

namespace {

using questMsg::EquipRecoveryDialog;
using ui::bag;
using ui::control;
using ui::warehouseDialog;

// The sample town's warehouse keeper and equipment recycler (assets/creatures/world.txt).
constexpr const char* kWarehouseKeeper = "2147483700";
constexpr const char* kRecycler = "2147483701";

// Each test gets a fresh game session whose script, NPC talk and bag services live as members
// beside the HUD. The tests drive the client by taps, then check the windows on one side and the
// messages and script calls that reached the test server on the other. Answers arrive over later
// frames, so results are awaited with run() and a condition rather than read straight after a tap.
class BagEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // The world text is extended first, because the scenario must hold the extra items before the
    // session starts. The services follow inside enterWorld's callback, then the kit's assets and
    // texts, and the HUD comes last, so that its layout can be built from what was installed.
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        // The tests rely on these cells: bag cells 40 and 41 lie far behind the first items, so
        // that arranging visibly empties them, and cell 5 of the store shows that the warehouse's
        // list has arrived.
        auto scenario = devserver::parseAutoPlayScenario(
            world + "carry bag id=901 base=7302 index=40\ncarry bag id=902 base=7305 index=41\n"
                    "carry store id=951 base=7300 index=5\n");
        // An answer that the world file gives for this function is dropped first, which leaves the
        // one below as the shop's only goods list: 101, then 0 for an empty place, then 102.
        std::erase_if(scenario.answers, [](const devserver::ScriptAnswer& a) { return a.function == "SuiShengShangDian"; });
        scenario.answers.push_back({"SuiShengShangDian", "", {"opendialog`bag`1`101,0,102"}});
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        // The sample hero's level, which the town's NPC services ask for.
        valuesAfterReady = devserver::demoPlayerValues(1000, scenario.level.value_or(devserver::kDemoLevel));
        // Only scenario.world is moved away here. The callback still uses scenario.answers and
        // world by reference, so it has to run before SetUp returns.
        enterWorld(std::move(scenario.world), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            for (auto& a : scenario.answers) scripts->answer(std::move(a));
            // The plain world text is parsed a second time, now for the NPC talks and their
            // answers; the carry lines added above are not part of it.
            auto lines = devserver::NpcTalkScenario::parse(world);
            talks = std::make_unique<devserver::NpcTalkService>(game, std::move(lines.talks), std::move(lines.answers));
            installUiLayers({"ui_base", "ui_control", "itemicons", "ui_bag", "ui_alert", "ui_npctalk"});
            testsupport::installKitLayout(dir, "questdialog");
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "itemicons", "ui_bag", "ui_npctalk"});
        testsupport::installEquipFigures(dir);
        testsupport::installItemTexts(rt::readFileText(maptest::sourceDir() + "/assets/texts/bag.json", 1 << 20), false);
        testsupport::installItemTexts(testsupport::hudKitSource("assets/texts/itemcell.json"), false);
        testsupport::installKitLayout(dir, "itemshowpanel");
        // This service is built on the script service and on the world's items, so it can only be
        // made once enterWorld has set up both.
        cells = std::make_unique<devserver::BagService>(*scripts, devserver::BagCells{}, worldService->items());
        hud = control::getme();
        hud->setVisible(true);
        // The layout is built over several frames. Without this wait a test could ask for a HUD
        // button that does not exist yet.
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    }
    // The windows close while the services still exist. The services then go in the reverse order
    // of their making, as the bag service was built on *scripts, and the session itself ends last.
    // A window that a test has already closed has no instance and is skipped.
    void TearDown() override {
        hud.reset();
        if (auto p = ui::item::itemshowpanel::instance()) p->Close();
        if (auto b = bag::instance()) b->Close();
        if (auto o = ui::otherEqinfoDialog::instance()) o->Close();
        cells.reset();
        talks.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        ui::lua::LuaScript::xfxupdate();
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the requests arrive
    }
    // A player's tap (it fails on what the player cannot reach).
    void tapOn(const std::shared_ptr<starling::display::DisplayObject>& o) {
        // A failed assertion in this helper ends only the helper: the failure is recorded, but the
        // calling test goes on with its next line.
        ASSERT_TRUE(o);
        ASSERT_TRUE(testsupport::tap(*stage, *o));
        settle(2);
    }
    // Counts over the whole list of received messages, so a test notes the number before an action
    // and expects a difference, such as before + 1.
    size_t receivedOf(std::uint16_t id) const {
        const auto all = game.received();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const auto& m) { return m.id == id; }));
    }
    // Returns the full text of the matching calls in the order the service lists them, arguments
    // included, so a test can compare arguments and order at once.
    std::vector<std::string> callsOf(const std::string& function) const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.text);
        return out;
    }
    // Opens the bag as a player does, through the HUD. It returns a value, and gtest's ASSERT
    // macros work only in void functions, so a failure is added by hand and null is returned;
    // callers must check for null.
    std::shared_ptr<bag> openBag() {
        tapOn(hud->getButton(17));
        auto b = bag::instance();
        EXPECT_TRUE(b);
        if (!run([&] { return b && b->nComplete && b->stage(); })) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return b;
    }

    // A tap on the town's NPC whose talk opens the window D beside the bag; the bag laid out.
    template <class D>
    std::shared_ptr<D> openAt(const char* npc) {
        auto d = talkTo<D>(npc);
        if (!d) return nullptr;
        // The instance is looked up again on each pass, because the bag may not exist yet when the
        // talk's window appears.
        if (!run([&] { const auto b = bag::instance(); return b && b->nComplete && b->stage() && b->visible(); })) {
            ADD_FAILURE() << "the bag did not show";
            return nullptr;
        }
        return d;
    }

    // Declared before the services that are made after it: members are destroyed in reverse order,
    // so even without TearDown the script service would outlive the bag service built on it.
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver::BagService> cells;
    std::shared_ptr<control> hud;
};

TEST_F(BagEndToEnd, TheBagShowsTheWorldsItemsArrangesAndSellsTheServersGoods) {
    auto b = openBag();
    ASSERT_TRUE(b);
    const auto& grid = b->m_itemboxs();
    ASSERT_TRUE(run([&] { return grid[40]->hasItem() && grid[41]->hasItem(); }));
    EXPECT_EQ(grid[40]->getStitem()->dwBaseID, 7302);

    // Arrange: one request; the server's new list packs the items by base id, and its command
    // after the list plays the arrange sound only with effect sounds on.
    const auto& settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    const auto assets = starling::utils::AssetManager::getme();
    // The case with sounds off has to come first. The test takes a sound present in the asset
    // manager as the sign that it was played, and after the first play its absence could no longer
    // be checked.
    settings->setBoEfMusic(false);
    const size_t before = receivedOf(0x0305);
    tapOn(b->getButton(33));
    // Both cells can become empty only while the bag holds at most 40 items, since packing n items
    // fills cells 0 to n-1.
    ASSERT_TRUE(run([&] { return !grid[41]->hasItem() && !grid[40]->hasItem(); }));
    EXPECT_EQ(receivedOf(0x0305), before + 1);
    const int n = static_cast<int>(bag::m_cAllItemMap->size());
    // With 10 items, for example, cells 0 to 9 are taken and the first free index is 10, the same
    // as the count.
    EXPECT_EQ(b->NowNullIndex(), n) << "the items fill the first cells";
    // The sound command comes after the list, so some more frames must pass before its absence
    // means anything.
    settle(20);
    EXPECT_FALSE(assets->getSound("sound_sys_arrangebag")) << "effect sounds off";
    settings->setBoEfMusic(true);
    stage->frame(1000);  // past the gap between two effect sounds
    tapOn(b->getButton(33));
    ASSERT_TRUE(run([&] { return assets->getSound("sound_sys_arrangebag") != nullptr; }));
    EXPECT_EQ(receivedOf(0x0305), before + 2);

    // The shop: its call, the goods filling rows 0 and 2, a buy.
    tapOn(b->getButton(13));
    const auto& list = b->m_cshoplistbox();
    // The goods 101,0,102 make three rows: the 0 keeps its place as a row without an item instead
    // of moving 102 up.
    ASSERT_TRUE(run([&] { return list->comCount() == 3; }));
    auto row = [&](int i) { return std::dynamic_pointer_cast<ui::shoppanel>(list->getcom(i)); };
    EXPECT_EQ(row(0)->itemID(), 101);
    EXPECT_EQ(row(1)->itemID(), 0);
    EXPECT_EQ(row(2)->itemID(), 102);
    tapOn(row(0)->buyButton());
    ASSERT_TRUE(scripts->waitForCall("SuiShengShangDian_BuyItem", std::chrono::milliseconds(5000)));
    EXPECT_EQ(callsOf("SuiShengShangDian_BuyItem"), (std::vector<std::string>{"SuiShengShangDian_BuyItem(101,1)"}));

    // Closing asks for the attribute hint.
    const size_t hints = callsOf("shuxingxitong_huoqukeshengji").size();
    tapOn(b->getCloseBtn());
    EXPECT_FALSE(bag::instance());
    ASSERT_TRUE(run([&] { return callsOf("shuxingxitong_huoqukeshengji").size() == hints + 1; }));
    EXPECT_EQ(callsOf("shuxingxitong_huoqukeshengji").back(), "shuxingxitong_huoqukeshengji(control`13)");
}

TEST_F(BagEndToEnd, ATapOnAnItemOpensItsPanelAndASecondTapOrOneElsewhereClosesIt) {
    auto b = openBag();
    ASSERT_TRUE(b);
    const auto& grid = b->m_itemboxs();
    ASSERT_TRUE(run([&] { return grid[0]->hasItem() && grid[1]->hasItem(); }));
    auto panel = [] { return ui::item::itemshowpanel::instance(); };
    // The opener is compared as well as the visibility, since a visible panel alone does not tell
    // which cell it belongs to.
    auto shows = [&](int cell) {
        const auto p = panel();
        return p && p->visible() && p->getOpener() == grid[size_t(cell)];
    };
    // The finger lands on the cell's frame, which the bag draws in a layer of its own.
    tapOn(grid[0]->colorbg());
    ASSERT_TRUE(shows(0));
    tapOn(grid[0]->colorbg());
    // Closing hides the panel but keeps its instance, so visibility is checked here and not a null
    // instance.
    EXPECT_FALSE(panel()->visible()) << "a second tap on the cell closes its panel";

    tapOn(grid[0]->colorbg());
    ASSERT_TRUE(shows(0));
    // The panel is still open for cell 0 at this point, so a single tap must switch it over to
    // cell 1 and not merely close it.
    tapOn(grid[1]->colorbg());
    EXPECT_TRUE(shows(1)) << "another item's cell shows that item";

    // Anywhere else on the bag closes it.
    tapOn(b->getButton(33));
    EXPECT_FALSE(panel()->visible());
}

TEST_F(BagEndToEnd, FramesFollowTheNameColourAndTheWalletsTheServersMoneyShownOrHidden) {
    auto b = openBag();
    ASSERT_TRUE(b);
    const auto& grid = b->m_itemboxs();
    ASSERT_TRUE(run([&] { return grid[40]->hasItem() && grid[41]->hasItem(); }));
    // Frames are compared by texture identity, which works because the asset manager gives the
    // same texture for the same name.
    auto frame = [&](int i) { return grid[size_t(i)]->colorbg()->texture(); };
    auto named = [](const char* n) { return starling::utils::AssetManager::getme()->getTexture(n); };
    EXPECT_EQ(frame(40), named("bag_item_di4_1")) << "7302, name colour 4";
    EXPECT_EQ(frame(41), named("bag_item_di1_1")) << "7305, name colour 1";
    // An empty cell has the same frame as name colour 1, so the frame of cell 41 says something
    // only because the wait above made sure that the cell holds its item.
    EXPECT_EQ(frame(30), named("bag_item_di1_1")) << "an empty cell";

    auto items = worldService->items();
    items->push(devserver::makeGold(12345, 0));
    items->push(devserver::makeBindGold(222, 0));
    items->push(devserver::makeCoins(333));
    items->push(devserver::makeBindCoins(444));
    auto shown = [&](int id) { return b->getLabel(id)->text(); };
    // The four amounts differ, so a value shown in the wrong label fails. The label numbers do not
    // follow the order of the pushes: bound gold is in 49 and coins are in 48.
    ASSERT_TRUE(run([&] { return shown(47) == "12345" && shown(49) == "222" && shown(48) == "333" && shown(50) == "444"; }));
    // A hidden bag takes the new money from the money event.
    b->setVisible(false);
    items->push(devserver::makeGold(777, 0));
    ASSERT_TRUE(run([&] { return shown(47) == "777"; }));
}

TEST_F(BagEndToEnd, TheWarehouseStandsBesideTheBagAndArrangesUnderTheServersCoolDown) {
    // Noted before the talk, because opening the warehouse is what sends the request.
    const size_t lists = receivedOf(0x0303);
    auto w = openAt<warehouseDialog>(kWarehouseKeeper);
    ASSERT_TRUE(w);
    const auto b = bag::instance();
    ASSERT_TRUE(run([&] { return receivedOf(0x0303) == lists + 1; }));
    const auto all = game.received();
    // Searched from the back to get the newest request, as earlier ones with this id may have
    // asked for another container. The wait above guarantees that there is one to find.
    const auto ask = std::find_if(all.rbegin(), all.rend(), [](const auto& m) { return m.id == 0x0303; });
    ASSERT_GE(ask->body().size(), 2u);
    EXPECT_EQ(ask->body()[1], 2) << "btPosition: the warehouse";
    // Bag (700), a gap of 2 and warehouse are centred together on a width of 1366. A warehouse 400
    // wide gives 683 - 551 = 132 for the bag and 132 + 702 = 834 for the warehouse, which ends at
    // 1234 and leaves 132 on the right. The cast cuts off a half pixel when the width is odd.
    EXPECT_EQ(b->x(), static_cast<int>(1366 * 0.5 - (700 + w->width() + 2) * 0.5));
    EXPECT_EQ(w->x(), b->x() + 702);
    ASSERT_TRUE(run([&] { return w->m_itemboxs().size() == 40 && w->cdBtn(); }));
    // Arranging: the server's list carries a cool-down of three seconds.
    const size_t arranges = receivedOf(0x0306);
    tapOn(w->cdBtn());
    // The request arrives before the answer has taken effect in the client, so the wait also needs
    // the button to be locked.
    ASSERT_TRUE(run([&] { return receivedOf(0x0306) == arranges + 1 && !w->cdBtn()->touchable(); }));
    // The remaining seconds may already have dropped by the time they are read, so a range is
    // accepted; 0 would mean that the cool-down was over.
    EXPECT_GE(w->m_cTimeCD, 1);
    EXPECT_LE(w->m_cTimeCD, 3);
    tapOn(w->getCloseBtn());
}

TEST_F(BagEndToEnd, TheWarehouseOpensItsCellsThroughTheServer) {
    auto w = openAt<warehouseDialog>(kWarehouseKeeper);
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->m_itemboxs().size() == 40 && w->m_lockers().size() == 4; }));
    ASSERT_TRUE(run([&] { return w->m_itemboxs()[5]->hasItem(); })) << "the warehouse's list answered";
    // The locked cells lie below the sheet's view: the player drags the sheet up until the first
    // shows, and taps it.
    const auto sheet = w->getTouchSheet(11);
    ASSERT_TRUE(sheet);
    const auto locker = w->m_lockers()[0];
    const auto view = sheet->localToGlobal({0, 0});
    const double x = view.x + sheet->width() / 2;
    testsupport::Finger finger(*stage);
    // Stops as soon as a tap would reach the locker. After four swipes without success the loop
    // just ends, and tapOn below reports the failure.
    for (int swipe = 0; swipe < 4 && !testsupport::reachable(*stage, *locker); ++swipe) {
        // Starts 10 above the sheet's lower edge and ends 10 below its upper edge, so the finger
        // stays on the sheet; a sheet 400 high is dragged by 380.
        finger.drag(x, view.y + sheet->height() - 10, x, view.y + 10, 12);
        finger.release();
        // The sheet can go on moving after the release, and a position taken meanwhile would no
        // longer fit when the tap lands.
        ASSERT_TRUE(run([&] { return !sheet->isScrolling(); }));
    }
    tapOn(locker);
    ASSERT_TRUE(run([] { return ui::alertdialogmanager::current().has_value(); }));
    ASSERT_TRUE(tapAlert(1));
    // One locker opens four cells, from 40 to 44, once the alert has been confirmed. The next line
    // checks that the server's own count agrees with the window.
    ASSERT_TRUE(run([&] { return w->m_itemboxs().size() == 44; }));
    EXPECT_EQ(cells->openCells(), 44);
    tapOn(w->getCloseBtn());
    EXPECT_FALSE(bag::instance()) << "closing the warehouse closes the shown bag";
}

TEST_F(BagEndToEnd, RecyclingRemovesTheItemsTheServerTakesAndCountsAgain) {
    auto r = openAt<EquipRecoveryDialog>(kRecycler);
    ASSERT_TRUE(r);
    const auto b = bag::instance();
    ASSERT_TRUE(run([&] { return b->m_itemboxs()[41]->hasItem(); }));
    ASSERT_TRUE(run([&] { return r->nComplete && r->m_cBtnGrop1().size() == 6; }));
    // The window counts the bag's recyclable items as it opens.
    ASSERT_TRUE(run([&] { return r->_temparr1().size() >= 2; }));
    // Taken before the button is tapped, since the list shrinks with the removal; the later check
    // needs the starting count.
    const size_t recyclable = r->_temparr1().size();
    tapOn(r->m_cBtnGrop1()[2]);
    ASSERT_TRUE(run([&] { return r->getLabel(31)->text() == "500"; })) << ::testing::PrintToString(callsOf("zhuangbeihuishousys"));
    // The id is kept as text because the item is looked up by it after it has left the cell.
    const std::string first = b->m_itemboxs()[40]->getStitem()->getItemId();
    ASSERT_TRUE(run([&] { return !bag::getstItem(first); })) << "the server's removal";
    ASSERT_TRUE(run([&] { return r->_temparr1().size() == recyclable - 2; })) << "counted again";
    // The whole list is compared, so an extra or a missing call fails too. The opening asks with
    // 0, the tapped button sends 3, and another request with 0 follows the recycling.
    EXPECT_EQ(callsOf("zhuangbeihuishousys"),
              (std::vector<std::string>{"zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)",
                                        "zhuangbeihuishousys(3,EquipRecoveryDialog`2,0)",
                                        "zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)"}))
        << "the recycler's opening asks for the experience";
    ASSERT_TRUE(run([&] { return r->getLabel(31)->text() == "500"; }));
}

TEST_F(BagEndToEnd, TheTargetMenuAsksForThePasserBysEquipmentAndTheWindowShowsIt) {
    const auto passerBy = creature("3001");
    ASSERT_TRUE(passerBy);
    // Targeted by a tap on its figure; a tap on the target portrait opens the menu on its name.
    ASSERT_TRUE(run([&] { return passerBy->m_DressImage && passerBy->m_DressImage->texture(); })) << "the figure is drawn";
    ASSERT_TRUE(tapCreature(*passerBy));
    ASSERT_TRUE(run([&] { return control::Target() == passerBy && hud->m_cTargetPanel->visible(); }));
    // Checked before the tap, so that the menu seen afterwards is known to have been opened by it.
    ASSERT_FALSE(hud->getPanel(180)->visible());
    tapOn(hud->getPanel(149));
    ASSERT_TRUE(hud->getPanel(180)->visible());
    const size_t before = receivedOf(0x0312);
    tapOn(hud->getButton(182));
    // The window, its five cells and the three figure textures can become ready at different
    // times, so all of them are awaited together before the details are read.
    ASSERT_TRUE(run([&] {
        const auto d = ui::otherEqinfoDialog::instance();
        return d && d->isVisible() && d->cells().size() == 5 && d->m_figure.m_dressImg->texture() &&
               d->m_figure.m_weaponImg->texture() && d->m_figure.m_wingImg->texture();
    }));
    EXPECT_EQ(receivedOf(0x0312), before + 1);
    const auto d = ui::otherEqinfoDialog::instance();
    EXPECT_EQ(d->getLabel(ui::otherEqinfoDialog::kNameLabel)->text(), "路人");
    EXPECT_EQ(d->getLabel(ui::otherEqinfoDialog::kGuildLabel)->text(), "铁血盟");
    EXPECT_EQ(d->m_figure.mDressid, 30011);
    EXPECT_EQ(d->m_figure.mWeaponid, 20001);
    EXPECT_EQ(d->m_figure.mWingid, 100001);
    // The cell is recognised by the panel it hangs in; its place in the list of cells does not
    // matter.
    const auto ornament = std::find_if(d->cells().begin(), d->cells().end(), [&](const auto& c) { return c->parent() == d->getPanel(35).get(); });
    EXPECT_NE(ornament, d->cells().end()) << "the ornament of slot 22 on the second page";
    EXPECT_TRUE(control::showBGPanel);

    // The walker wears nothing: a second answer replaces every cell with none.
    d->setotherid("行者");
    // The same window is reused and keeps the first player's data until the new answer arrives, so
    // the wait needs the empty cells and the new dress id together. A player without equipment
    // still has a body figure, here 30002, but no weapon texture.
    ASSERT_TRUE(run([&] { return d->cells().empty() && d->m_figure.mDressid == 30002 && d->m_figure.m_dressImg->texture(); }));
    EXPECT_FALSE(d->m_figure.m_weaponImg->texture());
    tapOn(d->getCloseBtn());
    EXPECT_FALSE(ui::otherEqinfoDialog::instance());
    // The flag was true while the window was open, so closing has to reset it.
    EXPECT_FALSE(control::showBGPanel);
}

}  // namespace
