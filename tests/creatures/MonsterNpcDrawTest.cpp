// Monsters and NPCs drawn from the resource kit's creature packages on the fake clock: picture
// names by state and facing, mirroring and trim placement, the placeholders, the blocked-monster
// setting, names and their colours, the boss ring, the bar container, quest marks and taps; and
// the plates over every kind's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "assetkit/AssetKit.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "rt/DynamicObject.h"
#include "rt/Xml.h"
#include "starling/text/TextField.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "support/KitAssets.h"
#include "support/creatures/CreatureFixture.h"
#include "support/creatures/PlayerPackages.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using creatures::Monster;
using creatures::NPC;
using creaturetest::CreatureFixture;
using E = creatures::enumCreature;
using magicsystem::MagicManager;

// Fixture with real packages: they are built from the source tree into the test's own directory,
// and the tests compare textures by pointer with those the asset manager returns for the same
// names.
class Drawing : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        testsupport::loadKitAssets(*stage, dir, {"creature_atlas"});
        std::ostringstream o, e;
        // Needs VOMIRA_SOURCE_DIR in the environment, naming the root of the source tree.
        const std::string src = std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/packages/creatures.json";
        // A non-zero result is fatal, and gtest then skips the test body, so no test draws from
        // missing packages.
        ASSERT_EQ(assetkit::AssetKit::run({"creatures", src, dir.file("app/assets/res_and")}, o, e), 0) << e.str();
    }
    // The target and the creature list are static and hold creatures. They are emptied before the
    // base fixture takes the stage and the assets down.
    void TearDown() override {
        ui::control::setTarget(nullptr);
        CreatureManager::Clear();
        CreatureFixture::TearDown();
    }
    // The picture of a package's atlas, as the asset manager holds it once read.
    std::shared_ptr<starling::textures::Texture> picture(const std::string& package, const std::string& atlas,
                                                         const std::string& name) {
        return assets->loadSyncTexture("assets/res_and/" + package + ".vmpk", atlas, name, true, true, true);
    }
    // Places the monster on (21, 20). The dress number picks the package: 10 reads monster/mon_10.
    std::shared_ptr<Monster> mon(uint32_t id, int dress = 10) {
        auto m = std::dynamic_pointer_cast<Monster>(monster(id, 21, 20));
        m->set_m_nDress(dress);
        return m;
    }
    // A drawing pass that redraws the body.
    void drawNow(creatures::BaseCreature& c) {
        // 200 ms gets past the idle throttle, and the flag asks for a new body picture. Without
        // the time the pass could be skipped, without the flag the old picture could stay.
        advance(200);
        c.m_boNeedToUpdate = true;
        c.draw();
    }
    static std::shared_ptr<creatures::stMotionInfo> motionRow(const std::string& xml) {
        return std::make_shared<creatures::stMotionInfo>(rt::Xml::parse(xml));
    }
};

