/*
 * Runs a game server and connects plain TCP clients to its port, then checks both ends: the bytes
 * a client reads and what the server recorded. Handlers for messages and connections are
 * registered on the server, in most tests before it starts, and answer through the connection they
 * are given. A wait for a message or a connection hands out the next one not yet returned, while
 * the received lists keep everything. Waits have a time limit, so a missing event ends in a failed
 * check.
 */
#include <gtest/gtest.h>
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "devserver/Answers.h"
#include "devserver/ClosedPort.h"
#include "devserver/GameServer.h"
#include "tools/devserver/PlainClient.h"

using namespace std::chrono_literals;
using devserver::Bytes;
using devserver::GameConnection;
using devserver::ReceivedMessage;
using devserver_test::PlainClient;

namespace {

// The 32-bit length at offset 0 counts all but the first six bytes, so a message with a 24-byte
// body holds 26 there and is cut to 32 bytes. The argument is a copy, which leaves the caller's
// message as it was. It must hold at least the four length bytes.
Bytes withoutPadding(Bytes plainMessage) {
    plainMessage.resize(devserver::readLE32(plainMessage, 0) + 6);
    return plainMessage;
}

// Every test gets a new fixture and so a new server, which is not yet started: the test can
// register its handlers first.
class GameServerTest : public ::testing::Test {
protected:
    devserver::GameServer server;
};

TEST_F(GameServerTest, RecordsAClientMessageAndSendsTheScriptedAnswers) {
    Bytes preLogin = devserver::makeMessage(0x0101, Bytes{1, 2, 3, 4, 0, 0, 0x80, 0x3F});
    Bytes answer = devserver::makeMessage(0x0102, Bytes(24, 0xAB));
    server.onMessage(0x0101, [&](GameConnection& c, const ReceivedMessage& m) {
        EXPECT_EQ(m.id, 0x0101);
        c.sendMessage(answer);
        // This copy goes out with the flag set. Below it is compared by id and body only, and
        // without cutting padding, so it must end exactly where its 24 body bytes end.
        c.sendMessage(answer, true);
    });
    server.start();
    // The port is known once the server has started. With 0 there would be nothing to connect to,
    // so the test stops here.
    ASSERT_NE(server.port(), 0);

    PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(preLogin)));

    auto got = server.waitForMessage(0x0101, 5s);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->message, preLogin);
    // The body starts 8 bytes in: this 16-byte message has 8 bytes of body.
    EXPECT_EQ(Bytes(got->body().begin(), got->body().end()), Bytes(preLogin.begin() + 8,
                                                                    preLogin.end()));
    // Connections are numbered from 0.
    EXPECT_EQ(got->connection, 0u);

    auto answers = readMessages(client, 2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(withoutPadding(answers[0]), answer);
    EXPECT_EQ(devserver::messageId(answers[1]), 0x0102);
    EXPECT_EQ(Bytes(answers[1].begin() + 8, answers[1].end()), Bytes(24, 0xAB));

    auto conn = server.waitForConnection(1s);
    ASSERT_TRUE(conn);
    // Waiting for the message above did not take it out of the connection's own record, so it
    // still counts here.
    EXPECT_EQ(conn->received().size(), 1u);
    EXPECT_TRUE(conn->errors().empty());
    EXPECT_FALSE(server.waitForMessage(0x0101, 50ms)) << "each message is returned once";
}

TEST_F(GameServerTest, ClientFramesInPiecesAreRecordedOnceEachInOrder) {
    server.start();
    PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes stream;
    for (std::uint8_t n = 0; n < 3; ++n) {
        // The second argument differs in each heartbeat, so a lost, doubled or swapped one would
        // fail the comparisons below.
        Bytes f = devserver::encodeClientFrame(devserver::makeHeartbeat(1, n));
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Three bytes at a time split even the start of a frame over several sends, and a piece may
    // hold the end of one frame and the start of the next. The last piece is whatever is left.
    for (std::size_t i = 0; i < stream.size(); i += 3) {
        std::size_t n = std::min<std::size_t>(3, stream.size() - i);
        ASSERT_TRUE(client.send(devserver::ByteView(stream).subspan(i, n)));
        // TCP keeps no boundaries between sends. The pause makes it likely that the server reads
        // the pieces one by one and not joined together.
        std::this_thread::sleep_for(1ms);
    }
    for (std::uint8_t n = 0; n < 3; ++n) {
        auto m = server.waitForMessage(devserver::kHeartbeatId, 5s);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->message, devserver::makeHeartbeat(1, n));
    }
    // The three waits took nothing out of this list, so a size of 3 also shows that no frame was
    // recorded twice.
    EXPECT_EQ(server.received().size(), 3u);
}

