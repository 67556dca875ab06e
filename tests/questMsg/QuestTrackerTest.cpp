// The quest tracker on the kit's main screen: rows by kind in their fixed order, pooled row
// widgets, selection frame, scrolling and the ring arrow; links, row actions and the choice
// list (commands recorded in place of the script bridge); rows made from quest records; the
// client-made ring, mining, travel and weekly rows and the level-triggered rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Dialog.h"
#include "component/K3ListBox.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "nlohmann/json.hpp"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"
#include "ui/lua/LuaScript.h"

namespace {

using questMsg::npcdialog;
using questMsg::questpanel;
using questMsg::taskCell;
using questMsg::StructDef::stQuestInfo;
using Json = nlohmann::ordered_json;

// Rows are separated by "+" and their fields by backticks: level, title, body, action, a number
// counting up from 0, and the row's kind. The second row thus needs level 30, walks to NPC 1401
// and has kind 96. The last two rows have an empty action.
const char* const kSevenRows =
    "10`副本`去副本`openui%fbui`0`95+30`铜钱`去挖`findNpc%1401`1`96+10`活跃`做活跃`flyNpc%1402`2`97+"
    "10`锻造`去锻造`none`3`98+10`回收`去回收`openui%receqeve`4`99+10`r5`b5``5`100+10`r6`b6``6`101";

// Builds a text table as JSON, encodes it into the kit's form and makes it the global texts. A
// test may call it again with another guide; rows the tracker has already read change only when
// createTigger is called after it.
void installTexts(const char* strongerguide = kSevenRows) {
    Json t = Json::object();
    t["system"]["213"] = "打开失败";
    // 501 stands alone and 502 carries "^1". The main row's test expects 501 to be found, 502 with
    // the argument 1 not to be, and 503, which is not listed, not to be either.
    t["taskbreak"]["0"] = "501#502^1";
    t["strongerguide"]["0"] = strongerguide;
    // The cell is derived from the id, twice and three times it, so a link shows which entry it
    // came from: entry 3 with NPC 1202 gives the cell 6,9.
    const auto entry = [&t](int id, int npc, const std::string& title) {
        t["tasktouchGuide"][std::to_string(id)] =
            "0+" + std::to_string(npc) + "+100+" + std::to_string(id * 2) + "+" + std::to_string(id * 3) + "+" + title +
            "+说明" + std::to_string(id) + "+某人";
    };
    // The entries come in threes per kind: to be taken, running, and ready to hand in. A "<br>"
    // splits the title field into the row's title and body; without one, as in entry 4, the body
    // comes from the description field, 说明4.
    entry(1, 1201, "跑环<br>去找使者");
    entry(2, 1201, "跑环进行中");
    entry(3, 1202, "跑环可交<br>回去交付");
    entry(4, 1301, "挖矿");
    entry(5, 1301, "挖矿进行中");
    entry(6, 1302, "挖矿可交<br>交矿石");
    entry(7, 1401, "游历");
    entry(8, 1401, "游历进行中");
    entry(9, 1402, "游历可交<br>交游历");
    entry(10, 1501, "周常");
    entry(11, 1501, "周常进行中");
    entry(12, 1502, "周常可交<br>交周常");
    const auto bytes = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(t.dump()));
    starling::utils::AssetManager::getme()->addByteArray("trackerTexts", std::make_shared<rt::ByteArray>(bytes));
    // The strings in use are reset before the new table is named, because this function can run
    // twice within one test.
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::BdfManager::setGlobalString("trackerTexts");
}

// The key "tital" is spelled the way the tracker reads it; under another spelling the row would
// get no title.
std::shared_ptr<rt::DynamicObject> row(const std::string& title, const std::string& body) {
    auto r = rt::DynamicObject::make();
    r->set("tital", rt::Value(title));
    r->set("body", rt::Value(body));
    return r;
}

std::shared_ptr<stQuestInfo> quest(int id, int type, int status, const std::string& target = "",
                                   const std::string& name = "任务") {
    auto q = std::make_shared<stQuestInfo>();
    q->id = id;
    q->questtype = type;
    q->queststatus = status;
    q->questname = name;
    q->targetdis = target;
    return q;
}

// A link's command as handed to the bridge. The flag is false for walking and true for the
// teleport form. The defaulted comparison lets whole lists be compared, so an extra command or a
// wrong order fails as well.
struct Command {
    std::string text;
    bool fly;
    bool operator==(const Command&) const = default;
};

