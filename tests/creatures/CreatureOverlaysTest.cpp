// What every creature shows besides its body, on the fake clock with the kit's creature atlas
// and number pictures: damage and gain numbers, bars, the target ring, the cast effect rows and
// the lasting effects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "StructDefines/stHealthChange.h"
#include "creatures/Monster.h"
#include "creatures/Player.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "rt/Xml.h"
#include "starling/textures/Texture.h"
#include "support/KitAssets.h"
#include "support/creatures/CreatureFixture.h"
#include "ui/control.h"

namespace {

using creatures::BaseCreature;
using creaturetest::CreatureFixture;
using magicsystem::MagicManager;

// The effect rows the cases read.
const char* kMagicInfo = R"(<magicinfo>
  <magicStart>
    <id_default interval="120" frame="8"/>
    <id_10 useOther="11" soundid="0"/>
    <id_11 dir="1" autoRota="1" pivotX="30" pivotY="40" atlow="1" blend="add" interval="0" frame="" empty="2" atype="1"/>
    <id_12 useOther="" soundid="77" nofile="1" interval="50" frame="4"/>
  </magicStart>
  <magicLast>
    <id_4 frame="3" interval="100" dir="1" nobeaten="1" blend="screen"/>
    <id_5 frame="2" interval="50" once="1"/>
  </magicLast>
</magicinfo>)";

// Fixture shared by the cases below. SetUp adds the two atlases in which tex() looks names up,
// TearDown ends whatever a case left running, and the static helpers read a number's picture and
// swap the magic table.
class Overlays : public CreatureFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because loadKitAssets is handed the stage that the
        // base fixture owns.
        CreatureFixture::SetUp();
        testsupport::loadKitAssets(*stage, dir, {"creature_atlas", "main_hpnumber"});
    }
    // Numbers still running end with their creatures; fading ones end on the stage timer.
    void TearDown() override {
        // Clear leaves the main player alive, so mp is disposed on its own. The frames after that
        // let fading numbers finish while the stage still exists; only then may the base tear it
        // down.
        CreatureManager::Clear();
        mp->dispose();
        stage->frames(20, 20);
        CreatureFixture::TearDown();
    }
    std::shared_ptr<starling::textures::Texture> tex(const std::string& name) const {
        // rfind(prefix, 0) == 0 is a starts-with test: "main_hpnumber_miss_1" and
        // "control_spgold_1" are looked up in main_hpnumber, while "human_bloodbg_1" goes to
        // creature_atlas.
        return assets->getTextureInAtlas(name.rfind("main_", 0) == 0 || name.rfind("control_", 0) == 0
                                             ? "main_hpnumber" : "creature_atlas",
                                         name);
    }
    // The texture of a number's first picture.
    static std::shared_ptr<starling::textures::Texture> firstPicture(const StructDefines::stHealthChange& n) {
        // The cast gives null when the first child is not an Image, and the helper then returns
        // null, so the comparison in the case fails without following a null pointer.
        auto img = std::dynamic_pointer_cast<starling::display::Image>(n.health()->getChildAt(0));
        return img ? img->texture() : nullptr;
    }
    static void loadTable(const char* xml) {
        starling::utils::AssetManager::getme()->addXml("magicinfo", rt::Xml::parse(xml));
        // The ready flag is static and outlives a case. It is cleared before InitMagicInfo so that
        // the rows just added under "magicinfo" are the ones taken in.
        MagicManager::m_boReady = false;
        MagicManager::InitMagicInfo();
    }
};

