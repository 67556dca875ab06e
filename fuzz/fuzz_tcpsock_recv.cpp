// Feeds a stream of random and mutated frames, in random chunks, to the game-server socket's
// receive path. The input is a list of pieces, each an op byte, a length byte and that many
// payload bytes:
//   op % 6 == 0  the payload as raw bytes
//             1  a plain frame of the payload (size = payload length)
//             2  a compressed frame of the payload with the right inflated length
//             3  the same with the inflated length moved by the next byte - 128
//             4  the same with one zlib byte flipped (position and bits from the next bytes)
//             5  a frame head whose size field is the next 4 bytes, then the payload
// Bit 7 of a piece's op byte also asks the SOCKET_ACTIVE listener to take the newest message
// off the queue, as the shell does. Chunk sizes come from a generator seeded
// by the input's first bytes.
//
// Checks: nothing throws; every queued message has the layout of its frame; a "close" (from a
// protocol error) comes with the receive buffer empty; the buffer never holds more than one
// incomplete frame of the capped size; the pool and queue stay bounded.
//
// Seeds (fuzz/seeds/fuzz_tcpsock_recv/) were made with python3, from the piece format above:
//   plain:  bytes([1, 10]) + bytes(range(10)) + bytes([2, 12]) + b'hello world!'
//   mixed:  bytes([2, 40]) + b'ab' * 20 + bytes([3, 4, 0x81]) + b'wxyz' + bytes([1, 3]) + b'abc'
//   faults: bytes([4, 30]) + b'q' * 30 + bytes([5, 4, 0, 0, 0, 0, 0x85, 2, 0xff, 0xff])
//           + bytes([0, 9]) + bytes(9)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <zlib.h>

#include "network/TcpSock.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Settings.h"

namespace {

constexpr size_t kCap = 1 << 16;

void check(bool ok) {
    if (!ok) std::abort();
}

void putLE32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t readLE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void pad(std::vector<uint8_t>& b) {
    while (b.size() % 8 != 0) b.push_back(0);
}

struct Reader {
    const uint8_t* p;
    size_t n;
    uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
};

std::vector<uint8_t> buildStream(Reader& in, std::vector<bool>& popNewest) {
    std::vector<uint8_t> s;
    while (in.n > 0) {
        const uint8_t op = in.byte();
        const size_t len = std::min<size_t>(in.byte(), in.n);
        const std::vector<uint8_t> payload(in.p, in.p + len);
        in.p += len;
        in.n -= len;
        popNewest.push_back((op & 0x80) != 0);
        switch (op % 6) {
        case 0: s.insert(s.end(), payload.begin(), payload.end()); break;
        case 1: {
            putLE32(s, static_cast<uint32_t>(len));
            s.push_back(0);
            s.push_back(0);
            s.insert(s.end(), payload.begin(), payload.end());
            pad(s);
            break;
        }
        default: {
            if (op % 6 == 5) {
                uint32_t size = 0;
                for (int i = 0; i < 4; ++i) size |= static_cast<uint32_t>(in.byte()) << (8 * i);
                putLE32(s, size);
                s.push_back(0);
                s.push_back(in.byte());
                s.insert(s.end(), payload.begin(), payload.end());
                break;
            }
            uLongf zn = compressBound(static_cast<uLong>(len));
            std::vector<uint8_t> z(zn);
            if (compress2(z.data(), &zn, payload.data(), static_cast<uLong>(len), 6) != Z_OK) {
                std::abort();
            }
            z.resize(zn);
            uint32_t stated = static_cast<uint32_t>(len);
            if (op % 6 == 3) stated += static_cast<uint32_t>(in.byte()) - 128;
            if (op % 6 == 4) z[in.byte() % z.size()] ^= static_cast<uint8_t>(1 | in.byte());
            putLE32(s, static_cast<uint32_t>(z.size()));
            s.push_back(0);
            s.push_back(0x80);
            putLE32(s, stated);
            s.insert(s.end(), z.begin(), z.end());
            pad(s);
            break;
        }
        }
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        rt::Settings::setCurrent(
            rt::Settings::loadFromText(R"({"socket": {"maxFrameBytes": 65536}})"));
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)ready;

    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size && i < 4; ++i) seed = (seed ^ data[i]) * 16777619u;
    Reader in{data, size};
    std::vector<bool> popNewest;
    const std::vector<uint8_t> stream = buildStream(in, popNewest);

    auto sock = std::make_shared<network::TcpSock>();
    size_t events = 0;
    sock->addEventListener(network::TcpSock::SOCKET_ACTIVE, rt::fn([&] {
        check(!sock->m_MsgList.empty());
        const auto& m = *sock->m_MsgList.back();
        check(m.size() >= 6 && m.position() == 0);
        const uint32_t frameSize = readLE32(m.data());
        check(frameSize >= 1 && frameSize <= kCap);
        if (m.data()[5] == 0) {
            check(m.size() == ((frameSize + 6 + 7) & ~size_t{7}));
        } else {
            check(m.size() - 6 <= kCap);
        }
        if (!popNewest.empty() && popNewest[events % popNewest.size()]) {
            sock->putBuff(sock->m_MsgList.back());
            sock->m_MsgList.pop_back();
        }
        ++events;
    }));
    sock->addEventListener(rt::Event::CLOSE, rt::fn([&] { check(sock->bufferedBytes() == 0); }));

    uint32_t rng = seed | 1;
    const size_t maxChunk = 1 + seed % 300;
    for (size_t at = 0; at < stream.size();) {
        rng = rng * 1103515245u + 12345u;
        const size_t n = std::min(stream.size() - at, 1 + (rng >> 8) % maxChunk);
        sock->receive(std::span<const uint8_t>(stream.data() + at, n));
        at += n;
        // At most one incomplete frame of the largest size stays buffered.
        check(sock->bufferedBytes() < kCap + 17);
        // The pump's part: hand the oldest message back to the pool.
        while (sock->m_MsgList.size() > 4) {
            sock->putBuff(sock->m_MsgList.front());
            sock->m_MsgList.pop_front();
        }
        check(sock->pooledBuffers() <= events + 1);
    }
    sock->ClearBuff();
    sock->close();
    check(sock->bufferedBytes() == 0);
    return 0;
}
