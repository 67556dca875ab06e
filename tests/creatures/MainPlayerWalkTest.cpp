// The own character walking by a tap on the headless stage: the marker, the path, one step
// request per finished step, the walk-or-run choice, the detour around a blocked cell and the
// motion gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "gamemap.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "starling/utils/BaseFunctions.h"
#include "support/KitAssets.h"
#include "support/creatures/CreatureFixture.h"

namespace {

using creatures::enumCreature;

// One recorded step request. SetUp fills it by position, so the field order here has to match the
// order of values in the send hook.
struct Step {
    int dir = 0;
    int btsetp = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    int a = 0;
    int movetype = 0;
    int at = 0;  // the clock when it was sent
};

// Fixture that records step requests. A test moves or taps the character, then reads steps() for
// what went out; the hook installed in SetUp is the sole writer of that list.
class Walking : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        testsupport::loadKitAssets(*stage, dir, {"creature_atlas"});
        // A walk is refused while this flag is false. It is static, so a test that lowers it has
        // to raise it again before going on.
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        // The hook is kept in a static member and may outlive the fixture, so it captures its own
        // share of the vector instead of this.
        auto out = steps_;
        network::Struct::m_cSendFun = [out](network::Struct& m) {
            // Other commands pass through unrecorded, which lets the tests count entries without
            // filtering them.
            if (m.cmd() == 0x021E)
                out->push_back({m.GetInt("dir"), m.GetInt("btsetp"), m.GetInt("ncurx"), m.GetInt("ncury"),
                                m.GetInt("ncurz"), m.GetInt("ncura"), m.GetInt("movetype"), rt::getTimer()});
            return false;
        };
        gm->UpdateMap(0);
    }
    const std::vector<Step>& steps() const { return *steps_; }
    void clearSteps() { steps_->clear(); }
    // Puts the character standing and unlocked on (x, y), its step time passed.
    void standOn(int x, int y) {
        // The current and the new cell are set together. walkto moves the new cell ahead as soon
        // as a step is requested, so two different values would describe a step that is still
        // under way.
        mp->m_nMapX = x;
        mp->m_nMapY = y;
        mp->set_m_nNewMapX(x);
        mp->set_m_nNewMapY(y);
        mp->m_boLock = false;
        mp->SetMotionFrame(enumCreature::STATE_STAND);
        advance(2000);
        // Cleared last, so that a request caused by the motion change or by the passing time is
        // not charged to the test.
        clearSteps();
    }
    // A stage point over a cell.
    starling::geom::Point stagePointOf(int cx, int cy) const {
        // Searches row by row: the tile row is read at x = 0 first, and a stage row over another
        // tile row is skipped without scanning it. The result is the leftmost matching pixel of
        // the first stage row that matches. The casts drop the fraction, so a tile position of
        // 28.7 counts as cell 28.
        for (int sy = 0; sy < Kelb_Main::StageHeight; ++sy) {
            if (static_cast<int>(gm->GetPosMouseToTile(0, sy).y) != cy) continue;
            for (int sx = 0; sx < Kelb_Main::StageWidth; ++sx)
                if (static_cast<int>(gm->GetPosMouseToTile(sx, sy).x) == cx) return {double(sx), double(sy)};
        }
        // ADD_FAILURE does not stop the test; the caller goes on with the point (0, 0), and its
        // later checks may fail as a consequence.
        ADD_FAILURE() << "no stage point over " << cx << "," << cy;
        return {};
    }
    // Finds the frame by comparing texture pointers with the atlas entries. "other" means a
    // texture outside the six frames, "none" means no texture, so a failed comparison tells the
    // two apart.
    std::string markerFrame() const {
        const auto tex = mp->m_ClickImage->texture();
        for (int n = 1; n <= 6; ++n)
            if (tex == assets->getTextureInAtlas("creature_atlas", "mainclick_" + std::to_string(n) + "_1"))
                return "mainclick_" + std::to_string(n) + "_1";
        return tex ? "other" : "none";
    }

