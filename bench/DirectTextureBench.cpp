// loadSyncTexture, the per-frame texture request of the views:
//   - a cache hit (an atlas's sub-texture already stored) against one look-up of the same
//     composite key in a std::unordered_map; goal: within 10 times the reference;
//   - a 2048 x 2048 PNG atlas member read from its package file, decoded and uploaded through
//     loadSyncTexture (polled over turns until it shows) against SDL_image's decode of the same
//     PNG bytes to RGBA plus one upload of them into a texture; goal: within 1.3 times.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assetkit/ImageWriter.h"
#include "assetkit/VmpkWriter.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"

namespace {

using starling::utils::AssetManager;

constexpr int kSide = 2048;
const std::string kUrl = "assets/effect/big.vmpk";

// A picture with smooth bands and some detail, so it compresses as game art does.
assetkit::Image picture() {
    assetkit::Image img{kSide, kSide, std::vector<uint8_t>(size_t(kSide) * kSide * 4)};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * kSide + x) * 4];
            p[0] = uint8_t(x / 8);
            p[1] = uint8_t(y / 8);
            p[2] = uint8_t((x ^ y) & 0x3F);
            p[3] = 255;
        }
    return img;
}

std::string layout() {
    return "<TextureAtlas imagePath=\"big.png\"><SubTexture name=\"all\" x=\"0\" y=\"0\" width=\"" +
           std::to_string(kSide) + "\" height=\"" + std::to_string(kSide) + "\"/></TextureAtlas>";
}

// A headless Starling with its folders in a temporary directory holding the package.
struct World {
    World() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        root = std::filesystem::temp_directory_path() / ("vomira_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "app/assets/effect");
        std::filesystem::create_directories(root / "storage");
        std::filesystem::create_directories(root / "documents");
        rt::FileRoots::set(rt::RootPaths{(root / "app").string(), (root / "storage").string(),
                                         (root / "documents").string()});
        starling::utils::SystemUtil::reset();
        png = assetkit::ImageWriter::png(picture());
        std::vector<uint8_t> file = assetkit::VmpkWriter::write({{{"big.png", png, layout()}}, false});
        FILE* f = std::fopen((root / "app" / kUrl).c_str(), "wb");
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
        native = std::make_shared<starling::native::Stage>(64, 64, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt,
            "software");
        starling->start();
        driver.turn(0);
        assets = AssetManager::getme();
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Polls as a view does until the texture shows its pixels: a PNG's transparent stand-in
    // comes at once, the pixels once the decode is done.
    std::shared_ptr<starling::textures::Texture> load() {
        for (int i = 0; i < 1000; ++i) {
            auto t = assets->loadSyncTexture(kUrl, "big", "all");
            if (t && assets->uploadingTex().empty()) return t;
            driver.turn(16);
        }
        std::abort();
    }

    std::filesystem::path root;
    std::vector<uint8_t> png;
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<AssetManager> assets;
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_LoadSyncTextureCacheHit(benchmark::State& state) {
    World& w = world();
    auto shown = w.load();
    for (auto _ : state) benchmark::DoNotOptimize(w.assets->loadSyncTexture(kUrl, "big", "all"));
    if (w.assets->loadSyncTexture(kUrl, "big", "all") != shown) std::abort();
}
BENCHMARK(BM_LoadSyncTextureCacheHit);

void BM_HashLookup(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<int>> map;
    for (int i = 0; i < 200; ++i) map.emplace("assets/effect/e" + std::to_string(i) + ".vmpk:e", nullptr);
    map.emplace(kUrl + ":big", std::make_shared<int>(1));
    const std::string key = kUrl + ":big";
    for (auto _ : state) benchmark::DoNotOptimize(map.find(key)->second);
}
BENCHMARK(BM_HashLookup);

void BM_LoadSyncTexturePng2048(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        w.assets->removeTextureAtlas(kUrl + ":big", true);
        w.assets->ClearVNFs();
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.load());
    }
}
BENCHMARK(BM_LoadSyncTexturePng2048)->Unit(benchmark::kMillisecond);

void BM_SdlImageDecodeAndUpload(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        SDL_RWops* rw = SDL_RWFromConstMem(w.png.data(), int(w.png.size()));
        SDL_Surface* surface = IMG_Load_RW(rw, 1);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        std::vector<uint8_t> px(size_t(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(px.data() + size_t(y) * rgba->w * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                        size_t(rgba->w) * 4);
        auto t = starling::textures::Texture::fromPixels(rgba->w, rgba->h, px, {}, true);
        SDL_FreeSurface(rgba);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_SdlImageDecodeAndUpload)->Unit(benchmark::kMillisecond);

}  // namespace
