// The NPC talk window on the shell's headless stage with the kit's layout "questdialog": the talk
// laid out from its text, the buttons, the rewards, the choice sent back, the slide in and out,
// the distance check, auto-task, and the routing of each NPC to a panel or an NPC dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "devserver/Frames.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "questMsg/EquipRecoveryDialog.h"
#include "questMsg/npcdialog.h"
#include "questMsg/transfermanDialog.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/forging/forgingDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/randomStarOver.h"
#include "ui/randomStar/weektaskdialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/sbk/kfyzFlag.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/warehouseDialog.h"

namespace {

using questMsg::npcdialog;
using Bytes = std::vector<uint8_t>;

// Items 3 and 4 are no equipment; 8350 is equipment of job 1 and 8351 of job 2 (both sexes);
// 8358 is of any job for sex 1 only.
const char* kItems =
    "id,name,type,job,sex,icon\n"
    "3,药水,1,0,0,1\n"
    "4,卷轴,1,0,0,2\n"
    "8350,战士剑,2,1,0,3\n"
    "8351,法师杖,2,2,0,4\n"
    "8358,女式衣,2,0,1,5\n";

// One NPC a route; every limit at the player's own values (level 100, rebirth 2, quest 500).
const char* kFunctions =
    "npcid,talk,limitelvl,limiteZSlvl,limitetaskid,Uiname\n"
    "900,,100,2,500,npc_wzad\n"
    "901,,100,2,500,npc_mysd\n"
    "902,,100,2,500,active_12\n"
    "903,,100,2,500,random_1\n"
    "904,,100,2,500,youli_1\n"
    "905,,100,2,500,week_1\n"
    "906,,100,2,500,Equip_1\n"
    "907,,100,2,500,transform_1\n"
    "908,,100,2,500,exp_1\n"
    "909,,100,2,500,lymg_1\n"
    "910,,100,2,500,jlsd_1\n"
    "911,,100,2,500,bag_1\n"
    "912,,100,2,500,mining_1\n"
    "913,,100,2,500,zhuansheng_1\n"
    "914,,100,2,500,tongtianta_1\n"
    "915,,100,2,500,YunMerchantDialog_1\n"
    "916,,100,2,500,canghai_1\n"
    "917,,100,2,500,yanmoyu_1\n"
    "918,,100,2,500,bag\n"
    "919,,100,2,500,nothing_1\n"
    "920,,101,0,0,bag_1\n"
    "921,,0,3,0,bag_1\n"
    "922,,0,0,501,bag_1\n"
    "923,,0,0,2147483647,bag_1\n";

// Places just the two quest chain givers. The chain test adds no creature for 903, so the name it
// expects in m_huanTaskNpc has its source in this row; for 904 it checks the id alone.
const char* kPlaces = "npcid,mapid,mapx,mapy,npcfaceid,bodel,npcname\n903,101,30,30,2,0,环任务使者\n904,101,31,31,2,0,游历使者\n";

// Fixture for the talk window with two records of what the client sends: decoded messages in
// "sent" and script calls through calls(). The window, the HUD and the socket are shared single
// instances, so a test that runs several cases has to close or reset what the previous case left.
class NpcTalk : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "itemicons", "ui_bag", "ui_npctalk", "ui_randomStar", "ui_active", "ui_merchant"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"questdialog", "forging", "ui_bossChallengedialog", "transferm", "ui_lymg_npc", "tartongtianDialog", "fbexpdialog",
                                  "randomStarTask", "randomStarOver", "ui_weektaskdialog", "ui_youlidialog", "mining", "ui_ymynpc", "merchant",
                                  "activeNpcDialog", "zhuanshengshandialog", "seafantasy", "ui_jlsd"})
            testsupport::installKitLayout(dir, layout);
        // The function table decides where an NPC's talk leads and the place table gives the chain
        // givers their names. Both are loaded before the game starts with the items.
        shelltest::loadTable(dir, "clientdb_taskNpc_talk", kFunctions);
        shelltest::loadTable(dir, "mydb_npcgen_tbl", kPlaces);
        startGameWithItems(kItems);
        testsupport::installKitTexts({"npctalk.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        // Level 100 and rebirth 2 sit exactly on the limits of rows 900 to 919, so those routes
        // test the inclusive bound. Row 920 asks level 101 and row 921 rebirth 3, each one too
        // many. Changing these values moves both sides of the test.
        mp->set_m_nLevel(100);
        mp->set_ZSlevel(2);
        // Job 1 and sex 1 decide the reward tests: 8350 (job 1) and 8358 (sex 1) are kept, 8351
        // (job 2) is left out.
        mp->m_nJob = 1;
        mp->m_nSex = 1;
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        hud = ui::control::getme();
        // Set after the game has started, so "sent" holds nothing from the start itself. The
        // lambda keeps a pointer to this fixture and must be taken off before the fixture goes.
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            // A fatal assertion in a lambda leaves the lambda and not the test: the frame is
            // reported and its messages are not recorded, while the test runs on.
            ASSERT_TRUE(f.error.empty()) << f.error;
            // One frame may carry several messages; they are appended in the order of the frame,
            // so "sent" keeps the order of sending.
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        // Drops the calls made while the game and HUD were set up, so a test's list starts empty.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // Replaces the callback that points to this fixture before the base class tears down, so
        // that a late send cannot write into a dead "sent".
        network::TcpSock::getMe()->captureSends({});
        // The socket outlives the test; a server message still queued here would be handled in the
        // next one.
        network::TcpSock::getMe()->m_MsgList.clear();
        ui::alertdialogmanager::close();
        Shell::TearDown();
    }

    // The talk window with its layout built and its atlas in memory.
    std::shared_ptr<npcdialog> window() {
        auto d = npcdialog::getme();
        // The layout finishes loading while frames pass, so the second lambda runs frames as the
        // first is polled. Without the wait a test would look for buttons and labels that are not
        // built yet.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    // A talk of the NPC with that type id, spoken by the creature of temporary id 77.
    std::shared_ptr<npcdialog> talk(const std::string& xml) {
        // The window is completed before the text goes in, which lets the tests read buttons,
        // label and rewards right after this call without running frames.
        auto d = window();
        d->addTalkText(77, xml, 0);
        return d;
    }
    static std::string npcTalk(int id, const std::string& inner, const std::string& name = "守卫") {
        // The two ids of a talk differ: this attribute is the type id, which ends up in m_nNpcId,
        // while the speaker's temporary id is passed to addTalkText. "inner" goes in as raw XML,
        // so a reward text has to pass escaped() first. An empty name leaves the head to the
        // creature.
        return "<npc npcname='" + name + "' text='你好' id='" + std::to_string(id) + "'>" + inner + "</npc>";
    }
    // The NPC of that type id at a cell, under the temporary id 77.
    std::shared_ptr<creatures::NPC> npcAt(int typeId, int x, int y, const std::string& name = "卫兵") {
        auto n = addCreature<creatures::NPC>("77", 0, 0, x, y);
        // The type id and name are set by hand, and the NPC is then also entered in the hash by
        // type id, so it can be found by 77 as well as by the id in the talk's XML.
        n->set_m_dwCretTypeId(typeId);
        n->set_m_szName(name);
        CreatureManager::m_NpcHashByID()->put(rt::Value(typeId), rt::Value(n));
        return n;
    }
    std::vector<Bytes> sentWith(int id) const {
        std::vector<Bytes> out;
        for (const auto& m : sent)
            if (devserver::messageId(m) == id) out.push_back(m);
        return out;
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    // A reward text as the text of a talk's element.
    static std::string escaped(const std::string& xml) {
        // Turns the brackets of "<j>" into entities, so the talk's parser sees plain text and
        // hands the reward list on as a string, to be parsed a second time. Ampersands and quotes
        // are kept as they are, so the input must not contain an ampersand.
        std::string out;
        for (char c : xml) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        return out;
    }
    // A missing component counts as not shown, so a null button and a hidden one give the same
    // answer.
    static bool shown(const std::shared_ptr<component::K3Component>& c) { return c && c->visible(); }
    // The talk label's rich text as given (the label keeps it with its sizes scaled).
    std::string talkText(const npcdialog& d) const { return d.m_cTalkLabel->text(); }
    std::string scaled(const std::string& html) const {
        // An expected text must go through the same scaling as the label's own, or the comparison
        // would depend on the stage's scale factor.
        return component::K3Label::scaleFontSizes(html, s.contentScaleFactor());
    }
    // The open instance of a class of the registry, or none.
    static std::shared_ptr<component::K3Dialog> open(std::string_view className) {
        // An unregistered name gives null just as a registered class without an open instance
        // does, so a misspelt name reads as "not open".
        const auto* cls = component::K3UIManager::dialogClass(className);
        return cls ? cls->instance() : nullptr;
    }
    void slide() { stage.frames(20, 20); }  // 400 ms: a slide is over

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
    std::vector<Bytes> sent;
};

TEST_F(NpcTalk, TheTalkTextChoosesTheButtonsTheTextAndTheCollectedTexts) {
    // The three flags are the accept, complete and close buttons. The last strings are joined over
    // all q elements, passing or not: tt without a separator ("A" and "B" give "AB"), t with a
    // line break ("a<br>b"), and each f after "lua#" with "%" between. One q or two without t both
    // give a lone "<br>".
    struct Case {
        const char* what;
        std::string inner;
        bool accept, complete, close, mainquest;
        std::string text, des2, des3, luastr;
    };
    const Case cases[] = {
        {"no q: the layout's buttons", "", true, false, true, false, "你好", "", "", ""},
        {"qid 0 and type 2 skipped, still collected",
         "<q qid='0' ty='0' f='queststart' text='甲' tt='A' t='a'/><q qid='5' ty='2' f='queststart' text='乙' tt='B' t='b'/>",
         true, false, true, false, "你好", "AB", "a<br>b", "lua#queststart%lua#queststart"},
        {"the first passing q wins",
         "<q qid='7' ty='4' f='questfinish' text='丙'/><q qid='8' ty='0' f='queststart' text='丁'/>", false, true, false,
         false, "丙", "", "<br>", "lua#questfinish%lua#queststart"},
        {"exit with queststart offers close", "<q qid='9' ty='0' f='queststart,exit' text='戊'/>", false, false, true, true,
         "戊", "", "<br>", "lua#queststart,exit"},
        {"queststart of a guild quest", "<q qid='9' ty='3' f='queststart' text='己'/>", true, false, false, false, "己", "",
         "<br>", "lua#queststart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is a single instance; closing it keeps the buttons and collected texts of one
        // case out of the next.
        if (auto d = npcdialog::instance()) d->Close();
        auto d = talk(npcTalk(4001, c.inner));
        EXPECT_EQ(shown(d->m_cacceptBtn), c.accept);
        EXPECT_EQ(shown(d->m_ccompleteBtn), c.complete);
        // Animation 36 belongs to the complete button, so both are checked against the same
        // column.
        EXPECT_EQ(shown(d->getAnimation(36)), c.complete);
        EXPECT_EQ(shown(d->m_ctalkBtn), c.close);
        EXPECT_EQ(d->is_mainquest, c.mainquest);
        // The head with the NPC's name comes first, then the text after a tab. The text is that of
        // the first passing q; without one it is the NPC's own.
        EXPECT_EQ(talkText(*d), scaled("<font size='26' color='#66cb01'>守卫</font><br><font size='20' color='#ccbfa6'>\t" +
                                       c.text + "</font>"));
        ASSERT_TRUE(d->talk_obj);
        // des1 keeps the NPC's own text even in the cases where the label shows the text of a q.
        EXPECT_EQ(d->talk_obj->des1, "你好");
        EXPECT_EQ(d->talk_obj->des2, c.des2);
        EXPECT_EQ(d->talk_obj->des3, c.des3);
        EXPECT_EQ(d->talk_obj->luastr, c.luastr);
        EXPECT_EQ(d->m_nNpcId, 4001);
        EXPECT_EQ(d->m_curNpcDlgName, "npc");
        EXPECT_TRUE(d->visible());
    }
}

TEST_F(NpcTalk, TheHeadNamesTheCreatureWhenTheTalkHasNoNameAndBadXmlShowsNothing) {
    // The empty npcname asks for the creature's name. No creature has been added yet, so the head
    // is left out altogether, font tag included, and the text begins with the line break.
    auto d = talk(npcTalk(4001, "", ""));
    EXPECT_EQ(talkText(*d), scaled("<br><font size='20' color='#ccbfa6'>\t你好</font>")) << "no creature";
    npcAt(4001, 20, 20, "卫兵");
    d->addTalkText(77, npcTalk(4001, "", ""), 0);
    EXPECT_EQ(talkText(*d),
              scaled("<font size='26' color='#66cb01'>卫兵</font><br><font size='20' color='#ccbfa6'>\t你好</font>"));

    // A marker text: if it is still there after the failed parse, the error came before the label
    // was touched.
    d->m_cTalkLabel->setHtmlText("before");
    try {
        d->addTalkText(12345, "<npc text='x'><q></npc>", 0);
        FAIL() << "no error";
    } catch (const rt::ArgumentError& e) {
        // The id in the message is the temporary id passed to the call, since this XML has no id
        // attribute. Catching the error by hand instead of using EXPECT_THROW gives access to its
        // text.
        EXPECT_EQ(std::string(e.what()).find("NpcSay xmlstring error,NpcId is:12345") != std::string::npos, true) << e.what();
    }
    EXPECT_EQ(talkText(*d), scaled("before"));
}

TEST_F(NpcTalk, RewardsFillTwoLinesAndLeaveOutEquipmentOfAnotherJobOrSex) {
    // 8351 (job 2) is left out, 8358 (sex 1) and 8350 (job 1) stay; 9999 has no row.
    const std::string rewards =
        "<j><i id='3' co='1'/><i id='8351' co='1'/><i id='4' co='2'/><i id='8350' co='1'/><i id='8358' co='1'/>"
        "<i id='9999' co='1'/><i id='3' co='3'/><i id='4' co='4'/><i id='3' co='5'/><i id='4' co='6'/></j>";
    // Ten entries less 8351 and 9999 leave eight, in their given order. The outer j is a real
    // element of the talk; the inner one is the escaped list that forms its text.
    auto d = talk(npcTalk(4001, "<q qid='3' ty='0' f='queststart' text='领奖'><j>" + escaped(rewards) + "</j></q>"));
    const auto list = d->m_cJiangliTS;
    ASSERT_EQ(list->numChildren(), 8);
    const std::pair<int, int> at[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {0, 100}, {100, 100}, {200, 100}, {300, 100}};
    // Skipped items leave no gap: the position follows the index among the kept cells. Cell 3 is
    // at (300, 0) and cell 4 starts the second line at (0, 100).
    for (int i = 0; i < 8; ++i) {
        const auto cell = list->getChildAt(i);
        EXPECT_EQ(cell->x(), at[i].first) << i;
        EXPECT_EQ(cell->y(), at[i].second) << i;
        EXPECT_EQ(cell->width(), 82);
    }
    EXPECT_FALSE(d->getPanel(13)->visible()) << "the plain talk's shortcuts give way to the rewards";
    EXPECT_TRUE(d->getPanel(34)->visible());
    EXPECT_TRUE(d->getPanel(7)->visible());

    // Called directly, a malformed list throws nothing, unlike a malformed talk. The eight earlier
    // rewards are gone as well, so the list is emptied even when nothing can replace it.
    d->setQuestjiangli("<j><i id='3'></j>");
    EXPECT_EQ(list->numChildren(), 0) << "a bad reward text leaves the list empty";
    d->setQuestjiangli("<j><i id='3' co='1'/><i id='3' co='1'/><i id='3' co='1'/><i id='3' co='1'/><i id='3' co='1'/>"
                       "<i id='3' co='1'/><i id='3' co='1'/><i id='3' co='1'/><i id='3' co='1'/></j>");
    // There is no third line: from the fifth cell on, all go to the second, so index 8 stands at
    // (8 - 4) * 100 = 400.
    EXPECT_EQ(list->getChildAt(8)->x(), 400) << "the ninth on the second line";
    EXPECT_EQ(list->getChildAt(8)->y(), 100);
}

TEST_F(NpcTalk, TheTalkWithEightRewardsInTwoRowsAsDrawn) {
    std::string rewards = "<j>";
    // Nine ids, of which 8351 is left out for its job, give the eight cells of two full rows.
    for (int id : {3, 4, 8351, 3, 4, 8350, 3, 4, 3}) rewards += "<i id='" + std::to_string(id) + "' co='2'/>";
    talk(npcTalk(4001, "<q qid='3' ty='0' f='queststart' text='城外的怪物越来越多了。'><j>" + escaped(rewards + "</j>") +
                           "</j></q>"));
    // The window must be at rest at x = 0 before it is compared; a picture taken during the slide
    // would depend on the frame.
    slide();
    stage.frames(3);
    EXPECT_EQ(npcdialog::instance()->m_cJiangliTS->numChildren(), 8);
    EXPECT_TRUE(stage.matchesReference("npc_talk_rewards"));
}

TEST_F(NpcTalk, CompleteSendsTheChoiceAndAutoTaskPressesItAfter15Seconds) {
    // Quest 0 does not match the talk's qid 3, so this first part tests the press alone; the
    // auto-task flag is set by hand below.
    hud->m_cQuestPanel->MainquestID = 0;
    auto d = talk(npcTalk(4001, "<q qid='3' ty='0' f='questfinish~3' text='完成'/><quest><a qid='3' f='questfinish~3'/></quest>"));
    ASSERT_TRUE(shown(d->m_ccompleteBtn));
    EXPECT_EQ(d->m_nNowfun, "questfinish~3");
    // All three are set away from their idle values, so the checks after the press show that it
    // resets them.
    mp->m_nFindNpc = 9;
    mp->m_boAutoQuest = true;
    hud->AutoTask_npccheck = true;
    d->m_ccompleteBtn->onClick();
    const auto choice = sentWith(0x0901);
    ASSERT_EQ(choice.size(), 1u);
    const auto body = devserver::messageBody(choice[0]);
    // The size is asserted before the body is indexed. Byte 0 is the choice's type, the function
    // text starts at byte 1 and ends with a zero, byte 117 is 1 and the rest up to 174 is zero.
    ASSERT_EQ(body.size(), 175u);
    EXPECT_EQ(body[0], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&body[1])), "questfinish~3");
    EXPECT_EQ(body[117], 1);
    for (size_t i = 118; i < 175; ++i) EXPECT_EQ(body[i], 0) << i;
    EXPECT_EQ(mp->m_nFindNpc, 0);
    EXPECT_FALSE(mp->m_boAutoQuest);
    EXPECT_FALSE(hud->AutoTask_npccheck);
    EXPECT_TRUE(d->isclosing);

    // Auto-task: a completed main quest sets it; 15000 ms after the first check complete presses.
    slide();
    // The first choice is dropped, so the counts below belong to the timed press alone. The slide
    // before it lets the old window finish closing.
    sent.clear();
    // The tracked main quest now has the talk's qid and is completed, which is what makes the talk
    // set AutoTask_npccheck.
    hud->m_cQuestPanel->MainquestID = 3;
    hud->m_cQuestPanel->MainquestStatus = npcdialog::_QUESTCOMPLETED_;
    d = talk(npcTalk(4001, "<q qid='3' ty='0' f='questfinish~3' text='完成'/><quest><a qid='3' f='questfinish~3'/></quest>"));
    EXPECT_TRUE(hud->AutoTask_npccheck);
    slide();
    // The first call starts the clock. The 400 ms slide before it does not count: 400 + 14990
    // would already be past 15000. The second check comes at 14990 ms and sends nothing, the third
    // at 15010 ms and presses.
    d->autoTaskUpdate();
    stage.frames(1, 14990);
    d->autoTaskUpdate();
    EXPECT_TRUE(sentWith(0x0901).empty());
    stage.frames(1, 20);
    d->autoTaskUpdate();
    EXPECT_EQ(sentWith(0x0901).size(), 1u);
    EXPECT_FALSE(hud->AutoTask_npccheck);
}

TEST_F(NpcTalk, TheWindowSlidesInAndOutAndClosesSixCellsFromItsNpc) {
    npcAt(4001, 30, 30);
    auto d = talk(npcTalk(4001, ""));
    ASSERT_TRUE(d->visible());
    // The window starts one full width left of the screen, and no frame has run since the talk was
    // set.
    EXPECT_EQ(d->x(), -d->width());
    slide();
    EXPECT_EQ(d->x(), 0);
    EXPECT_EQ(d->y(), 0);
    ASSERT_TRUE(d->npcCell());
    EXPECT_EQ(d->npcCell()->x, 30) << "the NPC's cell anchors the window";

    // Both cells are 5 away in x and 5 in y. They are kept although the sum is 10 and the straight
    // distance about 7, so each axis is measured by itself.
    for (auto [x, y] : {std::pair{25, 35}, std::pair{35, 25}}) {
        mp->set_m_nNewMapX(x);
        mp->set_m_nNewMapY(y);
        d->CheckNpcDialog();
        EXPECT_FALSE(d->isclosing) << "5 cells keep it";
    }
    // x is still 35 from the loop; y alone goes from 5 to 6 cells away, and one axis is enough to
    // close.
    mp->set_m_nNewMapY(36);
    // The cover is put up by hand so that its removal at the end of the test can be seen.
    hud->setBGpanelVisible(true, 1);
    d->CheckNpcDialog();
    EXPECT_TRUE(d->isclosing);
    EXPECT_TRUE(d->visible()) << "shown while it slides out";
    // 100 ms is part of the slide: the window has moved left but is still the open instance.
    stage.frames(5, 20);
    EXPECT_LT(d->x(), 0);
    EXPECT_EQ(npcdialog::instance(), d);
    slide();
    EXPECT_FALSE(npcdialog::instance()) << "closed at the end of the slide";
    // The test's own pointer keeps the object alive after the instance is gone, so its state can
    // still be read.
    EXPECT_TRUE(d->closed());
    EXPECT_FALSE(ui::control::showBGPanel);
}

// One row a route: what the function key opens, the name recorded, the cover and the calls.
TEST_F(NpcTalk, EachFunctionKeyOpensItsDialogRecordsItsNameAndSendsItsCalls) {
    // An empty name means the route leaves m_curNpcDlgName alone, which is checked against the
    // "before" set ahead of each talk. The calls must match in order and number.
    struct Route {
        int npc;
        const char* dialog;  // the registry's class shown, or none
        const char* name;    // the name recorded ("" unchanged)
        bool cover;
        std::vector<std::string> calls;
    };
    const Route routes[] = {
        {902, "activenpcNormalDialog", "activeNpc", false, {}},
        {906, "EquipRecoveryDialog", "equipRecovery", true, {"zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)"}},
        {907, "transfermanDialog", "transferman", true, {}},
        {908, "expFbDialog", "expFb", true, {"jingyanfuben_mianbandakai(expFbDialog`1,1)", "jingyanfuben_mianbandakai(expFbDialog`1)"}},
        {909, "lymg_npcDialog", "lymg", false, {}},
        {910, "jlsdDialog", "", false, {"JiaLanshengdian_Duihuan(jlsdDialog`4,0)"}},
        {911, "warehouseDialog", "warehouse", true, {"GetStorageCellStatus(warehouseDialog`0)"}},
        {912, "miningDialog", "mining", false, {"wakuangnumget(miningDialog`1)"}},
        {913, "zhuanshengsdialog", "zhuansheng", false, {}},
        {914, "tongtianTarDialog", "tongtianTar", false, {"wujingchiyan_xiaoxi(tongtianTarDialog`2)"}},
        {915, "YunMerchantDialog", "", true, {"JieRishengmishangrenChange(YunMerchantDialog`0,0,0)"}},
        {916, "SeafantasyDialog", "", true, {"CangHaiHuanJingEnter(SeafantasyDialog`7,0)"}},
        {917, "ymyNpc", "", false, {"YanMoYuSystem_Enter(ymyNpc`1,1)"}},
        // Limits are inclusive; one above the player's and the plain talk shows.
        {920, "npcdialog", "npc", false, {}},
        {921, "npcdialog", "npc", false, {}},
        {922, "npcdialog", "npc", false, {}},
        // Without a tracked main quest the quest id 2147483647 passes every quest limit.
        {923, "warehouseDialog", "warehouse", true, {"GetStorageCellStatus(warehouseDialog`0)"}},
    };
    hud->m_cQuestPanel->MainquestID = 500;
    for (const Route& r : routes) {
        SCOPED_TRACE(r.npc);
        // Rows 911 and 923 both open the warehouse; a window left from the first would let the
        // second pass without its own route having worked.
        if (auto w = ui::warehouseDialog::instance()) w->Close();
        // Quest 500 meets the limit of 500 and misses the 501 of row 922 by one. Row 923 needs
        // quest 0, the state without a tracked main quest.
        hud->m_cQuestPanel->MainquestID = r.npc == 923 ? 0 : 500;
        // The cover is taken off before each route, so a cover seen afterwards was put up by that
        // route.
        hud->setBGpanelVisible(false, 1);
        testsupport::forgetScriptCalls();
        auto d = window();
        d->m_curNpcDlgName = "before";
        // Switched on for each row, so the check below can tell a route, which stops it, from the
        // plain talk of rows 920 to 922, which does not.
        mp->set_m_boAutoAttack(true);
        d->addTalkText(77, npcTalk(r.npc, ""), 0);
        const auto shownDialog = open(r.dialog);
        ASSERT_TRUE(shownDialog);
        // A dialog whose layout is still loading may not be visible yet; here it is enough that
        // the route has created it.
        EXPECT_TRUE(shownDialog->visible() || !shownDialog->nComplete);
        EXPECT_EQ(d->m_curNpcDlgName, *r.name ? r.name : "before");
        EXPECT_EQ(ui::control::showBGPanel, r.cover);
        EXPECT_EQ(calls(), r.calls);
        EXPECT_EQ(mp->m_boAutoAttack(), r.npc >= 920 && r.npc <= 922) << "a route stops auto-fight";
        EXPECT_FALSE(ui::alertdialogmanager::current());
        if (r.npc == 907) {
            // The teleporter centred, not paid.
            const auto t = questMsg::transfermanDialog::instance();
            EXPECT_EQ(t->x(), static_cast<int>(Kelb_Main::StageWidth * 0.5 - t->width() * 0.5));
            EXPECT_FALSE(t->m_bIsNpcClick);
        }
    }
    // The previous talk's NPC dialogs were closed as each new one opened.
    EXPECT_FALSE(ui::tongtiantar::activenpcNormalDialog::instance());
    EXPECT_FALSE(questMsg::EquipRecoveryDialog::instance());
}

TEST_F(NpcTalk, PanelRoutesAKeyWithoutSeparatorAndAGuardedError) {
    // The panels exclude one another: 900 shows panel 27 and 901 panel 26, and the second talk
    // must also hide what the first one showed.
    auto d = talk(npcTalk(900, ""));
    EXPECT_TRUE(d->getPanel(27)->visible());
    for (int id : {24, 25, 26, 13}) EXPECT_FALSE(d->getPanel(id)->visible()) << id;
    d->addTalkText(77, npcTalk(901, ""), 0);
    EXPECT_TRUE(d->getPanel(26)->visible());
    for (int id : {24, 25, 27, 13}) EXPECT_FALSE(d->getPanel(id)->visible()) << id;

    // "bag" has no "_": its type "ba" matches nothing; auto-road and auto-fight still stop.
    d->m_curNpcDlgName = "npc";
    mp->set_m_boAutoAttack(true);
    d->openfunNpcdialog("bag");
    EXPECT_FALSE(mp->m_boAutoAttack());
    EXPECT_FALSE(ui::warehouseDialog::instance());
    // This key has a separator but a type without a route, so no name is recorded either.
    d->openfunNpcdialog("nothing_1");
    EXPECT_EQ(d->m_curNpcDlgName, "npc");

    // An error inside the warehouse's route: the alert, no cover, no name.
    std::filesystem::remove(dir.file("app/assets/ui/warehouse.Xml"));
    // An instance that is already open would not need its layout; closing it makes the route load
    // the file that was just removed.
    if (auto w = ui::warehouseDialog::instance()) w->Close();
    // With the cover already up, the check below shows that the error path takes it down, so a
    // failed route does not leave the screen covered.
    hud->setBGpanelVisible(true, 1);
    d->openfunNpcdialog("bag_1");
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title,
              starling::utils::BdfManager::globalText("system", 213));
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_EQ(d->m_curNpcDlgName, "npc");
}

