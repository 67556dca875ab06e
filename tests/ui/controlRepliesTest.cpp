// The main screen's server replies through the script bridge ("opendialog`control`..."): the
// case table's dispatch and its pass-through cases, the start-up reply 11 with its banner and
// image alerts, the follow-ups of case 12, the rebirth level 9 and the bag capacity 41.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "support/ActivityMapLayouts.h"
#include "support/game/HudReplies.h"
#include "Kelb_Main.h"
#include "component/K3ContentPanel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Trail.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "support/HudLayout.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using ui::control;
using ui::lua::LuaScript;

// Fixture for replies that go through the script bridge. A test feeds one string with reply(),
// then reads three kinds of result: script calls taken with calls(), packets collected in sent,
// and the two trail sinks. Fields of hud and statics such as ui::bag::COUNT_MAX are checked
// directly.
class Replies : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        testsupport::installKitLayout(dir, "fbInfo");
        testsupport::installActivityMapLayouts(dir, true);
        testsupport::installKitLayout(dir, "canghaihuanjing");
        testsupport::installKitLayout(dir, "kfyzFighting");
        Kelb_Main::ClientMapchangeComplete = true;
        hud = control::getme();
        stage.root()->addChild(hud);
        // The hook captures this and appends to sent, so it must not outlive the fixture; TearDown
        // clears it.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            // The team type and relation list requests; the script calls are read apart.
            if (m.cmd() == 0x2820 || m.cmd() == 0x0A01) sent.push_back({m.cmd(), m.GetValue("btType").toInt()});
            return false;
        };
    }
    // The hook goes first, so a packet sent while the shell is being torn down can't reach this
    // fixture's sent.
    void TearDown() override {
        network::Struct::m_cSendFun = nullptr;
        Shell::TearDown();
    }
    static void reply(const std::string& fields) { hudtest::reply(fields); }
    // Taking empties the list: a second call returns only what was sent since the first. Tests
    // also call it just to drop requests they don't want to compare.
    static std::vector<std::string> calls() { return hudtest::takeSentCalls(); }
    // The defaulted comparison lets EXPECT_EQ match whole vectors, so a missing, extra or
    // reordered packet fails the test.
    struct Sent {
        int cmd;
        int btType;
        bool operator==(const Sent&) const = default;
    };
    rt::trail::Sink replyCalls{control::kReplyTrail};
    rt::trail::Sink counts{control::kCountTrail};
    std::shared_ptr<control> hud;
    std::vector<Sent> sent;
};

TEST_F(Replies, NumbersWithoutACaseAndLaterElementsChangeNothing) {
    // A marker value: case 14 would overwrite the map name, so "town" surviving shows that no such
    // case ran.
    hud->setMapName("town");
    // Covers numbers without a case, text without a number, an empty reply and a blank number. The
    // last one is 2^32 + 11: cut to 32 bits it would become 11 and run the start-up reply.
    for (const char* r : {"5", "50", "48+1", "49", "59+a+b", "x+1", "", " +3", "4294967307"}) {
        reply(r);
        EXPECT_TRUE(replyCalls.entries().empty()) << r;
        EXPECT_TRUE(calls().empty()) << r;
        EXPECT_EQ(hud->getMapName(), "town") << r;
    }
    // A backtick separates elements and a plus sign separates fields. Elements 1 and 2 hold cases
    // that would work alone: 14+9 would name floor 9 and 41+200 would change the bag from 90.
    reply("14+7`14+9`41+200");
    EXPECT_EQ(hud->getMapName(), "通天塔7层") << "only element 0 counts";
    EXPECT_EQ(ui::bag::COUNT_MAX, 90);
    reply("  14+8");
    EXPECT_EQ(hud->getMapName(), "通天塔8层") << "white space before the number is skipped";
    // The number is read with its sign and ends at the first character that is not a digit.
    EXPECT_EQ(control::replyCaseNumber("-3abc"), -3);
}

TEST_F(Replies, NoElementZeroIsANullReference) {
    try {
        // Called directly because reply("") still delivers an element 0, an empty one, which is
        // ignored as the test above shows. Only an empty list reaches the null reference.
        hud->OnScriptMsg({});
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.errorID(), 1009);
    }
}

