// Spell effects on the fake clock: the manager's repeat filter, patterns, ground effects,
// drawing budget and pool, and the effects' flights, explosions, beams and treasure returns,
// among creatures of a kit map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicInfo.h"
#include "rt/Random.h"
#include "starling/media/SoundChannel.h"
#include "starling/media/SoundTransform.h"
#include "support/creatures/CreatureFixture.h"
#include "support/creatures/MagicTable.h"

namespace {

using magicsystem::MagicManager;
using magicsystem::stMagicInfo;
using Effect = std::shared_ptr<stMagicInfo>;

// Creates spell effects through the shared manager, moves a fake clock and reads back each
// effect's nType, position and list membership. The ids in the table are picked by section: an id
// with both a magicFly and a magicBomb entry flies and then explodes, while one with only a
// magicBomb entry starts exploding. Time reaches the effects through UpdateMagic, which step calls
// after each advance; drawMagic is a separate path that fills a work list, draws from it and
// removes finished effects. Tests therefore see finished effects stay in the lists until they draw
// or clear.
constexpr const char* kTable = R"(<magicinfo>
  <magicFly>
    <id_10 frame="4" interval="100"/>
    <id_11 frame="3" interval="100" nofly="1"/>
    <id_1019 frame="4" interval="100" dir="1"/>
    <id_21000 frame="4" interval="100"/>
    <id_30 frame="2" interval="100"/>
    <id_31 frame="2" interval="100"/>
  </magicFly>
  <magicBomb>
    <id_10 frame="4" interval="100" offsetx="5"/>
    <id_12 frame="2" interval="100" islayer="true" islayerdown="true" layup="10" laydown="12"/>
    <id_13 frame="5" interval="100" creategroundframe="3"/>
    <id_14 frame="2" interval="100"/>
    <id_21000 frame="2" interval="100"/>
    <id_30 frame="2" interval="100" isClonepcells="true" cellsid="31" locals="0*0#1*0#-1*0" randomDelay="300"/>
  </magicBomb>
  <magicGround>
    <id_1 frame="8" interval="100"/>
    <id_13 sframe="2" frame="4" interval="100"/>
    <id_2 sframe="2" frame="4" eframe="2" bframe="1" btime="300" interval="100"/>
  </magicGround>
  <magicLock>
    <id_9999 frame="4" interval="100"/>
  </magicLock>
</magicinfo>)";

class SpellEffects : public creaturetest::CreatureFixture {
protected:
    // The base fixture comes first because it provides mp. The player is then updated once, since
    // effects cast by "1000" start from its m_nDrawX and m_nDrawY.
    void SetUp() override {
        CreatureFixture::SetUp();
        creaturetest::useMagicTable(kTable);
        update(*mp);
    }
    // A monster on its cell, at its draw point.
    std::shared_ptr<creatures::BaseCreature> placed(uint32_t id, uint16_t x, uint16_t y) {
        auto c = monster(id, x, y);
        update(*c);
        return c;
    }
    void TearDown() override {
        // Clearing comes before the base teardown, so the effects leave the manager while the
        // fixture's creatures and stage are still there.
        magic->Clear();
        CreatureFixture::TearDown();
    }
    // Advances the clock and the effects in steps.
    void step(int ms, int by = 10) {
        // Time moves before each update, so the first update already sees one step gone. The span
        // is rounded up to whole steps: step(25) with steps of 10 advances 30 ms. The step must be
        // above zero or the loop does not end.
        for (int t = 0; t < ms; t += by) {
            advance(by);
            magic->UpdateMagic(now());
        }
    }
    const std::shared_ptr<MagicManager>& magic = MagicManager::getme();
};