TEST_F(Overlays, DamageKindsAndTheOwnSideGate) {
    auto c = monster(300, 21, 20);
    // One row per combination of value, type and attacker. Attacker "1000" counts as the own side
    // and "77" as somebody else. Type 6 shows its picture even for a value of 0, type 5 shows none
    // for either value.
    struct Case {
        int value;
        int type;
        const char* attacker;
        const char* picture;  // nullptr: no number
    } cases[] = {
        {-25, 0, "1000", "main_hpnumber_sub_-_1"}, {-25, 1, "1000", "main_hpnumber_crit_1"},
        {-25, 5, "1000", nullptr},                 {-25, 6, "1000", "main_hpnumber_withstand_1"},
        {0, 6, "1000", "main_hpnumber_withstand_1"}, {0, 0, "1000", "main_hpnumber_miss_1"},
        {0, 5, "1000", nullptr},                   {25, 0, "1000", nullptr},
        {-25, 0, "77", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.value) + " type " + std::to_string(k.type) + " by " + k.attacker);
        // List and time are reset for each row, so that a number or time found afterwards can only
        // come from this row's call.
        c->m_HealthShowArray.clear();
        c->m_lastHealthChangeTime = 0;
        advance(10);
        c->HealthShowChange(k.value, k.attacker, k.type);
        // The time is recorded even where no number appears: -25 of type 5 by "1000" sets it and
        // leaves the list empty. A heal of 25, or a hit by "77", leaves it at 0.
        const bool asked = k.value <= 0 && std::string(k.attacker) == "1000";
        EXPECT_EQ(c->m_lastHealthChangeTime, asked ? static_cast<uint32_t>(now()) : 0u) << "heals and others' hits ask nothing";
        ASSERT_EQ(c->m_HealthShowArray.size(), k.picture ? 1u : 0u);
        if (k.picture) {
            EXPECT_EQ(firstPicture(*c->m_HealthShowArray[0]), tex(k.picture));
        }
    }
}

TEST_F(Overlays, DamageNumbersAppearOnTheNextUpdateAndGoAt500Ms) {
    auto c = monster(301, 21, 20);
    update(*c);
    c->HealthShowChange(-7, "1000");
    // The two numbers are queued 100 ms apart but will appear in the same update. That difference
    // shows below which moment their age is counted from.
    advance(100);
    c->HealthShowChange(-8, "1000");
    auto first = c->m_HealthShowArray[0], second = c->m_HealthShowArray[1];
    EXPECT_FALSE(first->health()->parent()) << "waiting until the update";
    c->UpdateHealthChange();
    ASSERT_EQ(first->health()->parent(), gm->BaseCreatureBlood.get());
    EXPECT_EQ(second->health()->parent(), gm->BaseCreatureBlood.get()) << "all waiting numbers together";
    EXPECT_DOUBLE_EQ(first->health()->x(), c->x() - first->getWight() / 2.0);
    EXPECT_DOUBLE_EQ(first->health()->y(), c->y() - 40) << "no body texture: 40 px up";
    // The pop-up runs on the stage timer: it starts at half size and rises 13 px per step.
    EXPECT_DOUBLE_EQ(first->health()->scaleX(), 0.5);
    stage->frames(4, 20);
    EXPECT_LT(first->health()->y(), c->y() - 40 - 13);
    // The remainder of 0 means whole steps of 13 px. Together with the line above, which asks for
    // more than 13, the number has risen at least two steps, so 26 px or more.
    EXPECT_EQ(std::fmod(c->y() - 40 - first->health()->y(), 13.0), 0);
    EXPECT_GT(first->health()->scaleX(), 0.5);
    // Both numbers appeared in one update, yet only the first leaves here. The 500 ms therefore
    // run from HealthShowChange, not from the moment a number becomes visible.
    advance(400);
    c->UpdateHealthChange();
    EXPECT_EQ(c->m_HealthShowArray.size(), 1u) << "the first is 500 ms old";
    // The local pointer keeps the entry alive after it has left the list, which is how its display
    // object can still be asked whether it was disposed.
    EXPECT_TRUE(first->health()->isDisposed());
    advance(100);
    c->UpdateHealthChange();
    EXPECT_TRUE(c->m_HealthShowArray.empty());

    // A table offset replaces the body height on a textured creature and moves x without one.
    auto row = rt::DynamicObject::make();
    row->set("id", "1");
    row->set("type", "3");
    // The row is found under id and type joined as "1_3". "10#-60" is the x offset, then the y
    // offset: with a texture the number sits 60 px up whatever the body's height of 90, without
    // one only the 10 px to the right apply and y stays at 40 px up.
    row->set("numdrop", "10#-60");
    mydb_gamecfg::mydb_headpoint_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_headpoint_map->put(rt::Value("1_3"), rt::Value(row));
    for (bool textured : {true, false}) {
        auto m = monster(textured ? 302 : 303, 22, 20);
        if (textured) m->m_DressImage->setTexture(starling::textures::Texture::fromColor(40, 90, 0xFFFF0000));
        m->HealthShowChange(-3, "1000");
        m->UpdateHealthChange();
        const auto& pic = m->m_HealthShowArray.at(0)->health();
        EXPECT_DOUBLE_EQ(pic->x(), m->x() - m->m_HealthShowArray[0]->getWight() / 2.0 + 10);
        EXPECT_DOUBLE_EQ(pic->y(), textured ? m->y() - 60 : m->y() - 40);
    }
}

