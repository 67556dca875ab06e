/*
 * Checks what mydb_gamecfg makes of the game tables: which rows survive, under which keys, and
 * what a look-up answers when it finds nothing. The GameTables fixture puts the synthetic tables
 * into the asset manager and then runs Init_mydb_cfg, which fills static arrays and maps that the
 * tests read directly or through the look-up functions. Some look-ups change that state: an item,
 * effect or buff record is built on its first request and its raw row is taken away, so the order
 * of calls within a test matters. The tests outside the fixture cover the pending-row container,
 * the quality colours, and loading with no assets or with odd bytes.
 */
#include "mydb_gamecfg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "creatures/stTalkstruct.h"
#include "magicsystem/stMagicDescription.h"
#include "map/stMapGate.h"
#include "map/stNpcGenMap.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "starling/utils/AssetManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "SyntheticTables.h"
#include "ui/minimap/stMinimapGenMap.h"
#include "ui/minimap/stmapDoorMap.h"

namespace {

using G = mydb_gamecfg;

// Loads the tables anew for each test, because the arrays and maps are static and a test may take
// rows out of them.
class GameTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The number of data files in the synthetic table folder; it has to change when a table is
        // added or removed. The tables must be in the asset manager before Init_mydb_cfg runs,
        // since that is where it finds them.
        EXPECT_EQ(gamecfgtest::loadSyntheticTables(dir_), 51);
        // Created after the tables are loaded, so the traces come from Init_mydb_cfg alone. They
        // are copied into traces_ because the capture ends with this function.
        testsupport::LogCapture log;
        G::Init_mydb_cfg();
        traces_ = log.traces();
    }
    testsupport::TempDir dir_;
    std::vector<std::string> traces_;
};

std::string cell(const rt::Value& row, const char* col) { return row.get(col).toString(); }

// The same for a row held by pointer. The row must not be null, as it is dereferenced here.
std::string cell(const G::Row& row, const char* col) { return row->get(col).toString(); }

TEST_F(GameTables, KeptArraysHoldEveryRowAndConsumedOnesAreGone) {
    struct Kept {
        // Refers to the static array pointer itself, so the check sees what Init_mydb_cfg left
        // there and not a copy.
        const G::RowArray& rows;
        size_t count;
    };
    const Kept kept[] = {
        {G::mydb_forging_Array, 159},      {G::mydb_InSoul_Array, 159},
        {G::mydb_guildConfig_Array, 9},    {G::mydb_recycle_activity_Array, 3},
        {G::mydb_offline_array, 3},        {G::mydb_img_alerte_Array, 3},
        {G::mydb_magic_Array, 61},         {G::mydb_moshi_Array, 18},
        {G::mydb_equipsyn_Array, 14},      {G::mydb_artsoul_Array, 3},
        {G::mydb_honourRank_Array, 5},
    };
    for (const Kept& k : kept) {
        ASSERT_TRUE(k.rows);
        EXPECT_EQ(k.rows->size(), k.count);
    }
    // File order is kept; the member names do not follow the file names.
    EXPECT_EQ(cell((*G::mydb_guildConfig_Array)[1], "compIndex"), "close");
    EXPECT_EQ(cell((*G::mydb_forging_Array)[1], "success"), "90");
    EXPECT_EQ(cell((*G::mydb_moshi_Array)[0], "name"), "战士饰品");
    // The synthesis products (5, 7 and 10100 to 10110) have been converted; the others wait.
    ASSERT_EQ(G::mydb_item_base_Array->size(), 406u);
    // Building a record takes the first row of its id out of the array. The first row of item 5 is
    // gone, so the duplicate behind it now leads. With the 13 products taken, the 406 rows left
    // come from 419.
    EXPECT_EQ(cell((*G::mydb_item_base_Array)[0], "name"), "second five");
    // No effect row has been converted yet: the first request for effect 100, in
    // ItemRecordsAreBuiltOnceFromTheFirstRow, brings this down to 60.
    EXPECT_EQ(G::mydb_effect_base_Array->size(), 61u);

    // These arrays must be null after loading, not just empty. Code that needs their rows has to
    // go through the maps or the look-up functions.
    for (const G::RowArray* consumed :
         {&G::mydb_monster_Array, &G::mydb_drugbuff_Array, &G::mydb_questChoose_Array,
          &G::mydb_clientboss_Array, &G::mydb_lunhuidb_Array, &G::mydb_bossscore_Array,
          &G::mydb_playerability_Array, &G::mydb_achievement_Array, &G::mydb_mongen_Array,
          &G::mydb_herosummon_Array, &G::mydb_daily_activity_Array, &G::mydb_dailyCharge_Array,
          &G::mydb_time_activity_Array, &G::mydb_activenpc_Array, &G::mydb_yunactive_Array,
          &G::mydb_yunCelebration_Array, &G::mydb_yunMergeSer_Array, &G::mydb_yunFestival_Array,
          &G::mydb_yunHundredSer_Array, &G::mydb_yunWonderful_Array, &G::mydb_yunOpenSer_Array,
          &G::mydb_jialan_Array, &G::mydb_heroMagic_Array, &G::mydb_rewardHall_Array})
        EXPECT_FALSE(*consumed);
}

