// The load worker's two heavy paths, each beside a plain reference in the same run:
//   - walking a ZIP archive of 500 deflated entries (50 MB inflated) with LoaderFZip, against
//     raw inflate of the same entries into buffers of their size;
//   - splitting a 20 MB texture package of "ATF" members into its folder, against one inflate
//     of the package plus one deflate of each member's output.
// Items are bytes of inflated content.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "worker/LoaderFZip.h"
#include "worker/LoaderFZipEvent.h"
#include "worker/loadworker.h"

namespace {

// Bytes that deflate to about half: runs of a small alphabet with random breaks.
std::vector<uint8_t> content(size_t n, uint32_t seed) {
    // The generator is seeded by the caller, so the same n and seed give the same bytes in every
    // run.
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    // About one byte in four is random, taken from a second draw. The others follow the index: a
    // letter is held for 7 positions and 16 letters take turns, so the pattern repeats every 112
    // bytes.
    for (size_t i = 0; i < n; ++i) v[i] = (rng() % 4 == 0) ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>('a' + (i / 7) % 16);
    return v;
}

// Packs the input in a single call. The negative window bits leave out the zlib header and
// checksum, since a ZIP entry holds a bare deflate stream.
std::vector<uint8_t> rawDeflate(const std::vector<uint8_t>& in) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. A buffer of that size lets one deflate call with
    // Z_FINISH take all the input.
    std::vector<uint8_t> out(deflateBound(&z, in.size()));
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer from the upper bound down to the bytes really written.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Appends the low bytes of v, lowest first: le(out, 20, 2) adds 14 00 in hex.
void le(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The same entries in two forms: zip is the whole archive for the reader, while packed and sizes,
// matched by index, feed the plain inflate. total is the sum of sizes, 50,000,000 bytes.
struct Archive {
    std::vector<uint8_t> zip;
    std::vector<std::vector<uint8_t>> packed;  // each entry's deflate stream
    std::vector<size_t> sizes;
    size_t total = 0;
};

// Built once on first use and then shared read-only, so both ZIP benchmarks work on identical data
// and neither times the packing.
const Archive& archive() {
    static const Archive a = [] {
        Archive r;
        for (uint32_t i = 0; i < 500; ++i) {
            std::vector<uint8_t> c = content(100 * 1000, i);
            std::vector<uint8_t> d = rawDeflate(c);
            const std::string name = "res/entry" + std::to_string(i) + ".bin";
            // Start of a ZIP local file header, whose fields must follow in this fixed order and
            // width: version needed, flags, method, time and date, CRC, packed size, full size,
            // name length, extra length.
            le(r.zip, 0x04034b50, 4);
            le(r.zip, 20, 2);
            // With no flag set, the sizes and the CRC stand in this header and not in a descriptor
            // after the data.
            le(r.zip, 0, 2);
            // Method 8 is deflate, matching the stream from rawDeflate.
            le(r.zip, 8, 2);
            le(r.zip, 0, 4);
            // ZIP takes the CRC over the content before packing, so it is computed from c and not
            // from d.
            le(r.zip, static_cast<uint32_t>(crc32(0, c.data(), static_cast<uInt>(c.size()))), 4);
            le(r.zip, static_cast<uint32_t>(d.size()), 4);
            le(r.zip, static_cast<uint32_t>(c.size()), 4);
            le(r.zip, static_cast<uint32_t>(name.size()), 2);
            le(r.zip, 0, 2);
            r.zip.insert(r.zip.end(), name.begin(), name.end());
            r.zip.insert(r.zip.end(), d.begin(), d.end());
            r.total += c.size();
            r.sizes.push_back(c.size());
            // Moved only now, after d has been copied into the archive and its size written.
            r.packed.push_back(std::move(d));
        }
        le(r.zip, 0x02014b50, 4);  // where the central directory would begin
        return r;
    }();
    return a;
}

void BM_ZipWalk(benchmark::State& state) {
    const Archive& a = archive();
    rt::ByteArray bytes(a.zip);
    for (auto _ : state) {
        worker::LoaderFZip reader;
        size_t got = 0;
        // Adds up the content handed over for each entry and disposes of the file at once, so the
        // walk need not keep all 50 MB.
        reader.addEventListener(worker::LoaderFZipEvent::FILE_LOADED, rt::fn([&got](worker::LoaderFZipEvent& e) {
            got += e.file->content->size();
            e.file->dispose();
        }));
        // The same byte array is read in every iteration, so it is rewound first.
        bytes.setPosition(0);
        reader.loadBytesWithLength(bytes, bytes.length());
        // Guards the timing: a walk that lost entries or cut them short would otherwise look fast.
        if (got != a.total) state.SkipWithError("wrong content size");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.total));
}
BENCHMARK(BM_ZipWalk)->Unit(benchmark::kMillisecond);

void BM_ZipRawInflateReference(benchmark::State& state) {
    const Archive& a = archive();
    for (auto _ : state) {
        size_t got = 0;
        for (size_t i = 0; i < a.packed.size(); ++i) {
            // The full size is known, so one buffer and one inflate call are enough for each
            // entry. The allocation is inside the timing on purpose of comparison with a reader
            // that must also produce its output.
            std::vector<uint8_t> out(a.sizes[i]);
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = const_cast<Bytef*>(a.packed[i].data());
            z.avail_in = static_cast<uInt>(a.packed[i].size());
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            inflate(&z, Z_FINISH);
            got += z.total_out;
            inflateEnd(&z);
            benchmark::DoNotOptimize(out.data());
        }
        if (got != a.total) state.SkipWithError("wrong content size");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.total));
}
BENCHMARK(BM_ZipRawInflateReference)->Unit(benchmark::kMillisecond);

