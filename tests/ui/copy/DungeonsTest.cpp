// The solo dungeons on the shell's headless stage with the kit's layouts and texts: the dungeons
// window's tabs, replies, entry items, run length, awards and entering; the in-dungeon panel driven
// by the main screen's replies (count-down, kills, awards, the end of the run, the pulse, claims
// and leaving for every dungeon type, the slide); the daily dungeon window and its script entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "StructDefines/stItem.h"
#include "ascript/parser/Script.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/native/BitmapData.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/copy/Dailydecision.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/expFbDialog.h"
#include "ui/item/itembox.h"
#include "ui/login/NewselectserverDialog.h"

namespace {

using ui::copy::Dailydecision;
using ui::copy::expFbDialog;
using ui::copy::FBInfoDialog;
using Strings = std::vector<std::string>;

// Items the tests refer to by id: 3, 4 and 1002 appear as awards, and 64 is the entry item whose
// count in the bag carry() sets.
const char* kItems =
    "id,name,type,job,sex,icon\n"
    "3,小红药,1,0,0,1\n"
    "4,小红药包,1,0,0,2\n"
    "64,挑战令,1,0,0,3\n"
    "1002,经验丹,1,0,0,4\n";

// Entries are joined by '-', with the item in id and its count in co. The text holds no '+', so it
// can stand as one field of a '+'-separated reply.
const std::string kThreeAwards = "<i id='3' co='5'/>-<i id='4' co='1'/>-<i id='1002' co='2'/>";

// Fixture for the three windows. A test opens one through laidOut(), window() or panel(), feeds it
// replies or clicks, and compares labels, cells and the recorded script calls. calls() returns
// what has gathered since the last forgetScriptCalls(), so tests clear the record just before the
// step they check.
class Dungeons : public shelltest::Shell {
protected:
    // The layouts and the map table are put into dir before the game starts, and hud is taken
    // after the start. The script calls are dropped last, so nothing sent during the start shows
    // up in a test's first calls().
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_copy", "ui_bigpic", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"fbexpdialog", "fbInfo", "dailysure"}) testsupport::installKitLayout(dir, layout);
        shelltest::loadTable(dir, "clientdb_mapui_config", testsupport::hudKitSource("assets/tables/clientdb_mapui_config.csv"));
        startGameWithItems(kItems);
        // A server selection window left by the start is closed, so the tests begin with the main
        // screen alone.
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"dungeons.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        hud = ui::control::getme();
        testsupport::forgetScriptCalls();
    }
    // Closes the question and whichever windows a test left open; instance() is null for those
    // already closed. Item 64 is taken out of the bag, which is reached through static functions
    // and not through the fixture, before the shell goes down.
    void TearDown() override {
        ui::alertdialogmanager::close();
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{expFbDialog::instance(), FBInfoDialog::instance(),
                                                                               Dailydecision::instance()})
            if (d) d->Close();
        carry(0);
        Shell::TearDown();
    }

    // Gets the window through getme() and draws up to 50 frames until nComplete says its layout is
    // there. A window still incomplete after that is returned as it is, without a failure here, so
    // the test's own checks would be the first to show it.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
        return d;
    }
    // The dungeons window shown directly, without the main screen's button. The two frames give
    // the stage timers one pass before the test looks at it.
    std::shared_ptr<expFbDialog> window() {
        auto d = laidOut<expFbDialog>();
        d->setVisible(true);
        stage.frames(2);
        return d;
    }
    // The panel as the instance map's row shows it.
    std::shared_ptr<FBInfoDialog> panel() {
        // The main screen opens the panel from row 0 of the map table. laidOut() then waits on
        // that instance, or on a new one if an earlier panel was closed, so a test can call
        // panel() again after leaving.
        hud->special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(0));
        auto p = laidOut<FBInfoDialog>();
        stage.frames(2);
        return p;
    }
    // Goes to the main screen, which passes the message on to the panel. Tests of the dungeons
    // window call its own OnScriptMsg instead.
    void reply(const std::string& text) { hud->OnScriptMsg({text}); }
    // Sets the number of item 64 held to exactly n. The old stack is removed first, so carry(5)
    // followed by carry(4) leaves 4 and not 9, and carry(0) leaves none. The item's 64-bit key is
    // also 64 each time, so removing and adding name the same stack.
    static void carry(int n) {
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = 64;
        auto key = std::make_shared<rt::ByteArray>();
        key->writeInt64(64);
        item->setI64ItemID(key);
        item->setCount(n);
        ui::bag::delItem(item);
        if (n > 0) ui::bag::addItem(item);
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    // The cells of a strip: base id, x, and the scale.
    static Strings cells(const std::shared_ptr<component::K3Panel>& strip) {
        Strings out;
        for (int i = 0; strip && i < strip->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(strip->getChildAt(i))) {
                char scale[16];
                std::snprintf(scale, sizeof scale, "%.4f", c->scaleX());
                out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())) + "x" + scale +
                              (c->isShowOpera ? " opera" : ""));
            }
        return out;
    }
    // The cover object may exist without being on screen, so it must also be a child of the main
    // screen to count as up.
    bool coverUp() const { return hud->_coverCanvas && hud->_coverCanvas->parent() == hud.get(); }
    // Ten frames of 100 ms make one second: 2.5 s is 25 frames. This is stage time, so no real
    // waiting is involved.
    void seconds(double s) { stage.frames(static_cast<int>(s * 10), 100); }
    // The stage's picture against its reference (tests/starling/golden/<name>.png; written with
    // VOMIRA_UPDATE_GOLDEN=1), drawn even when the idle shell would skip a frame. A drawing of the
    // stage can come out empty on the software renderer: the first one with pixels counts.
    ::testing::AssertionResult shot(const std::string& name) {
        std::shared_ptr<starling::native::BitmapData> picture;
        for (int i = 0; i < 50; ++i) {
            // Set again on each try, because the frame drawn at the end of a failed try may bring
            // the idle mode back.
            s.noOperationMode = false;
            picture = stage.screenshot();
            const auto& px = picture->rgba();
            size_t lit = 0;
            // Counts the pixels whose red, green or blue is not zero; alpha is left out.
            for (size_t k = 0; k < px.size(); k += 4) lit += (px[k] | px[k + 1] | px[k + 2]) != 0;
            // px holds four bytes per pixel, so size / 40 is a tenth of the pixels. A 100 by 100
            // picture has 40000 bytes and needs more than 1000 lit pixels. If no try gets there,
            // the last picture is compared all the same.
            if (lit > px.size() / 40) break;
            stage.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Without the variable the path starts at the working directory, so the test must then run
        // from the source root to find its references.
        const char* src = std::getenv("VOMIRA_SOURCE_DIR");
        const std::string path = std::string(src ? src : ".") + "/tests/starling/golden/" + name + ".png";
        const char* update = std::getenv("VOMIRA_UPDATE_GOLDEN");
        // In update mode the picture becomes the new reference and nothing is compared; the result
        // tells whether the file was written.
        if (update && std::string(update) == "1") return ::testing::AssertionResult(testsupport::HeadlessStage::savePng(*picture, path));
        const auto reference = testsupport::HeadlessStage::loadPng(path);
        if (!reference) return ::testing::AssertionFailure() << "no reference image " << path;
        const auto same = testsupport::HeadlessStage::sameImage(*picture, *reference, 2);
        // The differing picture is kept in the working directory under the test's name, to be
        // looked at beside the reference.
        if (!same) testsupport::HeadlessStage::savePng(*picture, name + ".actual.png");
        return same;
    }
    // One pass of the stage timer service (every second frame).
    void turn() { stage.frames(2); }

    // The main screen. It receives the replies and holds the state shared by the windows:
    // Cur_CopyType, isCopy and the cover.
    std::shared_ptr<ui::control> hud;
};