TEST_F(GameTables, GatesUnderAllThreeKeysInTableOrder) {
    auto gate = G::mapgate_map->get(1).instanceAs<map::stMapGate>();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->dstmapid, 102);
    EXPECT_EQ(gate->dstname, "矿区");
    // The maps share one gate object: by id under 1, and by source map and position under
    // "101_30_45". A change made through one map shows in the other.
    EXPECT_EQ(G::mapgate_map_total->get("101_30_45").instanceAs<map::stMapGate>(), gate);
    // Shown gates of map 101: 1 and 4, not the hidden 2.
    rt::Value shown = G::mapgate_map_show->get("101");
    ASSERT_TRUE(shown.isArray());
    ASSERT_EQ(shown.asArray()->length(), 2u);
    EXPECT_EQ(shown[0].instanceAs<map::stMapGate>()->id, 1);
    EXPECT_EQ(shown[1].instanceAs<map::stMapGate>()->id, 4);
    // A gate kept out of the shown list stays in the total map: map 101 has three keys there, for
    // 30_45, 10_10 and 60_20, but just two shown gates.
    EXPECT_TRUE(G::mapgate_map_total->containsKey("101_10_10"));
    // Compared as a sequence, so the map has to hand out its entries in the order they were put
    // in; a map sorted by key or by hash would fail here.
    std::vector<std::string> keys;
    for (const auto& e : G::mapgate_map_total->getContent()) keys.push_back(e.key.toString());
    EXPECT_EQ(keys, (std::vector<std::string>{"101_30_45", "101_10_10", "102_5_6", "101_60_20", "102_37_28", "1008_10_10"}));
}

TEST_F(GameTables, PlacementsMarkersAndDoors) {
    // NPC 501 is deleted ("bodel" 1): in neither map.
    EXPECT_FALSE(G::mydb_npcgen_tbl_map_byid->containsKey(501));
    auto npcs = G::mydb_npcgen_tbl_map->get(101).instanceAs<map::stNpcGenMap>();
    ASSERT_TRUE(npcs);
    EXPECT_EQ(npcs->m_Mapid, 101);
    // The length and five positions are checked, so the list must keep its order: 500, 503, 703,
    // then 99 at index 5 and 91 at index 8.
    ASSERT_EQ(npcs->m_Npcs.size(), 13u);
    EXPECT_EQ(npcs->m_Npcs[0]->npcid, 500);
    EXPECT_EQ(npcs->m_Npcs[1]->npcid, 503);
    EXPECT_EQ(npcs->m_Npcs[1]->mapx, 35);
    EXPECT_EQ(npcs->m_Npcs[2]->npcid, 703);
    EXPECT_EQ(npcs->m_Npcs[5]->npcid, 99);
    EXPECT_EQ(npcs->m_Npcs[8]->npcid, 91);

    auto marks = G::mydb_minmapGen_tbl_map->get(101).instanceAs<ui::minimap::stMinimapGenMap>();
    ASSERT_TRUE(marks);
    // This map keeps both markers of map 101 in a list, while the _byid map further down has room
    // for one per map id.
    ASSERT_EQ(marks->m_Npcs.size(), 2u);
    EXPECT_EQ(marks->m_Npcs[0]->showname, "野猪王");
    // By map id the last marker of the map wins.
    EXPECT_EQ(G::mydb_minmapGen_tbl_map_byid->get(101).instanceAs<ui::minimap::stMinimapGen>()
                  ->monid,
              1);

    auto doors = G::mydb_minimapdoor_hashmap->get(101).instanceAs<ui::minimap::stmapDoorMap>();
    ASSERT_TRUE(doors);
    ASSERT_EQ(doors->m_MapDoor.size(), 2u);
    EXPECT_EQ(doors->m_MapDoor[1]->name, "森林");
    EXPECT_EQ(doors->m_MapDoor[1]->x, 10);
    // Empty pieces give doors too.
    EXPECT_EQ(G::mydb_minimapdoor_hashmap->get(102).instanceAs<ui::minimap::stmapDoorMap>()
                  ->m_MapDoor.size(),
              3u);
    // The short door row has no map id: left out, and logged.
    EXPECT_EQ(G::mydb_minimapdoor_hashmap->size(), 2);
    // Searches the captured traces for a part of the text. The wording of a trace may change, but
    // it has to name the table whose row was left out.
    auto logged = [&](const std::string& part) {
        return std::any_of(traces_.begin(), traces_.end(),
                           [&](const std::string& t) { return t.find(part) != t.npos; });
    };
    EXPECT_TRUE(logged("mydb_smallmapdoor_tbl"));
    EXPECT_TRUE(logged("mydb_drugbuff_tbl"));
    EXPECT_TRUE(logged("clientdb_activeNpc"));
}