TEST_F(Overlays, GainNumbersComeOneAtATime) {
    const int t0 = now();
    mp->GoldandExpShowChange(1, 0);
    EXPECT_TRUE(mp->m_GoldandExpArray.empty()) << "a zero gain shows nothing";
    mp->GoldandExpShowChange(1, 50);
    advance(100);
    mp->GoldandExpShowChange(2, 60);
    advance(100);
    mp->GoldandExpShowChange(3, 70);
    ASSERT_EQ(mp->m_GoldandExpArray.size(), 3u);
    EXPECT_EQ(mp->m_GoldandExpArray[0]->HealthChangeTime, static_cast<uint32_t>(t0));
    // A gain asked for while others wait gets its own time plus 500: the second came at t0 + 100
    // and gets t0 + 600, the third at t0 + 200 and gets t0 + 700. The delays do not add up along
    // the queue.
    EXPECT_EQ(mp->m_GoldandExpArray[1]->HealthChangeTime, static_cast<uint32_t>(t0 + 600));
    EXPECT_EQ(mp->m_GoldandExpArray[2]->HealthChangeTime, static_cast<uint32_t>(t0 + 700));
    EXPECT_EQ(firstPicture(*mp->m_GoldandExpArray[0]), tex("control_spgold_1")) << "the label first";

    auto first = mp->m_GoldandExpArray[0], second = mp->m_GoldandExpArray[1];
    mp->UpdateExpChange();
    EXPECT_EQ(first->health()->parent(), mp.get());
    EXPECT_FALSE(second->health()->parent()) << "one at a time";
    EXPECT_EQ(first->health()->x(), 80);
    EXPECT_EQ(first->health()->y(), 512) << "no body texture";
    // Each update also moves the number on show: 7 px up, from 512 to 505.
    mp->UpdateExpChange();
    EXPECT_EQ(first->health()->y(), 505);
    advance(500);
    // This update only removes the first number. The second needs the next call to appear, so
    // between the two calls no gain is on show.
    mp->UpdateExpChange();
    EXPECT_EQ(mp->m_GoldandExpArray.front(), second) << "500 ms after it showed, the first leaves";
    mp->UpdateExpChange();
    EXPECT_EQ(second->health()->parent(), mp.get());
    // Only the own character shows gains.
    auto other = monster(304, 22, 20);
    // The gain is still queued for the other creature, which is why index 0 exists;
    // UpdateExpChange just never puts it on the display list.
    other->GoldandExpShowChange(1, 5);
    other->UpdateExpChange();
    EXPECT_FALSE(other->m_GoldandExpArray[0]->health()->parent());
}

TEST_F(Overlays, PlayerBarsFollowTheFillRuleAndTheSummonRule) {
    auto p = std::dynamic_pointer_cast<creatures::Player>(player(310, 21, 20));
    ASSERT_TRUE(p);
    // With a maximum of 0 the share hp / max has no value, so the bar must fall back to scale 0.
    p->HealthChange(0, 0, 0, 0);
    EXPECT_EQ(p->m_HpBmpBg->texture(), tex("human_bloodbg_1"));
    EXPECT_EQ(p->m_HpBmp->scaleX(), 0) << "maximum 0: an empty bar";
    EXPECT_EQ(p->m_HpBmpBg->x(), -p->m_HpBmpBg->width() / 2);
    EXPECT_EQ(p->m_HpBmpBg->y(), -100);
    EXPECT_EQ(p->m_HpBmp->x(), p->m_HpBmpBg->x() + 1);
    EXPECT_EQ(p->m_NGBmpBg->y(), -95);
    // A full bar is 41 px wide whatever the picture's own width, so the expected scale is share *
    // 41 / w. 50 of 100 gives 20.5 px; 150 of 100 is held at the full 41 and -5 at 0.
    const double w = p->m_HpBmp->texture()->frameWidth();
    struct Fill {
        int hp, max;
        double part;
    } fills[] = {{50, 100, 0.5}, {150, 100, 1}, {-5, 100, 0}};
    for (const Fill& f : fills) {
        p->HealthChange(f.hp, f.max, 0, 0);
        EXPECT_DOUBLE_EQ(p->m_HpBmp->scaleX(), f.part * 41 / w) << f.hp;
    }
    p->NeigongChange(30, 120);
    EXPECT_DOUBLE_EQ(p->m_NGBmp->scaleX(), 0.25 * 41 / p->m_NGBmp->texture()->frameWidth());

    // A summoned player-form creature at full health and inner power: bars only as the target.
    p->m_isSummon = true;
    p->HealthChange(90, 90, 0, 0);
    p->NeigongChange(10, 10);
    EXPECT_FALSE(p->m_HpBmp->visible());
    EXPECT_FALSE(p->m_NGBmpBg->visible());
    ui::control::setTarget(p);
    // The bars' visibility is worked out again in setHpMpImage, so it is called after the target
    // has changed.
    p->setHpMpImage();
    EXPECT_TRUE(p->m_HpBmp->visible());
    EXPECT_TRUE(p->m_NGBmpBg->visible());
    // The target is kept statically in ui::control and would otherwise still point to this player
    // in later cases.
    ui::control::setTarget(nullptr);
}