TEST_F(SpellEffects, RepeatFilterIdZeroAndMissingEntries) {
    placed(310, 21, 20);
    // Another creature's repeats within 200 ms are dropped, the main player's never.
    EXPECT_TRUE(magic->CreateMagic(10, "310", "", 25, 20, 0, 0, 0));
    EXPECT_FALSE(magic->CreateMagic(10, "310", "", 25, 20, 0, 0, 0));
    advance(200);
    EXPECT_FALSE(magic->CreateMagic(10, "310", "", 25, 20, 0, 0, 0)) << "200 ms is still a repeat";
    // The refused cast 1 ms earlier must not restart the window: acceptance here at 201 ms is
    // counted from the last cast that went through.
    advance(1);
    EXPECT_TRUE(magic->CreateMagic(10, "310", "", 25, 20, 0, 0, 0));
    EXPECT_TRUE(magic->CreateMagic(10, "1000", "", 25, 20, 0, 0, 0));
    EXPECT_TRUE(magic->CreateMagic(10, "1000", "", 25, 20, 0, 0, 0));
    // This moves past the window opened by the last accepted cast of 310, so that its cast further
    // down is not dropped as a repeat.
    advance(201);

    // The main player is exempt from the repeat filter, so a refusal here can come only from the
    // id 0.
    EXPECT_FALSE(magic->CreateMagic(0, "1000", "", 25, 20, 0, 0, 0));
    EXPECT_FALSE(magic->magicdic.contains(0));

    // Nothing to play: the effect goes straight back to the pool.
    const size_t pooled = stMagicInfo::poolSize();
    EXPECT_FALSE(magic->CreateMagic(99, "1000", "", 25, 20, 0, 0, 0));
    // Taking a spare and putting it back would leave the count as it was; one more means that a
    // newly made effect entered the pool.
    EXPECT_EQ(stMagicInfo::poolSize(), pooled + 1);

    // No flight but an explosion: it starts exploding at the target.
    const Effect e = magic->CreateMagic(14, "1000", "", 25, 20, 0, 0, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nType, stMagicInfo::TYPE_BOMB);
    // Cells are 56 by 40 pixels and the effect sits at the centre: 25 * 56 + 28 = 1428 across and
    // 20 * 40 + 20 = 820 down.
    EXPECT_EQ(e->x(), 25 * 56 + 28);
    EXPECT_EQ(e->y(), 20 * 40 + 20);
    // A caster in the registry starts 60 pixels above its draw point; else the given point.
    const Effect a = magic->CreateMagic(10, "310", "", 25, 20, 7, 9, 0);
    const auto caster = CreatureManager::Get("310");
    EXPECT_EQ(a->nStartX, static_cast<int>(caster->m_nDrawX));
    // The cast covers the whole subtraction because the start point is kept in whole pixels; a
    // draw point with a fraction is cut after the 60 is taken off.
    EXPECT_EQ(a->nStartY, static_cast<int>(caster->m_nDrawY - 60));
    advance(201);
    // No creature is registered as "777", so the point 7, 9 passed by the caller is used, whereas
    // the same point was ignored for 310.
    const Effect b = magic->CreateMagic(10, "777", "", 25, 20, 7, 9, 0);
    EXPECT_EQ(b->nStartX, 7);
    EXPECT_EQ(b->nStartY, 9);
}

