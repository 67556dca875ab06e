// The main screen's rules after a map change (portrait, map interface, button 33, PK-mode lock,
// task tracker, field-boss count-down, frame-rate test, the quest followed on) and the skill and
// icon clean-up when the game is left, on the headless stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "component/K3Animation.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/DynamicObject.h"
#include "starling/events/Event.h"
#include "starling/textures/Texture.h"
#include "support/HudLayout.h"
#include "support/map/MapViewFixture.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/magiccontainer.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using ui::control;

class MapRules : public maptest::MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        // The instance maps' side panel.
        testsupport::installKitLayout(dir, "fbInfo");
        hud = control::getme();
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            if (m.cmd() == 0x02A7) pkModes.push_back(m.GetValue("btPkModel").toInt());
            return false;
        };
        mp = std::make_shared<creatures::MainPlayer>();
        Game::setMainPlayer(mp);
    }
    void TearDown() override {
        network::Struct::m_cSendFun = nullptr;
        MapViewFixture::TearDown();
    }
    // The rules for map `id`.
    void finishOn(int id) {
        gm->m_nMapID = id;
        callsBefore = ui::lua::LuaScript::sentCalls().size();
        gm->mapchangefinish();
    }
    // The server script call was sent by the last finishOn.
    bool called(const std::string& text) const {
        const auto& calls = ui::lua::LuaScript::sentCalls();
        for (size_t i = callsBefore; i < calls.size(); ++i)
            if (calls[i].text == text) return true;
        return false;
    }
    size_t callsBefore = 0;
    static void mapUiRow(int mapId, std::initializer_list<std::pair<const char*, const char*>> params) {
        if (!mydb_gamecfg::mydb_mapui_config_map)
            mydb_gamecfg::mydb_mapui_config_map = std::make_shared<starling::utils::HashMap>();
        auto row = rt::DynamicObject::make();
        row->set("mapid", std::to_string(mapId));
        row->set("name", "m");
        for (const auto& [k, v] : params) row->set(k, v);
        mydb_gamecfg::mydb_mapui_config_map->put(rt::Value(std::to_string(mapId)), rt::Value(row));
    }

    std::shared_ptr<control> hud;
    std::shared_ptr<creatures::MainPlayer> mp;
    std::vector<int> pkModes;
};

TEST_F(MapRules, SpecialMapsSetTheButtonThePkLockAndTheTracker) {
    struct Case {
        int map;
        bool button33;
        std::vector<int> pkModes;  // asked of the server, the release of an earlier lock first
        bool taskPanel;
    };
    mp->m_nPKModel = 1;
    const std::vector<Case> cases = {
        {101, true, {}, true},
        {3031, false, {3}, true},
        {3051, true, {1, 6}, true},  // the lock of 3031 released to the kept mode, then 6
        {101, true, {1}, true},
        {1311, true, {}, false},
    };
    for (const Case& c : cases) {
        pkModes.clear();
        finishOn(c.map);
        EXPECT_EQ(hud->getButton(control::kButton33)->visible(), c.button33) << c.map;
        EXPECT_EQ(pkModes, c.pkModes) << c.map;
        EXPECT_EQ(hud->getPanel(control::kTaskPanel)->visible(), c.taskPanel) << c.map;
        EXPECT_TRUE(called("chengjiu_huoqusuoyou(control`10)")) << c.map;
    }
}

TEST_F(MapRules, TheMapInterfaceRowIsAppliedFromTheOrdinaryState) {
    mapUiRow(700, {{"param2", "1"}, {"param3", "1"}, {"param10", "0"}, {"param11", "1"}, {"param13", "1"}});
    mapUiRow(701, {{"param8", "1"}, {"param10", "1"}});
    finishOn(700);
    EXPECT_TRUE(gm->HidePlayerName());
    EXPECT_TRUE(gm->hidePlayerGuild());
    EXPECT_FALSE(gm->hidePlayerExploit());
    EXPECT_TRUE(gm->hidePlayerHeadTop());
    EXPECT_TRUE(hud->isDBQB);
    EXPECT_TRUE(hud->getPanel(control::kTopIcons)->visible());
    EXPECT_FALSE(hud->getPanel(control::kTaskPanel)->visible());
    // A map without a row: everything back to the ordinary state.
    finishOn(102);
    EXPECT_FALSE(gm->HidePlayerName());
    EXPECT_FALSE(gm->hidePlayerGuild());
    EXPECT_FALSE(gm->hidePlayerHeadTop());
    EXPECT_FALSE(hud->isDBQB);
    EXPECT_FALSE(hud->getPanel(control::kTopIcons)->visible());
    EXPECT_TRUE(hud->getPanel(control::kTaskPanel)->visible());
    // An instance: a map without a row keeps the instance's screen.
    finishOn(701);
    EXPECT_TRUE(hud->isCopy);
    hud->sethidetask();
    finishOn(102);
    EXPECT_TRUE(hud->isCopy);
    EXPECT_FALSE(hud->getPanel(control::kTaskPanel)->visible());
}

TEST_F(MapRules, FieldBossMapsAskForTheCountDownOthersHideIt) {
    gamemap::m_zsMap->put(1005, 3001);
    hud->getPanel(control::kZSPanel)->setVisible(true);
    hud->m_zsResidue = 30;
    finishOn(1005);
    EXPECT_TRUE(called("guaiwusiwang_huoqu(control`43,3)"));
    EXPECT_TRUE(hud->getPanel(control::kZSPanel)->visible());
    finishOn(1006);
    EXPECT_FALSE(called("guaiwusiwang_huoqu(control`43,3)"));
    EXPECT_FALSE(hud->getPanel(control::kZSPanel)->visible());
    EXPECT_EQ(hud->m_zsResidue, 0);
}

