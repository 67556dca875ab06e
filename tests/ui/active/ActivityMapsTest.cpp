// The activity maps' windows on the shell's headless stage with the kit's layouts and texts: the
// rank window's two kinds of update, its throttle, rows and slide; the three side panels'
// descriptions, rewards, count-downs, styles, folding and way out; the main screen's opening of
// them by the map row and its replies 20 and 201.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "support/ActivityMapLayouts.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/game/HudReplies.h"
#include "support/Wait.h"
#include "ui/active/ActRankInfoCell.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/login/NewselectserverDialog.h"

namespace {

using ui::active::active_duobaoinfo;
using ui::active::active_jianianhuainfo;
using ui::active::active_zhengfenginfo;
using ui::active::ActRankInfoCell;
using ui::active::ActRankInfoDialog;
using Strings = std::vector<std::string>;

// Ids 5001 to 5003 are the ones row 4 of kTimed gives as rewards. Ids 1001 to 1003 are those the
// carnival's cells are expected to hold, so a change here has to follow the expected lists further
// down.
const char* kItems =
    "id,name,type,job,sex,icon\n"
    "1001,铜钱袋,1,0,0,3\n"
    "1002,经验丹,1,0,0,4\n"
    "1003,元宝袋,1,0,0,1\n"
    "5001,夺宝令,1,0,0,2\n"
    "5002,争锋令,1,0,0,3\n"
    "5003,荣誉令,1,0,0,4\n";

// The timed activities with row 4's rewards as three ids.
const char* kTimed =
    "id,name,award\n"
    "4,沙场争锋,5001#5002#5003\n"
    "6,答题,12=2\n";

// Each test starts with the tables and texts loaded, no server window, a finished map change and
// an empty record of script calls. Time passes through ms() and seconds(), which draw stage
// frames, so the slides and count-downs move only as far as a test lets them.
class ActivityMaps : public shelltest::Shell {
public:
    // SetUp asks for the table through this virtual method, so a derived fixture changes the
    // contest's rewards by overriding it and needs no SetUp of its own.
    virtual std::string timedTable() const { return kTimed; }
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_active", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        testsupport::installActivityMapLayouts(dir);
        // The layouts and the timed table are put into dir before the game is started on it.
        shelltest::loadTable(dir, "clientdb_time_activity_tbl", timedTable());
        startGameWithItems(kItems);
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"actmaps.json"});
        // The rank window appears only while this flag is set. With it cleared an update still
        // fills the rows but leaves the window hidden, as the first test shows.
        Kelb_Main::ClientMapchangeComplete = true;
        hud = ui::control::getme();
        // Starting the game may send script calls of its own. Forgetting them here lets the tests
        // compare calls() with exact lists.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        // The hud is still null when SetUp stopped early, hence the check. The panels are closed
        // before the shell beneath them is torn down.
        if (hud) hud->closeActiveWicket();
        Shell::TearDown();
    }

    // Opens the window and draws frames until its nComplete is set or the wait budget runs out.
    // The tests read children by number straight after this, so they need the layout to be done.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    // The text before the backquote names the receiver, the rest is the update itself:
    // guildwar("15+h:A+1") runs "guildwar`15+h:A+1".
    static void guildwar(const std::string& text) { ui::lua::LuaScript::script("guildwar`" + text); }
    // Gives one "name score" string per row. A child that is no rank cell becomes "?" instead of
    // being skipped, so it shows up as a mismatch.
    static Strings rows() {
        Strings out;
        const auto list = ActRankInfoDialog::getme()->getListBox(15);
        for (int i = 0; i < list->comCount(); ++i) {
            const auto cell = std::dynamic_pointer_cast<ActRankInfoCell>(list->getcom(i));
            out.push_back(cell ? cell->m_cName->text() + " " + cell->m_cScore->text() : "?");
        }
        return out;
    }
    // Writes each item cell as id, count and whole-number x, so "1001x2@0" is two of item 1001 at
    // x 0. Children of another type are passed over. The " opera" ending means that every expected
    // list without it also checks that isShowOpera is off.
    static Strings cells(const component::K3Panel& p) {
        Strings out;
        for (int i = 0; i < p.numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p.getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount) + "@" + std::to_string(int(c->x())) +
                              (c->isShowOpera ? " opera" : ""));
        return out;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    // The travel calls' targets (the argument after the bridge's tag).
    static Strings travels() {
        Strings out;
        // Takes what lies between the first comma and the closing bracket. In
        // "xfxmove(t,101~40~30~)" the comma is at 9 and the size is 21, so 21 - 9 - 2 = 10
        // characters are kept: "101~40~30~".
        for (const auto& c : calls())
            if (c.rfind("xfxmove(", 0) == 0) out.push_back(c.substr(c.find(',') + 1, c.size() - c.find(',') - 2));
        return out;
    }
    // Sets the named keys to "1" and leaves all others unset. The main screen decides by these
    // keys which panels the map asks for.
    static rt::Value mapRow(std::initializer_list<const char*> on) {
        auto o = rt::DynamicObject::make();
        o->set("name", rt::Value("arena"));
        for (const char* k : on) o->set(k, rt::Value("1"));
        return rt::Value(o);
    }
    // A text table of one source in place of the kit's.
    static void installTexts(const std::string& source) {
        // The old texts are dropped first. The encoded table then has to be registered as "string"
        // before setGlobalString is given that name.
        starling::utils::BdfManager::resetGlobalString();
        const auto bytes = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(source));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
    }
    // Runs frames of 10 ms, and the division drops any remainder: ms(95) would pass only 90 ms.
    void ms(int n) { stage.frames(n / 10, 10); }
    // Runs frames of 100 ms, ten to the second, so a fraction finer than a tenth is cut off.
    void seconds(double s) { stage.frames(static_cast<int>(s * 10), 100); }

    std::shared_ptr<ui::control> hud;
};

