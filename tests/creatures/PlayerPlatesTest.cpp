// The players' name plates and head-top marks on a kit map: the name colour by PK mode, the
// positions and hide switches of the three lines, the guild and exploit lines from the guild
// table and the text table, the VIP bits, the head-top icon's height table, the drunkenness
// frames by the clock and the treasure box's count-down, with the kit's "headch" package and
// texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "MsgProc_Guild.h"
#include "StructDefines/stCretFeature.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "assetkit/AssetKit.h"
#include "assetkit/GlobalTextWriter.h"
#include "creatures/Player.h"
#include "rt/FileUtil.h"
#include "sdk/ljSdk.h"
#include "starling/display/Image.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "support/KitAssets.h"
#include "support/creatures/CreatureFixture.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using creatures::Player;
using E = creatures::enumCreature;
using StructDefines::stCretFeature;

// The rows expect kBlue for someone on the own side, kRed for an opponent and kWhite where the
// mode takes no side.
constexpr uint32_t kBlue = 0x00CCFF, kRed = 0xFF5B24, kWhite = 0xFFFFFF;

// Fixture for the plate tests. A test makes a player at a fixed draw point, changes a field, calls
// the plate method under test itself, and then reads the text fields or icons. Nothing runs
// between those calls, so each result belongs to the call just before it.
class Plates : public creaturetest::CreatureFixture {
public:
    // The base fixture is set up first, because the asset manager and the directory used here
    // belong to it. The text table has to be registered under "texts" before BdfManager is told to
    // read that name.
    void SetUp() override {
        CreatureFixture::SetUp();
        // VOMIRA_SOURCE_DIR has to be set before the tests run: both the text source and the
        // package description are found below it.
        const std::string src = std::getenv("VOMIRA_SOURCE_DIR");
        assets->addByteArray("texts", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(
                                          assetkit::GlobalTextWriter::fromSource(
                                              rt::readFileText(src + "/assets/texts/plates.json", 1 << 20)))));
        starling::utils::BdfManager::setGlobalString("texts");
        std::ostringstream o, e;
        // The kit returns 0 on success. A fatal failure here leaves SetUp at once, so the guild is
        // not added and the test body does not run.
        ASSERT_EQ(assetkit::AssetKit::run({"creatures", src + "/assets/packages/headch.json",
                                           dir.file("app/assets/res_and")},
                                          o, e),
                  0)
            << e.str();
        // Guild 7 is the one guild in the table. The tests use 7 for a guild that is found and 9
        // for one that is not.
        auto guild = std::make_shared<ui::guild::StructDef::stGSALLGuild>();
        guild->SetValue("dwGuildId", rt::Value(7));
        guild->SetValue("szGuildName", rt::Value("青龙"));
        MsgProc_Guild::m_allGuildhash()->put(rt::Value(7), rt::Value(guild));
    }
    // The guild table is reached through the class and not through the fixture, so its entry would
    // outlast the test if it were not cleared here.
    void TearDown() override {
        MsgProc_Guild::m_allGuildhash()->clear();
        CreatureFixture::TearDown();
    }
    // A player drawn at (500, 400) on the map.
    std::shared_ptr<Player> player(uint32_t id, const std::string& name) {
        // The draw point is written directly, without drawing the map. The plate positions
        // expected later are offsets from it, such as 500 - 75 = 425 for the left edge of the
        // name.
        auto p = std::make_shared<Player>();
        p->set_szTmpID(std::to_string(id));
        p->set_m_nType(E::TYPE_PLAYER);
        p->m_nJob = 1;
        p->set_m_szName(name);
        p->m_nDrawX = 500;
        p->m_nDrawY = 400;
        gm->AddDrawCreature(p);
        return p;
    }
    // Asks for a mark's picture on every frame until the package is read.
    template <class F>
    void untilLoaded(F&& tryOnce) {
        // tryOnce runs before each frame, so nothing is waited for once it succeeds. After 50
        // failed tries the loop ends without reporting anything, which is why the callers assert
        // the icon afterwards.
        for (int i = 0; i < 50 && !tryOnce(); ++i) stage->frame();
    }
    // The tests compare this with an icon's texture by pointer: they check that both are the same
    // texture object, not that they look alike.
    std::shared_ptr<starling::textures::Texture> headch(const std::string& name) {
        return assets->loadSyncTexture("assets/res_and/uishow/headch.vmpk", "headch", name, true, false, true, false);
    }
};

