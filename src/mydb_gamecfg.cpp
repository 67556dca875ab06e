#include "mydb_gamecfg.h"

#include <algorithm>
#include <utility>

#include "TableCell.h"
#include "creatures/stTalkstruct.h"
#include "magicsystem/stMagicDescription.h"
#include "map/stMapGate.h"
#include "map/stNpcGen.h"
#include "map/stNpcGenMap.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/XmltoObject.h"
#include "ui/minimap/stMinimapGen.h"
#include "ui/minimap/stMinimapGenMap.h"
#include "ui/minimap/stmapDoorMap.h"

using starling::utils::BdfManager;
using starling::utils::HashMap;
using starling::utils::StringProcess;

namespace {

using Row = mydb_gamecfg::Row;
using Rows = mydb_gamecfg::Rows;
using RowArray = mydb_gamecfg::RowArray;

RowArray newRows() { return std::make_shared<Rows>(); }

// The text of a cell as a key piece: the runtime's text of the value, so a cell without a value
// gives "undefined", as the joined keys of the tables always did.
std::string keyText(const rt::DynamicObject& row, std::string_view col) {
    return row.get(col).toString();
}

// The key of a step that stores under the text of one cell; none (and a log line) when the cell
// has no value, so the row is left out instead of ending the loading with an error.
std::optional<std::string> singleKey(const rt::DynamicObject& row, std::string_view col,
                                     std::string_view table) {
    std::optional<std::string> key = TableCell::textOf(row, col);
    if (!key) rt::trace("mydb_gamecfg:", table, "row without", col, "left out");
    return key;
}

rt::Value rowValue(const Row& row) { return rt::Value(row); }

// Consumes an array: empties it and lets the member hold no array.
void consume(RowArray& member) {
    if (member) member->clear();
    member.reset();
}

template <class F>
void eachRow(const RowArray& rows, F&& f) {
    if (!rows) return;
    for (const Row& row : *rows)
        if (row) f(row);
}

uint64_t pairKey(int32_t a, int32_t b) {
    return uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
}

rt::Value getFrom(const mydb_gamecfg::Map& map, const rt::Value& key) {
    return map ? map->get(key) : rt::Value::null();
}

Row rowOf(const rt::Value& v) { return v.isObject() ? v.asObject() : nullptr; }

// The point of a head-point cell "x#y"; none for an empty cell or one without a value.
std::optional<starling::geom::Point> headPoint(std::string_view key, std::string_view col);

}  // namespace

// ---- members --------------------------------------------------------------------------------

std::function<int32_t()> mydb_gamecfg::mainPlayerJob;

mydb_gamecfg::Map mydb_gamecfg::mydb_item_base_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_item_base_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_effect_base_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_effect_base_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_magic_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_magic_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_minimapdoor_hashmap;
mydb_gamecfg::RowArray mydb_gamecfg::minimap_door_Arr;
mydb_gamecfg::Map mydb_gamecfg::mapgate_map_total;
mydb_gamecfg::Map mydb_gamecfg::mapgate_map;
mydb_gamecfg::Map mydb_gamecfg::mapgate_map_show;
mydb_gamecfg::RowArray mydb_gamecfg::mapgate_map_Arr;
mydb_gamecfg::Map mydb_gamecfg::mydb_npcgen_tbl_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_npcgen_tbl_map_byid;
mydb_gamecfg::RowArray mydb_gamecfg::mapgate_npcgen_Arr;
mydb_gamecfg::Map mydb_gamecfg::mydb_magicbuff_tbl_xml_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_magicbuff_tbl_xml_arr;
mydb_gamecfg::Map mydb_gamecfg::mydb_magicbuff_tbl_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_drugbuff_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_drugbuff_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_questChoose_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_questChoose_map;
mydb_gamecfg::Map mydb_gamecfg::clientdb_magic_description_map;
mydb_gamecfg::RowArray mydb_gamecfg::clientdb_magic_description_arr;
mydb_gamecfg::Map mydb_gamecfg::mydb_monster_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_boss_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_monster_Array;
std::vector<int32_t> mydb_gamecfg::mydb_monster_RoleModel_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_mongen_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_mongen_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_bossscore_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_bossscore_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_achievement_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_achievement_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_herosummon_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_herosummon_idMap;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_herosummon_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_daily_activity_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_daily_activity_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_dailyCharge_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_dailyCharge_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_time_activity_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_time_activity_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_recycle_activity_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_forging_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_InSoul_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_guildConfig_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_guildConfig_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_activenpc_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_activenpc_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_yunactive_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_yunactive_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_yunCelebration_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_yunCelebration_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_yunMergeSer_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_yunMergeSer_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_yunFestival_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_yunFestival_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_yunHundredSer_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_yunHundredSer_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_yunWonderful_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_yunWonderful_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_yunOpenSer_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_yunOpenSer_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_heroMagic_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_heroMagic_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_rewardHall_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_rewardHall_serId_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_rewardHall_award_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_minmapGen_tbl_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_minmapGen_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_minmapGen_tbl_map_byid;
mydb_gamecfg::Map mydb_gamecfg::m_WorldMapIDHash;
mydb_gamecfg::Map mydb_gamecfg::mydb_clientboss_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_clientboss_show_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_clientboss_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_playerability_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_playerability_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_copymap_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_copymap_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_equipsyn_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_equipsyn_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_moshi_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_moshi_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_blockpoint_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_lunhuidb_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_lunhuidb_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_tasknpctalk_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_img_alerte_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_offline_array;
mydb_gamecfg::Map mydb_gamecfg::mydb_mapui_config_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_mapui_config_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_npctalk_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_npctalk_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_headpoint_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_headpoint_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_canghai_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_canghai_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_jialan_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_jialan_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_honourRank_map;
mydb_gamecfg::Map mydb_gamecfg::mydb_artsoul_map;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_honourRank_Array;
mydb_gamecfg::RowArray mydb_gamecfg::mydb_artsoul_Array;
mydb_gamecfg::Map mydb_gamecfg::mydb_checksave_map;

mydb_gamecfg::Map mydb_gamecfg::newMap() { return std::make_shared<HashMap>(); }

