// Golden images of creatures drawn from the resource kit's packages on the headless stage: a
// targeted boss monster with its bar, rings, shadow and a damage number, an NPC with its
// name and quest mark, a player with its name, guild and title lines under a head-top icon, and
// the sample town's passer-by with the guild line of the test server's guild table. The map
// view's creature layers stand alone on the stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "CreatureManager.h"
#include "Game.h"
#include "MsgProc_Guild.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/AssetKit.h"
#include "devserver/GuildService.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "rt/DynamicObject.h"
#include "starling/display/Quad.h"
#include "starling/utils/AssetFixture.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/StageTimer.h"
#include "support/KitAssets.h"
#include "support/creatures/PlayerPackages.h"
#include "ui/control.h"
#include "ui/guild/StructDef/stGSALLGuild.h"

namespace {

using creatures::enumCreature;

// Holds what the golden tests share: the stage with its layers, and the monster and the NPC as
// members, so that TearDown reaches them even if a test stops at a failed assertion.
class CreatureGolden : public testsupport::AssetFixture {
protected:
    // The base comes first because the stage, the directory and the assets used below belong to
    // it. The kit's pictures and the packed creatures must be in place before a creature asks for
    // them.
    void SetUp() override {
        AssetFixture::SetUp();
        starling::utils::StageTimer::install(stage->starling());
        testsupport::loadKitAssets(*stage, dir, {"creature_atlas", "main_hpnumber"}, {"adobeblack"});
        std::ostringstream o, e;
        // VOMIRA_SOURCE_DIR has to be set in the environment, since a std::string can't be made
        // from the null that getenv returns otherwise.
        const std::string src = std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/packages/creatures.json";
        // A failure here ends SetUp, and the test body is then skipped, but TearDown still runs;
        // it therefore has to cope with creatures that were not made.
        ASSERT_EQ(assetkit::AssetKit::run({"creatures", src, dir.file("app/assets/res_and")}, o, e), 0) << e.str();
        Game::create();
        // The boss test names this id as the source of its damage number.
        Game::mainPlayer()->set_szTmpID("1000");
        Game::mainPlayer()->set_m_nLevel(20);
        // The map view's layers, bottom to top, with the creatures between shadows and names.
        auto map = gamemap::getme();
        // An opaque backdrop of a fixed colour lies under the layers, so shadows and
        // half-transparent edges blend with a known value.
        stage->root()->addChild(std::make_shared<starling::display::Quad>(320, 240, 0x506070));
        // Children are drawn in the order they are added, so names and then bars cover the bodies.
        // Changing the order changes the reference pictures.
        for (const auto& layer : {map->BaseCreatureShadow, creatures_, map->BaseCreatureName, map->BaseCreatureBlood})
            stage->root()->addChild(layer);
    }
    void TearDown() override {
        // The target is let go before its creature is disposed, so the interface does not keep
        // pointing at a disposed monster.
        ui::control::setTarget(nullptr);
        // The casts give both pointers one type for the list. A test fills at most one of the two
        // members; the other is null and is skipped.
        for (const auto& c : {std::static_pointer_cast<creatures::BaseCreature>(monster_),
                              std::static_pointer_cast<creatures::BaseCreature>(npc_)})
            if (c) c->dispose();
        // Frames still run after the disposal and before the base takes the stage down, so
        // leftover work of the creatures meets a living stage.
        stage->frames(20, 20);
        AssetFixture::TearDown();
    }
    // Places a creature on a cell and draws it until its pictures stand.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> c, int x, int y) {
        // Current and target cell get the same value. With the defaults they would differ, and the
        // creature would have a way to go instead of standing still.
        c->m_nMapX = x;
        c->m_nMapY = y;
        c->set_m_nNewMapX(x);
        c->set_m_nNewMapY(y);
        creatures_->addChild(c);
        c->addShadow();
        return c;
    }
    // Moves the fake clock on by 3 x 150 = 450 ms, with an update and a draw at each stop. The
    // flag is raised before each draw so that draw has a reason to work even if update changed
    // nothing.
    void settle(creatures::BaseCreature& c) {
        for (int i = 0; i < 3; ++i) {
            stage->driver().clock().advance(150);
            c.update(static_cast<uint32_t>(rt::getTimer()));
            c.m_boNeedToUpdate = true;
            c.draw();
        }
    }

