// The update-files worker's "checkfile" over lists of 50,000 keys (packaged, newest and record,
// each one zlib stream of gb2312 JSON), against the plain reference of inflating the same three
// files and parsing them with nlohmann's JSON (its ordered variant inserts in linear time per key,
// which makes 50,000 keys quadratic). Nothing is queued: the newest list
// differs from the record in its version only, so every key is compared and skipped.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetkit/VersionListWriter.h"
#include "launcher/updatefilesworker.h"
#include "rt/ByteArray.h"
#include "rt/Value.h"

namespace {

namespace fs = std::filesystem;
constexpr int kKeys = 50000;

std::string listJson(const char* ver) {
    std::string s = std::string(R"({"ver":")") + ver + R"(","files":{)";
    for (int i = 0; i < kKeys; ++i) {
        if (i) s += ",";
        s += "\"textures/folder" + std::to_string(i % 97) + "/file" + std::to_string(i) +
             ".png\":{\"crc\":" + std::to_string(2654435761u * unsigned(i + 1)) +
             ",\"size\":" + std::to_string(1000 + i) + "}";
    }
    return s + "}}";
}

struct Lists {
    fs::path dir;
    std::vector<std::vector<uint8_t>> files;
    Lists() {
        std::string name = (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
        name += "/vomira-bench-checkfile-XXXXXX";
        dir = mkdtemp(name.data());
        fs::create_directories(dir / "store");
        const std::pair<const char*, const char*> roles[] = {
            {"packaged.json", "1"}, {"store/filesversion.json", "2"}, {"store/lastversion.json", "1"}};
        for (const auto& [file, ver] : roles) {
            files.push_back(assetkit::VersionListWriter::fileList(listJson(ver), true));
            std::ofstream(dir / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(files.back().data()),
                       static_cast<std::streamsize>(files.back().size()));
        }
    }
    ~Lists() { fs::remove_all(dir); }
};

const Lists& lists() {
    static const Lists l;
    return l;
}

void Checkfile(benchmark::State& state) {
    const Lists& l = lists();
    const std::string last = (l.dir / "store/lastversion.json").string();
    const std::vector<uint8_t>& record = l.files[2];
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(last, std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
        launcher::updatefilesworker w;
        rt::Value base = rt::Value::newObject();
        base.set("plat", rt::Value("pc"));
        base.set("rootpath", rt::Value("store"));
        base.set("documentspath", rt::Value(l.dir.string()));
        w.base(base);
        std::string reply;
        w.replySink = [&](const std::string& type, const std::string&) { reply = type; };
        state.ResumeTiming();
        w.checkfile((l.dir / "packaged.json").string(), (l.dir / "store/filesversion.json").string(), last);
        if (reply != "finish") state.SkipWithError("checkfile did not finish");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void InflateAndParseReference(benchmark::State& state) {
    const Lists& l = lists();
    for (auto _ : state) {
        for (const auto& f : l.files) {
            rt::ByteArray b(f.data(), f.size());
            b.uncompress();
            auto j = nlohmann::json::parse(b.bytes().begin(), b.bytes().end());
            benchmark::DoNotOptimize(j);
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

BENCHMARK(Checkfile)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateAndParseReference)->Unit(benchmark::kMillisecond);

}  // namespace
