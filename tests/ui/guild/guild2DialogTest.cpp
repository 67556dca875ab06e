// The guild list of a player without a guild and the guild invitation box on the headless stage:
// the requests of opening and paging, the rows and their marks, applying and withdrawing, the two
// creation steps and what a creation leaves behind; the box's text and its answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "CreatureManager.h"
#include "MsgProc.h"
#include "creatures/Player.h"
#include "devserver/GuildService.h"
#include "starling/core/Starling.h"
#include "starling/text/HtmlText.h"
#include "ui/control.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildalertDialog.h"
#include "ui/guild/guildinfocell.h"

namespace {

using guildtest::GuildWindow;
using ui::guild::guild2Dialog;
using ui::guild::guildDialog;
using ui::guild::guildalertDialog;
using ui::guild::guildinfo2cell;
using Names = std::vector<std::string>;
using List = guild2Dialog::GuildList;

class GuildList : public GuildWindow {
protected:
    void SetUp() override {
        GuildWindow::SetUp();
        // The name font the role-name check reads.
        loadKit({}, {"adobeblack"});
        hero->m_nGuildID = 0;
        hero->set_m_szName("勇者");
        // In sight under its id, so that its feature updates reach it.
        CreatureManager::Remove(hero->szTmpID());
        hero->set_szTmpID(creatures::BaseCreature::tmpIdText(kHero));
        CreatureManager::Add(hero);
        guild2Dialog::s_isCreate = false;
    }
    static constexpr uint32_t kHero = 1000;
    // The server's feature update of the hero's guild.
    static void guildFeature(uint32_t guild) {
        auto b = std::make_shared<rt::ByteArray>(devserver::makeGuildFeature(kHero, guild, 3));
        MsgProc::ProcessMsg(network::Struct::ReadPackCmd(b), b);
    }
    void TearDown() override {
        if (auto d = guildalertDialog::instance()) d->Close();
        if (auto d = guild2Dialog::instance()) d->Close();
        guild2Dialog::s_isCreate = false;
        GuildWindow::TearDown();
    }