TEST_F(Plates, NameColourByPkModeSideAndOwnCharacter) {
    auto other = player(3001, "bob");
    struct Row {
        const char* what;
        // The mode is set on the own character, since its PK mode decides how others are coloured.
        int mode;
        int guild, group, war;  // the other player's (the own character has guild 7, group 5, camp 2)
        // When true, the row's three ids go to the own character and its own plate is coloured.
        bool own;
        // Where the flag is expected to change, it starts at the opposite value, so a call that
        // leaves it untouched fails. The row without a camp starts and ends at true because there
        // the old side is kept.
        bool friendBefore;
        uint32_t colour;
        bool friendAfter;
    };
    const Row rows[] = {
        {"guild mode, same guild", 2, 7, 0, 0, false, false, kBlue, true},
        {"guild mode, other guild", 2, 8, 0, 0, false, true, kRed, false},
        {"team mode, same group", 1, 0, 5, 0, false, false, kBlue, true},
        {"team mode, other group", 1, 0, 6, 0, false, true, kRed, false},
        {"war mode, same camp", 3, 0, 0, 2, false, false, kBlue, true},
        {"war mode, other camp", 3, 0, 0, 1, false, true, kRed, false},
        {"war mode, no camp keeps the side", 3, 0, 0, 0, false, true, kWhite, true},
        {"peace mode", 0, 7, 5, 2, false, true, kWhite, false},
        {"all mode", 6, 7, 5, 2, false, true, kWhite, false},
        {"guild mode, own without a guild", 2, 0, 0, 0, true, false, kBlue, false},
        {"team mode, own without a group", 1, 0, 0, 0, true, false, kBlue, false},
        {"war mode, own without a camp", 3, 0, 0, 0, true, false, kWhite, false},
    };
    for (const Row& r : rows) {
        mp->m_nPKModel = r.mode;
        Player& p = r.own ? *mp : *other;
        // For another player the own ids go back to 7, 5 and 2 on each pass, because a row with
        // own set overwrites them. In such a row p is mp, so the assignments to p below write the
        // same values again.
        mp->m_nGuildID = r.own ? r.guild : 7;
        mp->m_nGroupID = r.own ? r.group : 5;
        mp->m_nGuildWarID = r.own ? r.war : 2;
        p.m_nGuildID = r.guild;
        p.m_nGroupID = r.group;
        p.m_nGuildWarID = r.war;
        p.friendArmy = r.friendBefore;
        // This colour is none of the three expected ones, so a row in which setNameColor writes
        // nothing cannot pass.
        p.m_uNameColor = 0x123456;
        p.setNameColor();
        EXPECT_EQ(p.m_uNameColor, r.colour) << r.what;
        EXPECT_EQ(p.friendArmy, r.friendAfter) << r.what;
        EXPECT_EQ(p.m_NameTF()->color(), r.colour) << r.what << ": the plate is redrawn";
    }
    other->set_m_nType(E::TYPE_MONSTERPLAYER);
    // The rows above give blue or red in mode 2. A creature of type TYPE_MONSTERPLAYER gets white
    // in the same mode, so its type outranks the guild comparison.
    mp->m_nPKModel = 2;
    other->m_nGuildID = 7;
    other->setNameColor();
    EXPECT_EQ(other->m_uNameColor, kWhite) << "a monster in player form";
}

