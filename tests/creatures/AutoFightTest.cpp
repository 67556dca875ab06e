// The automatic fight's switches and target rules on the creature registry: the auto-fight
// button's toggle and search, the auto-play's search, the hunting-ground request and its bytes,
// the battle button's swipe, the PK-mode rule, and the widening searches the client once ran,
// kept here as the reference the one-scan searches must agree with.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "creatures/Monster.h"
#include "creatures/Player.h"
#include "network/TcpSock.h"
#include "support/creatures/CreatureFixture.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using creatures::BaseCreature;
using creatures::MainPlayer;
using E = creatures::enumCreature;
using CreaturePtr = std::shared_ptr<BaseCreature>;

constexpr int kHome = 20;  // the main player's cell, both axes
constexpr int kGatheringMap = 1202;

struct Kind {
    int type = E::TYPE_MONSTER;
    bool gathering = false;
    bool dead = false;
};
constexpr Kind kMonster{};
constexpr Kind kGathering{E::TYPE_MONSTER, true, false};
constexpr Kind kDead{E::TYPE_MONSTER, false, true};
constexpr Kind kPlayer{E::TYPE_PLAYER};

class AutoFight : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        hud = ui::control::getme();
        advance(6000);  // hunting-ground requests need 5000 ms since m_nGuajiTime (0)
    }
    // A creature on the cell (dx, dy) away from the main player's.
    CreaturePtr put(Kind k, int dx, int dy) {
        CreaturePtr c = k.type == E::TYPE_PLAYER ? CreaturePtr(std::make_shared<creatures::Player>())
                                                 : CreaturePtr(std::make_shared<creatures::Monster>());
        const std::string id = std::to_string(nextId_++);
        c->set_m_nType(k.type);
        c->set_szTmpID(id);
        c->set_m_szName("c" + id);
        c->m_nMapX = kHome + dx;
        c->m_nMapY = kHome + dy;
        c->set_m_nNewMapX(kHome + dx);
        c->set_m_nNewMapY(kHome + dy);
        c->_iscollection = k.gathering;
        if (k.dead) c->m_nState = E::STATE_DIE;
        CreatureManager::Add(c);
        return c;
    }
    void gatheringQuest(bool on) { gm->m_nMapID = on ? kGatheringMap : 5; }
    static int huntRequests() {
        int n = 0;
        for (const auto& c : ui::lua::LuaScript::sentCalls()) n += c.text == "GuaJi_ZhaoGuai()";
        return n;
    }
    static int dist(const CreaturePtr& c) {
        const int dx = c->m_nNewMapX() - kHome, dy = c->m_nNewMapY() - kHome;
        return dx * dx + dy * dy;
    }

    std::shared_ptr<ui::control> hud;

private:
    int nextId_ = 2000;
};

// ---- the widening searches, as the client once ran them ----
// `faulty` is set where a pass dropped its result and went on: every later pass finds the same
// creature again, so the search can no longer reach what lies behind it.

// One pass at bound i: a living result is kept (auto-fight on) unless it is a gathering point
// outside the gathering quest, which is dropped. True when a target was kept.
bool literalHuntPass(MainPlayer& p, int i, bool flag, bool& faulty) {
    p.set_m_pHitTarget(CreatureManager::GetNearByTarget(i));
    const auto t = p.m_pHitTarget();
    if (!t || t->isDead()) return false;
    if (!t->isCollection() || flag) {
        p.set_m_boAutoAttack(true);
        return true;
    }
    p.set_m_pHitTarget(nullptr);
    faulty = true;
    return false;
}

// After the last pass: the request when no target is left, then auto-hunt from m_bgJBOOLEAN.
void literalHuntEnd(MainPlayer& p) {
    if (!p.m_pHitTarget()) {
        p.Ineedguaji();
        p.set_m_boAutoAttack(true);
    }
    p.set_m_boAutoHoot(p.m_bgJBOOLEAN);
}

void literalSetAutoAttack(MainPlayer& p, int range, bool& faulty) {
    p.set_m_boAutoHoot(!p.m_boAutoHoot());
    p.ClickSTOP();
    const auto hud = ui::control::getme();
    if (!p.m_boAutoHoot()) return;  // the random worlds only turn it on
    if (!hud->getAutoRoad()) hud->StartautoRoad(1, "", 0);
    const bool flag = hud->getYLCJquest();
    for (int i = 2; i <= range; ++i) {
        if (p.m_pHitTarget()) return;
        literalHuntPass(p, i, flag, faulty);
    }
    literalHuntEnd(p);
}