private:
    // Created with the fixture object, before SetUp runs, because the hook copies this pointer
    // there.
    std::shared_ptr<std::vector<Step>> steps_ = std::make_shared<std::vector<Step>>();
};

// Runs a whole walk from (20, 20), ticking the character every 10 ms, and afterwards replays the
// recorded requests cell by cell against the path the tap laid.
TEST_F(Walking, ATapTenCellsAwayWalksThereOneRequestPerFinishedStep) {
    // Ten cells away (8 across, 2 down): on the stage, which shows about 8 cells either side.
    const auto p = stagePointOf(28, 22);
    mp->onTouch(static_cast<int>(p.x), static_cast<int>(p.y), true);
    ASSERT_TRUE(gm->m_APathList());
    EXPECT_EQ(gm->m_APathList()->back()->px, 28);
    EXPECT_EQ(gm->m_APathList()->back()->py, 22);
    // The path includes the cell the character stands on, so it has one point more than there are
    // steps: nine points make eight steps.
    const size_t pathSteps = gm->m_APathList()->size() - 1;
    EXPECT_TRUE(mp->clickMarkerShown());
    EXPECT_EQ(mp->m_ClickImage->parent(), gm->m_SafeAniSprite.get());
    EXPECT_TRUE(steps().empty()) << "nothing is sent by the tap itself";

    // The marker cycles through its six frames, one every 200 ms (just over: the gate is "more than").
    std::vector<std::string> frames;
    // Far enough in the past that the first sample is due on the first pass.
    int frameAt = -1000;
    const int start = now();
    // Arrival alone does not end the loop: the character must also stand and the marker must be
    // gone. The limit of 20000 ms keeps a stuck walk from looping forever; the checks below then
    // fail.
    while (now() - start < 20000 && (mp->m_nMapX != 28 || mp->m_nMapY != 22 || mp->nState() != enumCreature::STATE_STAND ||
                                     mp->clickMarkerShown())) {
        update(*mp);
        // On 10 ms ticks "more than 200" is met after 210 ms, the same beat as the marker's own
        // gate. Eight samples take 7 x 210 = 1470 ms and show the six frames plus the wrap back to
        // 1 and 2.
        if (mp->clickMarkerShown() && now() - frameAt > 200 && frames.size() < 8) {
            frames.push_back(markerFrame());
            frameAt = now();
        }
        advance(10);
    }
    EXPECT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames, (std::vector<std::string>{"mainclick_1_1", "mainclick_2_1", "mainclick_3_1", "mainclick_4_1",
                                                "mainclick_5_1", "mainclick_6_1", "mainclick_1_1", "mainclick_2_1"}));

    EXPECT_EQ(mp->m_nMapX, 28);
    EXPECT_EQ(mp->m_nMapY, 22);
    EXPECT_FALSE(mp->clickMarkerShown()) << "the marker goes on arrival";
    // Fatal on a mismatch, because front() and back() below need at least one entry.
    ASSERT_EQ(steps().size(), pathSteps);
    // The expected position, moved along with the requests; it begins at the start cell of the
    // walk.
    int x = 20, y = 20;
    for (size_t i = 0; i < steps().size(); ++i) {
        const Step& s = steps()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.btsetp, 1);
        // The larger of the two distances is used, so a diagonal step counts as one cell: from
        // (20, 20) to (21, 21) gives max(1, 1) = 1.
        EXPECT_EQ(std::max(std::abs(s.x - x), std::abs(s.y - y)), 1) << "one cell per request";
        // The direction is worked out from the cell of the previous request, so a request that
        // skipped or repeated a cell would show up here as well.
        const int d = starling::utils::BaseFunctions::CalcTitleDir(x, y, s.x, s.y);
        EXPECT_EQ(s.dir, d);
        x = s.x;
        y = s.y;
        EXPECT_EQ(s.z, 0);
        EXPECT_EQ(s.a, 0);
        EXPECT_TRUE(s.movetype == 0 || s.movetype == 3);
        if (i > 0) {
            // The gap is measured between the sending times. It catches requests sent early in one
            // burst, which the cell checks alone would accept.
            EXPECT_GE(s.at - steps()[i - 1].at, mp->m_nWalkTime) << "only after the step before ended";
        }
    }
    // The path's point lies two cells ahead in line: a run; the last cell is walked.
    EXPECT_EQ(steps().front().movetype, 3);
    // At the last cell no point is left two cells ahead, so the run condition cannot hold.
    EXPECT_EQ(steps().back().movetype, 0);
}

