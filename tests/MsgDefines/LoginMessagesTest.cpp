// The login family's messages: sizes, ids and layouts, the values their constructors set, the
// role lists of the login answer and the role-list update, and the role record bound into the
// role-creation request.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvaterLoginEncoder.h"
#include "MsgDefines/LoginCreateCharacterDecoder.h"
#include "MsgDefines/LoginCreateCharacterEncoder.h"
#include "MsgDefines/NormalUserLogin.h"
#include "MsgDefines/PreAuthDecoder.h"
#include "MsgDefines/PreLoginEncoder.h"
#include "MsgDefines/SelectAvaterDecoder.h"
#include "MsgDefines/SelectAvaterEncoder.h"
#include "MsgDefines/TradeUserLogin.h"
#include "MsgDefines/UserTokenDeocder.h"
#include "MsgDefines/stCretPing.h"
#include "MsgDefines/stTradeInfoexCmd.h"
#include "MsgDefines/stUpdateUserListDecoder.h"
#include "MsgDefines/stUserLoginRet.h"
#include "MsgDefines/stUserReLoginRet.h"
#include "StructDefines/stSelectPlayerInfo.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Settings.h"

namespace {

using namespace MsgDefines;
using network::StructBase;
using StructDefines::stSelectPlayerInfo;
using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first, so -50, cast to 0xFFFFFFCE, is stored as CE FF FF FF. The buffer
// must already hold at + 4 bytes, because operator[] neither grows it nor checks the index.
void putLE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The offset of a field among the record's body fields, or -1.
int offsetOf(StructBase& r, const std::string& name) {
    // The loop has no bound of its own: it ends when GetStructInfo answers null for an index past
    // the last field. If two fields shared a name, the first would win.
    for (int i = 0;; ++i) {
        auto info = r.GetStructInfo(i);
        if (!info) return -1;
        if (info->szName == name) return info->nPosition;
    }
}

// One row of the layout table. The message is built through make, so its size and id are those a
// fresh, default-constructed object reports.
struct Shape {
    const char* cls;
    std::function<std::shared_ptr<StructBase>()> make;
    int size;
    int id;  // the id the constructor sets; 0 where the bytes bring it (decoders, the record)
    // Selected fields only, so a field that is not listed can move without failing here unless the
    // total size or a listed offset changes too. Offsets count from the first byte of the whole
    // message, header included.
    std::vector<std::pair<const char*, int>> offsets;
};

// Gives the differing message types one signature returning the base pointer, which lets them
// stand in the same table.
template <class T>
std::shared_ptr<StructBase> make() {
    return std::make_shared<T>();
}

TEST(LoginMessages, SizesIdsAndKeyOffsets) {
    // Sizes and offsets have to agree with each other when a row is changed. In
    // LoginCreateCharacterEncoder the role record starts at 104 and is 102 bytes long, which gives
    // the size of 206; in NormalUserLogin the one-byte flag at 221 ends the message at 222.
    const std::vector<Shape> shapes = {
        {"PreLoginEncoder",
         make<PreLoginEncoder>,
         16,
         0x0101,
         {{"dwCheckCode", 8}, {"fclientver", 12}}},
        {"PreAuthDecoder", make<PreAuthDecoder>, 40, 0, {{"passkey", 12}, {"m_key", 24}}},
        {"NormalUserLogin",
         make<NormalUserLogin>,
         222,
         0x0103,
         {{"ip_type", 12},
          {"fclientver", 13},
          {"szMac", 17},
          {"szAccount", 65},
          {"szAccountDis", 113},
          {"szADUrl", 129},
          {"dwZoneid", 193},
          {"dwTrueZoneid", 197},
          {"szPassMd5", 201},
          {"dwPassCrc32", 217},
          {"isSaveEncodePass", 221}}},
        {"TradeUserLogin",
         make<TradeUserLogin>,
         2857,
         0x0103,
         {{"dwTradeID", 201},
          {"checkParam1", 209},
          {"szPassMd5Str", 257},
          {"paytoken", 353},
          {"nZoneId", 613},
          {"ClientVersion", 617},
          {"Txinvkey", 665},
          {"Txitime", 713},
          {"Txiopenid", 761},
          {"szCustomData", 809}}},
        {"stUserLoginRet",
         make<stUserLoginRet>,
         36,
         0,
         {{"nSvrZoneid", 20}, {"nCountry", 26}, {"LastPlayer", 28}, {"Playercount", 32}}},
        {"AvaterLoginEncoder",
         make<AvaterLoginEncoder>,
         2303,
         0x0105,
         {{"ip_type", 16},
          {"fclientver", 17},
          {"logintoken", 21},
          {"gamesvr_id_type", 45},
          {"btReloginType", 49},
          {"szAccount", 50},
          {"szPlayerName", 98},
          {"szTxSubPlatformName", 146},
          {"szMac", 194},
          {"dwUserOnlyId", 242},
          {"btmapsubline", 250},
          {"dwTrueZoneid", 251},
          {"szUserExtendJson", 255}}},
        {"stUserReLoginRet", make<stUserReLoginRet>, 44, 0, {{"encodetype", 24}, {"m_key", 28}}},
        {"SelectAvaterEncoder",
         make<SelectAvaterEncoder>,
         61,
         0x0107,
         {{"szName", 12}, {"btmapsubline", 60}}},
        {"SelectAvaterDecoder",
         make<SelectAvaterDecoder>,
         343,
         0,
         {{"szName", 12},
          {"ip", 60},
          {"port", 64},
          {"mapid", 66},
          {"gamesvr_id_type", 70},
          {"dwUserOnlyId", 74},
          {"btmapsubline", 82},
          {"szTGWip", 83}}},
        {"UserTokenDeocder",
         make<UserTokenDeocder>,
         36,
         0,
         {{"tokencheck", 8}, {"logintoken", 12}}},
        {"stTradeInfoexCmd", make<stTradeInfoexCmd>, 136, 0x0114, {{"szadchannelsid", 8}}},
        {"stCretPing", make<stCretPing>, 9, 0x011E, {{"boAct", 8}}},
        {"LoginCreateCharacterEncoder",
         make<LoginCreateCharacterEncoder>,
         206,
         0x012C,
         {{"szAccount", 56}, {"playerinfo", 104}}},
        {"LoginCreateCharacterDecoder",
         make<LoginCreateCharacterDecoder>,
         113,
         0,
         {{"errorcode", 8}, {"szPlayerName", 9}, {"szAccount", 57}, {"dwUserOnlyId", 105}}},
        {"stUpdateUserListDecoder", make<stUpdateUserListDecoder>, 16, 0, {{"nCount", 12}}},
        {"stSelectPlayerInfo",
         make<stSelectPlayerInfo>,
         102,
         0,
         {{"nlevel", 48},
          {"countryId", 60},
          {"Feature", 62},
          {"dwUserOnlyId", 77},
          {"btisdel", 85},
          {"lastlogintime", 90},
          {"remaindeltime", 94},
          {"lastloginip", 98}}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.cls);
        auto m = s.make();
        EXPECT_EQ(m->size(), s.size);
        // The cast is unchecked, so a row with a nonzero id must make a type derived from
        // network::Struct. Rows with id 0 never reach it.
        if (s.id != 0) {
            EXPECT_EQ(static_cast<network::Struct&>(*m).cmd(), s.id);
        }
        // A misspelt or removed field comes back as -1, which equals no expected offset, so it
        // fails with the field's name in the output.
        for (auto [name, at] : s.offsets) EXPECT_EQ(offsetOf(*m, name), at) << name;
    }
    // The decoders' ids, as the session compares them.
    EXPECT_EQ(PreAuthDecoder::value, 0x0102);
    EXPECT_EQ(stUserLoginRet::value, 0x0104);
    EXPECT_EQ(stUserReLoginRet::value, 0x0106);
    EXPECT_EQ(SelectAvaterDecoder::value, 0x0108);
    EXPECT_EQ(UserTokenDeocder::value, 0x0109);
    EXPECT_EQ(LoginCreateCharacterDecoder::value, 0x012D);
    EXPECT_EQ(stUpdateUserListDecoder::value, 0x0130);
}

TEST(LoginMessages, PreLoginTakesItsCheckCodeFromTheSettings) {
    rt::Settings::setCurrent(
        rt::Settings::loadFromText(R"({"login":{"preLoginCheckCode":-559038737}})"));
    PreLoginEncoder pre;
    const Bytes b = pre.data()->vector();
    // -559038737 has the bit pattern 0xDEADBEEF, and the message carries it lowest byte first. The
    // settings have to be in place before the encoder is constructed.
    EXPECT_EQ(Bytes(b.begin() + 8, b.begin() + 12), (Bytes{0xEF, 0xBE, 0xAD, 0xDE}));
    EXPECT_EQ(Bytes(b.begin() + 12, b.end()), (Bytes{0x00, 0x00, 0x80, 0x3F}));  // 1.0f

    // The current settings are shared by the whole process. With default ones a new encoder falls
    // back to a check code of 0.
    rt::Settings::setCurrent(rt::Settings());
    EXPECT_EQ(PreLoginEncoder().GetValue("dwCheckCode").toInt(), 0);
}

TEST(LoginMessages, ChannelTextIsAppIdStarVersion) {
    // This holds only as long as szadchannelsid() has not run in this process: the call stores the
    // text it builds in this same static member, as the last check shows.
    EXPECT_EQ(stTradeInfoexCmd::_szadchannelsid, "duvoduv");
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"applicationID":"com.example.game","versionNumber":"2.3.4"})"));
    EXPECT_EQ(stTradeInfoexCmd::szadchannelsid(), "com.example.game*2.3.4");
    EXPECT_EQ(stTradeInfoexCmd::_szadchannelsid, "com.example.game*2.3.4");
}

