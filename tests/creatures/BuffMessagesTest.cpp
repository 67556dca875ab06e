// The buff and next-hit messages on the own character and the HUD's buff list, and the
// extended features' treasure box on the map, written by the test server's own writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StructDefines/stBuffInfo.h"
#include "devserver/WorldEvents.h"
#include "magicsystem/stBuffInfoData.h"
#include "mydb_gamecfg.h"
#include "support/creatures/CreatureFixture.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "starling/utils/HashMap.h"
#include "ui/control.h"

namespace {

using StructDefines::stBuffInfo;
using namespace devserver;

class BuffMessages : public creaturetest::CreatureFixture {
public:
    std::shared_ptr<stBuffInfo> buff(int id) { return mp->m_BuffMap->get(rt::Value(id)).instanceAs<stBuffInfo>(); }
    // The HUD's buff rows by buff type.
    static std::vector<std::string> hud() {
        std::vector<std::string> types;
        for (const auto& [type, cell] : ui::control::getme()->m_buffListCells) types.push_back(type);
        return types;
    }
};

TEST_F(BuffMessages, AddRemoveAndRefreshWithTheHudsList) {
    auto row = std::make_shared<magicsystem::stBuffInfoData>();
    row->buffid = 30;
    row->bufflevel = 2;
    row->bufficon = 7;
    row->bufftips = "护体";
    mydb_gamecfg::mydb_magicbuff_tbl_map->put(rt::Value("30_2"), rt::Value(row));
    // Buff 30 is listed in the HUD's buff list under its type.
    auto listed = rt::DynamicObject::make();
    listed->set("show", "0");
    listed->set("bufftype", "atk");
    listed->set("buffname", "力量_1");
    listed->set("showtype", "1");
    mydb_gamecfg::mydb_drugbuff_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_drugbuff_map->put(rt::Value("30"), rt::Value(listed));

    send(makeBuff(kBuffAdd, 30, 0, 2, 500));
    auto b = buff(30);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->nBuffTime, -1) << "a time of 0 is kept as -1";
    EXPECT_EQ(b->nBuffLevel, 2);
    EXPECT_EQ(b->nBuffIcon, 7);
    EXPECT_EQ(b->szBuffMsg, "护体");
    EXPECT_EQ(b->nBuffResidue, 500);
    EXPECT_EQ(b->nBuffStartTime, now());
    EXPECT_EQ(hud(), std::vector<std::string>{"atk"}) << "the table lists buff 30 under its type";

    // Without a table row: its own id as icon, no tips; a second add updates in place.
    send(makeBuff(kBuffAdd, 31, 60, 1, 9));
    EXPECT_EQ(buff(31)->nBuffIcon, 31);
    EXPECT_EQ(buff(31)->szBuffMsg, "");
    advance(100);
    send(makeBuff(kBuffAdd, 30, 20, 1, 4));
    EXPECT_EQ(buff(30), b);
    EXPECT_EQ(b->nBuffIcon, 30) << "level 1 has no row";
    EXPECT_EQ(b->szBuffMsg, "");
    EXPECT_EQ(b->nBuffTime, 20);
    EXPECT_EQ(b->nBuffStartTime, now());

    // A refresh keeps a time of 0 as 0; unknown ids still reach the HUD.
    advance(100);
    send(makeBuff(kBuffRefresh, 31, 0, 0, 3));
    EXPECT_EQ(buff(31)->nBuffTime, 0);
    EXPECT_EQ(buff(31)->nBuffResidue, 3);
    EXPECT_EQ(buff(31)->nBuffStartTime, now());
    send(makeBuff(kBuffRefresh, 99, 5, 0, 1));
    EXPECT_FALSE(buff(99));
    EXPECT_EQ(hud(), std::vector<std::string>{"atk"}) << "buffs without a listed row have none";

    // The next hit: armed by action 0, kept by id 1000, disarmed with the removal of its buff.
    send(makeBuff(kNextHit, 31));
    EXPECT_EQ(mp->m_nNextHitEffectID, 31);
    send(makeBuff(kNextHit, 1000));
    EXPECT_EQ(mp->m_nNextHitEffectID, 31);
    send(makeBuff(kBuffRemove, 30));
    EXPECT_EQ(mp->m_nNextHitEffectID, 31);
    EXPECT_FALSE(buff(30));
    EXPECT_EQ(b->nBuffTime, 0);
    EXPECT_EQ(b->nBuffResidue, 0);
    send(makeBuff(kBuffRemove, 31));
    EXPECT_EQ(mp->m_nNextHitEffectID, 1000);
    EXPECT_TRUE(hud().empty());
    send(makeBuff(kBuffRemove, 77));  // unknown: nothing to take, still no error
    send(makeBuff(9, 31, 1, 1, 1));   // an action without a case
    EXPECT_TRUE(mp->m_BuffMap->isEmpty());
}

TEST_F(BuffMessages, TreasureBoxRecordFollowsItsCarrier) {
    const auto& box = gm->m_tmpItm;
    send(makeFeatureEx(3001, {{5, 1, 1}, {88, 1, 75}, {88, 2, 90}}));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->dwid, "3001");
    EXPECT_EQ(box->dwcount, 2u) << "the last base-88 record counts";
    EXPECT_EQ(box->time, 90u);
    EXPECT_EQ(box->arrival, now());

    // News of another creature without a box leaves carrier A's mark; of A itself, clears it.
    send(makeTreasureBox(3002, 0, 0));
    send(makeFeatureEx(3002, {{88, 0, 30}}));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->dwid, "3001");
    // A count that runs past the bytes is refused and changes nothing.
    EXPECT_THROW(send(makeFeatureEx(3001, {}, 3)), rt::Error);
    ASSERT_TRUE(box);
    advance(500);
    send(makeTreasureBox(3002, 1, 40));
    EXPECT_EQ(box->dwid, "3002") << "one box for the whole map";
    EXPECT_EQ(box->arrival, now());
    send(makeTreasureBox(3002, 0, 0));
    EXPECT_FALSE(box);
}

}  // namespace