// Checks walkto's choice from one fixed cell. Movetype 3 goes with STATE_RUN and 0 with
// STATE_WALK, and the request names the next cell in both cases, so a run is also sent one cell at
// a time.
TEST_F(Walking, WalkOrRunFromTenTen) {
    struct Case {
        int x, y;
        bool mouse;
        int movetype;  // -1: nothing is sent
        int ncurx, ncury;
    };
    // Two cells in line are enough to run on a path, but with the mouse held the same distance is
    // walked and three cells are needed. (12, 11) is two across and one down, not in line, so it
    // is walked; (12, 12) is a true diagonal and is run. The character's own cell sends nothing.
    const Case cases[] = {
        {12, 10, false, 3, 11, 10}, {12, 10, true, 0, 11, 10}, {12, 11, false, 0, 11, 11},
        {13, 10, false, 3, 11, 10}, {13, 10, true, 3, 11, 10}, {12, 12, false, 3, 11, 11},
        {11, 9, false, 0, 11, 9},   {10, 10, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.mouse ? " held" : ""));
        // The case before left the lock on and a step time running, and either would block this
        // one.
        standOn(10, 10);
        mp->walkto(c.x, c.y, c.mouse);
        if (c.movetype < 0) {
            EXPECT_TRUE(steps().empty());
            continue;
        }
        ASSERT_EQ(steps().size(), 1u);
        EXPECT_EQ(steps()[0].movetype, c.movetype);
        EXPECT_EQ(steps()[0].btsetp, 1);
        EXPECT_EQ(steps()[0].x, c.ncurx);
        EXPECT_EQ(steps()[0].y, c.ncury);
        EXPECT_EQ(mp->m_nNewMapX(), c.ncurx);
        // The lock stays on after the request, and walkto sends nothing more until it is released.
        EXPECT_TRUE(mp->m_boLock);
        EXPECT_EQ(mp->nState(), c.movetype == 3 ? enumCreature::STATE_RUN : enumCreature::STATE_WALK);
    }
}