TEST_F(GameServerTest, ChunkedSendingReassemblesAtTheClient) {
    std::vector<Bytes> msgs = {devserver::makeMessage(0x0104, Bytes(40, 1)),
                               devserver::makeHeartbeat(1, 5),
                               devserver::makeMessage(0x0109, Bytes(28, 2))};
    Bytes stream;
    for (std::size_t i = 0; i < msgs.size(); ++i) {
        // Only the third frame is encoded with the flag set, so both kinds arrive in one stream.
        Bytes f = devserver::encodeServerFrame(msgs[i], i == 2);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Registered before the start, so that the very first connection already gets the stream.
    server.onConnect([&](GameConnection& c) { c.sendChunked(stream, 42, 5, 2ms); });
    server.start();
    PlainClient client(server.port());
    ASSERT_TRUE(client.connected());

    int reads = 0;
    auto got = readMessages(client, 3, &reads);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(withoutPadding(got[0]), msgs[0]);
    EXPECT_EQ(withoutPadding(got[1]), msgs[1]);
    // The flagged message is compared from byte 6 on, which leaves its length field out. It has no
    // padding to cut: with 28 bytes of body it must be exactly 36 bytes long.
    EXPECT_EQ(Bytes(got[2].begin() + 6, got[2].end()), Bytes(msgs[2].begin() + 6, msgs[2].end()));
    EXPECT_GT(reads, 1) << "the frames should arrive in pieces";
}

TEST_F(GameServerTest, HeartbeatsAreAnsweredWithoutAskingBack) {
    devserver::answerHeartbeats(server);
    server.start();
    PlainClient client(server.port());
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(devserver::makeHeartbeat(1, 0x7F))));
    auto got = readMessages(client, 1);
    ASSERT_EQ(got.size(), 1u);
    // The answer repeats 0x7F but has 0 as its first value, where the request had 1. A 1 would ask
    // the client for an answer in turn, and the two sides could go on answering each other.
    EXPECT_EQ(withoutPadding(got[0]), devserver::makeHeartbeat(0, 0x7F));
}

TEST_F(GameServerTest, MalformedClientFrameIsReportedAndClosesTheConnection) {
    server.start();
    PlainClient client(server.port());
    Bytes good = devserver::encodeClientFrame(devserver::makeHeartbeat(1, 1));
    Bytes bad = good;
    bad[5] = 0;  // not marked compressed
    // The good frame goes first, to show that a later bad one does not undo what was already
    // recorded.
    ASSERT_TRUE(client.send(good));
    ASSERT_TRUE(client.send(bad));
    Bytes rest;
    EXPECT_TRUE(client.readToClose(rest));
    auto conn = server.waitForConnection(1s);
    ASSERT_TRUE(conn);
    // The client seeing the end does not mean that the server has finished its side, so wait for
    // that before looking at the errors.
    EXPECT_TRUE(conn->waitClosed(1s));
    ASSERT_EQ(conn->errors().size(), 1u);
    EXPECT_NE(conn->errors()[0].find("malformed frame"), std::string::npos);
    EXPECT_EQ(conn->received().size(), 1u) << "the frame before the bad one counts";
}

