// The guild window end to end against the test server's guild service over loopback, opened
// from the main screen's social menu and tapped on the stage with its pictures: the overview from the server's answers, the donation, the calls of the other buttons, the leave
// check's answers, the notice editor, the territory tip and the guild cues, the storage (its
// listings, takes, donations and log) and the script answers of the red-packet, boss and bonfire
// pages. The server's answers are its own bytes (devserver/GuildService.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc_Guild.h"
#include "SocialFixture.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3TabButton.h"
#include "creatures/MainPlayer.h"
#include "devserver/GameServer.h"
#include "devserver/GuildService.h"
#include "devserver/ScriptService.h"
#include "network/TcpSock.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "support/GuildLayouts.h"
#include "ui/alertdialogmanager.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/GuildFireTipDialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"
#include "ui/guild/guildMembercell.h"
#include "ui/lua/LuaScript.h"
#include <filesystem>
#include <sstream>
#include "assetkit/AssetKit.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "ui/guild/guildlogcell.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/bag.h"
#include "devserver/FightService.h"
#include "devserver/GroundItems.h"

namespace {

using namespace ui::guild;
using Names = std::vector<std::string>;
using devserver::GuildService;

devserver::GuildOptions sampleGuild() {
    devserver::GuildOptions o;
    o.post = 3;
    o.members = devserver::sampleMembers("勇者");
    o.applicants = devserver::sampleApplicants();
    o.allGuilds = devserver::sampleGuildList();
    o.funds = 250;
    o.nextFunds = 1000;
    o.notice = "<b>今晚八点</b> 集合 & 篝火";
    return o;
}

class GuildWindowEndToEnd : public sessiontest::Social {
protected:
    void SetUp() override {
        windowPictures = true;
        Social::SetUp();
        showMainScreen({"guildDialog", "guildEditDialog", "newTipDialog"}, {"ui_guild", "ui_team", "ui_alert"});
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/guild.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        network::TcpSock::getMe()->captureSends({});
        // The server's commands run once the map is in (they are held during a map change).
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->set_m_szName("勇者");
        Game::mainPlayer()->m_nGuildID = 7;
        guilds.answerScripts(scripts);
        guilds.answerCues(scripts, kHero);
        server.onConnect([this](devserver::GameConnection& c) { guilds.afterGameLogin(c); });
        server.start();
        connectInGame(server.port());
        ASSERT_TRUE(waitUntil([&] { return MsgProc_Guild::m_allGuildhash()->size() == 3; }));
        ASSERT_TRUE(openFunctions(server.connections().at(0), {"10"}));
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        for (auto d : {std::static_pointer_cast<component::K3Dialog>(GuildEditDialog::instance()),
                       std::static_pointer_cast<component::K3Dialog>(GuildFireTipDialog::instance()),
                       std::static_pointer_cast<component::K3Dialog>(guildDialog::instance())})
            if (d) d->Close();
        network::TcpSock::getMe()->close();
        MsgProc_Guild::m_allGuildhash()->clear();
        myguildTemData::dispose();
        Kelb_Main::ClientMapchangeComplete = false;
        Social::TearDown();
    }
    static std::string label(const std::shared_ptr<guildDialog>& d, int id) { return d->getLabel(id)->text(); }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }
    bool recorded(const std::string& line) {
        return waitUntil([&] {
            const auto r = guilds.requests();
            return std::find(r.begin(), r.end(), line) != r.end();
        });
    }
    // The window opened by the social menu's guild button, once the server's name, level and funds
    // are in it.
    std::shared_ptr<guildDialog> open() {
        auto d = opened<guildDialog>({16, 120});
        if (!d) return nullptr;
        if (!waitUntil([&] { return label(d, 297) == "250/1000" && label(d, 46) == "帮主"; })) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }

    static constexpr std::uint32_t kHero = 1000;
    devserver::GameServer server;
    devserver::GuildService guilds{server, sampleGuild()};
    devserver::ScriptService scripts{server};
};

