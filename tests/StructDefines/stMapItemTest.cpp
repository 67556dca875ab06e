// Ground items through the pump: queued pairs cancel, items sit at their cells' centres under
// their cell keys, stack names and shine classes, the auto-pick-up lists, removal, the far-item
// sweep, bursts within the frame budget, the icons of the kit's atlas, and a screenshot of items
// with their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/ShellFixture.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stMapItem.h"
#include "assetkit/GlobalTextWriter.h"
#include "devserver/GameServer.h"
#include "devserver/GroundItems.h"
#include "devserver/WorldEvents.h"
#include "gamemap.h"
#include "map/stMapData.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/Clock.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/game/ShownNotices.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using devserver::GroundItem;
using shelltest::Shell;
using StructDefines::stMapItem;
using Settings = ui::setting::MsgDef::stUserSettingsEndecoder;

// Gold, a red sword (colour grade 6), a gem (grade 3), a potion, a rope, and an item whose icon
// the atlas lacks.
const char* kItems =
    "id,name,icon,namecolor,typeex,shineshowid\n"
    "20015,金币,1,1,0,0\n"
    "100,长剑,2,6,1,2\n"
    "101,宝石,3,3,1,3\n"
    "102,药水,4,2,2,7\n"
    "103,Rope,5,1,0,0\n"
    "104,Lost,9,1,0,0\n";

class GroundItems : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startGameWithItems(kItems);
        stMapItem::resetManager();
        gamemap::getme()->clearItemlist();
        stage.frame(1000);
    }
    void TearDown() override {
        network::TcpSock::getMe()->m_MsgList.clear();
        // The map is the process's: the items a case put on it go with the case, their name
        // labels with them.
        gamemap::getme()->clearItemlist();
        Shell::TearDown();
    }

    // Queues server messages as the socket does; the next frame pumps and applies them.
    static void arrive(const std::vector<devserver::Bytes>& messages) { shelltest::queueServerMessages(messages); }
    static GroundItem item(uint32_t id, int baseId, uint16_t x, uint16_t y, int count = 1) {
        return {.x = x, .y = y, .idLow = id, .idHigh = 0, .baseId = baseId, .count = count};
    }
    static devserver::Bytes add(const GroundItem& g) { return devserver::makeMapItemAdd(g); }
    static devserver::Bytes del(const GroundItem& g) { return devserver::makeMapItemDel(g); }

    // The item registered on a cell under the id, or none.
    static std::shared_ptr<stMapItem> on(int x, int y, uint32_t id) {
        auto cell = gamemap::getme()->m_ItemList->get(rt::Value(std::to_string(x) + "_" + std::to_string(y)))
                        .instanceAs<starling::utils::HashMap>();
        if (!cell) return nullptr;
        return cell->get(rt::Value(std::to_string(id) + "_0_0_0_0_0_0_0")).instanceAs<stMapItem>();
    }
    static int registered() {
        int n = 0;
        for (const rt::Value& cell : gamemap::getme()->m_ItemList->values())
            n += cell.instanceAs<starling::utils::HashMap>()->size();
        return n;
    }
};

