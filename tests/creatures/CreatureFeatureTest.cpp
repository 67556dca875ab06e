// Feature changes and the small queries on them, the attack request, spells, and space moves of
// the own character and of others.
#include <gtest/gtest.h>

#include <functional>

#include "MsgDefines/AvatarMsgs/AvatorSpellDecoder.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "starling/text/TextField.h"
#include "StructDefines/stMapItem.h"
#include "assetkit/GlobalTextWriter.h"
#include "creatures/Player.h"
#include "magicsystem/MagicManager.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "starling/utils/BdfManager.h"
#include "support/creatures/CreatureFixture.h"
#include "support/creatures/MagicTable.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace {

using namespace creaturetest;
using E = enumCreature;
using StructDefines::stCretFeature;

// Builds the feature block that featureChanged reads. The two bit masks go in as doubles because a
// double holds each uint32_t value exactly, including those with the top bit set that an int could
// not carry.
std::shared_ptr<stCretFeature> feature(uint32_t vip, uint32_t status, int topId = 0) {
    auto f = std::make_shared<stCretFeature>();
    f->SetValue("btCretType", rt::Value(3));
    f->SetValue("dwVip", rt::Value(static_cast<double>(vip)));
    f->SetValue("n_bo_AllFeature", rt::Value(static_cast<double>(status)));
    f->SetValue("TopId", rt::Value(topId));
    return f;
}

// Adds known state colours to the creature fixture. In these tests the own character has the id
// 1000 and starts on cell (20, 20), which the distances and the cells ahead are counted from.
class Features : public CreatureFixture {
public:
    // The colours are static members, so they are assigned before each test. Four different values
    // let a tint check tell which state won.
    void SetUp() override {
        CreatureFixture::SetUp();
        E::NORMALSTATE = 0xFFFFFF;
        E::POSIONSTATE = 0x00FF00;
        E::PETRIFACTIONSTATE = 0x808080;
        E::FIREWARNING = 0xFF0000;
    }
};

// One row of the table test. The lambda gets the fixture by reference, since it captures nothing
// and needs the fixture's helpers to make creatures.
struct FeatureCase {
    const char* name;
    std::function<void(Features&)> run;
};