TEST_F(GuildWindowEndToEnd, TheOverviewShowsTheServersGuildAndTheButtonsReachTheServer) {
    const auto d = open();
    ASSERT_TRUE(d);
    const Names seen = guilds.requests();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(Names(seen.begin(), seen.begin() + 3), (Names{"0x2A09 guild 7", "0x2A2E", "0x2A03"}));
    EXPECT_EQ(label(d, 149), "铁血盟");
    EXPECT_EQ(label(d, 52), "3");
    EXPECT_EQ(d->getProgressbar(294)->value(), 25);
    EXPECT_EQ(label(d, 420), "12/40");
    EXPECT_EQ(label(d, 48), "成员上限40");
    EXPECT_EQ(label(d, 248), starling::text::HtmlText::escape("<b>今晚八点</b> 集合 & 篝火"));
    EXPECT_TRUE(d->getButton(338)->visible());
    EXPECT_TRUE(d->getButton(340)->visible());

    d->getEdit(154)->setText("12");
    ASSERT_TRUE(tap(d->getButton(155)));
    EXPECT_TRUE(recorded("call HangHuiJuanXIan(120000)"));
    ASSERT_TRUE(tap(d->getButton(249)));
    EXPECT_TRUE(recorded("call hanghuizhudi_enter()"));
    ASSERT_TRUE(tap(d->getButton(340)));
    EXPECT_TRUE(recorded("call HanghuiShengji,1()"));

    // Leaving asks the server first.
    ASSERT_TRUE(tap(d->getButton(288)));
    EXPECT_TRUE(recorded("call IsCanLevelGuild(guildDialog`10)"));
    EXPECT_EQ(guildDialog::instance(), d);
}

TEST_F(GuildWindowEndToEnd, TheServersLeaveCheckDecidesWhetherTheAlertAsksAndTheLeaveGoesOut) {
    // "0": the player may not leave, system #249 and the window stays.
    guilds.setCanLeave(false);
    auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getButton(288)));
    ASSERT_TRUE(waitUntil([&] { return !notices().empty() && notices().back() == text("system", 249); }));
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_EQ(guildDialog::instance(), d);

    // "1": the alert with guild #7, whose confirmation sends the leave and closes the window.
    guilds.setCanLeave(true);
    ASSERT_TRUE(tap(d->getButton(288)));
    ASSERT_TRUE(waitUntil([&] { return ui::alertdialogmanager::current().has_value(); }));
    EXPECT_EQ(ui::alertdialogmanager::current()->title, text("guild", 7));
    ASSERT_TRUE(tapAlert(1));
    EXPECT_TRUE(recorded("0x2A16 type 0"));
    EXPECT_FALSE(guildDialog::instance());
}

TEST_F(GuildWindowEndToEnd, TheServersTipAsksForTheTerritoryAndItsAcceptReachesTheServer) {
    GuildService::offerTerritory(scripts);
    ASSERT_TRUE(waitUntil([&] { return GuildFireTipDialog::instance() != nullptr; }));
    ASSERT_TRUE(shown(GuildFireTipDialog::instance()));
    ASSERT_TRUE(tap(GuildFireTipDialog::instance()->getButton(7)));
    EXPECT_TRUE(recorded("call hanghuizhudi_enter()"));
    EXPECT_TRUE(waitUntil([&] { return !GuildFireTipDialog::instance(); }));

    // The dev call does the same.
    ui::lua::LuaScript::sendLuaPack("guildservice_tip", "");
    EXPECT_TRUE(recorded("cue tip"));
    ASSERT_TRUE(waitUntil([&] { return GuildFireTipDialog::instance() != nullptr; }));
    ASSERT_TRUE(shown(GuildFireTipDialog::instance()));
    ASSERT_TRUE(tap(GuildFireTipDialog::instance()->getButton(8)));
    EXPECT_TRUE(waitUntil([&] { return !GuildFireTipDialog::instance(); }));
}

