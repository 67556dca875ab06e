/*
 * Carries one client connection: incoming bytes are cut into messages, logged and handed to
 * handlers, and outgoing items are written one after another from a queue. Calls that change the
 * connection post a closure to the I/O thread, which owns the socket, the queue and the read
 * state. There enqueue feeds writeNext, and readMore feeds handleInput. Both paths end in closeNow
 * on an error, which also wakes waiting callers. Flags and counters that other threads read are
 * atomic, and the error list is guarded by the mutex.
 */
#include "devserver/GameConnection.h"

#include <algorithm>
#include <exception>
#include <random>
#include <string>

#include "devserver/GameConnectionImpl.h"

namespace devserver {

namespace {

GameConnection::Impl::Outgoing whole(Bytes data, bool closeAfter = false) {
    GameConnection::Impl::Outgoing o;
    o.data = std::move(data);
    o.closeAfter = closeAfter;
    return o;
}

}  // namespace

// pauseTimer_ takes its executor from socket_, not from the parameter already moved from, so
// socket_ must stay declared before it in the class. The context and the shared server state are
// held by reference and must outlive the connection.
GameConnection::Impl::Impl(asio::io_context& io, asio::ip::tcp::socket socket,
                           std::size_t index, GameServerShared& server)
    : index(index),
      io_(io),
      socket_(std::move(socket)),
      pauseTimer_(socket_.get_executor()),
      server_(server) {}

void GameConnection::Impl::start(bool read) {
    asio::error_code ec;
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);  // chunks go out as written
    readPaused_ = !read;
    readMore();
}

void GameConnection::Impl::post(std::function<void()> fn) {
    asio::post(socket_.get_executor(), std::move(fn));
}

void GameConnection::Impl::runAndWait(std::function<void()> fn) {
    // Waiting on the I/O thread would block the very thread that has to run fn, so fn runs
    // directly there.
    if (io_.get_executor().running_in_this_thread()) {
        fn();
        return;
    }
    // The promise is shared because the wait can time out: fn may then run after this call has
    // returned and must still find it alive.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    post([fn = std::move(fn), done] {
        fn();
        done->set_value();
    });
    finished.wait_for(std::chrono::seconds(5));
}

void GameConnection::Impl::enqueue(Outgoing item) {
    post([self = shared_from_this(), item = std::move(item)]() mutable {
        if (!self->open) {
            return;
        }
        // The inner min keeps the room left at 0 instead of wrapping when unsent_ is over the cap.
        // With 60 MiB waiting, an item of 4 MiB still fits, and one byte more drops the
        // connection.
        if (item.data.size() > kMaxUnsentBytes - std::min(kMaxUnsentBytes, self->unsent_)) {
            self->addError("the client does not read: " + std::to_string(self->unsent_) +
                           " bytes wait unsent, " + std::to_string(item.data.size()) +
                           " more would pass the cap; the connection is dropped");
            self->closeNow(false);
            return;
        }
        self->unsent_ += item.data.size();
        self->queue_.push_back(std::move(item));
        self->writeNext();
    });
}

void GameConnection::Impl::startFlood(bool readAnswers) {
    if (!open || flooding_) {
        return;
    }
    flooding_ = true;
    if (!readAnswers) {
        setReadPaused(true);
    }
    topUpFlood();
    writeNext();
}

void GameConnection::Impl::topUpFlood() {
    // A batch of 64 KiB of frames at a time.
    constexpr int kBatch = 4096;
    // A heartbeat is a 10-byte message framed in 16 bytes, so a batch is 65536 bytes. With nothing
    // waiting, four batches reach the limit of 262144; with 200000 bytes waiting, one batch brings
    // 265536 and the loop ends. The flood thus overshoots by less than a batch.
    while (flooding_ && open && unsent_ < kFloodUnsentBytes) {
        Outgoing o;
        o.flood = true;
        for (int i = 0; i < kBatch; ++i) {
            const Bytes frame = encodeServerFrame(makeHeartbeat(1, ++floodCheck_), false);
            o.data.insert(o.data.end(), frame.begin(), frame.end());
        }
        floodSent += kBatch;
        unsent_ += o.data.size();
        queue_.push_back(std::move(o));
    }
}

void GameConnection::Impl::closeNow(bool reset) {
    if (!open) {
        return;
    }
    asio::error_code ec;
    if (reset) {
        // Linger with a zero timeout makes close send a reset and discard unsent data.
        socket_.set_option(asio::socket_base::linger(true, 0), ec);
    } else {
        socket_.shutdown(asio::socket_base::shutdown_both, ec);
    }
    socket_.close(ec);
    pauseTimer_.cancel();
    queue_.clear();
    unsent_ = 0;
    {
        // open changes under the mutex although it is atomic: a waiter that has just tested it but
        // is not yet asleep would otherwise miss the notification.
        std::lock_guard lock(mutex);
        open = false;
    }
    closedSignal.notify_all();
    floodSignal.notify_all();
}