TEST(LoginMessages, PingWorksBothWays) {
    stCretPing out;
    // The first four bytes are the length, lowest byte first, counting what follows the first six
    // bytes: 9 - 6 = 3. The id 0x011E sits in bytes 6 and 7 with its high byte first, and byte 8
    // is boAct.
    EXPECT_EQ(out.data()->vector(), (Bytes{3, 0, 0, 0, 0, 0, 0x01, 0x1E, 0}));
    stCretPing in(std::make_shared<rt::ByteArray>(Bytes{3, 0, 0, 0, 0, 0, 0x01, 0x1E, 1}));
    EXPECT_EQ(in.cmd(), stCretPing::value);
    EXPECT_TRUE(in.GetValue("boAct").toBoolean());
}

// A role record as the server sends it.
Bytes roleRecord(const std::string& name, int level, int sex, int job, int32_t lastLogin,
                 uint8_t idByte) {
    // Zero filling leaves every field not set below at 0 and ends the name with a zero byte. The
    // name must stay shorter than 48 bytes, since nlevel begins at 48.
    Bytes r(102, 0);
    std::memcpy(r.data(), name.data(), name.size());
    putLE32(r, 48, static_cast<uint32_t>(level));
    r[60] = 1;  // countryId
    // Sex and job are the first two bytes of the appearance block, Feature, which starts at 62.
    r[62] = static_cast<uint8_t>(sex);
    r[63] = static_cast<uint8_t>(job);
    // The user id fills bytes 77 to 84, just before btisdel at 85. Eight rising values make a
    // shifted read visible: idByte 0x10 gives 10, 11, up to 17 in hex.
    for (int i = 0; i < 8; ++i) r[77 + i] = static_cast<uint8_t>(idByte + i);
    putLE32(r, 90, static_cast<uint32_t>(lastLogin));
    return r;
}

