// The guild list of a player without a guild end to end against the test server's guild service
// over loopback, opened from the main screen's social menu and tapped on the stage with its
// pictures: the opening requests, the server's pages and applications in the rows, paging,
// applying and withdrawing, both creation steps with the new guild's window, a taken name; and
// the guild storage's answers as the server writes them. The server's answers are its own bytes
// (devserver/GuildService.h); what the client sent is what the server's reader recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc_Guild.h"
#include "MsgProc_GuildBag.h"
#include "SocialFixture.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "devserver/GameServer.h"
#include "devserver/GuildService.h"
#include "devserver/ScriptService.h"
#include "network/TcpSock.h"
#include "rt/Trail.h"
#include "starling/events/Event.h"
#include "support/GuildLayouts.h"
#include "ui/control.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildinfocell.h"
#include "ui/guild/myguildTemData.h"
#include "ui/lua/LuaScript.h"

namespace {

using namespace ui::guild;
using Names = std::vector<std::string>;

// Fixture with a real connection to the test server. Requests and answers cross a socket, so the
// tests wait for a state instead of reading it right after a tap, and they judge the client's
// requests by what the server recorded.
class GuildListEndToEnd : public sessiontest::Social {
protected:
    void SetUp() override {
        windowPictures = true;
        Social::SetUp();
        showMainScreen({"guildDialog", "guildEditDialog", "guild2Dialog", "newTipDialog"}, {"ui_guild", "ui_team"});
        // Encodes the guild texts and registers them under the name that the next lines make the
        // global text table. The tests look their expected notices up there too.
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/guild.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        // An empty function ends the capturing of sends, so requests go out over the socket and
        // the server gets to see them.
        network::TcpSock::getMe()->captureSends({});
        Kelb_Main::ClientMapchangeComplete = true;
        hero = Game::mainPlayer();
        hero->set_m_szName("勇者");
        // The client's player and the server's cues must use the same id, kHero, for the server's
        // updates to land on this player.
        hero->set_szTmpID(creatures::BaseCreature::tmpIdText(kHero));
        ASSERT_TRUE(CreatureManager::Add(hero));
        hero->m_nGuildID = 0;
        guild2Dialog::s_isCreate = false;
        // The cue answers and the login callback are in place before the server starts, so the
        // first connection already gets them.
        guilds.answerCues(scripts, kHero);
        server.onConnect([this](devserver::GameConnection& c) { guilds.afterGameLogin(c); });
        server.start();
        connectInGame(server.port());
        // The server sends its guild table after the login. Waiting for its three guilds makes
        // sure that this traffic is over before a test counts requests.
        ASSERT_TRUE(waitUntil([&] { return MsgProc_Guild::m_allGuildhash()->size() == 3; }));
        ASSERT_TRUE(openFunctions(server.connections().at(0), {"10"}));
    }
    void TearDown() override {
        if (auto d = guild2Dialog::instance()) d->Close();
        if (auto d = guildDialog::instance()) d->Close();
        guild2Dialog::s_isCreate = false;
        // The connection is closed before the shared state is emptied, and the windows before
        // that, so neither can use what is cleared below.
        network::TcpSock::getMe()->close();
        CreatureManager::Clear();
        MsgProc_Guild::m_allGuildhash()->clear();
        myguildTemData::dispose();
        Kelb_Main::ClientMapchangeComplete = false;
        Social::TearDown();
    }
    rt::trail::Sink guildCalls{guildDialog::kTrail};
    // Waits for a request to turn up in the server's record, and returns false if it doesn't in
    // time.
    bool recorded(const std::string& line) {
        return waitUntil([&] {
            const auto r = guilds.requests();
            return std::find(r.begin(), r.end(), line) != r.end();
        });
    }
    // Counts at once, without waiting. Call it after something that proves the request has
    // arrived, or a late one is missed.
    size_t count(const std::string& line) const {
        const auto r = guilds.requests();
        return static_cast<size_t>(std::count(r.begin(), r.end(), line));
    }
    static Names rows(const guild2Dialog& d) {
        Names out;
        // A star marks a row whose `isshenqing` is false, which is the state of a guild already
        // applied to. An unused row gives an empty string, so the result has one entry for each
        // cell.
        for (const auto& r : d.m_cells) out.push_back(r->cur_name + (r->isshenqing ? "" : "*"));
        return out;
    }
    // The list as the social menu's guild button opens it, once page 1 and the applications are in.
    std::shared_ptr<guild2Dialog> open() {
        auto d = opened<guild2Dialog>({16, 120});
        if (!d) return nullptr;
        // Two answers are awaited, and they are separate: the page, seen by the filled first row
        // and the ended waiting, and the applications. Going on after the page alone would find
        // the rows without their marks.
        if (!waitUntil([&] { return !d->isWaiting && d->m_joinList && !d->m_cells[0]->isEmpty(); })) {
            // A fatal assertion can't be used in a function that returns a value, so the failure
            // is noted and the caller's ASSERT_TRUE stops the test.
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }

    static constexpr std::uint32_t kHero = 1000;
    std::shared_ptr<creatures::MainPlayer> hero;
    devserver::GameServer server;
    // Declared after `server`, which it refers to. Members are built in this order and destroyed
    // in reverse, so the server outlives both services.
    devserver::GuildService guilds{server, devserver::guildlessOptions()};
    devserver::ScriptService scripts{server};
};

TEST_F(GuildListEndToEnd, TheServersPagesAndApplicationsFillTheRowsAndThePagerFollows) {
    const auto d = open();
    ASSERT_TRUE(d);
    // Compares the whole record, so a repeated or additional request on opening would fail here.
    EXPECT_EQ(guilds.requests(), (Names{"0x2A04 page 1", "0x2A12"}));
    EXPECT_EQ(rows(*d), (Names{"铁血盟", "青云阁", "白鹤堂", "龙腾阁", "凤鸣轩*"}));
    EXPECT_EQ(d->m_cells[4]->getButton(38)->text(), "已申请");
    EXPECT_EQ(d->m_maxPage, 3);
    // On page 1 there is nothing before it, so the button has its grey picture and takes no taps.
    EXPECT_EQ(d->getButton(49)->getImageURL(), "guild_prevPageG");
    EXPECT_FALSE(d->getButton(49)->touchable());

    // Two quick taps send one request.
    ASSERT_TRUE(tap(d->getButton(50)));
    // Comes with no wait in between, while page 2 is still under way. Had it counted, the record
    // would hold another request or the page would be past 2.
    ASSERT_TRUE(tap(d->getButton(50)));
    ASSERT_TRUE(waitUntil([&] { return !d->isWaiting; }));
    EXPECT_EQ(d->m_curPage, 2);
    EXPECT_EQ(count("0x2A04 page 2"), 1u);
    EXPECT_EQ(rows(*d)[0], "虎啸堂");
    ASSERT_TRUE(tap(d->getButton(50)));
    ASSERT_TRUE(waitUntil([&] { return !d->isWaiting; }));
    // The last page has three guilds. The two remaining cells are emptied, so nothing of page 2
    // shines through.
    EXPECT_EQ(rows(*d), (Names{"望月台", "流云宫", "碧水居", "", ""}));
    EXPECT_EQ(d->getButton(50)->getImageURL(), "guild_nextPageG");
    EXPECT_FALSE(d->m_cells[3]->visible());
}

TEST_F(GuildListEndToEnd, AnAcceptedApplicationMarksItsRowAndAWithdrawalUnmarksWithTheNextList) {
    const auto d = open();
    ASSERT_TRUE(d);
    // Refused (code 5): nothing changes.
    guilds.setApplyResult(5);
    ASSERT_TRUE(tap(d->m_cells[1]->getButton(38)));
    EXPECT_TRUE(recorded("0x2A06 青云阁 by 勇者"));
    // That nothing happens can't be waited for. Letting the traffic settle first gives a wrong
    // reaction the time to show.
    ASSERT_TRUE(settled(server));
    // The one request is that of the opening; the refusal added none.
    EXPECT_EQ(count("0x2A12"), 1u);
    EXPECT_EQ(rows(*d)[1], "青云阁");

    // Accepted: the applications are asked for again and mark the row.
    guilds.setApplyResult(0);
    ASSERT_TRUE(tap(d->m_cells[0]->getButton(38)));
    EXPECT_TRUE(recorded("0x2A06 铁血盟 by 勇者"));
    // The mark takes two round trips: the application and its answer, then the new list of
    // applications. That is why the row is waited for, not just the request.
    ASSERT_TRUE(waitUntil([&] { return rows(*d)[0] == "铁血盟*"; }));
    EXPECT_EQ(count("0x2A12"), 2u);
    EXPECT_EQ(d->m_cells[0]->getButton(38)->text(), "已申请");

    // Withdrawn: the mark stays until the next application list.
    ASSERT_TRUE(tap(d->m_cells[4]->getButton(38)));
    EXPECT_TRUE(recorded("0x2A11 凤鸣轩 by 勇者"));
    ASSERT_TRUE(settled(server));
    EXPECT_EQ(rows(*d)[4], "凤鸣轩*");
    // The list opened again asks for the applications again.
    ASSERT_TRUE(tap(d->getCloseBtn()));
    ASSERT_TRUE(waitUntil([] { return !guild2Dialog::instance(); }));
    const auto again = open();
    ASSERT_TRUE(again);
    // One from the first opening, one after the accepted application, one from this opening.
    EXPECT_EQ(count("0x2A12"), 3u);
    ASSERT_TRUE(waitUntil([&] { return rows(*again)[4] == "凤鸣轩"; }));
    // The accepted application comes back from the server's list, so the mark did not live in the
    // closed window alone.
    EXPECT_EQ(rows(*again)[0], "铁血盟*");
}

TEST_F(GuildListEndToEnd, ACheckedNameIsCreatedInTwoStepsAndTheNewGuildsWindowOpens) {
    // A taken name: the server's refusal, the panel open with the name.
    auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tap(d->getButton(23)));
    d->getEdit(26)->setText("铁血盟");
    ASSERT_TRUE(tap(d->getButton(29)));
    EXPECT_TRUE(recorded("0x2A01 step 3 name 铁血盟"));
    // Taken from the text table, so the test follows the text if its wording changes.
    const std::string refused = starling::utils::BdfManager::globalText("system", 147);
    ASSERT_TRUE(waitUntil([&] { return !notices().empty() && notices().back() == refused; }));
    EXPECT_TRUE(d->getPanel(24)->visible());
    EXPECT_EQ(d->getEdit(26)->text(), "铁血盟");
    // A refused name check must end the creation: step 0 is not sent for this name.
    EXPECT_EQ(count("0x2A01 step 0 name 铁血盟"), 0u);

