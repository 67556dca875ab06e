// The own character's pick-up on the fake clock: one request per 800 ms for the item then first
// on the own cell, the bag-full notice every 4 s, the five pick-up classes rebuilt from the
// ground items, the sort order (also on random sets), and the walk to the first wanted item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "StructDefines/stMapItem.h"
#include "assetkit/GlobalTextWriter.h"
#include "devserver/GroundItems.h"
#include "devserver/WorldEvents.h"
#include "map/stMapGateRoad.h"
#include "mydb_gamecfg.h"
#include "rt/StableSort.h"
#include "starling/utils/BdfManager.h"
#include "support/creatures/CreatureFixture.h"
#include "support/game/ShownNotices.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using devserver::GroundItem;
using StructDefines::stMapItem;
using Settings = ui::setting::MsgDef::stUserSettingsEndecoder;
using Items = std::vector<std::shared_ptr<stMapItem>>;

// Gold, red equipment (colour 6), equipment of colour 3, a potion, ordinary goods.
const char* kItems =
    "id,name,icon,namecolor,typeex\n"
    "20015,金币,1,1,0\n"
    "100,长剑,2,6,1\n"
    "101,宝石,3,3,1\n"
    "102,药水,4,2,2\n"
    "103,Rope,5,1,0\n";

// Fixture with a small item table and a recorder for the pick-up request 0x02A0, which keeps the
// bytes and the fake-clock time. Items enter and leave the ground through the client's own message
// handlers, and the tests then drive PickUpItem, RefreshMapItem or autoPickItem by hand.
class Picking : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The table must be in place before Init_mydb_cfg runs, since the tests look items up by
        // its ids and colours.
        shelltest::loadItemTable(dir, kItems);
        mydb_gamecfg::Init_mydb_cfg();
        stMapItem::resetManager();
        advance(100000);  // well past the construction's sort stamp and every "last" time 0
        auto out = sent_;
        network::Struct::m_cSendFun = [out](network::Struct& m) {
            if (m.cmd() == 0x02A0) {
                // The bytes are copied into a vector of their own, so the record does not depend
                // on the message after this call.
                auto bytes = m.data();
                out->push_back({std::vector<uint8_t>(bytes->data(), bytes->data() + bytes->length()), rt::getTimer()});
            }
            return false;
        };
    }
    void TearDown() override {
        // Pick-up lists and ground items are emptied while mp and gm are still set up, before the
        // base class tears them down.
        for (auto& list : mp->m_AutoPickMap) list.clear();
        gm->m_ItemList->clear();
        CreatureFixture::TearDown();
    }

    // Feeds an encoded add message to the client and returns the object the registry then holds,
    // not a copy. Tests can therefore compare lists by pointer. It takes the last value of the
    // cell "x_y", so it relies on new items being put at the end.
    static std::shared_ptr<stMapItem> drop(const GroundItem& g) {
        stMapItem::AddMapItem(std::make_shared<stMapItem::Add>(
            std::make_shared<rt::ByteArray>(devserver::makeMapItemAdd(g))));
        auto cell = gamemap::getme()->m_ItemList->get(rt::Value(std::to_string(g.x) + "_" + std::to_string(g.y)))
                        .instanceAs<starling::utils::HashMap>();
        return cell->values().back().instanceAs<stMapItem>();
    }
    // The counterpart of drop(): the item disappears as it would on a delete message from the
    // server.
    static void take(const GroundItem& g) {
        stMapItem::DeleteMapItem(std::make_shared<stMapItem::Del>(
            std::make_shared<rt::ByteArray>(devserver::makeMapItemDel(g))));
    }
    static GroundItem item(uint32_t id, int baseId, uint16_t x, uint16_t y, uint64_t owner = 0) {
        return {.x = x, .y = y, .idLow = id, .baseId = baseId, .owner = owner};
    }
    // Sets all the pick-up options at once, so a test or row inherits none from the one before.
    static void settings(bool red, bool lv, int level, bool other, bool drug, bool gold) {
        auto& s = *Settings::settinginfo();
        s.setBoPickItemRed(red);
        s.setBoPickItemLv(lv);
        s.setNPickItemLvl(level);
        s.setBoPickItemOther(other);
        s.setBoPickItemDrug(drug);
        s.setBoPickItemGold(gold);
    }

    struct Request {
        std::vector<uint8_t> bytes;
        int at = 0;
    };
    const std::vector<Request>& requests() const { return *sent_; }

