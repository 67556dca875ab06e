// The own character's motion gate on the fake clock: the step, hit and spell requests it lets
// out (0x021E, 0x0232) and the lock, the action delays, the warrior's hit-skill choice with
// monsters on the map, the range tests, the ear gains and the area counts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "StructDefines/stBuffInfo.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "support/creatures/CreatureFixture.h"
#include "support/creatures/MagicTable.h"
#include "ui/character/characterDialog.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using creatures::BaseCreature;
using creatures::enumCreature;
using E = enumCreature;

// One request the client let out.
struct Out {
    // The recorder keeps just two commands, 0x021E for steps and stops and 0x0232 for hits and
    // spells. Fields that a command does not fill stay 0.
    int id = 0;
    int field = 0;     // 0x021E: btsetp; 0x0232: nMagicId
    int hitMagic = 0;  // 0x0232: nHitMagicId
    int target = 0;    // 0x0232: dwTargetId
};

// Fixture that replaces the client's send function with a recorder, so a test can tell a motion
// that was accepted from one that also sent a request. A test calls ready() for a known standing
// character, triggers actions, then reads out(). release() stands in for the end of a motion
// between two actions.
class Fighting : public creaturetest::CreatureFixture {
public:
    void SetUp() override {
        CreatureFixture::SetUp();
        // With this flag off a hit is swallowed without a request, as the "without a stage" rows
        // of TheGate show, so it has to be on for the other tests.
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        // The lambda takes a copy of the shared pointer, not `this`. m_cSendFun is static and can
        // outlive the fixture object, and the copy keeps the list alive for as long as the
        // function is installed.
        auto out = out_;
        network::Struct::m_cSendFun = [out](network::Struct& m) {
            // Only id and field are given here, so hitMagic and target of a step entry keep their
            // default 0.
            if (m.cmd() == 0x021E) out->push_back({m.cmd(), m.GetInt("btsetp")});
            if (m.cmd() == 0x0232)
                out->push_back({m.cmd(), m.GetInt("nMagicId"), m.GetInt("nHitMagicId"), m.GetInt("dwTargetId")});
            return false;
        };
        // The table has a row for each skill that the tests hit with, prepare or cast through
        // SetMotionState. A new test that uses another skill there should add its id.
        creaturetest::useMagicTable(R"(<magicinfo><magicStart>
            <id_1000 frame="4"/><id_1001 frame="4"/><id_1003 frame="4"/><id_1004 frame="4"/>
            <id_1005 frame="4"/><id_1002 frame="4"/><id_2001 frame="4"/></magicStart></magicinfo>)");
        // The step delays in TheGate follow from this value: a normal step may go again after 600
        // ms, a slowed one after 780 ms, which is 600 × 1.3.
        mp->m_nWalkTime = 600;
    }
    // The character standing and unlocked on (20, 20), every delay long passed, no buffs.
    void ready(int job) {
        // Table tests call ready() once per row, so it must undo whatever the row before left
        // behind: lock, slowing, buffs, facing and the ban on running that a hit or a death sets.
        reset();
        mp->m_nJob = job;
        mp->m_boLock = false;
        mp->m_boFreeze = false;
        mp->m_boCanRun = true;
        mp->set_m_nDir(0);
        mp->m_BuffMap->clear();
        // 5000 ms is far beyond the longest delay tested here, 950 ms, so the first action after
        // ready() is never held back by time.
        mp->m_nStartMoveTime = mp->m_nStartHitTime = mp->m_nStartMagicTime = now() - 5000;
        out_->clear();
    }
    // The end of a motion as the creature code ends it: back to standing, unlocked.
    void release() {
        // The start times of the last step, hit and spell are left alone, so the delay keeps
        // counting from the earlier action. Only the state, the lock and the recorded requests are
        // cleared.
        mp->SetMotionFrame(E::STATE_STAND);
        mp->m_boLock = false;
        out_->clear();
    }
    // The warrior's prepared hit skills, as the buff messages leave them.
    void prepare(std::initializer_list<int> skills) {
        // Adds to the skills already prepared instead of replacing them; ready() is what empties
        // the map. The key is the buff id itself, wrapped as an rt::Value.
        for (const int id : skills) {
            auto b = std::make_shared<StructDefines::stBuffInfo>();
            b->nBuffID = id;
            mp->m_BuffMap->put(rt::Value(id), rt::Value(b));
        }
    }
    // A reference to the live list, not a snapshot: it grows with each recorded request and is
    // emptied by ready() and release().
    const std::vector<Out>& out() const { return *out_; }
    // A monster (type 3) or an NPC (type 2) brought into sight on cell (x, y).
    std::shared_ptr<BaseCreature> creature(uint32_t id, int x, int y, int type) {
        devserver::CreatureAppear a;
        // A monster arrives in its own message form, anything else in the full form, so the type
        // passed in decides both the form and the type field.
        a.form = type == E::TYPE_MONSTER ? devserver::CreatureAppear::Form::Monster
                                         : devserver::CreatureAppear::Form::Full;
        a.type = static_cast<uint8_t>(type);
        a.id = id;
        a.x = static_cast<uint16_t>(x);
        a.y = static_cast<uint16_t>(y);
        a.name = "c" + std::to_string(id);
        a.typeId = 1;
        return appear(a);
    }

private:
    // Shared with the send function that SetUp installs, which is why it is a shared pointer and
    // not a plain vector.
    std::shared_ptr<std::vector<Out>> out_ = std::make_shared<std::vector<Out>>();
};

