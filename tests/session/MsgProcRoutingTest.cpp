// Every received message goes through one door: the family byte picks the handler, the login
// family and the heartbeat are recognised by their full id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MsgProc.h"
#include "devserver/Frames.h"
#include "network/MessageTable.h"
#include "network/UnhandledMessages.h"
#include "rt/ByteArray.h"
#include "support/TempDir.h"
#include "ui/rank/rankCenterDialog.h"

namespace {

std::shared_ptr<rt::ByteArray> message(int id, std::vector<uint8_t> body = {}) {
    auto m = std::make_shared<rt::ByteArray>(devserver::makeMessage(static_cast<uint16_t>(id), body));
    m->setPosition(0);
    return m;
}

std::vector<std::string> handlersOf(int id) {
    network::UnhandledMessages::clear();
    MsgProc::ProcessMsg(id, message(id));
    std::vector<std::string> out;
    for (const auto& e : network::UnhandledMessages::entries()) {
        EXPECT_EQ(e.ncmd, id);
        out.push_back(e.handler);
    }
    return out;
}

TEST(MsgProcRouting, TheFamilyByteChoosesTheHandler) {
    struct Case {
        int id;
        std::vector<std::string> handlers;
    };
    const Case cases[] = {
        {0x0291, {"MsgProc_Cret"}},  // read and noted: the family has no branch for it
        {0x2C01, {"MsgProc_battleTeam"}},
        // Families with a table: ids without a row or without a reaction are dropped.
        {0x2B01, {}},
        {0x037F, {}},
        {0x047F, {}},
        {0x207F, {}},
        {0x2A7F, {}},
        {0x087F, {}},
        // Families without a route, the stall family, unknown families: consumed.
        {0x2101, {}},
        {0x1001, {}},
        {0x1101, {}},
        {0x2901, {}},
        {0x7701, {}},
        // Login-family ids the client only sends, and id 0 of a short message: dropped.
        {0x0103, {}},
        {0x0000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(handlersOf(c.id), c.handlers);
        EXPECT_EQ(MsgProc::ProcessMsg(c.id, message(c.id)), 0);
    }
}

TEST(MsgProcRouting, TheTradeAndMallFamilyGoesToTheTradeTableAndThenToTheMall) {
    std::vector<std::string> looked;
    network::MessageTable::setObserver(
        [&](const network::MessageTable& t, const network::MessageTable::Row&) {
            looked.push_back(t.family());
        });
    MsgProc::ProcessMsg(0x0402, message(0x0402));  // a trade row, without a reaction
    MsgProc::ProcessMsg(0x043F, message(0x043F));  // a mall row, without a reaction
    network::MessageTable::setObserver({});
    EXPECT_EQ(looked, (std::vector<std::string>{"tradeMsg", "MsgProc_Mall"}));
}

TEST(MsgProcRouting, TheRankingsDialogIsMadeOnFirstUseWhereItsLayoutIs) {
    // Without the client's screens the family is dropped.
    MsgProc::ProcessMsg(0x2003, message(0x2003));
    EXPECT_EQ(ui::rank::rankCenterDialog::instance(), nullptr);
    testsupport::TempDir dir;
    dir.installRoots();
    MsgProc::ProcessMsg(0x2003, message(0x2003));
    EXPECT_NE(ui::rank::rankCenterDialog::instance(), nullptr);
}

}  // namespace
