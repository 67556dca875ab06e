// The boss challenge window end to end: the client enters the sample town on the test servers,
// whose boss service answers from the sample world's boss source and whose mall sends the sample
// catalogue; the server opens the window on the live bosses, the mine boss's place leads to map
// 102, the private page shows the server's attempts, the challenge uses one, a good of the
// shop strip is bought, and the points tab lights the server's next point and exchanges.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "creatures/MainPlayer.h"
#include "devserver/BossService.h"
#include "devserver/MallService.h"
#include "devserver/ScriptService.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "support/HudLayout.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeBuyitemcell.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using namespace std::chrono_literals;
using ui::bossChallenge::bossChallengeCell;
using ui::bossChallenge::bossChallengeDialog;
using ui::bossChallenge::bossgotocell;
using Strings = std::vector<std::string>;

std::string kitText(const std::string& rel) { return testsupport::hudKitSource(rel); }

// Fixture that runs the client against in-process services on one session. The script service
// records the client's calls, the boss service answers them, and the mall service supplies the
// catalogue that the shop strip is built from.
class BossEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        // The session comes first, because the services below are built on its game server.
        startSession({sampleTown()}, {});
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        bosses = std::make_unique<devserver::BossService>(*scripts, devserver::parseBosses(kitText("assets/activities/bosses.txt")));
        mall = std::make_unique<devserver::MallService>(game, devserver::parseMall(kitText("assets/mall/mall.txt")));
        testsupport::installKitLayout(dir, "ui_bossChallengedialog");
        // The main screen's and the window's layers and atlases.
        installUiLayers({"ui_base", "ui_control", "ui_bossChallenge"});
        testsupport::installHudLayout(dir);
        bosstest::installFigurePackage(dir);
        shelltest::loadItemTable(dir, kitText("assets/tables/mydb_item_base_tbl.csv"));
        for (const char* t : {"mydb_monster_tbl", "clientdb_boss_tbl", "clientdb_boss_score_tbl"})
            shelltest::loadTable(dir, t, kitText(std::string("assets/tables/") + t + ".csv"));
        // Reads the tables, so it has to come after they have all been put in place above.
        mydb_gamecfg::Init_mydb_cfg();
        furnacetest::installTexts(kitText("assets/texts/bosses.json"));
        furnacetest::installTexts(kitText("assets/texts/session.json"), false);
    }
    void TearDown() override {
        // The window is closed while the services it talks to still exist.
        if (auto d = bossChallengeDialog::instance()) d->Close();
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        // The boss service holds on to the script service, so it goes first, and all three go
        // before the session they were built on.
        bosses.reset();
        mall.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }
    // Picks the recorded calls of one function, written as name and arguments. The record is not
    // cleared between checks, so a comparison with a single entry also proves that the call was
    // made only once in the whole test so far.
    Strings callsOf(const std::string& function) const {
        Strings out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.function + "(" + c.args + ")");
        return out;
    }
    static std::vector<std::shared_ptr<bossChallengeCell>> rows(const bossChallengeDialog& d) { return d.bossRows(); }
    // The window the server's command opened, drawn with its figures.
    std::shared_ptr<bossChallengeDialog> openByServer() {
        // The main screen is shown only if it is not on the stage yet, so a test can open the
        // window a second time.
        if (!ui::control::getme()->stage()) showHud();
        bosses->openWindow();
        std::shared_ptr<bossChallengeDialog> d;
        // An open window is not enough: its figures must be loaded and its rows filled, which
        // means the server's answer to the first request has arrived.
        const bool shown = frames([&] {
            d = bossChallengeDialog::instance();
            return d && d->visible() && d->stage() && !ui::bossChallenge::BossStandAtlas::loading() && !rows(*d).empty();
        });
        if (!shown) {
            // The failure is noted here and null is returned, so callers check the pointer before
            // they use it.
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }

    // Members are destroyed in reverse order, so the boss service, declared later, never outlives
    // the script service it refers to.
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::BossService> bosses;
    std::unique_ptr<devserver::MallService> mall;
};

