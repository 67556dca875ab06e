// The main screen's messages on the kit's layout "control" on the headless stage: the text of
// notices with item tags, the marquee, boss and median bars with their queues, the event replies,
// the map read-outs and count-downs, the image alerts and the coming-soon panel, the
// better-equipment prompt and the chat strip with hold-to-talk.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "creatures/MainPlayer.h"
#include "devserver/ChatSkills.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Settings.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/HashMap.h"
#include "support/GuildLayouts.h"
#include "support/HudLayout.h"
#include "support/LogFiles.h"
#include "support/game/HudReplies.h"
#include "support/game/ServerItemTags.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/guild/myguildTemData.h"
#include "ui/leveUpGift/comingsoonManager.h"
#include "ui/leveUpGift/comingsoondialog.h"
#include "ui/active/downloadfullpackage.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/treasure/treasureData.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "sdk/yaya/yayasdk.h"
#include "rt/ExtensionHost.h"
#include "support/chat/PhoneVoice.h"

namespace {

using ui::control;
using ui::chatsystem::chatDialog;

// A sword of colour 0xff0000 and a ring of 0x00ff00 (a colour below 0x100000).
const char* kItems =
    "id,name,icon,namecolor\n"
    "100,Sword,1,1\n"
    "101,Ring,2,1\n";

// Such a tag has the form <i>name,record</i>, the record being encoded text that names the base
// item. It may hold '*' where the encoding has '+', since a reply is split into fields at '+';
// control::setTipstr turns it back.
std::string tag(const std::string& name, int baseId) { return hudtest::serverItemTag(name, baseId); }

// The coming-soon table with one row: at level 30 the feature of icon 4 opens at 35.
void oneComingSoonRow() {
    auto row = rt::DynamicObject::make();
    row->set("mlvl", rt::Value(30));
    row->set("clvl", rt::Value(35));
    row->set("oc", rt::Value(4));
    // The table is static and outlives the test, so whoever calls this must reset it afterwards.
    // The key is the level followed by "_tp": setcomingsoon(30) finds this row, while 31 finds
    // none and hides the panel.
    ui::leveUpGift::comingsoonManager::_data = rt::DynamicObject::make();
    ui::leveUpGift::comingsoonManager::_data->set("30_tp", rt::Value(row));
}

// Runs the main screen against small hand-written tables. Tests feed it through reply() or call
// control directly, then read its panels, labels and queues; the command number of each outgoing
// message is collected in sent.
class Notices : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // The two rows differ in findNpc. Row 2000 leaves it empty, so the move button gets the
        // place from mapid, X and Y as findpoint`101`50`60; row 2001 names NPC 12 and gives
        // findnpc`12. Any other monster id counts as unknown.
        shelltest::loadTable(dir, "clientdb_boss_tbl",
                             "monid,realmapid,mapid,X,Y,mapName,dressid,anchorX,anchorY,scale,time,name,findNpc\n"
                             "2000,10,101,50,60,town,22,5,-10,1.5,1800,boar,\n"
                             "2001,11,111,1,1,hill,22,9,9,2,3600,dragon,12\n");
        // Rows are found by tid and status, and alerttype decides which of the two calls may show
        // them: map for showtaskimgalerte_bymap, task for showtaskimgalerte_bytask. Row 3 names a
        // picture that the atlas built in ImageAlerts does not have.
        shelltest::loadTable(dir, "clientdb_taskimg_alerte_tbl",
                             "tid,status,img,limitelvl,alerttype\n"
                             "1,101,wide,30,map\n"
                             "1,102,wide,30,task\n"
                             "2,5,narrow,30,task\n"
                             "2,6,narrow,30,map\n"
                             "3,101,absent,30,map\n");
        testsupport::installKitLayout(dir, "chat");
        testsupport::installKitLayout(dir, "ui_tontiantainfo");
        testsupport::installKitLayout(dir, "commingsoondialog");
        startGameWithItems(kItems);
        // The colours are written over the loaded rows because the table text above gives both
        // items the value 1. The expected strings in the tests depend on these two values.
        mydb_gamecfg::mydb_item_base_map_get(100)->namecolor = 0xff0000;
        mydb_gamecfg::mydb_item_base_map_get(101)->namecolor = 0x00ff00;
        Kelb_Main::ClientMapchangeComplete = true;
        hud = control::getme();
        stage.root()->addChild(hud);
        // The hook captures this fixture, so it has to be removed before the fixture goes away;
        // TearDown does that first.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            sent.push_back(m.cmd());
            return false;
        };
        // Chat records are kept in static slots shared by all tests. Without this, checks on the
        // exact size of slot 0, such as the one in the boss test, would count lines of an earlier
        // test.
        chatDialog::getme()->clearAllRecords();
        stage.frames(20, 16);  // the strip settles at its collapsed place
        hudtest::takeSentCalls();
    }
    void TearDown() override {
        network::Struct::m_cSendFun = nullptr;
        // The table and the login flag below are static as well, and a value left here would
        // change what the next test sees.
        ui::leveUpGift::comingsoonManager::_data.reset();
        sdk::yaya::yayasdk::logined = false;
        Shell::TearDown();
    }
    // The fields are joined by '+'. The first picks the event; under 99 the second picks where the
    // text goes: 1 the marquee, 2 the boss bar, 3 the median bar, 4 the gains, 5 a system line in
    // the chat.
    static void reply(const std::string& fields) { hudtest::reply(fields); }
    // One finger's touch on the object at a stage point, dispatched on it.
    void touchOn(const std::shared_ptr<starling::display::DisplayObject>& o, std::string_view phase, double x,
                 double y) {
        // A press sets where the gesture starts, and later phases move the same finger from there.
        // The phases therefore have to come in the order began, moved, ended for distances to mean
        // anything.
        if (phase == starling::events::TouchPhase::BEGAN)
            finger->setInitialLocation(x, y);
        else
            finger->setLocation(x, y);
        // The event goes straight to the object without a hit test, so an object that is covered
        // or off the visible area gets it too.
        finger->setTarget(o);
        finger->setPhase(phase);
        o->dispatchEvent(std::make_shared<starling::events::TouchEvent>(
            starling::events::Event::TOUCH, std::vector<std::shared_ptr<starling::events::Touch>>{finger}));
    }
    // One touch object serves the whole test, so its start and last position carry over from one
    // touchOn call to the next.
    std::shared_ptr<starling::events::Touch> finger = std::make_shared<starling::events::Touch>(0);
    bool visible(int panel) const { return hud->getPanel(panel)->visible(); }
    std::shared_ptr<control> hud;
    std::vector<int> sent;
};

