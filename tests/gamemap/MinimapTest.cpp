// The minimap window over kit maps on the headless stage: touch walking and its refusals, the path
// dots and the marker's states, the NPC, boss and gate marks, the server's replies with other
// players' marks and the refresh that asks for them (against the test server), the world map,
// the split maps, the random teleport scroll and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "component/K3ContentPanel.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "rt/Charset.h"
#include "starling/core/Starling.h"
#include "starling/text/TextField.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "support/game/ShownNotices.h"
#include "support/map/MapFixture.h"
#include "support/map/MinimapFixture.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using starling::display::Image;
using starling::text::TextField;
using ui::minimap::minimapDialog;

// The travel command strings the fly entry sent as travel calls (each with a trace).
std::vector<std::string> travelCommands(const testsupport::LogCapture& log) {
    const std::string mark = "travel call: ";
    std::vector<std::string> out;
    for (const auto& t : log.traces())
        if (t.rfind(mark, 0) == 0) out.push_back(t.substr(mark.size()));
    return out;
}

std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }
const std::vector<std::string>& shown() { return testsupport::shownNotices(); }
std::shared_ptr<starling::textures::Texture> texture(const char* name) {
    return starling::utils::AssetManager::getme()->getTexture(name);
}

template <class T>
std::vector<std::shared_ptr<T>> childrenOf(const starling::display::Sprite& s) {
    std::vector<std::shared_ptr<T>> out;
    for (int i = 0; i < s.numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<T>(s.getChildAt(i))) out.push_back(c);
    return out;
}

class Minimap : public maptest::MinimapFixture {};

TEST_F(Minimap, ATouchWalksToItsCellAndThePathDrawsTheRunningMarker) {
    // 720 x 450 map pixels: a cell is 56 x 40 picture pixels.
    enterWithRow(maptest::kitMap(1, 13, 12), 8, 8, 720, 450);
    auto m = open();
    EXPECT_EQ(m->m_nShowMapid, 101);
    EXPECT_EQ(m->m_nPlayState(), minimapDialog::PLAYERNOM);
    // The player marker is centred on the centre of the player's cell.
    ASSERT_TRUE(m->m_cPlayerImg && m->m_cPlayerImg->parent());
    EXPECT_EQ(m->m_cPlayerImg->x() + m->m_cPlayerImg->width() / 2, 8 * 56 + 28 - 1);
    EXPECT_EQ(m->m_cPlayerImg->y() + m->m_cPlayerImg->height() / 2, 8 * 40 + 20 - 1);

    touchPicture(*m, 100, 50);
    EXPECT_EQ(gm->m_nPathDestX, 1);
    EXPECT_EQ(gm->m_nPathDestY, 1);
    EXPECT_EQ(m->m_nPlayState(), minimapDialog::PLAYERSTART);
    EXPECT_EQ(minimapDialog::m_flystr, "findpoint`101`1`1");
    EXPECT_EQ(m->state, 0);

    // Each frame the map view draws every third path cell; a long path runs the marker and the
    // HUD's auto-walk.
    gm->update();
    const size_t length = gm->m_APathList()->size();
    ASSERT_GT(length, 2u);
    EXPECT_EQ(static_cast<size_t>(m->m_cDrawPointPanel->numChildren()), (length + 2) / 3);
    EXPECT_EQ(m->m_nPlayState(), minimapDialog::PLAYERRUN);
    EXPECT_TRUE(ui::control::getme()->getAutoRoad());
    EXPECT_TRUE(minimapDialog::m_bGotofly);
    // The first dot is the target's, centred on its cell's corner.
    const auto dot = childrenOf<Image>(*m->m_cDrawPointPanel).front();
    EXPECT_EQ(dot->texture(), texture("map_roadpoint_1"));
    EXPECT_EQ(dot->x() + dot->width() / 2, 56 - 1);
    EXPECT_EQ(dot->y() + dot->height() / 2, 40 - 1);

    // Two cells left: the arrival marker, and the auto-walk ends.
    ASSERT_TRUE(gm->findAPath(101, 101, 9, 8));
    gm->update();
    EXPECT_EQ(m->m_cDrawPointPanel->numChildren(), 1);
    EXPECT_EQ(m->m_nPlayState(), minimapDialog::PLAYEROVER);
    EXPECT_FALSE(ui::control::getme()->getAutoRoad());
    // The marker's animation shows the arrival frames.
    stage->frames(80);
    const auto t = m->m_cPlayerImg->texture();
    EXPECT_TRUE(t == texture("map_playerOver_1_1") || t == texture("map_playerOver_2_1"));

    // The walk's command text repeats the touch; running it ends the minimap walk.
    testsupport::LogCapture log;
    minimapDialog::m_bGotofly = true;
    minimapDialog::flytoshoes();
    EXPECT_EQ(travelCommands(log), std::vector<std::string>{"findpoint`101`1`1"});
    EXPECT_FALSE(minimapDialog::m_bGotofly);
}

