// The session's reactions to the login family and the heartbeat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "MsgDefines/LoginCreateCharacterDecoder.h"
#include "MsgDefines/NormalUserLogin.h"
#include "MsgDefines/PreAuthDecoder.h"
#include "MsgDefines/PreLoginEncoder.h"
#include "MsgDefines/SelectAvaterDecoder.h"
#include "MsgDefines/SelectAvaterEncoder.h"
#include "MsgDefines/TradeUserLogin.h"
#include "MsgDefines/UserTokenDeocder.h"
#include "MsgDefines/stUpdateUserListDecoder.h"
#include "MsgDefines/stUserLoginRet.h"
#include "MsgDefines/stUserReLoginRet.h"
#include "MsgDefines/AvaterLoginEncoder.h"
#include "MsgProc.h"
#include "SessionFixture.h"
#include "StructDefines/stSelectPlayerInfo.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "rt/ExtensionHost.h"
#include "rt/Json.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "sdk/ljSdk.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/MD5.h"
#include "support/LogCapture.h"
#include "support/UncaughtCapture.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"

namespace {

using sessiontest::bytesOf;
using sessiontest::Session;
using starling::utils::BaseFunctions;

// Sets the head's size field to the real length (a message with a tail of records).
void fixSize(rt::ByteArray& b) {
    // The size field leaves out the first six bytes of the message: a message of 222 bytes carries
    // 216. The value is unsigned, so a buffer shorter than six bytes would wrap to a huge size.
    const uint32_t s = b.length() - 6;
    // The lowest byte goes first: a size of 300 (0x012C) is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) b.set(i, static_cast<int32_t>((s >> (8 * i)) & 0xFF));
}

// Serialises the head and appends one role record per entry of `times`. The count field is left to
// the caller, so a test can also build a list whose count does not match its records.
std::shared_ptr<rt::ByteArray> withRoles(network::StructBase& head, const std::vector<int>& times) {
    auto b = bytesOf(head);
    // Writes start at the current position; at the end of the head the records are appended
    // instead of overwriting it.
    b->setPosition(b->length());
    for (size_t i = 0; i < times.size(); ++i) {
        StructDefines::stSelectPlayerInfo r;
        // The name carries the record's index, so a test can compare the chosen name with the
        // chosen index: index 2 must go with "role2".
        r.SetValue("szName", "role" + std::to_string(i));
        r.SetValue("lastlogintime", times[i]);
        b->writeBytes(*r.data());
    }
    // Has to follow the loop, since the size must cover the appended records too.
    fixSize(*b);
    b->setPosition(0);
    return b;
}

// Builds a login answer with fixed, distinct server values that the role selection test looks for
// afterwards. The role count is taken from `times`, so count and records agree; an empty `times`
// stands for an account without roles.
std::shared_ptr<rt::ByteArray> loginRet(int code, const std::vector<int>& times = {},
                                        int lastPlayer = 0, int zone = 9) {
    MsgDefines::stUserLoginRet ret;
    ret.setCmd(MsgDefines::stUserLoginRet::value);
    ret.SetValue("nErrorCode", code);
    ret.SetValue("loginsvr_id_type", 17);
    ret.SetValue("nSvrZoneid", zone);
    ret.SetValue("nSvrIndex", 2);
    ret.SetValue("nFaction", 3);
    ret.SetValue("nCountry", 4);
    ret.SetValue("LastPlayer", lastPlayer);
    ret.SetValue("Playercount", static_cast<int>(times.size()));
    return withRoles(ret, times);
}

// The accounts the device-information extension was told were registered (on a phone profile:
// the desktop sends no analytics).
std::vector<std::string> registrations() {
    std::vector<std::string> out;
    // The size check comes before the arguments are indexed, and calls of the same function with
    // another first argument are skipped.
    for (const auto& c : rt::ExtensionHost::instance().callsOf("com.vomira.deviceInfo", "dataStatitics"))
        if (c.args.size() >= 2 && c.args[0].toString() == "register") out.push_back(c.args[1].toString());
    return out;
}

std::shared_ptr<rt::ByteArray> heartbeat(int needAck, int checknum) {
    MsgDefines::HeartbeatCheckDecoder h;
    h.setCmd(MsgDefines::HeartbeatCheckDecoder::value);
    h.SetValue("isneedACK", needAck);
    h.SetValue("checknum", checknum);
    return bytesOf(h);
}

// An empty optional means that no alert is open, which keeps that case apart from an alert with an
// empty title. The title is returned as a string of its own, so it can still be compared after the
// alert is closed.
std::optional<std::string> alertText() {
    const auto& a = ui::alertdialogmanager::current();
    if (!a) return std::nullopt;
    return a->title;
}

TEST_F(Session, AHeartbeatIsAnsweredOnlyWhenAsked) {
    receive(heartbeat(0, 5));
    EXPECT_TRUE(sent.empty());
    // The check number comes back as sent, also where its byte reads as negative.
    for (int n : {0, 0x7F, 0x80, 0xFF}) {
        SCOPED_TRACE(n);
        // Drops the answer of the previous round, so `sent[0]` below is the answer to this
        // heartbeat.
        sent.clear();
        receive(heartbeat(1, n));
        ASSERT_EQ(sentIds(), (std::vector<int>{0xFFFE}));
        // Eight bytes of head, then one byte each for the flag and the check number.
        ASSERT_EQ(sent[0].size(), 10u);
        EXPECT_EQ(sent[0][8], 1);  // isneedACK of the answer
        // 0xFF would be -1 as a signed byte; it has to go out as the same bits, 255.
        EXPECT_EQ(sent[0][9], n);
    }
}

TEST_F(Session, PreAuthenticationIsAnsweredWithThePasswordLogin) {
    Kelb_Main::szAccount = "alice";
    Kelb_Main::nSvrZoneid = "7";
    Kelb_Main::nTrueZoneid = "1007";
    // Characters outside ASCII make the text encoding part of the check: the hash and the checksum
    // below match only if both sides turn the password into the same bytes.
    Kelb_Main::setSzPassword("密码pw");
    MsgDefines::PreAuthDecoder pre;
    pre.setCmd(MsgDefines::PreAuthDecoder::value);
    auto passkey = std::make_shared<rt::ByteArray>(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    pre.SetValue("passkey", passkey);
    receive(pre);

    auto bytes = lastSent(0x0103);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->length(), 222u);
    MsgDefines::NormalUserLogin login;
    login.read(bytes);
    // The suffix comes from `nSvrZoneid` (7), not from `nTrueZoneid` (1007), which travels in a
    // field of its own.
    EXPECT_EQ(login.GetValue("szAccount").toString(), "alice@7");
    EXPECT_EQ(login.GetValue("szAccountDis").toString(), "7");
    EXPECT_EQ(login.GetValue("dwZoneid").toInt(), 7);
    EXPECT_EQ(login.GetValue("dwTrueZoneid").toInt(), 1007);
    EXPECT_EQ(login.GetValue("tokenlogin").toInt(), 0);
    EXPECT_EQ(login.GetValue("force_login").toInt(), 1);
    // The mask gives 255 whether the field is read as a signed byte (-1) or an unsigned one.
    EXPECT_EQ(login.GetValue("ip_type").toInt() & 0xFF, 255);
    EXPECT_EQ(login.GetValue("szMac").toString(), "context is null");
    // Rewinds the key, so the expected hash is computed from its first byte, wherever serialising
    // the message left the position.
    passkey->setPosition(0);
    EXPECT_EQ(login.GetValue("szPassMd5").asBytes()->vector(),
              BaseFunctions::passwdCypto("密码pw", passkey)->vector());
    // The checksum depends on the password alone, while the hash above also takes in the key the
    // server sent.
    EXPECT_EQ(login.GetValue("dwPassCrc32").toUint(), BaseFunctions::passwordCrc32("密码pw"));
}

// A device call that raises must not stop the login: the message still goes out, with "error" in
// place of the id. The phone profile is what makes the configured native calls count here.
TEST_F(Session, ADeviceThatCannotTellItsIdLogsInAsError) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"deviceInfo": {"native": {"raise": ["getDeviceID"]}}})"));
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    MsgDefines::PreAuthDecoder pre;
    pre.setCmd(MsgDefines::PreAuthDecoder::value);
    receive(pre);
    MsgDefines::NormalUserLogin login;
    login.read(lastSent(0x0103));
    EXPECT_EQ(login.GetValue("szMac").toString(), "error");
}

