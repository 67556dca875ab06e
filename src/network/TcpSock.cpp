#include "network/TcpSock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/ErrorEvent.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "rt/ProgressEvent.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"

namespace network {

const std::string TcpSock::SOCKET_ACTIVE = "socket_active";

namespace {

// Size, type and flag: what every frame begins with, and what a queued compressed message
// keeps of its frame.
constexpr size_t kFrameHead = 6;
// The compressed frame's head: the above and U, the inflated length.
constexpr size_t kCompressedHead = 10;

int32_t readLE32(const uint8_t* p) {
    const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

// Rounded up to a multiple of 8.
size_t padded(size_t n) { return (n + 7) & ~size_t{7}; }

}  // namespace

std::shared_ptr<TcpSock> TcpSock::getMe() {
    // Never destroyed: the connection must not be torn down during static destruction, after
    // the network service is gone.
    static auto* instance = new std::shared_ptr<TcpSock>(std::make_shared<TcpSock>());
    return *instance;
}

TcpSock::TcpSock() {
    // Registered here, so they run before the session layer's listeners of the same events.
    addEventListener(rt::Event::CONNECT, rt::fn(this, &TcpSock::onConnect));
    addEventListener(rt::Event::CLOSE, rt::fn(this, &TcpSock::onClose));
    addEventListener(rt::ProgressEvent::SOCKET_DATA, rt::fn(this, &TcpSock::onRecv));
    addEventListener(rt::Event::SECURITY_ERROR, rt::fn(this, &TcpSock::onSecurityError));
    addEventListener(rt::Event::IO_ERROR, rt::fn(this, &TcpSock::onIOError));
    pRecBuff.setByteOrder(rt::ByteOrder::LittleEndian);
    pUmcompressBuff.setByteOrder(rt::ByteOrder::LittleEndian);
    readSettings();
}

TcpSock::~TcpSock() {
    if (poller_ != 0) rt::MainLoop::instance().removePoller(poller_);
}

void TcpSock::readSettings() {
    const int v = rt::Settings::current().getInt("socket.maxFrameBytes", kDefaultMaxFrameBytes);
    // A frame's whole length must stay within what a byte array can hold.
    constexpr size_t kLimit = rt::ByteArray::kMaxLength - 64;
    maxFrameBytes_ = v < 1 ? size_t{kDefaultMaxFrameBytes} : std::min(static_cast<size_t>(v), kLimit);
    stallMs_ = std::max(0, rt::Settings::current().getInt("socket.stallTimeoutMs", 0));
    const int messages = rt::Settings::current().getInt("socket.maxQueuedMessages", kDefaultMaxQueuedMessages);
    maxQueuedMessages_ = static_cast<size_t>(messages < 1 ? kDefaultMaxQueuedMessages : messages);
    const int bytes = rt::Settings::current().getInt("socket.maxQueuedBytes", kDefaultMaxQueuedBytes);
    maxQueuedBytes_ = static_cast<size_t>(bytes < 1 ? kDefaultMaxQueuedBytes : bytes);
    // While the queue is full, about as many bytes again wait unread in the platform socket.
    setMaxBufferedBytes(maxQueuedBytes_);
}

void TcpSock::ConnectServer(const std::string& sthost, int nport) {
    readSettings();
    if (!sthost.empty()) {
        m_stHost = sthost;
        m_nPort = nport;
    }
    resetReceive();
    if (connectCapture_) {
        connectCapture_(m_stHost, m_nPort);
        return;
    }
    connect(m_stHost, m_nPort);
    rt::trace("socket connect:" + m_stHost + ":" + std::to_string(m_nPort));
}

bool TcpSock::Send(const std::shared_ptr<rt::ByteArray>& buff) {
    if (!buff || buff->empty()) return false;
    if (capture_) {
        capture_(buff->bytes());
        return true;
    }
    if (!connected()) return false;
    writeRaw(buff->bytes());
    flush();
    return true;
}

void TcpSock::close() {
    resetReceive();
    if (connected()) rt::Socket::close();
}

void TcpSock::resetReceive() {
    ++receiveEpoch_;
    pRecBuff.clear();
    recLen_ = 0;
    pUmcompressBuff.clear();
    stopPartialWatch();
    // Whole messages already queued stay for the pump (the server's last words before a close
    // among them); the queue's bound keeps them small. The wait for room belonged to the ended
    // connection.
    setHolding(false);
}

void TcpSock::watchPartialFrame(bool newFrame) {
    if (stallMs_ <= 0 || (watchingPartial_ && !newFrame)) return;
    watchingPartial_ = true;
    partialSince_ = rt::nowMs64();
    // A timeout still running from an earlier wait serves this one too (see
    // onPartialFrameStalled): most arrivals end inside a frame, and scheduling a timeout for
    // each would cost more than cutting their frames.
    if (stallTimer_ == 0) {
        stallTimer_ = rt::setTimeout(rt::fn(this, &TcpSock::onPartialFrameStalled),
                                     static_cast<double>(stallMs_));
    }
}

void TcpSock::stopPartialWatch() {
    watchingPartial_ = false;
    if (stallTimer_ == 0) return;
    rt::clearTimeout(stallTimer_);
    stallTimer_ = 0;
}

void TcpSock::onPartialFrameStalled() {
    stallTimer_ = 0;
    if (!watchingPartial_ || recLen_ == 0) return;
    const int64_t waited = rt::nowMs64() - partialSince_;
    if (waited < stallMs_) {
        // The wait began after this timeout was scheduled: it ends stallMs_ after its start.
        stallTimer_ = rt::setTimeout(rt::fn(this, &TcpSock::onPartialFrameStalled),
                                     static_cast<double>(stallMs_ - waited));
        return;
    }
    protocolError("a partial frame of " + std::to_string(recLen_) + " bytes waited " +
                  std::to_string(stallMs_) + " ms for the rest");
}

// ---- the message pool and queue ----

size_t TcpSock::queuedBytes() {
    if (m_MsgList.size() != countedMessages_) {
        countedBytes_ = 0;
        for (const auto& m : m_MsgList) countedBytes_ += m ? m->length() : 0;
        countedMessages_ = m_MsgList.size();
    }
    return countedBytes_;
}

bool TcpSock::queueFull() {
    return m_MsgList.size() >= maxQueuedMessages_ || queuedBytes() >= maxQueuedBytes_;
}

void TcpSock::setHolding(bool full) {
    if (full == holding_) return;
    holding_ = full;
    if (!full) {
        if (queueTimer_ != 0) rt::clearTimeout(queueTimer_);
        queueTimer_ = 0;
        return;
    }
    if (poller_ == 0) {
        // Every turn, after the platform socket's delivery: room in the queue lets the held
        // bytes in.
        poller_ = rt::MainLoop::instance().addPoller("game socket queue", [self = weak_from_this()] {
            const std::shared_ptr<rt::Object> o = self.lock();
            auto* sock = static_cast<TcpSock*>(o.get());
            if (sock && sock->holding_ && !sock->queueFull()) sock->readOn();
        });
    }
    if (stallMs_ > 0) {
        queueTimer_ = rt::setTimeout(rt::fn(this, &TcpSock::onQueueStalled), static_cast<double>(stallMs_));
    }
}

void TcpSock::onQueueStalled() {
    queueTimer_ = 0;
    if (!holding_) return;
    protocolError("the queue of received messages stayed full for " + std::to_string(stallMs_) +
                  " ms: the server sends faster than the client handles");
}

std::shared_ptr<rt::ByteArray> TcpSock::getBuff() {
    std::shared_ptr<rt::ByteArray> b = takeBuff();
    b->setLength(0);
    b->setPosition(0);
    return b;
}

std::shared_ptr<rt::ByteArray> TcpSock::takeBuff() {
    if (MessageBuff.empty()) return std::make_shared<rt::ByteArray>();
    std::shared_ptr<rt::ByteArray> b = std::move(MessageBuff.front());
    MessageBuff.pop_front();
    return b;
}

void TcpSock::putBuff(std::shared_ptr<rt::ByteArray> bytearray) {
    if (bytearray) MessageBuff.push_back(std::move(bytearray));
}

void TcpSock::ClearBuff() {
    while (!m_MsgList.empty()) {
        std::shared_ptr<rt::ByteArray> m = std::move(m_MsgList.front());
        m_MsgList.pop_front();
        if (m) m->clear();
    }
}

void TcpSock::startOver() {
    close();
    ClearBuff();
    MessageBuff.clear();
    countedMessages_ = 0;
    countedBytes_ = 0;
    m_stHost.clear();
    m_nPort = 0;
    m_nReconnectCount = 0;
    boprocess = true;
    capture_ = {};
    connectCapture_ = {};
}

std::string TcpSock::filterIp(std::string_view sIp) {
    const size_t firstDot = sIp.find('.');
    for (size_t from = 0;;) {
        const size_t dot = sIp.find('.', from);
        const std::string_view part = sIp.substr(from, dot == std::string_view::npos ? dot : dot - from);
        const double d = rt::stringToNumber(part);
        if (!std::isfinite(d) || d != std::trunc(d) || rt::numberToString(d) != part) {
            return std::string(sIp.substr(0, firstDot));
        }
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    return std::string(sIp);
}

// ---- socket events ----

void TcpSock::listenerAdded(std::string_view type) {
    if (type == SOCKET_ACTIVE) activeHeard_ = true;
}

void TcpSock::dispatchActive() {
    // Only the socket's own listeners hear the event (it does not bubble and the socket has no
    // parent), and every one of them is registered through listenerAdded.
    if (!activeHeard_) return;
    // One event serves every message while no listener keeps it (the socket holds it twice:
    // itself and its value); one kept stays as it is. cutFrames holds the socket.
    if (activeEvent_ && activeEvent_.use_count() == 2) {
        activeEvent_->rearm();
    } else {
        activeEvent_ = std::make_shared<rt::Event>(SOCKET_ACTIVE);
        activeArg_ = rt::Value(activeEvent_);
    }
    dispatchKept(activeEvent_, activeArg_);
}

void TcpSock::onConnect(rt::Event&) { m_nReconnectCount = 0; }

void TcpSock::onClose(rt::Event&) { close(); }

void TcpSock::onRecv(rt::Event&) { readOn(); }

void TcpSock::readOn() {
    const uint64_t epoch = receiveEpoch_;
    // What waited first: the platform socket is read only once no whole frame is left here.
    cutFrames();
    if (receiveEpoch_ != epoch || queueFull()) return;
    const uint32_t n = bytesAvailable();
    if (n == 0) return;
    readRaw(receiveRoom(n), n);
    recLen_ += n;
    cutFrames();
}

void TcpSock::onSecurityError(rt::Event& e) {
    const auto* err = dynamic_cast<const rt::ErrorEvent*>(&e);
    rt::trace("socket onSecurityError", err ? err->text : e.toString());
    ++m_nReconnectCount;
}

void TcpSock::onIOError(rt::Event& e) {
    const auto* err = dynamic_cast<const rt::ErrorEvent*>(&e);
    rt::trace("socket onIOError:" + std::to_string(err ? err->errorID : 0) + ":" + e.type());
}

// ---- receiving ----

void TcpSock::receive(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    std::memcpy(receiveRoom(bytes.size()), bytes.data(), bytes.size());
    recLen_ += bytes.size();
    cutFrames();
}

uint8_t* TcpSock::receiveRoom(size_t n) {
    const size_t need = recLen_ + n;
    if (need > pRecBuff.size()) {
        // Doubling keeps the clearing of new room to about once per byte ever held at once.
        const size_t grown = std::max(need, std::min(pRecBuff.size() * 2, rt::ByteArray::kMaxLength));
        pRecBuff.setLength(static_cast<uint32_t>(std::min(grown, size_t{UINT32_MAX})));
        // Past the array's largest length setLength has thrown.
    }
    return pRecBuff.data() + recLen_;
}

void TcpSock::cutFrames() {
    // A listener that feeds bytes during the cut: the cut in progress takes them too.
    if (cutting_) return;
    // A listener may let go of the socket's last owner: the cut ends first.
    const std::shared_ptr<rt::Object> hold = strongRef();
    cutting_ = true;
    const uint64_t epoch = receiveEpoch_;
    // The first exception of a SOCKET_ACTIVE listener; it reaches the caller once every whole
    // frame of the arrival has been cut, so no frame waits for the next arrival.
    std::exception_ptr failure;
    auto finish = [&] {
        cutting_ = false;
        if (receiveEpoch_ == epoch) setHolding(queueFull());
        if (failure) std::rethrow_exception(failure);
    };

    size_t start = 0;  // where the next frame begins in pRecBuff
    for (;;) {
        // A full queue holds the rest back, whole frames included.
        if (queueFull()) break;
        const size_t avail = recLen_ - start;
        if (avail < kFrameHead) break;
        const uint8_t* head = pRecBuff.data() + start;
        const int32_t size = readLE32(head);
        const bool compressed = head[5] != 0;
        if (size < 1 || static_cast<size_t>(size) > maxFrameBytes_) {
            protocolError("frame size " + std::to_string(size) + " outside 1.." +
                          std::to_string(maxFrameBytes_));
            return finish();
        }
        const size_t length =
            padded(static_cast<size_t>(size) + (compressed ? kCompressedHead : kFrameHead));
        if (avail < length) break;

        // Every byte of a queued message is written below, so the array's old bytes stay.
        std::shared_ptr<rt::ByteArray> msg = takeBuff();
        bool queue = true;
        if (compressed) {
            const int32_t stated = readLE32(head + kFrameHead);
            if (stated > 0 && static_cast<size_t>(stated) > maxFrameBytes_) {
                putBuff(std::move(msg));
                protocolError("inflated length " + std::to_string(stated) + " above " +
                              std::to_string(maxFrameBytes_));
                return finish();
            }
            // A negative U matches no inflated length: the message is dropped.
            const size_t expected = stated < 0 ? 0 : static_cast<size_t>(stated);
            const ZlibInflater::Result r =
                inflater_.inflate(head + kCompressedHead, static_cast<size_t>(size), *msg,
                                  kFrameHead, expected, maxFrameBytes_, pUmcompressBuff);
            if (r.status == ZlibInflater::Status::Broken ||
                r.status == ZlibInflater::Status::TooLarge) {
                putBuff(std::move(msg));
                protocolError(r.status == ZlibInflater::Status::Broken
                                  ? std::string("zlib data that does not inflate")
                                  : "zlib data inflating past " + std::to_string(maxFrameBytes_));
                return finish();
            }
            queue = r.status == ZlibInflater::Status::Exact && stated >= 0;
            // The inflated bytes follow the frame's head.
            if (queue) std::memcpy(msg->data(), head, kFrameHead);
        } else {
            msg->setLength(static_cast<uint32_t>(length));
            std::memcpy(msg->data(), head, length);
        }
        start += length;

        if (!queue) {
            putBuff(std::move(msg));
            continue;
        }
        msg->setPosition(0);
        const bool counted = countedMessages_ == m_MsgList.size();
        const size_t bytes = msg->length();
        m_MsgList.push_back(std::move(msg));
        if (counted) {
            ++countedMessages_;
            countedBytes_ += bytes;
        }
        if (activeHeard_) {
            try {
                dispatchActive();
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        // A listener closed or reconnected: the rest of the arrival is gone with the old
        // connection.
        if (receiveEpoch_ != epoch) return finish();
    }

    // Keep the incomplete frame, moved to the front in place.
    const size_t rest = recLen_ - start;
    if (rest == 0) {
        recLen_ = 0;
        watchingPartial_ = false;
    } else {
        if (start > 0) {
            std::memmove(pRecBuff.data(), pRecBuff.data() + start, rest);
            recLen_ = rest;
        }
        if (queueFull()) {
            // The rest waits for room in the queue, not for the server.
            watchingPartial_ = false;
        } else {
            // A frame was cut from the front: what is left is the start of the next one.
            watchPartialFrame(start > 0);
        }
    }
    finish();
}

void TcpSock::protocolError(const std::string& what) {
    rt::logError("socket: protocol error (" + what + "); closing the connection");
    close();
    dispatchGuarded(std::make_shared<rt::Event>(rt::Event::CLOSE));
}

}  // namespace network