// Runs small independent cases in one test. Creature ids differ from case to case (200 to 205), so
// a failure that prints an id also points to its case.
TEST_F(Features, Table) {
    const FeatureCase cases[] = {
        {"VIP bits give the highest level; bits 2, 4 and 8 choose the head-top icon unless it is 1",
         [](Features& t) {
             auto c = t.monster(200, 21, 20);
             // 0x0600 sets two level bits, 0x200 and 0x400, and expects the single level 4 rather
             // than a sum. 0x0E sets 2, 4 and 8 and expects the same icon 4 as 0x08 alone, so bit
             // 8 wins over the two lower ones.
             const struct {
                 uint32_t vip;
                 int level;
                 int headTop;
             } rows[] = {{0x0600, 4, 0}, {0x40010, 12, 0}, {0x08, 0, 4}, {0x0E, 0, 4}, {0x20, 1, 0}};
             for (const auto& r : rows) {
                 // The rows run on the same creature, so they also check the way back: the level
                 // falls from 12 to 0 at the third row, and the icon from 4 to 0 at the last.
                 c->featureChanged(feature(r.vip, 0));
                 EXPECT_EQ(c->m_nVipLevel(), r.level) << std::hex << r.vip;
                 EXPECT_EQ(c->m_nHeadtopType, r.headTop) << std::hex << r.vip;
             }
             // Icon type 1 must survive a change that carries both bit 8, which gave type 4 above,
             // and a TopId of 5.
             c->m_nHeadtopType = 1;
             c->featureChanged(feature(0x08, 0, 5));
             EXPECT_EQ(c->m_nHeadtopType, 1);
         }},
        {"status bits set the flags and the tint; a stunned creature keeps its colour",
         [](Features& t) {
             auto c = t.monster(201, 21, 20);
             // A colour that equals none of the four state colours, so that an untouched tint can
             // be told from a newly set one.
             c->m_DressImage->setColor(0x123456);
             // 5 is 4 | 1 and the next status, 9, is 8 | 1. Both contain the poison bit 1, but
             // with the stun bit 4 the old colour stays, while 9 lets the poison tint through.
             c->featureChanged(feature(0, 5));
             EXPECT_TRUE(c->isPosion());
             EXPECT_TRUE(c->m_boDizzy);
             EXPECT_EQ(c->m_DressImage->color(), 0x123456u);
             c->featureChanged(feature(0, 9));
             EXPECT_EQ(c->m_DressImage->color(), E::POSIONSTATE);
             // Bit 8 was also in the status before; together with 32 the petrifaction tint
             // replaces the poison tint.
             c->featureChanged(feature(0, 8 | 32));
             EXPECT_EQ(c->m_DressImage->color(), E::PETRIFACTIONSTATE);
             // None of the earlier bits is in 64, so the tint must return to normal instead of
             // keeping the last state's colour.
             c->featureChanged(feature(0, 64));
             EXPECT_TRUE(c->m_boTranspare);
             EXPECT_EQ(c->m_DressImage->color(), E::NORMALSTATE);
         }},
        {"a change list applies its names and is emptied",
         [](Features& t) {
             auto c = t.monster(202, 21, 20);
             // The starting colour is checked first, so that the red further down is known to come
             // from the change list.
             EXPECT_EQ(c->m_NameTF()->color(), 0xFFFFFFu);
             auto f = std::make_shared<StructDefines::NewCreatureFeature>();
             f->SetValue("dress", rt::Value(12));
             f->SetValue("nLevel", rt::Value(33));
             f->SetValue("dwpkSword", rt::Value(1));
             // Storing a value is not enough to announce it: the names in this list tell
             // newFeatureChanged what to apply.
             f->values = {"dress", "dwpkSword", "nLevel"};
             c->newFeatureChanged(f);
             EXPECT_EQ(c->m_nDress(), 12);
             EXPECT_EQ(c->m_nLevel(), 33);
             EXPECT_EQ(c->m_NameTF()->color(), 0xFF0000u) << "the level redrew the name: 33 levels above";
             // The names are used up by the call, so the list has to be filled again before the
             // object can announce another change.
             EXPECT_TRUE(f->values.empty());
         }},
        {"isOwnSide: the own character, its pets and summons, and attackers owned by it",
         [](Features& t) {
             auto m = t.monster(203, 21, 20), pet = t.monster(204, 22, 20);
             // The argument is the attacker's id as a string. "0" names no attacker, so the answer
             // then rests on the creature itself: false for this monster, true further down for
             // the pet.
             EXPECT_FALSE(m->isOwnSide("0"));
             EXPECT_TRUE(m->isOwnSide("1000"));
             EXPECT_FALSE(m->isOwnSide("204"));
             // The same question about attacker 204 is asked before and after this line, so the
             // owner's id alone turns the answer.
             pet->m_nMasterTmpID = "1000";
             EXPECT_TRUE(m->isOwnSide("204"));
             EXPECT_TRUE(pet->isOwnSide("0"));
             // No creature with the id 999 was made in this case, and an attacker that can't be
             // found counts as foreign.
             EXPECT_FALSE(m->isOwnSide("999"));
         }},
        {"a touch hits the trimmed part of the body only, and never a dead creature",
         [](Features& t) {
             auto c = t.monster(205, 21, 20);
             auto base = starling::textures::Texture::fromColor(20, 30);
             // The 20 x 30 picture sits 10 px right and 5 px down inside a 40 x 40 frame. With the
             // image at (-20, -40) the visible part spans x from -10 to 10 and y from -35 to -5,
             // so (-15, -30) misses and (-5, -30) hits.
             c->m_DressImage->setTexture(starling::textures::Texture::fromTexture(
                 base, starling::geom::Rectangle(0, 0, 20, 30), starling::geom::Rectangle(-10, -5, 40, 40)));
             c->m_DressImage->setPosition(-20, -40);
             EXPECT_FALSE(c->inTouch({-15, -30})) << "in the frame's transparent margin";
             EXPECT_TRUE(c->inTouch({-5, -30}));
             // The point that hit a moment ago must now miss, both while the creature is dying and
             // once it is dead.
             c->m_nState = E::STATE_DIE;
             EXPECT_FALSE(c->inTouch({-5, -30}));
             c->m_nState = E::STATE_DEAD;
             EXPECT_TRUE(c->isDead());
         }},
        {"relative directions",
         [](Features&) {
             // Each row holds two cells and the expected code. 1 to 4 are the diagonals, 5 and 6
             // differ in the second coordinate alone, 7 and 8 in the first alone, and 0 means the
             // same cell.
             const int rows[][5] = {{5, 5, 3, 3, 1}, {5, 5, 3, 7, 2}, {5, 5, 7, 3, 3}, {5, 5, 7, 7, 4}, {5, 5, 5, 3, 5},
                                    {5, 5, 5, 7, 6}, {5, 5, 3, 5, 7}, {5, 5, 7, 5, 8}, {5, 5, 5, 5, 0}};
             for (const auto& r : rows) EXPECT_EQ(BaseCreature::setCreaturetoPlay(r[0], r[1], r[2], r[3]), r[4]);
         }},
        {"a new creature's defaults",
         [](Features&) {
             // Built directly instead of through an appear message, so nothing has filled its
             // fields yet. Its current cell x (1) and target cell x (0) differ, which is why code
             // that places a creature by hand has to set both.
             creatures::BaseCreature c;
             EXPECT_EQ(c.nState(), E::STATE_STAND);
             EXPECT_EQ(c.m_nMapX, 1);
             EXPECT_EQ(c.m_nNewMapX(), 0);
             EXPECT_EQ(c.m_nDir(), 4);
             EXPECT_EQ(c.m_dwFrameIndex(), 1);
             EXPECT_EQ(c.m_nMasterTmpID, "0");
             // -1 is distinct from the 0 that a feature change without icon bits leaves behind.
             EXPECT_EQ(c.m_nHeadtopType, -1);
             EXPECT_EQ(c.m_nNowHitEffectID, 1000);
             // The HP is 0 already, so the extra call shows that the setter refreshes the bar
             // without comparing the old value first.
             const int hp = c.hpMpImageCalls();
             c.set_m_nHp(0);
             EXPECT_EQ(c.hpMpImageCalls(), hp + 1) << "also when unchanged";
             c.set_m_nDress(BaseCreature::kSummonDress);
             EXPECT_TRUE(c.isshenshou());
         }},
    };
    // The trace adds the case name to each failure reported inside the lambda; without it the
    // cases of this one test would be hard to tell apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        reset();
    }
}

