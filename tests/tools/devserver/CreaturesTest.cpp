// The test server's creature scenario: each event becomes its message with the layout's length,
// ids above 2^31 stay whole, pauses add up, names go out as gb2312, malformed lines are refused,
// and the sample town's scenario reads.
#include <gtest/gtest.h>

#include <stdexcept>

#include "devserver/Creatures.h"
#include "rt/FileUtil.h"

namespace {

using namespace devserver;

// Thirteen scenario lines make eleven events, because a wait is no event of its own: it is added
// to the delay of the event after it. The blank and comment lines and the indentation inside the
// raw string are skipped.
TEST(CreatureScenario, EventsBecomeTheirMessages) {
    const auto events = parseCreatureScenario(R"(
        # a comment
        appear full id=4294967295 x=1 y=2 name=a
        appear player id=2 x=1 y=2 name=ab level=3
        appear monster id=3 x=1 y=2 cut=2
        appear pet id=4 x=1 y=2 master=[S1]a
        wait 100
        wait 50
        step id=5 x=1 y=2 type=1 error=2
        hit id=5 by=6 power=7 hp=8
        spell id=5 target=6 magic=4007
        die id=5
        revive id=5
        leave id=5
        space id=5 x=3 y=4 type=3
    )");
    // The expected id and full length of each message, in the order of the lines. The leading 8 in
    // each sum is the message head. For the monster, cut=2 shortens the message by two bytes,
    // hence the subtraction; the player's last 3 bytes are the length byte and the two letters of
    // its name.
    struct Want {
        std::uint16_t id;
        std::size_t size;
    };
    // Head 8; the compact forms' tails hold status 4, dress 4, kind 5, level 4 and life 1, and a
    // name as its length byte and bytes.
    const Want want[] = {{0x0202, 8 + 10 + 4 + 96 + 1 + 28 + 1 + 113 + 1},
                         {0x023D, 8 + 41 + 18 + 3},
                         {0x023C, 8 + 26 + 18 - 2},
                         {0x023E, 8 + 74 + 18},
                         {0x021F, 8 + 10 + 4 + 5},
                         {0x0297, 8 + 34},
                         {0x0296, 8 + 25},
                         {0x0246, 8 + 7},
                         {0x0246, 8 + 7},
                         {0x0203, 8 + 6},
                         {0x0221, 8 + 12}};
    // An assertion rather than an expectation, since the loop uses the event's index in the table
    // and would read past its end if there were more events than rows.
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(messageId(events[i].message), want[i].id) << events[i].line;
        EXPECT_EQ(events[i].message.size(), want[i].size) << events[i].line;
    }
    // The id stands 10 bytes into the body, at 8 + 10 = 18. The largest 32-bit value shows that it
    // was never squeezed through a signed number.
    EXPECT_EQ(readLE32(events[0].message, 18), 0xFFFFFFFFu);
    // The waits of 100 and 50 meet in the step that follows them, and the hit after it starts
    // again from 0.
    EXPECT_EQ(events[4].waitMs, 150);
    EXPECT_EQ(events[5].waitMs, 0);
    // Dying and reviving share the id 0x0246 and the length, so the flag at byte 5 of the body is
    // what tells them apart.
    EXPECT_EQ(events[7].message[8 + 5], 1) << "die";
    EXPECT_EQ(events[8].message[8 + 5], 0) << "revive";
}