TEST_F(GuildWindowEndToEnd, TheJoinCueChangesTheHerosGuildAndPostAndTheServerAnswersForIt) {
    const auto hero = Game::mainPlayer();
    hero->set_szTmpID(creatures::BaseCreature::tmpIdText(kHero));
    ASSERT_TRUE(CreatureManager::Add(hero));
    hero->m_nGuildID = 0;

    // A member without a post: the window shows neither the editor's nor the upgrade's button.
    ui::lua::LuaScript::sendLuaPack("guildservice_join", "7,0");
    EXPECT_TRUE(recorded("cue join 7 post 0"));
    ASSERT_TRUE(waitUntil([&] { return hero->m_nGuildID == 7; }));
    EXPECT_EQ(hero->m_nGuildMaster, 0);
    // The guild button now opens the guild's own window.
    auto d = opened<guildDialog>({16, 120});
    ASSERT_TRUE(d);
    ASSERT_TRUE(waitUntil([&] { return label(d, 297) == "250/1000" && label(d, 46) == text("guild", 0).substr(0, text("guild", 0).find('#')); }));
    EXPECT_FALSE(d->getButton(338)->visible());
    EXPECT_FALSE(d->getButton(340)->visible());
    ASSERT_TRUE(tap(d->getCloseBtn()));

    // Out of any guild.
    ui::lua::LuaScript::sendLuaPack("guildservice_join", "0,0");
    EXPECT_TRUE(recorded("cue join 0 post 0"));
    EXPECT_TRUE(waitUntil([&] { return hero->m_nGuildID == 0; }));
    CreatureManager::Clear();
}

// The window opened by a player without a guild asks for nothing; a feature change that puts
// the hero into a guild (compact or whole) makes the open window ask for the guild's data.
TEST_F(GuildWindowEndToEnd, AFeatureChangeMakesAnOpenWindowAskForTheGuild) {
    const auto hero = Game::mainPlayer();
    hero->set_szTmpID(creatures::BaseCreature::tmpIdText(kHero));
    ASSERT_TRUE(CreatureManager::Add(hero));
    const auto requestsSince = [&](size_t from) {
        const Names r = guilds.requests();
        return Names(r.begin() + static_cast<std::ptrdiff_t>(std::min(from, r.size())), r.end());
    };
    const auto has = [](const Names& r, const std::string& line) {
        return std::find(r.begin(), r.end(), line) != r.end();
    };
    struct Case {
        const char* cue;
        const char* args;
        const char* seen;
    };
    for (const Case& c : {Case{"guildservice_join", "7,0", "cue join 7 post 0"}, Case{"guildservice_icon", "7", "cue icon 7"}}) {
        SCOPED_TRACE(c.cue);
        hero->m_nGuildID = 0;
        guilds.setOwnGuild(0, 0);
        // The window stays open from an earlier guild (the guild button of a player without one
        // opens the guild list instead): shown here without the button.
        const auto d = guildDialog::getme();
        d->setVisible(true);
        ASSERT_TRUE(shown(d));
        const size_t from = guilds.requests().size();
        // A stranger's change first: nobody the client knows, so the window does not ask yet
        // (it would ask for guild 0, the hero's guild still being none).
        server.connections().back().sendMessage(devserver::makeGuildFeature(4242, 7, 0));
        ui::lua::LuaScript::sendLuaPack(c.cue, c.args);
        ASSERT_TRUE(waitUntil([&] {
            const Names r = requestsSince(from);
            return has(r, "0x2A09 guild 7") && has(r, "0x2A2E");
        }));
        EXPECT_EQ(hero->m_nGuildID, 7);
        const Names r = requestsSince(from);
        EXPECT_FALSE(has(r, "0x2A09 guild 0"));
        EXPECT_TRUE(has(r, c.seen));
        d->Close();
    }

    // No window, or a hidden one: the change asks for nothing.
    for (bool built : {false, true}) {
        SCOPED_TRACE(built ? "hidden" : "none");
        hero->m_nGuildID = 0;
        if (built) guildDialog::getme()->setVisible(false);
        const size_t from = guilds.requests().size();
        ui::lua::LuaScript::sendLuaPack("guildservice_join", "7,0");
        ASSERT_TRUE(waitUntil([&] { return hero->m_nGuildID == 7; }));
        // Whatever the client sent before this call has reached the server when it is there.
        ui::lua::LuaScript::sendLuaPack("guildwindow_fence", "");
        ASSERT_TRUE(scripts.waitForCall("guildwindow_fence", std::chrono::milliseconds(5000)));
        EXPECT_FALSE(has(requestsSince(from), "0x2A09 guild 7"));
        if (auto d = guildDialog::instance()) d->Close();
    }
    CreatureManager::Clear();
}