TEST_F(Plates, LinesTheirPlacesAndTheMapsHideSwitches) {
    auto p = player(3001, "bob");
    p->m_nGuildID = 7;
    p->changeGuildName();
    p->m_nJob = 3;
    // With job 3, level 305 becomes title 5, and this gives the exploit line its text. The job
    // therefore has to be set before the level.
    p->set_m_nExploitlevel(305);
    p->nameLocation();
    const auto& name = p->m_NameTF();
    const auto& guild = p->m_GuildNameTF();
    const auto& title = p->m_ExploitNameTF();
    // The lines are children of the map's name layer and not of the player, so their positions are
    // map coordinates.
    for (const auto* f : {&name, &guild, &title}) EXPECT_EQ((*f)->parent(), gm->BaseCreatureName.get());
    EXPECT_EQ(name->text(), "bob");
    EXPECT_EQ(guild->text(), "青龙");
    EXPECT_EQ(title->text(), "天尊");
    // From the draw point (500, 400) the name lands at (425, 230), the guild at (425, 240) and the
    // title at (420, 225).
    EXPECT_EQ(name->x(), 500 - 75);
    EXPECT_EQ(name->y(), 400 - 170);
    EXPECT_EQ(guild->x(), 500 - 75);
    EXPECT_EQ(guild->y(), 400 - 160);
    EXPECT_EQ(title->x(), 500 - 80);
    EXPECT_EQ(title->y(), 400 - 175) << "above the guild line";

    // Without a guild the title takes the guild line's place, and the guild field leaves the
    // layer.
    p->m_nGuildID = 9;  // not in the guild table
    p->changeGuildName();
    p->nameLocation();
    EXPECT_EQ(p->m_szGuildName(), "");
    EXPECT_FALSE(guild->parent());
    // This is 240, the y the guild line had. With a guild the title stood at 225.
    EXPECT_EQ(title->y(), 400 - 160);
    p->m_nGuildID = 7;
    p->changeGuildName();

    // The switches, and the player named as the own character, whom they never hide.
    auto twin = player(3002, "hero");
    gm->setHidePlayerGuild(true);
    // A switch on the map view changes nothing by itself in this test; nameLocation is called
    // after each one to apply it to the lines.
    p->nameLocation();
    EXPECT_TRUE(name->visible());
    EXPECT_FALSE(guild->visible());
    EXPECT_TRUE(title->visible());
    gm->setHidePlayerExploit(true);
    p->nameLocation();
    EXPECT_FALSE(title->visible());
    gm->setHidePlayerName(true);
    // The twin is a separate object with its own id 3002, so the exemption checked here goes by
    // the name alone.
    for (auto& q : {p, twin}) {
        q->nameLocation();
        q->setNameImage();
    }
    EXPECT_FALSE(name->visible());
    EXPECT_EQ(name->text(), "神秘人");
    EXPECT_TRUE(twin->m_NameTF()->visible());
    EXPECT_EQ(twin->m_NameTF()->text(), "hero");
    gm->setHidePlayerName(false);
    gm->setHidePlayerGuild(false);
    gm->setHidePlayerExploit(false);
    p->nameLocation();
    p->setNameImage();
    EXPECT_EQ(name->text(), "bob");
    EXPECT_TRUE(guild->visible());

    // Titles blocked in the user's settings.
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->SetValue("boBlock3", rt::Value(1));
    p->addName();
    p->nameLocation();
    EXPECT_FALSE(title->parent());
    EXPECT_FALSE(title->visible());

    // A disposed player puts nothing back on the layer, whatever is asked of it afterwards.
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->SetValue("boBlock3", rt::Value(0));
    // The title setting is opened again first, so that only the disposal can keep the lines away.
    // The calls after it are ones that put a line or an icon up for a living player.
    p->dispose();
    p->changeGuildName();
    p->set_m_nExploitlevel(305);
    p->addName();
    p->m_nHeadtopType = 2;
    p->setShowTopIcon();
    for (const auto* f : {&name, &guild, &title}) EXPECT_FALSE((*f)->parent());
    EXPECT_FALSE(p->headtopIcon());
}