// A box body is the id, a count and, unless count=0 is given, one record of 12 bytes, so the two
// box messages differ by exactly that record. The pick-up body is a code byte, then the low and
// the high half of the id, which puts the high half at byte 5.
TEST(CreatureScenario, GroundItemsPickUpsBuffsAndTheBox) {
    const auto events = parseCreatureScenario(R"(
        item id=7 x=3 y=4 base=100 count=5
        itemgone id=7 x=3 y=4
        pick code=2 id=7 high=1 x=3 y=4
        buff action=1 magic=30 time=60 level=2 value=9
        box id=4294967295 time=75
        box id=5 count=0
    )");
    const std::pair<std::uint16_t, std::size_t> want[] = {{0x02B8, 8 + 33}, {0x029D, 8 + 12}, {0x02A0, 8 + 13},
                                                          {0x0298, 8 + 14}, {0x0204, 8 + 8 + 12}, {0x0204, 8 + 8}};
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(messageId(events[i].message), want[i].first) << events[i].line;
        EXPECT_EQ(events[i].message.size(), want[i].second) << events[i].line;
    }
    EXPECT_EQ(events[2].message[8], 2) << "the code";
    EXPECT_EQ(readLE32(events[2].message, 8 + 5), 1u) << "the id's high word";
    EXPECT_EQ(events[3].message[8 + 4], 1) << "the action";
    EXPECT_EQ(readLE32(events[4].message, 8), 0xFFFFFFFFu);
    EXPECT_EQ(readLE32(events[4].message, 8 + 8), 88u);
    EXPECT_EQ(readLE32(events[4].message, 8 + 16), 75u);
    EXPECT_EQ(readLE32(events[5].message, 8 + 4), 0u) << "no record";
}

// The body is kind and tmp in 4 bytes each, x and y in 2 each, and the time in 4, together 16. The
// end message has no time and stops at 12. The value 70000 would not survive a 16-bit field.
TEST(CreatureScenario, GroundEffectsInTheServersLayout) {
    const auto e = parseCreatureScenario("groundmagic kind=304 tmp=70000 x=300 y=2 time=5\n"
                                         "groundmagicend kind=1 tmp=12034 x=12 y=34");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(messageId(e[0].message), 0x029E);
    ASSERT_EQ(e[0].message.size(), 8u + 16);
    EXPECT_EQ(readLE32(e[0].message, 8), 304u);
    EXPECT_EQ(readLE32(e[0].message, 12), 70000u);
    // x is read from two bytes, low one first: 300 is 44 + 1 * 256, so a writer that kept one byte
    // would be caught.
    EXPECT_EQ(e[0].message[16] | e[0].message[17] << 8, 300);
    EXPECT_EQ(readLE32(e[0].message, 20), 5u);
    EXPECT_EQ(messageId(e[1].message), 0x029F);
    EXPECT_EQ(e[1].message.size(), 8u + 12);
    EXPECT_THROW(parseCreatureScenario("groundmagic kind=1 x=1 y=1"), std::invalid_argument) << "no tmp";
}

TEST(CreatureScenario, NamesGoOutAsGb2312) {
    const auto e = parseCreatureScenario("appear full id=1 x=1 y=1 name=守卫");
    // The name checked here is a 48-byte field that starts after 10 + 4 + 48 bytes of the body.
    // The two characters fill 4 bytes in gb2312, and the zero behind them ends the name.
    const auto name = messageBody(e[0].message).subspan(10 + 4 + 48, 48);
    EXPECT_EQ(utf8FromGbk(name.first(4)), "守卫");
    EXPECT_EQ(name[4], 0);
}

TEST(CreatureScenario, MalformedLinesAreRefused) {
    // One line per case, so that each must fail by itself: an unknown word or kind, text where a
    // number belongs, and required keys left out, such as a step or a box without its id.
    for (const char* line : {"jump id=1", "appear dragon id=1 x=1 y=1", "step x=1 y=1", "step id=x x=1 y=1",
                             "wait soon", "hit id=1 power=2", "pick id=1 x=1 y=1", "buff magic=3",
                             "box count=1"}) {
        EXPECT_THROW(parseCreatureScenario(line), std::invalid_argument) << line;
    }
}

TEST(CreatureScenario, TheSampleTownReads) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    // Checked before use because a std::string must not be built from a null pointer. The variable
    // has to name the source folder that holds the assets.
    ASSERT_NE(src, nullptr);
    const auto events =
        parseCreatureScenario(rt::readFileText(std::string(src) + "/assets/creatures/town.txt", 1 << 20));
    EXPECT_GT(events.size(), 10u);
}

}  // namespace
