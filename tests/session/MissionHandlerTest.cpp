// The quest family's handler: command strings to the server script bridge (with the route
// display while the idle auto-fight runs), the quest list and its changes to the main screen's
// tracker, NPC talk to the talk window, ring and travel quest details to their windows; and a
// quest list that claims more than it carries, dropped by the pump.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "network/StructBase.h"
#include "questMsg/MsgDef/stQuestScriptDataDecoder.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/npcdialog.h"
#include "rt/Charset.h"
#include "session/SessionFixture.h"
#include "support/Wait.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/youlitaskdialog.h"

namespace {

using Bytes = std::vector<uint8_t>;
using questMsg::StructDef::stQuestInfo;

void put32(Bytes& b, int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}

Bytes quest(int id, int type, int status) {
    stQuestInfo q;
    q.SetValue("id", id);
    q.SetValue("questtype", type);
    q.SetValue("queststatus", status);
    const auto d = q.data();
    return Bytes(d->data(), d->data() + d->length());
}

Bytes textBody(size_t fixed, const std::string& text) {
    const Bytes gbk = rt::encodeText(text, "gb2312");
    Bytes b(fixed, 0);
    put32(b, static_cast<int64_t>(gbk.size()));
    b.insert(b.end(), gbk.begin(), gbk.end());
    return b;
}

Bytes commandString(const std::string& text) { return textBody(4, text); }

Bytes questList(int64_t count, const std::vector<Bytes>& records) {
    Bytes b;
    put32(b, count);
    for (const auto& r : records) b.insert(b.end(), r.begin(), r.end());
    return b;
}

class Mission : public sessiontest::Session {
protected:
    static void deliver(int id, const Bytes& body) {
        receive(std::make_shared<rt::ByteArray>(devserver::makeMessage(static_cast<uint16_t>(id), body)));
    }
    // The command strings held for the new map (no map is ready in these tests).
    static std::vector<std::string> held() {
        std::vector<std::string> out;
        for (const auto& r : ui::lua::LuaScript::UIMsg_delayLst()) out.push_back(r.str);
        return out;
    }
    static questMsg::questpanel& tracker() { return *ui::control::getme()->m_cQuestPanel; }
    // The kinds of the tracker's rows, in their order.
    static std::vector<int> kinds() {
        std::vector<int> out;
        for (const auto& vo : tracker().taskShowLst) out.push_back(vo->_type);
        return out;
    }
    static std::shared_ptr<stQuestInfo> stored(int id) {
        return tracker().getNowQuest()->get(rt::Value(id)).instanceAs<stQuestInfo>();
    }
};

TEST_F(Mission, CommandStringsAndQuestsArriveOverTheConnection) {
    devserver::GameServer server;
    server.onConnect([](devserver::GameConnection& c) {
        c.sendMessage(devserver::makeMessage(0x0919, commandString("opendialog`ui_sign`1")));
        // Claims two quests, carries one: malformed, dropped; the next message still counts.
        c.sendMessage(devserver::makeMessage(0x0907, questList(2, {quest(1, 0, 1)})), true);
        c.sendMessage(devserver::makeMessage(0x0907, questList(2, {quest(31, 1, 2), quest(32, 0, 2)})),
                      true);
    });
    server.start();
    testsupport::UncaughtCapture uncaught;
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    auto sock = network::TcpSock::getMe();
    sock->ConnectServer("127.0.0.1", server.port());
    ASSERT_TRUE(testsupport::waitFor(driver, [&] {
        MsgProc::DoMsg();
        return tracker().getNowQuest()->size() == 2;
    }));
    EXPECT_EQ(held(), std::vector<std::string>{"opendialog`ui_sign`1"});
    ASSERT_TRUE(stored(31));
    EXPECT_EQ(stored(31)->queststatus, 2);
    EXPECT_EQ(kinds(), std::vector<int>{0}) << "a kind-1 quest has no row";
    ASSERT_EQ(uncaught.reports().size(), 1u);
    EXPECT_EQ(uncaught.reports()[0]->error->errorID(), 2006);
    sock->close();
}

// A command that fails reaches the report of uncaught errors, and its message still goes back
// to the pool.
TEST_F(Mission, AFailedCommandGivesItsMessageBack) {
    devserver::GameServer server;
    server.onConnect([](devserver::GameConnection& c) {
        c.sendMessage(devserver::makeMessage(0x0919, commandString("runAS3`dotring")));  // no script field
    });
    server.start();
    testsupport::UncaughtCapture uncaught;
    const auto& pooled = network::StructClass::of<questMsg::MsgDef::stQuestScriptDataDecoder>();
    ASSERT_EQ(network::StructBase::poolLength(pooled), 0u);
    connectInGame(server.port());
    ASSERT_TRUE(waitUntil([&] { return !uncaught.reports().empty(); }));
    EXPECT_EQ(uncaught.reports()[0]->error->errorID(), rt::errid::NullReference);
    EXPECT_EQ(network::StructBase::poolLength(pooled), 1u);
    network::TcpSock::getMe()->close();
}

TEST_F(Mission, TheRouteDisplayStartsOnlyDuringTheIdleAutoFight) {
    auto main = ui::control::getme();
    deliver(0x0919, commandString("findapath`3`10,20"));
    EXPECT_FALSE(main->getAutoRoad());
    main->luaAutoRoadfly = true;
    deliver(0x0919, commandString("opendialog`x"));
    EXPECT_FALSE(main->getAutoRoad());
    deliver(0x0919, commandString("go`findapath`1"));
    EXPECT_TRUE(main->getAutoRoad());
    EXPECT_FALSE(main->getAutoAtt());
    EXPECT_EQ(main->cur_AutoRoadStr, "go`findapath`1");
    deliver(0x0919, commandString(""));
    // Every text reached the bridge: the dialog string is held for the new map.
    EXPECT_EQ(held(), std::vector<std::string>{"opendialog`x"});
}

TEST_F(Mission, TheQuestListCreationAndChanges) {
    // At login: every quest is stored; the weekly quest arrives finished and leaves no row.
    deliver(0x0907, questList(4, {quest(1, 1, 2), quest(2, 5, 1), quest(3, 0, 2), quest(4, 7, 3)}));
    EXPECT_EQ(tracker().getNowQuest()->size(), 4);
    EXPECT_EQ(kinds(), (std::vector<int>{0, 5}));
    deliver(0x0907, questList(0, {}));
    EXPECT_EQ(tracker().getNowQuest()->size(), 4);

    deliver(0x0902, quest(9, 4, 0));
    ASSERT_TRUE(stored(9));
    EXPECT_EQ(kinds(), (std::vector<int>{0, 4, 5}));

    Bytes doing = textBody(305, "杀死10只");
    for (int i = 0; i < 4; ++i) doing[static_cast<size_t>(i)] = i == 0 ? 9 : 0;
    doing[4] = 1;
    const std::string kill = "1_2";
    std::copy(kill.begin(), kill.end(), doing.begin() + 5);
    deliver(0x0903, doing);
    EXPECT_EQ(stored(9)->queststatus, 1);
    EXPECT_EQ(stored(9)->targetdis, "杀死10只");
    EXPECT_EQ(tracker().getvo(4)->_dis, "杀死10只");

    // The finish removes the quest and its row.
    deliver(0x0904, Bytes{9, 0, 0, 0, 3});
    EXPECT_FALSE(stored(9));
    EXPECT_EQ(kinds(), (std::vector<int>{0, 5}));
}

TEST_F(Mission, ServerScriptCallsGoOutInTheirMessage) {
    struct Case {
        const char* fun;
        const char* args;
        int type;
        bool bare, stone;
        std::string text;
    };
    const Case cases[] = {
        {"huodong_mianban", "", 1, false, false, "huodong_mianban()"},
        {"IsCanSendXY", "minimapDialog`1", 1, false, true, "IsCanSendXY(minimapDialog`1)"},  // stone: no change
        {"领取", "3,0", 7, true, false, "领取"},                                           // bare: arguments lost
    };
    for (const Case& c : cases) {
        sent.clear();
        ui::lua::LuaScript::sendLuaPack(c.fun, c.args, c.type, c.bare, c.stone);
        ASSERT_EQ(sentIds(), std::vector<int>{0x091A}) << c.text;
        const auto body = devserver::messageBody(sent[0]);
        const Bytes gbk = rt::encodeText(c.text, "gb2312");
        ASSERT_EQ(body.size(), 8 + gbk.size() + 1) << c.text;
        EXPECT_EQ(devserver::readLE32(body, 0), static_cast<uint32_t>(c.type));
        EXPECT_EQ(devserver::readLE32(body, 4), gbk.size() + 1);
        EXPECT_TRUE(std::equal(gbk.begin(), gbk.end(), body.begin() + 8)) << c.text;
        EXPECT_EQ(body.back(), 0);
    }
}

TEST_F(Mission, TalkDetailsTipsAndUnknownIds) {
    Bytes talk = textBody(8, "<des1>你好</des1>");
    talk[0] = 0x39;  // dwtmpid 0x3039
    talk[1] = 0x30;
    talk[4] = 77;    // dwscript
    // A session without screens (no layout of the talk window) leaves the talk alone.
    deliver(0x0905, talk);
    EXPECT_EQ(questMsg::npcdialog::instance(), nullptr);

    auto details = [](int type) {
        Bytes b{0};
        const Bytes q = quest(50 + type, type, 1);
        b.insert(b.end(), q.begin(), q.end());
        return b;
    };
    deliver(0x091B, details(2));
    EXPECT_EQ(ui::randomStar::randomStarDialog::instance(), nullptr);
    EXPECT_EQ(ui::randomStar::youlitaskdialog::instance(), nullptr);
    // The travel and ring quest windows are built from their layouts: without screens there is
    // none to fill.
    deliver(0x091B, details(6));
    EXPECT_EQ(ui::randomStar::youlitaskdialog::instance(), nullptr);
    deliver(0x091B, details(5));
    EXPECT_EQ(ui::randomStar::randomStarDialog::instance(), nullptr);

    // Tips and ids the handler does not know are not decoded: a malformed body changes nothing.
    deliver(0x0909, questList(0x7FFFFFFF, {}));
    deliver(0x0999, questList(0x7FFFFFFF, {}));
    EXPECT_TRUE(tracker().getNowQuest()->isEmpty());
    EXPECT_TRUE(held().empty());
}

}  // namespace
