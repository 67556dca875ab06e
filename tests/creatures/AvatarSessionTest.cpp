// The avatar handler's branches about the session and the own character's matters, fed with the
// test server's own messages on the headless stage: the ban, the level-up, guild points, the
// forced logout, pets, the PK mode, magic actions, tips, and the stage-ready and settings
// messages.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "assetkit/GlobalTextWriter.h"
#include "devserver/SessionMessages.h"
#include "magicsystem/MagicManager.h"
#include "map/stMapGate.h"
#include "map/stMapGateRoad.h"
#include "magicsystem/stMagicBase.h"
#include "mydb_gamecfg.h"
#include "network/StructBase.h"
#include "network/TcpSock.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "sdk/ljSdk.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/GuildLayouts.h"
#include "support/LoginScreen.h"
#include "support/creatures/CreatureFixture.h"
#include "support/game/ShownNotices.h"
#include "ui/active/activeDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/setting/auxiliaryDialog.h"

namespace {

using creaturetest::CreatureFixture;
using ui::lua::LuaScript;

// Shared fixture of the tests below. It adds two things to CreatureFixture: a global text table
// built from the kit's JSON sources, and a log sink that collects the lines in log, so a test can
// count what was logged.
class AvatarSession : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        std::vector<assetkit::GlobalText> texts;
        // Both sources go into one list and are encoded as a single table, because setGlobalString
        // below is given just one asset name. That name must match the one passed to addByteArray.
        for (const char* f : {"assets/texts/ui.json", "assets/texts/session.json"}) {
            auto more = assetkit::GlobalTextWriter::fromSource(maptest::kitSource(f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        assets->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
        // The sink captures this, so it must not outlive the fixture; TearDown takes it out again.
        rt::setLogSink([this](rt::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The sink goes before the base tears down. Left in place, a line logged later would be
        // pushed into the log of a fixture that no longer exists.
        rt::setLogSink(nullptr);
        CreatureFixture::TearDown();
    }
    // The server script calls sent since the mark.
    std::vector<std::string> callsSince(size_t mark) const {
        std::vector<std::string> out;
        // sentCalls keeps growing, so a test notes its size first and passes that as the mark.
        // With nothing sent since, mark equals the size and the result is empty.
        const auto& all = LuaScript::sentCalls();
        for (size_t i = mark; i < all.size(); ++i) out.push_back(all[i].text);
        return out;
    }
    // Moves the stage on by one frame of ms milliseconds instead of sleeping. Delays are tested by
    // stopping just short and then stepping over: 990 and then 20 brackets a delay of 1000.
    void wait(int ms) { stage->frame(ms); }
    // The ability field holds raw bytes that are read as a 64-bit integer. A double holds whole
    // numbers exactly up to 2^53, about 9.007e15, so the test's 9000000000000 compares without
    // rounding.
    double exp(const char* field) const {
        return starling::utils::BaseFunctions::ReadInt64(mp->baseability->GetValue(field).asBytes());
    }
    std::vector<std::string> log;
};

// Sends one level-up to the own character, id 1000, for each row. The call lists are compared
// whole, so an extra, missing or reordered call fails. The first call is common to the rows, the
// middle one depends on the level or on button 23, and the last carries the new level.
TEST_F(AvatarSession, TheOwnLevelUpPlaysTheEffectTakesTheExperienceAndCallsTheScriptsInOrder) {
    struct Case {
        uint32_t level;
        // Puts "23" among the open buttons. Only the level 12 row does so, and only that row
        // expects the kaifuqingdian call.
        bool open23;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {73, false, {"shifouyoujianglingqu(control`21,1)", "youliquest_huoquhuanshu(control`30)", "getonlineinfo(levelUp-73)"}},
        {66, false, {"shifouyoujianglingqu(control`21,1)", "wakuangnumget(control`28)", "getonlineinfo(levelUp-66)"}},
        // The recycle level of the text table.
        {60, false, {"shifouyoujianglingqu(control`21,1)", "huishouandhuoyudu(control`34)", "getonlineinfo(levelUp-60)"}},
        {12, true, {"shifouyoujianglingqu(control`21,1)", "kaifuqingdian_kelingqujiangli()", "getonlineinfo(levelUp-12)"}},
    };
    const auto& hud = ui::control::getme();
    // In the game: the stage is ready, so the character may take the spell motion.
    MsgDefines::AvaterStageReadyEncoder::boisready = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The last level-up's motion has ended and the spell delay has passed.
        mp->SetMotionFrame(creatures::enumCreature::STATE_STAND);
        mp->m_boLock = false;
        // Level rows 5 and 6 (no counter of their own) open at this level and the next.
        auto& levelRows = hud->m_cQuestPanel->tiggerLVLst;
        // The filler rows sit at 9999, a level no case reaches, so they stay hidden. For level 73,
        // row 5 then opens at 73 under id 100 and row 6 at 74 under id 101, which gives the two
        // indextask2 checks below one hit and one miss.
        levelRows.assign(7, {9999, "t", "b", "", "0", "95"});
        levelRows[5] = {static_cast<int>(c.level), "t", "b", "", "5", "100"};
        levelRows[6] = {static_cast<int>(c.level) + 1, "t", "b", "", "6", "101"};
        advance(800);
        hud->openBtnindexLst = c.open23 ? std::vector<std::string>{"5", "23"} : std::vector<std::string>{"5"};
        // Taken after the preparation, so that only calls caused by the message are compared.
        const size_t mark = LuaScript::sentCalls().size();
        // Entry 10000 would remain from the case before. Erasing it makes the count of 1 below
        // prove that this level-up put it there.
        magicsystem::MagicManager::getme()->magicdic.erase(10000);
        // Both experience values are above 4294967295, so reading or storing only 32 bits of them
        // would fail the checks below.
        send(devserver::makeGradeUp(1000, 1234567890123LL, 9000000000000LL, c.level));
        EXPECT_EQ(callsSince(mark), c.calls);
        EXPECT_EQ(mp->m_nLevel(), static_cast<int>(c.level));
        // The level-up's spell motion, which takes the flag without entering the war stance.
        EXPECT_EQ(mp->nState(), creatures::enumCreature::STATE_MAGIC);
        EXPECT_FALSE(mp->m_boIsUpLevel);
        EXPECT_EQ(mp->m_nWarModeTime, 0);
        EXPECT_EQ(magicsystem::MagicManager::getme()->magicdic.count(10000), 1u);
        EXPECT_EQ(exp("i64NowExp"), 1234567890123.0);
        EXPECT_EQ(exp("i64MaxExp"), 9000000000000.0);
        // With the experience bar not paused, the label takes "now/max" straight away; the next
        // test covers the paused bar.
        EXPECT_EQ(hud->getLabel(253)->text(), "1234567890123/9000000000000");
        // The tracker's level rows follow the new level: the row of this level shows, the next
        // level's does not.
        EXPECT_NE(hud->m_cQuestPanel->indextask2(100), -1);
        EXPECT_EQ(hud->m_cQuestPanel->indextask2(101), -1);
        EXPECT_EQ(hud->m_nEqStrongCheckLevel, static_cast<int>(c.level));
        EXPECT_EQ(hud->m_nComingSoonLevel, static_cast<int>(c.level));
    }
}

// First another player levels up, which must send no script call and load no effect. Then the own
// character does, and the clock is stepped across the 2000 ms delay.
TEST_F(AvatarSession, TheChannelHearsOfTheLevelUp2000msLaterAndAnotherPlayersLevelUpOnlySetsItsLevel) {
    auto other = player(5001, 22, 22);
    ASSERT_TRUE(other);
    const size_t mark = LuaScript::sentCalls().size();
    send(devserver::makeGradeUp(5001, 1, 2, 44));
    EXPECT_EQ(other->m_nLevel(), 44);
    EXPECT_TRUE(callsSince(mark).empty());
    EXPECT_EQ(magicsystem::MagicManager::getme()->magicdic.count(10000), 0u);
    EXPECT_FALSE(mp->m_boIsUpLevel);

    // The experience ball takes the values while the bar is paused.
    ui::control::m_boExpbloodpause = true;
    // While m_boExpbloodpause is set, the values are pushed to updataArr as "now,max", here
    // "30,400", and label 253 stays empty.
    send(devserver::makeGradeUp(1000, 30, 400, 45));
    ASSERT_FALSE(ui::expaddedialog::getme()->updataArr.empty());
    EXPECT_EQ(ui::expaddedialog::getme()->updataArr.back(), "30,400");
    EXPECT_EQ(ui::control::getme()->getLabel(253)->text(), "");
    // The flag is static, so it is put back by hand; otherwise it would still be set in tests that
    // run later in the same process.
    ui::control::m_boExpbloodpause = false;

    // 1990 ms is still short of the delay, and the next 20 ms bring the total to 2010. The _id is
    // checked on both sides, so a report that comes early fails as well as one that never comes.
    wait(1990);
    EXPECT_NE(sdk::ljSdk::ljObj()->get("_id").toString(), "levelUp");
    wait(20);
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("_id").toString(), "levelUp");
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("roleLevel").toInt(), 45);
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("_id").toString(), "levelUp");
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("roleLevel").toInt(), 45);
    // Exactly one line: the report is made once.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("levelUp 45"); }), 1);
    // An unknown creature changes nothing.
    EXPECT_EQ(send(devserver::makeGradeUp(777, 1, 2, 3)), 0);
}

