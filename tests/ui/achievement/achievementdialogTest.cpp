// The achievements window on the headless stage with the kit's layout, texts, title table and
// item rows: opening from the main screen, the category rows and their events, the task list of
// reply 1, the red dots of replies 4 and 5, the title page of reply 2, the upgrade with its press
// gap on the fake clock, the shop drawer and its rows, the wallet, top-up and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "ui/achievement/achievementCell.h"
#include "ui/achievement/achievementItemscell.h"
#include "ui/achievement/achievementParamCell.h"
#include "ui/achievement/achievementbuyitemcell.h"
#include "ui/achievement/achievementdialog.h"
#include "StructDefines/stItem.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/mall/MallAllDatas.h"

namespace {

using ui::achievement::achievementbuyitemcell;
using ui::achievement::achievementCell;
using ui::achievement::achievementdialog;
using ui::achievement::achievementItemscell;
using ui::achievement::achievementParamCell;
using Strings = std::vector<std::string>;

// The digit after the backtick returns as the first field of the server's answer: a call with `4
// is answered by a reply starting "4+", one with `5 by "5+", one with `2 by "2+". Tests compare
// these strings whole, so the spelling and order of arguments matter.
const std::string kTasks = "chengjiu_huoqusuoyou(achievementdialog`4)";
const std::string kMarks = "shuxingxitong_huoqukeshengji(achievementdialog`5)";
const std::string kTitle = "shuxingxitong_minabandakai(achievementdialog`2,7)";

// Each test opens a real window on the headless stage, feeds it server answers as script text
// through reply(), and reads back two things: the state of its components and the script calls it
// sent. Calls pile up from the end of SetUp, so a test calls forget() before the step whose calls
// it wants to compare exactly.
class Achievements : public shelltest::Shell {
protected:
    // The order counts: the base shell comes first because dir and the stage are used after it,
    // the tables are loaded before Init_mydb_cfg(), and the recorded calls are dropped last so
    // that nothing sent during start-up appears in a test's list.
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_hero"});
        testsupport::installKitLayout(dir, "achievementdialog");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        shelltest::loadTable(dir, "clientdb_chengjiu_tbl", testsupport::hudKitSource("assets/tables/clientdb_chengjiu_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        starling::utils::BdfManager::resetGlobalString();
        // The text files are gathered into one list because they are registered as a single
        // encoded block under the name "string". Expected values taken with text() then come from
        // the same source as the window's own texts.
        std::vector<assetkit::GlobalText> records;
        for (const char* f : {"achievement", "growth", "scriptbridge", "menus"})
            for (auto& r : assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(std::string("assets/texts/") + f + ".json")))
                records.push_back(r);
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(records)));
        starling::utils::BdfManager::setGlobalString("string");
        Kelb_Main::ClientMapchangeComplete = true;
        ui::lua::LuaScript::keepSentCalls(true);
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // Some tests have closed the window by now, hence the null check. The shop catalogue is
        // static and would carry its entries into the next test, so it is replaced by an empty
        // array.
        if (auto d = achievementdialog::instance()) d->Close();
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        Shell::TearDown();
    }

    // The window as the achievements button opens it, once its atlas is in memory.
    std::shared_ptr<achievementdialog> open() {
        // The instance exists before it has a parent, so frames are run until it is on the stage,
        // at most 100. Running out of frames reports nothing here. The check is EXPECT because a
        // fatal gtest assertion cannot be used in a function that returns a value; callers assert
        // the pointer themselves.
        auto hud = ui::control::getme();
        hud->openBtnindexLst = {"14"};
        rt::Event e("triggered");
        hud->onAchievement(e);
        auto d = achievementdialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        return d;
    }
    // The window with its title page selected; calls recorded from then on.
    std::shared_ptr<achievementdialog> openTitles() {
        // The calls of opening are dropped before the tab changes, so calls() afterwards holds
        // just what selecting the title page sent. Tab indexes start at 0, which makes 1 the
        // second page.
        auto d = open();
        if (!d) return d;
        testsupport::forgetScriptCalls();
        d->getTab(achievementdialog::kTab)->setSelectIndex(1);
        return d;
    }
    // Fields are joined by "+", the first being the reply number: reply("5+3") runs
    // "opendialog`achievementdialog`5+3".
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`achievementdialog`" + fields); }
    // Returned by value, so a list taken inside an event listener is a snapshot of that moment and
    // does not grow with later calls.
    static Strings calls() { return testsupport::sentScriptCalls(); }
    static void forget() { testsupport::forgetScriptCalls(); }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }

    // The rows of class T below a container, in display order.
    template <class T>
    static std::vector<std::shared_ptr<T>> rowsOf(const starling::display::DisplayObjectContainer& c) {
        // Walks the tree depth first. A child that is a T is taken and not searched further, so a
        // T nested inside another T would not be listed; other containers are searched, and plain
        // display objects are skipped.
        std::vector<std::shared_ptr<T>> out;
        for (int i = 0; i < c.numChildren(); ++i) {
            const auto child = c.getChildAt(i);
            if (auto r = std::dynamic_pointer_cast<T>(child)) {
                out.push_back(r);
            } else if (const auto inner = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(child)) {
                for (auto& r : rowsOf<T>(*inner)) out.push_back(r);
            }
        }
        return out;
    }
    static std::vector<std::shared_ptr<achievementCell>> categories(const achievementdialog& d) {
        return rowsOf<achievementCell>(*d.ach_panel);
    }
    static std::vector<std::shared_ptr<achievementParamCell>> tasks(const achievementdialog& d) {
        // List rows of another class are dropped by the cast, so the result can be shorter than
        // the list box.
        std::vector<std::shared_ptr<achievementParamCell>> out;
        for (const auto& r : d.getListBox(achievementdialog::kTaskList)->getAllChild())
            if (auto p = std::dynamic_pointer_cast<achievementParamCell>(r)) out.push_back(p);
        return out;
    }
    // Each task row as "<task id>:<what shows>" (claim, not, reached or none).
    static Strings taskStates(const achievementdialog& d) {
        // Only the first visible mark is named, in the order claim, not, reached. A row showing
        // two marks at once would look normal here, which is why the row test checks all three
        // separately.
        Strings out;
        for (const auto& t : tasks(d)) {
            const std::string shows = t->m_cGetBtn->visible()     ? "claim"
                                      : t->m_cNotReach->visible() ? "not"
                                      : t->m_cReach->visible()    ? "reached"
                                                                  : "none";
            out.push_back(t->idstr + ":" + shows);
        }
        return out;
    }
    static std::vector<bool> dots(const achievementdialog& d) {
        std::vector<bool> out;
        for (const auto& c : categories(d)) out.push_back(c->getPanel(achievementCell::kDot)->visible());
        return out;
    }
    static std::vector<bool> selection(const achievementdialog& d) {
        std::vector<bool> out;
        for (const auto& c : categories(d)) out.push_back(c->getButton(achievementCell::kButton)->isSelected());
        return out;
    }
    static std::string label(const achievementdialog& d, int id) { return d.getLabel(id)->text(); }
    static Strings labels(const achievementdialog& d, std::initializer_list<int> ids) {
        Strings out;
        for (int id : ids) out.push_back(label(d, id));
        return out;
    }
    static std::vector<std::shared_ptr<achievementItemscell>> titles(const achievementdialog& d) {
        return rowsOf<achievementItemscell>(*d.getTouchSheet(achievementdialog::kTitleSheet));
    }
    static std::vector<bool> reached(const achievementdialog& d) {
        std::vector<bool> out;
        for (const auto& t : titles(d)) out.push_back(t->m_cGotLabel->visible());
        return out;
    }
    static const Strings& notices() { return testsupport::shownNotices(); }
};

