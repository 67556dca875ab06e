// Replays the seed files of a fuzz target, then a bounded, deterministic run of mutations of
// them, so that every target runs as an ordinary test under the sanitizers. A target with a
// dictionary (fuzz/dicts/<target>.dict beside its seeds folder, libFuzzer's format) also gets
// its tokens inserted, as libFuzzer does with -dict.
//
// The environment sets a longer run: FUZZ_ITERATIONS mutations (3000 by default), FUZZ_SEED the
// mutations' random seed (12345 by default; a run is the same for the same seeds and seed), and
// FUZZ_SECONDS a time after which the run ends, also before its mutations are done (with
// FUZZ_SECONDS alone the mutations go on until then). FUZZ_TRACE names a file to which every input
// is appended in hex ("IN <hex>", flushed before the input runs), so that a failing run's last
// line is the input that failed, and the lines before it the state the targets kept.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The quoted tokens of a dictionary file (lines `"text"` or `name="text"`, \\, \" and \xNN
// escapes); none when there is no file.
std::vector<std::vector<uint8_t>> dictionaryTokens(const std::filesystem::path& file) {
    std::vector<std::vector<uint8_t>> tokens;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::vector<uint8_t> t;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                const char c = line[++i];
                if (c == 'x' && i + 2 < close) {
                    t.push_back(static_cast<uint8_t>(std::stoi(line.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                } else {
                    t.push_back(static_cast<uint8_t>(c));
                }
            } else {
                t.push_back(static_cast<uint8_t>(line[i]));
            }
        }
        if (!t.empty()) tokens.push_back(std::move(t));
    }
    return tokens;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<uint8_t>> seeds;
    if (argc > 1 && std::filesystem::is_directory(argv[1])) {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(argv[1]))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    if (seeds.empty()) seeds.push_back({});
    std::vector<std::vector<uint8_t>> tokens;
    if (argc > 1) {
        const std::filesystem::path dir = std::filesystem::path(argv[1]).lexically_normal();
        tokens = dictionaryTokens(dir.parent_path().parent_path() / "dicts" / (dir.filename().string() + ".dict"));
    }
    std::FILE* trace = nullptr;
    if (const char* path = std::getenv("FUZZ_TRACE"); path && *path) trace = std::fopen(path, "a");
    const auto run = [trace](const std::vector<uint8_t>& input) {
        if (trace) {
            std::fputs("IN ", trace);
            for (uint8_t b : input) std::fprintf(trace, "%02x", b);
            std::fputc('\n', trace);
            std::fflush(trace);
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    };
    for (auto& s : seeds) run(s);

    const char* iterationsEnv = std::getenv("FUZZ_ITERATIONS");
    const char* secondsEnv = std::getenv("FUZZ_SECONDS");
    const char* seedEnv = std::getenv("FUZZ_SEED");
    const long seconds = secondsEnv ? std::atol(secondsEnv) : 0;
    long iterations = iterationsEnv ? std::max(0L, std::atol(iterationsEnv)) : (seconds > 0 ? -1 : 3000);
    const unsigned long seed = seedEnv ? std::strtoul(seedEnv, nullptr, 10) : 12345;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    long done = 0;
    for (; iterations < 0 || done < iterations; ++done) {
        if (seconds > 0 && std::chrono::steady_clock::now() >= end) break;
        std::vector<uint8_t> buf = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % (tokens.empty() ? 4 : 6)) {
            case 0:
                if (!buf.empty()) buf[rng() % buf.size()] = static_cast<uint8_t>(rng());
                break;
            case 1:
                buf.insert(buf.begin() + static_cast<long>(buf.empty() ? 0 : rng() % (buf.size() + 1)),
                           static_cast<uint8_t>(rng()));
                break;
            case 2:
                if (!buf.empty()) buf.erase(buf.begin() + static_cast<long>(rng() % buf.size()));
                break;
            case 3:
                if (!buf.empty()) buf.resize(rng() % (buf.size() + 1));
                break;
            default: {
                // A dictionary token inserted at a random place.
                const auto& t = tokens[rng() % tokens.size()];
                buf.insert(buf.begin() + static_cast<long>(rng() % (buf.size() + 1)), t.begin(), t.end());
                break;
            }
            }
        }
        run(buf);
    }
    if (trace) std::fclose(trace);
    std::printf("fuzz: %zu seeds, %zu tokens, %ld mutations (seed %lu)\n", seeds.size(), tokens.size(), done, seed);
    return 0;
}