TEST_F(BossEndToEnd, TheServerOpensTheLiveBossesWhosePlaceLeadsToTheMine) {
    logIn();
    // The catalogue is waited for as well as the entry into the town, so that the goods are there
    // when the window opens.
    ASSERT_TRUE(frames([&] { return inGame() && ui::mall::MallAllDatas::data.asArray()->length() > 0; }));
    auto d = openByServer();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->tabtype, 2);
    // Opening the window sends one request, with the reply number 3 attached to the window's name.
    EXPECT_EQ(callsOf("guaiwusiwang_huoqu"), Strings{"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"});
    // The live bosses by level: the mine's 石魔王 (35) first and chosen, then 炎魔 with its two maps.
    const auto list = rows(*d);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->_name, "石魔王");
    EXPECT_TRUE(list[0]->selected());
    EXPECT_EQ(list[1]->_name, "炎魔");
    // The boss stands on two maps but has a single row, which holds both places.
    EXPECT_EQ(list[1]->gotolst.size(), 2u);
    EXPECT_EQ(d->mbossid, 7950);
    EXPECT_TRUE(d->_bossMc->running());
    EXPECT_DOUBLE_EQ(d->_bossMc->scaleX(), 1.2);
    EXPECT_EQ(d->getLabel(51)->text(), "35级");
    // The boxes stand 96 apart, in the order of the boss's drop list.
    EXPECT_EQ(bosstest::drops(*d), (Strings{"18@0", "19@96", "27@192"}));
    const auto where = bosstest::placeRows(*d);
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0]->m_sBossName, "矿区");
    EXPECT_TRUE(where[0]->m_isCanTrans);

    // The mine's place: the window closes and the travel to map 102 goes to the server.
    ASSERT_TRUE(testsupport::tap(*stage, *where[0]->m_cBtn));
    EXPECT_FALSE(bossChallengeDialog::instance());
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "findpoint`102`20`12");
    // The close and the travel text are there at once, but the call has to travel to the server,
    // so frames are run until it is recorded.
    ASSERT_TRUE(frames([&] { return !callsOf("xfxmove").empty(); }));
    // The map and the cell arrive as 102, 20 and 12, the same numbers as in the travel text above,
    // joined by tildes.
    EXPECT_NE(callsOf("xfxmove")[0].find("102~20~12~"), std::string::npos) << callsOf("xfxmove")[0];
}

TEST_F(BossEndToEnd, ThePrivatePageShowsTheServersAttemptsAndTheChallengeUsesOne) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && ui::mall::MallAllDatas::data.asArray()->length() > 0; }));
    // Level 35 meets the first private boss's requirement of 30, so that number is written in the
    // plain colour in the label checked below.
    Game::mainPlayer()->set_m_nLevel(35);
    auto d = openByServer();
    ASSERT_TRUE(d);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(8)));
    EXPECT_EQ(rows(*d).size(), 7u);
    // The rows come from the tables and are there right after the tap, but the attempts come from
    // the server and need frames.
    ASSERT_TRUE(frames([&] { return d->getLabel(115)->text() == "剩余次数：2"; }));
    EXPECT_EQ(callsOf("ruchangfuben_shuju"), Strings{"ruchangfuben_shuju(bossChallengeDialog`2,1,1)"});
    EXPECT_EQ(d->getLabel(110)->text(),
              "挑战条件：<font color='#eadf9d'>30</font>、消耗挑战令：<font color='#ff3300'>1</font>");
    EXPECT_EQ(d->getLabel(115)->textColor(), 0x74E60Eu);

    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(48)));
    ASSERT_TRUE(frames([&] { return !callsOf("richangfuben_jinru").empty(); }));
    // The first private boss is chosen by default, so the challenge goes out as number 1 of type
    // 1.
    EXPECT_EQ(callsOf("richangfuben_jinru"), Strings{"richangfuben_jinru(1,1)"});
    EXPECT_EQ(ui::control::getme()->Cur_CopyType, 1);
    EXPECT_EQ(ui::control::DailyCopyID, 1);
    EXPECT_EQ(ui::control::DailyCopyType, 1);
    // The server used one: the boss asked again shows one left.
    if (!bossChallengeDialog::instance()) d = openByServer();
    ASSERT_TRUE(d);
    // Choosing the tab asks the server again; the count shown earlier is not lowered by the client
    // itself.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(8)));
    ASSERT_TRUE(frames([&] { return d->getLabel(115)->text() == "剩余次数：1"; }));

    // The shop strip: the catalogue's 18 (cost type 2), bought.
    const auto sheet = d->getTouchSheet(104);
    const auto strip = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(sheet->getContentChild(0));
    ASSERT_TRUE(strip);
    // The shop strip shows three goods of the sample catalogue, starting with item 18.
    ASSERT_EQ(strip->numChildren(), 3);
    const auto first = std::dynamic_pointer_cast<ui::bossChallenge::bossChallengeBuyitemcell>(strip->getChildAt(0));
    EXPECT_EQ(first->data.get("dwItemid").toInt(), 18);
    ASSERT_TRUE(testsupport::tap(*stage, *first->getButton(102)));
    // The number 181 belongs to the function's name, after a comma, and the argument list is
    // empty. The search therefore has to use the whole text "goumai_sys,181".
    ASSERT_TRUE(frames([&] { return !callsOf("goumai_sys,181").empty(); }));
    EXPECT_EQ(callsOf("goumai_sys,181"), Strings{"goumai_sys,181()"});
    const Strings records = bosses->records();
    EXPECT_EQ(records.back(), "buy 181");
    // The entry used the second of three attempts, which agrees with the label: 3 - 2 = 1 left,
    // after 2 before the challenge.
    EXPECT_NE(std::find(records.begin(), records.end(), "enter 1 2/3"), records.end());
}