TEST_F(Minimap, EachFrameTheMapViewDrawsEveryThirdPathCell) {
    enterWithRow(maptest::kitMap(5, 91, 76), 10, 10, 91 * 56, 76 * 40);
    auto m = open();
    for (size_t length : {2u, 4u, 10u}) {
        ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 10 + static_cast<int>(length) - 1, 10));
        ASSERT_EQ(gm->m_APathList()->size(), length);
        gm->update();
        const auto dots = childrenOf<Image>(*m->m_cDrawPointPanel);
        ASSERT_EQ(dots.size(), (length + 2) / 3) << length;
        // The first dot is the target's.
        const double scale = 720.0 / (91 * 56);
        EXPECT_EQ(dots.front()->x() + dots.front()->width() / 2,
                  static_cast<int>((10 + static_cast<double>(length) - 1) * 56 * scale) - 1);
    }
}

TEST_F(Minimap, TouchRefusals) {
    struct Case {
        const char* what;
        int pwidth, pheight;
        int showMap;      // the map whose picture is shown (0: the current one)
        double lx, ly;
        std::string notice;  // "" when nothing is shown
    };
    // Grid 13 x 12; a row of 40 x 30 cells puts most of the picture outside the grid.
    const Case cases[] = {
        {"a cell outside the grid", 40 * 56, 30 * 40, 0, 700, 440, text("system", 174)},
        {"another map's picture", 720, 450, 102, 100, 50, text("system", 175)},
        {"a row without a size", 0, 450, 0, 100, 50, ""},
    };
    enterWithRow(maptest::kitMap(1, 13, 12), 8, 8, 720, 450);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::clearShownNotices();
        stage->driver().clock().advance(2000);  // past the notices' repeat filter
        gm->setAPathList(std::nullopt);
        gm->m_nPathDestX = -1;
        mapRow(1, c.pwidth, c.pheight);
        auto m = open();
        m->oneOpenMap();
        if (c.showMap) m->m_nShowMapid = c.showMap;
        touchPicture(*m, c.lx, c.ly);
        EXPECT_FALSE(gm->m_APathList());
        EXPECT_EQ(gm->m_nPathDestX, -1);
        EXPECT_EQ(m->state, 0);
        if (c.notice.empty()) EXPECT_TRUE(shown().empty());
        else EXPECT_EQ(shown(), std::vector<std::string>{c.notice});
    }
    EXPECT_FALSE(text("system", 174).empty());
}