// The recorder takes the tracker's commands before they would reach the script bridge, while
// script calls to the server are kept separately and counted with sentCount. A test therefore
// checks the two lists independently.
class Tracker : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // The texts must be in place before the main screen is built, since the tracker makes its
        // level rows from them: one test finds all seven without having called createTigger.
        installTexts();
        beforeLayout();
        testsupport::installHudLayout(dir);
        testsupport::installKitLayout(dir, "fbexpdialog");
        // The dungeons window's atlas, empty and in memory: nothing loads one without a display.
        if (!starling::utils::AssetManager::getme()->getTextureAtlas("ui_copy"))
            starling::utils::AssetManager::getme()->addTextureAtlas(
                "ui_copy", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
        hud = ui::control::getme();
        // The screen has to be on the stage so that frames reach it and positions can be turned
        // into global ones.
        stage.root()->addChild(hud);
        tracker = hud->m_cQuestPanel;
        // Until this flag is set the tracker ignores links altogether, so nothing would be
        // recorded.
        ui::control::isluaReady = true;
        questpanel::commandRecorder = [this](const std::string& c, bool fly) { commands.push_back({c, fly}); };
        ui::lua::LuaScript::keepSentCalls(true);
    }
    // Runs before the main screen's layout is installed.
    virtual void beforeLayout() {}
    void TearDown() override {
        // The recorder captures this fixture and is static, so it has to be taken away before the
        // fixture is destroyed.
        questpanel::commandRecorder = nullptr;
        ui::control::isluaReady = false;
        Shell::TearDown();
    }
    // The kinds as the tracker's data holds them. widgets() below gives the kinds of the drawn
    // rows, and the two can differ until showTaskLst has run.
    std::vector<int> kinds() const {
        std::vector<int> out;
        for (const auto& vo : tracker->taskShowLst) out.push_back(vo->_type);
        return out;
    }
    // The kinds of the list box's widgets, in their order.
    std::vector<int> widgets() const {
        std::vector<int> out;
        for (const auto& c : tracker->list()->getAllChild()) out.push_back(std::dynamic_pointer_cast<taskCell>(c)->_type);
        return out;
    }
    // Returns null when the kind has no drawn row, even if the tracker already holds data for it;
    // the mining test relies on the difference.
    std::shared_ptr<taskCell> widget(int kind) const {
        for (const auto& c : tracker->list()->getAllChild())
            if (auto cell = std::dynamic_pointer_cast<taskCell>(c); cell->_type == kind) return cell;
        return nullptr;
    }
    // How often the server script call was sent.
    static long sentCount(const std::string& text) {
        long n = 0;
        for (const auto& c : ui::lua::LuaScript::sentCalls()) n += c.text == text ? 1 : 0;
        return n;
    }
    // Sets all the rows first and draws the list once. The texts are made from the kind, so kind 4
    // has title "t4" and body "b4".
    void rows(std::initializer_list<int> kinds) {
        for (int k : kinds) tracker->updatevo(k, row("t" + std::to_string(k), "b" + std::to_string(k)));
        tracker->showTaskLst();
    }

    std::shared_ptr<ui::control> hud;
    std::shared_ptr<questpanel> tracker;
    std::vector<Command> commands;
};

// ---- rows, widgets, frame and scrolling ----

TEST_F(Tracker, RowsShowInTheOrderOfTheirKindsAndKeepTextsNotGiven) {
    ASSERT_TRUE(tracker->list());
    // The kinds are given out of order and come back in the tracker's own sequence, which is not
    // numeric: 2 goes behind 7.
    rows({7, 0, 2, 4});
    EXPECT_EQ(kinds(), (std::vector<int>{0, 4, 7, 2}));
    EXPECT_EQ(widgets(), (std::vector<int>{0, 4, 7, 2}));
    // The guide rows sit around the mining row; an unknown kind sorts with the main quest.
    rows({97, 95, 5});
    // The new kinds are placed among those already there: 5 between 4 and 7, 95 just before 2, and
    // 97 after it.
    EXPECT_EQ(kinds(), (std::vector<int>{0, 4, 5, 7, 95, 2, 97}));

    tracker->updatevo(4, row("新标题", ""));
    EXPECT_EQ(tracker->getvo(4)->_title, "新标题");
    EXPECT_EQ(tracker->getvo(4)->_dis, "b4") << "an empty body keeps the previous one";
    // pushvo only adds, while updatevo also changes a row that exists; that is why the first title
    // survives here.
    tracker->pushvo(4, row("丢弃", "丢弃"));
    EXPECT_EQ(tracker->getvo(4)->_title, "新标题") << "a second push of a kind is dropped";
    // Removing a kind that has no row must do nothing, and the lookups afterwards answer null and
    // -1.
    tracker->removevo(42);
    EXPECT_EQ(tracker->getvo(42), nullptr);
    EXPECT_EQ(tracker->indextask2(42), -1);

    // The first list with the main row on top selects it.
    const auto frame = tracker->selectMcpanel;
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->visible());
    EXPECT_EQ(frame->parent(), widget(0).get());
    // The default selection is made once and then used up, so a later redraw does not pull the
    // frame back to the main row.
    EXPECT_FALSE(tracker->needDefaultSelect);
}