// What differs between the two messages that carry role lists, so the same tests can run over
// both.
struct RoleListCase {
    const char* cls;
    int head;     // bytes before the first record
    int countAt;  // offset of the count
    uint16_t id;
    // The pair holds its own copy of the list, and its shared pointers keep the records alive
    // after the message decoded inside the function is gone.
    std::function<std::pair<int, std::vector<std::shared_ptr<stSelectPlayerInfo>>>(
        const std::shared_ptr<rt::ByteArray>&)>
        decode;  // ncount and playsers
};

// In both messages the records follow directly after the four-byte count, so head is countAt + 4:
// 32 + 4 = 36 and 12 + 4 = 16.
std::vector<RoleListCase> roleListCases() {
    return {
        {"stUserLoginRet", 36, 32, 0x0104,
         [](const std::shared_ptr<rt::ByteArray>& b) {
             stUserLoginRet m(b);
             return std::make_pair(m.ncount, m.playsers);
         }},
        {"stUpdateUserListDecoder", 16, 12, 0x0130,
         [](const std::shared_ptr<rt::ByteArray>& b) {
             stUpdateUserListDecoder m(b);
             return std::make_pair(m.ncount, m.playsers);
         }},
    };
}

// The stated count and the number of records really appended are separate arguments, so a message
// can claim more or fewer roles than it holds.
Bytes roleListMessage(const RoleListCase& c, int32_t count, int records) {
    Bytes m(static_cast<size_t>(c.head), 0);
    // The id goes in high byte first, unlike the count and the length.
    m[6] = static_cast<uint8_t>(c.id >> 8);
    m[7] = static_cast<uint8_t>(c.id);
    putLE32(m, static_cast<size_t>(c.countAt), static_cast<uint32_t>(count));
    const char* names[] = {"alpha", "beta", "gamma", "delta"};
    for (int i = 0; i < records; ++i) {
        // Each value depends on the index, so swapped records show up. Record 1 is "beta", level
        // 11, sex 1, job 2, last login 50, with id bytes from 0x20; record 0 has a last login of
        // -50, which tests the sign.
        Bytes r = roleRecord(names[i % 4], 10 + i, i % 2, i + 1, 100 * i - 50,
                             static_cast<uint8_t>(0x10 * (i + 1)));
        m.insert(m.end(), r.begin(), r.end());
    }
    // Has to come after the records are appended, because the length covers them. Three records
    // behind a 36-byte head make 342 bytes, so 336 is written.
    putLE32(m, 0, static_cast<uint32_t>(m.size() - 6));
    return m;
}