// Runs two actions a chosen time apart and checks what the second one returned, sent and left
// behind. The order within a row matters: ready, the first action, its release, the row's own
// preparation, the gap, then the second action.
TEST_F(Fighting, TheGate) {
    std::shared_ptr<BaseCreature> m;
    using Act = std::function<bool(Fighting&)>;
    // The target m is captured by reference, because these actions are built once, before the loop
    // puts a fresh monster into m for each row.
    const Act hit = [&](Fighting& f) { return f.mp->SetMotionState(E::STATE_FIGHT, 1000, m); };
    const Act spell = [&](Fighting& f) { return f.mp->SetMotionState(E::STATE_MAGIC, 2001, m); };
    // The id is captured by value since the parameter is gone by the time the action runs; m stays
    // a reference for the same reason as in hit and spell.
    auto cast = [&](int id) -> Act { return [&, id](Fighting& f) { return f.mp->SetMotionState(E::STATE_MAGIC, id, m); }; };
    auto motion = [](int state) -> Act { return [state](Fighting& f) { return f.mp->SetMotionState(state); }; };
    const Act walk = motion(E::STATE_WALK);
    struct Row {
        const char* what;
        int job;
        std::function<void(Fighting&)> before;  // runs after `first` and its release
        // May be nullptr, which makes an empty function; the loop then skips both the first action
        // and the release.
        Act first;                              // an earlier action, then its motion ends
        int gap;                                // ms from the first action to the second
        Act second;
        // The return value does not tell whether something was sent. A hit 949 ms after a hit
        // returns true and sends nothing, while a spell 1 ms too early returns false.
        bool result;
        std::vector<int> sent;  // ids of the requests the second action sent
        int field;              // btsetp or nMagicId of the first of them, -1 unchecked
        bool locked;
        int state;  // -1 unchecked
    };
    const auto none = [](Fighting&) {};
    // Four delays are pinned on both sides of their edge: 949 and 950 ms between hits, 799 and 800
    // between spells, 699 and 700 from a wizard's spell to a step, 779 and 780 between slowed
    // steps. The edge value itself is already allowed. Job 1 is the warrior, 2 the wizard; the
    // warrior may step 100 ms after a spell.
    const Row rows[] = {
        {"a hit 949 ms after a hit", 1, none, hit, 949, hit, true, {}, -1, false, E::STATE_STAND},
        {"a hit 950 ms after a hit", 1, none, hit, 950, hit, true, {0x0232}, 1000, true, E::STATE_FIGHT},
        {"a spell 799 ms after a spell", 2, none, spell, 799, spell, false, {}, -1, false, E::STATE_STAND},
        {"a spell 800 ms after a spell", 2, none, spell, 800, spell, true, {0x0232}, 2001, true, E::STATE_MAGIC},
        {"a wizard's step 699 ms after a spell", 2, none, spell, 699, walk, true, {}, -1, false, E::STATE_STAND},
        {"a wizard's step 700 ms after a spell", 2, none, spell, 700, walk, true, {0x021E}, 1, true, E::STATE_WALK},
        {"a warrior's step 100 ms after a spell", 1, none, spell, 100, walk, true, {0x021E}, 1, true, E::STATE_WALK},
        {"a slowed step at 779 ms", 1, [](Fighting& f) { f.mp->m_boFreeze = true; }, walk, 779, walk, true, {}, -1,
         false, E::STATE_STAND},
        {"a slowed step at 780 ms", 1, [](Fighting& f) { f.mp->m_boFreeze = true; }, walk, 780, walk, true,
         {0x021E}, 1, true, E::STATE_WALK},
        {"a step at 600 ms", 1, none, walk, 600, walk, true, {0x021E}, 1, true, E::STATE_WALK},
        {"stand while locked", 1, [](Fighting& f) { f.mp->m_boLock = true; }, nullptr, 0, motion(E::STATE_STAND),
         false, {}, -1, true, -1},
        {"a hit while locked", 1, [](Fighting& f) { f.mp->m_boLock = true; }, nullptr, 0, hit, false, {}, -1, true, -1},
        {"a locked warrior's 1002", 1, [](Fighting& f) { f.mp->m_boLock = true; }, nullptr, 0, cast(1002), true,
         {0x0232}, 1002, true, E::STATE_MAGIC},
        {"a locked wizard's 1002", 2, [](Fighting& f) { f.mp->m_boLock = true; }, nullptr, 0, cast(1002), false, {},
         -1, true, -1},
        {"1004 prepares the next hit", 1, none, nullptr, 0, cast(1004), true, {0x0232}, 1004, false, E::STATE_STAND},
        {"1005 prepares the next hit", 1, none, nullptr, 0, cast(1005), true, {0x0232}, 1005, false, E::STATE_STAND},
        // The hold motion takes the lock, and entering it releases it again.
        {"hold", 1, none, nullptr, 0, motion(E::STATE_HOLD), true, {}, -1, false, E::STATE_HOLD},
        {"beaten", 1, none, nullptr, 0, motion(E::STATE_BEATEN), true, {}, -1, false, E::STATE_BEATEN},
        {"die", 1, none, nullptr, 0, motion(E::STATE_DIE), true, {}, -1, true, E::STATE_DIE},
        {"crit, rush and back do nothing", 1, none, nullptr, 0,
         [](Fighting& f) {
             // Chained with && so that one refused motion makes the whole action false and fails
             // the row, although three calls are made.
             return f.mp->SetMotionState(E::STATE_crit) && f.mp->SetMotionState(E::STATE_RUSH) &&
                    f.mp->SetMotionState(E::STATE_BACK);
         },
         true, {}, -1, false, E::STATE_STAND},
        {"a hit without a stage", 1, [](Fighting&) { MsgDefines::AvaterStageReadyEncoder::boisready = false; },
         nullptr, 0, hit, false, {}, -1, false, E::STATE_STAND},
        {"a stop without a stage", 1, [](Fighting&) { MsgDefines::AvaterStageReadyEncoder::boisready = false; },
         nullptr, 0, motion(E::STATE_STAND), true, {0x021E}, 0, false, E::STATE_STAND},
        {"a spell while reconnecting", 2, [](Fighting&) { Kelb_Main::isReconnect = true; }, nullptr, 0, spell, false,
         {}, -1, false, E::STATE_STAND},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ready(r.job);
        // Made after ready(), so the monster stands beside the freshly placed character, one cell
        // to the right. Assigning m is what gives the captured references their target.
        m = monster(5000, 21, 20);
        if (r.first) {
            r.first(*this);
            // Without this check a first action that was held back would go unnoticed: the second
            // would then be measured against the old start times of ready() and pass whatever the
            // gap.
            ASSERT_FALSE(out().empty()) << "the first action went out";
            release();
        }
        // Runs after release(), which clears the lock; a row that sets m_boLock earlier would lose
        // it again.
        r.before(*this);
        advance(r.gap);
        EXPECT_EQ(r.second(*this), r.result);
        std::vector<int> ids;
        for (const Out& o : out()) ids.push_back(o.id);
        EXPECT_EQ(ids, r.sent);
        // The list may be empty when the row has already failed on its ids, so the size is checked
        // before the first entry is read.
        if (r.field >= 0 && !out().empty()) {
            EXPECT_EQ(out()[0].field, r.field);
        }
        EXPECT_EQ(mp->m_boLock, r.locked);
        if (r.state >= 0) {
            EXPECT_EQ(mp->nState(), r.state);
        }
        // Both flags are static and ready() does not touch them, so a row that changed one would
        // spoil the rows and tests after it. The ASSERT above leaves the loop before a row has
        // changed them.
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        Kelb_Main::isReconnect = false;
    }
    ready(1);
    EXPECT_TRUE(mp->SetMotionState(E::STATE_HOLD));
    // Directions count clockwise from 0 for up, so 2 is right, 4 down and 6 left. ready() left the
    // facing at 0, which shows that the motion itself turned the character.
    EXPECT_EQ(mp->m_nDir(), 4) << "hold faces down";
    ready(1);
    EXPECT_TRUE(mp->SetMotionState(E::STATE_DIE));
    EXPECT_FALSE(mp->m_boCanRun);
}

