// The boss respawn list from its kit layout with a small boss table of its own: the server's
// list sorted by seconds with its colours, the once-a-second count-down and the request at a
// row's last second, the rows' way to the spawn point, the slide and the window's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "creatures/MainPlayer.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "starling/core/Starling.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/weizhiBossinfocell.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"

namespace {

using ui::tongtiantar::weizhiBossinfocell;
using ui::tongtiantar::weizhibossinfoDialog;
using Strings = std::vector<std::string>;

const std::string kMonsters = "monid,name,level,dressid,faceid,dropid\n101,魔王_甲,40,20,21,\n";
// Three bosses of map 5.
const std::string kBosses =
    "monid,realmapid,mapid,X,Y,mapName,dressid,anchorX,anchorY,scale,time,name\n"
    "101,5,5,30,40,矿洞,20,90,200,1.2,3600,魔王_甲\n"
    "102,5,5,7,8,矿洞,26,,,,1230,火龙\n"
    "103,5,5,9,9,矿洞,20,,,,600,岩蛛_乙\n";
const std::string kList = "1+101=90=5+102=0=5+103=30=5";

class RespawnList : public bosstest::BossShell {
protected:
    void SetUp() override {
        Shell::SetUp();
        testsupport::installKitLayout(dir, "uiweizhiBossinfo");
        startKit(kMonsters, kBosses, false);
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/bosstreasure.json"), false);
        if (const auto map = gamemap::ins()) map->m_nMapID = 7;
    }
    void TearDown() override {
        if (auto d = weizhibossinfoDialog::instance()) d->Close();
        BossShell::TearDown();
    }
    std::shared_ptr<weizhibossinfoDialog> open() {
        const auto d = weizhibossinfoDialog::getme();
        d->setVisible(true);
        return d;
    }
    // "<name>|<time>|<colour>" of each row.
    static Strings shown(const weizhibossinfoDialog& d) {
        Strings out;
        for (const auto& r : d.rows()) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06X", r->l_2->textColor());
            out.push_back(r->l_1->text() + "|" + r->l_2->text() + "|" + colour);
        }
        return out;
    }
    // The stage timer service runs on every second frame: two frames a second.
    void second() {
        stage.frame(1000);
        stage.frame(1);
    }
};

TEST_F(RespawnList, TheListSortsBySecondsAndCountsDownOnCopiesOfTheTable) {
    testsupport::forgetScriptCalls();
    const auto d = open();
    EXPECT_EQ(testsupport::sentScriptCalls(), Strings{"guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)"});
    d->OnScriptMsg({kList});
    EXPECT_EQ(shown(*d), (Strings{"火龙|已刷新|74E60E", "岩蛛|00:00:30|FFCC00", "魔王|00:01:30|FFCC00"}));
    second();
    EXPECT_EQ(shown(*d), (Strings{"火龙|已刷新|74E60E", "岩蛛|00:00:29|FFCC00", "魔王|00:01:29|FFCC00"}));
    for (int i = 0; i < 29; ++i) second();
    EXPECT_EQ(shown(*d), (Strings{"火龙|已刷新|74E60E", "岩蛛|已刷新|74E60E", "魔王|00:01:00|FFCC00"}));
    // The table's rows stay as loaded.
    const rt::Value row = mydb_gamecfg::mydb_monster_info_get("101", "5");
    EXPECT_EQ(row.get("name").toString(), "魔王_甲");
    EXPECT_TRUE(row.get("cds").isUndefined());
    EXPECT_TRUE(row.get("goto").isUndefined());
    EXPECT_EQ(d->curbosslst.size(), 3u);
    EXPECT_EQ(d->curbosslst[2].get("cds").toInt(), 60);
}