// ---- text of notices ----

TEST_F(Notices, TreasureTextAndServerTags) {
    // The first two fields are the event and its kind; the rest is joined with '+' again. This
    // restores a text that itself contained '+' and was cut by the split: {"99","1","a","b"} gives
    // "a+b".
    EXPECT_EQ(control::getTreasureStr({"99", "1", "a", "b"}), "a+b");
    EXPECT_EQ(control::getTreasureStr({"99", "1", "a"}), "a");
    EXPECT_EQ(control::getTreasureStr({"99", "1"}), "");
    // Only a bracket with optional digits and then 区 is a server tag, so "[12]Hero" stays whole.
    // In "[[3区]x" just the inner bracket matches, leaving "[x". A byte that is not valid UTF-8
    // comes out as the replacement character U+FFFD.
    const std::pair<const char*, const char*> names[] = {
        {"[12区]Hero", "Hero"}, {"[区]Hero", "Hero"}, {"[12]Hero", "[12]Hero"},
        {"a[1区]b[2区]c", "abc"}, {"[1区", "[1区"}, {"[[3区]x", "[x"}, {"\xff[1区]x", "\xef\xbf\xbdx"},
    };
    for (const auto& [in, out] : names) EXPECT_EQ(control::getRealName(in), out) << in;
}

TEST_F(Notices, ItemTagsBecomeColouredNames) {
    struct Case {
        std::string in, out;
    };
    // The colour is written in hex without leading zeros, so 0x00ff00 becomes "#ff00". A closed
    // tag without a comma loses its marks but gets no colour, an unclosed or reversed pair is left
    // alone, and '*' becomes '+' in plain text too.
    const Case cases[] = {
        {"got " + tag("Sword", 100) + "!", "got <font color='#ff0000'>Sword</font>!"},
        {tag("Ring", 101) + tag("Sword", 100), "<font color='#ff00'>Ring</font><font color='#ff0000'>Sword</font>"},
        // a tag whose record does not decode keeps its name and the next one converts
        {"<i>Bad,@@@@</i> " + tag("Sword", 100), "Bad <font color='#ff0000'>Sword</font>"},
        {"<i>NoComma</i>", "NoComma"},
        {"a*b <i>open only", "a+b <i>open only"},
        {"</i> before <i>", "</i> before <i>"},
    };
    for (const Case& c : cases) EXPECT_EQ(control::setTipstr(c.in), c.out) << c.in;
}

