// The handlers of the player's options and possessions over the test server: the settings store's
// handshake, a refused discard turned into a confirmed destruction, the mall list, ranking
// pages and their cache, and the answer to an item use.
// The server's answers are scripted from bytes written here; what the client sent is checked
// at its offsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "MsgDefines/AvatarMsgs/AvatarUseItemEncoder.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "SessionFixture.h"
#include "component/SessionScope.h"
#include "devserver/Answers.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "support/LogCapture.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/stCretForsakeItemEnDeCoder.h"
#include "ui/bagsystem/MsgProc_Item.h"
#include "ui/control.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using devserver::Bytes;
using ui::setting::MsgDef::stUserSettingsEndecoder;

void le(Bytes& b, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t readLE(const Bytes& m, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint32_t{m.at(at + static_cast<size_t>(i))} << (8 * i);
    return v;
}

const Bytes kItemId = {9, 8, 7, 6, 5, 4, 3, 2};

// The options message: boNewHuman, nSize 53, then the 53 option bytes.
Bytes settings(bool newHuman, const std::vector<uint8_t>& options) {
    Bytes body;
    body.push_back(newHuman ? 1 : 0);
    le(body, 53, 4);
    body.insert(body.end(), options.begin(), options.end());
    body.resize(58, 0);
    return devserver::makeMessage(0x02AA, body);
}

class Commerce : public sessiontest::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        installTexts(
            "@node type=errorCode id=1 str=物品不可使用\r\n"
            "@node type=bengdingstr id=2 str=该物品无法丢弃,是否摧毁?\r\n"
            "@node type=system id=8 str=确定\r\n"
            "@node type=system id=9 str=取消\r\n"
            "@node type=system id=34 str=无法丢弃\r\n");
        network::TcpSock::getMe()->captureSends({});
        stUserSettingsEndecoder::boReceived = false;
        Game::mainPlayer()->set_szTmpID("100");
        Game::mainPlayer()->set_m_szName("勇者");
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        server.stop();
        Session::TearDown();
    }

    // Starts the server, connects in the game and waits for the connection on both ends: the
    // client can see its connect complete before the server's thread has taken the connection.
    void connect() {
        server.start();
        connectInGame(server.port());
        ASSERT_TRUE(waitUntil([] { return network::TcpSock::getMe()->connected(); }));
        ASSERT_TRUE(waitUntil([&] { return !server.connections().empty(); }));
    }
    // The messages of the id the server received so far.
    std::vector<Bytes> receivedOf(uint16_t id) const {
        std::vector<Bytes> out;
        for (const auto& m : server.received()) {
            if (m.id == id) out.push_back(m.message);
        }
        return out;
    }
    // Pumps for a while, so that anything still under way arrives.
    void settle() {
        for (int i = 0; i < 30; ++i) waitUntil([] { return false; }, true, 1);
    }

    devserver::GameServer server;
};

TEST_F(Commerce, NoOptionsLeaveBeforeTheServersArriveAndTheStoreLeavesAfterwards) {
    connect();
    testsupport::LogCapture log;
    auto store = stUserSettingsEndecoder::settinginfo();
    store->setBoBGMusic(true);
    store->send();
    settle();
    EXPECT_TRUE(receivedOf(0x02AA).empty());
    EXPECT_NE(std::find(log.traces().begin(), log.traces().end(), "收到包之前,不保存当前状态"),
              log.traces().end());

    std::vector<uint8_t> options(53, 0);
    options[65 - 13] = 1;  // boNoTrade
    options[14 - 13] = 1;  // boEfMusic
    server.connections().at(0).sendMessage(settings(false, options));
    ASSERT_TRUE(waitUntil([] { return stUserSettingsEndecoder::boReceived; }));
    EXPECT_TRUE(store->boNoTrade());
    EXPECT_FALSE(store->boBGMusic());  // the server's values replace the client's
    store->send();
    ASSERT_TRUE(waitUntil([&] { return receivedOf(0x02AA).size() == 1; }, false));
    const Bytes sent = receivedOf(0x02AA)[0];
    ASSERT_EQ(sent.size(), 66u);
    EXPECT_EQ(readLE(sent, 0, 4), 60u);
    EXPECT_EQ(sent[8], 0);
    EXPECT_EQ(readLE(sent, 9, 4), 53u);
    EXPECT_EQ(Bytes(sent.begin() + 13, sent.end()), Bytes(options.begin(), options.end()));
}

