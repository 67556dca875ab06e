// A benchmark's stage for windows built from the kit's layouts: quiet logs, the offscreen video
// driver, the client's roots on a fresh temporary folder (removed at exit) whose application
// folder holds the named layouts (dated an hour back), a software Starling with its stage timer,
// the UI layers and the kit's item table. Kept for the run. Needs VOMIRA_SOURCE_DIR.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "assetkit/TableWriter.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/StageTimer.h"

namespace benchsupport {

inline std::string kitSource(const std::string& rel) {
    return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 24);
}

inline void kitWindowStage(const std::vector<std::string>& layouts) {
    static std::shared_ptr<starling::native::Stage> native;
    static std::shared_ptr<starling::core::Starling> st;
    static std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    static std::string root;
    if (root.empty()) {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        root = (std::filesystem::temp_directory_path() / "vomira_bench_window_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        std::atexit([] { std::filesystem::remove_all(root); });
    }
    // Every call's layouts are written, also once the stage stands.
    // Dated an hour back, as the files a game comes with: a layout written a moment ago is read
    // again at each opening until it has settled.
    for (const auto& name : layouts) {
        const auto layout =
            assetkit::LayoutWriter::write(kitSource("assets/ui/" + name + ".json"), assetkit::LayoutWriter::Encoding::Json, false);
        const std::string path = root + "/app/assets/ui/" + name + ".Xml";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    if (st) return;

    native = std::make_shared<starling::native::Stage>(1366, 768);
    st = std::make_shared<starling::core::Starling>([] { return std::make_shared<starling::display::Sprite>(); },
                                                    native, std::nullopt, "software");
    st->stage()->setStageWidth(1366);
    st->stage()->setStageHeight(768);
    st->start();
    static const auto timer = starling::utils::StageTimer::install(*st);
    rt::MainLoop::instance().turn();
    for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
    component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
    const auto bytes =
        assetkit::TableWriter::encode(assetkit::TableWriter::fromSource(kitSource("assets/tables/mydb_item_base_tbl.csv")));
    starling::utils::AssetManager::getme()->addByteArray("mydb_item_base_tbl", std::make_shared<rt::ByteArray>(bytes));
    mydb_gamecfg::Init_mydb_cfg();
}

}  // namespace benchsupport
