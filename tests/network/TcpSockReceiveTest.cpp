// The game-server socket's receive framing, fed bytes directly: frame lengths and padding,
// arrivals in pieces, dropped messages, protocol errors, the message pool and the queue with its
// bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/Function.h"
#include "rt/IOErrorEvent.h"
#include "rt/SecurityErrorEvent.h"
#include "rt/Settings.h"
#include "support/LogCapture.h"

namespace {

using devserver::Bytes;
using network::TcpSock;

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void putLE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

Bytes message(uint16_t id, size_t bodyLength, uint8_t seed = 1) {
    Bytes body(bodyLength);
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(seed + i * 7 / 3);
    return devserver::makeMessage(id, body);
}

Bytes plainFrame(const Bytes& msg) { return devserver::encodeServerFrame(msg, false); }
Bytes compressedFrame(const Bytes& msg) { return devserver::encodeServerFrame(msg, true); }

// A compressed frame of arbitrary data with the stated inflated length U given.
Bytes compressedFrameOf(const Bytes& data, uint32_t stated) {
    const Bytes z = devserver::zlibCompress(data);
    Bytes frame(10);
    putLE32(frame, 0, static_cast<uint32_t>(z.size()));
    frame[5] = 0x80;
    putLE32(frame, 6, stated);
    frame.insert(frame.end(), z.begin(), z.end());
    frame.resize(devserver::padTo8(frame.size()));
    return frame;
}

// What the client queues for a frame.
Bytes queuedOf(const Bytes& frame) {
    auto d = devserver::decodeServerFrames(frame);
    EXPECT_EQ(d.messages.size(), 1u) << d.error;
    return d.messages.empty() ? Bytes() : d.messages[0];
}

class TcpSockReceive : public ::testing::Test {
protected:
    void SetUp() override { make(); }
    void TearDown() override { rt::Settings::setCurrent(rt::Settings()); }

    // A socket reading the current settings, with a SOCKET_ACTIVE and a late "close" listener.
    void make() {
        sock = std::make_shared<TcpSock>();
        sock->addEventListener(TcpSock::SOCKET_ACTIVE, rt::fn([this] {
            // Dispatched right after its message was queued: the message is the newest one.
            active.push_back(sock->m_MsgList.back()->vector());
        }));
        sock->addEventListener(rt::Event::CLOSE, rt::fn([this] {
            ++closes;
            bufferedAtClose = sock->bufferedBytes();
        }));
    }

    std::vector<Bytes> queued() const {
        std::vector<Bytes> out;
        for (const auto& m : sock->m_MsgList) {
            EXPECT_EQ(m->position(), 0u);
            out.push_back(m->vector());
        }
        return out;
    }

