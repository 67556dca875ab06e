// The test server's chat and skill messages: each writer's layout read back with the client's
// own classes, Base64 against the RFC's vectors, and the skill service answering the client's
// short-cut requests and skill settings (also refusing them).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "devserver/ChatSkills.h"
#include "devserver/GameServer.h"
#include "rt/ByteArray.h"
#include "tools/devserver/PlainClient.h"
#include "ui/chatsystem/stChatItemMsgStr.h"
#include "ui/skill/MsgDef/AvatarAllSkillsDecoder.h"
#include "ui/skill/MsgDef/AvatarMagicCold.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/stSkillSetCmd.h"

namespace {

using namespace std::chrono_literals;
using devserver::Bytes;

// Wraps message bytes for the client's decoders. The position is set to 0 because the decoders
// read on from wherever the array stands.
std::shared_ptr<rt::ByteArray> array(const Bytes& b) {
    auto a = std::make_shared<rt::ByteArray>(b);
    a->setPosition(0);
    return a;
}

// The sizes are checked as well as the fields, since a reader may accept a message whose length is
// off. Several values are chosen to show the sign: channel 240 does not fit a signed byte and is
// read as 240 - 256 = -16, and the property number -6 must come back negative.
TEST(ChatSkillMessages, TheClientsClassesReadWhatTheWritersWrite) {
    devserver::ChatLine line;
    line.channel = 240;
    line.name = "甲";
    line.target = "乙";
    line.text = "你好";
    line.banner = true;
    const Bytes chat = devserver::makeChatLine(line);
    // The fixed part is 151 bytes. The two characters of the text take 2 bytes each in GBK, and
    // one further byte makes 5; in UTF-8 the characters alone would take 6.
    EXPECT_EQ(chat.size(), 151u + 5u);
    MsgDefines::AvatarMsgs::ChatMessageEnDecoder c(array(chat));
    EXPECT_EQ(c.GetInt("btChatType"), -16);
    EXPECT_EQ(c.GetString("szName"), "甲");
    EXPECT_EQ(c.GetString("szTargetName"), "乙");
    EXPECT_TRUE(c.GetValue("boBanner").toBoolean());
    EXPECT_EQ(c.szChatMsg, "你好");

    devserver::ChatItem item;
    item.baseId = 100;
    item.count = 3;
    item.properties = {{1, 2, 3}, {4, 5, -6}};
    const Bytes record = devserver::makeChatItemRecord(item);
    // The fixed part takes 82 bytes and each of the two properties 6, which gives the 12 bytes
    // behind it.
    ASSERT_EQ(record.size(), 82u + 12u);
    auto link = ui::chatsystem::stChatItemMsgStr::parse(array(record));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->item->dwBaseID, 100);
    EXPECT_EQ(link->item->dwCount, 3);
    ASSERT_EQ(link->item->Nonpareils.size(), 2u);
    EXPECT_EQ(link->item->Nonpareils[1]->dwNpNum, -6);

    const Bytes skills = devserver::makeAllSkills({{.id = 7, .level = 2, .exp = 0, .locked = false, .continuous = true, .open = false},
                                                   {.id = 8, .level = 1, .exp = 0, .locked = false, .continuous = false, .open = true}});
    // Two skills add 34 bytes, 17 for each. The two entries carry opposite flags, so flags swapped
    // between records or between bits would show below. One skill added alone is 8 + 17 = 25
    // bytes.
    EXPECT_EQ(skills.size(), 12u + 34u);
    ui::skill::MsgDef::AvatarAllSkillsDecoder all(array(skills));
    ASSERT_EQ(all.skills.size(), 2u);
    EXPECT_EQ(all.skills[0]->skillid, 7);
    EXPECT_TRUE(all.skills[0]->boContinuousCasting());
    EXPECT_TRUE(all.skills[1]->isopen());
    EXPECT_EQ(devserver::makeSkillAdd({}).size(), 25u);

    // The writer takes the shared cool-down before the skill's own one: 500 is read as
    // dwPublicTick and 3000 as dwSelfTick. Both are plain numbers, so swapped arguments would
    // compile.
    ui::skill::MsgDef::AvatarMagicCold cold(array(devserver::makeMagicCold(7, 500, 3000)));
    EXPECT_EQ(cold.GetInt("dwSelfTick"), 3000);
    EXPECT_EQ(cold.GetInt("dwPublicTick"), 500);
}