// Every map a new empty HashMap and every array a new empty array, in declaration order.
void mydb_gamecfg::initMembers() {
    mydb_item_base_map = newMap();
    mydb_item_base_Array = newRows();
    mydb_effect_base_map = newMap();
    mydb_effect_base_Array = newRows();
    mydb_magic_map = newMap();
    mydb_magic_Array = newRows();
    mydb_minimapdoor_hashmap = newMap();
    minimap_door_Arr = newRows();
    mapgate_map_total = newMap();
    mapgate_map = newMap();
    mapgate_map_show = newMap();
    mapgate_map_Arr = newRows();
    mydb_npcgen_tbl_map = newMap();
    mydb_npcgen_tbl_map_byid = newMap();
    mapgate_npcgen_Arr = newRows();
    mydb_magicbuff_tbl_xml_map = newMap();
    mydb_magicbuff_tbl_xml_arr = newRows();
    mydb_magicbuff_tbl_map = newMap();
    mydb_drugbuff_Array = newRows();
    mydb_drugbuff_map = newMap();
    mydb_questChoose_Array = newRows();
    mydb_questChoose_map = newMap();
    clientdb_magic_description_map = newMap();
    clientdb_magic_description_arr = newRows();
    mydb_monster_map = newMap();
    mydb_boss_map = newMap();
    mydb_monster_Array = newRows();
    mydb_monster_RoleModel_Array.clear();
    mydb_mongen_map = newMap();
    mydb_mongen_Array = newRows();
    mydb_bossscore_map = newMap();
    mydb_bossscore_Array = newRows();
    mydb_achievement_map = newMap();
    mydb_achievement_Array = newRows();
    mydb_herosummon_map = newMap();
    mydb_herosummon_idMap = newMap();
    mydb_herosummon_Array = newRows();
    mydb_daily_activity_map = newMap();
    mydb_daily_activity_Array = newRows();
    mydb_dailyCharge_Array = newRows();
    mydb_dailyCharge_map = newMap();
    mydb_time_activity_map = newMap();
    mydb_time_activity_Array = newRows();
    mydb_recycle_activity_Array = newRows();
    mydb_forging_Array = newRows();
    mydb_InSoul_Array = newRows();
    mydb_guildConfig_map = newMap();
    mydb_guildConfig_Array = newRows();
    mydb_activenpc_map = newMap();
    mydb_activenpc_Array = newRows();
    mydb_yunactive_map = newMap();
    mydb_yunactive_Array = newRows();
    mydb_yunCelebration_Array = newRows();
    mydb_yunCelebration_map = newMap();
    mydb_yunMergeSer_Array = newRows();
    mydb_yunMergeSer_map = newMap();
    mydb_yunFestival_Array = newRows();
    mydb_yunFestival_map = newMap();
    mydb_yunHundredSer_Array = newRows();
    mydb_yunHundredSer_map = newMap();
    mydb_yunWonderful_Array = newRows();
    mydb_yunWonderful_map = newMap();
    mydb_yunOpenSer_Array = newRows();
    mydb_yunOpenSer_map = newMap();
    mydb_heroMagic_Array = newRows();
    mydb_heroMagic_map = newMap();
    mydb_rewardHall_Array = newRows();
    mydb_rewardHall_serId_map = newMap();
    mydb_rewardHall_award_map = newMap();
    mydb_minmapGen_tbl_map = newMap();
    mydb_minmapGen_Array = newRows();
    mydb_minmapGen_tbl_map_byid = newMap();
    m_WorldMapIDHash = newMap();
    mydb_clientboss_map = newMap();
    mydb_clientboss_show_map = newMap();
    mydb_clientboss_Array = newRows();
    mydb_playerability_map = newMap();
    mydb_playerability_Array = newRows();
    mydb_copymap_map = newMap();
    mydb_copymap_Array = newRows();
    mydb_equipsyn_map = newMap();
    mydb_equipsyn_Array = newRows();
    mydb_moshi_map = newMap();
    mydb_moshi_Array = newRows();
    mydb_blockpoint_map = newMap();
    mydb_lunhuidb_map = newMap();
    mydb_lunhuidb_Array = newRows();
    mydb_tasknpctalk_Array = newRows();
    mydb_img_alerte_Array = newRows();
    mydb_offline_array = newRows();
    mydb_mapui_config_map = newMap();
    mydb_mapui_config_Array = newRows();
    mydb_npctalk_map = newMap();
    mydb_npctalk_Array = newRows();
    mydb_headpoint_map = newMap();
    mydb_headpoint_Array = newRows();
    mydb_canghai_map = newMap();
    mydb_canghai_Array = newRows();
    mydb_jialan_map = newMap();
    mydb_jialan_Array = newRows();
    mydb_honourRank_map = newMap();
    mydb_artsoul_map = newMap();
    mydb_honourRank_Array = newRows();
    mydb_artsoul_Array = newRows();
    mydb_checksave_map = newMap();
    indexes() = Indexes{};
}

// Class initialisation: runs once, before main, after the members above are constructed (they
// are defined earlier in this file).
struct mydb_gamecfg_init {
    mydb_gamecfg_init() { mydb_gamecfg::initMembers(); }
};
namespace {
mydb_gamecfg_init classInit;
}

mydb_gamecfg::Indexes& mydb_gamecfg::indexes() {
    static Indexes index;
    return index;
}

void mydb_gamecfg::resetTables() { initMembers(); }

// ---- loading --------------------------------------------------------------------------------