TEST_F(Session, TheGameServerLoginGoesOutWhenNoNativeDeviceValueCanBeRead) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"deviceInfo": {"native": {
        "raise": ["getDeviceID", "getHardware", "getMacAddress", "getIMSI", "getOSVersion",
                  "getDeviceModel", "getLongitude", "getBaseStation"],
        "getOSVersion": "17.1"}}})"));
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    // The progress state decides what a new connection sends. In this state it is the game server
    // login 0x0105; in PROG_LOGIN it would be the pre-login 0x0101.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_SELCHAR;
    rt::Event connect(rt::Event::CONNECT);
    MsgProc::OnConnect(connect);
    auto bytes = lastSent(0x0105);
    ASSERT_TRUE(bytes);
    MsgDefines::AvaterLoginEncoder a;
    a.read(bytes);
    EXPECT_EQ(a.GetValue("szMac").toString(), "error");
    const rt::Value ext = rt::JSON::parse(a.GetValue("szUserExtendJson").toString());
    for (const char* key : {"mac", "Hardware", "Latitude", "Longitude", "IMEI", "IMSI",
                            "BaseStationID", "BaseStationPosition", "terminalID",
                            "terminalOSVersion"}) {
        // Eight failing calls account for ten keys, as one call can feed several. `getOSVersion`
        // has a configured value as well, but raising takes precedence, so its key also reads
        // "error".
        EXPECT_EQ(ext.get(key).toString(), "error") << key;
    }
    // The system name comes from the platform profile, not from a native call, so it survives when
    // those calls fail.
    EXPECT_EQ(ext.get("terminalOS").toString(), "IOS");

    // One failing value leaves the others as the device tells them.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"deviceInfo": {"native": {
        "raise": ["getLongitude"], "getDeviceID": "dev-1", "getBaseStation": "12|34"}}})"));
    // Connecting again sends a second login under the new settings; `lastSent` then returns that
    // one.
    MsgProc::OnConnect(connect);
    a.read(lastSent(0x0105));
    EXPECT_EQ(a.GetValue("szMac").toString(), "dev-1");
    const rt::Value one = rt::JSON::parse(a.GetValue("szUserExtendJson").toString());
    EXPECT_EQ(one.get("IMEI").toString(), "dev-1");
    // Only `getLongitude` raises here, and that is enough to lose the latitude too.
    EXPECT_EQ(one.get("Latitude").toString(), "error");
    // The base station arrives as one text that is split at the bar: "12|34" gives the id 12 and
    // the position 34.
    EXPECT_EQ(one.get("BaseStationID").toString(), "12");
    EXPECT_EQ(one.get("BaseStationPosition").toString(), "34");
}

