// The guild family's answers: one table of every row of the family's table with the guild
// windows open, closed or hidden and a player with and without a guild (the call reached, the
// notice shown, the cache after it); the server-wide guild table and the guild lines of the
// players in sight; malformed lists and a missing main player.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "MsgProc.h"
#include "MsgProc_Guild.h"
#include "SocialFixture.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "network/MessageTables.h"
#include "network/TcpSock.h"
#include "network/UnhandledMessages.h"
#include "rt/Error.h"
#include "rt/Trail.h"
#include "support/UncaughtCapture.h"
#include "ui/control.h"
#include "support/GuildLayouts.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"
#include "ui/guild/MsgDef/stCreatGlobalGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeNoticeRet.h"
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvlRet.h"
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfoRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"
#include "ui/guild/MsgDef/stViewGuildPackageRet.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildinfocell.h"
#include "ui/guild/myguildTemData.h"

namespace {

using namespace ui::guild;
using namespace ui::guild::MsgDef;
using Bytes = std::shared_ptr<rt::ByteArray>;
using Names = std::vector<std::string>;

// The bytes of a server message of class T under the id, with the fields `fill` sets and the
// records of the tail after its fixed part; the head's size is the message's length.
template <class T>
Bytes guildMessage(int id, const std::function<void(T&)>& fill = {},
                   const std::vector<std::shared_ptr<network::StructBase>>& tail = {}) {
    // Builds the message in two parts: the fixed fields through the struct T itself, then the
    // records as raw bytes behind it. The fixed fields don't follow the tail on their own, so a
    // count field has to be set in `fill` by the caller.
    T m;
    m.setCmd(id);
    if (fill) fill(m);
    auto b = sessiontest::bytesOf(m);
    // Moves to the end first, so the records are appended rather than written over the head and
    // the fixed part.
    b->setPosition(b->length());
    for (const auto& r : tail) b->writeBytes(*r->data());
    // The size leaves out the first six bytes and is stored low byte first over the four bytes at
    // the start. A message of 306 bytes gives 300, written as 0x2C, 0x01, 0, 0. It has to be
    // worked out after the tail is in, or it would cover the fixed part alone.
    const uint32_t s = b->length() - 6;
    for (int i = 0; i < 4; ++i) b->set(i, static_cast<int32_t>((s >> (8 * i)) & 0xFF));
    // Rewinds, so that whoever reads the message starts at its head.
    b->setPosition(0);
    return b;
}

// Makes one record of type R for each name, in the same order, with just the name field set and
// the rest left at R's defaults. R must have the field given, which is `szName` unless the caller
// passes another.
template <class R>
std::vector<std::shared_ptr<network::StructBase>> named(const Names& names,
                                                         const char* field = "szName") {
    std::vector<std::shared_ptr<network::StructBase>> out;
    for (const auto& n : names) {
        auto r = std::make_shared<R>();
        r->SetValue(field, n);
        out.push_back(r);
    }
    return out;
}

// A record for the tail of a guild table. The level is the same for all, so the tests tell guilds
// apart by id and name.
std::shared_ptr<network::StructBase> guildRecord(uint32_t id, const std::string& name) {
    auto g = std::make_shared<StructDef::stGSALLGuild>();
    g->SetValue("dwGuildId", id);
    g->SetValue("szGuildName", name);
    g->SetValue("dwGuildLevel", 3);
    return g;
}

// Declares as many records as it carries unless `count` is given. The override lets a test make
// the two disagree, as with a count of 1000000 or -1 over a single record.
Bytes guildTable(int type, const std::vector<std::shared_ptr<network::StructBase>>& guilds,
                 std::optional<int> count = std::nullopt) {
    return guildMessage<stGlobalGuildGameSvrGetGuildRet>(
        stGlobalGuildGameSvrGetGuildRet::value,
        [&](auto& m) {
            m.SetValue("btType", type);
            m.SetValue("nCount", count.value_or(static_cast<int>(guilds.size())));
        },
        guilds);
}

// `op` picks the step being answered and `code` its result. In the rows below 3 answers the name
// check and 0 the creation, and code 0 means success for both.
Bytes createRet(int op, int code) {
    return guildMessage<stCreatGlobalGuildRet>(stCreatGlobalGuildRet::value, [&](auto& m) {
        m.SetValue("btOPType", op);
        m.SetValue("errorcode", code);
    });
}

// For messages whose outcome hangs on one field; the other fields keep what T's constructor gave
// them.
template <class T>
Bytes withValue(int id, const char* field, const rt::Value& v) {
    return guildMessage<T>(id, [&](T& m) { m.SetValue(field, v); });
}

// A counted list: `nCount` is taken from the names, so it agrees with the tail. The records are
// filled through `szName`, which R therefore must have.
template <class T, class R>
Bytes list(int id, const Names& names) {
    return guildMessage<T>(
        id, [&](T& m) { m.SetValue("nCount", static_cast<int>(names.size())); }, named<R>(names));
}

// The guild's data sits in the nested `guildSinfo`, not in the message's own fields. All the
// numbers differ (7, 3, 2, 500, 900), so a value cached in the wrong place shows up in the test.
Bytes ownGuild() {
    return guildMessage<stGlobalGuildChangeGuild>(stGlobalGuildChangeGuild::Value, [](auto& m) {
        m.guildSinfo->SetValue("dwGuildId", 7);
        m.guildSinfo->SetValue("szGuildName", "铁血盟");
        m.guildSinfo->SetValue("dwGuildLevel", 3);
        m.guildSinfo->SetValue("dwPowerLeve", 2);
        m.guildSinfo->SetValue("dwCurExp", 500);
        m.guildSinfo->SetValue("dwLevelUpExp", 900);
    });
}

// Carries the post in a record behind the fixed part, with no count set. Cutting the last byte
// therefore damages the record itself.
Bytes selfInfo(int post) {
    auto me = std::make_shared<StructDef::stSingleGuildMemberInfo>();
    me->SetValue("dwGuildPowerLvl", post);
    return guildMessage<stGlobalGuildSelfInfoRet>(stGlobalGuildSelfInfoRet::Value, {}, {me});
}

// Fixture for messages handed straight to the client's dispatch, without a server. It observes the
// two guild windows differently: the guild window through its trails, the list window through what
// it sent and what it holds.
class Guild : public sessiontest::Social {
protected:
    void SetUp() override {
        Social::SetUp();
        testsupport::installKitLayoutWithoutAtlas(dir, "guildDialog");
        testsupport::installKitLayoutWithoutAtlas(dir, "guildEditDialog");
        testsupport::installKitLayoutWithoutAtlas(dir, "guild2Dialog");
        Game::mainPlayer()->set_m_szName("勇者");
        // The flag is static and outlives the windows, so a value left by an earlier test has to
        // be put back here.
        guild2Dialog::s_isCreate = false;
    }
    void TearDown() override {
        // The guild table and the cached own guild are static too. Without this, the next test
        // would start with the guilds of this one.
        MsgProc_Guild::m_allGuildhash()->clear();
        myguildTemData::dispose();
        Social::TearDown();
    }

