// The team family: notices, the team dialog, pending requests on the main screen, the team
// type, and the captaincy taken at once; over the test server and message by message.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "MsgProc_Group.h"
#include "SocialFixture.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "support/OutsideText.h"
#include "support/Wait.h"
#include "ui/control.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "ui/team/MsgDef/TeamAgreeInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinEncoder.h"
#include "ui/team/MsgDef/TeamBaseInfoDecoder.h"
#include "ui/team/MsgDef/TeamBuildDecoder.h"
#include "ui/team/MsgDef/TeamChangeCaptainEnDecoder.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamInviteMasterDecoder.h"
#include "ui/team/MsgDef/TeamInvitePlayerDecoder.h"
#include "ui/team/MsgDef/TeamKickoutDecoder.h"
#include "ui/team/MsgDef/TeamQuitDecoder.h"
#include "ui/team/MsgDef/TeamReplyCaptainEnDecoder.h"
#include "ui/team/MsgDef/UpdateAvaterLocationDecoder.h"
#include "ui/team/MsgDef/stGlobalPlayerGroupChange.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/TeammDialog.h"

namespace {

using namespace ui::team;
using namespace ui::team::MsgDef;
using sessiontest::serverMessage;
using sessiontest::Social;

// Both test ids share their last four bytes and differ only in the first four, so code that tells
// the player from another member has to compare those first bytes.
constexpr uint8_t kOwnId[8] = {0x21, 0x43, 0x65, 0x07, 0x02, 0, 0, 0};
constexpr uint8_t kOtherId[8] = {0x99, 0x88, 0x77, 0x06, 0x02, 0, 0, 0};

// The parameter is a reference to an array of exactly eight bytes, so an id of another length does
// not compile. Each call makes a fresh copy, and no two messages share an id buffer.
std::shared_ptr<rt::ByteArray> idBytes(const uint8_t (&id)[8]) {
    return std::make_shared<rt::ByteArray>(std::vector<uint8_t>(id, id + 8));
}

// Builds a server message of type T by setting the given fields by name, in list order. A field
// that is not listed is not touched here, so a case names just what it depends on.
template <class T>
std::shared_ptr<rt::ByteArray> with(const std::vector<std::pair<const char*, rt::Value>>& fields) {
    return serverMessage<T>([&](T& m) {
        for (const auto& [k, v] : fields) m.SetValue(k, v);
    });
}

// A member record with the id whose low word is `low`.
std::shared_ptr<StructDef::stSendSingleMemberInfoBase> member(const std::string& name, uint32_t low) {
    auto m = std::make_shared<StructDef::stSendSingleMemberInfoBase>();
    auto id = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(8));
    // The low word is stored lowest byte first and the upper four bytes stay zero: 0x20765 becomes
    // 65 07 02 00 00 00 00 00.
    for (int i = 0; i < 4; ++i) id->set(i, static_cast<int32_t>((low >> (8 * i)) & 0xFF));
    m->SetValue("dwOnlyId", id);
    m->SetValue("szName", name);
    m->SetValue("lvl", 40);
    m->SetValue("job", 2);
    return m;
}

// The count is passed apart from the records, so a test can claim more members than the message
// carries, or a negative number of them.
std::shared_ptr<rt::ByteArray> teamInfo(int group, uint32_t master, int count,
                                        const std::vector<std::shared_ptr<StructDef::stSendSingleMemberInfoBase>>& ms) {
    // The tail holds plain pointers into the caller's records. They stay valid because `ms` keeps
    // the records alive until the message has been built.
    std::vector<network::StructBase*> tail;
    for (const auto& m : ms) tail.push_back(m.get());
    auto masterId = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(8));
    // The captain's id has the same byte layout as in member(), so a record is the captain's when
    // its `low` equals `master`.
    for (int i = 0; i < 4; ++i) masterId->set(i, static_cast<int32_t>((master >> (8 * i)) & 0xFF));
    return serverMessage<TeamInfomationDecoder>(
        [&](TeamInfomationDecoder& m) {
            m.SetValue("dwGroupId", group);
            m.SetValue("dwMasterId", masterId);
            m.SetValue("btMemberCount", count);
        },
        tail);
}