// Follows one prepared hit through its whole effect, then repeats it once too early and once in
// time to separate the auto-fight indicator from the sending of the request.
TEST_F(Fighting, AHitFacesItsTargetLoadsItsEffectAndShowsTheAutoFight) {
    const auto& hud = ui::control::getme();
    ready(1);
    // From (20, 20) the cell (19, 21) is one left and one down, which is direction 5. The facing
    // is set to 0 below so that the turn can be seen.
    auto m = monster(5000, 19, 21);
    mp->set_m_boAutoAttack(true);
    prepare({1001});
    mp->set_m_nDir(0);
    // The skill argument is 0 here, so both the 1000 and the 1001 in the request come from the
    // character's own choice among its prepared skills.
    ASSERT_TRUE(mp->SetMotionState(E::STATE_FIGHT, 0, m));
    ASSERT_EQ(out().size(), 1u);
    EXPECT_EQ(out()[0].field, 1000) << "a prepared hit goes as the plain hit carrying its skill";
    EXPECT_EQ(out()[0].hitMagic, 1001);
    EXPECT_EQ(out()[0].target, 5000);
    EXPECT_EQ(mp->m_nDir(), 5) << "turned to the target down-left";
    EXPECT_EQ(mp->m_nEffectId, 1001);
    EXPECT_EQ(mp->m_nNowHitEffectID, 1000) << "reset after sending";
    EXPECT_EQ(mp->m_nNextHitEffectID, 0);
    EXPECT_FALSE(mp->m_boCanRun);
    EXPECT_TRUE(hud->getAutoAtt());

    // A hit that waits for its delay still starts the indicator; without auto-play it stays off.
    hud->StopautoRoad();
    // The clock has not moved since the first hit, so the next one falls within the 950 ms delay.
    // It still returns true, sends nothing and switches on the indicator that was just cleared.
    release();
    EXPECT_TRUE(mp->SetMotionState(E::STATE_FIGHT, 0, m));
    EXPECT_TRUE(out().empty());
    EXPECT_TRUE(hud->getAutoAtt());
    hud->StopautoRoad();
    mp->set_m_boAutoAttack(false);
    // No time has passed since the first hit, so this lands exactly on the edge where a hit goes
    // out again.
    advance(950);
    EXPECT_TRUE(mp->SetMotionState(E::STATE_FIGHT, 0, m));
    EXPECT_EQ(out().size(), 1u);
    EXPECT_FALSE(hud->getAutoAtt());
}