TEST_F(GuildWindowEndToEnd, TheEditorSendsTheNoticeAndTheServersAnswerClosesIt) {
    const auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getButton(338)));
    const auto e = GuildEditDialog::instance();
    ASSERT_TRUE(shown(e));
    EXPECT_EQ(e->m_cEdit->text(), "<b>今晚八点</b> 集合 & 篝火");
    e->m_cEdit->setText("明天 <i>九点</i>");
    const size_t before = notices().size();
    ASSERT_TRUE(tap(e->getButton(6)));
    EXPECT_TRUE(recorded("0x2A14 notice 明天 <i>九点</i>"));
    ASSERT_TRUE(waitUntil([&] { return !GuildEditDialog::instance(); }));
    EXPECT_EQ(label(d, 248), starling::text::HtmlText::escape("明天 <i>九点</i>"));
    ASSERT_GT(notices().size(), before);
    EXPECT_EQ(notices().back(), text("system", 214));
    EXPECT_EQ(guildDialog::instance(), d);

    // Cancel is the editor's way out (the frame shows no close button): nothing is sent.
    ASSERT_TRUE(tap(d->getButton(338)));
    ASSERT_TRUE(shown(GuildEditDialog::instance()));
    const size_t sent = guilds.requests().size();
    ASSERT_TRUE(tap(GuildEditDialog::instance()->getButton(5)));
    ASSERT_TRUE(waitUntil([&] { return !GuildEditDialog::instance(); }));
    EXPECT_EQ(guilds.requests().size(), sent);
    EXPECT_EQ(guildDialog::instance(), d);
}

TEST_F(GuildWindowEndToEnd, TheMembersPageShowsTheServersMembersAndItsMenuReachesTheServer) {
    const auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getTabButton(3)));
    EXPECT_TRUE(recorded("0x2A0B"));
    const auto rows = [&] { return d->cells(guildDialog::TYPE_MEMBER); };
    ASSERT_TRUE(waitUntil([&] { return rows() && (*rows())[0]->visible(); }));
    // Online first, then by post and level: the master, the deputy, the elder, ...
    auto first = std::static_pointer_cast<ui::guild::guildMembercell>((*rows())[0]);
    EXPECT_EQ(first->mbName, "勇者");
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_MEMBER)->max, 3);
    auto second = std::static_pointer_cast<ui::guild::guildMembercell>((*rows())[1]);
    EXPECT_EQ(second->mbName, "旅人");
    ASSERT_TRUE(tap(d->getButton(328)));
    ASSERT_TRUE(tap(d->getButton(328)));
    int shown = 0;
    for (const auto& r : *rows()) shown += r->visible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(tap(d->getButton(327)));
    ASSERT_TRUE(tap(d->getButton(327)));

    // The deputy's post changed by the master.
    ASSERT_TRUE(tap(second));
    EXPECT_TRUE(d->getPanel(144)->visible());
    ASSERT_TRUE(tap(d->getButton(145)));
    EXPECT_TRUE(recorded("0x2A0F 旅人 post 1"));

    // Expelling: the server's check, then the member tapped at the time goes.
    ASSERT_TRUE(tap(second));
    ASSERT_TRUE(tap(d->getButton(147)));
    ASSERT_TRUE(tap(first));
    EXPECT_TRUE(recorded("call IsCanLevelGuild(guildDialog`11)"));
    EXPECT_TRUE(recorded("0x2A16 type 1 旅人"));
    EXPECT_TRUE(waitUntil([&] { return myguildTemData::myguilmemberCount == 11; }));
}