CreaturePtr literalGetAutoAttactRange(MainPlayer& p, int range, bool& faulty) {
    if (!p.m_boAutoHoot()) return nullptr;
    const bool flag = ui::control::getme()->getYLCJquest();
    for (int i = 2; i <= range; ++i) {
        if (p.m_pHitTarget()) {
            // A gathering point kept outside the gathering quest holds the hunt for good.
            if (p.m_pHitTarget()->isCollection() && !flag) faulty = true;
            p.set_m_boAutoAttack(true);
            return p.m_pHitTarget();
        }
        if (literalHuntPass(p, i, flag, faulty)) return p.m_pHitTarget();
    }
    literalHuntEnd(p);
    return p.m_pHitTarget();
}

void literalSetAutoSelectTarget(MainPlayer& p, int type, bool& faulty) {
    const auto old = p.m_pHitTarget();
    p.set_m_pHitTarget(nullptr);
    if (type == 1) ui::control::setTarget(nullptr);
    for (int i = 2; i <= 1000; ++i) {
        if (p.m_pHitTarget()) break;
        p.set_m_pHitTarget(type == 1 ? CreatureManager::GetNearByPlayerTarget(i, 2)
                                     : CreatureManager::GetNearByMonTarget(i, 2));
        const auto t = p.m_pHitTarget();
        if (t && !t->isDead() && (type != 1 || p.isCantAtt())) {
            if (t->nType() == (type == 1 ? E::TYPE_PLAYER : E::TYPE_MONSTER) && t != old) break;
            p.set_m_pHitTarget(nullptr);
            faulty = true;
        }
    }
    // A previous target that may not be attacked stays selected: the search never moved on.
    if (old && p.m_pHitTarget() == old) faulty = true;
}

// What a search leaves behind.
struct Outcome {
    CreaturePtr target;
    CreaturePtr hudTarget;
    bool autoAttack = false;
    bool autoHoot = false;
    bool autoBattle = false;
    bool requested = false;
    bool hunted = false;
    bool operator==(const Outcome&) const = default;
};