// The rows run in order on one hud, so a field keeps what the row before left: "29 empty" starts
// from the true set by "29 1". Moving a row can change what it starts from.
TEST_F(Replies, PassThroughCases) {
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* reply;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"2 without the instance panel", [] {}, "2+a+b+c+30",
         [] { EXPECT_FALSE(ui::copy::FBInfoDialog::instance()) << "never created"; }},
        {"2 with it", [] { ui::copy::FBInfoDialog::getme(); }, "2+a+b+c+30",
         [] { EXPECT_TRUE(ui::copy::FBInfoDialog::getme()->pulsing()) << "the run won"; }},
        {"201 closed", [] {}, "201+3",
         [this] {
             // With no panel to show it, the value is stored in the field and the panel is not
             // created.
             EXPECT_EQ(hud->DuoBao_info, 3);
             EXPECT_FALSE(ui::active::active_duobaoinfo::instance());
         }},
        {"201 open",
         [this] {
             hud->DuoBao_info = -1;
             ui::active::active_duobaoinfo::getme()->setVisible(true);
             // Set after the panel is shown and different from the 3 in the reply. The type 3
             // image can then only come from the reply, and the 1 still there afterwards shows
             // that the field was not written.
             hud->DuoBao_info = 1;
         },
         "201+3",
         [this] {
             EXPECT_EQ(ui::active::active_duobaoinfo::getme()->getPanel(15)->getImageURL(), "tarinfo_type3_str");
             EXPECT_EQ(hud->DuoBao_info, 1) << "kept for a later panel";
         }},
        {"29 0", [this] { hud->IsOpen_zhuan_recEq = true; }, "29+0", [this] { EXPECT_FALSE(hud->IsOpen_zhuan_recEq); }},
        {"29 1", [] {}, "29+1", [this] { EXPECT_TRUE(hud->IsOpen_zhuan_recEq); }},
        {"29 empty", [] {}, "29+", [this] { EXPECT_TRUE(hud->IsOpen_zhuan_recEq); }},
        {"29 missing", [] {}, "29", [this] { EXPECT_TRUE(hud->IsOpen_zhuan_recEq); }},
        // The map interface applied again shows in panel 233, which it hides on a plain map.
        {"52 without the sea dialog", [this] { hud->getPanel(233)->setVisible(true); }, "52+a",
         [this] {
             EXPECT_FALSE(hud->getPanel(233)->visible());
             // Made by the reply; on a map without a sea-realm row it takes no open data.
             ASSERT_TRUE(ui::seafantasy::CanghaiDialog::instance());
             EXPECT_EQ(ui::seafantasy::CanghaiDialog::instance()->m_iType, ui::seafantasy::CanghaiDialog::TYEP_NONE);
         }},
        {"52 with it",
         [this] {
             ui::seafantasy::CanghaiDialog::getme();
             hud->getPanel(233)->setVisible(true);
         },
         "52+a",
         [this] {
             // Still visible, so the map interface was not applied again: that happens only when
             // the reply has to make the dialog.
             EXPECT_TRUE(hud->getPanel(233)->visible());
             EXPECT_TRUE(ui::seafantasy::CanghaiDialog::instance());
         }},
        {"64 to 67 without the battle panel", [] {}, "64+1",
         [] { EXPECT_FALSE(ui::sbk::KfyzFighting::instance()); }},
        {"66 with it", [] { ui::sbk::KfyzFighting::getme(); }, "66+9",
         [] {
             const auto& waiting = ui::sbk::KfyzFighting::getme()->m_skillAchs;
             // ASSERT stops here on an empty queue, since front() on one is undefined. The queued
             // entry is the reply's whole field list, with the case number first.
             ASSERT_EQ(waiting.size(), 1u);
             EXPECT_EQ(waiting.front(), (std::vector<std::string>{"66", "9"}));
         }},
        // Out of instance mode before the map interface is applied again, or it would keep all.
        {"40", [this] {
             hud->isCopy = true;
             hud->getPanel(233)->setVisible(true);
         },
         "40",
         [this] {
             EXPECT_FALSE(hud->isCopy);
             EXPECT_FALSE(hud->getPanel(233)->visible());
         }},
        {"22", [] {}, "22+1+2", [this] { EXPECT_EQ(calls(), std::vector<std::string>{"huishouandhuoyudu(control`34)"}); }},
        {"44", [] {}, "44", [this] { EXPECT_EQ(calls(), std::vector<std::string>{"guaiwusiwang_huoqu(control`43,3)"}); }},
        {"43 without a qualifying entry", [] {}, "43+x",
         [this] {
             EXPECT_TRUE(replyCalls.entries().empty());
             EXPECT_FALSE(hud->getPanel(control::kZSPanel)->visible());
         }},
        {"192", [] {}, "192+1&2+3+4+a=b",
         [this] {
             ASSERT_TRUE(hud->Icon_data);
             // The key is the text before the equals sign, while the value keeps the whole field.
             EXPECT_EQ(hud->Icon_data->at("a"), "a=b");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        reply(c.reply);
        c.check();
        // instance() only looks and may be null, where getme() would create the dialog just to
        // close it.
        for (auto d : {ui::copy::FBInfoDialog::instance()}) if (d) d->Close();
        if (auto d = ui::seafantasy::CanghaiDialog::instance()) d->Close();
        if (auto d = ui::sbk::KfyzFighting::instance()) d->Close();
        if (auto d = ui::active::active_duobaoinfo::instance()) d->Close();
        // Drops requests the row did not compare, so that rows such as "22" and "44" see only
        // their own.
        calls();
    }
}

