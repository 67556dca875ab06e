// The treasure points exchange: the catalogue sorted into the five type lists by the player's job
// and sex, the window on the headless stage (opening, the first command 3's catalogue, payable
// and unpayable rows, an exchange and the points that follow, the records), and the way between
// the exchange and the lottery.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3TabButton.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/bag.h"
#include "ui/treasure/TreasureFixture.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureEqCell.h"

namespace {

using namespace treasuretest;
using testsupport::forgetScriptCalls;
using testsupport::sentScriptCalls;
using ui::treasure::getiteminfo2cell;
using ui::treasure::treasure2dialog;
using ui::treasure::treasureEqCell;

// The indices of each type list.
std::map<std::string, std::vector<int>> lists(const rt::Value& catalogue) {
    std::map<std::string, std::vector<int>> out;
    for (const char* key : {"tlst1", "tlst2", "tlst3", "tlst4", "tlst5"}) {
        auto& l = out[key];
        catalogue.get(key).asArray()->forEach([&](uint32_t, const rt::Value& e) { l.push_back(e.get("index").toInt()); });
    }
    return out;
}

std::vector<std::shared_ptr<treasureEqCell>> rows(const treasure2dialog& d) {
    std::vector<std::shared_ptr<treasureEqCell>> out;
    for (const auto& r : d.getListBox(treasure2dialog::kCatalogue)->getAllChild())
        if (auto row = std::dynamic_pointer_cast<treasureEqCell>(r)) out.push_back(row);
    return out;
}

std::vector<std::string> exchangeCalls() {
    std::vector<std::string> out;
    for (const auto& c : sentScriptCalls())
        if (c.rfind("cbg_jifen", 0) == 0 || c.rfind("cangbaoge_getjifenrecord", 0) == 0) out.push_back(c);
    return out;
}

using Exchange = TreasureWindow;

// Kit items: 8350 job 1, 8351 job 2, 8353 job 1 sex 1, 8354 job 1 sex 2, 8358 job 0 sex 1,
// 8359 job 0 sex 2, 8363 job 0.
TEST_F(Exchange, TheCatalogueSortsEntriesByTypeForTheJobAndSex) {
    const std::vector<std::string> fields{
        "3",          "100",
        "1003&8350=1&jf=300",           // type 1: job 1
        "1007&8350=1&jf=300",           // an index later in the text, sorted after 1003
        "1001&8351=1&jf=10",            // type 1: job 2
        "2001&8353=1&jf=120",           // type 2: job 1, sex 1
        "2002&8354=1&jf=120",           // type 2: job 1, sex 2
        "2003&8358=1&jf=60",            // type 2, job 0: only a job-0 player of sex 1
        "3001&8358=1&jf=60",            // type 3, job 0: any job of sex 1
        "3002&8353=1&jf=60",            // type 3, job 1, sex 1
        "4001&8351=1&jf=90",            // type 4: job 2
        "5001&8363=1&jf=20",            // type 5: always
        "5002&8363=5&8364=1-jf=40",     // a needed item
        "x001&8363=1&jf=1",             // no type: skipped
        "6001&8363=1&jf=1",             // no type: skipped
        "1009&8350&jf=1",               // item part without "=": skipped
        "1010&8350=1&jf",               // cost without "=": skipped
        "1011&8350=1",                  // no cost: skipped
        "5003&8363=1&8364=1-jf=5-x=1",  // three cost parts: skipped
    };
    const struct {
        int job, sex;
        std::map<std::string, std::vector<int>> want;
    } cases[] = {
        {1, 1, {{"tlst1", {1003, 1007}}, {"tlst2", {2001}}, {"tlst3", {3001, 3002}}, {"tlst4", {}}, {"tlst5", {5001, 5002}}}},
        {1, 2, {{"tlst1", {1003, 1007}}, {"tlst2", {2002}}, {"tlst3", {}}, {"tlst4", {}}, {"tlst5", {5001, 5002}}}},
        {2, 1, {{"tlst1", {1001}}, {"tlst2", {}}, {"tlst3", {3001}}, {"tlst4", {4001}}, {"tlst5", {5001, 5002}}}},
        {0, 1, {{"tlst1", {}}, {"tlst2", {2003}}, {"tlst3", {3001}}, {"tlst4", {}}, {"tlst5", {5001, 5002}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.job) + "/" + std::to_string(c.sex));
        const rt::Value catalogue = treasure2dialog::buildCatalogue(fields, c.job, c.sex);
        EXPECT_EQ(lists(catalogue), c.want);
    }
    const rt::Value catalogue = treasure2dialog::buildCatalogue(fields, 1, 1);
    const rt::Value first = catalogue.get("tlst1").asArray()->get(1);
    EXPECT_EQ(first.get("index").toInt(), 1007);
    EXPECT_EQ(first.get("idid").toInt(), 8350);
    EXPECT_EQ(first.get("needid").toInt(), 0);
    EXPECT_EQ(first.get("jf").toInt(), 300);
    EXPECT_EQ(catalogue.get("tlst5").asArray()->get(1).get("needid").toInt(), 8364);
}

TEST_F(Exchange, OpeningTheCatalogueRowsAndAnExchange) {
    // Closed: the menus' refusal.
    ui::control::getme()->openBtnindexLst = {};
    testsupport::clearShownNotices();
    EXPECT_FALSE(treasure2dialog::checkOpen());
    EXPECT_FALSE(treasure2dialog::instance());
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"兑换功能尚未开放"});
    ui::control::getme()->openBtnindexLst = {"4"};