TEST_F(GameTables, MonstersBossesAndRowKeys) {
    // The second row of a duplicate id wins; its id is a role model twice.
    EXPECT_EQ(cell(G::mydb_monster_map->get(2000), "name"), "野猪王_1");
    // The role model list gets one entry per row and is not cleared of duplicates, unlike the map,
    // where the second row replaces the first.
    EXPECT_EQ(std::count(G::mydb_monster_RoleModel_Array.begin(),
                         G::mydb_monster_RoleModel_Array.end(), 2000),
              2);
    // The boss map stores the id itself as the value, so finding an entry is what marks a monster
    // as a boss.
    EXPECT_EQ(G::mydb_boss_map->get(2001).toInt(), 2001);
    EXPECT_FALSE(G::mydb_boss_map->containsKey(1)) << "the scarecrow's noboss 0";

    // Head points: "index" 0 or empty are left out of the map, not the array.
    EXPECT_TRUE(G::mydb_headpoint_map->containsKey("10_1"));
    EXPECT_FALSE(G::mydb_headpoint_map->containsKey("11_1"));
    EXPECT_FALSE(G::mydb_headpoint_map->containsKey("12_1"));
    EXPECT_TRUE(G::mydb_headpoint_map->containsKey("13_1"));
    // Martial soul rows need a level and a job.
    EXPECT_EQ(G::mydb_artsoul_map->size(), 2);
    // Map UI rows: id 99 kept, 100 dropped.
    EXPECT_TRUE(G::mydb_mapui_config_map->containsKey("7"));
    EXPECT_FALSE(G::mydb_mapui_config_map->containsKey("8"));
    // Boss display: the first row of a dress id; both rows stay in the boss map.
    EXPECT_EQ(G::mydb_clientboss_show_map->get("22").get("anchorX").toString(), "5");
    EXPECT_TRUE(G::mydb_clientboss_map->containsKey("2001_1109"));
    // A row without an instance name removes the earlier name of its map.
    EXPECT_FALSE(G::mydb_copymap_map->containsKey(300));
    EXPECT_EQ(G::mydb_copymap_map->get(301).toString(), "通天塔");
    // Rows without their key cell are left out.
    EXPECT_EQ(G::mydb_drugbuff_map->size(), 6);
    EXPECT_EQ(G::mydb_activenpc_map->size(), 17);
    auto talk = G::mydb_npctalk_map->get(500).instanceAs<creatures::stTalkstruct>();
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->m_nInterval, 3000);
    EXPECT_EQ(talk->m_strTalk, "今天天气不错");
    EXPECT_EQ(G::clientdb_magic_description_map->get(1001)
                  .instanceAs<magicsystem::stMagicDescription>()
                  ->skillid,
              1001);
    EXPECT_TRUE(G::mydb_magicbuff_tbl_xml_map->containsKey("30_2"));
    // Keys made of several columns are joined texts, and the separator belongs to the map: "#"
    // here, "_" in the maps around it. A key joined with the wrong one finds nothing.
    EXPECT_TRUE(G::mydb_lunhuidb_map->containsKey("1#1#2"));
    EXPECT_TRUE(G::mydb_yunactive_map->containsKey("1_2"));
    EXPECT_TRUE(G::mydb_heroMagic_map->containsKey("2_1"));
    // This map stays empty although the array holds 9 rows. The guild settings are read through
    // mydb_guildconfig_get, which answers the array.
    EXPECT_EQ(G::mydb_guildConfig_map->size(), 0);
}