TEST_F(SpellEffects, APatternOfCellsWithRandomDelaysEachHiddenUntilPlaced) {
    // Each cell of the pattern takes one random number and multiplies it by the table's
    // randomDelay of 300, so 0.1, 0.5 and 0.9 give waits of 30, 150 and 270 ms.
    rt::Random::global().script({0.1, 0.5, 0.9});
    const int t0 = now();
    ASSERT_TRUE(magic->CreateMagic(30, "777", "", 24, 22, 100, 100, 0));
    // Three cells from the locals list plus the effect 30 itself, which is added after them; that
    // is why the loops below stop at index 2.
    ASSERT_EQ(magic->m_vMagicList.size(), 4u);
    const struct {
        int x;
        int delay;
    } cells[] = {{24, 30}, {25, 150}, {23, 270}};
    for (size_t i = 0; i < 3; ++i) {
        const Effect& c = magic->m_vMagicList[i];
        EXPECT_EQ(c->nMagicId, 31);
        EXPECT_EQ(c->nSourceId, "1000") << "the cells come from the main player";
        // The offsets 0, 1 and -1 are added to the centre column 24 in the order of the list,
        // giving 24, 25 and 23.
        EXPECT_EQ(c->nTargetX, cells[i].x);
        EXPECT_EQ(c->nTargetY, 22);
        EXPECT_EQ(c->m_nBeginProcessTime, t0 + cells[i].delay);
        EXPECT_EQ(c->nStartY, static_cast<int>(mp->m_nDrawY - 60));
    }
    // Drawing alone must not reveal a waiting cell: it stays hidden until an update past its begin
    // time places it.
    magic->drawMagic();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(magic->m_vMagicList[i]->visible());
        EXPECT_FALSE(magic->m_vMagicList[i]->m_boPlaced);
    }
    // 40 ms is past the first wait of 30 ms but short of the second of 150 ms. The 240 ms further
    // down bring the total to 280, past the third wait of 270 ms.
    step(40);
    const Effect& first = magic->m_vMagicList[0];
    EXPECT_TRUE(first->m_boPlaced);
    EXPECT_DOUBLE_EQ(first->x(), first->nDrawX);
    EXPECT_FALSE(magic->m_vMagicList[1]->m_boPlaced);
    step(240);
    EXPECT_TRUE(magic->m_vMagicList[2]->m_boPlaced);
}

TEST_F(SpellEffects, GroundEffectsAreReplacedByTheirIdAndLastTheirTime) {
    auto& s = stage->starling();
    // The fourth argument is a time in seconds, 5 becoming an nLastTime of 5000 ms, and the fifth
    // is the id by which a later call finds the effect to replace.
    magic->CreateGroundMagic(2, 3, 4, 5, 77);
    magic->CreateGroundMagic(2, 8, 8, 5, 78);
    const Effect old = magic->m_vGroundMagicList.front();
    EXPECT_DOUBLE_EQ(old->alpha(), 0.8);
    EXPECT_EQ(old->nType, stMagicInfo::TYPE_GROUND_START);
    // A slow frame: both wait in the work list.
    s.nThisFrameTimeBeginAt = now() - 1000;
    magic->drawMagic();
    ASSERT_EQ(magic->pendingDraws(), 2u);
    const size_t pooled = stMagicInfo::poolSize();
    magic->CreateGroundMagic(2, 3, 4, 5, 77);
    ASSERT_EQ(magic->m_vGroundMagicList.size(), 2u);
    // An entry left behind would let the work list draw an object that has already been reset and
    // handed out as another effect.
    EXPECT_EQ(magic->pendingDraws(), 1u) << "the replaced effect left the work list";
    EXPECT_EQ(stMagicInfo::poolSize(), pooled) << "the old one was pooled, and taken again";
    EXPECT_EQ(magic->g_GroundMagicSprite->numChildren(), 2);
    // The replacement is appended, not put in the old slot, so it is at the back and effect 78 has
    // moved to the front.
    const Effect now5 = magic->m_vGroundMagicList.back();
    EXPECT_EQ(now5->nID, 77);
    EXPECT_EQ(now5->nType, stMagicInfo::TYPE_GROUND_START) << "a new start, no end phase";
    EXPECT_EQ(now5->nLastTime, 5000);
    // Id 98 has no entry in magicGround, yet the old effect 78 is still removed: removal does not
    // wait for the new effect to succeed.
    magic->CreateGroundMagic(98, 8, 8, 5, 78);
    EXPECT_EQ(magic->m_vGroundMagicList.size(), 1u) << "replaced by nothing";
    // The frame now begins at the current time, so there is budget again and the work list is
    // drained within the one call.
    s.nThisFrameTimeBeginAt = now();
    magic->drawMagic();
    EXPECT_EQ(magic->pendingDraws(), 0u);
    // No time: no replacement, the table's length.
    magic->CreateGroundMagic(1, 5, 6, 0, 77);
    // Id 77 is already in use by the 5 s effect, but a time of 0 skips the replacement, so both
    // stand side by side.
    ASSERT_EQ(magic->m_vGroundMagicList.size(), 2u);
    const Effect g = magic->m_vGroundMagicList.back();
    // With no time given the length is one pass of the table's frames: 8 frames of 100 ms.
    EXPECT_EQ(g->nLastTime, 800);
    EXPECT_EQ(g->nType, stMagicInfo::TYPE_GROUND_LAST) << "no start frames";
    EXPECT_EQ(g->x(), 5 * 56 + 28);
    // Ground effects sit 5 pixels above the cell's centre: 6 * 40 + 20 - 5 = 255.
    EXPECT_EQ(g->y(), 6 * 40 + 20 - 5);
    // The loop ending at 800 ms is not later than 800 ms; the next one, at 1600 ms, ends it.
    step(1500, 100);
    EXPECT_EQ(g->nType, stMagicInfo::TYPE_GROUND_LAST);
    step(100, 100);
    EXPECT_EQ(g->nType, stMagicInfo::TYPE_FINISH);
    // The 5 s effect: start, lasting, end, then the out frame held for btime.
    EXPECT_EQ(now5->nType, stMagicInfo::TYPE_GROUND_LAST);
    // Its lasting loops end at 600, 1000 ... 5000 and 5400 ms.
    step(3600, 100);
    EXPECT_EQ(now5->nType, stMagicInfo::TYPE_GROUND_LAST);
    step(200, 100);
    EXPECT_EQ(now5->nType, stMagicInfo::TYPE_GROUND_END);
    // The two end frames take from 5400 to 5600 ms. The out frame then holds for the btime of 300
    // ms: it is still there at 5800 and gone at 5900.
    step(200, 100);
    EXPECT_EQ(now5->nType, stMagicInfo::TYPE_GROUND_OUT);
    step(200, 100);
    EXPECT_EQ(now5->nType, stMagicInfo::TYPE_GROUND_OUT) << "the last frame is held for btime";
    step(100, 100);
    EXPECT_EQ(now5->nType, stMagicInfo::TYPE_FINISH);
}

