// Creature-family messages whose count or length claims one byte more than the frame holds, sent
// by the test server as its answer to the stage-ready report: each is dropped and reported by the
// pump, reaches no handler and changes nothing; the whole frames of the next answer are handled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgProc.h"
#include "SessionFixture.h"
#include "devserver/Answers.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "mydb_gamecfg.h"
#include "rt/Charset.h"
#include "starling/utils/AssetManager.h"
#include "network/MessageTables.h"
#include "network/TcpSock.h"
#include "network/UnhandledMessages.h"
#include "support/GoldenFrames.h"
#include "support/UncaughtCapture.h"
#include "ui/bag.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/rank/rankCenterDialog.h"

namespace {

using sessiontest::Session;

// The golden frames of the families whose read goes on past the fixed part into a tail that ends
// the frame.
std::vector<rt::Value> tailedCases(std::initializer_list<const char*> families) {
    std::vector<rt::Value> out;
    for (const char* family : families) {
        for (const rt::Value& c : testsupport::goldenCases(family)) {
            const size_t length = c["frame"].toString().size() / 2;
            if (c["decode"].toBoolean() && c["end"].toInt() > c["size"].toInt() &&
                static_cast<size_t>(c["end"].toInt()) == length) {
                out.push_back(c);
            }
        }
    }
    return out;
}

// Each case's frame one byte short of its count (its head sized to match), and the frame whole.
void cutAndWhole(const std::vector<rt::Value>& cases, std::vector<devserver::Bytes>& cut,
                 std::vector<devserver::Bytes>& full, std::vector<int>& ids) {
    for (const rt::Value& c : cases) {
        const std::vector<uint8_t> m = testsupport::fromHex(c["frame"].toString());
        const auto id = static_cast<uint16_t>(m[6] << 8 | m[7]);
        cut.push_back(devserver::makeMessage(id, devserver::Bytes(m.begin() + 8, m.end() - 1)));
        full.push_back(m);
        ids.push_back(id);
    }
}

TEST_F(Session, WorldMessagesCutOneByteShortAreDroppedAndTheNextFramesHandled) {
    const std::vector<rt::Value> cases = tailedCases({"appearance", "state", "skill"});
    // Masked values, items, chat, tip and error texts, skills.
    ASSERT_GE(cases.size(), 8u);
    std::vector<devserver::Bytes> cut, full;
    std::vector<int> whole;
    cutAndWhole(cases, cut, full, whole);

    devserver::GameServer server;
    devserver::answerWith(server, MsgDefines::AvaterStageReadyEncoder::value, cut);
    server.start();
    testsupport::UncaughtCapture errors;
    network::UnhandledMessages::clear();
    MsgDefines::AvatarMsgs::stClientErrorMsg::szError.clear();
    network::TcpSock::getMe()->captureSends({});
    connectInGame(server.port());
    ASSERT_TRUE(waitUntil([] { return network::TcpSock::getMe()->connected(); }));
    MsgDefines::AvaterStageReadyEncoder().send();

    // The cut frames first: each reported, none noted, the error text untouched.
    ASSERT_TRUE(waitUntil([&] {
        return errors.reports().size() >= cases.size() ||
               !network::UnhandledMessages::entries().empty();
    }));
    EXPECT_EQ(errors.reports().size(), cases.size());
    for (const std::string& m : errors.messages()) EXPECT_NE(m.find("2006"), std::string::npos) << m;
    for (const auto& e : network::UnhandledMessages::entries()) ADD_FAILURE() << "noted " << e.ncmd;
    EXPECT_EQ(MsgDefines::AvatarMsgs::stClientErrorMsg::szError, "");

    // Then the whole frames: every one handled; those without a reaction yet are noted.
    std::vector<int> unhandled;
    for (int id : whole) {
        const network::MessageTable::Row* row = network::MessageTables::cret().find(id);
        if (!row || !row->handler) unhandled.push_back(id);
    }
    ASSERT_FALSE(unhandled.empty());
    devserver::answerWith(server, MsgDefines::AvaterStageReadyEncoder::value, full);
    MsgDefines::AvaterStageReadyEncoder().send();
    ASSERT_TRUE(waitUntil([&] { return network::UnhandledMessages::entries().size() >= unhandled.size(); }));
    std::vector<int> noted;
    for (const auto& e : network::UnhandledMessages::entries()) noted.push_back(e.ncmd);
    EXPECT_EQ(noted, unhandled);
    EXPECT_EQ(errors.reports().size(), cases.size());
    EXPECT_EQ(MsgDefines::AvatarMsgs::stClientErrorMsg::szError, "错误");
    network::TcpSock::getMe()->close();
}

}  // namespace

