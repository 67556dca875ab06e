// For the treasure windows' benchmarks: the kit's layout of a window in a fresh application
// folder, the UI layers and an item table of ten prizes (7401 to 7410); the folder goes with it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"

// Sets up, in its constructor, what a treasure window needs: a temporary folder set as the file
// roots, the window's layout converted from the source tree into it, three UI layers and an item
// table registered by name. The destructor removes only the folder, so the silent log sink, the
// file roots and the registered table outlive the object.
struct TreasureKit {
    explicit TreasureKit(const std::string& layout) {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        // mkdtemp replaces the six X's in place, so root holds the real path afterwards, before
        // the file roots are built from it.
        root = (std::filesystem::temp_directory_path() / "vomira_bench_treasure_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source =
            rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + layout + ".json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/" + layout + ".Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        std::string table = "id,name,quality,icon,namecolor\r\n";
        // For i = 7 the row reads 7408,宝物7,2,2,2: quality runs 0 to 4, icon and name colour 1 to
        // 6.
        for (int i = 0; i < 10; ++i)
            table += std::to_string(7401 + i) + ",宝物" + std::to_string(i) + "," + std::to_string(i % 5) + "," +
                     std::to_string(1 + i % 6) + "," + std::to_string(1 + i % 6) + "\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
    }
    ~TreasureKit() { std::filesystem::remove_all(root); }
    // A copy would name the same folder, and the first one destroyed would remove it under the
    // other.
    TreasureKit(const TreasureKit&) = delete;
    TreasureKit& operator=(const TreasureKit&) = delete;

    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};
