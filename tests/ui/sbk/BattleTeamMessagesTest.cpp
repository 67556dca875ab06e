// The battle-team family against the golden frames of the independent writer
// (tests/golden/make_frames.py): every field at its offset, requests built by name byte for
// byte, the team's record read in place between btType and nCount, counted lists ending where
// their records end (none for a count of 0 or below), and lists that run past their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devserver/BattleTeamFrames.h"
#include "network/MessageTables.h"
#include "network/Struct.h"
#include "network/UnhandledMessages.h"
#include "rt/Error.h"
#include "support/GoldenMessages.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUserRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinListRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetListRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInterRet.h"
#include "ui/sbk/MsgDef/stMinGuildBase.h"
#include "ui/sbk/MsgDef/stSingleMinGuildMemberInfo.h"
#include "ui/sbk/MsgDef/stSingleMinGuildinfo.h"
#include "ui/sbk/MsgDef/szAskJoinMinUserInfo.h"
#include "ui/sbk/MsgProc_battleTeam.h"

namespace {

using network::StructBase;
namespace bt = ui::sbk::MsgDef;

// The number of records a counted list read, or -1 for a class without one.
long countedOf(StructBase& m) {
    // A pointer dynamic_cast gives null for any other class, so the four list classes are tried in
    // turn and a message without a list falls through to -1. That keeps "no list" apart from "a
    // list with no records", which gives 0.
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildGetListRet*>(&m)) return a->teams.size();
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildGetAskJoinListRet*>(&m)) return a->teams.size();
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildAskJoinGuildUserRet*>(&m)) {
        return a->players.size();
    }
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildCurGuildInfoRet*>(&m)) return a->members.size();
    return -1;
}

// Passed to checkGoldenFamily as the check of what follows the plain fields. A case with a
// "counted" entry must give exactly that many records; a list class without the entry must have
// read none; a class without a list is not checked here.
void checkTails(StructBase& m, const rt::Value& c) {
    if (c.hasOwnProperty("counted")) {
        EXPECT_EQ(countedOf(m), c["counted"].toInt());
    } else if (countedOf(m) >= 0) {
        EXPECT_EQ(countedOf(m), 0);  // "all fields": the count is 0
    }
    if (c["case"].toString() == "a team named and one member") {
        // The cast is to a reference, so a case of this name on another class throws std::bad_cast
        // instead of skipping the checks below.
        auto& team = dynamic_cast<bt::stGlobalMinGuildCurGuildInfoRet&>(m);
        // A fatal assertion leaves only this function. It stands before the lookups because
        // guildInfo is dereferenced next, just as the size check guards members[0].
        ASSERT_TRUE(team.guildInfo);
        EXPECT_EQ(team.guildInfo->GetValue("szName").toString(), "战队甲");
        EXPECT_EQ(team.guildInfo->GetValue("szAllMasters").toString(), "队长");
        EXPECT_EQ(team.guildInfo->GetValue("dwallfight").toInt(), 123456);
        ASSERT_EQ(team.members.size(), 1u);
        EXPECT_EQ(team.members[0]->GetValue("szName").toString(), "会员0");
        EXPECT_EQ(team.members[0]->GetValue("btReadyStatus").toInt(), 1);
    }
}

// The golden case of the class and name.
rt::Value goldenCase(const std::string& cls, const std::string& name) {
    // Class and case name are both compared, since a case name such as "all fields" is not tied to
    // one class. The first match is returned.
    for (const rt::Value& c : testsupport::goldenCases("battleteam")) {
        if (c["class"].toString() == cls && c["case"].toString() == name) return c;
    }
    // The function returns a value, so it cannot use a fatal assertion. It records the failure and
    // hands back an empty Value.
    ADD_FAILURE() << "no case " << cls << ": " << name;
    return rt::Value();
}

TEST(BattleTeamMessages, EveryClassAgainstTheWritersFrames) {
    testsupport::checkGoldenFamily("battleteam", checkTails);
}

