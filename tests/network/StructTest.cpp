// Messages: the head and id, the packet readers, 64-bit numbers, and send() as the game server
// receives it: compressed frames unpacked with zlib here and by the test server's decoder.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "MsgDefines/HeartbeatCheckEncoder.h"
#include "devserver/Frames.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"

namespace {

using Bytes = std::vector<uint8_t>;
using network::Struct;

// Checks how a message turns into bytes for the game server and how the head of a received packet
// is read back. A message starts with a 6-byte head that is not compressed, followed by a 2-byte
// id and the body, which are. SendTest puts a capture on the shared socket, so send() ends in the
// frames member instead of the network, and checkFrame then compares a frame with the message it
// came from. The plain TEST cases use no capture: they call the static functions of Struct
// directly, or the shared socket while it is not connected.
std::shared_ptr<rt::ByteArray> arrayOf(Bytes v) {
    return std::make_shared<rt::ByteArray>(std::move(v));
}

uint32_t le32(const Bytes& b, size_t at) {
    // The top byte is widened to unsigned before the shift: as a promoted int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

Bytes compress2Of(const Bytes& data) {
    // n goes in as the room available and comes back as the length written, hence the resize after
    // the call.
    uLongf n = compressBound(static_cast<uLong>(data.size()));
    Bytes out(n);
    EXPECT_EQ(compress2(out.data(), &n, data.data(), static_cast<uLong>(data.size()),
                        Z_DEFAULT_COMPRESSION),
              Z_OK);
    out.resize(n);
    return out;
}

Bytes inflate(const uint8_t* p, size_t n, size_t expected) {
    // The 16 spare bytes let data slightly longer than expected still inflate, so the caller sees
    // it as a difference in content and not as a buffer error.
    Bytes out(expected + 16);
    uLongf got = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &got, p, static_cast<uLong>(n)), Z_OK);
    out.resize(got);
    return out;
}

// A message with one byte field of the given width.
class Blob : public Struct {
public:
    explicit Blob(int width) {
        AddProperty("blob", TYPE_BYTES, width);
        setCmd(0x1234);
    }
};

// Captures what the game-server socket is given.
class SendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The span is only a view, so the bytes are copied to outlive the call.
        network::TcpSock::getMe()->captureSends(
            [this](std::span<const uint8_t> f) { frames.emplace_back(f.begin(), f.end()); });
    }
    void TearDown() override {
        // The socket is shared by the whole process and the capture holds this fixture's address,
        // so it must be removed before the fixture dies. The static hook goes too, as it may refer
        // to locals of a finished case.
        network::TcpSock::getMe()->captureSends(nullptr);
        Struct::m_cSendFun = nullptr;
    }

    // Checks one frame against the layout N, 0, 0x80, U, zlib data, zero padding, and answers
    // the inflated bytes.
    Bytes checkFrame(const Bytes& frame, const Bytes& message) {
        EXPECT_EQ(frame.size() % 8, 0u);
        const uint32_t n = le32(frame, 0);
        EXPECT_EQ(frame[4], 0);
        EXPECT_EQ(frame[5], 0x80);
        // U counts what was compressed, the id and body without the 6-byte head: a 10-byte message
        // states 4.
        EXPECT_EQ(le32(frame, 6), message.size() - 6);
        // With N = 20 the content ends at 30, so the frame is 32 bytes long and its last two must
        // be zero.
        EXPECT_EQ(frame.size(), devserver::padTo8(10 + n));
        for (size_t i = 10 + n; i < frame.size(); ++i) EXPECT_EQ(frame[i], 0) << i;
        const Bytes counted(message.begin() + 6, message.end());
        // The same bytes as a fresh zlib stream of the default level.
        EXPECT_EQ(Bytes(frame.begin() + 10, frame.begin() + 10 + n), compress2Of(counted));
        Bytes inflated = inflate(frame.data() + 10, n, counted.size());
        EXPECT_EQ(inflated, counted);

        // The test server's own decoder sees the same message.
        devserver::ClientFrames decoded = devserver::decodeClientFrames(frame);
        EXPECT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.consumed, frame.size());
        EXPECT_EQ(decoded.messages.size(), 1u);
        if (!decoded.messages.empty()) {
            EXPECT_EQ(decoded.messages[0], message);
        }
        return inflated;
    }

    std::vector<Bytes> frames;
};

