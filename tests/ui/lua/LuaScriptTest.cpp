// The server script bridge: calls out and answers back through the test server, the word table
// and its results, held strings during a map change, delivery to dialogs, the windows known by
// name, the class registry words, added components, the small words, script text for the
// interpreter, and web pages.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc_Guild.h"
#include "assetkit/BdfWriter.h"
#include "assetkit/GlobalTextWriter.h"
#include "ascript/parser/Script.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/NavigateToURL.h"
#include "rt/Settings.h"
#include "session/SessionFixture.h"
#include "starling/utils/Base64.h"
#include "starling/utils/SystemUtil.h"
#include "support/ActivityMapLayouts.h"
#include "support/HudLayout.h"
#include "support/LogCapture.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/alertdialogmanager.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/LuaDialog.h"
#include "ui/control.h"
#include "ui/godwing/godwingSp.h"
#include "ui/godwing/shenyiDialog.h"
#include "sdk/ljSdk.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/offline/offlinedialog.h"
#include "ui/reviveDialog.h"
#include "ui/sbk/sbkdialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace {

using ui::lua::LuaScript;
using Strings = std::vector<std::string>;

// A missing VOMIRA_SOURCE_DIR fails the test but still gives a usable path, because building a
// std::string from a null pointer is undefined behaviour.
std::string sourceFile(const std::string& rel) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    EXPECT_TRUE(src);
    return rt::readFileText(std::string(src ? src : ".") + "/" + rel, 1 << 20);
}

// A dialog under a name of its choice that keeps what it is given.
class recordDialog : public component::K3Dialog {
public:
    explicit recordDialog(std::string name) : K3Dialog(std::move(name)) {}
    void OnScriptMsg(const std::vector<std::string>& arr) override {
        // The delivery is stored before the callback runs, so when onMsg causes another delivery
        // the outer one stands first in got. The callback is optional, and calling an empty
        // std::function would throw.
        got.push_back(arr);
        if (onMsg) onMsg();
    }
    std::vector<Strings> got;
    std::function<void()> onMsg;
};

// Most tests call LuaScript directly and read what it sends from the captured messages. The tests
// that start a GameServer empty the capture hook instead, so the calls travel over a real
// connection and the answers come back later, which is why they wait with waitUntil.
class Bridge : public sessiontest::Session {
protected:
    void SetUp() override {
        // The base goes first because the layouts below are installed into its dir.
        Session::SetUp();
        testsupport::installKitLayout(dir, "ui_bossChallengedialog");
        testsupport::installKitLayout(dir, "revive");
        testsupport::installKitLayout(dir, "ui_tontiantainfo");
        testsupport::installActivityMapLayouts(dir, true);
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        // The word texts are encoded from their source form and stored under the name "string".
        // The next call picks them by that same name, so the array has to be added first.
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(sourceFile("assets/texts/scriptbridge.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        Game::create();
        // While this flag is false the dispatcher holds opendialog strings instead of delivering
        // them, so the tests start with the map change finished.
        Kelb_Main::ClientMapchangeComplete = true;
        ascript::parser::Script::init(rt::Value(std::static_pointer_cast<rt::Object>(layers[0])));
    }
    void TearDown() override {
        // The interpreter was given layers[0] in SetUp and is reset before the session beneath it
        // is taken down.
        ascript::parser::Script::reset();
        Session::TearDown();
    }

    // The dialog is registered under a name the dispatcher looks up, so it can take the place of a
    // real window such as bossChallengeDialog. Passing false leaves it registered but hidden.
    static std::shared_ptr<recordDialog> openRecord(const std::string& name, bool visible = true) {
        auto d = std::make_shared<recordDialog>(name);
        component::K3UIManager::registerDialog(d);
        if (visible) d->setVisible(true);
        return d;
    }
    // The server script calls sent since the last look, as call texts, with their types.
    std::vector<std::pair<std::string, uint32_t>> takeCalls() {
        std::vector<std::pair<std::string, uint32_t>> out;
        for (const auto& m : sent) {
            // Messages with another id are skipped here, yet the clear at the end drops them too.
            // A test that wants to see other messages must read sent before it calls this.
            if (devserver::messageId(m) != devserver::kScriptCallId) continue;
            const auto c = devserver::readScriptCall(m);
            EXPECT_TRUE(c.sizeOk) << c.text;
            out.emplace_back(c.text, c.type);
        }
        sent.clear();
        return out;
    }
    // This empties sent just as takeCalls() does, so a second call in a row gives an empty list.
    Strings callTexts() {
        Strings out;
        for (const auto& [text, type] : takeCalls()) out.push_back(text);
        return out;
    }
    static bool coverShown() { return ui::control::showBGPanel; }

    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

// ---- through the test server ----

TEST_F(Bridge, CallsAndAnswersThroughTheTestServer) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server, 0);
    // The answer is filled from the route of the call: a call that begins with
    // bossChallengeDialog`4 gets back opendialog`bossChallengeDialog`4+a+b.
    scripts.answer({"tiaozhan_info", "", {"opendialog`{route}`{n}+a+b"}});
    server.start();
    testsupport::UncaughtCapture uncaught;
    network::TcpSock::getMe()->captureSends({});  // to the server, this time
    connectInGame(server.port());
    // Both ends must be up, the server listing the connection and the client's socket connected,
    // before anything is sent or pushed.
    ASSERT_TRUE(waitUntil([&] { return !server.connections().empty() && network::TcpSock::getMe()->connected(); }));
    const auto boss = openRecord("bossChallengeDialog");

    // The call goes out with the route as its first item; the answer reaches the dialog.
    LuaScript::sendLuaPack("tiaozhan_info", "bossChallengeDialog`4,8");
    ASSERT_TRUE(waitUntil([&] { return boss->got.size() == 1; }));
    // The word and the dialog name are taken off and the rest is split at the backquote only, so
    // the plus signs stay inside one item.
    EXPECT_EQ(boss->got[0], Strings{"4+a+b"});
    const auto call = scripts.waitForCall("tiaozhan_info", std::chrono::seconds(1));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->text, "tiaozhan_info(bossChallengeDialog`4,8)");
    EXPECT_EQ(call->type, 1u);
    EXPECT_TRUE(call->sizeOk);
    // The size field counts one more than the text: the 38 characters of this call are sent with
    // nSize 39.
    EXPECT_EQ(call->nSize, call->text.size() + 1);
    EXPECT_EQ(call->routeDialog, "bossChallengeDialog");
    // The route number ends at the comma, so "4,8" gives "4" and the 8 is an ordinary argument.
    EXPECT_EQ(call->routeNumber, "4");

