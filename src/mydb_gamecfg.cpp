/*
 * Loads the game's data tables and answers look-ups over them. Init_mydb_cfg reads the files
 * listed in tables() into row arrays, indexes some of them by integer keys, then calls
 * Init_mydb_gen, which stores rows or records in keyed maps and empties the arrays that are no
 * longer needed. Item, effect, skill and buff records are built when first asked for and then
 * cached. State is static and shared: initMembers puts empty containers in place before main, and
 * look-ups find table data only after Init_mydb_cfg has run.
 */
#include "mydb_gamecfg.h"

#include <algorithm>
#include <stdexcept>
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
    // A row is dropped here without stopping the load; the log line names the table and the
    // column, so the bad row can be traced back to its file.
    if (!key) rt::trace("mydb_gamecfg:", table, "row without", col, "left out");
    return key;
}

rt::Value rowValue(const Row& row) { return rt::Value(row); }

// Consumes an array: empties it and lets the member hold no array.
void consume(RowArray& member) {
    // Clearing comes before the reset because the array is shared: another holder of the same
    // pointer then sees it empty too, and the rows are let go. A second call on the same member
    // finds null and does nothing, which matters for the tables listed twice.
    if (member) member->clear();
    member.reset();
}

// Calls f for each row that is present. A null array counts as empty, so steps can run over an
// array that was already consumed. f gets a reference into the vector and must not add or remove
// elements of it.
template <class F>
void eachRow(const RowArray& rows, F&& f) {
    if (!rows) return;
    for (const Row& row : *rows)
        if (row) f(row);
}

// Packs two integers into one hash key, a in the upper 32 bits and b in the lower. Both pass
// through uint32_t first: for a = 1 and b = -1 the key is 0x00000001FFFFFFFF, while a
// sign-extended b would set all the upper bits and wipe out a.
uint64_t pairKey(int32_t a, int32_t b) {
    return uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
}

// Gives a null value when the map pointer itself is null, so the look-ups built on this need no
// test of their own.
rt::Value getFrom(const mydb_gamecfg::Map& map, const rt::Value& key) {
    return map ? map->get(key) : rt::Value::null();
}

// Turns a map value back into a row; a missing entry or a value that is not an object becomes a
// null row, which callers test.
Row rowOf(const rt::Value& v) { return v.isObject() ? v.asObject() : nullptr; }

// The point of a head-point cell "x#y"; none for an empty cell or one without a value.
std::optional<starling::geom::Point> headPoint(std::string_view key, std::string_view col);

}  // namespace

// Supplies the player's job to the filters below. While it is unset, playerJob answers 0.
std::function<int32_t()> mydb_gamecfg::mainPlayerJob;

// ---- the tables -----------------------------------------------------------------------------

namespace {

// The key a row is stored under, or none to leave the row out; `table` names it in log lines.
using KeyOf =
    std::function<std::optional<rt::Value>(const rt::DynamicObject& row, std::string_view table)>;

// Never leaves a row out: each row gets an integer key. The lambda keeps only a view of the column
// name, so col must outlive the table list; the string literals in tables() do.
KeyOf byInt(std::string_view col) {
    return [col](const rt::DynamicObject& row, std::string_view) -> std::optional<rt::Value> {
        return rt::Value(TableCell::intOf(row, col));
    };
}

// Stores under the cell's text as it stands, so look-ups must use the same spelling. A row without
// a value in the column gives no key and is skipped.
KeyOf byText(std::string_view col) {
    return [col](const rt::DynamicObject& row,
                 std::string_view table) -> std::optional<rt::Value> {
        if (auto key = singleKey(row, col, table)) return rt::Value(std::move(*key));
        return std::nullopt;
    };
}

// Joins several cells with sep between them, none at the ends: columns Job, Roadid and Proid
// holding 1, 2 and 3 with "#" give "1#2#3". No row is left out, because a cell without a value
// still adds its piece. The views must point to text that outlives the function, as with byInt.
KeyOf byJoined(std::vector<std::string_view> cols, std::string_view sep) {
    return [cols = std::move(cols), sep](const rt::DynamicObject& row,
                                         std::string_view) -> std::optional<rt::Value> {
        std::string key;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i) key += sep;
            key += keyText(row, cols[i]);
        }
        return rt::Value(std::move(key));
    };
}

// Buff rows wait under their id and level, read as integers.
std::optional<rt::Value> buffKey(const rt::DynamicObject& row, std::string_view) {
    // The key has the same shape as the one mydb_magicbuff_tbl_map_get stores built records under:
    // buffid 7 and bufflevel 2 give "7_2". Changing one side alone would stop a sid from finding
    // both the waiting row and its record.
    return rt::Value(std::to_string(TableCell::intOf(row, "buffid")) + "_" +
                     std::to_string(TableCell::intOf(row, "bufflevel")));
}

// Head points, for rows whose index does not equal 0.
std::optional<rt::Value> headPointKey(const rt::DynamicObject& row, std::string_view) {
    if (looseEquals(row.get("index"), rt::Value(0))) return std::nullopt;
    return rt::Value(keyText(row, "id") + "_" + keyText(row, "type"));
}

// Martial soul rows with a level and a job.
std::optional<rt::Value> artsoulKey(const rt::DynamicObject& row, std::string_view) {
    auto lv = TableCell::textOf(row, "Lv");
    auto job = TableCell::textOf(row, "Job");
    // Both parts must hold text. The texts are joined unconverted, and mydb_artsoul_get builds its
    // key from integers, so level 5 and job 1 must be written "5" and "1" to be found as "5_1".
    if (!lv || !job || lv->empty() || job->empty()) return std::nullopt;
    return rt::Value(*lv + "_" + *job);
}