// ---- the rank window ----

TEST_F(ActivityMaps, TheRankWindowsUpdatesInTurn) {
    // The steps form one sequence. Each holds the window's state after its own text, given all the
    // texts before it, so moving or removing a step changes what the later ones should expect.
    struct Step {
        const char* text;  // after "guildwar`"
        Strings rows;
        bool ownFrame;
        int height;
        const char* own1;
        const char* own2;
    };
    const Strings ab{"A 100", "B 90"};
    // Only kind 0 updates count for the throttle. After the applied "C 1" list neither "15:x+1"
    // nor the kind 1 updates are counted: four "15+h:A+1" are still dropped and the fifth update,
    // "15", is applied and empties the list. A missing or unreadable number reads 0, as in "E 0"
    // and the own value "x".
    const Step steps[] = {
        // Kind 0: the first is applied, the next four dropped, the fifth after the first shown.
        {"15+header:A+100:B+90", ab, false, 212, "", ""},
        {"15+header:C+1", ab, false, 212, "", ""},
        {"15+header:C+1", ab, false, 212, "", ""},
        {"15+header:C+1", ab, false, 212, "", ""},
        {"15+header:C+1", ab, false, 212, "", ""},
        {"15+header:[12区]C+1:D[区]x+2:E", {"C 1", "Dx 2", "E 0"}, false, 212, "", ""},
        // Not kind 0: its part before the first "+" is "15:x".
        {"15:x+1", {"C 1", "Dx 2", "E 0"}, false, 212, "", ""},
        // Kind 1: every update, the own values above a shorter list.
        {"16+3+2500+A,100+B,90", ab, true, 164, "3", "2500"},
        {"16+4+2600+[1区]a[2区]b[区],7", {"ab 7"}, true, 164, "4", "2600"},
        {"16+3+2500", {}, true, 164, "3", "2500"},
        {"16", {}, true, 164, "0", "0"},
        {"16+x+1+,", {" 0"}, true, 164, "0", "1"},
        // Kind 0 again: its first is long past, so the throttle counts on; the frame and height
        // stay as kind 1's first set them.
        {"15+h:A+1", {" 0"}, true, 164, "0", "1"},
        {"15+h:A+1", {" 0"}, true, 164, "0", "1"},
        {"15+h:A+1", {" 0"}, true, 164, "0", "1"},
        {"15+h:A+1", {" 0"}, true, 164, "0", "1"},
        {"15", {}, true, 164, "0", "1"},
    };
    // The own values are checked at every step because a kind 0 update leaves them alone: "0" and
    // "1" from "16+x+1+," stay to the end.
    for (const auto& s : steps) {
        guildwar(s.text);
        const auto d = ActRankInfoDialog::getme();
        EXPECT_EQ(rows(), s.rows) << s.text;
        EXPECT_EQ(d->getPanel(19)->visible(), s.ownFrame) << s.text;
        EXPECT_EQ(d->getListBox(15)->height(), s.height) << s.text;
        EXPECT_EQ(d->getLabel(12)->text(), s.own1) << s.text;
        EXPECT_EQ(d->getLabel(14)->text(), s.own2) << s.text;
        EXPECT_TRUE(d->visible()) << s.text;
    }
    // Rows are reused: the first row of a shorter list is the same object.
    guildwar("16+1+1+A,1+B,2+C,3");
    // Holds the first of three row objects. The one-row update that follows must put its new text
    // into this same object and take the other two rows out of the list.
    const auto first = ActRankInfoDialog::getme()->getListBox(15)->getcom(0);
    guildwar("16+1+1+Z,9");
    EXPECT_EQ(ActRankInfoDialog::getme()->getListBox(15)->getcom(0), first);
    EXPECT_EQ(rows(), Strings{"Z 9"});

    // During a map change an update is applied but the window stays hidden, until the next.
    Kelb_Main::ClientMapchangeComplete = false;
    guildwar("16+8+9+Q,5");
    EXPECT_FALSE(ActRankInfoDialog::getme()->visible());
    EXPECT_EQ(rows(), Strings{"Q 5"});
    Kelb_Main::ClientMapchangeComplete = true;
    // Kind 17 shows the window again but applies nothing else, so m_iType still holds the value
    // left by the kind 16 updates.
    guildwar("17+1");
    EXPECT_TRUE(ActRankInfoDialog::getme()->visible());
    EXPECT_EQ(ActRankInfoDialog::getme()->m_iType, ActRankInfoDialog::TYEP_MZRQ) << "an unknown kind changes nothing else";
}