TEST_F(Plates, ExploitLevelsAfterTheJobsHundreds) {
    auto p = player(3001, "bob");
    struct Row {
        // The title is the level less 100 times the job if that is above 0, and otherwise the
        // level itself: 305 - 300 = 5 for job 3, but 2 stays 2 for job 2.
        int job, level, title;
        const char* text;
        uint32_t colour;
    };
    const Row rows[] = {
        {3, 305, 5, "天尊", 0xFF9C00},
        {3, 250, 250, "传说天尊", 0xFF3030},  // 250 - 300 is not above 0
        {1, 101, 1, "勇士", 0xFFFFFF},
        {2, 2, 2, "法师", 0x66FF66},
    };
    for (const Row& r : rows) {
        // The job comes first because the level's setter works out the title from it.
        p->m_nJob = r.job;
        p->set_m_nExploitlevel(r.level);
        EXPECT_EQ(p->m_nExploitlevel(), r.title) << r.level;
        EXPECT_EQ(p->m_szExploitName, r.text) << r.level;
        EXPECT_EQ(p->m_ExploitNameTF()->text(), r.text) << r.level;
        EXPECT_EQ(p->m_ExploitNameTF()->color(), r.colour) << r.level;
    }
    // Levels from the server at the ends of the int range.
    const Row ends[] = {
        {3, INT32_MIN, INT32_MIN, "", 0},
        {3, INT32_MAX, INT32_MAX - 300, "", 0},
        {1, INT32_MIN + 50, INT32_MIN + 50, "", 0},
    };
    for (const Row& r : ends) {
        // Only the number is checked here. INT32_MIN + 50 with job 1 would pass the lower end of
        // int if 100 were simply subtracted, so the level has to come back unchanged.
        p->m_nJob = r.job;
        p->set_m_nExploitlevel(r.level);
        EXPECT_EQ(p->m_nExploitlevel(), r.title) << r.level;
    }
    // A title the server takes away leaves the plate.
    p->set_m_nExploitlevel(0);
    EXPECT_EQ(p->m_szExploitName, "");
    EXPECT_EQ(p->m_ExploitNameTF()->text(), "");
    EXPECT_FALSE(p->m_ExploitNameTF()->parent());
    EXPECT_FALSE(p->isExploitShow());
}

TEST_F(Plates, CastleOwnersGuildAndTheOwnCharactersPartyName) {
    auto master = player(3001, "bob");
    auto member = player(3002, "amy");
    for (auto& p : {master, member}) p->m_nGuildID = 7;
    master->m_nGuildMaster = 3;
    member->m_nGuildMaster = 1;
    mp->m_nGuildOwner = 7;
    for (auto& p : {master, member}) {
        // Both calls in a row leave exactly one "(rud)" before the name. Rank 3 also gets icon
        // type 1 and the change mark, while rank 1 keeps -1, the value for no icon.
        p->changeGuildName();
        p->checkisGuildOwner();
        EXPECT_EQ(p->m_szGuildName(), "(rud)青龙");
    }
    EXPECT_EQ(master->m_nHeadtopType, 1);
    EXPECT_TRUE(master->m_bHeadTopChange);
    EXPECT_EQ(member->m_nHeadtopType, -1);
    // A guild missing from the table: no line, the icon type left alone.
    master->m_nGuildID = 9;
    master->changeGuildName();
    master->checkisGuildOwner();
    EXPECT_EQ(master->m_szGuildName(), "");
    EXPECT_EQ(master->m_nHeadtopType, 1);
    // Type 1 is never replaced by the VIP bits.
    master->set_m_nVipLevel(0x8);
    master->setVIPLevel();
    EXPECT_EQ(master->m_nHeadtopType, 1);

    // The own character's guild reaches the channel and device services.
    mp->m_nGuildID = 7;
    mp->changeGuildName();
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("partyName").toString(), "(rud)青龙");
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("partyName").toString(), "(rud)青龙");
    // Guild 0 sends a text of its own to the service, so the earlier guild name does not linger
    // there.
    mp->m_nGuildID = 0;
    mp->changeGuildName();
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("partyName").toString(), "无帮派");
}

TEST_F(Plates, VipBitsToIconTypeAndLevel) {
    struct Row {
        int bits, type, level;
    };
    // One value carries both icon and level: 0x40002 gives icon 2 and level 12, 0x6 gives icon 3
    // and level 0, and 0x800 gives level 5 with no icon.
    const Row rows[] = {
        {0x10, -1, 1}, {0x48, 4, 1}, {0x6, 3, 0}, {0x40002, 2, 12}, {0x800, -1, 5}, {0x180, -1, 2},
    };
    for (const Row& r : rows) {
        auto p = player(3001, "bob");
        p->set_m_nVipLevel(r.bits);
        // setVIPLevel replaces the stored bits with the level: 0x48 goes in and m_nVipLevel() then
        // returns 1. Each row needs a fresh player for that reason, and the old one is disposed at
        // the end of the pass.
        p->setVIPLevel();
        EXPECT_EQ(p->m_nHeadtopType, r.type) << std::hex << r.bits;
        EXPECT_EQ(p->m_nVipLevel(), r.level) << std::hex << r.bits;
        EXPECT_EQ(p->m_bHeadTopChange, r.type > 0) << std::hex << r.bits;
        p->dispose();
    }
    auto p = player(3001, "bob");
    p->set_m_nVipLevel(-5);
    p->setVIPLevel();
    EXPECT_EQ(p->m_nVipLevel(), -5) << "a negative set changes nothing";
}

