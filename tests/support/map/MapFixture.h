// Maps and tables for map tests, made with the resource kit: a grid from rows of legend
// characters, and game tables from CSV text loaded the way the game loads them.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/MapWriter.h"
#include "assetkit/TableWriter.h"
#include "assetkit/VmpkWriter.h"
#include "map/stMapData.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"

namespace maptest {

// The kit's map source of a grid: rows of legend characters, one line each.
inline assetkit::MapSource sourceOf(std::string_view rows, int mapId = 1, int fileId = 1) {
    return assetkit::MapWriter::fromSource("map " + std::to_string(mapId) + "\nfile " +
                                           std::to_string(fileId) + "\ngrid\n" +
                                           std::string(rows));
}

// The grid the client reads from the kit's map data file of those rows.
inline std::shared_ptr<map::stMapData> gridOf(std::string_view rows) {
    const rt::ByteArray file(assetkit::MapWriter::dataFile(sourceOf(rows)));
    return map::stMapData::fromFile("mapdata_1", file);
}

// Forgets every table, then loads the given ones (name and CSV source) as the game does.
inline void loadTables(std::initializer_list<std::pair<std::string, std::string>> tables) {
    mydb_gamecfg::resetTables();
    auto assets = starling::utils::AssetManager::getme();
    for (const auto& [name, csv] : tables) {
        auto bytes = std::make_shared<rt::ByteArray>(
            assetkit::TableWriter::encode(assetkit::TableWriter::fromSource(csv)));
        assets->addByteArray(name, bytes);
    }
    mydb_gamecfg::Init_mydb_cfg();
}

inline std::string sourceDir() {
    const char* root = std::getenv("VOMIRA_SOURCE_DIR");
    return root ? root : ".";
}

// A source file of the tree, by its path from the top.
inline std::string kitSource(const std::string& rel) {
    return rt::readFileText(sourceDir() + "/" + rel, 1 << 22);
}

// The kit's atlas "assets/textures/<name>.json" as a texture package.
inline std::vector<uint8_t> atlasPackage(const std::string& name) {
    const auto atlas = assetkit::AtlasWriter::build(
        assetkit::AtlasWriter::fromSource(kitSource("assets/textures/" + name + ".json")));
    return assetkit::VmpkWriter::write({{{name + ".png", assetkit::ImageWriter::png(atlas.image), atlas.xml}}, false});
}

}  // namespace maptest
