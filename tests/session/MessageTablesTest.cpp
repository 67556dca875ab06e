// The message tables of the families: every row the test server sends reaches the table it is
// listed in, through socket, pump and router; ids no table knows go where they went before.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MsgProc.h"
#include "SocialFixture.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "network/MessageTables.h"
#include "network/TcpSock.h"
#include "network/UnhandledMessages.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"

namespace {

using network::MessageTable;
using network::MessageTables;
using Reached = std::pair<std::string, int>;  // the table's family, the id

// A message of the row's id whose body is zeros to the class's fixed size, and zeros for a body
// that is one record without a count (the own guild member record, 131 bytes).
devserver::Bytes zeroMessage(const MessageTable::Row& row) {
    const int size = row.message ? row.message->create(nullptr)->size() : 8;
    const int body = row.id == ui::guild::MsgDef::stGlobalGuildSelfInfoRet::Value
                         ? ui::guild::StructDef::stSingleGuildMemberInfo::kSize
                         : std::max(size, 8) - 8;
    return devserver::makeMessage(static_cast<uint16_t>(row.id),
                                  devserver::Bytes(static_cast<size_t>(body)));
}

class MessageTablesTest : public sessiontest::Social {
protected:
    void TearDown() override {
        MessageTable::setObserver({});
        network::TcpSock::getMe()->captureConnects({});
        Social::TearDown();
    }
};

TEST_F(MessageTablesTest, IdsAreUniqueAcrossTheTablesAndEveryClassedRowNamesItsClass) {
    std::set<int> ids;
    for (const MessageTable* t : MessageTables::all()) {
        for (const auto& row : t->rows()) {
            SCOPED_TRACE(row.name);
            EXPECT_TRUE(ids.insert(row.id).second) << t->family();
            if (row.message) {
                EXPECT_TRUE(row.message->name().ends_with("::" + std::string(row.name)));
            }
        }
    }
}

TEST_F(MessageTablesTest, EveryRowSentByTheTestServerReachesItsOwnTable) {
    std::vector<Reached> expected;
    devserver::Bytes stream;
    for (const MessageTable* t : MessageTables::all()) {
        for (const auto& row : t->rows()) {
            // The server change and the forced logout end the connection and what it queued.
            if (row.id == 0x020A || row.id == 0x024B) continue;
            expected.emplace_back(t->family(), row.id);
            const auto frame = devserver::encodeServerFrame(zeroMessage(row), row.id % 2 == 0);
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
    }
    std::vector<Reached> reached;
    MessageTable::setObserver([&](const MessageTable& t, const MessageTable::Row& row) {
        reached.emplace_back(t.family(), row.id);
    });
    testsupport::UncaughtCapture errors;

    devserver::GameServer server;
    server.onConnect([&](devserver::GameConnection& c) { c.sendRaw(stream); });
    server.start();
    connectInGame(server.port());
    auto sock = network::TcpSock::getMe();
    // Everything is queued before the pump starts, since a handler may close the connection.
    ASSERT_TRUE(waitUntil([&] { return sock->m_MsgList.size() >= expected.size(); }, false));
    // The role selection answer moves the connection: it must go nowhere.
    sock->captureConnects([](const std::string&, int) {});
    ASSERT_TRUE(driver.runUntil(
        [&] {
            MsgProc::DoMsg();
            return sock->m_MsgList.empty();
        },
        100));

    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(errors.messages().empty()) << errors.messages().front();
    sock->close();
}

TEST_F(MessageTablesTest, AnIdNoTableKnowsIsDroppedOrNotedAsBefore) {
    // Ids of built families without a row: dropped, nothing noted; families without a handler
    // note what they get.
    network::UnhandledMessages::clear();
    std::vector<Reached> reached;
    MessageTable::setObserver([&](const MessageTable& t, const MessageTable::Row& row) {
        reached.emplace_back(t.family(), row.id);
    });
    for (int id : {0x0A7F, 0x287F, 0x097F, 0x1F7F, 0x017F, 0x037F, 0x047F, 0x207F, 0x2A7F, 0x2B7F,
                   0x087F, 0x2C7F}) {
        receive(std::make_shared<rt::ByteArray>(devserver::makeMessage(static_cast<uint16_t>(id))));
    }
    EXPECT_TRUE(reached.empty());
    std::vector<int> noted;
    for (const auto& e : network::UnhandledMessages::entries()) noted.push_back(e.ncmd);
    EXPECT_EQ(noted, (std::vector<int>{0x2C7F}));
}

}  // namespace