void mydb_gamecfg::Init_mydb_cfg() {
    struct Load {
        const char* file;
        RowArray* member;
    };
    const Load loads[] = {
        {"mydb_item_base_tbl", &mydb_item_base_Array},
        {"mydb_effect_base_tbl", &mydb_effect_base_Array},
        {"mydb_drugbuff_tbl", &mydb_drugbuff_Array},
        {"clientdb_questChoose_tbl", &mydb_questChoose_Array},
        {"mydb_magic_tbl", &mydb_magic_Array},
        {"mydb_magicbuff_tbl", &mydb_magicbuff_tbl_xml_arr},
        {"mydb_mapgate_tbl", &mapgate_map_Arr},
        {"mydb_npcgen_tbl", &mapgate_npcgen_Arr},
        {"mydb_monster_tbl", &mydb_monster_Array},
        {"mydb_mongen_tbl", &mydb_mongen_Array},
        {"mydb_minimapgen_tbl", &mydb_minmapGen_Array},
        {"clientdb_magic_description", &clientdb_magic_description_arr},
        {"clientdb_boss_score_tbl", &mydb_bossscore_Array},
        {"clientdb_chengjiu_tbl", &mydb_achievement_Array},
        {"clientdb_hero_summon_tbl", &mydb_herosummon_Array},
        {"clientdb_daily_activity_tbl", &mydb_daily_activity_Array},
        {"clientdb_dailyCharge_tbl", &mydb_dailyCharge_Array},
        {"clientdb_time_activity_tbl", &mydb_time_activity_Array},
        {"clientdb_recycle_activity_tbl", &mydb_recycle_activity_Array},
        {"clientdb_guildconfig_tbl", &mydb_guildConfig_Array},
        {"clientdb_strengthen", &mydb_forging_Array},
        {"clientdb_artsoul", &mydb_artsoul_Array},
        {"clientdb_zhuling", &mydb_InSoul_Array},
        {"clientdb_activeNpc", &mydb_activenpc_Array},
        {"clientdb_yunActive", &mydb_yunactive_Array},
        {"clientdb_mapui_config", &mydb_mapui_config_Array},
        {"clientdb_yunCelebration", &mydb_yunCelebration_Array},
        {"clientdb_yunMergeSer_tbl", &mydb_yunMergeSer_Array},
        {"clientdb_yunFestival_tbl", &mydb_yunFestival_Array},
        {"clientdb_yunHundredSer_tbl", &mydb_yunHundredSer_Array},
        {"clientdb_yunWonderful_tbl", &mydb_yunWonderful_Array},
        {"clientdb_yunOpenSer_tbl", &mydb_yunOpenSer_Array},
        {"clientdb_heroMagic_tbl", &mydb_heroMagic_Array},
        {"clientdb_rewardHall", &mydb_rewardHall_Array},
        {"clientdb_headPoint_tbl", &mydb_headpoint_Array},
        {"clientdb_boss_tbl", &mydb_clientboss_Array},
        {"mydb_playerability_tbl", &mydb_playerability_Array},
        {"mydb_smallmapdoor_tbl", &minimap_door_Arr},
        {"clientdb_equip_syn", &mydb_equipsyn_Array},
        {"clientdb_copymap_tbl", &mydb_copymap_Array},
        {"clientdb_reincarnation", &mydb_lunhuidb_Array},
        {"clientdb_offline_info", &mydb_offline_array},
        {"clientdb_taskNpc_talk", &mydb_tasknpctalk_Array},
        {"clientdb_taskimg_alerte_tbl", &mydb_img_alerte_Array},
        {"clientdb_npctalk_tbl", &mydb_npctalk_Array},
        {"clientdb_canghai_tbl", &mydb_canghai_Array},
        {"clientdb_magicjewelry", &mydb_moshi_Array},
        {"clientdb_honourRank_tbl", &mydb_honourRank_Array},
    };
    for (const Load& load : loads)
        *load.member = std::make_shared<Rows>(
            BdfManager::ReadByteToObjectArrByName(load.file, "gb2312"));
    buildLoadIndexes();
    Init_mydb_gen();
}

// Indexes over the arrays that the look-ups would otherwise scan from the start: the first row
// of each key in file order answers, as a scan would.
void mydb_gamecfg::buildLoadIndexes() {
    Indexes& ix = indexes();
    ix.itemBase.clear();
    ix.effectBase.clear();
    ix.magic.clear();
    ix.imgAlert.clear();
    ix.taskNpcTalk.clear();
    // Only a cell that reads as an exact integer can equal an integer id.
    eachRow(mydb_item_base_Array, [&](const Row& row) {
        if (auto id = TableCell::exactInt(row->get("id"))) ix.itemBase[*id].rows.push_back(row);
    });
    eachRow(mydb_effect_base_Array, [&](const Row& row) {
        if (auto id = TableCell::exactInt(row->get("effectid")))
            ix.effectBase[*id].rows.push_back(row);
    });
    eachRow(mydb_magic_Array, [&](const Row& row) {
        auto id = TableCell::exactInt(row->get("skillid"));
        auto lvl = TableCell::exactInt(row->get("skilllvl"));
        if (id && lvl) ix.magic.try_emplace(pairKey(*id, *lvl), row);
    });
    eachRow(mydb_img_alerte_Array, [&](const Row& row) {
        auto tid = TableCell::exactInt(row->get("tid"));
        auto status = TableCell::exactInt(row->get("status"));
        if (tid && status) ix.imgAlert.try_emplace(pairKey(*tid, *status), row);
    });
    eachRow(mydb_tasknpctalk_Array, [&](const Row& row) {
        ix.taskNpcTalk.try_emplace(TableCell::intOf(*row, "npcid"), row);
    });
}

// ---- keyed maps -----------------------------------------------------------------------------

namespace {

// Steps that store each row under one key and consume the array.
template <class KeyOf>
void storeRows(RowArray& rows, const mydb_gamecfg::Map& map, KeyOf&& keyOf) {
    eachRow(rows, [&](const Row& row) {
        std::optional<rt::Value> key = keyOf(*row);
        if (key) map->put(*key, rowValue(row));
    });
}

auto byInt(std::string_view col) {
    return [col](const rt::DynamicObject& row) -> std::optional<rt::Value> {
        return rt::Value(TableCell::intOf(row, col));
    };
}

auto byText(std::string_view col, std::string_view table) {
    return [col, table](const rt::DynamicObject& row) -> std::optional<rt::Value> {
        if (auto key = singleKey(row, col, table)) return rt::Value(std::move(*key));
        return std::nullopt;
    };
}

auto byJoined(std::vector<std::string_view> cols, std::string_view sep) {
    return [cols = std::move(cols), sep](const rt::DynamicObject& row) -> std::optional<rt::Value> {
        std::string key;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i) key += sep;
            key += keyText(row, cols[i]);
        }
        return rt::Value(std::move(key));
    };
}

}  // namespace