TEST_F(Notices, TwoHundredTagsConvertAndTheNextIsReportedOnce) {
    std::string text;
    // This fills the text to exactly the limit, where each tag must still convert and nothing is
    // reported. The ring added below is the first one over it.
    for (int i = 0; i < control::kMaxItemTags; ++i) text += tag("Sword", 100);
    const std::string converted = control::setTipstr(text);
    EXPECT_EQ(converted.find("<i>"), std::string::npos);
    EXPECT_TRUE(sent.empty());
    const std::string more = control::setTipstr(text + tag("Ring", 101));
    std::string ring = tag("Ring", 101);
    // The tag over the limit is not converted, but the change from '*' to '+' runs over the whole
    // text. The expected tail is therefore the raw tag with that one replacement.
    std::replace(ring.begin(), ring.end(), '*', '+');
    EXPECT_EQ(more, converted + ring) << "the 201st stays a tag";
    // Going over the limit also sends command 0x02F7 once, besides writing the log line counted
    // below.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x02F7), 1);
    const std::string log = testsupport::logFileText(dir);
    size_t lines = 0;
    for (size_t at = log.find("<i>Ring,"); at != std::string::npos; at = log.find("<i>Ring,", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << "one log line with the text";
}

// ---- the bars ----

TEST_F(Notices, MarqueeScrollsEachNoticeOutThenTheNextAndHides) {
    // The text holds a '+' of its own, so it arrives as two fields. They are joined again, the tag
    // is coloured and the server tag [3区] is dropped, which leaves "+x" at the end.
    reply("99+1+first " + tag("Sword", 100) + "+[3区]x");
    reply("99+1+second");
    ASSERT_EQ(hud->m_cTipsmarqueeArr.size(), 2u);
    EXPECT_EQ(hud->m_cTipsmarqueeArr.front(), "first <font color='#ff0000'>Sword</font>+x");
    EXPECT_TRUE(visible(242));
    const auto label = hud->getLabel(264);
    const double start = label->x();
    EXPECT_EQ(start, label->parent()->width());
    stage.frames(10, 20);
    // 1 px a call of the 16 ms timer, which runs on whole turns of the service (here one every
    // frame or two).
    EXPECT_GE(start - label->x(), 5);
    // Ten frames with a timer turn on every frame or every second one move the label between 5 and
    // 10 pixels.
    EXPECT_LE(start - label->x(), 10);
    // Till the first has left the bar.
    for (int i = 0; i < 4000 && hud->m_cTipsmarqueeArr.size() == 2; ++i) stage.frame(16);
    ASSERT_EQ(hud->m_cTipsmarqueeArr.size(), 1u);
    EXPECT_EQ(label->x(), start) << "the second starts at the right edge";
    // The limit of 4000 frames, 64 seconds of stage time, makes a bar that stays open fail the
    // check below rather than loop forever.
    for (int i = 0; i < 4000 && visible(242); ++i) stage.frame(16);
    EXPECT_FALSE(visible(242));
    EXPECT_TRUE(hud->m_cTipsmarqueeArr.empty());
    EXPECT_EQ(label->text(), "");
}

TEST_F(Notices, AHeldMarqueeStopsFollowsTheFingerAndResumes) {
    hud->showBanner("a chat banner that is long enough to hold");
    // About 3.2 seconds of scrolling bring the label well into the bar before it is touched.
    stage.frames(200, 16);
    const auto label = hud->getLabel(264);
    const double x = label->x();
    const auto p = label->localToGlobal({label->width() / 2, label->height() / 2});
    touchOn(label, "began", p.x, p.y);
    stage.frames(20, 16);
    EXPECT_EQ(label->x(), x) << "held";
    touchOn(label, "moved", p.x - 30, p.y);
    EXPECT_NEAR(label->x(), x - 30, 0.5);
    touchOn(label, "ended", p.x - 30, p.y);
    stage.frames(20, 20);
    // The finger left the label at x - 30. Twenty frames give at least about 10 more pixels, so it
    // should be near x - 40 or further; x - 35 leaves room for the timer's uneven turns.
    EXPECT_LT(label->x(), x - 35) << "scrolling again from where it was left";
    EXPECT_EQ(hud->m_nlabeltruct, 0);
}

TEST_F(Notices, BossNoticesStayFiveSecondsUnknownBossesAreDropped) {
    // The notice is text, a map number and a monster id, separated by '$'. The id in the third
    // part picks the row of the boss table, and with it what the move button carries.
    reply("99+2+a$10$2000");
    EXPECT_TRUE(visible(273));
    EXPECT_EQ(hud->getButton(294)->getExtendData().toString(), "findpoint`101`50`60");
    ASSERT_EQ(chatDialog::slot(0).size(), 1u);
    EXPECT_EQ(chatDialog::slot(0)[0].msg, "a$10$2000") << "the plain field as a system line";
    reply("99+2+b$10$9999");
    reply("99+2+c$11$2001");
    // Four times 62 frames of 16 ms are 3968 ms, short of the five seconds a notice stays. The
    // next 1984 ms bring the total to 5952 ms, past the change to the next notice.
    stage.frames(4 * 62, 16);
    EXPECT_EQ(hud->m_cBosstipArr.size(), 3u) << "the first still shows";
    stage.frames(2 * 62, 16);
    // Two entries are gone after one change: the first ran out, and the one with id 9999 was
    // skipped without taking five seconds of its own.
    ASSERT_EQ(hud->m_cBosstipArr.size(), 1u) << "the unknown boss went at once";
    EXPECT_EQ(hud->m_cBosstipArr.front(), "c$11$2001");
    EXPECT_TRUE(visible(273));
    EXPECT_EQ(hud->getButton(294)->getExtendData().toString(), "findnpc`12");
    hudtest::takeSentCalls();
    rt::Event tap("triggered");
    // Tapping the move button acts on the notice but does not take it off the queue; it still
    // leaves when its time is up.
    hud->__bossmoveXfxmove(tap);
    EXPECT_EQ(hud->m_cBosstipArr.size(), 1u);
    stage.frames(6 * 62, 16);
    EXPECT_FALSE(visible(273));
    EXPECT_TRUE(hud->m_cBosstipArr.empty());
    // Only unknown bosses: nothing shows.
    reply("99+2+z$1$1");
    EXPECT_FALSE(visible(273));
    EXPECT_TRUE(hud->m_cBosstipArr.empty());
}

TEST_F(Notices, ThreeMedianNoticesLastAboutThreeSecondsEach) {
    for (const char* t : {"one", "two", "three"}) reply(std::string("99+3+") + t);
    std::vector<std::string> shown;
    int ms = 0;
    // Each pass records the text at the head of the queue when it differs from the last one seen,
    // so shown ends up with the order of display. ms counts stage time until the bar hides: three
    // notices of 3 seconds make 9000.
    for (; ms < 15000 && visible(271); ms += 16) {
        const std::string now = hud->m_cMediantipArr.empty() ? "" : hud->m_cMediantipArr.front();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        stage.frame(16);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_NEAR(ms, 9000, 300) << "the bar ticks on whole turns";
}

TEST_F(Notices, QueuesKeepSixtyFourDroppingTheOldestWaiting) {
    // Of 100 notices 64 are kept. The one on display, n0, is never pushed out, so the other 63
    // places hold the newest, n37 to n99.
    for (int i = 0; i < 100; ++i) reply("99+3+n" + std::to_string(i));
    ASSERT_EQ(hud->m_cMediantipArr.size(), control::kBannersKept);
    EXPECT_EQ(hud->m_cMediantipArr.front(), "n0") << "the one shown stays";
    EXPECT_EQ(hud->m_cMediantipArr[1], "n37");
    EXPECT_EQ(hud->m_cMediantipArr.back(), "n99");
}

// ---- the event replies ----

TEST_F(Notices, LotteryAndRedPacketLogs) {
    auto& draws = ui::treasure::treasureData::getme()->infolst;
    // Ten entries are put in so that the first draw makes eleven, the most the list keeps. New
    // draws go to the front, and from then on each one pushes the last entry out.
    draws.assign(10, "old");
    reply("8+p+1+2");
    EXPECT_EQ(draws.size(), 11u);
    EXPECT_EQ(draws.front(), "p+1+2");
    reply("8+q");
    EXPECT_EQ(draws.size(), 11u);
    EXPECT_EQ(draws.front(), "q++") << "missing fields are empty, never \"undefined\"";
    reply("16+r+5+6");
    EXPECT_EQ(ui::treasure::treasureData::getme()->infolst2.front(), "r+5+6");

    auto& log = *ui::guild::myguildTemData::myguildHBGetinfos;
    log.setLength(0);
    // The numbers stand in for old entries, so it is easy to see which one goes. With 59 of them
    // the first reply fills the log to 60; the second removes the 0 at the front, and entry 0
    // becomes the 1.
    for (int i = 0; i < 59; ++i) log.push(rt::Value(i));
    // Field 1 decides which count is shown. With 1 the entry has type 2 and takes the last field,
    // 9; with 0, as for Bob below, it has type 1 and takes the field before it, 5.
    reply("17+1+Ann+5+9");
    const auto last = log.get(log.length() - 1).instanceAs<rt::DynamicObject>();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->get("type").toInt(), 2);
    EXPECT_EQ(last->get("count").toString(), "9");
    EXPECT_EQ(last->get("Name").toString(), "Ann");
    EXPECT_EQ(log.length(), 60u);
    reply("17+0+Bob+5+9");
    EXPECT_EQ(log.length(), 60u) << "at 60 the oldest goes first";
    EXPECT_EQ(log.get(0).toInt(), 1);
    const auto bob = log.get(59).instanceAs<rt::DynamicObject>();
    EXPECT_EQ(bob->get("type").toInt(), 1);
    EXPECT_EQ(bob->get("count").toString(), "5");
}

TEST_F(Notices, TowerGatheringAndFullPackageCases) {
    reply("18+3+4");
    const auto tower = ui::tongtiantar::tongtianinfoDailog::instance();
    ASSERT_TRUE(tower);
    EXPECT_TRUE(tower->visible() || tower->isloading()) << "shown once its atlas is there";
    EXPECT_FALSE(visible(control::kTaskPanel));
    // A second reply while the window is up does not open it again; the window receives all the
    // fields, the event number included.
    reply("18+5");
    EXPECT_EQ(tower->cur_info, (std::vector<std::string>{"18", "5"})) << "fields passed while visible";

    const auto& mp = Game::mainPlayer();
    testsupport::installKitLayoutWithoutAtlas(dir, "miningexp");
    const auto mining = ui::mining::miningExpDialog::getme();
    mining->setVisible(true);
    // The value 7 is a marker: any handling of the reply that touched the gathering time would
    // change it.
    mp->_collTime = 7;
    reply("33");
    EXPECT_TRUE(mining->visible()) << "no gathering runs: nothing changes";
    EXPECT_EQ(mp->_collTime, 7);

    // The full-package gift: field 2 the address, field 3 the gift; 1 hides the window.
    using ui::active::downloadfullpackage;
    // The order of these replies matters. The window is reached through a static instance, so the
    // checks that none gets built have to come before the reply that builds it.
    reply("51+1");
    EXPECT_FALSE(downloadfullpackage::instance()) << "hiding builds no window";
    reply("51+2+http://127.0.0.1/full+more");
    EXPECT_FALSE(downloadfullpackage::instance()) << "without its layout, no window";
    testsupport::installKitLayout(dir, "downloadTip");
    // With the layout now installed, only the empty address keeps the window from being built.
    reply("51+2+");
    EXPECT_FALSE(downloadfullpackage::instance());
    reply("51+2+http://127.0.0.1/full+more");
    ASSERT_TRUE(downloadfullpackage::instance());
    EXPECT_EQ(downloadfullpackage::uarl, "http://127.0.0.1/full");
    EXPECT_TRUE(downloadfullpackage::instance()->visible() || downloadfullpackage::instance()->isloading());
    reply("51+1+ignored");
    EXPECT_FALSE(downloadfullpackage::instance()->visible());
    EXPECT_EQ(downloadfullpackage::uarl, "http://127.0.0.1/full");
    downloadfullpackage::instance()->Close();
}

TEST_F(Notices, GainsSystemLinesAndMaintenance) {
    // Text id 20013 queues a gain with the amount from the last field, 250. Id 777 below goes
    // through the same reply but adds nothing to the queue.
    reply("99+4+20013+250");
    ASSERT_FALSE(hud->m_GainsQueued.empty());
    EXPECT_EQ(hud->m_GainsQueued.back().nType, 4);
    EXPECT_EQ(hud->m_GainsQueued.back().value, 250);
    const size_t gains = hud->m_GainsQueued.size();
    reply("99+4+777+5");
    EXPECT_EQ(hud->m_GainsQueued.size(), gains) << "another text id only shows its message";
    reply("99+5+a+b");
    EXPECT_EQ(chatDialog::slot(0).back().msg, "a+b");
    EXPECT_EQ(chatDialog::slot(0).back().type, 3);
    EXPECT_FALSE(hud->wh_no_reconnect);
    // This marquee text announces server maintenance, and beyond being shown it sets the flag
    // wh_no_reconnect.
    reply("99+1+服务器维护原因：更新");
    EXPECT_TRUE(hud->wh_no_reconnect);
    // Kind 9 is none of the known ones. Nothing is checked after it; the reply just has to pass
    // without an error.
    reply("99+9+x");
}

// ---- map status and count-downs ----

TEST_F(Notices, MapNameSizesAndCellLabel) {
    // The size goes by characters and not by bytes: the Chinese name has 6 characters in 18 bytes
    // and gets 23, the same as "abcdef". Up to 5 characters the size is 25, and each further one
    // takes 2 off, down to 17 at 9.
    const std::pair<const char*, int> names[] = {
        {"abcde", 25}, {"abcdef", 23}, {"青石城皇宫大", 23}, {"abcdefg", 21}, {"abcdefgh", 19}, {"abcdefghi", 17},
    };
    for (const auto& [name, size] : names) {
        hud->setMapName(name);
        EXPECT_EQ(hud->getLabel(328)->text(), name);
        EXPECT_EQ(hud->getLabel(328)->fontsize(), static_cast<uint32_t>(size)) << name;
    }
    hud->setMapLocation("town", 12, 34);
    EXPECT_EQ(hud->m_cmapLabel->text(), "X:12  Y:34");
}

TEST_F(Notices, FormatTimeAndTheGeneralCountDown) {
    EXPECT_EQ(control::formatTime(3725), "01:02:05");
    EXPECT_EQ(control::formatTime(0), "00:00:00");
    // Hours are not wrapped into days and may take more than two digits: 360000 / 3600 = 100.
    EXPECT_EQ(control::formatTime(360000), "100:00:00");
    reply("58+3725");
    stage.frames(2, 16);  // the timer service starts it on its next turn
    EXPECT_TRUE(visible(control::kZSPanel));
    EXPECT_EQ(hud->getLabel(401)->text(), "01:02:05");
    stage.frames(70, 16);
    EXPECT_EQ(hud->getLabel(401)->text(), "01:02:04");
    // A missing, empty, zero, negative or non-numeric time hides the panel, even though the
    // count-down started above is still running.
    for (const char* empty : {"58", "58+", "58+0", "58+-3", "58+NaN", "58+-Infinity"}) {
        reply(empty);
        stage.frames(3, 16);
        EXPECT_FALSE(visible(control::kZSPanel)) << empty;
    }
    // Times beyond any count-down show the longest text, never a wrapped or negative one.
    for (const char* huge : {"58+1e20", "58+Infinity", "58+9223372036854775807"}) {
        // The longest text stands for 2^53 seconds, the end of the range in which a double holds
        // every whole number: 2501999792983 * 3600 + 36 * 60 + 32 = 9007199254740992. Larger
        // values are cut to it before they are formatted.
        reply(huge);
        stage.frames(2, 16);
        EXPECT_EQ(hud->getLabel(401)->text(), "2501999792983:36:32") << huge;
    }
    EXPECT_EQ(control::formatTime(1e20), "2501999792983:36:32");
    EXPECT_EQ(control::formatTime(-1e20), "00:00:00");
}

TEST_F(Notices, FieldBossRefreshTakesTheFirstQualifyingEntry) {
    const auto map = gamemap::getme();
    map->m_nMapID = 10;
    // The refresh count-down applies to the monster this map table gives for the current map. An
    // entry of reply 43 reads monster=seconds=map, so it has to name 2000 and 10 and have seconds
    // above 0.
    gamemap::m_zsMap->put(rt::Value(10), rt::Value(2000));
    // Another map, then seconds 0, then the entry that counts.
    reply("43+2000=50=11+2000=0=10+2000=90=10+2000=30=10");
    // The entry with 30 seconds would qualify too, but it comes after the one with 90 and is not
    // looked at.
    EXPECT_EQ(hud->m_zsResidue, 90);
    EXPECT_TRUE(visible(control::kZSPanel));
    reply("43+2000=50=11");
    EXPECT_FALSE(visible(control::kZSPanel));
    // A count-down that ended leaves a later refresh running.
    reply("58+1");
    // Eighty frames are 1280 ms, enough for the one second to end. Both count-downs use the same
    // panel, so a leftover hide from this one would show up as the refresh below vanishing early.
    stage.frames(80, 16);
    EXPECT_FALSE(visible(control::kZSPanel));
    reply("43+2000=5=10");
    // The refresh has 5 seconds: after 3200 ms it must still show, and after 6400 ms it must be
    // gone.
    stage.frames(200, 16);
    EXPECT_TRUE(visible(control::kZSPanel));
    stage.frames(200, 16);
    EXPECT_FALSE(visible(control::kZSPanel)) << "its own time is up";
}

// ---- image alerts and the coming-soon panel ----

TEST_F(Notices, ImageAlerts) {
    auto atlas = std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0xff000000));
    // An alert's picture is looked up as the img column with "_1" added, so the row with "wide"
    // finds this one.
    atlas->addSubTexture("wide_1", starling::textures::Texture::fromColor(980, 40, 0xffff0000));
    atlas->addSubTexture("narrow_1", starling::textures::Texture::fromColor(100, 40, 0xff00ff00));
    const auto panel = hud->getPanel(control::kAlertPanel);
    panel->setVisible(false);
    hud->showtaskimgalerte_bymap(1, 101);
    EXPECT_FALSE(panel->visible()) << "pictures not loaded yet";
    hud->imgalert_alter = atlas;
    // The alert asked for before the atlas came was dropped and not kept for later, so supplying
    // the pictures and raising this flag must not bring it up.
    hud->m_needImgAlert = true;
    stage.frames(5, 16);
    EXPECT_FALSE(panel->visible()) << "nothing appears later for that map change";

    hud->showtaskimgalerte_bymap(1, 102);
    hud->showtaskimgalerte_bytask(2, 6);
    EXPECT_FALSE(panel->visible()) << "rows of the other kind";
    hud->showtaskimgalerte_bymap(1, 101);
    ASSERT_TRUE(panel->visible());
    ASSERT_EQ(panel->numChildren(), 1);
    EXPECT_EQ(panel->getChildAt(0)->x(), -100);
    stage.frames(62, 16);
    hud->showtaskimgalerte_bytask(2, 5);
    ASSERT_EQ(panel->numChildren(), 1);
    // The new picture replaces the old child instead of joining it, and a narrow one is centred on
    // whole pixels: half of the panel width minus 100.
    EXPECT_EQ(panel->getChildAt(0)->x(), static_cast<int>(panel->width() - 100) >> 1);
    stage.frames(2 * 62, 16);
    EXPECT_TRUE(panel->visible()) << "the map alert's hide was cancelled";
    stage.frames(6 * 62, 16);
    EXPECT_FALSE(panel->visible());

    hud->showtaskimgalerte_bymap(3, 101);
    hud->showtaskimgalerte_bymap(3, 101);
    EXPECT_FALSE(panel->visible());
    // The missing picture was asked for twice but is noted once.
    EXPECT_EQ(hud->m_missingAlertPictures, std::vector<std::string>{"absent_1"});
}