TEST_F(Commerce, ANewCharacterAfterAnotherRoleIsAnsweredWithNoneOfItsOptions) {
    connect();
    // The last role refused trades.
    std::vector<uint8_t> refusing(53, 0);
    refusing[65 - 13] = 1;
    server.connections().at(0).sendMessage(settings(false, refusing));
    ASSERT_TRUE(waitUntil([] { return stUserSettingsEndecoder::settinginfo()->GetValue("boNoTrade").toBoolean(); }));
    settle();
    component::SessionScope::end(component::Lifetime::Session);
    const std::size_t before = receivedOf(0x02AA).size();
    server.connections().at(0).sendMessage(settings(true, std::vector<uint8_t>(53, 0)));
    ASSERT_TRUE(waitUntil([&] { return receivedOf(0x02AA).size() > before; }));
    EXPECT_EQ(receivedOf(0x02AA).back()[65], 0);  // boNoTrade
}

TEST_F(Commerce, ANewCharacterIsAnsweredOnceWithTheDefaults) {
    connect();
    server.connections().at(0).sendMessage(settings(true, std::vector<uint8_t>(53, 0)));
    ASSERT_TRUE(waitUntil([&] { return !receivedOf(0x02AA).empty(); }));
    settle();
    ASSERT_EQ(receivedOf(0x02AA).size(), 1u);
    const Bytes m = receivedOf(0x02AA)[0];
    EXPECT_EQ(m[8], 0);                // boNewHuman
    EXPECT_EQ(m[13], 1);               // boBGMusic
    EXPECT_EQ(m[15], 1);               // boKeepReturnHp
    EXPECT_EQ(m[16], 5);               // HpReturnValue
    EXPECT_EQ(readLE(m, 17, 4), 41u);  // nHpReturnID
    EXPECT_EQ(m[22], 50);              // nHpValue
    EXPECT_EQ(readLE(m, 23, 4), 3u);   // HPDrugid
    EXPECT_EQ(readLE(m, 40, 4), 1u);   // nPickItemLvl
    EXPECT_EQ(readLE(m, 44, 4), 1u);   // boPickItemRed, four bytes
    EXPECT_EQ(m[56], 0);               // boBlockTeaminvited
    EXPECT_EQ(m[65], 0);               // boNoTrade keeps its value
    // The team type follows the refusal of team invitations: none, so 2.
    const auto types = receivedOf(0x2820);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].at(8), 2);
    EXPECT_EQ(Game::mainPlayer()->m_nGroupType, 2);
}

TEST_F(Commerce, ARefusedDiscardIsDestroyedOnlyAfterTheConfirmation) {
    Bytes answer;
    answer.push_back(33);
    answer.insert(answer.end(), kItemId.begin(), kItemId.end());
    le(answer, 0, 4);
    devserver::answerWith(server, 0x033D, {devserver::makeMessage(0x033D, answer)});
    connect();
    for (int button : {2, 1}) {
        SCOPED_TRACE(button);
        auto discard = std::make_shared<ui::bagsystem::MsgDef::stCretForsakeItemEnDeCoder>();
        auto id = std::make_shared<rt::ByteArray>(kItemId);
        discard->SetValue("i64Id", id);
        discard->send();
        discard->Clear();
        ASSERT_TRUE(waitUntil([] { return ui::alertdialogmanager::current().has_value(); }));
        EXPECT_EQ(ui::alertdialogmanager::current()->title, "该物品无法丢弃,是否摧毁?");
        EXPECT_EQ(ui::alertdialogmanager::current()->oneBtnName, "确定");
        ui::alertdialogmanager::pressButton(button);
        settle();
    }
    const auto destroyed = receivedOf(0x030D);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(readLE(destroyed[0], 8, 4), 0u);
    EXPECT_EQ(Bytes(destroyed[0].begin() + 12, destroyed[0].begin() + 20), kItemId);
    // The kept id went with its one destruction.
    ui::bagsystem::MsgProc_Item::ondestroyItem();
    settle();
    EXPECT_EQ(receivedOf(0x030D).size(), 1u);
}

TEST_F(Commerce, AnEmptyMallListEmptiesTheMall) {
    ui::mall::MallAllDatas::data = rt::Value::newArray({rt::Value::newObject()});
    Bytes empty;
    le(empty, 0, 4);
    devserver::answerWith(server, 0x043F, {devserver::makeMessage(0x043C, empty)});
    connect();
    ui::mall::MallAllDatas::onGetAllMall();
    ASSERT_TRUE(waitUntil([] { return ui::mall::MallAllDatas::data["length"].toInt() == 0; }));
    EXPECT_EQ(receivedOf(0x043F).size(), 1u);
}

// A ranking answer of kind 3: entries the ranking holds, the page returned, and records named by
// their rank.
Bytes rankPage(int holds, int page, const std::vector<int>& ranks) {
    Bytes body;
    body.push_back(0);
    le(body, 3, 4);
    body.push_back(static_cast<uint8_t>(holds));
    body.push_back(static_cast<uint8_t>(page));
    body.resize(55, 0);
    le(body, ranks.size(), 4);
    for (int r : ranks) {
        Bytes rec(245, 0);
        rec[0] = static_cast<uint8_t>('a' + r);
        for (int i = 0; i < 4; ++i) rec[169 + static_cast<size_t>(i)] = static_cast<uint8_t>(r >> (8 * i));
        body.insert(body.end(), rec.begin(), rec.end());
    }
    return devserver::makeMessage(0x2016, body);
}

