// The mailbox and the rankings against the test server's sample mailbox and rankings over real
// TCP, opened and tapped on the main screen as the player does: the list and its unread mark, an
// opened mail and its attachments, take and take all, a scripted refusal, delete and clear-up
// answered by a new list, a new-mail announcement; the rankings' pages from the server and from
// the cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>

#include "SessionFixture.h"
#include "assetkit/AssetKit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "devserver/GameServer.h"
#include "devserver/SocialService.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/game/ShownNotices.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/mail/mailDialog.h"
#include "ui/mail/mailpanel.h"
#include "ui/rank/RankCenterLstCell.h"
#include "ui/rank/rankCenterDialog.h"

namespace {

using ui::mail::mailDialog;
using ui::mail::mailpanel;

class MailAndRankings : public sessiontest::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        showMainScreen({"mail", "rankCenterDialog"}, {"ui_mail", "ui_rank"});
        installTexts("@node type=mailsystem id=2 str=背包已满\r\n");
        // The attachments' item bases.
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run({"table", dir.write("kit/mydb_item_base_tbl.csv", "id,name\n5,长剑\n12,金创药\n"),
                                           dir.file("kit/mydb_item_base_tbl")},
                                          o, e),
                  0)
            << e.str();
        auto table = std::make_shared<rt::ByteArray>(rt::readFileBytes(dir.file("kit/mydb_item_base_tbl"), 1 << 20));
        starling::utils::AssetManager::getme()->addByteArray("mydb_item_base_tbl",
                                                              starling::utils::BdfManager::decodeBDF(table));
        mydb_gamecfg::Init_mydb_cfg();
        network::TcpSock::getMe()->captureSends({});
        server.start();
        connectInGame(server.port());
        ASSERT_TRUE(waitUntil([] { return network::TcpSock::getMe()->connected(); }));
        ASSERT_TRUE(waitUntil([&] { return !server.connections().empty(); }));
        // The functions the server opened for the player: the rankings among them.
        ASSERT_TRUE(openFunctions(server.connections().at(0), {"12"}));
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        server.stop();
        Session::TearDown();
    }
    std::shared_ptr<mailpanel> row(int i) {
        return std::dynamic_pointer_cast<mailpanel>(mailDialog::getme()->m_clistbox->getcom(i));
    }
    // Whether the list holds that many rows, all laid out on the stage.
    static bool listed(int n) {
        const auto& list = mailDialog::getme()->m_clistbox;
        if (list->comCount() != n) return false;
        for (const auto& r : list->getAllChild())
            if (!r->stage()) return false;
        return true;
    }
    // The mail requests the server received, by id.
    size_t requestsOf(uint16_t id) const {
        size_t n = 0;
        for (const auto& m : social.requests()) n += devserver::messageId(m) == id;
        return n;
    }

    devserver::GameServer server;
    devserver::SocialService social{server};
};