// A tag is "[", any number of digits or none, then "区]". It goes wherever it stands in the name,
// and as often as it occurs, while "[x区]" stays because x is no digit.
TEST_F(ActivityMaps, RankNamesLoseEveryServerTagAndStayPlainText) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {{"[12区]张三", "张三"}, {"[区]李四", "李四"}, {"王[1区]五[22区]", "王五"}, {"<b>[3区]</b>", "<b></b>"}, {"[x区]赵", "[x区]赵"}};
    for (const auto& c : cases) EXPECT_EQ(ActRankInfoCell::getRealName(c.given), c.shown) << c.given;
    // This name holds neither ":" nor "+", the two separators of an update, so it reaches the cell
    // in one piece. Only the server tag is taken out; the font markup is shown as ordinary text.
    guildwar("15+h:<font color='#ff0000'>[3区]红</font>+5");
    EXPECT_EQ(rows(), Strings{"<font color='#ff0000'>红</font> 5"});
}

TEST_F(ActivityMaps, TheRankWindowSlidesOutAndBackWithItsTabAndStrip) {
    guildwar("15+h:A+1");
    const auto d = laidOut<ActRankInfoDialog>();
    const auto body = d->getPanel(1);
    const auto tab = d->getButton(4);
    const auto strip = d->getPanel(5);
    // Kept to check that the slide moves the tab sideways only.
    const int y = static_cast<int>(tab->y());
    tab->onClick();
    // The slide out is still running after 80 ms and is over by 180 ms. The tab's picture and
    // place, the strip and m_bShow all wait for its end.
    ms(80);
    EXPECT_TRUE(d->m_bShow) << "nothing changes until the slide ends";
    EXPECT_FALSE(strip->visible());
    ms(100);
    EXPECT_EQ(body->x(), -body->width());
    EXPECT_EQ(tab->getImageURL(), "main_rTaskBtn");
    EXPECT_EQ(tab->x(), body->width());
    EXPECT_EQ(tab->y(), y);
    EXPECT_TRUE(strip->visible());
    EXPECT_FALSE(d->m_bShow);

    // On the way back the tab and the strip change at once, and only m_bShow waits for the body to
    // arrive.
    strip->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(tab->getImageURL(), "main_lTaskBtn");
    EXPECT_EQ(tab->x(), d->getPanel(2)->width() + 1);
    EXPECT_FALSE(strip->visible());
    EXPECT_FALSE(d->m_bShow);
    ms(180);
    EXPECT_EQ(body->x(), 0);
    EXPECT_TRUE(d->m_bShow);

    // A second tap during a slide goes by where the body is: it has left its place, so it comes
    // back, and the window still counts it in.
    tab->onClick();
    // 70 ms is short enough that the body is still moving at the second tap. The checks after the
    // next 70 ms would fail if the first slide ran on, since it would have ended and cleared
    // m_bShow.
    ms(70);
    tab->onClick();
    ms(70);
    EXPECT_TRUE(d->m_bShow);
    EXPECT_GT(body->x(), -body->width());
    ms(120);
    EXPECT_EQ(body->x(), 0);
    EXPECT_TRUE(d->m_bShow);
    EXPECT_EQ(tab->getImageURL(), "main_lTaskBtn");
    EXPECT_FALSE(strip->visible());
}