TEST_F(Notices, ComingSoonPanel) {
    oneComingSoonRow();
    hud->setcomingsoon(30);
    EXPECT_TRUE(visible(287));
    hud->setcomingsoon(31);
    EXPECT_FALSE(visible(287));
    EXPECT_FALSE(visible(325));
    hud->setcomingsoon(30);
    rt::Event e("triggered");
    // The table has just the row for level 30, so the player is brought to that level before the
    // window is opened.
    Game::mainPlayer()->set_m_nLevel(30);
    hud->onOpenComingsoon(e);
    EXPECT_TRUE(control::showBGPanel);
    ASSERT_TRUE(ui::leveUpGift::comingsoondialog::instance());
    ui::leveUpGift::comingsoondialog::instance()->Close();
    hud->onCloseComingsoon(e);
    EXPECT_FALSE(visible(287));
}

// ---- the better-equipment prompt ----

TEST_F(Notices, PromptAcceptsItselfBetweenTenSecondsAndSixtyOneTurnsLater) {
    auto item = std::make_shared<StructDefines::stItem>();
    item->ItemBase = mydb_gamecfg::mydb_item_base_map_get(100);
    std::vector<int> accepted;
    // The number 3 is handed back to the callback on acceptance, which tells the caller which item
    // was meant.
    hud->hasStrongerEqUI(item, rt::fn([&](int i) { accepted.push_back(i); }), 3);
    EXPECT_TRUE(visible(101));
    EXPECT_EQ(hud->getLabel(179)->text(), "Sword");
    EXPECT_EQ(hud->getPanel(104)->numChildren(), 1);
    const int shownAt = rt::getTimer();
    int turns = 0;
    // The limit is 2000 frames, 32 seconds, well beyond the latest time allowed below: 10000 + 61
    // * 2 * 16 = 11952 ms.
    while (accepted.empty() && turns < 2000) {
        stage.frame(16);
        ++turns;
    }
    ASSERT_EQ(accepted, std::vector<int>{3});
    const int waited = rt::getTimer() - shownAt;
    EXPECT_GE(waited, 10000);
    EXPECT_LE(waited, 10000 + 61 * 2 * 16) << "a turn of the timer service takes at most two frames here";
    EXPECT_FALSE(visible(101));
    EXPECT_EQ(hud->step, 60);
}

