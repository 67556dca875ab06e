// The message codec's hot paths, each beside a plain reference in the same run:
//   - GetValue / SetValue of an int field by name, and the typed read GetInt by name and through
//     names kept at the call site (network::FieldName), against memcpy at the field's fixed
//     offset;
//   - decoding a creature feature block (read() and every field by name), against memcpy of
//     every field from its fixed offset;
//   - send() of messages with 10-, 100- and 2048-byte bodies into a capturing socket, against
//     compress2 of the same bytes.
//   - GetValue and toInt() of eight fields of mixed types by literal names and by names held in
//     strings, against fixed-offset reads of the same fields by their types.
// Items are field accesses (the first two) or messages (the last).
//
// The fixed-offset references load their offsets each pass, so that no build folds them: the
// figures of earlier rounds (GetValue by name 9.2x to 9.4x, GetInt by name 6.8x to 7.0x,
// measured in a Release build against a reference the optimiser folded at -O3) are not ratios
// against these references.
//
// Measured in a Release build on the shared machine, 21 interleaved pairs (scripts/bench-pairs),
// the medians: eight mixed fields by literal names 4.3x to 4.5x the fixed-offset reads (6.5x
// while toInt() of a dword left the inline path), by names held in strings 10.6x to 10.9x
// (12.2x); a held name pays the hash and the comparison of its text on every read.
// Later, at a load of 24 on 15 cores, medians of 9 randomly interleaved runs: literal names
// 4.3x, held names 10.3x (9.0x in another run of 5). In instructions a held name's read is about
// 31 against the reference's 8: the rest of the gap is the wait along one chain of dependent
// loads (the name's bytes, its key and hash, the slot, the entry, then the field), which a
// table holding its entries in the slots themselves would shorten by one load.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): eight mixed fields by
// literal names 5.3x, by held names 13.4x (12.5 and 32.4 ns against 2.3 ns); SetValue of an int by
// name 7.5x a memcpy write, GetValue of four ints by literal names 8.1x a memcpy read. The held
// names miss 10x on this load for the reason above (the chain of dependent loads waits longer
// while other processes share the caches); their fix is in the layout's table, a header that
// nearly every message includes.
// Then the table held each field in its slot (one cache line, no offset to follow) and hashed the
// name's first and last words as loaded (two products side by side, not a product of the
// finished key). A Release build, the old build's libraries and this one alternated, 15
// interleaved pairs each, two rounds at a load of 10 to 13 on 15 cores: held names 12.1x and
// 13.3x before, 9.6x and 11.0x after (27.1 against 22.7 ns in the quieter round). The held
// name's read also kept the name live across the calls of its rare paths, which made the loop
// spill its sum; it now reads a field in its first slot with no call on the way and hands every
// other case to one call. Against the first build, the same two-round alternation at a load of 23
// to 25: held names 13.4x and 13.1x before, 10.4x and 9.3x after (30.6 against 21.5 ns in the
// first round); with this last step alone, three rounds at a load of 13 to 16: 9.8x, 10.6x and
// 9.8x before it, 9.3x, 9.4x and 9.3x after. Literal names 5.5x / 4.7x before, 5.6x / 5.7x after;
// SetValue of an int by name 8.9x / 7.7x before, 7.6x / 9.5x after; four ints by literal names
// 8.3x / 7.9x before, 8.2x / 8.5x after (a literal name does not reach the table once its call
// site knows the field: these did not move beyond the noise). Held names meet 10x with little
// margin on a loaded machine: a read is still about 50 instructions against the reference's 7,
// and names of three length classes and fields of three types take different branches in turn
// (the same eight reads written out one call site each run 7 % faster).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "StructDefines/stCretFeature.h"
#include "network/FieldName.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"

