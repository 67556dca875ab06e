// The game tables, each against a plain reference in the same run:
// - Init_mydb_cfg over all 48 tables at realistic sizes (20,000 item rows of 58 columns, 5,000
//   effects, 3,000 monsters, ...) against a reader that only decodes the same bytes and splits
//   them into lines and cells; both report their peak of allocated memory (peak_MB);
// - 10,000 item-base look-ups, 10 % of them for missing ids: the first pass over fresh tables
//   (which builds the records and takes their rows out of the item array), and later passes
//   (from the cache), against std::unordered_map;
// - 10,000 first-match look-ups of the image-alert rows (10 % missing) against std::unordered_map.
// Every look-up benchmark loads the tables it queries and clears them when it ends.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"

// ---- allocation counting: every operator new of this program is counted, so a benchmark can
// report the peak of live allocated bytes over its iteration ----------------------------------

namespace {
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};
constexpr size_t kHead = alignof(std::max_align_t);

void* countedAlloc(size_t n) {
    void* p = std::malloc(n + kHead);
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    int64_t live = gLive.fetch_add(static_cast<int64_t>(n)) + static_cast<int64_t>(n);
    int64_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + kHead;
}

void countedFree(void* q) {
    if (!q) return;
    void* p = static_cast<char*>(q) - kHead;
    gLive.fetch_sub(static_cast<int64_t>(*static_cast<size_t*>(p)));
    std::free(p);
}
}  // namespace

void* operator new(size_t n) { return countedAlloc(n); }
void* operator new[](size_t n) { return countedAlloc(n); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, size_t) noexcept { countedFree(p); }
void operator delete[](void* p, size_t) noexcept { countedFree(p); }