    static List guilds(const Names& names) {
        List out;
        for (const auto& n : names) {
            auto g = std::make_shared<ui::guild::StructDef::stSingleGuildinfo>();
            g->SetValue("szName", n);
            g->SetValue("dwLevel", 2);
            g->SetValue("szAllMasters", "[3区]帮主甲,帮主乙");
            g->SetValue("dwCurGuildPlayerCount", 9);
            out.push_back(g);
        }
        return out;
    }
    // A text field of the message at `offset` (after the 8 bytes of the head).
    static std::string textAt(const devserver::Bytes& m, size_t offset, size_t width = 48) {
        if (m.size() < offset + width) return "<short>";
        size_t n = 0;
        while (n < width && m[offset + n] != 0) ++n;
        return devserver::utf8FromGbk(devserver::ByteView(m).subspan(offset, n));
    }
    // The sent messages as "0xIIII" and what they asked.
    Names requests() const {
        Names out;
        for (const auto& m : sent) {
            const int id = devserver::messageId(m);
            char head[8];
            std::snprintf(head, sizeof head, "0x%04X", static_cast<unsigned>(id));
            std::string line = head;
            if (id == 0x2A04) line += " type " + std::to_string(m[8]) + " page " + std::to_string(devserver::readLE32(m, 9));
            if (id == 0x2A06) line += " " + textAt(m, 63) + " by " + textAt(m, 8);
            if (id == 0x2A11) line += " " + textAt(m, 56) + " by " + textAt(m, 8);
            if (id == 0x2A01) line += " step " + std::to_string(m[8]) + " " + textAt(m, 9) + textAt(m, 57, 512);
            if (id == 0x2A41) line += " agree " + std::to_string(m[8]) + " " + textAt(m, 9) + " " + textAt(m, 57);
            out.push_back(line);
        }
        return out;
    }
    std::shared_ptr<guild2Dialog> openList() {
        auto d = show<guild2Dialog>();
        sent.clear();
        return d;
    }
    static Names rowNames(const guild2Dialog& d) {
        Names out;
        for (const auto& r : d.m_cells) out.push_back(r->cur_name);
        return out;
    }
    static std::string buttonText(const guildinfo2cell& row) { return row.getButton(38)->text(); }
};

TEST_F(GuildList, OpeningAsksForPageOneAndTheApplicationsAndLaysOutFiveRows) {
    auto d = show<guild2Dialog>();
    EXPECT_EQ(requests(), (Names{"0x2A04 type 0 page 1", "0x2A12"}));
    ASSERT_EQ(d->m_cells.size(), 5u);
    std::vector<double> ys;
    for (const auto& r : d->m_cells) {
        ys.push_back(r->y());
        EXPECT_EQ(r->parent(), d->getPanel(18).get());
        EXPECT_FALSE(r->visible());
    }
    EXPECT_EQ(ys, (std::vector<double>{7, 109, 211, 313, 415}));
    EXPECT_FALSE(d->getPanel(24)->visible());
    EXPECT_EQ(d->getEdit(26)->MaxChar(), 7);
    // Until the first answer there is one page: the next button is inert.
    tap(d->getButton(50));
    EXPECT_EQ(requests(), (Names{"0x2A04 type 0 page 1", "0x2A12"}));
}

TEST_F(GuildList, PagesTurnOneRequestAtATimeAndTheButtonsFollowThePage) {
    auto d = openList();
    const auto prev = d->getButton(49);
    const auto next = d->getButton(50);
    d->showGuildLst(guilds({"甲", "乙", "丙", "丁", "戊"}), 3);
    EXPECT_EQ(prev->getImageURL(), "guild_prevPageG");
    EXPECT_FALSE(prev->touchable());
    EXPECT_EQ(next->getImageURL(), "guild_nextPage");
    EXPECT_TRUE(next->touchable());
    EXPECT_EQ(d->getLabel(53)->text(), "1");
    EXPECT_EQ(rowNames(*d), (Names{"甲", "乙", "丙", "丁", "戊"}));
    EXPECT_EQ(d->m_cells[0]->getLabel(35)->text(), "帮主甲");  // the first master, without its tag

    // Two quick taps: the second waits for the answer. A tap on the previous button does nothing.
    tap(prev);
    tap(next);
    tap(next);
    EXPECT_EQ(requests(), (Names{"0x2A04 type 0 page 2"}));
    d->showGuildLst(guilds({"己", "庚", "辛", "壬", "癸"}), 3);
    EXPECT_EQ(prev->getImageURL(), "guild_prevPage");
    EXPECT_TRUE(prev->touchable());
    tap(next);
    d->showGuildLst(guilds({"子", "丑"}), 3);
    EXPECT_EQ(d->getLabel(53)->text(), "3");
    EXPECT_EQ(next->getImageURL(), "guild_nextPageG");
    EXPECT_FALSE(next->touchable());
    EXPECT_EQ(rowNames(*d), (Names{"子", "丑", "", "", ""}));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d->m_cells[i]->visible(), i < 2) << i;
    }
    tap(next);
    EXPECT_EQ(requests(), (Names{"0x2A04 type 0 page 2", "0x2A04 type 0 page 3"}));

    // A lost answer leaves paging blocked.
    tap(prev);
    tap(prev);
    EXPECT_EQ(requests().back(), "0x2A04 type 0 page 2");
    EXPECT_EQ(d->m_curPage, 2);
    EXPECT_TRUE(d->isWaiting);
}

TEST_F(GuildList, OnlyAFilledRowIsHighlightedAndTheHighlightOutlivesAPage) {
    auto d = openList();
    d->showGuildLst(guilds({"甲", "乙"}), 2);
    const auto& rows = d->m_cells;
    const auto marked = [&] {
        std::vector<bool> out;
        for (const auto& r : rows) out.push_back(r->getPanel(54)->visible());
        return out;
    };
    tap(rows[3]);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false, false, false}));
    tap(rows[1]);
    tap(rows[0]);
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(d->m_curCell.lock(), rows[0]);
    // The next page's answer empties the rows, the highlight's record stays.
    d->showGuildLst(guilds({"丙", "丁", "戊"}), 2);
    EXPECT_EQ(d->m_curCell.lock(), rows[0]);
    tap(rows[2]);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(GuildList, ApplyingAndWithdrawingMarkTheRowsOnlyFromTheApplicationList) {
    auto d = openList();
    d->showGuildLst(guilds({"甲", "乙", "丙"}), 1);
    d->ongetJionLstSuccess(guilds({"乙"}));
    const auto& rows = d->m_cells;
    EXPECT_EQ(buttonText(*rows[0]), "申 请");
    EXPECT_EQ(buttonText(*rows[1]), "已申请");

    tap(rows[0]->getButton(38));
    EXPECT_EQ(requests(), (Names{"0x2A06 甲 by 勇者"}));
    EXPECT_EQ(buttonText(*rows[0]), "申 请");  // the server's answer first
    d->onJionsendSuccess();
    EXPECT_EQ(requests().back(), "0x2A12");
    d->ongetJionLstSuccess(guilds({"乙", "甲"}));
    EXPECT_EQ(buttonText(*rows[0]), "已申请");

    tap(rows[1]->getButton(38));
    EXPECT_EQ(requests().back(), "0x2A11 乙 by 勇者");
    EXPECT_EQ(buttonText(*rows[1]), "已申请");  // until the next list
    d->ongetJionLstSuccess(guilds({"甲"}));
    EXPECT_EQ(buttonText(*rows[1]), "申 请");
    EXPECT_EQ(buttonText(*rows[0]), "已申请");

    // A new page keeps the marks of the last list.
    d->showGuildLst(guilds({"丁", "甲"}), 1);
    EXPECT_EQ(buttonText(*rows[0]), "申 请");
    EXPECT_EQ(buttonText(*rows[1]), "已申请");
    d->ondisinvtinto("甲");
    EXPECT_EQ(buttonText(*rows[1]), "申 请");
}