namespace {

using StructDefines::stCretFeature;

// Four int fields of the feature block, at their offsets. Names are views, as a literal at the
// call site is: the length is known without counting.
constexpr std::string_view kNames[] = {"dwCretTypeId", "nTitleId", "nLevel", "TopId"};
constexpr size_t kOffsets[] = {10, 48, 88, 104};

std::vector<uint8_t> featureBytes() {
    std::vector<uint8_t> b(113);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
    return b;
}

void BM_GetValueByName(benchmark::State& state) {
    auto f = std::make_shared<stCretFeature>();
    f->read(std::make_shared<rt::ByteArray>(featureBytes()));
    for (auto _ : state) {
        // Literal names, as the game writes them.
        int64_t sum = f->GetValue("dwCretTypeId").toInt();
        sum += f->GetValue("nTitleId").toInt();
        sum += f->GetValue("nLevel").toInt();
        sum += f->GetValue("TopId").toInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_GetValueByName);

// The typed read by name: no value is made for the int field.
void BM_GetIntByName(benchmark::State& state) {
    auto f = std::make_shared<stCretFeature>();
    f->read(std::make_shared<rt::ByteArray>(featureBytes()));
    for (auto _ : state) {
        int64_t sum = f->GetInt("dwCretTypeId");
        sum += f->GetInt("nTitleId");
        sum += f->GetInt("nLevel");
        sum += f->GetInt("TopId");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_GetIntByName);

// The typed read through names kept at the call site: no probe either.
void BM_GetIntKeptName(benchmark::State& state) {
    static const network::FieldName kTypeId("dwCretTypeId"), kTitle("nTitleId"),
        kLevel("nLevel"), kTop("TopId");
    auto f = std::make_shared<stCretFeature>();
    f->read(std::make_shared<rt::ByteArray>(featureBytes()));
    for (auto _ : state) {
        int64_t sum = f->GetInt(kTypeId);
        sum += f->GetInt(kTitle);
        sum += f->GetInt(kLevel);
        sum += f->GetInt(kTop);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_GetIntKeptName);

// GetValue through kept names: the value is still made.
void BM_GetValueKeptName(benchmark::State& state) {
    static const network::FieldName kTypeId("dwCretTypeId"), kTitle("nTitleId"),
        kLevel("nLevel"), kTop("TopId");
    auto f = std::make_shared<stCretFeature>();
    f->read(std::make_shared<rt::ByteArray>(featureBytes()));
    for (auto _ : state) {
        int64_t sum = f->GetValue(kTypeId).toInt();
        sum += f->GetValue(kTitle).toInt();
        sum += f->GetValue(kLevel).toInt();
        sum += f->GetValue(kTop).toInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_GetValueKeptName);

void BM_SetValueByName(benchmark::State& state) {
    auto f = std::make_shared<stCretFeature>();
    int32_t v = 0;
    for (auto _ : state) {
        f->SetValue("dwCretTypeId", ++v);
        f->SetValue("nTitleId", ++v);
        f->SetValue("nLevel", ++v);
        f->SetValue("TopId", ++v);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_SetValueByName);

// The fixed-offset reference. Its offsets are loaded each pass, as a record's accessor would
// load its field, so that no build folds the four reads into one wide load (which made this
// reference three times faster at -O3 than at -O2, and every ratio against it swing with it).
void BM_MemcpyFieldRead(benchmark::State& state) {
    std::vector<uint8_t> b = featureBytes();
    const size_t* offsets = kOffsets;
    for (auto _ : state) {
        const uint8_t* p = b.data();
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(offsets);
        int64_t sum = 0;
        for (size_t i = 0; i < 4; ++i) {
            int32_t x;
            std::memcpy(&x, p + offsets[i], 4);
            sum += x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_MemcpyFieldRead);

// Eight fields of mixed types (ints, dwords and bytes) read as the game reads them, GetValue by a
// literal name and toInt() (BM_GetValueEightMixed), and by names held in strings
// (BM_GetValueEightMixedHeld), against the fixed-offset reads of the same fields, each by its
// type, from offsets and types loaded each pass (BM_FixedOffsetEightMixed). Goal: within 10x.
struct MixedField {
    const char* name;
    uint32_t at;
    char type;  // 'i' int, 'd' dword, 'b' byte
};
constexpr MixedField kMixed[] = {{"dwCretTypeId", 10, 'i'}, {"namecolorstate", 2, 'd'}, {"btCretType", 0, 'b'},
                                 {"nTitleId", 48, 'i'},     {"dwVip", 63, 'd'},          {"btBattleCamp", 52, 'b'},
                                 {"nLevel", 88, 'i'},       {"dwMasterTmpID", 80, 'd'}};

void BM_GetValueEightMixed(benchmark::State& state) {
    auto f = std::make_shared<stCretFeature>();
    f->read(std::make_shared<rt::ByteArray>(featureBytes()));
    for (auto _ : state) {
        int64_t sum = f->GetValue("dwCretTypeId").toInt();
        sum += f->GetValue("namecolorstate").toInt();
        sum += f->GetValue("btCretType").toInt();
        sum += f->GetValue("nTitleId").toInt();
        sum += f->GetValue("dwVip").toInt();
        sum += f->GetValue("btBattleCamp").toInt();
        sum += f->GetValue("nLevel").toInt();
        sum += f->GetValue("dwMasterTmpID").toInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 8));
}
BENCHMARK(BM_GetValueEightMixed);

void BM_GetValueEightMixedHeld(benchmark::State& state) {
    auto f = std::make_shared<stCretFeature>();
    f->read(std::make_shared<rt::ByteArray>(featureBytes()));
    std::vector<std::string> names;
    for (const auto& m : kMixed) names.emplace_back(m.name);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& name : names) sum += f->GetValue(name).toInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 8));
}
BENCHMARK(BM_GetValueEightMixedHeld);

void BM_FixedOffsetEightMixed(benchmark::State& state) {
    std::vector<uint8_t> b = featureBytes();
    const MixedField* fields = kMixed;
    for (auto _ : state) {
        const uint8_t* p = b.data();
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(fields);
        int64_t sum = 0;
        for (size_t i = 0; i < 8; ++i) {
            const MixedField& m = fields[i];
            if (m.type == 'b') {
                sum += static_cast<int8_t>(p[m.at]);
            } else {
                uint32_t x;
                std::memcpy(&x, p + m.at, 4);
                sum += static_cast<int32_t>(x);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 8));
}
BENCHMARK(BM_FixedOffsetEightMixed);

// For scale: the same four names looked up in a per-record std::unordered_map, as a record with
// a name map of its own would do, before any field is read.
void BM_UnorderedMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    const char* all[] = {"btCretType", "queststate", "namecolorstate", "wNowKilling",
                         "dwCretTypeId", "dwMonsterFeatureId", "nTitleId", "nLevel", "TopId"};
    for (int i = 0; i < 9; ++i) map.emplace(all[i], i);
    for (auto _ : state) {
        int64_t sum = 0;
        for (std::string_view name : kNames) sum += map.find(std::string(name))->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_UnorderedMapLookup);

void BM_MemcpyFieldWrite(benchmark::State& state) {
    std::vector<uint8_t> b = featureBytes();
    int32_t v = 0;
    for (auto _ : state) {
        uint8_t* p = b.data();
        benchmark::DoNotOptimize(p);
        for (size_t at : kOffsets) {
            ++v;
            std::memcpy(p + at, &v, 4);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4));
}
BENCHMARK(BM_MemcpyFieldWrite);

// ---- a whole feature block ----

constexpr std::string_view kAppearance[] = {"sex", "job", "hair", "dwFaceId", "weapon", "dress"};

void BM_DecodeCretFeature(benchmark::State& state) {
    auto f = std::make_shared<stCretFeature>();
    auto wire = std::make_shared<rt::ByteArray>(featureBytes());
    const int fields = 33;
    for (auto _ : state) {
        f->read(wire);
        double sum = 0;
        for (int i = 0; i < fields; ++i) {
            rt::Value v = f->GetNValue(i);
            if (v.isNumeric()) sum += v.toNumber();
        }
        for (std::string_view name : kAppearance) {
            sum += f->Feature->GetValue(name).toNumber();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecodeCretFeature);

// The same block decoded by hand: every field copied from its fixed offset.
void BM_MemcpyCretFeature(benchmark::State& state) {
    std::vector<uint8_t> b = featureBytes();
    // Width of each of the 33 fields, then the 6 of the appearance at offset 33.
    const int widths[] = {1, 1, 4, 4, 4, 4, 4, 1, 4, 1, 4, 1, 15, 4, 1, 4, 4,
                          1, 1, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4, 4, 4, 4, 1};
    const int inner[] = {1, 1, 1, 4, 4, 4};
    std::vector<uint8_t> copy(113);
    for (auto _ : state) {
        const uint8_t* p = b.data();
        benchmark::DoNotOptimize(p);
        std::memcpy(copy.data(), p, 113);
        double sum = 0;
        size_t at = 0;
        for (int w : widths) {
            if (w == 4) {
                int32_t x;
                std::memcpy(&x, copy.data() + at, 4);
                sum += x;
            } else if (w == 1) {
                sum += static_cast<int8_t>(copy[at]);
            }
            at += static_cast<size_t>(w);
        }
        at = 33;
        for (int w : inner) {
            if (w == 4) {
                uint32_t x;
                std::memcpy(&x, copy.data() + at, 4);
                sum += x;
            } else {
                sum += static_cast<int8_t>(copy[at]);
            }
            at += static_cast<size_t>(w);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MemcpyCretFeature);

// ---- sending ----

// send() of a 10-byte body, measured against the build before it in one session (Release, three
// alternating runs of five repetitions, load 30): 2.80 / 1.93 / 3.28 us before, 1.41 / 1.30 /
// 2.20 us after (about 0.65x), when messages of up to 32 bytes got a compressor of their own with
// a hash table of 256 heads: resetting the default one cleared its 64 KB of heads, a quarter of
// the profile (memset 26 %); the rest is zlib's own block (its trees), which compress2 builds too.
// The 100- and 2048-byte bodies use the default compressor and did not move (5.7 / 6.8 / 8.5 us
// before, 5.6 / 5.0 / 8.2 after; 31-45 us and 27-45 us).
class Body : public network::Struct {
public:
    explicit Body(int width) {
        AddProperty("blob", TYPE_BYTES, width);
        setCmd(0x0301);
    }
};

std::vector<uint8_t> bodyBytes(size_t n) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 131 + i / 7) % 251);
    return b;
}

void BM_Send(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    auto sock = network::TcpSock::getMe();
    size_t sent = 0;
    sock->captureSends([&](std::span<const uint8_t> f) { sent += f.size(); });
    Body m(width);
    m.SetValue("blob", std::make_shared<rt::ByteArray>(bodyBytes(static_cast<size_t>(width))));
    for (auto _ : state) m.send();
    benchmark::DoNotOptimize(sent);
    sock->captureSends(nullptr);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Send)->Arg(10)->Arg(100)->Arg(2048)->Unit(benchmark::kMicrosecond);

// compress2 of the bytes send() compresses: cmd, subcmd and the body.
void BM_Compress2(benchmark::State& state) {
    const size_t width = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> in = bodyBytes(width);
    in.insert(in.begin(), {0x03, 0x01});
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(in.size())));
    for (auto _ : state) {
        uLongf n = static_cast<uLongf>(out.size());
        compress2(out.data(), &n, in.data(), static_cast<uLong>(in.size()),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Compress2)->Arg(10)->Arg(100)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