TEST_F(SpellEffects, DrawingFitsTheBudgetAndPoolsFinishedEffectsAtTheNextRefill) {
    // Each effect gets its own id, because with a time above 0 a shared id would make each call
    // replace the one before and leave a single effect.
    for (int i = 0; i < 60; ++i) magic->CreateGroundMagic(1, i, 3, 10, i);
    auto& s = stage->starling();
    // Every read of the clock now costs 1 ms, so the draw loop uses up its budget as it checks the
    // time. On a standing clock all sixty would fit in one call.
    clock().setAutoAdvance(1);
    std::set<stMagicInfo*> drawn;
    int calls = 0;
    // The limit on calls ends the loop even if some effect is never reached; the size check after
    // it then fails.
    while (drawn.size() < 60 && calls < 60) {
        // Effects already drawn are marked again as well. Those still waiting must nevertheless
        // get their turn first, because the work list is refilled only once it is empty.
        for (const auto& e : magic->m_vGroundMagicList) e->boNeedReDraw = true;
        s.nThisFrameTimeBeginAt = rt::getTimer();
        magic->drawMagic();
        ++calls;
        for (const auto& e : magic->m_vGroundMagicList) {
            // A cleared flag shows that this call drew the effect, since all flags were set just
            // before it.
            if (e->boNeedReDraw) continue;
            EXPECT_TRUE(drawn.insert(e.get()).second) << "drawn twice before all others";
        }
    }
    clock().setAutoAdvance(0);
    EXPECT_EQ(drawn.size(), 60u);
    EXPECT_GT(calls, 1) << "a slow frame draws only what fits";
    // A slow frame draws nothing.
    s.nThisFrameTimeBeginAt = rt::getTimer() - 1000;
    for (const auto& e : magic->m_vGroundMagicList) e->boNeedReDraw = true;
    magic->drawMagic();
    // The list was empty, so this call refilled it with all sixty, and the spent budget then left
    // them all waiting.
    EXPECT_EQ(magic->pendingDraws(), 60u);

    // A finished effect waits for the next refill.
    s.nThisFrameTimeBeginAt = rt::getTimer();
    const Effect first = magic->m_vGroundMagicList.front();
    first->SetToFinish();
    const size_t pooled = stMagicInfo::poolSize();
    // This call works through the sixty waiting entries and does not refill, so the finished
    // effect is still in the list. The next call finds the work list empty, refills it and pools
    // the finished effect.
    magic->drawMagic();
    EXPECT_EQ(magic->pendingDraws(), 0u);
    EXPECT_EQ(magic->m_vGroundMagicList.size(), 60u);
    magic->drawMagic();
    EXPECT_EQ(magic->m_vGroundMagicList.size(), 59u);
    EXPECT_EQ(stMagicInfo::poolSize(), pooled + 1);
    // Clear empties the lists and the work lists.
    magic->Clear();
    EXPECT_EQ(magic->pendingDraws(), 0u);
    EXPECT_EQ(magic->g_GroundMagicSprite->numChildren(), 0);
    // One effect was pooled by the refill and the other 59 by Clear.
    EXPECT_EQ(stMagicInfo::poolSize(), pooled + 60);
}

