// Creature rows and display options of the map view, gate animations, the shield check, the
// housekeeping of a map change (warehouse request, dialogs) and leaving a map.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CreatureManager.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"
#include "StructDefines/stMapItem.h"
#include "devserver/GroundItems.h"
#include "component/K3UIManager.h"
#include "network/Struct.h"
#include "rt/Clock.h"
#include "starling/textures/ConcreteTexture.h"
#include "support/map/MapViewFixture.h"
#include "support/map/MinimapFixture.h"
#include "support/HudLayout.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace {

using creatures::BaseCreature;
using starling::display::Sprite;

// The state is set before the creature is handed to the map, because adding it is what sorts it
// into the living or the dead rows.
std::shared_ptr<BaseCreature> creature(int id, int x, int y, bool dead = false) {
    auto c = std::make_shared<BaseCreature>(id, "c" + std::to_string(id));
    c->m_nMapX = x;
    c->m_nMapY = y;
    if (dead) c->m_nState = BaseCreature::STATE_DIE;
    return c;
}

// A player that counts the refreshes of the display options.
class CountingPlayer : public creatures::Player {
public:
    // Neither override calls the base class, so a refresh leaves nothing but a count.
    void setNameImage() override { ++names; }
    void setHideHeadTop() override { ++headTops; }
    int names = 0;
    int headTops = 0;
};

class Rows : public ::testing::Test {
protected:
    std::shared_ptr<gamemap> gm = gamemap::getme();
};

TEST_F(Rows, LivingRowsAreSortedByRow) {
    // The rows arrive out of order on purpose, so plain appending would leave 12, 5, 9 and fail
    // the comparison below.
    for (int y : {12, 5, 9}) gm->AddDrawCreature(creature(y, 1, y));
    ASSERT_EQ(gm->m_CretatureLayer->numChildren(), 3);
    std::vector<int> order;
    // Each child of the layer is the sprite of one row and carries its row number in data, so
    // reading the children in sequence gives the drawing order.
    for (int i = 0; i < 3; ++i)
        order.push_back(std::dynamic_pointer_cast<Sprite>(gm->m_CretatureLayer->getChildAt(i))->data.toInt());
    EXPECT_EQ(order, (std::vector<int>{5, 9, 12}));
}

// An 18th creature joins a row of 17. The row's oldest creature leaves the view when enough others
// already stand on the newcomer's column: three for the living, two for the dead. One fewer and it
// stays, so each limit is tested from both sides.
TEST_F(Rows, CrowdedRowsThinTheOldestOnTheNewCreaturesColumn) {
    struct Case {
        bool dead;
        int sameColumn;  // creatures of the row already on the new one's column
        bool culled;
    };
    const Case cases[] = {{false, 3, true}, {false, 2, false}, {true, 2, true}, {true, 1, false}};
    int id = 1;
    for (const Case& c : cases) {
        // Rows left from the case before would add to the 17 and shift the limit, so each case
        // starts empty.
        gm->ClearDrawCreature();
        std::vector<std::shared_ptr<BaseCreature>> row;
        for (int i = 0; i < 17; ++i) {
            // The first sameColumn creatures share column 50 and the others get a column each:
            // with 3, columns 50, 50, 50, then 103 to 116. As no case has fewer than one, row[0]
            // is both the oldest and on the newcomer's column.
            row.push_back(creature(id++, i < c.sameColumn ? 50 : 100 + i, 7, c.dead));
            gm->AddDrawCreature(row.back());
        }
        auto added = creature(id++, 50, 7, c.dead);
        gm->AddDrawCreature(added);
        EXPECT_EQ(row[0]->parent() == nullptr, c.culled) << c.dead << c.sameColumn;
        // The shadow has to go along with the creature, or it would stay on the ground alone.
        EXPECT_EQ(row[0]->shadowShown(), !c.culled);
        EXPECT_NE(added->parent(), nullptr);
    }
    // 17 on one cell stay.
    gm->ClearDrawCreature();
    // The 17th meets a row of only 16. All 16 are on its column, far over the limit of three, yet
    // none is removed: the column counts only once the row itself is crowded.
    std::vector<std::shared_ptr<BaseCreature>> crowd;
    for (int i = 0; i < 17; ++i) {
        crowd.push_back(creature(id++, 3, 3));
        gm->AddDrawCreature(crowd.back());
    }
    for (const auto& c : crowd) EXPECT_NE(c->parent(), nullptr);
}