    // An unregistered dialog, then a burst during a map change: held, run once in order.
    testsupport::LogCapture log;
    scripts.push({"opendialog`nosuch`1"});
    // The push returns before the client has read the string, so the test polls the log until the
    // trace appears.
    ASSERT_TRUE(waitUntil([&] {
        return std::find(log.traces().begin(), log.traces().end(), "找不到:[nosuch]面板") != log.traces().end();
    }));
    // A known window that is not open (its answer came after it closed) is book-keeping, and a
    // name of the named windows is answered by its row: neither is a missing window.
    scripts.push({"opendialog`herosummondialog`1+x", "opendialog`onlineinfo`600,3"});
    // The second field of "600,3" ends up as loginTimes. Strings run in the order they were
    // pushed, so once this value is seen the herosummondialog string before it has run too, and
    // the log can be checked without more waiting.
    ASSERT_TRUE(waitUntil([&] { return sdk::ljSdk::ljObj()->get("loginTimes").toString() == "3"; }));
    EXPECT_NE(std::find(log.verbose().begin(), log.verbose().end(), "找不到:[herosummondialog]面板"), log.verbose().end());
    for (const auto& line : log.traces()) EXPECT_EQ(line.find("找不到:[herosummondialog]"), std::string::npos) << line;
    for (const auto& line : log.traces()) EXPECT_EQ(line.find("找不到:[onlineinfo]"), std::string::npos) << line;
    // The flag goes down before the push, otherwise the strings could be delivered on arrival and
    // never reach the held list.
    Kelb_Main::ClientMapchangeComplete = false;
    scripts.push({"opendialog`bossChallengeDialog`1+x", "opendialog`bossChallengeDialog`2+y"});
    ASSERT_TRUE(waitUntil([&] { return LuaScript::UIMsg_delayLst().size() == 2; }));
    // Waiting for two held strings and then finding one old delivery shows that they were stored
    // and not run.
    EXPECT_EQ(boss->got.size(), 1u);
    Kelb_Main::ClientMapchangeComplete = true;
    LuaScript::Do_delayUIMsg();
    ASSERT_EQ(boss->got.size(), 3u);
    EXPECT_EQ(boss->got[1], Strings{"1+x"});
    EXPECT_EQ(boss->got[2], Strings{"2+y"});
    // A second call delivers nothing more, so the first one emptied the held list as it ran it.
    LuaScript::Do_delayUIMsg();
    EXPECT_EQ(boss->got.size(), 3u);

    // A travel call while walking waits in m_nextAction, tagged; the server checks the tag.
    const auto& player = Game::mainPlayer();
    // The state is set by hand, so no real walk has to be played out for the call to count as
    // busy.
    player->m_nState = creatures::enumCreature::STATE_WALK;
    const std::string travel = "101~40~30~\"findpoint`101`40`30\"";
    LuaScript::sendLuaPack("xfxmove", travel);
    // A call made while walking leaves one entry in m_nextAction, which the test sends by hand
    // further down.
    ASSERT_EQ(player->m_nextAction.size(), 1u);
    player->m_nState = creatures::enumCreature::STATE_STAND;
    // The last argument, true, adds ",1" to the end of the call text. The player now stands, so
    // this call goes out at once and reaches the server before the held one.
    LuaScript::sendLuaPack("xfxmove", travel, 1, false, true);
    player->m_nextAction.front()->send();
    auto travels = [&] {
        std::vector<devserver::ScriptCall> out;
        for (const auto& c : scripts.calls())
            if (c.function == "xfxmove") out.push_back(c);
        return out;
    };
    // Both calls must have arrived before they are picked by position below.
    ASSERT_TRUE(waitUntil([&] { return travels().size() == 2; }));
    // Index 0 is the call made while standing, with the extra ",1", and index 1 is the one held
    // during the walk. The order is that of sending, not that of the sendLuaPack calls.
    for (const bool stone : {true, false}) {
        const auto t = travels()[stone ? 0 : 1];
        // Comparing with an optional that holds true fails for a wrong tag and also for a call the
        // server read without any tag.
        EXPECT_EQ(t.tagOk, std::optional<bool>(true)) << t.text;
        EXPECT_EQ(t.text, "xfxmove(" + LuaScript::aaxfx(travel) + "," + travel + (stone ? ",1" : "") + ")");
    }

