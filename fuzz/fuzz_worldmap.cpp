// Reads arbitrary bytes as the world map, the XML asset "worldmap" that the game tables turn into
// their world-map entries at start-up, and looks every entry up as the safe-zone rule does.
// Checks: reading never fails; each entry is found under its own id; the asset is dropped after
// it was read.
//
// Seeds (fuzz/seeds/fuzz_worldmap/), written by hand: the sample world's two maps, one map
// element alone (it converts to an object, not a list), and entries with odd, missing, repeated
// and out-of-range attributes and nested elements.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "map/stWorldMapInfo.h"
#include "mydb_gamecfg.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;

    rt::Xml xml;
    try {
        xml = rt::Xml::parseBytes(std::span<const uint8_t>(data, size));
    } catch (const rt::Error&) {
        return 0;  // not XML: the asset never loads
    }
    mydb_gamecfg::resetTables();
    const auto assets = starling::utils::AssetManager::getme();
    assets->addXml("worldmap", xml);
    mydb_gamecfg::Init_mydb_gen();
    if (!assets->getXml("worldmap").isNull()) std::abort();

    size_t total = 0;
    mydb_gamecfg::m_WorldMapIDHash->forEach([&](const rt::Value& id, const rt::Value& value) {
        const auto entry = value.instanceAs<map::stWorldMapInfo>();
        if (!entry || id.toInt() != entry->nID) std::abort();
        if (mydb_gamecfg::m_WorldMapIDHash_get(entry->nID) != entry) std::abort();
        total += entry->sName.size() + (entry->crosspeople == 1 ? 1 : 0) + (entry->nFildId != 0 ? 1 : 0);
    });
    (void)total;
    return 0;
}