TEST_F(Minimap, NpcBossAndGateMarks) {
    maptest::loadTables({{"mydb_minimapgen_tbl",
                          "monid,mapid,mapx,mapy,showname,type\n"
                          "1,101,2,3,铁匠_7,1\n"
                          "2,101,5,6,野猪王,2\n"
                          "3,101,7,7,,1\n"
                          "4,101,4,4,路人,0\n"
                          "5,102,1,1,别处,1\n"},
                         {"mydb_smallmapdoor_tbl", "id,mapid,linkdata\n1,101,矿区#0#2|#5#5\n"}});
    enterWithRow(maptest::kitMap(1, 13, 12), 8, 8, 720, 450);
    auto m = open();
    const auto names = childrenOf<TextField>(*m->m_cDrawNPCPanel);
    const auto icons = childrenOf<Image>(*m->m_cDrawNPCPanel);
    // Three named marks of map 101 and one named gate; the empty names draw nothing.
    ASSERT_EQ(names.size(), 4u);
    ASSERT_EQ(icons.size(), 4u);
    struct Mark {
        std::string name;
        uint32_t color;
        const char* icon;
        int cx, cy;
    };
    const Mark marks[] = {{"铁匠", 0x00A2E8, "map_npc_1", 2, 3},
                          {"野猪王", 0xEA0000, "map_boss_1", 5, 6},
                          {"路人", 0xFFFFFF, "map_npc_1", 4, 4}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(marks[i].name);
        EXPECT_EQ(names[i]->text(), marks[i].name);
        EXPECT_EQ(names[i]->color(), marks[i].color);
        EXPECT_EQ(icons[i]->texture(), texture(marks[i].icon));
        // The name's bottom 10 pixels above the cell corner, the icon centred on it.
        EXPECT_EQ(names[i]->x() + names[i]->width() / 2, marks[i].cx * 56);
        EXPECT_EQ(names[i]->y() + names[i]->height(), marks[i].cy * 40 - 10);
        EXPECT_EQ(icons[i]->x() + icons[i]->width() / 2, marks[i].cx * 56 - 1);
    }
    // The gate: its icon centred on its cell, its name never left of the picture.
    EXPECT_EQ(icons[3]->texture(), texture("map_mapgen_1"));
    EXPECT_EQ(names[3]->text(), "矿区");
    EXPECT_EQ(names[3]->x(), 0);
    EXPECT_EQ(names[3]->y(), icons[3]->y());

    // Redrawing recycles the marks instead of adding more.
    m->setMinimap(0);
    EXPECT_EQ(m->m_cDrawNPCPanel->numChildren(), 8);

    // Without the gate icon's picture the gates wait for it, and follow once it is there.
    auto assets = starling::utils::AssetManager::getme();
    const auto atlas = assets->getTextureAtlas("ui_minimap");
    assets->removeTextureAtlas("ui_minimap", false);
    m->setMinimap(0);
    EXPECT_EQ(childrenOf<TextField>(*m->m_cDrawNPCPanel).size(), 3u);
    stage->frames(10);
    EXPECT_EQ(childrenOf<TextField>(*m->m_cDrawNPCPanel).size(), 3u);
    assets->addTextureAtlas("ui_minimap", atlas);
    stage->frames(10);
    EXPECT_EQ(childrenOf<TextField>(*m->m_cDrawNPCPanel).back()->text(), "矿区");
    EXPECT_EQ(m->m_cDrawNPCPanel->numChildren(), 8);
}

TEST_F(Minimap, RepliesDrawOtherPlayersAndTheRefreshAsksTheTestServer) {
    devserver::GameServer server;
    server.start();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    auto sock = network::TcpSock::getMe();
    sock->ConnectServer("127.0.0.1", server.port());
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return sock->connected(); }));

    // 1440 x 900 map pixels: half the scale of the picture.
    enterWithRow(maptest::kitMap(1, 26, 24), 8, 8, 1440, 900);
    auto m = open();
    auto calls = [&](const std::string& call) {
        int n = 0;
        for (const auto& r : server.received()) {
            if (r.id != 0x091A) continue;
            const auto body = r.body();
            if (body.size() < 8) {
                ADD_FAILURE() << "a call without its fields";
                continue;
            }
            EXPECT_EQ(devserver::readLE32(body, 0), 1u);  // the call type
            const uint32_t size = devserver::readLE32(body, 4);
            EXPECT_EQ(body.size(), 8 + size);
            if (size == 0 || body.size() != 8 + size) continue;
            const std::string text = rt::decodeText(body.data() + 8, size - 1, "gb2312");
            EXPECT_EQ(body[8 + size - 1], 0);
            n += text == call;
        }
        return n;
    };
    // Opening asks whether positions may be sent.
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return calls("IsCanSendXY(minimapDialog`1)") == 1; }));

    m->OnScriptMsg({"1+0"});
    EXPECT_FALSE(m->isfreshingPoints);
    m->OnScriptMsg({"1+1"});
    EXPECT_TRUE(m->isfreshingPoints);
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return calls("KuaFuBoss_allmembersXY(minimapDialog`2)") == 1; }));
    // Every 3000 ms it asks again.
    stage->driver().clock().advance(3100);
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return calls("KuaFuBoss_allmembersXY(minimapDialog`2)") >= 2; }));

    m->OnScriptMsg({"2+1-10-20+0-5-6+7-0-0"});
    auto pk = childrenOf<Image>(*m->m_cPKPlayerPanel);
    ASSERT_EQ(pk.size(), 3u);
    EXPECT_EQ(pk[0]->name(), "map_tab_ff");
    EXPECT_EQ(pk[0]->texture(), texture("map_tab_f_1"));
    EXPECT_EQ(pk[0]->x(), 0.5 * (10 * 56 - 28));
    EXPECT_EQ(pk[0]->y(), 0.5 * (20 * 40 - 20));
    EXPECT_EQ(pk[1]->name(), "map_tab_ee");
    EXPECT_EQ(pk[1]->texture(), texture("map_tab_e_1"));
    EXPECT_EQ(pk[2]->name(), "map_tab_ee");
    // A new reply replaces the marks, reusing them; "2" alone clears them; other numbers change
    // nothing.
    m->OnScriptMsg({"2+1-1-1"});
    ASSERT_EQ(m->m_cPKPlayerPanel->numChildren(), 1);
    EXPECT_EQ(m->m_cPKPlayerPanel->getChildAt(0), pk[0]);
    m->OnScriptMsg({"9+1-1-1"});
    m->OnScriptMsg({});
    EXPECT_EQ(m->m_cPKPlayerPanel->numChildren(), 1);
    m->OnScriptMsg({"2"});
    EXPECT_EQ(m->m_cPKPlayerPanel->numChildren(), 0);

    // Closing stops the refresh and the marker's animation.
    m->Close();
    EXPECT_FALSE(m->isfreshingPoints);
    const int before = calls("KuaFuBoss_allmembersXY(minimapDialog`2)");
    stage->driver().clock().advance(6100);
    stage->frames(20);
    EXPECT_EQ(calls("KuaFuBoss_allmembersXY(minimapDialog`2)"), before);
    EXPECT_EQ(minimapDialog::instance(), nullptr);
    // The picture it loaded itself is released.
    EXPECT_EQ(texture("map_minimap_1"), nullptr);
    sock->close();
}