    // A hostile script ends with the interpreter's error reported; the next string runs.
    scripts.push({"runAS3`dotring`" + starling::utils::Base64::encode("while (1) { }"),
                  "opendialog`bossChallengeDialog`3+z"});
    // The fourth delivery comes from the string pushed after the endless loop, so its arrival
    // shows that the loop was stopped and the queue went on.
    ASSERT_TRUE(waitUntil([&] { return boss->got.size() == 4; }));
    EXPECT_EQ(boss->got[3], Strings{"3+z"});
    ASSERT_EQ(uncaught.reports().size(), 1u);
    network::TcpSock::getMe()->close();
}

// The running client keeps no record of the calls (their texts may hold what players typed);
// the test programs turn it on.
TEST_F(Bridge, TheRecordOfCallsIsKeptOnlyWhenTurnedOn) {
    LuaScript::sendLuaPack("say", "what a player typed");
    ASSERT_FALSE(LuaScript::sentCalls().empty());
    EXPECT_EQ(LuaScript::sentCalls().back().text, "say(what a player typed)");
    // Turning the record off also drops what was already recorded, as the next line checks.
    LuaScript::keepSentCalls(false);
    EXPECT_TRUE(LuaScript::sentCalls().empty());
    LuaScript::sendLuaPack("say", "more");
    EXPECT_TRUE(LuaScript::sentCalls().empty());
    EXPECT_EQ(devserver::readScriptCall(sent.back()).text, "say(more)");  // sent all the same
    // The switch is static and would otherwise stay off for the tests that run after this one in
    // the same program.
    LuaScript::keepSentCalls(true);
}

TEST_F(Bridge, TravelCallsWaitWhileBusyAndNeverCarryAnother) {
    const auto& player = Game::mainPlayer();
    using creatures::enumCreature;
    // sent and held are never both true. When both are false the call is dropped: it neither goes
    // out nor waits.
    struct Case {
        int state;
        const char* args;
        bool sent, held;
    };
    // Standing, holding and being beaten let the call out at once, and walking makes it wait. In
    // the last two rows the quoted script itself holds xfxmove, and such a call is dropped
    // whatever the state.
    const Case cases[] = {
        {enumCreature::STATE_STAND, "101~1~2~\"a\"", true, false},
        {enumCreature::STATE_HOLD, "101~1~2~\"a\"", true, false},
        {enumCreature::STATE_BEATEN, "101~1~2~\"a\"", true, false},
        {enumCreature::STATE_WALK, "101~1~2~\"a\"", false, true},
        {enumCreature::STATE_STAND, "101~1~2~\"xfxmove`x\"", false, false},
        {enumCreature::STATE_WALK, "101~1~2~\"xfxmove`x\"", false, false},
    };
    for (const Case& c : cases) {
        // The list is emptied for each case, or an entry held by an earlier one would be counted
        // again.
        player->m_nextAction.clear();
        player->m_nState = c.state;
        LuaScript::sendLuaPack("xfxmove", c.args);
        const auto calls = callTexts();
        EXPECT_EQ(calls.size(), c.sent ? 1u : 0u) << c.state << " " << c.args;
        if (c.sent) {
            // The tag is worked out from the whole argument text and put in front of it, giving
            // xfxmove(tag,arguments).
            EXPECT_EQ(calls[0], "xfxmove(" + LuaScript::aaxfx(c.args) + "," + c.args + ")");
        }
        EXPECT_EQ(player->m_nextAction.size(), c.held ? 1u : 0u) << c.state << " " << c.args;
    }
    // The tag follows the key setting.
    const std::string tag0 = LuaScript::aaxfx("101~1~2");
    // The expected tag comes from the test server's own function, run over the GBK bytes of the
    // text and not over its UTF-8 form. Without a setting the key is 0.
    EXPECT_EQ(tag0, std::to_string(devserver::travelTag(devserver::gbkFromUtf8("101~1~2"), 0)));
    // Only the settings change here and the text stays the same, so a different tag can come only
    // from the key.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"script":{"travelKey":77}})"));
    EXPECT_EQ(LuaScript::aaxfx("101~1~2"), std::to_string(devserver::travelTag(devserver::gbkFromUtf8("101~1~2"), 77)));
    EXPECT_NE(LuaScript::aaxfx("101~1~2"), tag0);
}

