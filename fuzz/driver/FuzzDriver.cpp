// Replays the seed files of a fuzz target, then a bounded, deterministic run of mutations of
// them, so that every target runs as an ordinary test under the sanitizers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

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
    for (auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());

    const char* env = std::getenv("FUZZ_ITERATIONS");
    long iterations = env ? std::atol(env) : 3000;
    std::mt19937 rng(12345);
    for (long i = 0; i < iterations; ++i) {
        std::vector<uint8_t> buf = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 4) {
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
            default:
                if (!buf.empty()) buf.resize(rng() % (buf.size() + 1));
                break;
            }
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    std::printf("fuzz: %zu seeds, %ld mutations\n", seeds.size(), iterations);
    return 0;
}