TEST_F(GroundItems, QueuedAddsAndRemovesOfOneItemCancelByTheirFirstMatch) {
    struct Case {
        const char* name;
        std::vector<char> sequence;  // 'a' an add of item 7, 'd' its removal
        size_t queued;
        bool shown;
    };
    const Case cases[] = {
        {"a removal takes out the queued add: never shown", {'a', 'd'}, 0, false},
        {"an add takes out the queued removal and stays", {'d', 'a'}, 1, true},
        {"the first of two adds is cancelled", {'a', 'a', 'd'}, 1, true},
        {"the first of two removals is cancelled", {'d', 'd', 'a'}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stMapItem::resetManager();
        gamemap::getme()->clearItemlist();
        // Outside the game the pump queues and nothing is applied.
        Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADMAP;
        for (char k : c.sequence) arrive({k == 'a' ? add(item(7, 100, 4, 4)) : del(item(7, 100, 4, 4))});
        stage.frame();
        EXPECT_EQ(stMapItem::queuedMessages(), c.queued);
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        stage.frame();
        EXPECT_EQ(stMapItem::queuedMessages(), 0u);
        EXPECT_EQ(on(4, 4, 7) != nullptr, c.shown);
    }
}

TEST_F(GroundItems, ItemsSitAtTheirCellCentresUnderTheirCellKeys) {
    auto grid = std::make_shared<map::stMapData>();
    grid->Init(20, 20);
    grid->node(2, 2)->chflag = 0x11;  // half opacity
    gamemap::getme()->m_Mapdata = grid;
    arrive({add(item(1, 100, 0, 0)), add(item(2, 100, 10, 3)), add(item(3, 100, 2, 2)),
            add(item(5, 100, 6, 6)), add(item(5, 100, 7, 6)), add(item(4, 100, 5, 5)), add(item(4, 100, 5, 5))});
    stage.frame();
    ASSERT_TRUE(on(0, 0, 1) && on(10, 3, 2) && on(2, 2, 3));
    EXPECT_EQ(on(0, 0, 1)->x(), 28);
    EXPECT_EQ(on(0, 0, 1)->y(), 20);
    EXPECT_EQ(on(10, 3, 2)->x(), 588);
    EXPECT_EQ(on(10, 3, 2)->y(), 140);
    EXPECT_EQ(on(2, 2, 3)->alpha(), 0.5);
    EXPECT_EQ(on(10, 3, 2)->alpha(), 1.0);
    EXPECT_EQ(on(10, 3, 2)->parent(), stMapItem::g_GroundItemSprite().get());
    // The same id twice on one cell: the first goes to the pool. On two cells: both stay.
    EXPECT_EQ(stMapItem::mapitemlist().size(), 1u);
    EXPECT_TRUE(on(6, 6, 5) && on(7, 6, 5));
    EXPECT_EQ(registered(), 6);
}

TEST_F(GroundItems, NamesStacksShineAndTheItemWithoutARow) {
    arrive({add(item(1, 100, 1, 1, 5)), add(item(2, 20015, 1, 2, 1000)), add(item(3, 101, 1, 3)),
            add(item(4, 102, 1, 4)), add(item(5, 103, 1, 5))});
    stage.frame();
    EXPECT_EQ(on(1, 1, 1)->szname(), "长剑(5)");
    EXPECT_EQ(on(1, 2, 2)->szname(), "金币") << "gold shows no count";
    EXPECT_TRUE(on(1, 2, 2)->IsGold);
    EXPECT_EQ(on(1, 1, 1)->btIsNp, 1);
    EXPECT_EQ(on(1, 3, 3)->btIsNp, 2);
    EXPECT_EQ(on(1, 4, 4)->btIsNp, 3);
    EXPECT_EQ(on(1, 5, 5)->btIsNp, 0);
    EXPECT_EQ(on(1, 1, 1)->txt->parent(), stMapItem::g_GroundItemNameSprite().get());
    EXPECT_EQ(on(1, 1, 1)->txt->x(), on(1, 1, 1)->x() - 50) << "the label is centred above the item";

    // A pooled item taken again for a base id without a row keeps nothing of its last item.
    arrive({del(item(1, 100, 1, 1)), add(item(9, 999, 3, 3))});
    stage.frame();
    auto unknown = on(3, 3, 9);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->szname(), "");
    EXPECT_EQ(unknown->nIcon, 0);
    EXPECT_EQ(unknown->btIsNp, 0);
}

TEST_F(GroundItems, NewItemsJoinTheFirstAutoPickListTheirSettingsSelect) {
    struct Case {
        const char* name;
        int baseId;
        bool red, lv, other, drug, gold;
        int level;
        int list;  // -1: none
    };
    const Case cases[] = {
        {"red equipment with both switches: list 0 only", 100, true, true, false, false, false, 5, 0},
        {"equipment from a grade on", 101, false, true, false, false, false, 3, 1},
        {"equipment below the grade", 101, false, true, false, false, false, 4, -1},
        {"other items", 103, false, false, true, false, false, 0, 2},
        {"potions", 102, false, false, false, true, false, 0, 3},
        {"gold", 20015, false, false, false, false, true, 0, 4},
        {"gold is never an other item or a potion", 20015, false, false, true, true, false, 0, -1},
    };
    auto& settings = *Settings::settinginfo();
    uint32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.setBoPickItemRed(c.red);
        settings.setBoPickItemLv(c.lv);
        settings.setNPickItemLvl(c.level);
        settings.setBoPickItemOther(c.other);
        settings.setBoPickItemDrug(c.drug);
        settings.setBoPickItemGold(c.gold);
        auto& lists = Game::mainPlayer()->m_AutoPickMap;
        for (auto& l : lists) l.clear();
        arrive({add(item(id, c.baseId, 2, 2))});
        stage.frame();
        auto t = on(2, 2, id++);
        ASSERT_TRUE(t);
        for (int i = 0; i < 5; ++i) {
            const bool holds = !lists[static_cast<size_t>(i)].empty() && lists[static_cast<size_t>(i)].back() == t;
            EXPECT_EQ(holds, i == c.list) << "list " << i;
        }
    }
}