// Pictures exist for facings 0 to 4; the others borrow the opposite side, 8 minus the facing, and
// are mirrored. Facing 6 uses 2, 5 uses 3 and 7 uses 1. The chosen facing ends the atlas name and
// leads the digits of the picture name, as in stand_20001.
TEST_F(Drawing, MonsterPictureNamesMirroringAndPlacement) {
    auto m = mon(400);
    struct Case {
        int state, dir, attack;
        const char* atlas;
        const char* name;
        bool mirrored;
    } cases[] = {
        {E::STATE_STAND, 6, 0, "mon_10_stand_2", "stand_20001", true},
        {E::STATE_STAND, 2, 0, "mon_10_stand_2", "stand_20001", false},
        {E::STATE_WALK, 5, 0, "mon_10_walk_3", "walk_30001", true},
        {E::STATE_FIGHT, 4, 1, "mon_10_fight_banyue_4", "fight_banyue_40001", false},
        {E::STATE_MAGIC, 0, 1, "mon_10_fight_qingkan_0", "fight_qingkan_00001", false},
        {E::STATE_BEATEN, 7, 0, "mon_10_beaten_1", "beaten_10001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->SetMotionFrame(c.state);
        m->set_m_nDir(c.dir);
        // For the fight and magic states the attack type selects the action's name. Type 1 gives
        // banyue in the one and qingkan in the other.
        m->m_nattacktype = c.attack;
        drawNow(*m);
        const auto tex = picture("monster/mon_10", c.atlas, c.name);
        ASSERT_TRUE(tex);
        // Equal pointers are enough, since both sides ask the same asset manager.
        ASSERT_EQ(m->m_DressImage->texture(), tex);
        EXPECT_EQ(m->m_DressImage->mirrorY(), c.mirrored);
        const auto& f = *tex->frame();
        // A mirrored picture needs its trim on the other side. Take a frame 100 wide with x = -20
        // and a picture 50 wide: unmirrored it sits at -50 and its pixels cover -30 to 20.
        // Mirrored, x = 50 - 40 - 50 = -40, and with the trim of 20 the pixels cover -20 to 30,
        // the exact reflection.
        EXPECT_DOUBLE_EQ(m->m_DressImage->x(), c.mirrored ? f.width / 2 + 2 * f.x - tex->nativeWidth() : -f.width / 2);
        EXPECT_DOUBLE_EQ(m->m_DressImage->y(), -f.height / 2);
    }
    // A state outside the tables asks for nothing: the picture stays.
    const auto before = m->m_DressImage->texture();
    m->SetMotionFrame(E::STATE_crit);
    drawNow(*m);
    EXPECT_EQ(m->m_DressImage->texture(), before);
    // Back to a state the tables know, so the attack type is the one thing left that can stop the
    // picture.
    m->SetMotionFrame(E::STATE_FIGHT);
    m->m_nattacktype = 5;
    drawNow(*m);
    EXPECT_EQ(m->m_DressImage->texture(), before) << "an attack type beyond the list";
}

TEST_F(Drawing, DyingFacingPlaceholderAndBlockedMonsters) {
    // The row has to be in the table before the monster dies. Its diedir of 4 overrides the
    // facing: facing 6 would give picture 2 mirrored, but die_40001 is drawn without mirroring.
    creatures::BaseCreature::motionmap()["id_monster_10"] =
        creatures::stMotionInfo(rt::Xml::parse(R"(<id_monster_10 id="10" dieframe="4" diedir="4"/>)"));
    auto m = mon(410);
    m->set_m_nDir(6);
    m->SetMotionFrame(E::STATE_DIE);
    drawNow(*m);
    EXPECT_EQ(m->m_DressImage->texture(), picture("monster/mon_10", "mon_10_die_4", "die_40001"));
    EXPECT_FALSE(m->m_DressImage->mirrorY());

    // No package: the placeholder, placed by the mirrored formula with the flag left alone; a
    // dead monster shows nothing.
    auto lost = mon(411, 77);
    drawNow(*lost);
    const auto placeholder = assets->getTextureInAtlas("creature_atlas", "default_mot_1");
    ASSERT_EQ(lost->m_DressImage->texture(), placeholder);
    const auto& f = *placeholder->frame();
    // The monster is not mirrored, yet the mirrored formula is expected; the plain -width / 2
    // would fail here.
    EXPECT_DOUBLE_EQ(lost->m_DressImage->x(), f.width / 2 + 2 * f.x - placeholder->nativeWidth());
    lost->SetMotionFrame(E::STATE_DIE);
    drawNow(*lost);
    EXPECT_FALSE(lost->m_DressImage->texture());

    // Blocked monsters: the placeholder, unless the type is a boss or its row says "isboss" 4.
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->SetValue("boBlock5", rt::Value(1));
    // Replaces the whole monster table, so type 7 is the one type with a row and type 1 has none.
    mydb_gamecfg::mydb_monster_map = std::make_shared<starling::utils::HashMap>();
    auto row = rt::DynamicObject::make();
    row->set("monid", 7);
    row->set("isboss", 4);
    mydb_gamecfg::mydb_monster_map->put(7, rt::Value(row));
    // Both wear dress 10, whose package exists, so a placeholder can come from the setting alone.
    // Type 1 must show it and type 7 must not; one comparison covers both.
    for (int type : {1, 7}) {
        auto b = mon(420 + type);
        b->set_m_dwCretTypeId(type);
        drawNow(*b);
        EXPECT_EQ(b->m_DressImage->texture() == placeholder, type == 1) << type;
    }
}

TEST_F(Drawing, MonsterNamesColoursAndTheBarContainer) {
    auto m = mon(430);
    // The name splits at the opening bracket. Without a bracket both parts are the whole name;
    // with a bracket that is not closed the master stays empty.
    struct Split {
        const char* name;
        const char* first;
        const char* master;
    } splits[] = {{"狼【路人)", "狼", "路人"}, {"稻草人", "稻草人", "稻草人"}, {"a【b", "a", ""}};
    for (const Split& s : splits) {
        m->set_m_szName(s.name);
        EXPECT_EQ(m->firstName, s.first) << s.name;
        EXPECT_EQ(m->masterName, s.master) << s.name;
    }
    // The argument is the monster's level minus the own one. The pairs 10 and 7, and 5 and 4, lie
    // on either side of the two colour limits.
    for (auto [d, colour] : {std::pair{12, 0xFF0000u}, {10, 0xFF0000u}, {7, 0xFF9C00u}, {5, 0xFF9C00u}, {4, 0xFFFFFFu},
                             {-3, 0xFFFFFFu}})
        EXPECT_EQ(Monster::levelColor(d), colour) << d;
    // The own level is set first, since the label's colour depends on the difference: 27 - 20 = 7
    // falls in the middle band.
    mp->set_m_nLevel(20);
    m->set_m_nLevel(27);
    EXPECT_EQ(m->m_NameTF()->color(), 0xFF9C00u);
    // extName matches the master inside the brackets of the next name, and that is what puts
    // "Lv27" in front of the label.
    m->extName = "路人";
    m->set_m_szName("狗【路人)");
    EXPECT_EQ(m->m_NameTF()->text(), "Lv27狗【路人)") << "an owner's creature shows its level";
    m->nameLocation();
    EXPECT_DOUBLE_EQ(m->m_NameTF()->y(), m->nDrawY() - 170);

    // A monster at full health shows its bars only as the target; the container only then.
    m->HealthChange(50, 50, 0, 0);
    // Nothing is targeted yet and the health is full, 50 of 50, so the bar is hidden.
    EXPECT_FALSE(m->m_HpBmp->visible());
    ui::control::setTarget(m);
    m->HealthChange(25, 50, 0, 0);
    EXPECT_TRUE(m->m_HpBmp->visible());
    // A full bar is 41 pixels wide whatever the picture's own width, which the division cancels.
    // At 25 of 50 it is 0.5 x 41 = 20.5 pixels.
    EXPECT_DOUBLE_EQ(m->m_HpBmp->scaleX(), 0.5 * 41 / m->m_HpBmp->texture()->frameWidth());
    EXPECT_EQ(m->m_HpBmpBg->y(), -100);
    // The container is checked after a drawing pass both times, once with the target set and once
    // without.
    drawNow(*m);
    EXPECT_EQ(m->m_NameAndHP->parent(), m.get());
    ui::control::setTarget(nullptr);
    drawNow(*m);
    EXPECT_FALSE(m->m_NameAndHP->parent());
    // Facing 0 points up, which is 1.5 pi in an angle that grows clockwise from the right. A
    // facing outside 0 to 7 gives 0.
    EXPECT_NEAR(m->magicAutoRota(0), 1.5 * M_PI, 1e-12);
    EXPECT_EQ(m->magicAutoRota(9), 0);
}

// First the drawing throttle, then the ring's own slower frame clock, which is independent of how
// often the monster is drawn.
TEST_F(Drawing, ThrottleAndTheBossRing) {
    auto m = mon(440, 20);
    m->_isboss = true;
    m->SetMotionFrame(E::STATE_STAND);
    drawNow(*m);
    ASSERT_TRUE(m->m_DressImage->texture());
    // The throttle check below means something only for an idle monster, hence the fatal check.
    ASSERT_FALSE(m->isBusyUpdate());
    const uint32_t last = m->mLastDrawTime;
    advance(80);
    m->draw();
    EXPECT_EQ(m->mLastDrawTime, last) << "80 ms later an idle monster is not drawn";
    // A null entry is enough to make the list non-empty, which counts as busy. It is taken out
    // again before the ring is timed.
    m->m_MsgList.push_back(nullptr);
    m->draw();
    EXPECT_EQ(m->mLastDrawTime, last + 80) << "a busy one is";
    m->m_MsgList.clear();

    std::vector<int> frames;
    // One look at the ring without waiting, then 30 passes. One pass brings 101 ms, short of the
    // 110 ms the ring waits; two bring 202. That makes 15 changes after the first frame, 16
    // entries in all.
    for (int i = 0; i <= 30; ++i) {
        if (i > 0) {
            advance(101);
            m->draw();
        }
        // Recognises the frame by its texture and records it on a change, so a frame seen on two
        // passes is listed once.
        for (int n = 1; n <= 8; ++n)
            if (m->m_isBossImage->texture() == assets->getTextureInAtlas("creature_atlas", "select_boss_" + std::to_string(n) + "_1") &&
                (frames.empty() || frames.back() != n))
                frames.push_back(n);
    }
    // 30 passes of 101 ms: a frame on every second pass at most (110 ms).
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Children are drawn in order, so index 0 puts the ring behind the body.
    EXPECT_EQ(m->getChildAt(0), m->m_isBossImage);
}

TEST_F(Drawing, CastAndLastingEffectFrames) {
    // Lowered so that InitMagicInfo reads the table added below.
    MagicManager::m_boReady = false;
    // A small table with the variants under test: id_1 follows the facing through dir, id_2 has no
    // dir but carries atlow, and id_4 is a lasting effect.
    assets->addXml("magicinfo", rt::Xml::parse(R"(<magicinfo><magicStart>
        <id_1 frame="5" interval="70" dir="1"/><id_2 frame="4" interval="80" atlow="1"/></magicStart>
        <magicLast><id_4 frame="10" interval="100"/></magicLast></magicinfo>)"));
    MagicManager::InitMagicInfo();
    auto m = mon(450);
    m->set_m_nDir(6);
    m->LoadMagicEffect(1);
    m->SetMotionFrame(E::STATE_MAGIC);
    drawNow(*m);
    // Effects fold the facing like bodies do: 6 becomes 2 and is mirrored. In start_201 the 2 is
    // the facing and 01 the frame.
    EXPECT_EQ(m->m_EffectImage->texture(), picture("magic/magic_1", "magic_1_start_2", "start_201"));
    EXPECT_TRUE(m->m_EffectImage->mirrorY());
    EXPECT_EQ(m->m_EffectImage->parent(), m->m_TopEffectLayer.get());
    m->LoadMagicEffect(2);
    // Raised by hand before each redraw of the effect; the new effect is then drawn on the next
    // pass.
    m->m_boNeedToDrawEffect = true;
    drawNow(*m);
    // The effect marked atlow goes to the other image. With no dir the facing is ignored, so the
    // name has 0 although the monster still faces 6.
    EXPECT_EQ(m->m_EffectImagein->texture(), picture("magic/magic_2", "magic_2_start_0", "start_001"));
    m->m_boNoMagicStartFile = true;
    m->m_boNeedToDrawEffect = true;
    drawNow(*m);
    // Without a start picture the image is emptied and also taken off its parent, so nothing of
    // the last effect stays on the stage.
    EXPECT_FALSE(m->m_EffectImagein->texture());
    EXPECT_FALSE(m->m_EffectImagein->parent());

    m->LoadLastEffect(4);
    auto b = m->lastEffect(4);
    b->boBuffRedraw = true;
    drawNow(*m);
    EXPECT_EQ(b->BuffImage->texture(), picture("magic/magic_4", "magic_4", "last_0001"));
    m->SetMotionFrame(E::STATE_BEATEN);
    // The beaten motion switches the effect to its own pictures, and the frame number goes into
    // the name: 3 gives beaten_003.
    b->nBuffFrame = 3;
    b->boBuffRedraw = true;
    drawNow(*m);
    EXPECT_EQ(b->BuffImage->texture(), picture("magic/magic_4", "magic_4", "beaten_003"));
}

TEST_F(Drawing, NpcBodyNameAndQuestMarks) {
    // Built by hand instead of through a server message, so the id, map and cell are set here, and
    // the NPC is added to both the manager and the map.
    auto n = std::make_shared<NPC>();
    n->set_szTmpID("600");
    n->set_m_nDress(5);
    n->set_m_dwCretTypeId(1002);
    n->set_m_nMapId(105);
    n->m_nMapX = 22;
    n->m_nMapY = 20;
    CreatureManager::Add(n);
    gm->AddDrawCreature(n);
    n->set_m_nDir(6);
    drawNow(*n);
    const auto body = picture("npc/npc_5", "npc_5_stand_2", "stand_20001");
    ASSERT_EQ(n->m_DressImage->texture(), body);
    EXPECT_TRUE(n->m_DressImage->mirrorY());

    n->set_m_szName("守卫");
    EXPECT_EQ(n->m_NameTF()->color(), 0x00FF00u);
    EXPECT_DOUBLE_EQ(n->m_NameTF()->y(), n->nDrawY() - 165);
    // The name height is the body's, once; four dresses lift it by less.
    auto tall = std::make_shared<NPC>();
    tall->set_m_nDress(30086);
    // A plain texture 200 high stands in for the body, so the name's height can be checked without
    // a package.
    tall->m_DressImage->setTexture(starling::textures::Texture::fromColor(40, 200, 0xFF00FF00));
    tall->set_m_szName("x");
    tall->nameLocation();
    EXPECT_DOUBLE_EQ(tall->m_NameTF()->y(), tall->nDrawY() - 100);

    // The quest mark of the main quest's NPC: by type id in a list of two, by the end NPC alone.
    mydb_gamecfg::mydb_npcgen_tbl_map_byid = std::make_shared<starling::utils::HashMap>();
    // Both rows carry the NPC's own map and cell, 105 and (22, 20), so the type id is what
    // separates the cases below.
    for (int id : {1002, 1003}) {
        auto row = rt::DynamicObject::make();
        row->set("npcid", id);
        row->set("mapid", 105);
        row->set("mapx", 22);
        row->set("mapy", 20);
        mydb_gamecfg::mydb_npcgen_tbl_map_byid->put(id, rt::Value(std::make_shared<map::stNpcGen>(row)));
    }
    // 1002 is the second entry, so the match is not limited to the head of the list.
    questMsg::npcdialog::m_nMainNpcStr = "1001,1002";
    EXPECT_TRUE(n->isQuestNpc());
    n->set_m_dwCretTypeId(1003);
    questMsg::npcdialog::m_nMainNpcStr = "1001,1002";
    EXPECT_FALSE(n->isQuestNpc()) << "not in the list";
    questMsg::npcdialog::m_nMainNpcStr = "";
    questMsg::npcdialog::m_nMainEndNpcID = 1003;
    EXPECT_TRUE(n->isQuestNpc()) << "one element: the end NPC";

    questMsg::npcdialog::m_nMainQueststatus = questMsg::npcdialog::_QUESTCOMPLETED_;
    std::vector<int> frames;
    // Each pass lasts 200 ms and moves the mark on by one frame. Twelve passes go through the ten
    // frames and wrap to 1 and 2.
    for (int i = 0; i < 12; ++i) {
        drawNow(*n);
        for (int k = 1; k <= 10; ++k)
            if (n->m_QuestImage->texture() == picture("npc/npchead", "npchead", "npc_complete_" + std::to_string(k) + "_1"))
                frames.push_back(k);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    EXPECT_EQ(n->npcStruct, "complete");
    const auto& mark = n->m_QuestImage;
    // Over the name's line, which stands over the head.
    ASSERT_TRUE(n->bodyTop());
    // y grows downwards, so y plus height is the mark's lower edge. It has to meet the top of the
    // name's line, which lies the gap and the line height above the body.
    EXPECT_DOUBLE_EQ(mark->y() + mark->height(), *n->bodyTop() - NPC::kNameGap - NPC::kNameLine);
    questMsg::npcdialog::m_nMainQueststatus = questMsg::npcdialog::_QUESTDOING_;
    // The loop above left the counter further on; it is set back so that the new status is seen
    // from its first frame.
    n->npcIndex = 1;
    drawNow(*n);
    EXPECT_EQ(mark->texture(), picture("npc/npchead", "npchead", "npc_start_1_1"));
    // 1003 was the NPC's type id. With 0 as the end NPC it no longer matches, and the next pass
    // clears the mark.
    questMsg::npcdialog::m_nMainEndNpcID = 0;
    drawNow(*n);
    EXPECT_FALSE(mark->texture()) << "no longer the quest's NPC";

    // No package yet: the NPC placeholder.
    auto lost = std::make_shared<NPC>();
    lost->set_m_nDress(99);
    gm->addChild(lost);
    drawNow(*lost);
    EXPECT_EQ(lost->m_DressImage->texture(), assets->getTextureInAtlas("creature_atlas", "default_npc_1"));
    // This NPC was added to the map's children but not to the manager, so clearing the manager in
    // TearDown would not reach it.
    lost->removeFromParent();
    lost->dispose();
    tall->dispose();
}

// Feeds the talk table through the same steps as a real one: a CSV is turned into a binary table,
// decoded and registered, and then the configuration is read from it.
TEST_F(Drawing, AGuardedNpcTalksOnlyFromThreeCells) {
    const std::string source = dir.write("kit/clientdb_taskNpc_talk.csv", "npcid,talk,Uiname\n8,hi,a_kfyzFlag\n");
    const std::string out = dir.file("kit/clientdb_taskNpc_talk");
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run({"table", source, out}, o, e), 0) << e.str();
    // 1 << 20 limits the read to 1 MiB, far more than this one row needs.
    auto bytes = std::make_shared<rt::ByteArray>(rt::readFileBytes(out, 1 << 20));
    assets->addByteArray("clientdb_taskNpc_talk", starling::utils::BdfManager::decodeBDF(bytes));
    // Must follow addByteArray, since the configuration is built from the tables registered by
    // then.
    mydb_gamecfg::Init_mydb_cfg();
    captureSends();
    auto n = std::make_shared<NPC>();
    n->set_szTmpID("601");
    n->set_m_dwCretTypeId(8);
    // The own character stands at x = 20, so 24 is four cells away and 23 is three. The new cell
    // is what counts; the current one is left alone.
    n->set_m_nNewMapX(24);
    n->set_m_nNewMapY(20);
    n->onTouched();
    EXPECT_TRUE(sent().empty()) << "4 cells away";
    n->set_m_nNewMapX(23);
    n->onTouched();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].id, 0x0428);
    n->dispose();
}