// Gives every team test the same player: id kOwnId, name 勇者, group 7. Whether a message concerns
// the player is decided against these three values, so the expectations below depend on them.
class Team : public Social {
protected:
    // The base set-up runs first, because the steps after it use the test directory and the main
    // player.
    void SetUp() override {
        Social::SetUp();
        // The team window's layout (its pictures are not needed here).
        const std::string src = std::getenv("VOMIRA_SOURCE_DIR");
        // An existing copy is overwritten, since copy_file would otherwise throw when the target
        // is already there.
        std::filesystem::copy_file(src + "/assets/ui/teammDialog.json", dir.file("app/assets/ui/teammDialog.Xml"),
                                   std::filesystem::copy_options::overwrite_existing);
        Kelb_Main::setDwUserOnlyId(idBytes(kOwnId));
        Game::mainPlayer()->set_m_szName("勇者");
        Game::mainPlayer()->m_nGroupID = 7;
    }
    // Delivers one message straight to the dispatcher without a connection. The command is read
    // from the message itself, so the caller does not name it.
    static void receiveTeam(const std::shared_ptr<rt::ByteArray>& m) {
        // Rewinding lets one message be delivered several times, as the tests do with `own` and
        // `other`, and also after a decoder has read through it.
        m->setPosition(0);
        MsgProc::ProcessMsg(network::Struct::ReadPackCmd(m), m);
    }
    // Returns the notice added since the count `before` was taken, or nullopt when none was added.
    // The caller must take that count just before delivering the message.
    std::optional<std::string> lastNotice(size_t before) const {
        const auto n = notices();
        if (n.size() == before) return std::nullopt;
        // This is an EXPECT because the ASSERT macros return without a value and cannot be used in
        // a function that returns one.
        EXPECT_EQ(n.size(), before + 1);
        return n.back();
    }
};