// Follows the requests through one growing list: sent()[0], [1] and [2] belong to the first three
// requests that go out, so a request added in between shifts the later indexes.
TEST_F(Features, TheAttackRequest) {
    captureSends();
    // Supplies the three warning texts under the keys 215 to 217. The asset is registered under
    // its name before setGlobalString selects that name.
    starling::utils::AssetManager::getme()->addByteArray(
        "texts", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(
                     R"({"system": {"215": "同帮", "216": "同队", "217": "和平"}})"))));
    starling::utils::BdfManager::setGlobalString("texts");
    auto target = player(300, 23, 20);
    ASSERT_NE(target, nullptr);
    // Direction 2 points along +x, which fixes the cell for the request without a target: 20 + 3 =
    // 23, in the same row 20.
    mp->set_m_nDir(2);

    mp->sendfight(1, target);
    mp->sendfight(10000, target);
    EXPECT_TRUE(sent().empty()) << "1 and 10000 send nothing";

    // Without the third argument set, 1003 goes out as the plain attack 1000; with true, in the
    // next request, it keeps its own number.
    mp->sendfight(1003, target, false, 7);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].magic, 1000);
    EXPECT_EQ(sent()[0].hitMagic, 7);
    EXPECT_EQ(sent()[0].target, 300);
    EXPECT_EQ(sent()[0].x, 23);
    mp->sendfight(1003, target, true);
    EXPECT_EQ(sent()[1].magic, 1003);
    EXPECT_EQ(sent()[1].hitMagic, 0) << "the pooled request was cleared";

    // The request before it carried target 300, so a 0 here shows that the old target does not
    // leak through the reused object.
    mp->sendfight(1002, nullptr);
    EXPECT_EQ(sent()[2].magic, 1002);
    EXPECT_EQ(sent()[2].target, 0) << "a target-less request after a targeted one";
    EXPECT_EQ(sent()[2].x, 23) << "three cells ahead";
    EXPECT_EQ(sent()[2].y, 20);

    // The PK warnings: shown, and the request goes out all the same.
    mp->set_m_pHitTarget(target);
    auto& tp = dynamic_cast<creatures::Player&>(*target);
    const struct {
        int mode;
        int guild;
        int group;
        const char* text;
    } rows[] = {{E::PKMODEL_GUILDMODE, 9, 0, "同帮"}, {E::PKMODEL_TEAMMODE, 0, 4, "同队"}, {E::PKMODEL_PEACEMODE, 0, 0, "和平"}};
    // Each row gives the two players just one thing in common: guild 9, group 4, or nothing for
    // the peace mode. The other id is set to 0 on both sides, so the warning can have one cause
    // only.
    for (const auto& r : rows) {
        // Cleared so that a text left by the row before can't satisfy the check.
        ui::tipmsg::tipmsgStaticClass::m_nLastStr.clear();
        mp->m_nPKModel = r.mode;
        mp->m_nGuildID = tp.m_nGuildID = r.guild;
        mp->m_nGroupID = target->m_nGroupID = r.group;
        const size_t n = sent().size();
        mp->sendfight(1000, target);
        EXPECT_EQ(ui::tipmsg::tipmsgStaticClass::m_nLastStr, r.text);
        EXPECT_EQ(sent().size(), n + 1);
    }
    ui::tipmsg::tipmsgStaticClass::m_nLastStr.clear();
    // The last row left both ids at 0 on both sides. In this mode such a target brings no warning,
    // so the cleared text stays empty.
    mp->m_nPKModel = E::PKMODEL_GUILDWARMODE;
    mp->sendfight(1000, target);
    EXPECT_EQ(ui::tipmsg::tipmsgStaticClass::m_nLastStr, "");
}