    std::shared_ptr<TcpSock> sock;
    std::vector<Bytes> active;
    int closes = 0;
    size_t bufferedAtClose = 999;
};

TEST_F(TcpSockReceive, FramesArePaddedToEightAndQueuedInStreamOrder) {
    // S = 10: 6 + 10 = 16 bytes, no padding; a plain message is queued with its padding.
    const Bytes a = plainFrame(message(0x0102, 8));
    ASSERT_EQ(a.size(), 16u);
    // A compressed frame whose zlib data is 9 bytes: 10 + 9 = 19, padded to 24.
    const Bytes one{0x42};
    const Bytes b = compressedFrameOf(one, 1);
    ASSERT_EQ(devserver::readLE32(b, 0), 9u);
    ASSERT_EQ(b.size(), 24u);
    const Bytes c = plainFrame(message(0x0303, 3));  // 13 bytes of content, padded to 16
    ASSERT_EQ(c.size(), 16u);

    sock->receive(cat({a, b, c}));

    const Bytes bQueued = cat({Bytes(b.begin(), b.begin() + 6), one});
    const std::vector<Bytes> want{a, bQueued, c};
    EXPECT_EQ(queued(), want);
    EXPECT_EQ(active, want);  // one event per message, each seeing its own message last
    EXPECT_EQ(sock->bufferedBytes(), 0u);
}

TEST_F(TcpSockReceive, BytesArrivingOneAtATimeGiveEachMessageOnceWhenItsLastByteArrives) {
    const std::vector<Bytes> frames{plainFrame(message(0x0101, 8)),
                                    compressedFrame(message(0x0202, 300)),
                                    plainFrame(message(0x0303, 1)),
                                    compressedFrame(message(0x0404, 0))};
    Bytes stream;
    std::vector<size_t> ends;
    for (const Bytes& f : frames) {
        stream.insert(stream.end(), f.begin(), f.end());
        ends.push_back(stream.size());
    }

    std::vector<size_t> seenAt;
    for (size_t i = 0; i < stream.size(); ++i) {
        const size_t before = active.size();
        sock->receive(std::span<const uint8_t>(&stream[i], 1));
        if (active.size() != before) seenAt.push_back(i + 1);
        EXPECT_LE(active.size() - before, 1u);
    }
    EXPECT_EQ(seenAt, ends);
    EXPECT_EQ(queued(), devserver::decodeServerFrames(stream).messages);
    EXPECT_EQ(sock->bufferedBytes(), 0u);
}

TEST_F(TcpSockReceive, FewerThanSixBytesWaitAndNothingIsLost) {
    const Bytes f = compressedFrame(message(0x0501, 40));
    sock->receive(std::span<const uint8_t>(f.data(), 5));
    EXPECT_TRUE(sock->m_MsgList.empty());
    EXPECT_EQ(sock->bufferedBytes(), 5u);
    sock->receive(std::span<const uint8_t>(f.data() + 5, f.size() - 5));
    ASSERT_EQ(queued(), std::vector<Bytes>{queuedOf(f)});
}

TEST_F(TcpSockReceive, MessageInflatingToAnotherLengthThanStatedIsDroppedAndTheStreamGoesOn) {
    const Bytes data = message(0x0606, 30);
    const Bytes rest(data.begin() + 6, data.end());
    const Bytes next = plainFrame(message(0x0707, 4));
    for (int delta : {+1, -1}) {
        SCOPED_TRACE(delta);
        make();
        const Bytes bad = compressedFrameOf(rest, static_cast<uint32_t>(rest.size() + delta));
        sock->receive(cat({bad, next}));
        EXPECT_EQ(queued(), std::vector<Bytes>{next});
        EXPECT_EQ(closes, 0);
        // The array of the dropped message went back to the pool and served the next one.
        EXPECT_EQ(sock->pooledBuffers(), 0u);
        sock->m_MsgList.clear();
        sock->receive(bad);
        EXPECT_EQ(sock->pooledBuffers(), 1u);
    }
}

struct ProtocolErrorCase {
    const char* name;
    Bytes frame;
};

TEST_F(TcpSockReceive, FrameBreakingTheFormatClosesEmptiesTheBuffersAndDispatchesCloseOnce) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"socket": {"maxFrameBytes": 4096}})"));
    const Bytes msg = message(0x0808, 20);
    Bytes sizeZero = plainFrame(msg);
    putLE32(sizeZero, 0, 0);
    Bytes sizeNegative = compressedFrame(msg);
    putLE32(sizeNegative, 0, static_cast<uint32_t>(-8));
    Bytes statedTooLong = compressedFrame(msg);
    putLE32(statedTooLong, 6, 4097);
    Bytes truncatedZlib = compressedFrame(message(0x0808, 200));
    putLE32(truncatedZlib, 0, devserver::readLE32(truncatedZlib, 0) - 5);
    // States a length within the cap, but the data inflates to more than the cap.
    const Bytes bomb = compressedFrameOf(Bytes(5000, 0), 100);
    const std::vector<ProtocolErrorCase> cases{
        {"corrupt zlib", devserver::corruptCompressedFrame(msg)},
        {"truncated zlib", truncatedZlib},
        {"size 0", sizeZero},
        {"negative size", sizeNegative},
        {"size above the cap", devserver::oversizedFrame(msg, 4097)},
        {"inflated length above the cap", statedTooLong},
        {"inflating past the cap", bomb},
    };
    const Bytes before = plainFrame(message(0x0101, 2));
    const Bytes after = plainFrame(message(0x0202, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        closes = 0;
        testsupport::LogCapture log;
        // A partial frame behind the bad one must not survive either.
        sock->receive(cat({before, c.frame, Bytes(after.begin(), after.begin() + 7)}));
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(bufferedAtClose, 0u);  // the socket's own handler ran first
        EXPECT_EQ(sock->bufferedBytes(), 0u);
        EXPECT_TRUE(log.hasError("protocol error"));
        EXPECT_EQ(queued(), std::vector<Bytes>{before});  // queued messages stay
        // The next bytes start a fresh stream.
        sock->receive(after);
        EXPECT_EQ(queued(), (std::vector<Bytes>{before, after}));
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(TcpSockReceive, FrameSizeCapDefaultsToSixteenMiB) {
    Bytes atCap = plainFrame(message(0x0101, 2));
    putLE32(atCap, 0, 16u << 20);
    sock->receive(atCap);  // a frame of the largest size: waits for the rest
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(sock->bufferedBytes(), atCap.size());

    make();
    Bytes aboveCap = atCap;
    putLE32(aboveCap, 0, (16u << 20) + 1);
    sock->receive(aboveCap);
    EXPECT_EQ(closes, 1);
}

TEST_F(TcpSockReceive, APartialFrameOlderThanTheStallTimeIsAProtocolError) {
    rt::FrameDriver driver;
    // A head announcing 100,000 bytes, then silence: without a stall time it waits for ever.
    Bytes head = plainFrame(message(0x0104, 2));
    putLE32(head, 0, 100000);
    sock->receive(head);
    driver.turns(10, 60000);
    EXPECT_EQ(closes, 0);

    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"socket": {"stallTimeoutMs": 3000}})"));
    make();
    testsupport::LogCapture log;
    const Bytes whole = plainFrame(message(0x0101, 40));
    // A frame that completes in time, in pieces, leaves no wait behind.
    sock->receive(Bytes(whole.begin(), whole.begin() + 9));
    driver.turn(2900);
    sock->receive(Bytes(whole.begin() + 9, whole.end()));
    driver.turns(3, 2000);
    EXPECT_EQ(closes, 0);
    // More bytes of the same frame do not make it younger: the wait ends 3000 ms after its start.
    sock->receive(cat({whole, Bytes(head.begin(), head.begin() + 8)}));
    driver.turn(2000);
    sock->receive(Bytes(head.begin() + 8, head.end()));
    driver.turn(999);
    EXPECT_EQ(closes, 0);
    driver.turn(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(bufferedAtClose, 0u);
    EXPECT_TRUE(log.hasError("protocol error (a partial frame of 16 bytes waited 3000 ms"));
    EXPECT_EQ(queued(), (std::vector<Bytes>{whole, whole}));
    driver.turns(3, 5000);
    EXPECT_EQ(closes, 1);
}

TEST(TcpSockSettings, TheApplicationGivesTheGameServerSocketAStallTimeOfThirtySeconds) {
    const char* source = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(source);
    rt::Settings::setCurrent(rt::Settings::load(std::string(source) + "/app/settings.json"));
    EXPECT_EQ(TcpSock().stallTimeoutMs(), 30000);
    rt::Settings::setCurrent(rt::Settings());
    EXPECT_EQ(TcpSock().stallTimeoutMs(), 0);
}

struct QueueBound {
    const char* name;
    const char* settings;
};

TEST_F(TcpSockReceive, AFullQueueHoldsTheRestBackUntilThereIsRoom) {
    // Frames of 16 bytes; either bound stops the cut at three messages.
    const std::vector<QueueBound> bounds{
        {"messages", R"({"socket": {"maxQueuedMessages": 3}})"},
        {"bytes", R"({"socket": {"maxQueuedBytes": 40}})"},
    };
    std::vector<Bytes> frames;
    Bytes stream;
    for (uint16_t i = 0; i < 7; ++i) {
        frames.push_back(plainFrame(message(static_cast<uint16_t>(0x0101 + i), 8)));
        stream.insert(stream.end(), frames.back().begin(), frames.back().end());
    }
    for (const auto& bound : bounds) {
        SCOPED_TRACE(bound.name);
        rt::Settings::setCurrent(rt::Settings::loadFromText(bound.settings));
        make();
        active.clear();
        rt::FrameDriver driver;
        // Half a frame more: the partial frame waits behind the whole ones.
        sock->receive(cat({stream, Bytes(frames[0].begin(), frames[0].begin() + 8)}));
        EXPECT_EQ(queued(), std::vector<Bytes>(frames.begin(), frames.begin() + 3));
        EXPECT_TRUE(sock->holding());
        EXPECT_EQ(sock->bufferedBytes(), 4 * 16u + 8);
        driver.turns(3);
        EXPECT_EQ(sock->m_MsgList.size(), 3u);  // no room, nothing cut

        // The pump takes one: the next turn cuts one more.
        sock->m_MsgList.pop_front();
        driver.turn();
        EXPECT_EQ(queued(), std::vector<Bytes>(frames.begin() + 1, frames.begin() + 4));
        sock->m_MsgList.clear();
        driver.turn();
        EXPECT_EQ(queued(), std::vector<Bytes>(frames.begin() + 4, frames.end()));
        // Room again: the partial frame waits for the server, not for the queue.
        sock->m_MsgList.clear();
        driver.turn();
        EXPECT_FALSE(sock->holding());
        EXPECT_EQ(sock->bufferedBytes(), 8u);
        EXPECT_EQ(active, frames);
        EXPECT_EQ(closes, 0);
    }
}

TEST_F(TcpSockReceive, AQueueThatStaysFullPastTheStallTimeEndsTheConnection) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"socket": {"stallTimeoutMs": 3000, "maxQueuedMessages": 2}})"));
    make();
    rt::FrameDriver driver;
    const Bytes f = plainFrame(message(0x0101, 8));
    testsupport::LogCapture log;
    // A queue that has room again before the stall time ends its wait.
    sock->receive(cat({f, f, f}));
    driver.turn(2500);
    sock->m_MsgList.clear();
    driver.turn(400);
    EXPECT_FALSE(sock->holding());
    driver.turns(4, 2000);
    EXPECT_EQ(closes, 0);

    // Taking a message now and then does not end the wait while the rest keeps it full.
    sock->m_MsgList.clear();
    sock->receive(cat({f, f, f, f, f, f}));
    for (int i = 0; i < 2; ++i) {
        driver.turn(1400);
        sock->m_MsgList.pop_front();
    }
    driver.turn(199);
    EXPECT_TRUE(sock->holding());
    EXPECT_EQ(closes, 0);
    driver.turn(1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(log.hasError("the queue of received messages stayed full for 3000 ms"));
    EXPECT_EQ(sock->m_MsgList.size(), 2u);  // what was whole stays for the pump
    EXPECT_EQ(sock->bufferedBytes(), 0u);
    EXPECT_FALSE(sock->holding());
}

