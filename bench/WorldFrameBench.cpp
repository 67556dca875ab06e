// One frame of the world as the headless client draws it: the map view's update on a map of the
// resource kit (its window of tiles in storage, its preview picture stretched under them to the
// whole map, the main player in the middle), then the stage rendered on the software renderer and
// the renderer flushed, so that the pixels are paid for inside the frame.
// BM_WorldFrame/0 is the sample town (80 x 60 cells), BM_WorldFrame/1 a map of 160 x 120 cells
// seen through the same window. Goals: a frame within 16.7 ms of CPU, and the big map's frame
// within 1.5x of the town's. The counters say how many tiles of the window had their picture
// and whether the preview picture was there.
//
// Measured in a Release build on the shared machine (load 8 to 23), medians of 3 repetitions:
// the town's frame 12.4 ms of CPU, the 160 x 120 map's 14.4 ms (1.16x the town's), 24 tiles
// with their picture and the preview picture drawn in both.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "OwnCharacterStage.h"
#include "TownMap.h"
#include "assetkit/MapWriter.h"
#include "gamemap.h"
#include "map/gamemapimage.h"
#include "map/stMapData.h"
#include "rt/ByteArray.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/native/BitmapData.h"
#include "starling/rendering/Context.h"
#include "starling/textures/Texture.h"

namespace {

struct Place {
    assetkit::MapSource map;
    int x, y;  // the main player's cell
};

Place town() {
    auto m = benchsupport::townMap();
    return {m, m.width / 2, m.height / 2};
}

// A walkable map of w x h cells with its own file id.
Place openMap(int fileId, int w, int h) {
    std::string src = "map " + std::to_string(100 + fileId) + "\nfile " + std::to_string(fileId) + "\nname m\ngrid\n";
    for (int y = 0; y < h; ++y) src += std::string(static_cast<size_t>(w), '.') + "\n";
    return {assetkit::MapWriter::fromSource(src), w / 2, h / 2};
}

struct Scene {
    // The stage, the game state and the main player; the map is entered below.
    benchsupport::OwnCharacterStage stage{2, 1, 1};
    std::shared_ptr<starling::core::Starling>& starling = stage.starling;
    std::shared_ptr<gamemap>& map = stage.map;
    int entered = -1;

    void enter(const Place& p) { benchsupport::enterMap(*map, p.map, *stage.mp, p.x, p.y); }

    void frame() {
        stage.clock->advance(17);
        starling->nThisFrameTimeBeginAt = rt::getTimer();
        starling->boFreeDraw = true;
        map->update();
        starling->render();
        SDL_RenderFlush(starling->context()->renderer());
    }

    int texturedTiles() const {
        int n = 0;
        for (int i = 0; i < map->m_gameSprite->numChildren(); ++i) {
            auto image = std::dynamic_pointer_cast<map::gamemapimage>(map->m_gameSprite->getChildAt(i));
            n += image && image->texture();
        }
        return n;
    }
};

Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

void BM_WorldFrame(benchmark::State& state) {
    Scene& s = scene();
    const int which = static_cast<int>(state.range(0));
    if (s.entered != which) {
        s.enter(which == 0 ? town() : openMap(9, 160, 120));
        s.entered = which;
        // Warm: the window's tiles load.
        for (int i = 0; i < 60; ++i) {
            s.frame();
            rt::MainLoop::instance().turn();
        }
    }
    for (auto _ : state) s.frame();
    state.counters["tiles"] = s.texturedTiles();
    state.counters["preview"] = s.map->m_PreviewImage->texture() != nullptr;
    state.counters["mapWidth"] = s.map->m_nMaxWidth;
}
BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