// Map UI rows with an id below 100.
std::optional<rt::Value> mapUiKey(const rt::DynamicObject& row, std::string_view table) {
    // Rows from 100 up are dropped silently, before the mapid is looked at; only a row below 100
    // without a mapid is logged.
    if (TableCell::intOf(row, "id") >= 100) return std::nullopt;
    if (auto key = singleKey(row, "mapid", table)) return rt::Value(std::move(*key));
    return std::nullopt;
}

std::vector<Row> loadRows(const char* file) {
    return BdfManager::ReadByteToObjectArrByName(file, "gb2312");
}

}  // namespace

// One line of the loading plan. It holds the addresses of the static members, not of the arrays
// and maps they point to, so the list can be built once and stays valid when initMembers or a
// reload puts new containers in the members.
struct mydb_gamecfg::Table {
    const char* file;  // the data file; null for a table that no file fills
    RowArray* rows;
    Map* map;          // null: no map, or maps that a step of its own fills
    // Init_mydb_gen uses this only together with map; a line that lacks either is left to the
    // special steps.
    KeyOf key;
    bool kept;         // whether the rows stay once the maps are built
};

// In the order of loading. A table with two maps has a line for each, the first of them loads
// it. The rows of items and effects, whose records are built on demand, load before these.
const std::vector<mydb_gamecfg::Table>& mydb_gamecfg::tables() {
    // A "used" array is emptied at the end of Init_mydb_gen, and its data then lives on only in
    // the maps and records. A table whose array is read after loading, such as the guild
    // configuration, must be marked kept.
    constexpr bool kept = true, used = false;
    // Lines that share an array must stand next to each other: the loader compares a line only
    // with the one before it. With another table between them, the file would be read twice and
    // the two maps would hold different row objects.
    static const std::vector<Table> all = {
        {"mydb_drugbuff_tbl", &mydb_drugbuff_Array, &mydb_drugbuff_map, byText("buffid"), used},
        {"clientdb_questChoose_tbl", &mydb_questChoose_Array, &mydb_questChoose_map, byText("id"),
         used},
        {"mydb_magic_tbl", &mydb_magic_Array, nullptr, nullptr, kept},
        {"mydb_magicbuff_tbl", &mydb_magicbuff_tbl_xml_arr, &mydb_magicbuff_tbl_xml_map, buffKey,
         used},
        {"mydb_mapgate_tbl", &mapgate_map_Arr, nullptr, nullptr, used},
        {"mydb_npcgen_tbl", &mapgate_npcgen_Arr, nullptr, nullptr, used},
        {"mydb_monster_tbl", &mydb_monster_Array, &mydb_monster_map, byInt("monid"), used},
        {"mydb_mongen_tbl", &mydb_mongen_Array, &mydb_mongen_map, byInt("mid"), used},
        {"mydb_minimapgen_tbl", &mydb_minmapGen_Array, nullptr, nullptr, used},
        {"clientdb_magic_description", &clientdb_magic_description_arr, nullptr, nullptr, used},
        {"clientdb_boss_score_tbl", &mydb_bossscore_Array, &mydb_bossscore_map, byInt("id"),
         used},
        {"clientdb_chengjiu_tbl", &mydb_achievement_Array, &mydb_achievement_map, byInt("id"),
         used},
        {"clientdb_hero_summon_tbl", &mydb_herosummon_Array, &mydb_herosummon_map, byInt("id"),
         used},
        {"clientdb_hero_summon_tbl", &mydb_herosummon_Array, &mydb_herosummon_idMap,
         byInt("heroId"), used},
        {"clientdb_daily_activity_tbl", &mydb_daily_activity_Array, &mydb_daily_activity_map,
         byInt("serId"), used},
        {"clientdb_dailyCharge_tbl", &mydb_dailyCharge_Array, &mydb_dailyCharge_map, byInt("id"),
         used},
        {"clientdb_time_activity_tbl", &mydb_time_activity_Array, &mydb_time_activity_map,
         byInt("id"), used},
        {"clientdb_recycle_activity_tbl", &mydb_recycle_activity_Array, nullptr, nullptr, kept},
        {"clientdb_guildconfig_tbl", &mydb_guildConfig_Array, nullptr, nullptr, kept},
        {"clientdb_strengthen", &mydb_forging_Array, nullptr, nullptr, kept},
        {"clientdb_artsoul", &mydb_artsoul_Array, &mydb_artsoul_map, artsoulKey, kept},
        {"clientdb_zhuling", &mydb_InSoul_Array, nullptr, nullptr, kept},
        {"clientdb_activeNpc", &mydb_activenpc_Array, &mydb_activenpc_map, byText("luaNpcid"),
         used},
        {"clientdb_yunActive", &mydb_yunactive_Array, &mydb_yunactive_map,
         byJoined({"type", "index"}, "_"), used},
        {"clientdb_mapui_config", &mydb_mapui_config_Array, &mydb_mapui_config_map, mapUiKey,
         used},
        {"clientdb_yunCelebration", &mydb_yunCelebration_Array, &mydb_yunCelebration_map,
         byText("id"), used},
        {"clientdb_yunMergeSer_tbl", &mydb_yunMergeSer_Array, &mydb_yunMergeSer_map,
         byText("id"), used},
        {"clientdb_yunFestival_tbl", &mydb_yunFestival_Array, &mydb_yunFestival_map,
         byText("id"), used},
        {"clientdb_yunHundredSer_tbl", &mydb_yunHundredSer_Array, &mydb_yunHundredSer_map,
         byText("id"), used},
        {"clientdb_yunWonderful_tbl", &mydb_yunWonderful_Array, &mydb_yunWonderful_map,
         byText("id"), used},
        {"clientdb_yunOpenSer_tbl", &mydb_yunOpenSer_Array, &mydb_yunOpenSer_map, byText("id"),
         used},
        {"clientdb_heroMagic_tbl", &mydb_heroMagic_Array, &mydb_heroMagic_map,
         byJoined({"job", "sex"}, "_"), used},
        {"clientdb_rewardHall", &mydb_rewardHall_Array, &mydb_rewardHall_serId_map,
         byInt("serId"), used},
        {"clientdb_rewardHall", &mydb_rewardHall_Array, &mydb_rewardHall_award_map,
         byInt("awardId"), used},
        {"clientdb_headPoint_tbl", &mydb_headpoint_Array, &mydb_headpoint_map, headPointKey,
         kept},
        {"clientdb_boss_tbl", &mydb_clientboss_Array, &mydb_clientboss_map,
         byJoined({"monid", "realmapid"}, "_"), used},
        {"mydb_playerability_tbl", &mydb_playerability_Array, &mydb_playerability_map,
         byInt("lv"), used},
        {"mydb_smallmapdoor_tbl", &minimap_door_Arr, nullptr, nullptr, used},
        {"clientdb_equip_syn", &mydb_equipsyn_Array, nullptr, nullptr, kept},
        {"clientdb_copymap_tbl", &mydb_copymap_Array, nullptr, nullptr, used},
        {"clientdb_reincarnation", &mydb_lunhuidb_Array, &mydb_lunhuidb_map,
         byJoined({"Job", "Roadid", "Proid"}, "#"), used},
        {"clientdb_offline_info", &mydb_offline_array, nullptr, nullptr, kept},
        {"clientdb_taskNpc_talk", &mydb_tasknpctalk_Array, nullptr, nullptr, kept},
        {"clientdb_taskimg_alerte_tbl", &mydb_img_alerte_Array, nullptr, nullptr, kept},
        {"clientdb_npctalk_tbl", &mydb_npctalk_Array, nullptr, nullptr, used},
        {"clientdb_canghai_tbl", &mydb_canghai_Array, &mydb_canghai_map, byText("mapid"), used},
        {"clientdb_magicjewelry", &mydb_moshi_Array, nullptr, nullptr, kept},
        {"clientdb_honourRank_tbl", &mydb_honourRank_Array, &mydb_honourRank_map, byText("id"),
         kept},
        // Never loaded: its map stays empty.
        {nullptr, &mydb_jialan_Array, &mydb_jialan_map, byText("mapid"), used},
    };
    return all;
}