// ---- the chat strip and hold-to-talk ----

TEST_F(Notices, ChatStripRowsAndLinks) {
    // The ids are cut out of the text and the first one is returned; Bow's 88 is lost. The tag is
    // matched in either case and written back in lower case, and a link without a comma stays as
    // it was.
    const auto [text, id] = control::chatLinks("x <i>Sword,1203</i> y <I>Bow,88</I> <i>plain</i>");
    EXPECT_EQ(text, "x <i>Sword</i> y <i>Bow</i> <i>plain</i>");
    EXPECT_EQ(id, "1203");
    for (int i = 0; i < 25; ++i) chatDialog::AddChat(3, "", "line " + std::to_string(i));
    const auto list = hud->m_cChatListbox;
    ASSERT_EQ(list->comCount(), control::kChatRows);
    const auto first = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(list->getcom(0));
    EXPECT_EQ(first->word(), "<font color='#e0d4aa'>line 4</font>");
    // The id is read from the leading digits, so "1203x" counts as 1203, and again the first link
    // wins over the second.
    chatDialog::AddChat(8, "甲", "<i>Sword,1203x</i><i>Bow,88</i>");
    const auto last = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(list->getcom(list->comCount() - 1));
    EXPECT_EQ(last->itemID(), 1203);
    chatDialog::AddChat(3, "", "<i>NoComma</i>");
    EXPECT_EQ(std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(list->getcom(list->comCount() - 1))->itemID(), 0);
    chatDialog::getme()->clear();
    EXPECT_EQ(list->comCount(), 0);
}