// ---- the side panels ----

TEST_F(ActivityMaps, TheContestCountsDownFromTheMainScreensFigure) {
    const auto p = laidOut<active_zhengfenginfo>();
    EXPECT_EQ(p->getLabel(2)->width(), 250);
    EXPECT_EQ(p->getLabel(2)->height(), 250);
    // A reply reads 20, seconds, count, style. 125 s is 02:05, and minutes are not turned into
    // hours, so 4500 s is 75:00. Negative seconds show as zero, and 1e20 is held at the largest
    // int: 2147483647 = 35791394 * 60 + 7. Without a style, as in "20+59", the labels of style 2
    // are shown.
    const struct {
        const char* reply;
        const char* now;
        const char* later;  // one second on
        bool style1;
        const char* count;
    } cases[] = {
        {"20+125+12+2", "02:05", "02:04", false, "12"},
        {"20+-3+7+1", "00:00", "00:00", true, "7"},
        {"20+4500+x+2", "75:00", "74:59", false, "x"},
        // The int's ends: nothing left at the lower, the most an int can hold at the upper.
        {"20+-2147483648+1+1", "00:00", "00:00", true, "1"},
        {"20+2147483647+1+1", "35791394:07", "35791394:06", true, "1"},
        {"20+1e20+1+1", "35791394:07", "35791394:06", true, "1"},
        {"20+59", "00:59", "00:58", false, ""},
    };
    for (const auto& c : cases) {
        hudtest::reply(c.reply);
        // Called by hand so the label holds the figure right after the reply, without waiting for
        // the panel's own once-a-second turn.
        p->Update();
        EXPECT_EQ(p->getLabel(7)->text(), c.now) << c.reply;
        seconds(1);
        p->Update();
        EXPECT_EQ(p->getLabel(7)->text(), c.later) << c.reply;
        // Style 1 shows labels 20 and 21, the other style 23 and 24. The count is written to label
        // 24 in both cases: "20+-3+7+1" puts "7" there although the label is hidden.
        EXPECT_EQ(p->getLabel(20)->visible(), c.style1) << c.reply;
        EXPECT_EQ(p->getLabel(21)->visible(), c.style1) << c.reply;
        EXPECT_EQ(p->getLabel(23)->visible(), !c.style1) << c.reply;
        EXPECT_EQ(p->getLabel(24)->visible(), !c.style1) << c.reply;
        EXPECT_EQ(p->getLabel(24)->text(), c.count) << c.reply;
    }
    // Hidden, a reply 20 is lost.
    p->setVisible(false);
    hudtest::reply("20+600+1+1");
    seconds(1.1);
    EXPECT_NE(p->getLabel(7)->text(), "10:00");
    // The empty text is what the last case, "20+59", left behind. Had the hidden panel taken the
    // reply, "1" would stand here.
    EXPECT_EQ(p->getLabel(24)->text(), "");
}