// ---- the dungeons window ----

TEST_F(Dungeons, TheDungeonButtonOpensTheWindowBehindTheCoverOnTheFirstTabWithTwoOpenCalls) {
    rt::Event e("triggered");
    // Goes through the button's handler and not getme(), because the cover and the open calls
    // checked below belong to this way in.
    hud->onCopy(e);
    const auto d = laidOut<expFbDialog>();
    stage.frames(2);
    EXPECT_TRUE(coverUp());
    EXPECT_TRUE(d->visible());
    EXPECT_TRUE(d->needSpaceClose);
    EXPECT_EQ(calls(), (Strings{"jingyanfuben_mianbandakai(expFbDialog`1,1)", "jingyanfuben_mianbandakai(expFbDialog`1)"}));
    EXPECT_EQ(d->uitype, 1);
    for (int id : expFbDialog::kTabButtons) EXPECT_EQ(d->getButton(id)->isSelected(), id == 78) << id;
    EXPECT_FALSE(d->getPanel(95)->touchable());
    // Closing hides the cover; the next opener builds a new window on the first tab again.
    d->chooseTab(3);
    d->onClose();
    EXPECT_FALSE(expFbDialog::instance());
    EXPECT_FALSE(coverUp());
    // Tab 3 was chosen before closing, so a type kept from the old window would show here as 3.
    EXPECT_EQ(window()->uitype, 1);
}

