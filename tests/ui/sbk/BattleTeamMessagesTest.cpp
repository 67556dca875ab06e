// The battle-team family against the golden frames of the independent writer
// (tests/golden/make_frames.py): every field at its offset, requests built by name byte for
// byte, the team's record read in place between btType and nCount, counted lists ending where
// their records end (none for a count of 0 or below), and lists that run past their bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildGetListRet*>(&m)) return a->teams.size();
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildGetAskJoinListRet*>(&m)) return a->teams.size();
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildAskJoinGuildUserRet*>(&m)) {
        return a->players.size();
    }
    if (auto* a = dynamic_cast<bt::stGlobalMinGuildCurGuildInfoRet*>(&m)) return a->members.size();
    return -1;
}

void checkTails(StructBase& m, const rt::Value& c) {
    if (c.hasOwnProperty("counted")) {
        EXPECT_EQ(countedOf(m), c["counted"].toInt());
    } else if (countedOf(m) >= 0) {
        EXPECT_EQ(countedOf(m), 0);  // "all fields": the count is 0
    }
    if (c["case"].toString() == "a team named and one member") {
        auto& team = dynamic_cast<bt::stGlobalMinGuildCurGuildInfoRet&>(m);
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
    for (const rt::Value& c : testsupport::goldenCases("battleteam")) {
        if (c["class"].toString() == cls && c["case"].toString() == name) return c;
    }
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
    bt::stGlobalMinGuildCurGuildInfoRet team;
    auto at = testsupport::infoOf(team, "guildinfo");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->nPosition, 9);
    EXPECT_EQ(testsupport::infoOf(team, "nCount")->nPosition, 9 + 198);
}

TEST(BattleTeamMessages, AnInvitationSentBackKeepsBothNamesAsReceived) {
    const rt::Value c = goldenCase("stGlobalMinGuildInviteInterRet", "all fields");
    auto frame = testsupport::goldenFrame(c);
    bt::stGlobalMinGuildInviteInterRet received(frame);
    const std::string inviter = received.GetValue("szName").toString();
    const std::string team = received.GetValue("szGuildName").toString();
    received.Clear();

    bt::stGlobalMinGuildInviteInterRet answer;
    answer.SetValue("btAgree", 1);
    answer.SetValue("szName", inviter);
    answer.SetValue("szGuildName", team);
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
        bytes.resize(bytes.size() - static_cast<size_t>(r.cut));
        const auto* row = network::MessageTables::battleTeam().find(c["id"].toInt());
        ASSERT_TRUE(row && row->message);
        auto data = std::make_shared<rt::ByteArray>(bytes);
        data->setPosition(0);
        try {
            auto m = row->message->create(data);
            ADD_FAILURE() << "read " << countedOf(*m) << " records";
        } catch (const rt::RangeError& e) {
            EXPECT_EQ(e.errorID(), 2006);
        }
    }
}

TEST(BattleTeamMessages, TheHandlerNotesEveryIdAndTheTableHasNoRowForTheUnusedOnes) {
    const auto& table = network::MessageTables::battleTeam();
    for (int id : {0x2C05, 0x2C11, 0x2C12, 0x2C13, 0x2C14, 0x2C15}) {
        EXPECT_FALSE(table.find(id)) << std::hex << id;
    }
    network::UnhandledMessages::clear();
    for (const rt::Value& c : testsupport::goldenCases("battleteam")) {
        ui::sbk::MsgProc_battleTeam::ProcessMsg(c["id"].toInt(), testsupport::goldenFrame(c));
    }
    auto empty = std::make_shared<rt::ByteArray>();
    ui::sbk::MsgProc_battleTeam::ProcessMsg(0x2C05, empty);
    EXPECT_EQ(network::UnhandledMessages::count("MsgProc_battleTeam"),
              testsupport::goldenCases("battleteam").size() + 1);
}

}  // namespace