TEST_F(Tracker, WidgetsGoToThePoolAndComeBack) {
    rows({0, 4, 3, 5, 6});
    // Holding on to the five widgets keeps their addresses from being used again, so a match
    // further down really means the same object.
    std::vector<std::shared_ptr<taskCell>> made;
    for (const auto& c : tracker->list()->getAllChild()) made.push_back(std::dynamic_pointer_cast<taskCell>(c));
    for (int k : {3, 5, 6}) tracker->removevo(k);
    // The widgets move to the pool when the list is redrawn; removing the row only takes away its
    // data.
    tracker->showTaskLst();
    ASSERT_EQ(tracker->taskCellPool.size(), 3u);
    for (const auto& cell : tracker->taskCellPool) {
        EXPECT_FALSE(cell->visible());
        EXPECT_EQ(cell->parent(), nullptr);
    }
    EXPECT_EQ(widgets(), (std::vector<int>{0, 4}));
    rows({7, 2});
    // Two of the three pooled widgets were taken for kinds 7 and 2, which leaves one.
    EXPECT_EQ(tracker->taskCellPool.size(), 1u);
    for (const auto& c : tracker->list()->getAllChild())
        EXPECT_NE(std::find(made.begin(), made.end(), std::dynamic_pointer_cast<taskCell>(c)), made.end())
            << "no new widget while the pool has some";
}

TEST_F(Tracker, ScrollingAlignsTheLastRowsWithTheViewsBottom) {
    rows({0, 4, 7});
    stage.frames(10);
    const auto& contents = tracker->list()->getContents();
    // The third row cannot be brought to the top without leaving a gap below it, so the contents
    // stop where their bottom meets the view's. The place is cut to a whole number, which the
    // expected value repeats with its cast to int.
    tracker->scrollto(7);
    stage.frames(30);
    EXPECT_EQ(tracker->selectMcpanel->parent(), widget(7).get());
    EXPECT_DOUBLE_EQ(contents->y(), static_cast<int>(questpanel::kViewHeight - contents->height()));
    tracker->scrollto(0);
    stage.frames(30);
    EXPECT_DOUBLE_EQ(contents->y(), 0) << "the first of three rows: its own place";

    tracker->removevo(7);
    tracker->showTaskLst();
    // The contents are moved away by hand first. Starting from 0, the check could not tell going
    // back to the top from doing nothing.
    contents->setY(-40);
    tracker->scrollto(4);
    stage.frames(30);
    EXPECT_DOUBLE_EQ(contents->y(), 0) << "two rows never scroll";
    // With a kind that has no row the frame must not stay on the row selected before, where it
    // would mark the wrong one.
    tracker->scrollto(42);
    EXPECT_EQ(tracker->selectMcpanel->parent(), nullptr) << "no such row: the frame is detached";
}

TEST_F(Tracker, TheFrameBlinksAndTheArrowStaysLevelWithTheRingRow) {
    const auto frame = tracker->selectMcpanel;
    frame->setAlpha(1);
    // The flag gives the direction of the blink: while it is true each call takes 0.03 off the
    // alpha, so one call leads from 1 to 0.97.
    tracker->indesvalue = true;
    tracker->onentframe();
    EXPECT_NEAR(frame->alpha(), 0.97, 1e-9);
    // Going from 1 to 0 in steps of 0.03 takes 34 calls. The limit of 40 only ends the loop if the
    // direction does not turn round by itself.
    for (int i = 0; i < 40 && tracker->indesvalue; ++i) tracker->onentframe();
    EXPECT_LE(frame->alpha(), 0.0 + 1e-9);
    tracker->onentframe();
    EXPECT_NEAR(frame->alpha(), 0.03, 1e-9) << "back up in the same steps";

    rows({0, 4, 5});
    stage.frames(10);
    const auto arrow = tracker->huan_taskfinishiArrow;
    ASSERT_TRUE(arrow);
    // The arrow is shown by hand because the ring row was made without a quest record, and it is a
    // completed ring quest that shows it.
    arrow->setVisible(true);
    const double x0 = arrow->x();
    tracker->onentframe();
    // The arrow moves sideways by a quarter of a pixel per call while its height is taken from the
    // ring row again.
    EXPECT_DOUBLE_EQ(arrow->x(), x0 + 0.25);
    const auto ring = widget(5);
    ASSERT_TRUE(ring && ring->parent());
    // Both heights are converted to global ones through each object's own parent, since local
    // coordinates of different containers cannot be compared.
    const double ringY = ring->parent()->localToGlobal({ring->x(), ring->y()}).y;
    EXPECT_NEAR(arrow->parent()->localToGlobal({arrow->x(), arrow->y()}).y, ringY, 1e-6);
}