private:
    std::shared_ptr<std::vector<Request>> sent_ = std::make_shared<std::vector<Request>>();
};

// Stands on three items and calls the pick-up every 10 ms for four seconds. Between requests the
// loop plays the server and removes the item asked for, so the next one becomes the first on the
// cell.
TEST_F(Picking, ThreeItemsOnTheOwnCellAreAskedForOneBy800MsEachFirstOnTheCell) {
    const GroundItem pile[] = {item(7, 103, 20, 20), item(8, 102, 20, 20), item(9, 100, 20, 20)};
    for (const auto& g : pile) drop(g);
    drop(item(10, 103, 21, 20));  // beside the character: never asked for
    mp->PickUpItem(19, 20);       // a cell without items
    EXPECT_TRUE(requests().empty());

    // The test server's part: each request's item leaves the cell 100 ms later.
    size_t answered = 0;
    for (int t = 0; t < 4000; t += 10) {
        mp->PickUpItem(20, 20);
        // Requests are answered in pile order. If the client asked in another order, the byte
        // comparison below would fail. The check on answered also keeps an item from being removed
        // before its request.
        if (answered < requests().size() && rt::getTimer() - requests()[answered].at >= 100) take(pile[answered++]);
        advance(10);
    }
    ASSERT_EQ(requests().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The request has the same layout as the answer, so the server's answer encoder supplies
        // the expected bytes.
        EXPECT_EQ(requests()[i].bytes, devserver::makePickAnswer(0, pile[i].idLow, 0, 20, 20));
        if (i > 0) {
            // More than 800 ms must have passed, not exactly 800. With 10 ms ticks the next
            // request therefore falls on 810, which is why one tick of slack is allowed.
            EXPECT_GT(requests()[i].at - requests()[i - 1].at, 800);
            EXPECT_LE(requests()[i].at - requests()[i - 1].at, 810);
        }
    }
    // An id is kept as text with its low part first: item 9 gives "9_0".
    EXPECT_EQ(mp->m_lastpickitemid, "9_0");
    EXPECT_EQ(mp->m_nLastPickTime, requests().back().at);
}

TEST_F(Picking, AFullBagShowsItsNoticeEveryFourSecondsAndSendsNothing) {
    auto& assets = *starling::utils::AssetManager::getme();
    assets.addByteArray("texts", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(
                                     assetkit::GlobalTextWriter::fromSource(R"({"bossTreasure": {"3": "背包已满"}})"))));
    starling::utils::BdfManager::setGlobalString("texts");
    const auto& shown = testsupport::shownNotices();
    drop(item(7, 103, 20, 20));
    mp->m_boAutoPickError = true;
    const int start = rt::getTimer();
    std::vector<int> noticesAt;
    for (int t = 0; t < 10000; t += 10) {
        // The size before and after the call shows whether this very call raised a notice, which
        // gives the time without reading the text.
        const size_t before = shown.size();
        mp->PickUpItem(20, 20);
        if (shown.size() > before) noticesAt.push_back(rt::getTimer() - start);
        advance(10);
    }
    // As with the requests, the wait must be exceeded: 4000 ms is not enough, 4010 is. The first
    // notice comes at once because the fixture has moved the clock far from 0, and a fourth would
    // fall at 12030, after the loop.
    EXPECT_EQ(noticesAt, (std::vector<int>{0, 4010, 8020}));
    EXPECT_EQ(shown.back(), "背包已满");
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(mp->havePickItem());

    // The bag has room again: the next call asks for the item.
    mp->m_boAutoPickError = false;
    // The request goes out at once; the notices shown before do not count as a pick-up and start
    // no delay.
    mp->PickUpItem(20, 20);
    EXPECT_EQ(requests().size(), 1u);
}