TEST_F(SpellEffects, AFlightHomesOnItsTargetAndBombsWhenTheDistanceGrows) {
    placed(310, 21, 20);
    const auto target = placed(311, 27, 20);
    const Effect e = magic->CreateMagic(10, "310", "311", 27, 20, 0, 0, 0);
    ASSERT_TRUE(e);
    const double sx = e->nDrawX, sy = e->nDrawY;
    double best = e->nMinDistanceX, px = sx, py = sy;
    int frames = 0, stalls = 0;
    const int t0 = now();
    while (e->nType == stMagicInfo::TYPE_FLY && now() - t0 < 1000) {
        step(10);
        if (e->nType != stMagicInfo::TYPE_FLY) break;
        // The smallest distance so far may only shrink while the effect flies; the flight turns
        // into an explosion once the distance grows again.
        EXPECT_LE(e->nMinDistanceX, best);
        best = e->nMinDistanceX;
        const double moved = std::hypot(e->nDrawX - px, e->nDrawY - py);
        // 1.1 pixels per millisecond; the first frame advance restarts the flight's clock.
        if (moved < 1e-9)
            ++stalls;
        else
            EXPECT_NEAR(moved, 11, 1e-6);
        px = e->nDrawX, py = e->nDrawY;
        frames = std::max(frames, e->nCurrFrame);
    }
    EXPECT_LE(stalls, 1);
    // The frame index runs from 0 to 3 at 100 ms each, so the path must last about 300 ms for
    // index 3 to be seen; moving the creatures closer would break this check.
    EXPECT_EQ(frames, 3) << "the flight loops its 4 frames";
    ASSERT_EQ(e->nType, stMagicInfo::TYPE_BOMB);
    EXPECT_EQ(e->x(), target->m_nDrawX) << "the explosion follows the target";
    const double path = std::hypot(target->m_nDrawX - sx, target->m_nDrawY - sy);
    // At 1.1 pixels per millisecond the path gives the flight time. The margin of 25 ms covers one
    // stalled step and one step of overshoot, 10 ms each.
    EXPECT_NEAR(now() - t0, path / 1.1, 25) << "it bombs on the first step past the target";
    // The table's offsetx is kept in its own field and not added to x, which was just found equal
    // to the target's draw point.
    EXPECT_EQ(e->offsetX, 5);
    step(400, 100);
    EXPECT_EQ(e->nType, stMagicInfo::TYPE_FINISH);

    // Far beyond 3300 pixels: it ends 3000 ms after its first frame without exploding.
    const Effect far = magic->CreateMagic(10, "1000", "", 90, 20, 0, 0, 0);
    bool bombed = false;
    const int start = now();
    while (far->nType != stMagicInfo::TYPE_FINISH && now() - start < 4000) {
        step(10);
        // The state is gathered on each step because an explosion that had already ended would
        // also show as TYPE_FINISH.
        bombed |= far->nType == stMagicInfo::TYPE_BOMB;
    }
    EXPECT_FALSE(bombed);
    EXPECT_NEAR(far->m_nstartflytime + 3000, now(), 110);
}