TEST_F(Notices, ATapOnTheStripOpensTheChatWindowAMoveDoesNot) {
    chatDialog::AddChat(3, "", "hello");
    stage.frame(16);
    const auto list = hud->m_cChatListbox;
    const auto p = list->localToGlobal({20, 10});
    chatDialog::getme()->setVisible(false);
    touchOn(list, "began", p.x, p.y);
    touchOn(list, "moved", p.x, p.y + 11);
    touchOn(list, "ended", p.x, p.y + 11);
    EXPECT_FALSE(chatDialog::getme()->visible()) << "moved 11 px";
    // Only the offset at release counts, on each axis by itself. The finger strays 12 px on the
    // way but is let go at 10 and -10, which is still a tap, although the straight distance is
    // about 14.
    touchOn(list, "began", p.x, p.y);
    touchOn(list, "moved", p.x + 12, p.y);
    touchOn(list, "moved", p.x + 10, p.y - 10);
    touchOn(list, "ended", p.x + 10, p.y - 10);
    EXPECT_TRUE(chatDialog::getme()->visible());
}

TEST_F(Notices, StripSizesFollowTheLastRecordButton) {
    hud->lastbuttonID = 409;
    // Collapsed, the button recorded with last takes the visible place at y 37, and the other two
    // are parked together at 111.
    hud->changeChatsize(false);
    EXPECT_EQ(hud->getButton(409)->y(), 37);
    EXPECT_EQ(hud->getButton(408)->y(), 111);
    EXPECT_EQ(hud->getButton(410)->y(), 111);
    EXPECT_EQ(hud->m_cChatListbox->height(), 108);
    rt::Event tap("triggered");
    hud->ondeformation(tap);
    stage.frames(20, 16);
    EXPECT_TRUE(hud->m_bDefor);
    EXPECT_EQ(hud->getButton(410)->y(), 185);
    EXPECT_EQ(hud->m_cChatListbox->height(), 257);
    const auto list = hud->m_cChatListbox;
    EXPECT_EQ(hud->getPanel(274)->y(), static_cast<int>(Kelb_Main::StageHeight - (list->y() + 257) + 3))
        << "the strip's height takes in its grown list";
}