namespace {
mydb_gamecfg::Map newMap() { return std::make_shared<HashMap>(); }
}  // namespace

// Every map a new empty HashMap and every array a new empty array.
void mydb_gamecfg::initMembers() {
    // Lines that share an array set it twice here; the second empty array simply takes the place
    // of the first.
    for (const Table& t : tables()) {
        *t.rows = newRows();
        if (t.map) *t.map = newMap();
    }
    // These two are not in tables(), since their rows wait in PendingRows instead of a plain
    // array, so they are reset by hand.
    mydb_item_base_Array = std::make_shared<PendingRows>();
    mydb_effect_base_Array = std::make_shared<PendingRows>();
    mydb_monster_RoleModel_Array.clear();
    // The maps that no table above stores rows in.
    for (Map* m : {&mydb_item_base_map, &mydb_effect_base_map, &mydb_magic_map,
                   &mydb_minimapdoor_hashmap, &mapgate_map_total, &mapgate_map,
                   &mapgate_map_show, &mydb_npcgen_tbl_map, &mydb_npcgen_tbl_map_byid,
                   &mydb_magicbuff_tbl_map, &clientdb_magic_description_map, &mydb_boss_map,
                   &mydb_guildConfig_map, &mydb_minmapGen_tbl_map, &mydb_minmapGen_tbl_map_byid,
                   &m_WorldMapIDHash, &mydb_clientboss_show_map, &mydb_copymap_map,
                   &mydb_equipsyn_map, &mydb_moshi_map, &mydb_blockpoint_map, &mydb_npctalk_map,
                   &mydb_checksave_map})
        *m = newMap();
    // Must go together with the maps: the indexes hold rows and finished records, and would
    // otherwise keep answering from the data just dropped.
    indexes() = Indexes{};
}

// Class initialisation: runs once, before main.
struct mydb_gamecfg_init {
    // Several look-ups, such as the one for skills, use their map without a null test, so the
    // containers have to exist before any table is loaded.
    mydb_gamecfg_init() { mydb_gamecfg::initMembers(); }
};
namespace {
mydb_gamecfg_init classInit;
}

// The static inside the function is created on the first call, so it is ready even when
// initMembers runs during static initialisation, whatever the order of the other globals.
mydb_gamecfg::Indexes& mydb_gamecfg::indexes() {
    static Indexes index;
    return index;
}

// Drops the loaded rows, the maps and the records built so far. Records that callers still hold
// stay alive through their shared pointers, but look-ups no longer return them until the tables
// are loaded again.
void mydb_gamecfg::resetTables() { initMembers(); }

// ---- rows whose records are built on demand -------------------------------------------------

mydb_gamecfg::PendingRows::PendingRows(Rows rows, std::string_view idColumn)
    : rows_(std::move(rows)), next_(rows_.size(), kNone) {
    // Row numbers are kept in 32 bits and kNone marks the end of a chain, so no real row may have
    // that number or a higher one.
    if (rows_.size() >= kNone) throw std::length_error("mydb_gamecfg: too many rows");
    // From the end, so that each id's chain runs in file order.
    for (size_t i = rows_.size(); i-- > 0;) {
        // A null row, or one whose id is not an exact integer, joins no chain: iteration can still
        // reach it, but take cannot.
        if (!rows_[i]) continue;
        auto id = TableCell::exactInt(rows_[i]->get(idColumn));
        if (!id) continue;
        // first_ holds the head of each id's chain. With id 7 in rows 0, 3 and 5, the walk from
        // the end makes 5 the head, then 3 with next 5, then 0 with next 3, so the chain reads 0,
        // 3, 5.
        auto [at, added] = first_.try_emplace(*id, static_cast<uint32_t>(i));
        if (!added) {
            // The old head has to be saved as this row's successor before the head is overwritten,
            // or the rest of the chain would be lost.
            next_[i] = at->second;
            at->second = static_cast<uint32_t>(i);
        }
    }
}