TEST_F(ActivityMaps, TheContestCountsFromSixtySecondsAfterTheClocksStartUntilItsFirstFigure) {
    // The panel's own timer counts once a second from 60 s at the clock's start.
    const auto p = laidOut<active_zhengfenginfo>();
    EXPECT_EQ(p->getLabel(7)->text(), "");
    seconds(2.5);
    // Shown at the timer's last turn, less than a second ago.
    const int now = static_cast<int>(rt::getTimer());
    const std::string early = p->getLabel(7)->text();
    // The label may be up to a second old, so two figures are right. At 2600 ms they are 60 - 2 =
    // 58 and, from the turn before, 60 - 1 = 59.
    EXPECT_TRUE(early == active_zhengfenginfo::timeText(60 - now / 1000) || early == active_zhengfenginfo::timeText(60 - (now - 1000) / 1000))
        << early << " at " << now;
    // More than 60 s have now passed since the clock's start, so the count has run out and must
    // stay at zero instead of going below it.
    seconds(61);
    EXPECT_EQ(p->getLabel(7)->text(), "00:00");
    EXPECT_TRUE(p->getLabel(20)->visible()) << "style 1 at the start";
}

TEST_F(ActivityMaps, TheContestsRewardsAreTheTimedRowsIdsAndAreBuiltAnew) {
    const auto p = laidOut<active_zhengfenginfo>();
    const Strings three{"5001x1@0", "5002x1@0", "5003x1@0"};
    EXPECT_EQ(cells(*p->getPanel(3)), three);
    const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(p->getPanel(3)->getChildAt(0));
    EXPECT_EQ(cell->getImageURL(), "main_item");
    // A second call must give the same three cells; if the old ones stayed there would be six.
    p->showinfo();
    EXPECT_EQ(cells(*p->getPanel(3)), three) << "the old cells removed first";

    // An empty award, or no row 4: no cells.
    mydb_gamecfg::mydb_time_activity_get(4).set("award", rt::Value(""));
    p->showinfo();
    EXPECT_TRUE(cells(*p->getPanel(3)).empty());
    // Here the row itself is replaced by null, where the step before only emptied its award.
    // showinfo reads the table anew at each call, so both changes take effect without reopening
    // the panel.
    mydb_gamecfg::mydb_time_activity_map->put(rt::Value(4), rt::Value(nullptr));
    p->showinfo();
    EXPECT_TRUE(cells(*p->getPanel(3)).empty());
}

// The sample world's timed table: the contest shows row 4's two rewards, not empty cells.
class ActivityMapsOfTheSample : public ActivityMaps {
public:
    // Reads the sample's table file instead of kTimed; the rest of the fixture's start is the
    // same.
    std::string timedTable() const override {
        return testsupport::hudKitSource("assets/tables/clientdb_time_activity_tbl.csv");
    }
};

TEST_F(ActivityMapsOfTheSample, TheContestShowsRowFoursRewards) {
    const auto p = laidOut<active_zhengfenginfo>();
    // Two ids give exactly two cells of count 1. An empty cell would appear as "0x0".
    EXPECT_EQ(cells(*p->getPanel(3)), (Strings{"41x1@0", "12x1@0"}));
}

TEST_F(ActivityMaps, TheCarnivalCountsMinutesRoundedUpWithinTheHour) {
    const auto p = laidOut<active_jianianhuainfo>();
    EXPECT_EQ(cells(*p->getPanel(5)), (Strings{"1001x2@0", "1002x1@96", "1003x5@192"}));
    const auto minutes = p->getLabel(14);
    // The reply carries minutes: 90 of them are 5400 s, and without the full hour 1800 s remain,
    // which is 30 minutes.
    p->OnScriptMsg({"1+90"});
    stage.frames(3);
    EXPECT_EQ(minutes->text(), "30分钟") << "5400 s: the hour dropped";
    // One minute is 60 s. After half a second 59.5 s are left, which rounds up to 01; after 60 s
    // more nothing is left and the text is 00.
    p->OnScriptMsg({"1+1"});
    seconds(0.5);
    EXPECT_EQ(minutes->text(), "01分钟");
    seconds(60);
    EXPECT_EQ(minutes->text(), "00分钟");
    seconds(1.5);
    EXPECT_EQ(minutes->text(), "00分钟") << "stopped, the last text left";
    EXPECT_EQ(p->m_residueTime, 0);

    // The remainder within the hour is rounded up to whole minutes: 61 s gives 02 and 3659 s
    // leaves 59 s, so 01. A full hour has no remainder and reads 00, just like 0 s.
    const struct {
        double seconds;
        const char* text;
    } times[] = {{59, "01分钟"}, {60, "01分钟"}, {61, "02分钟"}, {3600, "00分钟"}, {3659, "01分钟"}, {0, "00分钟"}};
    for (const auto& t : times) EXPECT_EQ(active_jianianhuainfo::formatTime(t.seconds), t.text) << t.seconds;

    // Other replies are ignored; a reply without minutes stops at its first step.
    minutes->setText("");
    p->OnScriptMsg({"2+90"});
    stage.frames(3);
    EXPECT_EQ(minutes->text(), "");
    p->OnScriptMsg({"1"});
    stage.frames(3);
    EXPECT_EQ(minutes->text(), "");
    EXPECT_FALSE(p->m_countDown.running());
}

