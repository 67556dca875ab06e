// The creature registry: pending creations by id, look-ups that build them, the frame budget and
// the game state, the indexes by name, NPC type id and cell, the near-by searches and Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "starling/core/Starling.h"
#include "starling/utils/HashMap.h"
#include "support/creatures/CreatureFixture.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using namespace creaturetest;
using devserver::CreatureAppear;
using network::StructBase;
using network::StructClass;

// Number of creation messages lying in the pool. The cases compare it before and after, because a
// message that is neither pending nor back in the pool has been lost.
size_t pooledCreations() {
    return StructBase::poolLength(StructClass::of<MsgDefines::AvatarMsgs::AvaterInSightCreationDecoder>());
}
// Empties the pools of the sight messages, so that what comes back can be counted.
void drainPools() {
    using namespace MsgDefines::AvatarMsgs;
    while (pooledCreations() > 0) StructBase::getMsg<AvaterInSightCreationDecoder>();
    // getMsg takes one message out of the pool and the result is dropped, so the length falls with
    // each round until the loop ends.
    while (StructBase::poolLength(StructClass::of<AvaterInSightDecreationDecoder>()) > 0)
        StructBase::getMsg<AvaterInSightDecreationDecoder>();
}
size_t pooledRemovals() {
    return StructBase::poolLength(StructClass::of<MsgDefines::AvatarMsgs::AvaterInSightDecreationDecoder>());
}

// Describes a creature in the Full form. Passed through makeAppear and send it only becomes a
// pending creation; the fixture's appear() is used where the built creature is wanted at once.
CreatureAppear full(uint32_t id, uint16_t x, uint16_t y, std::string name, uint8_t type = 3, int32_t typeId = 1) {
    CreatureAppear a;
    a.form = CreatureAppear::Form::Full;
    a.id = id;
    a.x = x;
    a.y = y;
    a.name = std::move(name);
    a.type = type;
    a.typeId = typeId;
    return a;
}

class Registry : public CreatureFixture {};

// One named case. run gets the fixture as an argument because the table's lambdas capture nothing.
struct RegistryCase {
    const char* name;
    std::function<void(Registry&)> run;
};