// Hands the first remaining row of an id to the caller and forgets it. Calling again with the same
// id gives the next row in file order, and null once the chain is used up. The array is not
// compacted here, which keeps a take cheap however many rows wait.
mydb_gamecfg::Row mydb_gamecfg::PendingRows::take(int32_t id) {
    auto it = first_.find(id);
    if (it == first_.end()) return nullptr;
    const uint32_t at = it->second;
    // Moving from the shared pointer leaves null in the slot, and that null is what closeGaps
    // later recognises as a gap.
    Row row = std::move(rows_[at]);
    ++taken_;
    // The id goes when its last row is taken, so first_ never points at an empty slot; otherwise
    // the head moves one step along the chain.
    if (next_[at] == kNone) first_.erase(it);
    else it->second = next_[at];
    return row;
}

// Squeezes out the empty slots before anyone reads the rows by position. It is const so that the
// reading methods can call it, yet it renumbers rows, so positions, references and iterators
// obtained before a take must not be used after it has run.
void mydb_gamecfg::PendingRows::closeGaps() const {
    if (taken_ == 0) return;
    // Maps old row numbers to new ones. With rows A, B, C, D and B taken, it becomes 0, kNone, 1,
    // 2 and three rows remain.
    std::vector<uint32_t> moved(rows_.size(), kNone);
    size_t w = 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (!rows_[r]) continue;
        moved[r] = static_cast<uint32_t>(w);
        // w never passes r, so only slots already read are overwritten. While no gap has been met
        // the two are equal, and moving a shared pointer onto itself keeps its row.
        rows_[w] = std::move(rows_[r]);
        // The link still carries the old number here: links point to later rows, whose new numbers
        // are not known until the loop ends.
        next_[w] = next_[r];
        ++w;
    }
    rows_.resize(w);
    next_.resize(w);
    // Links and heads are translated only now that moved is complete. Rows are taken from the head
    // of a chain only, so no remaining link or head names a taken row, and each translation finds
    // a real new number.
    for (uint32_t& n : next_)
        if (n != kNone) n = moved[n];
    for (auto& [id, at] : first_) at = moved[at];
    // Back to zero, so that further calls return at once until another row is taken.
    taken_ = 0;
}

// The index counts only the rows still waiting, so the same i can mean another row after a take.
// An index past the end throws std::out_of_range.
const mydb_gamecfg::Row& mydb_gamecfg::PendingRows::operator[](size_t i) const {
    closeGaps();
    return rows_.at(i);
}

// Both begin and end close the gaps, so whichever runs first, the two iterators belong to the same
// compacted array. A loop body that takes rows leaves null slots ahead of the iterator, and one
// that also starts a new read moves the rows under it.
mydb_gamecfg::Rows::const_iterator mydb_gamecfg::PendingRows::begin() const {
    closeGaps();
    return rows_.cbegin();
}

mydb_gamecfg::Rows::const_iterator mydb_gamecfg::PendingRows::end() const {
    closeGaps();
    return rows_.cend();
}

// ---- loading --------------------------------------------------------------------------------

void mydb_gamecfg::Init_mydb_cfg() {
    // These have to be in place before Init_mydb_gen, whose equipment synthesis step already asks
    // for item records.
    mydb_item_base_Array = std::make_shared<PendingRows>(loadRows("mydb_item_base_tbl"), "id");
    mydb_effect_base_Array =
        std::make_shared<PendingRows>(loadRows("mydb_effect_base_tbl"), "effectid");
    // Remembers the array of the line before, so that a table with two maps is read from its file
    // once and both maps are filled from the same rows.
    const RowArray* loaded = nullptr;
    for (const Table& t : tables()) {
        // A line without a file keeps the empty array it got from initMembers.
        if (t.file && t.rows != loaded) *t.rows = std::make_shared<Rows>(loadRows(t.file));
        loaded = t.rows;
    }
    buildLoadIndexes();
    // Comes last because it turns the arrays just read into maps and then empties most of them.
    Init_mydb_gen();
}

// Indexes over the arrays that the look-ups would otherwise scan from the start: the first row
// of each key in file order answers, as a scan would.
void mydb_gamecfg::buildLoadIndexes() {
    // try_emplace never replaces an entry, so without clearing, a second load would go on
    // answering with the rows of the first.
    Indexes& ix = indexes();
    ix.magic.clear();
    ix.imgAlert.clear();
    ix.taskNpcTalk.clear();
    // Only a cell that reads as an exact integer can equal an integer id.
    eachRow(mydb_magic_Array, [&](const Row& row) {
        auto id = TableCell::exactInt(row->get("skillid"));
        auto lvl = TableCell::exactInt(row->get("skilllvl"));
        // Both cells must be readable, or the row is not indexed. Skill 12 at level 3 goes under
        // 0x0000000C00000003, and a repeated pair keeps the earlier row.
        if (id && lvl) ix.magic.try_emplace(pairKey(*id, *lvl), row);
    });
    eachRow(mydb_img_alerte_Array, [&](const Row& row) {
        auto tid = TableCell::exactInt(row->get("tid"));
        auto status = TableCell::exactInt(row->get("status"));
        if (tid && status) ix.imgAlert.try_emplace(pairKey(*tid, *status), row);
    });
    eachRow(mydb_tasknpctalk_Array, [&](const Row& row) {
        // Unlike the two indexes above, this one reads the id with intOf and demands no exact
        // integer, so no row that is present is passed over for its id.
        ix.taskNpcTalk.try_emplace(TableCell::intOf(*row, "npcid"), row);
    });
}

// ---- keyed maps -----------------------------------------------------------------------------