    Game::mainPlayer()->m_nJob = 1;
    Game::mainPlayer()->m_nSex = 1;
    ASSERT_TRUE(treasure2dialog::checkOpen());
    auto d = treasure2dialog::instance();
    ASSERT_TRUE(d);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->stage()); }, [&] { stage.frame(); });
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(exchangeCalls(), (std::vector<std::string>{"cbg_jifen(0,0,treasure2dialog`3)",
                                                          "cangbaoge_getjifenrecord(treasure2dialog`1)"}));
    // A tab before the catalogue only empties the list.
    d->getTabButton(33)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(d->cur_showlst, 3);
    EXPECT_TRUE(rows(*d).empty());
    d->getTabButton(31)->dispatchEventWith(starling::events::Event::TRIGGERED, true);

    d->OnScriptMsg({"3+100+1008&8350=1&jf=101+1007&8350=1&jf=100+1009&8350=1&8364=1-jf=10+1010&8350=1&20017=1-jf=10"});
    EXPECT_EQ(d->getLabel(treasure2dialog::kPointsLabel)->text(), "100");
    auto r = rows(*d);
    ASSERT_EQ(r.size(), 4u);
    const struct {
        int index;
        bool pays;
    } want[] = {{1007, true}, {1008, false}, {1009, false}, {1010, true}};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(want[i].index);
        EXPECT_EQ(r[i]->m_id, want[i].index);
        EXPECT_EQ(r[i]->getButton(29)->visible(), want[i].pays);
        EXPECT_EQ(r[i]->getLabel(60)->visible(), !want[i].pays);
        EXPECT_EQ(r[i]->m_itbox->m_nItemId, 8350);
        EXPECT_EQ(r[i]->getLabel(27)->text(), "断岳刀");
    }
    // The needed item in the bag: the row can pay.
    auto stone = std::make_shared<StructDefines::stItem>();
    stone->dwBaseID = 8364;
    stone->ItemBase = mydb_gamecfg::mydb_item_base_map_get(8364);
    stone->setCount(1);
    auto key = std::make_shared<rt::ByteArray>();
    key->setEndian("littleEndian");
    key->writeUnsignedInt(77);
    key->writeUnsignedInt(0);
    stone->setI64ItemID(key);
    ui::bag::m_cAllItemMap->setItem(stone);
    d->showtreasureItemLst(1);
    EXPECT_TRUE(rows(*d)[2]->getButton(29)->visible());

    forgetScriptCalls();
    rows(*d)[0]->getButton(29)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(exchangeCalls(), (std::vector<std::string>{"cbg_jifen(1007,1,treasure2dialog`4,control`16)",
                                                          "cbg_jifen(0,0,treasure2dialog`3)"}));
    d->OnScriptMsg({"4+5"});
    EXPECT_EQ(d->getLabel(treasure2dialog::kPointsLabel)->text(), "5");
    for (const auto& row : rows(*d)) EXPECT_FALSE(row->getButton(29)->visible()) << row->m_id;
    // A later command 3 updates the points only: the session's catalogue stays.
    d->OnScriptMsg({"3+500+1020&8350=1&jf=1"});
    ASSERT_EQ(rows(*d).size(), 4u);
    EXPECT_TRUE(rows(*d)[1]->getButton(29)->visible());

    // Reopened on another type: back to type 1 with the session's catalogue.
    d->getTabButton(35)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    d->Close();
    ASSERT_TRUE(treasure2dialog::checkOpen());
    d = treasure2dialog::instance();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cur_showlst, 1);
    d->OnScriptMsg({"3+500"});
    EXPECT_EQ(rows(*d).size(), 4u);
}

