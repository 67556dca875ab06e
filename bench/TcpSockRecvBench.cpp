// The game-server socket's receive path beside plain readers in the same run: 10,000 small
// frames (message bodies of 16 to 200 bytes, half of them repetitive), compressed or not, cut
// into random chunks of 1 to 1460 bytes, fed to TcpSock::receive with the queue emptied into the
// pool after each chunk as the message pump does. The references: inflating the same zlib
// payloads alone with one reused stream into a ready buffer, and the plainest reader of the same
// chunks (copied into a buffer, frames cut by their heads, each inflated or copied into a
// message buffer). Items are frames; the goal is framing costing under 10 % on top of the plain
// reader.
//
// Measured in a Release build on the shared machine, 21 interleaved pairs
// (scripts/bench-pairs), the medians: compressed frames 1.03x to 1.06x the plain reader without
// a listener, 1.07x to 1.09x with one, 1.04x with the application's stall time (each 1.06x to
// 1.10x before the partial-frame wait kept one timeout and the event was left unsent while
// nobody listens); uncompressed frames 2.1x to 2.7x without a listener (3.5x before), 2.3x to
// 3.0x with the stall time (4.8x to 4.9x before), 3.3x to 4.6x with a listener (the event's
// dispatch, some 40 ns a frame, is most of it). An uncompressed frame costs the plain reader
// about 24 ns, so the rest is the queue, the message pool and the clearing of a message's new
// room (ByteArray::setLength) before its bytes are copied in.
// Later, at a load of 24 on 15 cores (times swing by half between runs, so callgrind's counts of
// one pass are given beside them): uncompressed frames 1.7x to 2.1x the plain reader without a
// listener, 2.7x with one, 2.2x with the stall time; in instructions over a first pass (the
// pool still filling) the plain reader spends about 106 a frame, the socket 406 before and 383
// after the cut checked the queue's bound and the listener in place instead of calling out for
// each frame. What is left is the design the game reads the socket through: a pooled shared
// array per message, taken from one deque and queued in another (some 90 instructions a frame
// with their moves), its length set out of line (40), and the cut's checks of sizes, epoch and
// bound; 1.1x would need messages that are not arrays of their own.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): compressed frames 1.01x
// the memcpy and zlib reader without a listener, 1.06x with one, 1.03x with the stall time; 1.06x
// and 1.10x the inflation alone (8 of 15 pairs above 1.1x with the listener); uncompressed 3.3x
// and 4.1x the plain reader. In instructions (callgrind, one pass of 10,000 frames) the reader
// spends 7,640 a frame, the socket 8,010 without a listener and 8,330 with one: the listener's
// dispatch is about 320 (the slot's look-up 53, the event's target 44, the call 137).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "network/TcpSock.h"
#include "rt/Function.h"
#include "rt/Settings.h"

namespace {

constexpr size_t kFrames = 10000;

struct Workload {
    std::vector<uint8_t> stream;
    std::vector<size_t> chunks;
    // Per frame: the zlib data's offset in the stream, its length, the inflated length.
    struct Payload {
        size_t at, n, u;
    };
    std::vector<Payload> payloads;
};

void putLE32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Workload makeWorkload(bool compressed) {
    Workload w;
    std::mt19937 rng(20);
    for (size_t i = 0; i < kFrames; ++i) {
        // cmd, subcmd and the body.
        std::vector<uint8_t> msg(2 + 16 + rng() % 185);
        msg[0] = static_cast<uint8_t>(1 + rng() % 30);
        msg[1] = static_cast<uint8_t>(rng());
        const bool repetitive = i % 2 == 0;
        for (size_t k = 2; k < msg.size(); ++k)
            msg[k] = static_cast<uint8_t>(repetitive ? rng() % 4 : rng());
        if (!compressed) {
            putLE32(w.stream, static_cast<uint32_t>(msg.size()));
            w.stream.push_back(0);
            w.stream.push_back(0);
            w.payloads.push_back({w.stream.size(), msg.size(), msg.size()});
            w.stream.insert(w.stream.end(), msg.begin(), msg.end());
            while (w.stream.size() % 8 != 0) w.stream.push_back(0);
            continue;
        }
        uLongf zn = compressBound(static_cast<uLong>(msg.size()));
        std::vector<uint8_t> z(zn);
        if (compress2(z.data(), &zn, msg.data(), static_cast<uLong>(msg.size()),
                      Z_DEFAULT_COMPRESSION) != Z_OK) {
            std::abort();
        }
        z.resize(zn);
        putLE32(w.stream, static_cast<uint32_t>(z.size()));
        w.stream.push_back(0);
        w.stream.push_back(0x80);
        putLE32(w.stream, static_cast<uint32_t>(msg.size()));
        w.payloads.push_back({w.stream.size(), z.size(), msg.size()});
        w.stream.insert(w.stream.end(), z.begin(), z.end());
        while (w.stream.size() % 8 != 0) w.stream.push_back(0);
    }
    for (size_t total = 0; total < w.stream.size();) {
        const size_t n = std::min<size_t>(1 + rng() % 1460, w.stream.size() - total);
        w.chunks.push_back(n);
        total += n;
    }
    return w;
}

const Workload& workload() {
    static const Workload w = makeWorkload(true);
    return w;
}
// The same messages sent uncompressed, as the server sends many of its short ones.
const Workload& plainWorkload() {
    static const Workload w = makeWorkload(false);
    return w;
}

// state.range(0) = 1: with a SOCKET_ACTIVE listener that looks at the newest message, as the
// game's main class does for its ping answers; 0: nobody listens; 2: nobody listens, with the
// application's stall time (30 s), so that the wait for each partial frame is watched.
void BM_TcpSockReceive(benchmark::State& state) {
    const Workload& w = state.range(1) == 1 ? plainWorkload() : workload();
    if (state.range(0) == 2) {
        rt::Settings::setCurrent(
            rt::Settings::loadFromText(R"({"socket": {"stallTimeoutMs": 30000}})"));
    }
    auto sock = std::make_shared<network::TcpSock>();
    rt::Settings::setCurrent(rt::Settings());
    size_t seen = 0;
    if (state.range(0) == 1) {
        sock->addEventListener(network::TcpSock::SOCKET_ACTIVE, rt::fn([&] {
            if (!sock->m_MsgList.empty() && sock->m_MsgList.back()) ++seen;
        }));
    }
    size_t messages = 0;
    for (auto _ : state) {
        size_t at = 0;
        for (size_t n : w.chunks) {
            sock->receive(std::span<const uint8_t>(w.stream.data() + at, n));
            at += n;
            while (!sock->m_MsgList.empty()) {
                sock->putBuff(std::move(sock->m_MsgList.front()));
                sock->m_MsgList.pop_front();
                ++messages;
            }
        }
    }
    if (messages != kFrames * state.iterations()) state.SkipWithError("messages lost");
    if (state.range(0) == 1 && seen == 0) state.SkipWithError("the listener heard nothing");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFrames));
}
// state.range(1) = 0: the compressed frames; 1: the same messages uncompressed.
BENCHMARK(BM_TcpSockReceive)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1});