TEST_F(Achievements, OpeningListsTheCategoriesAndAsksForTheFirstThenTheDots) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(ui::control::showBGPanel);
    // Opening asks for category 1 with a last argument of 0, meaning no task is claimed; a claim
    // puts the task id there instead. The final call names control, so its answer goes to the main
    // screen and not to this window.
    EXPECT_EQ(calls(), (Strings{"chengjiu_mianban(achievementdialog`1,1,0)", kTasks,
                                "chengjiu_huoqusuoyou(control`10)"}));
    const auto rows = categories(*d);
    ASSERT_EQ(rows.size(), 3u);
    // A head with a third part keeps the first two: the caption and the id.
    Strings heads;
    for (const auto& r : rows) {
        heads.push_back(r->getButton(achievementCell::kButton)->text() + "/" + r->ach_id);
        // The caption was pushed just before, so size() - 1 is the index of this row: the first
        // must sit at 0 and the third at twice the step.
        EXPECT_EQ(r->y(), achievementdialog::kCategoryStep * static_cast<int>(heads.size() - 1));
    }
    EXPECT_EQ(heads, (Strings{"成长之路/1", "历练之路/2", "财富之路/3"}));
    EXPECT_EQ(selection(*d), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(dots(*d), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(d->getPanel(achievementdialog::kClaimDot)->visible());
    EXPECT_EQ(d->cur_achId, "1");
    EXPECT_EQ(d->m_pressGap.m_sBtnCantTip, text("system", 240));
    EXPECT_EQ(d->m_pressGap.m_iBtnClickGap, 1000);
}

TEST_F(Achievements, TouchingACategoryAsksForItFirstThenLeavesItTheOnlySelectedRow) {
    auto d = open();
    ASSERT_TRUE(d);
    const auto rows = categories(*d);
    ASSERT_EQ(rows.size(), 3u);
    // The request goes out before the other rows hear of the selection.
    Strings whenHeard;
    // The listener records the calls sent up to the moment the selection event arrives. If the
    // event were dispatched before the request, whenHeard would be empty.
    d->ach_panel->addEventListener(achievementCell::ONFRESHSELECT, rt::fn([&](rt::Event&) { whenHeard = calls(); }));
    forget();
    rows[1]->getButton(achievementCell::kButton)->onClick();
    EXPECT_EQ(whenHeard, Strings{"chengjiu_mianban(achievementdialog`1,2,0)"});
    EXPECT_EQ(selection(*d), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(d->cur_achId, "2");
    // Tasks are separated by "-", and the name ends at "%". The numbers after it are the task id,
    // points, money and icon: 12&30&500&7 gives task 12, 30 points, 500 money and icon_7.
    EXPECT_EQ(d->cur_paramstr, "斩妖除魔%12&30&500&7-除恶务尽%14&15&150&4");
    forget();
    // Touching the row already selected sends the request again, and the row stays selected.
    rows[1]->getButton(achievementCell::kButton)->onClick();
    EXPECT_EQ(calls(), Strings{"chengjiu_mianban(achievementdialog`1,2,0)"});
    EXPECT_EQ(selection(*d), (std::vector<bool>{false, true, false}));
}

TEST_F(Achievements, ReplyOneListsClaimableThenNotReachedThenReachedEachByTaskId) {
    auto d = open();
    ASSERT_TRUE(d);
    forget();
    // Each field is task id=state, where state 1 is claimable, 2 is reached and 3 is not reached.
    // Inside a group the ids are ordered as numbers: 9 comes before 10, which a text comparison
    // would reverse.
    reply("1+5=1+7=2+9=3+10=3");
    EXPECT_EQ(taskStates(*d), (Strings{"5:claim", "9:not", "10:not", "7:reached"}));
    EXPECT_EQ(calls(), (Strings{kTasks, kMarks}));
    const auto first = tasks(*d).front();
    EXPECT_EQ(first->m_cName->text(), "初入江湖");
    EXPECT_EQ(first->m_cIntegral->text(), "10");
    EXPECT_EQ(first->m_cMoney->text(), "100");
    EXPECT_EQ(first->m_cIcon->getImageURL(), "icon_1");

    // A claim asks for the task of the selected category; the answer lists it again.
    forget();
    first->m_cGetBtn->onClick();
    EXPECT_EQ(calls(), Strings{"chengjiu_mianban(achievementdialog`1,1,5)"});
    // Task 9 arrives with state 9, outside 1 to 3, and is listed among the claimable ones. Task 5
    // has moved from state 1 to 2 and so drops to the reached group.
    reply("1+5=2+7=2+9=9+10=1");
    EXPECT_EQ(taskStates(*d), (Strings{"9:claim", "10:claim", "5:reached", "7:reached"}));

    // A field count that does not match the category leaves the list and still asks for the dots.
    forget();
    // Category 1 has four tasks and this reply carries two, so the rows of the previous answer
    // must stay.
    reply("1+5=1+7=2");
    EXPECT_EQ(taskStates(*d), (Strings{"9:claim", "10:claim", "5:reached", "7:reached"}));
    EXPECT_EQ(calls(), (Strings{kTasks, kMarks}));
    // Replies the window does not know change nothing and ask nothing.
    forget();
    reply("6+1");
    reply("x");
    EXPECT_TRUE(calls().empty());
}

TEST_F(Achievements, ATaskRowShowsItsTextAndOneMarkByType) {
    auto d = open();
    ASSERT_TRUE(d);
    // The row is cloned from the window's template and never joins the list, so its text and marks
    // are checked without a reply or sorting.
    auto row = std::make_shared<achievementParamCell>();
    row->clone(d->getPanel(achievementdialog::kTaskTemplate));
    row->setInfo("斩妖除魔%12&30&500&7");
    EXPECT_EQ(row->m_cName->text(), "斩妖除魔");
    EXPECT_EQ(row->idstr, "12");
    EXPECT_EQ(row->m_cIntegral->text(), "30");
    EXPECT_EQ(row->m_cMoney->text(), "500");
    EXPECT_EQ(row->m_cIcon->getImageURL(), "icon_7");
    // These types are not the states of reply 1: here 2 shows "not reached" and 3 shows "reached",
    // the other way round. Anything else, such as "0" or an empty string, shows no mark.
    for (const char* type : {"1", "2", "3", "0", ""}) {
        SCOPED_TRACE(type);
        row->setshowtypes("12", type);
        EXPECT_EQ(row->m_cGetBtn->visible(), std::string(type) == "1");
        EXPECT_EQ(row->m_cNotReach->visible(), std::string(type) == "2");
        EXPECT_EQ(row->m_cReach->visible(), std::string(type) == "3");
    }
}

TEST_F(Achievements, ReplyFourSetsTheCategoryDotsAndReplyFiveTheUpgradeDot) {
    auto d = open();
    ASSERT_TRUE(d);
    // Category 2 has the count 0 and gets no dot, category 3 has 2 and gets one, "x" is not a
    // number and counts as none, and "bad" has no "=" and is passed over. One lit category is
    // enough to light the claim dot.
    reply("4+2=0+3=2+1=x+bad");
    EXPECT_EQ(dots(*d), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(d->getPanel(achievementdialog::kClaimDot)->visible());
    reply("4+1=1");
    EXPECT_EQ(dots(*d), (std::vector<bool>{true, false, false})) << "every dot cleared first";
    reply("4");
    EXPECT_EQ(dots(*d), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(d->getPanel(achievementdialog::kClaimDot)->visible());

    const auto up = d->getPanel(achievementdialog::kUpgradeDot);
    // The list 3, 7 shows the dot and 3 alone hides it; 7 is also the number that ends the title
    // and upgrade calls.
    reply("5+3+7");
    EXPECT_TRUE(up->visible());
    reply("5+3");
    EXPECT_FALSE(up->visible());
}

TEST_F(Achievements, TheTitlePageAsksForTheTitleAndDrawsTheLadder) {
    auto d = openTitles();
    ASSERT_TRUE(d);
    EXPECT_EQ(calls(), (Strings{kMarks, kTitle}));
    EXPECT_TRUE(d->getButton(achievementdialog::kHelpBtn)->visible());
    EXPECT_EQ(label(*d, achievementdialog::kHelpLabel), text("uidescript", 11));

    // The fields after the reply number are the title level 2, the current item 9741, the next
    // item 9742, the points needed 300, the points held 120 and the number of titles 5. The ladder
    // therefore has five rows with the first two reached, and the icon shows the next item.
    reply("2+2+9741+9742+300+120+5");
    EXPECT_EQ(label(*d, achievementdialog::kTitleName), "声名鹊起");
    ASSERT_EQ(titles(*d).size(), 5u);
    EXPECT_EQ(reached(*d), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(titles(*d)[4]->y(), 4 * achievementdialog::kRowStep);
    EXPECT_EQ(d->cur_icon->getStitem()->dwBaseID, 9742u);
    EXPECT_EQ(labels(*d, {61, 62, 63}), (Strings{"2 - 6", "3 - 7", "2 - 4"}));
    EXPECT_EQ(labels(*d, {64, 65, 66}), (Strings{"4 - 10", "5 - 11", "3 - 7"}));
    const auto bar = d->getProgressbar(achievementdialog::kPointsBar);
    EXPECT_EQ(bar->maxValue(), 300);
    EXPECT_EQ(bar->value(), 120);
    EXPECT_EQ(label(*d, achievementdialog::kProgressLabel), "120/300");
    EXPECT_EQ(label(*d, achievementdialog::kPointsLabel), "120");
    EXPECT_TRUE(d->getLabel(131)->visible());

    // The same next title: the rows stay as they are, the points move on.
    const auto before = titles(*d);
    reply("2+3+9741+9742+400+350+5");
    EXPECT_EQ(titles(*d), before);
    EXPECT_EQ(reached(*d), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(label(*d, achievementdialog::kProgressLabel), "350/400");
    EXPECT_EQ(label(*d, achievementdialog::kTitleName), "威震八方");
}

TEST_F(Achievements, TheTopTitleShowsTheCurrentTitleAsTheNextAndHidesTheProgress) {
    auto d = openTitles();
    ASSERT_TRUE(d);
    // The next item is 0 at the top, so the icon and the right-hand ranges fall back to the
    // current item 9744.
    reply("2+5+9744+0+800+999+5");
    EXPECT_EQ(d->cur_icon->getStitem()->dwBaseID, 9744u);
    EXPECT_EQ(reached(*d), (std::vector<bool>(5, true)));
    EXPECT_EQ(labels(*d, {64, 65, 66}), (Strings{"9 - 21", "10 - 22", "7 - 14"}));
    EXPECT_EQ(label(*d, achievementdialog::kTitleName), "一代宗师");
    EXPECT_FALSE(d->getPanel(45)->visible());
    EXPECT_FALSE(d->getPanel(47)->visible());
    EXPECT_FALSE(d->getLabel(achievementdialog::kPointsLabel)->visible());
    EXPECT_FALSE(d->getLabel(131)->visible());
    EXPECT_TRUE(d->getPanel(115)->visible());
    const auto centred = d->getPanel(48);
    EXPECT_DOUBLE_EQ(centred->x(), (centred->parent()->width() - centred->width()) * 0.5);
}

TEST_F(Achievements, NoTitleYetReadsZeroRangesAndAnEmptyNeedAsZero) {
    auto d = openTitles();
    ASSERT_TRUE(d);
    // The need is an empty field between two plus signs. It must still hold its place, or the
    // points 0 and the title count 5 would shift by one. Level -1 marks no row as reached.
    reply("2+-1+0+9740++0+5");
    EXPECT_EQ(labels(*d, {61, 62, 63}), (Strings{"0 - 0", "0 - 0", "0 - 0"}));
    EXPECT_EQ(labels(*d, {64, 65, 66}), (Strings{"1 - 3", "2 - 4", "1 - 2"}));
    EXPECT_EQ(label(*d, achievementdialog::kProgressLabel), "0/0");
    EXPECT_EQ(label(*d, achievementdialog::kTitleName), "") << "no title has the key 0";
    EXPECT_EQ(reached(*d), (std::vector<bool>(5, false)));
    // A top level beyond the table lists the table; a title key without a row keeps the name.
    reply("2+9+9741+9742+1+1+3");
    EXPECT_EQ(titles(*d).size(), 3u);
    EXPECT_EQ(label(*d, achievementdialog::kTitleName), "声名鹊起");
}

TEST_F(Achievements, TwoQuickUpgradePressesSendOneCallAndShowTheTipOnce) {
    auto d = openTitles();
    ASSERT_TRUE(d);
    // Moves the fake clock on by twice the 1000 ms gap, so that the first press below is not held
    // back.
    stage.frame(2000);
    const std::string up = "shuxingxitong_shengji(achievementdialog`3,7)";
    const auto btn = d->getButton(achievementdialog::kUpgradeBtn);
    forget();
    // notices() refers to the live list, so its size is copied before the presses and the tip is
    // counted relative to it.
    const size_t tips = notices().size();
    btn->onClick();
    stage.frame(400);
    btn->onClick();
    EXPECT_EQ(calls(), Strings{up});
    ASSERT_EQ(notices().size(), tips + 1);
    EXPECT_EQ(notices().back(), text("system", 240));
    // The refused press did not restart the gap.
    stage.frame(600);
    btn->onClick();
    EXPECT_EQ(calls(), (Strings{up, up}));

    // The upgrade done: the title and the dot asked again, the effect played.
    forget();
    reply("3");
    EXPECT_EQ(calls(), (Strings{kTitle, kMarks}));
    EXPECT_FALSE(d->getAnimation(achievementdialog::kUpgradeAnimation)->touchable()) << "played";

    // A window opened again starts its gap afresh.
    d->onClose();
    d = openTitles();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_pressGap.m_iBtnClickTime, 0);
    forget();
    d->getButton(achievementdialog::kUpgradeBtn)->onClick();
    EXPECT_EQ(calls(), Strings{up});
}

TEST_F(Achievements, TheDrawerSlidesInAndOutAndItsRowsBuyWithTheirCostDigit) {
    rt::Value list = rt::Value::newArray();
    // All entries share btType 9 and differ in item, cost kind and price. Item 7401 is there to be
    // filtered out, and item 26 appears twice to show that duplicates each keep their own row.
    auto entry = [&](int item, int cost, int price) {
        rt::Value e = rt::Value::newObject();
        e.set("dwItemid", rt::Value(item));
        e.set("btCostType", rt::Value(cost));
        e.set("dwPrices", rt::Value(price));
        e.set("btType", rt::Value(9));
        list.asArray()->push(e);
    };
    entry(91, 3, 40);
    entry(7401, 2, 5);
    entry(26, 2, 60);
    entry(26, 1, 70);
    ui::mall::MallAllDatas::data = list;
    auto d = openTitles();
    ASSERT_TRUE(d);
    const auto shop = rowsOf<achievementbuyitemcell>(*d->getTouchSheet(achievementdialog::kShopSheet));
    ASSERT_EQ(shop.size(), 3u) << "items 26 and 91 only, in catalogue order";
    EXPECT_EQ(shop[1]->y(), achievementdialog::kRowStep);
    EXPECT_EQ(shop[0]->getLabel(85)->text(), "40");
    EXPECT_TRUE(shop[0]->getPanel(84)->visible());
    EXPECT_FALSE(shop[0]->getPanel(83)->visible());
    EXPECT_TRUE(shop[2]->getPanel(83)->visible());
    forget();
    for (const auto& row : shop) row->getButton(86)->onClick();
    // The call joins the item id and a digit one below the cost kind: item 91 with cost 3 gives
    // 912, item 26 with cost 2 gives 261. The third row, with cost 1, sends nothing.
    EXPECT_EQ(calls(), (Strings{"goumai_sys,912()", "goumai_sys,261()"})) << "a cost of kind 1 buys nothing";

    const auto btn = d->getButton(achievementdialog::kDrawerBtn);
    const auto drawer = d->getPanel(achievementdialog::kDrawer);
    btn->onClick();
    EXPECT_TRUE(d->isshow);
    // The button jumps to its new place at once, while the drawer slides; 30 frames of 20 ms give
    // it 600 ms before its end position is read.
    EXPECT_EQ(btn->y(), -58);
    for (int i = 0; i < 30; ++i) stage.frame(20);
    EXPECT_EQ(drawer->x(), 643);
    EXPECT_EQ(drawer->y(), 63);
    btn->onClick();
    for (int i = 0; i < 30; ++i) stage.frame(20);
    EXPECT_FALSE(d->isshow);
    EXPECT_EQ(btn->x(), 58);
    EXPECT_EQ(btn->y(), -66);
    EXPECT_EQ(drawer->y(), 668);
}

TEST_F(Achievements, TheWalletFollowsTheMoneyEventUntilTheWindowCloses) {
    const auto& me = Game::mainPlayer();
    me->set_m_dwBindMoney(30);
    // This amount is above 2147483647, the largest signed 32-bit value, so a label that treated it
    // as signed would not show 4000000000.
    me->set_m_dwMoney(4000000000u);
    auto d = openTitles();
    ASSERT_TRUE(d);
    EXPECT_EQ(labels(*d, {achievementdialog::kBindMoneyLabel, achievementdialog::kMoneyLabel}),
              (Strings{"30", "4000000000"}));
    me->set_m_dwBindMoney(31);
    // The event is dispatched on the main screen, where the window listens, and not on the window
    // itself.
    ui::control::getme()->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT);
    EXPECT_EQ(label(*d, achievementdialog::kBindMoneyLabel), "31");

    forget();
    d->onClose();
    // Both calls name control, so the answers update the main screen after this window has gone.
    // The test still holds d, so the listener must be removed by closing and not by the
    // destructor.
    EXPECT_EQ(calls(), (Strings{"chengjiu_huoqusuoyou(control`10)", "shuxingxitong_huoqukeshengji(control`13)"}));
    EXPECT_FALSE(achievementdialog::instance());
    EXPECT_FALSE(ui::control::getme()->hasEventListener(ui::mall::GoldRefEvent::REF_GOLDEVENT));
}

TEST_F(Achievements, TopUpClosesTheWindowAndOpensTheRechargeWindow) {
    // SetUp installs only the achievements layout, so the recharge window's layout has to be in
    // place before the button opens it.
    testsupport::installKitLayout(dir, "ui_chong");
    auto d = openTitles();
    ASSERT_TRUE(d);
    d->getButton(achievementdialog::kTopUpBtn)->onClick();
    EXPECT_FALSE(achievementdialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    // TearDown closes just the achievements window, so this one is closed here.
    if (auto r = ui::mall::ChongZhiDialog::instance()) r->Close();
}

TEST_F(Achievements, TheHelpButtonTogglesTheDescriptionAndOtherTapsHideIt) {
    auto d = openTitles();
    ASSERT_TRUE(d);
    const auto help = d->getPanel(achievementdialog::kHelpPanel);
    const auto btn = d->getButton(achievementdialog::kHelpBtn);
    btn->onClick();
    EXPECT_TRUE(help->visible());
    // A triggered event sent from the window itself, without bubbling, stands for a tap on
    // something other than the help button.
    d->dispatchEventWith(starling::events::Event::TRIGGERED, false);
    EXPECT_FALSE(help->visible());
    d->getTab(achievementdialog::kTab)->setSelectIndex(0);
    EXPECT_FALSE(btn->visible());
}

}  // namespace
