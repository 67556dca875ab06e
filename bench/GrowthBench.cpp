// The divine furnace's redraw of its fragment list: a case-1 reply of a new level with 8 steps
// done over a 20-id track (BM_FurnaceReply: the reply's fields, the level check and the list's
// 14 rows drawn anew, each with its item cell and its received mark) against adding the same 14
// rows from the same row template to a plain list box with their names (BM_PlainListRows). The
// goal is a ratio within 1.5. No display: the window's atlas is never loaded.
//
// The hero summon window's switch between two heroes whose model atlases are loaded
// (BM_HeroSwitch: the tab handler, the figures, the attack digits, five new equipment cells and
// the model started from its atlas) against setting the same five labels and five item cells
// alone (BM_HeroLabelsAndCells). The goal is a ratio within 1.5. A software Starling gives the
// model atlases their (one-colour) texture.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "mydb_gamecfg.h"
#include "rt/FrameDriver.h"
#include "starling/core/Starling.h"
#include "starling/native/Stage.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/StageTimer.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/item/itembox.h"

namespace {

using ui::godfurnace::godfurnaceDialog;

constexpr int kDone = 8;
constexpr int kRows = kDone + 6;

// The kit's layout "godfurnace" in a fresh application folder, the UI layers and a warrior.
struct FurnaceFolder {
    FurnaceFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_growth_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/godfurnace.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/godfurnace.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::mainPlayer()->m_nJob = 1;
        for (int i = 1; i <= 20; ++i) track.push_back(6300 + i);
    }
    // Another layout of the kit in the same folder.
    void layout(const std::string& name) const {
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + name + ".json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/" + name + ".Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~FurnaceFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::vector<int> track;
};

void BM_FurnaceReply(benchmark::State& state) {
    FurnaceFolder folder;
    auto d = godfurnaceDialog::getme();
    d->m_cItemArr3 = folder.track;
    int level = 0;
    for (auto _ : state) {
        ++level;
        d->OnScriptMsg({"1+" + std::to_string(kDone) + "+" + std::to_string(5000 + level) + "+" +
                        std::to_string(5001 + level) + "+100+250+20+5+20"});
        benchmark::DoNotOptimize(d->m_cTouchsheet->comCount());
    }
    if (d->m_cTouchsheet->comCount() != kRows) state.SkipWithError("the reply drew another number of rows");
    d->Close();
}

void BM_PlainListRows(benchmark::State& state) {
    FurnaceFolder folder;
    auto d = godfurnaceDialog::getme();
    auto list = std::make_shared<component::K3ListBox>();
    list->setSize(400, 520);
    list->setRowHeight(godfurnaceDialog::kRowHeight);
    list->setTemplateClass<component::K3Panel>(d->getPanel(godfurnaceDialog::kRowTemplate));
    for (auto _ : state) {
        list->Clear(true);
        for (int i = 0; i < kRows; ++i) {
            auto row = std::dynamic_pointer_cast<component::K3Panel>(list->Addcom(std::nullopt));
            row->setVisible(true);
            if (auto name = row->getLabel(36)) name->setHtmlText("碎片" + std::to_string(folder.track[size_t(i)]));
            if (auto mark = row->getLabel(122)) mark->setVisible(i < kDone);
        }
        list->refresh();
        benchmark::DoNotOptimize(list->comCount());
    }
    list->dispose();
    d->Close();
}

using ui::herosummon::herosummondialog;

// The hero window with heroes 1 and 2 in the table (their equipment five ids each) and their
// model atlases loaded.
struct HeroWindow {
    HeroWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        native = std::make_shared<starling::native::Stage>(64, 64, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        starling->start();
        starling::utils::StageTimer::install(*starling);
        driver.turn(0);
        folder.layout("herosummondialog");
        mydb_gamecfg::mydb_herosummon_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_herosummon_idMap = std::make_shared<starling::utils::HashMap>();
        auto assets = starling::utils::AssetManager::getme();
        for (int i = 1; i <= 2; ++i) {
            rt::Value row = rt::Value::newObject();
            for (const char* f : {"hp", "attack", "defense", "regeneration"}) row.set(f, rt::Value(std::to_string(1234 * i)));
            row.set("id", rt::Value(std::to_string(i)));
            row.set("heroId", rt::Value(std::to_string(60010 + i)));
            row.set("btnId", rt::Value(std::to_string(4 + i)));
            row.set("equipID", rt::Value("501#502#503#504#505"));
            mydb_gamecfg::mydb_herosummon_map->put(rt::Value(i), row);
            mydb_gamecfg::mydb_herosummon_idMap->put(rt::Value(std::to_string(60010 + i)), row);
            auto atlas = std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(64, 64));
            for (int f = 1; f <= 8; ++f)
                atlas->addRegion("y" + std::to_string(i) + "_" + std::to_string(f), starling::geom::Rectangle(0, 0, 8, 8));
            assets->addTextureAtlas("hero_" + std::to_string(i), atlas);
        }
        d = herosummondialog::getme();
    }
    ~HeroWindow() {
        d->Close();
    }
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    FurnaceFolder folder;
    std::shared_ptr<herosummondialog> d;
};

void BM_HeroSwitch(benchmark::State& state) {
    HeroWindow w;
    int tab = 5;
    for (auto _ : state) {
        tab = tab == 5 ? 6 : 5;
        w.d->getButton(tab)->onClick();
        benchmark::DoNotOptimize(w.d->m_items.size());
    }
    if (w.d->m_items.size() != 5 || !w.d->_bossMc->running()) state.SkipWithError("the switch showed another hero");
}

void BM_HeroLabelsAndCells(benchmark::State& state) {
    HeroWindow w;
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    int hero = 1;
    for (auto _ : state) {
        hero = 3 - hero;
        const std::string v = std::to_string(1234 * hero);
        for (int id : {23, 24, 25, 26}) w.d->getLabel(id)->setText(v);
        w.d->getLabel(76)->setHtmlText(v);
        for (const auto& c : cells) c->dispose();
        cells.clear();
        for (int i = 0; i < 5; ++i) {
            auto cell = std::make_shared<ui::item::itembox>();
            cell->setItemIdandCount(501 + i, 1, 0, 0, 0);
            w.d->eq_items[size_t(i)]->addChild(cell);
            cells.push_back(cell);
        }
        benchmark::DoNotOptimize(cells.size());
    }
    for (const auto& c : cells) c->dispose();
}

}  // namespace

BENCHMARK(BM_HeroSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroLabelsAndCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FurnaceReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainListRows)->Unit(benchmark::kMicrosecond);
