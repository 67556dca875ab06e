// Auto-play's cost on the fake clock (17 ms a frame), the requests dropped unsent:
// - the target search over 10, 100 and 500 creatures, none of them eligible (NPCs), alone (0)
//   or with one monster 5 cells away (1): BM_TargetSearch, the auto-play's search
//   (getAutoAttactRange with the bound 1000), against BM_DistanceScan, one pass over the same
//   creatures reading each one's distance (goal: within 2 x); BM_NearbyLiteralLoop, the
//   nearest-target search asked once per growing bound from 2 up to the find or 1000, is the
//   form the one-pass search replaces, reported beside;
// - BM_Update: 10,000 frames of the character's update among 200 creatures and 100 ground items,
//   with auto-play off (0) and auto-hunt on (1) (goal: the mean frame with auto-hunt within 1.5 x
//   of auto-play off); the mean and the 99th percentile of a frame are reported as counters, with
//   the hits asked for. None of the creatures is a monster, so every auto-hunt frame is an idle
//   step that finds nothing to hunt;
// - BM_UpdateHunting: the same frames with auto-hunt on and one of the 200 a monster 5 cells away:
//   the character finds it, walks to it and hits it (about one hit per 950 ms: no server answers,
//   so it never dies), the driver pausing between hits. Reported beside, without a goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "KitWorld.h"
#include "MapItemAdd.h"
#include "OwnCharacterStage.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "StructDefines/stMapItem.h"
#include "assetkit/MapWriter.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/enumCreature.h"
#include "gamemap.h"
#include "map/stMapData.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"

namespace {

using creatures::enumCreature;

constexpr int kSide = 200;
constexpr int kX = 100, kY = 100;

struct Scene : benchsupport::OwnCharacterStage {
    std::vector<std::shared_ptr<creatures::BaseCreature>> creatures;

    Scene() : OwnCharacterStage(kSide, kX, kY) {}
    // n creatures around the character: NPCs 8 to 40 cells away and, with `monster`, one monster
    // 5 cells away.
    void populate(int n, bool monster) {
        for (const auto& c : creatures) {
            map->RemoveDrawCreature(c);
            CreatureManager::Remove(c->szTmpID());
        }
        creatures.clear();
        for (int i = 0; i < n; ++i) {
            auto c = std::make_shared<creatures::Monster>();
            const bool isMonster = monster && i == n / 2;
            c->set_m_nType(isMonster ? enumCreature::TYPE_MONSTER : enumCreature::TYPE_NPC);
            c->set_m_nDress(10);
            c->set_szTmpID(std::to_string(5000 + i));
            c->set_m_szName("c" + std::to_string(i));  // the own name is never a target's
            if (isMonster) place(*c, kX + 5, kY);
            else place(*c, kX - 40 + (i * 7) % 80, kY + (i % 2 ? 1 : -1) * (8 + i % 32));
            CreatureManager::Add(c);
            map->AddDrawCreature(c);
            creatures.push_back(c);
        }
    }
};

Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

void BM_TargetSearch(benchmark::State& state) {
    Scene& s = scene();
    s.populate(static_cast<int>(state.range(0)), state.range(1) == 1);
    s.mp->set_m_boAutoHoot(true);
    s.mp->m_bgJBOOLEAN = true;  // a hunting-ground request was made: auto-hunt stays on
    for (auto _ : state) {
        s.mp->set_m_pHitTarget(nullptr);
        if (!s.mp->m_boAutoHoot()) s.mp->set_m_boAutoHoot(true);
        benchmark::DoNotOptimize(s.mp->getAutoAttactRange(1000));
    }
    s.mp->set_m_pHitTarget(nullptr);
    s.mp->set_m_boAutoHoot(false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TargetSearch)->ArgsProduct({{10, 100, 500}, {0, 1}});

void BM_DistanceScan(benchmark::State& state) {
    Scene& s = scene();
    s.populate(static_cast<int>(state.range(0)), state.range(1) == 1);
    for (auto _ : state) {
        int best = 1 << 30;
        for (const auto& c : CreatureManager::values()) {
            if (c == s.mp) continue;
            best = std::min(best, std::max(std::abs(c->m_nMapX - s.mp->m_nMapX), std::abs(c->m_nMapY - s.mp->m_nMapY)));
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DistanceScan)->ArgsProduct({{10, 100, 500}, {0, 1}});

void BM_NearbyLiteralLoop(benchmark::State& state) {
    Scene& s = scene();
    s.populate(static_cast<int>(state.range(0)), state.range(1) == 1);
    for (auto _ : state) {
        std::shared_ptr<creatures::BaseCreature> found;
        for (int i = 2; i <= 1000 && !found; ++i) found = CreatureManager::GetNearByTarget(i);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NearbyLiteralLoop)->ArgsProduct({{10, 100, 500}, {0, 1}});

// kFrames frames of the character's update among 200 creatures (with `monster`, one of them a
// monster 5 cells away) and 100 ground items; the hits asked for are counted.
void runFrames(benchmark::State& state, bool hunt, bool monster) {
    constexpr int kFrames = 10000;
    Scene& s = scene();
    s.populate(200, monster);
    s.map->clearItemlist();
    StructDefines::stMapItem::resetManager();
    for (int i = 0; i < 100; ++i)
        StructDefines::stMapItem::AddMapItem(benchsupport::itemAdd(static_cast<uint32_t>(9000 + i), kX - 10 + i % 20,
                                                                   kY - 10 + i / 20 * 4, 99));
    int hits = 0;
    network::Struct::m_cSendFun = [&hits](network::Struct& m) {
        hits += m.cmd() == 0x0232;
        return false;
    };
    std::vector<double> ns;
    ns.reserve(kFrames);
    for (auto _ : state) {
        Scene::place(*s.mp, kX, kY);
        s.mp->set_m_pHitTarget(nullptr);
        s.mp->set_m_boAutoHoot(hunt);
        s.mp->set_m_boAutoAttack(hunt);
        ns.clear();
        hits = 0;
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            s.frame();
            ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    network::Struct::m_cSendFun = [](network::Struct&) { return false; };
    s.mp->set_m_pHitTarget(nullptr);
    s.mp->set_m_boAutoHoot(false);
    s.mp->set_m_boAutoAttack(false);
    std::sort(ns.begin(), ns.end());
    double sum = 0;
    for (double v : ns) sum += v;
    state.counters["mean_ns"] = ns.empty() ? 0 : sum / static_cast<double>(ns.size());
    state.counters["p99_ns"] = ns.empty() ? 0 : ns[ns.size() * 99 / 100];
    state.counters["hits"] = hits;
}

void BM_Update(benchmark::State& state) { runFrames(state, state.range(0) == 1, false); }
BENCHMARK(BM_Update)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UpdateHunting(benchmark::State& state) { runFrames(state, true, true); }
BENCHMARK(BM_UpdateHunting)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
