// The shell's icon tick over 600 item cells of which 60 shine: one dispatch of the tick event,
// each shining cell stepping its frame, against the same 60 frame look-ups and texture changes in
// a loop. Goal: within 2 times the loop, and no allocation per tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CountedNew.h"
#include "Game.h"
#include "StructDefines/stItemBase.h"
#include "rt/Log.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/item/itembox.h"

namespace {

constexpr int kCells = 600;
constexpr int kShining = 60;

// An "itemicons" atlas with the four shine families' ten frames each.
void installAtlas() {
    static const bool done = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        auto atlas = std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(512, 512));
        for (int f = 1; f <= 4; ++f)
            for (int n = 1; n <= 10; ++n)
                atlas->addRegion("itemiconMc" + std::to_string(f) + "_" + std::to_string(n),
                                 starling::geom::Rectangle((n - 1) * 40, (f - 1) * 40, 40, 40));
        starling::utils::AssetManager::getme()->addTextureAtlas(ui::item::itembox::kAtlas, atlas);
        return true;
    }();
    (void)done;
}

struct Cells {
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    Cells() {
        installAtlas();
        auto plain = std::make_shared<StructDefines::stItemBase>();
        auto shining = std::make_shared<StructDefines::stItemBase>();
        shining->goditemcolor = 1;
        shining->namecolortype = 5;
        for (int i = 0; i < kCells; ++i) {
            auto c = std::make_shared<ui::item::itembox>(3);
            c->m_cItem()->dwBaseID = 7001;
            c->m_cItem()->ItemBase = i % (kCells / kShining) == 0 ? shining : plain;
            c->setHideEffect(false);
            cells.push_back(c);
        }
    }
    ~Cells() {
        for (const auto& c : cells) c->dispose();
    }
};

void BM_IconTickOverCells(benchmark::State& state) {
    Cells cells;
    const auto tick = std::make_shared<starling::events::Event>(Game::kIconAniEvent);
    const auto& model = Game::IconAmiModel();
    model->dispatchEvent(tick);
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) model->dispatchEvent(tick);
    state.counters["allocs/tick"] =
        double(benchsupport::g_allocs.load() - before) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_IconTickOverCells);

void BM_IconTickReference(benchmark::State& state) {
    installAtlas();
    std::vector<std::shared_ptr<starling::display::Image>> images;
    for (int i = 0; i < kShining; ++i) images.push_back(std::make_shared<starling::display::Image>());
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n) names.push_back("itemiconMc1_" + std::to_string(n));
    const auto assets = starling::utils::AssetManager::getme();
    int frame = 0;
    for (auto _ : state) {
        for (const auto& img : images)
            if (auto t = assets->getTextureInAtlas(ui::item::itembox::kAtlas, names[size_t(frame)])) img->setTexture(std::move(t));
        frame = (frame + 1) % 10;
    }
}
BENCHMARK(BM_IconTickReference);

}  // namespace