TEST_F(SpellEffects, ExplosionsBeamsAndDirections) {
    placed(310, 21, 20);
    auto target = placed(311, 23, 20);
    // A bomb starts its ground effect once, at frame 3.
    const Effect b = magic->CreateMagic(13, "1000", "", 30, 30, 0, 0, 0);
    for (int f = 1; f <= 5; ++f) {
        step(100, 100);
        // The count stays at 1 through frames 4 and 5, which shows that passing frame 3 starts no
        // second ground effect.
        EXPECT_EQ(magic->m_vGroundMagicList.size(), f >= 3 ? 1u : 0u) << f;
    }
    EXPECT_EQ(b->nType, stMagicInfo::TYPE_FINISH);
    EXPECT_EQ(magic->m_vGroundMagicList.front()->nTargetX, 30);

    // A defined delay repeats the frames until it is over, then ends with the loop.
    const Effect d = magic->CreateMagic(14, "1000", "", 30, 30, 0, 0, 0);
    // The delay is set by hand on an effect of 2 frames, whose loops end at 200, 400 and 600 ms;
    // 600 is the first end past the 500 ms.
    d->m_DefineDelay = 500;
    d->m_DefineStartTime = now();
    step(400, 100);
    EXPECT_EQ(d->nType, stMagicInfo::TYPE_BOMB);
    step(200, 100);
    EXPECT_EQ(d->nType, stMagicInfo::TYPE_FINISH) << "ends at the loop ending at 600 ms";

    // A beam points from the source to the target and ends when the target leaves.
    const Effect beam = magic->CreateLockMagic(9999, "310", "311", 23, 20, 0, 0, 2);
    ASSERT_TRUE(beam);
    // Source and target share row 20, so the beam points straight right. m_nRotation holds that as
    // 90 degrees while the sprite's rotation() is in radians.
    EXPECT_NEAR(beam->m_nRotation, 90, 1e-9);
    EXPECT_NEAR(beam->rotation(), M_PI / 2, 1e-9);
    step(10);
    EXPECT_EQ(beam->nType, stMagicInfo::TYPE_LOCK);
    target->dispose();
    step(10);
    EXPECT_EQ(beam->nType, stMagicInfo::TYPE_FINISH);

    // 1019 flies the caster's direction whatever the target.
    const Effect r = magic->CreateMagic(1019, "1000", "", 30, 21, 0, 0, 2);
    step(10);
    EXPECT_NEAR(r->m_nRotation, 90, 1e-9);
    const double ry = r->nDrawY, rx = r->nDrawX;
    step(90);
    EXPECT_EQ(r->nType, stMagicInfo::TYPE_FLY);
    EXPECT_NEAR(r->nDrawY, ry, 1e-9);
    // 80 of the 90 ms count, and 80 * 1.1 = 88 pixels.
    EXPECT_NEAR(r->nDrawX, rx + 88, 1e-6) << "90 ms, less the 10 of the first frame advance";

    // A staying flight plays its frames at the caster, then explodes.
    const Effect s = magic->CreateMagic(11, "1000", "", 30, 30, 0, 0, 0);
    EXPECT_EQ(s->y(), static_cast<int>(mp->m_nDrawY - 60) + 30);
    // Id 11 is marked nofly and has 3 frames of 100 ms. With no magicBomb entry for it, the effect
    // finishes where it would otherwise explode.
    step(300, 100);
    EXPECT_EQ(s->nType, stMagicInfo::TYPE_FINISH) << "no explosion entry";

    // One start and target point: the direction stays.
    const Effect z = magic->CreateMagic(10, "1000", "", 0, 0, 0, 0, 0);
    // An angle that the earlier calls would not produce by themselves makes it visible that
    // calcroltation left the field alone when both points are equal.
    z->m_nRotation = 45;
    z->calcroltation(100, 100, 100, 100);
    EXPECT_EQ(z->m_nRotation, 45);
}