TEST_F(GuildWindowEndToEnd, TheRequestsAndTheGuildListComePageByPageFromTheServer) {
    const auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getTabButton(3)));
    ASSERT_TRUE(waitUntil([&] { return d->getButton(253) != nullptr; }));
    ASSERT_TRUE(tap(d->getButton(253)));
    EXPECT_TRUE(recorded("0x2A22 page 1"));
    const auto joins = [&] { return d->cells(guildDialog::TYPE_JOIN); };
    ASSERT_TRUE(waitUntil([&] { return joins() && (*joins())[4]->visible(); }));
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_JOIN)->max, 2);
    ASSERT_TRUE(tap((*joins())[1]->getButton(231)));
    EXPECT_TRUE(recorded("0x2A08 新人乙[2区] allow 1"));

    ASSERT_TRUE(tap(d->getTabButton(8)));
    EXPECT_TRUE(recorded("0x2A04 page 1"));
    const auto list = [&] { return d->cells(guildDialog::TYPE_GUILD); };
    ASSERT_TRUE(waitUntil([&] { return list() && (*list())[4]->visible(); }));
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_GUILD)->max, 3);
    EXPECT_EQ((*list())[0]->getLabel(100)->text(), "铁血盟");
    ASSERT_TRUE(tap(d->getButton(323)));
    EXPECT_TRUE(recorded("0x2A04 page 2"));
}

// ---- the storage and the script pages ----

class GuildStorageEndToEnd : public GuildWindowEndToEnd {
protected:
    // The storage's filter switches: each filter's "off" and "on" look, the one shown taps.
    static constexpr int kAffordableOff = 132, kAffordableOn = 133, kJobOff = 134, kJobOn = 135;
    void SetUp() override {
        GuildWindowEndToEnd::SetUp();
        // The kit's item table: the stored items' jobs and prices.
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run({"table",
                                           dir.write("kit/mydb_item_base_tbl.csv",
                                                     testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv")),
                                           dir.file("kit/mydb_item_base_tbl")},
                                          o, e),
                  0)
            << e.str();
        auto table = std::make_shared<rt::ByteArray>(rt::readFileBytes(dir.file("kit/mydb_item_base_tbl"), 1 << 22));
        starling::utils::AssetManager::getme()->addByteArray("mydb_item_base_tbl",
                                                              starling::utils::BdfManager::decodeBDF(table));
        mydb_gamecfg::Init_mydb_cfg();
        Game::mainPlayer()->m_nJob = 1;
        Game::mainPlayer()->m_GuildJF = 321;
        // The item panel a tap on a cell shows, with its buttons to take and to donate.
        testsupport::installKitLayout(dir, "itemshowpanel");
        testsupport::installKitAtlasPackage(dir, "ui_itemshowpanel");
        // Two swords of the guild's level in the hero's bag, to donate.
        for (uint32_t low : {0x7001u, 0x7002u}) {
            devserver::GroundItem sword;
            sword.idLow = low;
            sword.baseId = 10301;
            server.connections().at(0).sendMessage(devserver::makeBagItem(sword));
        }
        ASSERT_TRUE(waitUntil([] { return ui::bag::getItemCount(10301) == 2; }));
    }
    void TearDown() override {
        if (auto p = ui::item::itemshowpanel::instance()) p->Close();
        GuildWindowEndToEnd::TearDown();
    }
    // The base ids of the storage grid's item cells, and its places.
    static std::vector<int> stored(const std::shared_ptr<guildDialog>& d) {
        std::vector<int> out;
        const auto sheet = d->getTouchSheet(137);
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(sheet->getContentChild(i)); c && c->hasItem())
                out.push_back(c->m_cItem()->dwBaseID);
        return out;
    }
    static int places(const std::shared_ptr<guildDialog>& d) { return d->getTouchSheet(137)->getContentNumChild(); }
    // The item cell of the grid (137 the storage, 136 the hero's donatable items) that shows the
    // item whose id's low word is `low`; none when no cell shows it.
    static std::shared_ptr<ui::item::itembox> cellOf(const std::shared_ptr<guildDialog>& d, int grid, uint32_t low) {
        const auto sheet = d->getTouchSheet(grid);
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i) {
            const auto c = std::dynamic_pointer_cast<ui::item::itembox>(sheet->getContentChild(i));
            if (!c || !c->hasItem()) continue;
            const auto id = c->getStitem()->i64ItemID();
            if (!id || id->length() < 4) continue;
            uint32_t v = 0;
            for (int k = 0; k < 4; ++k) v |= uint32_t(id->get(k).value_or(0)) << (8 * k);
            if (v == low) return c;
        }
        return nullptr;
    }
    // A tap on the item's cell of the grid, then on the item panel's button that shows.
    ::testing::AssertionResult pressItem(const std::shared_ptr<guildDialog>& d, int grid, uint32_t low, int button) {
        const auto cell = cellOf(d, grid, low);
        if (!cell) return ::testing::AssertionFailure() << "no cell shows the item " << low;
        if (auto r = tap(cell); !r) return r;
        const auto panel = ui::item::itemshowpanel::instance();
        if (!waitUntil([&] {
                return panel && panel->nComplete && panel->visible() && panel->getButton(button)->visible() &&
                       testsupport::reachable(*stage, *panel->getButton(button));
            }, false))
            return ::testing::AssertionFailure() << "the item panel did not offer button " << button << ": "
                                                 << testsupport::reachable(*stage, *panel->getButton(button)).message();
        return tap(panel->getButton(button));
    }
    static constexpr int kTake = ui::item::itemshowpanel::kGuildTakeBtn;
    static constexpr int kDonate = ui::item::itemshowpanel::kGuildDonateBtn;
    size_t count(const std::string& line) const {
        const auto r = guilds.requests();
        return static_cast<size_t>(std::count(r.begin(), r.end(), line));
    }
};

