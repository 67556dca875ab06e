// The treasure lottery end to end: the own character in the sample town against the test server,
// whose treasure service draws from the sample prize list, keeps the storage and gives taken
// items into the bag its item service holds. The lottery opens on the function the server lists,
// a draw of ten shows the points, the newest wins and the effect, the storage page takes two
// chosen items and then the rest into the bag, a reopened window shows the cache at once, and
// the way back to the login screens ends the cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Kelb_Main.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3TabButton.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "devserver/GrowthService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "devserver/TreasureService.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Tap.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/treasure/getiteminfocell.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasureEqCell.h"
#include "ui/treasure/treasuredialog.h"

namespace {

using ui::treasure::treasureData;
using ui::treasure::treasuredialog;

class TreasureEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // The sample lottery, or source when given.
    void SetUp() override { enter(); }
    void enter(const std::string& source = "") {
        valuesAfterReady = devserver::demoPlayerValues(1);
        // The open functions, the lottery's "4" among them.
        for (auto& m : devserver::GrowthService::functionListMessages()) valuesAfterReady.push_back(std::move(m));
        devserver::WorldScenario world;
        world.items.active = true;
        enterWorld(std::move(world), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            treasure = std::make_unique<devserver::TreasureService>(
                *scripts, devserver::parseTreasure(source.empty() ? maptest::kitSource("assets/activities/treasure.txt") : source),
                worldService->items());
            treasure->onRecord([this](const std::string& l) {
                std::lock_guard lock(mutex);
                lines.push_back(l);
            });
        });
        installUiLayers({"ui_base", "ui_treasure"});
        for (const char* name : {"treasuredialog", "treasure2dialog"}) {
            const auto layout = assetkit::LayoutWriter::write(maptest::kitSource(std::string("assets/ui/") + name + ".json"),
                                                              assetkit::LayoutWriter::Encoding::Json, false);
            app(std::string("assets/ui/") + name + ".Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        }
        testsupport::installKitTexts({"treasure.json", "ui.json", "setting.json", "menus.json"});
        ASSERT_TRUE(run([] {
            const auto& open = ui::control::getme()->openBtnindexLst;
            return std::find(open.begin(), open.end(), "4") != open.end();
        }));
    }
    void TearDown() override {
        if (auto d = treasuredialog::instance()) d->Close();
        if (auto d = ui::treasure::treasure2dialog::instance()) d->Close();
        if (auto t = treasureData::_self) t->disposedata();
        treasure.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    std::vector<std::string> served() {
        std::lock_guard lock(mutex);
        return lines;
    }
    bool served(const std::string& line) {
        return run([&] {
            const auto all = served();
            return std::find(all.begin(), all.end(), line) != all.end();
        });
    }
    std::shared_ptr<treasuredialog> open() {
        EXPECT_TRUE(treasuredialog::checkOpen());
        auto d = treasuredialog::instance();
        EXPECT_TRUE(d);
        if (!run([&] { return d && d->stage(); }, 200)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    void press(const std::shared_ptr<treasuredialog>& d, int id) {
        const auto button = d->getButton(id);
        ASSERT_TRUE(button) << id;
        ASSERT_TRUE(testsupport::tap(*stage, *button)) << id;
    }
    std::vector<std::shared_ptr<ui::item::itembox>> gridCells(const treasuredialog& d) {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        const auto sheet = d.getTouchSheet(treasuredialog::kGrid);
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(sheet->getContentChild(i))) out.push_back(c);
        return out;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::TreasureService> treasure;
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(TreasureEndToEnd, ADrawTheStorageAndTheCache) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    // Built with nothing cached: the records and the points.
    ASSERT_TRUE(served("record"));
    ASSERT_TRUE(served("points"));
    ASSERT_TRUE(run([&] { return d->getListBox(treasuredialog::kServerList)->comCount() == 2; }));
    EXPECT_EQ(d->getLabel(treasuredialog::kPointsLabel)->text(), "0");

    press(d, treasuredialog::kDraw10Btn);
    ASSERT_TRUE(served("draw 10 points=100"));
    ASSERT_TRUE(run([&] { return d->getLabel(treasuredialog::kPointsLabel)->text() == "100"; }));
    ASSERT_TRUE(run([&] { return d->getListBox(treasuredialog::kOwnList)->comCount() == 10; }));
    const auto own = std::dynamic_pointer_cast<ui::treasure::mygetiteminfocell>(
        d->getListBox(treasuredialog::kOwnList)->getAllChild().front());
    EXPECT_EQ(own->_id, 7410);  // the newest on top
    EXPECT_TRUE(d->getAnimation(treasuredialog::kDrawAnimation)->visible());
    EXPECT_EQ(treasureData::getme()->getLst().size(), 10u);
    // A tap at once is dropped by the throttle.
    press(d, treasuredialog::kDraw1Btn);

    // The storage: positions 2 and 7 into the bag, then the rest.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTab(treasuredialog::kTab)->record(1)->button));
    ASSERT_TRUE(run([&] { return gridCells(*d).size() == 10; }));
    const int before2 = ui::bag::getItemCount(7402, false), before7 = ui::bag::getItemCount(7407, false);
    auto cells = gridCells(*d);
    ASSERT_TRUE(testsupport::tap(*stage, *cells[1]));
    ASSERT_TRUE(testsupport::tap(*stage, *cells[6]));
    testsupport::clearShownNotices();
    press(d, treasuredialog::kTakeSelectedBtn);
    ASSERT_TRUE(served("take 2+7"));
    ASSERT_TRUE(run([&] { return gridCells(*d).size() == 8; }));
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"物品已放入背包"});
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(7402, false) == before2 + 2; }));
    EXPECT_EQ(ui::bag::getItemCount(7407, false), before7 + 3);
    press(d, treasuredialog::kTakeAllBtn);
    ASSERT_TRUE(served("take all"));
    ASSERT_TRUE(run([&] { return gridCells(*d).empty(); }));
    EXPECT_TRUE(treasure->storage().empty());
    const auto all = served();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("draw", 0) == 0; }), 1);

    // Reopened: the cache at once, no record request.
    d->Close();
    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getLabel(treasuredialog::kPointsLabel)->text(), "100");
    // The two records and ten wins: the newest eleven.
    EXPECT_EQ(again->getListBox(treasuredialog::kServerList)->comCount(), 11);
    settle(30);
    ASSERT_TRUE(sentArrived());
    const auto later = served();
    EXPECT_EQ(std::count(later.begin(), later.end(), "record"), 1);

    // Back to the login screens: an empty cache with points 0.
    Kelb_Main::getme()->SetGameProgress(Kelb_Main::PROG_LOGIN);
    EXPECT_FALSE(treasureData::_self);
    EXPECT_EQ(treasureData::myjf, 0);
    EXPECT_TRUE(treasureData::getme()->infolst.empty());
}