TEST_F(Overlays, TheTargetRingCyclesTenFramesAtMostEvery100Ms) {
    auto c = monster(320, 21, 20);
    c->setSelctImg();
    EXPECT_FALSE(c->m_SelectImage->parent()) << "not the target";
    ui::control::setTarget(c);
    c->m_DressImage->setTexture(starling::textures::Texture::fromColor(40, 90, 0xFFFF0000));
    std::vector<int> frames;
    // Calls come every 60 ms and a frame lasts at least 100 ms, so the ring moves on at every
    // second call. 24 calls give 12 frames: 1 to 10, then 1 and 2 again. Only changes are
    // recorded, so a frame seen twice counts once.
    for (int i = 0; i < 24; ++i) {
        advance(60);
        c->setSelctImg();
        for (int n = 1; n <= 10; ++n)
            if (c->m_SelectImage->texture() == tex("select_red_" + std::to_string(n) + "_1") &&
                (frames.empty() || frames.back() != n))
                frames.push_back(n);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2})) << "one frame per 120 ms here";
    EXPECT_EQ(c->getChildAt(0), c->m_SelectImage) << "under everything";
    EXPECT_DOUBLE_EQ(c->m_SelectImage->scaleX(), 0.8);
    const auto& ring = c->m_SelectImage->texture();
    EXPECT_DOUBLE_EQ(c->m_SelectImage->x(), -ring->frameWidth() * 0.8 / 2);
    // The ring is centred on the creature's origin at its scaled size, then lowered by 20 px.
    EXPECT_DOUBLE_EQ(c->m_SelectImage->y(), -ring->frameHeight() * 0.8 / 2 + 20);
    // Another target takes the ring away at once, also from a creature no longer drawn.
    auto other = monster(321, 22, 20);
    // setSelctImg is not called on c here: setTarget itself must take the ring off the old target,
    // since a creature that is no longer drawn gets no further updates.
    ui::control::setTarget(other);
    EXPECT_FALSE(c->m_SelectImage->parent()) << "the old target keeps its ring";
    ui::control::setTarget(c);
    c->setSelctImg();
    ASSERT_TRUE(c->m_SelectImage->parent());
    ui::control::setTarget(nullptr);
    EXPECT_FALSE(c->m_SelectImage->parent()) << "no target, no ring";
}