TEST(BattleTeamMessages, RecordsHoldTheirFieldsInOrderAtTheirOffsets) {
    using testsupport::makeRecord;
    testsupport::checkRecordLayouts({
        {"stMinGuildBase", makeRecord<bt::stMinGuildBase>},
        {"stSingleMinGuildinfo", makeRecord<bt::stSingleMinGuildinfo>},
        {"stSingleMinGuildMemberInfo", makeRecord<bt::stSingleMinGuildMemberInfo>},
        {"szAskJoinMinUserInfo", makeRecord<bt::szAskJoinMinUserInfo>},
    });
    // Built without any bytes, so the positions below come from the class's own field declarations
    // and not from a frame that was read.
    bt::stGlobalMinGuildCurGuildInfoRet team;
    auto at = testsupport::infoOf(team, "guildinfo");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->nPosition, 9);
    // The team's record takes 198 bytes inside the message, so nCount starts at 9 + 198 = 207. A
    // field added to or resized in the record moves the count and every member after it.
    EXPECT_EQ(testsupport::infoOf(team, "nCount")->nPosition, 9 + 198);
}

TEST(BattleTeamMessages, AnInvitationSentBackKeepsBothNamesAsReceived) {
    const rt::Value c = goldenCase("stGlobalMinGuildInviteInterRet", "all fields");
    auto frame = testsupport::goldenFrame(c);
    bt::stGlobalMinGuildInviteInterRet received(frame);
    const std::string inviter = received.GetValue("szName").toString();
    const std::string team = received.GetValue("szGuildName").toString();
    // Both names were copied into std::string before this, so the answer below is built from those
    // copies and not from the received message's state.
    received.Clear();

    bt::stGlobalMinGuildInviteInterRet answer;
    answer.SetValue("btAgree", 1);
    answer.SetValue("szName", inviter);
    answer.SetValue("szGuildName", team);
    // The expected answer is the received frame with one byte changed: offset 8, btAgree, becomes
    // 1. The comparison therefore covers the leading bytes and both name fields in full, not just
    // the names' visible text.
    std::vector<uint8_t> want = testsupport::fromHex(c["frame"].toString());
    want[8] = 1;
    EXPECT_EQ(testsupport::toHex(*answer.data()), testsupport::toHex(rt::ByteArray(want)));
}

// A list whose count claims more records than the bytes hold: RangeError 2006, nothing read.
TEST(BattleTeamMessages, AListRunningPastItsBytesThrowsAndKeepsNoRecord) {
    struct Row {
        const char* cls;
        const char* name;
        int cut;  // bytes taken off the end of the frame
    };
    // Each row names a golden frame and shortens it. Losing a single byte must be refused just as
    // losing a larger piece is, so a last record that is only partly there is never accepted.
    const Row rows[] = {
        {"stGlobalMinGuildGetListRet", "2 of stSingleMinGuildinfo", 1},
        {"stGlobalMinGuildGetListRet", "2 of stSingleMinGuildinfo", 198},
        {"stGlobalMinGuildGetAskJoinListRet", "1 of stSingleMinGuildinfo", 1},
        {"stGlobalMinGuildAskJoinGuildUserRet", "3 of szAskJoinMinUserInfo", 62},
        {"stGlobalMinGuildCurGuildInfoRet", "2 of stSingleMinGuildMemberInfo", 1},
        {"stGlobalMinGuildCurGuildInfoRet", "a team named and one member", 116},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.cls) + " less " + std::to_string(r.cut));
        const rt::Value c = goldenCase(r.cls, r.name);
        std::vector<uint8_t> bytes = testsupport::fromHex(c["frame"].toString());
        // Only the tail goes; the count ahead of the records still claims the full number. The cut
        // must not exceed the frame's length, because the subtraction is unsigned and would wrap.
        bytes.resize(bytes.size() - static_cast<size_t>(r.cut));
        const auto* row = network::MessageTables::battleTeam().find(c["id"].toInt());
        ASSERT_TRUE(row && row->message);
        auto data = std::make_shared<rt::ByteArray>(bytes);
        data->setPosition(0);
        try {
            // The message exists only if create returns, so a throw leaves no object with a partly
            // filled list. Reaching the next line is the failure, and it reports how many records
            // were read.
            auto m = row->message->create(data);
            ADD_FAILURE() << "read " << countedOf(*m) << " records";
        } catch (const rt::RangeError& e) {
            EXPECT_EQ(e.errorID(), 2006);
        }
    }
}