// Drops one item, rebuilds the five lists under the row's settings and checks that it stands in
// one list or none. Where two classes would accept it, the lower number gets it.
TEST_F(Picking, TheRebuildListsEveryGroundItemInItsLowestClassOnly) {
    struct Case {
        const char* name;
        int baseId;
        bool red, lv, other, drug, gold;
        int level;
        int list;  // -1: none
    };
    // The level is the lowest colour that is taken: colour 6 passes level 6, colour 3 fails level
    // 4. Gold belongs to its own class alone and is not caught by goods or potions, and an item
    // without a table row goes nowhere, even with all classes on.
    const Case cases[] = {
        {"red equipment, both equipment classes on: class 0 only", 100, true, true, false, false, false, 5, 0},
        {"red equipment, the red class off: by its colour", 100, false, true, false, false, false, 6, 1},
        {"equipment below the colour", 101, true, true, false, false, false, 4, -1},
        {"goods", 103, false, false, true, false, false, 0, 2},
        {"potions", 102, false, false, false, true, false, 0, 3},
        {"gold", 20015, false, false, false, false, true, 0, 4},
        {"gold with the gold class off, goods and potions on", 20015, false, false, true, true, false, 0, -1},
        {"no table row", 999, true, true, true, true, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->m_ItemList->clear();
        // All classes are off while the item drops, so the row's settings first take effect in the
        // rebuild that is being tested.
        settings(false, false, 0, false, false, false);
        auto t = drop(item(1, c.baseId, 22, 22));
        // A stale entry from before goes with the rebuild.
        mp->m_AutoPickMap[2].push_back(std::make_shared<stMapItem>());
        settings(c.red, c.lv, c.level, c.other, c.drug, c.gold);
        mp->RefreshMapItem();
        for (size_t i = 0; i < 5; ++i) {
            // The lists hold shared pointers, so equality means the same object. A list of -1
            // becomes a huge number when cast and matches no index, so all five lists must be
            // empty.
            EXPECT_EQ(mp->m_AutoPickMap[i], i == static_cast<size_t>(c.list) ? Items{t} : Items{}) << "class " << i;
        }
        EXPECT_EQ(mp->havePickItem(), c.list >= 0);
    }
}

// Checks single answers of the comparison that orders the lists. An item comes first only if it is
// no farther away and does not have to wait longer.
TEST_F(Picking, TheOrderIsNearerFirstUnlessLaterForTheNextPickUpAndNeverEven) {
    struct Case {
        const char* name;
        int ax, ay, anext, bx, by, bnext;
        int answer;
    };
    // The character stands on (20, 20).
    const Case cases[] = {
        {"nearer first", 21, 20, 0, 23, 20, 0, -1},
        {"farther after", 23, 20, 0, 21, 20, 0, 1},
        {"as near: first", 20, 21, 0, 21, 20, 0, -1},
        {"as near, the other way round: first too", 21, 20, 0, 20, 21, 0, -1},
        {"nearer but waiting longer: after", 21, 20, 5000, 23, 20, 0, 1},
        {"farther and waiting less: after", 23, 20, 0, 21, 20, 5000, 1},
        {"the same cell and time", 20, 20, 0, 20, 20, 0, -1},
    };
    // The pair at 21 with 5000 and 23 with 0 gets 1 both ways round, and a pair equally near gets
    // -1 both ways. The answer is never 0, so the result of a sort can depend on the order of its
    // input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = std::make_shared<stMapItem>(), b = std::make_shared<stMapItem>();
        a->nTitleX = c.ax, a->nTitleY = c.ay, a->nextpicktime = c.anext;
        b->nTitleX = c.bx, b->nTitleY = c.by, b->nextpicktime = c.bnext;
        EXPECT_EQ(mp->mapitemcompare(a, b), c.answer);
    }
}