TEST_F(MailAndRankings, TheMailboxEndToEnd) {
    // The social menu's mail button: the dialog shown and the list asked for.
    const auto d = opened<mailDialog>({16, 245});
    ASSERT_TRUE(d);
    ASSERT_TRUE(waitUntil([&] { return listed(3); }));
    EXPECT_EQ(d->unread_count, 2);
    // 14 Nov 2023 22:13 UTC on the session's clock, whose zone is UTC+8.
    EXPECT_EQ(row(1)->m_cTimelabel->text(), "2023.11.15");

    // The mouse passing over the rows to the player's mail opens nothing; a tap opens its mail
    // once.
    for (int i : {0, 2, 1}) {
        const auto p = row(i)->localToGlobal({row(i)->width() / 2, row(i)->height() / 2});
        stage->mouseMove(p.x, p.y);
        stage->frame();
    }
    // The player's mail: its text as typed (escaped), no attachments.
    ASSERT_TRUE(tap(row(1)));
    ASSERT_TRUE(waitUntil([&] { return d->m_nOpenID == 502; }));
    EXPECT_EQ(requestsOf(0x0803), 1u);
    EXPECT_EQ(d->m_cDisLabel->text(), "一起组队吗 &amp; 打首领？");
    EXPECT_EQ(d->unread_count, 1);

    // The system mail: two cells of three attachments; the first take is refused.
    social.refuseTake(501, 2);
    ASSERT_TRUE(tap(row(0)));
    ASSERT_TRUE(waitUntil([&] { return d->m_nOpenID == 501; }));
    int cells = 0;
    for (int i = 0; i < d->getPanel(49)->numChildren(); ++i) cells += std::dynamic_pointer_cast<ui::item::itembox>(d->getPanel(49)->getChildAt(i)) != nullptr;
    EXPECT_EQ(cells, 2);
    EXPECT_EQ(d->getPanel(49)->width(), 286);
    EXPECT_TRUE(d->getButton(12)->visible());
    ASSERT_TRUE(tap(d->getButton(12)));
    ASSERT_TRUE(waitUntil([] { return !testsupport::shownNotices().empty(); }));
    EXPECT_EQ(testsupport::lastShownNotice(), "背包已满");
    EXPECT_TRUE(row(0)->m_bIsAccessory);
    ASSERT_TRUE(tap(d->getButton(10)));  // take all: the one mail with attachments
    ASSERT_TRUE(waitUntil([&] { return !row(0)->m_bIsAccessory; }));
    EXPECT_FALSE(d->getPanel(49)->visible());
    EXPECT_EQ(requestsOf(0x0807), 2u);

    // Delete the read mail without attachments: a new list without it.
    ASSERT_TRUE(tap(row(2)));
    ASSERT_TRUE(waitUntil([&] { return d->m_nOpenID == 503; }));
    ASSERT_TRUE(tap(d->getButton(47)));
    ASSERT_TRUE(waitUntil([&] { return listed(2); }));
    EXPECT_EQ(social.mailbox().size(), 2u);
    // Clear up: every read mail goes, and the empty box answers code 15.
    ASSERT_TRUE(tap(d->getButton(11)));
    ASSERT_TRUE(waitUntil([&] { return d->m_clistbox->comCount() == 0; }));
    EXPECT_EQ(d->unread_count, 0);

    devserver::SocialService::announce(server.connections().at(0), 1);
    ASSERT_TRUE(waitUntil([] { return ui::control::getme()->m_boMailMarkShown; }));
    ASSERT_TRUE(tap(d->getCloseBtn()));
    EXPECT_FALSE(ui::control::getme()->m_boMailMarkShown);
}

TEST_F(MailAndRankings, TheRankingsEndToEnd) {
    // The main screen's rank button.
    const auto d = opened<ui::rank::rankCenterDialog>({113});
    ASSERT_TRUE(d);
    ASSERT_TRUE(waitUntil([&] { return !d->isWaiting && d->m_cells[7]->visible(); }));
    EXPECT_EQ(d->m_cells[0]->nameLab->text(), "p0");
    EXPECT_EQ(d->m_cells[0]->guildLab->text(), "");  // text 182 is not installed here
    const auto next = d->getButton(60);
    const auto prev = d->getButton(59);
    ASSERT_TRUE(tap(next));
    ASSERT_TRUE(waitUntil([&] { return d->m_curPage == 2 && !d->isWaiting; }));
    EXPECT_EQ(d->m_cells[0]->m_iRank, 8);
    ASSERT_TRUE(tap(next));
    ASSERT_TRUE(waitUntil([&] { return d->m_curPage == 3 && !d->isWaiting; }));
    ASSERT_TRUE(tap(next));
    ASSERT_TRUE(waitUntil([&] { return d->m_curPage == 4 && !d->isWaiting; }));
    EXPECT_EQ(d->m_cells[5]->m_iRank, 29);
    EXPECT_FALSE(d->m_cells[6]->visible());
    const size_t asked = requestsOf(0x2016);
    ASSERT_TRUE(tap(prev));
    ASSERT_TRUE(tap(prev));
    EXPECT_EQ(d->m_curPage, 2);
    EXPECT_EQ(requestsOf(0x2016), asked);
    // Kind 8 holds none: no rows.
    ASSERT_TRUE(tap(d->getButton(28)));
    ASSERT_TRUE(waitUntil([&] { return d->m_curShowType == 8 && !d->isWaiting; }));
    for (const auto& c : d->m_cells) EXPECT_FALSE(c->visible());
}

}  // namespace