// Taps with a target already chosen and checks which action follows: plain hit, spell, approach or
// nothing. The skill bar, the job, the distance and the kind of target together decide it.
TEST_F(Fighting, ATapOnATargetInRangeHitsOrCasts) {
    struct Row {
        const char* what;
        int job;
        int skill;  // the skill bar's skill
        int dx, dy;
        int type;          // 3 monster, 2 NPC
        bool ownSummon;
        bool dying;
        int magic;         // nMagicId of the one 0x0232 sent, 0: none
        // State expected right after the tap, or -1 where the row does not check it.
        int state;
        bool gathering = false;
    };
    // The warrior beside the monster sends the plain hit 1000 even though 2001 is on the bar,
    // while wizard and taoist act from five or six cells away, diagonals included. Two cells off
    // the warrior walks, because a run would end on the target's own cell; the gathering point
    // three cells off leaves both cells ahead free, so he runs.
    const Row rows[] = {
        {"a warrior beside a monster", 1, 2001, 1, 1, 3, false, false, 1000, E::STATE_FIGHT},
        {"a wizard five cells off with the plain hit", 2, 1000, 0, -5, 3, false, false, 1000, E::STATE_FIGHT},
        {"a wizard five cells off with a spell", 2, 2001, 0, -5, 3, false, false, 2001, E::STATE_MAGIC},
        {"a taoist six cells off diagonally", 3, 2001, -6, 6, 3, false, false, 2001, E::STATE_MAGIC},
        {"a warrior two cells off walks", 1, 1000, 2, 0, 3, false, false, 0, E::STATE_WALK},
        {"an NPC beside", 1, 1000, 1, 0, 2, false, false, 0, -1},
        {"the own summon beside", 1, 1000, 1, 0, 3, true, false, 0, -1},
        {"a dying monster beside", 1, 1000, 1, 0, 3, false, true, 0, E::STATE_STAND},
        {"a gathering point beside", 1, 1000, 1, 0, 3, false, false, 0, E::STATE_STAND, true},
        {"a gathering point three cells off", 1, 1000, 3, 0, 3, false, false, 0, E::STATE_RUN, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ready(r.job);
        auto t = creature(5300, 20 + r.dx, 20 + r.dy, r.type);
        ASSERT_TRUE(t);
        // This field alone turns an ordinary monster into the character's own summon for the row;
        // everything else equals the monster that would be hit.
        if (r.ownSummon) t->m_nMasterTmpID = "1000";
        if (r.dying) t->SetMotionFrame(E::STATE_DIE);
        t->_iscollection = r.gathering;
        // The bar holds only learned skills.
        auto learned = std::make_shared<ui::skill::StructDef::stSkillLvl>();
        // The entry has to be in m_cMagicArr before setNowSkillID puts the skill on the bar. The
        // map is static, so entries of earlier rows stay in it and are replaced by key.
        learned->SetValue("skillid", r.skill);
        learned->getbase();
        ui::character::characterDialog::m_cMagicArr->put(rt::Value(r.skill), rt::Value(learned));
        ui::control::setNowSkillID(r.skill);
        mp->set_m_pHitTarget(t);
        // None of the rows has its target on (22, 22), so a hit or spell that follows comes from
        // the hit target set above and not from the tapped cell.
        mp->ClickSTART(22, 22);
        mp->onTouch(600, 300, true);
        EXPECT_FALSE(mp->clickMarkerShown());
        int magic = 0, fights = 0;
        for (const Out& o : out()) {
            // Steps are recorded in the same list under 0x021E and do not count as fights.
            // Counting, instead of just looking for one, makes a doubled request fail the row.
            if (o.id != 0x0232) continue;
            ++fights;
            magic = o.field;
            EXPECT_EQ(o.target, 5300);
        }
        EXPECT_EQ(fights, r.magic ? 1 : 0);
        EXPECT_EQ(magic, r.magic);
        if (r.state >= 0) {
            EXPECT_EQ(mp->nState(), r.state);
        }
    }
}

// Walks towards a cell four to the right and tells a run from a walk by the resulting state. The
// request looks the same for both, so it cannot serve as the distinction.
TEST_F(Fighting, ARunNeedsBothCellsAheadFree) {
    // From (10, 10) towards (14, 10), facing right: the first cell (11, 10), the second (12, 10).
    struct Row {
        const char* what;
        int x;       // 11 or 12: where the creature stands, 0 none
        int type;    // 3 monster, 2 NPC
        int state;
        bool target;
        bool safeFirst;  // (11, 10) lies in a safe zone
        // 2 is straight on to the right. 3 is down-right: the first cell was blocked and the
        // character stepped around it.
        int dir;
        // 3 expects a run and 0 a walk; the test uses the number just for that choice.
        int movetype;
    };
    // Two rules overlap here. A creature on either cell prevents the run unless it is dying or in
    // state 11. A safe first cell lets the character run past a monster, but not past an NPC and
    // not onto his own target.
    const Row rows[] = {
        {"nothing ahead", 0, 3, 0, false, false, 2, 3},
        {"the target on the second cell", 12, 3, 0, true, false, 2, 0},
        {"a monster on the second cell", 12, 3, 0, false, false, 2, 0},
        {"a dying monster on the second cell", 12, 3, E::STATE_DIE, false, false, 2, 3},
        {"a monster in state 11 on the second cell", 12, 3, E::STATE_DEAD, false, false, 2, 3},
        {"a monster on the second cell, the first safe", 12, 3, 0, false, true, 2, 3},
        {"the target there, the first safe", 12, 3, 0, true, true, 2, 0},
        {"an NPC on the second cell, the first safe", 12, 2, 0, false, true, 2, 0},
        {"a monster on a safe first cell", 11, 3, 0, false, true, 2, 3},
        {"an NPC on a safe first cell", 11, 2, 0, false, true, 3, 0},
        {"a monster on the first cell", 11, 3, 0, false, false, 3, 0},
        {"a monster in state 11 on the first cell", 11, 3, E::STATE_DEAD, false, false, 2, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ready(1);
        // Both the current and the predicted cell are moved; with only one of them changed the
        // walk would start from a position that does not agree with itself.
        mp->m_nMapX = mp->m_nMapY = 10;
        mp->set_m_nNewMapX(10);
        mp->set_m_nNewMapY(10);
        auto* first = gm->getmapcellinfo(11, 10);
        ASSERT_TRUE(first);
        const int flag = first->chflag;
        // Bit 8 marks the cell as safe. The cell belongs to the map and outlives the row, so the
        // old flags are kept and put back.
        if (r.safeFirst) first->chflag |= 8;
        std::shared_ptr<BaseCreature> c;
        if (r.x) {
            c = creature(5400, r.x, 10, r.type);
            ASSERT_TRUE(c);
            // Written directly, so the creature is in the wanted state without playing a motion or
            // passing through other states.
            c->m_nState = r.state;
        }
        mp->set_m_pHitTarget(r.target ? c : nullptr);
        mp->walkto(14, 10, false);
        // Put back before the checks on the walk, since a failing ASSERT_EQ returns from the test
        // and would leave the cell marked.
        first->chflag = flag;
        ASSERT_EQ(out().size(), 1u);
        EXPECT_EQ(out()[0].field, 1) << "one cell predicted either way";
        EXPECT_EQ(mp->m_nDir(), r.dir);
        EXPECT_EQ(mp->nState(), r.movetype == 3 ? E::STATE_RUN : E::STATE_WALK);
    }
}

// Sets the safe-area indicator to a known value, takes one walk, and checks whether it changed.
// Only map 1000 gets an outline here; on maps 5 and 1001 the indicator must keep the value it had.
TEST_F(Fighting, ASafeAreaIsReportedWhileWalkingOnItsMaps) {
    const auto& hud = ui::control::getme();
    mydb_gamecfg::mydb_blockpoint_map = std::make_shared<starling::utils::HashMap>();
    auto square = std::make_shared<rt::Array>();
    // The corners go round the square in order, from (10, 10) to (30, 30), as the outline of an
    // area. So (20, 20) is inside and (40, 20) outside.
    for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {30, 30}, {10, 30}}) {
        auto p = std::make_shared<rt::DynamicObject>();
        p->set("x", x);
        p->set("y", y);
        square->push(rt::Value(p));
    }
    mydb_gamecfg::mydb_blockpoint_map->put(1000, rt::Value(square));
    struct Row {
        int map;
        int x, y;
        bool before, after;
    };
    const Row rows[] = {
        {1000, 20, 20, false, true}, {1000, 40, 20, true, false}, {5, 20, 20, false, false}, {1001, 20, 20, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.map) + " " + std::to_string(r.x));
        ready(1);
        gm->m_nMapID = r.map;
        mp->m_nMapX = r.x;
        mp->m_nMapY = r.y;
        hud->showinSafe(r.before);
        // Three cells to the right never crosses the border: 20 to 23 stays inside and 40 to 43
        // outside, so it does not matter which cell of the walk is tested.
        mp->walkto(r.x + 3, r.y, false);
        EXPECT_EQ(hud->cur_safestage, r.after);
    }
}