TEST_F(GameTables, WorldMapAndBlockedPoints) {
    auto info = G::m_WorldMapIDHash_get(1109);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nFildId, 9);
    EXPECT_EQ(info->sName, "魔龙城");
    EXPECT_EQ(info->crosspeople, 1);
    EXPECT_FALSE(G::m_WorldMapIDHash_get(5));
    // Loading takes the XML document out of the asset manager, so running Init_mydb_cfg again
    // needs the world map to be added again first.
    EXPECT_TRUE(starling::utils::AssetManager::getme()->getXml("worldmap").isNull());

    // Turns a map's point list into pairs that can be compared. A map without an entry gives an
    // empty list, so it shows up as a plain mismatch.
    auto points = [](int map) {
        std::vector<std::pair<int, int>> out;
        rt::Value list = G::mydb_blockpoint_map->get(map);
        if (!list.isArray()) return out;
        list.asArray()->forEach([&](uint32_t, const rt::Value& p) {
            out.emplace_back(p.get("x").toInt(), p.get("y").toInt());
        });
        return out;
    };
    EXPECT_EQ(points(1001), (std::vector<std::pair<int, int>>{{12, 30}, {13, 30}}));
    EXPECT_EQ(points(5), (std::vector<std::pair<int, int>>{{1, 2}, {3, 0}}));
    // An entry without "#" is left out.
    EXPECT_EQ(G::mydb_blockpoint_map->size(), 3);
}

TEST_F(GameTables, ItemRecordsAreBuiltOnceFromTheFirstRow) {
    auto a = G::mydb_item_base_map_get(5);
    ASSERT_TRUE(a);
    // The second request must answer the very same object. Its row has left the array, so a second
    // build would have to start from the duplicate row of id 5 or from none.
    EXPECT_EQ(G::mydb_item_base_map_get(5), a);
    EXPECT_EQ(a->dis, "don't drop");
    // Agrees with getQualityColor: quality 4 gives 0xC158F2, and quality 7 of the next item falls
    // back to 0xE9E0C3.
    EXPECT_EQ(a->namecolor, 0xC158F2u);
    EXPECT_EQ(a->colorType, 4);
    EXPECT_EQ(a->namecolortype, 4);
    EXPECT_TRUE(a->queryinfo);
    EXPECT_EQ(a->effectid(), 100);
    EXPECT_EQ(a->showname(), "断岳刀");

    auto b = G::mydb_item_base_map_get(7);
    EXPECT_EQ(b->namecolor, 0xE9E0C3u);
    EXPECT_EQ(b->colorType, 7);
    EXPECT_FALSE(b->queryinfo);

    // A short line: the missing cells read as empty and 0.
    size_t before = G::mydb_item_base_Array->size();
    auto c = G::mydb_item_base_map_get(13);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "短行药");
    EXPECT_EQ(c->dis, "");
    EXPECT_EQ(c->namecolor, 0xE9E0C3u);
    // Item 13 is no synthesis product, so its row was still waiting and leaves the array with this
    // first request. Items 5 and 7 were converted during loading and no longer change the size.
    EXPECT_EQ(G::mydb_item_base_Array->size(), before - 1);
    // A missing id changes nothing.
    EXPECT_FALSE(G::mydb_item_base_map_get(4242));
    EXPECT_EQ(G::mydb_item_base_Array->size(), before - 1);

    auto e = G::mydb_effect_base_map_get(100);
    ASSERT_TRUE(e);
    EXPECT_EQ(G::mydb_effect_base_map_get(100), e);
    // Effect 100 was requested twice, yet one row left the array (61 to 60), because the second
    // request was answered from the finished record.
    EXPECT_EQ(G::mydb_effect_base_Array->size(), 60u);
    EXPECT_EQ(e->curse, 1);
    EXPECT_EQ(e->getminvalue(1), 10);
    EXPECT_EQ(e->getminvalue(31), 10);
    EXPECT_EQ(e->getmaxvalue(31), 0);
    EXPECT_EQ(e->getEffectValue(31), 10);
    // The effect value does not fall back to the maximum: index 24 has a maximum of 7 and still
    // answers 0.
    EXPECT_EQ(e->getEffectValue(24), 0);
    EXPECT_EQ(e->getmaxvalue(24), 7);
    EXPECT_EQ(e->getmaxvalue(25), 3);
    EXPECT_EQ(e->getsoulEffectValue(6), 2);
    EXPECT_EQ(e->getsoulEffectString(2), "gongji");
    // An index without an entry answers the text "0" and not an empty one, so a caller cannot use
    // an empty check to find out.
    EXPECT_EQ(e->getsoulEffectString(40), "0");
    EXPECT_FALSE(G::mydb_effect_base_map_get(999));
}