struct mydb_gamecfg::Steps {
    // Map gates by id, by source map and cell, and the shown ones per source map.
    static void mapGates() {
        eachRow(mapgate_map_Arr, [](const Row& row) {
            // One gate object is shared by all the maps below, so a change made through one of
            // them shows in the others.
            auto gate = std::make_shared<map::stMapGate>(row);
            rt::Value v(gate);
            mapgate_map->put(gate->id, v);
            // The text key finds a gate from where the player stands: a gate on map 3 at cell 10,
            // 20 is stored as "3_10_20".
            mapgate_map_total->put(std::to_string(gate->srcmapid) + "_" +
                                       std::to_string(gate->sx) + "_" + std::to_string(gate->sy),
                                   v);
            if (gate->boshow) {
                // The list of a map is made when its first shown gate turns up, so a map without
                // shown gates has no entry at all, not an empty list.
                rt::Value list = mapgate_map_show->get(gate->srcmapid);
                if (!list.isArray()) {
                    list = rt::Value(rt::Array::make());
                    mapgate_map_show->put(gate->srcmapid, list);
                }
                // The pushed gate reaches the stored list because the value and the map entry
                // refer to the same array.
                list.asArray()->push(v);
            }
        });
    }

    // NPC placements by NPC id and grouped per map; deleted ones are left out.
    static void npcPlacements() {
        eachRow(mapgate_npcgen_Arr, [](const Row& row) {
            auto npc = std::make_shared<map::stNpcGen>(row);
            // Tested before anything is stored, so a deleted placement appears neither by id nor
            // in its map's group.
            if (npc->boDel != 0) return;
            // Holds one placement per NPC id. For an NPC placed several times, the groups below
            // are where the whole set is found.
            mydb_npcgen_tbl_map_byid->put(npc->npcid, rt::Value(npc));
            // instanceAs gives null when the map has no group yet; the first placement then
            // creates one, and later ones join it.
            auto group = mydb_npcgen_tbl_map->get(npc->mapid).instanceAs<map::stNpcGenMap>();
            if (!group) {
                group = std::make_shared<map::stNpcGenMap>();
                group->m_Mapid = npc->mapid;
                mydb_npcgen_tbl_map->put(npc->mapid, rt::Value(group));
            }
            group->m_Npcs.push_back(npc);
        });
    }

    static void skillDescriptions() {
        eachRow(clientdb_magic_description_arr, [](const Row& row) {
            auto des = std::make_shared<magicsystem::stMagicDescription>(row);
            // Keyed by the skill id that the record itself read from the row.
            clientdb_magic_description_map->put(des->skillid, rt::Value(des));
        });
    }

    // Monsters of type 1 are role models; those marked "noboss" 1 are bosses, under their id.
    static void roleModelsAndBosses() {
        eachRow(mydb_monster_Array, [](const Row& row) {
            const int32_t k = TableCell::intOf(*row, "monid");
            if (TableCell::intOf(*row, "type") == 1) mydb_monster_RoleModel_Array.push_back(k);
            // The id serves as its own value, and mydb_isBoss_get relies on that when it reads the
            // entry back as a number.
            if (TableCell::intOf(*row, "noboss") == 1) mydb_boss_map->put(k, k);
        });
    }

    static void npcTalk() {
        eachRow(mydb_npctalk_Array, [](const Row& row) {
            // The interval and the text are taken out of the row here, as this array is emptied
            // once the maps are built.
            const int32_t id = TableCell::intOf(*row, "id");
            auto talk = std::make_shared<creatures::stTalkstruct>(
                id, TableCell::intOf(*row, "interval"), TableCell::textOr(*row, "talking"));
            mydb_npctalk_map->put(id, rt::Value(talk));
        });
    }

    // Boss display offsets: the first row of each dress id.
    static void bossDisplays() {
        eachRow(mydb_clientboss_Array, [](const Row& row) {
            auto dress = singleKey(*row, "dressid", "clientdb_boss_tbl");
            // The containsKey test is what makes the first row win; later rows with the same dress
            // id are skipped even if their offsets differ.
            if (!dress || mydb_clientboss_show_map->containsKey(*dress)) return;
            // Only the three display cells are copied, as raw values without conversion, into a
            // small object separate from the boss row.
            auto show = rt::DynamicObject::make();
            show->set("anchorX", row->get("anchorX"));
            show->set("anchorY", row->get("anchorY"));
            show->set("scale", row->get("scale"));
            mydb_clientboss_show_map->put(*dress, rt::Value(show));
        });
    }

    // Instance names by map id; a row without a name removes an earlier one.
    static void instanceNames() {
        eachRow(mydb_copymap_Array, [](const Row& row) {
            mydb_copymap_map->put(TableCell::intOf(*row, "mapid"), row->get("copyname"));
        });
    }

    // Mini-map doors per map: one door per "|"-separated piece of the door list.
    static void minimapDoors() {
        eachRow(minimap_door_Arr, [](const Row& row) {
            auto key = singleKey(*row, "mapid", "mydb_smallmapdoor_tbl");
            if (!key) return;
            auto doors = std::make_shared<ui::minimap::stmapDoorMap>();
            // A row without a door list gives the map no doors.
            if (auto link = TableCell::textOf(*row, "linkdata"))
                for (const std::string& piece : StringProcess::SplitString(*link, "|"))
                    doors->m_MapDoor.push_back(
                        std::make_shared<ui::minimap::stMinimapDoor>(piece));
            // The list is made anew for each row and not merged with an earlier one, unlike the
            // markers below. It is stored under the text of the map id, so look-ups need text as
            // well.
            mydb_minimapdoor_hashmap->put(*key, rt::Value(doors));
        });
    }