    // "Hidden" means the window exists but is not visible, which differs from a window that was
    // not made: several messages react to a hidden window and others require a shown one. kBoth
    // shows both.
    enum Windows { kNone, kGuild, kGuildHidden, kList, kListHidden, kBoth };
    // Opens the windows; what their opening sends is forgotten.
    void openWindows(Windows w) {
        // Closes what the previous row left, so the windows opened below are new ones without its
        // rows or applications.
        if (auto d = guildDialog::instance()) d->Close();
        if (auto d = guild2Dialog::instance()) d->Close();
        // Cleared before the windows are made, so a call recorded while opening would stay in the
        // trail and fail the rows that expect none.
        guildCalls.clear();
        if (w == kGuild || w == kGuildHidden || w == kBoth) {
            // getme() makes the window if there is none. Setting the visibility in both cases
            // keeps the hidden variant apart from the closed one.
            guildDialog::getme()->setVisible(w != kGuildHidden);
        }
        if (w == kList || w == kListHidden || w == kBoth) {
            guild2Dialog::getme()->setVisible(w != kListHidden);
        }
        sent.clear();
        guildShown.clear();
    }
    // Collects the names of the guild window's calls, in the order they were made.
    rt::trail::Sink guildCalls{guildDialog::kTrail};
    // The names of the records the guild window's list calls were given.
    rt::trail::Sink guildShown{guildDialog::kShownTrail};
    // Gives no calls once the window is gone, even if the trail still has entries. A message that
    // closes the window thus counts as having reached no call.
    Names callsOf(const std::shared_ptr<guildDialog>& d) const { return d ? guildCalls.entries() : Names{}; }
    // What reached the list window, read from what it did: the name check's success sends the
    // creation, a creation closes the window (it was open or its opening asked for page 1), a
    // page fills its rows, an accepted application asks for the applications again, and the
    // applications are kept.
    Names listCalls(bool listWasOpen) const {
        Names out;
        const auto d = guild2Dialog::instance();
        // The flags take in everything sent since the row's last clear, so the result does not
        // depend on the order of the requests.
        bool creation = false;
        bool pageAsked = false;
        bool joinsAsked = false;
        for (const int id : sentIds()) {
            creation = creation || id == 0x2A01;
            pageAsked = pageAsked || id == 0x2A04;
            joinsAsked = joinsAsked || id == 0x2A12;
        }
        // With the list window closed from the start, the page request is the proof that it was
        // made and then closed again. In the row "creation answered while the guild window is
        // open" this is what yields onCreateSuccess; with no window and no page request nothing is
        // reported.
        if (!d && (listWasOpen || pageAsked)) out.push_back("onCreateSuccess");
        if (creation) out.push_back("testHandle(true)");
        // The applications must be ruled out here, because shownNames returns their names once
        // they are in and a row of applications would otherwise pass for a guild page.
        if (d && !shownNames(*d).empty() && !d->m_joinList) out.push_back("showGuildLst");
        // Asks that the list was open before the message, because opening the window sends 0x2A12
        // by itself. Without that, a guild list that makes the window would also be read as an
        // accepted application.
        if (d && listWasOpen && joinsAsked) out.push_back("onJionsendSuccess");
        if (d && d->m_joinList) out.push_back("ongetJionLstSuccess");
        return out;
    }
    // The names the list window shows: the applications once they came, else the rows' guilds.
    static Names shownNames(const guild2Dialog& d) {
        // The applications take precedence over the rows, even when their list is empty.
        if (d.m_joinList) return guildDialog::namesOf(*d.m_joinList);
        Names names;
        // Unused rows stay in `m_cells`, so they are skipped by isEmpty() and the result has as
        // many names as there are filled rows.
        for (const auto& row : d.m_cells)
            if (!row->isEmpty()) names.push_back(row->cur_name);
        return names;
    }
};

// Runs the rows one after another in the same fixture. Each one reopens its windows, sets the
// player's guild, hands over one message and compares what changed since then, so a row can be
// added or moved without touching its neighbours.
TEST_F(Guild, EveryRowReachesItsCallByTheWindowsAndThePlayersGuild) {
    struct Case {
        const char* what;
        Bytes message;
        Windows windows;
        int guildId;  // the main player's
        Names guildCalls;
        Names listCalls;
        Names notices;
        // Defaults to empty, and empty means the names are not compared, so rows without a list
        // can leave it out.
        Names shown = {};  // the names the window that was called last shows
    };
    // The player's guild, not the open window, decides where a guild list goes. With guild 7 and
    // just the list window open, the guild window is made and gets it; with guild 0 and just the
    // guild window open, the list window is made instead. With neither window there, the list is
    // dropped.
    const Case cases[] = {
        {"0x2A01 decoded and ignored", withValue<stCreatGlobalGuild>(0x2A01, "btOPType", 3), kBoth, 0,
         {}, {}, {}},
        {"name check passed", createRet(3, 0), kList, 0, {}, {"testHandle(true)"}, {}},
        {"name check refused", createRet(3, 5), kList, 0, {}, {}, {"帮会名称不可用"}},
        {"created", createRet(0, 0), kList, 0, {}, {"onCreateSuccess"}, {}},
        {"creation refused", createRet(0, 2), kList, 0, {}, {}, {"帮会名称不可用"}},
        {"creation answered while the guild window is open", createRet(0, 0), kGuild, 7, {},
         {"onCreateSuccess"}, {}},
        {"creation answered with no window open", createRet(0, 0), kNone, 0, {}, {}, {}},
        {"another step", createRet(1, 0), kList, 0, {}, {}, {}},
        {"guild list with a guild, only the list window open",
         list<stGlobalGuildGetListRet, StructDef::stSingleGuildinfo>(0x2A05, {"甲", "乙"}), kList, 7,
         {"showGuildLst"}, {}, {}, {"甲", "乙"}},
        {"guild list without a guild, only the guild window open",
         list<stGlobalGuildGetListRet, StructDef::stSingleGuildinfo>(0x2A05, {"甲"}), kGuild, 0, {},
         {"showGuildLst"}, {}, {"甲"}},
        {"guild list, no window open",
         list<stGlobalGuildGetListRet, StructDef::stSingleGuildinfo>(0x2A05, {"甲"}), kNone, 7, {}, {},
         {}},
        {"applicants", list<stGlobalGuildAskJoinGuildUserRet, StructDef::szAskJoinUserInfo>(0x2A23, {"丙"}),
         kGuildHidden, 7, {"showaskJoinLst"}, {}, {}, {"丙"}},
        {"applicants, guild window closed",
         list<stGlobalGuildAskJoinGuildUserRet, StructDef::szAskJoinUserInfo>(0x2A23, {"丙"}), kList, 7,
         {}, {}, {}},
        {"application registered", withValue<stGlobalGuildAskJoinGuildRet>(0x2A07, "btErrorCode", 0),
         kList, 0, {}, {"onJionsendSuccess"}, {}},
        {"application registered, list hidden",
         withValue<stGlobalGuildAskJoinGuildRet>(0x2A07, "btErrorCode", 0), kListHidden, 0, {}, {}, {}},
        {"application refused", withValue<stGlobalGuildAskJoinGuildRet>(0x2A07, "btErrorCode", 4), kList,
         0, {}, {}, {}},
        {"applied guilds",
         list<stGlobalGuildGetAskJoinListRet, StructDef::stSingleGuildinfo>(
             stGlobalGuildGetAskJoinListRet::Value, {"甲"}),
         kListHidden, 0, {}, {"ongetJionLstSuccess"}, {}, {"甲"}},
        {"0x2A08 decoded and ignored", withValue<stGlobalGuildMasterRetAskJoin>(0x2A08, "boAllow", true),
         kBoth, 7, {}, {}, {}},
        {"0x2A16 decoded and ignored", withValue<stGlobalGuildMemberLeave>(0x2A16, "btType", 1), kBoth, 7,
         {}, {}, {}},
        {"members", list<stGlobalGuildMemberListRet, StructDef::stSingleGuildMemberInfo>(0x2A0C, {"甲", "丁"}),
         kGuild, 7, {"showMemberlst"}, {}, {}, {"甲", "丁"}},
        {"members, guild window closed",
         list<stGlobalGuildMemberListRet, StructDef::stSingleGuildMemberInfo>(0x2A0C, {"甲"}), kList, 7,
         {}, {}, {}},
        {"one guild's details",
         guildMessage<stGlobalGuildCurGuildInfoRet>(
             0x2A0A, [](auto& m) {
                 // This nested record names its fields `dwID` and `szName`, unlike the `dwGuildId`
                 // and `szGuildName` of the own-guild message. Either name ends up in the window's
                 // `myGuildName`, which the loop below compares.
                 m.guildinfo->SetValue("dwID", 7);
                 m.guildinfo->SetValue("szName", "铁血盟");
             }),
         kGuild, 7, {"setsingleGuildInfo"}, {}, {}, {"铁血盟"}},
        {"post changed", withValue<stGlobalGuildChangePowerLvlRet>(0x2A10, "boChanged", true), kGuild, 7,
         {"setPowerChange"}, {}, {}},
        {"post not changed", withValue<stGlobalGuildChangePowerLvlRet>(0x2A10, "boChanged", false), kGuild,
         7, {}, {}, {}},
        // The window closes: its calls are gone with it.
        {"guild table, player without a guild", guildTable(1, {}), kGuild, 0, {}, {}, {}},
        {"guild table, player with a guild", guildTable(1, {}), kGuild, 7, {}, {}, {}},
        {"guild table, guild window hidden", guildTable(1, {}), kGuildHidden, 0, {}, {}, {}},
        {"invitation failed 1", withValue<stGlobalGuildInviteInter>(0x2A40, "nError", 1), kNone, 7, {}, {},
         {"对方不在线"}},
        {"invitation failed 2", withValue<stGlobalGuildInviteInter>(0x2A40, "nError", 2), kNone, 7, {}, {},
         {"对方已有帮会"}},
        {"invitation failed 3", withValue<stGlobalGuildInviteInter>(0x2A40, "nError", 3), kNone, 7, {}, {},
         {"你没有邀请的权限"}},
        {"invitation sent", withValue<stGlobalGuildInviteInter>(0x2A40, "nError", 0), kNone, 7, {}, {}, {}},
        {"own guild", ownGuild(), kGuild, 7, {"setMyGuildInfo"}, {}, {}, {"铁血盟"}},
        {"own guild, no window", ownGuild(), kNone, 7, {}, {}, {}},
        {"notice changed", withValue<stGlobalGuildChangeNoticeRet>(0x2A15, "btErrorCode", 0), kGuild, 7,
         {"setGuildNotice"}, {}, {"公告修改成功"}},
        {"notice refused", withValue<stGlobalGuildChangeNoticeRet>(0x2A15, "btErrorCode", 1), kGuild, 7, {},
         {}, {}},
        {"notice changed, guild window hidden",
         withValue<stGlobalGuildChangeNoticeRet>(0x2A15, "btErrorCode", 0), kGuildHidden, 7, {}, {}, {}},
        {"0x2A0D", std::make_shared<rt::ByteArray>(devserver::makeMessage(0x2A0D, std::vector<uint8_t>(8))),
         kBoth, 7, {}, {}, {}},
        {"0x2A30", std::make_shared<rt::ByteArray>(devserver::makeMessage(0x2A30, std::vector<uint8_t>(8))),
         kBoth, 7, {}, {}, {}},
        {"the client's own list request",
         std::make_shared<rt::ByteArray>(devserver::makeMessage(0x2A04, std::vector<uint8_t>(5))), kBoth, 7,
         {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWindows(c.windows);
        // Set after the windows are open, so opening them still runs under the previous row's
        // guild and the message is the first to meet this one.
        Game::mainPlayer()->m_nGuildID = c.guildId;
        // Opens the notice editor for every row, so its absence afterwards can be put down to the
        // message.
        GuildEditDialog::getme();
        // Cleared again, so that a request sent while the editor opened is not read by listCalls
        // as the message's doing.
        sent.clear();
        // The notices pile up over all rows. Remembering how many there were lets the row compare
        // just its own: with 4 before and 5 after, the fifth is the one checked.
        const size_t before = notices().size();
        receive(c.message);
        const auto g = guildDialog::instance();
        const auto g2 = guild2Dialog::instance();
        // A hidden list window counts as open here: what matters is that it existed before the
        // message.
        const bool listWasOpen = c.windows == kList || c.windows == kListHidden || c.windows == kBoth;
        EXPECT_EQ(callsOf(g), c.guildCalls);
        EXPECT_EQ(listCalls(listWasOpen), c.listCalls);
        const Names all = notices();
        EXPECT_EQ(Names(all.begin() + static_cast<long>(before), all.end()), c.notices);
        if (!c.shown.empty()) {
            // The guild's own data shows as its name; lists as the names of their records.
            const bool ownGuild = c.guildCalls == Names{"setsingleGuildInfo"} || c.guildCalls == Names{"setMyGuildInfo"};
            // Three sources for the names. No guild window call expected means the list window's
            // rows or applications; a call that sets one guild means the window's guild name; any
            // other call means the records it was given. For "members" the last applies and must
            // yield both names.
            EXPECT_EQ(c.guildCalls.empty() ? shownNames(*g2) : ownGuild ? Names{g->myGuildName} : guildShown.entries(),
                      c.shown);
        }
        // A window that was closed is made only where the row says so.
        if (c.windows == kNone || c.windows == kList || c.windows == kListHidden) {
            // Rows that began with the guild window in place are left out, since its presence
            // would prove nothing there.
            EXPECT_EQ(static_cast<bool>(g), !c.guildCalls.empty());
        }
        if (c.windows == kNone || c.windows == kGuild || c.windows == kGuildHidden) {
            // A successful creation is the exception among the list calls: it closes the window,
            // so none may be left even if the message had to make one.
            EXPECT_EQ(static_cast<bool>(g2), !c.listCalls.empty() && c.listCalls != Names{"onCreateSuccess"});
        }
        // Only a changed notice with the guild window shown closes the editor.
        EXPECT_EQ(static_cast<bool>(GuildEditDialog::instance()),
                  c.guildCalls != Names{"setGuildNotice"});
        // Closes the editor so that the next row gets a new one, whatever this row did to it.
        if (auto e = GuildEditDialog::instance()) e->Close();
        // The creation rows must not pass this static flag on to the rows after them.
        guild2Dialog::s_isCreate = false;
    }
    // `sent` was last cleared in the final row, so this speaks for that row: a client request
    // coming in as a message makes the client send nothing.
    EXPECT_TRUE(sent.empty());
}

// The table above can't tell a closed window from one that got no call, since callsOf is empty for
// both. This test looks at the window itself.
TEST_F(Guild, ThePlayerFoundOutOfAGuildClosesTheShownGuildWindow) {
    openWindows(kGuild);
    Game::mainPlayer()->m_nGuildID = 0;
    // The table carries no guilds at all; the player's guild id of 0 is enough to close the
    // window.
    receive(guildTable(1, {}));
    EXPECT_FALSE(guildDialog::instance());
    EXPECT_TRUE(sent.empty());
}

TEST_F(Guild, TheOwnGuildAndPostAreCachedWhateverWindowIsOpen) {
    // Placed beforehand to show that the own-guild message leaves the cached notice alone.
    myguildTemData::myguildNotice = "公告";
    receive(ownGuild());
    EXPECT_EQ(myguildTemData::myguildid, 7);
    EXPECT_EQ(myguildTemData::myguildName, "铁血盟");
    EXPECT_EQ(myguildTemData::myguildlvl, 3);
    // The guild's current experience of 500 is what the cache keeps under this name.
    EXPECT_EQ(myguildTemData::myguildmoney, 500);
    EXPECT_EQ(myguildTemData::myguildlvupmoney, 0);  // the guild window's to set
    EXPECT_EQ(myguildTemData::myguildpover, 2);
    // The post is kept twice, in the cache and on the main player, and both must change together.
    EXPECT_EQ(Game::mainPlayer()->m_nGuildMaster, 2);
    EXPECT_EQ(myguildTemData::myguildNotice, "公告");

    // Brings the post alone, from 2 to 4, and again both places follow.
    receive(selfInfo(4));
    EXPECT_EQ(myguildTemData::myguildpover, 4);
    EXPECT_EQ(Game::mainPlayer()->m_nGuildMaster, 4);
    // Neither message made the guild window: the caching does not need it.
    EXPECT_FALSE(guildDialog::instance());

    // Disposing resets the numbers to 0 and the texts to empty, the notice included, which no
    // message here had touched.
    myguildTemData::dispose();
    EXPECT_EQ(myguildTemData::myguildid, 0);
    EXPECT_EQ(myguildTemData::myguildName, "");
    EXPECT_EQ(myguildTemData::myguildNotice, "");
    EXPECT_EQ(myguildTemData::mycangetHBtime, 0);
}

TEST_F(Guild, InvitationsQueueOnTheMainScreenWithBothNames) {
    // Sends one invitation through the client's dispatch; the inviter's name and the guild's name
    // are the parts that vary.
    auto invite = [&](const std::string& who, const std::string& guild) {
        receive(guildMessage<stGlobalGuildInviteInterRet>(0x2A41, [&](auto& m) {
            m.SetValue("szName", who);
            m.SetValue("szGuildName", guild);
        }));
    };
    invite("甲", "铁血盟");
    invite("乙", "铁血盟");
    invite("甲", "铁血盟");  // the same invitation again replaces the first
    // A reference to the main screen's own queue, so it shows the state after all three
    // invitations.
    const auto& pending = ui::control::getme()->guildinfos;
    ASSERT_EQ(pending.size(), 2u);
    // The repeated invitation was taken from the front and put at the end, so the queue went from
    // 甲, 乙 to 乙, 甲. An update in place would have kept 甲 first.
    EXPECT_EQ(pending[0]->get("name1").toString(), "乙");
    EXPECT_EQ(pending[1]->get("name1").toString(), "甲");
    EXPECT_EQ(pending[1]->get("name2").toString(), "铁血盟");
}

TEST_F(Guild, TheGuildTableNamesThePlayersInSight) {
    // A bystander who belongs to guild 7. He has to be registered with the CreatureManager,
    // because the table's message carries no players and the handler must find him there.
    auto passer = std::make_shared<creatures::Player>();
    passer->set_szTmpID("501");
    passer->set_m_szName("路人");
    passer->m_nGuildID = 7;
    ASSERT_TRUE(CreatureManager::Add(passer));
    // Refers to the handler's live table, so the sizes below follow each message without fetching
    // it again.
    const auto& table = MsgProc_Guild::m_allGuildhash();
    auto nameOf = [&](uint32_t id) {
        auto g = table->get(rt::Value(id)).instanceAs<StructDef::stGSALLGuild>();
        // The marker keeps a guild missing from the table apart from one with an empty name.
        return g ? g->szGuildName() : std::string("(none)");
    };

    receive(guildTable(3, {guildRecord(7, "铁血盟"), guildRecord(8, "青云阁")}));
    EXPECT_EQ(table->size(), 2);
    EXPECT_EQ(passer->m_szGuildName(), "铁血盟");

    // Type 1 adds and overwrites without renaming; type 2 does the same and renames.
    receive(guildTable(1, {guildRecord(7, "血盟"), guildRecord(9, "白鹤堂")}));
    // Guild 7 is overwritten, 9 is new and 8 stays although the message does not mention it: 2 + 1
    // = 3.
    EXPECT_EQ(table->size(), 3);
    EXPECT_EQ(nameOf(7), "血盟");
    EXPECT_EQ(passer->m_szGuildName(), "铁血盟");
    receive(guildTable(2, {guildRecord(7, "铁血盟二")}));
    // Guild 7 was known already, so the size stays at 3 and the guilds not mentioned are kept.
    EXPECT_EQ(table->size(), 3);
    EXPECT_EQ(nameOf(8), "青云阁");
    EXPECT_EQ(passer->m_szGuildName(), "铁血盟二");

    // A guild id beyond 2^31 is one key, however it is looked up.
    receive(guildTable(1, {guildRecord(0x80000001u, "远方")}));
    // As an int this id is -2147483647, while the record holds it unsigned. Both forms must lead
    // to the same entry, or the players of such a guild would lose its name.
    passer->m_nGuildID = static_cast<int>(0x80000001u);
    passer->changeGuildName();
    EXPECT_EQ(passer->m_szGuildName(), "远方");
    // Back to guild 7 with its name renewed, so the checks below start from 铁血盟二 and not from the
    // far guild's name.
    passer->m_nGuildID = 7;
    passer->changeGuildName();

    // Type 0 with an empty list empties the table but renames nobody; type 3 renames.
    receive(guildTable(0, {}));
    EXPECT_EQ(table->size(), 0);
    EXPECT_EQ(passer->m_szGuildName(), "铁血盟二");
    receive(guildTable(3, {}));
    // With the table empty, guild 7 is no longer found, and a renaming then clears the line
    // instead of keeping the old name.
    EXPECT_EQ(passer->m_szGuildName(), "");
    // The bystander lives in a shared registry that this fixture's own TearDown does not empty.
    CreatureManager::Clear();
}

TEST_F(Guild, EachListCutOneByteShortReachesNoReactionAndChangesNothing) {
    // Puts one guild in the table, so that a handler which emptied it before reading the whole
    // message would be noticed.
    receive(guildTable(0, {guildRecord(7, "铁血盟")}));
    openWindows(kBoth);
    Game::mainPlayer()->m_nGuildID = 7;
    const Bytes lists[] = {
        guildTable(3, {guildRecord(8, "青云阁")}),
        list<stGlobalGuildGetListRet, StructDef::stSingleGuildinfo>(0x2A05, {"甲"}),
        list<stGlobalGuildMemberListRet, StructDef::stSingleGuildMemberInfo>(0x2A0C, {"甲"}),
        list<stGlobalGuildGetAskJoinListRet, StructDef::stSingleGuildinfo>(
            stGlobalGuildGetAskJoinListRet::Value, {"甲"}),
        list<stGlobalGuildAskJoinGuildUserRet, StructDef::szAskJoinUserInfo>(0x2A23, {"甲"}),
        selfInfo(5),
    };
    for (const auto& whole : lists) {
        SCOPED_TRACE(network::Struct::ReadPackCmd(whole));
        auto cut = std::make_shared<rt::ByteArray>();
        // Everything but the last byte is copied, the head included, so the head still states the
        // full size. The shortage is met inside the last record, after its earlier fields were
        // readable.
        cut->writeBytes(*whole, 0, whole->length() - 1);
        cut->setPosition(0);
        // Calls the handler directly, so the error arrives here as it was raised.
        EXPECT_THROW(MsgProc_Guild::ProcessMsg(network::Struct::ReadPackCmd(cut), cut), rt::RangeError);
    }
    // The window has to be there still: without it, an empty trail would say little.
    EXPECT_TRUE(guildDialog::instance() && guildCalls.entries().empty());
    EXPECT_TRUE(shownNames(*guild2Dialog::instance()).empty());
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash()->size(), 1);
    // The cut message carried post 5; a value of 0 shows that nothing of it was kept.
    EXPECT_EQ(myguildTemData::myguildpover, 0);
    // A count beyond the bytes, and a negative one: the first is refused, the second lists none.
    EXPECT_THROW(receive(guildTable(3, {guildRecord(8, "青云阁")}, 1000000)), rt::RangeError);
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash()->size(), 1);
    // Reading no record is still a complete message: type 3 replaces the table, here with nothing,
    // so guild 7 goes.
    receive(guildTable(3, {guildRecord(8, "青云阁")}, -1));
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash()->size(), 0);
}

