// network::TcpSock: the client's one connection to the game server, the platform's TCP socket
// extended with the game's framing.
//
// Sending: Send writes one finished frame (network::Struct::send builds it) and the zlib stream
// that every send compresses with. Tests and tools can capture what Send would write
// (captureSends); the capture takes every frame Send accepts, connected or not, and nothing
// reaches the network meanwhile. Connecting can be captured the same way (captureConnects).
//
// Receiving: every arrival of bytes is cut into frames at once. Each frame occupies a multiple
// of 8 bytes (0 to 7 zero bytes of padding after its content). Its 6-byte head holds a signed
// LE32 size, a type byte and a flag byte:
//   flag 0      plain: `size` message bytes follow the head; the queued message is the whole
//               frame, padding included;
//   flag not 0  compressed: an LE32 U, then `size` bytes of zlib data; the queued message is
//               the frame's first 6 bytes followed by the U inflated bytes.
// A message that inflates cleanly to a length other than U is dropped and the stream goes on.
// Every whole message is appended to m_MsgList and SOCKET_ACTIVE is dispatched at once, so its
// listeners see that message as the last element.
//
// A frame that breaks the format is a protocol error: a size below 1, a size or U above
// "socket.maxFrameBytes" (settings, 16 MiB by default), zlib data that does not inflate (or
// inflates to more than that cap), or a partial frame still waiting for its rest
// "socket.stallTimeoutMs" after its first bytes came (settings; 0, the default, waits for
// ever). The error is logged, the connection closed, and a "close" event is dispatched on the
// socket, as when the server closes it. Nothing is allocated from a size that was not checked.
//
// The queue is bounded: while it holds "socket.maxQueuedMessages" messages (4096) or
// "socket.maxQueuedBytes" bytes of messages (4 MiB) or more, nothing more is cut or read. The
// received bytes wait in the platform socket, which reads at most about as many bytes again from
// the network (TCP then holds the server back), and cutting goes on in the I/O phase of the first
// turn that finds room in the queue. A queue that stays full for "socket.stallTimeoutMs" (a
// server sending faster than the client handles) is a protocol error as well.
//
// Whenever a connection starts (ConnectServer) or ends (close(), or the "close" event), the
// received bytes not yet cut into messages and the messages still queued are dropped, so
// nothing of one connection leaks into the next or stays held after the end. ClearBuff empties
// the queue too.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "network/ZlibDeflater.h"
#include "network/ZlibInflater.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/Socket.h"

namespace network {

class TcpSock : public rt::Socket {
public:
    // The event raised whenever a whole received message has been queued.
    static const std::string SOCKET_ACTIVE;
    // The default of "socket.maxFrameBytes": the largest frame data or inflated message.
    static constexpr int kDefaultMaxFrameBytes = 16 << 20;
    // The defaults of "socket.maxQueuedMessages" and "socket.maxQueuedBytes": the queue's bound.
    static constexpr int kDefaultMaxQueuedMessages = 4096;
    static constexpr int kDefaultMaxQueuedBytes = 4 << 20;

    // The single instance, made on the first call.
    static std::shared_ptr<TcpSock> getMe();

    // Use getMe(); a second instance is for tests and tools only. Registers the socket's own
    // handlers of "connect", "close", "socketData", "securityError" and "ioError" before any
    // other listener can be added.
    TcpSock();
    ~TcpSock() override;

    // Connects to sthost:nport and stores both; with an empty host, connects to the stored host
    // and port again. The result comes as "connect" or "ioError". Drops the received bytes not
    // yet cut into messages first.
    void ConnectServer(const std::string& sthost = "", int nport = 8001);

    // Writes all of buff and flushes it when the socket is connected (or captured) and buff is
    // not empty, and answers true; otherwise answers false and sends nothing.
    bool Send(const std::shared_ptr<rt::ByteArray>& buff);

    // Closes the platform socket when it is connected (silently: no "close" event) and drops
    // the received bytes not yet cut into messages and the queued messages.
    void close();

    // The oldest array of the pool, or a new one when the pool is empty; its length is 0.
    std::shared_ptr<rt::ByteArray> getBuff();
    // Returns an array to the pool (no size limit).
    void putBuff(std::shared_ptr<rt::ByteArray> bytearray);
    // Takes every message out of m_MsgList, oldest first, and empties it; they are not pooled.
    void ClearBuff();
    // As a new process finds the socket: closed, nothing queued or pooled, no server chosen,
    // no reconnect counted and nothing captured (test programs, between cases).
    void startOver();

    // sIp when every "."-separated part is a whole number in canonical decimal form, otherwise
    // its first part.
    static std::string filterIp(std::string_view sIp);

    // The address of the last ConnectServer.
    const std::string& host() const { return m_stHost; }
    int port() const { return m_nPort; }

    // Cuts bytes that arrived into frames, exactly as for data read from the network (the
    // data handler reads the socket and passes its bytes here).
    void receive(std::span<const uint8_t> bytes);