TEST(LoginMessages, RoleListsReadTheirRecordsInOrder) {
    const std::vector<RoleListCase> cases = roleListCases();
    for (const RoleListCase& c : cases) {
        SCOPED_TRACE(c.cls);
        auto bytes = std::make_shared<rt::ByteArray>(roleListMessage(c, 3, 3));
        auto [ncount, roles] = c.decode(bytes);
        ASSERT_EQ(ncount, 3);
        ASSERT_EQ(roles.size(), 3u);
        // The constructor must leave the read position right behind the last record: 36 + 306 =
        // 342 for the login answer, 16 + 306 = 322 for the update.
        EXPECT_EQ(bytes->position(), static_cast<uint32_t>(c.head + 3 * 102));
        const char* names[] = {"alpha", "beta", "gamma"};
        for (int i = 0; i < 3; ++i) {
            stSelectPlayerInfo& r = *roles[static_cast<size_t>(i)];
            EXPECT_EQ(r.GetValue("szName").toString(), names[i]);
            EXPECT_EQ(r.GetValue("nlevel").toInt(), 10 + i);
            EXPECT_EQ(r.GetValue("lastlogintime").toInt(), 100 * i - 50);
            // The appearance reads through the record by name and through its own member.
            EXPECT_EQ(r.GetValue("sex").toInt(), i % 2);
            EXPECT_EQ(r.feature->GetValue("job").toInt(), i + 1);
            EXPECT_EQ(r.GetValue("dwUserOnlyId").asBytes()->vector()[0], 0x10 * (i + 1));
        }
    }
}

TEST(LoginMessages, RoleCountsTheBytesCannotHoldAreRejected) {
    const std::vector<RoleListCase> cases = roleListCases();
    for (const RoleListCase& c : cases) {
        // count, records present: one more than present, one far beyond anything (would ask
        // for gigabytes if it were allocated before the check).
        for (auto [count, records] : {std::pair{4, 3}, {1, 0}, {INT_MAX, 1}}) {
            // A count of 4 needs 408 bytes where 306 are present. INT_MAX times 102 would wrap to
            // -102 in 32-bit arithmetic and seem to fit, so a size check must not multiply in that
            // width.
            SCOPED_TRACE(std::string(c.cls) + " count " + std::to_string(count));
            auto bytes = std::make_shared<rt::ByteArray>(roleListMessage(c, count, records));
            try {
                c.decode(bytes);
                // Reached only when decoding returns normally. An exception of another type is not
                // caught here and fails the test as well.
                ADD_FAILURE() << "accepted";
            } catch (const rt::RangeError& e) {
                EXPECT_EQ(e.errorID(), 2006);
            }
        }
        // A count below 1 lists no roles, whatever follows.
        for (int count : {-1, INT_MIN}) {
            // A negative count is reported as 0 rather than passed on, and the two records behind
            // it are left unread.
            auto [ncount, roles] = c.decode(std::make_shared<rt::ByteArray>(roleListMessage(c, count, 2)));
            EXPECT_EQ(ncount, 0);
            EXPECT_TRUE(roles.empty());
        }
        // No roles, and a partial record after the last whole one, are fine.
        Bytes m = roleListMessage(c, 0, 1);
        // Leaves 101 of the record's 102 bytes, while the length field still counts the removed
        // one. With a count of 0 neither matters to the decoder.
        m.pop_back();
        auto [ncount, roles] = c.decode(std::make_shared<rt::ByteArray>(m));
        EXPECT_EQ(ncount, 0);
        EXPECT_TRUE(roles.empty());
    }
}