TEST_F(GroundItems, ARemovalForgetsTheClickedItemItsPickListAndAnEmptyCell) {
    Settings::settinginfo()->setBoPickItemGold(true);
    arrive({add(item(1, 20015, 8, 8))});
    stage.frame();
    auto t = on(8, 8, 1);
    ASSERT_TRUE(t);
    t->dispatchEventWith("triggered");
    EXPECT_EQ(Game::mainPlayer()->m_pMouseMapClickItem.lock(), t);
    ASSERT_EQ(Game::mainPlayer()->m_AutoPickMap[4].size(), 1u);

    arrive({del(item(1, 20015, 8, 8)), del(item(77, 0, 8, 8))});  // the second removes nothing
    stage.frame();
    EXPECT_FALSE(Game::mainPlayer()->m_pMouseMapClickItem.lock());
    EXPECT_TRUE(Game::mainPlayer()->m_AutoPickMap[4].empty());
    EXPECT_FALSE(gamemap::getme()->m_ItemList->containsKey(rt::Value("8_8")));
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_EQ(t->txt->parent(), nullptr);
    EXPECT_EQ(stMapItem::mapitemlist().back(), t);

    // Emptying the pool disposes what it held.
    stMapItem::ClearMapItemPool();
    EXPECT_TRUE(t->isDisposed());
    EXPECT_TRUE(stMapItem::mapitemlist().empty());
}

// The same item laid twice on one cell: the first object goes to the pool and out of the pick
// list, so the object taken again for the next item is listed once.
TEST_F(GroundItems, AnItemReplacedOnItsCellLeavesThePickListWithItsObject) {
    Settings::settinginfo()->setBoPickItemGold(true);
    const auto& list = Game::mainPlayer()->m_AutoPickMap[4];
    arrive({add(item(1, 20015, 8, 8))});
    stage.frame();
    const auto first = on(8, 8, 1);
    ASSERT_TRUE(first);
    first->dispatchEventWith("triggered");
    arrive({add(item(1, 20015, 8, 8))});
    stage.frame();
    const auto second = on(8, 8, 1);
    ASSERT_TRUE(second);
    ASSERT_NE(second, first);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<stMapItem>>{second}));
    EXPECT_FALSE(Game::mainPlayer()->m_pMouseMapClickItem.lock()) << "the clicked object is pooled";

    arrive({add(item(2, 20015, 9, 9))});
    stage.frame();
    ASSERT_EQ(on(9, 9, 2), first) << "the pooled object is taken again";
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(std::count(list.begin(), list.end(), first), 1);
}

TEST_F(GroundItems, TheSweepOnceAMinuteKeepsTwelveCellsAroundThePlayer) {
    Game::mainPlayer()->m_nMapX = 5;
    Game::mainPlayer()->m_nMapY = 5;
    stage.frame(61000);
    arrive({add(item(1, 103, 17, 5)), add(item(2, 103, 18, 5)), add(item(3, 103, 5, 18)), add(item(4, 103, 0, 0))});
    stage.frame();  // the first add swept an empty registry; later adds within the minute sweep nothing
    EXPECT_EQ(registered(), 4);
    stage.frame(61000);
    arrive({add(item(5, 103, 5, 5))});
    stage.frame();
    EXPECT_TRUE(on(17, 5, 1) && on(0, 0, 4) && on(5, 5, 5));
    EXPECT_FALSE(on(18, 5, 2));
    EXPECT_FALSE(on(5, 18, 3));
    EXPECT_TRUE(gamemap::getme()->m_ItemList->containsKey(rt::Value("18_5"))) << "the emptied cell's key stays";
}