void GameConnection::Impl::setReadPaused(bool paused) {
    if (paused == readPaused_) {
        return;
    }
    readPaused_ = paused;
    if (!paused && open) {
        // Bytes received during the pause may already hold whole frames, which would otherwise
        // wait until the client sent more.
        handleInput();
        readMore();
    }
}

void GameConnection::Impl::addError(std::string text) {
    std::lock_guard lock(mutex);
    errors.push_back(std::move(text));
}

void GameConnection::Impl::readMore() {
    if (!open || reading_ || readPaused_) {
        return;
    }
    reading_ = true;
    socket_.async_read_some(
        asio::buffer(readBuffer_),
        [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
            self->reading_ = false;
            if (ec) {
                self->closeNow(false);  // the client closed, or the server is stopping
                return;
            }
            // A read under way when reading was paused still completes here; its bytes stay in
            // input_ until reading resumes.
            self->input_.insert(self->input_.end(), self->readBuffer_, self->readBuffer_ + n);
            if (!self->readPaused_) {
                self->handleInput();
                self->readMore();
            }
        });
}

void GameConnection::Impl::handleInput() {
    ClientFrames frames = decodeClientFrames(input_);
    // Taken out before the handlers run: one that pauses and resumes reading enters handleInput
    // again from inside the loop, which must not see these frames twice. The messages own their
    // bytes, so the erase leaves them intact.
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(frames.consumed));
    GameConnection handle(shared_from_this());
    for (auto& bytes : frames.messages) {
        if (flooding_ && messageId(bytes) == kHeartbeatId) {
            noteFlood(floodAnswers);
            continue;
        }
        ReceivedMessage m;
        m.connection = index;
        m.id = messageId(bytes);
        m.message = std::move(bytes);
        log.add(m);
        server_.log.add(m);
        // handlerFor returns a copy, so its lock is free while the handler runs, and the handler
        // may call onMessage.
        if (auto handler = server_.handlerFor(m.id)) {
            try {
                handler(handle, m);
            } catch (const std::exception& e) {
                addError(std::string("handler of a message threw: ") + e.what());
            }
        }
    }
    if (!frames.error.empty()) {
        addError("malformed frame: " + frames.error);
        closeNow(false);
    }
}

void GameConnection::Impl::writeNext() {
    // writing_ stays true during a write, a pause between chunks and a wait for the socket, so an
    // enqueue in the meantime only adds to the queue. offset_ and chunk_ refer to the front item.
    while (open && !writing_ && !queue_.empty()) {
        Outgoing& item = queue_.front();
        // An item is removed on the round after its last byte. An empty one, as close() queues,
        // comes here at once.
        if (offset_ == item.data.size()) {
            bool closeAfter = item.closeAfter;
            queue_.pop_front();
            offset_ = 0;
            chunk_ = 0;
            if (closeAfter) {
                closeNow(false);
            }
            continue;
        }
        if (item.flood) {
            if (!writeFloodNow(item)) return;
            continue;
        }
        std::size_t left = item.data.size() - offset_;
        bool chunked = !item.chunks.empty();
        std::size_t len = chunked ? std::min(item.chunks[chunk_ % item.chunks.size()], left) : left;
        writing_ = true;
        asio::async_write(
            socket_, asio::buffer(item.data.data() + offset_, len),
            [self = shared_from_this(), len, chunked](const asio::error_code& ec, std::size_t) {
                self->writing_ = false;
                if (ec) {
                    self->closeNow(false);
                    return;
                }
                // closeNow may have emptied the queue and zeroed unsent_ before this completion
                // ran; subtracting len then would wrap around.
                if (!self->open || self->queue_.empty()) {
                    return;
                }
                Outgoing& item = self->queue_.front();
                self->offset_ += len;
                self->unsent_ -= len;
                ++self->chunk_;
                // This may append to the queue, but push_back on a deque keeps references to its
                // elements valid, so item can still be used.
                self->topUpFlood();
                if (chunked && item.pause.count() > 0 && self->offset_ < item.data.size()) {
                    self->writing_ = true;
                    self->pauseTimer_.expires_after(item.pause);
                    self->pauseTimer_.async_wait([self](const asio::error_code& ec) {
                        self->writing_ = false;
                        if (!ec) {
                            self->writeNext();
                        }
                    });
                    return;
                }
                self->writeNext();
            });
    }
}

