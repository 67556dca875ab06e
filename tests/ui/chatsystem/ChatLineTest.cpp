// Chat lines from the game server through the pump: the channel as an unsigned byte, centre
// notices on the stage strip and the kick they may announce, item links in their items' colours,
// links that cannot be read left as text, the runaway guard, the banner as data, and lines whose
// text runs past their bytes dropped without harm to the next one.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "devserver/ChatSkills.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "support/LogFiles.h"
#include "support/game/ShownNotices.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"

namespace {

using devserver::ChatItem;
using devserver::ChatLine;
using ui::chatsystem::chatDialog;

// A green sword (its colour set to 0x00FF00 below) and a grade-3 gem (0x00BDFF).
const char* kItems =
    "id,name,icon,namecolor\n"
    "100,长剑,1,1\n"
    "101,宝石,2,3\n";

class ChatLines : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startGameWithItems(kItems);
        mydb_gamecfg::mydb_item_base_map_get(100)->namecolor = 0x00FF00;
        stage.frame(1000);
        chatDialog::clearStore();
        testsupport::clearShownNotices();
        Kelb_Main::isForceKick = false;
        auto out = reports;
        network::Struct::m_cSendFun = [out](network::Struct& m) {
            if (m.cmd() == 0x02F7) out->push_back(m.GetString("szErrorType"));
            return false;
        };
    }
    void TearDown() override {
        network::Struct::m_cSendFun = nullptr;
        network::TcpSock::getMe()->m_MsgList.clear();
        Kelb_Main::isForceKick = false;
        Shell::TearDown();
    }

    // Queues server messages as the socket does; the next frame pumps them.
    void arrive(const std::vector<devserver::Bytes>& messages) {
        shelltest::queueServerMessages(messages);
        stage.frame();
    }
    static devserver::Bytes line(uint8_t channel, const std::string& text, bool banner = false,
                                 std::optional<int32_t> declaredSize = {}) {
        ChatLine l;
        l.channel = channel;
        l.text = text;
        l.banner = banner;
        l.declaredSize = declaredSize;
        return devserver::makeChatLine(l);
    }
    // The text a line of the given text reaches the chat window with.
    std::string delivered(const std::string& text) {
        chatDialog::clearStore();
        arrive({line(3, text)});
        const auto& lines = chatDialog::slot(0);
        return lines.empty() ? "<nothing>" : lines.back().msg;
    }
    static std::vector<uint8_t> record(int baseId, std::vector<ChatItem::Property> properties = {},
                                       std::optional<int32_t> declaredCount = {}) {
        ChatItem item;
        item.baseId = baseId;
        item.properties = std::move(properties);
        item.declaredCount = declaredCount;
        return devserver::makeChatItemRecord(item);
    }

    std::shared_ptr<std::vector<std::string>> reports = std::make_shared<std::vector<std::string>>();
};

TEST_F(ChatLines, TheChannelIsAnUnsignedByteAndCentreNoticesAlsoGoToTheStageStrip) {
    const auto link = devserver::itemLink("长剑", record(100));
    ChatLine first;
    first.channel = 240;
    first.name = "甲";
    first.target = "乙";
    first.text = "hi";
    arrive({devserver::makeChatLine(first), line(14, "公告 " + link), line(8, "world")});
    const auto& lines = chatDialog::slot(0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].type, 240);
    EXPECT_EQ(lines[0].sender, "甲");
    EXPECT_EQ(lines[0].tager, "乙");
    EXPECT_EQ(lines[1].type, 14);
    EXPECT_EQ(lines[1].msg, "公告 <font color='#ff00'>长剑</font>");
    // The strip gets the text as received, links and all; the other channels do not reach it.
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"公告 " + link});
    EXPECT_FALSE(Kelb_Main::isForceKick);

    arrive({line(8, "强制断线")});
    EXPECT_FALSE(Kelb_Main::isForceKick) << "only a centre notice announces the kick";
    arrive({line(14, "你已被强制断线")});
    EXPECT_TRUE(Kelb_Main::isForceKick);
}