TEST_F(MapRules, TheFrameRateTestRunsOnTheBeginnersMapBelowLevel45) {
    // The test the screen started when it was built runs out on fast frames first.
    for (int i = 0; i < 301; ++i)
        hud->dispatchEvent(std::make_shared<starling::events::EnterFrameEvent>(starling::events::Event::ENTER_FRAME, 0.01));
    ASSERT_FALSE(hud->istesting);
    mp->set_m_nLevel(45);
    finishOn(1003);
    EXPECT_FALSE(hud->istesting);
    mp->set_m_nLevel(44);
    finishOn(1003);
    ASSERT_TRUE(hud->istesting);
    // 301 frames, most of them slow: the heavy display options go off and are sent.
    const auto& settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    ui::setting::MsgDef::stUserSettingsEndecoder::boReceived = true;
    int sentSettings = 0;
    network::Struct::m_cSendFun = [&](network::Struct& m) {
        sentSettings += m.cmd() == 0x02AA;
        return false;
    };
    for (int i = 0; i < 301; ++i) {
        hud->dispatchEvent(std::make_shared<starling::events::EnterFrameEvent>(
            starling::events::Event::ENTER_FRAME, i % 3 == 0 ? 0.01 : 0.2));
    }
    EXPECT_FALSE(hud->istesting);
    EXPECT_EQ(sentSettings, 1);
    EXPECT_TRUE(settings->boBlockOtherplayer());
    EXPECT_TRUE(settings->boFps());
    EXPECT_TRUE(settings->boCloseDress());
    EXPECT_EQ(hud->curframeindex, 0);
}

TEST_F(MapRules, TheQuestFollowedGoesOn) {
    // A "findpoint" link onto this map turns the automatic fight on; the last link counts.
    hud->m_cQuestPanel->strGotoNext2 =
        "<a href='event:findpoint`900`1`1'>a</a> <a href=\"EVENT:findpoint`101`5`5\">b</a>";
    EXPECT_EQ(gamemap::questLinkMap(hud->m_cQuestPanel->strGotoNext2), 101);
    finishOn(900);
    EXPECT_FALSE(mp->m_boAutoAttack());
    finishOn(101);
    EXPECT_TRUE(mp->m_boAutoAttack());
    EXPECT_EQ(gamemap::questLinkMap("<a href='event:talknpc`101'>x</a>"), 0);

    // The main quest 775 at status 2 is touched again (its link walked), unless a quest was
    // clicked last: that row's action runs, however the finger moved.
    std::vector<std::string> commands;
    questMsg::questpanel::commandRecorder = [&commands](const std::string& c, bool) { commands.push_back(c); };
    control::isluaReady = true;
    hud->m_cQuestPanel->strGotoNext = "<a href='event:findnpc`1`2`3'>";
    hud->m_cQuestPanel->strGotoNext5 = "<a href='event:findnpc`4`5`6'>";
    hud->m_cQuestPanel->MainquestID = 775;
    hud->m_cQuestPanel->MainquestStatus = 2;
    finishOn(101);
    EXPECT_EQ(commands, std::vector<std::string>{"findnpc`1`2`3"});
    hud->lastClickQuest = std::make_shared<questMsg::taskVO>();
    hud->lastClickQuest->_type = 4;
    hud->m_cQuestPanel->m_startMovePoint = {0, 300};
    commands.clear();
    finishOn(101);
    EXPECT_EQ(commands, std::vector<std::string>{"findnpc`4`5`6"});
    hud->lastClickQuest = nullptr;
    questMsg::questpanel::commandRecorder = nullptr;
    control::isluaReady = false;
}

TEST_F(MapRules, ThePortraitFollowsJobAndSex) {
    struct Case {
        int job, sex, face;
    };
    for (const Case& c : {Case{2, 2, 5}, Case{3, 1, 3}, Case{1, 2, 4}}) {
        mp->m_nJob = c.job;
        mp->m_nSex = c.sex;
        finishOn(101);
        EXPECT_EQ(hud->m_nFace, c.face);
    }
    // Without its texture the frame stays empty; with it the picture is in panel 44.
    EXPECT_EQ(hud->m_cFaceImage->parent(), nullptr);
    assets->addTexture("face_4", starling::textures::Texture::fromColor(8, 8));
    finishOn(101);
    EXPECT_EQ(hud->m_cFaceImage->parent(), hud->getPanel(control::kFacePanel).get());
}

TEST_F(MapRules, ExitEmptiesTheSkillsAndTheIconMarks) {
    auto seven = std::make_shared<ui::skill::StructDef::stSkillLvl>();
    seven->skillid = 7;
    for (int i = 0; i < 5; ++i) hud->setMagicBtn(i, seven);
    ui::character::characterDialog::m_cMagicArr->put(1, 2);
    auto dot = std::make_shared<component::K3Panel>();
    auto ani = std::make_shared<component::K3Animation>();
    hud->addChild(dot);
    hud->addChild(ani);
    hud->m_btnRedTips[18] = dot;
    hud->m_btnAnis[19] = ani;
    control::setNowSkillID(1000);
    gm->Exit();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(hud->magicContainer[i]->skillLvl()) << i;
    EXPECT_EQ(hud->magicContainer[4]->skillid(), 7);  // only the four slots in view
    EXPECT_EQ(ui::character::characterDialog::m_cMagicArr->size(), 0u);
    EXPECT_TRUE(hud->m_btnRedTips.empty());
    EXPECT_TRUE(hud->m_btnAnis.empty());
    EXPECT_EQ(dot->parent(), nullptr);
    EXPECT_EQ(ani->parent(), nullptr);
    EXPECT_FALSE(ani->running());
    EXPECT_EQ(control::_nowSkillID, 0);
}

}  // namespace