TEST_F(Commerce, RankingPagesFillTheCacheAndACachedPageSendsNothing) {
    connect();
    auto dialog = ui::rank::rankCenterDialog::getme();
    // Opening asks the first page of the first ranking.
    ASSERT_TRUE(waitUntil([&] { return receivedOf(0x2016).size() == 1; }));
    server.connections().at(0).sendMessage(rankPage(0, 1, {}));
    ASSERT_TRUE(waitUntil([&] { return !dialog->isWaiting; }));
    struct Case {
        int holds;
        int pages;
    };
    // The count is one byte, unsigned: 128 and more still fill the four pages shown.
    const Case cases[] = {{45, 4}, {9, 2}, {0, 0}, {128, 4}, {255, 4}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.holds);
        dialog->sendMsg(3, 1);
        EXPECT_TRUE(dialog->isWaiting);
        // No entries: the page is still shown and the wait ends.
        server.connections().at(0).sendMessage(rankPage(c.holds, 1, {}));
        ASSERT_TRUE(waitUntil([&] { return !dialog->isWaiting; }));
        EXPECT_EQ(dialog->m_maxPage[3], c.pages);
    }
    ASSERT_EQ(receivedOf(0x2016).size(), std::size(cases) + 1);
    EXPECT_EQ(readLE(receivedOf(0x2016)[1], 9, 4), 3u);  // btType, four bytes
    EXPECT_EQ(receivedOf(0x2016)[1].at(13), 1);         // nPage wanted

    std::vector<int> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    server.connections().at(0).sendMessage(rankPage(45, 1, eight));
    ASSERT_TRUE(waitUntil([&] { return dialog->lst_Arrays[3].size() == 8; }));
    const auto first = dialog->lst_Arrays[3][0];
    dialog->sendMsg(3, 1);  // cached
    settle();
    EXPECT_EQ(receivedOf(0x2016).size(), std::size(cases) + 1);
    EXPECT_FALSE(dialog->isWaiting);
    EXPECT_EQ(dialog->m_curPage, 1);
    EXPECT_EQ(dialog->m_curShowType, 3);

    eight[0] = 9;
    server.connections().at(0).sendMessage(rankPage(45, 1, eight));
    ASSERT_TRUE(waitUntil([&] { return first->GetValue("nNowRankNum").toInt() == 9; }));
    EXPECT_EQ(dialog->lst_Arrays[3][0], first);  // overwritten in place
    // A page beyond the cache's four is dropped, never written.
    server.connections().at(0).sendMessage(rankPage(45, 5, {1}));
    settle();
    EXPECT_EQ(dialog->lst_Arrays[3].size(), 8u);
}

TEST_F(Commerce, AUseAnsweredWithCodeOneRemovesTheItemAndShowsTheText) {
    auto item = std::make_shared<StructDefines::stItem>();
    item->setI64ItemID(std::make_shared<rt::ByteArray>(kItemId));
    item->ItemBase = std::make_shared<StructDefines::stItemBase>();  // the store keeps known items only
    ui::bag::m_cAllItemMap->setItem(item);
    Bytes answer;
    answer.push_back(1);
    answer.insert(answer.end(), kItemId.begin(), kItemId.end());
    devserver::answerWith(server, MsgDefines::AvatarMsgs::AvatarUseItemEncoder::value,
                          {devserver::makeMessage(0x0315, answer)});
    connect();
    auto use = std::make_shared<MsgDefines::AvatarMsgs::AvatarUseItemEncoder>();
    use->SetValue("i64id", std::make_shared<rt::ByteArray>(kItemId));
    use->send();
    use->Clear();
    ASSERT_TRUE(waitUntil([&] { return ui::bag::m_cAllItemMap->items().empty(); }));
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"物品不可使用"});
    EXPECT_EQ(ui::control::getme()->m_nQuickItemFreshes, 0);
}

}  // namespace

namespace {

using sessiontest::Session;

TEST_F(Session, ARoleEnteredFromRoleSelectionWaitsForItsOptionsAnew) {
    rt::Event connect(rt::Event::CONNECT);
    for (const auto& [proc, stays] : {std::pair{Kelb_Main::PROG_GAME, true},
                                      std::pair{Kelb_Main::PROG_SELCHAR, false}}) {
        stUserSettingsEndecoder::boReceived = true;
        Kelb_Main::g_gameProc = proc;
        MsgProc::OnConnect(connect);
        EXPECT_EQ(stUserSettingsEndecoder::boReceived, stays) << proc;
    }
    const size_t before = sent.size();
    stUserSettingsEndecoder::settinginfo()->send();
    EXPECT_EQ(sent.size(), before);
}

}  // namespace