void BM_ZlibInflateAlone(benchmark::State& state) {
    const Workload& w = workload();
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) std::abort();
    std::vector<uint8_t> out(256);
    for (auto _ : state) {
        for (const auto& p : w.payloads) {
            inflateReset(&zs);
            zs.next_in = const_cast<Bytef*>(w.stream.data() + p.at);
            zs.avail_in = static_cast<uInt>(p.n);
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(p.u);
            if (inflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
            benchmark::DoNotOptimize(out.data());
        }
    }
    inflateEnd(&zs);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFrames));
}
BENCHMARK(BM_ZlibInflateAlone);

uint32_t getLE32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The plainest reader of a workload's chunks: each one copied behind the bytes kept, the whole
// frames read from the front by their heads (a frame's head is `head` bytes, its size the first
// four) and handed to `take` with the message buffer they go to, taken from a small ring, and
// the rest moved to the front once per chunk. What the socket adds on top of this is its
// checks, its queue and its message event.
template <class Take>
void plainReader(benchmark::State& state, const Workload& w, size_t head, Take take) {
    std::vector<uint8_t> buf(size_t{4} << 10);
    std::vector<std::vector<uint8_t>> ring(8, std::vector<uint8_t>(256));
    size_t len = 0;
    size_t next = 0;
    size_t messages = 0;
    for (auto _ : state) {
        size_t at = 0;
        for (size_t n : w.chunks) {
            if (len + n > buf.size()) buf.resize(std::max(len + n, buf.size() * 2));
            std::memcpy(buf.data() + len, w.stream.data() + at, n);
            len += n;
            at += n;
            size_t start = 0;
            while (len - start >= head) {
                const uint8_t* h = buf.data() + start;
                const size_t frame = (getLE32(h) + head + 7) & ~size_t{7};
                if (len - start < frame) break;
                std::vector<uint8_t>& out = ring[next++ % ring.size()];
                take(h, frame, out);
                benchmark::DoNotOptimize(out.data());
                ++messages;
                start += frame;
            }
            if (start > 0) {
                std::memmove(buf.data(), buf.data() + start, len - start);
                len -= start;
            }
        }
    }
    if (messages != kFrames * state.iterations()) state.SkipWithError("messages lost");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFrames));
}

// The compressed frames, each inflated with one reused stream behind its first six bytes.
void BM_MemcpyZlibReader(benchmark::State& state) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) std::abort();
    plainReader(state, workload(), 10, [&](const uint8_t* h, size_t, std::vector<uint8_t>& out) {
        const size_t u = getLE32(h + 6);
        out.resize(6 + u);
        std::memcpy(out.data(), h, 6);
        inflateReset(&zs);
        zs.next_in = const_cast<Bytef*>(h + 10);
        zs.avail_in = static_cast<uInt>(getLE32(h));
        zs.next_out = out.data() + 6;
        zs.avail_out = static_cast<uInt>(u);
        if (inflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
    });
    inflateEnd(&zs);
}
BENCHMARK(BM_MemcpyZlibReader);

// The uncompressed frames, each copied whole.
void BM_MemcpyReaderPlain(benchmark::State& state) {
    plainReader(state, plainWorkload(), 6,
                [](const uint8_t* h, size_t frame, std::vector<uint8_t>& out) {
                    out.resize(frame);
                    std::memcpy(out.data(), h, frame);
                });
}
BENCHMARK(BM_MemcpyReaderPlain);

}  // namespace