TEST_F(Dungeons, EachTabSendsItsOpenCallAndEnterEntersTheChosenDungeon) {
    // Each row is one tab: its button, the call it sends, the server's reply, the type then set,
    // the enter call and the copy type. Buttons 78 and 91 both get reply number 1 but must end as
    // types 1 and 5, so the chosen tab decides between them, not the reply.
    const struct {
        int button;
        const char* open;
        const char* reply;
        int uitype;
        const char* enter;
        int copyType;
    } tabs[] = {
        {78, "jingyanfuben_mianbandakai(expFbDialog`1,1)", "1+0/3+", 1, "jingyanfuben_jinru(1)", 31},
        {79, "shengjiafuben_mianbandakai(expFbDialog`2)", "2+0/3+", 2, "shengjiafuben_jinru()", 32},
        {80, "chongxingfuben_mianbandakai(expFbDialog`3)", "3+0/3+", 3, "chongxingfuben_jinru()", 33},
        {81, "qianghuafuben_mianbandakai(expFbDialog`4)", "4+0/3+", 4, "qianghuafuben_jinru()", 34},
        {91, "jingyanfuben_mianbandakai(expFbDialog`1,2)", "1+0/3+", 5, "jingyanfuben_jinru(2)", 35},
    };
    const auto d = window();
    for (const auto& t : tabs) {
        testsupport::forgetScriptCalls();
        d->getButton(t.button)->onClick();
        EXPECT_EQ(calls(), Strings{t.open});
        for (int id : expFbDialog::kTabButtons) EXPECT_EQ(d->getButton(id)->isSelected(), id == t.button) << t.button;
        d->OnScriptMsg({t.reply});
        EXPECT_EQ(d->uitype, t.uitype) << t.reply;
        testsupport::forgetScriptCalls();
        d->enterBtn->onClick();
        EXPECT_EQ(calls(), Strings{t.enter});
        EXPECT_EQ(hud->Cur_CopyType, t.copyType);
    }
    EXPECT_TRUE(expFbDialog::instance()) << "entering leaves the window to its close button";

    // A late reply 1 keeps the level tab: Enter enters the level dungeon.
    d->getButton(79)->onClick();
    d->OnScriptMsg({"1+1/3+"});
    EXPECT_EQ(d->uitype, 2);
    testsupport::forgetScriptCalls();
    d->onEnterFB();
    EXPECT_EQ(calls(), Strings{"shengjiafuben_jinru()"});
    // Other reply numbers change nothing; an unknown tab enters nothing and keeps the type.
    d->OnScriptMsg({"5+9/9+"});
    d->OnScriptMsg({"x"});
    EXPECT_EQ(d->uitype, 2);
    d->uitype = 9;
    testsupport::forgetScriptCalls();
    d->onEnterFB();
    EXPECT_TRUE(calls().empty());
    // 32 was set by the level tab's enter just above, so an unknown tab that wrote a type of its
    // own would be noticed here.
    EXPECT_EQ(hud->Cur_CopyType, 32);
}

TEST_F(Dungeons, TheEntriesLeftItemsHeldAndRunLengthAsTheRepliesAndDescriptionsGiveThem) {
    const auto d = window();
    // Entries: allowed minus used, red at 0 or fewer; a field without two parts keeps the label.
    const struct {
        // Written as used/allowed, so "1/3" leaves 2.
        const char* count;
        const char* shown;
    } entries[] = {{"3/3", "<font color=\"#ff3300\">0</font>"},
                   {"1/3", "<font color=\"#ffffcc\">2</font>"},
                   {"5/3", "<font color=\"#ff3300\">-2</font>"},
                   {"7", "<font color=\"#ff3300\">-2</font>"},
                   {"1/2/3", "<font color=\"#ff3300\">-2</font>"},
                   {"-2147483648/2147483647", "<font color=\"#ffffcc\">4294967295</font>"}};
    // The rows share one label and depend on their order: "5/3" leaves -2, which "7" and "1/2/3"
    // must then keep. In the last row 2147483647 minus -2147483648 is 4294967295, beyond a signed
    // 32-bit number, so the difference has to be taken in a wider type.
    for (const auto& e : entries) {
        d->setshowInfo(e.count, "", "", 0);
        EXPECT_EQ(d->countLab->text(), e.shown) << e.count;
    }

    // Entry items needed against item 64 held, and the run length in minutes.
    d->fbinfo = {"a#b#5#450", "a#b#0#600", "a#b#5", "a#b#5#x"};
    // An fbinfo entry is split at '#': the third part is the number of items needed and the fourth
    // the run length in seconds, so 450 reads as 7.5 minutes and 600 as 10. The last argument of
    // setshowInfo picks the entry.
    const auto items = d->getLabel(38);
    const auto length = d->getLabel(37);
    // Exactly as many as needed is enough; one fewer, below, turns the needed number red.
    carry(5);
    d->setshowInfo("0/1", "", "", 0);
    EXPECT_EQ(items->text(), "<font color=\"#ffffcc\">5</font>（拥有5个）");
    EXPECT_EQ(length->text(), "7.5分钟");
    carry(4);
    d->setshowInfo("0/1", "", "", 0);
    EXPECT_EQ(items->text(), "<font color=\"#ff3300\">5</font>（拥有4个）");
    d->setshowInfo("0/1", "", "", 1);
    EXPECT_EQ(items->text(), "<font color=\"#ff3300\">5</font>（拥有4个）") << "none needed: kept";
    EXPECT_EQ(length->text(), "10分钟");
    // Entry 2 has three parts, while 7 and -1 lie outside the list; all must leave the labels of
    // the call before.
    for (int index : {2, 7, -1}) {
        d->setshowInfo("0/1", "", "", index);
        EXPECT_EQ(length->text(), "10分钟") << "an entry without four fields keeps both labels: " << index;
    }
    // Entry 3 has its four parts, but "x" is no number and is read as 0 seconds, so the label does
    // change.
    d->setshowInfo("0/1", "", "", 3);
    EXPECT_EQ(length->text(), "0分钟");

    // The kit's descriptions, through a reply: the level dungeon needs none and runs 450 s.
    d->fbinfo = rt::split(starling::utils::BdfManager::globalText("copy", 5), "+");
    // The fields are the reply number, used/allowed, the awards and the index into fbinfo.
    d->OnScriptMsg({"2+1/2+" + kThreeAwards + "+0"});
    EXPECT_EQ(length->text(), "7.5分钟");
    EXPECT_EQ(d->countLab->text(), "<font color=\"#ffffcc\">1</font>");
}