// Prepares a set of skills, places monsters and reads from the request which skill the next hit
// carries. The plain hit 1000 is always the main id; only nHitMagicId varies.
TEST_F(Fighting, TheWarriorsHitSkillChoice) {
    struct Row {
        const char* what;
        std::vector<int> prepared;
        bool halfmoonSetting;
        int facing;
        std::vector<std::pair<int, int>> monsters;  // offsets from the character, the first is the target
        int hitMagic;                               // nHitMagicId sent (0 for the plain hit)
    };
    const Row rows[] = {
        {"nothing prepared", {}, false, 2, {{1, 0}}, 0},
        {"1001", {1001}, false, 2, {{1, 0}}, 1001},
        {"1005 over 1001", {1001, 1005}, false, 2, {{1, 0}}, 1005},
        {"1003 alone", {1003}, false, 2, {{1, 0}}, 1003},
        {"half-moon: two in front", {1001, 1003}, true, 2, {{1, 0}, {1, 1}}, 1003},
        {"half-moon: one in front", {1001, 1003}, true, 2, {{1, 0}, {-1, 0}}, 1001},
        {"half-moon off", {1001, 1003}, false, 2, {{1, 0}, {1, 1}}, 1001},
        {"1004 over 1001 beside", {1001, 1004}, false, 2, {{1, 0}}, 1004},
        {"1001 two cells along a line", {1001, 1004}, false, 2, {{2, 0}}, 1001},
        {"1001 two cells diagonally", {1001, 1004}, false, 2, {{-2, 2}}, 1001},
        {"two cells off the lines", {1001, 1004}, false, 2, {{2, 1}}, 1004},
        {"1005 over the line", {1001, 1004, 1005}, false, 2, {{2, 0}}, 1005},
    };
    const auto& settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ready(1);
        std::shared_ptr<BaseCreature> target;
        uint32_t id = 6000;
        for (const auto& [dx, dy] : r.monsters) {
            auto c = monster(id++, static_cast<uint16_t>(20 + dx), static_cast<uint16_t>(20 + dy));
            // The first monster of the row becomes the target; the others are there to be counted.
            if (!target) target = c;
        }
        for (const int s : r.prepared) prepare({s});
        // Set in each row, on or off, because the settings object is shared and ready() does not
        // touch it.
        settings->setBoAutoHalfmoon(r.halfmoonSetting);
        mp->set_m_nDir(r.facing);
        mp->set_m_pHitTarget(target);
        ASSERT_TRUE(mp->SetMotionState(E::STATE_FIGHT, 0, target));
        ASSERT_EQ(out().size(), 1u);
        EXPECT_EQ(out()[0].field, 1000);
        EXPECT_EQ(out()[0].hitMagic, r.hitMagic);
    }
}