TEST_F(Session, TheTicketLoginSignsTheQueryAndKeepsTheSignatureAsPassword) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"login": {"ticketSignKey": "0123456789abcdef0123456789abcdef"}})"));
    // This flag selects the ticket login. It goes out under the same message id as the password
    // login, 0x0103, but with another layout: 2857 bytes instead of 222.
    Kelb_Main::isISP = true;
    Kelb_Main::szAccount = "bob";
    Kelb_Main::nSvrZoneid = "12";
    Kelb_Main::nPlatformID = 3;
    Kelb_Main::szISPCheckParams = "sid=xyz";
    MsgDefines::PreAuthDecoder pre;
    pre.setCmd(MsgDefines::PreAuthDecoder::value);
    receive(pre);

    auto bytes = lastSent(0x0103);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->length(), 2857u);
    MsgDefines::TradeUserLogin login;
    login.read(bytes);
    // The time is chosen while the answer is being built, so the test reads it back instead of
    // predicting it, and signs with the same value.
    const std::string time = Kelb_Main::szLoginTime;
    EXPECT_FALSE(time.empty());
    // The signed text is the query with the key joined directly to its end, with no separator
    // after the server id. A change in the order or spelling of the parts changes the signature.
    const std::string expected = starling::utils::MD5::hash(
        "qid=bob@12&time=" + time + "&server_id=12" + "0123456789abcdef0123456789abcdef");
    // The signature takes the place of the session's password, so code that reads the password
    // after this point gets the signature.
    EXPECT_EQ(Kelb_Main::szPassword(), expected);
    EXPECT_EQ(login.GetValue("szPassMd5Str").toString(), expected);
    EXPECT_EQ(login.GetValue("checkParam1").toString(), time);
    EXPECT_EQ(login.GetValue("checkParam2").toString(), "12");
    EXPECT_EQ(login.GetValue("tokenlogin").toInt(), 1);
    EXPECT_EQ(login.GetValue("dwTradeID").toInt(), 3);
    EXPECT_EQ(login.GetValue("ClientVersion").toString(), "air");
    EXPECT_EQ(login.GetValue("Txinvkey").toString(), "57069875806");
    EXPECT_EQ(login.GetValue("szCustomData").toString(), "sid=xyz");
}