// Rows taken by id leave in file order per id, the others keep their order, and reads between
// takes see the array as it stands.
TEST(GameTablesPendingRows, TakesTheFirstRowOfAnIdWhereverItIs) {
    auto layout = std::make_shared<const rt::DynamicObject::Layout>(
        std::vector<std::string>{"id", "tag"});
    // Seven rows tagged a to g in file order: id 1 has a and c, id 2 has b and e, and f carries
    // the id "x". The tags show which of the rows with equal ids was taken.
    G::Rows rows;
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // bare braces after it could not give one.
    for (auto [id, tag] : {std::pair{"1", "a"}, {"2", "b"}, {"1", "c"}, {"3", "d"}, {"2", "e"},
                           {"x", "f"}, {"4", "g"}}) {
        const std::string_view cells[] = {id, tag};
        rows.push_back(std::make_shared<rt::DynamicObject>(layout, cells));
    }
    G::PendingRows pending(rows, "id");
    auto tags = [&] {
        std::string out;
        for (const G::Row& r : pending) out += r->get("tag").toString();
        return out;
    };
    // Answers "-" when no row of the id is left, so a null row can be compared like a tag.
    auto take = [&](int32_t id) {
        G::Row r = pending.take(id);
        return r ? r->get("tag").toString() : std::string("-");
    };
    EXPECT_EQ(take(2), "b");
    EXPECT_EQ(pending.size(), 6u);
    EXPECT_EQ(tags(), "acdefg");
    EXPECT_EQ(take(1), "a");
    EXPECT_EQ(take(4), "g");
    // Positions count the rows that are left: with b, a and g taken, c has moved up to index 0.
    // Code must not keep an index across a take.
    EXPECT_EQ(pending[0]->get("tag").toString(), "c");
    EXPECT_EQ(take(1), "c");
    EXPECT_EQ(take(1), "-");
    EXPECT_EQ(take(2), "e");
    EXPECT_EQ(take(9), "-");
    // Of the seven rows, b, a, g, c and e are gone. The failed takes of 1 and 9 removed nothing.
    EXPECT_EQ(tags(), "df");
    EXPECT_EQ(take(3), "d");
    EXPECT_EQ(tags(), "f");  // "x" is no integer id
}

TEST_F(GameTables, SkillAndBuffRecords) {
    auto s = G::mydb_magic_map_get("12_0");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "破军剑术");  // the first of the duplicate rows
    EXPECT_EQ(G::mydb_magic_map_get("12_0"), s);
    // Another spelling of the same skill answers the same record.
    EXPECT_EQ(G::mydb_magic_map_get("012_0"), s);
    // A key without a level part means level 0, so "12" and "12_0" lead to one record.
    EXPECT_EQ(G::mydb_magic_map_get("12"), s);
    EXPECT_EQ(G::mydb_magic_map_get("1001_3")->skilllvl, 3);
    EXPECT_FALSE(G::mydb_magic_map_get("12_9"));
    EXPECT_FALSE(G::mydb_magic_map_get(""));
    // Unlike item rows, skill rows stay in their array after their records are built, so the count
    // is still that of the whole table.
    EXPECT_EQ(G::mydb_magic_Array->size(), 61u);

    auto b = G::mydb_magicbuff_tbl_map_get("30_1");
    ASSERT_TRUE(b);
    EXPECT_EQ(G::mydb_magicbuff_tbl_map_get("30_1"), b);
    // Building the buff record moves it out of the raw map. A buff not yet requested, such as
    // "30_2", can still be found there after loading.
    EXPECT_FALSE(G::mydb_magicbuff_tbl_xml_map->containsKey("30_1"));
    EXPECT_FALSE(G::mydb_magicbuff_tbl_map_get("31_1"));
    // Asked twice on purpose: the first miss must not leave something behind that turns the second
    // answer into a hit.
    EXPECT_FALSE(G::mydb_magicbuff_tbl_map_get("31_1"));
}