TEST_F(ActivityMaps, TheCarnivalsRewardTextGivesItsCells) {
    // The text is split at "+" into cells 96 apart, and each cell at "#" into id and count. "#"
    // alone still takes a place, as 0x0, and "1002" without a count gets 0. An empty text is one
    // empty piece and so one cell, while a missing text gives none.
    const struct {
        const char* text;  // nullptr: no such text
        Strings cells;
    } cases[] = {{"", {"0x0@0"}}, {"1001#3+#+1002", {"1001x3@0", "0x0@96", "1002x0@192"}}, {nullptr, {}}};
    for (const auto& c : cases) {
        std::string source = "{\"ybjnhinfo\": {\"0\": \"说明\"";
        if (c.text) source += std::string(", \"1\": \"") + c.text + "\"";
        source += "}}";
        installTexts(source);
        const auto p = laidOut<active_jianianhuainfo>();
        EXPECT_EQ(cells(*p->getPanel(5)), c.cells) << (c.text ? c.text : "(none)");
        // The panel has to go before the next case, so that the next one is built from the newly
        // installed texts.
        p->Close();
    }
}

TEST_F(ActivityMaps, TheTreasureStyleWaitsForItsPanelOrAppliesAtOnce) {
    // -1 means that no style is waiting. A reply that finds no panel is kept here, and the panel
    // takes it when it opens and sets the field back to -1.
    EXPECT_EQ(hud->DuoBao_info, -1);
    hudtest::reply("201+2");
    EXPECT_EQ(hud->DuoBao_info, 2);
    EXPECT_FALSE(active_duobaoinfo::instance());
    const auto p = laidOut<active_duobaoinfo>();
    EXPECT_EQ(p->getPanel(15)->getImageURL(), "tarinfo_type2_str");
    EXPECT_EQ(hud->DuoBao_info, -1);
    // The order matters: 4 comes after 1 and the picture still reads type1, x comes after 3 and it
    // still reads type3. With the panel open nothing is left waiting in DuoBao_info.
    const struct {
        const char* reply;
        const char* image;
    } cases[] = {{"201+1", "tarinfo_type1_str"}, {"201+4", "tarinfo_type1_str"}, {"201+3", "tarinfo_type3_str"}, {"201+x", "tarinfo_type3_str"}};
    for (const auto& c : cases) {
        hudtest::reply(c.reply);
        EXPECT_EQ(p->getPanel(15)->getImageURL(), c.image) << c.reply;
        EXPECT_EQ(hud->DuoBao_info, -1) << c.reply;
    }
}