// The test server's writers read by the classes of their ids: the fields the windows show, and
// a count the bytes do not hold refused.
TEST(BattleTeamMessages, TheTestServersFramesReadAsWritten) {
    // Looks up the class by the id written in the frame itself, so a writer using the wrong id
    // shows up as a wrong class or a missing row.
    const auto read = [](const devserver::Bytes& frame) {
        auto data = std::make_shared<rt::ByteArray>(frame);
        data->setPosition(0);
        const auto* row = network::MessageTables::battleTeam().find(devserver::messageId(frame));
        EXPECT_TRUE(row && row->message);
        auto m = row->message->create(data);
        // A class with a counted list must end exactly at the last byte, which catches a writer
        // and reader that disagree on a record's length. A class without a list leaves the
        // position at 0.
        EXPECT_EQ(data->position(), countedOf(*m) >= 0 ? frame.size() : 0u);
        return m;
    };
    // The values differ from each other so that swapped fields are noticed: 77 returns as dwID, 5
    // as dwMaxPlayerCount, 3 as dwCurGuildPlayerCount, 9 as dwWinRecord and 123456 as dwallfight.
    const devserver::BattleTeam team{77, "战队甲", 5, 3, "队长", 9, 2, 123456};
    {
        auto m = read(devserver::makeBattleTeamPage(4, 2, {team, team}));
        auto& page = dynamic_cast<bt::stGlobalMinGuildGetListRet&>(*m);
        EXPECT_EQ(page.GetValue("dwMaxPage").toInt(), 4);
        EXPECT_EQ(page.GetValue("nowPage").toInt(), 2);
        ASSERT_EQ(page.teams.size(), 2u);
        // The second of two equal teams is checked, because its fields read correctly only if the
        // first record took up its exact length.
        EXPECT_EQ(page.teams[1]->GetValue("szName").toString(), "战队甲");
        EXPECT_EQ(page.teams[1]->GetValue("dwMaxPlayerCount").toInt(), 5);
        EXPECT_EQ(page.teams[1]->GetValue("dwCurGuildPlayerCount").toInt(), 3);
        EXPECT_EQ(page.teams[1]->GetValue("szAllMasters").toString(), "队长");
        EXPECT_EQ(page.teams[1]->GetValue("dwallfight").toInt(), 123456);
    }
    {
        auto m = read(devserver::makeBattleTeamInfo(0, team, {{"队员", 2, 40, 900, true, true}}));
        auto& info = dynamic_cast<bt::stGlobalMinGuildCurGuildInfoRet&>(*m);
        EXPECT_EQ(info.guildInfo->GetValue("dwID").toInt(), 77);
        EXPECT_EQ(info.guildInfo->GetValue("dwWinRecord").toInt(), 9);
        ASSERT_EQ(info.members.size(), 1u);
        EXPECT_EQ(info.members[0]->GetValue("szName").toString(), "队员");
        EXPECT_EQ(info.members[0]->GetValue("dwFightNum").toInt(), 900);
        EXPECT_EQ(info.members[0]->GetValue("btReadyStatus").toInt(), 1);
    }
    {
        auto m = read(devserver::makeBattleTeamApplicants(1, 3, {{"申请人", 3, 50, 777}}));
        auto& page = dynamic_cast<bt::stGlobalMinGuildAskJoinGuildUserRet&>(*m);
        ASSERT_EQ(page.players.size(), 1u);
        EXPECT_EQ(page.players[0]->GetValue("btJob").toInt(), 3);
        EXPECT_EQ(page.players[0]->GetValue("dwPlayFight").toInt(), 777);
    }
    // The message returned by read is a temporary that lives to the end of the full expression,
    // long enough for size() to be taken from it.
    EXPECT_EQ(dynamic_cast<bt::stGlobalMinGuildGetAskJoinListRet&>(*read(devserver::makeBattleTeamsAppliedTo({team})))
                  .teams.size(),
              1u);
    EXPECT_EQ(read(devserver::makeBattleTeamCreated(0, 77, 0))->GetValue("dwGuildId").toInt(), 77);
    // One writer serves these three ids. Each frame is read by the class of its own id, and all
    // must find the code 2 in btErrorCode.
    for (std::uint16_t id : {0x2C07, 0x2C16, 0x2C18})
        EXPECT_EQ(read(devserver::makeBattleTeamCode(id, 2))->GetValue("btErrorCode").toInt(), 2);
    EXPECT_EQ(read(devserver::makeBattleTeamAnswered(0, 4))->GetValue("btIndex").toInt(), 4);
    auto invitation = read(devserver::makeBattleTeamInvitation("[2区]邀请者", "战队乙"));
    EXPECT_EQ(invitation->GetValue("szName").toString(), "[2区]邀请者");
    EXPECT_EQ(invitation->GetValue("szGuildName").toString(), "战队乙");
    // A count the bytes do not hold.
    auto bad = std::make_shared<rt::ByteArray>(devserver::makeBattleTeamPage(1, 1, {team}, 3));
    // The page holds one team, but the writer's last argument makes its count 3, so the
    // constructor runs out of bytes and throws.
    bad->setPosition(0);
    EXPECT_THROW(bt::stGlobalMinGuildGetListRet{bad}, rt::RangeError);
}