TEST_F(Tracker, ATouchThatMovedMoreThanFifteenPixelsIsAScroll) {
    tracker->strGotoNext = "<a href=\"event:findnpc`1201`56`40\">使者</a>";
    // The row object is made by hand; clickdistribut works from its kind and does not need the row
    // to be in the list.
    const auto main = std::make_shared<questMsg::taskVO>();
    main->_type = 0;
    struct Case {
        // The limit is the distance in either direction: 315 and 285 are 15 from 300 and run, 316
        // and 284 are 16 away and do not. An end of -999 and a start of 0 run in spite of the
        // distance, so both stand for a position that was not given.
        int start, end;
        bool runs;
    };
    for (const Case& c : {Case{300, 315, true}, Case{300, 285, true}, Case{300, 316, false}, Case{300, 284, false},
                          Case{300, -999, true}, Case{0, 900, true}}) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        commands.clear();
        // Cleared in each round, as otherwise the row remembered by a run before it would pass for
        // this one.
        hud->lastClickQuest = nullptr;
        tracker->m_startMovePoint = {0, static_cast<double>(c.start)};
        tracker->clickdistribut(main, c.end);
        EXPECT_EQ(commands.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(hud->lastClickQuest == main, c.runs);
        if (c.runs) {
            // Back at 0, the start counts as not given, so a later call is not measured against
            // this old touch.
            EXPECT_EQ(tracker->m_startMovePoint.y, 0) << "the touch is reset";
        }
    }
}

// ---- links, actions and choices ----