    // Received bytes not yet cut into messages: an incomplete frame, and whole frames held back
    // while the queue is full.
    size_t bufferedBytes() const { return recLen_; }
    // Whether the queue is at its bound, so that nothing more is cut or read.
    bool queueFull();
    // Whether the queue was found full when bytes were last cut or read and has not been found
    // with room since.
    bool holding() const { return holding_; }
    // How long an incomplete frame may wait for its rest (0: for ever), from the settings.
    int64_t stallTimeoutMs() const { return stallMs_; }
    // Spare arrays in the pool.
    size_t pooledBuffers() const { return MessageBuff.size(); }

    // The compressor of outgoing messages.
    ZlibDeflater& deflater() { return deflater_; }

    using Capture = std::function<void(std::span<const uint8_t> frame)>;
    // Every frame Send accepts goes to `capture` instead of the network; an empty function
    // ends the capture.
    void captureSends(Capture capture) { capture_ = std::move(capture); }
    using ConnectCapture = std::function<void(const std::string& host, int port)>;
    // Every ConnectServer tells `capture` the address instead of connecting (for tools and
    // fuzzers that must never reach the network); an empty function ends the capture.
    void captureConnects(ConnectCapture capture) { connectCapture_ = std::move(capture); }

    // Whole received messages, oldest first, each at read position 0. The message pump takes
    // the oldest; a SOCKET_ACTIVE listener may take the newest.
    std::deque<std::shared_ptr<rt::ByteArray>> m_MsgList;
    // Security errors since the last successful connect.
    int m_nReconnectCount = 0;
    // A flag kept for the game; the socket does not consult it.
    bool boprocess = true;

private:
    void onConnect(rt::Event& e);
    void onClose(rt::Event& e);
    void onRecv(rt::Event& e);
    void onSecurityError(rt::Event& e);
    void onIOError(rt::Event& e);
    // Dispatches SOCKET_ACTIVE for the message just queued (nothing while nobody ever listened).
    void dispatchActive();
    void listenerAdded(std::string_view type) override;

    // Room for n more received bytes after the ones held, at the returned address; the caller
    // writes them and adds n to recLen_.
    uint8_t* receiveRoom(size_t n);
    // Cuts the whole frames from the front of pRecBuff, while the queue has room, and moves the
    // rest to its front.
    void cutFrames();
    // While the queue has room: cuts what pRecBuff holds and reads and cuts what the platform
    // socket holds. Then notes whether the queue holds the rest back.
    void readOn();
    // The queue is full (the rest waits) or has room again; starts or ends the wait.
    void setHolding(bool full);
    void onQueueStalled();
    // The bytes of the queued messages, counted again when the queue changed behind our back.
    size_t queuedBytes();
    // Logs the fault, drops the buffered bytes, closes and dispatches "close".
    void protocolError(const std::string& what);
    // Drops the received bytes not yet cut into messages.
    void resetReceive();
    void readSettings();
    // The oldest array of the pool as it was put back, or a new one.
    std::shared_ptr<rt::ByteArray> takeBuff();
    // The wait for the rest of the incomplete frame in pRecBuff: started when one begins,
    // stopped when none is left; its end is a protocol error. Between arrivals the wait only
    // ends (watchingPartial_); stopPartialWatch also cancels its timeout.
    void watchPartialFrame(bool newFrame);
    void stopPartialWatch();
    void onPartialFrameStalled();

    std::string m_stHost;
    int m_nPort = 0;
    // Received bytes not yet cut into frames, the first recLen_ of it; an incomplete frame
    // starts at index 0. Its length is the room it has: bytes past recLen_ mean nothing, so
    // that reading into it never clears the room first.
    rt::ByteArray pRecBuff;
    size_t recLen_ = 0;
    // Scratch for output of an inflate beyond the stated length; empty between frames.
    rt::ByteArray pUmcompressBuff;
    // Spare message arrays, reused oldest first.
    std::deque<std::shared_ptr<rt::ByteArray>> MessageBuff;

    size_t maxFrameBytes_ = kDefaultMaxFrameBytes;
    size_t maxQueuedMessages_ = kDefaultMaxQueuedMessages;
    size_t maxQueuedBytes_ = kDefaultMaxQueuedBytes;
    int64_t stallMs_ = 0;
    uint32_t stallTimer_ = 0;  // the timeout of the partial-frame wait, 0 when none runs
    bool watchingPartial_ = false;  // a partial frame waits, since partialSince_ (nowMs64)
    int64_t partialSince_ = 0;
    // The queue as last counted: its length and the bytes of its messages.
    size_t countedMessages_ = 0;
    size_t countedBytes_ = 0;
    bool holding_ = false;
    uint32_t queueTimer_ = 0;  // the timeout of a full queue's wait, 0 when none runs
    int poller_ = 0;           // looks for room in the queue while holding, 0 before the first hold
    // Counts resetReceive calls: a listener that closes or reconnects ends the cut in progress.
    uint64_t receiveEpoch_ = 0;
    bool cutting_ = false;
    // The SOCKET_ACTIVE event and its value, sent again for the next message once its
    // listeners let go of it.
    std::shared_ptr<rt::Event> activeEvent_;
    rt::Value activeArg_;
    bool activeHeard_ = false;  // a SOCKET_ACTIVE listener was ever added

    ZlibDeflater deflater_;
    ZlibInflater inflater_;
    Capture capture_;
    ConnectCapture connectCapture_;
};

}  // namespace network