// Covers three layers in turn: the states in which walkto does nothing, the step and spell delays,
// and the stage and reconnect gate of SetMotionState.
TEST_F(Walking, NoStepWhileLockedDeadPetrifiedOrWaiting) {
    standOn(10, 10);
    // Each condition is undone before the next is set, so each of the three calls is held back by
    // one cause alone. The target is five cells off in line, which would otherwise run.
    mp->m_boLock = true;
    mp->walkto(15, 10, false);
    mp->m_boLock = false;
    mp->m_boPetrifaction = true;
    mp->walkto(15, 10, false);
    mp->m_boPetrifaction = false;
    mp->SetMotionFrame(enumCreature::STATE_DIE);
    mp->walkto(15, 10, false);
    EXPECT_TRUE(steps().empty());
    standOn(10, 10);

    // The step time: m_nWalkTime, 1.3 times it while slowed; a wizard also waits 700 ms after a spell.
    mp->m_nWalkTime = 600;
    struct Case {
        bool freeze;
        int job;
        int sinceStep, sinceSpell;
        bool may;
    };
    // Pairs on both sides of each limit. Slowed, the step time is 600 x 1.3 = 780, so 779 ms is
    // refused and 780 accepted. Job 2 is held at 699 ms after a spell and let go at 700, while
    // jobs 1 and 3 pass with a spell cast just now.
    const Case cases[] = {{false, 1, 599, 0, false}, {false, 1, 600, 0, true},  {true, 1, 779, 5000, false},
                          {true, 1, 780, 5000, true}, {false, 2, 5000, 699, false}, {false, 2, 5000, 700, true},
                          {false, 3, 5000, 0, true}};
    for (const Case& c : cases) {
        mp->m_boFreeze = c.freeze;
        mp->m_nJob = c.job;
        // The start times are set back from the present clock, so the cases need no waiting and do
        // not affect one another.
        mp->m_nStartMoveTime = now() - c.sinceStep;
        mp->m_nStartMagicTime = now() - c.sinceSpell;
        EXPECT_EQ(mp->CheckWalk_RunDelayTime(), c.may) << c.freeze << " " << c.job << " " << c.sinceStep;
    }
    mp->m_nJob = 1;
    mp->m_boFreeze = false;
    // 100 ms is well inside the step time of 600, so the walk has to wait. The call returns true
    // all the same; the empty list shows that nothing was sent.
    mp->m_nStartMoveTime = now() - 100;
    EXPECT_TRUE(mp->SetMotionState(enumCreature::STATE_WALK)) << "a walk that waits is no refusal";
    EXPECT_TRUE(steps().empty());

    // The gate: no stage, or a reconnect, refuses; a stop goes out without a stage.
    mp->m_nStartMoveTime = now() - 5000;
    // The step time has long passed here, which leaves the stage flag as the reason for the
    // refusal.
    MsgDefines::AvaterStageReadyEncoder::boisready = false;
    EXPECT_FALSE(mp->SetMotionState(enumCreature::STATE_WALK));
    // A stop is reported as a request with btsetp 0 on the character's own cell.
    EXPECT_TRUE(mp->SetMotionState(enumCreature::STATE_STAND));
    ASSERT_EQ(steps().size(), 1u);
    EXPECT_EQ(steps()[0].btsetp, 0);
    EXPECT_EQ(steps()[0].x, 10);
    MsgDefines::AvaterStageReadyEncoder::boisready = true;
    Kelb_Main::isReconnect = true;
    EXPECT_FALSE(mp->SetMotionState(enumCreature::STATE_STAND));
    Kelb_Main::isReconnect = false;
    // Still the one stop from before: the refused call during the reconnect sent nothing.
    EXPECT_EQ(steps().size(), 1u);
    EXPECT_TRUE(mp->SetMotionState(enumCreature::STATE_HOLD));
    EXPECT_EQ(mp->m_nDir(), 4);
    EXPECT_FALSE(mp->m_boLock) << "the hold motion releases the lock it took";
}