namespace {

// The state the counted lists of the item, trade, mall and ranking families change.
struct CommerceState {
    size_t bagItems = 0;
    size_t worn = 0;
    int mallEntries = 0;
    size_t ranked = 0;
    bool otherEquipment = false;
};

CommerceState commerceState() {
    CommerceState s;
    s.bagItems = ui::bag::m_cAllItemMap->items().size();
    s.mallEntries = ui::mall::MallAllDatas::data["length"].toInt();
    if (auto r = ui::rank::rankCenterDialog::instance()) {
        for (const auto& [kind, entries] : r->lst_Arrays) s.ranked += entries.size();
    }
    if (auto o = ui::otherEqinfoDialog::instance()) s.otherEquipment = o->m_info != nullptr;
    return s;
}

TEST_F(Session, ListsCutOneByteShortChangeNothingAndTheWholeOnesAreApplied) {
    const std::vector<rt::Value> cases = tailedCases({"item", "trade", "mall", "ranking"});
    // Bag and worn-equipment lists, a trade's received items, the mall list, a ranking page. The
    // item stores keep items the item table knows: the lists' base ids 90000 and 90001.
    starling::utils::AssetManager::getme()->addByteArray(
        "mydb_item_base_tbl",
        std::make_shared<rt::ByteArray>(rt::encodeText("id,name,type\r\n90000,刀,2\r\n90001,甲,2\r\n", "gb2312")));
    mydb_gamecfg::Init_mydb_cfg();
    ASSERT_GE(cases.size(), 5u);
    std::vector<devserver::Bytes> cut, full;
    std::vector<int> ids;
    cutAndWhole(cases, cut, full, ids);

    devserver::GameServer server;
    devserver::answerWith(server, MsgDefines::AvaterStageReadyEncoder::value, cut);
    server.start();
    testsupport::UncaughtCapture errors;
    ui::mall::MallAllDatas::data = rt::Value::newArray({rt::Value::newObject()});
    network::TcpSock::getMe()->captureSends({});
    connectInGame(server.port());
    ASSERT_TRUE(waitUntil([] { return network::TcpSock::getMe()->connected(); }));
    MsgDefines::AvaterStageReadyEncoder().send();

    ASSERT_TRUE(waitUntil([&] { return errors.reports().size() >= cases.size(); }));
    for (const std::string& m : errors.messages()) EXPECT_NE(m.find("2006"), std::string::npos) << m;
    const CommerceState before = commerceState();
    EXPECT_EQ(before.bagItems, 0u);
    EXPECT_EQ(before.mallEntries, 1);
    EXPECT_EQ(before.ranked, 0u);
    EXPECT_FALSE(before.otherEquipment);

    devserver::answerWith(server, MsgDefines::AvaterStageReadyEncoder::value, full);
    MsgDefines::AvaterStageReadyEncoder().send();
    ASSERT_TRUE(waitUntil([] { return commerceState().ranked > 0; }));
    const CommerceState after = commerceState();
    EXPECT_EQ(after.bagItems, 2u);
    EXPECT_EQ(after.mallEntries, 2);
    EXPECT_EQ(after.ranked, 2u);
    EXPECT_TRUE(after.otherEquipment);
    EXPECT_EQ(errors.reports().size(), cases.size());
    network::TcpSock::getMe()->close();
}

}  // namespace