TEST_F(BossEndToEnd, ThePointsTabLightsTheServersNextPointAndExchanges) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    Game::mainPlayer()->set_m_nLevel(101);
    Game::mainPlayer()->m_nJob = 1;
    // Has to be there before the window opens: with "9" in the list the points tab is visible, and
    // without it the locked tab takes its place.
    ui::control::getme()->openBtnindexLst.push_back("9");
    // Turned off before the point is lit, so that the check below can show that the effect's sound
    // was not even loaded.
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->setBoEfMusic(false);
    auto d = openByServer();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->getTabButton(9)->visible());
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(9)));
    EXPECT_FALSE(d->getPanel(154)->visible());
    // Points level 24 of 60: the third page, point 25 next.
    ASSERT_TRUE(frames([&] { return d->cur_page == 2 && d->getLabel(144)->text() == "2"; }));
    // Keeps the calls of the four points functions in the order they were sent, across functions,
    // which callsOf cannot show because it looks at one name at a time.
    const auto order = [&] {
        Strings out;
        for (const auto& c : scripts->calls())
            if (c.function == "shuxingxitong_minabandakai" || c.function == "OpenBossJiFenView" ||
                c.function == "shuxingxitong_shengji" || c.function == "BOSSJiFenDuiHuan")
                out.push_back(c.function + "(" + c.args + ")");
        return out;
    };
    EXPECT_EQ(order(), (Strings{"shuxingxitong_minabandakai(bossChallengeDialog`4,8)", "OpenBossJiFenView(bossChallengeDialog`6)"}));
    // Pages hold 12 points and are counted from 0, so with 24 points lit the page is 24 / 12 = 2,
    // and its picture is the third one.
    EXPECT_EQ(d->getPanel(75)->getImageURL(), "boss_op3");
    const auto cells = d->pointCells();
    ASSERT_EQ(cells.size(), 12u);
    // The cells run from point 25 to point 36. Each one's position is the pair of numbers in its
    // table row, split at the hash.
    for (size_t i = 0; i < cells.size(); ++i) {
        const rt::Value row = cells[i]->getExtendData();
        EXPECT_EQ(row.get("id").toInt(), 25 + int(i));
        const auto place = rt::split(row.get("uilocal").toString(), "#");
        EXPECT_EQ(cells[i]->x(), std::stod(place[0]));
        EXPECT_EQ(cells[i]->y(), std::stod(place[1]));
    }
    // Only the next point can be lit. This tap must send no call, which the count of three further
    // down confirms: two from opening the tab and one from point 25.
    ASSERT_TRUE(testsupport::tap(*stage, *cells[2]));  // point 27: nothing
    ASSERT_TRUE(testsupport::tap(*stage, *cells[0]));  // point 25, the next one
    // The server lights it: reply 5 plays the effect and shows 25 lit, 26 next.
    ASSERT_TRUE(frames([&] { return d->cur_canUpdataLV == 26; }));
    EXPECT_EQ(order().size(), 3u);
    EXPECT_EQ(order().back(), "shuxingxitong_shengji(bossChallengeDialog`5,8)");
    EXPECT_TRUE(d->getAnimation(131)->running());
    EXPECT_FALSE(starling::utils::AssetManager::getme()->getSound("sound_sys_godfurnace")) << "effect sounds off";
    // The cells are read again, because the page is to be looked at as it stands after the
    // server's reply.
    const auto lit = d->pointCells();
    ASSERT_EQ(lit.size(), 12u);
    // The glow is the lit cell's last child, so it is drawn on top of the others.
    const auto glow = std::dynamic_pointer_cast<component::K3Animation>(lit[0]->getChildAt(lit[0]->numChildren() - 1));
    ASSERT_TRUE(glow);
    // A search from position 0 that returns 0 means the frame's name starts with this text.
    EXPECT_EQ(glow->nowFrameName().rfind("boss_mc_", 0), 0u) << glow->nowFrameName();
    // The points left after the payment, the same 2500 that the server notes when it lights point
    // 25.
    EXPECT_EQ(d->getLabel(96)->text(), "2500");

    // The exchange: reply 7 asks again, the view first; the server's points grow.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(152)));
    ASSERT_TRUE(frames([&] { return d->getLabel(144)->text() == "1"; }));
    const Strings after = order();
    // Makes sure the slice below stays inside the list. The first three entries are the two from
    // opening the tab and the one that lit the point.
    ASSERT_GE(after.size(), 6u);
    // After an exchange the view is asked for before the points, the reverse of the order used
    // when the tab opens.
    EXPECT_EQ((Strings(after.begin() + 3, after.begin() + 6)),
              (Strings{"BOSSJiFenDuiHuan(bossChallengeDialog`7)", "OpenBossJiFenView(bossChallengeDialog`6)",
                       "shuxingxitong_minabandakai(bossChallengeDialog`4,8)"}));
    // The exchange added 3000 to the 2500 that were left. The new total comes with a later reply
    // than the label above, so it is waited for separately.
    ASSERT_TRUE(frames([&] { return d->has_score == 5500; }));
    const Strings records = bosses->records();
    EXPECT_NE(std::find(records.begin(), records.end(), "light 25 2500"), records.end());
    EXPECT_NE(std::find(records.begin(), records.end(), "exchange 1 5500"), records.end());
}

}  // namespace
