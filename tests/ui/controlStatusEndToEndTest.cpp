// The main screen's status displays end to end: the own character in the sample town against the
// test server. Entering shows the portrait loaded from its picture and the fight number of the
// server's abilities; stages onto maps 3031 and 3051 lock the PK button and ask for their modes,
// and leaving asks for the player's own again; a buff of the wire counts down in its type's row;
// gold gains float one after the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/PlayerValues.h"
#include "devserver/WorldEvents.h"
#include "rt/Clock.h"
#include "rt/FileUtil.h"
#include "starling/display/Image.h"
#include "starling/textures/SubTexture.h"
#include "starling/utils/AssetManager.h"
#include "StructDefines/stHealthChange.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "mydb_gamecfg.h"
#include "ui/BuffListCell.h"
#include "ui/item/itembox.h"
#include "ui/control.h"

namespace {

using ui::control;

class StatusEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        valuesAfterReady = devserver::demoPlayerValues(1000);
        // Two instances of the guild-war map and the camp map, small kit maps.
        for (const auto& [file, map] : {std::pair{31, 3031}, {32, 3031}, {51, 3051}}) {
            auto m = maptest::kitMap(file, 12, 10);
            m.mapId = map;
            extraMaps.push_back(m);
        }
        enterWorld(scenario(), false, [&] {
            installUiLayers({"ui_base", "ui_control"});
            // The kit's portraits as the pictures "assets/icon/face/<name>.png".
            const auto faces = assetkit::AtlasWriter::fromSource(
                rt::readFileText(maptest::sourceDir() + "/assets/textures/status_faces.json", 1 << 20));
            for (const auto& s : faces.sprites)
                app("assets/icon/face/" + s.name + ".png", assetkit::ImageWriter::png(assetkit::PictureWriter::render(s.picture)));
        });
        // The screen's pictures, for the values the server sends on the next entering.
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
        hud = control::getme();
    }
    virtual devserver::WorldScenario scenario() const { return {}; }
    // The game's frame moves the floating gains along, as Game's enter-frame does in play.
    void tick() override {
        OwnCharacterSession::tick();
        if (const auto c = control::instance()) c->UpdateExpChange();
    }
    devserver::StageEntry stageOn(int map, std::uint32_t file) const {
        devserver::StageEntry s;
        s.mapId = map;
        s.fileId = file;
        s.x = file == 1 ? kStartX : 5;
        s.y = file == 1 ? kStartY : 5;
        return s;
    }
    // Stages onto a map and runs frames until the map's change has finished and the server has
    // answered the PK mode asked.
    bool enter(int map, std::uint32_t file, int mode) {
        worldService->sendStage(stageOn(map, file));
        return run([&] {
            return inGame() && gm->m_nMapFileID == static_cast<int>(file) && !gamemap::boIsChangeMap &&
                   mp()->m_nPKModel == mode && hud->m_nPkModelShown == mode;
        }, 6000);
    }
    std::shared_ptr<control> hud;
};

TEST_F(StatusEndToEnd, EnteringShowsThePortraitAndTheFightNumber) {
    // The fixture makes the character a warrior once in; entering the town again shows the
    // warrior man's portrait, loaded from its picture.
    worldService->sendStage(stageOn(101, 1));
    ASSERT_TRUE(run([&] { return hud->m_cFaceImage && hud->m_cFaceImage->texture(); }, 6000));
    EXPECT_EQ(hud->m_nFace, 1);
    EXPECT_TRUE(hud->m_cFaceImage->parent());
    // The server's maximum attack (26), sent after the stage-ready answer, as "f26": the
    // number's digits in the fight panel.
    const auto assets = starling::utils::AssetManager::getme();
    const auto digit = [&](int i) {
        return std::dynamic_pointer_cast<starling::display::Image>(hud->m_cFightNumber->getChildAt(i));
    };
    // The digit's picture is the atlas's sprite of that name (the number may have been drawn
    // before the screen's atlas was loaded again, so the same sprite of the earlier load counts).
    const auto shows = [&](const std::shared_ptr<starling::display::Image>& image, const char* name) {
        using starling::textures::SubTexture;
        const auto drawn = std::dynamic_pointer_cast<SubTexture>(image->texture());
        const auto named = std::dynamic_pointer_cast<SubTexture>(assets->getTexture(name));
        return drawn && named && drawn->region() == named->region();
    };
    ASSERT_TRUE(run([&] { return hud->m_cFightNumber->numChildren() == 2 && digit(0) && digit(0)->texture(); }));
    EXPECT_EQ(hud->oldnum, 26);
    EXPECT_TRUE(shows(digit(0), "main_num_2_1"));
    ASSERT_TRUE(digit(1));
    EXPECT_TRUE(shows(digit(1), "main_num_6_1"));
}

TEST_F(StatusEndToEnd, MapsLockThePkModeAndLeavingRestoresThePlayersOwn) {
    // The team mode from the PK button's menu.
    ASSERT_TRUE(testsupport::tap(*stage, *hud->m_cPkModeBtn));
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(165)));
    ASSERT_TRUE(run([&] { return mp()->m_nPKModel == 1 && hud->m_nPkModelShown == 1; }));
    ASSERT_TRUE(enter(3031, 31, 3));
    EXPECT_FALSE(hud->m_cPkModeBtn->touchable()) << "locked";
    EXPECT_EQ(hud->m_cPkModeBtn->getImageURL(), "main_pkmode3");
    // 3031 to 3031: unlocked and locked again in one change; the player's mode is kept.
    ASSERT_TRUE(enter(3031, 32, 3));
    EXPECT_EQ(hud->m_prevPkModel, 1);
    // 3031 to 3051: the camp map's mode.
    ASSERT_TRUE(enter(3051, 51, 6));
    EXPECT_FALSE(hud->m_cPkModeBtn->touchable());
    EXPECT_EQ(hud->m_prevPkModel, 1);
    // Back in the town: the player's own mode, the button free.
    ASSERT_TRUE(enter(101, 1, 1));
    EXPECT_TRUE(hud->m_cPkModeBtn->touchable());
}