TEST_F(AutoFight, TheOneScanSearchesAgreeWithTheWideningLoopsOnRandomWorlds) {
    std::mt19937 rng(4242);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int compared = 0, lastPass = 0, faultyWorlds = 0;
    for (int world = 0; world < 300; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        reset();
        std::vector<CreaturePtr> all;
        const int n = pick(0, 10);
        for (int i = 0; i < n; ++i) {
            const int k = pick(0, 9);
            const Kind kind = k < 5 ? kMonster : k < 7 ? kPlayer : k < 8 ? kGathering : kDead;
            all.push_back(put(kind, pick(-7, 7), pick(-7, 7)));
        }
        // Some players may not be attacked in the mode chosen.
        for (auto& c : all)
            if (auto pl = std::dynamic_pointer_cast<creatures::Player>(c); pl && c->isPlayer()) {
                pl->m_nGuildID = pick(0, 2);
                c->m_nGroupID = pick(0, 2);
                c->m_nGuildWarID = pick(0, 2);
            }
        mp->m_nPKModel = pick(0, 4);
        mp->m_nGuildID = pick(0, 2);
        mp->m_nGroupID = pick(0, 2);
        mp->m_nGuildWarID = pick(0, 2);
        gatheringQuest(pick(0, 3) == 0);
        // Now and then a bound just past the nearest monster, where the loop's last pass decides.
        int nearest = -1;
        for (const auto& c : all)
            if (c->isMonster() && !c->isDead() && !c->isCollection() && (nearest < 0 || dist(c) < nearest))
                nearest = dist(c);
        const int range = nearest >= 0 && pick(0, 2) == 0 ? nearest + 1 : pick(1, 60);
        const int op = pick(0, 3);  // 0 the button, 1 the auto-play, 2 and 3 the swipe
        const CreaturePtr before = all.empty() || pick(0, 3) > 0 ? nullptr : all[pick(0, n - 1)];
        const bool bgj = pick(0, 1) == 1;
        const int guajiTime = rt::getTimer() - (pick(0, 1) ? 6000 : 1000);

        auto run = [&](bool literal, bool& faulty) {
            mp->set_m_boAutoHoot(op == 1);
            mp->set_m_boAutoAttack(false);
            mp->m_boAutoBattle = false;
            mp->set_m_pHitTarget(before);
            ui::control::setTarget(before);
            mp->m_bgJBOOLEAN = bgj;
            mp->m_nGuajiTime = guajiTime;
            hud->StopautoRoad();
            const int requestsBefore = huntRequests();
            if (op == 0) literal ? literalSetAutoAttack(*mp, range, faulty) : mp->SetAutoAttack(range);
            if (op == 1) literal ? (void)literalGetAutoAttactRange(*mp, range, faulty) : (void)mp->getAutoAttactRange(range);
            if (op >= 2) literal ? literalSetAutoSelectTarget(*mp, op - 1, faulty) : mp->setAutoSelectTarget(op - 1);
            return Outcome{mp->m_pHitTarget(), ui::control::Target(), mp->m_boAutoAttack(), mp->m_boAutoHoot(),
                           mp->m_boAutoBattle, huntRequests() > requestsBefore, mp->m_bgJBOOLEAN};
        };
        bool faulty = false, unused = false;
        const Outcome reference = run(true, faulty);
        const Outcome onePass = run(false, unused);
        if (!faulty) {
            ++compared;
            EXPECT_EQ(reference, onePass) << "op " << op << " range " << range;
            if (op == 0 && onePass.target && !before && !bgj && dist(onePass.target) + 1 == range) ++lastPass;
            continue;
        }
        ++faultyWorlds;
        // Where the loop got stuck, the scan takes the nearest creature it may take.
        const bool players = op == 2;
        const CreaturePtr old = op >= 2 ? before : nullptr;
        const int bound = op >= 2 ? 1000 : range;
        for (const auto& c : all) {
            const bool eligible = !c->isDead() && (op >= 2 ? c->nType() == (players ? E::TYPE_PLAYER : E::TYPE_MONSTER)
                                                           : !c->isPlayer() && (!c->isCollection() || hud->getYLCJquest()));
            if (!eligible || c == old || dist(c) >= bound) continue;
            ASSERT_TRUE(onePass.target) << "op " << op << " missed " << c->szTmpID();
            EXPECT_LE(dist(onePass.target), dist(c)) << "op " << op;
        }
        if (old) {
            EXPECT_NE(onePass.target, old) << "op " << op;
        }
    }
    // The worlds reach every branch worth comparing.
    EXPECT_GT(compared, 150);
    EXPECT_GT(lastPass, 0);
    EXPECT_GT(faultyWorlds, 10);
}

