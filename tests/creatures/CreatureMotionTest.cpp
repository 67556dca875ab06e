// A creature's motion by time and its message queue: step durations and offsets, the motion
// table's rows, the fighting stance, charges, the fire attack, the sight distance, the death
// frames; the queue's snap and wait, hits and deaths behind steps, revivals, the own character's
// steps, and what disposal gives back.
#include <gtest/gtest.h>

#include <functional>

#include "MsgDefines/AvatarMsgs/AvaterBeatenDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicDecoder.h"
#include "MsgDefines/AvatarMsgs/CretLifestateChangeDecoder.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"
#include "support/creatures/CreatureFixture.h"

namespace {

using namespace creaturetest;
using namespace MsgDefines::AvatarMsgs;
using E = enumCreature;

// Fills an attack message field by field instead of decoding bytes, for handing straight to
// OnMagic or pushDelayMsg.
std::shared_ptr<AvatorMagicDecoder> magic(int id, int dir = 2) {
    auto m = std::make_shared<AvatorMagicDecoder>();
    m->SetValue("nMagicId", rt::Value(id));
    m->SetValue("btDirect", rt::Value(dir));
    return m;
}

// Decodes a message without dispatching it. Unlike send, which has it handled at once, this lets a
// test put the object into a creature's queue and keep hold of it.
template <class T>
std::shared_ptr<T> decode(const devserver::Bytes& message) {
    return std::make_shared<T>(std::make_shared<rt::ByteArray>(message));
}

// Number of returned messages of a class waiting for reuse. The pool is shared by the whole
// process, so tests compare it with an earlier count or drain it first.
size_t pooled(const network::StructClass& c) { return network::StructBase::poolLength(c); }
const network::StructClass& moveClass() { return network::StructClass::of<AvaterMoveDecoder>(); }

// Monster rows: dress 10 runs 5 frames of 80 ms and walks 6 of 150; dress 11 has attack times
// and a fire attack of 8 frames of 70 ms.
const char* kMotions = R"(<actormotion>
  <id_monster_10 id="10" runframe="5" runtime="80" walkframe="6" walktime="150"/>
  <id_monster_11 id="11" fightframe="6" ft1="50" ft2="50" ft3="50" ft4="50" ft5="50" ft6="50"
                 fireframe="8" firetime="70"/>
  <id_monster_12 runframe="9" runtime="9"/>
</actormotion>)";

// Adds the motion table to the creature fixture. Time stands still unless a test moves it: run
// takes a creature, the total milliseconds and the size of each step.
class Motion : public CreatureFixture {
public:
    void SetUp() override {
        CreatureFixture::SetUp();
        assets->addXml("actormotion", rt::Xml::parse(kMotions));
    }
    // The dress number selects the motion row, so 10 leads to id_monster_10. The default cell is
    // next to the own character, well within sight.
    std::shared_ptr<BaseCreature> dressed(uint32_t id, uint32_t dress, uint16_t x = 21, uint16_t y = 20) {
        devserver::CreatureAppear a;
        a.id = id;
        a.x = x;
        a.y = y;
        a.dress = dress;
        a.name = "m";
        return appear(a);
    }
};

// The name labels failures; the lambda works on the fixture it is handed.
struct MotionCase {
    const char* name;
    std::function<void(Motion&)> run;
};