namespace {

using starling::utils::AssetManager;

struct TableBytes {
    std::string name;
    std::vector<uint8_t> bytes;
};

// One table's text: the header, then `rows` lines whose cells are made by cell(row, column).
template <class Cell>
std::vector<uint8_t> makeTable(const std::vector<std::string>& cols, int rows, Cell&& cell) {
    std::string text;
    for (size_t c = 0; c < cols.size(); ++c) text += (c ? "," : "") + cols[c];
    for (int r = 0; r < rows; ++r) {
        text += "\r\n";
        for (size_t c = 0; c < cols.size(); ++c) {
            if (c) text += ',';
            text += cell(r, cols[c]);
        }
    }
    text += "\r\n";
    return rt::encodeText(text, "gb2312");
}

std::vector<std::string> numbered(const std::string& stem, int n) {
    std::vector<std::string> cols;
    for (int i = 0; i < n; ++i) cols.push_back(stem + std::to_string(i));
    return cols;
}

constexpr int kItems = 20000;

const std::vector<TableBytes>& allTables() {
    static std::vector<TableBytes> tables = [] {
        std::vector<TableBytes> t;
        auto idCell = [](int r, const std::string& col) {
            if (col == "name") return std::string("物品名称_") + std::to_string(r);
            if (col == "dis") return std::string("一段物品说明文字，用来显示在详情面板里");
            return std::to_string(r + 1);
        };
        std::vector<std::string> item = {"id", "name", "dis"};
        for (auto& c : numbered("c", 55)) item.push_back(c);
        t.push_back({"mydb_item_base_tbl", makeTable(item, kItems, idCell)});
        std::vector<std::string> effect = {"effectid"};
        for (auto& c : numbered("v", 31)) effect.push_back(c);
        t.push_back({"mydb_effect_base_tbl", makeTable(effect, 5000, idCell)});
        std::vector<std::string> monster = {"monid", "name", "level", "dressid", "faceid",
                                            "dropid", "type", "noboss", "realmapid", "mapid",
                                            "X", "Y", "mapName"};
        t.push_back({"mydb_monster_tbl", makeTable(monster, 3000, idCell)});
        t.push_back({"mydb_magic_tbl",
                     makeTable({"skillid", "skilllvl", "name", "des", "cost", "cd", "range",
                                "effect", "icon", "dmg"},
                               2000, idCell)});
        t.push_back({"clientdb_taskimg_alerte_tbl",
                     makeTable({"tid", "status", "img"}, 2000, [](int r, const std::string& c) {
                         return c == "img" ? "img" + std::to_string(r) : std::to_string(r);
                     })});
        const char* rest[] = {
            "mydb_drugbuff_tbl", "clientdb_questChoose_tbl", "mydb_magicbuff_tbl",
            "mydb_mapgate_tbl", "mydb_npcgen_tbl", "mydb_mongen_tbl", "mydb_minimapgen_tbl",
            "clientdb_magic_description", "clientdb_boss_score_tbl", "clientdb_chengjiu_tbl",
            "clientdb_hero_summon_tbl", "clientdb_daily_activity_tbl", "clientdb_dailyCharge_tbl",
            "clientdb_time_activity_tbl", "clientdb_recycle_activity_tbl",
            "clientdb_guildconfig_tbl", "clientdb_strengthen", "clientdb_artsoul",
            "clientdb_zhuling", "clientdb_activeNpc", "clientdb_yunActive",
            "clientdb_mapui_config", "clientdb_yunCelebration", "clientdb_yunMergeSer_tbl",
            "clientdb_yunFestival_tbl", "clientdb_yunHundredSer_tbl", "clientdb_yunWonderful_tbl",
            "clientdb_yunOpenSer_tbl", "clientdb_heroMagic_tbl", "clientdb_rewardHall",
            "clientdb_headPoint_tbl", "clientdb_boss_tbl", "mydb_playerability_tbl",
            "mydb_smallmapdoor_tbl", "clientdb_equip_syn", "clientdb_copymap_tbl",
            "clientdb_reincarnation", "clientdb_offline_info", "clientdb_taskNpc_talk",
            "clientdb_npctalk_tbl", "clientdb_canghai_tbl", "clientdb_magicjewelry",
            "clientdb_honourRank_tbl"};
        // The columns every step reads, so each table fills its maps.
        std::vector<std::string> common = {"id",     "buffid",  "bufflevel", "srcmapid", "sx",
                                           "sy",     "npcid",   "mapid",     "bodel",   "mid",
                                           "monid",  "skillid", "heroId",    "serId",   "awardId",
                                           "Lv",     "Job",     "luaNpcid",  "type",    "index",
                                           "job",    "sex",     "dressid",   "realmapid", "lv",
                                           "linkdata", "sid",   "copyname",  "Roadid",  "Proid",
                                           "npcid2", "talking", "interval",  "ftype",   "fftype",
                                           "name"};
        for (const char* name : rest)
            t.push_back({name, makeTable(common, 300, [](int r, const std::string& c) {
                             if (c == "bodel") return std::string("0");
                             if (c == "linkdata") return std::string("门#1#2|门#3#4");
                             if (c == "name") return "名字" + std::to_string(r);
                             return std::to_string(r + 1);
                         })});
        return t;
    }();
    return tables;
}

void handOver(const std::vector<TableBytes>& tables) {
    // The asset manager logs every removal; a benchmark has no use for the lines.
    static bool quiet = (rt::setLogSink([](rt::LogLevel, const std::string&) {}), true);
    benchmark::DoNotOptimize(quiet);
    auto assets = AssetManager::getme();
    for (const TableBytes& t : tables)
        assets->addByteArray(t.name, std::make_shared<rt::ByteArray>(t.bytes));
}

void BM_InitAllTables(benchmark::State& state) {
    const auto& tables = allTables();
    int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mydb_gamecfg::resetTables();
        handOver(tables);
        const int64_t base = gLive.load();
        gPeak.store(base);
        state.ResumeTiming();
        mydb_gamecfg::Init_mydb_cfg();
        peak = std::max(peak, gPeak.load() - base);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    mydb_gamecfg::resetTables();
}
BENCHMARK(BM_InitAllTables)->Unit(benchmark::kMillisecond);

// The reference: the same bytes decoded from gb2312 and cut into lines and cells, nothing kept.
void BM_SplitOnlyReference(benchmark::State& state) {
    const auto& tables = allTables();
    int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        handOver(tables);
        const int64_t base = gLive.load();
        gPeak.store(base);
        state.ResumeTiming();
        size_t cells = 0;
        auto assets = AssetManager::getme();
        for (const TableBytes& t : tables) {
            auto bytes = assets->getByteArray(t.name);
            std::string text = rt::decodeText(bytes->data(), bytes->size(), "gb2312");
            std::vector<std::string_view> row;
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find("\r\n", start);
                if (end == std::string::npos) end = text.size();
                std::string_view line(text.data() + start, end - start);
                row.clear();
                for (size_t a = 0;;) {
                    size_t b = line.find(',', a);
                    row.push_back(line.substr(a, b == line.npos ? line.npos : b - a));
                    if (b == line.npos) break;
                    a = b + 1;
                }
                cells += row.size();
                start = end + 2;
            }
            assets->removeByteArray(t.name, true);
        }
        benchmark::DoNotOptimize(cells);
        peak = std::max(peak, gPeak.load() - base);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_SplitOnlyReference)->Unit(benchmark::kMillisecond);