TEST_F(SpellEffects, ATreasureMakesOneReturnFlightThatEndsUnexploded) {
    placed(310, 21, 20);
    const auto target = placed(311, 27, 20);
    const Effect e = magic->CreateMagic(21000, "310", "311", 27, 20, 0, 0, 0);
    ASSERT_TRUE(e);
    // The flag asks for the return flight. The returning effect carries it as false, so it does
    // not send another one back.
    e->boFabao = true;
    EXPECT_TRUE(e->boDrawFabao);
    step(30);
    EXPECT_DOUBLE_EQ(e->y(), e->nDrawY - 60);
    // Screen y grows downward, so the smaller nDrawY lies above nNowY, the point on the straight
    // path.
    EXPECT_LT(e->nDrawY, e->nNowY) << "it arcs upward";
    while (e->nType == stMagicInfo::TYPE_FLY) step(10);
    EXPECT_EQ(e->nType, stMagicInfo::TYPE_BOMB);
    ASSERT_EQ(magic->m_vMagicList.size(), 2u);
    const Effect back = magic->m_vMagicList.back();
    EXPECT_EQ(back->nSourceId, "311");
    EXPECT_EQ(back->nTargetId, "310");
    EXPECT_FALSE(back->boFabao);
    // This undoes cell * 56 + 28: a start at pixel 1204 gives (1204 - 28) / 56 = column 21.
    EXPECT_EQ(back->nTargetX, (e->nStartX - 28) / 56);
    bool bombed = false;
    for (int i = 0; i < 200 && back->nType != stMagicInfo::TYPE_FINISH; ++i) {
        step(10);
        bombed |= back->nType == stMagicInfo::TYPE_BOMB;
    }
    EXPECT_EQ(back->nType, stMagicInfo::TYPE_FINISH);
    // Id 21000 does have a magicBomb entry, so the return flight ends without exploding by rule
    // and not for want of frames.
    EXPECT_FALSE(bombed);
    // Nothing is drawn in this test, so finished effects are still counted; a second return flight
    // would make it 3.
    EXPECT_EQ(magic->m_vMagicList.size(), 2u) << "one return flight only";
    (void)target;
}

TEST_F(SpellEffects, LowerLayersSoundsAndACleanReuse) {
    // Two layers and lower-only: one lower image.
    const int layered = magic->g_LayerMagicSprite->numChildren();
    const Effect b = magic->CreateMagic(12, "1000", "", 30, 30, 0, 0, 0);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->islayersMagic);
    EXPECT_TRUE(b->islayerDownMagic);
    EXPECT_EQ(magic->g_LayerMagicSprite->numChildren(), layered + 1);
    ASSERT_TRUE(b->m_ImageBmpDown);

    // The flight sound follows the projectile.
    const Effect f = magic->CreateMagic(10, "1000", "", 40, 20, 0, 0, 0);
    // The channel is put in by hand so that the updates have a sound to adjust, whether or not one
    // was started for this effect.
    f->m_soundchannel = std::make_shared<starling::media::SoundChannel>(
        -1, 0, false, std::make_shared<starling::media::SoundTransform>());
    step(200);
    // The expected gains are taken from the projectile's place after the last update, x for the
    // left side and y for the right.
    const auto gains = mp->getdistance(static_cast<int>(f->nDrawX), static_cast<int>(f->nDrawY));
    const auto t = f->m_soundchannel->soundTransform();
    EXPECT_DOUBLE_EQ(t->leftToLeft(), gains.x);
    EXPECT_DOUBLE_EQ(t->rightToRight(), gains.y);
    EXPECT_LT(gains.x, gains.y) << "the projectile is right of the player";

    // Reused effects start clean.
    f->boFabao = true;
    f->nID = 44;
    magic->Clear();
    EXPECT_EQ(magic->g_LayerMagicSprite->numChildren(), layered);
    const Effect again = stMagicInfo::getMagicInfo(14);
    EXPECT_TRUE(again == f || again == b);
    EXPECT_FALSE(again->boFabao);
    EXPECT_FALSE(again->boDrawFabao);
    EXPECT_FALSE(again->m_ImageBmpDown);
    EXPECT_FALSE(again->m_ImageBmp->texture());
    EXPECT_EQ(again->nID, -1);
    EXPECT_EQ(again->offsetX, 0);
    EXPECT_FALSE(again->m_soundchannel);
    EXPECT_DOUBLE_EQ(again->alpha(), 1);
    // This effect was taken straight from the pool and is in none of the manager's lists, so Clear
    // would not give it back.
    stMagicInfo::disposeMagicinfo(again);
}