// The points exchange against the test server: the catalogue on opening, payable and unpayable
// rows at 100 points, an exchange, the new points and the item in the bag.
class ExchangeEndToEnd : public TreasureEndToEnd {
protected:
    void SetUp() override {
        enter("prize 7401=1\npoints 100\nplayer 测试玩家\n"
              "exchange 1008&8350=1&jf=101 1007&8360=1&jf=100 2001&8353=1&jf=1\nexrecord 王五=8360\n");
    }
};

TEST_F(ExchangeEndToEnd, TheCatalogueAnExchangeAndTheNewPoints) {
    using ui::treasure::treasure2dialog;
    using ui::treasure::treasureEqCell;
    mp()->m_nSex = 1;
    ASSERT_TRUE(treasure2dialog::checkOpen());
    auto d = treasure2dialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(served("catalogue"));
    ASSERT_TRUE(served("exchange records"));
    const auto rows = [&] {
        std::vector<std::shared_ptr<treasureEqCell>> out;
        for (const auto& r : d->getListBox(treasure2dialog::kCatalogue)->getAllChild())
            if (auto row = std::dynamic_pointer_cast<treasureEqCell>(r)) out.push_back(row);
        return out;
    };
    ASSERT_TRUE(run([&] { return rows().size() == 2; }));
    EXPECT_EQ(d->getLabel(treasure2dialog::kPointsLabel)->text(), "100");
    auto r = rows();
    EXPECT_EQ(r[0]->m_id, 1007);  // in index order
    EXPECT_TRUE(r[0]->getButton(29)->visible());
    EXPECT_EQ(r[1]->m_id, 1008);
    EXPECT_FALSE(r[1]->getButton(29)->visible());
    EXPECT_TRUE(r[1]->getLabel(60)->visible());
    ASSERT_TRUE(run([&] { return d->getListBox(treasure2dialog::kRecords)->comCount() == 1; }));

    const int before = ui::bag::getItemCount(8360, false);
    // The list lays its rows out a little after the last change.
    ASSERT_TRUE(run([&] { return rows()[0]->stage() != nullptr; }, 200)) << "the row shown";
    ASSERT_TRUE(testsupport::tap(*stage, *rows()[0]->getButton(29)));
    ASSERT_TRUE(served("exchange 1007 points=0"));
    ASSERT_TRUE(run([&] { return d->getLabel(treasure2dialog::kPointsLabel)->text() == "0"; }));
    ASSERT_TRUE(run([&] { return !rows().empty() && !rows()[0]->getButton(29)->visible(); }));
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(8360, false) == before + 1; }));
    // The exchange is followed at once by the catalogue query.
    const auto all = served();
    EXPECT_EQ(std::count(all.begin(), all.end(), "catalogue"), 2);
}

}  // namespace
