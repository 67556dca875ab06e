// The client's game tables: the static data for items, skills, buffs, monsters, NPCs, map
// gates, mini-map markers, event and welfare windows, quests and NPC talk.
//
// Init_mydb_cfg reads the 48 table files (already loaded by the asset manager under their names)
// into row arrays and then builds the keyed maps; most arrays are used up by that step and hold
// no array afterwards, a few are kept. Rows are shared, not copied: a map holds the same row
// objects as the array it came from, and the look-ups hand those objects to their callers.
// Item, effect, skill and buff records are built on first request and cached, so every caller
// gets the same record object.
//
// Maps keep insertion order, and an integer key and its decimal text are one key. Static
// members only; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "magicsystem/stBuffInfoData.h"
#include "magicsystem/stMagicBase.h"
#include "map/stWorldMapInfo.h"
#include "rt/DynamicObject.h"
#include "rt/Value.h"
#include "starling/geom/Point.h"
#include "starling/utils/HashMap.h"

class mydb_gamecfg {
public:
    using Row = std::shared_ptr<rt::DynamicObject>;
    using Rows = std::vector<Row>;
    // A row array; null once the loading step has used it up.
    using RowArray = std::shared_ptr<Rows>;
    using Map = std::shared_ptr<starling::utils::HashMap>;

    // The rows of a table whose records are built on demand (items, effects), in file order.
    // Reads as an array of rows; take() removes the first row of an id, found through an index
    // and emptied in place, whatever its position. The gaps close the next time the rows are
    // read by position or walked.
    class PendingRows {
    public:
        PendingRows() = default;
        // Indexes the rows by their `idColumn` cell; only a cell that reads as an exact integer
        // can be taken by an integer id.
        PendingRows(Rows rows, std::string_view idColumn);

        size_t size() const { return rows_.size() - taken_; }
        bool empty() const { return size() == 0; }
        const Row& operator[](size_t i) const;
        Rows::const_iterator begin() const;
        Rows::const_iterator end() const;
        // The first row whose id cell equals `id`, taken out; null when there is none.
        Row take(int32_t id);

    private:
        static constexpr uint32_t kNone = UINT32_MAX;
        void closeGaps() const;

        mutable Rows rows_;                // a taken row leaves a null until the gaps close
        mutable std::vector<uint32_t> next_;  // the next position of the same id, or kNone
        mutable std::unordered_map<int32_t, uint32_t> first_;  // id to its first position
        mutable size_t taken_ = 0;
    };

    mydb_gamecfg() = default;

    // ---- loading ----
    // Reads the 48 tables in their fixed order, then builds the keyed maps (Init_mydb_gen). A
    // table whose asset is missing reads as no rows. Needs the global text table (blocked
    // points) and the "worldmap" XML asset (world map) in place; without them those maps stay
    // empty.
    static void Init_mydb_cfg();
    // Turns the loaded rows into the keyed maps and lists; called by Init_mydb_cfg.
    static void Init_mydb_gen();
    // Back to the state before loading: every map and array new and empty, every cache and
    // counter forgotten. The game never does this; tools and benchmarks that load many times do.
    static void resetTables();

    // The job of the main player, read by the look-ups that filter by job. The shell sets it
    // once the main player exists; until then every row filtered by job is for job 0.
    static std::function<int32_t()> mainPlayerJob;

    // ---- records built on demand ----
    static uint32_t getQualityColor(int32_t quality);
    static std::shared_ptr<StructDefines::stItemBase> mydb_item_base_map_get(int32_t nid);
    static std::shared_ptr<StructDefines::stItemEffect> mydb_effect_base_map_get(int32_t nid);
    // sid: skill id and level joined by "_" (1001_3).
    static std::shared_ptr<magicsystem::stMagicBase> mydb_magic_map_get(std::string_view sid);
    // sid: buff id and level joined by "_", exactly as the buff rows are keyed.
    static std::shared_ptr<magicsystem::stBuffInfoData> mydb_magicbuff_tbl_map_get(
        std::string_view sid);