TEST_F(GameTables, RowLookUpsAndTheirFallbacks) {
    // Row by key: integers and their texts are one key.
    EXPECT_EQ(cell(G::mydb_getmapui_config_get(7), "ui"), "arena");
    // The instance layout (map 0) and the first experience dungeon's map show the dungeon panel.
    EXPECT_EQ(cell(G::mydb_getmapui_config_get(0), "param8"), "1");
    EXPECT_EQ(cell(G::mydb_getmapui_config_get(1411), "param8"), "1");
    EXPECT_EQ(cell(G::mydb_getmapui_config_get(7), "param8"), "");
    EXPECT_EQ(cell(G::mydb_herosummon_getByHeroId("60011"), "name"), "战神");
    // The look-ups differ in how they say "not found": null here, an empty text for monster rows
    // below, 0 for a level. A caller has to test for the one its function uses.
    EXPECT_TRUE(G::mydb_herosummon_get(99).isNull());
    EXPECT_EQ(cell(G::mydb_artsoul_get(2, 2), "attr"), "20");
    EXPECT_EQ(cell(G::mydb_monster_info_get("2000", "10"), "dressid"), "22");
    EXPECT_EQ(cell(G::mydb_yunFestival_get("2"), "name"), "节日刷怪");
    EXPECT_EQ(cell(G::mydb_rewardHall_getByAwardId(102), "name"), "在线");
    // Rows with the empty-text fallback.
    EXPECT_EQ(cell(G::mydb_playerAb_get(2), "hp"), "120");
    EXPECT_EQ(G::mydb_monster_data_get(31337), rt::Value(""));
    // Single columns.
    EXPECT_EQ(G::mydb_monster_name_get(2000), "野猪王");
    EXPECT_EQ(G::mydb_monster_level_get(2000), 30);
    EXPECT_EQ(G::mydb_monster_level_get(31337), 0);
    EXPECT_EQ(G::mydb_monster_drop_get(2001), "d4");
    // There are two empty answers: nullopt for 2003, but an empty text for 31337, which has no
    // row. Testing for one of them does not catch the other.
    EXPECT_EQ(G::mydb_monster_drop_get(2003), std::nullopt);
    EXPECT_EQ(G::mydb_monster_drop_get(31337), "");
    // Travel links.
    EXPECT_EQ(G::mydb_monster_fly_mapstr_get(2001), "findnpc`94`0`0`$魔龙城");
    EXPECT_EQ(G::mydb_monster_fly_mapstr_get(2002), "findnpc`95`0`0`$王城");
    EXPECT_EQ(G::mydb_monster_fly_mapstr_get(2000), "findpoint`101`50`60$青石城");
    EXPECT_EQ(G::mydb_monster_fly_mapstr_get(31337), "");
    EXPECT_EQ(G::mydb_monster_fly_mapstr2_get("2000_10"), "findpoint`101`50`60$青石城");
    EXPECT_EQ(G::mydb_monster_fly_mapstr2_get("1_1"), "");
    // Takes the two halves of the key "2000_10" separately and answers the same target as the
    // look-up above, but without the name at the end.
    EXPECT_EQ(G::mydb_monster_xfxmove_get("2000", "10"), "findpoint`101`50`60");
    // Head points.
    auto hp = G::mydb_headPoint_hp_get("10_1");
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->x, 0);
    EXPECT_EQ(hp->y, -40);
    EXPECT_EQ(G::mydb_headPoint_talk_get("10_1")->x, 10);
    // A cell without "#" is read as y alone, so its single number lands in y and not in x.
    EXPECT_EQ(G::mydb_headPoint_talk_get("13_1")->y, -5);  // no "#": x is 0
    EXPECT_FALSE(G::mydb_headPoint_hp_get("13_1"));         // empty cell
    EXPECT_FALSE(G::mydb_headPoint_hp_get("99_1"));
    // First matching rows.
    EXPECT_EQ(cell(G::mydb_imgAlertdata_get(1, 1), "img"), "img_b");
    EXPECT_FALSE(G::mydb_imgAlertdata_get(2, 0));
    EXPECT_EQ(cell(G::mydb_tasknpc_talk_lst(500), "talk"), "你好");
    EXPECT_FALSE(G::mydb_tasknpc_talk_lst(501));
    // Others.
    EXPECT_TRUE(G::mydb_isBoss_get(2001));
    EXPECT_FALSE(G::mydb_isBoss_get(1));
    EXPECT_FALSE(G::mydb_isBoss_get(2002));
    EXPECT_EQ(G::mydb_guildconfig_get(), G::mydb_guildConfig_Array);
    // This look-up counts: each request adds one to the number kept for its text and answers the
    // new number, beginning at 1. "bag" and "mail" are counted apart.
    EXPECT_EQ(G::mydb_checksave_get("bag"), 1);
    EXPECT_EQ(G::mydb_checksave_get("bag"), 2);
    EXPECT_EQ(G::mydb_checksave_get("bag"), 3);
    EXPECT_EQ(G::mydb_checksave_get("mail"), 1);
}