TEST_F(NpcTalk, TheQuestChainsOpenTheirWindowOrTheTalk) {
    using ui::randomStar::randomStarDialog;
    using ui::randomStar::randomStarOver;
    auto d = window();
    // openfunNpcdialog is called directly here, without a talk to set the NPC. The id chosen is
    // what the chain's NPC record, m_huanTaskNpc, is checked against.
    d->m_nNpcId = 903;
    // Sets up one state of the ring chain and opens its route. Both possible windows are closed
    // and the name is emptied first, so what is found afterwards comes from this call. The task
    // info is a new object each time.
    auto ring = [&](int circle, int total, int status) {
        for (auto c : {open("randomStarDialog"), open("randomStarOver")})
            if (c) c->Close();
        d->m_curNpcDlgName = "";
        hud->cur_HuanTaskInfo.circle = circle;
        hud->cur_HuanTaskInfo.totalcircle = total;
        hud->cur_HuanTaskInfo.rtaskinfo = std::make_shared<questMsg::StructDef::stQuestInfo>();
        hud->cur_HuanTaskStatus = status;
        testsupport::forgetScriptCalls();
        d->openfunNpcdialog("random_1");
    };
    // All 10 of 10 rings done with status 0 opens neither chain window. The NPC's id and its name
    // in the head's font tag are recorded all the same.
    ring(10, 10, 0);
    EXPECT_FALSE(randomStarDialog::instance());
    EXPECT_TRUE(d->visible()) << "the chain is done: the talk";
    EXPECT_EQ(npcdialog::m_huanTaskNpc.npcName, "<font size='26' color='#66cb01'>环任务使者</font>");
    EXPECT_EQ(npcdialog::m_huanTaskNpc.npcId, 903);
    ring(3, 10, 2);
    ASSERT_TRUE(randomStarOver::instance());
    // The window exists at once, but its label can be read only when the layout is complete, so
    // frames are run until then.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return randomStarOver::instance()->nComplete; }, [&] { stage.frame(); });
    EXPECT_TRUE(randomStarOver::instance()->getLabel(27)->text().ends_with("环任务使者</font><br>")) << "filled";
    EXPECT_EQ(d->m_curNpcDlgName, "randomOver");
    EXPECT_TRUE(calls().empty());
    ring(3, 10, npcdialog::_QUESTCANADD_);
    ASSERT_TRUE(randomStarDialog::instance());
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return randomStarDialog::instance()->nComplete; }, [&] { stage.frame(); });
    EXPECT_TRUE(randomStarDialog::instance()->getButton(33)->visible()) << "the continue layout";
    EXPECT_TRUE(randomStarDialog::instance()->m_taskInfo);
    EXPECT_EQ(d->m_curNpcDlgName, "randomStar");
    EXPECT_EQ(calls(), (std::vector<std::string>{"huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"}));

    // Travel: 5 of 5 rings with status 0 is the talk; 1 or 2 opens its window.
    d->m_nNpcId = 904;
    // The rings stay at 5 of 5 throughout, so the status alone decides: a full count leads to the
    // talk with status 0 but not with 1 or 2.
    for (int status : {0, 1, 2}) {
        SCOPED_TRACE(status);
        // Status 2 must open the window itself and not find the one from status 1.
        if (auto y = open("youlitaskdialog")) y->Close();
        hud->cur_YLTaskInfo.circle = 5;
        hud->cur_YLTaskInfo.totalcircle = 5;
        hud->cur_YLTaskStatus = status;
        testsupport::forgetScriptCalls();
        d->openfunNpcdialog("youli_1");
        EXPECT_EQ(bool(open("youlitaskdialog")), status != 0);
        if (status != 0) {
            EXPECT_EQ(calls(), (std::vector<std::string>{"youliquest_dakaimianban()", "youliquest_huoquhuanshu(control`30)"}));
            EXPECT_EQ(npcdialog::m_ylTaskNpc.npcId, 904);
        }
    }
    // Weekly: only status 2 opens its window.
    for (int status : {0, 1, 2, 3}) {
        SCOPED_TRACE(status);
        if (auto w = open("weektaskdialog")) w->Close();
        hud->cur_WEEKTaskStatus = status;
        testsupport::forgetScriptCalls();
        d->openfunNpcdialog("week_1");
        EXPECT_EQ(bool(open("weektaskdialog")), status == 2);
        EXPECT_EQ(calls().size(), status == 2 ? 1u : 0u);
    }
}