TEST_F(Notices, HoldToTalkRefusalsAndTheCountDown) {
    const auto& mp = Game::mainPlayer();
    mp->m_nGuildID = 0;
    mp->m_nGroupID = 0;
    mp->set_m_nLevel(79);
    // The button is first made the last one used, so that it stands in the visible place of the
    // collapsed strip, and the frames let the strip settle before it is touched.
    auto press = [&](int id, const char* phase) {
        hud->lastbuttonID = id;
        hud->changeChatsize(false);
        stage.frames(20, 16);
        touchOn(hud->getButton(id), phase, 5, 5);
    };
    press(410, "ended");
    EXPECT_EQ(hud->nstatus, 0) << "a release without began";
    // Each button refuses for its own reason: 410 needs level 80 and the player has 79, 409 needs
    // a team, and 408 needs a guild.
    for (int id : {410, 409, 408}) {
        press(id, "began");
        EXPECT_EQ(hud->nstatus, 0) << id;
        EXPECT_FALSE(visible(415)) << id;
        press(id, "ended");
    }
    EXPECT_EQ(hud->m_nNowType, 5);
    mp->set_m_nLevel(80);
    // Logged out of the voice service: the indicator and its count-down still run.
    press(410, "began");
    EXPECT_EQ(hud->nstatus, 1);
    EXPECT_EQ(hud->m_nNowType, 8);
    EXPECT_TRUE(visible(415));
    EXPECT_EQ(hud->getLabel(419)->text(), control::recordSecondsText(60));
    stage.frames(2 * 62, 16);
    EXPECT_EQ(hud->getLabel(419)->text(), control::recordSecondsText(58));
    // Seventy seconds outlast the count-down. It goes from 60 to 1 in 59 ticks and then stands,
    // while the hold itself goes on until the button is released.
    stage.frames(70 * 62, 16);
    EXPECT_EQ(hud->getLabel(419)->text(), control::recordSecondsText(1)) << "stops after its 59th tick";
    EXPECT_EQ(hud->nstatus, 1);
    touchOn(hud->getButton(410), "ended", 5, 5);
    EXPECT_EQ(hud->nstatus, 0);
    EXPECT_FALSE(visible(415));
}

// Hold-to-talk on a phone over the voice service's substitute, which records at once: the
// recording goes out as a voice line on the button's channel.
class NoticesVoice : public Notices {
protected:
    void SetUp() override {
        Notices::SetUp();
        chattest::usePhoneVoice();
        settle();
        ASSERT_TRUE(sdk::yaya::yayasdk::logined);
        // This replaces the hook set by the base fixture, so it has to keep filling sent. For
        // command 0x0239, the chat line, it also notes the channel.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            sent.push_back(m.cmd());
            if (m.cmd() == 0x0239) channels.push_back(m.GetInt("btChatType"));
            return false;
        };
    }
    // The base fixture takes down the screen and the hook first, and the substitute voice service
    // is left after that.
    void TearDown() override {
        Notices::TearDown();
        chattest::leavePhoneVoice();
    }
    // The voice service answers from background work. Each round finishes that work and then runs
    // a frame, so that a step started by one answer can complete in the next round.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            rt::ExtensionHost::instance().drainBackground();
            stage.frame();
        }
    }
    std::vector<int> channels;
};

