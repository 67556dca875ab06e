// The resource kit writing the whole sample world (application and content folders) from the
// repository's assets, against the same writer in its flat-art mode (plain fills, frames of flat
// rectangles, tiles with coordinate digits), the art the kit drew before its pictures had looks,
// on the same sources in the same run. Goal: the drawn world within 3 times of the flat one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assetkit/WorldWriter.h"

namespace {

namespace fs = std::filesystem;

void writeWorld(benchmark::State& state, bool flat) {
    std::string root = (fs::temp_directory_path() / "vomira-worldbench-XXXXXX").string();
    if (!mkdtemp(root.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    size_t files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(fs::path(root) / "app");
        fs::remove_all(fs::path(root) / "content");
        state.ResumeTiming();
        assetkit::WorldWriter::Options o;
        o.sources = std::string(VOMIRA_SOURCE_DIR) + "/assets";
        o.app = (fs::path(root) / "app").string();
        o.content = (fs::path(root) / "content").string();
        o.flatArt = flat;
        files = assetkit::WorldWriter::write(o).size();
    }
    state.counters["files"] = static_cast<double>(files);
    fs::remove_all(root);
}

void BM_WorldFlat(benchmark::State& state) { writeWorld(state, true); }
void BM_WorldDrawn(benchmark::State& state) { writeWorld(state, false); }

BENCHMARK(BM_WorldFlat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorldDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
