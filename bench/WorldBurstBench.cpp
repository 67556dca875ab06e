// A burst of creatures coming into sight, as a crowded map sends it on arrival: 200 messages of
// 0x0202 read through the message pool, 150 monsters created with six appearance values (0x023C)
// and 50 players with all 27 (0x023D), against memcpy of the same bytes. The creation messages
// are decoded anew, each with its own appearance record (BM_InSightBurstDecode), or taken from
// the pool as well (BM_InSightBurstDecodePooled). Items are messages.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace {

using namespace MsgDefines::AvatarMsgs;

struct Writer {
    std::vector<uint8_t> b;
    void le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void text(const std::string& s) {
        b.push_back(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
};

// A message of the id with a fixed part of `fixed` bytes (fields filled with a pattern) and then
// the tail; the head's size counts all of it.
std::vector<uint8_t> message(int id, int fixed, const std::vector<uint8_t>& tail, int seed) {
    Writer w;
    w.le(static_cast<uint32_t>(fixed + tail.size() - 6), 4);
    w.le(0, 2);
    w.le(static_cast<uint32_t>(id >> 8), 1);
    w.le(static_cast<uint32_t>(id & 0xFF), 1);
    for (int i = 8; i < fixed; ++i) w.b.push_back(static_cast<uint8_t>(i * 31 + seed));
    w.b.insert(w.b.end(), tail.begin(), tail.end());
    return w.b;
}

// The fixed part's mask and nCount sit in its last 8 bytes.
void setMask(std::vector<uint8_t>& m, int fixed, uint32_t mask, int count) {
    const auto at = static_cast<size_t>(fixed - 8);
    for (size_t i = 0; i < 4; ++i) {
        m[at + i] = static_cast<uint8_t>(mask >> (8 * i));
        m[at + 4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
    }
}

struct Burst {
    std::vector<std::shared_ptr<rt::ByteArray>> inSight, monsters, players;
    size_t bytes = 0;
};

const Burst& burst() {
    static const Burst b = [] {
        Burst out;
        auto keep = [&](std::vector<std::shared_ptr<rt::ByteArray>>& to, std::vector<uint8_t> m) {
            out.bytes += m.size();
            to.push_back(std::make_shared<rt::ByteArray>(std::move(m)));
        };
        for (int i = 0; i < 200; ++i) keep(out.inSight, message(0x0202, 262, {}, i));
        for (int i = 0; i < 150; ++i) {
            // Bits 0, 2, 18, 20, 24 and 25: group, group master, job, weapon, name, level.
            Writer t;
            t.le(1000 + i, 4);
            t.le(1, 1);
            t.le(2, 1);
            t.le(30000 + i, 4);
            t.text("monster" + std::to_string(i));
            t.le(40, 4);
            auto m = message(0x023C, 34, t.b, i);
            setMask(m, 34, 1u << 0 | 1u << 2 | 1u << 18 | 1u << 20 | 1u << 24 | 1u << 25, 6);
            keep(out.monsters, std::move(m));
        }
        const int widths[27] = {4, 4, 1, 4, 1, 1, 4, 1, 4, 4, 4, 4, 4, 4,
                                4, 4, 4, 1, 1, 1, 4, 4, 5, 4, 0, 4, 1};
        for (int i = 0; i < 50; ++i) {
            Writer t;
            for (int bit = 0; bit < 27; ++bit) {
                if (bit == 24) {
                    t.text("player" + std::to_string(i));
                } else {
                    t.le(static_cast<uint64_t>(bit * 101 + i), widths[bit]);
                }
            }
            auto m = message(0x023D, 49, t.b, i);
            setMask(m, 49, (1u << 27) - 1, 27);
            keep(out.players, std::move(m));
        }
        return out;
    }();
    return b;
}

template <class T>
void decodeCreation(const std::shared_ptr<rt::ByteArray>& m, bool pooled) {
    if (pooled) {
        auto msg = network::StructBase::getMsg<T>(m);
        benchmark::DoNotOptimize(msg->feature->values.data());
        network::StructBase::putMsg(msg);
    } else {
        T msg(m);
        benchmark::DoNotOptimize(msg.feature->values.data());
    }
}

void BM_InSightBurstDecode(benchmark::State& state) {
    const Burst& b = burst();
    const bool pooled = state.range(0) != 0;
    for (auto _ : state) {
        for (const auto& m : b.inSight) {
            m->setPosition(0);
            auto msg = network::StructBase::getMsg<AvaterInSightCreationDecoder>(m);
            benchmark::DoNotOptimize(msg.get());
            network::StructBase::putMsg(msg);
        }
        for (const auto& m : b.monsters) {
            m->setPosition(0);
            decodeCreation<AvaterstMapCreateMonster>(m, pooled);
        }
        for (const auto& m : b.players) {
            m->setPosition(0);
            decodeCreation<AvaterstMapCreatePlayer>(m, pooled);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 400));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes));
}
BENCHMARK(BM_InSightBurstDecode)->Arg(0)->Name("BM_InSightBurstDecode");
BENCHMARK(BM_InSightBurstDecode)->Arg(1)->Name("BM_InSightBurstDecodePooled");

void BM_InSightBurstMemcpy(benchmark::State& state) {
    const Burst& b = burst();
    std::vector<uint8_t> into(512);
    for (auto _ : state) {
        for (const auto* list : {&b.inSight, &b.monsters, &b.players}) {
            for (const auto& m : *list) {
                std::memcpy(into.data(), m->data(), m->length());
                benchmark::DoNotOptimize(into.data());
                benchmark::ClobberMemory();
            }
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 400));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.bytes));
}
BENCHMARK(BM_InSightBurstMemcpy);

}  // namespace