TEST_F(Minimap, WorldMapButtonsHighlightAndRunTheirCommands) {
    enterWithRow(maptest::kitMap(1, 13, 12), 8, 8, 720, 450);
    auto m = open();
    auto tab = m->getTab(1);
    ASSERT_TRUE(tab);
    tab->setSelectIndex(1);
    ASSERT_EQ(m->m_chmPanel->size(), 19);
    auto button = [&](int id) { return m->m_chmPanel->get(rt::Value(id)).instanceAs<component::K3Panel>(); };
    ASSERT_TRUE(button(101) && button(102) && button(103));
    EXPECT_EQ(button(102)->getExtendData().toInt(), 102);
    // The current map's button is highlighted.
    EXPECT_EQ(button(101)->getImageURL(), "map_btn101h");
    EXPECT_EQ(button(102)->getImageURL(), "map_btn102");

    testsupport::LogCapture log;
    button(102)->callclick();
    EXPECT_EQ(button(101)->getImageURL(), "map_btn101");
    EXPECT_EQ(button(102)->getImageURL(), "map_btn102h");
    EXPECT_EQ(travelCommands(log), std::vector<std::string>{"findpoint`102`20`15"});
    // A map without a command only moves the highlight.
    button(103)->callclick();
    EXPECT_EQ(button(102)->getImageURL(), "map_btn102");
    EXPECT_EQ(button(103)->getImageURL(), "map_btn103h");
    EXPECT_EQ(travelCommands(log).size(), 1u);
}

TEST_F(Minimap, SplitMapsShareOnePictureAndRefuseTouches) {
    auto src = maptest::kitMap(1, 13, 12);
    src.mapId = 3058;
    src.fileId = 3058;
    picture(3057, src);
    enterWithRow(src, 0, 0, 720, 450);
    auto m = open();
    EXPECT_EQ(m->minimapID, 3057);
    EXPECT_EQ(m->mapgenid, 3058);
    EXPECT_EQ(m->mapgenidNo, 3058);
    // Map 3058's origin in the shared picture is (107, 0) ("jlsd_str" 4).
    EXPECT_EQ(m->jlsd_mapsplitData.at(3058).x, 107);
    EXPECT_EQ(m->jlsd_mapsplitData.at(3064).y, 85);
    const double cx = m->m_cPlayerImg->x() + m->m_cPlayerImg->width() / 2;
    EXPECT_EQ(cx, static_cast<int>((28.0 - 1) / 720 * 107 + 107));

    touchPicture(*m, 100, 50);
    EXPECT_FALSE(gm->m_APathList());
    EXPECT_EQ(shown(), std::vector<std::string>{text("jlsd_str", 2)});
}

TEST_F(Minimap, TheRandomTeleportButtonWantsAScroll) {
    enterWithRow(maptest::kitMap(1, 13, 12), 8, 8, 720, 450);
    auto m = open();
    EXPECT_EQ(ui::bag::getbasestItem(42), nullptr);
    m->getButton(31)->callclick();
    EXPECT_EQ(shown(), std::vector<std::string>{text("system", 173)});

    for (int base : {41, 42, 42}) {
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = base;
        const auto n = static_cast<uint8_t>(ui::bag::m_cAllItemMap->items().size() + 1);
        item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{n, 0, 0, 0, 0, 0, 0, 0}));
        ui::bag::m_cAllItemMap->setItem(item);
    }
    ASSERT_EQ(ui::bag::m_cAllItemMap->items().size(), 3u);
    EXPECT_EQ(ui::bag::getbasestItem(42), ui::bag::m_cAllItemMap->items()[1]);
}

