/*
 * Puts a pipe in place of a descriptor and has a thread pass on what is written there to a sink,
 * in chunks that avoid splitting a UTF-8 character. A second pipe wakes the thread when stop() is
 * called. If setup fails, the constructor returns with running false and stop() does nothing. The
 * sink runs on the reader thread, which stop() joins, so it must not call stop() itself.
 */
#include "rt/ErrorOutputCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "rt/Log.h"

namespace rt {

struct ErrorOutputCapture::State {
    int fd = -1;        // the captured descriptor
    int saved = -1;     // its original, kept open while capturing
    int readEnd = -1;
    int stopRead = -1;  // the reader's wake-up pipe
    int stopWrite = -1;
    Sink sink;
    std::thread reader;
    bool running = false;

    void readLoop();
};

namespace {

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// Text ending in the lone lead byte 0xC3 is cut before it, since the sequence needs 2 bytes and
// has 1; with 0xA9 after it all is kept. Three continuation bytes at the end also keep all, as a
// four-byte sequence is then complete.
size_t ErrorOutputCapture::completeUtf8Prefix(std::string_view bytes) {
    const size_t n = bytes.size();
    // A sequence is at most four bytes: look back at most three for its lead byte.
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        size_t len = 1;
        if ((c & 0xE0) == 0xC0) len = 2;
        else if ((c & 0xF0) == 0xE0) len = 3;
        else if ((c & 0xF8) == 0xF0) len = 4;
        return len > back ? n - back : n;
    }
    return n;
}

void ErrorOutputCapture::State::readLoop() {
    std::string pending;
    char buf[1024];
    auto forward = [&](bool all) {
        const size_t keep = all ? pending.size() : completeUtf8Prefix(pending);
        // A lone unfinished character stays in pending for the next read, and the sink gets no
        // empty text.
        if (keep == 0) return;
        std::string text = pending.substr(0, keep);
        pending.erase(0, keep);
        sink(std::move(text));
    };
    pollfd fds[2] = {{readEnd, POLLIN, 0}, {stopRead, POLLIN, 0}};
    bool stopping = false;
    while (true) {
        // Once stopping, the wake-up pipe is left out, as its hang-up would be reported again each
        // time. The zero timeout then takes what is waiting and ends, even if another process
        // still holds the write end.
        if (::poll(fds, stopping ? 1 : 2, stopping ? 0 : -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (!stopping && (fds[1].revents & (POLLIN | POLLHUP))) stopping = true;
        if (!(fds[0].revents & (POLLIN | POLLHUP))) {
            if (stopping) break;  // nothing more to read
            continue;
        }
        // Read what is there, 1024 bytes at a time, then forward it as one chunk.
        bool eof = false;
        while (true) {
            const ssize_t got = ::read(readEnd, buf, sizeof buf);
            if (got > 0) pending.append(buf, static_cast<size_t>(got));
            // A full buffer means there may be more: 1500 bytes arrive as 1024 and 476. After
            // exactly 1024 the next read finds nothing, and returns only because the pipe is
            // non-blocking.
            if (got == static_cast<ssize_t>(sizeof buf)) continue;
            if (got == 0) eof = true;
            if (got < 0 && errno == EINTR) continue;
            break;
        }
        forward(eof);
        if (eof) break;
    }
    forward(true);
}

ErrorOutputCapture::ErrorOutputCapture(int fd, Sink sink) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.fd = fd;
    s.sink = std::move(sink);
    int data[2], wake[2];
    if (::pipe2(data, O_CLOEXEC) != 0) return;
    if (::pipe2(wake, O_CLOEXEC) != 0) {
        ::close(data[0]);
        ::close(data[1]);
        return;
    }
    // The lowest number allowed is 3, which keeps the copy off the standard descriptors.
    s.saved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (s.saved < 0 || ::dup2(data[1], fd) < 0) {
        for (int f : {data[0], data[1], wake[0], wake[1]}) ::close(f);
        closeFd(s.saved);
        return;
    }
    ::close(data[1]);
    ::fcntl(data[0], F_SETFL, ::fcntl(data[0], F_GETFL) | O_NONBLOCK);
    s.readEnd = data[0];
    s.stopRead = wake[0];
    s.stopWrite = wake[1];
    if (fd == 2) detail::setLogOutputFd(s.saved);
    s.running = true;
    // Starts last, because the loop reads the fields set above. The state is on the heap and
    // stop() joins the thread, so the reference stays valid.
    s.reader = std::thread([&s] { s.readLoop(); });
}

ErrorOutputCapture::~ErrorOutputCapture() { stop(); }

bool ErrorOutputCapture::running() const { return state_->running; }

void ErrorOutputCapture::stop() {
    State& s = *state_;
    if (!s.running) return;
    s.running = false;
    // Putting the original back closes the pipe's last write end: the reader sees its end.
    ::dup2(s.saved, s.fd);
    // The log has to let go of the saved descriptor before it is closed below.
    if (s.fd == 2) detail::setLogOutputFd(-1);
    closeFd(s.stopWrite);
    // The reader uses both read ends until it returns, so they are closed only after the join.
    s.reader.join();
    closeFd(s.stopRead);
    closeFd(s.readEnd);
    closeFd(s.saved);
}

}  // namespace rt