TEST_F(GuildList, CreationChecksTheNameLocallyThenAsksTheServerTwice) {
    auto d = openList();
    const auto panel = d->getPanel(24);
    const auto edit = d->getEdit(26);
    tap(d->getButton(23));
    EXPECT_TRUE(panel->visible());
    struct Case {
        const char* name;
        Names sent;
        bool alert;
    };
    const Case cases[] = {
        {"", {}, false},
        {"林★盟", {}, true},  // a character the name font lacks
        {"林海盟", {"0x2A01 step 3 林海盟"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        ui::alertdialogmanager::close();
        edit->setText(c.name);
        tap(d->getButton(29));
        EXPECT_EQ(requests(), c.sent);
        const auto& alert = ui::alertdialogmanager::current();
        EXPECT_EQ(alert.has_value(), c.alert);
        if (alert) {
            EXPECT_NE(alert->title.find("★"), std::string::npos) << alert->title;
        }
        EXPECT_TRUE(panel->visible());
    }
    // The check passed: the creation itself, with the typed name; confirm is not blocked between.
    sent.clear();
    d->testHandle(true);
    d->testHandle(false);
    tap(d->getButton(29));
    EXPECT_EQ(requests(), (Names{"0x2A01 step 0 林海盟", "0x2A01 step 3 林海盟"}));

    // Cancel empties the name and hides the panel.
    tap(d->getButton(30));
    EXPECT_EQ(edit->text(), "");
    EXPECT_FALSE(panel->visible());
}

TEST_F(GuildList, ACreatedGuildClosesTheListAndItsIdOpensTheGuildWindowForAMoment) {
    auto d = openList();
    tap(d->getButton(23));
    d->getEdit(26)->setText("林海盟");
    d->onCreateSuccess();
    EXPECT_FALSE(guild2Dialog::instance());
    EXPECT_TRUE(guild2Dialog::s_isCreate);
    EXPECT_FALSE(guildDialog::instance());
    EXPECT_EQ(hero->m_nGuildID, 0);
    // The feature update with the new guild id opens the guild window behind the cover.
    guildFeature(10);
    ASSERT_TRUE(guildDialog::instance());
    EXPECT_TRUE(guildDialog::instance()->visible());
    EXPECT_FALSE(guild2Dialog::s_isCreate);
    guildDialog::instance()->Close();

    // Later than the moment, an id opens nothing.
    hero->m_nGuildID = 0;
    show<guild2Dialog>()->onCreateSuccess();
    ASSERT_TRUE(guild2Dialog::s_isCreate);
    for (int i = 0; i < 200 && guild2Dialog::s_isCreate; ++i) stage.frame(10);
    EXPECT_FALSE(guild2Dialog::s_isCreate);
    guildFeature(11);
    EXPECT_FALSE(guildDialog::instance());

    // A player who has the guild already gets the guild window at once.
    hero->m_nGuildID = 12;
    show<guild2Dialog>()->onCreateSuccess();
    ASSERT_TRUE(guildDialog::instance());
    EXPECT_TRUE(guildDialog::instance()->visible());
    EXPECT_FALSE(guild2Dialog::s_isCreate);
}

// ---- the invitation box ----

TEST_F(GuildList, TheInvitationShowsTheNamesAsTextAndAnswersWithThemAsReceived) {
    auto box = show<guildalertDialog>();
    box->setinfo("[12区]张三", "铁血盟");
    const auto label = box->getLabel(6);
    const auto html = starling::text::HtmlText::parse(label->text(), {});
    ASSERT_GE(html.runs.size(), 2u);
    std::string all;
    for (const auto& r : html.runs) all += r.text;
    EXPECT_EQ(all, "张三\n邀请您加入行会【铁血盟】");
    EXPECT_EQ(html.runs[0].text.substr(0, 6), "张三");
    // The label's markup is scaled to the stage.
    const double scale = starling::core::Starling::current()->contentScaleFactor();
    EXPECT_DOUBLE_EQ(html.runs[0].style.size, 22 * scale);
    EXPECT_EQ(html.runs[0].style.color, 0x33dd00u);
    EXPECT_EQ(html.runs.back().text, "【铁血盟】");
    EXPECT_EQ(html.runs.back().style.color, 0xe50000u);
    // Centred in the band from 38 to 212.
    EXPECT_DOUBLE_EQ(label->y(), (174 - label->gettextBounds().height) * 0.5 + 38);
    tap(box->getButton(7));
    EXPECT_EQ(requests(), (Names{"0x2A41 agree 1 [12区]张三 铁血盟"}));
    EXPECT_FALSE(guildalertDialog::instance());

    // Markup in a name is shown as it was typed.
    sent.clear();
    box = show<guildalertDialog>();
    box->setinfo("<font size='99'>X", "<b>盟</b>");
    const auto marked = starling::text::HtmlText::parse(box->getLabel(6)->text(), {});
    ASSERT_FALSE(marked.runs.empty());
    EXPECT_EQ(marked.runs[0].text.substr(0, 17), "<font size='99'>X");
    EXPECT_DOUBLE_EQ(marked.runs[0].style.size, 22 * scale);
    tap(box->getButton(8));
    EXPECT_EQ(requests(), (Names{"0x2A41 agree 2 <font size='99'>X <b>盟</b>"}));
    EXPECT_FALSE(guildalertDialog::instance());
}

TEST_F(GuildList, AOneLineTextOfThirtyPixelsSitsAtOneHundredAndTen) {
    auto box = show<guildalertDialog>();
    const auto label = box->getLabel(6);
    label->setText("X");
    label->setHeight(30);
    // The band's middle, whatever the font: a text of height h starts at (174 - h) / 2 + 38.
    box->adjustTipPos();
    const double h = label->gettextBounds().height;
    EXPECT_DOUBLE_EQ(label->y(), (174 - h) * 0.5 + 38);
    if (h == 30) {
        EXPECT_EQ(label->y(), 110);
    }
}

}  // namespace

// ---- pictures (tests/starling/golden/guild2_*.png, guild_invitation.png; VOMIRA_UPDATE_GOLDEN=1
// writes them) ----

namespace {

class GuildListPictures : public GuildList {
protected:
    // Page 1 of 3 of the test server's guilds, the fifth applied to.
    std::shared_ptr<guild2Dialog> pageOne() {
        auto d = openList();
        List page;
        for (const auto& g : devserver::sampleGuildList()) {
            if (page.size() == 5) break;
            auto r = std::make_shared<ui::guild::StructDef::stSingleGuildinfo>();
            r->SetValue("szName", g.name);
            r->SetValue("dwLevel", g.level);
            r->SetValue("szAllMasters", g.name + "的帮主");
            r->SetValue("dwCurGuildPlayerCount", g.members);
            page.push_back(r);
        }
        d->showGuildLst(page, 3);
        d->ongetJionLstSuccess({page[4]});
        stage.frames(5);
        return d;
    }
};

TEST_F(GuildListPictures, PageOneWithAnAppliedGuild) {
    pageOne();
    EXPECT_TRUE(stage.matchesReference("guild2_list"));
}

TEST_F(GuildListPictures, TheCreationPanel) {
    const auto d = pageOne();
    tap(d->getButton(23));
    d->getEdit(26)->setText("林海盟");
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild2_create"));
}

TEST_F(GuildListPictures, TheInvitationBox) {
    show<guildalertDialog>()->setinfo("[12区]张三", "铁血盟");
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_invitation"));
}

}  // namespace
