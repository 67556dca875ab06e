// The messages of the session itself: the heartbeat in both directions and the stage-ready
// report.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "MsgDefines/HeartbeatCheckEncoder.h"
#include "rt/ByteArray.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes move into an array owned by the shared pointer, so the caller keeps nothing to change
// later.
std::shared_ptr<rt::ByteArray> arrayOf(Bytes v) {
    return std::make_shared<rt::ByteArray>(std::move(v));
}

TEST(SessionMessages, HeadCarriesTheIdUnsigned) {
    MsgDefines::AvaterStageReadyEncoder ready;
    EXPECT_EQ(ready.size(), 8);
    EXPECT_EQ(ready.GetValue("_size").toInt(), 2);
    EXPECT_EQ(ready.cmd(), 0x0209);
    // The length field leaves out the first six bytes, so 8 bytes give 2. The id is the last two,
    // cmd first: 0x02 and 0x09 make 0x0209.
    EXPECT_EQ(ready.data()->vector(), (Bytes{2, 0, 0, 0, 0, 0, 0x02, 0x09}));

    MsgDefines::HeartbeatCheckEncoder beat;
    EXPECT_EQ(beat.size(), 10);
    EXPECT_EQ(beat.GetValue("_size").toInt(), 4);
    EXPECT_EQ(beat.GetValue("cmd").toInt(), -1);  // the bytes read signed...
    EXPECT_EQ(beat.GetValue("subcmd").toInt(), -2);
    // 0xFF and 0xFE join to 0xFFFE.
    EXPECT_EQ(beat.cmd(), 65534);  // ...the id unsigned
    EXPECT_EQ(beat.GetValue("isneedACK").toInt(), 1);

    // Byte 9 is checknum, and 0x81 reads as 129 - 256 = -127. GetNValue(0) yields byte 8, so its
    // index skips the head.
    MsgDefines::HeartbeatCheckDecoder in(arrayOf({4, 0, 0, 0, 0, 0, 0xFF, 0xFE, 1, 0x81}));
    EXPECT_EQ(in.cmd(), MsgDefines::HeartbeatCheckDecoder::value);
    EXPECT_EQ(in.GetValue("checknum").toInt(), -127);
    EXPECT_EQ(in.GetNValue(0).toInt(), 1);
}

}  // namespace