TEST_F(Guild, WithoutAMainPlayerABranchRaisesTheNullReferenceAfterWhatItDidAndTheNextIsHandled) {
    // Removes the player that the own-guild message writes the post to.
    Game::setMainPlayer(nullptr);
    // Caught by hand and not with EXPECT_THROW, because the error's number is compared as well as
    // its type.
    try {
        receive(ownGuild());
        FAIL() << "no error";
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(e.errorID(), rt::errid::NullReference);
    }
    EXPECT_EQ(myguildTemData::myguildName, "铁血盟");  // cached before the player was needed
    // The post is still 0, so the error came after the name was cached and before the post was.
    EXPECT_EQ(myguildTemData::myguildpover, 0);

    // Through the pump: reported, and the next message is handled.
    testsupport::UncaughtCapture uncaught;
    // Both messages wait in the socket's queue before the pump runs, so one DoMsg() call has to
    // get past the first one's error to reach the second.
    network::TcpSock::getMe()->m_MsgList.push_back(selfInfo(3));
    network::TcpSock::getMe()->m_MsgList.push_back(guildTable(0, {guildRecord(7, "铁血盟")}));
    MsgProc::DoMsg();
    EXPECT_EQ(uncaught.reports().size(), 1u);
    // Here the post was cached before the missing player raised the error, unlike with the
    // own-guild message above.
    EXPECT_EQ(myguildTemData::myguildpover, 3);
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash()->size(), 1);
}