bool GameConnection::Impl::writeFloodNow(Outgoing& item) {
    asio::error_code ec;
    // In non-blocking mode write_some reports would_block when the socket is full, where it would
    // otherwise stall the I/O thread and the other connections.
    socket_.non_blocking(true, ec);
    std::size_t n = 0;
    if (!ec) n = socket_.write_some(asio::buffer(item.data.data() + offset_, item.data.size() - offset_), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
        if (unsent_ >= kFloodUnsentBytes) noteFlood(floodHolds);
        writing_ = true;
        socket_.async_wait(asio::socket_base::wait_write, [self = shared_from_this()](const asio::error_code& e) {
            self->writing_ = false;
            if (e) {
                self->closeNow(false);
                return;
            }
            self->writeNext();
        });
        return false;
    }
    if (ec) {
        closeNow(false);
        return false;
    }
    offset_ += n;
    unsent_ -= n;
    topUpFlood();
    return true;
}

void GameConnection::Impl::noteFlood(std::atomic<std::size_t>& counter) {
    {
        std::lock_guard lock(mutex);
        ++counter;
    }
    floodSignal.notify_all();
}

GameConnection::GameConnection(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::size_t GameConnection::index() const { return impl_->index; }

bool GameConnection::isOpen() const { return impl_->open; }

bool GameConnection::waitClosed(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->closedSignal.wait_for(lock, timeout, [&] { return !impl_->open; });
}

void GameConnection::sendMessage(ByteView message, bool compressed) {
    // The frame is built on the calling thread, so the exception for a message under 8 bytes
    // reaches the caller and nothing is queued.
    impl_->enqueue(whole(encodeServerFrame(message, compressed)));
}

void GameConnection::sendRaw(ByteView bytes) { impl_->enqueue(whole(Bytes(bytes.begin(), bytes.end()))); }

void GameConnection::sendChunked(ByteView bytes, std::uint32_t seed, std::size_t maxChunk,
                                 std::chrono::milliseconds pause) {
    Impl::Outgoing item = whole(Bytes(bytes.begin(), bytes.end()));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> size(1, std::max<std::size_t>(1, maxChunk));
    // Draws until the sizes cover the data. For 10 bytes, draws of 4 and 7 end the loop at 11, and
    // writeNext cuts the last chunk to the 6 bytes left.
    for (std::size_t total = 0; total < bytes.size();) {
        item.chunks.push_back(size(rng));
        total += item.chunks.back();
    }
    item.pause = pause;
    impl_->enqueue(std::move(item));
}

void GameConnection::closeMidFrame(ByteView message, bool compressed,
                                   std::optional<std::size_t> keep) {
    Bytes frame = encodeServerFrame(message, compressed);
    // At least the last byte is held back, whatever keep says: a 16-byte frame is cut to 8 by
    // default, and to 15 with keep at 100.
    std::size_t n = std::min(keep.value_or(frame.size() / 2), frame.size() - 1);
    frame.resize(n);
    impl_->enqueue(whole(std::move(frame), true));
}

void GameConnection::sendCorruptCompressed(ByteView message) {
    impl_->enqueue(whole(corruptCompressedFrame(message)));
}

void GameConnection::sendOversized(ByteView message, std::uint32_t claimedSize) {
    impl_->enqueue(whole(oversizedFrame(message, claimedSize)));
}

void GameConnection::pauseReading() {
    impl_->runAndWait([self = impl_] { self->setReadPaused(true); });
}

void GameConnection::resumeReading() {
    impl_->runAndWait([self = impl_] { self->setReadPaused(false); });
}

void GameConnection::flood(bool readAnswers) {
    impl_->post([self = impl_, readAnswers] { self->startFlood(readAnswers); });
}

std::size_t GameConnection::floodSent() const { return impl_->floodSent; }

std::size_t GameConnection::floodAnswers() const { return impl_->floodAnswers; }

std::size_t GameConnection::floodHolds() const { return impl_->floodHolds; }

bool GameConnection::waitFloodHeld(std::size_t holds, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    // The wait also ends when the connection closes, so the count is tested again to tell the two
    // apart. The comparison is strict: with holds at 3, only a fourth hold gives true.
    return impl_->floodSignal.wait_for(lock, timeout, [&] { return impl_->floodHolds > holds || !impl_->open; }) &&
           impl_->floodHolds > holds;
}

bool GameConnection::waitFloodAnswers(std::size_t answers, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->floodSignal.wait_for(lock, timeout,
                                       [&] { return impl_->floodAnswers >= answers || !impl_->open; }) &&
           impl_->floodAnswers >= answers;
}

void GameConnection::close() { impl_->enqueue(whole({}, true)); }

void GameConnection::abort() {
    // Posted directly and not queued as an item, so it does not wait for queue_ to drain.
    impl_->post([self = impl_] { self->closeNow(true); });
}

std::vector<ReceivedMessage> GameConnection::received() const { return impl_->log.all(); }

std::optional<ReceivedMessage> GameConnection::waitForMessage(std::uint16_t id,
                                                              std::chrono::milliseconds timeout) {
    return impl_->log.waitFor(id, timeout);
}

std::vector<std::string> GameConnection::errors() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->errors;
}

}  // namespace devserver