TEST_F(Picking, ListsSortNearestFirstAtMostEvery1500Ms) {
    settings(false, false, 0, true, false, false);
    // From (20, 20): distances² 9, 2, 4, 4, 0.
    const std::pair<uint16_t, uint16_t> spots[] = {{23, 20}, {21, 21}, {18, 20}, {20, 22}, {20, 20}};
    Items dropped;
    for (uint32_t i = 0; i < 5; ++i) dropped.push_back(drop(item(i + 1, 103, spots[i].first, spots[i].second)));
    // The squared distances 0, 2, 4, 4, 9 belong to drops 4, 1, 2, 3, 0. Drops 2 and 3 are equally
    // near and keep the order in which they fell.
    const Items nearestFirst{dropped[4], dropped[1], dropped[2], dropped[3], dropped[0]};
    advance(1500);
    mp->RefreshMapItem();
    const Items& goods = mp->m_AutoPickMap[2];
    EXPECT_EQ(goods, nearestFirst) << "as near keep the registry's order";

    // Within 1500 ms of the last sort a rebuild keeps the registry's order.
    advance(1499);
    mp->RefreshMapItem();
    EXPECT_EQ(goods, dropped);
    // Now exactly 1500 ms have passed since the sort, and that is enough. It also shows that the
    // rebuild at 1499 ms, which did not sort, did not start the wait anew.
    advance(1);
    mp->SortPickItems();
    EXPECT_EQ(goods, nearestFirst);
}

// 300 rounds from a fixed seed, so a failure can be repeated. Even rounds have no waiting times
// and are checked for order; odd rounds mix waiting times and are only checked for losing or
// doubling no item.
TEST_F(Picking, RandomSetsSortToAPermutationNearestFirstWhenNoneWaits) {
    std::mt19937 random(41);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const bool waits = round % 2 == 1;
        Items items;
        // 0 to 63 items, so empty and single-item lists occur as well.
        const int n = static_cast<int>(random() % 64);
        for (int i = 0; i < n; ++i) {
            auto m = std::make_shared<stMapItem>();
            m->nTitleX = static_cast<int>(random() % 65536);
            m->nTitleY = static_cast<int>(random() % 65536);
            m->nextpicktime = waits ? static_cast<int>(random() % 3) * 20000 : 0;
            items.push_back(m);
        }
        mp->m_nMapX = static_cast<int>(random() % 65536);
        mp->m_nMapY = static_cast<int>(random() % 65536);
        Items sorted = items;
        // std::sort requires a strict weak ordering and this comparison does not give one, so the
        // sort under test is rt::stableSort. Below, std::sort is used merely on the pointers, to
        // compare the two lists as sets.
        rt::stableSort(sorted, [&](const auto& a, const auto& b) { return mp->mapitemcompare(a, b); });
        Items a = items, b = sorted;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b) << "a permutation of the set";
        if (waits) continue;
        auto d = [&](const std::shared_ptr<stMapItem>& m) {
            // 64 bits are needed: a difference can reach 65535, and its square of 4294836225
            // already exceeds a signed 32-bit integer.
            const int64_t dx = m->nTitleX - mp->m_nMapX, dy = m->nTitleY - mp->m_nMapY;
            return dx * dx + dy * dy;
        };
        for (size_t i = 1; i < sorted.size(); ++i) ASSERT_LE(d(sorted[i - 1]), d(sorted[i]));
    }
}

// Only the head of the first filled list is considered. If it may not be taken there is no walk at
// all, although the second item would be free to take.
TEST_F(Picking, TheWalkGoesToTheHeadItemOnlyWhenItIsTheCharactersToTake) {
    // The low part is hexadecimal, so this id matches the owner 0x2a in the cases.
    Kelb_Main::dwUserOnlyId2 = "2a_0";
    struct Case {
        const char* name;
        uint64_t owner;
        int group;
        bool bagFull;
        bool walks;
    };
    const Case cases[] = {
        {"nobody's", 0, 0, false, true},
        {"the character's own", 0x2a, 0, false, true},
        {"somebody else's", 0x2b, 0, false, false},
        {"somebody else's, in a group", 0x2b, 3, false, true},
        {"a full bag", 0, 0, true, false},
    };
    settings(true, false, 0, true, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->m_ItemList->clear();
        gm->ClearMapRoadPoint();
        drop(item(1, 100, 25, 22, c.owner));  // class 0
        drop(item(2, 103, 15, 20));           // class 2, the character's own: never reached
        // Long enough for the rebuild to sort again, whatever the previous row did.
        advance(1500);
        mp->RefreshMapItem();
        mp->m_nGroupID = c.group;
        mp->m_boAutoPickError = c.bagFull;
        mp->autoPickItem();
        // -1 is the value of a cleared destination, so it proves that no search was started for
        // this row.
        EXPECT_EQ(gm->m_nPathDestX, c.walks ? 25 : -1);
        EXPECT_EQ(gm->m_nPathDestY, c.walks ? 22 : -1);
        EXPECT_EQ(gm->m_APathList().has_value(), c.walks);
        if (c.walks) {
            EXPECT_EQ(gm->m_APathList()->back()->px, 25);
        }
    }
    // Group and bag state are put back so that they do not carry over.
    mp->m_nGroupID = 0;
    mp->m_boAutoPickError = false;
}