    // ---- rows by key: the stored row, or null ----
    static rt::Value mydb_herosummon_get(int32_t mid);
    static rt::Value mydb_herosummon_getByHeroId(std::string_view hId);
    static rt::Value mydb_getmapui_config_get(int32_t value);
    static rt::Value mydb_mongen_map_id_get(int32_t _id);
    static rt::Value mydb_yunactive_get(std::string_view mid);
    static rt::Value mydb_activenpc_get(std::string_view mid);
    static rt::Value mydb_rewardHall_getByAwardId(int32_t aid);
    static rt::Value mydb_rewardHall_getBySerId(int32_t sid);
    static rt::Value mydb_honourRank_get(std::string_view mid);
    static rt::Value mydb_heroMagic_get(std::string_view mid);
    static rt::Value mydb_canghai_get(std::string_view mid);
    static rt::Value mydb_yunOpenSer_get(std::string_view mid);
    static rt::Value mydb_yunWonderful_get(std::string_view mid);
    static rt::Value mydb_yunHundredSer_get(std::string_view mid);
    static rt::Value mydb_yunFestival_get(std::string_view mid);
    static rt::Value mydb_yunMergeSer_get(std::string_view mid);
    static rt::Value mydb_yunCelebration_get(std::string_view mid);
    static rt::Value mydb_time_activity_get(int32_t mid);
    static rt::Value mydb_dailyCharge_get(int32_t mid);
    static rt::Value mydb_daily_activity_get(int32_t mid);
    static rt::Value mydb_lunhuiobj_get(std::string_view mid);
    static rt::Value mydb_bossScoreItem_get(int32_t mid);
    static rt::Value mydb_clientboss_get(std::string_view isd);
    static rt::Value mydb_monster_info_get(std::string_view mid, std::string_view mapid);
    static rt::Value mydb_artsoul_get(int32_t lvl, int32_t job);
    static rt::Value mydb_questChoose_get(std::string_view sid);
    static rt::Value mydb_drugbuff_get(std::string_view sid);
    static std::shared_ptr<map::stWorldMapInfo> m_WorldMapIDHash_get(int32_t id);

    // ---- rows by key, or the empty text "" ----
    static rt::Value mydb_monster_data_get(int32_t mid);
    static rt::Value mydb_playerAb_get(int32_t lv);

    // ---- one column of a monster row ----
    static int32_t mydb_monster_level_get(int32_t mid);
    static int32_t mydb_monster_dress_get(int32_t mid);
    static int32_t mydb_monster_face_get(int32_t mid);
    // "" without a row; none when the row's cell has no value.
    static std::optional<std::string> mydb_monster_drop_get(int32_t mid);
    // The name up to its first "_"; "" without a row.
    static std::string mydb_monster_name_get(int32_t mid);

    // ---- travel link texts ("" without a row) ----
    static std::string mydb_monster_fly_mapstr_get(int32_t mid);
    static std::string mydb_monster_fly_mapstr2_get(std::string_view mid);
    static std::string mydb_monster_xfxmove_get(std::string_view mid, std::string_view mapid);

    // ---- head points (id and type joined by "_"): the point, or none ----
    static std::optional<starling::geom::Point> mydb_headPoint_talk_get(std::string_view str);
    static std::optional<starling::geom::Point> mydb_headPoint_numdrop_get(std::string_view str);
    static std::optional<starling::geom::Point> mydb_headPoint_hp_get(std::string_view str);

    // ---- first matching row of a kept array, or null ----
    static Row mydb_imgAlertdata_get(int32_t tid, int32_t status);
    static Row mydb_tasknpc_talk_lst(int32_t nid);

    // ---- rows for the main player's job, in table order ----
    static Rows mydb_moshi_get_id(std::string_view value);
    static Rows mydb_eqsyn_get_ftype(std::string_view value);
    static Rows mydb_eqsyn_get_fftype(std::string_view value);

    // ---- others ----
    static bool mydb_isBoss_get(int32_t mid);
    static RowArray mydb_guildconfig_get();
    // 1 on the first call for a name, then 2, 3, ... for the life of the process.
    static int32_t mydb_checksave_get(std::string_view name);