// Cells far off the map, from the server or from a pattern's offsets, put an effect at the end of
// the pixel range in their direction; the effects then play as any other.
TEST_F(SpellEffects, CellsPastThePixelRangeStayAtItsEnds) {
    creaturetest::useMagicTable(R"(<magicinfo>
      <magicBomb>
        <id_14 frame="2" interval="100"/>
        <id_40 frame="2" interval="100" isClonepcells="true" cellsid="14" locals="2147483647*-2147483648"/>
      </magicBomb>
      <magicGround><id_1 frame="8" interval="100"/></magicGround>
      <magicLock><id_9999 frame="4" interval="100"/></magicLock>
    </magicinfo>)");
    constexpr int kMax = INT32_MAX, kMin = INT32_MIN;
    // Multiplying such a cell by 56 or 40 does not fit an int, so the pixel position is held at
    // the end of the range with the same sign.
    const Effect far = magic->CreateMagic(14, "1000", "", kMax, kMin, 0, 0, 0);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->nTargetPixelX, kMax);
    EXPECT_EQ(far->nTargetPixelY, kMin);
    placed(310, 21, 20);
    const Effect lock = magic->CreateLockMagic(9999, "1000", "310", kMin, kMax, 0, 0, 0);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->nTargetPixelX, kMin);
    EXPECT_EQ(lock->nTargetPixelY, kMax);
    magic->CreateGroundMagic(1, kMax, kMin, 0, 5);
    ASSERT_EQ(magic->m_vGroundMagicList.size(), 1u);
    EXPECT_EQ(magic->m_vGroundMagicList[0]->nTargetPixelX, kMax);
    EXPECT_EQ(magic->m_vGroundMagicList[0]->nTargetPixelY, kMin);
    // The pattern's one cell lies one past the ends of the int range from the centre (1, -1).
    advance(201);
    const size_t before = magic->m_vMagicList.size();
    ASSERT_TRUE(magic->CreateMagic(40, "777", "", 1, -1, 0, 0, 0));
    ASSERT_EQ(magic->m_vMagicList.size(), before + 2);  // the cell, then the effect itself
    const Effect& cell = magic->m_vMagicList[before];
    EXPECT_EQ(cell->nMagicId, 14);
    // 1 + 2147483647 is one past the largest int and is held there; -1 - 2147483648 is likewise
    // held at the smallest. A wrapped sum would put the cell on the opposite side.
    EXPECT_EQ(cell->nTargetX, kMax);
    EXPECT_EQ(cell->nTargetY, kMin);
    EXPECT_EQ(cell->nTargetPixelX, kMax);
    EXPECT_EQ(cell->nTargetPixelY, kMin);
    // There is nothing to compare here: the loop passes if one second of updates and draws runs
    // through with these extreme positions.
    for (int i = 0; i < 10; ++i) {
        step(100, 50);
        magic->drawMagic();
    }
}

TEST(SpellEffectOrder, GroundEffectsSortByRowThenColumn) {
    const auto pa = std::make_shared<stMagicInfo>(), pb = std::make_shared<stMagicInfo>();
    stMagicInfo &a = *pa, &b = *pb;
    const struct {
        // want is the sign of a against b. In the first case a has the smaller column but the
        // larger row, so the row decides and a sorts after b.
        int ax, ay, bx, by, want;
    } rows[] = {{1, 2, 5, 1, 1}, {5, 1, 1, 2, -1}, {1, 3, 2, 3, -1}, {4, 3, 4, 3, 0}};
    for (const auto& r : rows) {
        a.nTargetX = r.ax, a.nTargetY = r.ay, b.nTargetX = r.bx, b.nTargetY = r.by;
        EXPECT_EQ(MagicManager::groundmagicsort(a, b), r.want);
    }
}

}  // namespace
