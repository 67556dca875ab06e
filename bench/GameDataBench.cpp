// The data-file reader and the key-value map, each against a plain reference in the same run:
// - getGlobalString over 20,000 texts (an index of first records) against a first-match scan of
//   the same records, which is what the look-up must answer;
// - decodeBDF of a 4 MB data file against memcpy of the same bytes into a new array;
// - HashMap put and get with int keys against std::unordered_map<int, rt::Value>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"

namespace {

using starling::utils::AssetManager;
using starling::utils::BdfManager;
using starling::utils::HashMap;

// ---- global texts ------------------------------------------------------------------------------

constexpr int kTexts = 20000;
// Record i of the table belongs to section i % 10, so the names take turns and every section ends
// up with 2,000 of the 20,000 texts.
const char* const kSections[] = {"system", "login", "loginerrortxt", "friendsystem",
                                 "teamsystemecode", "item", "skill", "quest", "guild", "mall"};
// Must equal the number of names in kSections: it bounds the index into that array and also
// divides the record number into an id.
constexpr int kSectionCount = 10;

// One look-up key, the section name and the id within it; the same id occurs in all ten sections,
// so neither part is enough alone.
struct Query {
    std::string type;
    int32_t id;
};

// Installs the texts once and answers the queries: half of them hit records spread over the
// whole table, half miss.
const std::vector<Query>& globalTexts() {
    // Built on the first call and kept, so both look-up benchmarks ask the same queries of the
    // same table whichever of them runs first.
    static std::vector<Query> queries = [] {
        std::string text;
        for (int i = 0; i < kTexts; ++i) {
            text += "@node type=";
            text += kSections[i % kSectionCount];
            // The pair of section and id is unique: record 12345 gets section 5, "item", and id
            // 1234.
            text += " id=" + std::to_string(i / kSectionCount);
            text += " str=文本" + std::to_string(i) + "\r\n";
        }
        std::vector<uint8_t> bytes = rt::encodeText(text, "gb2312");
        // The bytes have to be registered under the name before setGlobalString, which is handed
        // only that name.
        AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        BdfManager::setGlobalString("string");
        std::vector<Query> q;
        // A fixed seed makes the query list the same in every run, so timings can be compared.
        std::mt19937 rng(1);
        for (int i = 0; i < 1024; ++i) {
            int n = static_cast<int>(rng() % kTexts);
            // Stored ids run from 0 to 1999. An even i keeps the id of record n and hits; an odd i
            // adds 20,000, which lies beyond every stored id, and misses.
            int32_t id = n / kSectionCount + (i % 2 ? kTexts : 0);
            q.push_back({kSections[n % kSectionCount], id});
        }
        return q;
    }();
    return queries;
}

// The reference: the first record of the pair, by a scan in load order.
std::optional<std::string> scanFirst(const std::vector<BdfManager::bdfstruct>& records,
                                     std::string_view type, int32_t id) {
    // A miss walks all 20,000 records. The id is compared first, so the section name is compared
    // only for the ten records that share the id.
    for (const auto& r : records)
        if (r.id == id && r.type == type) return r.str;
    return std::nullopt;
}

void BM_GlobalStringIndex(benchmark::State& state) {
    const auto& queries = globalTexts();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const Query& q = queries[i++ % queries.size()];
        auto s = BdfManager::getGlobalString(q.type, q.id);
        found += s.has_value();
        benchmark::DoNotOptimize(s);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_GlobalStringIndex);

void BM_GlobalStringScanReference(benchmark::State& state) {
    // Called before the records are fetched, because this call is what loads them when the
    // benchmark runs alone.
    const auto& queries = globalTexts();
    const auto& records = BdfManager::globalRecords();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const Query& q = queries[i++ % queries.size()];
        auto s = scanFirst(records, q.type, q.id);
        found += s.has_value();
        benchmark::DoNotOptimize(s);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_GlobalStringScanReference);

// ---- data files --------------------------------------------------------------------------------

constexpr size_t kFileSize = size_t{4} << 20;

const std::vector<uint8_t>& dataFile() {
    static std::vector<uint8_t> file = [] {
        // The braces make one byte of value 4, not four bytes. With the four mapped characters of
        // ".csv" it forms the five leading bytes that the memcpy reference skips.
        std::vector<uint8_t> f{4};
        // The cast to an unsigned byte keeps the table index from going negative where char is
        // signed.
        for (char c : std::string_view(".csv")) f.push_back(BdfManager::NumArr[uint8_t(c)]);
        std::mt19937 rng(2);
        while (f.size() < kFileSize) f.push_back(static_cast<uint8_t>(rng()));
        return f;
    }();
    return file;
}

void BM_DecodeBDF4MB(benchmark::State& state) {
    const auto& file = dataFile();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a fresh copy of the file, since the array does not survive
        // decoding; the copy is made with the timer paused.
        auto loaded = std::make_shared<rt::ByteArray>(file);
        state.ResumeTiming();
        auto member = BdfManager::decodeBDF(loaded);
        benchmark::DoNotOptimize(member->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_DecodeBDF4MB)->Unit(benchmark::kMicrosecond);

// The same work without the substitution: the loaded array is copied into a new one of the
// payload's length and emptied.
void BM_Memcpy4MBReference(benchmark::State& state) {
    const auto& file = dataFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_shared<rt::ByteArray>(file);
        state.ResumeTiming();
        auto member = std::make_shared<rt::ByteArray>();
        // The length is set first because the memcpy takes both its destination and its byte count
        // from the new array: 4,194,304 - 5 = 4,194,299 bytes.
        member->setLength(loaded->length() - 5);
        std::memcpy(member->data(), loaded->data() + 5, member->size());
        loaded->clear();
        benchmark::DoNotOptimize(member->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_Memcpy4MBReference)->Unit(benchmark::kMicrosecond);

// ---- HashMap -----------------------------------------------------------------------------------

constexpr int kEntries = 10000;

std::vector<int> keyOrder() {
    std::vector<int> keys(kEntries);
    // Distinct keys from 100000 to 169993 in steps of 7, so every insertion in the benchmarks adds
    // a new entry.
    for (int i = 0; i < kEntries; ++i) keys[i] = i * 7 + 100000;
    // The fixed seed gives the same shuffled order to all four map benchmarks.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(3));
    return keys;
}

void BM_HashMapPut(benchmark::State& state) {
    const std::vector<int> keys = keyOrder();
    for (auto _ : state) {
        // The map starts empty in each iteration, so its growth and its destruction are part of
        // the measured time.
        HashMap m;
        for (int k : keys) m.put(k, k);
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_HashMapPut);

void BM_UnorderedMapPutReference(benchmark::State& state) {
    const std::vector<int> keys = keyOrder();
    for (auto _ : state) {
        std::unordered_map<int, rt::Value> m;
        for (int k : keys) m.insert_or_assign(k, rt::Value(k));
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_UnorderedMapPutReference);

void BM_HashMapGet(benchmark::State& state) {
    const std::vector<int> keys = keyOrder();
    HashMap m;
    // Filled before the timed loop, so only look-ups are measured; they follow the order of
    // insertion.
    for (int k : keys) m.put(k, k);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int k : keys) sum += m.get(k).toInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_HashMapGet);

void BM_UnorderedMapGetReference(benchmark::State& state) {
    const std::vector<int> keys = keyOrder();
    std::unordered_map<int, rt::Value> m;
    for (int k : keys) m.insert_or_assign(k, rt::Value(k));
    for (auto _ : state) {
        int64_t sum = 0;
        for (int k : keys) {
            auto it = m.find(k);
            // Every key is present, so the null branch is never taken here; the test stays as part
            // of the look-up's cost.
            sum += (it == m.end() ? rt::Value::null() : it->second).toInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_UnorderedMapGetReference);

}  // namespace