// Hostile strings from the server: each ends with a trace or an error report, the client stays
// in the game, and the next string runs.
TEST_F(Bridge, HostileStringsLeaveTheClientInTheGame) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server, 0);
    server.start();
    testsupport::UncaughtCapture uncaught;
    network::TcpSock::getMe()->captureSends({});
    connectInGame(server.port());
    ASSERT_TRUE(waitUntil([&] { return !server.connections().empty() && network::TcpSock::getMe()->connected(); }));
    const auto boss = openRecord("bossChallengeDialog");
    // The luaui window is opened first so that the opendialog string for it below has a dialog to
    // reach.
    ui::LuaDialog::getme("luaui", rt::Value(sourceFile("assets/ui/luadialog.json")));
    using starling::utils::Base64;
    // The list covers unknown words, commands with too few fields, very long fields, nested words,
    // scripts that never end, file paths, addresses of other kinds, and numbers that are not
    // finite or too large for an int.
    const std::vector<std::string> hostile = {
        "nosuchword`x",
        "returnstr",
        "opendialog`onlineinfo",
        "opendialog`bossChallengeDialog`" + std::string(60 * 1024, 'x'),
        std::string(60 * 1024, '`'),
        "xfxreturn`xfxreturn`xfxreturn`x",
        "runAS3`dotring`" + Base64::encode("while (1) { }"),
        "runAS3`dotring`" + Base64::encode("function f(n) { return f(n + 1); } f(0);"),
        "runAS3`dotring`" + Base64::encode("Kelb_Main.getme().toSelectServer(); gamemap.getme();"),
        "runAS3`loadfile`../../etc/passwd",
        "openurl`file:///etc/passwd",
        "openurl`javascript:alert(1)",
        "openurl`http://x.test/ ; rm -rf ~",
        "opendialog`luaui`99+1$1$5$x+2$2$0$y+3$3$10$100000*100000*a",
        "sendluapack`xfxmove`1~2~3~\"xfxmove\"",
        "findnpc",
        "findpoint",
        "walkto",
        "findapath",
        "findnpc`NaN,1e999,-0`havehook:NaN",
        "findpoint`NaN`1e999`-99999999999",
        "walkto`99999999999,-99999999999",
    };
    rt::clearNavigationRecords();
    // All strings go in one push and the closing marker in another, so the marker is the last to
    // run.
    scripts.push(hostile);
    scripts.push({"opendialog`bossChallengeDialog`9+end"});
    // The 60 KB string is delivered to this same dialog, so waiting for any delivery would end too
    // early. The test waits until the newest one is the marker.
    ASSERT_TRUE(waitUntil([&] { return !boss->got.empty() && boss->got.back() == Strings{"9+end"}; }));
    // One of the scripts names toSelectServer(), and the unchanged state shows that it did not
    // reach the client's own method.
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_GAME);
    EXPECT_TRUE(rt::navigationRecords().empty());
    EXPECT_GE(uncaught.reports().size(), 9u) << "the commands with too few fields among them";
    EXPECT_TRUE(network::TcpSock::getMe()->connected());
    network::TcpSock::getMe()->close();
}

// A server that repeats "openurl" leaves only the newest requests recorded, within a count and
// a size.
TEST_F(Bridge, RepeatedOpenurlKeepsABoundedRecord) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server, 0);
    server.start();
    network::TcpSock::getMe()->captureSends({});
    connectInGame(server.port());
    ASSERT_TRUE(waitUntil([&] { return !server.connections().empty() && network::TcpSock::getMe()->connected(); }));
    const auto boss = openRecord("bossChallengeDialog");
    rt::clearNavigationRecords();
    std::vector<std::string> many;
    // The number at the end of each address tells later which of the requests were kept.
    for (int i = 0; i < 500; ++i) many.push_back("openurl`http://x.test/" + std::to_string(i));
    scripts.push(many);
    scripts.push({"opendialog`bossChallengeDialog`1+end"});
    // Only the closing string is meant for this dialog, so its first delivery means all 500
    // requests have been handled.
    ASSERT_TRUE(waitUntil([&] { return !boss->got.empty(); }));
    auto records = rt::navigationRecords();
    ASSERT_EQ(records.size(), rt::kKeptNavigationRecords);
    // The oldest entries are dropped first: if 100 were kept, the front would be number 400 and
    // the back 499.
    EXPECT_EQ(records.front().url, "http://x.test/" + std::to_string(500 - rt::kKeptNavigationRecords));
    EXPECT_EQ(records.back().url, "http://x.test/499");

    // Long addresses: the record stays within its size, the newest kept.
    const std::string longUrl = "http://x.test/" + std::string(50 * 1024, 'p');
    // Each address is 14 + 51200 = 51214 bytes long, so twenty of them come to about a million
    // bytes and it is the size, not the count, that is tested.
    scripts.push(std::vector<std::string>(20, "openurl`" + longUrl));
    scripts.push({"openurl`http://x.test/last", "opendialog`bossChallengeDialog`2+end"});
    ASSERT_TRUE(waitUntil([&] { return boss->got.size() == 2; }));
    records = rt::navigationRecords();
    size_t bytes = 0;
    for (const auto& r : records) bytes += r.url.size();
    EXPECT_LE(bytes, rt::kKeptNavigationBytes);
    // At least two entries must remain, which shows that reaching the size limit trims old entries
    // and does not empty the record down to the newest.
    EXPECT_GE(records.size(), 2u);
    EXPECT_EQ(records.back().url, "http://x.test/last");
    network::TcpSock::getMe()->close();
}

// ---- the dispatcher ----

