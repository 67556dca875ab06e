// A stream of creature messages through the avatar handler into the creatures and their queues:
// 5,000 messages, a mix of steps (0x021F) and hits (0x0297) of 50 registered monsters, and
// creations (0x0202) and removals (0x0203) of passing ids, against decoding the same messages
// from their pools alone (BM_DecodeOnly). Items are messages; the counter "allocs" is the heap
// allocations per message in the measured loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/AvaterBeatenDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"
#include "MsgProc_Cret.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "gamemap.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"
#include "rt/Log.h"

namespace {

// Counts calls in the whole program, on every thread, so a benchmark uses the difference between
// two readings. It is constant-initialized, so allocations made by other static initializers
// before main find it ready.
std::atomic<uint64_t> allocations{0};

}  // namespace

// The counting allocator: plain malloc and free behind the global operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Relaxed order is enough because no other data is published through the counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so a request for zero bytes asks for one and null is left to mean
    // failure only.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both the plain and the sized form must end
// in free. The default array forms forward to these operators and are counted too.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace MsgDefines::AvatarMsgs;

struct Writer {
    std::vector<uint8_t> b;
    // Appends the low n bytes of v, lowest first: le(0x021F, 2) gives 1F 02. n must not pass 8, or
    // the shift exceeds the width of v.
    void le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void zeros(int n) { b.insert(b.end(), static_cast<size_t>(n), 0); }
};

// Puts an eight-byte header before the body: a four-byte length, two zero bytes, then the id with
// its high byte first, unlike the little-endian fields. The length counts the two id bytes and the
// body only, so a removal's 6-byte body gives length 8 in a message of 14 bytes.
std::shared_ptr<rt::ByteArray> message(int id, const Writer& body) {
    Writer w;
    w.le(static_cast<uint32_t>(body.b.size() + 2), 4);
    w.le(0, 2);
    w.le(static_cast<uint32_t>(id >> 8), 1);
    w.le(static_cast<uint32_t>(id & 0xFF), 1);
    w.b.insert(w.b.end(), body.b.begin(), body.b.end());
    return std::make_shared<rt::ByteArray>(std::move(w.b));
}

// The id is kept beside the bytes so that replaying needs no header parsing. The buffer is reused
// on every pass, so its position must be reset before each read.
struct Item {
    int id;
    std::shared_ptr<rt::ByteArray> bytes;
};

constexpr int kMonsters = 50;

// Builds 1,250 messages of each kind in a fixed rotation. As i % 4 and i % 50 share their parity,
// steps go to the odd ids and hits to the even ones.
std::vector<Item> stream() {
    std::vector<Item> out;
    for (int i = 0; i < 5000; ++i) {
        const int who = 1 + i % kMonsters;
        Writer w;
        switch (i % 4) {
        case 0:  // a step between the monster's two cells
            w.le(0, 4);
            // The same monster gets its next step 100 messages later, when i / 4 has grown by 25
            // and its parity has flipped. Monster 1 goes to x 21 at i = 0 and to x 22 at i = 100.
            // The base cell must match the one given in setUp.
            w.le(static_cast<uint64_t>(20 + who % 8 + (i / 4) % 2), 2);
            w.le(static_cast<uint64_t>(22 + who / 8), 2);
            w.le(0, 2);
            w.le(static_cast<uint64_t>(who), 4);
            w.le(2, 1);
            w.zeros(2);
            w.le(1, 1);
            w.le(0, 1);
            out.push_back({0x021F, message(0x021F, w)});
            break;
        case 1:  // a hit
            w.le(static_cast<uint64_t>(who), 4);
            w.le(7, 4);
            w.le(0, 4);
            w.le(10, 4);
            w.le(0, 4);
            w.le(90, 4);
            w.le(100, 4);
            w.zeros(2);
            w.le(0, 4);
            out.push_back({0x0297, message(0x0297, w)});
            break;
        case 2:  // a passing creature comes into sight ...
            w.le(0, 4);
            w.le(21, 2);
            w.le(21, 2);
            w.le(0, 2);
            // Ids from 10002 up stay clear of the registered monsters and of the main player's
            // 1000.
            w.le(static_cast<uint64_t>(10000 + i), 4);
            w.zeros(96 + 1 + 28 + 1);
            w.le(3, 1);  // a monster
            w.zeros(112 + 1);
            out.push_back({0x0202, message(0x0202, w)});
            break;
        default:  // ... and leaves before it is built
            // Names the creature of the message just before: i = 3 removes 10002, which i = 2
            // created. The pair must stay adjacent and in this order.
            w.le(static_cast<uint64_t>(10000 + i - 1), 4);
            w.zeros(2);
            out.push_back({0x0203, message(0x0203, w)});
            break;
        }
    }
    return out;
}