TEST_F(Fighting, RangeTestsAndEarGains) {
    ready(1);
    struct Row {
        int dx, dy;
        bool ring1, ring2, magic6;
    };
    // TargetIsInRange wants the exact ring: the larger of |dx| and |dy| must equal n, so (2, -1)
    // is in ring 2 and not in ring 1. MagicTargetIsInRange takes everything up to n, the own cell
    // included: (6, 6) passes and (7, 6) does not.
    const Row rows[] = {
        {0, 0, false, false, true}, {1, 0, true, false, true},   {-1, 1, true, false, true},
        {2, 0, false, true, true},  {2, -1, false, true, true},  {6, 6, false, false, true},
        {-6, 6, false, false, true}, {7, 6, false, false, false}, {0, -7, false, false, false},
    };
    // Its real cell does not matter; the loop moves just the predicted one.
    auto t = monster(7000, 0, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dx) + "," + std::to_string(r.dy));
        t->set_m_nNewMapX(20 + r.dx);
        t->set_m_nNewMapY(20 + r.dy);
        EXPECT_EQ(mp->TargetIsInRange(t, 1), r.ring1);
        EXPECT_EQ(mp->TargetIsInRange(t, 2), r.ring2);
        EXPECT_EQ(mp->MagicTargetIsInRange(t, 6), r.magic6);
    }
    EXPECT_FALSE(mp->TargetIsInRange(nullptr, 1));
    EXPECT_FALSE(mp->MagicTargetIsInRange(mp, 6)) << "never the character itself";
    // The ranges read the predicted cells.
    t->set_m_nNewMapX(21);
    t->set_m_nNewMapY(20);
    // The character's predicted cell is now 23 while the target's is 21, a distance of 2. Measured
    // from the real cell 20 it would be 1, and the two checks below would come out the other way
    // round.
    mp->set_m_nNewMapX(23);
    EXPECT_FALSE(mp->TargetIsInRange(t, 1));
    EXPECT_TRUE(mp->TargetIsInRange(t, 2));

    // Ears one cell left and right of the character, heard up to ten cells away.
    const int x = static_cast<int>(mp->m_nDrawX), y = static_cast<int>(mp->m_nDrawY);
    // Result x is the left ear and y the right. A cell is 56 pixels wide and each cell of distance
    // costs a tenth: at the character both ears are one cell away, giving 0.9. On the left ear, x
    // - 56, it is 1.0 left and 0.8 right, and 280 pixels beyond the right ear are five cells, so
    // 0.5.
    const auto at = [&](int px, int py) { return mp->getdistance(px, py); };
    EXPECT_DOUBLE_EQ(at(x, y).x, 0.9);
    EXPECT_DOUBLE_EQ(at(x, y).y, 0.9);
    EXPECT_DOUBLE_EQ(at(x - 56, y).x, 1.0);
    EXPECT_DOUBLE_EQ(at(x - 56, y).y, 0.8);
    EXPECT_DOUBLE_EQ(at(x + 56 + 280, y).y, 0.5);
    EXPECT_DOUBLE_EQ(at(x - 5000, y).x, 0.0) << "clamped at 0";
    EXPECT_DOUBLE_EQ(at(x - 5000, y).y, 0.0);
}