TEST_F(NoticesVoice, ARecordingGoesOutOnItsButtonsChannel) {
    const auto& mp = Game::mainPlayer();
    mp->set_m_nLevel(80);
    mp->m_nGroupID = 7;
    mp->m_nGuildID = 0;
    struct Case {
        int button;
        std::vector<int> channels;  // the voice lines sent
    };
    // The order matters for the end of the test: the team button 409 is the last one that records,
    // so it takes the first place when the strip is collapsed.
    const Case cases[] = {{408, {}}, {410, {8}}, {409, {4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        channels.clear();
        hud->changeChatsize(true);
        stage.frames(20, 16);
        touchOn(hud->getButton(c.button), "began", 5, 5);
        // The state is read before the release, because letting go sets nstatus back to 0.
        const bool started = hud->nstatus == 1;
        stage.frames(5, 16);
        touchOn(hud->getButton(c.button), "ended", 5, 5);
        settle();
        EXPECT_EQ(started, !c.channels.empty()) << "the guild button refuses without a guild";
        EXPECT_EQ(channels, c.channels);
        EXPECT_FALSE(visible(415));
    }
    // A release with no recording running records nothing.
    channels.clear();
    touchOn(hud->getButton(410), "ended", 5, 5);
    settle();
    EXPECT_TRUE(channels.empty());

    // Collapsed after the team's recording: its button comes first.
    EXPECT_EQ(hud->lastbuttonID, 409);
    hud->changeChatsize(false);
    EXPECT_EQ(hud->getButton(409)->x(), 1);
    EXPECT_EQ(hud->getButton(409)->y(), 37);
    for (int other : {408, 410}) {
        EXPECT_EQ(hud->getButton(other)->x(), 1) << other;
        EXPECT_EQ(hud->getButton(other)->y(), 111) << other;
    }
}

// ---- pictures, drawn from the kit's atlases ----

class NoticesPicture : public shelltest::Shell {
protected:
    // The picture tests build on the plain shell and load the real atlases, since they compare
    // whole images with stored references. There is no send hook here and no cleanup beyond the
    // shell's own.
    void SetUp() override {
        Shell::SetUp();
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
        shelltest::loadTable(dir, "clientdb_boss_tbl",
                             "monid,realmapid,mapid,X,Y,mapName,dressid,anchorX,anchorY,scale,time,name,findNpc\n"
                             "2000,10,101,50,60,town,22,5,-10,1.5,1800,boar,\n");
        mydb_gamecfg::Init_mydb_cfg();
        loadKit({"ui_control", "ui_base", "itemicons"});
        hud = control::getme();
        hud->setVisible(true);
        stage.root()->addChild(hud);
        stage.frames(20, 16);
    }
    std::shared_ptr<control> hud;
};

TEST_F(NoticesPicture, MarqueeWithTheBossBar) {
    hud->showBanner("<font color='#ff0000'>Sword</font> was found by a hero of the town");
    hud->m_cBosstipArr.push_back("The boar king appears$10$2000");
    // Filling the queue by hand does not show the bar; a reply would start it, so here it is
    // started explicitly.
    hud->BossStart();
    // 300 frames are 4800 ms: long enough for the marquee to scroll into view, and short of the
    // five seconds after which the boss notice would leave.
    stage.frames(300, 16);
    EXPECT_TRUE(stage.matchesReference("hud_notices_marquee_boss"));
}

TEST_F(NoticesPicture, ChatStripCollapsedAndExpanded) {
    // The lines go straight to the strip and bypass the chat window's records.
    for (int i = 0; i < 6; ++i) hud->onsetChatTip("[world] hero: line " + std::to_string(i) + " <i>Sword,1203</i>");
    stage.frames(20, 16);
    EXPECT_TRUE(stage.matchesReference("hud_chat_strip_collapsed"));
    rt::Event tap("triggered");
    hud->ondeformation(tap);
    stage.frames(30, 16);
    EXPECT_TRUE(stage.matchesReference("hud_chat_strip_expanded"));
}

TEST_F(NoticesPicture, ChatStripRowsOfOneTwoAndThreeLines) {
    const std::string words = "<font color='#e0d4aa'>今晚八点在城门集合一起去打首领，记得带好药水和回城卷轴</font>";
    hud->onsetChatTip("<font color='#ffcc00'>[世界]</font><font color='#00ccff'>剑客：</font>获得 <i>Sword,1203</i>");
    hud->onsetChatTip("<font color='#66ff33'>[行会]</font>" + words);
    // The same words twice make the row long enough for three lines, so the picture shows rows of
    // different heights stacked below each other.
    hud->onsetChatTip("<font color='#00ffcc'>[队伍]</font>" + words + words);
    rt::Event tap("triggered");
    hud->ondeformation(tap);
    stage.frames(30, 16);
    EXPECT_TRUE(stage.matchesReference("hud_chat_strip_rows"));
}

TEST_F(NoticesPicture, ThePrompt) {
    auto item = std::make_shared<StructDefines::stItem>();
    auto base = std::make_shared<StructDefines::stItemBase>();
    base->id = 7102;
    base->name = "Gold ring";
    base->namecolor = 0x00c0ff;
    item->ItemBase = base;
    // Five lines, the most the prompt lists: they stand beside the item and above the button.
    auto effect = std::make_shared<StructDefines::stItemEffect>();
    // Seven values make five lines, because the minimum and maximum of dc and of ac share a line
    // each.
    effect->mindc = 12;
    effect->maxdc = 30;
    effect->minac = 5;
    effect->maxac = 9;
    effect->maxhp = 1200;
    effect->maxmp = 300;
    effect->hit = 8;
    item->ItemEffectBase = effect;
    // The callback is empty. The picture is taken after 80 ms, long before the prompt would accept
    // itself and call it.
    hud->hasStrongerEqUI(item, rt::Function(), 7);
    stage.frames(5, 16);
    EXPECT_TRUE(stage.matchesReference("hud_strong_prompt"));
}

TEST_F(NoticesPicture, TheComingSoonPanel) {
    oneComingSoonRow();
    hud->setcomingsoon(30);
    // The panel already has its content from the call above, so the table can go before the
    // picture is taken. It has to be reset here, since this fixture does not do it in a TearDown.
    ui::leveUpGift::comingsoonManager::_data.reset();
    stage.frames(5, 16);
    EXPECT_TRUE(stage.matchesReference("hud_coming_soon"));
}

}  // namespace