// Covers motion by elapsed time alone. The checks sit one millisecond before and exactly on a
// boundary, so a change in rounding or comparison shows up here.
TEST_F(Motion, TimingOnTheFakeClock) {
    const MotionCase cases[] = {
        {"without a motion row a step takes 600 ms at 56/600 px per ms, and the row changes on arrival",
         [](Motion& t) {
             auto c = t.monster(100, 21, 20);
             t.send(devserver::makeStep(100, 22, 21, 3));
             ASSERT_EQ(c->nState(), E::STATE_WALK);
             EXPECT_EQ(c->m_nWalkTime, 600);
             t.run(*c, 300, 300);
             // Half of the 600 ms gives half a cell: 300 x 56 / 600 = 28 px across, and 20 px down
             // for a cell 40 px high.
             EXPECT_DOUBLE_EQ(c->m_nOffsetX, 28);
             EXPECT_DOUBLE_EQ(c->m_nOffsetY, 20);
             // The creature still belongs to the row it started from, although it is drawn halfway
             // to the next.
             EXPECT_EQ(c->parent(), t.gm->m_YDeepMap.at(20).get());
             t.run(*c, 299, 299);
             EXPECT_EQ(c->m_nMapX, 21) << "599 ms: still stepping";
             t.run(*c, 1, 1);
             EXPECT_EQ(c->m_nMapX, 22);
             EXPECT_EQ(c->m_nMapY, 21);
             EXPECT_EQ(c->m_nOffsetX, 0);
             EXPECT_EQ(c->nState(), E::STATE_STAND);
             EXPECT_EQ(c->parent(), t.gm->m_YDeepMap.at(21).get()) << "on the new cell's row";
             // The offset is back at 0, so x is the middle of the new cell: 22 x 56 + 28 = 1260.
             EXPECT_DOUBLE_EQ(c->x(), 22 * 56 + 28);
         }},
        {"the first run fixes the step duration, a later walk keeps it",
         [](Motion& t) {
             auto c = t.dressed(101, 10);
             t.send(devserver::makeStep(101, 22, 20, 2, 3));
             ASSERT_EQ(c->nState(), E::STATE_RUN);
             // 5 run frames of 80 ms make 400 ms.
             EXPECT_EQ(c->m_nWalkTime, 400);
             EXPECT_EQ(c->m_nMaxFrame, 5);
             t.run(*c, 400, 400);
             t.send(devserver::makeStep(101, 23, 20, 2, 0));
             ASSERT_EQ(c->nState(), E::STATE_WALK);
             // The walk's own frames would need 900 ms. The frame times do come from the walk row,
             // so step duration and frame times are separate values here.
             EXPECT_EQ(c->m_nWalkTime, 400) << "not 6 × 150";
             EXPECT_EQ(c->m_nFrameInterval, std::vector<int>(6, 150));
         }},
        {"a row without \"id\" is no row",
         [](Motion& t) {
             // The row for dress 12 asks for 9 frames of 9 ms but has no id attribute. Had it been
             // used, the step would take 81 ms rather than 600.
             auto c = t.dressed(102, 12);
             t.send(devserver::makeStep(102, 22, 20, 2, 3));
             EXPECT_EQ(c->m_nMaxFrame, 6);
             EXPECT_EQ(c->m_nWalkTime, 600) << "a first run without a row steps like a walk";
         }},
        {"a player holds the stance 700 to 900 ms after its attack, a monster stands at once",
         [](Motion& t) {
             auto p = t.player(103, 21, 20);
             auto m = t.monster(104, 19, 20);
             const int start = t.now();
             p->OnMagic(magic(1000));
             m->OnMagic(magic(1000));
             EXPECT_EQ(p->nState(), E::STATE_FIGHT);
             // The field holds the moment the stance ends, not a duration, so it is compared with
             // the start time plus a range.
             EXPECT_GE(p->m_nWarModeTime, start + 700);
             EXPECT_LE(p->m_nWarModeTime, start + 900);
             t.advance(600);
             update(*p);
             update(*m);
             EXPECT_EQ(p->nState(), E::STATE_HOLD);
             EXPECT_EQ(m->nState(), E::STATE_STAND);
             // By then 1200 ms have passed since the attack, which is beyond even the longest
             // stance of 900 ms.
             t.run(*p, 600, 600);
             EXPECT_EQ(p->nState(), E::STATE_STAND) << "the stance ended with the stance time";
         }},
        {"a charge reaches three cells",
         [](Motion& t) {
             auto c = t.monster(105, 21, 20);
             t.send(devserver::makeStep(105, 24, 20, 2, 1));
             ASSERT_EQ(c->nState(), E::STATE_RUSH);
             t.run(*c, 300, 300);
             // Three cells are 3 x 56 = 168 px in the usual 600 ms, so half the time gives 84.
             EXPECT_DOUBLE_EQ(c->m_nOffsetX, 84);
             t.run(*c, 299, 299);
             // At 599 ms a plain proportion would be 167.72, yet the full 168 is expected. The
             // cell itself still changes at 600 ms.
             EXPECT_DOUBLE_EQ(c->m_nOffsetX, 168);
             t.run(*c, 1, 1);
             EXPECT_EQ(c->m_nMapX, 24);
         }},
        {"the fire attack (1004) takes fireframe and six firetimes",
         [](Motion& t) {
             auto c = t.dressed(106, 11);
             c->OnMagic(magic(1004));
             EXPECT_EQ(c->m_nNowHitEffectID, 1004);
             EXPECT_EQ(c->m_nMaxFrame, 8);
             // The list keeps six entries although the motion has 8 frames, so the attack lasts 6
             // x 70 = 420 ms, not 560.
             EXPECT_EQ(c->m_nFrameInterval, std::vector<int>(6, 70));
             EXPECT_EQ(c->m_nFightTime, 420);
             t.run(*c, 419, 1);  // frames 7 and 8 use the last time
             EXPECT_EQ(c->nState(), E::STATE_FIGHT);
             t.run(*c, 1, 1);
             EXPECT_EQ(c->nState(), E::STATE_STAND);
             // An ordinary attack afterwards must bring back the row's ft values of 50 and leave
             // no 70 behind.
             c->OnMagic(magic(1000));
             EXPECT_EQ(c->m_nFrameInterval, std::vector<int>(6, 50));
         }},
        {"ten cells away a creature leaves, nine cells away it stays",
         [](Motion& t) {
             // Measured from the own character on (20, 20): one is nine cells off in x, the other
             // ten in y, so reaching the limit on one axis is enough.
             auto near = t.monster(107, 29, 20), far = t.monster(108, 20, 30);
             update(*near);
             update(*far);
             EXPECT_FALSE(near->isDisposed());
             EXPECT_TRUE(far->isDisposed());
             // Leaving also takes the creature out of the registry, so later messages for 108 find
             // nobody.
             EXPECT_EQ(CreatureManager::registered("108"), nullptr);
         }},
        {"a death shows its first frame for one frame time, then its last",
         [](Motion& t) {
             auto c = t.monster(109, 21, 20);
             // Starts the death motion directly, without a life-state message. The frame changes
             // at exactly 200 ms and goes from 1 to 3, passing over 2.
             c->SetMotionFrame(E::STATE_DIE);
             t.run(*c, 199, 199);
             EXPECT_EQ(c->m_dwFrameIndex(), 1);
             t.run(*c, 1, 1);
             EXPECT_EQ(c->m_dwFrameIndex(), 3);
             t.run(*c, 1000, 100);
             EXPECT_EQ(c->m_dwFrameIndex(), 3);
             EXPECT_TRUE(c->isDead());
         }},
    };
    // A failed ASSERT leaves just the lambda, so reset still runs and the next case begins as
    // usual.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        reset();
    }
}