TEST_F(Dungeons, TheAwardStripPlacesItsCellsAndCentresInItsParent) {
    const auto d = window();
    const auto strip = d->getPanel(94);
    const double parentWidth = strip->parent()->width();
    d->OnScriptMsg({"1+0/3+" + kThreeAwards + "+1"});
    // Cells stand 108 apart and one is 83 wide, so three of them end at 216 + 83 = 299, the width
    // checked next.
    EXPECT_EQ(cells(strip), (Strings{"3@0x1.0000", "4@108x1.0000", "1002@216x1.0000"}));
    EXPECT_EQ(strip->width(), 299);
    // The tolerance of half a pixel lets the strip sit on a whole pixel when the exact centre does
    // not.
    EXPECT_NEAR(strip->x(), (parentWidth - 299) * 0.5, 0.5) << "centred";
    const auto first = std::dynamic_pointer_cast<ui::item::itembox>(strip->getChildAt(0));
    EXPECT_EQ(first->getCount(), 5);
    // An empty field is one empty cell; a missing field leaves no cell; a malformed entry an empty cell.
    d->OnScriptMsg({"1+0/3++1"});
    EXPECT_EQ(cells(strip), Strings{"0@0x1.0000"});
    EXPECT_EQ(strip->width(), 83);
    d->OnScriptMsg({"1+0/3"});
    EXPECT_TRUE(cells(strip).empty());
    d->OnScriptMsg({"1+0/3+<i id='3' co='5'-<broken"});
    // The '-' is looked for before the entries are read, so the broken text is two entries and
    // gives two cells.
    EXPECT_EQ(cells(strip).size(), 2u);
}

// ---- the in-dungeon panel ----

TEST_F(Dungeons, TheMainScreensFirstReplyShowsKillsCountDownAwardsAndRecordsTheType) {
    const auto p = panel();
    EXPECT_TRUE(hud->isCopy);
    EXPECT_TRUE(p->visible());
    EXPECT_TRUE(p->getPanel(15)->visible());
    EXPECT_FALSE(p->getPanel(25)->visible());
    // The fields are the reply number, the dungeon's code, the seconds left, the monsters left,
    // their total and the awards. The label shows total minus left: 20 - 12 gives (8/20).
    reply("1+jyfb1+600+12+20+" + kThreeAwards);
    EXPECT_EQ(p->getLabel(8)->text(), "(8/20)");
    EXPECT_EQ(hud->Cur_CopyType, 31);
    // The clock's text is written by the count-down's own turn, not by the reply, so one timer
    // pass is needed before reading it.
    turn();
    EXPECT_EQ(p->getLabel(14)->text(), "00:10:00");
    EXPECT_EQ(cells(p->getPanel(11)), (Strings{"3@0x0.7229", "4@70x0.7229", "1002@140x0.7229"}));
    // Five fields leave the awards; the count-down restarts from the new time.
    reply("1+jyfb2+3725+0+20");
    turn();
    EXPECT_EQ(p->getLabel(8)->text(), "(20/20)");
    EXPECT_EQ(p->getLabel(14)->text(), "01:02:05");
    EXPECT_EQ(cells(p->getPanel(11)).size(), 3u);
    EXPECT_EQ(hud->Cur_CopyType, 35);
    // Half a second past the second tick keeps the check away from the moment the text changes:
    // 3725 s less 2 is 01:02:03.
    seconds(2.5);
    EXPECT_EQ(p->getLabel(14)->text(), "01:02:03");
    // An unknown code keeps the type; counts far apart do not overflow.
    reply("1+zzz+60+-2147483648+2147483647");
    EXPECT_EQ(hud->Cur_CopyType, 35);
    EXPECT_EQ(p->getLabel(8)->text(), "(4294967295/2147483647)");
}