TEST_F(Features, Spells) {
    auto caster = monster(310, 21, 20), target = monster(311, 23, 20);
    // One update gives the caster its drawing point, from which the start height of the second
    // spell is worked out.
    update(*caster);
    // The group an id stands in decides the spell's type: 9999 is listed under magicLock and comes
    // out as TYPE_LOCK.
    creaturetest::useMagicTable(R"(<magicinfo><magicFly><id_21050 frame="4" interval="100"/>
        <id_4007 frame="4" interval="100"/><id_1001 frame="4" interval="100"/></magicFly>
        <magicLock><id_9999 frame="4" interval="100"/></magicLock></magicinfo>)");
    const auto& magic = magicsystem::MagicManager::getme();
    // The large last value, 50000, leaves both delay and start time at 0, whereas the 300 of the
    // next spell sets the start time to the present.
    send(devserver::makeSpell(310, 311, 21050, 5, 6, -1, 50000));
    ASSERT_EQ(magic->m_vMagicList.size(), 1u);
    EXPECT_TRUE(magic->m_vMagicList.back()->boFabao);
    EXPECT_EQ(magic->m_vMagicList.back()->m_DefineDelay, 0);
    EXPECT_EQ(magic->m_vMagicList.back()->m_DefineStartTime, 0);
    EXPECT_EQ(caster->m_nDir(), 4) << "direction -1 keeps it";
    send(devserver::makeSpell(310, 311, 9999, 5, 100, 2, 300));
    EXPECT_EQ(magic->m_vMagicList.back()->nType, magicsystem::stMagicInfo::TYPE_LOCK);
    // Heights are raised by 58 px: the target's 100 becomes 42, and the start is the caster's
    // drawing height less 58.
    EXPECT_EQ(magic->m_vMagicList.back()->nTargetY, 42);
    EXPECT_EQ(magic->m_vMagicList.back()->nStartY, static_cast<int>(caster->m_nDrawY) - 58);
    EXPECT_EQ(magic->m_vMagicList.back()->m_DefineStartTime, now());
    EXPECT_EQ(caster->m_nDir(), 2);
    // Source 999 does not exist, yet the spell is played because its target does; the target's id
    // takes the source's place.
    send(devserver::makeSpell(999, 311, 4007, 0, 0, 3, 0));
    EXPECT_EQ(magic->m_vMagicList.back()->nSourceId, "311") << "4007 plays on the target";
    send(devserver::makeSpell(310, 999, 4007, 0, 0, 3, 0));
    // Still the three entries of 21050, 9999 and the first 4007.
    EXPECT_EQ(magic->m_vMagicList.size(), 3u) << "an unknown target plays nothing";
    send(devserver::makeSpell(310, 311, 1001, 0, 0, 3, 0));
    EXPECT_EQ(magic->m_vMagicList.size(), 4u);
    (void)target;
}