TEST_F(Overlays, CastEffectRows) {
    loadTable(kMagicInfo);
    auto c = monster(330, 21, 20);
    struct Case {
        int id;
        int effectId, dir, rota, delay, frames, empty, atype, sound;
        bool low, nofile;
        const char* blend;
    } cases[] = {
        // redirected to 11, whose 0 interval and empty frame take the default row and 6
        {10, 11, 1, 1, 120, 6, 2, 1, 10, true, false, "add"},
        {12, 12, 0, 0, 50, 4, 0, 0, 77, false, true, "normal"},  // an empty useOther: the row itself
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // Cleared before each load, so that the check at the end of the loop proves this very call
        // set it again.
        c->m_boNeedToDrawEffect = false;
        c->LoadMagicEffect(k.id);
        EXPECT_EQ(c->m_nEffectId, k.effectId);
        EXPECT_EQ(c->m_boEffectDir, k.dir);
        EXPECT_EQ(c->m_AutoRota, k.rota);
        EXPECT_EQ(c->m_nEffectDelay, static_cast<uint32_t>(k.delay));
        EXPECT_EQ(c->m_nEffectFrame, k.frames);
        EXPECT_EQ(c->m_nEmptyFrame, k.empty);
        EXPECT_EQ(c->m_nattacktype, k.atype);
        // Row 10 has soundid 0, which counts as none, so the sound is the requested id 10 and not
        // 11, the row it was redirected to. Row 12 names 77 itself.
        EXPECT_EQ(c->m_nStartSoundId, k.sound) << "the requested id, or the row's soundid";
        EXPECT_EQ(c->m_boEffectAtLow, k.low);
        EXPECT_EQ(c->m_boNoMagicStartFile, k.nofile);
        EXPECT_EQ(c->m_EffectImage->blendMode(), k.blend);
        EXPECT_EQ(c->m_nEffectFrameIndex, 1);
        EXPECT_TRUE(c->m_boNeedToDrawEffect);
    }
    // The loop ended on row 12, which has no pivot, so 10 is loaded again to read the pivot of row
    // 11 through the redirection.
    c->LoadMagicEffect(10);
    EXPECT_EQ(c->m_AutoRotaPX, 30);
    EXPECT_EQ(c->m_AutoRotaPY, 40);
    c->LoadMagicEffect(99);
    EXPECT_EQ(c->m_nStartSoundId, -1) << "no row";
}

TEST_F(Overlays, LastingEffectsLoadOncePerIdAndStopCleanly) {
    loadTable(kMagicInfo);
    auto c = monster(340, 21, 20);
    c->LoadLastEffect(4, true);
    // The second call for id 4 asks for the other layer and must change nothing: the image is
    // still found in the bottom layer further down.
    c->LoadLastEffect(4, false);
    c->LoadLastEffect(9);
    ASSERT_EQ(c->m_LastBuffMap.size(), 1u) << "once per id; no row, no effect";
    auto b = c->lastEffect(4);
    EXPECT_TRUE(b->boBuffDir);
    EXPECT_TRUE(b->boBuffNoBeaten);
    EXPECT_EQ(b->nBuffMaxFrame, 3);
    EXPECT_EQ(b->nBuffFrame, 1);
    EXPECT_EQ(b->BuffImage->blendMode(), "screen");
    EXPECT_EQ(b->BuffImage->parent(), c->m_BottomEffectLayer.get());
    c->LoadLastEffect(5);
    auto once = c->lastEffect(5);
    EXPECT_EQ(once->BuffImage->parent(), c->m_TopEffectLayer.get());
    // Frames advance by their intervals; a one-shot effect stops after its last frame.
    for (int i = 0; i < 2; ++i) {
        // After 100 ms effect 4, with its 100 ms interval, has gone from frame 1 to 2. Effect 5
        // has used up both of its 50 ms frames, so it is rewound to 1 and taken off the display.
        advance(50);
        update(*c);
    }
    EXPECT_EQ(b->nBuffFrame, 2);
    EXPECT_TRUE(b->boBuffRedraw);
    EXPECT_EQ(once->nBuffFrame, 1) << "2 frames of 50 ms, then back to 1";
    EXPECT_FALSE(once->BuffImage->parent()) << "stopped";

    c->StopLastEffect(77);
    // The count of 2 includes effect 5: a one-shot that has run out leaves the display but keeps
    // its map entry until it is stopped.
    EXPECT_EQ(c->m_LastBuffMap.size(), 2u) << "an id not running: nothing";
    // StopLastEffect empties b->BuffImage, so the image is held separately to check that it was
    // disposed and detached.
    auto image = b->BuffImage;
    c->StopLastEffect(4);
    EXPECT_FALSE(c->lastEffect(4));
    EXPECT_FALSE(b->BuffImage);
    EXPECT_TRUE(image->isDisposed());
    EXPECT_FALSE(image->parent());
    c->StopAllLastEffect();
    EXPECT_TRUE(c->m_LastBuffMap.empty());
    EXPECT_FALSE(once->BuffImage);
}

}  // namespace