TEST(LoginMessages, ClearEmptiesTheRoleList) {
    const RoleListCase c = roleListCases()[0];
    auto bytes = std::make_shared<rt::ByteArray>(roleListMessage(c, 2, 2));
    stUserLoginRet m(bytes);
    ASSERT_EQ(m.playsers.size(), 2u);
    // A second owner of the record, taken before Clear drops the list's own pointer to it.
    auto kept = m.playsers[1];
    m.Clear();
    EXPECT_TRUE(m.playsers.empty());
    EXPECT_EQ(kept->GetValue("szName").toString(), "beta");  // a role handed on stays usable
}

TEST(LoginMessages, PooledLoginAnswerRereadsItsRoles) {
    const RoleListCase c = roleListCases()[0];
    auto first = StructBase::getMsg<stUserLoginRet>(
        std::make_shared<rt::ByteArray>(roleListMessage(c, 3, 3)));
    ASSERT_EQ(first->playsers.size(), 3u);
    // Hands the object back to the pool although the test still holds a pointer to it, which is
    // what allows the identity check below.
    StructBase::putMsg(first);
    auto again = StructBase::getMsg<stUserLoginRet>(
        std::make_shared<rt::ByteArray>(roleListMessage(c, 1, 1)));
    // The same object is refilled, so whoever kept the old pointer now sees the new message. The
    // list must be replaced, not extended: one role is expected, not 3 + 1.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->ncount, 1);
    ASSERT_EQ(again->playsers.size(), 1u);
    EXPECT_EQ(again->playsers[0]->GetValue("szName").toString(), "alpha");
}

TEST(LoginMessages, CreationRequestWritesThroughItsRoleRecord) {
    LoginCreateCharacterEncoder create;
    create.SetValue("szAccount", "player@7");
    // The nested record writes straight into the request's bytes, with no step to copy it in. Its
    // own offsets are added to 104, so countryId at 60 lands on byte 164, and sex and job on 166
    // and 167.
    create.playerinfo->SetValue("szName", "newrole");
    create.playerinfo->SetValue("countryId", 1);
    create.playerinfo->feature->SetValue("sex", 1);
    create.playerinfo->feature->SetValue("job", 3);
    const Bytes b = create.data()->vector();
    ASSERT_EQ(b.size(), 206u);
    // Reading the text as a C string relies on a zero byte after it within the field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[56])), "player@7");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[104])), "newrole");
    EXPECT_EQ(b[104 + 60], 1);
    EXPECT_EQ(b[104 + 62], 1);
    EXPECT_EQ(b[104 + 63], 3);
    EXPECT_EQ(create.GetValue("job").toInt(), 3);  // found in the nested records by name

    // Clear also lets go of the nested record, so playerinfo must not be dereferenced afterwards.
    create.Clear();
    EXPECT_EQ(create.playerinfo, nullptr);
}

// Both login requests use id 0x0103, and their own fields start at 201: szPassMd5 in one,
// dwTradeID in the other.
TEST(LoginMessages, LoginRequestBodiesFollowTheCommonPart) {
    NormalUserLogin normal;
    normal.SetValue("szAccount", "name@3");
    normal.SetValue("dwPassCrc32", -1);
    normal.SetValue("isSaveEncodePass", true);
    Bytes b = normal.data()->vector();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[65])), "name@3");
    // The checksum -1 fills bytes 217 to 220 with FF, and the flag is the single byte left at 221.
    EXPECT_EQ(Bytes(b.begin() + 217, b.end()), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1}));

    TradeUserLogin trade;
    trade.SetValue("szCustomData", "params");
    trade.SetValue("tokenlogin", 1);
    b = trade.data()->vector();
    EXPECT_EQ(b[9], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[809])), "params");
}

}  // namespace