TEST(Struct, PacketReadersNeedTheWholeFieldAndNeverMove) {
    // The leading 0xEE stands before the packet, so the readers have to work from the current
    // position and not from index 0.
    auto head = arrayOf({0xEE, 0x10, 0, 0, 0, 0, 0x80, 0x02, 0x1F});
    head->setPosition(1);
    EXPECT_EQ(Struct::ReadPackSize(head), 16);
    // Reading the size leaves the array little-endian, a side effect that callers see although the
    // position stays put.
    EXPECT_EQ(head->byteOrder(), rt::ByteOrder::LittleEndian);
    EXPECT_TRUE(Struct::ReadPackCompress(head));
    // The id is high byte first, 02 1F, even though the array is set to little-endian by now.
    EXPECT_EQ(Struct::ReadPackCmd(head), 0x021F);
    EXPECT_EQ(head->position(), 1u);

    // Each array here is one byte short of the field's end (4, 6 and 8 bytes), which gives 0 or
    // false and no exception.
    EXPECT_EQ(Struct::ReadPackSize(arrayOf({1, 2, 3})), 0);
    EXPECT_FALSE(Struct::ReadPackCompress(arrayOf({1, 2, 3, 4, 5})));
    EXPECT_EQ(Struct::ReadPackCmd(arrayOf({1, 2, 3, 4, 5, 6, 7})), 0);
    // The size is signed, so a caller can receive a negative number.
    EXPECT_EQ(Struct::ReadPackSize(arrayOf({0xFF, 0xFF, 0xFF, 0xFF})), -1);
    // Too few bytes are tolerated, but a null array throws.
    EXPECT_THROW(Struct::ReadPackCmd(std::shared_ptr<rt::ByteArray>()), rt::TypeError);
}

TEST(Struct, SixtyFourBitNumbersAreHighHalfFirst) {
    EXPECT_EQ(Struct::writeInt64(255)->vector(), (Bytes{0, 0, 0, 0, 0, 0, 0, 0xFF}));
    // 4294967297 is 2^32 + 1, so both halves hold 1.
    EXPECT_EQ(Struct::writeInt64(4294967297.0)->vector(), (Bytes{0, 0, 0, 1, 0, 0, 0, 1}));
    auto b = Struct::writeInt64(1099511627776.0 + 258);  // 2^40 + 258
    EXPECT_EQ(b->position(), 0u);
    EXPECT_EQ(Struct::readInt64(b), 1099511627776.0 + 258);
    EXPECT_EQ(b->position(), 8u);
    // Five bytes cover the high half and one byte of the low half; unlike the packet readers, this
    // one throws when bytes run out.
    EXPECT_THROW(Struct::readInt64(arrayOf({1, 2, 3, 4, 5})), rt::EOFError);
    // The two parts are the high and low byte of the id, in decimal.
    EXPECT_EQ(Struct::lookcmd(0x0209), "大包 2 小包 9");
}

TEST_F(SendTest, HeartbeatAnswerIsOneCompressedPaddedFrame) {
    MsgDefines::HeartbeatCheckEncoder answer;
    answer.SetValue("checknum", 0x5A);
    answer.send();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(checkFrame(frames[0], answer.data()->vector()), (Bytes{0xFF, 0xFE, 1, 0x5A}));
    // Sending leaves the message as it was, so it can be sent again.
    answer.send();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0]);
}