TEST_F(Session, TheLoginAnswerSelectsTheLatestRole) {
    struct Case {
        std::vector<int> times;
        int lastPlayer;
        int selected;
    };
    // The scan takes a role whose time is at least the best so far, starting from 0. For 50, 70,
    // 70 it moves from index 0 to 1 and, on the tie, to 2. Negative times never reach the start
    // value, so the index sent by the server stands; with 30 and 10 the time overrules that index.
    const Case cases[] = {
        {{50, 70, 70}, 0, 2},  // the later of equal times
        {{0, 0, 0}, 1, 2},     // 0 counts as a time
        {{-5}, 0, 0},          // below 0: LastPlayer stays
        {{-5, -9}, 1, 1},
        {{30, 10}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        receive(loginRet(0, c.times, c.lastPlayer));
        auto role = ui::login::selectrole::getme();
        // The cases share one role screen, so each answer must replace the list before it: five
        // cases that added up would fail here from the second on.
        EXPECT_EQ(role->Players.size(), c.times.size());
        EXPECT_EQ(role->m_nSelectID, c.selected);
        EXPECT_EQ(role->m_strSelectName, "role" + std::to_string(c.selected));
        EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);
        EXPECT_TRUE(role->visible());
    }
    EXPECT_EQ(Kelb_Main::loginsvr_id_type, 17);
    EXPECT_EQ(Kelb_Main::nSvrIndex, 2);
    EXPECT_EQ(Kelb_Main::nFaction, 3);
    EXPECT_EQ(Kelb_Main::nCountry, 4);
}

TEST_F(Session, TheZoneOfTheAnswerReplacesOnlyAZeroZone) {
    ui::login::NewselectserverDialog::getme();  // built first: it chooses its first test server
    Kelb_Main::nSvrZoneid = "0";
    receive(loginRet(0, {1}, 0, 21));
    EXPECT_EQ(Kelb_Main::nSvrZoneid, "21");
    // The first answer turned "0" into "21", so the zone now counts as chosen and the 22 of this
    // answer is ignored.
    receive(loginRet(0, {1}, 0, 22));
    EXPECT_EQ(Kelb_Main::nSvrZoneid, "21");
}

TEST_F(Session, AnAccountWithoutRolesIsRegisteredOnce) {
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    Kelb_Main::szAccount = "carol";
    Kelb_Main::nTrueZoneid = "1005";
    Kelb_Main::nSvrZoneid = "5";
    // Without it no `set_role_data` call would be there to inspect below.
    sdk::ljSdk::isSDKLogined = true;  // the channel reports need a channel user
    receive(loginRet(0));
    const std::string text = dir.read("storage/regdata.json");
    EXPECT_EQ(text, R"({"userIds":{"carol":1}})");
    EXPECT_EQ(registrations(), std::vector<std::string>{"carol"});
    // This local list hides the fixture's `sent` for the rest of the test; it holds extension
    // calls, not messages.
    const auto sent = rt::ExtensionHost::instance().callsOf("com.ane.sdk", "set_role_data");
    ASSERT_EQ(sent.size(), 1u);
    const rt::Value report = rt::JSON::parse(sent[0].args.at(0).toString());
    EXPECT_EQ(report.get("_id").toString(), "active");
    // The two zone numbers must not be swapped: `zoneId` is the true zone (1005), `serverId` the
    // server zone (5).
    EXPECT_EQ(report.get("zoneId").toString(), "1005");
    EXPECT_EQ(report.get("serverId").toString(), "5");
    // The report was written out before the shared object was changed: the report holds "active",
    // the object no longer does.
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("_id").toString(), "");
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);

    // The account is now in the stored record, so a second answer without roles neither reports it
    // again nor changes the file.
    receive(loginRet(0));
    EXPECT_EQ(registrations().size(), 1u);
    EXPECT_EQ(dir.read("storage/regdata.json"), text);
}

