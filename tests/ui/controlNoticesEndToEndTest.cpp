// The main screen's messages end to end on the sample town against the test server: a marquee
// notice with an item tag and a chat banner, boss notices from the kit's monster rows, chat lines
// with item links into the strip, the general count-down, and the better-equipment prompt that
// accepts itself and has the wear request sent, and the latency read-out after answers of three
// delays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Game.h"
#include "Kelb_Main.h"
#include "network/TcpSock.h"
#include "devserver/Answers.h"
#include "devserver/ChatSkills.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"
#include "devserver/SessionMessages.h"
#include "devserver/WorldService.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "StructDefines/stItemBase.h"
#include "support/Wait.h"
#include "support/HudLayout.h"
#include "support/game/ServerItemTags.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/stChatItemMsgStr.h"
#include "ui/control.h"

namespace {

using ui::control;

class NoticesEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // A worn ring on the left and a better one in the bag: the prompt comes on entry.
    virtual std::string scenario() const {
        return "carry worn id=103 base=7101 index=6\n"
               "carry bag id=201 base=7102 index=0\n";
    }
    void SetUp() override {
        OwnCharacterSession::SetUp();
        enterWorld(devserver::parseWorldScenario(scenario()), false, [&] {
            testsupport::installHudLayout(dir);
            testsupport::installKitLayout(dir, "chat");
            stage->root()->addChild(control::getme());
        });
        scripts = std::make_unique<devserver::ScriptService>(game);
        hud = control::instance();
        ASSERT_TRUE(hud);
    }
    void TearDown() override {
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    static std::string tag(const std::string& name, int baseId) { return hudtest::serverItemTag(name, baseId); }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::shared_ptr<control> hud;
};

// The better ring in the bag asks for level 41: the prompt waits for the level-up.
class LevelUpPrompt : public NoticesEndToEnd {
protected:
    std::string scenario() const override {
        return "carry worn id=103 base=7101 index=6\n"
               "carry bag id=202 base=9600 index=0\n";
    }
};

TEST_F(NoticesEndToEnd, MarqueeBannerBossAndCountDown) {
    const uint32_t colour = mydb_gamecfg::mydb_item_base_map_get(7102)->namecolor;
    scripts->push({"opendialog`control`99+1+[7区]hero got " + tag("金戒指", 7102)});
    ASSERT_TRUE(run([&] { return !hud->m_cTipsmarqueeArr.empty(); }, 300));
    const std::string shown = "hero got " + ui::chatsystem::stChatItemMsgStr::colouredName(colour, "金戒指");
    EXPECT_EQ(hud->m_cTipsmarqueeArr.front(), shown);
    EXPECT_EQ(hud->getLabel(264)->text(), shown);
    EXPECT_TRUE(hud->getPanel(242)->visible());
    // A chat banner waits behind it.
    devserver::ChatLine banner;
    devserver::ChatItem ring;
    ring.baseId = 7102;
    banner.text = "banner " + devserver::itemLink("金戒指", devserver::makeChatItemRecord(ring));
    banner.banner = true;
    worldService->send(devserver::makeChatLine(banner));
    ASSERT_TRUE(run([&] { return hud->m_cTipsmarqueeArr.size() == 2; }, 300));
    EXPECT_EQ(hud->m_cTipsmarqueeArr.back(), "banner " + ui::chatsystem::stChatItemMsgStr::colouredName(colour, "金戒指"));

    // Boss notices: one of the kit's monster rows with its walk, one unknown, one with its NPC.
    scripts->push({"opendialog`control`99+2+boar$10$2000", "opendialog`control`99+2+who$1$1",
                   "opendialog`control`99+2+lord$1109$2001"});
    ASSERT_TRUE(run([&] { return hud->m_cBosstipArr.size() == 3; }, 300));
    EXPECT_TRUE(hud->getPanel(273)->visible());
    EXPECT_EQ(hud->getButton(294)->getExtendData().toString(), "findpoint`101`50`60");
    const int shownAt = rt::getTimer();
    ASSERT_TRUE(run([&] { return hud->m_cBosstipArr.size() == 1; }, 1000));
    EXPECT_NEAR(rt::getTimer() - shownAt, 5000, 600);
    EXPECT_EQ(hud->getButton(294)->getExtendData().toString(), "findnpc`12");

    // The general count-down.
    scripts->push({"opendialog`control`58+3725"});
    ASSERT_TRUE(run([&] { return hud->getLabel(401)->text() == "01:02:05"; }, 300));
    ASSERT_TRUE(run([&] { return hud->getLabel(401)->text() == "01:02:04"; }, 300));
}

TEST_F(NoticesEndToEnd, ChatLinesWithTwoLinksReachTheStrip) {
    for (int i = 0; i < 23; ++i) {
        devserver::ChatLine line;
        line.text = "line " + std::to_string(i) + " <i>Sword,1203</i> <i>Bow,88</i>";
        worldService->send(devserver::makeChatLine(line));
    }
    ASSERT_TRUE(run([&] { return ui::chatsystem::chatDialog::slot(0).size() >= 23; }, 600));
    const auto list = hud->m_cChatListbox;
    ASSERT_EQ(list->comCount(), control::kChatRows);
    const auto row = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(list->getcom(list->comCount() - 1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->word(), "<font color='#ffcc00'></font><a href='event:username+hero'><font color='#00ccff'>hero\xEF\xBC\x9A</font></a>"
                           "<font color='#e0d4aa'>line 22 <i>Sword</i> <i>Bow</i></font>");
    EXPECT_EQ(row->itemID(), 1203);
}

TEST_F(NoticesEndToEnd, ThePromptAcceptsItselfAndTheWearRequestGoesOut) {
    ASSERT_TRUE(run([&] { return hud->getPanel(101)->visible(); }, 600));
    EXPECT_EQ(hud->getLabel(179)->text(), mydb_gamecfg::mydb_item_base_map_get(7102)->name);
    EXPECT_EQ(hud->getPanel(178)->numChildren(), 1) << "the comparison";
    const int shownAt = hud->m_strongshowtime;
    auto wearRequests = [&] {
        int n = 0;
        for (const auto& m : game.received()) n += m.id == devserver::kItemMoveId;
        return n;
    };
    ASSERT_TRUE(run([&] { return wearRequests() > 0; }, 2000));
    const int waited = rt::getTimer() - shownAt;
    EXPECT_GE(waited, 10000);
    EXPECT_LE(waited, 10000 + 61 * 2 * 20);
    EXPECT_EQ(wearRequests(), 1);
}

TEST_F(LevelUpPrompt, TheLevelUpOffersTheRingThatNowFitsAndWearsIt) {
    const auto prompt = hud->getPanel(101);
    settle(200);
    ASSERT_FALSE(prompt->visible()) << "level " << mp()->m_nLevel() << " cannot wear it yet";
    ASSERT_LT(mp()->m_nLevel(), 41);
    const auto& ring = mydb_gamecfg::mydb_item_base_map_get(9600);
    worldService->send(devserver::makeGradeUp(std::stoul(mp()->m_strTmpID()), 10, 1000, 41));
    ASSERT_TRUE(run([&] { return prompt->visible(); }, 600));
    EXPECT_EQ(mp()->m_nLevel(), 41);
    EXPECT_EQ(hud->getLabel(179)->text(), ring->name);
    EXPECT_EQ(hud->getPanel(178)->numChildren(), 1) << "the comparison";
    const int shownAt = hud->m_strongshowtime;
    std::vector<std::string> moves;
    ASSERT_TRUE(run(
        [&] {
            moves = worldService->items()->records();
            return std::any_of(moves.begin(), moves.end(), [](const std::string& r) { return r.rfind("move id=202", 0) == 0; });
        },
        2000));
    const int waited = rt::getTimer() - shownAt;
    EXPECT_GE(waited, 10000);
    EXPECT_LE(waited, 10000 + 61 * 2 * 20);
    EXPECT_EQ(std::count_if(moves.begin(), moves.end(), [](const std::string& r) { return r.rfind("move ", 0) == 0; }), 1);
}

TEST_F(NoticesEndToEnd, TheLatencyReadOutFollowsTheAnswersDelay) {
    devserver::HeldProbes probes(game);
    // The shell's socket listener takes the probe's answer off the queue as it comes.
    const auto sock = network::TcpSock::getMe();
    const auto listener = rt::fn(Kelb_Main::getme().get(), &Kelb_Main::onSocketActive);
    sock->addEventListener(network::TcpSock::SOCKET_ACTIVE, listener);
    ASSERT_TRUE(hud->getPanel(control::kPingPanel)->visible());
    struct Row {
        int delay;
        const char* icon;
    };
    for (const Row r : {Row{50, "_1"}, Row{150, "_2"}, Row{400, "_3"}}) {
        SCOPED_TRACE(r.delay);
        Game::getme()->startping();
        // No frame runs while the server holds the probe: the fake clock moves by the delay alone.
        const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
        ASSERT_TRUE(testsupport::waitWithin(testsupport::kWaitBudget, [&] { return probes.waiting() > 0; }, pause));
        ASSERT_EQ(probes.waiting(), 1u);
        stage->driver().clock().advance(r.delay);
        hud->m_nPingShown = -1;
        probes.release();
        // Turns of the loop with the clock standing until the answer is read.
        ASSERT_TRUE(testsupport::waitWithin(testsupport::kWaitBudget, [&] { return hud->m_nPingShown >= 0; }, [&] {
            pause();
            stage->driver().turn(0);
        }));
        EXPECT_EQ(hud->m_nPingShown, r.delay);
        EXPECT_EQ(hud->m_strPingIcon, r.icon);
        EXPECT_EQ(hud->getLabel(362)->text(), std::to_string(hud->m_nPingShown));
    }
    sock->removeEventListener(network::TcpSock::SOCKET_ACTIVE, listener);
}

}  // namespace