TEST_F(Registry, EdgeCases) {
    const RegistryCase cases[] = {
        {"two creations for one id: the newer stays pending, the older goes back to the pool",
         [](Registry& t) {
             drainPools();
             const size_t pooled = pooledCreations();
             t.send(devserver::makeAppear(full(5, 21, 21, "first")));
             t.send(devserver::makeAppear(full(5, 22, 22, "second")));
             EXPECT_EQ(CreatureManager::pendingCount(), 1u);
             // The first message is released as soon as the second replaces it, giving one more in
             // the pool. The second follows only when Get has built the creature from it, giving
             // two.
             EXPECT_EQ(pooledCreations(), pooled + 1);
             auto c = CreatureManager::Get("5");
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->m_szName(), "second");
             EXPECT_EQ(CreatureManager::pendingCount(), 0u);
             EXPECT_EQ(pooledCreations(), pooled + 2) << "the built message went back too";
         }},
        {"Get and GetNpcByID build a pending creation at once",
         [](Registry& t) {
             // The creature id is 6 and the NPC type id 77. GetNpcByID has to find the type id
             // inside a message that is still pending, and must build only that one: boar 7 stays
             // pending.
             t.send(devserver::makeAppear(full(6, 21, 21, "guard", enumCreature::TYPE_NPC, 77)));
             t.send(devserver::makeAppear(full(7, 22, 21, "boar")));
             auto npc = CreatureManager::GetNpcByID(77);
             ASSERT_NE(npc, nullptr);
             EXPECT_NE(std::dynamic_pointer_cast<creatures::NPC>(npc), nullptr);
             EXPECT_EQ(CreatureManager::pendingCount(), 1u);
             EXPECT_EQ(CreatureManager::GetNpcByID(77), npc) << "now registered";
             EXPECT_EQ(CreatureManager::GetNpcByID(78), nullptr);
             EXPECT_EQ(CreatureManager::Get("8"), nullptr);
             EXPECT_NE(CreatureManager::Get("7"), nullptr);
         }},
        {"a removal of a pending id builds nothing and returns both messages",
         [](Registry& t) {
             drainPools();
             const size_t creations = pooledCreations(), removals = pooledRemovals();
             t.send(devserver::makeAppear(full(9, 21, 21, "ghost")));
             // The removal meets a creation that was never built. Both messages have done their
             // work at that point, so each pool grows by one, and a later Get must not bring the
             // creature back.
             t.send(devserver::makeLeave(9));
             EXPECT_EQ(CreatureManager::pendingCount(), 0u);
             EXPECT_EQ(CreatureManager::Get("9"), nullptr);
             EXPECT_EQ(pooledCreations(), creations + 1);
             EXPECT_EQ(pooledRemovals(), removals + 1);
         }},
        {"nothing is built outside PROG_GAME, or without the game root",
         [](Registry& t) {
             t.send(devserver::makeAppear(full(10, 21, 21, "a")));
             Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADMAP;
             for (int i = 0; i < 5; ++i) CreatureManager::Process();
             EXPECT_EQ(CreatureManager::pendingCount(), 1u);
             Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
             // The frame is made to start now, so that the time budget cannot be what holds the
             // creation back; only the game state differs from the five calls before.
             t.stage->starling().nThisFrameTimeBeginAt = rt::getTimer();
             CreatureManager::Process();
             EXPECT_EQ(CreatureManager::pendingCount(), 0u);
             // Get would build a pending creation by itself and so prove nothing about Process,
             // which is why the registry is asked through registered.
             EXPECT_NE(CreatureManager::registered("10"), nullptr);
         }},
        {"a frame already over its budget builds nothing",
         [](Registry& t) {
             t.send(devserver::makeAppear(full(11, 21, 21, "a")));
             auto& s = t.stage->starling();
             // Elapsed time is now one millisecond more than the average frame time. The second
             // attempt uses exactly the average, which fixes the limit as inclusive.
             s.nThisFrameTimeBeginAt = rt::getTimer() - s.averageFrameTime() - 1;
             CreatureManager::Process();
             EXPECT_EQ(CreatureManager::pendingCount(), 1u);
             s.nThisFrameTimeBeginAt = rt::getTimer() - s.averageFrameTime();
             CreatureManager::Process();
             EXPECT_EQ(CreatureManager::pendingCount(), 0u) << "exactly at the budget still builds";
         }},
        {"cell (0, 0) is never indexed; two on one cell stay findable",
         [](Registry& t) {
             auto a = t.monster(12, 0, 0);
             ASSERT_NE(a, nullptr);
             EXPECT_EQ(CreatureManager::cellCount(0, 0), 0u);
             EXPECT_EQ(CreatureManager::GetPlayerXY(0, 0), nullptr);
             auto b = t.monster(13, 25, 25), c = t.monster(14, 25, 25);
             EXPECT_EQ(CreatureManager::cellCount(25, 25), 2u);
             // The cell holds two creatures, and disposing one must take out that one alone; the
             // look-up then answers with the other.
             b->dispose();
             EXPECT_EQ(CreatureManager::GetPlayerXY(25, 25), c);
             // Changing x alone must already move the index entry, from (25, 25) to (26, 25),
             // without waiting for y.
             c->set_m_nNewMapX(26);
             EXPECT_EQ(CreatureManager::GetPlayerXY(25, 25), nullptr);
             EXPECT_EQ(CreatureManager::GetPlayerXY(26, 25), c);
             EXPECT_EQ(CreatureManager::cellCount(20, 20), 0u) << "the main player is never entered";
         }},
        {"a cell's entry goes with its last creature, however far one walks",
         [](Registry& t) {
             auto a = t.monster(15, 30, 30), b = t.monster(16, 30, 30);
             EXPECT_EQ(CreatureManager::cellKeys(), 1u);
             for (int x = 31; x < 231; ++x) {
                 // x and y are set one after the other, so each round passes through two cells,
                 // first (x, x - 1) and then (x, x). 200 rounds visit 400 cells, and the key count
                 // below shows that the emptied ones do not pile up.
                 a->set_m_nNewMapX(x);
                 a->set_m_nNewMapY(x);
             }
             EXPECT_EQ(CreatureManager::cellKeys(), 2u) << "b's cell and a's last one";
             EXPECT_EQ(CreatureManager::GetPlayerXY(230, 230), a);
             EXPECT_EQ(CreatureManager::GetPlayerXY(30, 30), b);
             a->dispose();
             b->set_m_nNewMapX(29);
             EXPECT_EQ(CreatureManager::cellKeys(), 1u);
             EXPECT_EQ(CreatureManager::GetPlayerXY(29, 30), b) << "a cell taken again after others emptied";
             b->dispose();
             EXPECT_EQ(CreatureManager::cellKeys(), 0u);
         }},
        {"near-by: the first of equal distance wins, and the distance must be strictly below range",
         [](Registry& t) {
             // The main player stands on (20, 20), so both are 2 cells away and the squared
             // distance is 2 * 2 + 0 = 4. The one added first wins the tie. Range 4 finds nothing
             // as 4 < 4 is false, range 5 finds it.
             auto a = t.monster(20, 22, 20), b = t.monster(21, 18, 20);  // both at 2 cells: d = 4
             EXPECT_EQ(CreatureManager::GetNearByTarget(), a);
             EXPECT_EQ(CreatureManager::GetNearByTarget(4), nullptr);
             EXPECT_EQ(CreatureManager::GetNearByTarget(5), a);
             // The field is written directly, with no call to the registry, so a search has to
             // look at the state each time and cannot rely on an earlier answer.
             a->m_nState = enumCreature::STATE_DIE;
             EXPECT_EQ(CreatureManager::GetNearByTarget(), b) << "the dead are no targets";
             // With a dead, b is the only candidate left. The collection flag hides it from the
             // NoColl search only; GetNearByMonTarget still returns it.
             b->_iscollection = true;
             EXPECT_EQ(CreatureManager::GetNearByTargetNoColl(), nullptr);
             EXPECT_EQ(CreatureManager::GetNearByMonTarget(1000, 1), b) << "|dx| + |dy| = 2";
         }},
        {"near-by over a table of mixed kinds: other objects are skipped, each search answers alike",
         [](Registry& t) {
             // A HashMap stands in the creature table as both key and value. The searches must
             // step over an entry that is no BaseCreature.
             auto stranger = std::make_shared<starling::utils::HashMap>();
             const rt::Value sv(std::static_pointer_cast<rt::Object>(stranger));
             CreatureManager::NowProcessCreature()->put(sv, sv);
             // The NPC is the nearest of all at 1 cell, but not a monster, so it must never be the
             // answer. The monsters follow with d = 9 for a and d = 16 for b.
             auto near = t.npc(60, 7, 21, 20);
             auto a = t.monster(61, 23, 20), b = t.monster(62, 20, 24);
             // Three identical rounds, so that a result kept from the first search would have to
             // give the same answers as a fresh one.
             for (int round = 0; round < 3; ++round) {
                 EXPECT_EQ(CreatureManager::GetNearByTarget(), a) << round;
                 EXPECT_EQ(CreatureManager::GetNearByMonTarget(1000, 1), a) << round;
             }
             a->m_nState = enumCreature::STATE_DIE;
             EXPECT_EQ(CreatureManager::GetNearByTarget(), b);
             EXPECT_EQ(CreatureManager::GetNearByTarget(16), nullptr) << "b is 4 cells off: d = 16";
             EXPECT_NE(near, nullptr);
             // The foreign object was put in past the registry, so the case also takes it out
             // itself.
             CreatureManager::NowProcessCreature()->remove(sv);
         }},
        {"Clear disposes all but the main player and keeps pending creations",
         [](Registry& t) {
             auto a = t.monster(30, 21, 21);
             t.send(devserver::makeAppear(full(31, 22, 21, "later")));
             CreatureManager::Clear();
             EXPECT_TRUE(a->isDisposed());
             EXPECT_FALSE(t.mp->isDisposed());
             // The main player normally counts in size(), as the 301 in the budget test shows.
             // After Clear it is out of the registry too, although it has not been disposed.
             EXPECT_EQ(CreatureManager::size(), 0u);
             EXPECT_EQ(CreatureManager::pendingCount(), 1u);
             EXPECT_EQ(CreatureManager::cellCount(21, 21), 0u);
         }},
        {"Add of a registered id is refused and keeps the first",
         [](Registry& t) {
             auto a = t.monster(40, 21, 21);
             auto other = std::make_shared<creatures::Monster>();
             other->set_szTmpID("40");
             EXPECT_FALSE(CreatureManager::Add(other));
             EXPECT_EQ(CreatureManager::Get("40"), a);
             // Disposing normally removes a creature's entry by id. Here the entry under "40"
             // belongs to another object, so the removal must check who holds it before erasing.
             other->dispose();
             EXPECT_EQ(CreatureManager::Get("40"), a) << "disposing the refused one leaves the entry";
         }},
        {"a shared name or NPC type id stays with the creature that holds it",
         [](Registry& t) {
             auto first = t.appear(full(50, 21, 21, "twin", enumCreature::TYPE_NPC, 90));
             auto second = t.appear(full(51, 22, 21, "twin", enumCreature::TYPE_NPC, 90));
             // The later creature takes over both index entries. When the first one is disposed it
             // no longer holds them, so its removal must leave them alone.
             EXPECT_EQ(CreatureManager::GetByName("twin"), second);
             EXPECT_EQ(CreatureManager::GetNpcByID(90), second);
             first->dispose();
             EXPECT_EQ(CreatureManager::GetByName("twin"), second);
             EXPECT_EQ(CreatureManager::GetNpcByID(90), second);
             // A rename has to drop the old name from the index as well as enter the new one;
             // otherwise "twin" would still lead to a creature now called "solo".
             CreatureManager::ChangeName("51", "solo");
             EXPECT_EQ(CreatureManager::GetByName("twin"), nullptr);
             EXPECT_EQ(CreatureManager::GetByName("solo"), second);
         }},
        {"the process lists: one list while the table stays, a list handed out stays as it was, the "
         "creatures are let go of with their entry",
         [](Registry& t) {
             auto a = t.monster(70, 21, 21), b = t.monster(71, 22, 21);
             const auto before = CreatureManager::processCreatures();
             // This compares the pointers, not the contents: while the table is unchanged the same
             // list object is handed out again.
             EXPECT_EQ(CreatureManager::processCreatures(), before);
             EXPECT_EQ(*before, (CreatureManager::CreatureList{a, b}));
             // Adding a creature leads to a new list object. A caller still looping over the
             // earlier one keeps a and b undisturbed.
             auto c = t.monster(72, 23, 21);
             EXPECT_EQ(*CreatureManager::processCreatures(), (CreatureManager::CreatureList{a, b, c}));
             EXPECT_EQ(*before, (CreatureManager::CreatureList{a, b})) << "the earlier list is not changed";
             EXPECT_EQ(*CreatureManager::processPlayers(), (CreatureManager::CreatureList{t.mp}));
             // The weak pointer does not keep c alive. Once the case drops its own pointer,
             // expired() proves that neither the table nor the kept list still owns the creature.
             const std::weak_ptr<BaseCreature> gone = c;
             c->dispose();
             c.reset();
             EXPECT_TRUE(gone.expired()) << "the kept list does not hold a creature that left";
             EXPECT_EQ(*CreatureManager::processCreatures(), (CreatureManager::CreatureList{a, b}));
         }},
        {"ids above 2^31 are one id for every field",
         [](Registry& t) {
             // 3000000000 does not fit a signed 32-bit integer, where the same bits read as
             // -1294967296. Messages that read the id as signed must still arrive at the text
             // "3000000000", or the step and the removal would miss this creature.
             auto c = t.monster(3000000000u, 21, 20);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->szTmpID(), "3000000000");
             t.send(devserver::makeStep(3000000000u, 22, 20, 2));
             EXPECT_EQ(c->m_nNewMapX(), 22) << "0x021F reads the id as INT";
             t.send(devserver::makeLifeState(3000000000u, 1));
             t.send(devserver::makeLeave(3000000000u));
             EXPECT_TRUE(c->isDisposed());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        // All cases share one fixture object, so the world is rebuilt after each; this is also why
        // ids and cells may be used again.
        reset();
    }
}