// Shortens the current path to two points before each call. A new search would replace it with the
// full path, so the length afterwards tells whether one ran.
TEST_F(Picking, NoNewSearchWhileTheWalkLeadsToTheItem) {
    settings(false, false, 0, true, false, false);
    drop(item(1, 103, 26, 20));
    advance(1500);
    mp->RefreshMapItem();
    mp->autoPickItem();
    ASSERT_TRUE(gm->m_APathList());
    // A search replaces the path: a marked path shows whether one ran.
    auto marked = [&] {
        // Needs a path of at least two points. That holds in each row, because the one that
        // empties the path ends with a new search that fills it again.
        map::ARoad::Path p(gm->m_APathList()->begin(), gm->m_APathList()->begin() + 2);
        gm->setAPathList(p);
        return gm->m_APathList()->size();
    };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool searches;
    };
    const Case cases[] = {
        {"the walk is under way", [] {}, false},
        {"the route of gates ends on the item",
         [&] {
             // The destination no longer names the item, but the last gate route still ends on
             // (26, 20), and that alone must prevent a search.
             gm->m_nPathDestX = -1;
             gm->m_MapGameRoad = std::make_shared<map::stMapGateRoad>();
             gm->m_MapGameRoad->nDestX = 26;
             gm->m_MapGameRoad->nDestY = 20;
         },
         false},
        {"the walk ended short of the item",
         [&] {
             // An empty path with no next point means that the walk is over. This differs from a
             // path without a value, which stands for a failed search at the end of this test.
             gm->mutableAPathList().clear();
             mp->m_pNextPt.reset();
         },
         true},
        {"the walk leads elsewhere", [&] { gm->m_nPathDestX = 30; }, true},
        {"standing on the item", [&] { mp->m_nMapX = 26; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the same walk towards (26, 20) with the character on (20, 20);
        // setUp then changes just what the row is about.
        gm->m_nPathDestMap = gm->m_nMapID;
        gm->m_nPathDestX = 26;
        gm->m_nPathDestY = 20;
        gm->m_MapGameRoad.reset();
        mp->m_nMapX = 20;
        const size_t before = marked();
        c.setUp();
        // Measured after setUp, so a row without a search also proves that its own preparation
        // left the path alone.
        const size_t kept = gm->m_APathList()->size();
        mp->autoPickItem();
        ASSERT_TRUE(gm->m_APathList());
        if (c.searches) {
            EXPECT_EQ(gm->m_APathList()->back()->px, 26);
            // From x 20 to 26 with both ends counted makes seven points, clearly different from
            // the two of the marked path.
            EXPECT_EQ(gm->m_APathList()->size(), 7u);
        } else {
            EXPECT_EQ(gm->m_APathList()->size(), kept);
            EXPECT_EQ(kept, before);
        }
    }
    // The last search for the item found no path: the same goal is not searched again.
    mp->m_nMapX = 20;
    gm->m_nPathDestX = 26;
    // No value at all, with the destination still on the item, is the trace of a search that found
    // nothing. Searching again on each call would repeat the same failure.
    gm->setAPathList(std::nullopt);
    mp->autoPickItem();
    EXPECT_FALSE(gm->m_APathList());
}

}  // namespace