TEST_F(TcpSockReceive, ListenerThatThrowsOrClosesDoesNotBreakTheCut) {
    const Bytes a = plainFrame(message(0x0101, 2));
    const Bytes b = compressedFrame(message(0x0202, 50));
    const Bytes c = plainFrame(message(0x0303, 9));
    int calls = 0;
    sock->addEventListener(TcpSock::SOCKET_ACTIVE, rt::fn([&] {
        if (++calls == 1) throw std::runtime_error("listener failed");
    }));
    // The exception reaches the caller after every whole frame of the arrival was cut.
    EXPECT_THROW(sock->receive(cat({a, b, c})), std::runtime_error);
    EXPECT_EQ(queued(), (std::vector<Bytes>{a, queuedOf(b), c}));
    EXPECT_EQ(sock->bufferedBytes(), 0u);

    // A listener that closes the socket ends the cut: the rest belonged to that connection.
    make();
    sock->addEventListener(TcpSock::SOCKET_ACTIVE, rt::fn([this] { sock->close(); }));
    sock->receive(cat({a, b, c}));
    EXPECT_EQ(queued(), std::vector<Bytes>{a});
    EXPECT_EQ(sock->bufferedBytes(), 0u);
    sock->receive(c);  // and the next bytes start a fresh stream
    EXPECT_EQ(queued(), (std::vector<Bytes>{a, c}));
}