// Runs its body once per process, since both benchmarks call it and the library may call each of
// them several times while it settles the iteration count. A second run would register the same
// ids again.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    // Log lines are dropped, so writing them does not enter the timings.
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    Game::create();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    auto map = gamemap::getme();
    const auto& mp = Game::mainPlayer();
    mp->set_szTmpID("1000");
    mp->m_nMapX = mp->m_nMapY = 20;
    mp->set_m_nNewMapX(20);
    mp->set_m_nNewMapY(20);
    CreatureManager::Add(mp);
    for (int id = 1; id <= kMonsters; ++id) {
        auto c = std::make_shared<creatures::Monster>();
        c->set_m_nType(creatures::enumCreature::TYPE_MONSTER);
        // The text form of the number that stream() writes as the target of steps and hits.
        c->set_szTmpID(std::to_string(id));
        c->m_nMapX = 20 + id % 8;
        c->m_nMapY = 22 + id / 8;
        c->set_m_nNewMapX(c->m_nMapX);
        c->set_m_nNewMapY(c->m_nMapY);
        CreatureManager::Add(c);
        map->AddDrawCreature(c);
    }
}

void BM_ThroughHandler(benchmark::State& state) {
    setUp();
    const std::vector<Item> items = stream();
    // One pass to fill the pools and the creatures' queues.
    for (const auto& m : items) {
        m.bytes->setPosition(0);
        MsgProc_Cret::ProcessMsg(m.id, m.bytes);
    }
    // Read after the warm-up pass, so building the stream and the first fill stay out of the
    // count.
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        for (const auto& m : items) {
            m.bytes->setPosition(0);
            MsgProc_Cret::ProcessMsg(m.id, m.bytes);
        }
    }
    // One iteration replays the whole stream, so two iterations make 10,000 messages.
    const double n = double(state.iterations()) * double(items.size());
    state.counters["allocs"] = double(allocations.load() - before) / n;
    state.SetItemsProcessed(static_cast<int64_t>(n));
}
BENCHMARK(BM_ThroughHandler)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnly(benchmark::State& state) {
    setUp();
    const std::vector<Item> items = stream();
    // Reads one field through DoNotOptimize so the decoding cannot be dropped as unused, then
    // gives the decoder back.
    auto decode = [](const Item& m) {
        m.bytes->setPosition(0);
        switch (m.id) {
        case 0x021F: {
            auto d = network::StructBase::getMsg<AvaterMoveDecoder>(m.bytes);
            benchmark::DoNotOptimize(d->GetInt("dwTmpId"));
            network::StructBase::putMsg(d);
            break;
        }
        case 0x0297: {
            // This decoder is made anew for each message instead of coming from a pool, so hits, a
            // quarter of the stream, add at least 0.25 to "allocs".
            auto d = std::make_shared<AvaterBeatenDecoder>(m.bytes);
            benchmark::DoNotOptimize(d->GetInt("dwTmpId"));
            d->Clear();
            break;
        }
        case 0x0202: {
            auto d = network::StructBase::getMsg<AvaterInSightCreationDecoder>(m.bytes);
            benchmark::DoNotOptimize(d->GetInt("dwTmpId"));
            network::StructBase::putMsg(d);
            break;
        }
        default: {
            auto d = network::StructBase::getMsg<AvaterInSightDecreationDecoder>(m.bytes);
            benchmark::DoNotOptimize(d->GetInt("dwTmpId"));
            network::StructBase::putMsg(d);
            break;
        }
        }
    };
    // Fills the pools before the counter is read, as the handler benchmark does.
    for (const auto& m : items) decode(m);
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        for (const auto& m : items) decode(m);
    }
    const double n = double(state.iterations()) * double(items.size());
    state.counters["allocs"] = double(allocations.load() - before) / n;
    state.SetItemsProcessed(static_cast<int64_t>(n));
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