TEST_F(Session, AnUnreadableRegistrationRecordIsRebuilt) {
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    Kelb_Main::szAccount = "dave";
    // Text that does not parse counts as an empty record: the account is registered as new and the
    // file is written afresh.
    dir.write("storage/regdata.json", "{not json");
    receive(loginRet(0));
    EXPECT_EQ(dir.read("storage/regdata.json"), R"({"userIds":{"dave":1}})");
    EXPECT_EQ(registrations(), std::vector<std::string>{"dave"});
}

TEST_F(Session, OtherMembersOfTheRegistrationRecordSurvive) {
    Kelb_Main::szAccount = "erin";
    dir.write("storage/regdata.json", R"({"v":2,"userIds":{"zed":1}})");
    receive(loginRet(0));
    // The comparison is on the text, so it also fixes the order: existing members and accounts
    // stay in place and the new account is added last. No phone profile is set here, so the record
    // is kept on the desktop too.
    EXPECT_EQ(dir.read("storage/regdata.json"), R"({"v":2,"userIds":{"zed":1,"erin":1}})");
}

TEST_F(Session, LoginErrorsLeadWhereTheyShould) {
    struct Case {
        int code;
        bool reconnecting;
        std::optional<std::string> shown;
        bool reconnectAfter;
    };
    // While reconnecting, -56 and -6 are treated as passing states: no alert, and the reconnect
    // goes on. The other codes tried show their text and end the reconnect. Outside a reconnect
    // each code in the table shows its text.
    const Case cases[] = {
        {0xFFFF, false, "服务器维护中... ", false},
        {0xFFFF, true, "服务器维护中... ", false},  // shown even while reconnecting
        {-101, false, "账号已冻结", false},
        {-56, false, "正在存档", false},
        {-56, true, std::nullopt, true},
        {-6, false, "账号已在线", false},
        {-6, true, std::nullopt, true},
        {-3, false, "密码错误", false},
        {-3, true, "密码错误", false},  // any other code ends reconnecting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ui::alertdialogmanager::close();
        Kelb_Main::isReconnect = c.reconnecting;
        Kelb_Main::g_gameProc = Kelb_Main::PROG_LOGIN;
        auto enter = ui::login::NewselectserverDialog::getme()->getButton(8);
        // Disabled beforehand, so that finding it enabled afterwards proves that the answer did
        // it.
        enter->setEnabled(false);
        receive(loginRet(c.code));
        EXPECT_EQ(alertText(), c.shown);
        EXPECT_EQ(Kelb_Main::isReconnect, c.reconnectAfter);
        // Depends on the state before the answer, not after it: -3 during a reconnect ends the
        // reconnect, yet the button stays disabled.
        EXPECT_EQ(enter->enabled(), !c.reconnecting);
        EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    }
}

TEST_F(Session, TheLoginTokenIsKept) {
    MsgDefines::UserTokenDeocder t;
    t.setCmd(MsgDefines::UserTokenDeocder::value);
    std::vector<uint8_t> token(24);
    // The bytes run from 0xA0 to 0xB7, all above 0x7F, so a mix-up of signed and unsigned bytes
    // would show.
    for (size_t i = 0; i < token.size(); ++i) token[i] = static_cast<uint8_t>(0xA0 + i);
    t.SetValue("tokencheck", -77);
    t.SetValue("logintoken", std::make_shared<rt::ByteArray>(token));
    receive(t);
    EXPECT_EQ(Kelb_Main::logintoken()->vector(), token);
    // The token is copied into the game server login later; left at its start, it can be read in
    // full from there.
    EXPECT_EQ(Kelb_Main::logintoken()->position(), 0u);
    EXPECT_EQ(Kelb_Main::tokencheck, -77);
}

// Builds the answer to a role selection. The port is patched into the finished bytes, so that a
// test controls the order of its two bytes; `port` must therefore hold at least two entries.
std::shared_ptr<rt::ByteArray> selectAnswer(int code, const std::string& tgw,
                                            std::vector<uint8_t> ip, std::vector<uint8_t> port) {
    MsgDefines::SelectAvaterDecoder s;
    s.setCmd(MsgDefines::SelectAvaterDecoder::value);
    s.SetValue("nErrorCode", code);
    s.SetValue("szName", "勇者");
    s.SetValue("ip", std::make_shared<rt::ByteArray>(ip));
    s.SetValue("gamesvr_id_type", 31);
    s.SetValue("dwUserOnlyId",
               std::make_shared<rt::ByteArray>(std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}));
    s.SetValue("btmapsubline", 3);
    s.SetValue("szTGWip", tgw);
    auto b = bytesOf(s);
    // The port's two bytes as they travel (offset 64).
    b->set(64, port[0]);
    b->set(65, port[1]);
    return b;
}