TEST_F(Features, SpaceMoves) {
    // Another player jumps: its cell and row change, nothing else.
    auto other = player(320, 22, 22);
    // Both flags start out false, so a redraw caused by the other player's jump would show.
    gm->m_boRedrawAll = gm->m_boNeedToDraw = false;
    send(devserver::makeSpaceMove(320, 25, 26, 3));
    EXPECT_EQ(other->m_nMapX, 25);
    EXPECT_EQ(other->m_nMapY, 26);
    EXPECT_EQ(other->m_nDir(), 3);
    EXPECT_EQ(other->parent(), gm->m_YDeepMap.at(26).get());
    EXPECT_FALSE(gm->m_boRedrawAll);

    // The own character: ground items ten cells away go with their whole group.
    auto item = [](int x, int y) {
        auto i = std::make_shared<StructDefines::stMapItem>();
        i->nTitleX = x;
        i->nTitleY = y;
        return i;
    };
    // After the move to (30, 30) the item at (40, 30) is ten cells off and those at (39, 39) are
    // nine. The first group loses its near item too, while the second group, with an item on the
    // same cell, keeps it.
    auto far = std::make_shared<starling::utils::HashMap>(), near = std::make_shared<starling::utils::HashMap>();
    auto gone = item(40, 30), stays = item(39, 39), kept = item(39, 39);
    far->put(rt::Value("a"), rt::Value(gone));
    far->put(rt::Value("b"), rt::Value(stays));
    near->put(rt::Value("c"), rt::Value(kept));
    gm->m_ItemList->put(rt::Value("g1"), rt::Value(far));
    gm->m_ItemList->put(rt::Value("g2"), rt::Value(near));

    // A flight to an NPC's cell: the landing off its cell follows 1000 ms later, once.
    mydb_gamecfg::mydb_npcgen_tbl_map_byid = std::make_shared<starling::utils::HashMap>();
    auto row = std::make_shared<rt::DynamicObject>();
    row->set("npcid", 5);
    row->set("mapid", gm->m_nMapID);
    row->set("mapx", 30);
    row->set("mapy", 30);
    mydb_gamecfg::mydb_npcgen_tbl_map_byid->put(5, rt::Value(std::make_shared<map::stNpcGen>(row)));
    // The number after the backtick is the npcid of the row above, whose map and cell match the
    // place the flight arrives at.
    ui::lua::LuaScript::flynpc = "findnpc`5";
    MsgDefines::AvaterStageReadyEncoder::boisready = true;
    ui::control::getme()->fly_xfy = true;

    send(devserver::makeSpaceMove(1000, 30, 30, 4, 0));
    EXPECT_EQ(mp->m_nMapX, 30);
    EXPECT_TRUE(gm->m_boRedrawAll);
    EXPECT_NE(ui::control::getme()->m_strMapLocation.find("X:30  Y:30"), std::string::npos)
        << ui::control::getme()->m_strMapLocation;
    EXPECT_EQ(far->size(), 0);
    EXPECT_EQ(near->size(), 1);
    EXPECT_FALSE(ui::control::getme()->fly_xfy);
    // 990 ms is just short of the delay; the next 20 ms bring it to 1010, and the walk goes to x
    // 31, one cell beside the NPC.
    stage->frame(990);
    EXPECT_FALSE(mp->walkTarget().has_value());
    stage->frame(20);
    ASSERT_TRUE(mp->walkTarget().has_value());
    EXPECT_EQ(mp->walkTarget()->x, 31);
    // The destination is set afresh, so the missing second landing can't be put down to an empty
    // one.
    ui::lua::LuaScript::flynpc = "findnpc`5";
    send(devserver::makeSpaceMove(1000, 30, 30, 4, 3));
    // Target 0 serves as a marker: a second landing within the following 1100 ms would overwrite
    // it.
    mp->walkto(0, 0, false);
    stage->frame(1100);
    EXPECT_EQ(mp->walkTarget()->x, 0) << "no second landing";
}

}  // namespace
