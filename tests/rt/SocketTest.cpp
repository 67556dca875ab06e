/*
 * Runs rt::Socket against a real TCP listener on loopback, while the time the socket sees is moved
 * on by a frame driver. The test and the server end share one thread: the fixture's wait loop
 * turns the driver and lets each listed peer accept, read and send, so nothing moves unless a test
 * waits or pumps by hand. Listeners write every event into one list, which tests compare as a
 * whole, so that a surplus or misplaced event fails as surely as a missing one. Limits come from
 * process-wide settings, which are put back after each test.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Events.h"
#include "rt/FrameDriver.h"
#include "rt/MainLoop.h"
#include "rt/Settings.h"
#include "rt/Socket.h"
#include "support/LogCapture.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Events = std::vector<std::string>;

// The server end on loopback, driven without threads: every call does only what the kernel can
// do at once (accept, send and receive are non-blocking).
class Peer {
public:
    explicit Peer(int backlog = 16) {
        // Non-blocking, so that accept4 in pump() returns at once when no client is waiting.
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listen_, backlog) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        // sin_port was left at 0, which lets the kernel pick a free port; getsockname tells which
        // one, in network byte order. Tests can therefore run side by side without agreeing on
        // ports.
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Peer() {
        closeConnection();
        if (listen_ >= 0) ::close(listen_);
    }
    // A copy would close the same descriptors a second time.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int port() const { return port_; }
    bool accepted() const { return fd_ >= 0; }

    // Accepts the waiting connection, reads what arrived and sends what the network takes.
    void pump() {
        // Holds one connection at a time. Further clients wait in the listen queue until
        // closeConnection() has set fd_ back to -1.
        if (fd_ < 0 && listen_ >= 0) {
            fd_ = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd_ >= 0 && sendBuffer_ > 0) {
                ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &sendBuffer_, sizeof sendBuffer_);
            }
        }
        if (fd_ < 0) return;
        uint8_t buf[65536];
        // Reads until the kernel has nothing more. A result of 0 is the orderly end of the stream;
        // a negative one means nothing is there now or the connection failed, and leaves eof
        // false.
        for (;;) {
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n > 0) {
                received.insert(received.end(), buf, buf + n);
            } else {
                if (n == 0) eof = true;
                break;
            }
        }
        // The kernel may take only part of the bytes. sent_ remembers how far it got, and the next
        // pump() goes on from there. MSG_NOSIGNAL keeps a send on a broken connection from ending
        // the test process with SIGPIPE.
        while (sent_ < pending_.size()) {
            ssize_t n = ::send(fd_, pending_.data() + sent_, pending_.size() - sent_, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent_ += static_cast<size_t>(n);
        }
    }
    // Queues bytes; pump() sends them.
    void send(const Bytes& bytes) { pending_.insert(pending_.end(), bytes.begin(), bytes.end()); }
    // True as well when nothing was queued. It means that the kernel has taken the bytes, not that
    // the client has read them.
    bool allSent() const { return sent_ == pending_.size(); }
    // A large send buffer lets the kernel hold several mebibytes for the client at once.
    void setSendBuffer(int bytes) { sendBuffer_ = bytes; }
    // The kernel may limit the size asked for, so a test that depends on it reads back what is in
    // effect. Gives 0 when there is no connection.
    int sendBufferInEffect() const {
        int v = 0;
        socklen_t len = sizeof v;
        if (fd_ < 0 || ::getsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &v, &len) != 0) return 0;
        return v;
    }
    // Ends the connection with a shutdown, or with a reset.
    void closeConnection(bool reset = false) {
        if (fd_ < 0) return;
        if (reset) {
            // Lingering for zero seconds makes close() throw away unsent data and send a reset in
            // place of the normal end.
            linger l{1, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        ::close(fd_);
        // Makes a second call do nothing, which the destructor relies on after a test has closed
        // the connection itself.
        fd_ = -1;
    }

    Bytes received;
    bool eof = false;

private:
    int listen_ = -1;
    int fd_ = -1;
    int port_ = 0;
    int sendBuffer_ = 0;
    Bytes pending_;
    size_t sent_ = 0;
};

// A loopback port nothing listens on.
int closedPort() {
    // The peer's destructor closes the listener on return, so a connect to this port is refused
    // for as long as no other program takes it.
    Peer p;
    return p.port();
}

// The same seed gives the same bytes in every run, so a failure can be repeated.
Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

class SocketTest : public ::testing::Test {
protected:
    // Turn numbers are recorded in the order of events, so comparing neighbours is enough. The
    // list is shared by all sockets made by makeSocket(), so two of them receiving in the same
    // turn would also fail here.
    void TearDown() override {
        // At most one "socketData" per socket per turn, in every test.
        for (size_t i = 1; i < dataTurns.size(); ++i) {
            EXPECT_NE(dataTurns[i], dataTurns[i - 1]) << "two socketData events in one turn";
        }
        rt::Settings::setCurrent(rt::Settings());
    }

    std::shared_ptr<rt::Socket> makeSocket() {
        auto s = std::make_shared<rt::Socket>();
        listen(*s);
        return s;
    }
    // The listeners hold a plain pointer to the fixture and write to its members, so a socket set
    // up here must not deliver events after the fixture is gone.
    void listen(rt::Socket& s) {
        for (auto type : {rt::Event::CONNECT, rt::Event::CLOSE, rt::Event::IO_ERROR,
                          rt::Event::SECURITY_ERROR}) {
            s.addEventListener(type, rt::fn([this](rt::Event& e) {
                std::string line = e.type();
                // Errors are logged with their number and text, as in "ioError 2031 Error #2031:
                // ...", so one string comparison covers type, code and message.
                if (auto* io = dynamic_cast<rt::IOErrorEvent*>(&e)) {
                    line += " " + std::to_string(io->errorID) + " " + io->text;
                }
                events.push_back(line);
                // The hook runs after the event is logged and still inside the dispatch, so a test
                // can write, close or reconnect from within a listener.
                if (onEvent) onEvent(e);
            }));
        }
        s.addEventListener(rt::ProgressEvent::SOCKET_DATA, rt::fn([this](rt::ProgressEvent& e) {
            events.push_back("socketData");
            dataTurns.push_back(rt::MainLoop::instance().turnCount());
            // bytesLoaded is the size of this arrival, not a running total.
            dataSizes.push_back(static_cast<size_t>(e.bytesLoaded));
            if (onEvent) onEvent(e);
        }));
    }

    // Turns (16 fake ms each, a real millisecond apart) until done, at most maxTurns.
    bool waitFor(const std::function<bool()>& done, int maxTurns = 1000) {
        return testsupport::waitFor(
            driver,
            [&] {
                // The peers move before each check, so the condition sees what they have just
                // accepted or received.
                for (Peer* p : peers) p->pump();
                return done();
            },
            maxTurns);
    }
    // The condition is never true, so all the turns are used up. Tests call this after the
    // expected events to show that no further one follows.
    void idle(int turns) {
        waitFor([] { return false; }, turns);
    }
    bool saw(const std::string& type) const {
        return std::find(events.begin(), events.end(), type) != events.end();
    }
    // Connects sock to the peer and waits until both ends are up.
    void connectTo(Peer& peer) {
        sock->connect("127.0.0.1", peer.port());
        ASSERT_TRUE(waitFor([&] { return sock->connected() && peer.accepted(); }));
    }
    // How many data events there are depends on how the bytes arrive, so they are dropped where
    // only the order of the state events matters.
    static Events dataless(const Events& e) {
        Events out;
        for (const auto& x : e)
            if (x != "socketData") out.push_back(x);
        return out;
    }

    testsupport::LogCapture log;
    testsupport::UncaughtCapture uncaught;
    rt::FrameDriver driver;
    Peer peer;
    // Only peers in this list are pumped by waitFor(); one that is not listed neither accepts nor
    // reads. The pointers are not owned, so a test that adds a local peer must not wait again once
    // that peer is gone.
    std::vector<Peer*> peers{&peer};
    Events events;
    std::vector<uint64_t> dataTurns;
    std::vector<size_t> dataSizes;
    std::function<void(rt::Event&)> onEvent;
    // Declared last, since makeSocket() runs here and the socket is destroyed first, before the
    // lists and the hook its listeners use.
    std::shared_ptr<rt::Socket> sock = makeSocket();
};

TEST_F(SocketTest, ConnectsLaterAndExchangesBytesBothWays) {
    EXPECT_EQ(sock->endian(), "bigEndian");
    EXPECT_EQ(sock->timeout(), rt::Socket::kDefaultTimeoutMs);
    sock->setEndian(rt::Endian::LITTLE);
    // The usual first step: write the opening request from the connect handler.
    onEvent = [&](rt::Event& e) {
        if (e.type() != rt::Event::CONNECT) return;
        // In little-endian order the int goes out as 04 03 02 01 and the short -2 as FE FF. The
        // text adds three bytes without a length in front and the last write one, which makes 4 +
        // 2 + 3 + 1 = 10 pending.
        sock->writeInt(0x01020304);
        sock->writeShort(-2);
        sock->writeUTFBytes("h\xC3\xA9");
        sock->writeByte(0x7f);
        EXPECT_EQ(sock->bytesPending(), 10u);
        sock->flush();
    };
    sock->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(events.empty()) << "nothing happens inside connect()";
    EXPECT_FALSE(sock->connected());

    ASSERT_TRUE(waitFor([&] { return peer.received.size() >= 10; }));
    EXPECT_EQ(events, Events{"connect"});
    EXPECT_TRUE(sock->connected());
    EXPECT_EQ(peer.received, (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 'h', 0xC3, 0xA9, 0x7F}));
    EXPECT_TRUE(waitFor([&] { return sock->bytesPending() == 0; }, 50)) << "sent later";

    // The reads below take this apart: four bytes give 0x12345678, FF is -1 as a signed byte, 80
    // 00 is 0x0080, and the last four give "abc", because the text ends at the zero byte although
    // all four are consumed.
    peer.send({0x78, 0x56, 0x34, 0x12, 0xFF, 0x80, 0x00, 'a', 'b', 'c', 0});
    ASSERT_TRUE(waitFor([&] { return sock->bytesAvailable() >= 11; }));
    EXPECT_EQ(sock->readUnsignedInt(), 0x12345678u);
    EXPECT_EQ(sock->readByte(), -1);
    EXPECT_EQ(sock->readShort(), 0x80);
    EXPECT_EQ(sock->readMultiByte(4, "utf-8"), "abc");
    EXPECT_EQ(sock->bytesAvailable(), 0u);
    EXPECT_THROW(sock->readByte(), rt::EOFError);

    // Bytes read earlier are gone; the next arrival reads on from where reading stopped.
    peer.send({0x00, 0x01});
    ASSERT_TRUE(waitFor([&] { return sock->bytesAvailable() >= 2; }));
    // The byte order applies to bytes that are already waiting: 00 01 now reads as 1, where
    // little-endian would give 256.
    sock->setEndian(rt::Endian::BIG);
    EXPECT_THROW(sock->readInt(), rt::EOFError);
    EXPECT_EQ(sock->bytesAvailable(), 2u) << "a failed read consumes nothing";
    EXPECT_EQ(sock->readUnsignedShort(), 1u);
    EXPECT_FALSE(saw("securityError"));
}

TEST_F(SocketTest, ChunksOfRandomSizesAreReassembledInOrder) {
    const Bytes data = randomBytes(300000, 7);
    rt::ByteArray got;
    onEvent = [&](rt::Event& e) {
        // Read a random part of what is there, as a frame reader waiting for a whole frame does.
        if (e.type() != rt::ProgressEvent::SOCKET_DATA) return;
        // Takes at least one byte and never more than there are: 1 waiting gives 1, 10 give 6.
        // What stays behind must come out before the next arrival.
        uint32_t n = sock->bytesAvailable() / 2 + 1;
        sock->readBytes(got, got.length(), n);
    };
    connectTo(peer);
    std::mt19937 rng(11);
    size_t at = 0;
    ASSERT_TRUE(waitFor([&] {
        // Each check queues zero to three chunks of 1 to 5000 bytes, the last one cut to what
        // remains, so some turns bring nothing and others several chunks together.
        for (int k = static_cast<int>(rng() % 4); k > 0 && at < data.size(); --k) {
            size_t n = std::min<size_t>(1 + rng() % 5000, data.size() - at);
            peer.send(Bytes(data.begin() + static_cast<std::ptrdiff_t>(at),
                            data.begin() + static_cast<std::ptrdiff_t>(at + n)));
            at += n;
        }
        // The handler leaves part of the data in the socket, so read and waiting bytes are added
        // up.
        return at == data.size() && got.length() + sock->bytesAvailable() == data.size();
    }, 3000));
    sock->readBytes(got, got.length());
    EXPECT_EQ(got.vector(), data);
    size_t total = 0;
    for (size_t n : dataSizes) total += n;
    // The sum would be too high if bytes left unread were counted again with the next arrival.
    EXPECT_EQ(total, data.size()) << "bytesLoaded counts each arrival";
    EXPECT_GT(dataSizes.size(), 2u);
}

TEST_F(SocketTest, ReadsAtMostOneMebibytePerTurn) {
    // Has to come before connectTo(), since pump() applies the size only at the moment it accepts.
    peer.setSendBuffer(4 << 20);
    connectTo(peer);
    // The 17 bytes over 3 MiB force a fourth read even when three turns each take the full cap.
    const Bytes data = randomBytes((3u << 20) + 17, 3);
    peer.send(data);
    ASSERT_TRUE(waitFor([&] { return sock->bytesAvailable() == data.size(); }, 3000));
    for (size_t n : dataSizes) EXPECT_LE(n, rt::Socket::kMaxReadPerTurn);
    EXPECT_GE(dataSizes.size(), 4u);
    // Whether the kernel grants so large a buffer depends on the machine, so the exact size of the
    // first read is checked only where it did.
    if (peer.sendBufferInEffect() >= (4 << 20)) {
        // The kernel held the whole burst, so the first turns read exactly the cap.
        EXPECT_EQ(dataSizes.front(), rt::Socket::kMaxReadPerTurn);
    }
    rt::ByteArray got;
    sock->readBytes(got);
    EXPECT_EQ(got.vector(), data);
}

TEST_F(SocketTest, UnreadBytesOverTheCapPauseReadingWithoutLoss) {
    rt::Settings::setCurrent(
        rt::Settings::loadFromText(R"({"socket": {"maxBufferedBytes": 100000}})"));
    connectTo(peer);
    const Bytes data = randomBytes(600000, 5);
    peer.send(data);
    // Nothing is read during these turns, so the unread bytes can only grow until the cap stops
    // them.
    idle(60);
    // Reading stops once the cap is reached; one read may overshoot it.
    EXPECT_GE(sock->bytesAvailable(), 100000u);
    // A read that starts at 99999 waiting bytes and adds 64 KiB ends at 165535, just inside this
    // bound of 165537.
    EXPECT_LT(sock->bytesAvailable(), 100000u + (64u << 10) + 1);
    rt::ByteArray got;
    // Each readBytes() empties the socket's buffer and so lets reading start again, until all
    // 600000 bytes are through.
    ASSERT_TRUE(waitFor([&] {
        sock->readBytes(got, got.length());
        return got.length() == data.size();
    }, 2000));
    EXPECT_EQ(got.vector(), data);
}

TEST_F(SocketTest, PeerCloseGivesCloseAndKeepsTheBytesReceivedBefore) {
    // Both rounds use the same socket, so the second one also shows that it can connect again
    // after a close.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "shutdown");
        events.clear();
        Peer server;
        peers = {&server};
        connectTo(server);
        // A reset may discard bytes still on their way, so only the round with the orderly end
        // sends data and checks it.
        if (!reset) server.send({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        ASSERT_TRUE(waitFor([&] { return server.allSent(); }));
        server.closeConnection(reset);
        ASSERT_TRUE(waitFor([&] { return saw("close"); }));
        idle(10);
        EXPECT_EQ(dataless(events), (Events{"connect", "close"}));
        EXPECT_FALSE(sock->connected());
        // The failed write must not disturb the received bytes, which are read further down.
        EXPECT_THROW(sock->writeByte(1), rt::IOError);
        if (!reset) {
            EXPECT_EQ(events[events.size() - 2], "socketData") << "the data comes before close";
            ASSERT_EQ(sock->bytesAvailable(), 10u);
            // In the default big-endian order the first four bytes give 0x01020304 and leave six
            // of the ten.
            EXPECT_EQ(sock->readInt(), 0x01020304);
            sock->close();  // the game closes on "close"; the bytes stay
            EXPECT_EQ(sock->bytesAvailable(), 6u);
            EXPECT_EQ(sock->readMultiByte(6, "iso-8859-1"), "\x05\x06\x07\x08\x09\x0A");
        }
    }
}

TEST_F(SocketTest, AFailedSendGivesIOErrorThenClose) {
    connectTo(peer);
    // No turn runs between this reset and the write, so the socket still counts as connected and
    // writeByte() does not throw. The failure shows up only when the bytes are sent.
    peer.closeConnection(true);
    // The reset reaches our end at once; the next send fails when it is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sock->writeByte(1);
    sock->flush();
    ASSERT_TRUE(waitFor([&] { return saw("close"); }));
    idle(10);
    // The exact list shows the order as well: one error first, then one close.
    EXPECT_EQ(events, (Events{"connect", "ioError 2031 Error #2031: Socket Error. URL: 127.0.0.1",
                              "close"}));
    EXPECT_FALSE(sock->connected());
    EXPECT_EQ(sock->bytesPending(), 0u);
}

TEST_F(SocketTest, APeerThatStopsReadingMakesTheSendPastTheCapFail) {
    rt::Settings::setCurrent(
        rt::Settings::loadFromText(R"({"socket": {"maxUnsentBytes": 1048576}})"));
    // Replaces the fixture's socket with one made after the cap was set.
    sock = makeSocket();
    connectTo(peer);
    // The connection is already accepted; from here on nobody calls pump() for it, so its receive
    // buffer fills up and stays full.
    peers.clear();  // the peer reads no more
    // Hides the fixture's member of the same name; the error checks at the end read this one.
    testsupport::LogCapture log;
    const Bytes chunk = randomBytes(64 << 10, 7);
    uint32_t most = 0;
    // Once the kernel's buffers are full, flushed bytes wait in the socket, up to the cap.
    for (int i = 0; i < 2000 && !saw("close"); ++i) {
        // Writing after the failure would throw, so the remaining part of that turn only moves the
        // driver on.
        if (sock->connected()) {
            sock->writeRaw(chunk);
            sock->flush();
            // Sampled right after each flush, when the backlog is at its largest for that turn. At
            // 64 KiB a chunk, sixteen chunks make up the cap.
            most = std::max(most, sock->bytesPending());
        }
        driver.turn(16);
    }
    ASSERT_TRUE(saw("close"));
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 1048576u);
    EXPECT_EQ(events, (Events{"connect", "ioError 2031 Error #2031: Socket Error. URL: 127.0.0.1",
                              "close"}));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.hasError("would pass the cap of 1048576"));
    EXPECT_FALSE(sock->connected());
    EXPECT_EQ(sock->bytesPending(), 0u);
}

TEST_F(SocketTest, OwnCloseIsSilentAndEndsEveryEventOfTheConnection) {
    // While connecting: the connect is cancelled and nothing arrives.
    sock->connect("127.0.0.1", peer.port());
    // Called before any turn has run, so the connect has had no chance to report its result.
    sock->close();
    idle(20);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sock->connected());

    // Established, with data and a peer close already under way.
    Peer second;
    // The first peer stays in the list, as the cancelled connect may have left a connection in its
    // queue.
    peers = {&peer, &second};
    connectTo(second);
    second.send({1, 2, 3});
    // Pumping by hand puts the three bytes and the end of the stream into the kernel without a
    // turn of the driver, so both are waiting, unseen by the socket, when it closes.
    second.pump();
    second.closeConnection();
    sock->close();
    idle(20);
    EXPECT_EQ(events, Events{"connect"});

    // From inside a listener: nothing of that connection follows.
    Peer third;
    peers.push_back(&third);
    events.clear();
    onEvent = [&](rt::Event& e) {
        if (e.type() == rt::ProgressEvent::SOCKET_DATA) sock->close();
    };
    connectTo(third);
    third.send({1});
    ASSERT_TRUE(waitFor([&] { return saw("socketData"); }));
    // Silence alone would not show that the connection is gone; the peer must see the end of the
    // stream.
    ASSERT_TRUE(waitFor([&] { return third.eof; })) << "the connection really ended";
    // Bytes sent to the closed connection must not bring up another event.
    third.send({2});
    third.pump();
    third.closeConnection();
    idle(20);
    EXPECT_EQ(events, (Events{"connect", "socketData"}));
}

TEST_F(SocketTest, FailedConnectsEndInOneIOError) {
    struct Case {
        const char* name;
        std::string host;
        int port;
        std::string url;
    };
    // Port 0 and port 70000 are no usable TCP ports. They have to fail in the same way as a
    // refused connect, by an event after connect() has returned.
    const Case cases[] = {
        {"refused", "127.0.0.1", closedPort(), "127.0.0.1"},
        {"port 0", "127.0.0.1", 0, "127.0.0.1"},
        {"port too big", "127.0.0.1", 70000, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        sock->connect(c.host, c.port);
        ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
        // Gives a second error, or a close, time to appear; a connect that never succeeded ends
        // with the error alone.
        idle(10);
        EXPECT_EQ(events, Events{"ioError 2031 Error #2031: Socket Error. URL: " + c.url});
        EXPECT_FALSE(sock->connected());
    }
    EXPECT_TRUE(uncaught.reports().empty());

    // A fresh socket has no last host; nobody listens, so the error is reported as uncaught.
    auto lone = std::make_shared<rt::Socket>();
    lone->connect("", peer.port());
    waitFor([&] { return !uncaught.reports().empty(); }, 20);
    EXPECT_EQ(uncaught.messages(), std::vector<std::string>{"Error #2031: Socket Error. URL: "});
}

TEST_F(SocketTest, ARetryFromTheErrorHandlerConnects) {
    onEvent = [&](rt::Event& e) {
        // Connects again while the error event is still being dispatched. The empty host stands
        // for the last one used, which the check of host() below confirms.
        if (e.type() == rt::Event::IO_ERROR) sock->connect("", peer.port());
    };
    sock->connect("127.0.0.1", closedPort());
    ASSERT_TRUE(waitFor([&] { return sock->connected(); }));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), "connect");
    EXPECT_EQ(sock->host(), "127.0.0.1");
    EXPECT_EQ(sock->port(), peer.port());
}

TEST_F(SocketTest, ConnectTimesOutOnTheFakeClock) {
    // A listener that never accepts and whose queue is full: the kernel drops further
    // handshakes, so the connect hangs.
    Peer full(0);
    int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(full.port()));
    ::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // A non-blocking connect is finished when the descriptor becomes writable. This waits in real
    // time, up to two seconds, because the fake clock has no effect on the kernel.
    pollfd pf{filler, POLLOUT, 0};
    ASSERT_EQ(::poll(&pf, 1, 2000), 1) << "the first connection fills the queue";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    sock->setTimeout(500);
    sock->connect("127.0.0.1", full.port());
    const int64_t start = rt::nowMs64();
    for (int i = 0; i < 4; ++i) driver.turn(100);
    EXPECT_TRUE(events.empty()) << "400 ms is not yet the timeout";
    ASSERT_TRUE(driver.runUntil([&] { return !events.empty(); }, 10, 100));
    // Measured on the clock the driver moves, so the result does not depend on how fast the
    // machine is.
    EXPECT_GE(rt::nowMs64() - start, 500);
    EXPECT_EQ(events, Events{"ioError 2031 Error #2031: Socket Error. URL: 127.0.0.1"});
    idle(10);
    EXPECT_EQ(events.size(), 1u);
    ::close(filler);
}

TEST_F(SocketTest, TimeoutsComeFromSettings) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"socket": {"connectTimeoutMs": 1234, "idleTimeoutMs": 1000}})"));
    // The fixture's socket was made before these settings, so a new one is needed to pick up the
    // time-outs.
    auto s = makeSocket();
    EXPECT_EQ(s->timeout(), 1234u);

    // A connection that receives nothing for the idle time is closed as lost.
    sock = s;
    connectTo(peer);
    for (int i = 0; i < 8; ++i) driver.turn(100);
    peer.send({1});
    ASSERT_TRUE(waitFor([&] { return sock->bytesAvailable() == 1; }, 50));
    // Another 800 ms bring the silence before and after the byte to about 1600 ms. Without a
    // restart at the byte, the limit of 1000 would have closed the connection by now.
    for (int i = 0; i < 8; ++i) driver.turn(100);
    EXPECT_FALSE(saw("close")) << "data restarts the idle time";
    ASSERT_TRUE(driver.runUntil([&] { return saw("close"); }, 5, 100));
    EXPECT_FALSE(sock->connected());
    // The byte that arrived before the close can still be read.
    EXPECT_EQ(sock->bytesAvailable(), 1u);
}

TEST_F(SocketTest, ConnectingAgainDropsTheOldConnectionSilently) {
    Peer second;
    peers = {&peer, &second};
    connectTo(peer);
    events.clear();
    // Only queued here. The waits below send these bytes when the socket has already left this
    // connection.
    peer.send({1, 2, 3});
    sock->connect("", second.port());  // the last host again
    EXPECT_FALSE(sock->connected());
    // peer.eof shows that the old connection was closed and not merely forgotten.
    ASSERT_TRUE(waitFor([&] { return sock->connected() && second.accepted() && peer.eof; }));
    peer.closeConnection();
    idle(10);
    EXPECT_EQ(events, Events{"connect"});
    EXPECT_EQ(sock->bytesAvailable(), 0u) << "nothing of the old connection arrives";

    // Twice while connecting: one connect.
    events.clear();
    Peer third;
    peers.push_back(&third);
    sock->connect("127.0.0.1", third.port());
    // Replaces a connect that has not finished yet; the first attempt must not report anything.
    sock->connect("127.0.0.1", third.port());
    ASSERT_TRUE(waitFor([&] { return sock->connected(); }));
    idle(10);
    EXPECT_EQ(events, Events{"connect"});
}

TEST_F(SocketTest, TheLayerKeepsAConnectingSocketUntilItsEnd) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "connected");
        events.clear();
        // Watches the socket without keeping it alive. Once the inner block ends, the test holds
        // no owner of its own.
        std::weak_ptr<rt::Socket> weak;
        {
            auto s = makeSocket();
            s->connect("127.0.0.1", refused ? closedPort() : peer.port());
            weak = s;
        }
        ASSERT_FALSE(weak.expired()) << "held while connecting";
        ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
        EXPECT_EQ(events, Events{refused ? "ioError 2031 Error #2031: Socket Error. URL: 127.0.0.1"
                                         : "connect"});
        EXPECT_TRUE(weak.expired()) << "let go after the terminal event";
    }
    // The established connection ended with its socket.
    ASSERT_TRUE(waitFor([&] { return peer.eof; }));
}

TEST_F(SocketTest, ResolvesHostNames) {
    sock->connect("localhost", peer.port());
    ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
    EXPECT_EQ(events, Events{"connect"});
}

TEST_F(SocketTest, WritingWhileNotConnectedThrows) {
    // Checks the int, the text and the flush in the state the socket is in, and that a refused
    // write leaves nothing pending.
    auto expectIOError = [&](const char* when) {
        SCOPED_TRACE(when);
        try {
            sock->writeInt(1);
            ADD_FAILURE() << "no error";
        } catch (const rt::IOError& e) {
            EXPECT_EQ(e.errorID(), 2002);
        }
        EXPECT_THROW(sock->flush(), rt::IOError);
        EXPECT_THROW(sock->writeUTFBytes("x"), rt::IOError);
        EXPECT_EQ(sock->bytesPending(), 0u);
    };
    expectIOError("never connected");
    sock->connect("127.0.0.1", peer.port());
    // No turn has run since connect(), so the socket is still connecting.
    expectIOError("connecting");
    ASSERT_TRUE(waitFor([&] { return sock->connected(); }));
    sock->writeInt(1);  // unsent writes are dropped by close
    sock->close();
    expectIOError("closed");
}

}  // namespace