// The rows run in order and share the static Kelb_Main fields. An empty account, an empty name or
// zone 0 keeps the value already there, so row 1 keeps "3", "old" and "hero", and row 3 still
// expects what row 2 set. Reordering the rows breaks those expectations.
TEST_F(AvatarSession, AServerChangeConnectsWhereTheServerSaysAndTakesTheZoneAndNames) {
    std::vector<std::string> connects;
    // Records the target as host:port. The callback refers to the local list connects, so it has
    // to be replaced before the test returns.
    network::TcpSock::getMe()->captureConnects(
        [&](const std::string& host, int port) { connects.push_back(host + ":" + std::to_string(port)); });
    Kelb_Main::nTrueZoneid = "3";
    Kelb_Main::szCrossSvrAccount = "old";
    Kelb_Main::szName = "hero";
    struct Case {
        std::string address, account, name;
        std::array<uint8_t, 4> ip;
        uint16_t port;
        uint8_t type;
        uint32_t zone;
        std::string connect, trueZone, crossAccount, playerName;
        bool changeZone;
    };
    // A non-empty address wins over the ip bytes: row 2 connects to gate.example although its ip
    // is 10.1.2.3. Without an address the four bytes are joined in order. Only changeType 1 sets
    // m_boChangeZone; 0 and 2 leave it false. Port 65000 would turn negative in a signed 16-bit
    // value.
    const Case cases[] = {
        {"", "", "", {10, 1, 2, 3}, 65000, 1, 0, "10.1.2.3:65000", "3", "old", "hero", true},
        {"gate.example", "acc2", "hero2", {10, 1, 2, 3}, 7001, 0, 12, "gate.example:7001", "12", "acc2", "hero2", false},
        {"", "", "", {127, 0, 0, 1}, 8001, 2, 0, "127.0.0.1:8001", "12", "acc2", "hero2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        // Gives the buff map an entry before each message, so that the size of 0 afterwards shows
        // that the server change emptied it.
        mp->m_BuffMap->put(7, rt::Value(1));
        devserver::ChangeServer m;
        m.address = c.address;
        m.account = c.account;
        m.name = c.name;
        m.ip = c.ip;
        m.port = c.port;
        m.changeType = c.type;
        m.trueZoneId = c.zone;
        m.gamesvrIdType = 4;
        // Cleared for each row, so that comparing with a one-element list also proves there was a
        // single connect.
        connects.clear();
        send(devserver::makeChangeServer(m));
        EXPECT_EQ(connects, std::vector<std::string>{c.connect});
        EXPECT_EQ(Kelb_Main::nTrueZoneid, c.trueZone);
        EXPECT_EQ(Kelb_Main::szCrossSvrAccount, c.crossAccount);
        EXPECT_EQ(Kelb_Main::szName, c.playerName);
        EXPECT_EQ(Kelb_Main::m_boChangeZone, c.changeZone);
        EXPECT_EQ(Kelb_Main::gamesvr_id_type, 4);
        EXPECT_EQ(mp->m_BuffMap->size(), 0u);
    }
    // An empty callback ends the capture before connects goes out of scope.
    network::TcpSock::getMe()->captureConnects({});
}

TEST_F(AvatarSession, ABanShowsItsEndWithoutLeadingZeros1000msLaterAndTimeZeroShowsNothing) {
    // The 1100 ms wait goes past the delay of a real ban, so a dialog that was merely late would
    // be caught too.
    send(devserver::makeBan(0));
    wait(1100);
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_FALSE(ui::control::getme()->wh_no_reconnect);

    // 2024-05-03 04:05:06 in the zone of the test clock.
    const double t = rt::Date(2024, 4, 3, 4, 5, 6).getTime() / 1000;
    // The message carries seconds, while getTime gives milliseconds, hence the division by 1000
    // above. Date months count from 0, so the 4 there is the May expected in the title.
    send(devserver::makeBan(static_cast<uint32_t>(t)));
    // Reconnecting is blocked as soon as the message is handled; only the dialog waits for the
    // 1000 ms.
    EXPECT_TRUE(ui::control::getme()->wh_no_reconnect);
    wait(990);
    EXPECT_FALSE(ui::alertdialogmanager::current());
    wait(20);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "你的账号已被封停，解封时间：2024/5/3 4:5:6");
    EXPECT_EQ(ui::alertdialogmanager::current()->oneBtnName,
              starling::utils::BdfManager::globalText("system", 8));
}