TEST_F(GroundItems, ABurstFromTheServerIsSpreadOverFramesWithinTheBudget) {
    std::vector<devserver::Bytes> burst;
    for (uint32_t i = 1; i <= 500; ++i) burst.push_back(add(item(i, 103, uint16_t(i % 20), uint16_t(i / 20))));
    devserver::GameServer server;
    server.onConnect([&](devserver::GameConnection& c) { c.sendRaw(devserver::frameBurst(burst, true)); });
    server.start();
    auto sock = network::TcpSock::getMe();
    sock->ConnectServer("127.0.0.1", server.port());
    // Every read of the clock costs a millisecond, so a frame holds only part of the burst.
    stage.driver().clock().setAutoAdvance(1);
    std::vector<int> perFrame;
    ASSERT_TRUE(stage.driver().runUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int before = registered();
        stage.frame(0);
        perFrame.push_back(registered() - before);
        return registered() == 500;
    }));
    stage.driver().clock().setAutoAdvance(0);
    int frames = 0;
    for (int n : perFrame) {
        if (n > 0) ++frames;
        EXPECT_LT(n, 40) << "within one frame's budget";
    }
    EXPECT_GT(frames, 10);
    sock->close();
}

TEST_F(GroundItems, IconsComeFromTheAtlasWithIconZeroAsTheFallback) {
    shelltest::loadKit(stage, dir, {"grounditem"});
    arrive({add(item(1, 100, 1, 1)), add(item(2, 104, 2, 2)), add(item(3, 999, 3, 3))});
    stage.frame();
    auto assets = starling::utils::AssetManager::getme();
    EXPECT_EQ(on(1, 1, 1)->m_ItemImage->texture(), assets->getTexture("dropout_2"));
    EXPECT_TRUE(on(1, 1, 1)->boImageLoadOK);
    EXPECT_EQ(on(1, 1, 1)->m_ItemImage->x(), -16) << "centred";
    EXPECT_EQ(on(3, 3, 3)->m_ItemImage->texture(), assets->getTexture("dropout_0")) << "no row: icon 0";
    auto lost = on(2, 2, 2);
    EXPECT_FALSE(lost->m_ItemImage->texture()) << "the atlas has no dropout_9";
    lost->dispatchEventWith("ioError");
    EXPECT_EQ(lost->nIcon, 0);
    EXPECT_EQ(lost->m_ItemImage->texture(), assets->getTexture("dropout_0"));
    // A texture already shown is marked as used again.
    stage.frame(500);
    on(1, 1, 1)->LoadImage();
    EXPECT_EQ(on(1, 1, 1)->m_ItemImage->texture()->lastusetime, static_cast<uint32_t>(rt::getTimer()));
}

TEST_F(GroundItems, AnImageCheckSetsTheIconOnceItArrivesAndStops) {
    shelltest::loadKit(stage, dir, {"grounditem"});
    arrive({add(item(2, 104, 2, 2))});
    stage.frame();
    auto lost = on(2, 2, 2);
    ASSERT_TRUE(lost);
    ASSERT_FALSE(lost->m_ItemImage->texture());
    int ioErrors = 0;
    lost->addEventListener("ioError", rt::fn([&ioErrors](rt::Event&) { ++ioErrors; }));
    lost->startCheckImage();
    stage.frame(100);
    stage.frame(100);
    EXPECT_TRUE(lost->isCheckingImage()) << "still waiting for dropout_9";
    EXPECT_FALSE(lost->m_ItemImage->texture());

    auto icon = starling::textures::Texture::fromColor(20, 10, 0xFFFF0000);
    starling::utils::AssetManager::getme()->addTexture("dropout_9", icon);
    for (int i = 0; i < 4; ++i) stage.frame(50);
    EXPECT_EQ(lost->m_ItemImage->texture(), icon) << "the item's own check, not the empty base hook";
    EXPECT_EQ(lost->m_ItemImage->x(), -10);
    EXPECT_EQ(lost->m_ItemImage->y(), -5);
    EXPECT_FALSE(lost->isCheckingImage()) << "the check stops once the icon is there";
    EXPECT_FALSE(lost->boImageLoadOK);
    for (int i = 0; i < 250; ++i) stage.frame(50);
    EXPECT_EQ(ioErrors, 0) << "a stopped check never gives up";
}