    // A free name: checked, created, the list closed; the feature update with the new guild id
    // opens the guild window behind the cover.
    d->getEdit(26)->setText("林海盟");
    ASSERT_TRUE(tap(d->getButton(29)));
    EXPECT_TRUE(recorded("0x2A01 step 3 name 林海盟"));
    // One tap leads to both requests. The client sends step 0 by itself once the server has passed
    // the name in step 3.
    EXPECT_TRUE(recorded("0x2A01 step 0 name 林海盟"));
    ASSERT_TRUE(waitUntil([&] { return !guild2Dialog::instance(); }));
    // The window's closing and the new guild id arrive separately, so each has its own wait. The
    // guild window is looked for after the id, whose update opens it.
    ASSERT_TRUE(waitUntil([&] { return hero->m_nGuildID == 10; }));
    ASSERT_TRUE(guildDialog::instance());
    EXPECT_TRUE(guildDialog::instance()->visible());
    EXPECT_FALSE(guild2Dialog::s_isCreate);
}

TEST_F(GuildListEndToEnd, TheInvitationCueQueuesTheNamesAsSent) {
    // The cue makes the server send the invitation, so the name travels as the server's own bytes.
    ui::lua::LuaScript::sendLuaPack("guildservice_invite", "");
    EXPECT_TRUE(recorded("cue invite"));
    const auto& pending = ui::control::getme()->guildinfos;
    ASSERT_TRUE(waitUntil([&] { return !pending.empty(); }));
    // Brackets and markup in a name are kept as plain characters; the queue neither strips nor
    // escapes them.
    EXPECT_EQ(pending.back()->get("name1").toString(), "[12区]<font size='99'>X");
}

// ---- the guild storage's answers ----

TEST_F(GuildListEndToEnd, TheStorageAnswersShowTheirTextsAndReachTheGuildWindow) {
    // The three states differ in effect: a result updates the buttons of a window that exists, but
    // refreshes the lists only if it is shown too.
    enum Window { kAbsent, kHidden, kShown };
    struct Case {
        const char* what;
        devserver::Bytes message;
        Window window;
        // Null doesn't mean silence in every case: for a refused donation with a code from 1 to 5
        // the expected text is looked up by its code.
        const char* text;  // shown, or none
        Names calls;
    };
    const auto code = [](int c) { return starling::utils::BdfManager::globalText("guildbagecode", c); };
    const Names donated = {"setHaveDonate(false)", "onGetGuildPackLst", "showMybaglst"};
    // A result does not make an absent window, so no call is expected there, while the success
    // notice still shows. The storage list and the log do make the window, as their calls with
    // kAbsent show.
    std::vector<Case> cases = {
        {"donated, shown", devserver::makeDonateResult(0, 3), kShown, "捐献成功", donated},
        {"donated, hidden", devserver::makeDonateResult(0, 3), kHidden, "捐献成功", {"setHaveDonate(false)"}},
        {"donated, absent", devserver::makeDonateResult(0, 3), kAbsent, "捐献成功", {}},
        {"refused 6, shown", devserver::makeDonateResult(6, 3), kShown, nullptr, {"setHaveDonate(false)"}},
        {"refused 200, hidden", devserver::makeDonateResult(200, 3), kHidden, nullptr, {"setHaveDonate(false)"}},
        {"refused 6, absent", devserver::makeDonateResult(6, 3), kAbsent, nullptr, {}},
        {"taken, shown", devserver::makeTakeResult(0), kShown, nullptr, {"setHaveExchange(false)", "onGetGuildPackLst", "showMybaglst"}},
        {"taken, hidden", devserver::makeTakeResult(0), kHidden, nullptr, {"setHaveExchange(false)"}},
        {"taking refused, shown", devserver::makeTakeResult(1), kShown, nullptr, {"setHaveExchange(false)"}},
        {"taking refused, absent", devserver::makeTakeResult(1), kAbsent, nullptr, {}},
        {"storage, absent", devserver::makeStorageList(2, 5), kAbsent, nullptr, {"setGuildPackLst(0,2)"}},
        {"log, absent", devserver::makeDonateLog(1), kAbsent, nullptr, {"setGuildLog(0)"}},
    };
    // Codes 1 to 5 have texts of their own, unlike 6 and 200 above, which are refused without a
    // notice.
    for (int c = 1; c <= 5; ++c) {
        cases.push_back({"refused, shown", devserver::makeDonateResult(static_cast<uint8_t>(c), 3), kShown, nullptr,
                         {"setHaveDonate(false)"}});
    }
    hero->m_nGuildID = 7;
    for (const auto& c : cases) {
        // Adds the first byte of the body, the result code, since the five refusals share one
        // description.
        SCOPED_TRACE(c.what + std::string(" ") + std::to_string(devserver::messageBody(c.message)[0]));
        if (auto d = guildDialog::instance()) d->Close();
        if (c.window != kAbsent) {
            auto d = guildDialog::getme();
            d->setVisible(c.window == kShown);
            if (c.window == kShown) {
                ASSERT_TRUE(shown(d));
            }
            // Sets the donate button as busy, so that finding it free at the end is the message's
            // doing.
            d->m_bHaveDonate = true;
        }
        // Cleared after the window is open, so its opening calls don't count.
        guildCalls.clear();
        const size_t before = notices().size();
        auto bytes = std::make_shared<rt::ByteArray>(c.message);
        // Handed to the handler directly, though the bytes were made by the server's writers.
        MsgProc_GuildBag::ProcessMsg(network::Struct::ReadPackCmd(bytes), bytes);
        const Names all = notices();
        const Names shown(all.begin() + static_cast<long>(before), all.end());
        const int n = devserver::messageBody(c.message)[0];
        const bool donation = devserver::messageId(c.message) == 0x2B02;
        // A text given in the row wins; otherwise a donation result from 1 to 5 expects its code's
        // text, and anything else no notice. Code 3 expects text 3, code 200 none, and a refused
        // taking with code 1 none, since it is not a donation.
        EXPECT_EQ(shown, c.text || (donation && n >= 1 && n <= 5) ? Names{c.text ? c.text : code(n)} : Names{});
        const auto d = guildDialog::instance();
        EXPECT_EQ(d ? guildCalls.entries() : Names{}, c.calls);
        // A refused donation frees the donate button too.
        if (d && donation) {
            EXPECT_FALSE(d->m_bHaveDonate);
        }
    }
}

}  // namespace
