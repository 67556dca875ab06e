// A plain blocking TCP client for tests of the test server: every wait has a timeout.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/Frames.h"
#include "devserver/ScriptService.h"

namespace devserver_test {

// A server script call (0x091A) as the client sends it: client type 1, the gb2312 text and its zero.
inline devserver::Bytes scriptCallMessage(const std::string& text) {
    devserver::Bytes body;
    devserver::appendLE32(body, 1);
    const devserver::Bytes gbk = devserver::gbkFromUtf8(text);
    devserver::appendLE32(body, static_cast<std::uint32_t>(gbk.size() + 1));
    body.insert(body.end(), gbk.begin(), gbk.end());
    body.push_back(0);
    return devserver::makeMessage(devserver::kScriptCallId, body);
}

class PlainClient {
public:
    // Connects to 127.0.0.1:port; connected() tells whether it worked, error() the errno if not.
    explicit PlainClient(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons(port);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
            error_ = errno;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~PlainClient() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    PlainClient(const PlainClient&) = delete;
    PlainClient& operator=(const PlainClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    int error() const { return error_; }
    int fd() const { return fd_; }
    // True once the server closed (end of stream) or reset the connection.
    bool closed() const { return closed_; }
    // The errno of a reset, 0 for an orderly close.
    int closeError() const { return closeError_; }

    bool send(devserver::ByteView bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // What arrives within `timeout`: the bytes of one read, or nothing on timeout or close.
    devserver::Bytes readSome(std::chrono::milliseconds timeout) {
        devserver::Bytes out;
        if (closed_) {
            return out;
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) {
            return out;
        }
        std::uint8_t buf[65536];
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            closed_ = true;
            closeError_ = n < 0 ? errno : 0;
            return out;
        }
        out.assign(buf, buf + n);
        return out;
    }

    // Reads until `count` bytes have arrived, the connection closes or `timeout` passes.
    devserver::Bytes read(std::size_t count,
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        devserver::Bytes out;
        auto end = std::chrono::steady_clock::now() + timeout;
        while (out.size() < count && !closed_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                break;
            }
            devserver::Bytes got = readSome(left);
            out.insert(out.end(), got.begin(), got.end());
        }
        return out;
    }

    // Reads everything until the connection closes; false when it is still open at the timeout.
    bool readToClose(devserver::Bytes& out,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (!closed_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            devserver::Bytes got = readSome(left);
            out.insert(out.end(), got.begin(), got.end());
        }
        return true;
    }

private:
    int fd_ = -1;
    int error_ = 0;
    bool closed_ = false;
    int closeError_ = 0;
};

// Reads server frames until `count` messages have arrived (or 5 s pass).
inline std::vector<devserver::Bytes> readMessages(PlainClient& client, std::size_t count, int* reads = nullptr) {
    devserver::Bytes pending;
    std::vector<devserver::Bytes> out;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (out.size() < count && !client.closed() && std::chrono::steady_clock::now() < end) {
        devserver::Bytes got = client.readSome(std::chrono::milliseconds(100));
        if (got.empty()) {
            continue;
        }
        if (reads) {
            ++*reads;
        }
        pending.insert(pending.end(), got.begin(), got.end());
        auto r = devserver::decodeServerFrames(pending);
        EXPECT_EQ(r.error, "");
        out.insert(out.end(), r.messages.begin(), r.messages.end());
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    }
    return out;
}

// Reads server frames until none arrive for a while: the first wait, then 150 ms after each
// read. Bytes of a frame not yet whole stay in `pending` for the next call.
inline std::vector<devserver::Bytes> readUntilQuiet(PlainClient& client, devserver::Bytes& pending,
                                                    std::chrono::milliseconds first) {
    std::vector<devserver::Bytes> got;
    for (auto wait = first;; wait = std::chrono::milliseconds(150)) {
        const devserver::Bytes b = client.readSome(wait);
        if (b.empty()) return got;
        pending.insert(pending.end(), b.begin(), b.end());
        auto r = devserver::decodeServerFrames(pending);
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
        for (auto& m : r.messages) got.push_back(m);
    }
}

// Sends a request and reads its answers: one burst of server frames, read until the line has
// been quiet three times (2 s for the first bytes). Bytes of a frame cut short wait in pending
// for the next call.
inline std::vector<devserver::Bytes> askMessages(PlainClient& client, devserver::Bytes& pending,
                                                  const devserver::Bytes& request) {
    EXPECT_TRUE(client.send(devserver::encodeClientFrame(request)));
    std::vector<devserver::Bytes> got;
    for (auto quiet = 0; quiet < 3;) {
        const devserver::Bytes b =
            client.readSome(got.empty() ? std::chrono::milliseconds(2000) : std::chrono::milliseconds(100));
        if (b.empty()) {
            if (got.empty()) break;
            ++quiet;
            continue;
        }
        pending.insert(pending.end(), b.begin(), b.end());
        auto r = devserver::decodeServerFrames(pending);
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
        for (auto& m : r.messages) got.push_back(m);
    }
    return got;
}

}  // namespace devserver_test