TEST_F(ActivityMaps, EachPanelFoldsByItsBodysPlaceAndUnfoldsByItsStrip) {
    // Holds the opener, the numbers of the fold button and the strip, the button's x while
    // unfolded, and its pictures for the folded and unfolded state. The openers capture nothing,
    // so they fit a plain function pointer and get the fixture as an argument.
    struct Case {
        std::shared_ptr<component::K3Dialog> (*open)(ActivityMaps&);
        int fold, strip, foldInX;
        const char* out;
        const char* in;
    };
    const Case cases[] = {
        {[](ActivityMaps& t) -> std::shared_ptr<component::K3Dialog> { return t.laidOut<active_duobaoinfo>(); }, 4, 6, 216,
         "tarinfo_rBtn", "tarinfo_lBtn"},
        {[](ActivityMaps& t) -> std::shared_ptr<component::K3Dialog> { return t.laidOut<active_zhengfenginfo>(); }, 5, 8, 216,
         "tarinfo_rBtn", "tarinfo_lBtn"},
        {[](ActivityMaps& t) -> std::shared_ptr<component::K3Dialog> { return t.laidOut<active_jianianhuainfo>(); }, 4, 6, 224,
         "main_rbtn2", "main_lbtn2"},
    };
    for (const auto& c : cases) {
        const auto p = c.open(*this);
        const auto body = p->getPanel(1);
        const auto fold = p->getButton(c.fold);
        const auto strip = p->getPanel(c.strip);
        SCOPED_TRACE(p->DialogName());
        EXPECT_EQ(fold->x(), c.foldInX);
        // Unlike the rank window's tab, this button changes its picture and shows the strip as
        // soon as it is pressed.
        fold->onClick();
        EXPECT_EQ(fold->getImageURL(), c.out);
        EXPECT_TRUE(strip->visible());
        // The body arrives first: after 110 ms it is fully out at -274 while the button is still
        // short of 274, which it reaches within the next 60 ms.
        ms(110);
        EXPECT_EQ(body->x(), -274);
        EXPECT_LT(fold->x(), 274);
        ms(60);
        EXPECT_EQ(fold->x(), 274);
        strip->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        EXPECT_EQ(fold->getImageURL(), c.in);
        EXPECT_FALSE(strip->visible());
        ms(170);
        EXPECT_EQ(body->x(), 0);
        EXPECT_EQ(fold->x(), c.foldInX);
        // A tap during the slide decides by where the body is.
        fold->onClick();
        // 30 ms leave the body between its two places, so its x is no longer 0 and the second tap
        // unfolds.
        ms(30);
        fold->onClick();
        EXPECT_EQ(fold->getImageURL(), c.in) << "the body already left its place: it comes back";
        ms(170);
        EXPECT_EQ(body->x(), 0);
        p->Close();
    }
}

TEST_F(ActivityMaps, TheBackButtonsLeaveForTheirTargets) {
    struct Case {
        std::shared_ptr<component::K3Dialog> (*open)(ActivityMaps&);
        int back;
        const char* target;
    };
    const Case cases[] = {
        {[](ActivityMaps& t) -> std::shared_ptr<component::K3Dialog> { return t.laidOut<active_duobaoinfo>(); }, 3, "1001~50~35~"},
        {[](ActivityMaps& t) -> std::shared_ptr<component::K3Dialog> { return t.laidOut<active_zhengfenginfo>(); }, 4, "101~40~30~"},
        {[](ActivityMaps& t) -> std::shared_ptr<component::K3Dialog> { return t.laidOut<active_jianianhuainfo>(); }, 3, "1003~43~51~"},
    };
    for (const auto& c : cases) {
        const auto p = c.open(*this);
        const std::string name = p->DialogName();
        // Hidden on purpose, so that finding it visible after the click proves that the map's row
        // was applied again.
        hud->getPanel(ui::control::kTaskPanel)->setVisible(false);
        // Drops the travel call of the case before; otherwise travels() would return more than
        // this panel's own target.
        testsupport::forgetScriptCalls();
        p->getButton(c.back)->onClick();
        EXPECT_EQ(travels(), Strings{c.target}) << name;
        // The shared pointer keeps the closed panel alive, so it can still be asked here, while
        // instance() no longer returns it.
        EXPECT_TRUE(p->closed()) << name;
        EXPECT_TRUE(hud->getPanel(ui::control::kTaskPanel)->visible()) << name << ": the map's row applied again";
    }
    EXPECT_FALSE(active_duobaoinfo::instance());
    EXPECT_FALSE(active_zhengfenginfo::instance());
    EXPECT_FALSE(active_jianianhuainfo::instance());
    // Longer than one turn of the contest's once-a-second timer.
    seconds(1.5);
    EXPECT_FALSE(active_zhengfenginfo::instance()) << "the contest's timer went with it";
}

// ---- the main screen's opening ----