TEST_F(GuildStorageEndToEnd, TheStorageListsTakesAndDonatesThroughTheServer) {
    const auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getTabButton(5)));
    EXPECT_TRUE(recorded("0x2B03 store 0"));
    // Both filters on: the hero's job within its 321 points.
    ASSERT_TRUE(waitUntil([&] { return places(d) == 65; }));
    EXPECT_EQ(stored(d), (std::vector<int>{10310, 10311, 10316}));
    // Without the affordable filter the dearer item of the job too, without both everything.
    ASSERT_TRUE(tap(d->getPanel(kAffordableOn)));
    ASSERT_TRUE(waitUntil([&] { return stored(d).size() == 4; }));
    EXPECT_FALSE(d->isCanBuy);
    ASSERT_TRUE(tap(d->getPanel(kJobOn)));
    ASSERT_TRUE(waitUntil([&] { return stored(d).size() == 7; }));
    EXPECT_FALSE(d->ismyJob);
    EXPECT_EQ(places(d), 65);

    // In two parts: padded after the second only, the same seven (the job filter on and off again).
    guilds.setStorageInTwoParts(true);
    ASSERT_TRUE(tap(d->getPanel(kJobOff)));
    ASSERT_TRUE(waitUntil([&] { return count("0x2B03 store 0") == 4 && stored(d).size() == 4; }));
    EXPECT_EQ(places(d), 65);
    ASSERT_TRUE(tap(d->getPanel(kJobOn)));
    ASSERT_TRUE(waitUntil([&] { return count("0x2B03 store 0") == 5 && stored(d).size() == 7; }));
    EXPECT_EQ(places(d), 65);

    // A take: sent once until its answer, which refreshes both grids without the item.
    ASSERT_TRUE(pressItem(d, 137, 0x5101, kTake));
    ASSERT_TRUE(pressItem(d, 137, 0x5102, kTake));
    EXPECT_TRUE(recorded("0x2B05 take 20737"));
    ASSERT_TRUE(waitUntil([&] { return !d->m_bHaveExchange && stored(d).size() == 6; }));
    EXPECT_EQ(count("0x2B05 take 20738"), 0u);

    // A refused donation: its text, the flag free, a second donation goes out.
    guilds.setDonateResult(3);
    ASSERT_TRUE(pressItem(d, 136, 0x7001, kDonate));
    EXPECT_TRUE(recorded("0x2B01 give 28673 store 0"));
    ASSERT_TRUE(waitUntil([&] { return !d->m_bHaveDonate; }));
    ASSERT_TRUE(waitUntil([&] { return !notices().empty() && notices().back() == text("guildbagecode", 3); }));
    guilds.setDonateResult(0);
    ASSERT_TRUE(pressItem(d, 136, 0x7002, kDonate));
    EXPECT_TRUE(recorded("0x2B01 give 28674 store 0"));
    ASSERT_TRUE(waitUntil([&] { return !d->m_bHaveDonate && stored(d).size() == 7; }));
}