TEST_F(GameTables, RowsForTheMainPlayersJob) {
    // The look-ups ask this hook for the job at the time of the call, so switching it from 1 to 2
    // further down changes the answers without loading the tables again.
    G::mainPlayerJob = [] { return 1; };
    // "job" is compared as text: "01" is not job 1.
    auto moshi = G::mydb_moshi_get_id("1");
    ASSERT_EQ(moshi.size(), 1u);
    EXPECT_EQ(cell(moshi[0], "name"), "战士饰品");
    EXPECT_TRUE(G::mydb_moshi_get_id("2").empty());

    // Equipment synthesis: item 5 suits every job, item 7 only job 2, item 999 does not exist.
    EXPECT_EQ(G::mydb_eqsyn_get_ftype("1").size(), 1u);
    G::mainPlayerJob = [] { return 2; };
    auto both = G::mydb_eqsyn_get_ftype("1");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(cell(both[1], "sid"), "7");
    EXPECT_EQ(G::mydb_eqsyn_get_fftype("11").size(), 1u);
    // Loading has put the finished item record into the synthesis row, and a request by id gives
    // that same object. This is why the products are already gone from the item array after
    // Init_mydb_cfg.
    const rt::Value first = (*G::mydb_equipsyn_Array)[0]->get("itemBase");
    EXPECT_EQ(G::mydb_item_base_map_get(5), first.instanceAs<StructDefines::stItemBase>());
    // A row whose product has no item stays in the array with a null itemBase, so code walking the
    // array must check for that.
    EXPECT_TRUE((*G::mydb_equipsyn_Array)[2]->get("itemBase").isNull());
    // The hook is static and would otherwise carry job 2 into the tests that follow.
    G::mainPlayerJob = nullptr;
}

TEST(GameTablesEmpty, NoAssetsLeaveEveryMapEmpty) {
    // Adds no tables of its own. With nothing to read, loading must still create the maps, because
    // the checks below call size() on them without a null test.
    G::Init_mydb_cfg();
    for (const G::Map* m : {&G::mapgate_map, &G::mydb_monster_map, &G::mydb_npcgen_tbl_map,
                            &G::mydb_headpoint_map, &G::m_WorldMapIDHash, &G::mydb_blockpoint_map,
                            &G::mydb_minimapdoor_hashmap, &G::mydb_yunOpenSer_map})
        EXPECT_EQ((*m)->size(), 0);
    // A kept array exists and is empty here, which differs from the consumed arrays, whose
    // pointers are null after loading.
    EXPECT_TRUE(G::mydb_magic_Array && G::mydb_magic_Array->empty());
    EXPECT_FALSE(G::mydb_item_base_map_get(1));
    EXPECT_EQ(G::mydb_monster_data_get(1), rt::Value(""));
    EXPECT_TRUE(G::mydb_moshi_get_id("1").empty());
}

TEST(GameTablesQuality, ColoursByQuality) {
    struct Case {
        int32_t quality;
        uint32_t colour;
    };
    // Qualities 5 and 6 share a colour. Values outside the known range, above it as 7 or negative
    // as -3, get the colour of quality 1.
    for (Case c : {Case{1, 0xE9E0C3}, Case{2, 0x2ABA00}, Case{3, 0x00BDFF}, Case{4, 0xC158F2},
                   Case{5, 0xFF8A18}, Case{6, 0xFF8A18}, Case{7, 0xE9E0C3}, Case{-3, 0xE9E0C3}})
        EXPECT_EQ(G::getQualityColor(c.quality), c.colour) << c.quality;
}