TEST_F(Bridge, WordsAndTheirResults) {
    // In this table false comes back only for a first word the dispatcher does not know, and the
    // match is case-sensitive, so OPENDIALOG fails. An empty string, an empty first field and a
    // known word with few fields all give true.
    struct Case {
        std::string str;
        bool result;
    };
    const Case cases[] = {
        {"", true},          {"`opendialog`x", true},   {"nosuchword`1", false}, {"OPENDIALOG`x", false},
        {"findnpc`501", true}, {"walkto`12,30", true}, {"xfxreturn`a", true},  {"gettop`a`b", true},
        {"tipmsg", true},    {"controlnotice`1`2`3", true}, {"newdialog`a`b`c`d`e`O`x`T", true},
    };
    for (const Case& c : cases) EXPECT_EQ(LuaScript::script(c.str), c.result) << c.str;
    // After newdialog, the sixth and eighth arguments are kept in m_szOStr and m_szTStr.
    EXPECT_EQ(LuaScript::m_szOStr, "O");
    EXPECT_EQ(LuaScript::m_szTStr, "T");
    // None of the strings in the table may send a call. This also empties sent for the two button
    // calls that follow.
    EXPECT_TRUE(callTexts().empty());
    // The button sends the kept text alone, and the input form wraps the typed text in brackets
    // behind it: "O" and then "O(s)".
    LuaScript::__onePressed();
    LuaScript::__inputFun("s");
    EXPECT_EQ(callTexts(), (Strings{"O", "O(s)"}));

    // returnstr sends its text as it is, with type 0; sendluapack joins its arguments.
    EXPECT_TRUE(LuaScript::script("returnstr`abc(1)"));
    EXPECT_TRUE(LuaScript::script("sendluapack`f`a`b"));
    EXPECT_TRUE(LuaScript::script("sendluapack`f"));
    const auto calls = takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    // The second value is the call's type, 0 for returnstr and 1 for sendluapack.
    EXPECT_EQ(calls[0], std::make_pair(std::string("abc(1)"), 0u));
    // The fields after the function name are joined with backquotes again, so f`a`b becomes
    // f(a`b), and no fields at all give f().
    EXPECT_EQ(calls[1], std::make_pair(std::string("f(a`b)"), 1u));
    EXPECT_EQ(calls[2], std::make_pair(std::string("f()"), 1u));
}

TEST_F(Bridge, TooFewFieldsRaiseBeforeAnythingChanges) {
    const auto before = LuaScript::m_szOStr;
    struct Case {
        const char* str;
        int id;
    };
    // A field that is not there raises one of two errors, depending on how the word uses it:
    // UndefinedTerm for the first three strings and NullReference for the two runAS3 forms.
    for (const Case& c : {Case{"returnstr", rt::errid::UndefinedTerm}, Case{"opendialog`onlineinfo", rt::errid::UndefinedTerm},
                          Case{"luaOpenStaticDialog", rt::errid::UndefinedTerm}, Case{"runAS3`dotring", rt::errid::NullReference},
                          Case{"runAS3`loadstring", rt::errid::NullReference}}) {
        // Only rt::TypeError is caught, so an error of another kind leaves the loop and fails the
        // test as well.
        try {
            LuaScript::script(c.str);
            ADD_FAILURE() << c.str << " did not raise";
        } catch (const rt::TypeError& e) {
            EXPECT_EQ(e.errorID(), c.id) << c.str;
        }
    }
    // The error must come before any effect, so nothing was sent and the text kept by newdialog is
    // still the old one.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(LuaScript::m_szOStr, before);
}

TEST_F(Bridge, NestingIsBoundedAndToSelectServerDropsHeldStrings) {
    // A dialog that answers every delivery with another one nests the dispatcher.
    const auto loop = openRecord("loopDialog");
    // Each delivery starts the next inside the previous one, so without a bound this would run
    // until the stack is used up.
    loop->onMsg = [] { LuaScript::script("opendialog`loopDialog`1+again"); };
    testsupport::LogCapture log;
    EXPECT_TRUE(LuaScript::script("opendialog`loopDialog`1+go"));
    // The outer string and seven nested ones are delivered. The next level is refused with a
    // single trace, and the outer call still returns true.
    EXPECT_EQ(loop->got.size(), 8u);
    EXPECT_EQ(std::count_if(log.traces().begin(), log.traces().end(),
                            [](const std::string& t) { return t.rfind("script nested too deep", 0) == 0; }),
              1);

    Kelb_Main::ClientMapchangeComplete = false;
    // A string that is held gives false, because it has not been run yet.
    EXPECT_FALSE(LuaScript::script("opendialog`loopDialog`1+late"));
    LuaScript::m_szOStr = "f";
    // Held strings belong to the game being left, so they are dropped together with the text kept
    // for the buttons.
    LuaScript::toSelectServer();
    EXPECT_TRUE(LuaScript::UIMsg_delayLst().empty());
    EXPECT_EQ(LuaScript::m_szOStr, "");
}

TEST_F(Bridge, DeliveryClosesAHiddenDialogButNeverTheHud) {
    const auto shown = openRecord("shownDialog");
    // The fields after the dialog name arrive as separate items, so 5+a`b gives two.
    EXPECT_TRUE(LuaScript::script("opendialog`shownDialog`5+a`b"));
    EXPECT_EQ(shown->got, std::vector<Strings>{(Strings{"5+a", "b"})});
    EXPECT_TRUE(LuaScript::script("opendialog`shownDialog"));
    EXPECT_EQ(shown->got.size(), 1u);  // two fields: nothing to deliver
    EXPECT_FALSE(shown->closed());

    const auto hidden = openRecord("hiddenDialog", false);
    // With a name alone and a registered but hidden dialog, the word closes it, and after that the
    // name is no longer found. The visible dialog above is left as it was by the same form.
    EXPECT_TRUE(LuaScript::script("opendialog`hiddenDialog"));
    EXPECT_TRUE(hidden->closed());
    EXPECT_FALSE(component::K3UIManager::creategetmeDialog("hiddenDialog"));

    const auto hud = ui::control::getme();
    EXPECT_TRUE(LuaScript::script("opendialog`control`1+x"));
    // The HUD is registered like a dialog under the name control, but a delivery to it must not
    // close it.
    EXPECT_FALSE(hud->closed());
}