TEST_F(Registry, ThreeHundredCreationsSpreadOverFramesWithinTheBudget) {
    // x runs from 21 to 40 on row 25, so no creature lands on the main player's cell.
    for (uint32_t id = 1; id <= 300; ++id) send(devserver::makeAppear(full(id, 21 + id % 20, 25, "m")));
    auto& s = stage->starling();
    const int budget = s.averageFrameTime();
    int startedLate = 0, frames = 0;
    int frameStart = 0;
    // The hook stands in for the cost of a creation: the clock moves only here, by 1 ms each time.
    // The check comes before the advance, so it sees the time at which the creation began.
    CreatureManager::onCreated = [&](const std::shared_ptr<BaseCreature>&) {
        // The creation took 1 ms; it started 1 ms ago.
        if (rt::getTimer() - frameStart > budget) ++startedLate;
        advance(1);
    };
    // The limit of 100 frames keeps the test from hanging when Process makes no progress; the
    // pending count after the loop then reports it.
    while (CreatureManager::pendingCount() > 0 && frames < 100) {
        advance(16);
        frameStart = rt::getTimer();
        s.nThisFrameTimeBeginAt = frameStart;
        const size_t before = CreatureManager::pendingCount();
        CreatureManager::Process();
        // Creations may begin at 0, 1, and so on up to budget ms into the frame, which makes
        // budget + 1 of them. With a budget of 16, for example, that would be 17. The next check
        // demands at least one per frame, so the queue always gets shorter.
        EXPECT_LE(before - CreatureManager::pendingCount(), static_cast<size_t>(budget + 1));
        EXPECT_GT(before - CreatureManager::pendingCount(), 0u);
        ++frames;
    }
    EXPECT_EQ(CreatureManager::pendingCount(), 0u);
    EXPECT_EQ(startedLate, 0);
    EXPECT_GE(frames, 300 / (budget + 1));
    // 300 creations and the main player.
    EXPECT_EQ(CreatureManager::size(), 301u);
}