TEST_F(Walking, ABlockedFrontCellTurnsInTheOrderOfTheDetour) {
    // From (10, 10) towards (10, 5), direction 0; the front cell (10, 9) holds a monster. The
    // detour tries 1 (11, 9), 7 (9, 9), 2 (11, 10), 6 (9, 10) and takes the first free one.
    const std::vector<std::pair<int, int>> blockers{{10, 9}, {11, 9}, {9, 9}, {11, 10}, {9, 10}};
    // Indexed by the number of blockers less one. With two blockers, (10, 9) and (11, 9),
    // direction 1 is taken as well, so the entry is 7; with five, nothing is left.
    const int expected[] = {1, 7, 2, 6, -1};
    for (size_t n = 1; n <= blockers.size(); ++n) {
        SCOPED_TRACE(n);
        // Starts each round from an empty map, so exactly the first n blockers stand there.
        reset();
        for (size_t i = 0; i < n; ++i)
            monster(static_cast<uint32_t>(5000 + i), static_cast<uint16_t>(blockers[i].first),
                    static_cast<uint16_t>(blockers[i].second));
        standOn(10, 10);
        mp->walkto(10, 5, false);
        const int want = expected[n - 1];
        if (want < 0) {
            EXPECT_TRUE(steps().empty()) << "all four blocked: no request";
            EXPECT_FALSE(mp->m_boLock);
            continue;
        }
        ASSERT_EQ(steps().size(), 1u);
        EXPECT_EQ(steps()[0].dir, want);
        // The target is five cells off in line, a run if the way were free.
        EXPECT_EQ(steps()[0].movetype, 0) << "a detour walks";
    }
    reset();
    standOn(10, 10);
    // The same rule from another direction: one up, then one down. The monster placed next stands
    // on (11, 10), the cell in direction 2, which leaves 0.
    EXPECT_EQ(mp->findrunpath(1, 1), 2);
    monster(5100, 11, 10);
    EXPECT_EQ(mp->findrunpath(1, 1), 0) << "from 1: 2, then 0";

    // A blocked cell of the map turns as well, and a dying creature blocks nothing.
    reset();
    standOn(4, 2);  // (4, 3) below is free, (3, 3) is the map's blocked cell
    mp->walkto(2, 4, false);  // direction 5: (3, 3) blocked, then 6 (3, 2)
    ASSERT_EQ(steps().size(), 1u);
    EXPECT_EQ(steps()[0].dir, 6);
    reset();
    auto dead = monster(6000, 10, 9);
    // The body still holds its cell in front of the character; its state is what takes it out of
    // the way.
    dead->SetMotionFrame(enumCreature::STATE_DIE);
    standOn(10, 10);
    mp->walkto(10, 5, false);
    ASSERT_EQ(steps().size(), 1u);
    EXPECT_EQ(steps()[0].dir, 0);
}

// Drives UpdateOperate by hand. The first half closes one gate at a time over the same path, the
// second half walks to a point where an NPC stands.
TEST_F(Walking, TheAutoPlayStepWaitsForItsGatesAndStepsBesideAnNpcOnTheLastPoint) {
    standOn(20, 20);
    ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 25, 20));
    struct Gate {
        const char* what;
        std::function<void()> set, unset;
    };
    // Each row closes its gate and opens it again, so the rows stay independent. Three of the
    // flags are static and would carry over into later tests if they were left set.
    const Gate gates[] = {
        {"reconnecting", [] { Kelb_Main::isReconnect = true; }, [] { Kelb_Main::isReconnect = false; }},
        {"locked", [&] { mp->m_boLock = true; }, [&] { mp->m_boLock = false; }},
        {"in the fight stance", [&] { mp->m_nWarModeTime = now() + 500; }, [&] { mp->m_nWarModeTime = 0; }},
        {"no stage", [] { MsgDefines::AvaterStageReadyEncoder::boisready = false; },
         [] { MsgDefines::AvaterStageReadyEncoder::boisready = true; }},
        {"changing map", [] { gamemap::boIsChangeMap = true; }, [] { gamemap::boIsChangeMap = false; }},
        {"walking", [&] { mp->SetMotionFrame(enumCreature::STATE_WALK); },
         [&] { mp->SetMotionFrame(enumCreature::STATE_STAND); }},
    };
    for (const Gate& g : gates) {
        g.set();
        mp->UpdateOperate();
        g.unset();
        EXPECT_TRUE(steps().empty()) << g.what;
        // A closed gate must not use up a path point either, or the walk would start one cell too
        // far on.
        EXPECT_FALSE(mp->m_pNextPt) << g.what;
    }
    advance(1000);  // the step time of the walking motion above
    mp->UpdateOperate();
    ASSERT_EQ(steps().size(), 1u) << "with the gates open the path is walked";

    // An NPC on the path's last point: the character heads for the cell below and right of it
    // and drops the point.
    reset();
    devserver::CreatureAppear npc;
    npc.form = devserver::CreatureAppear::Form::Full;
    npc.type = 2;
    npc.id = 7000;
    npc.x = 22;
    npc.y = 20;
    npc.name = "guard";
    ASSERT_TRUE(appear(npc));
    standOn(20, 20);
    ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 22, 20));
    mp->UpdateOperate();
    EXPECT_FALSE(mp->m_pNextPt);
    // The NPC stands on (22, 20), so the target is (22 + 1, 20 + 1) = (23, 21).
    ASSERT_TRUE(mp->walkTarget());
    EXPECT_EQ(*mp->walkTarget(), starling::geom::Point(23, 21));
    EXPECT_EQ(steps().size(), 1u);
}

