// The main player's pick-up: the request for the item on the own cell, and the five lists of
// wanted ground items the auto-play walks to.
#include <cstdint>

#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/AvatarPickItemEndecoder.h"
#include "StructDefines/stMapItem.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "map/stMapGateRoad.h"
#include "rt/Clock.h"
#include "rt/StableSort.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace creatures {

namespace {

using StructDefines::stMapItem;
using starling::utils::HashMap;

constexpr int kPickGapMs = 800;
constexpr int kBagFullNoticeMs = 4000;
constexpr int kSortGapMs = 1500;

// Milliseconds between two getTimer() readings, across the wrap.
int64_t since(int now, int then) { return rt::timerSpan(then, now); }

// The first item registered on the cell, or none.
std::shared_ptr<stMapItem> firstItemOn(int x, int y) {
    const auto cell =
        gamemap::getme()->m_ItemList->get(rt::Value(std::to_string(x) + "_" + std::to_string(y))).instanceAs<HashMap>();
    if (!cell) return nullptr;
    for (const auto& e : cell->getContent()) {
        if (auto item = e.value.instanceAs<stMapItem>()) return item;
    }
    return nullptr;
}

}  // namespace

void MainPlayer::PickUpItem(int nTitleX, int nTitleY) {
    const int now = rt::getTimer();
    if (since(now, m_nLastPickTime) <= kPickGapMs) return;
    const auto item = firstItemOn(nTitleX, nTitleY);
    if (!item) return;
    if (m_boAutoPickError) {
        if (since(now, nNOBAG) > kBagFullNoticeMs) {
            nNOBAG = now;
            ui::tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("bossTreasure", 3), 6);
        }
        return;
    }
    m_nLastPickTime = now;
    m_lastpickitemid = item->szI64IDstr();
    auto m = std::make_shared<MsgDefines::AvatarMsgs::AvatarPickItemEndecoder>();
    m->SetValue("btErrorCode", 0);
    m->SetValue("i64Id", item->i64Id());
    m->SetValue("wX", nTitleX);
    m->SetValue("wY", nTitleY);
    m->send();
    m->Clear();
}

void MainPlayer::RefreshMapItem() {
    for (auto& list : m_AutoPickMap) list.clear();
    const auto rules = stMapItem::PickRules::fromSettings();
    for (const auto& cell : gamemap::getme()->m_ItemList->getContent()) {
        const auto items = cell.value.instanceAs<HashMap>();
        if (!items) continue;
        for (const auto& e : items->getContent()) {
            const auto item = e.value.instanceAs<stMapItem>();
            if (!item) continue;
            item->UpdateAutoPickItem(rules);
            const bool classes[] = {item->IsAutoPickItem, item->IsAutoPickItem1, item->IsAutoPickItem2,
                                    item->IsAutoPickItem3, item->IsAutoPickItem4};
            for (size_t i = 0; i < m_AutoPickMap.size(); ++i) {
                if (classes[i]) {
                    m_AutoPickMap[i].push_back(item);
                    break;
                }
            }
        }
    }
    SortPickItems();
}

namespace {

// What the pick-up order reads of an item: its squared distance from the character and its next
// pick-up time.
struct PickKey {
    int64_t distance;
    int nextpicktime;
};

PickKey pickKey(const stMapItem& m, int x, int y) {
    const int64_t dx = int64_t{m.nTitleX} - x;
    const int64_t dy = int64_t{m.nTitleY} - y;
    return {dx * dx + dy * dy, m.nextpicktime};
}

// 1 (a after b) when a is farther or its next pick-up comes later, otherwise -1: never 0.
int comparePick(const PickKey& a, const PickKey& b) {
    return a.distance > b.distance || a.nextpicktime > b.nextpicktime ? 1 : -1;
}

}  // namespace

void MainPlayer::SortPickItems() {
    const int now = rt::getTimer();
    if (since(now, lastSortTime) < kSortGapMs) return;
    lastSortTime = now;
    // The order reads only each item's key, so the keys are taken once and sorted in the items'
    // place: the same answers as mapitemcompare on the items themselves.
    std::vector<PickKey> keys;
    for (auto& list : m_AutoPickMap) {
        if (list.size() < 2) continue;
        keys.clear();
        for (const auto& item : list) keys.push_back(pickKey(*item, m_nMapX, m_nMapY));
        const std::vector<size_t> order = rt::stableSortOrder(keys, comparePick);
        std::vector<std::shared_ptr<stMapItem>> sorted;
        sorted.reserve(list.size());
        for (size_t i : order) sorted.push_back(std::move(list[i]));
        list = std::move(sorted);
    }
}

int MainPlayer::mapitemcompare(const std::shared_ptr<stMapItem>& m1, const std::shared_ptr<stMapItem>& m2) const {
    return comparePick(pickKey(*m1, m_nMapX, m_nMapY), pickKey(*m2, m_nMapX, m_nMapY));
}

bool MainPlayer::havePickItem() const {
    if (m_boAutoPickError) return false;
    for (const auto& list : m_AutoPickMap) {
        if (!list.empty()) return true;
    }
    return false;
}

void MainPlayer::autoPickItem() {
    if (m_boAutoPickError) return;
    std::shared_ptr<stMapItem> item;
    for (const auto& list : m_AutoPickMap) {
        if (!list.empty()) {
            item = list.front();
            break;
        }
    }
    if (!item) return;
    // Somebody else's item at the head stops the walk to every item until it goes.
    const bool mine = item->m_nOwnerId == Kelb_Main::dwUserOnlyId2 || item->m_nOwnerId == "0_0" || m_nGroupID != 0;
    if (!mine) return;
    const int x = item->nTitleX, y = item->nTitleY;
    if (m_nMapX == x && m_nMapY == y) return;  // standing on it: the pick-up asks for it
    const auto map = gamemap::getme();
    if (const auto& road = map->m_MapGameRoad; road && road->nDestX == x && road->nDestY == y) return;
    // The walk of the map view already leads there (or the search for it found no path): one
    // search per goal, not one per auto-play step.
    const bool sameGoal = map->m_nPathDestMap == map->m_nMapID && map->m_nPathDestX == x && map->m_nPathDestY == y;
    const auto& path = map->m_APathList();
    if (sameGoal && (!path || !path->empty() || m_pNextPt)) return;
    map->findAPath(map->m_nMapID, map->m_nMapID, x, y, false, false);
}

}  // namespace creatures