TEST_F(Fighting, TheFrontCellOfADirection) {
    ready(1);
    // Three cells to the right of (20, 20). Valid directions are 0 to 7; 8 and -1 give no cell at
    // all instead of a wrapped direction.
    EXPECT_EQ(mp->GetFrontTitle(2, 3), starling::geom::Point(23, 20));
    EXPECT_EQ(mp->GetFrontTitle(7, 1), starling::geom::Point(19, 19));
    EXPECT_EQ(mp->GetFrontTitle(8, 1), std::nullopt);
    EXPECT_EQ(mp->GetFrontTitle(-1, 1), std::nullopt);
    EXPECT_EQ(mp->GetFireTitle(8), std::nullopt);
    // A character facing a bad direction (from the server) walks nowhere and sends no skill cell.
    mp->set_m_nDir(9);
    mp->sendfight(3005, nullptr, true);
    EXPECT_TRUE(out().empty());
}

// Places monsters by offset from (20, 20) and compares five ways of counting them. The rows also
// fix who counts: dying creatures do not, state 11 does, and gathering points count around the
// character but not among the others.
TEST_F(Fighting, TheAreaCounts) {
    struct Mon {
        int dx, dy;
        int state = E::STATE_STAND;
        bool gathering = false;
        int type = 3;
    };
    enum Count { Around, Other, Halfmoon, Line, NpcNear };
    struct Row {
        const char* what;
        Count count;
        int facing;
        int range;
        std::vector<Mon> mons;
        int want;
    };
    // Half-moon takes cells exactly n away in the five directions centred on the facing. Facing
    // right with n 2, (2, 1) is on no direction and (-2, 0) is behind, which leaves 5 of 7. The
    // line count limits only the facing side: facing left with range 2, (-2, 0) counts and (-3, 0)
    // does not, yet (10, 0) behind does.
    const Row rows[] = {
        {"half-moon facing up, n 1", Halfmoon, 0, 1, {{0, -1}, {1, -1}, {-1, 0}, {0, 1}, {0, -2}}, 3},
        {"half-moon facing right, n 2", Halfmoon, 2, 2, {{2, 1}, {2, 2}, {2, 0}, {2, -2}, {0, 2}, {0, -2}, {-2, 0}}, 5},
        {"half-moon facing down-left, n 1", Halfmoon, 5, 1, {{-1, 1}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}}, 5},
        {"half-moon: nearer than n", Halfmoon, 0, 2, {{0, -1}, {1, -1}}, 0},
        {"half-moon: a bad facing", Halfmoon, 8, 1, {{0, -1}}, 0},
        {"around: dying out, state 11 in",
         Around,
         0,
         1,
         {{1, 0, E::STATE_DIE}, {0, 1, E::STATE_DEAD}, {-1, -1}, {2, 0}},
         2},
        {"around: an NPC out", Around, 0, 1, {{1, 0, 0, false, 2}, {0, 1}}, 1},
        {"around: a gathering point in", Around, 0, 1, {{1, 0, 0, true}, {0, 1}}, 2},
        {"others: a gathering point out", Other, 0, 1, {{1, 0}, {0, 1}, {1, 1, 0, true}, {0, 2}}, 2},
        {"line facing left: ten cells behind counts", Line, 6, 2, {{10, 0}, {-2, 0}, {-3, 0}, {0, 1}}, 2},
        {"line facing up", Line, 0, 2, {{0, -2}, {0, -3}, {0, 5}, {1, -1}}, 2},
        {"line facing right: one-sided", Line, 2, 2, {{-9, 0}, {2, 0}, {3, 0}}, 2},
        {"line facing down-right", Line, 3, 1, {{1, 1}, {-5, -5}, {2, 0}, {0, 2}}, 2},
        {"line: dying out, state 11 in", Line, 2, 2, {{1, 0, E::STATE_DIE}, {2, 0, E::STATE_DEAD}}, 1},
        {"an NPC six cells away", NpcNear, 0, 5, {{6, 0, 0, false, 2}}, 0},
        {"an NPC five cells away", NpcNear, 0, 5, {{5, -5, 0, false, 2}}, 1},
        {"a monster on the cell", NpcNear, 0, 5, {{3, 0}}, 0},
        {"none", Around, 0, 1, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ready(1);
        uint32_t id = 8000;
        std::shared_ptr<BaseCreature> first;
        for (const Mon& m : r.mons) {
            auto c = creature(id++, 20 + m.dx, 20 + m.dy, m.type);
            ASSERT_TRUE(c);
            c->m_nState = m.state;
            c->_iscollection = m.gathering;
            if (!first) first = c;
        }
        mp->set_m_nDir(r.facing);
        // Stays -1 if a kind of count has no case in the switch, which no row expects.
        int got = -1;
        switch (r.count) {
        case Around: got = mp->GetAroundTargetsCount(r.range); break;
        case Other: got = mp->GetTargetsOtherCount(mp, r.range); break;
        case Halfmoon: got = mp->GetHalfmoonTargetsCount(r.range); break;
        case Line: got = mp->GethorizontalTargetsCount(r.range); break;
        case NpcNear:
            // Asks about the cell of the row's first creature and turns the yes or no into 1 or 0,
            // so that it fits the same column as the counts.
            got = first && mp->GetXYtoRate(first->m_nMapX, first->m_nMapY, r.range) ? 1 : 0;
            break;
        }
        EXPECT_EQ(got, r.want);
    }
    // Around another creature: it does not count itself.
    ready(1);
    // Both b and c touch a, at (1, 0) and (-1, -1) from it. The character is at least four cells
    // away from all three, hence the 0 around him.
    auto a = monster(9000, 25, 25), b = monster(9001, 26, 25), c = monster(9002, 24, 24);
    EXPECT_EQ(mp->GetTargetsOtherCount(a, 1), 2);
    EXPECT_EQ(mp->GetAroundTargetsCount(1), 0);
    // A missing centre raises the runtime's null-reference error here, unlike the range tests,
    // which answer false for a null target.
    try {
        mp->GetTargetsOtherCount(nullptr, 1);
        ADD_FAILURE() << "no error";
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(e.errorID(), rt::errid::NullReference);
    }
}

}  // namespace