TEST_F(AutoFight, TheButtonTurnsAutoHuntOnWithATargetOrARequest) {
    struct Case {
        const char* name = "";
        std::vector<std::pair<Kind, std::pair<int, int>>> world = {};
        int range = 2000;
        bool keepTarget = false;  // a target is set before (the first creature)
        bool quest = false;
        bool requestedBefore = false;  // m_bgJBOOLEAN
        int sinceGuaji = 6000;
        int target = -1;  // index into world, -1 none
        bool autoAttack = true;
        bool autoHoot = true;
        bool requests = false;
    };
    using W = std::vector<std::pair<Kind, std::pair<int, int>>>;
    const Case cases[] = {
        {.name = "a target kept, nothing else changes", .world = W{{kMonster, {5, 5}}, {kMonster, {1, 0}}},
         .keepTarget = true, .target = 0, .autoAttack = false},
        {.name = "the nearest monster", .world = W{{kMonster, {3, 0}}, {kMonster, {1, 1}}, {kPlayer, {0, 1}}},
         .target = 1},
        {.name = "nothing in reach: a request, auto-hunt on", .world = W{{kPlayer, {1, 0}}, {kDead, {1, 1}}},
         .requests = true},
        {.name = "a travel command 1 s ago holds the request back: auto-hunt falls back to off",
         .sinceGuaji = 1000, .autoHoot = false},
        {.name = "after an earlier request auto-hunt stays on without a new one", .requestedBefore = true,
         .sinceGuaji = 1000},
        {.name = "a gathering point in front no longer hides the monster",
         .world = W{{kGathering, {1, 0}}, {kMonster, {4, 4}}}, .target = 1},
        {.name = "only a gathering point and no gathering quest: no target", .world = W{{kGathering, {1, 0}}},
         .requests = true},
        {.name = "the gathering quest takes the gathering point",
         .world = W{{kGathering, {1, 0}}, {kMonster, {2, 2}}}, .quest = true, .target = 0},
        {.name = "a target first inside the last bound ends the search as a failed one",
         .world = W{{kMonster, {3, 4}}}, .range = 26, .target = 0, .autoHoot = false},
        {.name = "...unless a request was made before", .world = W{{kMonster, {3, 4}}}, .range = 26,
         .requestedBefore = true, .target = 0},
        {.name = "below the last bound auto-hunt stays on", .world = W{{kMonster, {3, 4}}}, .range = 27, .target = 0},
        {.name = "out of range", .world = W{{kMonster, {3, 4}}}, .range = 25, .requests = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        std::vector<CreaturePtr> made;
        for (const auto& [k, at] : c.world) made.push_back(put(k, at.first, at.second));
        gatheringQuest(c.quest);
        mp->set_m_boAutoHoot(false);
        mp->set_m_boAutoAttack(false);
        mp->set_m_pHitTarget(c.keepTarget ? made[0] : nullptr);
        mp->m_bgJBOOLEAN = c.requestedBefore;
        mp->m_nGuajiTime = now() - c.sinceGuaji;
        mp->ClickSTART(kHome + 2, kHome);
        hud->StopautoRoad();
        const int requests = huntRequests();

        mp->SetAutoAttack(c.range);

        EXPECT_FALSE(mp->clickMarkerShown());
        EXPECT_EQ(mp->m_pHitTarget(), c.target < 0 ? nullptr : made[c.target]);
        EXPECT_EQ(mp->m_boAutoAttack(), c.autoAttack);
        EXPECT_EQ(mp->m_boAutoHoot(), c.autoHoot);
        EXPECT_EQ(huntRequests() - requests, c.requests ? 1 : 0);
        EXPECT_TRUE(hud->getAutoAtt()) << "the auto-fight display";
    }

    // Pressed again: off, the target dropped, the display stopped.
    reset();
    const auto m = put(kMonster, 1, 0);
    mp->set_m_boAutoHoot(true);
    mp->set_m_pHitTarget(m);
    hud->StartautoRoad(1, "", 0);
    mp->SetAutoAttack();
    EXPECT_FALSE(mp->m_boAutoHoot());
    EXPECT_EQ(mp->m_pHitTarget(), nullptr);
    EXPECT_FALSE(hud->getAutoRoad());
}

TEST_F(AutoFight, TheAutoPlaySearchKeepsOrFindsATargetOrAsks) {
    // Auto-hunt off: nothing at all.
    const auto far = put(kMonster, 6, 6);
    mp->set_m_boAutoHoot(false);
    EXPECT_EQ(mp->getAutoAttactRange(1000), nullptr);
    EXPECT_EQ(mp->m_pHitTarget(), nullptr);

    mp->set_m_boAutoHoot(true);
    EXPECT_EQ(mp->getAutoAttactRange(1000), far);
    EXPECT_TRUE(mp->m_boAutoAttack());
    // Found in the last pass it still returns at once, auto-hunt untouched.
    mp->set_m_pHitTarget(nullptr);
    EXPECT_EQ(mp->getAutoAttactRange(73), far);
    EXPECT_TRUE(mp->m_boAutoHoot());
    // Out of range: one request, and auto-hunt is on from then on.
    mp->set_m_pHitTarget(nullptr);
    EXPECT_EQ(mp->getAutoAttactRange(72), nullptr);
    EXPECT_EQ(huntRequests(), 1);
    EXPECT_TRUE(mp->m_bgJBOOLEAN);
    EXPECT_TRUE(mp->m_boAutoHoot());
    // A gathering point held as target is dropped outside the gathering quest, kept in it.
    const auto ore = put(kGathering, 1, 0);
    mp->set_m_pHitTarget(ore);
    EXPECT_EQ(mp->getAutoAttactRange(1000), far);
    gatheringQuest(true);
    mp->set_m_pHitTarget(ore);
    EXPECT_EQ(mp->getAutoAttactRange(1000), ore);
}

TEST_F(AutoFight, TheHuntingGroundRequestGoesOutAtMostEvery5000Ms) {
    std::vector<devserver::Bytes> sent;
    network::TcpSock::getMe()->captureSends([&](std::span<const uint8_t> frame) {
        auto f = devserver::decodeClientFrames(frame);
        ASSERT_TRUE(f.error.empty()) << f.error;
        for (auto& m : f.messages) sent.push_back(std::move(m));
    });
    mp->m_nGuajiTime = now() - 5000;
    mp->Ineedguaji();
    EXPECT_TRUE(sent.empty()) << "5000 ms are not enough";
    EXPECT_FALSE(mp->m_bgJBOOLEAN);

    advance(1);
    mp->Ineedguaji();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(devserver::messageId(sent[0]), 0x091A);
    const auto body = devserver::messageBody(sent[0]);
    const std::string text = "GuaJi_ZhaoGuai()";
    ASSERT_EQ(body.size(), 8 + text.size() + 1);
    EXPECT_EQ(devserver::readLE32(body, 0), 1u) << "client type 1";
    EXPECT_EQ(devserver::readLE32(body, 4), text.size() + 1);
    EXPECT_EQ(std::string(body.begin() + 8, body.end() - 1), text);
    EXPECT_EQ(body.back(), 0);
    EXPECT_TRUE(mp->m_bgJBOOLEAN);
    EXPECT_TRUE(mp->m_boAutoRoad);
    EXPECT_TRUE(hud->luaAutoRoadfly);
    EXPECT_EQ(mp->m_nGuajiTime, now());

    advance(5000);
    mp->Ineedguaji();
    EXPECT_EQ(sent.size(), 1u);
    advance(1);
    mp->Ineedguaji();
    EXPECT_EQ(sent.size(), 2u);
    network::TcpSock::getMe()->captureSends(nullptr);
}

TEST_F(AutoFight, StoppingDropsTheTargetWhateverTheArgumentAndAutoAttackTakesOne) {
    const auto near = put(kMonster, 1, 0);
    const auto shown = put(kMonster, 5, 5);
    for (bool keep : {true, false}) {
        mp->set_m_boAutoHoot(true);
        mp->set_m_pHitTarget(near);
        hud->StartautoRoad(1, "", 0);
        mp->stopSutoAttack(keep);
        EXPECT_FALSE(mp->m_boAutoHoot());
        EXPECT_EQ(mp->m_pHitTarget(), nullptr) << keep;
        EXPECT_FALSE(hud->getAutoRoad());
    }

    // AutoAttack: the HUD's living target, else (dead) the nearest monster below 64; a target
    // already set stays.
    ui::control::setTarget(shown);
    mp->AutoAttack();
    EXPECT_EQ(mp->m_pHitTarget(), shown);
    mp->set_m_pHitTarget(nullptr);
    shown->m_nState = E::STATE_DIE;
    mp->AutoAttack();
    EXPECT_EQ(mp->m_pHitTarget(), near);
    ui::control::setTarget(nullptr);
    mp->set_m_pHitTarget(shown);
    mp->AutoAttack();
    EXPECT_EQ(mp->m_pHitTarget(), shown);
    // A nearer gathering point is passed over outside the gathering quest.
    reset();
    put(kGathering, 1, 0);
    const auto behind = put(kMonster, 2, 2);
    mp->set_m_pHitTarget(nullptr);
    mp->AutoAttack();
    EXPECT_EQ(mp->m_pHitTarget(), behind);
    // Nothing below 64 (8, 0 is exactly 64).
    reset();
    put(kMonster, 8, 0);
    mp->set_m_pHitTarget(nullptr);
    mp->AutoAttack();
    EXPECT_EQ(mp->m_pHitTarget(), nullptr);
}

TEST_F(AutoFight, TheSwipeMovesOnFromThePreviousTarget) {
    const auto a = put(kMonster, 1, 0);
    const auto b = put(kMonster, 0, 2);
    const auto c = put(kMonster, 2, 2);
    const auto tie = put(kMonster, -2, 0);  // as near as b, later in the registry
    const auto p1 = put(kPlayer, 1, 1);
    const auto p2 = put(kPlayer, 3, 0);
    put(kDead, 0, 1);

    // Nearest first, never the previous target; a tie goes to the earlier one.
    mp->setAutoSelectTarget(0);
    EXPECT_EQ(mp->m_pHitTarget(), a);
    mp->setAutoSelectTarget(0);
    EXPECT_EQ(mp->m_pHitTarget(), b);
    mp->setAutoSelectTarget(0);
    EXPECT_EQ(mp->m_pHitTarget(), a);
    // With each target killed in turn the swipe moves through all of them.
    for (const auto& next : {b, tie, c}) {
        mp->m_pHitTarget()->m_nState = E::STATE_DIE;
        mp->setAutoSelectTarget(0);
        EXPECT_EQ(mp->m_pHitTarget(), next);
    }

    // Players: the HUD's target is dropped first; a player that may not be attacked (peace mode)
    // is still selected.
    ui::control::setTarget(a);
    mp->m_nPKModel = E::PKMODEL_PEACEMODE;
    mp->setAutoSelectTarget(1);
    EXPECT_EQ(mp->m_pHitTarget(), p1);
    EXPECT_NE(ui::control::Target(), a);
    mp->setAutoSelectTarget(1);
    EXPECT_EQ(mp->m_pHitTarget(), p2);
    // Beyond 1000 nothing.
    reset();
    put(kMonster, 23, 22);
    mp->setAutoSelectTarget(0);
    EXPECT_EQ(mp->m_pHitTarget(), nullptr);
}

TEST_F(AutoFight, MayAttackByPkMode) {
    // Own guild 7, team 3, guild war 5.
    mp->m_nGuildID = 7;
    mp->m_nGroupID = 3;
    mp->m_nGuildWarID = 5;
    const auto monster = put(kMonster, 1, 0);
    const auto other = std::static_pointer_cast<creatures::Player>(put(kPlayer, 0, 1));
    struct Case {
        int mode;
        int guild, group, guildWar;  // the other player's
        bool mayAttack;
        int ownGuild = 7;
    };
    const Case cases[] = {
        {E::PKMODEL_PEACEMODE, 1, 1, 1, false},
        {E::PKMODEL_GUILDMODE, 7, 1, 1, false},
        {E::PKMODEL_GUILDMODE, 8, 3, 5, true},
        {E::PKMODEL_GUILDMODE, 0, 3, 5, true, 0},  // no own guild: every player
        {E::PKMODEL_TEAMMODE, 7, 3, 1, false},
        {E::PKMODEL_TEAMMODE, 7, 4, 5, true},
        {E::PKMODEL_GUILDWARMODE, 7, 3, 5, false},
        {E::PKMODEL_GUILDWARMODE, 7, 3, 6, true},
        {E::PKMODEL_CLASSMODE, 7, 3, 5, true},
        {E::PKMODEL_ALLTHEMODE, 7, 3, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " guild " << c.guild << " group " << c.group
                                        << " war " << c.guildWar);
        mp->m_nPKModel = c.mode;
        mp->m_nGuildID = c.ownGuild;
        other->m_nGuildID = c.guild;
        other->m_nGroupID = c.group;
        other->m_nGuildWarID = c.guildWar;
        mp->set_m_pHitTarget(other);
        EXPECT_EQ(mp->isCantAtt(), c.mayAttack);
        mp->set_m_pHitTarget(monster);
        EXPECT_TRUE(mp->isCantAtt()) << "a monster always";
        mp->set_m_pHitTarget(nullptr);
        EXPECT_TRUE(mp->isCantAtt()) << "no target";
    }
    // The team rule needs the other's team: a player without one is fair in team mode.
    mp->m_nPKModel = E::PKMODEL_TEAMMODE;
    mp->m_nGroupID = 0;
    other->m_nGroupID = 0;
    mp->set_m_pHitTarget(other);
    EXPECT_TRUE(mp->isCantAtt());
}

TEST_F(AutoFight, TheStraightLineTestsOfTheWarriorsReach) {
    struct Case {
        int nowX, nowY, tx, ty, rate;
        bool online, online1;
    };
    const Case cases[] = {
        {0, 0, 2, 2, 2, true, true},     {0, 0, 0, 2, 2, true, true},   {0, 0, 1, 2, 2, false, false},
        {0, 0, 0, 7, 2, false, true},    {0, 0, 3, 3, 4, false, false}, {5, 5, 5, 5, 2, false, true},
        {5, 5, 1, 5, 4, true, true},     {5, 5, 9, 1, 4, true, true},   {5, 5, 8, 2, 4, false, false},
        {-3, 4, -3, 4, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nowX << "," << c.nowY << " -> " << c.tx << "," << c.ty << " rate "
                                        << c.rate);
        EXPECT_EQ(mp->isonline(c.nowX, c.nowY, c.tx, c.ty, c.rate), c.online);
        EXPECT_EQ(mp->isonline1(c.nowX, c.nowY, c.tx, c.ty, c.rate), c.online1);
    }
    EXPECT_TRUE(mp->isonline(0, 0, 2, 0)) << "rate 2 by default";
    const auto point = put(kGathering, 1, 0);
    const auto monster = put(kMonster, 2, 0);
    EXPECT_FALSE(mp->isNoColl(point));
    EXPECT_TRUE(mp->isNoColl(monster));
}

}  // namespace
