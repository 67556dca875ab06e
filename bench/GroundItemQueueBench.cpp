// 500 ground-item adds queued and then their 500 removals, which take the queued adds out again,
// against std::unordered_map inserts and erases of 500 id texts (the goal: within 10x). The
// messages are decoded outside the timed part.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"
#include "MsgDefines/AvatarMsgs/MapItemEventDel.h"
#include "StructDefines/stMapItem.h"
#include "rt/ByteArray.h"

namespace {

constexpr int kItems = 500;

// A message of the id with the body, as the server sends it.
std::shared_ptr<rt::ByteArray> message(int id, const std::vector<uint8_t>& body) {
    // The eight header bytes start at zero, and bytes 4 and 5 stay so.
    std::vector<uint8_t> m(8, 0);
    // The length leaves out the first six bytes but counts the two id bytes: a 33-byte body gives
    // 8 + 33 - 6 = 35.
    const uint32_t n = static_cast<uint32_t>(8 + body.size() - 6);
    for (int i = 0; i < 4; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    // The id goes high byte first, unlike the length above: 0x02B8 is written as 02 B8.
    m[6] = static_cast<uint8_t>(id >> 8);
    m[7] = static_cast<uint8_t>(id);
    m.insert(m.end(), body.begin(), body.end());
    return std::make_shared<rt::ByteArray>(m);
}

// Little-endian in the low four bytes; the upper four stay zero.
std::vector<uint8_t> idBytes(uint32_t id) {
    std::vector<uint8_t> b(8, 0);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(id >> (8 * i));
    return b;
}

void BM_ReferenceUnorderedMap(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<int>> map;
    // One shared value, so the loop times key texts and map nodes, not the making of values.
    auto value = std::make_shared<int>(1);
    for (auto _ : state) {
        // Erasing keeps the bucket array, so only the first iteration pays for its growth.
        for (uint32_t i = 0; i < kItems; ++i) map.emplace(std::to_string(i) + "_0", value);
        for (uint32_t i = 0; i < kItems; ++i) map.erase(std::to_string(i) + "_0");
    }
    state.SetItemsProcessed(state.iterations() * kItems * 2);
}
BENCHMARK(BM_ReferenceUnorderedMap);

void BM_GroundItemQueueAddsThenRemoves(benchmark::State& state) {
    using MsgDefines::AvatarMsgs::MapItemEventAdd;
    using MsgDefines::AvatarMsgs::MapItemEventDel;
    std::vector<std::shared_ptr<network::Struct>> adds, dels;
    for (auto _ : state) {
        // Freeing the previous iteration's messages is untimed too.
        state.PauseTiming();
        adds.clear();
        dels.clear();
        for (uint32_t i = 0; i < kItems; ++i) {
            // Each i gets its own pair: 499 gives 49 and 9, so one byte holds either number.
            std::vector<uint8_t> add{static_cast<uint8_t>(i % 50), 0, static_cast<uint8_t>(i / 50), 0};
            const auto id = idBytes(i);
            add.insert(add.end(), id.begin(), id.end());
            // Pair and id fill 12 bytes; zeros pad the rest.
            add.resize(33, 0);
            adds.push_back(std::make_shared<MapItemEventAdd>(message(0x02B8, add)));
            std::vector<uint8_t> del = id;
            // Here the id comes first and the pair after it, the reverse of the add.
            del.insert(del.end(), {static_cast<uint8_t>(i % 50), 0, static_cast<uint8_t>(i / 50), 0});
            dels.push_back(std::make_shared<MapItemEventDel>(message(0x029D, del)));
        }
        state.ResumeTiming();
        // All adds go in before the first removal, so removals start against the full queue.
        for (const auto& m : adds) StructDefines::stMapItem::onMsg(m);
        for (const auto& m : dels) StructDefines::stMapItem::onMsg(m);
        benchmark::DoNotOptimize(StructDefines::stMapItem::queuedMessages());
    }
    state.SetItemsProcessed(state.iterations() * kItems * 2);
}
BENCHMARK(BM_GroundItemQueueAddsThenRemoves);

}  // namespace
