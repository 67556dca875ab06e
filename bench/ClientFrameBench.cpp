// A frame of the client's own scene as a player sees it, on the software renderer: the sample
// world written by the resource kit, the sample town entered around the main player, the main
// screen over it, and
//   BM_ClientFrame/0/0    the town with the main screen,
//   BM_ClientFrame/0/3    the same with three windows open from the screen's buttons (the bag,
//                         the character panel and the VIP window, over the dark cover),
//   BM_ClientFrame/300/0  the town with the main screen and 300 creatures in sight
//                         (CreatureScene.h: players in dress, weapon and wing, monsters, NPCs).
// A frame is the map view's update, the stage's enter-frame work, one drawing pass and the
// renderer flushed, so that the pixels are paid for inside the frame.
// BM_BareCopies/<same> draws the same frame's pictures (every copy and fill the painter asked the
// renderer for, with its filtering, blending and clip) with bare SDL_RenderCopyEx and
// SDL_RenderFillRect calls: the reference of the client's own work beside the renderer's.
// Goals: the town with the main screen within 16.7 ms, 300 creatures within 33 ms, and the
// window pixels drawn in the town ("overdraw", pixels drawn over the window's area) within 3.
// Counters: "copies" and "scaled" (copies the renderer stretches) a frame, "overdraw".
// Needs VOMIRA_SOURCE_DIR.
//
// Measured in the test build (the project's code at -O1 with the sanitizers, SDL's own as
// shipped) on the shared machine (load 27 to 37), CPU time: the town with the main screen
// 3.6 ms against 2.8 ms bare, overdraw 1.35; three windows 13.3 ms against 7.0 ms, overdraw 3.9;
// 300 creatures 22.3 ms against 14.3 ms, overdraw 8.8; no copy stretched by the renderer in a
// steady frame. The same frames before the kept stretches, the cut and the preview's hiding:
// 36 to 40 ms (overdraw 2.35, 62 stretched copies), 80 ms (4.9) and 86 ms (9.8, 1,662).
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): the town with the main
// screen 2.05 ms against 1.88 ms bare (1.19x), overdraw 1.31; three windows 8.1 ms against 6.3 ms
// (1.29x), overdraw 4.6; 300 creatures 10.9 ms against 11.7 ms (1.18x as a median of the pairs'
// ratios), overdraw 8.4; no copy stretched. Every goal met.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "HudScene.h"
#include "TownMap.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Button.h"
#include "rt/Settings.h"
#include "starling/rendering/Context.h"
#include "starling/rendering/WorkCounters.h"
#include "ui/control.h"