TEST_F(Guild, TheStorageFamilyNeverReachesTheGuildHandler) {
    network::UnhandledMessages::clear();
    std::vector<std::string> reached;
    // The observer is shared by all message tables and notes the family of each row reached. It
    // refers to the local `reached`, so it has to be taken off before the test ends.
    network::MessageTable::setObserver(
        [&](const network::MessageTable& t, const network::MessageTable::Row&) { reached.push_back(t.family()); });
    openWindows(kBoth);
    receive(guildMessage<stViewGuildPackageRet>(0x2B04, [](auto& m) { m.SetValue("nCount", 0); }));
    // The body is all zeros, so its leading result code is 0, an accepted donation.
    receive(std::make_shared<rt::ByteArray>(devserver::makeMessage(0x2B02, std::vector<uint8_t>(641))));
    network::MessageTable::setObserver({});
    EXPECT_EQ(reached, (Names{"MsgProc_GuildBag", "MsgProc_GuildBag"}));
    EXPECT_EQ(network::UnhandledMessages::count("MsgProc_GuildBag"), 0u);
    // The first call comes from the empty storage list, the other three from the donation, which
    // frees the button and then refreshes both lists.
    EXPECT_EQ(guildCalls.entries(),
              (Names{"setGuildPackLst(0,0)", "setHaveDonate(false)", "onGetGuildPackLst", "showMybaglst"}));
}

}  // namespace