TEST_F(GameServerTest, AThrowingHandlerIsReportedAndTheServerGoesOn) {
    server.onMessage(0x0101, [](GameConnection&, const ReceivedMessage&) {
        throw std::runtime_error("script failed");
    });
    devserver::answerHeartbeats(server);
    server.start();
    PlainClient client(server.port());
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(devserver::makeMessage(0x0101))));
    // Sent after the message whose handler throws, on the same connection: an answer to it shows
    // that the exception ended neither the connection nor the server.
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(devserver::makeHeartbeat(1, 3))));
    EXPECT_EQ(readMessages(client, 1).size(), 1u);
    auto conn = server.waitForConnection(1s);
    ASSERT_TRUE(conn);
    ASSERT_EQ(conn->errors().size(), 1u);
    EXPECT_NE(conn->errors()[0].find("script failed"), std::string::npos);
}

TEST_F(GameServerTest, CloseMidFrameDeliversPartOfAFrameThenEnds) {
    Bytes msg = devserver::makeMessage(0x0104, Bytes(50, 7));
    server.onConnect([&](GameConnection& c) { c.closeMidFrame(msg, false, 20); });
    server.start();
    PlainClient client(server.port());
    Bytes got;
    ASSERT_TRUE(client.readToClose(got));
    // 0 means an ordinary end of the stream; a reset would give ECONNRESET, as the abort test
    // below expects.
    EXPECT_EQ(client.closeError(), 0);
    Bytes frame = devserver::encodeServerFrame(msg);
    // The cut at 20 must lie inside the frame: a shorter frame would make this range run past its
    // end.
    EXPECT_EQ(got, Bytes(frame.begin(), frame.begin() + 20));
    auto r = devserver::decodeServerFrames(got);
    EXPECT_TRUE(r.messages.empty());
    // Nothing is consumed from an incomplete frame, so a reader can keep the bytes and decode
    // again when more have come.
    EXPECT_EQ(r.consumed, 0u);
}