// The two kinds of row end differently. An empty living row is erased from m_YDeepMap, while an
// empty dead row keeps its entry in m_YDeathDeepMap and only loses its parent. Code that looks up
// a dead row must therefore expect a sprite that is not on the layer.
TEST_F(Rows, RemovingTheLastCreatureDropsALivingRowAndDetachesADeadOne) {
    auto alive = creature(1, 2, 4);
    auto dead = creature(2, 2, 6, true);
    gm->AddDrawCreature(alive);
    gm->AddDrawCreature(dead);
    ASSERT_EQ(gm->m_DeadCretatureLayer->numChildren(), 1);
    gm->RemoveDrawCreature(alive);
    EXPECT_EQ(gm->m_YDeepMap.count(4), 0u);
    EXPECT_EQ(gm->m_CretatureLayer->numChildren(), 0);
    gm->RemoveDrawCreature(dead);
    ASSERT_EQ(gm->m_YDeathDeepMap.count(6), 1u);
    EXPECT_EQ(gm->m_YDeathDeepMap.at(6)->parent(), nullptr);
    EXPECT_EQ(gm->m_DeadCretatureLayer->numChildren(), 0);
}

TEST_F(Rows, OptionSettersRefreshOnlyOnChange) {
    auto player = std::make_shared<CountingPlayer>();
    player->set_szTmpID("9");
    player->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
    // The map is never given the player directly; the setters reach it through CreatureManager.
    CreatureManager::Add(player);
    gm->setHidePlayerName(false);
    gm->setHidePlayerHeadTop(false);
    // Both options are already false, so setting them to false again must not touch the player.
    EXPECT_EQ(player->names + player->headTops, 0);
    gm->setHidePlayerGuild(true);
    gm->setHidePlayerGuild(true);
    gm->setHidePlayerExploit(true);
    gm->setHidePlayerName(true);
    // Three refreshes from four calls: guild once, since its second call changes nothing, then
    // exploit and name. The head-top option has its own refresh and is counted apart.
    EXPECT_EQ(player->names, 3);
    gm->setHidePlayerHeadTop(true);
    EXPECT_EQ(player->headTops, 1);
    EXPECT_TRUE(gm->hidePlayerGuild() && gm->hidePlayerExploit() && gm->HidePlayerName() &&
                gm->hidePlayerHeadTop());
}

TEST_F(Rows, CheckShieldAnswersOnListedMapsOnly) {
    // The list holds map ids as text while m_nMapID is a number, so 1311 has to match "1311".
    gm->m_shieldFun = {"3031", "1311"};
    gm->m_nMapID = 1002;
    // A marker text: if it is still there after the call, no tip was shown on the unlisted map.
    ui::tipmsg::tipmsgStaticClass::m_nLastStr = "none";
    EXPECT_FALSE(gm->checkShield());
    EXPECT_EQ(ui::tipmsg::tipmsgStaticClass::m_nLastStr, "none");
    gm->m_nMapID = 1311;
    EXPECT_TRUE(gm->checkShield());
}

TEST_F(Rows, SendwarehouseSendsOneRequest) {
    int sent = 0;
    // Other messages may pass through the hook too, so only command 0x0303 with btPosition 2 is
    // counted.
    network::Struct::m_cSendFun = [&](network::Struct& m) {
        if (m.cmd() == 0x0303 && m.GetValue("btPosition").toInt() == 2) ++sent;
        return false;
    };
    gm->sendwarehouse();
    gm->sendwarehouse();
    // The hook is static and its lambda refers to the local counter, so it must be cleared before
    // the test returns.
    network::Struct::m_cSendFun = nullptr;
    EXPECT_EQ(sent, 1);
}