TEST_F(Minimap, TypedCoordinatesWalkAndTakeDigitsOnly) {
    enterWithRow(maptest::kitMap(1, 13, 12), 8, 8, 720, 450);
    auto m = open();
    // The layout has no coordinate edits: nothing happens.
    m->_ongotoBtn();
    EXPECT_FALSE(gm->m_APathList());
    // A layout with edits 22 and 23.
    std::shared_ptr<component::K3Edit> edits[2];
    for (int i = 0; i < 2; ++i) {
        edits[i] = std::make_shared<component::K3Edit>();
        edits[i]->setID(22 + i);
        m->ContentPanel()->addChild(edits[i]);
        m->ContentPanel()->m_ALlChildren[22 + i] = edits[i];
    }
    edits[0]->setText("2x");
    edits[1]->setText("-3");
    m->onchange1();
    m->onchange2();
    EXPECT_EQ(edits[0]->text(), "0");
    EXPECT_EQ(edits[1]->text(), "0");
    edits[0]->setText("5");
    edits[1]->setText("6");
    m->onchange1();
    EXPECT_EQ(edits[0]->text(), "5");
    minimapDialog::m_flystr.clear();
    m->_ongotoBtn();
    EXPECT_EQ(gm->m_nPathDestX, 5);
    EXPECT_EQ(gm->m_nPathDestY, 6);
    EXPECT_EQ(m->m_nPlayState(), minimapDialog::PLAYERSTART);
    EXPECT_TRUE(minimapDialog::m_flystr.empty());
    // A cell outside the grid: "system" 174.
    edits[0]->setText("99");
    m->_ongotoBtn();
    EXPECT_EQ(shown(), std::vector<std::string>{text("system", 174)});
}

TEST_F(Minimap, NoPathPutsAVisibleMarkerToItsStart) {
    enterWithRow(maptest::kitMap(1, 13, 12), 0, 0, 720, 450);
    gm->m_Mapdata = maptest::gridOf(".#\n##\n");
    gm->m_nMapID = 101;
    place(0, 0);
    auto hud = ui::control::getme();
    auto minimap = minimapDialog::getme();
    minimap->setPlayerState(minimapDialog::PLAYERRUN);
    EXPECT_TRUE(hud->getAutoRoad());
    EXPECT_TRUE(minimapDialog::m_bGotofly);

    // Hidden, it is left alone.
    EXPECT_TRUE(gm->findAPath(101, 101, 1, 1));
    EXPECT_EQ(minimap->m_nPlayState(), minimapDialog::PLAYERRUN);

    open();
    minimap->setPlayerState(minimapDialog::PLAYERRUN);
    EXPECT_TRUE(gm->findAPath(101, 101, 1, 1));
    EXPECT_EQ(minimap->m_nPlayState(), minimapDialog::PLAYERSTART);
    EXPECT_FALSE(hud->getAutoRoad());
    EXPECT_FALSE(minimapDialog::m_bGotofly);

    // A path found leaves the state as it is.
    minimap->setPlayerState(minimapDialog::PLAYEROVER);
    EXPECT_TRUE(gm->findAPath(101, 101, 0, 0));
    EXPECT_EQ(minimap->m_nPlayState(), minimapDialog::PLAYEROVER);
}

TEST_F(Minimap, Screenshot) {
    maptest::loadTables({{"mydb_minimapgen_tbl", "monid,mapid,mapx,mapy,showname,type\n1,101,3,5,铁匠,1\n2,101,20,8,野猪王,2\n"},
                         {"mydb_smallmapdoor_tbl", "id,mapid,linkdata\n1,101,矿区#30#4\n"}});
    auto src = assetkit::MapWriter::fromSource(maptest::kitSource("assets/maps/1.txt"));
    enterWithRow(src, 10, 20, src.width * 56, src.height * 40);
    const auto hud = ui::control::getme();
    hud->setMapName("青石城");
    // The main screen's atlas loads with "ui_base", which the window draws its back from.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return hud->nComplete; }, [&] { stage->frame(); });
    ASSERT_TRUE(hud->nComplete);
    auto m = open();
    ASSERT_TRUE(gm->findAPath(101, 101, 30, 40));
    gm->update();
    m->OnScriptMsg({"2+1-40-30+0-50-10"});
    stage->frame();
    EXPECT_TRUE(stage->matchesReference("minimap_dialog"));
}

}  // namespace