TEST_F(Team, TeamMessagesFromTheServerGiveTheirNoticesAndAnswers) {
    // The client talks to the test server instead of the capture.
    network::TcpSock::getMe()->captureSends({});
    // This name is set before the script runs, because the successful TeamBuildDecoder message is
    // what sends the invitation to it.
    TeamStaticOp::_waitingLst = "好友";
    TeammDialog::getme();
    // The order matters. The application (TeamAgreeJoinEncoder) comes before the invitation
    // (TeamInviteEnDecoder), since an application drops the invitations already pending. The
    // team's information comes before the removal and the departure, so there is a member list
    // that these must leave alone.
    const std::shared_ptr<rt::ByteArray> script[] = {
        with<TeamChangeCaptainEnDecoder>({{"szName", "队长"}}),
        with<TeamAgreeJoinDecoder>({{"szName", "新人"}, {"szMasterName", "勇者"}}),
        with<TeamAgreeJoinEncoder>({{"szName", "申请者"}}),
        with<TeamInviteEnDecoder>({{"szName", "邀请者"}}),
        teamInfo(7, 0x20765, 2, {member("队员", 0x555), member("勇者", 0x20765)}),
        with<TeamKickoutDecoder>({{"dwKickOutOnlyId", idBytes(kOtherId)}}),  // asks for team 7
        with<TeamQuitDecoder>({{"dwLeaveOnlyId", idBytes(kOtherId)}}),       // asks again
        with<TeamBaseInfoDecoder>({{"btErrorCode", 0}, {"btType", 2}}),
        with<stGlobalPlayerGroupChange>({{"dwGroupId", 0}, {"boMaster", 1}}),
        with<TeamBuildDecoder>({{"btErrorCode", 0}}),  // sends the waiting invitation
        with<TeamReplyCaptainEnDecoder>({{"szName", "勇者"}}),
        with<UpdateAvaterLocationDecoder>({{"nX", 3}}),
        with<TeamInviteMasterDecoder>({{"btErrorCode", 19}}),
        with<TeamInvitePlayerDecoder>({{"btErrorCode", 20}}),
    };
    // The server is declared after the script and so is destroyed before it, which keeps the
    // reference captured by the connect callback valid.
    devserver::GameServer server;
    server.onConnect([&](devserver::GameConnection& c) {
        for (const auto& m : script) c.sendMessage(m->vector());
    });
    server.start();
    // The game state is set before connecting, because the server sends the whole script as soon
    // as the connection is made.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    network::TcpSock::getMe()->ConnectServer("127.0.0.1", server.port());

    auto count = [&](uint16_t id) {
        size_t n = 0;
        for (const auto& m : server.received()) n += m.id == id;
        return n;
    };
    // The condition also pumps the messages, so waiting is what drives the client. It waits for
    // the effects of several messages: one invitation (0x280A), two team queries (0x2809) and
    // three notices.
    const bool done = testsupport::waitFor(driver, [&] {
        MsgProc::DoMsg();
        return count(0x280A) == 1 && count(0x2809) == 2 && notices().size() == 3;
    });
    ASSERT_TRUE(done);
    // Twenty rounds of 2 ms give a surplus answer or notice time to appear. The exact comparisons
    // below would then fail on it.
    for (int i = 0; i < 20; ++i) {  // let anything further arrive
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver.turn(16);
        MsgProc::DoMsg();
    }

    // The captaincy is taken at once: one answer, both names the requester's, allowed.
    ASSERT_EQ(count(0x2811), 1u);
    auto answer = server.waitForMessage(0x2811, std::chrono::milliseconds(100));
    ASSERT_TRUE(answer);
    TeamReplyCaptainEnDecoder reply(std::make_shared<rt::ByteArray>(answer->message));
    // Both names are 队长, taken from the request; the player's own name 勇者 does not appear in the
    // answer.
    EXPECT_EQ(reply.GetValue("szName").toString(), "队长");
    EXPECT_EQ(reply.GetValue("szMasterName").toString(), "队长");
    EXPECT_TRUE(reply.GetValue("boAllow").toBoolean());
    EXPECT_EQ(reply.GetValue("btErrorCode").toInt(), 0);

    // Another member removed and another member left: the player's team is asked for again.
    for (int i = 0; i < 2; ++i) {
        auto q = server.waitForMessage(0x2809, std::chrono::milliseconds(100));
        ASSERT_TRUE(q);
        EXPECT_EQ(TeamInfomationDecoder(std::make_shared<rt::ByteArray>(q->message))
                      .GetValue("dwGroupId").toInt(), 7);
    }
    // The invitation that waited for the new team went out.
    auto invite = server.waitForMessage(0x280A, std::chrono::milliseconds(100));
    ASSERT_TRUE(invite);
    EXPECT_EQ(TeamInviteEnDecoder(std::make_shared<rt::ByteArray>(invite->message))
                  .GetValue("szName").toString(), "好友");
    // The name is cleared once it has been used, so a later creation does not invite the same
    // player again.
    EXPECT_TRUE(TeamStaticOp::_waitingLst.empty());

    // The three notices come from the join confirmation that names the player as captain, the
    // group change to 0 and the invitation result 19. Result 20 adds none, nor do the removal and
    // departure of another member.
    EXPECT_EQ(notices(), (std::vector<std::string>{"新人加入了你的队伍", "离开队伍", "对方已有队伍"}));
    const auto& screen = ui::control::getme();
    ASSERT_EQ(screen->teamapplyinfos.size(), 1u);
    EXPECT_EQ(screen->teamapplyinfos[0]->get("name1").toString(), "申请者");
    // This invitation is still pending because it arrived after the application. In the opposite
    // order the list would be empty.
    ASSERT_EQ(screen->teaminviteinfos.size(), 1u);
    EXPECT_EQ(screen->teaminviteinfos[0]->get("name1").toString(), "邀请者");

    // instance() gives the dialog only if it already exists, while getme() creates it, so a check
    // with instance() does not bring the dialog about.
    auto dialog = TeammDialog::instance();
    ASSERT_TRUE(dialog);
    // Both members are still listed after the removal and departure messages: these only ask for
    // the team again, and this server sends no reply.
    ASSERT_EQ(dialog->myteamLst.size(), 2u);
    // The message lists 队员 (0x555) first and 勇者 (0x20765) second. The dialog moves the record
    // whose id equals dwMasterId to the front.
    EXPECT_EQ(dialog->myteamLst[0]->szName(), "勇者");  // the captain first
    EXPECT_EQ(dialog->Cur_mygroupMasterId, 0x20765u);
    EXPECT_EQ(dialog->cards().size(), 2u);
    EXPECT_EQ(Game::mainPlayer()->m_nGroupType, 2);
    EXPECT_TRUE(dialog->getPanel(23)->visible());  // the mark of type 2
    EXPECT_FALSE(dialog->getPanel(19)->visible());
}

