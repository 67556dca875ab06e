// Loads arbitrary bytes as every game table at once (each table reads the same text, so one
// header with the columns of several tables reaches all their steps), with the same bytes as the
// blocked-point text, then asks the look-ups about the ids of the first rows.
// Checks: loading never fails; a record asked for twice is the same object.
//
// Seeds (fuzz/seeds/fuzz_gametables/): handmade.csv, written by hand: one header naming the key
// columns of the tables, rows with duplicate keys, short lines, empty and odd cells.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"

using starling::utils::AssetManager;
using starling::utils::BdfManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;

    const char* tables[] = {
        "mydb_item_base_tbl",   "mydb_effect_base_tbl",        "mydb_magic_tbl",
        "mydb_magicbuff_tbl",   "mydb_mapgate_tbl",            "mydb_npcgen_tbl",
        "mydb_monster_tbl",     "mydb_minimapgen_tbl",         "clientdb_headPoint_tbl",
        "clientdb_boss_tbl",    "mydb_smallmapdoor_tbl",       "clientdb_equip_syn",
        "clientdb_copymap_tbl", "clientdb_taskimg_alerte_tbl", "clientdb_magicjewelry",
        "clientdb_mapui_config", "clientdb_artsoul"};
    mydb_gamecfg::resetTables();
    auto assets = AssetManager::getme();
    for (const char* t : tables)
        assets->addByteArray(t, std::make_shared<rt::ByteArray>(data, size));
    BdfManager::resetGlobalString();
    std::string text = "@node type=mapblockpoint id=0 str=";
    text.append(reinterpret_cast<const char*>(data), size);
    assets->addByteArray("string", std::make_shared<rt::ByteArray>(
                                       reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    try {
        BdfManager::setGlobalString("string");
    } catch (const std::exception&) {
    }
    mydb_gamecfg::Init_mydb_cfg();

    auto rows = BdfManager::ReadStringToObjectArr(std::string(
        reinterpret_cast<const char*>(data), size));
    for (size_t i = 0; i < rows.size() && i < 16; ++i) {
        const int32_t id = rows[i]->get("id").toInt();
        const std::string sid = rows[i]->get("skillid").toString() + "_" +
                                rows[i]->get("skilllvl").toString();
        auto a = mydb_gamecfg::mydb_item_base_map_get(id);
        if (a != mydb_gamecfg::mydb_item_base_map_get(id)) std::abort();
        auto s = mydb_gamecfg::mydb_magic_map_get(sid);
        if (s != mydb_gamecfg::mydb_magic_map_get(sid)) std::abort();
        auto b = mydb_gamecfg::mydb_magicbuff_tbl_map_get(sid);
        if (b && b != mydb_gamecfg::mydb_magicbuff_tbl_map_get(sid)) std::abort();
        mydb_gamecfg::mydb_headPoint_hp_get(rows[i]->get("id").toString() + "_" +
                                            rows[i]->get("type").toString());
        mydb_gamecfg::mydb_monster_fly_mapstr2_get(rows[i]->get("monid").toString() + "_" +
                                                   rows[i]->get("realmapid").toString());
        mydb_gamecfg::mydb_imgAlertdata_get(id, rows[i]->get("status").toInt());
        mydb_gamecfg::mydb_eqsyn_get_ftype(rows[i]->get("ftype").toString());
        mydb_gamecfg::mydb_moshi_get_id(rows[i]->get("id").toString());
    }
    return 0;
}