TEST_F(SendTest, TwoKilobyteBodyTravelsWhole) {
    Blob big(2048);
    Bytes body(2048);
    for (size_t i = 0; i < body.size(); ++i) {
        body[i] = static_cast<uint8_t>((i * 131 + i / 7) % 251);
    }
    big.SetValue("blob", arrayOf(body));
    big.send();
    ASSERT_EQ(frames.size(), 1u);
    Bytes inflated = checkFrame(frames[0], big.data()->vector());
    // The first two inflated bytes are the id; the body follows them.
    EXPECT_EQ(Bytes(inflated.begin() + 2, inflated.end()), body);
}

TEST_F(SendTest, OneStreamServesMessagesOfEverySizeInTurn) {
    std::vector<std::unique_ptr<Blob>> messages;
    // 30 and 31 (32 and 33 bytes with the id): the longest message of the compressor's small
    // stream and the shortest of its default one.
    for (int width : {1, 2048, 10, 100, 3, 700, 30, 31}) {
        auto m = std::make_unique<Blob>(width);
        Bytes body(static_cast<size_t>(width));
        // The cast keeps the low 8 bits, so width 2048 gives a body of zeros, while width 3 gives
        // 0, 3, 6.
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * width);
        m->SetValue("blob", arrayOf(body));
        messages.push_back(std::move(m));
    }
    // In the second round every message follows one of another size again, and the first follows
    // the last, so state left over from an earlier message would show.
    for (int round = 0; round < 2; ++round) {
        for (auto& m : messages) m->send();
    }
    ASSERT_EQ(frames.size(), 2 * messages.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Frames come in sending order, so with eight messages frame 9 belongs to message 1 of the
        // second round.
        checkFrame(frames[i], messages[i % messages.size()]->data()->vector());
    }
}

TEST_F(SendTest, AFrameThatEndsOnAMultipleOfEightGetsNoPadding) {
    // Find a body whose frame comes out at a multiple of 8 without padding.
    for (int width = 1; width < 200; ++width) {
        Blob m(width);
        Bytes body(static_cast<size_t>(width));
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 97 + 13);
        m.SetValue("blob", arrayOf(body));
        const Bytes counted(m.data()->vector().begin() + 6, m.data()->vector().end());
        // The frame needs no padding when N leaves a remainder of 6 on division by 8, for example
        // 10 + 14 = 24.
        if ((10 + compress2Of(counted).size()) % 8 != 0) continue;
        m.send();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].size(), 10 + le32(frames[0], 0));
        checkFrame(frames[0], m.data()->vector());
        return;
    }
    FAIL() << "no body size gave an unpadded frame";
}

TEST_F(SendTest, TheHookDecidesAndAMissingSocketDropsSilently) {
    MsgDefines::AvaterStageReadyEncoder ready;
    int asked = 0;
    // The hook receives the message itself, not a copy, and its false answer stops the send before
    // the socket gets anything.
    Struct::m_cSendFun = [&](Struct& m) {
        ++asked;
        EXPECT_EQ(&m, &ready);
        return false;
    };
    ready.send();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frames.empty());
    // The count is already above zero, so this hook answers true and the send goes ahead.
    Struct::m_cSendFun = [&](Struct&) { return ++asked > 0; };
    ready.send();
    EXPECT_EQ(frames.size(), 1u);

    Struct::m_cSendFun = nullptr;
    // The hook is cleared first, so the missing socket alone accounts for the unchanged frame
    // count.
    ready.setSocket(nullptr);
    ready.send();
    EXPECT_EQ(frames.size(), 1u);
}

TEST(TcpSock, RefusesWhenNotConnectedOrEmpty) {
    auto sock = network::TcpSock::getMe();
    EXPECT_EQ(sock, network::TcpSock::getMe());
    // No capture is set here, so Send meets the real connection state; the shared socket must have
    // been left closed by whatever ran earlier in the process.
    EXPECT_FALSE(sock->connected());
    EXPECT_FALSE(sock->Send(arrayOf({1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_FALSE(sock->Send(arrayOf({})));
    EXPECT_FALSE(sock->Send(nullptr));
    MsgDefines::HeartbeatCheckEncoder beat;
    beat.send();  // refused by the socket: lost without an error
}

}  // namespace