TEST_F(Session, AChosenRoleMovesTheClientToItsGameServer) {
    receive(selectAnswer(0, "", {10, 0, 0, 7}, {0x90, 0xC3}));
    auto sock = network::TcpSock::getMe();
    EXPECT_EQ(sock->host(), "10.0.0.7");
    // The low byte travels first: 90 C3 is 0xC390, or 50064. Being above 32767, it would come out
    // as -15472 if the field were read as signed.
    EXPECT_EQ(sock->port(), 50064);
    EXPECT_EQ(Kelb_Main::szName, "勇者");
    EXPECT_EQ(Kelb_Main::gamesvr_id_type, 31);
    EXPECT_EQ(Kelb_Main::btSubline, 3);
    // The eight id bytes are two numbers, low byte first, 1 and 2, joined by an underscore.
    EXPECT_EQ(Kelb_Main::dwUserOnlyId2, "1_2");
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
    // Shown once its atlas is in memory (no display loads it here).
    EXPECT_TRUE(ui::login::loadmap::getme()->isloading());

    // A filled `szTGWip` wins over the four address bytes, while the port still comes from its own
    // field: 41 1F is 0x1F41, or 8001.
    receive(selectAnswer(0, "192.168.77.1", {10, 0, 0, 7}, {0x41, 0x1F}));
    EXPECT_EQ(sock->host(), "192.168.77.1");
    EXPECT_EQ(sock->port(), 8001);
    // The socket is shared by the whole process, so the connection begun here is ended before the
    // next test.
    sock->close();
}

TEST_F(Session, ARefusedRoleSelectionShowsTheLoginScreenAgain) {
    // Loading is started first, so that the checks below show the refusal stopping it.
    ui::login::loadmap::getme()->startloading();
    receive(selectAnswer(4, "", {127, 0, 0, 1}, {0x41, 0x1F}));
    EXPECT_EQ(alertText(), "角色不可用");
    EXPECT_TRUE(ui::login::NewselectserverDialog::getme()->visible());
    EXPECT_FALSE(ui::login::loadmap::getme()->visible());
    EXPECT_FALSE(ui::login::loadmap::getme()->loading());
    // The refusal carries an address and a port too, but they must not be used.
    EXPECT_EQ(network::TcpSock::getMe()->host(), "");
}

std::shared_ptr<rt::ByteArray> reloginRet(int code) {
    MsgDefines::stUserReLoginRet r;
    r.setCmd(MsgDefines::stUserReLoginRet::value);
    r.SetValue("nErrorCode", code);
    return bytesOf(r);
}

TEST_F(Session, TheGameServerLoginAnswer) {
    Kelb_Main::g_gameProc = Kelb_Main::PROG_SELCHAR;
    receive(reloginRet(0));
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
    EXPECT_TRUE(ui::login::loadmap::getme()->loading());

    // Stopped by hand, so that `loading()` below would turn true only if the second answer had
    // started it again. During a reconnect the map is not loaded anew.
    ui::login::loadmap::getme()->stoploading();
    Kelb_Main::isReconnect = true;
    receive(reloginRet(0));
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
    EXPECT_FALSE(ui::login::loadmap::getme()->loading());

    Kelb_Main::isReconnect = false;
    // A refusal with this code leads back to the login state at once, unlike -1, which waits for a
    // timer.
    receive(reloginRet(-9));
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
}

TEST_F(Session, AGameServerLoginRefusedWithMinusOneIsSentAgainLater) {
    ui::login::NewselectserverDialog::getme();  // built first: it chooses its first test server
    Kelb_Main::szIp = "127.0.0.1";
    Kelb_Main::nPort = "9";
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADMAP;
    auto sock = network::TcpSock::getMe();
    receive(reloginRet(-1));
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
    // The retry is bracketed: after 10 turns of 190 ms nothing has happened yet, and two more
    // turns of 100 ms, 2100 ms in all, must have set it off.
    driver.turns(10, 190);  // 1900 ms
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
    EXPECT_EQ(sock->host(), "");
    driver.turns(2, 100);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    // The login dialog entered again: it connects to the chosen login server.
    EXPECT_EQ(sock->host(), "127.0.0.1");
    EXPECT_EQ(sock->port(), 9);
    EXPECT_FALSE(ui::login::NewselectserverDialog::getme()->visible());
    sock->close();
}