void mydb_gamecfg::Init_mydb_gen() {
    using map::stMapGate;
    using map::stNpcGen;
    using map::stNpcGenMap;

    // 1. Map gates by id, by source map and cell, and the shown ones per source map.
    eachRow(mapgate_map_Arr, [](const Row& row) {
        auto gate = std::make_shared<stMapGate>(row);
        rt::Value v(gate);
        mapgate_map->put(gate->id, v);
        mapgate_map_total->put(std::to_string(gate->srcmapid) + "_" + std::to_string(gate->sx) +
                                   "_" + std::to_string(gate->sy),
                               v);
        if (gate->boshow) {
            rt::Value list = mapgate_map_show->get(gate->srcmapid);
            if (!list.isArray()) {
                list = rt::Value(rt::Array::make());
                mapgate_map_show->put(gate->srcmapid, list);
            }
            list.asArray()->push(v);
        }
    });
    consume(mapgate_map_Arr);

    // 2. NPC placements by NPC id and grouped per map; deleted ones are left out.
    eachRow(mapgate_npcgen_Arr, [](const Row& row) {
        auto npc = std::make_shared<stNpcGen>(row);
        if (npc->boDel != 0) return;
        mydb_npcgen_tbl_map_byid->put(npc->npcid, rt::Value(npc));
        auto group = mydb_npcgen_tbl_map->get(npc->mapid).instanceAs<stNpcGenMap>();
        if (!group) {
            group = std::make_shared<stNpcGenMap>();
            group->m_Mapid = npc->mapid;
            mydb_npcgen_tbl_map->put(npc->mapid, rt::Value(group));
        }
        group->m_Npcs.push_back(npc);
    });
    consume(mapgate_npcgen_Arr);

    // 3. Skill descriptions.
    eachRow(clientdb_magic_description_arr, [](const Row& row) {
        auto des = std::make_shared<magicsystem::stMagicDescription>(row);
        clientdb_magic_description_map->put(des->skillid, rt::Value(des));
    });
    consume(clientdb_magic_description_arr);

    // 4. Buff rows waiting for their records.
    storeRows(mydb_magicbuff_tbl_xml_arr, mydb_magicbuff_tbl_xml_map,
              [](const rt::DynamicObject& row) -> std::optional<rt::Value> {
                  return rt::Value(std::to_string(TableCell::intOf(row, "buffid")) + "_" +
                                   std::to_string(TableCell::intOf(row, "bufflevel")));
              });
    consume(mydb_magicbuff_tbl_xml_arr);

    // 5, 6. Potion buffs and quest choices by the text of their id.
    storeRows(mydb_drugbuff_Array, mydb_drugbuff_map, byText("buffid", "mydb_drugbuff_tbl"));
    consume(mydb_drugbuff_Array);
    storeRows(mydb_questChoose_Array, mydb_questChoose_map,
              byText("id", "clientdb_questChoose_tbl"));
    consume(mydb_questChoose_Array);

    // 7. Monsters; role models and bosses.
    eachRow(mydb_monster_Array, [](const Row& row) {
        const int32_t k = TableCell::intOf(*row, "monid");
        mydb_monster_map->put(k, rowValue(row));
        if (TableCell::intOf(*row, "type") == 1) mydb_monster_RoleModel_Array.push_back(k);
        if (TableCell::intOf(*row, "noboss") == 1) mydb_boss_map->put(k, k);
    });
    consume(mydb_monster_Array);

    // 8. Head points, for rows whose index does not equal 0 (the array is kept).
    eachRow(mydb_headpoint_Array, [](const Row& row) {
        if (looseEquals(row->get("index"), rt::Value(0))) return;
        mydb_headpoint_map->put(keyText(*row, "id") + "_" + keyText(*row, "type"),
                                rowValue(row));
    });

    // 9. Martial soul rows with a level and a job (the array is kept).
    eachRow(mydb_artsoul_Array, [](const Row& row) {
        auto lv = TableCell::textOf(*row, "Lv");
        auto job = TableCell::textOf(*row, "Job");
        if (!lv || !job || lv->empty() || job->empty()) return;
        mydb_artsoul_map->put(*lv + "_" + *job, rowValue(row));
    });

    // 10. Bosses by monster and map.
    storeRows(mydb_clientboss_Array, mydb_clientboss_map, byJoined({"monid", "realmapid"}, "_"));

    // 11. NPC talk.
    eachRow(mydb_npctalk_Array, [](const Row& row) {
        const int32_t id = TableCell::intOf(*row, "id");
        auto talk = std::make_shared<creatures::stTalkstruct>(
            id, TableCell::intOf(*row, "interval"), TableCell::textOr(*row, "talking"));
        mydb_npctalk_map->put(id, rt::Value(talk));
    });
    consume(mydb_npctalk_Array);

    // 12. Boss display offsets: the first row of each dress id.
    eachRow(mydb_clientboss_Array, [](const Row& row) {
        auto dress = singleKey(*row, "dressid", "clientdb_boss_tbl");
        if (!dress || mydb_clientboss_show_map->containsKey(*dress)) return;
        auto show = rt::DynamicObject::make();
        show->set("anchorX", row->get("anchorX"));
        show->set("anchorY", row->get("anchorY"));
        show->set("scale", row->get("scale"));
        mydb_clientboss_show_map->put(*dress, rt::Value(show));
    });
    consume(mydb_clientboss_Array);

    // 13. Instance names by map id; a row without a name removes an earlier one.
    eachRow(mydb_copymap_Array, [](const Row& row) {
        mydb_copymap_map->put(TableCell::intOf(*row, "mapid"), row->get("copyname"));
    });
    consume(mydb_copymap_Array);

    // 14, 15. Boss scores and reincarnation rows.
    storeRows(mydb_bossscore_Array, mydb_bossscore_map, byInt("id"));
    storeRows(mydb_lunhuidb_Array, mydb_lunhuidb_map, byJoined({"Job", "Roadid", "Proid"}, "#"));
    consume(mydb_lunhuidb_Array);
    consume(mydb_bossscore_Array);

    // 16 to 22. Rows by an integer column.
    storeRows(mydb_playerability_Array, mydb_playerability_map, byInt("lv"));
    consume(mydb_playerability_Array);
    storeRows(mydb_achievement_Array, mydb_achievement_map, byInt("id"));
    consume(mydb_achievement_Array);
    storeRows(mydb_mongen_Array, mydb_mongen_map, byInt("mid"));
    consume(mydb_mongen_Array);
    storeRows(mydb_herosummon_Array, mydb_herosummon_map, byInt("id"));
    storeRows(mydb_herosummon_Array, mydb_herosummon_idMap, byInt("heroId"));
    consume(mydb_herosummon_Array);
    storeRows(mydb_daily_activity_Array, mydb_daily_activity_map, byInt("serId"));
    consume(mydb_daily_activity_Array);
    storeRows(mydb_dailyCharge_Array, mydb_dailyCharge_map, byInt("id"));
    consume(mydb_dailyCharge_Array);
    storeRows(mydb_time_activity_Array, mydb_time_activity_map, byInt("id"));
    consume(mydb_time_activity_Array);

    // 23. Activity NPCs.
    storeRows(mydb_activenpc_Array, mydb_activenpc_map, byText("luaNpcid", "clientdb_activeNpc"));
    consume(mydb_activenpc_Array);

    // 24. Map UI rows with an id below 100.
    eachRow(mydb_mapui_config_Array, [](const Row& row) {
        if (TableCell::intOf(*row, "id") >= 100) return;
        if (auto key = singleKey(*row, "mapid", "clientdb_mapui_config"))
            mydb_mapui_config_map->put(*key, rowValue(row));
    });
    consume(mydb_mapui_config_Array);

    // 25, 26. Activities and events.
    storeRows(mydb_yunactive_Array, mydb_yunactive_map, byJoined({"type", "index"}, "_"));
    consume(mydb_yunactive_Array);
    struct Event {
        RowArray* rows;
        Map* map;
        const char* table;
    };
    const Event events[] = {
        {&mydb_yunCelebration_Array, &mydb_yunCelebration_map, "clientdb_yunCelebration"},
        {&mydb_yunMergeSer_Array, &mydb_yunMergeSer_map, "clientdb_yunMergeSer_tbl"},
        {&mydb_yunFestival_Array, &mydb_yunFestival_map, "clientdb_yunFestival_tbl"},
        {&mydb_yunHundredSer_Array, &mydb_yunHundredSer_map, "clientdb_yunHundredSer_tbl"},
        {&mydb_yunWonderful_Array, &mydb_yunWonderful_map, "clientdb_yunWonderful_tbl"},
        {&mydb_yunOpenSer_Array, &mydb_yunOpenSer_map, "clientdb_yunOpenSer_tbl"},
    };
    for (const Event& e : events) {
        storeRows(*e.rows, *e.map, byText("id", e.table));
        consume(*e.rows);
    }

    // 27, 28. Rows by map id.
    storeRows(mydb_canghai_Array, mydb_canghai_map, byText("mapid", "clientdb_canghai_tbl"));
    consume(mydb_canghai_Array);
    storeRows(mydb_jialan_Array, mydb_jialan_map, byText("mapid", "jialan"));
    consume(mydb_jialan_Array);

    // 29, 30. Hero skills by job and sex; the reward hall by service and award id.
    storeRows(mydb_heroMagic_Array, mydb_heroMagic_map, byJoined({"job", "sex"}, "_"));
    consume(mydb_heroMagic_Array);
    storeRows(mydb_rewardHall_Array, mydb_rewardHall_serId_map, byInt("serId"));
    storeRows(mydb_rewardHall_Array, mydb_rewardHall_award_map, byInt("awardId"));
    consume(mydb_rewardHall_Array);

    // 31. Honour ranks (the array is kept).
    storeRows(mydb_honourRank_Array, mydb_honourRank_map, byText("id", "clientdb_honourRank_tbl"));

    // 32. Mini-map doors per map: one door per "|"-separated piece of the door list.
    eachRow(minimap_door_Arr, [](const Row& row) {
        auto key = singleKey(*row, "mapid", "mydb_smallmapdoor_tbl");
        if (!key) return;
        auto doors = std::make_shared<ui::minimap::stmapDoorMap>();
        // A row without a door list gives the map no doors.
        if (auto link = TableCell::textOf(*row, "linkdata"))
            for (const std::string& piece : StringProcess::SplitString(*link, "|"))
                doors->m_MapDoor.push_back(std::make_shared<ui::minimap::stMinimapDoor>(piece));
        mydb_minimapdoor_hashmap->put(*key, rt::Value(doors));
    });
    consume(minimap_door_Arr);

    // 33. Mini-map markers, grouped per map.
    eachRow(mydb_minmapGen_Array, [](const Row& row) {
        auto mark = std::make_shared<ui::minimap::stMinimapGen>(row);
        mydb_minmapGen_tbl_map_byid->put(mark->mapid, rt::Value(mark));
        auto group =
            mydb_minmapGen_tbl_map->get(mark->mapid).instanceAs<ui::minimap::stMinimapGenMap>();
        if (!group) {
            group = std::make_shared<ui::minimap::stMinimapGenMap>();
            group->m_Mapid = mark->mapid;
            mydb_minmapGen_tbl_map->put(mark->mapid, rt::Value(group));
        }
        group->m_Npcs.push_back(mark);
    });
    consume(mydb_minmapGen_Array);

    // 34. Equipment synthesis rows get their item base.
    equip_syn_dataAdd();

    // 35. The world map.
    auto assets = starling::utils::AssetManager::getme();
    rt::Xml worldmap = assets->getXml("worldmap");
    if (!worldmap.isNull()) {
        rt::Value root = starling::utils::XmltoObject(worldmap);
        rt::Value maps = root.isObject() ? root.asObject()->get("map") : rt::Value();
        auto addEntry = [](const rt::Value& entry) {
            auto info = std::make_shared<map::stWorldMapInfo>(entry);
            m_WorldMapIDHash->put(info->nID, rt::Value(info));
        };
        if (maps.isArray())
            maps.asArray()->forEach([&](uint32_t, const rt::Value& e) { addEntry(e); });
        else if (maps.isObject())
            addEntry(maps);  // a single map element converts to one object, not a list
    }
    assets->removeXml("worldmap", true);

    // 36. Blocked points: "<map>#x&y&x&y,<map>#...".
    if (auto text = BdfManager::getGlobalString("mapblockpoint", 0)) {
        for (const std::string& entry : StringProcess::SplitString(*text, ",")) {
            if (entry.empty()) continue;
            std::vector<std::string> parts = StringProcess::SplitString(entry, "#");
            if (parts.size() < 2) {
                rt::trace("mydb_gamecfg: blocked-point entry without \"#\" left out:", entry);
                continue;
            }
            std::vector<std::string> nums = StringProcess::SplitString(parts[1], "&");
            auto points = rt::Array::make();
            for (size_t i = 0; i < nums.size(); i += 2) {
                auto p = rt::DynamicObject::make();
                p->set("x", TableCell::leadingInt(nums[i]));
                p->set("y", i + 1 < nums.size() ? TableCell::leadingInt(nums[i + 1]) : 0);
                points->push(rt::Value(p));
            }
            mydb_blockpoint_map->put(TableCell::leadingInt(parts[0]), rt::Value(points));
        }
    }

    buildGenIndexes();
}