TEST_F(Exchange, TheRecordsAndTheWayToTheLottery) {
    ASSERT_TRUE(treasure2dialog::checkOpen());
    auto d = treasure2dialog::instance();
    ASSERT_TRUE(d);
    d->OnScriptMsg({"1+[2区]王五=8360+没有物品+赵六=8353"});
    EXPECT_EQ(treasureData::getme()->infolst2, (std::vector<std::string>{"赵六+8353+1", "[2区]王五+8360+1"}));
    std::vector<std::shared_ptr<getiteminfo2cell>> records;
    for (const auto& r : d->getListBox(treasure2dialog::kRecords)->getAllChild())
        if (auto row = std::dynamic_pointer_cast<getiteminfo2cell>(r)) records.push_back(row);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->llmy->text(), "赵六") << "the newest first";
    EXPECT_EQ(records[1]->llmy->text(), "王五");
    EXPECT_EQ(records[1]->lmyl->text(), " 兑换了：");
    EXPECT_EQ(records[1]->_id, 8360);
    EXPECT_EQ(records[1]->lmyl->x(), records[1]->llmy->gettextBounds().width);
    EXPECT_EQ(records[1]->lmy->x(), records[1]->lmyl->x() + records[1]->lmyl->gettextBounds().width);

    // A reopened window shows the records without asking.
    d->Close();
    forgetScriptCalls();
    ASSERT_TRUE(treasure2dialog::checkOpen());
    d = treasure2dialog::instance();
    EXPECT_EQ(exchangeCalls(), std::vector<std::string>{"cbg_jifen(0,0,treasure2dialog`3)"});
    EXPECT_EQ(d->getListBox(treasure2dialog::kRecords)->comCount(), 2);

    // Back to the lottery: refused without "4", else the lottery opens and this window closes.
    ui::control::getme()->openBtnindexLst = {};
    d->getButton(treasure2dialog::kBackBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(treasure2dialog::instance(), d);
    EXPECT_FALSE(treasuredialog::instance());
    ui::control::getme()->openBtnindexLst = {"4"};
    d->getButton(treasure2dialog::kBackBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(treasure2dialog::instance());
    EXPECT_TRUE(treasuredialog::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
    // And the lottery's exchange button the other way.
    auto lottery = treasuredialog::instance();
    lottery->getButton(treasuredialog::kExchangeBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(treasuredialog::instance());
    EXPECT_TRUE(treasure2dialog::instance());
}

}  // namespace