    // ---- the tables (declaration order) ----
private:
    static inline Map mydb_item_base_map;
public:
    static inline std::shared_ptr<PendingRows> mydb_item_base_Array;
private:
    static inline Map mydb_effect_base_map;
public:
    static inline std::shared_ptr<PendingRows> mydb_effect_base_Array;
    static inline Map mydb_magic_map;
    static inline RowArray mydb_magic_Array;
    static inline Map mydb_minimapdoor_hashmap;
private:
    static inline RowArray minimap_door_Arr;
public:
    static inline Map mapgate_map_total;
    static inline Map mapgate_map;
    static inline Map mapgate_map_show;
private:
    static inline RowArray mapgate_map_Arr;
public:
    static inline Map mydb_npcgen_tbl_map;
    static inline Map mydb_npcgen_tbl_map_byid;
private:
    static inline RowArray mapgate_npcgen_Arr;
public:
    static inline Map mydb_magicbuff_tbl_xml_map;
private:
    static inline RowArray mydb_magicbuff_tbl_xml_arr;
public:
    static inline Map mydb_magicbuff_tbl_map;
    static inline RowArray mydb_drugbuff_Array;
    static inline Map mydb_drugbuff_map;
    static inline RowArray mydb_questChoose_Array;
    static inline Map mydb_questChoose_map;
    static inline Map clientdb_magic_description_map;
private:
    static inline RowArray clientdb_magic_description_arr;
public:
    static inline Map mydb_monster_map;
    static inline Map mydb_boss_map;
    static inline RowArray mydb_monster_Array;
    static inline std::vector<int32_t> mydb_monster_RoleModel_Array;
    static inline Map mydb_mongen_map;
    static inline RowArray mydb_mongen_Array;
    static inline Map mydb_bossscore_map;
    static inline RowArray mydb_bossscore_Array;
    static inline Map mydb_achievement_map;
    static inline RowArray mydb_achievement_Array;
    static inline Map mydb_herosummon_map;
    static inline Map mydb_herosummon_idMap;
    static inline RowArray mydb_herosummon_Array;
    static inline Map mydb_daily_activity_map;
    static inline RowArray mydb_daily_activity_Array;
    static inline RowArray mydb_dailyCharge_Array;
    static inline Map mydb_dailyCharge_map;
    static inline Map mydb_time_activity_map;
    static inline RowArray mydb_time_activity_Array;
    static inline RowArray mydb_recycle_activity_Array;
    static inline RowArray mydb_forging_Array;
    static inline RowArray mydb_InSoul_Array;
    static inline Map mydb_guildConfig_map;
    static inline RowArray mydb_guildConfig_Array;
    static inline Map mydb_activenpc_map;
    static inline RowArray mydb_activenpc_Array;
    static inline Map mydb_yunactive_map;
    static inline RowArray mydb_yunactive_Array;
    static inline RowArray mydb_yunCelebration_Array;
    static inline Map mydb_yunCelebration_map;
    static inline RowArray mydb_yunMergeSer_Array;
    static inline Map mydb_yunMergeSer_map;
    static inline RowArray mydb_yunFestival_Array;
    static inline Map mydb_yunFestival_map;
    static inline RowArray mydb_yunHundredSer_Array;
    static inline Map mydb_yunHundredSer_map;
    static inline RowArray mydb_yunWonderful_Array;
    static inline Map mydb_yunWonderful_map;
    static inline RowArray mydb_yunOpenSer_Array;
    static inline Map mydb_yunOpenSer_map;
    static inline RowArray mydb_heroMagic_Array;
    static inline Map mydb_heroMagic_map;
    static inline RowArray mydb_rewardHall_Array;
    static inline Map mydb_rewardHall_serId_map;
    static inline Map mydb_rewardHall_award_map;
    static inline Map mydb_minmapGen_tbl_map;
private:
    static inline RowArray mydb_minmapGen_Array;
public:
    static inline Map mydb_minmapGen_tbl_map_byid;
    static inline Map m_WorldMapIDHash;
    static inline Map mydb_clientboss_map;
    static inline Map mydb_clientboss_show_map;
    static inline RowArray mydb_clientboss_Array;
    static inline Map mydb_playerability_map;
    static inline RowArray mydb_playerability_Array;
    static inline Map mydb_copymap_map;
private:
    static inline RowArray mydb_copymap_Array;
public:
    static inline Map mydb_equipsyn_map;
    static inline RowArray mydb_equipsyn_Array;
    static inline Map mydb_moshi_map;
    static inline RowArray mydb_moshi_Array;
    static inline Map mydb_blockpoint_map;
    static inline Map mydb_lunhuidb_map;
    static inline RowArray mydb_lunhuidb_Array;
private:
    static inline RowArray mydb_tasknpctalk_Array;
public:
    static inline RowArray mydb_img_alerte_Array;
    static inline RowArray mydb_offline_array;
    static inline Map mydb_mapui_config_map;
private:
    static inline RowArray mydb_mapui_config_Array;
public:
    static inline Map mydb_npctalk_map;
private:
    static inline RowArray mydb_npctalk_Array;
public:
    static inline Map mydb_headpoint_map;
private:
    static inline RowArray mydb_headpoint_Array;
public:
    static inline Map mydb_canghai_map;
private:
    static inline RowArray mydb_canghai_Array;
public:
    static inline Map mydb_jialan_map;
    static inline RowArray mydb_jialan_Array;
    static inline Map mydb_honourRank_map;
    static inline Map mydb_artsoul_map;
    static inline RowArray mydb_honourRank_Array;
    static inline RowArray mydb_artsoul_Array;
private:
    static inline Map mydb_checksave_map;

    // ---- look-up indexes, built once the rows are loaded ----
    // They give the same answers as a first-match scan of their arrays in file order.
    struct Indexes {
        // The records of the two private caches, typed, so a hit needs no cast.
        std::unordered_map<int32_t, std::shared_ptr<StructDefines::stItemBase>> itemRecords;
        std::unordered_map<int32_t, std::shared_ptr<StructDefines::stItemEffect>> effectRecords;
        std::unordered_map<uint64_t, Row> magic;        // (skill id, level) to the first row
        std::unordered_map<uint64_t, Row> imgAlert;     // (tid, status) to the first row
        std::unordered_map<int32_t, Row> taskNpcTalk;   // npc id to the first row
        std::unordered_map<std::string, Rows> moshiById;
        std::unordered_map<std::string, Rows> equipsynByFtype;
        std::unordered_map<std::string, Rows> equipsynByFftype;
    };
    static Indexes& indexes();
    static void buildLoadIndexes();
    static void buildGenIndexes();
    static void equip_syn_dataAdd();
    static void initMembers();

    // One game table: its data file, the member its rows load into, and the map its rows are
    // stored in under their keys (defined with the loading code).
    struct Table;
    static const std::vector<Table>& tables();
    // The steps of Init_mydb_gen that build records or groups rather than store rows by key.
    struct Steps;
    friend struct mydb_gamecfg_init;
};