TEST_F(Tracker, LinksBecomeCommandsAndOnlyKnownOnesRun) {
    const std::string body = "去找<a href=\"event:findnpc`1201`56`40\">使者</a>";
    // The ids are taken only from a text with a single findnpc link. Two links would leave it open
    // which NPC is meant, and the answer is an empty string.
    EXPECT_EQ(questpanel::getnpcids(body), "1201`56`40");
    EXPECT_EQ(questpanel::getnpcids("<a href='event:findnpc`1`2`3'>a</a><a href='event:findnpc`4`5`6'>b</a>"), "");
    EXPECT_EQ(questpanel::findnpcLink(1201, 56, 40), "<a href=\"event:findnpc`1201`56`40\">");
    struct Case {
        std::string text;
        // The same text goes through analyticText, which walks, and flyTicTest, which asks for the
        // teleport form; only the flag may differ.
        std::vector<Command> walk, fly;
    };
    // Both kinds of quotes are read. An NPC id of "NA" gives no command, and in the last text the
    // unknown talknpc is passed over while the link after it still runs, although its EVENT is in
    // capitals.
    const std::vector<Case> cases = {
        {body, {{"findnpc`1201`56`40", false}}, {{"findnpc`1201`56`40", true}}},
        {"<a href='event:findnpc`1201`56`40'>使者</a>", {{"findnpc`1201`56`40", false}}, {{"findnpc`1201`56`40", true}}},
        {"<a href='event:findnpc`NA`56`40'>x</a>", {}, {}},
        {"<a href='event:talknpc`3'>x</a><a href='EVENT:sendluapack`f`1'>y</a>", {{"sendluapack`f`1", false}},
         {{"sendluapack`f`1", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        commands.clear();
        tracker->analyticText(c.text);
        EXPECT_EQ(commands, c.walk);
        commands.clear();
        tracker->flyTicTest(c.text);
        EXPECT_EQ(commands, c.fly);
    }

    // No link stops the walk; before the bridge is ready nothing happens at all.
    const auto& mp = Game::mainPlayer();
    // A walk under way is set up first, so that the lines below can tell whether it was left alone
    // or stopped.
    hud->StartautoRoad(0, "x", 0);
    mp->m_boAutoQuest = true;
    ui::control::isluaReady = false;
    tracker->analyticText("纯文本");
    EXPECT_TRUE(mp->m_boAutoQuest);
    ui::control::isluaReady = true;
    // With the bridge ready, a text without a link ends the walk: the player's quest and road
    // flags go off and so does the screen's.
    tracker->analyticText("纯文本");
    EXPECT_FALSE(mp->m_boAutoQuest);
    EXPECT_FALSE(mp->m_boAutoRoad);
    EXPECT_FALSE(hud->getAutoRoad());

    commands.clear();
    tracker->strGotoNext_final = "<a href='event:findpoint`3`4`5'>";
    // 99 belongs to no row, so useflyticText cannot take one of the rows' own links and falls back
    // to strGotoNext_final.
    tracker->isCurTask = 99;
    tracker->useflyticText();
    EXPECT_EQ(commands, (std::vector<Command>{{"findpoint`3`4`5", true}}));
}

TEST_F(Tracker, TheChoiceListShowsATableRowPerKeyAndTogglesShut) {
    // The table holds keys 3 and 7 only. It has to be in place before Init_mydb_cfg reads the
    // tables.
    shelltest::loadTable(dir, "clientdb_questChoose_tbl", "id,name,lua\n3,去铁匠,findnpc`7`1`2\n7,问村长,sendluapack`ask`1\n");
    mydb_gamecfg::Init_mydb_cfg();
    const std::string text = "<a href='event:openChoose`3`9`7'>选</a>";
    tracker->analyticText(text);
    ASSERT_TRUE(tracker->m_cChooseList->visible());
    const auto box = tracker->m_cChooseList->getPanel(404);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->numChildren(), 2) << "key 9 has no row";
    const auto first = std::dynamic_pointer_cast<component::K3Button>(box->getChildAt(0));
    const auto second = std::dynamic_pointer_cast<component::K3Button>(box->getChildAt(1));
    EXPECT_EQ(first->y(), 0);
    // The slot follows from the key's place in the link and not from the number of buttons made:
    // key 7 is the third key, so it sits at twice the height although it is the second button.
    EXPECT_EQ(second->y(), 2 * questpanel::CHOOSE_HEIGHT) << "the missing key keeps its slot";
    EXPECT_EQ(first->text(), "去铁匠");

    // Choosing an entry closes the list, runs the command from the table's lua column in the
    // teleport form and notes it as the current road.
    first->dispatchEventWith("triggered", true);
    EXPECT_FALSE(tracker->m_cChooseList->visible());
    EXPECT_EQ(commands, (std::vector<Command>{{"findnpc`7`1`2", true}}));
    EXPECT_EQ(hud->cur_AutoRoadStr, "findnpc`7`1`2");

    // The same call serves to open and to shut, so whoever calls it has to know whether the list
    // is already showing.
    tracker->openChoose("openChoose`7");
    EXPECT_TRUE(tracker->m_cChooseList->visible());
    tracker->openChoose("openChoose`7");
    EXPECT_FALSE(tracker->m_cChooseList->visible()) << "a second openChoose hides it";
}

TEST_F(Tracker, RowActionsPickTheirLinkByState) {
    const auto& mp = Game::mainPlayer();
    // Gives the kind's row an NPC and a cell of its own, as strings, so that the tests below can
    // tell whether a command came from the row, 88 at 12,13, or from the stored link, 5 at 6,7.
    const auto vo = [this](int kind) {
        auto r = row("t", "b");
        r->set("npcid", rt::Value("88"));
        r->set("x", rt::Value("12"));
        r->set("y", rt::Value("13"));
        tracker->updatevo(kind, r);
        return tracker->getvo(kind);
    };
    tracker->strGotoNext2 = "<a href='event:findnpc`5`6`7'>";
    struct Case {
        int state;
        std::string command;
    };
    // In states 1 and -3 the touch follows the link stored for the ring quest. In 0 and 2 it goes
    // to the NPC named in the row, and in 4 it sends nothing.
    for (const Case& c : {Case{1, "findnpc`5`6`7"}, Case{-3, "findnpc`5`6`7"}, Case{0, "findnpc`88`12`13"},
                          Case{2, "findnpc`88`12`13"}, Case{4, ""}}) {
        SCOPED_TRACE(c.state);
        commands.clear();
        hud->cur_HuanTaskStatus = c.state;
        tracker->clickdistribut(vo(5));
        EXPECT_EQ(tracker->isCurTask, 1);
        const std::vector<Command> expected =
            c.command.empty() ? std::vector<Command>{} : std::vector<Command>{{c.command, true}};
        EXPECT_EQ(commands, expected);
    }
    // The row's link was also left with the NPC dialog, written in the same form that findnpcLink
    // gives.
    EXPECT_EQ(npcdialog::m_cstrNextgo, questpanel::findnpcLink(88, 12, 13));

    // Mining in state 1 on the link's own map hunts there and does not walk.
    gamemap::getme()->m_nMapID = 200;
    tracker->strGotoNext4 = "<a href='event:findpoint`200`3`4'>";
    hud->cur_wakuangTaskStatus = 1;
    // Switched off first, so that finding it on afterwards can only be the work of the touch.
    mp->set_m_boAutoHoot(false);
    commands.clear();
    tracker->clickdistribut(vo(2));
    EXPECT_TRUE(mp->m_boAutoHoot());
    EXPECT_TRUE(commands.empty());
    // The link names map 200. On map 201 the quest's place is elsewhere, so the same touch in the
    // same state now sends the travel command.
    gamemap::getme()->m_nMapID = 201;
    tracker->clickdistribut(vo(2));
    EXPECT_EQ(commands, (std::vector<Command>{{"findpoint`200`3`4", true}}));
}

TEST_F(Tracker, EachQuestRowFollowsItsOwnLink) {
    // Every kind's go-next field holds its own command: a touch on a row runs its kind's, by
    // walking for main, branch and guild, in the teleport form for the others (running quests).
    hud->cur_HuanTaskStatus = hud->cur_YLTaskStatus = hud->cur_WEEKTaskStatus = hud->cur_wakuangTaskStatus = 1;
    gamemap::getme()->m_nMapID = 201;
    struct Case {
        int kind;
        // A pointer to the member lets the loop fill just the field that belongs to the kind.
        std::string questpanel::*link;
        int number;
        bool fly;
    };
    for (const Case& c : {Case{0, &questpanel::strGotoNext, 0, false}, Case{4, &questpanel::strGotoNext5, 4, false},
                          Case{3, &questpanel::strGotoNext6, 5, false}, Case{5, &questpanel::strGotoNext2, 1, true},
                          Case{6, &questpanel::strGotoNext7, 6, true}, Case{7, &questpanel::strGotoNext8, 7, true},
                          Case{2, &questpanel::strGotoNext4, 3, true}}) {
        SCOPED_TRACE(c.kind);
        // The kind is part of the command, "findpoint`200`5`1" for the ring row, so a row that
        // used another kind's field would show up at once.
        const std::string command = "findpoint`200`" + std::to_string(c.kind) + "`1";
        (*tracker).*c.link = "<a href='event:" + command + "'>";
        rows({c.kind});
        commands.clear();
        // Switched on again in each round, because the rows other than the branch row turn it off.
        hud->AutoTask_Walkcheck = true;
        tracker->clickdistribut(tracker->getvo(c.kind));
        EXPECT_EQ(tracker->isCurTask, c.number);
        EXPECT_EQ(commands, (std::vector<Command>{{command, c.fly}}));
        EXPECT_EQ(hud->AutoTask_Walkcheck, c.kind == 4) << "every row but the branch's turns the walk check off";
    }
}

// ---- rows from quest records ----

TEST_F(Tracker, TheMainQuestRowFollowsItsStates) {
    const std::string target = "<a href=\"event:findnpc`1201`56`40\">使者</a>";
    auto q = quest(100, 0, 1, target, "主线");
    // Only the part in front of "~~" is kept in the stored record, as the check on dis below
    // shows.
    q->dis = "前半~~后半";
    tracker->addQuest(q);
    ASSERT_TRUE(tracker->getvo(0));
    EXPECT_EQ(tracker->getvo(0)->_title, "主线<font color='#e50000'>(未完成)</font>");
    EXPECT_EQ(tracker->getvo(0)->_dis, target);
    EXPECT_EQ(tracker->getNowQuest()->get(rt::Value(100)).instanceAs<stQuestInfo>()->dis, "前半");
    EXPECT_TRUE(commands.empty()) << "the first main-quest update never walks";
    EXPECT_EQ(tracker->MainquestID, 100);
    EXPECT_EQ(npcdialog::m_nMainNpcStr, "1201`56`40");

    // The state is the same as before, but this is no longer the first update, so now the
    // character walks to the quest's link.
    tracker->changeQuest(100, 1, "", "");
    EXPECT_EQ(commands, (std::vector<Command>{{"findnpc`1201`56`40", false}}));
    EXPECT_TRUE(hud->getAutoRoad());

    // Switched on so that the change to state 2 can be seen to stop it.
    Game::mainPlayer()->set_m_boAutoAttack(true);
    tracker->changeQuest(100, 2, "", "");
    EXPECT_EQ(tracker->getvo(0)->_title, "主线<font color='#33dd00'>(完成)</font>");
    EXPECT_FALSE(Game::mainPlayer()->m_boAutoAttack());

    // State 3 means finished: both the row and the stored record go, and the quest must not be
    // looked up afterwards.
    tracker->changeQuest(100, 3, "", "");
    EXPECT_EQ(tracker->getvo(0), nullptr);
    EXPECT_FALSE(tracker->getNowQuest()->containsKey(rt::Value(100)));

    // Quest 746 arriving finished takes the main row away; a listed quest never walks.
    tracker->addQuest(quest(101, 0, 1, target));
    // 746 is a branch quest by its type, yet its arrival in state 3 removes the row of main quest
    // 101.
    tracker->addQuest(quest(746, 4, 3));
    EXPECT_EQ(tracker->getvo(0), nullptr);
    commands.clear();
    // The first update without a walk was used up by quest 100, so the silence here comes from 501
    // being in the taskbreak text.
    tracker->addQuest(quest(501, 0, 1, target));
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(tracker->isSpecialGuildTask(501));
    EXPECT_FALSE(tracker->isSpecialGuildTask(502, 1));
    EXPECT_FALSE(tracker->isSpecialGuildTask(503));
}

TEST_F(Tracker, RepeatableQuestRowsTakeTheGuidesTextsAndLinks) {
    const std::string target = "<a href='event:findpoint`200`3`4'>矿</a>";
    // Ring completed: guide entry 3 gives the texts and the link back; the arrow shows.
    tracker->addQuest(quest(600, 5, 2, target, "跑环"));
    EXPECT_EQ(tracker->getvo(5)->_title, "跑环可交");
    EXPECT_EQ(tracker->getvo(5)->_dis, "回去交付");
    // In state 2 the link is not the quest's own target but is built from entry 3: NPC 1202 at 3 *
    // 2 and 3 * 3. A player who is done is thus sent to hand the quest in.
    EXPECT_EQ(tracker->strGotoNext2, questpanel::findnpcLink(1202, 6, 9));
    EXPECT_TRUE(tracker->huan_taskfinishiArrow->visible());
    EXPECT_EQ(hud->cur_HuanTaskStatus, 2);
    EXPECT_EQ(sentCount("huanrenwu_huoquhuanshu(control`4)"), 1);

    // A new mining quest teleports at once and its row is drawn from the first update.
    commands.clear();
    // The quest's own target is used here. It is a new quest in state 0, and the command goes out
    // in the teleport form without a touch.
    tracker->addQuest(quest(12001, 2, 0, target, "挖矿"));
    EXPECT_EQ(commands, (std::vector<Command>{{"findpoint`200`3`4", true}}));
    EXPECT_TRUE(tracker->wakuangTadkshow);
    // The row is on the screen without a call to showTaskLst from the test, so adding the quest
    // has drawn it.
    EXPECT_NE(widget(2), nullptr);

    // Travel finished: the row goes, the state is "can take" and the count is asked again.
    tracker->addQuest(quest(700, 6, 1, target, "游历"));
    EXPECT_EQ(tracker->getvo(6)->_title, "游历进行中");
    const auto asked = [] { return sentCount("youliquest_huoquhuanshu(control`30)"); };
    // Adding the quest may already have asked for the count, so only the calls made after this
    // point are judged.
    const auto before = asked();
    tracker->changeQuest(700, 3, "", "");
    EXPECT_EQ(tracker->getvo(6), nullptr);
    // A finished travel quest can be taken again, so its state does not stay at finished as it
    // would for a quest done once.
    EXPECT_EQ(hud->cur_YLTaskStatus, npcdialog::_QUESTCANADD_);
    EXPECT_EQ(asked() - before, 2) << "the update's request and the one after the finish";
}

// ---- client-made rows ----

TEST_F(Tracker, SpecialRowsAndTheirCounters) {
    // In state 0, with the quest still to be taken, the body gets the circles done and their
    // total, 3 and 10, as "(3/10)". In state 1 the same entry is shown without them.
    hud->cur_wakuangTaskInfo.circle = 3;
    hud->cur_wakuangTaskInfo.totalcircle = 10;
    hud->cur_wakuangTaskStatus = 0;
    tracker->addwakuangTask(starling::utils::BdfManager::globalText("tasktouchGuide", 4));
    EXPECT_EQ(tracker->getvo(2)->_dis, "说明4<font color='#33dd00'>(3/10)</font>");
    // The NPC's id is carried over from the entry's second field into the row's data, where a
    // touch on the row finds it.
    EXPECT_EQ(tracker->getvo(2)->data()->get("npcid").toString(), "1301");
    hud->cur_wakuangTaskStatus = 1;
    tracker->addwakuangTask(starling::utils::BdfManager::globalText("tasktouchGuide", 4));
    EXPECT_EQ(tracker->getvo(2)->_dis, "说明4");

    // A ring entry with "<br>" in its title field uses both pieces.
    hud->cur_HuanTaskStatus = 2;
    tracker->addHuanTriggerTask(starling::utils::BdfManager::globalText("tasktouchGuide", 1));
    EXPECT_EQ(tracker->getvo(5)->_title, "跑环");
    EXPECT_EQ(tracker->getvo(5)->_dis, "去找使者");
    hud->cur_HuanTaskStatus = 1;
    // Only the title is taken for state 1, from entry 2; that entry has no "<br>", and the body
    // set before it stays.
    tracker->showhuantaskname();
    EXPECT_EQ(tracker->getvo(5)->_title, "跑环进行中");
    EXPECT_EQ(tracker->getvo(5)->_dis, "去找使者");
    hud->cur_HuanTaskStatus = 7;
    tracker->showhuantaskname();
    EXPECT_EQ(tracker->getvo(5)->_title, "跑环进行中") << "an unknown state leaves the title";
    tracker->cleanHuanPanel();
    EXPECT_EQ(tracker->getvo(5), nullptr);
}

TEST_F(Tracker, LevelRowsFollowLevelAndCounters) {
    ASSERT_EQ(tracker->tiggerLVLst.size(), 7u);
    struct Case {
        int level, tong, tongTotal;
        bool shown;
        std::string body;
    };
    // The row of kind 96 needs level 30 and a counter that is not full: 2 of 5 shows it with
    // "(2/5)" added to its body, 5 of 5 hides it, and level 29 hides it whatever the counter says.
    for (const Case& c : {Case{30, 2, 5, true, "去挖<font color='#33dd00'>(2/5)</font>"}, Case{30, 5, 5, false, ""},
                          Case{29, 2, 5, false, ""}}) {
        SCOPED_TRACE(c.level);
        hud->kuang_tong = c.tong;
        hud->kuang_tong_t = c.tongTotal;
        tracker->lvlChange(c.level);
        // This stops the case if the row is missing, since the body is then read through the
        // pointer.
        ASSERT_EQ(tracker->getvo(96) != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(tracker->getvo(96)->_dis, c.body);
        }
    }
    // Row 0 needs a dungeon run left; rows 5 and 6 have no counter.
    EXPECT_EQ(tracker->getvo(95), nullptr);
    EXPECT_NE(tracker->getvo(100), nullptr);
    // The action is kept in the row's data under "DATA"; for a row without one it is an empty
    // string and not a missing key.
    EXPECT_EQ(tracker->getvo(101)->data()->get("DATA").toString(), "");

    // Three rows only: those are decided, the others are left as they are.
    installTexts("10`a`b`none`0`95+10`c`d`none`1`96+10`e`f`none`2`97");
    // The new texts take effect only when the templates are read again, which leaves three of the
    // seven.
    tracker->createTigger();
    ASSERT_EQ(tracker->tiggerLVLst.size(), 3u);
    // 0 of 1 is not full, so level 40 is enough to show the row of kind 96 again.
    hud->kuang_tong = 0;
    hud->kuang_tong_t = 1;
    tracker->lvlChange(40);
    EXPECT_NE(tracker->getvo(96), nullptr);
    EXPECT_NE(tracker->getvo(100), nullptr) << "no template: row 5 is neither added nor removed";
}

TEST_F(Tracker, LevelRowTouchesOpenWindowsOrWalk) {
    const auto& mp = Game::mainPlayer();
    // A total of 1 in each counter leaves something to do, without which the rows of kinds 95 and
    // 96 would not appear at level 40.
    hud->kuang_fb_t = 1;
    hud->kuang_tong_t = 1;
    tracker->lvlChange(40);
    ASSERT_TRUE(tracker->getvo(95) && tracker->getvo(96) && tracker->getvo(97));
    mp->m_boAutoQuest = true;
    tracker->clickdistribut(tracker->getvo(95));
    EXPECT_TRUE(ui::copy::expFbDialog::instance() && ui::copy::expFbDialog::instance()->visible());
    EXPECT_FALSE(mp->m_boAutoQuest) << "the walk stops";

    tracker->clickdistribut(tracker->getvo(96));
    EXPECT_EQ(tracker->isCurTask, 2);
    // The stored link holds a cell, 46,44, while the command sent has zeros in its place; the two
    // are built separately from the same NPC id.
    EXPECT_EQ(tracker->strGotoNext3, questpanel::findnpcLink(1401, 46, 44));
    EXPECT_EQ(commands.back(), (Command{"findnpc`1401`0`0`", false}));
    EXPECT_EQ(hud->cur_AutoRoadStr, "findnpc`1401`0`0`");
    tracker->clickdistribut(tracker->getvo(97));
    // "flyNpc" differs from "findNpc" in the flag alone: the command has the same form but asks
    // for the teleport.
    EXPECT_EQ(commands.back(), (Command{"findnpc`1402`0`0`", true}));
}

// ---- pictures ----

// The kit's main screen: four rows, the main row selected and the ring row's arrow.
class TrackerScreenshot : public Tracker {
protected:
    // The pictures are loaded through this hook because they must be there before the main
    // screen's layout is installed and built; the other tests do without them.
    void beforeLayout() override { testsupport::loadKitAssets(stage, dir, {"ui_base", "ui_control"}); }
};

TEST_F(TrackerScreenshot, FourRowsTheSelectionFrameAndTheRingArrow) {
    hud->setVisible(true);
    // The number of frames is limited so that a layout that does not finish leads to the assertion
    // below and not to an endless loop.
    for (int i = 0; i < 200 && !hud->nComplete; ++i) stage.frames(1);
    ASSERT_TRUE(hud->nComplete);
    // The rows are set directly, with the colour markup that quest records would give them, so the
    // picture depends on no quest state.
    tracker->updatevo(0, row("拜见老者<font color='#e50000'>(未完成)</font>", "去见<font color='#00ff00'><u>老者</u></font>"));
    tracker->updatevo(4, row("老者的嘱托", "向老者打听消息"));
    tracker->updatevo(5, row("跑环<font color='#33dd00'>(完成)</font>", "回去交付"));
    tracker->updatevo(7, row("周常", "击败稻草人"));
    tracker->showTaskLst();
    ASSERT_EQ(kinds(), (std::vector<int>{0, 4, 5, 7}));
    tracker->setSelect(0);
    ASSERT_TRUE(tracker->huan_taskfinishiArrow);
    // Shown by hand, because no completed ring quest was added that would turn the arrow on.
    tracker->huan_taskfinishiArrow->setVisible(true);
    stage.frames(10);
    EXPECT_TRUE(stage.matchesReference("quest_tracker"));
}

}  // namespace