TEST(BattleTeamMessages, TheHandlerNotesOnlyTheRequestsAndTheUnknownIdsAndTheTableHasNoRowForTheUnusedOnes) {
    const auto& table = network::MessageTables::battleTeam();
    for (int id : {0x2C05, 0x2C11, 0x2C12, 0x2C13, 0x2C14, 0x2C15}) {
        EXPECT_FALSE(table.find(id)) << std::hex << id;
    }
    // The notes are shared by the whole process, so those left by earlier tests must go before the
    // exact count below.
    network::UnhandledMessages::clear();
    for (const rt::Value& c : testsupport::goldenCases("battleteam")) {
        ui::sbk::MsgProc_battleTeam::ProcessMsg(c["id"].toInt(), testsupport::goldenFrame(c));
    }
    auto empty = std::make_shared<rt::ByteArray>();
    // This id has no row in the table, as checked above, so it adds exactly one note: the + 1 in
    // the final count.
    ui::sbk::MsgProc_battleTeam::ProcessMsg(0x2C05, empty);
    // Every answer the server sends has a reaction; no window is open, so they are dropped.
    const std::vector<int> answers = {0x2C02, 0x2C04, 0x2C07, 0x2C0A, 0x2C0D, 0x2C10, 0x2C16, 0x2C17, 0x2C18, 0x2C1A};
    // Counts golden cases, not ids, because one class can have several cases and each of them goes
    // through ProcessMsg.
    size_t reacted = 0;
    for (const rt::Value& c : testsupport::goldenCases("battleteam"))
        if (std::find(answers.begin(), answers.end(), c["id"].toInt()) != answers.end()) ++reacted;
    for (int id : answers) EXPECT_TRUE(table.find(id) && table.find(id)->handler) << std::hex << id;
    // Without this, golden cases that match none of the answer ids would leave the sum below
    // saying nothing about handlers.
    EXPECT_GT(reacted, 0u);
    // Cases whose id has a reaction leave no note, and the others leave one each. With 20 cases of
    // which 14 are answers, the count would be 20 - 14 + 1 = 7.
    EXPECT_EQ(network::UnhandledMessages::count("MsgProc_battleTeam"),
              testsupport::goldenCases("battleteam").size() - reacted + 1);
}

}  // namespace