TEST_F(Dungeons, TheCountDownStopsAtZeroOrOnATimeThatIsNoNumberKeepingItsText) {
    const auto p = panel();
    p->setInfo(2, "(0/1)");
    turn();
    EXPECT_EQ(p->getLabel(14)->text(), "00:00:02");
    EXPECT_TRUE(p->countingDown());
    seconds(2.5);
    // On reaching zero the count-down stops without writing 00:00:00.
    EXPECT_EQ(p->getLabel(14)->text(), "00:00:01") << "the last text stays";
    EXPECT_FALSE(p->countingDown());
    EXPECT_EQ(p->m_residueTime, 0);
    reply("1+jyfb1+abc+1+2");
    turn();
    EXPECT_FALSE(p->countingDown()) << "stopped on its first turn";
    EXPECT_EQ(p->getLabel(14)->text(), "00:00:01");
    // 2^53 is 9007199254740992 seconds. Divided by 3600 that is 2501999792983 hours with 2192
    // seconds over, or 36 minutes and 32 seconds. The cap must come before any change to a whole
    // number, since 1e300 fits none.
    p->setInfo(1e300, "x");
    turn();
    EXPECT_EQ(p->getLabel(14)->text(), "2501999792983:36:32") << "capped at 2^53 s";
    // Reply 1 without the panel builds it from row 0 (the instance layout).
    p->Close();
    reply("1+jyfb1+30+1+2");
    ASSERT_TRUE(FBInfoDialog::instance());
}

TEST_F(Dungeons, AWonRunShowsTheClaimsWithThePulseAndTheClaimAnswerTheLeavePanel) {
    const auto p = panel();
    // The code sets the dungeon type, which picks the claim and leave calls expected further down.
    reply("1+syfb+600+12+20");
    // Reply 2 ends the run as won. Its last field becomes the price on label 24; the three before
    // it are fillers for what is checked here.
    reply("2+a+b+c+30");
    EXPECT_FALSE(p->getPanel(15)->visible());
    EXPECT_TRUE(p->getPanel(17)->visible());
    EXPECT_TRUE(p->getPanel(25)->visible());
    EXPECT_FALSE(p->getPanel(26)->visible());
    EXPECT_EQ(p->getLabel(24)->text(), "30元宝");
    EXPECT_FALSE(p->countingDown());
    EXPECT_TRUE(p->pulsing());
    // The pulse: up by 0.03 to 1.02, one turn still at each end, then down.
    std::vector<double> seen;
    // The value is noted before the turn that draws it, so seen[i] is what turn i shows. From 0,
    // 34 steps of 0.03 reach 1.02, which is drawn as 1; the value then holds for one turn and
    // falls.
    for (int i = 0; i < 38; ++i) {
        seen.push_back(p->m_nAlpha);
        turn();
        EXPECT_NEAR(p->getPanel(20)->alpha(), std::min(1.0, seen.back()), 1e-9) << "drawn at the value, at most 1";
    }
    const std::vector<std::pair<size_t, double>> expected{{0, 0}, {1, 0.03}, {33, 0.99}, {34, 1.02}, {35, 1.02}, {36, 0.99}, {37, 0.96}};
    for (const auto& [i, a] : expected) EXPECT_NEAR(seen[i], a, 1e-9) << i;
    // One claim until its answer, of either multiple.
    testsupport::forgetScriptCalls();
    p->getButton(22)->onClick();
    p->getButton(22)->onClick();
    p->getButton(21)->onClick();
    // Three clicks on two buttons give one call, the first one's, because the claim is still
    // waiting for its answer.
    EXPECT_EQ(calls(), (Strings{"shengjifuben_tongguanjianglilingqu(2,FBInfoDialog`3)"}));
    p->OnScriptMsg({"6"});
    EXPECT_TRUE(p->getPanel(17)->visible()) << "not an answer of the claim";
    p->OnScriptMsg({"3+ok"});
    EXPECT_FALSE(p->getPanel(17)->visible());
    EXPECT_TRUE(p->getPanel(26)->visible());
    EXPECT_FALSE(p->pulsing());
    testsupport::forgetScriptCalls();
    p->getButton(23)->onClick();
    EXPECT_EQ(calls(), Strings{"shengjiafuben_likaifuben()"});
    EXPECT_FALSE(FBInfoDialog::instance());
    EXPECT_FALSE(hud->isCopy);
}