// The monster searches against a plain scan of the other creatures' table, on seeded worlds whose
// creatures change kind (directly and by a refreshed creation), state, cell, name, owner and
// flags between the searches, come and go, and share the table with objects put there directly.
using Filter = std::function<bool(const BaseCreature&)>;
// `targetRules`: also no copy of a master's player and no summoned beast while blocked (all but
// the search by name).
std::shared_ptr<BaseCreature> plainNearest(int range, double rate, const Filter& also, bool targetRules = true) {
    const auto& p = Game::_mainPlayer();
    const bool blockSummon = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boBlockSummon();
    std::shared_ptr<BaseCreature> best;
    // Starting from the range makes one comparison serve two rules: a distance equal to the range
    // is refused, and of two equal distances the first in table order stays.
    int bestD = range;
    for (const rt::Value& v : CreatureManager::NowProcessCreature()->values()) {
        // instanceAs gives null for an empty value or an object of another class, and those
        // entries are passed over.
        auto c = v.instanceAs<BaseCreature>();
        if (!c || !(c->isMonster() || c->isMonsterPlayer()) || c->isDead()) continue;
        // Compared by name and not by identity, so a monster that bears the main player's name is
        // never a target.
        if (c->m_szName() == p->m_szName()) continue;
        // A master id of "0" means there is no master. Only a player-form creature of the player
        // class with another master id is left out.
        if (targetRules && c->isMonsterPlayer() && c->isPlayerClass() && c->m_nMasterTmpID != "0") continue;
        if (targetRules && c->isshenshou() && blockSummon) continue;
        if (!also(*c)) continue;
        const double d = std::pow(std::abs(c->m_nNewMapX() - p->m_nNewMapX()), rate) +
                         std::pow(std::abs(c->m_nNewMapY() - p->m_nNewMapY()), rate);
        // Converting a double beyond the int range is undefined in C++, so the distance is capped
        // first. In these worlds the largest offset is 15 cells, so even with rate 3 the sum is at
        // most 2 * 3375 = 6750.
        const int di = d >= 2147483647.0 ? 2147483647 : static_cast<int>(d);
        if (di < bestD) {
            bestD = di;
            best = c;
        }
    }
    return best;
}