    std::shared_ptr<starling::display::Sprite> creatures_ = std::make_shared<starling::display::Sprite>();
    std::shared_ptr<creatures::Monster> monster_;
    std::shared_ptr<creatures::NPC> npc_;
};

TEST_F(CreatureGolden, ATargetedBossWithBarRingsShadowAndADamageNumber) {
    monster_ = place(std::make_shared<creatures::Monster>(), 2, 4);
    monster_->set_szTmpID("2002");
    monster_->set_m_nDress(20);
    monster_->_isboss = true;
    monster_->set_m_nLevel(27);
    monster_->set_m_szName("野猪王");
    monster_->set_m_nDir(6);
    // Set before the creature is first drawn, since the target's marks are part of the picture.
    ui::control::setTarget(monster_);
    monster_->HealthChange(180, 300, 0, 0);
    settle(*monster_);
    // The damage number is added after settling; otherwise the 450 ms of settle would already
    // count towards its animation.
    monster_->HealthShowChange(-25, "1000");
    monster_->UpdateHealthChange();
    // The number's pop-up: past its growth, at full size.
    for (int i = 0; i < 12; ++i) stage->frame(20);
    monster_->m_boNeedToUpdate = true;
    monster_->draw();
    EXPECT_TRUE(stage->matchesReference("creature_monster"));
}

TEST_F(CreatureGolden, AnNpcWithItsNameAndQuestMark) {
    npc_ = place(std::make_shared<creatures::NPC>(), 2, 4);
    npc_->set_szTmpID("600");
    npc_->set_m_nDress(5);
    // This id, the map 105 and the cell (2, 4) are repeated in the table row below; all three
    // describe the same NPC.
    npc_->set_m_dwCretTypeId(1002);
    npc_->set_m_nMapId(105);
    npc_->set_m_nDir(4);
    npc_->set_m_szName("守卫");
    mydb_gamecfg::mydb_npcgen_tbl_map_byid = std::make_shared<starling::utils::HashMap>();
    auto row = rt::DynamicObject::make();
    row->set("npcid", 1002);
    row->set("mapid", 105);
    row->set("mapx", 2);
    row->set("mapy", 4);
    mydb_gamecfg::mydb_npcgen_tbl_map_byid->put(1002, rt::Value(std::make_shared<map::stNpcGen>(row)));
    // The quest ends at the NPC with this id, and the status chooses the mark. Both are static and
    // are set before settle draws the NPC.
    questMsg::npcdialog::m_nMainEndNpcID = 1002;
    questMsg::npcdialog::m_nMainQueststatus = questMsg::npcdialog::_QUESTNEW_;
    settle(*npc_);
    // The name line is made first and then positioned, after settle has given the body its
    // picture.
    npc_->addName();
    npc_->nameLocation();
    stage->frame();
    EXPECT_TRUE(stage->matchesReference("creature_npc"));
}