TEST_F(Rows, ClearUIvisibleKeepsTheMainScreenHidesTheChatAndClosesTheRest) {
    testsupport::TempDir dir;
    dir.installRoots();
    maptest::installMinimapLayout(dir);
    testsupport::installKitLayout(dir, "chat");
    auto control = ui::control::getme();
    auto chat = ui::chatsystem::chatDialog::getme();
    auto minimap = ui::minimap::minimapDialog::getme();
    const auto& registry = component::K3UIManager::m_cStaticDialogHashMap();
    for (const std::shared_ptr<component::K3Dialog>& d :
         std::vector<std::shared_ptr<component::K3Dialog>>{control, chat, minimap}) {
        d->setVisible(true);
        // The dialogs are entered by hand under their own names, so that all three are in the
        // registry when clearUIvisible runs.
        registry->put(rt::Value(d->DialogName()), rt::Value(d));
    }
    // No display loads the minimap's atlas here: count it as loaded, which shows the window.
    minimap->stopLoadTime();
    ASSERT_TRUE(minimap->isVisible());
    gm->clearUIvisible();
    // Three outcomes: the main screen stays visible, the chat is hidden but not closed and so can
    // be shown again, and the minimap is closed, which also drops its shared instance.
    EXPECT_TRUE(control->isVisible());
    EXPECT_FALSE(control->closed());
    EXPECT_FALSE(chat->isVisible());
    EXPECT_FALSE(chat->closed());
    EXPECT_TRUE(minimap->closed());
    EXPECT_EQ(ui::minimap::minimapDialog::instance(), nullptr);
}

class Decorations : public maptest::MapViewFixture {};

TEST_F(Decorations, GateFramesRunAt100MsNearThePlayerStopFarAwayAndRunAgainOnTheWayBack) {
    shipGateFrames();
    enter(maptest::kitMap(5, 91, 76), 10, 10, false, 0, 0);
    // The gate stands on column 30 and the player on column 10. That is exactly 20 cells, the
    // farthest distance at which it still runs.
    auto gate = std::make_shared<map::mapAnimatStruct>(101, 30, 10, 102, 1, 1, true, "mapani0_", 8);
    gm->m_MarAnimaArr.push_back(gate);
    gm->UpdateMap(0);
    gm->draw(true);
    ASSERT_TRUE(gate->isPaly());
    EXPECT_EQ(gate->parent(), gm->m_MapAnimaSprite.get());
    // The frame shown is the one before the count; each one 100 ms.
    std::vector<int> shown;
    std::vector<int> at;
    // Steps of 10 ms give the spacing check its tolerance of 10. Ten frames need about 1000 ms, so
    // the 1500 ms bound only ends the loop if the animation stalls.
    for (int t = 0; t < 1500 && shown.size() < 10; t += 10) {
        stage->frame(10);
        const int frame = gate->count - 1;
        // Nothing is recorded until a texture is there, and a frame is noted only when it differs
        // from the last one noted.
        if (gate->texture() && (shown.empty() || shown.back() != frame)) {
            shown.push_back(frame);
            at.push_back(rt::getTimer());
        }
    }
    // The marker has 8 frames, so the ninth picture is frame 1 again.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 100, 10) << i;
    // Centred on the gate's cell.
    EXPECT_EQ(gate->x(), 30 * 56 + 28 - 24);
    // With cells of 56 by 40, x is 1680 + 28 - 24 = 1684 and y is 400 + 20 - 16 = 404: the cell's
    // corner, plus half a cell, minus half the picture.
    EXPECT_EQ(gate->y(), 10 * 40 + 20 - 16);

    // More than 20 cells away: stopped.
    place(51, 10);
    gm->UpdateMap(0);
    gm->m_boNeedToDraw = gm->m_boRedrawAll = true;
    gm->draw(true);
    EXPECT_FALSE(gate->isPaly());
    // Stopping also rewinds: the count is back at 1 and no picture is left, which is why the later
    // run begins with the first frame.
    EXPECT_EQ(gate->count, 1);
    EXPECT_EQ(gate->texture(), nullptr);

    // Back near it: the same marker runs again from its first frame.
    place(12, 10);
    gm->UpdateMap(0);
    gm->m_boNeedToDraw = gm->m_boRedrawAll = true;
    gm->draw(true);
    ASSERT_TRUE(gate->isPaly());
    // This is 120 ms in all, enough for the first frame to appear but not the second.
    stage->frames(12, 10);
    EXPECT_FALSE(gate->isDisposed());
    EXPECT_EQ(gate->parent(), gm->m_MapAnimaSprite.get());
    EXPECT_EQ(gate->count - 1, 1);
    EXPECT_NE(gate->texture(), nullptr);
    EXPECT_TRUE(gate->visible());
}