TEST_F(Walking, TheServersAnswersAreCountedAndARefusalPutsTheCharacterBack) {
    standOn(20, 20);
    mp->walkto(21, 20, false);
    ASSERT_EQ(mp->m_nNewMapX(), 21);
    send(devserver::makeStep(1000, 21, 20, 2));
    EXPECT_EQ(mp->m_nStepsAccepted, 1);
    EXPECT_EQ(mp->m_nNewMapX(), 21);
    EXPECT_TRUE(mp->m_boLock) << "an accepted step goes on";
    // The same message with a closing 1 is the refusal. It names the cell to return to, and both
    // the current and the new cell go back to it; the lock is released so that the character can
    // step again.
    send(devserver::makeStep(1000, 20, 20, 2, 0, 1));
    EXPECT_EQ(mp->m_nStepsRefused, 1);
    EXPECT_EQ(mp->m_nMapX, 20);
    EXPECT_EQ(mp->m_nNewMapX(), 20);
    EXPECT_FALSE(mp->m_boLock);
}

TEST_F(Walking, ATapWithATargetApproachesItOrFacesItInRange) {
    struct Case {
        const char* what;
        int job;
        uint16_t x, y;
        bool dying;
        int stepDir;  // -1: no step
        int facing;   // the direction faced without a step, -1: not checked
    };
    // Being in range depends on the job: job 1 attacks from the next cell, job 2 still stands at
    // five cells and approaches at seven. A dying target causes neither a step nor a path.
    const Case cases[] = {
        {"a warrior beside it", 1, 21, 21, false, -1, 3},
        {"a warrior away from it", 1, 25, 20, false, 2, -1},
        {"a wizard five cells off", 2, 20, 15, false, -1, 0},
        {"a wizard seven cells off", 2, 20, 13, false, 0, -1},
        {"a dying target", 1, 25, 20, true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        auto m = monster(5200, c.x, c.y);
        if (c.dying) m->SetMotionFrame(enumCreature::STATE_DIE);
        standOn(20, 20);
        mp->m_nJob = c.job;
        // A facing that no case expects, so the check at the end sees a real turn and not a
        // leftover.
        mp->set_m_nDir(4);
        mp->ClickSTART(22, 22);
        mp->set_m_pHitTarget(m);
        mp->onTouch(600, 300, true);
        EXPECT_FALSE(mp->clickMarkerShown());
        EXPECT_FALSE(gm->m_APathList()) << "no path search with a target";
        if (c.stepDir < 0) {
            EXPECT_TRUE(steps().empty());
        } else {
            ASSERT_EQ(steps().size(), 1u);
            EXPECT_EQ(steps()[0].dir, c.stepDir);
        }
        if (c.facing >= 0) {
            EXPECT_EQ(mp->m_nDir(), c.facing);
        }
    }
}

TEST_F(Walking, ATapOnABlockedCellShowsNoMarker) {
    standOn(6, 6);
    // The character has been moved by hand, so the map is updated before a stage point is looked
    // up on it.
    gm->UpdateMap(0);
    const auto p = stagePointOf(3, 3);  // the map's blocked cell
    mp->onTouch(static_cast<int>(p.x), static_cast<int>(p.y), true);
    EXPECT_FALSE(mp->clickMarkerShown());
    EXPECT_TRUE(steps().empty());
}

}  // namespace