// The windows known by name: fields and state -> what opens, the cover, the calls, the result.
TEST_F(Bridge, WindowsKnownByName) {
    testsupport::installKitLayout(dir, "ui_chong");
    testsupport::installKitLayout(dir, "offlinedialog");
    testsupport::installKitLayout(dir, "celebration");
    testsupport::installKitLayout(dir, "ui_sbkdailog");
    // setup runs before the string. opened, cover, calls and result are then checked against what
    // the string did.
    struct Row {
        std::string str;
        std::function<void()> setup;
        std::function<bool()> opened;
        bool cover;
        Strings calls;
        bool result;
    };
    using namespace ui;
    auto none = [] {};
    // The rows run in order and share state. Windows, the alert and the map id are put back after
    // each row, but the player's level and the opened keys stay, so the key set for one wing row
    // still holds for the next. Moving a row can change its result.
    const Row rows[] = {
        {"opendialog`ui_bosschanll", none, [] { return bossChallenge::bossChallengeDialog::instance() != nullptr; },
         true, {"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"}, false},
        {"opendialog`ui_bosschanll`1", none, [] { return !bossChallenge::bossChallengeDialog::instance(); }, false, {},
         false},
        {"opendialog`ui_bosschanll_private`1", none,
         [] { return bossChallenge::bossChallengeDialog::instance()->privatePage; }, true,
         {"guaiwusiwang_huoqu(bossChallengeDialog`3,1)", "ruchangfuben_shuju(bossChallengeDialog`2,1,1)"}, false},
        {"opendialog`bossChallengeDialog", none,
         [] {  // shown, or to be shown once its atlas is in (there is no display here)
             // Without a display the atlas may still be loading, so a window that is waiting for
             // it counts as opened.
             const auto d = bossChallenge::bossChallengeDialog::instance();
             return d->visible() || d->isloading();
         },
         true, {"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"}, true},
        {"opendialog`offlinedialog", none, [] { return offline::offlinedialog::instance() != nullptr; }, true,
         {"OpenOfflineGuaJiView(offlinedialog`1)", "mianbanOpenOrClose(1)"}, true},
        {"opendialog`YunCelebrationDialog", none, [] { return active::YunCelebrationDialog::instance() != nullptr; },
         true, {"kaifuqingdian_tubiao(YunCelebrationDialog`0)"}, true},
        {"opendialog`ChongZhiDialog", [] { gamemap::getme()->m_nMapID = 3101; },
         [] { return !mall::ChongZhiDialog::instance(); }, false, {}, false},
        {"opendialog`ChongZhiDialog", none, [] { return mall::ChongZhiDialog::instance() != nullptr; }, true,
         {"chongzhitubiao_jilu(ChongZhiDialog`1)"}, true},
        {"opendialog`reviveDialog`2", none, [] { return !reviveDialog::instance(); }, false, {}, false},
        {"opendialog`reviveDialog`1", none, [] { return reviveDialog::instance() && reviveDialog::getme()->visible(); },
         false, {}, true},
        {"opendialog`reviveDialog",
         [] {
             // On this map, with the tongtian window present, the revive word asks that window for
             // its reward and opens no revive dialog, so the result is false.
             gamemap::getme()->m_nMapID = 1311;
             tongtiantar::tongtianinfoDailog::getme();
         },
         [] { return tongtiantar::tongtianinfoDailog::instance()->rewardAsked() && !reviveDialog::instance(); }, false,
         {"wujingchiyan_huoqujiangli(tongtianinfoDailog`1)"}, false},
        {"opendialog`sbkdialog", [] { Game::mainPlayer()->set_m_nLevel(39); },
         [] { return !sbk::sbkdialog::instance(); }, false, {}, false},
        {"opendialog`sbkdialog", [] { Game::mainPlayer()->set_m_nLevel(40); },
         [] { return sbk::sbkdialog::instance() != nullptr; }, true, {"gongchengzhan_huanghuiname(sbkdialog`1)"}, true},
        // Wings: the key "11" must be open; a window whose building throws shows the alert.
        {"opendialog`shenyidialog_t", none, [] { return !godwing::shenyiDialog::instance(); }, false, {}, false},
        {"opendialog`shenyidialog_t", [] { control::getme()->openBtnindexLst = {"11"}; },
         [] { return !godwing::shenyiDialog::instance() && alertdialogmanager::current(); }, false,
         {"shuxingxitong_minabandakai(shenyiDialog`1,9)"}, false},
        {"opendialog`specialshenyidialog", none,
         [] { return !godwing::godwingSp::instance() && alertdialogmanager::current(); }, false, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.str);
        // The setup comes before the cover and sent are reset, so nothing it causes is counted for
        // the row.
        r.setup();
        ui::control::getme()->setBGpanelVisible(false);
        sent.clear();
        testsupport::LogCapture log;
        EXPECT_EQ(LuaScript::script(r.str), r.result);
        EXPECT_TRUE(r.opened());
        EXPECT_EQ(coverShown(), r.cover);
        EXPECT_EQ(callTexts(), r.calls);
        // Back to no window, on a plain map.
        for (const char* n : {"bossChallengeDialog", "offlinedialog", "YunCelebrationDialog", "ChongZhiDialog",
                              "reviveDialog", "sbkdialog", "tongtianinfoDailog"})
            if (auto d = component::K3UIManager::creategetmeDialog(n)) d->Close();
        // An alert left by a wing row would make the next row's check for a current alert pass
        // without a new one.
        if (alertdialogmanager::current()) alertdialogmanager::cancel();
        // Map 3101 keeps ChongZhiDialog shut in one row, and the row after it expects the window
        // to open, so the map id must not last.
        gamemap::getme()->m_nMapID = 0;
    }
}