// A name from an accepted application or invitation goes into its notice as text: the notice
// label reads as with a plain name, the name as received in its place.
TEST_F(Team, NamesInTeamNoticesShowAsWritten) {
    // One way for a foreign name to reach a notice: how to build the message around the name, and
    // how to read the name back out of it.
    struct Path {
        const char* what;
        std::function<std::shared_ptr<rt::ByteArray>(const std::string&)> message;
        // The name as the message holds it (its field is of fixed length).
        std::function<std::string(const std::shared_ptr<rt::ByteArray>&)> name;
    };
    // The name is read back from the encoded message, because a long text may have been cut to fit
    // the field. The message is then rewound for its delivery.
    const auto field = [](const char* f) {
        return [f](const std::shared_ptr<rt::ByteArray>& m) {
            const std::string name = TeamAgreeJoinDecoder(m).GetValue(f).toString();
            m->setPosition(0);
            return name;
        };
    };
    // In 0x2808 the field that holds the player's name 勇者 selects the text: as szMasterName the
    // notice names the applicant, as szName it names the captain. The tested name goes into the
    // other field.
    const Path paths[] = {
        {"0x2808 to the captain",
         [](const std::string& x) { return with<TeamAgreeJoinDecoder>({{"szName", x}, {"szMasterName", "勇者"}}); },
         field("szName")},
        {"0x2808 to the applicant",
         [](const std::string& x) { return with<TeamAgreeJoinDecoder>({{"szName", "勇者"}, {"szMasterName", x}}); },
         field("szMasterName")},
        {"0x280B", [](const std::string& x) { return with<TeamAgreeInviteEnDecoder>({{"szMasterName", x}}); },
         [](const std::shared_ptr<rt::ByteArray>& m) {
             const std::string name = TeamAgreeInviteEnDecoder(m).GetValue("szMasterName").toString();
             m->setPosition(0);
             return name;
         }},
    };
    const auto label = ui::tipmsg::stagenoticelabel::getMe();
    // Delivers the message and returns the label's text. The check for exactly one new notice
    // guards against reading the text left by the message before.
    const auto shownFor = [&](const std::shared_ptr<rt::ByteArray>& m) {
        const size_t before = notices().size();
        receiveTeam(m);
        EXPECT_EQ(notices().size(), before + 1);
        return label->m_cText->text();
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        // The notice for a harmless name is the pattern that each difficult name is compared with,
        // so it has to be shown first.
        const std::string plain = shownFor(p.message(std::string(testsupport::kPlainName)));
        for (const auto& h : testsupport::hostileTexts()) {
            SCOPED_TRACE(h.what);
            const auto m = p.message(h.text);
            const std::string name = p.name(m);
            EXPECT_TRUE(testsupport::readsAsPlain(shownFor(m), plain, name));
        }
    }
}