TEST(ChatSkillMessages, ALinksColourAsksForTheWholeRecord) {
    // A base id the item table does not know: the record is read, the colour is white.
    devserver::ChatItem item;
    item.baseId = 987654;
    item.properties = {{1, 2, 3}};
    const auto colour = [](const Bytes& b) { return ui::chatsystem::stChatItemMsgStr::linkColour(devserver::base64(b)); };
    const Bytes record = devserver::makeChatItemRecord(item);
    EXPECT_EQ(colour(record), 0xFFFFFFu);
    struct Bad {
        const char* why;
        Bytes bytes;
    };
    devserver::ChatItem more = item, negative = item;
    // declaredCount overrides the count written into the record while the properties stay as they
    // are. Here the record says 2, or -1, and holds one property, so a reader that trusts the
    // count would run past the end or loop wrongly.
    more.declaredCount = 2;
    negative.declaredCount = -1;
    const Bad bad[] = {
        {"the last property cut short", Bytes(record.begin(), record.end() - 1)},
        {"the fixed part cut short", Bytes(record.begin(), record.begin() + 81)},
        {"a count past the bytes", devserver::makeChatItemRecord(more)},
        {"a negative count", devserver::makeChatItemRecord(negative)},
    };
    // The colour reader and the full parser must refuse the same records. If the colour were
    // accepted for a record that parse drops, a link would be coloured with no item behind it.
    for (const Bad& b : bad) {
        EXPECT_FALSE(colour(b.bytes)) << b.why;
        EXPECT_FALSE(ui::chatsystem::stChatItemMsgStr::parse(array(b.bytes))) << b.why << ": the full read agrees";
    }
    // The character @ is outside the Base64 alphabet, so this fails before there is any record to
    // read.
    EXPECT_FALSE(ui::chatsystem::stChatItemMsgStr::linkColour("@@@@"));
}

// The lengths 0 to 6 pass through each remainder of a division by 3 twice. One byte left over
// gives two padding signs, two bytes give one, and none gives no padding.
TEST(ChatSkillMessages, Base64FollowsTheRfcVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : vectors) {
        const std::string p = plain;
        EXPECT_EQ(devserver::base64(Bytes(p.begin(), p.end())), coded) << plain;
    }
}

TEST(ChatSkillMessages, TheSkillServiceAnswersShortCutRequestsAndSettings) {
    devserver::GameServer server;
    devserver::SkillService skills(server);
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());

    // The client's own request: skill 9 onto row 4.
    ui::skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder request;
    // The id is an eight-byte array with the lowest byte first, so 9 stands in byte 0. The answer
    // check reads that same byte back.
    auto id = std::make_shared<rt::ByteArray>(Bytes{9, 0, 0, 0, 0, 0, 0, 0});
    request.shortcuts->setI64Id(id);
    request.shortcuts->setEmShortCuts(1);
    request.shortcuts->setBtRow(4);
    const auto bytes = request.data();
    const Bytes sent(bytes->data(), bytes->data() + bytes->length());
    ui::skill::MsgDef::stSkillSetCmd setting;
    setting.SetValue("dwMagicId", 9);
    setting.SetValue("boContinuousCasting", true);
    const auto settingBytes = setting.data();
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(sent)));
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(Bytes(settingBytes->data(), settingBytes->data() + settingBytes->length()))));
    // Both answers are read before the service is told to refuse. Switching earlier could let the
    // refusal meet the first request instead of the repeated one.
    auto got = devserver_test::readMessages(client, 2);
    skills.refuse(1);
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(sent)));
    const auto refused = devserver_test::readMessages(client, 1);
    got.insert(got.end(), refused.begin(), refused.end());
    ASSERT_EQ(got.size(), 3u);
    // Answers 0 and 2 belong to the same short-cut request, sent before and after the refusal;
    // answer 1 is the skill setting. A refused request still carries the slot, row and id back,
    // and only ErrorCode differs, 0 against 1.
    for (const int at : {0, 2}) {
        ui::skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder answer(array(got[static_cast<size_t>(at)]));
        EXPECT_EQ(answer.GetInt("ErrorCode"), at == 0 ? 0 : 1);
        EXPECT_EQ(answer.shortcuts->emShortCuts(), 1);
        EXPECT_EQ(answer.shortcuts->btRow(), 4);
        EXPECT_EQ(answer.shortcuts->i64Id()->data()[0], 9);
    }
    ui::skill::MsgDef::stSkillSetCmd echoed(array(got[1]));
    EXPECT_EQ(echoed.GetInt("dwMagicId"), 9);
    EXPECT_TRUE(echoed.GetValue("boContinuousCasting").toBoolean());
    // The request never set boLocked, so the echo must carry it as false next to the flag that was
    // set.
    EXPECT_FALSE(echoed.GetValue("boLocked").toBoolean());
}

}  // namespace