TEST_F(GuildStorageEndToEnd, TheLogShowsTheServersLastTwentyEntries) {
    const auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getTabButton(5)));
    ASSERT_TRUE(tap(d->getLabel(258)));
    EXPECT_TRUE(recorded("0x2B0A"));
    ASSERT_TRUE(waitUntil([&] { return d->loglst && d->loglst->numChildren() == 20; }));
    const auto row = [&](int i) { return std::dynamic_pointer_cast<guildlogcell>(d->loglst->getChildAt(i)); };
    EXPECT_EQ(row(0)->y(), 0);
    EXPECT_NE(row(0)->getLabel(117)->text().find("捐献者5"), std::string::npos);
    // The last entry's markup as text.
    EXPECT_NE(row(19)->getLabel(117)->text().find(starling::text::HtmlText::escape("<b>坏</b>")), std::string::npos);
}

TEST_F(GuildStorageEndToEnd, TheRedPacketBossAndBonfirePagesFollowTheServersAnswers) {
    myguildTemData::myguildlvl = 3;
    // The server's time is the client's (a fake clock here).
    guilds.setClockSeconds(static_cast<std::int64_t>(rt::wallClockMs() / 1000));
    const auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getTabButton(3)));
    ASSERT_TRUE(waitUntil([&] { return d->getButton(254) != nullptr; }));
    ASSERT_TRUE(tap(d->getButton(254)));
    EXPECT_TRUE(recorded("call hanghuihongbao_dakai(guildDialog`1)"));
    // Two packets open, one owned: the newest open one 1000 s old.
    ASSERT_TRUE(waitUntil([&] { return label(d, 185) == "2"; }));
    EXPECT_TRUE(label(d, 187) == "23:43:20" || label(d, 187) == "23:43:19") << label(d, 187);
    ASSERT_TRUE(tap(d->getButton(182)));
    EXPECT_TRUE(recorded("call HangHuiGuanLi_QiFu(1,1)"));
    ASSERT_TRUE(tap(d->getButton(188)));
    EXPECT_TRUE(recorded("call hongbao_lingqu()"));

    // The boss: one summon, no boss: the master summons.
    ASSERT_TRUE(tap(d->getTabButton(6)));
    EXPECT_TRUE(recorded("call huanghuiboss_mianbandakai()"));
    ASSERT_TRUE(waitUntil([&] { return d->getButton(282)->touchable(); }));
    EXPECT_EQ(d->getButton(282)->text(), text("system", 133));
    ASSERT_TRUE(tap(d->getButton(282)));
    EXPECT_TRUE(recorded("call hanghuiboss_zhaohuan()"));

    // The bonfire: its state asked; the double drink confirmed, then used up.
    ASSERT_TRUE(tap(d->getTabButton(9)));
    EXPECT_TRUE(recorded("call hanghui_drinkwine(guildDialog`5,0)"));
    ASSERT_TRUE(tap(d->getButton(273)));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ASSERT_TRUE(tapAlert(1));
    EXPECT_TRUE(recorded("call hanghui_drinkwine(guildDialog`6,2)"));
    ASSERT_TRUE(waitUntil([&] { return d->m_doubuleFireState == 2; }));
    ASSERT_TRUE(tap(d->getButton(273)));
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_EQ(notices().back(), text("guild", 6));
}

}  // namespace