// Starts from a quiet state: level 45 is below the thresholds for the optional requests and the
// banner, boBlock6 is off, there are no image alert rows, and calls made during set-up are
// dropped.
class StartUp : public Replies {
protected:
    void SetUp() override {
        Replies::SetUp();
        Game::mainPlayer()->set_m_nLevel(45);
        ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->SetValue("boBlock6", false);
        mydb_gamecfg::mydb_img_alerte_Array = nullptr;
        calls();
    }
    static bool contains(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(StartUp, TheRequestsInOrderAndByLevel) {
    struct Case {
        int level;
        bool mining, ring, travel;
    };
    // Levels 45 and 46 pin the ring request to its exact threshold. Mining is absent at 46 and
    // present at 66; travel is absent at 66 and present at 73.
    for (const Case c : {Case{45, false, false, false}, Case{46, false, true, false}, Case{66, true, true, false},
                         Case{73, true, true, true}}) {
        Game::mainPlayer()->set_m_nLevel(c.level);
        sent.clear();
        reply("11");
        std::vector<std::string> expected{"pingtai_sys(1)", "baoguo_mianbandakai(control`41)",
                                          "shuxingxitong_huoqukeshengji(control`13)", "zaixian_fasongdaojishi(control`15)",
                                          "shifouyoujianglingqu(control`21,1)"};
        if (c.mining) expected.push_back("wakuangnumget(control`28)");
        if (c.ring) expected.push_back("huanrenwu_huoquhuanshu(control`4)");
        if (c.travel) expected.push_back("youliquest_huoquhuanshu(control`30)");
        EXPECT_EQ(calls(), expected) << c.level;
        // The team type (team invitations allowed), then the blacklist.
        EXPECT_EQ(sent, (std::vector<Sent>{{0x2820, 2}, {0x0A01, 1}})) << c.level;
        EXPECT_EQ(hud->m_nComingSoonLevel, c.level);
    }
    EXPECT_TRUE(control::isluaReady);
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->SetValue("boBlock6", true);
    sent.clear();
    reply("11");
    // The team type goes out before the relation list, so it is at the front. Blocking turns its
    // value from 2 to 1, and the player's m_nGroupType holds the same value.
    EXPECT_EQ(sent.front(), (Sent{0x2820, 1}));
    EXPECT_EQ(Game::mainPlayer()->m_nGroupType, 1);
}

TEST_F(StartUp, ThePlatformWord) {
    struct Case {
        bool windows, android, ios;
        std::optional<std::string> word;
    };
    for (const Case& c : {Case{true, false, false, "1"}, Case{false, true, false, "1"}, Case{false, false, true, "2"},
                         Case{false, false, false, std::nullopt}})
        EXPECT_EQ(control::platformWord(c.windows, c.android, c.ios), c.word);
}

TEST_F(StartUp, TheBannerAboveLevel55HidesAfter7000Ms) {
    const auto banner = hud->getPanel(control::kStartBanner);
    Game::mainPlayer()->set_m_nLevel(55);
    reply("11");
    EXPECT_FALSE(banner->visible());
    Game::mainPlayer()->set_m_nLevel(56);
    reply("11");
    EXPECT_TRUE(banner->visible());
    stage.frame(3000);
    // Time is now 3000, so this timeout is due at 10000. The next two frames reach 6999, banner
    // still up, and 7000, when the first timeout hides it.
    reply("11");  // a second reply starts its own timeout; the first still hides at 7000
    stage.frame(3999);
    EXPECT_TRUE(banner->visible());
    stage.frame(1);
    EXPECT_FALSE(banner->visible());
    // Shown again by hand so that the second timeout, at 10000, has something visible to hide.
    banner->setVisible(true);
    stage.frame(3000);
    EXPECT_FALSE(banner->visible());
    EXPECT_TRUE(hud->m_startBannerTimeouts.empty());
    reply("11");
    hud->Close();
    EXPECT_TRUE(hud->m_startBannerTimeouts.empty()) << "closing the screen clears its timeout";
}

TEST_F(StartUp, AMissingBannerEndsTheReplyThereWithTheEarlierStepsDone) {
    Game::mainPlayer()->set_m_nLevel(56);
    hud->getPanel(control::kStartBanner)->removeFromParent(true);
    // Dropped from the panel table as well as from its parent, so that the lookup by number finds
    // nothing. Level 56 is needed because the banner is used only above 55.
    hud->ContentPanel()->m_ALlChildren.erase(control::kStartBanner);
    hud->wh_no_reconnect = true;
    EXPECT_THROW(reply("11"), rt::Error);
    EXPECT_TRUE(contains(calls(), "shifouyoujianglingqu(control`21,1)"));
    EXPECT_EQ(sent.size(), 2u) << "team type and blacklist went out";
    EXPECT_TRUE(hud->wh_no_reconnect) << "the last step did not run";
    reply("14+3");
    EXPECT_EQ(hud->getMapName(), "通天塔3层") << "the next reply is handled";
}

TEST_F(StartUp, ImageAlertsUpToTheRowsLevel) {
    auto row = rt::DynamicObject::make();
    row->set("limitelvl", rt::Value("30"));
    mydb_gamecfg::mydb_img_alerte_Array = std::make_shared<mydb_gamecfg::Rows>(mydb_gamecfg::Rows{row});
    Game::mainPlayer()->set_m_nLevel(31);
    // One level above the row's limit starts no load; the limit itself, 30, still counts.
    reply("11");
    EXPECT_EQ(counts.count(control::kImgalertLoad), 0u);
    Game::mainPlayer()->set_m_nLevel(30);
    reply("11");
    EXPECT_EQ(counts.count(control::kImgalertLoad), 1u) << "the atlas is not loaded: its load starts";
    EXPECT_FALSE(hud->m_needImgAlert);
}

TEST_F(StartUp, TheFirstPendingRouteIsSkippedOnce) {
    // The route's walk shows the auto-road indicator with the route.
    hud->m_cQuestPanel->strGotoNext = "findnpc`12";
    // Emptied so that text found here later can only come from the route being walked. The first
    // reply clears bfristQuest instead of walking; the second walks.
    hud->cur_AutoRoadStr.clear();
    reply("11");
    EXPECT_FALSE(control::bfristQuest);
    EXPECT_EQ(hud->cur_AutoRoadStr, "");
    reply("11");
    EXPECT_EQ(hud->cur_AutoRoadStr, "findnpc`12");
    EXPECT_FALSE(control::bfristQuest);
}

TEST_F(StartUp, FollowUpsRebirthAndCapacity) {
    reply("12+20010=1+20003=0+20004=1+20014");
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(achievementdialog`2,7)",
                                                 "shuxingxitong_huoqukeshengji(achievementdialog`5)",
                                                 "shuxingxitong_minabandakai(characterDialog`5,6)",
                                                 "shuxingxitong_minabandakai(bossChallengeDialog`4,8)"}));
    reply("9+3");
    EXPECT_EQ(Game::mainPlayer()->ZSlevel(), 3);
    EXPECT_EQ(hud->m_nZsEqStrongCheckLevel, 3);
    struct Case {
        // A row holds 6 cells and a partly filled row counts: 91 gives 16, 90 gives 15, 1024 gives
        // 171. Text and negative numbers give 0. 4294967387 is 2^32 + 91, so 1024 rather than 91
        // shows that it is capped, not wrapped.
        const char* reply;
        int max, rows;
    };
    // Held to the warehouse's 1024 cells: 60,000 or 2^31 - 1 cells from the server build 1024.
    for (const Case c : {Case{"41+91", 91, 16}, Case{"41+90", 90, 15}, Case{"41+0", 0, 0}, Case{"41+x", 0, 0},
                         Case{"41+60000", 1024, 171}, Case{"41+2147483647", 1024, 171}, Case{"41+1e20", 1024, 171},
                         Case{"41+-5", 0, 0}, Case{"41+4294967387", 1024, 171}}) {
        reply(c.reply);
        EXPECT_EQ(ui::bag::COUNT_MAX, c.max) << c.reply;
        EXPECT_EQ(ui::bag::COUNT_H, c.rows) << c.reply;
    }
    // COUNT_MAX is static and outlives this test; 90 is the value the first test expects to find.
    reply("41+90");
}

}  // namespace
