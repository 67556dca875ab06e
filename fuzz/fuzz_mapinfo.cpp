// Reads arbitrary bytes as the map table "mapinfo" and looks its rows up as the map change does.
//
// Seeds (fuzz/seeds/fuzz_mapinfo/) are hand-written map tables.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gamemap.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "rt/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gamemap::m_MapInfoHashMap->clear();
    gamemap::m_MapIdAndNameHash->clear();
    try {
        gamemap::InitMapInfo(rt::Xml::parseBytes(std::span<const uint8_t>(data, size)));
    } catch (const rt::Error&) {
        return 0;  // not XML
    }
    size_t total = 0;
    gamemap::m_MapInfoHashMap->forEach([&](const rt::Value& id, const rt::Value& row) {
        total += row.get("pwidth").toNumber() > 0 ? 1 : 0;
        for (const std::string& entry : rt::split(row.get("ani").toString(), "/"))
            total += rt::split(entry, ",").size();
        total += gamemap::m_MapInfoHashMap_get(id.toInt()).isNullish() ? 0 : 1;
        total += gamemap::m_MapIdAndNameHash->get(id).toString().size();
    });
    (void)total;
    return 0;
}