TEST_F(Decorations, ExitEmptiesTheViewAndTheNextMapReusesThePool) {
    enter(maptest::kitMap(5, 91, 76), 10, 10);
    const auto gate = std::make_shared<map::mapAnimatStruct>(101, 1, 1, 2, 1, 1, true, "mapani0_", 8);
    gm->m_MarAnimaArr.push_back(gate);
    gm->m_SafeAniArr.push_back(std::make_shared<map::safepointStruct>(2, 2, "safe"));
    CreatureManager::Add(creature(77, 1, 1));
    gm->UpdateMap(0);
    gm->draw(true);
    stage->frame();
    // Taken with the first map fully drawn, as the measure for the second: a higher number at the
    // end would mean that tile textures were created instead of reused.
    const size_t textures = starling::textures::ConcreteTexture::liveTextures().size();
    // An item on the ground (its pictures leave with it), and the add of another still queued.
    const auto itemAdd = [](const devserver::GroundItem& g) {
        return std::make_shared<MsgDefines::AvatarMsgs::MapItemEventAdd>(
            std::make_shared<rt::ByteArray>(devserver::makeMapItemAdd(g)));
    };
    StructDefines::stMapItem::AddMapItem(itemAdd({.x = 11, .y = 10, .idLow = 1, .baseId = 100, .count = 5}));
    // AddMapItem puts its item on the ground at once, while onMsg only queues the message. Exit
    // has to clear both, or the queued item would turn up on the next map.
    StructDefines::stMapItem::onMsg(itemAdd({.x = 12, .y = 10, .idLow = 2, .baseId = 100, .count = 1}));
    ASSERT_GT(StructDefines::stMapItem::g_GroundItemNameSprite()->numChildren(), 0);
    ASSERT_EQ(StructDefines::stMapItem::queuedMessages(), 1u);
    MsgDefines::AvaterStageReadyEncoder::boisready = true;
    gm->Exit();
    EXPECT_EQ(gm->m_ItemList->size(), 0) << "the ground's items go with the map";
    EXPECT_EQ(StructDefines::stMapItem::g_GroundItemSprite()->numChildren(), 0);
    EXPECT_EQ(StructDefines::stMapItem::g_GroundItemNameSprite()->numChildren(), 0);
    EXPECT_EQ(StructDefines::stMapItem::queuedMessages(), 0u);
    EXPECT_FALSE(MsgDefines::AvaterStageReadyEncoder::boisready) << "no stage of a map left is ready";
    EXPECT_EQ(gm->m_nMapID, 0);
    EXPECT_EQ(gm->m_nMapFileID, 0);
    EXPECT_EQ(gm->m_Mapdata, nullptr);
    EXPECT_TRUE(gm->m_AsyncLoad.empty());
    EXPECT_TRUE(gm->m_drawmapbmphashmap.empty());
    EXPECT_TRUE(gm->m_MarAnimaArr.empty());
    // The test's own pointer keeps the marker alive after the map has let go of it, so its
    // disposed state can still be read.
    EXPECT_TRUE(gate->isDisposed());
    EXPECT_FALSE(gate->isPaly());
    EXPECT_TRUE(gm->m_SafeAniArr.empty());
    EXPECT_EQ(CreatureManager::size(), 0u);
    EXPECT_EQ(Game::_mainPlayer(), nullptr);
    // The 24 tile textures are kept in the pool rather than freed. The next map takes all of them
    // for its 24 tiles, which leaves the pool empty.
    EXPECT_EQ(gm->mTextures.size(), 24u);
    EXPECT_EQ(gm->m_gameSprite->numChildren(), 0);

    enter(maptest::kitMap(6, 91, 76), 40, 30);
    gm->UpdateMap(0);
    gm->draw(true);
    stage->frame();
    EXPECT_EQ(texturedTilesInWindow(), 24);
    EXPECT_EQ(starling::textures::ConcreteTexture::liveTextures().size(), textures);
    EXPECT_TRUE(gm->mTextures.empty());
}

}  // namespace