TEST_F(Dungeons, EveryDungeonTypeClaimsAndLeavesByItsOwnCalls) {
    // Goes into the claim calls of type 1 as their first argument; the other types do not send it.
    ui::control::DailyCopyID = 5;
    // Types 31 and 35 use the same calls and differ in the last argument, 1 or 2. Type 2 sends the
    // same call for both multiples. Type 32 claims with shengjifuben and leaves with
    // shengjiafuben, and the texts are compared letter by letter. Type 7 stands for an unknown
    // one: nothing is sent, yet the panel must still close.
    const struct {
        int type;
        const char* normal;
        const char* twice;
        const char* leave;
    } kinds[] = {
        {1, "richangfuben_tongguanjianglilingqu(5,1,FBInfoDialog`1)", "richangfuben_tongguanjianglilingqu(5,2,FBInfoDialog`1)", "richangfuben_likaifuben()"},
        {2, "wujingchiyan_tongguanjianglilingqu()", "wujingchiyan_tongguanjianglilingqu()", "wujingchiyan_likaifuben()"},
        {31, "jingyanfuben_tongguanjianglilingqu(1,FBInfoDialog`2,1)", "jingyanfuben_tongguanjianglilingqu(2,FBInfoDialog`2,1)", "jingyanfuben_likaifuben()"},
        {32, "shengjifuben_tongguanjianglilingqu(1,FBInfoDialog`3)", "shengjifuben_tongguanjianglilingqu(2,FBInfoDialog`3)", "shengjiafuben_likaifuben()"},
        {33, "chongxingfuben_tongguanjianglilingqu(1,FBInfoDialog`4)", "chongxingfuben_tongguanjianglilingqu(2,FBInfoDialog`4)", "chongxingfuben_likaifuben()"},
        {34, "qianghuafuben_tongguanjianglilingqu(1,FBInfoDialog`5)", "qianghuafuben_tongguanjianglilingqu(2,FBInfoDialog`5)", "qianghuafuben_likaifuben()"},
        {35, "jingyanfuben_tongguanjianglilingqu(1,FBInfoDialog`2,2)", "jingyanfuben_tongguanjianglilingqu(2,FBInfoDialog`2,2)", "jingyanfuben_likaifuben()"},
        {7, nullptr, nullptr, nullptr},
    };
    for (const auto& k : kinds) {
        // Leaving closes the panel, so each round needs a new one. The type is then set by hand,
        // in place of a first reply.
        const auto p = panel();
        hud->Cur_CopyType = k.type;
        p->setOverMsg(true, 10);
        testsupport::forgetScriptCalls();
        // The normal claim, answered (not yet taken), then the double one.
        p->getButton(21)->onClick();
        // This answer frees the claim buttons but leaves the claims open. Without it the double
        // claim below would be held back and its call would be missing.
        p->OnScriptMsg({"6"});
        p->getButton(22)->onClick();
        p->OnScriptMsg({"1"});
        p->getButton(23)->onClick();
        const Strings expected = k.normal ? Strings{k.normal, k.twice, k.leave} : Strings{};
        EXPECT_EQ(calls(), expected) << k.type;
        EXPECT_FALSE(FBInfoDialog::instance()) << k.type;
        EXPECT_FALSE(hud->isCopy) << k.type;
    }
}