    // Mini-map markers, grouped per map.
    static void minimapMarkers() {
        eachRow(mydb_minmapGen_Array, [](const Row& row) {
            auto mark = std::make_shared<ui::minimap::stMinimapGen>(row);
            // In spite of its name this map is keyed by map id, and so holds one marker per map;
            // the group below collects them all.
            mydb_minmapGen_tbl_map_byid->put(mark->mapid, rt::Value(mark));
            auto group = mydb_minmapGen_tbl_map->get(mark->mapid)
                             .instanceAs<ui::minimap::stMinimapGenMap>();
            if (!group) {
                group = std::make_shared<ui::minimap::stMinimapGenMap>();
                group->m_Mapid = mark->mapid;
                mydb_minmapGen_tbl_map->put(mark->mapid, rt::Value(group));
            }
            group->m_Npcs.push_back(mark);
        });
    }

    // The world map, from the "worldmap" XML asset, which is then dropped.
    static void worldMap() {
        auto assets = starling::utils::AssetManager::getme();
        rt::Xml worldmap = assets->getXml("worldmap");
        // Without the asset the world map stays empty and loading goes on; the removal below runs
        // either way.
        if (!worldmap.isNull()) {
            rt::Value root = starling::utils::XmltoObject(worldmap);
            // A root that is not an object leaves maps without a value, so neither branch below
            // adds an entry.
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
    }

    // Blocked points from the global text: "<map>#x&y&x&y,<map>#...".
    static void blockedPoints() {
        auto text = BdfManager::getGlobalString("mapblockpoint", 0);
        if (!text) return;
        for (const std::string& entry : StringProcess::SplitString(*text, ",")) {
            // An empty piece, as a trailing comma may leave, is skipped without a log line, unlike
            // a piece that lacks the "#".
            if (entry.empty()) continue;
            std::vector<std::string> parts = StringProcess::SplitString(entry, "#");
            if (parts.size() < 2) {
                rt::trace("mydb_gamecfg: blocked-point entry without \"#\" left out:", entry);
                continue;
            }
            std::vector<std::string> nums = StringProcess::SplitString(parts[1], "&");
            auto points = rt::Array::make();
            // Numbers are taken in pairs, x then y. The entry "5#10&20&30&40" gives map 5 the
            // points (10, 20) and (30, 40).
            for (size_t i = 0; i < nums.size(); i += 2) {
                auto p = rt::DynamicObject::make();
                p->set("x", TableCell::leadingInt(nums[i]));
                // An odd count leaves the last x without a partner, and its y becomes 0:
                // "5#10&20&30" ends with the point (30, 0). The bound test also keeps the read
                // inside the list.
                p->set("y", i + 1 < nums.size() ? TableCell::leadingInt(nums[i + 1]) : 0);
                points->push(rt::Value(p));
            }
            mydb_blockpoint_map->put(TableCell::leadingInt(parts[0]), rt::Value(points));
        }
    }
};

// Runs in three stages whose order matters: the plain keyed maps, then the special steps, then the
// release of the arrays. The special steps read arrays that are marked as used, so a new step has
// to go before the release or it will find no rows.
void mydb_gamecfg::Init_mydb_gen() {
    // Rows stored under their keys.
    for (const Table& t : tables()) {
        if (!t.map || !t.key) continue;
        const std::string_view table = t.file ? t.file : "";
        eachRow(*t.rows, [&](const Row& row) {
            // A row without a key is left out, and the key function has already logged it where
            // that is wanted.
            if (std::optional<rt::Value> key = t.key(*row, table))
                (*t.map)->put(*key, rowValue(row));
        });
    }
    Steps::mapGates();
    Steps::npcPlacements();
    Steps::skillDescriptions();
    Steps::roleModelsAndBosses();
    Steps::npcTalk();
    Steps::bossDisplays();
    Steps::instanceNames();
    Steps::minimapDoors();
    Steps::minimapMarkers();
    // Equipment synthesis rows get their item base.
    equip_syn_dataAdd();
    Steps::worldMap();
    Steps::blockedPoints();
    // The rows that only fed the maps go.
    for (const Table& t : tables())
        if (!t.kept) consume(*t.rows);
    // Reads only the skill-stone and synthesis arrays, which are kept, so it can run after the
    // release. The indexed rows are the same objects that were given their item base above.
    buildGenIndexes();
}

void mydb_gamecfg::equip_syn_dataAdd() {
    // Adds an "itemBase" member to each synthesis row, so the job filters need no item look-up of
    // their own. The items it names are built at this point and not on first use.
    if (!mydb_equipsyn_Array) return;
    const size_t n = mydb_equipsyn_Array->size();
    // The starting size limits the walk to the rows present at the beginning, while the live size
    // keeps the index valid should the array shrink during the loop.
    for (size_t i = 0; i < n && i < mydb_equipsyn_Array->size(); ++i) {
        const Row& row = (*mydb_equipsyn_Array)[i];
        if (!row) continue;
        auto base = mydb_item_base_map_get(TableCell::intOf(*row, "sid"));
        // An unknown item is stored as an explicit null; equipsynFor later leaves such a row out
        // for all jobs.
        row->set("itemBase", base ? rt::Value(base) : rt::Value::null());
    }
}

// Indexes over the kept arrays that the job filters walk.
void mydb_gamecfg::buildGenIndexes() {
    // Rows are appended to these lists, so without clearing, a second run would list each of them
    // twice.
    Indexes& ix = indexes();
    ix.moshiById.clear();
    ix.equipsynByFtype.clear();
    ix.equipsynByFftype.clear();
    auto addBy = [](std::unordered_map<std::string, Rows>& index, const Row& row,
                    std::string_view col) {
        const rt::Value v = row->get(col);
        // Only text cells are indexed. A row whose cell holds another kind of value gets into no
        // list and is not found by that column. Rows with equal text stay in file order.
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
    // Values outside 2 to 6, including 0, 1 and negative ones, get the default colour; 5 and 6
    // share one.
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

// Uses the same colours as getQualityColor, so a change to one belongs in the other too. Here the
// cell is compared as text, so "02" gets the default where the number 2 would not.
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
    // The search goes on behind the inserted text, so a replacement is never replaced again:
    // "a!!b!!!" with "!!" turned into "'" becomes "a'b'!". from must not be empty, since an empty
    // text matches everywhere and the loop would not end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Copies a raw row into a typed item record. Most fields bear the name of their column, but not
// all: strskill comes from "skillid", weaponSize from "lengthsize" and recvExp from
// "recyclingexperience", so check the column text before renaming anything.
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
    // Holds the finished colour, while colorType and namecolortype below both keep the plain
    // number from the same cell.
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

// Reads each field as an integer from the column of the same name, so a new effect value needs a
// field here and a column in the table.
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

// Answers from the record cache, or else takes the waiting row and builds the record from it. The
// row is gone from the pending array afterwards, so the caches are then the only place that holds
// the item. Later calls return the same shared record, and a change to it is seen by all holders.
std::shared_ptr<StructDefines::stItemBase> mydb_gamecfg::mydb_item_base_map_get(int32_t nid) {
    Indexes& ix = indexes();
    if (auto it = ix.itemRecords.find(nid); it != ix.itemRecords.end()) return it->second;
    Row row = mydb_item_base_Array ? mydb_item_base_Array->take(nid) : nullptr;
    // Nothing is remembered for an unknown id, so each further request for it searches again and
    // gives null.
    if (!row) return nullptr;
    auto base = makeItemBase(*row);
    // The record goes into the general map for code that reads values, and into the typed index
    // that this method checks first.
    mydb_item_base_map->put(base->id, rt::Value(base));
    ix.itemRecords.insert_or_assign(base->id, base);
    return base;
}

// Works like the item look-up: the first request uses up the row, later ones get the cached
// record, and an unknown effect gives null.
std::shared_ptr<StructDefines::stItemEffect> mydb_gamecfg::mydb_effect_base_map_get(int32_t nid) {
    Indexes& ix = indexes();
    if (auto it = ix.effectRecords.find(nid); it != ix.effectRecords.end()) return it->second;
    Row row = mydb_effect_base_Array ? mydb_effect_base_Array->take(nid) : nullptr;
    if (!row) return nullptr;
    auto effect = makeItemEffect(*row);
    mydb_effect_base_map->put(effect->effectid, rt::Value(effect));
    ix.effectRecords.insert_or_assign(effect->effectid, effect);
    return effect;
}

std::shared_ptr<magicsystem::stMagicBase> mydb_gamecfg::mydb_magic_map_get(std::string_view sid) {
    using magicsystem::stMagicBase;
    // The quick path: a sid already in its normal form finds the built record without being split.
    if (auto cached = mydb_magic_map->get(sid).instanceAs<stMagicBase>()) return cached;
    std::vector<std::string> parts = StringProcess::SplitString(sid, "_");
    // A missing part counts as 0, so "12" asks for skill 12 at level 0.
    const int32_t id = parts.empty() ? 0 : TableCell::leadingInt(parts[0]);
    const int32_t lvl = parts.size() < 2 ? 0 : TableCell::leadingInt(parts[1]);
    // Another spelling of the same skill (012_3) answers the record already built for it.
    const std::string key = std::to_string(id) + "_" + std::to_string(lvl);
    if (auto cached = mydb_magic_map->get(key).instanceAs<stMagicBase>()) return cached;
    auto it = indexes().magic.find(pairKey(id, lvl));
    if (it == indexes().magic.end()) return nullptr;
    auto skill = std::make_shared<stMagicBase>(it->second);
    // Stored under the id and level the record read for itself. The source row stays in the kept
    // array and its index, unlike item rows, which are taken.
    mydb_magic_map->put(std::to_string(skill->skillid) + "_" + std::to_string(skill->skilllvl),
                        rt::Value(skill));
    return skill;
}

std::shared_ptr<magicsystem::stBuffInfoData> mydb_gamecfg::mydb_magicbuff_tbl_map_get(
    std::string_view sid) {
    using magicsystem::stBuffInfoData;
    if (auto cached = mydb_magicbuff_tbl_map->get(sid).instanceAs<stBuffInfoData>()) return cached;
    // Removing the raw row while fetching it means it is turned into a record only once. The sid
    // has to match the stored "id_level" key exactly, as no other spelling is tried, and a miss
    // gives null.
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
// Copies the characters into a string of its own, so the key does not depend on how long the
// caller's view stays valid.
rt::Value text(std::string_view s) { return rt::Value(std::string(s)); }
}  // namespace

rt::Value mydb_gamecfg::mydb_herosummon_get(int32_t mid) {
    return getFrom(mydb_herosummon_map, mid);
}
rt::Value mydb_gamecfg::mydb_herosummon_getByHeroId(std::string_view hId) {
    return getFrom(mydb_herosummon_idMap, text(hId));
}
// This map is keyed by the text of the map id, so the number is turned into text first: 12 looks
// up "12".
rt::Value mydb_gamecfg::mydb_getmapui_config_get(int32_t value) {
    return getFrom(mydb_mapui_config_map, rt::Value(std::to_string(value)));
}
rt::Value mydb_gamecfg::mydb_mongen_map_id_get(int32_t _id) {
    return getFrom(mydb_mongen_map, _id);
}
// Expects the joined key "type_index", such as "3_1", as built by byJoined when the table was
// stored.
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
// Expects "job_sex" with the cells' own spelling.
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
// Here the separator is "#" and the order is Job, Roadid, Proid, for example "1#2#3".
rt::Value mydb_gamecfg::mydb_lunhuiobj_get(std::string_view mid) {
    return getFrom(mydb_lunhuidb_map, text(mid));
}
rt::Value mydb_gamecfg::mydb_bossScoreItem_get(int32_t mid) {
    return getFrom(mydb_bossscore_map, mid);
}
rt::Value mydb_gamecfg::mydb_clientboss_get(std::string_view isd) {
    return getFrom(mydb_clientboss_map, text(isd));
}
// Builds the "monid_realmapid" key that mydb_clientboss_get expects ready-made, so monster 50 on
// map 7 is looked up as "50_7".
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
// Gives null for an unknown map id, or when the entry is not a world-map record.
std::shared_ptr<map::stWorldMapInfo> mydb_gamecfg::m_WorldMapIDHash_get(int32_t id) {
    return getFrom(m_WorldMapIDHash, id).instanceAs<map::stWorldMapInfo>();
}

// An unknown monster gives an empty text value and not null, so callers have to test for an object
// before reading columns. The player ability look-up below does the same.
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

// A result of 0 may mean an unknown monster as well as a level of 0; the dress and face look-ups
// share this.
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
// Has three outcomes: an empty text for an unknown monster, no value for a known monster without a
// "dropid" cell, and otherwise the cell's text.
std::optional<std::string> mydb_gamecfg::mydb_monster_drop_get(int32_t mid) {
    Row row = monsterRow(mid);
    return row ? TableCell::textOf(*row, "dropid") : std::optional<std::string>(std::string());
}
std::string mydb_gamecfg::mydb_monster_name_get(int32_t mid) {
    Row row = monsterRow(mid);
    if (!row) return std::string();
    std::string name = TableCell::textOr(*row, "name");
    // Cuts the name at the first underscore, so "Wolf_2" becomes "Wolf". Without an underscore,
    // find gives npos and substr keeps the whole name.
    return name.substr(0, name.find('_'));
}

namespace {

// The walk command to a boss or monster place, then its map name.
std::string flyText(const rt::DynamicObject& row) {
    // The map ids made once: a boss list asks for every row's place.
    static const rt::Value kNpc95Maps[] = {rt::Value("3001"), rt::Value("3002"), rt::Value("3003"), rt::Value("3004")};
    static const rt::Value kNpc94Maps[] = {rt::Value("1108"), rt::Value("1109"), rt::Value("1110")};
    // The choice of command rests on "realmapid", while the coordinates command below is built
    // from "mapid"; the two columns are not interchangeable.
    const rt::Value real = row.get("realmapid");
    auto among = [&](const auto& maps) {
        return std::any_of(std::begin(maps), std::end(maps), [&](const rt::Value& m) { return looseEquals(real, m); });
    };
    // A row with realmapid 3002 and mapName Cave gives "findnpc`95`0`0`$Cave". A row in neither
    // list with mapid 5, X 10 and Y 20 gives "findpoint`5`10`20$Cave". The "$" separates the
    // command from the name, and the findnpc forms have a backtick before it.
    std::string cmd;
    if (among(kNpc95Maps))
        cmd = "findnpc`95`0`0`$";
    else if (among(kNpc94Maps))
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

// Takes the joined "monid_realmapid" key and reads the boss table, where the method above reads
// the monster table by id. A miss is logged here and gives an empty text.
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
    // The joined key alone does not show where mid ends and mapid begins, so the row's own
    // realmapid is compared as well; a mismatch counts as not found.
    if (!row || !looseEquals(row->get("realmapid"), text(mapid))) return std::string();
    // The same coordinates command as in flyText, but without the "$" and the map name, and
    // without the special findnpc cases.
    return "findpoint`" + TableCell::textOr(*row, "mapid") + "`" + TableCell::textOr(*row, "X") +
           "`" + TableCell::textOr(*row, "Y");
}

namespace {
// Gives no point for an unknown key or an empty cell, so callers can tell that apart from a real
// point at (0, 0).
std::optional<starling::geom::Point> headPoint(std::string_view key, std::string_view col) {
    Row row = rowOf(getFrom(mydb_gamecfg::mydb_headpoint_map, text(key)));
    if (!row) return std::nullopt;
    std::optional<std::string> cell = TableCell::textOf(*row, col);
    if (!cell || cell->empty()) return std::nullopt;
    const size_t p = cell->find('#');
    auto num = [](std::string_view s) { return TableCell::intOf(rt::Value(std::string(s))); };
    // A cell with a single number is a height only: "-20" gives (0, -20), while "5#-20" gives (5,
    // -20).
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

// Answers from the index made at load time, with the first row in file order for the pair, or
// null. The row is shared with the kept table, so changing it changes the table.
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
    // Asked afresh on each call, so a change of job takes effect at the next look-up.
    return mydb_gamecfg::mainPlayerJob ? mydb_gamecfg::mainPlayerJob() : 0;
}

mydb_gamecfg::Rows equipsynFor(const std::unordered_map<std::string, Rows>& index,
                               std::string_view value) {
    Rows out;
    auto it = index.find(std::string(value));
    if (it == index.end()) return out;
    // Read once before the loop, so one result list is filtered by one job throughout.
    const int32_t job = playerJob();
    for (const Row& row : it->second) {
        // A row whose item base is missing suits no job.
        auto base = row->get("itemBase").instanceAs<StructDefines::stItemBase>();
        // An item base with job 0 suits everyone. For a player of job 2 the bases with job 0 and 2
        // pass and those with job 1 do not; while the player's job is 0, only bases with job 0
        // pass.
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
    // The row's own "job" cell is compared here, against the job as text. There is no rule that 0
    // suits everyone, as there is for synthesis rows.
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

// Returns the table's own array, not a copy, so callers should treat it as read-only.
mydb_gamecfg::RowArray mydb_gamecfg::mydb_guildconfig_get() { return mydb_guildConfig_Array; }

int32_t mydb_gamecfg::mydb_checksave_get(std::string_view name) {
    const rt::Value key = text(name);
    // Adds one to the count stored for this name, stores it and returns the new number, so even a
    // plain query changes the state. Counts are kept per name until initMembers replaces the map.
    const int32_t n = TableCell::intOf(mydb_checksave_map->get(key)) + 1;
    mydb_checksave_map->put(key, n);
    return n;
}
