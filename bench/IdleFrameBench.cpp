// The mean CPU time of a frame in the idle drawing mode (every second frame drawn) against normal
// drawing, on a stage full of textured quads (the goal: a ratio of 0.6 or less).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "rt/FrameDriver.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/Texture.h"

namespace {

struct Scene {
    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        native = std::make_shared<starling::native::Stage>(683, 384, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        starling->start();
        driver.turn(0);
        auto root = std::dynamic_pointer_cast<starling::display::Sprite>(starling->root());
        auto texture = starling::textures::Texture::fromColor(32, 32, 0xFF336699);
        for (int i = 0; i < 600; ++i) {
            auto image = std::make_shared<starling::display::Image>(texture);
            image->setPosition((i * 37) % 650, (i * 23) % 360);
            image->setAlpha(0.5 + (i % 5) * 0.1);
            root->addChild(image);
        }
    }
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
};

Scene& scene() {
    static Scene s;
    return s;
}

void frames(benchmark::State& state, bool idle) {
    Scene& s = scene();
    s.starling->noOperationMode = idle;
    for (auto _ : state) s.driver.turn(16);
    s.starling->noOperationMode = false;
}

void BM_FrameNormal(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_FrameNormal);

void BM_FrameIdle(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_FrameIdle);

}  // namespace