TEST_F(Team, ResultCodesBelowTwentyShowTheirText) {
    struct Case {
        const char* what;
        std::shared_ptr<rt::ByteArray> message;
        std::optional<std::string> notice;
    };
    // The cases run in order on one fixture, so state left by one is seen by the next; "player 5
    // again" shows that a repeated notice is not held back. In "team left" the group id 0 decides,
    // although the member count says 3.
    const Case cases[] = {
        {"type 19", with<TeamBaseInfoDecoder>({{"btErrorCode", 19}}), "对方已有队伍"},
        {"type 20", with<TeamBaseInfoDecoder>({{"btErrorCode", 20}}), std::nullopt},
        // Result bytes are unsigned: 249 (the byte of -7) and 200 are past 19, without a text.
        {"type 249", with<TeamBaseInfoDecoder>({{"btErrorCode", -7}}), std::nullopt},
        {"type 200", with<TeamBaseInfoDecoder>({{"btErrorCode", 200}}), std::nullopt},
        {"leader 19", with<TeamInviteMasterDecoder>({{"btErrorCode", 19}}), "对方已有队伍"},
        {"leader 5", with<TeamInviteMasterDecoder>({{"btErrorCode", 5}}), "队伍已满"},
        {"leader 0", with<TeamInviteMasterDecoder>({{"btErrorCode", 0}}), std::nullopt},
        {"player 20", with<TeamInvitePlayerDecoder>({{"btErrorCode", 20}}), std::nullopt},
        {"player 5", with<TeamInvitePlayerDecoder>({{"btErrorCode", 5}}), "队伍已满"},
        {"player 5 again", with<TeamInvitePlayerDecoder>({{"btErrorCode", 5}}), "队伍已满"},
        {"a code without a text", with<TeamInvitePlayerDecoder>({{"btErrorCode", 4}}), std::nullopt},
        // Creation failures are shown in full, whatever the code.
        {"create 20", with<TeamBuildDecoder>({{"btErrorCode", 20}}), "创建失败，errorid:20"},
        {"create 200", with<TeamBuildDecoder>({{"btErrorCode", 200}}), "创建失败，errorid:200"},
        // Join confirmations: the leader's case first.
        {"both names mine", with<TeamAgreeJoinDecoder>({{"szName", "勇者"}, {"szMasterName", "勇者"}}),
         "勇者加入了你的队伍"},
        {"I joined", with<TeamAgreeJoinDecoder>({{"szName", "勇者"}, {"szMasterName", "队长"}}),
         "你加入了队长的队伍"},
        {"neither", with<TeamAgreeJoinDecoder>({{"szName", "甲"}, {"szMasterName", "乙"}}), std::nullopt},
        {"invitation to my team", with<TeamAgreeInviteEnDecoder>({{"szMasterName", "勇者"}}), std::nullopt},
        {"invitation to another", with<TeamAgreeInviteEnDecoder>({{"szInvitorName", "勇者"}, {"szMasterName", "队长"}}),
         "你加入了队长的队伍"},
        {"team left", with<stGlobalPlayerGroupChange>({{"dwGroupId", 0}, {"dwGroupMemberCount", 3}}), "离开队伍"},
        {"team changed", with<stGlobalPlayerGroupChange>({{"dwGroupId", 9}}), std::nullopt},
        {"hand-over result", with<TeamReplyCaptainEnDecoder>({{"btErrorCode", 3}}), std::nullopt},
        {"member location", with<UpdateAvaterLocationDecoder>({{"nX", 1}}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is taken anew for each case, so a notice is matched to the message that caused
        // it, and nullopt demands that none was added.
        const size_t before = notices().size();
        receiveTeam(c.message);
        EXPECT_EQ(lastNotice(before), c.notice);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(TeammDialog::instance());  // none of these needs the dialog
    // The type stays 0 because every TeamBaseInfoDecoder case above carries a non-zero result.
    EXPECT_EQ(Game::mainPlayer()->m_nGroupType, 0);
}

// The type is stored on the player object, so the message neither needs the dialog nor creates it.
TEST_F(Team, TheTeamTypeIsKeptBeforeTheDialogWasOpened) {
    receiveTeam(with<TeamBaseInfoDecoder>({{"btErrorCode", 0}, {"btType", 1}}));
    EXPECT_EQ(Game::mainPlayer()->m_nGroupType, 1);
    EXPECT_FALSE(TeammDialog::instance());
}

TEST_F(Team, RemovalsAndDeparturesByWhoseIdItIs) {
    auto dialog = TeammDialog::getme();
    sent.clear();  // the opening's queries
    // Group 7 equals the player's m_nGroupID, which makes this the player's own team and gives it
    // a card.
    const auto own = teamInfo(7, 1, 1, {member("勇者", 1)});
    receiveTeam(own);
    ASSERT_EQ(dialog->cards().size(), 1u);

    // Another member: the player's team is asked for again; the player: the no-team view.
    receiveTeam(with<TeamKickoutDecoder>({{"dwKickOutOnlyId", idBytes(kOtherId)}}));
    receiveTeam(with<TeamQuitDecoder>({{"dwLeaveOnlyId", idBytes(kOtherId)}}));
    EXPECT_EQ(sentIds(), (std::vector<int>{0x2809, 0x2809}));
    // Another member's removal does not edit the cards itself; it only sends the query for the
    // current list.
    EXPECT_EQ(dialog->cards().size(), 1u);
    receiveTeam(with<TeamKickoutDecoder>({{"dwKickOutOnlyId", idBytes(kOwnId)}}));
    EXPECT_TRUE(dialog->cards().empty());
    // The team is delivered again before the next check, since cards already empty would prove
    // nothing about the departure.
    receiveTeam(own);
    receiveTeam(with<TeamQuitDecoder>({{"dwLeaveOnlyId", idBytes(kOwnId)}}));
    EXPECT_TRUE(dialog->cards().empty());
    // Without a team of the player's own, another member's removal shows the no-team view too.
    receiveTeam(own);
    // The group is set to 0 only after the team was delivered, because the information of team 7
    // counts as the player's own only while m_nGroupID is 7.
    Game::mainPlayer()->m_nGroupID = 0;
    receiveTeam(with<TeamKickoutDecoder>({{"dwKickOutOnlyId", idBytes(kOtherId)}}));
    EXPECT_TRUE(dialog->cards().empty());
    // Still the two queries from above: neither the player's own removal or departure nor a
    // removal without a team asks the server for anything.
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Team, TeamInformationOfOtherTeamsListsEachTeamOnce) {
    auto dialog = TeammDialog::getme();
    // The captain's record (0x30) is placed second, so the row's name 乙 shows that it is looked up
    // by dwMasterId and not taken from the first record.
    const auto other = teamInfo(9, 0x30, 2, {member("甲", 0x31), member("乙", 0x30)});
    receiveTeam(other);
    receiveTeam(other);
    receiveTeam(teamInfo(11, 0x40, 0, {}));  // no members: another team, without a row
    // Teams 11 and 12 have the same captain id and both are listed, so teams are told apart by
    // group id. The record behind the count of -1 is not used.
    receiveTeam(teamInfo(12, 0x40, -1, {member("勇者", 0x40)}));  // below 1: no members either
    EXPECT_EQ(dialog->Cur_nearByGroupIdLst, (std::vector<int>{9, 11, 12}));
    ASSERT_EQ(dialog->curlst.size(), 1u);
    EXPECT_EQ(dialog->curlst[0].m_szName, "乙");
    // This column shows the member count out of 15: two records give "2/15".
    EXPECT_EQ(dialog->curlst[0].m_szGuildName, "2/15");
    EXPECT_EQ(dialog->curlst[0].m_nLevel, 40u);
    EXPECT_EQ(dialog->curlst[0].datamem.size(), 2u);
    EXPECT_TRUE(dialog->myteamLst.empty());
    EXPECT_TRUE(dialog->cards().empty());
}

TEST_F(Team, AMemberCountTheBytesDoNotHoldIsMalformed) {
    auto dialog = TeammDialog::getme();
    // The message holds one record. A count of 2 is one too many, and 1 << 30 stands for a count
    // far beyond what any message could hold.
    for (int count : {2, 1 << 30}) {
        SCOPED_TRACE(count);
        auto m = teamInfo(7, 1, count, {member("勇者", 1)});
        // The family's handler is called directly, so the RangeError reaches the test from there.
        EXPECT_THROW(MsgProc_Group::ProcessMsg(TeamInfomationDecoder::value, m), rt::RangeError);
    }
    // The failed message leaves nothing behind, not even the first record, which could be read:
    // nothing is listed before all members have been read.
    EXPECT_TRUE(dialog->myteamLst.empty());
    EXPECT_TRUE(dialog->Cur_nearByGroupIdLst.empty());
}

TEST_F(Team, RequestsQueueOnTheMainScreen) {
    auto screen = ui::control::getme();
    receiveTeam(with<TeamInviteEnDecoder>({{"szName", "甲"}}));
    receiveTeam(with<TeamInviteEnDecoder>({{"szName", "乙"}}));
    // A repeated name replaces its older entry and goes to the end: 甲, 乙 and then 甲 again leaves
    // 乙, 甲.
    receiveTeam(with<TeamInviteEnDecoder>({{"szName", "甲"}}));
    ASSERT_EQ(screen->teaminviteinfos.size(), 2u);
    EXPECT_EQ(screen->teaminviteinfos[0]->get("name1").toString(), "乙");
    EXPECT_EQ(screen->teaminviteinfos[1]->get("name1").toString(), "甲");
    // An application to join the player's team drops the pending invitations, and is queued
    // once per applicant.
    receiveTeam(with<TeamAgreeJoinEncoder>({{"szName", "丙"}, {"dwLevel", 50}}));
    // The second application has no level and still counts as the same one, because only the name
    // is compared.
    receiveTeam(with<TeamAgreeJoinEncoder>({{"szName", "丙"}}));
    EXPECT_TRUE(screen->teaminviteinfos.empty());
    ASSERT_EQ(screen->teamapplyinfos.size(), 1u);
    EXPECT_EQ(screen->teamapplyinfos[0]->get("name1").toString(), "丙");
    // Nameless requests never match one another.
    receiveTeam(with<TeamAgreeJoinEncoder>({{"szName", ""}}));
    receiveTeam(with<TeamAgreeJoinEncoder>({{"szName", ""}}));
    // 丙 and the two nameless applications make three; an empty name is not treated as a duplicate.
    EXPECT_EQ(screen->teamapplyinfos.size(), 3u);
}

TEST_F(Team, ACreatedTeamSendsTheWaitingInvitationOnce) {
    TeammDialog::getme();
    sent.clear();  // the opening's queries
    receiveTeam(with<TeamBuildDecoder>({{"btErrorCode", 0}}));
    EXPECT_TRUE(sent.empty());  // nobody waits
    TeamStaticOp::_waitingLst = "好友";
    // Any result other than 0 is a failure here, and the name must survive it so that the next
    // successful creation can still use it.
    receiveTeam(with<TeamBuildDecoder>({{"btErrorCode", 3}}));
    EXPECT_TRUE(sent.empty());  // a failure keeps the name waiting
    receiveTeam(with<TeamBuildDecoder>({{"btErrorCode", 0}}));
    receiveTeam(with<TeamBuildDecoder>({{"btErrorCode", 0}}));
    // Two successes follow but one invitation goes out, because the first success clears the
    // waiting name.
    ASSERT_EQ(sentIds(), (std::vector<int>{0x280A}));
    TeamInviteEnDecoder invite(lastSent(0x280A));
    EXPECT_EQ(invite.GetValue("szName").toString(), "好友");
    EXPECT_TRUE(TeammDialog::instance());
}

}  // namespace