// Every kind of creature drawn from the sample world's packages: the lowest of the plates over
// its head (the name line, the health and inner-power bars) ends a few pixels above the first
// drawn row of its body, whatever the body's height.
class PlatesOverHeads : public Drawing {
protected:
    // The base builds the monster and NPC packages, and the player packages are added to the same
    // directory afterwards.
    void SetUp() override {
        Drawing::SetUp();
        creaturetest::shipPlayerPackages(dir);
    }
    // Draws until the body has its package's picture, then lets the plates follow.
    bool drawn(creatures::BaseCreature& c) {
        // A package may take several passes to arrive, so drawing is repeated, at most 50 times;
        // false then fails the caller's check instead of hanging the test.
        for (int i = 0; i < 50; ++i) {
            advance(200);
            c.m_boNeedToUpdate = true;
            // Zero makes the last drawing look long past, so the throttle cannot skip the pass.
            c.mLastDrawTime = 0;
            c.draw();
            update(c);
            // Comes after the drawing, because the plates are placed from the top of the body just
            // drawn.
            c.nameLocation();
            const auto& body = c.m_DressImage ? c.m_DressImage->texture() : nullptr;
            if (body && body->frame() && c.bodyTop()) return true;
            // Runs a stage frame between attempts, so that waiting work can go on before the next
            // pass.
            stage->frame();
        }
        return false;
    }
    // The stage row of the body's first drawn pixels (the picture's trim inside its frame).
    static double bodyTop(const creatures::BaseCreature& c) {
        const auto& img = *c.m_DressImage;
        // The frame's y is negative by the rows trimmed off the top: a y of -12 means the first
        // pixels lie 12 rows below the frame's edge. An untrimmed picture has no frame and counts
        // as 0.
        const double trim = img.texture()->frame() ? -img.texture()->frame()->y : 0;
        return img.localToGlobal({0, trim}).y;
    }
    // The stage row under the lowest plate shown: the name's letters and the bars.
    static double platesBottom(creatures::BaseCreature& c) {
        // y grows downwards, so the lowest plate has the largest value. The start value lies far
        // outside the stage and doubles as the sign that no plate was shown.
        double bottom = -1e9;
        // An object can be visible itself and still be hidden by a parent, so the whole chain is
        // checked. It also has to hang on the stage, or its stage position would mean nothing.
        auto shown = [](const starling::display::DisplayObject& o) {
            for (const starling::display::DisplayObject* p = &o; p; p = p->parent())
                if (!p->visible()) return false;
            return o.stage() != nullptr;
        };
        if (c.hasNameTF() && shown(*c.m_NameTF()) && !c.m_NameTF()->text().empty()) {
            auto& tf = *c.m_NameTF();
            // Measures the letters and not the text field, whose box may reach further down than
            // the text.
            const auto letters = tf.textBounds();
            bottom = std::max(bottom, tf.localToGlobal({0, letters.y + letters.height}).y);
        }
        std::vector<const starling::display::Image*> bars{c.m_HpBmpBg.get()};
        // The inner-power bar belongs to players; for other kinds the cast gives null and the
        // health bar stays alone in the list.
        if (auto* p = dynamic_cast<creatures::Player*>(&c)) bars.push_back(p->m_NGBmpBg.get());
        // Bounds are taken in stage coordinates, the same space as the name's and the body's rows.
        for (const auto* bar : bars)
            if (bar->texture() && shown(*bar)) bottom = std::max(bottom, bar->getBounds(bar->stage()).bottom());
        return bottom;
    }
};