TEST_F(Plates, HeadTopIconAboveTheLinesShown) {
    auto p = player(3001, "bob");
    p->m_nGuildID = 7;
    p->changeGuildName();
    p->set_m_nExploitlevel(101);
    p->m_nHeadtopType = 2;
    p->nameLocation();
    untilLoaded([&] {
        p->setShowTopIcon();
        return p->headtopIcon() != nullptr;
    });
    const auto& icon = p->headtopIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->texture(), headch("headtopIMG_2"));
    EXPECT_FALSE(p->m_bHeadTopChange);
    EXPECT_EQ(icon->parent(), static_cast<starling::display::DisplayObjectContainer*>(p.get()));
    const double h = icon->texture()->height();
    EXPECT_EQ(icon->x(), -icon->texture()->width() / 2);
    EXPECT_EQ(icon->y(), -145 - h) << "exploit and guild lines";

    struct Row {
        bool exploit, guild, name;
        // The y before the picture's height is taken off. With no line visible it is -145 again,
        // as with all three, and not the lowest value of -115.
        int base;
    };
    const Row rows[] = {
        {true, true, true, -145},  {true, false, true, -130}, {true, false, false, -130}, {false, true, true, -130},
        {false, true, false, -115}, {false, false, true, -115}, {false, false, false, -145},
    };
    for (const Row& r : rows) {
        p->m_ExploitNameTF()->setVisible(r.exploit);
        p->m_GuildNameTF()->setVisible(r.guild);
        p->m_NameTF()->setVisible(r.name);
        // The height is passed in, so 20 stands for the picture here: base -130 puts the icon at
        // -150.
        p->setHeadTopY(20);
        EXPECT_EQ(icon->y(), r.base - 20) << r.exploit << r.guild << r.name;
    }

    // The head-top switch hides the icon, but not on the player named as the own character.
    gm->setHidePlayerHeadTop(true);
    p->setShowTopIcon();
    EXPECT_FALSE(icon->visible());
    // The switch is still on. Only the name changes, and the icon is visible again at the next
    // call.
    p->set_m_szName("hero");
    p->setShowTopIcon();
    EXPECT_TRUE(icon->visible());
    gm->setHidePlayerHeadTop(false);

    // A type below 1 takes the icon away.
    p->m_nHeadtopType = -1;
    p->setShowTopIcon();
    EXPECT_FALSE(p->headtopIcon());
}

TEST_F(Plates, DrunkennessFramesFollowTheClock) {
    auto p = player(3001, "bob");
    p->set_n_bo_AllFeature(stCretFeature::STATE_Zuijiu1 | stCretFeature::STATE_Zuijiu2);
    EXPECT_EQ(p->m_nHeadwineType, 1) << "both bits give type 1";
    untilLoaded([&] {
        p->setShowWineIcon();
        return p->wineIcon() != nullptr;
    });
    const auto& icon = p->wineIcon();
    ASSERT_TRUE(icon);
    // untilLoaded runs no further frame after a success, so the clock still shows the moment of
    // the call that made the icon. That moment is the animation's start.
    const int start = now();
    EXPECT_EQ(p->winmcstarttime, start);
    EXPECT_EQ(icon->texture(), headch("headbuffmc1_1"));
    EXPECT_EQ(icon->x(), 50 - icon->width() / 2);
    EXPECT_EQ(icon->y(), -100);
    // Frame = elapsed / 100 ms modulo 10, however many draws there were.
    const std::pair<int, const char*> steps[] = {{250, "headbuffmc1_2"}, {0, "headbuffmc1_2"}, {800, "headbuffmc1_0"},
                                                 {940, "headbuffmc1_9"}};
    // The waits add up: 250 ms gives frame 2, 1050 ms gives 10 modulo 10 = 0, and 1990 ms gives 19
    // modulo 10 = 9. The wait of 0 shows that a second draw at the same time does not move the
    // frame.
    for (const auto& [ms, picture] : steps) {
        advance(ms);
        p->setShowWineIcon();
        EXPECT_EQ(icon->texture(), headch(picture)) << now() - start;
    }
    p->set_n_bo_AllFeature(stCretFeature::STATE_Zuijiu2);
    EXPECT_EQ(p->m_nHeadwineType, 2);
    // Without either bit the next call takes the icon away and sets the start time to 0.
    p->set_n_bo_AllFeature(0);
    p->setShowWineIcon();
    EXPECT_FALSE(p->wineIcon());
    EXPECT_EQ(p->winmcstarttime, 0);
}