TEST_F(GroundItems, PickUpAnswersForEveryCode) {
    using namespace devserver;
    auto& assets = *starling::utils::AssetManager::getme();
    assets.addByteArray("texts", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(
                                     assetkit::GlobalTextWriter::fromSource(R"({"bossTreasure": {"3": "背包已满"}})"))));
    starling::utils::BdfManager::setGlobalString("texts");
    const auto& p = Game::mainPlayer();
    const auto& hud = ui::control::getme();
    const auto& shown = testsupport::shownNotices();
    auto answer = [&](std::vector<devserver::Bytes> messages) {
        arrive(messages);
        stage.frame();
    };
    answer({add(item(1, 100, 3, 3, 5)), add(item(2, 101, 3, 3)), add(item(3, 101, 4, 4))});

    // A full bag raises the flag, a success lowers it and names the gain; the item stays.
    answer({makePickAnswer(kPickNoBag, 1, 0, 3, 3)});
    EXPECT_TRUE(p->m_boAutoPickError);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "背包已满");
    answer({makePickAnswer(kPickSuccess, 1, 0, 3, 3)});
    EXPECT_FALSE(p->m_boAutoPickError);
    ASSERT_FALSE(hud->itemlogs.empty());
    EXPECT_EQ(hud->itemlogs.back(), "获得长剑x5");
    EXPECT_TRUE(on(3, 3, 1));
    answer({makePickAnswer(kPickSuccess, 99, 0, 3, 3)});
    EXPECT_EQ(hud->itemlogs.size(), 1u) << "an item not seen: the empty gain adds no line";

    // Somebody else's item, twice in one frame: both shown, the item retried 20 s on.
    const size_t before = shown.size();
    const int t0 = rt::getTimer();
    answer({makePickAnswer(kPickNoOwner, 2, 0, 3, 3), makePickAnswer(kPickNoOwner, 2, 0, 3, 3)});
    EXPECT_EQ(shown.size(), before + 2);
    EXPECT_EQ(shown.back(), "物品不是你的!");
    EXPECT_GE(on(3, 3, 2)->nextpicktime, t0 + 20000);
    EXPECT_LE(on(3, 3, 2)->nextpicktime, rt::getTimer() + 20000);

    // A vanished item: the touch is cleared first, the auto-pick entry and the emptied cell go,
    // and the item returns to the pool.
    auto vanished = on(4, 4, 3);
    ASSERT_TRUE(vanished);
    p->m_pMouseMapClickItem = vanished;
    for (auto& list : p->m_AutoPickMap) list.clear();
    p->m_AutoPickMap[1] = {on(3, 3, 2), vanished};
    answer({makePickAnswer(kPickNoItem, 3, 0, 4, 4)});
    EXPECT_FALSE(p->m_pMouseMapClickItem.lock());
    EXPECT_EQ(p->m_AutoPickMap[1], (std::vector<std::shared_ptr<stMapItem>>{on(3, 3, 2)}));
    EXPECT_FALSE(gamemap::getme()->m_ItemList->containsKey(rt::Value("4_4")));
    EXPECT_EQ(stMapItem::mapitemlist().back(), vanished);

    // Answers for an item not on its cell, and codes without a case, change nothing.
    const size_t notices = shown.size();
    answer({makePickAnswer(kPickNoItem, 3, 0, 4, 4), makePickAnswer(kPickNoItem, 1, 0, 4, 4),
            makePickAnswer(kPickNoXY, 1, 0, 3, 3), makePickAnswer(5, 1, 0, 3, 3), makePickAnswer(200, 1, 0, 3, 3)});
    EXPECT_EQ(registered(), 2);
    EXPECT_EQ(shown.size(), notices);
    EXPECT_FALSE(p->m_boAutoPickError);
}

TEST(GroundItemsScreenshot, ItemsWithTheirLabels) {
    testsupport::TempDir dir;
    dir.installRoots();
    shelltest::loadItemTable(dir, kItems);
    testsupport::HeadlessStage stage(240, 120);
    shelltest::loadKit(stage, dir, {"grounditem"}, {"adobeblack"});
    mydb_gamecfg::Init_mydb_cfg();
    // The map view stacks the ground-item layers among its own; here they stand alone.
    gamemap::getme();
    stage.root()->addChild(stMapItem::g_GroundItemSprite());
    stage.root()->addChild(stMapItem::g_GroundItemNameSprite());
    const GroundItem items[] = {{.x = 0, .y = 1, .idLow = 1, .baseId = 100, .count = 5},
                                {.x = 2, .y = 1, .idLow = 2, .baseId = 20015, .count = 100},
                                {.x = 3, .y = 2, .idLow = 3, .baseId = 103}};
    for (const auto& g : items) {
        auto bytes = std::make_shared<rt::ByteArray>(devserver::makeMapItemAdd(g));
        stMapItem::AddMapItem(std::make_shared<MsgDefines::AvatarMsgs::MapItemEventAdd>(bytes));
    }
    stage.frame();
    EXPECT_TRUE(stage.matchesReference("ground_items"));
    // The layers live as long as the run: they leave this stage before it goes.
    stMapItem::g_GroundItemSprite()->removeFromParent();
    stMapItem::g_GroundItemNameSprite()->removeFromParent();
}

}  // namespace