// The three answers share one alert, which is not closed in between, so the two that must stay
// silent come before the one that shows a text.
TEST_F(Session, RoleCreationResults) {
    Kelb_Main::nTrueZoneid = "1003";
    MsgDefines::LoginCreateCharacterDecoder ok;
    ok.setCmd(MsgDefines::LoginCreateCharacterDecoder::value);
    ok.SetValue("errorcode", 0);
    ok.SetValue("szPlayerName", "新人");
    receive(ok);
    EXPECT_TRUE(MsgProc::boSendCreateRole);
    EXPECT_FALSE(alertText());
    // The new name goes to two separate stores, the channel SDK's object and the device
    // information's role data; both are checked because each is filled on its own.
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("roleName").toString(), "新人");
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("zoneId").toString(), "1003");
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("roleName").toString(), "新人");

    MsgDefines::LoginCreateCharacterDecoder empty;
    empty.setCmd(MsgDefines::LoginCreateCharacterDecoder::value);
    empty.SetValue("errorcode", 5);  // its text is empty: nothing shown
    receive(empty);
    EXPECT_FALSE(alertText());

    MsgDefines::LoginCreateCharacterDecoder taken;
    taken.setCmd(MsgDefines::LoginCreateCharacterDecoder::value);
    taken.SetValue("errorcode", 6);
    receive(taken);
    EXPECT_EQ(alertText(), "名字已被使用");
}

TEST_F(Session, ANewRoleListEntersTheGameWithTheLatestRole) {
    MsgDefines::stUpdateUserListDecoder list;
    list.setCmd(MsgDefines::stUpdateUserListDecoder::value);
    list.SetValue("nCount", 3);
    // The tie rule is that of the login answer: of 30, 10, 30 the last one, index 2, is chosen.
    // Here the selection is sent straight away, without the player entering.
    receive(withRoles(list, {30, 10, 30}));
    auto role = ui::login::selectrole::getme();
    EXPECT_EQ(role->m_nSelectID, 2);
    auto bytes = lastSent(0x0107);
    ASSERT_TRUE(bytes);
    MsgDefines::SelectAvaterEncoder sel;
    sel.read(bytes);
    EXPECT_EQ(sel.GetValue("nselectidx").toInt(), 2);
    EXPECT_EQ(sel.GetValue("szName").toString(), "role2");
    EXPECT_EQ(sel.GetValue("btmapsubline").toInt(), Kelb_Main::btSubline);
}