// ---- look-ups --------------------------------------------------------------------------------

constexpr int kLookups = 10000;

// Ids 1..kItems exist; every tenth query asks for one that does not.
std::vector<int32_t> lookupIds(int32_t existing) {
    std::vector<int32_t> ids;
    std::mt19937 rng(7);
    for (int i = 0; i < kLookups; ++i)
        ids.push_back(i % 10 == 9 ? existing + 1 + static_cast<int32_t>(rng() % 1000)
                                  : 1 + static_cast<int32_t>(rng() % existing));
    return ids;
}

// Each look-up benchmark loads the tables it queries, so none depends on what ran before it.
void loadTables() {
    mydb_gamecfg::resetTables();
    handOver(allTables());
    mydb_gamecfg::Init_mydb_cfg();
}

// The first pass over fresh tables: each id met for the first time builds its record and takes
// its row out of the item array.
void BM_ItemBaseFirstLookups(benchmark::State& state) {
    const auto ids = lookupIds(kItems);
    for (auto _ : state) {
        state.PauseTiming();
        loadTables();
        state.ResumeTiming();
        size_t found = 0;
        for (int32_t id : ids) found += mydb_gamecfg::mydb_item_base_map_get(id) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    mydb_gamecfg::resetTables();
}
BENCHMARK(BM_ItemBaseFirstLookups)->Unit(benchmark::kMillisecond)->Iterations(3);

// Later passes: the records come from the cache, missing ids from the index.
void BM_ItemBaseLookups(benchmark::State& state) {
    loadTables();
    const auto ids = lookupIds(kItems);
    for (int32_t id : ids) benchmark::DoNotOptimize(mydb_gamecfg::mydb_item_base_map_get(id));
    for (auto _ : state) {
        size_t found = 0;
        for (int32_t id : ids) found += mydb_gamecfg::mydb_item_base_map_get(id) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    mydb_gamecfg::resetTables();
}
BENCHMARK(BM_ItemBaseLookups)->Unit(benchmark::kMicrosecond);

void BM_ItemBaseUnorderedMapReference(benchmark::State& state) {
    std::unordered_map<int32_t, std::shared_ptr<StructDefines::stItemBase>> map;
    for (int32_t id = 1; id <= kItems; ++id) {
        auto b = std::make_shared<StructDefines::stItemBase>();
        b->id = id;
        map.emplace(id, b);
    }
    const auto ids = lookupIds(kItems);
    for (auto _ : state) {
        size_t found = 0;
        for (int32_t id : ids) {
            auto it = map.find(id);
            std::shared_ptr<StructDefines::stItemBase> b =
                it == map.end() ? nullptr : it->second;
            found += b != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_ItemBaseUnorderedMapReference)->Unit(benchmark::kMicrosecond);

void BM_ImgAlertLookups(benchmark::State& state) {
    loadTables();
    const auto ids = lookupIds(2000);
    for (auto _ : state) {
        size_t found = 0;
        for (int32_t id : ids)
            found += mydb_gamecfg::mydb_imgAlertdata_get(id - 1, id - 1) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    mydb_gamecfg::resetTables();
}
BENCHMARK(BM_ImgAlertLookups)->Unit(benchmark::kMicrosecond);

void BM_ImgAlertUnorderedMapReference(benchmark::State& state) {
    std::unordered_map<uint64_t, mydb_gamecfg::Row> map;
    for (int32_t r = 0; r < 2000; ++r)
        map.emplace(uint64_t(uint32_t(r)) << 32 | uint32_t(r), rt::DynamicObject::make());
    const auto ids = lookupIds(2000);
    for (auto _ : state) {
        size_t found = 0;
        for (int32_t id : ids) {
            const uint32_t k = static_cast<uint32_t>(id - 1);
            auto it = map.find(uint64_t{k} << 32 | k);
            mydb_gamecfg::Row row = it == map.end() ? nullptr : it->second;
            found += row != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_ImgAlertUnorderedMapReference)->Unit(benchmark::kMicrosecond);

}  // namespace