void mydb_gamecfg::equip_syn_dataAdd() {
    if (!mydb_equipsyn_Array) return;
    const size_t n = mydb_equipsyn_Array->size();
    for (size_t i = 0; i < n && i < mydb_equipsyn_Array->size(); ++i) {
        const Row& row = (*mydb_equipsyn_Array)[i];
        if (!row) continue;
        auto base = mydb_item_base_map_get(TableCell::intOf(*row, "sid"));
        row->set("itemBase", base ? rt::Value(base) : rt::Value::null());
    }
}

// Indexes over the kept arrays that the job filters walk.
void mydb_gamecfg::buildGenIndexes() {
    Indexes& ix = indexes();
    ix.moshiById.clear();
    ix.equipsynByFtype.clear();
    ix.equipsynByFftype.clear();
    auto addBy = [](std::unordered_map<std::string, Rows>& index, const Row& row,
                    std::string_view col) {
        const rt::Value v = row->get(col);
        if (v.isString()) index[v.asString()].push_back(row);
    };
    eachRow(mydb_moshi_Array, [&](const Row& row) { addBy(ix.moshiById, row, "id"); });
    eachRow(mydb_equipsyn_Array, [&](const Row& row) {
        addBy(ix.equipsynByFtype, row, "ftype");
        addBy(ix.equipsynByFftype, row, "fftype");
    });
}

// ---- records built on demand ----------------------------------------------------------------