TEST_F(ChatLines, ItemLinksTakeTheirItemsColoursAndUnreadableLinksStayAsText) {
    const auto sword = devserver::itemLink("长剑", record(100));
    const auto unknown = devserver::itemLink("无名", record(999));
    const auto gem = devserver::itemLink("宝石", record(101, {{1, 2, 3}, {4, 5, 6}}));
    const std::string shortRecord = "<i>短," + devserver::base64(std::vector<uint8_t>(81, 0)) + "</i>";
    const std::string countPastBytes =
        "<i>多," + devserver::base64(record(100, {}, 1)) + "</i>";
    const std::string negativeCount =
        "<i>负," + devserver::base64(record(100, {}, -1)) + "</i>";
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"a " + sword + " b " + unknown, "a <font color='#ff00'>长剑</font> b <font color='#ffffff'>无名</font>"},
        {gem + sword, "<font color='#bdff'>宝石</font><font color='#ff00'>长剑</font>"},
        {"</i> " + sword, "</i> " + sword},
        // Unreadable links are passed over; a link behind them is still rendered.
        {"<i>无逗号</i> " + sword, "<i>无逗号</i> <font color='#ff00'>长剑</font>"},
        {"<i>坏,!!!!</i>", "<i>坏,!!!!</i>"},
        {"<i>坏,QUJ</i>", "<i>坏,QUJ</i>"},
        {"<i>坏,QQ==QUJD</i>", "<i>坏,QQ==QUJD</i>"},
        {"<i>坏,QUJD</i>", "<i>坏,QUJD</i>"},
        {shortRecord, shortRecord},
        {countPastBytes, countPastBytes},
        {negativeCount + sword, negativeCount + "<font color='#ff00'>长剑</font>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(delivered(c.text), c.shown);
    }
    EXPECT_TRUE(reports->empty()) << "no link here runs the guard";
}

TEST_F(ChatLines, ALinkOfThreePartsRunsTheGuardOnceAndTheLineIsDeliveredUnrendered) {
    const std::string text = "<i>长剑," + devserver::base64(record(100)) + ",x</i>";
    EXPECT_EQ(delivered(text), text);
    EXPECT_EQ(*reports, std::vector<std::string>{"chat while"});
    const std::string log = testsupport::logFileText(dir);
    size_t lines = 0;
    for (size_t at = log.find(",x</i>"); at != std::string::npos; at = log.find(",x</i>", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

TEST_F(ChatLines, ABannerTakesTheRenderedTextAsDataOnceAndTheLineIsStillDelivered) {
    const auto hud = ui::control::getme();
    hud->m_cTipsmarqueeArr.clear();
    const std::string text = "`control`99+1+ " + devserver::itemLink("长剑", record(100));
    arrive({line(8, text, true), line(8, "plain")});
    const std::string shown = "`control`99+1+ <font color='#ff00'>长剑</font>";
    EXPECT_EQ(std::vector<std::string>(hud->m_cTipsmarqueeArr.begin(), hud->m_cTipsmarqueeArr.end()),
              std::vector<std::string>{shown});
    ASSERT_EQ(chatDialog::slot(0).size(), 2u);
    EXPECT_EQ(chatDialog::slot(0)[0].msg, shown);
}

TEST_F(ChatLines, ALineWhoseTextRunsPastItsBytesIsDroppedAndTheNextIsHandled) {
    arrive({line(14, "强制断线", false, 400), line(8, "next")});
    ASSERT_EQ(chatDialog::slot(0).size(), 1u);
    EXPECT_EQ(chatDialog::slot(0)[0].msg, "next");
    EXPECT_TRUE(testsupport::shownNotices().empty());
    EXPECT_FALSE(Kelb_Main::isForceKick);
}

// A line's text is cut at receipt past 4 KiB (never inside a character) and ends in the mark;
// the centre strip and the chat both get the cut text.
TEST_F(ChatLines, ALongLineIsCutAtReceiptWithAMark) {
    const std::string mark(chatDialog::kCutMark);
    const std::string han = "甲";  // three bytes: 4096 falls inside the 1366th
    std::string hans;
    while (hans.size() < 3 * 1400) hans += han;
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {std::string(4096, 'a'), std::string(4096, 'a')},
        {std::string(4097, 'a'), std::string(4096, 'a') + mark},
        {std::string(1 << 20, 'b'), std::string(4096, 'b') + mark},
        {hans, hans.substr(0, 3 * 1365) + mark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(delivered(c.text), c.shown);
    }
    testsupport::clearShownNotices();
    arrive({line(14, std::string(8 << 20, 'c'))});
    EXPECT_EQ(chatDialog::slot(0).back().msg, std::string(4096, 'c') + mark);
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{std::string(4096, 'c') + mark});
}

// The store keeps its newest 100 lines, each cut at receipt: it never holds more than 100 lines
// of 4 KiB.
TEST_F(ChatLines, TheKeptLinesAreBoundedInCountAndEachLineInBytes) {
    std::vector<devserver::Bytes> big;
    for (int i = 0; i < 300; ++i) big.push_back(line(8, std::to_string(i) + std::string(5000, 'x')));
    arrive(big);
    const auto& lines = chatDialog::slot(0);
    ASSERT_EQ(lines.size(), chatDialog::kAllKept);
    for (const auto& l : lines) EXPECT_LE(l.msg.size(), chatDialog::kLineBytes + chatDialog::kCutMark.size());
    EXPECT_EQ(lines.front().msg.substr(0, 4), "200x");
    EXPECT_EQ(lines.back().msg.substr(0, 4), "299x");
}

}  // namespace