TEST_F(Bridge, PlusWordsUseTheQualifiedClassName) {
    // The cover is put up first, so that finding it gone afterwards shows that the word took it
    // down.
    ui::control::getme()->setBGpanelVisible(true);
    EXPECT_TRUE(LuaScript::script("luaopendialog_plus`ui.bossChallenge::bossChallengeDialog"));
    const auto boss = ui::bossChallenge::bossChallengeDialog::instance();
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->visible() || boss->isloading());  // no display here to load its atlas
    EXPECT_FALSE(coverShown());
    EXPECT_TRUE(LuaScript::script("luaclosedialog_plus`ui.bossChallenge::bossChallengeDialog"));
    // The local pointer keeps the closed window alive long enough to ask it, while instance()
    // already gives null.
    EXPECT_TRUE(boss->closed());
    EXPECT_FALSE(ui::bossChallenge::bossChallengeDialog::instance());

    ui::control::getme()->setBGpanelVisible(true);
    testsupport::LogCapture log;
    // An unknown class still counts as handled: the result is true, the cover comes down and one
    // trace is written.
    EXPECT_TRUE(LuaScript::script("luaopendialog_plus`ui.nowhere::ghostDialog"));
    EXPECT_FALSE(coverShown());
    EXPECT_EQ(log.traces().size(), 1u);
}

// ---- the small words ----

TEST_F(Bridge, SmallWords) {
    // Zero and negative numbers fall back to 30 and a positive number is taken as it is. Text that
    // is no number gives 0 and does not fall back.
    for (const auto& [arg, cap] : std::vector<std::pair<std::string, int>>{{"0", 30}, {"-5", 30}, {"12", 12}, {"x", 0}}) {
        EXPECT_TRUE(LuaScript::script("mapplaynum`" + arg));
        EXPECT_EQ(gamemap::m_nAllpeopleNum, cap) << arg;
    }

    // The clock is moved off its start first, so that the armed time is clearly above zero.
    driver.clock().advance(1000);
    EXPECT_TRUE(LuaScript::script("delayautoAttack"));
    const int armed = Game::getme()->delayautoatt;
    EXPECT_GT(armed, 0);
    driver.clock().advance(3000);
    // A second word 3000 ms later must keep the first time and not start the delay again.
    EXPECT_TRUE(LuaScript::script("delayautoAttack"));
    EXPECT_EQ(Game::getme()->delayautoatt, armed);

    // The PK-mode lock asks for the locked mode, then for the one before.
    auto pkModes = [&] {
        std::vector<int> modes;
        // The first byte of the body is the mode asked for. The whole capture is cleared
        // afterwards, so each call reports only what was sent since the one before.
        for (const auto& m : sent)
            if (devserver::messageId(m) == 0x02A7) modes.push_back(devserver::messageBody(m)[0]);
        sent.clear();
        return modes;
    };
    // Mode 1 is the one to come back to: the lock asks for 2, and the release asks for 1 again.
    Game::mainPlayer()->m_nPKModel = 1;
    EXPECT_TRUE(LuaScript::script("changePKMode`0`2"));
    EXPECT_TRUE(ui::control::getme()->m_haveBindingPkModel);
    EXPECT_EQ(pkModes(), std::vector<int>{2});
    EXPECT_TRUE(LuaScript::script("changePKMode`1"));
    EXPECT_FALSE(ui::control::getme()->m_haveBindingPkModel);
    EXPECT_EQ(pkModes(), std::vector<int>{1});
    EXPECT_TRUE(LuaScript::script("changePKMode"));  // absent flag: release, nothing locked
    EXPECT_TRUE(pkModes().empty());

    // The activity rank window: kinds 15 and 16 fill, others only set the visibility.
    const std::pair<const char*, int> kinds[] = {{"15+a", 0}, {"16+b", 1}, {"17+c", -1}};
    for (const auto& [data, kind] : kinds) {
        // The kind is set to -1 before each string, so a string that fills nothing leaves -1
        // behind: 15 gives 0, 16 gives 1 and 17 stays at -1.
        ui::active::ActRankInfoDialog::getme()->m_iType = -1;
        EXPECT_TRUE(LuaScript::script(std::string("guildwar`") + data));
        EXPECT_EQ(ui::active::ActRankInfoDialog::getme()->m_iType, kind) << data;
    }

    // The castle's guild: its members' guild lines are redrawn with the owner's mark.
    auto guild = std::make_shared<ui::guild::StructDef::stGSALLGuild>();
    guild->SetValue("szGuildName", rt::Value("g7"));
    // The same guild object stands under both ids, so the two players differ only in their guild
    // number and not in the guild's name.
    MsgProc_Guild::m_allGuildhash()->put(rt::Value(7), rt::Value(guild));
    MsgProc_Guild::m_allGuildhash()->put(rt::Value(8), rt::Value(guild));
    auto member = std::make_shared<creatures::Player>();
    member->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
    member->m_nGuildID = 7;
    auto other = std::make_shared<creatures::Player>();
    other->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
    other->m_nGuildID = 8;
    // Both players are put into the table of players in play, where the word finds those whose
    // line it must redraw.
    CreatureManager::NowProcessPlayer()->put(rt::Value(1), rt::Value(member));
    CreatureManager::NowProcessPlayer()->put(rt::Value(2), rt::Value(other));
    EXPECT_TRUE(LuaScript::script("guildowner`7"));
    EXPECT_EQ(Game::mainPlayer()->m_nGuildOwner, 7);
    EXPECT_EQ(member->m_szGuildName(), "(rud)g7");
    // Guild 8 does not own the castle, so this player's line is not touched and stays empty.
    EXPECT_EQ(other->m_szGuildName(), "");
}

