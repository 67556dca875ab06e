// The test server's guild messages: each has its layout's length with the fields where the
// layouts put them, and a player's guild travels in both forms of its appearance.
#include <gtest/gtest.h>

#include <string>

#include "devserver/Creatures.h"
#include "devserver/GuildService.h"

namespace {

using namespace devserver;

TEST(GuildMessages, EachHasItsLayoutsLength) {
    const auto guilds = sampleGuilds();
    const GuildMember m{"甲", 1, 2, 30, 3, 100, true};
    struct Want {
        Bytes message;
        std::uint16_t id;
        std::size_t body;
    };
    const Want want[] = {
        {makeGuildTable(3, guilds), 0x2A2B, 5 + 3 * 60},
        {makeOwnGuild(guilds[0], 2, 300, 3000), 0x2A03, 84},
        {makeCreateResult(3, 0, 5), 0x2A02, 6},
        {makeGuildList(1, guilds), 0x2A05, 9 + 3 * 2466},
        {makeGuildDetails(guilds[0], "公告"), 0x2A0A, 2467},
        {makeMemberList({m, m}), 0x2A0C, 8 + 2 * 131},
        {makeSelfMember(m), 0x2A2F, 131},
        {makeApplicants(1, 2, {m}), 0x2A23, 16 + 59},
        {makePowerChange("甲", "乙", 2, true), 0x2A10, 101},
        {makeNoticeResult(0), 0x2A15, 2},
        {makeInviteResult(2), 0x2A40, 52},
        {makeInvitation("甲", "铁血盟"), 0x2A41, 97},
        {makeDonateResult(0, 1), 0x2B02, 641},
        {makeTakeResult(0), 0x2B07, 637},
        {makeStorageList(1, 2), 0x2B04, 9},
        {makeDonateLog(0), 0x2B0B, 5},
        {makeStorageList(3, 0, sampleStorage()), 0x2B04, 9 + 7 * 636},
        {makeDonateLog(0, sampleDonateLog()), 0x2B0B, 5 + 25 * 689},
        {makeGuildFeature(1000, 7, 3), 0x023F, 18},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(messageId(w.message), w.id);
        EXPECT_EQ(w.message.size(), 8 + w.body);
    }
    // The storage: store type, store, count, then the item records (id, base); the log: code,
    // count, then name, action, item record (base at 8) and time of each entry.
    const Bytes storage = makeStorageList(3, 0, sampleStorage(), 9);
    EXPECT_EQ(storage[8], 3);
    EXPECT_EQ(readLE32(storage, 13), 9u);
    EXPECT_EQ(readLE32(storage, 17), 0x5101u);
    EXPECT_EQ(readLE32(storage, 17 + 8), 10310u);
    EXPECT_EQ(readLE32(storage, 17 + 636 + 8), 10311u);
    const Bytes log = makeDonateLog(0, sampleDonateLog());
    EXPECT_EQ(readLE32(log, 9), 25u);
    EXPECT_EQ(utf8FromGbk(ByteView(log).subspan(13, 9)), "捐献者0");
    EXPECT_EQ(log[13 + 48 + 689], 1);
    EXPECT_EQ(readLE32(log, 13 + 3 * 689 + 49 + 8), 4242u);
    EXPECT_EQ(readLE32(log, 13 + 49 + 636), 1714000000u);
    // The table: type, count, then id, name and level of the first guild.
    const Bytes table = makeGuildTable(2, guilds, -1);
    EXPECT_EQ(table[8], 2);
    EXPECT_EQ(readLE32(table, 9), 0xFFFFFFFFu);
    EXPECT_EQ(readLE32(table, 13), 7u);
    EXPECT_EQ(utf8FromGbk(ByteView(table).subspan(17, 6)), "铁血盟");
    EXPECT_EQ(readLE32(table, 17 + 48), 3u);
    // The own guild: the post after id and level; the invitation: inviter, then guild.
    const Bytes own = makeOwnGuild(guilds[0], 2, 300, 3000);
    EXPECT_EQ(readLE32(own, 16), 7u);
    EXPECT_EQ(readLE32(own, 24), 2u);
    const Bytes invite = makeInvitation("甲", "铁血盟");
    EXPECT_EQ(utf8FromGbk(ByteView(invite).subspan(57, 6)), "铁血盟");
}

TEST(GuildMessages, APlayersGuildTravelsInItsAppearance) {
    const auto events = parseCreatureScenario(
        "appear full id=1 x=1 y=2 name=a guild=7\n"
        "appear player id=2 x=1 y=2 name=ab guild=7\n"
        "appear player id=3 x=1 y=2 name=ab\n");
    ASSERT_EQ(events.size(), 3u);
    // The feature block's dwClanId, 28 bytes into the block (which follows the location, id,
    // names, life state, seven values and the facing).
    EXPECT_EQ(readLE32(events[0].message, 8 + 10 + 4 + 96 + 1 + 28 + 1 + 28), 7u);
    // The compact form: mask bit 3, and the guild as the first value of the tail (before the
    // status bits).
    const std::uint32_t mask = readLE32(events[1].message, 8 + 33);
    EXPECT_TRUE(mask & (1u << 3));
    EXPECT_EQ(readLE32(events[1].message, 8 + 41), 7u);
    EXPECT_EQ(events[1].message.size(), events[2].message.size() + 4);
    EXPECT_FALSE(readLE32(events[2].message, 8 + 33) & (1u << 3));
}

}  // namespace