TEST_F(Registry, MonsterSearchesAgreeWithAPlainScanWhileTheWorldChanges) {
    // The fixed seed repeats the same worlds on each run, so the world and step in a failure
    // message can be reached again.
    std::mt19937 rng(4243);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int kinds[] = {enumCreature::TYPE_NEWPLAYER, enumCreature::TYPE_PLAYER,  enumCreature::TYPE_NPC,
                         enumCreature::TYPE_MONSTER,   enumCreature::TYPE_PET,     enumCreature::TYPE_MONSTERPLAYER};
    const int states[] = {enumCreature::STATE_STAND, enumCreature::STATE_WALK, enumCreature::STATE_DIE,
                          enumCreature::STATE_DEAD};
    auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    const auto stranger = std::make_shared<starling::utils::HashMap>();
    const rt::Value strangerValue(std::static_pointer_cast<rt::Object>(stranger));
    uint32_t nextId = 100;
    int found = 0, compared = 0;
    for (int world = 0; world < 40; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        reset();
        // The names to search for hang on the main player, so they are emptied here to give each
        // world an empty set.
        mp->m_sFindMonster->clear();
        std::vector<std::shared_ptr<BaseCreature>> all;
        std::vector<uint32_t> appeared;  // ids brought in by creation messages
        auto add = [&] {
            // The counter runs on across the worlds, so no id is used twice in this test.
            const uint32_t id = nextId++;
            const auto x = static_cast<uint16_t>(20 + pick(-12, 12)), y = static_cast<uint16_t>(20 + pick(-12, 12));
            // Half of the creatures come in by message, as from the server, and half are made here
            // and added directly, which allows combinations that the messages do not.
            if (pick(0, 1) == 0) {
                const auto type = static_cast<uint8_t>(pick(2, 4));
                if (auto c = appear(full(id, x, y, "c" + std::to_string(id), type))) {
                    all.push_back(c);
                    appeared.push_back(id);
                }
                return;
            }
            // The class and the kind are drawn independently, so an NPC object can carry a monster
            // kind. The searches must follow the same tests as plainNearest and not assume that
            // the two match.
            const int cls = pick(0, 2);
            std::shared_ptr<BaseCreature> c = cls == 0   ? std::shared_ptr<BaseCreature>(std::make_shared<creatures::Monster>())
                                              : cls == 1 ? std::shared_ptr<BaseCreature>(std::make_shared<creatures::Player>())
                                                         : std::shared_ptr<BaseCreature>(std::make_shared<creatures::NPC>());
            // Kind, id, name and cell are all set before Add, so the registry first meets a
            // complete creature; the changes further down cover setters called on one already
            // registered.
            c->set_m_nType(kinds[pick(0, 5)]);
            c->set_szTmpID(std::to_string(id));
            c->set_m_szName("c" + std::to_string(id));
            c->set_m_nNewMapX(x);
            c->set_m_nNewMapY(y);
            CreatureManager::Add(c);
            all.push_back(c);
        };
        for (int i = pick(0, 25); i > 0; --i) add();
        for (int step = 0; step < 40; ++step) {
            for (int changes = pick(1, 3); changes > 0; --changes) {
                const int what = pick(0, 13);
                // A world may start with no creatures or lose them all. c is then null, and the
                // branch below adds one instead of changing one.
                auto c = all.empty() ? nullptr : all[static_cast<size_t>(pick(0, static_cast<int>(all.size()) - 1))];
                if (what == 0 || !c) {
                    add();
                } else if (what == 1) {
                    c->set_m_nType(kinds[pick(0, 5)]);
                } else if (what == 2 && !appeared.empty()) {
                    // The server refreshes a creature it showed before, under another kind.
                    const uint32_t id = appeared[static_cast<size_t>(pick(0, static_cast<int>(appeared.size()) - 1))];
                    // The list of appeared ids is not shortened when a creature is disposed, so
                    // the id may be gone and is looked up first. The refreshed record repeats the
                    // cell and name and draws only the kind anew.
                    if (auto r = CreatureManager::registered(BaseCreature::tmpIdText(id)))
                        appear(full(id, static_cast<uint16_t>(r->m_nNewMapX()), static_cast<uint16_t>(r->m_nNewMapY()),
                                    r->m_szName(), static_cast<uint8_t>(pick(2, 5))));
                } else if (what == 3) {
                    c->m_nState = states[pick(0, 3)];
                } else if (what == 4) {
                    c->set_m_nNewMapX(20 + pick(-12, 12));
                    c->set_m_nNewMapY(20 + pick(-12, 12));
                } else if (what == 5) {
                    // One time in four the creature takes the shared name "hero", so names can
                    // collide; otherwise it gets back the name made from its own id.
                    c->set_m_szName(pick(0, 3) == 0 ? "hero" : "c" + c->szTmpID());
                } else if (what == 6) {
                    c->_iscollection = !c->_iscollection;
                } else if (what == 7) {
                    c->m_nMasterTmpID = pick(0, 1) ? "0" : "77";
                } else if (what == 8) {
                    // Dress and setting are drawn separately, so each dress can meet either value
                    // of the setting.
                    c->set_m_nDress(pick(0, 1) ? BaseCreature::kSummonDress : 0);
                    settings->SetValue("boBlock4", rt::Value(pick(0, 1) == 1));
                } else if (what == 9) {
                    c->dispose();
                    // A disposed creature leaves the list at once, so later steps never pick it
                    // for a change.
                    all.erase(std::find(all.begin(), all.end(), c));
                } else if (what == 10) {
                    // Objects put into the table directly: another object, a creature under a second key.
                    if (pick(0, 1)) CreatureManager::NowProcessCreature()->put(strangerValue, strangerValue);
                    else CreatureManager::NowProcessCreature()->remove(strangerValue);
                    // This puts a creature into the table under a second key, or an empty value
                    // there. The same creature may thus come up twice in one scan, and an entry
                    // may hold nothing at all.
                    CreatureManager::NowProcessCreature()->put(rt::Value("extra"), pick(0, 1) ? rt::Value(c) : rt::Value());
                } else if (what == 11) {
                    mp->set_m_nNewMapX(20 + pick(-3, 3));
                    mp->set_m_nNewMapY(20 + pick(-3, 3));
                } else if (what == 12) {
                    mp->m_sFindMonster->put(rt::Value(c->m_szName()), rt::Value(true));
                } else {
                    mp->m_sFindMonster->remove(rt::Value(c->m_szName()));
                }
            }
            // A quarter of the searches use a range of 0 to 5, where the strict limit matters
            // most. Range 0 can find nothing, since no distance is below 0.
            const int range = pick(0, 3) == 0 ? pick(0, 5) : pick(6, 400);
            const double rate = pick(1, 3);
            const auto any = [](const BaseCreature&) { return true; };
            const auto noColl = [](const BaseCreature& c) { return !c.isCollection(); };
            const auto evenId = [](const BaseCreature& c) { return BaseCreature::tmpIdOf(c.szTmpID()) % 2 == 0; };
            const auto byName = [&](const BaseCreature& c) {
                return mp->m_sFindMonster->get(rt::Value(c.m_szName())).toBoolean();
            };
            // The plain scan and the search run with no change to the world between them, and the
            // results are compared as pointers, so a different creature at the same distance also
            // fails.
            const auto expected = plainNearest(range, 2, any);
            EXPECT_EQ(CreatureManager::GetNearByTarget(range), expected) << "step " << step << " range " << range;
            EXPECT_EQ(CreatureManager::GetNearByTargetNoColl(range), plainNearest(range, 2, noColl)) << "step " << step;
            EXPECT_EQ(CreatureManager::GetNearByMonTarget(range, rate), plainNearest(range, rate, any)) << "step " << step;
            EXPECT_EQ(CreatureManager::GetNearByTargetWhere(range, false, rate, evenId), plainNearest(range, rate, evenId))
                << "step " << step;
            // The search by name is compared without the target rules: it may return a master's
            // copy or a blocked beast that the other searches leave out.
            EXPECT_EQ(CreatureManager::GetNearByTargetByName(range), plainNearest(range, 2, byName, false))
                << "step " << step;
            found += expected != nullptr;
            ++compared;
            // The registry's process lists follow their tables.
            for (const auto& [table, list] : {std::pair{CreatureManager::NowProcessCreature(), CreatureManager::processCreatures()},
                                              std::pair{CreatureManager::NowProcessPlayer(), CreatureManager::processPlayers()}}) {
                CreatureManager::CreatureList plain;
                for (const rt::Value& v : table->values())
                    if (auto c = v.instanceAs<BaseCreature>()) plain.push_back(c);
                // The lists are compared element by element, so the order must match the table's
                // as well as the contents; entries that are no creature must be absent.
                EXPECT_EQ(*list, plain) << "step " << step;
            }
        }
        // Entries put in past the registry are taken out by hand before the next world, and the
        // blocking option goes back to false because the settings object is shared beyond this
        // test.
        CreatureManager::NowProcessCreature()->remove(strangerValue);
        CreatureManager::NowProcessCreature()->remove(rt::Value("extra"));
        settings->SetValue("boBlock4", rt::Value(false));
    }
    // 40 worlds of 40 steps make 1600 comparisons. More than 400 must find a target and at least
    // one must not; otherwise the searches could agree simply by always giving null.
    EXPECT_GT(found, compared / 4) << "the worlds must often hold a target";
    EXPECT_LT(found, compared) << "and sometimes none";
}

}  // namespace
