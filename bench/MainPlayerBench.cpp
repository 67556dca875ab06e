// The own character's frame step on a 500 x 500 map with 200 monsters and 100 ground items
// around it, on the fake clock (17 ms a frame), the step requests dropped unsent:
// - BM_WalkFingerUp: a tap on a cell 200 cells away, then 1,000 frames of the character's
//   update while it walks the path;
// - BM_WalkFingerHeld: the same walk with the finger held on that cell (goal: at most 1.2 x
//   BM_WalkFingerUp);
// - BM_WalkSearchEveryFrame: the same walk asking the map view for a new path every frame, the
//   form the held finger must avoid, reported beside.
// And the ground items' pick-up lists: BM_RefreshMapItem rebuilds and sorts the five lists from
// 50, 500 and 5,000 items on the cells around the character, against BM_ReadPickFlags, one pass
// over the same items reading each one's five class flags (goal: within 3 x).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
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
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/HashMap.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using creatures::enumCreature;

constexpr int kSide = 500;
constexpr int kStartX = 50, kStartY = 250;
constexpr int kGoalX = kStartX + 200, kGoalY = kStartY;
constexpr int kFrames = 1000;
constexpr int kMonsters = 200;
constexpr int kGroundItems = 100;

struct Scene : benchsupport::OwnCharacterStage {
    uint32_t nextItem = 1;

    Scene() : OwnCharacterStage(kSide, kStartX, kStartY) {
        // Monsters in the band around the walk, none on its row.
        for (int i = 0; i < kMonsters; ++i) {
            auto m = std::make_shared<creatures::Monster>();
            m->set_m_nType(enumCreature::TYPE_MONSTER);
            m->set_m_nDress(i % 2 ? 20 : 10);
            m->set_szTmpID(std::to_string(5000 + i));
            m->m_nMapX = kStartX - 10 + (i * 7) % 220;
            m->m_nMapY = kStartY + (i % 2 ? 1 : -1) * (1 + i % 6);
            m->set_m_nNewMapX(m->m_nMapX);
            m->set_m_nNewMapY(m->m_nMapY);
            CreatureManager::Add(m);
            map->AddDrawCreature(m);
        }
        // Item rows of four pick-up classes, every pick-up setting on.
        mydb_gamecfg::Rows rows;
        for (auto [id, typeex, colour] : {std::tuple{30, 1, 6}, {40, 0, 0}, {3, 2, 0}, {20015, 0, 0}}) {
            auto r = rt::DynamicObject::make();
            r->set("id", id);
            r->set("name", "item" + std::to_string(id));
            r->set("typeex", typeex);
            r->set("namecolor", colour);
            rows.push_back(r);
        }
        mydb_gamecfg::mydb_item_base_Array = std::make_shared<mydb_gamecfg::PendingRows>(rows, "id");
        auto& settings = *ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
        settings.setBoPickItemRed(true);
        settings.setBoPickItemLv(true);
        settings.setBoPickItemOther(true);
        settings.setBoPickItemDrug(true);
        settings.setBoPickItemGold(true);
        standAtStart();
    }

    void standAtStart() {
        map->ClearMapRoadPoint();
        mp->m_boTouchDown = false;
        mp->set_m_pHitTarget(nullptr);
        mp->m_nMapX = kStartX;
        mp->m_nMapY = kStartY;
        mp->set_m_nNewMapX(kStartX);
        mp->set_m_nNewMapY(kStartY);
        mp->m_boLock = false;
        mp->SetMotionFrame(enumCreature::STATE_STAND);
        clock->advance(2000);
    }
    // The ground items: n on the 25 x 25 cells around the character (none farther than 12).
    void layItems(int n) {
        map->clearItemlist();
        StructDefines::stMapItem::resetManager();
        const int bases[] = {30, 40, 3, 20015, 99};
        for (int i = 0; i < n; ++i)
            StructDefines::stMapItem::AddMapItem(
                benchsupport::itemAdd(nextItem++, kStartX - 12 + i % 25, kStartY - 12 + (i / 25) % 25, bases[i % 5]));
    }
    // The stage point over the middle of a cell.
    starling::geom::Point onStage(int x, int y) const {
        const double s = map->scaleX();
        return {map->x() + (28 + 56.0 * x) * s, map->y() + (20 + 40.0 * y) * s};
    }
};

Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

enum class Finger { Up, Held, SearchEveryFrame };

void walk(benchmark::State& state, Finger finger) {
    Scene& s = scene();
    s.layItems(kGroundItems);
    int64_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.standAtStart();
        const auto p = s.onStage(kGoalX, kGoalY);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<int>(p.x);
        motion.motion.y = static_cast<int>(p.y);
        s.native->injectEvent(motion);
        s.mp->onTouch(static_cast<int>(p.x), static_cast<int>(p.y), true);
        s.mp->m_boTouchDown = finger == Finger::Held;
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            if (finger == Finger::SearchEveryFrame) s.map->findAPath(s.map->m_nMapID, s.map->m_nMapID, kGoalX, kGoalY, false, false);
            s.frame();
        }
        cells += s.mp->m_nMapX - kStartX;
    }
    s.mp->m_boTouchDown = false;
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
}

void BM_WalkFingerUp(benchmark::State& state) { walk(state, Finger::Up); }
BENCHMARK(BM_WalkFingerUp)->Unit(benchmark::kMillisecond);

void BM_WalkFingerHeld(benchmark::State& state) { walk(state, Finger::Held); }
BENCHMARK(BM_WalkFingerHeld)->Unit(benchmark::kMillisecond);

void BM_WalkSearchEveryFrame(benchmark::State& state) { walk(state, Finger::SearchEveryFrame); }
BENCHMARK(BM_WalkSearchEveryFrame)->Unit(benchmark::kMillisecond);

void BM_RefreshMapItem(benchmark::State& state) {
    Scene& s = scene();
    s.standAtStart();
    s.layItems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.clock->advance(1500);  // each rebuild sorts
        s.mp->RefreshMapItem();
        benchmark::DoNotOptimize(s.mp->m_AutoPickMap[0].size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshMapItem)->Arg(50)->Arg(500)->Arg(5000);

void BM_ReadPickFlags(benchmark::State& state) {
    Scene& s = scene();
    s.standAtStart();
    s.layItems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int flagged = 0;
        for (const auto& cell : s.map->m_ItemList->getContent()) {
            const auto items = cell.value.instanceAs<starling::utils::HashMap>();
            if (!items) continue;
            for (const auto& e : items->getContent()) {
                const auto item = e.value.instanceAs<StructDefines::stMapItem>();
                if (!item) continue;
                flagged += item->IsAutoPickItem + item->IsAutoPickItem1 + item->IsAutoPickItem2 +
                           item->IsAutoPickItem3 + item->IsAutoPickItem4;
            }
        }
        benchmark::DoNotOptimize(flagged);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadPickFlags)->Arg(50)->Arg(500)->Arg(5000);

}  // namespace