TEST_F(NpcTalk, CompletingSomeMainQuestsOpensTheirFeature) {
    // "opened" looks for the feature's window and "talkStays" tells whether the talk is still open
    // afterwards. Quest 782 has no window to look for, so its function returns true and the row
    // tests that no call is sent and the talk stays.
    struct Case {
        int quest;
        std::function<bool()> opened;
        std::vector<std::string> calls;
        bool talkStays;
    };
    const Case cases[] = {
        {758, [] { return bool(ui::randomStar::randomStarDialog::instance()); },
         {"huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"}, true},
        {748, [] { return bool(questMsg::EquipRecoveryDialog::instance()); },
         {"zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)"}, false},
        {773, [] { return bool(ui::forging::forgingDialog::instance()); }, {}, false},
        {782, [] { return true; }, {}, true},
        {777, [] { return bool(ui::bossChallenge::bossChallengeDialog::instance()); },
         {"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        // A fresh ring state with a total of 10 and status 0 is needed by quest 758, whose feature
        // is the ring window; a finished chain would lead to the talk instead.
        hud->cur_HuanTaskInfo = {};
        hud->cur_HuanTaskStatus = 0;
        hud->cur_HuanTaskInfo.totalcircle = 10;
        // The talk is the same in each case, so this id is what tells the cases apart.
        hud->m_cQuestPanel->MainquestID = c.quest;
        auto d = talk(npcTalk(4001, "<q qid='1' ty='0' f='questfinish' text='完成'/>"));
        // Calls made while the talk was shown are dropped; those compared below come from
        // checkSpecialGuild.
        testsupport::forgetScriptCalls();
        d->checkSpecialGuild();
        EXPECT_TRUE(c.opened());
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(bool(npcdialog::instance()), c.talkStays);
        if (auto t = npcdialog::instance()) t->Close();
    }
}

TEST_F(NpcTalk, AMalformedTalkReachesTheUncaughtReportAndTheNextTalkIsShown) {
    testsupport::UncaughtCapture uncaught;
    // Builds the server's talk message: a 12-byte head with the speaker's id 77 in byte 0 and the
    // text length in bytes 8 and 9, low byte first, then the text. The length counts encoded
    // bytes, not characters: 300 bytes are written as 44 and 1, since 256 + 44 = 300.
    auto message = [](const std::string& xml) {
        const Bytes text = rt::encodeText(xml, "gb2312");
        Bytes body(12, 0);
        body[0] = 77;
        body[8] = static_cast<uint8_t>(text.size());
        body[9] = static_cast<uint8_t>(text.size() >> 8);
        body.insert(body.end(), text.begin(), text.end());
        return devserver::makeMessage(0x0905, body);
    };
    window();
    // Both messages are queued before a frame runs, so the good talk is already waiting when the
    // malformed one fails; the error must not take it along.
    shelltest::queueServerMessages({message("<npc id='5'><q></npc>"), message(npcTalk(4001, ""))});
    stage.frame();
    stage.frame();
    ASSERT_EQ(uncaught.messages().size(), 1u);
    EXPECT_NE(uncaught.messages()[0].find("NpcSay xmlstring error,NpcId is:77"), std::string::npos);
    ASSERT_TRUE(npcdialog::instance());
    // The bad talk carries id 5, so 4001 shows that the window holds the second talk.
    EXPECT_EQ(npcdialog::instance()->m_nNpcId, 4001);
    EXPECT_TRUE(npcdialog::instance()->visible());
}

}  // namespace