TEST_F(Bridge, OpenurlOpensOnlyWebAddresses) {
    rt::clearNavigationRecords();
    // In this table an address opens only with http or https in front and no space or line break
    // inside. A scheme with nothing behind it is refused.
    const std::pair<std::string, bool> urls[] = {
        {"https://example.test/a?b=1", true},
        {"http://example.test/x;y|z$(id)", true},  // handed over as one address, no shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://a b.test/", false},
        {"https://x.test/\n", false},
        {"HTTP://", false},
        {"", false},
    };
    for (const auto& [url, opens] : urls) {
        rt::clearNavigationRecords();
        // The word gives true even for a refused address, so only the navigation record tells
        // whether anything was opened.
        EXPECT_TRUE(LuaScript::script("openurl`" + url));
        const auto records = rt::navigationRecords();
        // This check ends the test on a wrong count, because the lines below read the first
        // record.
        ASSERT_EQ(records.size(), opens ? 1u : 0u) << url;
        if (opens) {
            EXPECT_EQ(records[0].url, url);
            EXPECT_EQ(records[0].window, "_blank");
        }
    }
}

// ---- script text for the interpreter ----

TEST_F(Bridge, Runas3LoadsAndRunsScriptText) {
    using ascript::parser::Script;
    // This is the folder under the user's storage path from which loadfile and dofile take their
    // scripts, so the encoded test scripts are written there.
    const rt::File folder = rt::File::documentsDirectory().resolvePath(
        starling::utils::SystemUtil::userStoragePath() + "/assets/script");
    for (const char* name : {"BridgeKit.as", "bridgecall.as"}) {
        const auto bytes = assetkit::BdfWriter::encodeScript(sourceFile(std::string("assets/script/") + name));
        rt::writeFileAtomic(folder.resolvePath(name).nativePath(), bytes);
    }
    testsupport::LogCapture log;
    auto traced = [&](const std::string& line) {
        return std::find(log.traces().begin(), log.traces().end(), line) != log.traces().end();
    };
    EXPECT_TRUE(LuaScript::script("runAS3`loadfile`BridgeKit.as"));
    // loadfile only makes the class known, so the object has to be created before its members can
    // be used.
    Script::execute("var kit = new BridgeKit();");
    EXPECT_EQ(Script::eval("kit.level + kit.twice(4)").toInt(), 11);
    // dofile also runs the script, which shows in the line it traces.
    EXPECT_TRUE(LuaScript::script("runAS3`dofile`bridgecall.as"));
    EXPECT_TRUE(traced("bridgecall 43"));

    // Inline text is Base64 of UTF-8; functions it runs join the global class.
    using starling::utils::Base64;
    EXPECT_TRUE(LuaScript::script("runAS3`loadstring`" + Base64::encode("class Inline { var v = 5; }")));
    EXPECT_TRUE(LuaScript::script("runAS3`dotring`" +
                                  Base64::encode("function fromServer() { var i = new Inline(); return i.v * 2; }")));
    // The function uses the class loaded by the string before it: v is 5, so the result is 10.
    EXPECT_EQ(Script::eval("fromServer()").toInt(), 10);
    // An empty text field is valid and runs nothing, unlike a field that is absent, which raises.
    EXPECT_TRUE(LuaScript::script("runAS3`dotring`"));

    // Names outside plain file names read nothing; a missing file is skipped.
    for (const char* name : {"../BridgeKit.as", "sub/BridgeKit.as", "..", ".", "", ".hidden", "a\\b", "missing.as"})
        EXPECT_TRUE(LuaScript::script(std::string("runAS3`loadfile`") + name)) << name;

    // Hostile text ends with the interpreter's error within its bounds; names of the client
    // reach nothing of it.
    for (const char* hostile : {"while (1) { }", "function f(n) { return f(n + 1); } f(0);",
                                "var s = 'x'; while (true) { s = s + s; }", "var a = []; while (true) { a.push(1); }"})
        EXPECT_THROW(LuaScript::script("runAS3`dotring`" + Base64::encode(hostile)), rt::Error) << hostile;
    rt::clearNavigationRecords();
    // The state is set to the game here, so a script that reached the client's method would show
    // up as a change.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    for (const char* hostile : {"Kelb_Main.getme().toSelectServer();", "navigateToURL('file:///etc/passwd');",
                                "ui.lua.LuaScript.script('openurl`http://x.test/');"}) {
        // An error is allowed here but not required. What counts is that neither the navigation
        // record nor the game state has changed after the loop.
        try {
            LuaScript::script("runAS3`dotring`" + Base64::encode(hostile));
        } catch (const rt::Error&) {
        }
    }
    EXPECT_TRUE(rt::navigationRecords().empty());
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_GAME);
    // The interpreter must still take new text after the scripts that ended with errors.
    EXPECT_TRUE(LuaScript::script("runAS3`dotring`" + Base64::encode("trace('after');")));
    EXPECT_TRUE(traced("after"));
}

}  // namespace