namespace {

using benchsupport::Scene;
using starling::rendering::SentCopy;

Scene& clientScene() {
    static Scene* s = [] {
        auto* scene = new Scene([](const benchsupport::KitWorld& world) {
            // A run whose frames are not a player's: no frame-rate probe.
            rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
            assetkit::WorldWriter::Options o;
            o.sources = std::string(VOMIRA_SOURCE_DIR) + "/assets";
            o.app = world.folder + "/app";
            assetkit::WorldWriter::write(o);
        });  // kept to the end of the run
        benchsupport::addUiLayers(*scene);
        benchsupport::enterMap(*scene->map, benchsupport::townMap(), *Game::mainPlayer(), benchsupport::kCentre,
                               benchsupport::kCentre);
        return scene;
    }();
    return *s;
}

// The buttons of the windows opened: the bag, the character panel, the VIP window.
constexpr int kWindowButtons[] = {17, 14, 159};

// Brings the scene to `creatures` creatures and `windows` windows open, and warms it: the
// screen's atlases load, the tiles and packages load, every creature has drawn its pictures.
bool arrange(Scene& s, int creatures, int windows) {
    const auto hud = ui::control::getme();
    hud->setVisible(true);
    if (static_cast<int>(s.creatures.size()) != creatures) {
        s.clear();
        if (creatures > 0) s.populate(creatures);
    }
    for (int i = 0; i < 200 || (!hud->nComplete && i < 2000); ++i) {
        benchsupport::hudFrame(s);
        rt::MainLoop::instance().turn();
    }
    if (!hud->nComplete || !hud->stage()) return false;
    for (int i = 0; i < windows; ++i) {
        const auto button = hud->getButton(kWindowButtons[i]);
        if (!button) return false;
        button->callclick();
    }
    for (int i = 0; i < 60; ++i) {
        benchsupport::hudFrame(s);
        rt::MainLoop::instance().turn();
    }
    return true;
}

void closeWindows() {
    const auto hud = ui::control::getme();
    rt::Event tap(starling::events::Event::TRIGGERED);
    for (const auto& [name, value] : component::K3Dialog::SpaceCloseOpenLst()) {
        (void)value;
        if (const auto d = component::K3UIManager::creategetmeDialog(name); d && !d->closed()) hud->ClosethisDialog(d);
    }
    hud->setBGpanelVisible(false, 1);
}

void countFrames(benchmark::State& state, const starling::rendering::DrawWork& before) {
    const auto after = starling::rendering::drawWork();
    const double frames = double(state.iterations());
    state.counters["copies"] = double(after.copies - before.copies) / frames;
    state.counters["scaled"] = double(after.scaledCopies - before.scaledCopies) / frames;
    state.counters["overdraw"] =
        double(after.pixels - before.pixels) / frames / (double(Kelb_Main::StageWidth) * Kelb_Main::StageHeight);
}

void BM_ClientFrame(benchmark::State& state) {
    Scene& s = clientScene();
    const int windows = static_cast<int>(state.range(1));
    if (!arrange(s, static_cast<int>(state.range(0)), windows)) {
        state.SkipWithError("the main screen or a window is not shown");
        return;
    }
    const auto before = starling::rendering::drawWork();
    for (auto _ : state) benchsupport::hudFrame(s);
    countFrames(state, before);
    if (windows > 0) closeWindows();
}

// The copies and fills of one frame of the scene as arranged.
std::vector<SentCopy> recordFrame(Scene& s) {
    std::vector<SentCopy> copies;
    starling::rendering::setCopyRecorder(
        [](const SentCopy& c, void* to) { static_cast<std::vector<SentCopy>*>(to)->push_back(c); }, &copies);
    benchsupport::hudFrame(s);
    starling::rendering::setCopyRecorder(nullptr, nullptr);
    return copies;
}

void drawBare(SDL_Renderer* renderer, const std::vector<SentCopy>& copies) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const SentCopy& c : copies) {
        const SDL_Rect clip{c.clipX, c.clipY, c.clipW, c.clipH};
        SDL_RenderSetClipRect(renderer, c.clipW < 0 ? nullptr : &clip);
        const SDL_FRect dst{c.dstX, c.dstY, c.dstW, c.dstH};
        if (!c.texture) {
            SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(c.blend));
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
            continue;
        }
        const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
        SDL_SetTextureScaleMode(c.texture, c.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(c.texture, static_cast<SDL_BlendMode>(c.blend));
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_RenderCopyExF(renderer, c.texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    }
    SDL_RenderFlush(renderer);
}

void BM_BareCopies(benchmark::State& state) {
    Scene& s = clientScene();
    const int windows = static_cast<int>(state.range(1));
    if (!arrange(s, static_cast<int>(state.range(0)), windows)) {
        state.SkipWithError("the main screen or a window is not shown");
        return;
    }
    const auto copies = recordFrame(s);
    SDL_Renderer* renderer = s.starling->context()->renderer();
    for (auto _ : state) drawBare(renderer, copies);
    state.counters["copies"] = double(copies.size());
    if (windows > 0) closeWindows();
}

// The town first, then its windows, then the creatures (which stay).
BENCHMARK(BM_ClientFrame)->Args({0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCopies)->Args({0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientFrame)->Args({0, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCopies)->Args({0, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientFrame)->Args({300, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCopies)->Args({300, 0})->Unit(benchmark::kMillisecond);

}  // namespace