TEST_F(AvatarSession, GuildPointsPkModeAndPets) {
    testsupport::installKitLayoutWithoutAtlas(dir, "guildDialog");
    auto guild = ui::guild::guildDialog::getme();
    const auto points = [&guild] { return guild->getLabel(162)->text(); };
    guild->setVisible(true);
    // 4000000000 is above 2147483647, so points handled as a signed 32-bit number would come out
    // negative.
    send(devserver::makeGuildPoints(4000000000u, 5));
    EXPECT_EQ(mp->m_GuildJF, 4000000000u);
    EXPECT_EQ(points(), "4000000000");
    // With the window hidden, the character still takes the new points but the label is not
    // rewritten, so it keeps the old 4000000000.
    guild->setVisible(false);
    send(devserver::makeGuildPoints(7));
    EXPECT_EQ(mp->m_GuildJF, 7u);
    EXPECT_EQ(points(), "4000000000");

    send(devserver::makePkMode(3));
    EXPECT_EQ(mp->m_nPKModel, 3);
    EXPECT_EQ(ui::control::getme()->m_nPkModelShown, 3);

    // Hero pets 60011 to 60015 by slot; any other pet is the ordinary one. (The summon window's
    // marker that follows them is its own tests' matter.)
    struct Case {
        // 1 marks the pet as alive and 0 takes it away.
        uint8_t life;
        uint32_t pet;
        std::vector<int> slots;  // the live slots after it
        bool petLife;
    };
    // The slot is the pet id minus 60010, so 60013 is slot 3. The rows build on each other, and
    // the keys come in the order they were added: 3 and then 1, until 60013 dies and only 1 is
    // left. 60010 and 60016 lie just outside the range on either side, so they set m_myPetLife and
    // leave the slots alone.
    const Case cases[] = {
        {1, 60013, {3}, false}, {1, 60011, {3, 1}, false}, {0, 60013, {1}, false}, {1, 50001, {1}, true},
        {0, 50001, {1}, false}, {1, 60015, {1, 5}, false}, {1, 60010, {1, 5}, true}, {1, 60016, {1, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        send(devserver::makePetLife(c.life, c.pet));
        std::vector<int> slots;
        for (const rt::Value& k : mp->m_LivePets->keys()) slots.push_back(k.toInt());
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(mp->m_myPetLife, c.petLife);
    }
    // The map holds the full pet id under its slot number.
    EXPECT_EQ(mp->m_LivePets->get(5).toInt(), 60015);
    send(devserver::makePetLife(0, 60015));
    EXPECT_EQ(mp->m_LivePets->size(), 1u);
}

TEST_F(AvatarSession, TheOwnMagicShowsOnlyError2AndOthersAreQueued) {
    mydb_gamecfg::mydb_magic_map = std::make_shared<starling::utils::HashMap>();
    // The key is the magic id and the level, joined by an underscore. This is the only row, so
    // 1203 is found at level 1 and 1204 is not.
    mydb_gamecfg::mydb_magic_map->put("1203_1", rt::Value(std::make_shared<magicsystem::stMagicBase>()));
    const auto shown = [] { return testsupport::shownNotices(); };
    devserver::MagicAction own;
    own.tmpId = 1000;
    own.magicId = 1203;
    own.errorCode = 1;
    send(devserver::makeMagic(own));
    EXPECT_TRUE(shown().empty());
    own.errorCode = 2;
    send(devserver::makeMagic(own));
    // Sent twice on purpose: a repeated error shows its notice again and is not merged with the
    // first.
    send(devserver::makeMagic(own));
    EXPECT_EQ(shown(), (std::vector<std::string>{"技能尚未冷却", "技能尚未冷却"}));
    // Without a level-1 row nothing is shown.
    own.magicId = 1204;
    // errorCode is still 2 here, so the missing "1204_1" row is the only reason the count stays at
    // 2.
    send(devserver::makeMagic(own));
    EXPECT_EQ(shown().size(), 2u);
    // Four messages went to the own character and none was queued, unlike the wolf's below.
    EXPECT_TRUE(mp->m_MsgList.empty());

    auto wolf = monster(5002, 23, 20);
    ASSERT_TRUE(wolf);
    devserver::MagicAction theirs;
    theirs.tmpId = 5002;
    theirs.magicId = 1203;
    // The first plays at once, the second waits behind it.
    send(devserver::makeMagic(theirs));
    EXPECT_NE(wolf->nState(), creatures::enumCreature::STATE_STAND);
    send(devserver::makeMagic(theirs));
    ASSERT_EQ(wolf->m_MsgList.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MsgDefines::AvatarMsgs::AvatorMagicDecoder>(wolf->m_MsgList.front()));
    // An unknown creature's magic goes back to the pool.
    theirs.tmpId = 6000;
    EXPECT_EQ(send(devserver::makeMagic(theirs)), 0);
}

// A tip reads dialog`type`text. The notices are not cleared between the steps, so each check sees
// everything shown so far.
TEST_F(AvatarSession, TipsSplitAtBackQuotes) {
    const auto shown = [] { return testsupport::shownNotices(); };
    testsupport::installKitLayout(dir, "activeDialog");
    auto active = ui::active::activeDialog::getme();
    // The dialog name may be empty; type 6 then shows the text as a plain notice.
    send(devserver::makeTip("`6`今天有活动"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"今天有活动"}));
    // A dialog and the text "0": nothing shown.
    send(devserver::makeTip("activeDialog`6`0"));
    EXPECT_EQ(shown().size(), 1u);
    // Type 3 opens the alert box owned by the named dialog.
    send(devserver::makeTip("activeDialog`3`领奖了"));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "领奖了");
    // Fewer than three fields, or an unknown dialog: the text (if any) still shows.
    send(devserver::makeTip("nosuchDialog`6`还在"));
    send(devserver::makeTip("x`6"));
    send(devserver::makeTip(""));
    // Only "还在" was added: the alert text went to its box instead of the notices, and the last two
    // tips had no third field to show.
    EXPECT_EQ(shown(), (std::vector<std::string>{"今天有活动", "还在"}));
}

