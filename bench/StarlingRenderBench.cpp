// Drawing 2,000 images on a 1366 x 768 stage with the software renderer, against plain
// SDL_RenderCopy calls of the same sprites on the same renderer. Runs on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"

namespace {

// Both benchmarks share one lazily built scene. Its constructor fills the Starling display list
// and, in the same loop, the rectangles that describe the same sprites to SDL. One benchmark
// copies straight from the rectangles, the other renders the display list, and both flush inside
// the timed loop so that the queued drawing is part of the measurement.
constexpr int kImages = 2000;
constexpr int kWidth = 1366;
constexpr int kHeight = 768;

struct Scene {
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<starling::textures::Texture> atlasTexture;
    // Index i in both vectors matches the i-th image added to the root, so overlapping sprites are
    // painted in the same order either way.
    std::vector<SDL_Rect> src, dst;

    Scene() {
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        native = std::make_shared<starling::native::Stage>(kWidth, kHeight);
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt,
            "software");
        rt::MainLoop::instance().turn();  // makes the context and the root
        std::vector<uint8_t> px(64 * 64 * 4);
        // The remainder stays within 0 to 250 and so fits a byte; i = 7 gives 259 % 251 = 8.
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37 % 251);
        atlasTexture = starling::textures::Texture::fromPixels(64, 64, px);
        starling::textures::TextureAtlas atlas(atlasTexture);
        for (int i = 0; i < 4; ++i)
            atlas.addRegion(std::to_string(i), starling::geom::Rectangle((i % 2) * 32, (i / 2) * 32, 32, 32));
        auto root = std::dynamic_pointer_cast<starling::display::Sprite>(starling->root());
        unsigned seed = 12345;
        for (int i = 0; i < kImages; ++i) {
            // Unsigned overflow wraps, and the fixed seed gives the same layout on every run.
            seed = seed * 1103515245 + 12345;
            // x runs from 0 to 1333, which keeps the 32-pixel sprite wholly on the stage; y is
            // bounded likewise.
            int x = static_cast<int>(seed % (kWidth - 32));
            seed = seed * 1103515245 + 12345;
            int y = static_cast<int>(seed % (kHeight - 32));
            auto img = std::make_shared<starling::display::Image>(atlas.getTexture(std::to_string(i % 4)));
            img->setPosition(x, y);
            root->addChild(img);
            // Must pick the same cell as atlas region i % 4: i = 6 gives region 2, at (0, 32).
            src.push_back(SDL_Rect{(i % 4 % 2) * 32, (i % 4 / 2) * 32, 32, 32});
            dst.push_back(SDL_Rect{x, y, 32, 32});
        }
    }
};

Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

void BM_PlainRenderCopy(benchmark::State& state) {
    Scene& s = scene();
    SDL_Renderer* r = s.starling->context()->renderer();
    // Fetched once, before timing starts.
    SDL_Texture* tex = s.atlasTexture->root()->deviceTexture(r);
    for (auto _ : state) {
        // SDL_RenderClear fills with the current draw colour, so it is set on each pass.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kImages; ++i) SDL_RenderCopy(r, tex, &s.src[size_t(i)], &s.dst[size_t(i)]);
        SDL_RenderFlush(r);
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_PlainRenderCopy)->Unit(benchmark::kMillisecond);

void BM_StarlingRender2000Images(benchmark::State& state) {
    Scene& s = scene();
    SDL_Renderer* r = s.starling->context()->renderer();
    for (auto _ : state) {
        s.starling->render();
        SDL_RenderFlush(r);
    }
    state.counters["drawCalls"] = s.starling->drawcount();
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_StarlingRender2000Images)->Unit(benchmark::kMillisecond);

}  // namespace