TEST_F(Dungeons, LeavingDuringTheRunAsksFirstAndALostRunLeavesAtOnce) {
    auto p = panel();
    reply("1+jyfb1+600+12+20");
    testsupport::forgetScriptCalls();
    p->getButton(16)->onClick();
    const auto& alert = ui::alertdialogmanager::current();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "副本尚未完成，确定要离开吗？");
    EXPECT_EQ(alert->oneBtnName, "确定");
    EXPECT_EQ(alert->twoBtnName, "取消");
    // Button 2 is the cancel: no call is sent and the panel stays, so the question can be asked
    // again.
    ui::alertdialogmanager::pressButton(2);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(FBInfoDialog::instance());
    p->getButton(16)->onClick();
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(calls(), Strings{"jingyanfuben_likaifuben()"});
    EXPECT_FALSE(FBInfoDialog::instance());
    // A timer outliving the panel would get its turns in this second.
    seconds(1);
    EXPECT_EQ(calls().size(), 1u) << "the count-down went with the panel";

    // The question answered after the server ended the run: the panel has left already.
    p = panel();
    p->getButton(16)->onClick();
    reply("3");
    // Reply 3 has just sent the leave call itself. It is dropped here so that a second one from
    // the confirm button would stand out.
    testsupport::forgetScriptCalls();
    ui::alertdialogmanager::pressButton(1);
    EXPECT_TRUE(calls().empty()) << "no second leave call";
    ui::alertdialogmanager::close();

    // Main screen reply 3: the leave call without a question.
    p = panel();
    testsupport::forgetScriptCalls();
    reply("3");
    // No first reply came for this panel; the type is still 31 from the start of the test and
    // picks the call.
    EXPECT_EQ(calls(), Strings{"jingyanfuben_likaifuben()"});
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_FALSE(FBInfoDialog::instance());
    // Without a panel replies 2 and 3 build none.
    reply("2+a+b+c+30");
    reply("3");
    EXPECT_FALSE(FBInfoDialog::instance());
}

TEST_F(Dungeons, AwardsByKindEmptyXmlAndIdCountPairs) {
    const auto p = panel();
    const auto strip = p->getPanel(11);
    p->setAwards(kThreeAwards, "xml");
    EXPECT_EQ(cells(strip), (Strings{"3@0x0.7229", "4@70x0.7229", "1002@140x0.7229"}));
    // Unlike the dungeons window, where an empty awards field shows one empty cell, the panel
    // clears its strip.
    p->setAwards("", "xml");
    EXPECT_TRUE(cells(strip).empty());
    EXPECT_EQ(strip->numChildren(), 0);
    // The "str" kind is id,count pairs joined by '-'. A count that is no number, or none at all,
    // still gives the item its cell.
    p->setAwards("3,5-1002,x-4", "str");
    EXPECT_EQ(cells(strip), (Strings{"3@0x0.7229", "1002@70x0.7229", "4@140x0.7229"}));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::item::itembox>(strip->getChildAt(0))->getCount(), 5);
    p->setAwards("3,5", "other");
    EXPECT_EQ(cells(strip), Strings{"0@0x0.7229"}) << "an unknown kind: an empty cell";
}

TEST_F(Dungeons, TheBodySlidesOutToTheLeftAndATapOnTheTabBringsItBack) {
    const auto p = panel();
    const auto body = p->getPanel(1);
    const auto toggle = p->getButton(5);
    const double toggleY = toggle->y();
    EXPECT_FALSE(p->getPanel(27)->visible());
    toggle->onClick();
    // 12 frames of 16 ms are 192 ms, enough for the slide to finish.
    stage.frames(12, 16);
    EXPECT_EQ(body->x(), -body->width());
    EXPECT_FALSE(p->m_bShow);
    EXPECT_TRUE(p->getPanel(27)->visible());
    EXPECT_EQ(toggle->x(), static_cast<int>(body->width()));
    EXPECT_EQ(toggle->y(), toggleY);
    // Stands for a tap on the tab shown while the body is out.
    p->getPanel(27)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(p->getPanel(27)->visible());
    // The button jumps back at once, while the body is still moving; the body's place and m_bShow
    // follow after the frames below.
    EXPECT_EQ(toggle->x(), static_cast<int>(p->getPanel(2)->width() + 1));
    EXPECT_FALSE(p->m_bShow) << "until the move ends";
    stage.frames(12, 16);
    EXPECT_EQ(body->x(), 0);
    EXPECT_TRUE(p->m_bShow);
}

TEST_F(Dungeons, ThePanelAsDrawnRunningAndWon) {
    const auto p = panel();
    reply("1+jyfb1+600+12+20+" + kThreeAwards);
    turn();
    // The clock held at its first second, whatever time the picture takes.
    p->removeCountDown();
    ASSERT_EQ(p->getLabel(14)->text(), "00:10:00");
    stage.frames(3);
    EXPECT_TRUE(shot("dungeon_panel_running"));
    reply("2+a+b+c+30");
    // Stops the pulse, which would otherwise overwrite the fixed alpha on its next turn and make
    // the picture depend on timing.
    p->removeBtnFrame();
    p->getPanel(20)->setAlpha(0.6);
    stage.frames(3);
    EXPECT_TRUE(shot("dungeon_panel_won"));
}

// ---- the daily dungeon window ----