TEST_F(TcpSockReceive, EachMessageEventNamesTheSocketAndOneAListenerKeepsStaysAsItWas) {
    const Bytes a = plainFrame(message(0x0101, 2));
    const Bytes b = compressedFrame(message(0x0202, 50));
    const Bytes c = plainFrame(message(0x0303, 9));
    std::vector<rt::Event*> seen;
    std::shared_ptr<rt::Event> kept;
    sock->addEventListener(TcpSock::SOCKET_ACTIVE, rt::fn([&](const std::shared_ptr<rt::Event>& e) {
        EXPECT_EQ(e->target(), sock);
        EXPECT_EQ(e->currentTarget(), sock);
        EXPECT_TRUE(e->data.isUndefined());  // nothing of the last message's listeners
        seen.push_back(e.get());
        if (seen.size() == 2) {
            kept = e;
            e->data = rt::Value(7);
        }
    }));
    sock->receive(cat({a, b, c}));
    ASSERT_EQ(seen.size(), 3u);
    // One event serves the messages until a listener keeps it; the next one is new.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_NE(seen[2], kept.get());
    EXPECT_EQ(kept->target(), sock);
    EXPECT_EQ(kept->data.toInt(), 7);
    EXPECT_EQ(kept->eventPhase(), rt::Event::NONE);
    seen.clear();
    kept.reset();
    sock->receive(a);
    ASSERT_EQ(seen.size(), 1u);
}

