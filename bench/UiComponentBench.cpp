// A frame of 500 widgets with nine-piece backgrounds, each resized (its pieces laid out again)
// and then drawn, against the same 4,500 images placed by hand in 500 plain sprites and drawn,
// on a 1366 x 768 stage with the software renderer (SDL's offscreen driver). The goal is a ratio
// within 1.5.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Component.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"

namespace {

// Times two ways of showing the same frame of nine-piece boxes: toolkit widgets that lay out their
// own pieces, and bare images positioned by arithmetic. One Scene holds both sets under the same
// root, at the same positions and with textures from one atlas. Each benchmark first makes its own
// set visible and hides the other, then changes the box width every frame and renders. The scene
// is shared, so a benchmark cannot rely on the visibility or sizes the other one left.
constexpr int kPanels = 500;
constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr int kPiece = 8;

struct Scene {
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<starling::textures::TextureAtlas> atlas;
    std::shared_ptr<starling::display::Sprite> components, plain;
    std::vector<std::shared_ptr<component::K3Component>> widgets;
    std::vector<std::array<std::shared_ptr<starling::display::Image>, 9>> pieces;

    Scene() {
        // The last argument 0 keeps a driver already chosen in the environment. The variable is
        // set before the stage is created, so it is in place when SDL looks for its driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        native = std::make_shared<starling::native::Stage>(kWidth, kHeight);
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt,
            "software");
        rt::MainLoop::instance().turn();  // makes the context and the root
        // A texture of 24 x 24 pixels at 4 bytes each, 2304 bytes in all.
        std::vector<uint8_t> px(3 * kPiece * 3 * kPiece * 4);
        // Setting the top bit keeps every byte, alpha included, at 128 or more, so no piece is
        // fully transparent.
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37 % 251) | 0x80;
        atlas = std::make_shared<starling::textures::TextureAtlas>(
            starling::textures::Texture::fromPixels(3 * kPiece, 3 * kPiece, px));
        // Regions are cut row by row from the 3 x 3 grid: frame_6 has column 2 and row 1, so it
        // starts at (16, 8).
        for (int p = 1; p <= 9; ++p)
            atlas->addRegion("frame_" + std::to_string(p),
                             starling::geom::Rectangle(((p - 1) % 3) * kPiece, ((p - 1) / 3) * kPiece, kPiece, kPiece));
        starling::utils::AssetManager::getme()->addTextureAtlas("bench", atlas);
        auto root = std::dynamic_pointer_cast<starling::display::Sprite>(starling->root());
        components = std::make_shared<starling::display::Sprite>();
        plain = std::make_shared<starling::display::Sprite>();
        root->addChild(components);
        root->addChild(plain);
        // A fixed seed gives the same positions in each run. The unsigned product wraps, which is
        // well defined.
        unsigned seed = 12345;
        for (int i = 0; i < kPanels; ++i) {
            seed = seed * 1103515245 + 12345;
            // x stays below 1246 and y below 708, so a box at its widest, 120 x 50, still fits on
            // the stage.
            const int x = static_cast<int>(seed % (kWidth - 120));
            seed = seed * 1103515245 + 12345;
            const int y = static_cast<int>(seed % (kHeight - 60));
            auto w = std::make_shared<component::K3Component>();
            w->setAtlas("bench");
            w->setPosition(x, y);
            w->setSize(100, 50);
            w->setBgImage("frame", "1,2,3,4,5,6,7,8,9");
            components->addChild(w);
            widgets.push_back(w);

            auto s = std::make_shared<starling::display::Sprite>();
            s->setPosition(x, y);
            std::array<std::shared_ptr<starling::display::Image>, 9> imgs;
            for (int p = 0; p < 9; ++p) {
                // The array counts from 0 and the region names from 1, so imgs[0] shows frame_1.
                imgs[size_t(p)] = std::make_shared<starling::display::Image>(atlas->getTexture("frame_" + std::to_string(p + 1)));
                imgs[size_t(p)]->setTextureSmoothing("none");
                s->addChild(imgs[size_t(p)]);
            }
            plain->addChild(s);
            // The array copies only the shared pointers; place() therefore moves the very images
            // that hang in the plain sprites.
            pieces.push_back(imgs);
        }
    }

    // The same layout as a nine-piece background of w x h, written directly.
    static void place(std::array<std::shared_ptr<starling::display::Image>, 9>& p, double w, double h) {
        // iw and ih are the inner width and height left between the corners. For 120 x 50 they are
        // 104 and 34, so the top edge is scaled by 13 and the right edge by 4.25.
        const double k = kPiece, iw = w - 2 * k, ih = h - 2 * k;
        // Each row is x, y, scale x, scale y. The order runs clockwise from the top left corner,
        // with the centre last.
        const double pos[9][4] = {{0, 0, 1, 1},      {k, 0, iw / k, 1},     {w - k, 0, 1, 1},
                                  {w - k, k, 1, ih / k}, {w - k, h - k, 1, 1}, {k, h - k, iw / k, 1},
                                  {0, h - k, 1, 1},  {0, k, 1, ih / k},     {k, k, iw / k, ih / k}};
        for (size_t i = 0; i < 9; ++i) {
            p[i]->setPosition(pos[i][0], pos[i][1]);
            p[i]->setScaleX(pos[i][2]);
            p[i]->setScaleY(pos[i][3]);
        }
    }
};

// Built on the first call, which both benchmarks make before their timed loop, so the setup is not
// measured.
Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

void BM_PlainImagesPlacedAndDrawn(benchmark::State& state) {
    Scene& s = scene();
    s.components->setVisible(false);
    s.plain->setVisible(true);
    int frame = 0;
    for (auto _ : state) {
        // Odd frames use 120 and even ones 100, so within a run each frame has a different width
        // from the one before.
        const double w = (++frame % 2) ? 120 : 100;
        for (auto& p : s.pieces) Scene::place(p, w, 50);
        s.starling->render();
    }
    // One item is one piece: 500 boxes of 9 pieces make 4500 per frame, the same count as in the
    // widget benchmark.
    state.SetItemsProcessed(state.iterations() * kPanels * 9);
}
BENCHMARK(BM_PlainImagesPlacedAndDrawn)->Unit(benchmark::kMillisecond);

// The same frame through the toolkit: setSize has each widget lay out its own nine pieces, where
// the plain version calls Scene::place. The widths alternate in the same way, so the two times can
// be compared directly.
void BM_ComponentsResizedAndDrawn(benchmark::State& state) {
    Scene& s = scene();
    s.components->setVisible(true);
    s.plain->setVisible(false);
    int frame = 0;
    for (auto _ : state) {
        const int w = (++frame % 2) ? 120 : 100;
        for (auto& c : s.widgets) c->setSize(w, 50);
        s.starling->render();
    }
    state.SetItemsProcessed(state.iterations() * kPanels * 9);
}
BENCHMARK(BM_ComponentsResizedAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