TEST_F(Dungeons, TheDailyWindowShowsTheLastEntryOfItsIdAndKeepsTheLabelsForAnUnknownOne) {
    const auto d = laidOut<Dailydecision>();
    EXPECT_FALSE(d->visible());
    // The first argument is the dungeon's id, the second its type. The window is laid out hidden,
    // and this call shows it.
    d->setMsg(3, 1);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(d->m_cName->text(), "熔岩地窟");
    EXPECT_EQ(d->m_cLeve->text(), "开放等级:40");
    d->setMsg(1, 2);
    EXPECT_EQ(d->m_cName->text(), "落霞秘境·试炼") << "the last entry of the id";
    EXPECT_EQ(d->m_cDis->text(), "秘境的试炼之路");
    d->setVisible(false);
    // No entry has id 9, so the labels stay from id 1, while the id and type are still taken over
    // for the buttons' calls.
    d->setMsg(9, 4);
    EXPECT_TRUE(d->visible()) << "shown all the same";
    EXPECT_EQ(d->m_cName->text(), "落霞秘境·试炼");
    EXPECT_EQ(d->m_nID, 9);
    EXPECT_EQ(d->m_nType, 4);
}

TEST_F(Dungeons, TheDailyScriptEntryReachesOnlyItsTwoSteps) {
    ascript::parser::Script::init(rt::Value::newObject());
    Dailydecision::registerScriptNames();
    ascript::parser::Script::execute("Dailydecision.getme().setMsg(3, 1);");
    // instance() and not getme(), so that the window is known to have been built by the script and
    // not by the test.
    const auto d = Dailydecision::instance();
    ASSERT_TRUE(d);
    for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(d->m_nID, 3);
    const auto api = ascript::parser::Script::getDef("Dailydecision");
    const auto window = api.get("getme").asFunction().call(std::span<const rt::Value>());
    // Handlers, fields and life-cycle methods of the C++ class must not be reachable from scripts;
    // each of these names has to read as undefined.
    for (const char* name : {"ontzClick", "onsdClick", "onCloseClick", "m_nID", "LoadokInit", "Close", "dispose"})
        EXPECT_TRUE(window.get(name).isUndefined()) << name;
    EXPECT_TRUE(api.get("instance").isUndefined());
    // Arguments of any kind are read as whole numbers.
    ascript::parser::Script::execute("Dailydecision.getme().setMsg(\"x\", null); Dailydecision.getme().setsdButtonState(2);");
    // "x" gives 0, which also shows that the second call reached the same window and replaced the
    // 3.
    EXPECT_EQ(d->m_nID, 0);
    EXPECT_FALSE(d->m_csdBtn->touchable());
    // A missing argument works like 0 and makes the button usable again after the 2 above.
    ascript::parser::Script::execute("Dailydecision.getme().setsdButtonState();");
    EXPECT_TRUE(d->m_csdBtn->touchable());
}

TEST_F(Dungeons, TheDailyButtonsSweepChallengeAndClose) {
    const auto d = laidOut<Dailydecision>();
    d->setMsg(3, 1);
    stage.frames(2);
    d->setsdButtonState(2);
    EXPECT_FALSE(d->m_csdBtn->touchable());
    // onClick() is called directly, so the button itself must refuse while it is not touchable.
    d->m_csdBtn->onClick();
    EXPECT_TRUE(calls().empty()) << "the sweep takes no taps";
    d->setsdButtonState(0);
    d->m_csdBtn->onClick();
    EXPECT_EQ(calls(), Strings{"richangfuben_daodang(3,1)"});
    EXPECT_TRUE(d->visible());

    testsupport::forgetScriptCalls();
    d->m_ctzBtn->onClick();
    // Entering sends the id and type given to setMsg and also stores them on the main screen's
    // class, where the panel later finds them.
    EXPECT_EQ(calls(), Strings{"richangfuben_jinru(3,1)"});
    EXPECT_EQ(hud->Cur_CopyType, 1);
    EXPECT_EQ(ui::control::DailyCopyID, 3);
    EXPECT_EQ(ui::control::DailyCopyType, 1);
    // In the daily dungeon the claim names its id and kind's multiple.
    const auto p = panel();
    p->setOverMsg(true, 0);
    testsupport::forgetScriptCalls();
    p->getButton(21)->onClick();
    // The 3 is the DailyCopyID stored by entering. The 1 after it is the multiple of button 21,
    // not the daily type; button 22 would send 2.
    EXPECT_EQ(calls(), Strings{"richangfuben_tongguanjianglilingqu(3,1,FBInfoDialog`1)"});

    // Close hides the window even when the back step has nothing to do.
    d->m_cClosebtn->onClick();
    EXPECT_FALSE(d->visible());
    EXPECT_TRUE(Dailydecision::instance()) << "only hidden";
    // The hidden window is used again, so setMsg has to make it visible itself.
    d->setMsg(1, 1);
    EXPECT_TRUE(d->visible());
}

}  // namespace