// Covers when a message is applied at once, when it waits, and what a waiting message does to the
// motion in progress.
TEST_F(Motion, TheQueue) {
    const MotionCase cases[] = {
        {"a step pushed mid-step snaps to the target; near the target's drawing point it waits",
         [](Motion& t) {
             auto c = t.monster(110, 21, 20);
             t.send(devserver::makeStep(110, 22, 20, 2));
             t.run(*c, 300, 300);
             // At 28 px the creature is too far from its target to let the step wait, so it is put
             // on cell 22 and sets off for 23 at once.
             t.send(devserver::makeStep(110, 23, 20, 2));
             EXPECT_EQ(c->m_nMapX, 22) << "snapped";
             EXPECT_EQ(c->m_nNewMapX(), 23);
             EXPECT_TRUE(c->m_MsgList.empty());
             t.run(*c, 540, 540);  // 50 px of 56: 6 px from the target's drawing point
             // 540 x 56 / 600 is about 50 px, close enough to finish first. The remaining 60 ms
             // complete the step, and then the queued one begins.
             t.send(devserver::makeStep(110, 24, 20, 2));
             EXPECT_EQ(c->m_MsgList.size(), 1u) << "waits";
             EXPECT_EQ(c->m_nNewMapX(), 23);
             t.run(*c, 60, 60);
             EXPECT_EQ(c->m_nMapX, 23);
             EXPECT_EQ(c->m_nNewMapX(), 24) << "taken at the end of the step";
         }},
        {"a hit behind a step waits for the step's end",
         [](Motion& t) {
             auto c = t.monster(111, 21, 20);
             t.send(devserver::makeStep(111, 22, 20, 2));
             // The hit carries the HP it leaves, 70 of 100. Neither that value nor the beaten
             // motion may show before the step's 600 ms are over.
             c->pushDelayMsg(decode<AvaterBeatenDecoder>(devserver::makeHit(111, 5, 30, 70, 100)));
             t.run(*c, 590, 10);
             EXPECT_EQ(c->m_nHp(), 100);
             t.run(*c, 10, 10);
             EXPECT_EQ(c->m_nHp(), 70);
             EXPECT_EQ(c->nState(), E::STATE_BEATEN);
         }},
        {"frames run three times faster while messages wait",
         [](Motion& t) {
             auto c = t.monster(112, 21, 20), idle = t.monster(113, 19, 20);
             c->OnMagic(magic(1000));
             idle->OnMagic(magic(1000));
             update(*c);  // on its drawing point
             t.send(devserver::makeStep(112, 21, 20, 2));  // its own cell: it waits
             ASSERT_EQ(c->m_MsgList.size(), 1u);
             // 34 ms count three times for the creature with a waiting message: 102 ms reach the
             // second frame, while the idle one has its plain 34 ms and stays on the first.
             t.run(*c, 34, 34);
             update(*idle);
             EXPECT_EQ(c->m_dwFrameIndex(), 2);
             EXPECT_EQ(idle->m_dwFrameIndex(), 1);
         }},
        {"attack and spell motions by magic id",
         [](Motion& t) {
             auto c = t.monster(114, 21, 20);
             c->OnMagic(magic(1005));
             EXPECT_EQ(c->nState(), E::STATE_MAGIC);
             // Back to standing, so that a motion started by 1064 would be noticed. Its direction
             // 6 likewise differs from the 2 the creature has.
             c->SetMotionFrame(E::STATE_STAND);
             c->OnMagic(magic(1064, 6));
             EXPECT_EQ(c->nState(), E::STATE_STAND);
             EXPECT_EQ(c->m_nDir(), 2) << "1064 changes nothing";
             c->OnMagic(magic(1097));
             EXPECT_EQ(c->nState(), E::STATE_FIGHT);
             EXPECT_EQ(c->m_nNowHitEffectID, 1097);
         }},
        {"hits 50 ms apart by a third party show one number, the own character's show always",
         [](Motion& t) {
             auto c = t.monster(115, 21, 20);
             c->m_nMasterTmpID = "1000";  // the own character's summon: its hits are shown
             t.send(devserver::makeHit(115, 7, 10, 90, 100));
             t.advance(50);
             t.send(devserver::makeHit(115, 7, 10, 80, 100));
             // The second number is dropped but its HP is not: the bar follows the message even
             // when no number appears.
             EXPECT_EQ(c->m_HealthShowArray.size(), 1u);
             EXPECT_EQ(c->m_nHp(), 80);
             t.send(devserver::makeHit(115, 1000, 10, 70, 100));
             t.send(devserver::makeHit(115, 1000, 10, 60, 100));
             // One number from attacker 7 and two from 1000, although the last two came without
             // any time between them.
             EXPECT_EQ(c->m_HealthShowArray.size(), 3u);
             EXPECT_EQ(c->m_lastHealthChangeTime, static_cast<uint32_t>(t.now()));
             // The message carries an HP of 0. If it were taken over, the creature would lose its
             // last 60.
             t.send(devserver::makeHit(115, 7, 10, 0, 100, 2));
             EXPECT_EQ(c->m_nHp(), 60) << "damage type 2 leaves the HP";
         }},
        {"own steps: type 0 goes back to the pool, 1 and 2 are queued, an error applies at once",
         [](Motion& t) {
             while (pooled(moveClass()) > 0) network::StructBase::getMsg<AvaterMoveDecoder>();
             // The pool was drained just before, so the count of 1 can only be this message. The
             // own character's target cell stays where it was.
             t.send(devserver::makeStep(1000, 21, 20, 2, 0));
             EXPECT_EQ(t.mp->m_nNewMapX(), 20);
             EXPECT_EQ(pooled(moveClass()), 1u);
             t.send(devserver::makeStep(1000, 21, 20, 2, 1));
             EXPECT_EQ(t.mp->m_nNewMapX(), 21);
             EXPECT_EQ(t.mp->nState(), E::STATE_RUSH);
             // The lock is set and the redraw flag cleared by hand, so that the checks below can
             // see the error step change both.
             t.mp->m_boLock = true;
             t.gm->m_boRedrawAll = false;
             // The last argument marks an error. The character is put on (30, 31) without any
             // walking: current and target cell agree and it stands.
             t.send(devserver::makeStep(1000, 30, 31, 5, 0, 1));
             EXPECT_EQ(t.mp->m_nMapX, 30);
             EXPECT_EQ(t.mp->m_nMapY, 31);
             EXPECT_EQ(t.mp->m_nNewMapY(), 31);
             EXPECT_EQ(t.mp->nState(), E::STATE_STAND);
             EXPECT_FALSE(t.mp->m_boLock);
             EXPECT_TRUE(t.gm->m_boRedrawAll);
         }},
        {"a death behind steps plays after them; a revival drops the queued death",
         [](Motion& t) {
             auto c = t.monster(116, 21, 20);
             t.send(devserver::makeStep(116, 22, 20, 2));
             t.send(devserver::makeLifeState(116, 1));
             EXPECT_EQ(c->nState(), E::STATE_WALK);
             t.run(*c, 600, 600);
             EXPECT_EQ(c->nState(), E::STATE_DIE);

             auto d = t.monster(117, 21, 22);
             t.send(devserver::makeStep(117, 22, 22, 2));
             // Near the end of the first step the second one has to wait, and so the death behind
             // it waits too. That gives the two queued messages checked below.
             t.run(*d, 540, 540);
             t.send(devserver::makeStep(117, 23, 22, 2));
             t.send(devserver::makeLifeState(117, 1));
             ASSERT_EQ(d->m_MsgList.size(), 2u);
             // The revival removes the death from the middle of things but leaves the step, which
             // still has to be walked.
             t.send(devserver::makeLifeState(117, 0));
             ASSERT_EQ(d->m_MsgList.size(), 1u);
             EXPECT_NE(std::dynamic_pointer_cast<AvaterMoveDecoder>(d->m_MsgList.front()), nullptr);
             EXPECT_EQ(d->nState(), E::STATE_STAND);
         }},
        {"disposal gives queued steps and attacks back to their pool and clears the rest",
         [](Motion& t) {
             auto c = t.monster(118, 21, 20);
             c->OnMagic(magic(1000));
             // Puts the creature on its drawing point, so the following step to its own cell is
             // queued instead of being taken.
             update(*c);
             t.send(devserver::makeStep(118, 21, 20, 2));
             c->pushDelayMsg(magic(1000));
             // Held in a variable, because its state has to be inspected after the creature has
             // let go of it.
             auto life = decode<CretLifestateChangeDecoder>(devserver::makeLifeState(118, 1));
             c->pushDelayMsg(life);
             ASSERT_EQ(c->m_MsgList.size(), 3u);
             // Counted right before the disposal, since earlier cases may have filled the pools;
             // just the difference of one each matters.
             const size_t moves = pooled(moveClass());
             const size_t magics = pooled(network::StructClass::of<AvatorMagicDecoder>());
             c->dispose();
             EXPECT_TRUE(c->m_MsgList.empty());
             EXPECT_EQ(pooled(moveClass()), moves + 1);
             EXPECT_EQ(pooled(network::StructClass::of<AvatorMagicDecoder>()), magics + 1);
             // Life-state messages are cleared on disposal, while steps and attacks go back to
             // their pools for reuse.
             EXPECT_TRUE(life->isCleared());
             // A second disposal must not return the same messages again, or one object could be
             // handed out twice.
             c->dispose();
             update(*c);  // a disposed creature answers harmlessly
         }},
    };
    // The fixture is reset between cases, so queues, creatures and the own character's position do
    // not carry over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        reset();
    }
}

}  // namespace
