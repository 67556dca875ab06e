// The layouts of the relation and team messages and records: sizes, ids, field offsets and the
// records read one after another from a list tail.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"
#include "ui/friend/MsgDef/stRelationAddQuery.h"
#include "ui/friend/MsgDef/stRelationAddRet.h"
#include "ui/friend/MsgDef/stRelationDeleteRet.h"
#include "ui/friend/MsgDef/stRelationGetListRet.h"
#include "ui/friend/MsgDef/stRelationListDelete.h"
#include "ui/friend/MsgDef/stRelationLocationRet.h"
#include "ui/friend/MsgDef/stRelationRecordQuestRet.h"
#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"
#include "ui/friend/MsgDef/stRelationSetAddFriendTypeRet.h"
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

namespace {

namespace friend_ = ui::friend_;
namespace team = ui::team;

// One row of the size table; the name serves only to label a failure.
struct Layout {
    const char* name;
    // Hides the concrete class behind StructBase, so that one array can hold records and messages
    // of unrelated types.
    std::function<std::shared_ptr<network::StructBase>()> make;
    int size;  // with the 8-byte head for messages
};

// Returns a function that makes a T, not a T itself; the object is created only when the loop
// reaches its row.
template <class T>
std::function<std::shared_ptr<network::StructBase>()> maker() {
    return [] { return std::make_shared<T>(); };
}

TEST(SocialMessages, SizesFollowTheWireLayouts) {
    // Records are given bare, while messages are written as head plus body, so stRelationAddRet is
    // 8 + 53 = 61 bytes. A field added to a class or widened changes its sum and fails its row.
    const Layout layouts[] = {
        {"stRelationInfo", maker<friend_::StructDef::stRelationInfo>(), 188},
        {"stFindResult", maker<friend_::StructDef::stFindResult>(), 70},
        {"stFindYiJianResult", maker<friend_::StructDef::stFindYiJianResult>(), 62},
        {"stSendSingleMemberInfoBase", maker<team::StructDef::stSendSingleMemberInfoBase>(), 173},
        {"stRelationGetListRet", maker<friend_::MsgDef::stRelationGetListRet>(), 8 + 8},
        {"stRelationAddRet", maker<friend_::MsgDef::stRelationAddRet>(), 8 + 53},
        {"stRelationAddQuery", maker<friend_::MsgDef::stRelationAddQuery>(), 8 + 96},
        {"stRelationAddAnswerQuery", maker<friend_::MsgDef::stRelationAddAnswerQuery>(), 8 + 49},
        {"stRelationListDelete", maker<friend_::MsgDef::stRelationListDelete>(), 8 + 52},
        {"stRelationDeleteRet", maker<friend_::MsgDef::stRelationDeleteRet>(), 8 + 53},
        {"stRelationSearchFriendRet", maker<friend_::MsgDef::stRelationSearchFriendRet>(), 8 + 4},
        {"stRelationRecordQuestRet", maker<friend_::MsgDef::stRelationRecordQuestRet>(), 8 + 4},
        {"stRelationLocationRet", maker<friend_::MsgDef::stRelationLocationRet>(), 8 + 121},
        {"stRelationSetAddFriendTypeRet", maker<friend_::MsgDef::stRelationSetAddFriendTypeRet>(), 8 + 5},
        {"stAdvertiseFriendRet", maker<friend_::MsgDef::stAdvertiseFriendRet>(), 8 + 4},
        {"TeamBuildDecoder", maker<team::MsgDef::TeamBuildDecoder>(), 8 + 13},
        {"TeamQuitDecoder", maker<team::MsgDef::TeamQuitDecoder>(), 8 + 18},
        {"TeamKickoutDecoder", maker<team::MsgDef::TeamKickoutDecoder>(), 8 + 9},
        {"TeamAgreeJoinEncoder", maker<team::MsgDef::TeamAgreeJoinEncoder>(), 8 + 53},
        {"TeamAgreeJoinDecoder", maker<team::MsgDef::TeamAgreeJoinDecoder>(), 8 + 102},
        {"TeamInfomationDecoder", maker<team::MsgDef::TeamInfomationDecoder>(), 8 + 16},
        {"TeamInviteEnDecoder", maker<team::MsgDef::TeamInviteEnDecoder>(), 8 + 48},
        {"TeamAgreeInviteEnDecoder", maker<team::MsgDef::TeamAgreeInviteEnDecoder>(), 8 + 102},
        {"UpdateAvaterLocationDecoder", maker<team::MsgDef::UpdateAvaterLocationDecoder>(), 8 + 12},
        {"TeamChangeCaptainEnDecoder", maker<team::MsgDef::TeamChangeCaptainEnDecoder>(), 8 + 48},
        {"TeamReplyCaptainEnDecoder", maker<team::MsgDef::TeamReplyCaptainEnDecoder>(), 8 + 98},
        {"stGlobalPlayerGroupChange", maker<team::MsgDef::stGlobalPlayerGroupChange>(), 8 + 7},
        {"TeamInviteMasterDecoder", maker<team::MsgDef::TeamInviteMasterDecoder>(), 8 + 49},
        {"TeamInvitePlayerDecoder", maker<team::MsgDef::TeamInvitePlayerDecoder>(), 8 + 49},
        {"TeamBaseInfoDecoder", maker<team::MsgDef::TeamBaseInfoDecoder>(), 8 + 2},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        // A freshly made object has no list tail, so this is the fixed part only:
        // stRelationGetListRet stays at 16, although each entry sent with it adds 188.
        EXPECT_EQ(l.make()->size(), l.size);
    }
    // The constants are checked apart from size(), so that neither can change without the other.
    EXPECT_EQ(friend_::StructDef::stRelationInfo::kSize, 188);
    EXPECT_EQ(team::StructDef::stSendSingleMemberInfoBase::kSize, 173);
}

// These ids must be set by the constructors. The fixture's serverMessage calls setCmd itself and
// so would not notice a class that lacks its id.
TEST(SocialMessages, ClassesThatTheClientSendsCarryTheirIdFromTheStart) {
    EXPECT_EQ(team::MsgDef::TeamReplyCaptainEnDecoder().cmd(), 0x2811);
    EXPECT_EQ(team::MsgDef::TeamInviteEnDecoder().cmd(), 0x280A);
    EXPECT_EQ(team::MsgDef::TeamInfomationDecoder().cmd(), 0x2809);
    EXPECT_EQ(team::MsgDef::TeamAgreeJoinEncoder().cmd(), 0x2807);
    EXPECT_EQ(team::MsgDef::TeamChangeCaptainEnDecoder().cmd(), 0x2810);
    EXPECT_EQ(friend_::MsgDef::stRelationAddAnswerQuery().cmd(), 0x0A06);
    // Compares the class's static id with the team family's constant, with no object made.
    EXPECT_EQ(team::MsgDef::TeamKickoutDecoder::value, team::Msg_team_Cfg::MSG_TEAM_BELEAVERT);
}

TEST(SocialMessages, FieldsSitAtTheirOffsets) {
    // A relation entry: level at 72, job at 77, guild name at 140.
    std::vector<uint8_t> raw(188);
    // Each value goes into a buffer of zeros, so a field read from a wrong offset gives 0 or a
    // neighbour's value. Numbers are little-endian: 55 in the first byte is the whole level.
    raw[72] = 55;
    raw[77] = 3;
    raw[140] = 'G';
    // A record has no head, so its offsets count from the first byte.
    friend_::StructDef::stRelationInfo info(std::make_shared<rt::ByteArray>(raw));
    EXPECT_EQ(info.GetValue("dwLevel").toInt(), 55);
    EXPECT_EQ(info.GetValue("btJob").toInt(), 3);
    EXPECT_EQ(info.GetValue("guildname").toString(), "G");

    // A location answer: nY at 117 of the body; the team id of a team change is 16 bits.
    std::vector<uint8_t> loc(8 + 121);
    // The 8 skips the message head. nY takes the last four bytes of the 121-byte body, 117 to 120.
    loc[8 + 117] = 9;
    friend_::MsgDef::stRelationLocationRet where(std::make_shared<rt::ByteArray>(loc));
    EXPECT_EQ(where.GetValue("nY").toInt(), 9);
    // After the 8 head bytes come 34 12 for the team id, one byte holding 1, and 5 as a four-byte
    // count. An id read as 32 bits would be 0x05011234 and would push the count two bytes too far.
    std::vector<uint8_t> change = {0, 0, 0, 0, 0, 0, 0x28, 0x14, 0x34, 0x12, 1, 5, 0, 0, 0};
    team::MsgDef::stGlobalPlayerGroupChange g(std::make_shared<rt::ByteArray>(change));
    EXPECT_EQ(g.GetValue("dwGroupId").toInt(), 0x1234);
    EXPECT_EQ(g.GetValue("dwGroupMemberCount").toInt(), 5);

    // A member record: the appearance is bound at 129, sex last at 172.
    std::vector<uint8_t> mem(173);
    mem[0] = 0x78;
    mem[1] = 0x56;
    // The appearance's sex and the record's own btSex get different values, 2 and 1, so that
    // reading one in place of the other shows.
    mem[129] = 2;
    mem[172] = 1;
    team::StructDef::stSendSingleMemberInfoBase m(std::make_shared<rt::ByteArray>(mem));
    // Bytes 78 56 give 0x5678, the low byte first.
    EXPECT_EQ(m.onlyid(), 0x5678u);
    EXPECT_EQ(m.feature->GetValue("sex").toInt(), 2);
    EXPECT_EQ(m.GetValue("btSex").toInt(), 1);
    // The map is set through its accessor after the record has been read, and must come back
    // unchanged.
    m.setMap("map1");
    EXPECT_EQ(m.map(), "map1");
}

TEST(SocialMessages, MemberRecordsAreReadOneAfterAnother) {
    // The head and fixed fields take 24 bytes, so the records start at 24 and 197. With the name 8
    // bytes into a record, 'a' lands at 32 and 'b' at 205. The buffer is 375 bytes long, five more
    // than the records need.
    std::vector<uint8_t> raw(8 + 16 + 2 * 173 + 5);  // padding after the tail is ignored
    raw[8 + 12] = 2;                                  // btMemberCount
    raw[8 + 16 + 8] = 'a';
    raw[8 + 16 + 173 + 8] = 'b';
    auto bytes = std::make_shared<rt::ByteArray>(raw);
    // The constructor already reads the message, tail included, and moves the array's position.
    team::MsgDef::TeamInfomationDecoder info(bytes);
    ASSERT_EQ(info.Members.size(), 2u);
    EXPECT_EQ(info.ncount, 2);
    EXPECT_EQ(info.Members[0]->szName(), "a");
    EXPECT_EQ(info.Members[1]->szName(), "b");
    // Reading stops at 370, right after the second record, and leaves the five padding bytes
    // unread.
    EXPECT_EQ(bytes->position(), 8u + 16 + 2 * 173);
    // A negative count lists none, whatever follows.
    bytes->set(8 + 12, 0xFF);
    // Together with the byte before and the two after, this makes the count FF FF FF FF, which is
    // -1 as a signed number.
    bytes->set(8 + 13, 0xFF);
    bytes->set(8 + 14, 0xFF);
    bytes->set(8 + 15, 0xFF);
    bytes->setPosition(0);
    info.read(bytes);
    // The two members read by the constructor are gone as well, so a read with no records clears
    // the earlier ones.
    EXPECT_TRUE(info.Members.empty());
    // The count is kept as received and is not raised to 0; code that loops over members should go
    // by Members.size().
    EXPECT_EQ(info.ncount, -1);
    bytes->set(8 + 12, 2);
    // The upper three bytes have to return to 0 too; with only the low byte restored the count
    // would still be negative.
    bytes->set(8 + 13, 0);
    bytes->set(8 + 14, 0);
    bytes->set(8 + 15, 0);
    // Reading again replaces the members.
    bytes->setPosition(0);
    // The result covers head, fields and records, 370 bytes, and again excludes the padding.
    EXPECT_EQ(info.read(bytes), 8 + 16 + 2 * 173);
    EXPECT_EQ(info.Members.size(), 2u);
}

}  // namespace