TEST_F(ActivityMaps, TheMapRowOpensThePanelsASecondLaterWhileItStillAsksForThem) {
    hud->special_mapUI_Fun(mapRow({"param3", "param4", "param5"}));
    // 900 ms is still short of the second, and the 200 ms after it go past.
    ms(900);
    EXPECT_FALSE(active_duobaoinfo::instance());
    ms(200);
    ASSERT_TRUE(active_duobaoinfo::instance());
    ASSERT_TRUE(active_zhengfenginfo::instance());
    ASSERT_TRUE(active_jianianhuainfo::instance());
    EXPECT_TRUE(active_jianianhuainfo::instance()->visible());
    // Of the three panels only the carnival sends a call on opening, and it sends it once.
    EXPECT_EQ(calls(), Strings{"yuanbaojianianhua_time(active_jianianhuainfo`1)"});
    // The carnival's answer comes on its route.
    ui::lua::LuaScript::script("opendialog`active_jianianhuainfo`1+90");
    stage.frames(3);
    EXPECT_EQ(active_jianianhuainfo::instance()->getLabel(14)->text(), "30分钟");

    // A row without the panels closes them; one applied and left within the second opens none.
    hud->special_mapUI_Fun(mapRow({"param9"}));
    // No frame is drawn between the new row and these checks: closing happens at once, only
    // opening is delayed.
    EXPECT_FALSE(active_duobaoinfo::instance());
    EXPECT_FALSE(active_zhengfenginfo::instance());
    EXPECT_FALSE(active_jianianhuainfo::instance());
    testsupport::forgetScriptCalls();
    hud->special_mapUI_Fun(mapRow({"param3", "param4", "param5"}));
    ms(500);
    hud->special_mapUI_Fun(mapRow({"param9"}));
    // Runs to 2 s after the first row, well past its opening time. The empty call list below shows
    // that the carnival was not even opened for a moment, as it would have asked for its time.
    ms(1500);
    EXPECT_FALSE(active_duobaoinfo::instance());
    EXPECT_FALSE(active_zhengfenginfo::instance());
    EXPECT_FALSE(active_jianianhuainfo::instance());
    EXPECT_TRUE(calls().empty());

    // Without a row every panel and the rank window close.
    hud->special_mapUI_Fun(mapRow({"param4"}));
    guildwar("16+1+1+A,1");
    ms(1100);
    ASSERT_TRUE(active_zhengfenginfo::instance());
    // A null row closes the rank window too, though that window was opened by a server update and
    // not by a row.
    hud->special_mapUI_Fun(rt::Value(nullptr));
    EXPECT_FALSE(active_zhengfenginfo::instance());
    EXPECT_FALSE(ActRankInfoDialog::instance());
}

TEST_F(ActivityMaps, TheWindowsAsDrawn) {
    guildwar("15+h:[1区]张三+1200:李四+980:王五+860");
    laidOut<ActRankInfoDialog>();
    ms(300);  // the list lays its rows out
    EXPECT_TRUE(stage.matchesReference("actmaps_rank_plain"));
    // Each window is closed before the next is drawn, so every reference picture holds one window
    // only.
    ActRankInfoDialog::getme()->Close();
    guildwar("16+3+2500+张三,1200+李四,980");
    laidOut<ActRankInfoDialog>();
    ms(300);
    EXPECT_TRUE(stage.matchesReference("actmaps_rank_own"));
    ActRankInfoDialog::getme()->Close();

    // Sent before the panel exists, so the picture also depends on the style having been kept for
    // it.
    hudtest::reply("201+2");
    laidOut<active_duobaoinfo>();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("actmaps_treasure"));
    active_duobaoinfo::getme()->Close();

    const auto contest = laidOut<active_zhengfenginfo>();
    // The contest must already be visible, because a reply 20 is lost while it is hidden. Update
    // then writes the figure before the few frames are drawn.
    hudtest::reply("20+125+12+2");
    contest->Update();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("actmaps_contest"));
    contest->Close();

    const auto carnival = laidOut<active_jianianhuainfo>();
    carnival->OnScriptMsg({"1+90"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("actmaps_carnival"));
    carnival->fold();
    // Longer than the 170 ms within which the folding test sees both body and button arrive, so
    // the picture shows the panel at rest.
    ms(300);
    EXPECT_TRUE(stage.matchesReference("actmaps_carnival_folded"));
}

}  // namespace
