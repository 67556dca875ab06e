// One cycle of the texture recycler (its four passes: 2,000 registered names, no stored atlases,
// 500 stored textures, no packages) with nothing due, against reading each entry of a
// std::unordered_map of the same 2,500 names once. Goal: within 10 times the reference.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "rt/Clock.h"
#include "rt/FrameDriver.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"

namespace {

using starling::utils::AssetManager;

constexpr int kNames = 2000;
constexpr int kTextures = 500;

void BM_RecyclerCycle(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    rt::FrameDriver driver;
    auto native = std::make_shared<starling::native::Stage>(64, 64, "bench");
    auto starling = std::make_shared<starling::core::Starling>(
        [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt,
        "software");
    starling->start();
    driver.turn(0);
    auto assets = AssetManager::getme();
    for (int i = 0; i < kNames; ++i) AssetManager::AddusingTexture("name_" + std::to_string(i));
    auto texture = starling::textures::Texture::fromColor(2, 2);
    for (int i = 0; i < kTextures; ++i) assets->addTexture("tex_" + std::to_string(i), texture);
    for (auto _ : state) {
        texture->lastusetime = uint32_t(rt::getTimer());  // in use: nothing is due
        for (int pass = 0; pass < 4; ++pass) {
            driver.clock().advance(500);
            assets->checkTexturesRecycle();
        }
    }
    if (assets->getTexture("tex_0") != texture) std::abort();
    state.SetItemsProcessed(int64_t(state.iterations()) * (kNames + kTextures));
}
BENCHMARK(BM_RecyclerCycle);

void BM_UnorderedMapRead(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kNames + kTextures; ++i) map.emplace("name_" + std::to_string(i), i);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& [k, v] : map) sum += v + int64_t(k.size());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (kNames + kTextures));
}
BENCHMARK(BM_UnorderedMapRead);

}  // namespace