// ---- the split ----

struct Package {
    std::string folder;  // a temporary folder: the storage base, with the package file in it
    std::string file;
    std::vector<uint8_t> packed;             // the package file (zlib)
    std::vector<std::vector<uint8_t>> outs;  // each member's output before it is packed
    size_t total = 0;
};

// Made once and shared by both split benchmarks: 20 members are laid out, the whole is packed with
// zlib and written to a file, and the expected outputs are kept in outs for the reference.
const Package& package() {
    static const Package p = [] {
        Package r;
        std::string pattern = (std::filesystem::temp_directory_path() / "vomira-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        r.folder = pattern;
        constexpr uint32_t kMembers = 20;
        std::vector<std::vector<uint8_t>> bodies;
        for (uint32_t i = 0; i < kMembers; ++i) {
            // 1,000,000 bytes for each member, with seeds from 1000 on, so no member repeats the
            // seed of an archive entry.
            std::vector<uint8_t> tex = content(1000 * 1000, 1000 + i);
            std::memcpy(tex.data(), "ATF", 3);
            // A body is 2 + 4 + 4 bytes followed by the texture, 1,000,010 bytes in all.
            std::vector<uint8_t> body = {1, 0};
            le(body, 0, 4);  // no layout
            le(body, static_cast<uint32_t>(tex.size()), 4);
            body.insert(body.end(), tex.begin(), tex.end());
            bodies.push_back(std::move(body));
            std::vector<uint8_t> out = tex;  // the member's file: texture, then its size (BE)
            // Highest byte first, unlike le(): 1,000,000 is appended as 00 0F 42 40.
            for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(tex.size() >> s));
            r.total += tex.size();
            r.outs.push_back(std::move(out));
        }
        std::vector<uint8_t> pkg = {'V', 'N', 'F', 1};
        le(pkg, kMembers, 4);
        // Offsets count from the start of the unpacked package. The head takes 8 bytes and each
        // index record 36, a name of 32 and an offset of 4, so the first body starts at 728 and
        // the second at 1,000,738.
        uint32_t offset = 8 + 36 * kMembers;
        for (uint32_t i = 0; i < kMembers; ++i) {
            std::string name = "tex" + std::to_string(i) + ".atf";
            // Pads the name with zero bytes to the fixed 32; a shorter field would shift every
            // offset after it.
            name.resize(32, '\0');
            pkg.insert(pkg.end(), name.begin(), name.end());
            le(pkg, offset, 4);
            offset += static_cast<uint32_t>(bodies[i].size());
        }
        // The bodies must follow in index order, because the offsets above were added up in that
        // order.
        for (const auto& b : bodies) pkg.insert(pkg.end(), b.begin(), b.end());
        rt::ByteArray z(pkg);
        // Packs in place, so z holds the compressed package when it is copied into packed.
        z.compress("zlib");
        r.packed.assign(z.data(), z.data() + z.size());
        r.file = r.folder + "/pkg.vmpk";
        std::ofstream(r.file, std::ios::binary).write(reinterpret_cast<const char*>(r.packed.data()),
                                                       static_cast<std::streamsize>(r.packed.size()));
        return r;
    }();
    return p;
}

void BM_Split(benchmark::State& state) {
    const Package& p = package();
    worker::loadworker w;
    // Set before the first split, so that the worker's storage base is the temporary folder.
    w.storagePath = p.folder;
    for (auto _ : state) {
        if (!w.splitVmpk(p.file, 1, "app:/out/pkg.vmpk")) state.SkipWithError("split failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.total));
}
BENCHMARK(BM_Split)->Unit(benchmark::kMillisecond);

void BM_SplitInflateDeflateReference(benchmark::State& state) {
    const Package& p = package();
    for (auto _ : state) {
        // uncompress works in place, so each iteration starts from a fresh copy of the packed
        // bytes. The members below are copied for the same reason, which leaves the shared package
        // unchanged.
        rt::ByteArray pkg(p.packed);
        pkg.uncompress("zlib");
        benchmark::DoNotOptimize(pkg.data());
        for (const auto& out : p.outs) {
            rt::ByteArray m(out);
            m.compress("zlib");
            benchmark::DoNotOptimize(m.data());
        }
    }
    // Counts the 20,000,000 texture bytes, without the 4 size bytes at the end of each output, as
    // BM_Split does, so the two rates share one base.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.total));
}
BENCHMARK(BM_SplitInflateDeflateReference)->Unit(benchmark::kMillisecond);

}  // namespace