TEST_F(Session, AMalformedLoginMessageWhileLoggingInGivesUpTheConnection) {
    // A role list whose count exceeds its bytes.
    MsgDefines::stUpdateUserListDecoder list;
    // Only the count is wrong: one record follows and the size field is correct, so the message
    // passes as a whole and fails when its roles are read.
    list.setCmd(MsgDefines::stUpdateUserListDecoder::value);
    list.SetValue("nCount", 1000000);
    const auto brokenList = withRoles(list, {1});
    // A command string of the quest family claiming 100 bytes of text it does not carry.
    const auto brokenQuest = std::make_shared<rt::ByteArray>(
        devserver::makeMessage(0x0919, devserver::Bytes{0, 0, 0, 0, 100, 0, 0, 0}));
    struct Case {
        const char* name;
        std::shared_ptr<rt::ByteArray> message;
        int proc;
        bool reconnecting;
        bool givenUp;          // logged and handled as a failed connection
        bool alert;            // "服务器连接失败请重试"
    };
    // Giving up takes two things: a message of the login family and a state before the game. A
    // reconnect gives up too, but without an alert, as the last two columns show.
    const Case cases[] = {
        {"on the login screen", brokenList, Kelb_Main::PROG_LOGIN, false, true, true},
        {"on the role screen", brokenList, Kelb_Main::PROG_SELCHAR, false, true, true},
        {"while the map loads", brokenList, Kelb_Main::PROG_LOADMAP, false, true, true},
        {"during a reconnect", brokenList, Kelb_Main::PROG_LOGIN, true, true, false},
        {"in the game", brokenList, Kelb_Main::PROG_GAME, false, false, false},
        {"of another family", brokenQuest, Kelb_Main::PROG_LOGIN, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::alertdialogmanager::close();
        Kelb_Main::g_gameProc = c.proc;
        Kelb_Main::isReconnect = c.reconnecting;
        // Both captures are created anew for each case, so the counts below belong to one message.
        testsupport::UncaughtCapture uncaught;
        testsupport::LogCapture log;
        // The same broken list serves five cases, and reading it in one case moves its position;
        // each case has to start from the first byte.
        c.message->setPosition(0);
        // Queued and pumped instead of handed over directly, so that what the pump does with a
        // failing message is part of the check.
        network::TcpSock::getMe()->m_MsgList.push_back(c.message);
        MsgProc::DoMsg();
        // The list fails as a whole: the one readable record must not be kept, nor a role be
        // selected from it.
        EXPECT_TRUE(ui::login::selectrole::getme()->Players.empty());
        EXPECT_TRUE(lastSent(0x0107) == nullptr);
        EXPECT_EQ(log.hasError("session: malformed login message 0x0130 (Error #2006"), c.givenUp);
        // Other families and the game keep the pump's drop and report.
        EXPECT_EQ(uncaught.reports().size(), c.givenUp ? 0u : 1u);
        EXPECT_EQ(alertText(), c.alert ? std::optional<std::string>("服务器连接失败请重试")
                                       : std::nullopt);
        if (c.alert) {
            EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
        }
    }
}

TEST_F(Session, ConnectingOpensTheSessionByProgressState) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"login": {"preLoginCheckCode": 4660}})"));
    rt::Event connect(rt::Event::CONNECT);
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOGIN;
    MsgProc::OnConnect(connect);
    auto pre = lastSent(0x0101);
    ASSERT_TRUE(pre);
    MsgDefines::PreLoginEncoder p;
    p.read(pre);
    EXPECT_EQ(p.GetValue("dwCheckCode").toInt(), 4660);

    Kelb_Main::szAccount = "alice";
    Kelb_Main::nSvrZoneid = "7";
    Kelb_Main::nTrueZoneid = "1007";
    Kelb_Main::szName = "勇者";
    Kelb_Main::tokencheck = 99;
    // Writing leaves the token's position at its end; the comparison of the 24 bytes below shows
    // that the login still takes it from the start.
    Kelb_Main::logintoken()->writeBytes(rt::ByteArray(std::vector<uint8_t>(24, 0x5A)));
    // Connects in the given state and returns the kind of login that was sent, so the lines below
    // read as a table of state against kind.
    auto relogin = [&](int proc) {
        Kelb_Main::g_gameProc = proc;
        MsgProc::OnConnect(connect);
        MsgDefines::AvaterLoginEncoder a;
        a.read(lastSent(0x0105));
        return a.GetValue("btReloginType").toInt();
    };
    EXPECT_EQ(relogin(Kelb_Main::PROG_LOADMAP), 0);
    EXPECT_EQ(relogin(Kelb_Main::PROG_GAME), 1);
    // The flag turns the next login from the game into kind 2 and is used up by it: the connection
    // after that is an ordinary 1 again.
    Kelb_Main::m_boChangeZone = true;
    EXPECT_EQ(relogin(Kelb_Main::PROG_GAME), 2);
    EXPECT_FALSE(Kelb_Main::m_boChangeZone);
    EXPECT_EQ(relogin(Kelb_Main::PROG_GAME), 1);

    MsgDefines::AvaterLoginEncoder a;
    // Reads the login sent by the last call of `relogin`; the account, name and token fields do
    // not depend on the kind.
    a.read(lastSent(0x0105));
    EXPECT_EQ(a.GetValue("szAccount").toString(), "alice@7");
    EXPECT_EQ(a.GetValue("szPlayerName").toString(), "勇者");
    EXPECT_EQ(a.GetValue("tokencheck").toInt(), 99);
    EXPECT_EQ(a.GetValue("logintoken").asBytes()->vector(), std::vector<uint8_t>(24, 0x5A));
    EXPECT_EQ(a.GetValue("dwTrueZoneid").toUint(), 1007u);
    EXPECT_EQ(a.GetValue("fclientver").toNumber(), 2);
    const rt::Value ext = rt::JSON::parse(a.GetValue("szUserExtendJson").toString());
    EXPECT_EQ(ext.get("terminalOS").toString(), "PC");
    EXPECT_EQ(ext.get("loginsrc").toString(), "21");
}

}  // namespace