// A table whose bytes are not gb2312 text or hold odd cells still loads.
TEST(GameTablesBadBytes, OddTableBytesLoadWithoutHarm) {
    auto assets = starling::utils::AssetManager::getme();
    // The commas and the line break are genuine, so the reader still finds lines and cells to
    // split around the bytes that are not text.
    const std::vector<uint8_t> junk = {0xFF, 0xFE, 0x00, 0x81, ',', '\r', '\n', 0x80, ','};
    assets->addByteArray("mydb_monster_tbl", std::make_shared<rt::ByteArray>(junk));
    // The ids are a number too large for a double, a negative zero, a text that is no number, and
    // an empty cell.
    std::string odd = "id,name\r\n1e400,x\r\n-0,y\r\nNaN,z\r\n,empty\r\n";
    assets->addByteArray("mydb_item_base_tbl",
                         std::make_shared<rt::ByteArray>(rt::encodeText(odd, "gb2312")));
    // A table without a single byte, so there is not even a header line to read.
    assets->addByteArray("mydb_mapgate_tbl", std::make_shared<rt::ByteArray>());
    G::Init_mydb_cfg();
    EXPECT_FALSE(G::mydb_item_base_map_get(1));
    // "-0" and the empty cell both read as 0; the first of them answers.
    auto zero = G::mydb_item_base_map_get(0);
    ASSERT_TRUE(zero);
    // The 1e400 row stands first, so getting "y" also shows that an id too large to represent is
    // not taken for 0; otherwise the name would be "x".
    EXPECT_EQ(zero->name, "y");
}

}  // namespace

namespace {

// The rows the own character's pick-up, potions, safe zone and fight read: the pick-up class of
// each item, the potions and packs of the assist settings' lists, a gathering point, the skills
// and the block polygon of map 1000.
TEST_F(GameTables, TheRowsOfPickUpPotionsGatheringSkillsAndTheTestMap) {
    using StructDefines::stItem;
    struct ItemCase {
        int id;
        int typeex;
        int colorType;
    };
    // Lists id, pick-up class and colour class. Gold is named by the constant in stItem, so the
    // table must hold a row under exactly that id.
    const ItemCase items[] = {
        {30, stItem::PICKITEM_TYPE_EQUIP, 6}, {31, stItem::PICKITEM_TYPE_EQUIP, 3},
        {32, stItem::PICKITEM_TYPE_EQUIP, 5}, {40, stItem::PICKITEM_TYPE_USUALLY, 0},
        {stItem::_GOLD_ID_, stItem::PICKITEM_TYPE_USUALLY, 0},
        {3, stItem::PICKITEM_TYPE_DRUG, 0},   {4, stItem::PICKITEM_TYPE_DRUG, 0},
        {11, stItem::PICKITEM_TYPE_DRUG, 0},  {16, stItem::PICKITEM_TYPE_DRUG, 0},
        {17, stItem::PICKITEM_TYPE_DRUG, 0},  {41, stItem::PICKITEM_TYPE_USUALLY, 0},
        {42, stItem::PICKITEM_TYPE_USUALLY, 0},
    };
    for (const ItemCase& c : items) {
        SCOPED_TRACE(c.id);
        const auto row = G::mydb_item_base_map_get(c.id);
        // Stops the whole test at the first id without a row, since the lines below dereference
        // it; the trace names the id.
        ASSERT_TRUE(row);
        EXPECT_EQ(row->typeex, c.typeex);
        EXPECT_EQ(row->colorType, c.colorType);
    }
    EXPECT_EQ(cell(G::mydb_monster_map->get(3001), "isboss"), "15") << "the gathering point";
    EXPECT_EQ(cell(G::mydb_monster_map->get(3000), "isboss"), "0");
    for (int id : {1000, 1001, 1002, 1003, 1004, 1005, 2007, 3001, 3002, 3003, 3004, 3005}) {
        const auto skill = G::mydb_magic_map_get(std::to_string(id) + "_1");
        ASSERT_TRUE(skill) << id;
        // In these skill ids the thousands give the job: 1000 to 1005 need job 1, 2007 job 2 and
        // 3001 to 3005 job 3. Integer division drops the rest.
        EXPECT_EQ(skill->needjob, id / 1000) << id;
    }
    const rt::Value polygon = G::mydb_blockpoint_map->get(1000);
    ASSERT_TRUE(polygon.isArray());
    EXPECT_EQ(polygon.asArray()->length(), 4u);
}

}  // namespace