uint32_t mydb_gamecfg::getQualityColor(int32_t quality) {
    switch (quality) {
    case 2: return 0x2ABA00;
    case 3: return 0x00BDFF;
    case 4: return 0xC158F2;
    case 5:
    case 6: return 0xFF8A18;
    default: return 0xE9E0C3;
    }
}

namespace {

uint32_t nameColorOf(const rt::DynamicObject& row) {
    std::optional<std::string> text = TableCell::textOf(row, "namecolor");
    if (!text) return 0xE9E0C3;
    if (*text == "2") return 0x2ABA00;
    if (*text == "3") return 0x00BDFF;
    if (*text == "4") return 0xC158F2;
    if (*text == "5" || *text == "6") return 0xFF8A18;
    return 0xE9E0C3;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::shared_ptr<StructDefines::stItemBase> makeItemBase(const rt::DynamicObject& r) {
    auto b = std::make_shared<StructDefines::stItemBase>();
    auto i = [&](std::string_view col) { return TableCell::intOf(r, col); };
    auto t = [&](std::string_view col) { return TableCell::textOr(r, col); };
    auto one = [&](std::string_view col) { return TableCell::isOne(r, col); };
    b->id = i("id");
    b->name = t("name");
    b->needid = i("needid");
    b->level = i("level");
    b->quality = i("quality");
    b->wearlvl = i("wearlvl");
    b->type = i("type");
    b->mission = i("mission");
    b->subtype = i("subtype");
    b->sontype = i("sontype");
    b->sex = i("sex");
    b->binding = i("binding");
    b->price = i("price");
    b->sprice = i("sprice");
    b->job = i("job");
    b->need = t("need");
    b->needlvl = t("needlvl");
    b->needtotalfram = i("needtotalfram");
    b->effectid1 = i("effectid1");
    b->buffid = i("buffid");
    b->suitid = i("suitid");
    b->strskill = t("skillid");
    b->dura = i("dura");
    b->setno = i("setno");
    b->setcount = i("setcount");
    b->setskill = i("setskill");
    b->scriptid = i("scriptid");
    // A row without a description gives an empty one.
    b->dis = replaceAll(t("dis"), "!!", "'");
    b->dis2 = t("dis2");
    b->malltips = t("malltips");
    b->maxcount = i("maxcount");
    b->icon = i("icon");
    b->looks = i("looks");
    b->namecolor = nameColorOf(r);
    b->queryinfo = one("queryinfo");
    b->nohole = one("nohole");
    b->batchuse = one("batchuse");
    b->typeex = i("typeex");
    b->nodestory = one("nodestory");
    b->coldtime = i("coldtime");
    b->shineshowid = i("shineshowid");
    b->integral = i("integral");
    b->strengeffectid = i("strengeffectid");
    b->needdc = i("needdc");
    b->needmc = i("needmc");
    b->needsc = i("needsc");
    b->needys = i("needys");
    b->needfightscore = i("needfightscore");
    b->dropdescription = t("dropdescription");
    b->backgrounddescription = t("backgrounddescription");
    b->weaponSize = i("lengthsize");
    b->devotevalue = i("devotevalue");
    b->colorType = i("namecolor");
    b->recvExp = i("recyclingexperience");
    b->recvxufu = i("recyclingxuefu");
    b->goditemcolor = i("itemcolor");
    b->namecolortype = i("namecolor");
    b->m_nReviveLv = i("revielvl");
    b->m_nInjectsoul = i("injectsoul");
    b->m_nMaxstrengcount = i("strengmaxcount");
    return b;
}

std::shared_ptr<StructDefines::stItemEffect> makeItemEffect(const rt::DynamicObject& r) {
    auto e = std::make_shared<StructDefines::stItemEffect>();
    auto i = [&](std::string_view col) { return TableCell::intOf(r, col); };
    e->effectid = i("effectid");
    e->effectid1 = i("effectid1");
    e->maxhp = i("maxhp");
    e->maxmp = i("maxmp");
    e->maxdc = i("maxdc");
    e->mindc = i("mindc");
    e->maxmc = i("maxmc");
    e->minmc = i("minmc");
    e->maxsc = i("maxsc");
    e->minsc = i("minsc");
    e->maxac = i("maxac");
    e->minac = i("minac");
    e->maxmac = i("maxmac");
    e->minmac = i("minmac");
    e->hit = i("hit");
    e->dodge = i("dodge");
    e->hpresume = i("hpresume");
    e->mpresume = i("mpresume");
    e->lucky = i("lucky");
    e->curse = i("curse");
    e->atkspeed = i("atkspeed");
    e->atkvampire = i("atkvampire");
    e->atkvammp = i("atkvammp");
    e->crit = i("crit");
    e->critresi = i("critresi");
    e->atkcrit = i("atkcrit");
    e->toughness = i("toughness");
    e->penetrate = i("penetrate");
    e->reduceinjuries = i("reduceinjuries");
    e->rebound = i("rebound");
    e->neigong = i("neigong");
    e->hpjiacheng = i("hpjiacheng");
    return e;
}

}  // namespace

// Takes the first waiting row of `id` out of its index and out of the array.
mydb_gamecfg::Row mydb_gamecfg::takePending(std::unordered_map<int32_t, Pending>& index,
                                            int32_t id, const RowArray& array) {
    auto it = index.find(id);
    if (it == index.end()) return nullptr;
    Pending& p = it->second;
    Row row = p.rows[p.next++];
    if (p.next == p.rows.size()) index.erase(it);
    if (array) {
        auto at = std::find(array->begin(), array->end(), row);
        if (at != array->end()) array->erase(at);
    }
    return row;
}

std::shared_ptr<StructDefines::stItemBase> mydb_gamecfg::mydb_item_base_map_get(int32_t nid) {
    Indexes& ix = indexes();
    if (auto it = ix.itemRecords.find(nid); it != ix.itemRecords.end()) return it->second;
    Row row = takePending(ix.itemBase, nid, mydb_item_base_Array);
    if (!row) return nullptr;
    auto base = makeItemBase(*row);
    mydb_item_base_map->put(base->id, rt::Value(base));
    ix.itemRecords.insert_or_assign(base->id, base);
    return base;
}

std::shared_ptr<StructDefines::stItemEffect> mydb_gamecfg::mydb_effect_base_map_get(int32_t nid) {
    Indexes& ix = indexes();
    if (auto it = ix.effectRecords.find(nid); it != ix.effectRecords.end()) return it->second;
    Row row = takePending(ix.effectBase, nid, mydb_effect_base_Array);
    if (!row) return nullptr;
    auto effect = makeItemEffect(*row);
    mydb_effect_base_map->put(effect->effectid, rt::Value(effect));
    ix.effectRecords.insert_or_assign(effect->effectid, effect);
    return effect;
}

std::shared_ptr<magicsystem::stMagicBase> mydb_gamecfg::mydb_magic_map_get(std::string_view sid) {
    using magicsystem::stMagicBase;
    if (auto cached = mydb_magic_map->get(sid).instanceAs<stMagicBase>()) return cached;
    std::vector<std::string> parts = StringProcess::SplitString(sid, "_");
    const int32_t id = parts.empty() ? 0 : TableCell::leadingInt(parts[0]);
    const int32_t lvl = parts.size() < 2 ? 0 : TableCell::leadingInt(parts[1]);
    // Another spelling of the same skill (012_3) answers the record already built for it.
    const std::string key = std::to_string(id) + "_" + std::to_string(lvl);
    if (auto cached = mydb_magic_map->get(key).instanceAs<stMagicBase>()) return cached;
    auto it = indexes().magic.find(pairKey(id, lvl));
    if (it == indexes().magic.end()) return nullptr;
    auto skill = std::make_shared<stMagicBase>(it->second);
    mydb_magic_map->put(std::to_string(skill->skillid) + "_" + std::to_string(skill->skilllvl),
                        rt::Value(skill));
    return skill;
}

std::shared_ptr<magicsystem::stBuffInfoData> mydb_gamecfg::mydb_magicbuff_tbl_map_get(
    std::string_view sid) {
    using magicsystem::stBuffInfoData;
    if (auto cached = mydb_magicbuff_tbl_map->get(sid).instanceAs<stBuffInfoData>()) return cached;
    Row row = rowOf(mydb_magicbuff_tbl_xml_map->remove(sid));
    if (!row) return nullptr;
    auto buff = std::make_shared<stBuffInfoData>(row);
    mydb_magicbuff_tbl_map->put(std::to_string(buff->buffid) + "_" +
                                    std::to_string(buff->bufflevel),
                                rt::Value(buff));
    return buff;
}

// ---- row look-ups ---------------------------------------------------------------------------

namespace {
rt::Value text(std::string_view s) { return rt::Value(std::string(s)); }
}  // namespace

rt::Value mydb_gamecfg::mydb_herosummon_get(int32_t mid) {
    return getFrom(mydb_herosummon_map, mid);
}
rt::Value mydb_gamecfg::mydb_herosummon_getByHeroId(std::string_view hId) {
    return getFrom(mydb_herosummon_idMap, text(hId));
}
rt::Value mydb_gamecfg::mydb_getmapui_config_get(int32_t value) {
    return getFrom(mydb_mapui_config_map, rt::Value(std::to_string(value)));
}
rt::Value mydb_gamecfg::mydb_mongen_map_id_get(int32_t _id) {
    return getFrom(mydb_mongen_map, _id);
}
rt::Value mydb_gamecfg::mydb_yunactive_get(std::string_view mid) {
    return getFrom(mydb_yunactive_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_activenpc_get(std::string_view mid) {
    return getFrom(mydb_activenpc_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_rewardHall_getByAwardId(int32_t aid) {
    return getFrom(mydb_rewardHall_award_map, aid);
}
rt::Value mydb_gamecfg::mydb_rewardHall_getBySerId(int32_t sid) {
    return getFrom(mydb_rewardHall_serId_map, sid);
}
rt::Value mydb_gamecfg::mydb_honourRank_get(std::string_view mid) {
    return getFrom(mydb_honourRank_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_heroMagic_get(std::string_view mid) {
    return getFrom(mydb_heroMagic_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_canghai_get(std::string_view mid) {
    return getFrom(mydb_canghai_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_yunOpenSer_get(std::string_view mid) {
    return getFrom(mydb_yunOpenSer_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_yunWonderful_get(std::string_view mid) {
    return getFrom(mydb_yunWonderful_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_yunHundredSer_get(std::string_view mid) {
    return getFrom(mydb_yunHundredSer_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_yunFestival_get(std::string_view mid) {
    return getFrom(mydb_yunFestival_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_yunMergeSer_get(std::string_view mid) {
    return getFrom(mydb_yunMergeSer_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_yunCelebration_get(std::string_view mid) {
    return getFrom(mydb_yunCelebration_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_time_activity_get(int32_t mid) {
    return getFrom(mydb_time_activity_map, mid);
}
rt::Value mydb_gamecfg::mydb_dailyCharge_get(int32_t mid) {
    return getFrom(mydb_dailyCharge_map, mid);
}
rt::Value mydb_gamecfg::mydb_daily_activity_get(int32_t mid) {
    return getFrom(mydb_daily_activity_map, mid);
}
rt::Value mydb_gamecfg::mydb_lunhuiobj_get(std::string_view mid) {
    return getFrom(mydb_lunhuidb_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_bossScoreItem_get(int32_t mid) {
    return getFrom(mydb_bossscore_map, mid);
}
rt::Value mydb_gamecfg::mydb_clientboss_get(std::string_view isd) {
    return getFrom(mydb_clientboss_map, text(isd));
}
rt::Value mydb_gamecfg::mydb_monster_info_get(std::string_view mid, std::string_view mapid) {
    return getFrom(mydb_clientboss_map, rt::Value(std::string(mid) + "_" + std::string(mapid)));
}
rt::Value mydb_gamecfg::mydb_artsoul_get(int32_t lvl, int32_t job) {
    return getFrom(mydb_artsoul_map, rt::Value(std::to_string(lvl) + "_" + std::to_string(job)));
}
rt::Value mydb_gamecfg::mydb_questChoose_get(std::string_view sid) {
    return getFrom(mydb_questChoose_map, text(sid));
}
rt::Value mydb_gamecfg::mydb_drugbuff_get(std::string_view sid) {
    return getFrom(mydb_drugbuff_map, text(sid));
}
std::shared_ptr<map::stWorldMapInfo> mydb_gamecfg::m_WorldMapIDHash_get(int32_t id) {
    return getFrom(m_WorldMapIDHash, id).instanceAs<map::stWorldMapInfo>();
}

rt::Value mydb_gamecfg::mydb_monster_data_get(int32_t mid) {
    rt::Value v = getFrom(mydb_monster_map, mid);
    return v.isNullish() ? rt::Value(std::string()) : v;
}
rt::Value mydb_gamecfg::mydb_playerAb_get(int32_t lv) {
    rt::Value v = getFrom(mydb_playerability_map, lv);
    return v.isNullish() ? rt::Value(std::string()) : v;
}

namespace {
Row monsterRow(int32_t mid) { return rowOf(getFrom(mydb_gamecfg::mydb_monster_map, mid)); }
}  // namespace

int32_t mydb_gamecfg::mydb_monster_level_get(int32_t mid) {
    Row row = monsterRow(mid);
    return row ? TableCell::intOf(*row, "level") : 0;
}
int32_t mydb_gamecfg::mydb_monster_dress_get(int32_t mid) {
    Row row = monsterRow(mid);
    return row ? TableCell::intOf(*row, "dressid") : 0;
}
int32_t mydb_gamecfg::mydb_monster_face_get(int32_t mid) {
    Row row = monsterRow(mid);
    return row ? TableCell::intOf(*row, "faceid") : 0;
}
std::optional<std::string> mydb_gamecfg::mydb_monster_drop_get(int32_t mid) {
    Row row = monsterRow(mid);
    return row ? TableCell::textOf(*row, "dropid") : std::optional<std::string>(std::string());
}
std::string mydb_gamecfg::mydb_monster_name_get(int32_t mid) {
    Row row = monsterRow(mid);
    if (!row) return std::string();
    std::string name = TableCell::textOr(*row, "name");
    return name.substr(0, name.find('_'));
}

namespace {

// The walk command to a boss or monster place, then its map name.
std::string flyText(const rt::DynamicObject& row) {
    const rt::Value real = row.get("realmapid");
    auto is = [&](const char* s) { return looseEquals(real, rt::Value(s)); };
    std::string cmd;
    if (is("3001") || is("3002") || is("3003") || is("3004"))
        cmd = "findnpc`95`0`0`$";
    else if (is("1108") || is("1109") || is("1110"))
        cmd = "findnpc`94`0`0`$";
    else
        cmd = "findpoint`" + TableCell::textOr(row, "mapid") + "`" + TableCell::textOr(row, "X") +
              "`" + TableCell::textOr(row, "Y") + "$";
    return cmd + TableCell::textOr(row, "mapName");
}

}  // namespace

std::string mydb_gamecfg::mydb_monster_fly_mapstr_get(int32_t mid) {
    Row row = monsterRow(mid);
    return row ? flyText(*row) : std::string();
}

std::string mydb_gamecfg::mydb_monster_fly_mapstr2_get(std::string_view mid) {
    Row row = rowOf(getFrom(mydb_clientboss_map, text(mid)));
    if (!row) {
        rt::trace("未找到的配置错误的怪物id地图id：", mid);
        return std::string();
    }
    return flyText(*row);
}

std::string mydb_gamecfg::mydb_monster_xfxmove_get(std::string_view mid, std::string_view mapid) {
    Row row = rowOf(getFrom(mydb_clientboss_map,
                            rt::Value(std::string(mid) + "_" + std::string(mapid))));
    if (!row || !looseEquals(row->get("realmapid"), text(mapid))) return std::string();
    return "findpoint`" + TableCell::textOr(*row, "mapid") + "`" + TableCell::textOr(*row, "X") +
           "`" + TableCell::textOr(*row, "Y");
}

namespace {
std::optional<starling::geom::Point> headPoint(std::string_view key, std::string_view col) {
    Row row = rowOf(getFrom(mydb_gamecfg::mydb_headpoint_map, text(key)));
    if (!row) return std::nullopt;
    std::optional<std::string> cell = TableCell::textOf(*row, col);
    if (!cell || cell->empty()) return std::nullopt;
    const size_t p = cell->find('#');
    auto num = [](std::string_view s) { return TableCell::intOf(rt::Value(std::string(s))); };
    if (p == std::string::npos) return starling::geom::Point(0, num(*cell));
    return starling::geom::Point(num(std::string_view(*cell).substr(0, p)),
                                 num(std::string_view(*cell).substr(p + 1)));
}
}  // namespace

std::optional<starling::geom::Point> mydb_gamecfg::mydb_headPoint_talk_get(std::string_view str) {
    return headPoint(str, "talk");
}
std::optional<starling::geom::Point> mydb_gamecfg::mydb_headPoint_numdrop_get(
    std::string_view str) {
    return headPoint(str, "numdrop");
}
std::optional<starling::geom::Point> mydb_gamecfg::mydb_headPoint_hp_get(std::string_view str) {
    return headPoint(str, "hp");
}

mydb_gamecfg::Row mydb_gamecfg::mydb_imgAlertdata_get(int32_t tid, int32_t status) {
    auto& index = indexes().imgAlert;
    auto it = index.find(pairKey(tid, status));
    return it == index.end() ? nullptr : it->second;
}

mydb_gamecfg::Row mydb_gamecfg::mydb_tasknpc_talk_lst(int32_t nid) {
    auto& index = indexes().taskNpcTalk;
    auto it = index.find(nid);
    return it == index.end() ? nullptr : it->second;
}

namespace {
int32_t playerJob() {
    return mydb_gamecfg::mainPlayerJob ? mydb_gamecfg::mainPlayerJob() : 0;
}

mydb_gamecfg::Rows equipsynFor(const std::unordered_map<std::string, Rows>& index,
                               std::string_view value) {
    Rows out;
    auto it = index.find(std::string(value));
    if (it == index.end()) return out;
    const int32_t job = playerJob();
    for (const Row& row : it->second) {
        // A row whose item base is missing suits no job.
        auto base = row->get("itemBase").instanceAs<StructDefines::stItemBase>();
        if (base && (base->job == 0 || base->job == job)) out.push_back(row);
    }
    return out;
}
}  // namespace

mydb_gamecfg::Rows mydb_gamecfg::mydb_moshi_get_id(std::string_view value) {
    Rows out;
    auto& index = indexes().moshiById;
    auto it = index.find(std::string(value));
    if (it == index.end()) return out;
    const rt::Value job(std::to_string(playerJob()));
    for (const Row& row : it->second)
        if (looseEquals(row->get("job"), job)) out.push_back(row);
    return out;
}

mydb_gamecfg::Rows mydb_gamecfg::mydb_eqsyn_get_ftype(std::string_view value) {
    return equipsynFor(indexes().equipsynByFtype, value);
}

mydb_gamecfg::Rows mydb_gamecfg::mydb_eqsyn_get_fftype(std::string_view value) {
    return equipsynFor(indexes().equipsynByFftype, value);
}

bool mydb_gamecfg::mydb_isBoss_get(int32_t mid) {
    return TableCell::intOf(getFrom(mydb_boss_map, mid)) > 1;
}

mydb_gamecfg::RowArray mydb_gamecfg::mydb_guildconfig_get() { return mydb_guildConfig_Array; }

int32_t mydb_gamecfg::mydb_checksave_get(std::string_view name) {
    const rt::Value key = text(name);
    const int32_t n = TableCell::intOf(mydb_checksave_map->get(key)) + 1;
    mydb_checksave_map->put(key, n);
    return n;
}
