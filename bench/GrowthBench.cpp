// The growth windows' per-tick work: 100 picture ticks of the wings window with both stages'
// packages loaded (frame texture look-ups, the images' texture and place) against the same 200
// loadSyncTexture look-ups alone. Goal: within 1.3 times the reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/StageTimer.h"
#include "starling/utils/SystemUtil.h"
#include "ui/godwing/shenyiDialog.h"

namespace {

using ui::godwing::shenyiDialog;
using starling::utils::AssetManager;

constexpr int kTicks = 100;
constexpr int kIcons[] = {100001, 100002};

std::string source(const std::string& rel) {
    return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 22);
}

mydb_gamecfg::Row row(const char* idColumn, int id, const char* column, int value) {
    auto r = std::make_shared<rt::DynamicObject>();
    r->set(idColumn, rt::Value(id));
    r->set(column, rt::Value(value));
    return r;
}

// The window on a headless Starling with the kit's layout, atlas and wing packages, after the
// answer to its open request, both pictures shown.
struct World {
    World() {
        namespace fs = std::filesystem;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        folder = (fs::temp_directory_path() / "vomira-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        for (const char* d : {"/app/assets/ui", "/storage", "/documents"}) fs::create_directories(folder + d);
        rt::FileRoots::set({folder + "/app", folder + "/storage", folder + "/documents"});
        starling::utils::SystemUtil::reset();
        const std::string plat = folder + "/app/assets/" + starling::utils::SystemUtil::platDir();
        auto write = [](const std::string& file, const std::vector<uint8_t>& bytes) {
            fs::create_directories(fs::path(file).parent_path());
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        };
        for (const char* a : {"ui_base", "ui_godwing"})
            write(plat + "/textures/" + a + ".vmpk",
                  assetkit::AtlasWriter::package(assetkit::AtlasWriter::fromSource(source(std::string("assets/textures/") + a + ".json"))));
        for (int icon : kIcons) {
            const std::string name = "wingimg_" + std::to_string(icon);
            write(plat + "/godwing/" + name + ".vmpk",
                  assetkit::AtlasWriter::package(assetkit::AtlasWriter::fromSource(source("assets/textures/" + name + ".json"))));
        }
        fs::copy_file(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/godwingnew.json", folder + "/app/assets/ui/godwingnew.Xml");
        mydb_gamecfg::mydb_item_base_Array = std::make_shared<mydb_gamecfg::PendingRows>(
            mydb_gamecfg::Rows{row("id", 2001, "icon", 100001), row("id", 2002, "icon", 100002)}, "id");
        mydb_gamecfg::mydb_effect_base_Array = std::make_shared<mydb_gamecfg::PendingRows>(
            mydb_gamecfg::Rows{row("effectid", 2001, "maxhp", 120), row("effectid", 2002, "maxhp", 300)}, "effectid");

        native = std::make_shared<starling::native::Stage>(1366, 768, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        starling::utils::StageTimer::install(*starling);
        starling->start();
        driver.turn(0);
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        assets = AssetManager::getme();
        dialog = shenyiDialog::getme();
        dialog->OnScriptMsg({"1+0+2001+2002+15+100+5000-3"});
        for (int i = 0; i < 2000 && !bothShown(); ++i) driver.turn(50);
        if (!bothShown()) std::abort();
        // The timer's own ticks stay out of the measurement.
        dialog->stopTime();
    }
    bool bothShown() const {
        for (int id : {shenyiDialog::kNowHolder, shenyiDialog::kNextHolder}) {
            const auto p = dialog->getPanel(id);
            if (!p || p->numChildren() == 0) return false;
        }
        // Every frame of both packages is at hand.
        for (int icon : kIcons)
            for (int f = 1; f <= shenyiDialog::kFrames; ++f)
                if (!assets->loadSyncTexture(shenyiDialog::wingPackage(icon), "wingimg_" + std::to_string(icon),
                                             shenyiDialog::wingFrame(icon, f), false, false, true, false))
                    return false;
        return true;
    }

    std::string folder;
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<AssetManager> assets;
    std::shared_ptr<shenyiDialog> dialog;
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_WingPictureTicks(benchmark::State& state) {
    World& w = world();
    for (auto _ : state)
        for (int i = 0; i < kTicks; ++i) w.dialog->__onWingTime(nullptr);
}
BENCHMARK(BM_WingPictureTicks);

void BM_TheirLookupsAlone(benchmark::State& state) {
    World& w = world();
    std::vector<std::string> packages, atlases;
    std::vector<std::vector<std::string>> frames(std::size(kIcons));
    for (size_t k = 0; k < std::size(kIcons); ++k) {
        packages.push_back(shenyiDialog::wingPackage(kIcons[k]));
        atlases.push_back("wingimg_" + std::to_string(kIcons[k]));
        for (int f = 1; f <= shenyiDialog::kFrames; ++f) frames[k].push_back(shenyiDialog::wingFrame(kIcons[k], f));
    }
    for (auto _ : state)
        for (int i = 0; i < kTicks; ++i) {
            const size_t f = static_cast<size_t>(i % shenyiDialog::kFrames);
            benchmark::DoNotOptimize(w.assets->loadSyncTexture(packages[0], atlases[0], frames[0][f], true, false, true, false));
            benchmark::DoNotOptimize(w.assets->loadSyncTexture(packages[1], atlases[1], frames[1][f], false, false, true, false));
        }
}
BENCHMARK(BM_TheirLookupsAlone);

}  // namespace