TEST_F(GameServerTest, FaultFramesGoOutAsBuilt) {
    Bytes msg = devserver::makeMessage(0x0104, Bytes(30, 3));
    // One row pairs a sending call with the exact bytes the client must read. sendOversized is
    // given no size, so its row also fixes the one it must use, 0x7FFFFFF0.
    struct Case {
        const char* name;
        std::function<void(GameConnection&)> send;
        Bytes expect;
    };
    const Case cases[] = {
        {"corrupt compressed", [&](GameConnection& c) { c.sendCorruptCompressed(msg); },
         devserver::corruptCompressedFrame(msg)},
        {"oversized", [&](GameConnection& c) { c.sendOversized(msg); },
         devserver::oversizedFrame(msg, 0x7FFFFFF0)},
        {"raw", [&](GameConnection& c) { c.sendRaw(Bytes{1, 2, 3}); }, Bytes{1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server, as each needs its own connect handler. The fixture's
        // server is not started in this test.
        devserver::GameServer s;
        s.onConnect([&](GameConnection& conn) {
            c.send(conn);
            // Closing lets readToClose return, with the bytes of this one call and nothing after
            // them.
            conn.close();
        });
        s.start();
        PlainClient client(s.port());
        Bytes got;
        ASSERT_TRUE(client.readToClose(got));
        EXPECT_EQ(got, c.expect);
    }
}

TEST_F(GameServerTest, CloseAfterQueuedDataAndAbortWithReset) {
    Bytes msg = devserver::makeMessage(0x0104, Bytes(10, 1));
    server.start();
    PlainClient first(server.port());
    auto c1 = server.waitForConnection(1s);
    ASSERT_TRUE(c1);
    c1->sendMessage(msg);
    // Closing right after sending must not lose the message: it is still delivered whole, and then
    // the stream ends without an error.
    c1->close();
    Bytes got;
    ASSERT_TRUE(first.readToClose(got));
    EXPECT_EQ(got, devserver::encodeServerFrame(msg));
    EXPECT_EQ(first.closeError(), 0);
    EXPECT_TRUE(c1->waitClosed(1s));
    c1->sendMessage(msg);  // on a closed connection: nothing happens

    PlainClient second(server.port());
    // The first connection has already been handed out, so this wait gives the second client's.
    auto c2 = server.waitForConnection(1s);
    ASSERT_TRUE(c2);
    // Unlike close(), abort() ends the connection with a reset, which the client sees as
    // ECONNRESET.
    c2->abort();
    got.clear();
    ASSERT_TRUE(second.readToClose(got));
    EXPECT_EQ(second.closeError(), ECONNRESET);
}

TEST_F(GameServerTest, AcceptModesRefuseOrStall) {
    server.start();
    server.setAcceptMode(devserver::AcceptMode::CloseAtOnce);
    {
        PlainClient client(server.port());
        // The refusal comes after the connection is made: the client connects, then reads the end
        // of the stream without a single byte.
        ASSERT_TRUE(client.connected());
        Bytes got;
        EXPECT_TRUE(client.readToClose(got));
        EXPECT_TRUE(got.empty());
    }

    // A stalled server accepts, then neither reads nor answers.
    devserver::answerHeartbeats(server);
    // The heartbeat handler is in place, so the silence below comes from the accept mode and not
    // from a missing answer.
    server.setAcceptMode(devserver::AcceptMode::Ignore);
    PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(devserver::encodeClientFrame(devserver::makeHeartbeat(1, 1))));
    EXPECT_TRUE(client.readSome(200ms).empty());
    // Having read nothing could also mean a closed connection; this tells a stall from a close.
    EXPECT_FALSE(client.closed());
    EXPECT_FALSE(server.waitForMessage(devserver::kHeartbeatId, 100ms));
    // The connection closed at once and the ignored one both count.
    EXPECT_EQ(server.connections().size(), 2u);
}

TEST_F(GameServerTest, PausedReadingStallsTheClientUntilResumed) {
    server.start();
    PlainClient client(server.port());
    auto conn = server.waitForConnection(1s);
    ASSERT_TRUE(conn);
    conn->pauseReading();

    // The client's writes block once the socket buffers are full (bounded at 256 MiB).
    ::fcntl(client.fd(), F_SETFL, ::fcntl(client.fd(), F_GETFL) | O_NONBLOCK);
    Bytes frame = devserver::encodeClientFrame(devserver::makeMessage(0x0101, Bytes(1000, 0)));
    Bytes block;
    // Whole frames are added until the block has at least 1 MiB, so that filling the buffers takes
    // few calls.
    while (block.size() < (1u << 20)) {
        block.insert(block.end(), frame.begin(), frame.end());
    }
    std::size_t sent = 0;
    bool stalled = false;
    // The bound ends the loop if the server reads on in spite of the pause; stalled then stays
    // false and the test fails.
    while (sent < (256u << 20)) {
        // The socket is non-blocking, so a full buffer gives an error here and does not hang the
        // test. MSG_NOSIGNAL turns a write to a closed connection into an error too, where SIGPIPE
        // would end the process.
        ssize_t n = ::send(client.fd(), block.data(), block.size(), MSG_NOSIGNAL);
        if (n < 0) {
            // Only these two codes mean a full buffer. Any other error, such as a reset, leaves
            // stalled false.
            stalled = errno == EAGAIN || errno == EWOULDBLOCK;
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    EXPECT_TRUE(stalled);
    EXPECT_TRUE(conn->received().empty());

    conn->resumeReading();
    EXPECT_TRUE(server.waitForMessage(0x0101, 5s));
}

TEST_F(GameServerTest, AClientThatDoesNotReadIsDroppedOnceTheUnsentBytesWouldPassTheCap) {
    server.start();
    PlainClient client(server.port());
    auto conn = server.waitForConnection(1s);
    ASSERT_TRUE(conn);
    // 1 MiB at a time, far past the cap, while the client reads nothing.
    const Bytes block(1u << 20, 7);
    // The loop normally ends when the server drops the connection. Twice the cap is the limit if
    // it does not.
    for (std::size_t sent = 0; sent < 2 * GameConnection::kMaxUnsentBytes && conn->isOpen(); sent += block.size()) {
        conn->sendRaw(block);
    }
    EXPECT_TRUE(conn->waitClosed(5s));
    // Exactly one error, however many sends were made before the connection closed.
    ASSERT_EQ(conn->errors().size(), 1u);
    EXPECT_NE(conn->errors()[0].find("the client does not read"), std::string::npos) << conn->errors()[0];
}

TEST_F(GameServerTest, AFloodIsHeldBackByAClientThatReadsSlowlyAndCountsItsAnswers) {
    server.start();
    PlainClient client(server.port());
    auto conn = server.waitForConnection(1s);
    ASSERT_TRUE(conn);
    conn->flood(true);
    // While the client reads nothing, the flood fills the socket buffers and its own little
    // queue, and then waits for the client: no more than that is made.
    ASSERT_TRUE(conn->waitFloodHeld(0, 5s));
    // Kept for the last check, which needs the count from before the client read anything.
    const std::size_t held = conn->floodSent();
    // 64 MiB divided by 16 gives 4194304, and fewer heartbeats than that may have been made by
    // now.
    EXPECT_LT(held * 16, std::size_t{64} << 20);
    EXPECT_TRUE(conn->isOpen());

    // Reading lets it on; what is read are heartbeats that ask for an answer.
    const Bytes got = client.read(1u << 20);
    ASSERT_GE(got.size(), 1u << 20);
    // The read may end in the middle of a frame; decoding gives the whole ones before it.
    const auto frames = devserver::decodeServerFrames(got);
    ASSERT_FALSE(frames.messages.empty());
    EXPECT_EQ(devserver::messageId(frames.messages[0]), devserver::kHeartbeatId);
    EXPECT_EQ(frames.messages[0][8], 1);  // isneedACK
    EXPECT_TRUE(server.waitForMessage(0xFFFE, 0ms) == std::nullopt);
    // The client's answers are counted, not recorded.
    const Bytes answer = devserver::encodeClientFrame(devserver::makeHeartbeat(0, 1));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client.send(answer));
    ASSERT_TRUE(conn->waitFloodAnswers(3, 5s));
    EXPECT_EQ(conn->floodAnswers(), 3u);
    EXPECT_TRUE(conn->received().empty());
    // Reading made room, so the flood has gone on past the point where it was held.
    EXPECT_GT(conn->floodSent(), held);
}

TEST_F(GameServerTest, StoppedListeningRefusesUntilResumed) {
    server.start();
    std::uint16_t port = server.port();
    server.stopListening();
    PlainClient refused(port);
    EXPECT_FALSE(refused.connected());
    // Refused, not timed out: nothing listens on the port any more.
    EXPECT_EQ(refused.error(), ECONNREFUSED);

    server.resumeListening();
    // The port must stay the same, so that a client that knows only the old one can connect again.
    EXPECT_EQ(server.port(), port);
    PlainClient again(port);
    EXPECT_TRUE(again.connected());
    EXPECT_TRUE(server.waitForConnection(1s));
}

TEST_F(GameServerTest, ClosedPortRefuses) {
    devserver::ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    PlainClient client(closed.port());
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.error(), ECONNREFUSED);
}

TEST_F(GameServerTest, DropAllAndStopCloseEveryConnection) {
    server.start();
    PlainClient a(server.port()), b(server.port());
    // A client can be connected before the server has taken note of it. Waiting for both makes
    // sure that dropAll() finds two connections to close.
    ASSERT_TRUE(server.waitForConnection(1s));
    ASSERT_TRUE(server.waitForConnection(1s));
    server.dropAll();
    Bytes rest;
    EXPECT_TRUE(a.readToClose(rest));
    EXPECT_TRUE(b.readToClose(rest));

    // dropAll() closes the connections but not the listening port, so a new client still gets in.
    PlainClient c(server.port());
    auto conn = server.waitForConnection(1s);
    ASSERT_TRUE(conn);
    conn->sendChunked(Bytes(100000, 1), 1, 3, 1ms);  // still going when the server stops
    // Stopping runs on a thread of its own, so that the test can check that it ends within 10 s
    // despite the unfinished sending.
    auto stopped = std::async(std::launch::async, [&] { server.stop(); });
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(c.readToClose(rest));
    EXPECT_FALSE(conn->isOpen());
}

}  // namespace