TEST_F(Plates, TreasureBoxCountDownFromItsRecord) {
    auto carrier = player(3001, "bob");
    auto other = player(3002, "amy");
    const int arrival = now();
    // The record names its carrier by id, as text, and holds the 75 seconds to count together with
    // the clock's value at its arrival.
    gm->m_tmpItm = gamemap::TreasureBox{"3001", 1, 75, arrival};
    // The picture is not loaded yet: the icon waits and asks again on the next draw.
    carrier->setShowTbox();
    EXPECT_TRUE(carrier->isShowTreasure);
    EXPECT_FALSE(carrier->tboxCountDown());
    advance(2000);
    testsupport::loadKitAssets(*stage, dir, {"creature_atlas"});
    carrier->setShowTbox();
    const auto& icon = carrier->tboxIcon();
    ASSERT_TRUE(icon && icon->texture());
    EXPECT_EQ(icon->parent(), static_cast<starling::display::DisplayObjectContainer*>(carrier.get()));
    EXPECT_EQ(icon->y(), -200);
    // This copy keeps the text field alive after the player has let go of it, so its parent can
    // still be checked at the end.
    const auto cd = carrier->tboxCountDown();
    ASSERT_TRUE(cd);
    EXPECT_EQ(cd->y(), -240);
    EXPECT_EQ(cd->fontName(), "msyh");
    // With exactly 2000 ms gone this is 73 and the text is "1:13". The value must stay above 60
    // because the expected text has a fixed minute of 1.
    const int left = static_cast<int>(75 - (now() - arrival) / 1000.0);
    ASSERT_GT(left, 60);
    EXPECT_EQ(cd->text(), "1:" + std::to_string(left - 60)) << "counted from the record's arrival";
    other->setShowTbox();
    EXPECT_FALSE(other->isShowTreasure);
    EXPECT_FALSE(other->tboxIcon());

    gm->m_tmpItm = gamemap::TreasureBox{"3001", 1, 75, now()};
    carrier->setShowTbox();
    EXPECT_EQ(cd->text(), "1:15") << "a refreshed record counts from its own arrival";
    advance(500);
    carrier->setShowTbox();
    EXPECT_EQ(cd->text(), "1:15");
    // Together with the 500 ms before, 70000 ms have passed: 75 - 70 = 5, written with two digits
    // for the seconds. Another 10000 ms would make it -5.
    advance(69500);
    carrier->setShowTbox();
    EXPECT_EQ(cd->text(), "0:05");
    advance(10000);
    carrier->setShowTbox();
    EXPECT_EQ(cd->text(), "0:05") << "a negative time keeps the last text";

    // The record now names the other player. Each of the two finds this out only at its own next
    // call: the first drops its icon, the second starts at 30 seconds.
    gm->m_tmpItm = gamemap::TreasureBox{"3002", 1, 30, now()};
    carrier->setShowTbox();
    EXPECT_FALSE(carrier->tboxIcon());
    EXPECT_FALSE(carrier->tboxCountDown());
    EXPECT_FALSE(cd->parent());
    other->setShowTbox();
    ASSERT_TRUE(other->tboxCountDown());
    EXPECT_EQ(other->tboxCountDown()->text(), "0:30");
}

}  // namespace