// Makes one creature of each kind, draws it and compares two stage rows: the bottom of its plates
// and the first drawn row of its body.
TEST_F(PlatesOverHeads, EveryKindsPlatesEndJustOverItsHead) {
    struct Kind {
        const char* what;
        std::function<std::shared_ptr<creatures::BaseCreature>(PlatesOverHeads&)> make;
    };
    // Takes the message by value and copies it into the returned function, so man and woman are
    // fixed as they are when the table is built.
    const auto appearAs = [](devserver::CreatureAppear a) {
        return [a](PlatesOverHeads& t) { return t.appear(a); };
    };
    // Common base for the spawned kinds: same cell, same name and health at 50 of 100. The players
    // get their sex, job and gear afterwards.
    auto form = [](devserver::CreatureAppear::Form f, uint8_t type, uint32_t id, int32_t typeId, int32_t dress) {
        devserver::CreatureAppear a;
        a.form = f;
        a.type = type;
        a.id = id;
        a.x = 22;
        a.y = 22;
        a.typeId = typeId;
        a.dress = dress;
        a.name = "名字";
        a.hp = 50;
        a.maxHp = 100;
        return a;
    };
    using F = devserver::CreatureAppear::Form;
    auto man = form(F::Player, 1, 3001, 0, 0);
    man.sex = 1, man.job = 1, man.weapon = 20001, man.wing = 1;
    auto woman = form(F::Player, 1, 3002, 0, 100);
    woman.sex = 2, woman.job = 2;
    const Kind kinds[] = {
        {"a man with a sword and wings", appearAs(man)},
        {"a woman", appearAs(woman)},
        {"the scarecrow", appearAs(form(F::Monster, 3, 2001, 1, 10))},
        {"the boar king", appearAs(form(F::Monster, 3, 2002, 3003, 20))},
        {"a pet", appearAs(form(F::Pet, 4, 3003, 3004, 30))},
        {"the guard", appearAs(form(F::Full, 2, 2147483649u, 5, 5))},
        {"the smith", appearAs(form(F::Full, 2, 2147483650u, 6, 6))},
        {"the own character", [](PlatesOverHeads& t) -> std::shared_ptr<creatures::BaseCreature> {
             // The own character is already there from the fixture, so it is dressed here instead
             // of being spawned, and its name and plates are set up by hand.
             t.mp->m_nSex = 1;
             t.mp->m_nJob = 1;
             t.mp->set_m_nDress(0);
             t.mp->addName();
             t.mp->setNameImage();
             return t.mp;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const auto c = k.make(*this);
        ASSERT_TRUE(c);
        // A monster shows its bar and name as the target.
        ui::control::setTarget(c);
        // Sets up the bars before the drawing loop, as platesBottom skips a bar that has no
        // texture.
        c->setHpMpImage();
        ASSERT_TRUE(drawn(*c));
        const double top = bodyTop(*c), bottom = platesBottom(*c);
        // Checked first: with the start value still in place the gap would be huge, and the
        // failure would wrongly read as floating plates.
        ASSERT_GT(bottom, -1e9) << "no plate shown";
        // With the head at row 200 and the plates ending at 196 the gap is 4, inside the accepted
        // 0 to 6. A negative gap means that they overlap.
        EXPECT_GE(top - bottom, 0) << "the plates run into the head";
        EXPECT_LE(top - bottom, 6) << "the plates float over the head";
        // The next kind starts without a target. A fatal check above leaves the test before this
        // line, and TearDown clears the target then.
        ui::control::setTarget(nullptr);
    }
}

}  // namespace