TEST_F(AvatarSession, TheForcedLogoutGoesToServerSelectionAndLogsOutOnlyOffTheDesktop) {
    testsupport::writeLoginLayouts(dir);
    // Counts whole log lines that match exactly. The log spans both passes, so each pass compares
    // with its own count taken beforehand.
    const auto logouts = [this] {
        return std::count(log.begin(), log.end(), std::string("logout function be called"));
    };
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        rt::PlatformProfile::setCurrent(rt::PlatformProfile(phone ? rt::PlatformKind::Android : rt::PlatformKind::Desktop));
        // Reset after each change of platform, here and at the end, so that nothing SystemUtil
        // kept from the former profile carries over.
        starling::utils::SystemUtil::reset();
        // The first pass leaves PROG_LOGIN behind. Without going back to the game state, the
        // second pass would find the expected value already set.
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        const auto before = logouts();
        send(devserver::makeForceOffline());
        // At server selection with the game connection closed and no reconnect running.
        EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
        EXPECT_FALSE(network::TcpSock::getMe()->connected());
        EXPECT_FALSE(Kelb_Main::isReconnect);
        // 490 and then 20 ms bracket a delay of 500 ms. The move to server selection is already
        // checked before any waiting, so only the logout call is delayed.
        wait(490);
        EXPECT_EQ(logouts(), before);
        wait(20);
        EXPECT_EQ(logouts(), before + (phone ? 1 : 0));
    }
    // The profile is global, so the default is restored for the tests that follow.
    rt::PlatformProfile::reset();
    starling::utils::SystemUtil::reset();
}