TEST(TcpSockOwner, AListenerMayLetGoOfTheSocketsLastOwnerDuringTheCut) {
    auto own = std::make_shared<TcpSock>();
    const std::weak_ptr<TcpSock> watch = own;
    TcpSock* raw = own.get();
    int heard = 0;
    own->addEventListener(TcpSock::SOCKET_ACTIVE, rt::fn([&] {
        if (++heard == 1) own.reset();
    }));
    // The cut of the arrival finishes, every message heard, before the socket goes.
    raw->receive(cat({plainFrame(message(0x0101, 2)), compressedFrame(message(0x0202, 50))}));
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TcpSockReceive, PoolHandsOutArraysOldestFirstAndClearBuffEmptiesTheQueue) {
    auto x = std::make_shared<rt::ByteArray>(Bytes{1, 2, 3});
    auto y = std::make_shared<rt::ByteArray>(Bytes{4});
    sock->putBuff(x);
    sock->putBuff(y);
    auto first = sock->getBuff();
    auto second = sock->getBuff();
    auto third = sock->getBuff();
    EXPECT_EQ(first, x);
    EXPECT_EQ(second, y);
    EXPECT_NE(third, x);
    EXPECT_NE(third, y);
    EXPECT_EQ(first->length(), 0u);
    EXPECT_EQ(third->length(), 0u);

    // Received messages are made in pooled arrays.
    sock->putBuff(x);
    sock->receive(plainFrame(message(0x0101, 2)));
    ASSERT_EQ(sock->m_MsgList.size(), 1u);
    EXPECT_EQ(sock->m_MsgList.front(), x);

    sock->receive(plainFrame(message(0x0202, 2)));
    auto kept = sock->m_MsgList.back();
    sock->ClearBuff();
    EXPECT_TRUE(sock->m_MsgList.empty());
    EXPECT_EQ(kept->length(), 0u);
    EXPECT_EQ(sock->pooledBuffers(), 0u);  // not pooled
}

TEST_F(TcpSockReceive, AReusedArrayHoldsTheNewMessageAloneWhateverItHeldBefore) {
    // Arrays come back from the pump with old bytes, longer or shorter than the next message,
    // and with their position anywhere.
    const Bytes small = message(0x0404, 4);
    const Bytes large = message(0x0505, 300, 9);
    struct Case {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"plain", plainFrame(small)},
        {"compressed", compressedFrame(small)},
        {"compressed, larger than the old array", compressedFrame(large)},
        {"plain, larger than the old array", plainFrame(large)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto old = std::make_shared<rt::ByteArray>(Bytes(64, 0xEE));
        old->setPosition(40);
        sock->putBuff(old);
        sock->receive(c.frame);
        ASSERT_EQ(sock->m_MsgList.size(), 1u);
        EXPECT_EQ(sock->m_MsgList.front(), old);
        EXPECT_EQ(queued(), std::vector<Bytes>{queuedOf(c.frame)});
        sock->ClearBuff();
    }
    // A message dropped for its length goes back to the pool and the next one is whole.
    sock->putBuff(std::make_shared<rt::ByteArray>(Bytes(64, 0xEE)));
    const Bytes next = compressedFrame(small);
    sock->receive(cat({compressedFrameOf(large, 7), next}));
    EXPECT_EQ(queued(), std::vector<Bytes>{queuedOf(next)});
}

TEST_F(TcpSockReceive, OwnHandlersTraceErrorsAndCountSecurityErrorsUntilAConnect) {
    testsupport::LogCapture log;
    sock->dispatchEvent(std::make_shared<rt::SecurityErrorEvent>(
        rt::SecurityErrorEvent::SECURITY_ERROR, false, false, "Error #2048", 2048));
    sock->dispatchEvent(std::make_shared<rt::SecurityErrorEvent>(
        rt::SecurityErrorEvent::SECURITY_ERROR, false, false, "Error #2048", 2048));
    EXPECT_EQ(sock->m_nReconnectCount, 2);
    sock->dispatchEvent(std::make_shared<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, false,
                                                           false, "Error #2031", 2031));
    EXPECT_EQ(log.traces(), (std::vector<std::string>{"socket onSecurityError Error #2048",
                                                      "socket onSecurityError Error #2048",
                                                      "socket onIOError:2031:ioError"}));
    sock->dispatchEvent(std::make_shared<rt::Event>(rt::Event::CONNECT));
    EXPECT_EQ(sock->m_nReconnectCount, 0);
}

TEST(TcpSockFilterIp, KeepsCanonicalNumericAddressesElseGivesTheFirstPart) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"192.168.1.20", "192.168.1.20"}, {"10.0.0.1", "10.0.0.1"},
        {"010.0.0.1", "010"},             {"game.example.com", "game"},
        {"1.2.3.4a", "1"},                {"1..2", "1"},
        {"1.5", "1.5"},                   {"localhost", "localhost"},
        {"1e3.2", "1e3"},                 {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TcpSock::filterIp(in), out) << in;
}

}  // namespace