TEST_F(RespawnList, TimeTexts) {
    const std::pair<int, const char*> cases[] = {{3661, "01:01:01"}, {59, "00:00:59"}, {60, "00:01:00"}, {1, "00:00:01"},
                                                 {359999, "99:59:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(weizhiBossinfocell::timeText(seconds), text) << seconds;
}

TEST_F(RespawnList, TheLastSecondAsksOnceAndTheAnswerReplacesEveryRow) {
    const auto d = open();
    d->OnScriptMsg({"1+101=2=5+102=0=5"});
    const auto before = d->rows();
    ASSERT_EQ(before.size(), 2u);
    testsupport::forgetScriptCalls();
    second();  // 2 -> 1: one request
    EXPECT_EQ(testsupport::sentScriptCalls(), Strings{"guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)"});
    second();  // 1 -> 0
    second();  // stays at 0
    EXPECT_EQ(testsupport::sentScriptCalls().size(), 1u);
    EXPECT_EQ(shown(*d), (Strings{"火龙|已刷新|74E60E", "魔王|已刷新|74E60E"}));
    d->OnScriptMsg({"1+103=40=5"});
    EXPECT_EQ(shown(*d), Strings{"岩蛛|00:00:40|FFCC00"});
    for (const auto& old : before) EXPECT_TRUE(old->isDisposed());
    EXPECT_EQ(d->rows().size(), 1u);
    second();
    EXPECT_EQ(shown(*d), Strings{"岩蛛|00:00:39|FFCC00"});
    // Reply 2 asks again; other replies change nothing.
    testsupport::forgetScriptCalls();
    d->OnScriptMsg({"2"});
    d->OnScriptMsg({"7+101=1=5"});
    d->OnScriptMsg({});
    EXPECT_EQ(testsupport::sentScriptCalls(), Strings{"guaiwusiwang_huoqu(weizhibossinfoDialog`1,2)"});
    EXPECT_EQ(shown(*d), Strings{"岩蛛|00:00:39|FFCC00"});
}

TEST_F(RespawnList, EntriesOutsideTheTableAndOddFields) {
    const auto d = open();
    struct Case {
        const char* reply;
        Strings rows;
    };
    const Case cases[] = {
        {"1", {}},
        {"1+999=5=5+101=5", {}},                       // no such boss; a map missing reads no row
        {"1+101=abc=5", {"魔王|已刷新|74E60E"}},        // seconds without digits read 0
        {"1+102=7x=5+101==5", {"魔王|已刷新|74E60E", "火龙|00:00:07|FFCC00"}},
    };
    for (const auto& c : cases) {
        d->OnScriptMsg({c.reply});
        EXPECT_EQ(shown(*d), c.rows) << c.reply;
    }
    // A count below 0 shows the boss up and counts no further; the largest count shows whole.
    d->OnScriptMsg({"1+101=-5=5+102=2147483647=5"});
    second();
    EXPECT_EQ(shown(*d), (Strings{"魔王|已刷新|74E60E", "火龙|596523:14:06|FFCC00"}));
    EXPECT_EQ(d->curbosslst[0].get("cds").toInt(), -5);
}

TEST_F(RespawnList, ATapSendsThePlayerToTheSpawnPointOnThisMap) {
    const auto d = open();
    d->OnScriptMsg({"1+101=0=5"});
    const auto rows = d->rows();
    ASSERT_EQ(rows.size(), 1u);
    // 101's cell on the map the player is on (7).
    EXPECT_EQ(rows[0]->gotos, "findpoint`7`30`40");
    const auto hud = ui::control::getme();
    const auto& player = Game::mainPlayer();
    player->m_nDestMap = player->m_nDestX = player->m_nDestY = 0;
    rows[0]->dispatchEventWith("triggered");
    // The command ran on this map: the player's destination is the boss's cell.
    EXPECT_EQ(player->m_nDestMap, 7);
    EXPECT_EQ(player->m_nDestX, 30);
    EXPECT_EQ(player->m_nDestY, 40);
    EXPECT_EQ(hud->m_cQuestPanel->strGotoNext_final, "<a href=\"event:findpoint`7`30`40\">");
    EXPECT_EQ(hud->m_cQuestPanel->isCurTask, 99);
    // A boss whose row is of another map has no command: the back-quote and this map, which the
    // dispatcher ignores; the tracker's link still follows it.
    EXPECT_EQ(weizhiBossinfocell::getGoto(""), "`7");
    rt::Value other = weizhibossinfoDialog::bossRecord("101=0=5");
    other.set("goto", rt::Value(""));
    rows[0]->setinfo(other);
    EXPECT_EQ(rows[0]->gotos, "`7");
    player->m_nDestMap = player->m_nDestX = player->m_nDestY = 0;
    hud->m_cQuestPanel->isCurTask = 0;
    rows[0]->dispatchEventWith("triggered");
    EXPECT_EQ(player->m_nDestMap, 0);
    EXPECT_EQ(hud->m_cQuestPanel->strGotoNext_final, "<a href=\"event:`7\">");
    EXPECT_EQ(hud->m_cQuestPanel->isCurTask, 99);
    // A row without a record does nothing on a tap.
    rows[0]->setinfo(rt::Value::null());
    EXPECT_EQ(rows[0]->gotos, "");
    hud->m_cQuestPanel->isCurTask = 0;
    rows[0]->dispatchEventWith("triggered");
    EXPECT_EQ(hud->m_cQuestPanel->isCurTask, 0);
}

TEST_F(RespawnList, TheToggleSlidesTheBodyUpAndBack) {
    const auto d = open();
    d->setY(45);
    const auto body = d->getPanel(1);
    const auto toggle = d->getButton(2);
    toggle->onClick();
    stage.frame(100);
    EXPECT_TRUE(d->m_bShow) << "still sliding";
    for (int i = 0; i < 5; ++i) stage.frame(50);
    EXPECT_FALSE(d->m_bShow);
    EXPECT_DOUBLE_EQ(body->y(), -(body->height() + 45));
    EXPECT_EQ(toggle->m_BgName, "main_downBtn");
    d->getPanel(8)->dispatchEventWith("triggered");
    EXPECT_EQ(toggle->m_BgName, "main_upBtn") << "at once";
    for (int i = 0; i < 6; ++i) stage.frame(50);
    EXPECT_TRUE(d->m_bShow);
    EXPECT_DOUBLE_EQ(body->y(), 0);
    // isShow: the body and its toggle together.
    d->setIsShow(false);
    EXPECT_FALSE(body->visible());
    EXPECT_FALSE(toggle->visible());
    EXPECT_FALSE(d->isShow());
    d->setIsShow(true);
    EXPECT_TRUE(d->isShow());
}

TEST_F(RespawnList, ClosingStopsTheTickAndHidesTheScreensFrame) {
    const auto hud = ui::control::getme();
    const auto d = open();
    d->OnScriptMsg({kList});
    const auto rows = d->rows();
    if (const auto frame = hud->getPanel(79)) frame->setVisible(true);
    d->Close();
    EXPECT_FALSE(weizhibossinfoDialog::instance());
    if (const auto frame = hud->getPanel(79)) {
        EXPECT_FALSE(frame->visible());
    }
    testsupport::forgetScriptCalls();
    for (int i = 0; i < 3; ++i) second();
    EXPECT_TRUE(testsupport::sentScriptCalls().empty());
    // A new window starts its own list.
    const auto again = open();
    EXPECT_TRUE(again->rows().empty());
    EXPECT_EQ(testsupport::sentScriptCalls().size(), 1u);
}

}  // namespace