TEST_F(AvatarSession, SettingsWaitForTheGameAndANewCharacterGetsTheDefaultsAtOnce) {
    using ui::setting::MsgDef::stUserSettingsEndecoder;
    const std::string layout = maptest::kitSource("assets/ui/auxiliary.json");
    app("assets/ui/auxiliary.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
    // Before the game: the record waits in the store, the assist window is not made.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADMAP;
    // 53 bytes, indexes 0 to 52. Setting just the first and the last shows that the record is read
    // to its end and that the fields between have not shifted.
    devserver::Bytes record(53, 0);
    record[0] = 1;   // boBGMusic
    record[52] = 1;  // boNoTrade
    send(devserver::makeUserSettings(false, record));
    EXPECT_TRUE(stUserSettingsEndecoder::boReceived);
    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo()->GetValue("boBGMusic").toBoolean());
    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo()->GetValue("boNoTrade").toBoolean());
    // instance() only looks for the window; here it must still be empty, and after the second
    // message it must be set.
    EXPECT_FALSE(ui::setting::auxiliaryDialog::instance());

    // A new character gets the defaults at once, also before the game; the record is not taken.
    record[0] = 0;
    // true marks a new character. Byte 0 was just cleared, so if the record were taken boBGMusic
    // would turn false; it must stay true, as the defaults have it.
    send(devserver::makeUserSettings(true, record));
    EXPECT_TRUE(ui::setting::auxiliaryDialog::instance());
    EXPECT_EQ(stUserSettingsEndecoder::settinginfo()->GetValue("nHpValue").toInt(), 50);
    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo()->GetValue("boBGMusic").toBoolean());
}

TEST_F(AvatarSession, TwoStageReadyMessagesBothFindThePathAgain) {
    auto road = std::make_shared<map::stMapGateRoad>();
    for (int x : {30, 31, 32}) {
        auto g = std::make_shared<map::stMapGate>(nullptr);
        // All three gates lead from the current map to the next id, so each of them fits the
        // character's position on the road.
        g->srcmapid = gm->m_nMapID;
        g->dstmapid = gm->m_nMapID + 1;
        g->sx = g->sy = x;
        road->mapgatelist.push_back(g);
    }
    gm->m_MapGameRoad = road;
    const auto ready = devserver::makeMessage(MsgDefines::AvaterStageReadyEncoder::value);
    // The same bytes are sent twice. Each message uses up one gate, so the list goes from 3 to 2
    // to 1. boisready is already true at the second, which must not make the handler skip the path
    // step.
    send(ready);
    EXPECT_TRUE(MsgDefines::AvaterStageReadyEncoder::boisready);
    EXPECT_EQ(road->mapgatelist.size(), 2u);
    send(ready);
    EXPECT_EQ(road->mapgatelist.size(), 1u);
}

}  // namespace
