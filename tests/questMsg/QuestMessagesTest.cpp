// The quest family's messages and the quest record: the record's layout and copies, the counted
// text tails of talk, progress and command strings, and the counted quest list, with counts that
// the received bytes do not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "network/StructBase.h"
#include "questMsg/MsgDef/TalkWithNPCDecoder.h"
#include "questMsg/MsgDef/stQuestCreate.h"
#include "questMsg/MsgDef/stQuestDoing.h"
#include "questMsg/MsgDef/stQuestLogin.h"
#include "questMsg/MsgDef/stQuestScriptDataDecoder.h"
#include "questMsg/MsgDef/stQuestSendQuestInfo.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"

namespace {

using namespace questMsg::MsgDef;
using questMsg::StructDef::stQuestInfo;
using Bytes = std::vector<uint8_t>;

// Writes the low four bytes, lowest first, so 3 becomes 03 00 00 00. The parameter has 64 bits so
// that both -1 and 0xFFFFFFFF can be passed; both end up as FF FF FF FF.
void put32(Bytes& b, int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}

// Frames the body under the message id and sets the position back to the start, where the decoders
// begin to read.
std::shared_ptr<rt::ByteArray> message(int id, const Bytes& body) {
    auto m = std::make_shared<rt::ByteArray>(devserver::makeMessage(static_cast<uint16_t>(id), body));
    m->setPosition(0);
    return m;
}

// Serialises one record with the members the list tests look at. The result has the full record
// size whatever the name's length, so records can be laid end to end.
Bytes quest(int id, int type, int status, const std::string& name = "") {
    stQuestInfo q;
    q.SetValue("id", id);
    q.SetValue("questtype", type);
    q.SetValue("queststatus", status);
    q.SetValue("questname", name);
    const auto d = q.data();
    return Bytes(d->data(), d->data() + d->length());
}

TEST(QuestRecord, LayoutMembersAndCopies) {
    stQuestInfo q;
    EXPECT_EQ(q.size(), stQuestInfo::kSize);
    // 48 bytes is the width of the name field, which takes up bytes 132 to 179 of the record.
    const std::string full(48, 'n');
    q.SetValue("jiangli", "奖励");
    q.SetValue("itemchoose", true);
    q.SetValue("queststatus", 2);
    q.setStar(3);
    auto bytes = q.data();
    // Star, item choice and status are single bytes at the very end, 2228 to 2230, which makes the
    // record 2231 bytes long.
    EXPECT_EQ(bytes->get(2228), 3);
    EXPECT_EQ(bytes->get(2229), 1);
    EXPECT_EQ(bytes->get(2230), 2);

    // Two records one after another: each reads its own and moves the position on.
    // A name of exactly its width has no terminating zero on the wire.
    auto two = std::make_shared<rt::ByteArray>();
    two->writeBytes(*q.data());
    two->writeBytes(*q.data());
    // Only the first record is overwritten, over the whole width of its name. A reader that ran on
    // to the next zero byte could take in bytes of the following field.
    for (uint32_t i = 132; i < 180; ++i) two->set(i, 'n');
    two->setPosition(0);
    stQuestInfo first(two);
    // Exactly one record has been consumed, so the next one would be read from its own first byte.
    EXPECT_EQ(two->position(), 2231u);
    EXPECT_EQ(first.questname, full);
    EXPECT_EQ(first.jiangli, "奖励");
    EXPECT_TRUE(first.itemchoose);
    EXPECT_EQ(first.queststatus, 2);

    // cloneValue carries the members as they are now, and the star.
    first.questname = "changed";
    stQuestInfo copy;
    copy.cloneValue(first);
    EXPECT_EQ(copy.questname, "changed");
    EXPECT_EQ(copy.star(), 3);
}

TEST(QuestMessages, CountedTextsAreReadOnlyAsFarAsTheBytesReach) {
    const Bytes gbk = rt::encodeText("你好findapath", "gb2312");
    // The count is in bytes and not in characters: 你好 takes four bytes in this encoding and
    // "findapath" nine, so n is 13.
    const int n = static_cast<int>(gbk.size());
    // The three messages differ in their id and in the number of fixed bytes ahead of the count;
    // the counted text behind it follows the same rules in all of them, so one set of checks
    // serves all three.
    struct Case {
        const char* what;
        int id;
        size_t fixed;  // body bytes before nCount
        std::function<std::string(const std::shared_ptr<rt::ByteArray>&)> decode;
    };
    const Case cases[] = {
        {"talk", TalkWithNPCDecoder::value, 8,
         [](auto& b) { return TalkWithNPCDecoder(b).str; }},
        {"progress", stQuestDoing::value, 305, [](auto& b) { return stQuestDoing(b).str; }},
        {"command", stQuestScriptDataDecoder::value, 4,
         [](auto& b) { return stQuestScriptDataDecoder(b).str; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count and the number of text bytes are given separately so that a body can claim
        // more or less text than it holds.
        auto body = [&](int64_t count, size_t textBytes) {
            Bytes b(c.fixed, 0);
            put32(b, count);
            b.insert(b.end(), gbk.begin(), gbk.begin() + static_cast<long>(textBytes));
            return message(c.id, b);
        };
        EXPECT_EQ(c.decode(body(n, gbk.size())), "你好findapath");
        EXPECT_EQ(c.decode(body(0, 0)), "");
        EXPECT_EQ(c.decode(body(4, gbk.size())), "你好");  // a shorter count takes its bytes only
        // A claim of 14 with 13 bytes there has to throw, not return a shortened text. The same
        // goes for -1, and for 0x7FFFFFFF with three bytes behind it, where the count must be
        // checked against what was received.
        EXPECT_THROW(c.decode(body(n + 1, gbk.size())), rt::RangeError);
        EXPECT_THROW(c.decode(body(-1, 0)), rt::RangeError);
        EXPECT_THROW(c.decode(body(0x7FFFFFFF, 3)), rt::RangeError);
    }
}

TEST(QuestMessages, APooledCommandStringDoesNotKeepTheLastText) {
    Bytes ok(4, 0);
    put32(ok, 3);
    ok.insert(ok.end(), {'a', 'b', 'c'});
    auto m = network::StructBase::getMsg<stQuestScriptDataDecoder>(message(0x0919, ok));
    EXPECT_EQ(m->str, "abc");
    // Back in the pool, the object is handed out again by the next getMsg. The pointer m still
    // holds it, so comparing addresses below proves the reuse, and the empty text proves that
    // "abc" was cleared.
    network::StructBase::putMsg(m);
    Bytes empty(4, 0);
    put32(empty, 0);
    auto again = network::StructBase::getMsg<stQuestScriptDataDecoder>(message(0x0919, empty));
    EXPECT_EQ(again.get(), m.get());
    EXPECT_EQ(again->str, "");
}

TEST(QuestMessages, TheQuestListAtLogin) {
    // The count is independent of the records given, so a list can claim more than it carries.
    auto list = [](int64_t count, std::vector<Bytes> records) {
        Bytes b;
        put32(b, count);
        for (const auto& r : records) b.insert(b.end(), r.begin(), r.end());
        return message(stQuestLogin::value, b);
    };
    stQuestLogin two(list(2, {quest(11, 1, 2, "甲"), quest(12, 0, 1, "乙")}));
    ASSERT_EQ(two.questinfos.size(), 2u);
    EXPECT_EQ(two.questinfos[0]->id, 11);
    EXPECT_EQ(two.questinfos[0]->questname, "甲");
    EXPECT_EQ(two.questinfos[1]->id, 12);
    EXPECT_EQ(two.questinfos[1]->queststatus, 1);
    // Clear drops the records themselves, not just a count.
    two.Clear();
    EXPECT_TRUE(two.questinfos.empty());

    EXPECT_TRUE(stQuestLogin(list(0, {})).questinfos.empty());
    // More records claimed than received, and a count near 2^32: malformed, nothing made.
    EXPECT_THROW(stQuestLogin(list(2, {quest(11, 1, 2)})), rt::RangeError);
    // This count times the record size of 2231 does not fit in 32 bits, so a length check done in
    // that width could wrap round and pass. The expected answer is the same RangeError as for one
    // missing record.
    EXPECT_THROW(stQuestLogin(list(0xFFFFFFFF, {quest(11, 1, 2)})), rt::RangeError);
}

TEST(QuestMessages, OneQuestRecordMessages) {
    stQuestCreate created(message(stQuestCreate::value, quest(7, 4, 0, "新")));
    // The body is just the record, so the 8 bytes counted on top of it lie outside the body.
    EXPECT_EQ(created.size(), 8 + 2231);
    EXPECT_EQ(created.info->id, 7);
    EXPECT_EQ(created.info->questname, "新");

    // A single location byte precedes the record here, so the record starts at the second byte of
    // the body; reading it from the first would shift every field.
    Bytes body{9};
    const Bytes q = quest(8, 6, 1);
    body.insert(body.end(), q.begin(), q.end());
    stQuestSendQuestInfo details(message(stQuestSendQuestInfo::value, body));
    EXPECT_EQ(details.GetValue("location").toInt(), 9);
    EXPECT_EQ(details.info->questtype, 6);
    // Clear releases the record, so info must not be used after it.
    details.Clear();
    EXPECT_EQ(details.info, nullptr);
}

}  // namespace