TEST_F(StatusEndToEnd, BuffsOfOneTypeShareARowThatCountsDown) {
    // Strength and great strength are both of type "atk"; the shield is a number.
    worldService->send(devserver::makeBuff(devserver::kBuffAdd, 30, 120));
    worldService->send(devserver::makeBuff(devserver::kBuffAdd, 32, 200));
    worldService->send(devserver::makeBuff(devserver::kBuffAdd, 33, 0, 0, 7));
    ASSERT_TRUE(run([&] { return hud->m_buffListCells.size() == 2 && hud->buffRow("def"); }));
    const auto row = hud->buffRow("atk");
    ASSERT_TRUE(row);
    ASSERT_TRUE(run([&] { return !row->m_cTimeLabel->text().empty(); }));
    EXPECT_EQ(row->m_cNameLabel->text(), "力量");
    EXPECT_EQ(row->m_cTimeLabel->text(), "00:03:20");
    EXPECT_EQ(hud->buffRow("def")->m_cTimeLabel->text(), "7");
    const int from = rt::getTimer();
    ASSERT_TRUE(run([&] { return rt::getTimer() - from >= 1100; }));
    EXPECT_EQ(row->m_cTimeLabel->text(), "00:03:19");
    // The great strength goes, and with it its type's row.
    worldService->send(devserver::makeBuff(devserver::kBuffRemove, 32));
    ASSERT_TRUE(run([&] { return !hud->buffRow("atk"); }));
    EXPECT_TRUE(hud->buffRow("def"));
}

TEST_F(StatusEndToEnd, GoldGainsFloatOneAfterTheOther) {
    ASSERT_TRUE(run([&] { return hud->m_GoldandExpArray.empty(); }));
    worldService->send(devserver::makeGold(16100, 100));
    worldService->send(devserver::makeGold(16300, 200));
    worldService->send(devserver::makeGold(16600, 300));
    // Each number rises on its own: the next comes up once the one before has risen for its
    // time.
    std::vector<const void*> risen;
    std::vector<int> startedAt;
    ASSERT_TRUE(run([&] {
        if (!hud->m_GoldandExpArray.empty()) {
            const auto& front = hud->m_GoldandExpArray.front();
            if (front->health() && front->health()->parent() && (risen.empty() || risen.back() != front.get())) {
                risen.push_back(front.get());
                startedAt.push_back(rt::getTimer());
            }
        }
        return risen.size() == 3 && hud->m_GoldandExpArray.empty();
    }, 1500));
    for (size_t i = 1; i < startedAt.size(); ++i) EXPECT_GE(startedAt[i] - startedAt[i - 1], control::kGainShownMs) << i;
    ASSERT_GE(hud->m_GainsQueued.size(), 3u);
    const auto n = hud->m_GainsQueued.size();
    EXPECT_EQ(hud->m_GainsQueued[n - 3].value, 100);
    EXPECT_EQ(hud->m_GainsQueued[n - 2].value, 200);
    EXPECT_EQ(hud->m_GainsQueued[n - 1].value, 300);
}

// With the sample world's creatures: the scarecrow, the boar king (a boss) and the passer-by.
class StatusInTheWorld : public StatusEndToEnd {
protected:
    devserver::WorldScenario scenario() const override {
        return devserver::parseAutoPlayScenario(
                   rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20))
            .world;
    }
};

TEST_F(StatusInTheWorld, TheWorldsCreaturesAsTargetGiveTheThreeLooks) {
    ASSERT_TRUE(run([&] { return creature("2001") && creature("2002") && creature("3001"); }));
    const struct {
        const char* id;
        const char* look;
        bool portrait;
        size_t drops;
    } cases[] = {{"2001", "main_other_info1", false, 0}, {"2002", "main_other_info2", true, 1}, {"3001", "main_other_info", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        control::setTarget(creature(c.id));
        EXPECT_TRUE(hud->m_cTargetPanel->visible());
        EXPECT_EQ(hud->m_cTargetPanel->getImageURL(), c.look);
        EXPECT_EQ(hud->getLabel(153)->text(), creature(c.id)->m_szName());
        EXPECT_EQ(hud->getPanel(149)->visible(), c.portrait);
        EXPECT_EQ(hud->bossicons->visible(), c.drops > 0);
        if (c.drops > 0) {
            EXPECT_EQ(static_cast<size_t>(hud->bossicons->numChildren()), c.drops);
        }
    }
    // The boar king's and the passer-by's portraits come from their pictures.
    control::setTarget(creature("2002"));
    ASSERT_TRUE(run([&] { return hud->m_cTargetFaceImage && hud->m_cTargetFaceImage->texture(); }, 300));
    EXPECT_EQ(hud->m_cTargetFaceImage->texture(), starling::utils::AssetManager::getme()->getTexture("boss_20"));
    control::setTarget(nullptr);
}

}  // namespace