TEST_F(CreatureGolden, APlayerWithThreePlateLinesAndAHeadTopIcon) {
    std::ostringstream o, e;
    // A second package for the head-top icon, packed into the same directory as the creatures from
    // SetUp.
    const std::string src = std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/packages/headch.json";
    ASSERT_EQ(assetkit::AssetKit::run({"creatures", src, dir.file("app/assets/res_and")}, o, e), 0) << e.str();
    assets->addByteArray("texts", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(
                                      assetkit::GlobalTextWriter::fromSource(
                                          R"({"exploitname1": {"1": "Hero"}, "exploitnameColor": {"1": "0xFF9C00"}})"))));
    starling::utils::BdfManager::setGlobalString("texts");
    auto guild = std::make_shared<ui::guild::StructDef::stGSALLGuild>();
    guild->SetValue("szGuildName", rt::Value("Dragons"));
    // The guild table is static and outlives the test, which is why the entry is removed again at
    // the end.
    MsgProc_Guild::m_allGuildhash()->put(rt::Value(7), rt::Value(guild));
    const auto& mp = Game::mainPlayer();
    // Guild mode and the shared guild id 7 together give the name the colour checked below.
    mp->m_nPKModel = creatures::enumCreature::PKMODEL_GUILDMODE;
    mp->m_nGuildID = 7;

    auto p = place(std::make_shared<creatures::Player>(), 2, 4);
    p->m_nOffsetY = 20;  // the icon within the picture
    p->set_szTmpID("3001");
    p->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
    p->m_nSex = creatures::enumCreature::SEX_MALE;
    p->m_nJob = 1;
    p->set_m_szName("Knight");
    p->m_nGuildID = 7;
    // Looks the name up by the guild id, so the table entry and m_nGuildID have to be there first.
    p->changeGuildName();
    p->set_m_nExploitlevel(101);
    // This is the raw bit mask, not a level: 0x8 stands for a head-top icon, and setVIPLevel
    // evaluates it.
    p->set_m_nVipLevel(0x8);
    p->setVIPLevel();
    // Pictures arrive over several frames, so this polls until the icon has its texture and gives
    // up after 50 rounds. The pointer is tested first because the icon itself may not exist yet.
    for (int i = 0; i < 50 && !(p->headtopIcon() && p->headtopIcon()->texture()); ++i) {
        settle(*p);
        stage->frame();
    }
    // Separates a missing icon from a mere difference in the picture.
    ASSERT_TRUE(p->headtopIcon());
    EXPECT_EQ(p->m_NameTF()->color(), 0x00CCFFu) << "the own guild in guild mode";
    stage->frame();
    EXPECT_TRUE(stage->matchesReference("creature_player_plates"));
    // This player is a local variable that TearDown knows nothing of, so the test disposes it
    // itself.
    p->dispose();
    MsgProc_Guild::m_allGuildhash()->clear();
}

TEST_F(CreatureGolden, ThePasserByWithTheGuildLineOfTheServersTable) {
    // Packs what the clothed player needs before the player is made and asks for its parts.
    creaturetest::shipPlayerPackages(dir);
    // The test server's table of the sample guilds, through the guild handler.
    const auto table = devserver::makeGuildTable(3, devserver::sampleGuilds());
    // The encoded message goes through the same handler as one from the server, so the guild line
    // below depends on encoder and decoder agreeing.
    MsgProc_Guild::ProcessMsg(devserver::messageId(table), std::make_shared<rt::ByteArray>(table));

    // The passer-by as the sample town has it: a man of job 1 with weapon 20001 and wing 1, in
    // guild 7.
    auto p = place(std::make_shared<creatures::Player>(), 2, 4);
    p->set_szTmpID("3001");
    p->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
    p->m_nSex = creatures::enumCreature::SEX_MALE;
    p->m_nJob = 1;
    p->set_m_nDress(0);
    p->set_m_nWeaponID(20001);
    p->set_m_nWingID(1);
    p->set_m_szName("路人");
    p->m_nGuildID = 7;
    p->changeGuildName();
    // Checked before the slow wait for pictures: a wrong name means the table was not read,
    // whatever the image shows.
    ASSERT_EQ(p->m_szGuildName(), "铁血盟");
    // Body, weapon and wing load independently, so the wait ends when all three have a texture, or
    // after 50 rounds.
    for (int i = 0; i < 50 && !(p->m_DressImage->texture() && p->m_WeaponImage->texture() &&
                                p->m_WingLImage->texture());
         ++i) {
        settle(*p);
        stage->frame();
    }
    ASSERT_TRUE(p->m_WingLImage->texture());
    stage->frame();
    EXPECT_TRUE(stage->matchesReference("creature_guild_plate"));
    p->dispose();
}

}  // namespace
