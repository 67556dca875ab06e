// The guild window: its opening requests and overview, the overview's buttons and the guild
// handler's refreshes, the replies by command, the tabs, the page bars and what disposal
// releases.
#include "GuildFixture.h"

#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/text/HtmlText.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"

namespace guildtest {
namespace {

using starling::text::HtmlText;

TEST_F(GuildWindow, OpeningAsksForTheGuildAndShowsTheCachedOverview) {
    const auto d = open();
    // The guild's details (0x2A09, type 0, the guild's id), the own member data, the own guild.
    ASSERT_EQ(sentIds(), (std::vector<int>{0x2A09, 0x2A2E, 0x2A03}));
    // The body is one type byte and then the guild's id in four bytes, low byte first, so guild 7
    // puts its 7 at index 1.
    const auto ask = devserver::messageBody(sent[0]);
    // An assertion that stops the test, because the next lines index into the body.
    ASSERT_EQ(ask.size(), 5u);
    EXPECT_EQ(ask[0], 0);
    EXPECT_EQ(ask[1], 7);
    EXPECT_TRUE(d->m_isGot);

    EXPECT_EQ(label(*d, 149), "铁血盟");
    EXPECT_EQ(label(*d, 52), "2");
    EXPECT_EQ(label(*d, 53), "250");
    EXPECT_EQ(label(*d, 297), "250/1000");
    // The bar holds a whole percentage: 250 of 1000 is 25.
    EXPECT_EQ(d->getProgressbar(294)->value(), 25);
    // Members now against the limit that the guild's level allows; level 2 gives 30, the same
    // number the benefit text below quotes.
    EXPECT_EQ(label(*d, 420), "12/30");
    EXPECT_EQ(label(*d, 48), "成员上限30");
    EXPECT_EQ(label(*d, 55), "每日福利200金币");
    EXPECT_EQ(label(*d, 54), "帮会商店二级");
    EXPECT_EQ(label(*d, 46), "帮主");
    EXPECT_EQ(label(*d, 162), "321");
    // The notice is the players' text: its markup shows as text.
    EXPECT_EQ(label(*d, 248), HtmlText::escape("<b>今晚</b> 8点 & 集合"));
    // Edit (338) and upgrade (340) depend on the post; the leader, whose title was just checked,
    // gets both.
    EXPECT_TRUE(d->getButton(338)->visible());
    EXPECT_TRUE(d->getButton(340)->visible());
    // The cover over the boss tab is for level 1; this guild opens at level 2.
    EXPECT_FALSE(d->getTabButton(341)->visible());
    EXPECT_FALSE(d->getPanel(413)->touchable());
    // The gold input takes two digits.
    const auto gold = d->getEdit(154);
    EXPECT_EQ(gold->MaxChar(), 2);
    EXPECT_EQ(gold->restrict(), std::optional<std::string>("0-9"));

    // Asked once: a second request does nothing.
    sent.clear();
    // The opening already set m_isGot, and the list was cleared just before, so a repeated request
    // would show up here.
    d->requireGuildData();
    EXPECT_TRUE(sent.empty());
}

TEST_F(GuildWindow, OverviewRefreshesFollowTheServersGuildAndIgnoreAnothers) {
    // One refresh and what it must show: bar is the expected percentage, cover whether button 341
    // lies over the boss tab.
    struct Case {
        const char* what;
        int id, level, funds, nextFunds;
        std::string fundsText;
        int bar;
        bool cover;
    };
    // The percentage is cut down to a whole number: 999 * 100 / 1000 is 99.9 and shows 99. With
    // nextFunds 0 there is nothing to divide by, and the bar must read 0.
    const Case cases[] = {
        {"a quarter", 7, 3, 250, 1000, "250/1000", 25, false},
        {"truncated, not rounded", 7, 3, 999, 1000, "999/1000", 99, false},
        {"no level-up funds yet", 7, 3, 40, 0, "40/0", 0, false},
        {"level 1 keeps the boss cover", 7, 1, 10, 100, "10/100", 10, true},
    };
    // One window serves the whole table, so a refresh must also undo what the row before left,
    // such as the cover's visibility.
    const auto d = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d->setsingleGuildInfo(guild(c.id, c.level, c.funds, c.nextFunds, "新公告"));
        EXPECT_EQ(label(*d, 297), c.fundsText);
        EXPECT_EQ(d->getProgressbar(294)->value(), c.bar);
        EXPECT_EQ(d->getTabButton(341)->visible(), c.cover);
        EXPECT_EQ(label(*d, 52), std::to_string(c.level));
        EXPECT_EQ(myguildTemData::myguildNotice, "新公告");
        // The window opened with 12 members; 15 shows that the refresh wrote the shared cache and
        // not only the labels.
        EXPECT_EQ(myguildTemData::myguilmemberCount, 15);
        EXPECT_EQ(myguildTemData::myguildmemberOnline, 4);
    }
    // The level's member limit and benefits; a level without an entry keeps the last benefits.
    d->setsingleGuildInfo(guild(7, 5, 1, 2));
    EXPECT_EQ(label(*d, 420), "15/60");
    EXPECT_EQ(label(*d, 48), "成员上限60");
    // Level 9 has no entry, and the two labels differ in how they take that: the benefit text
    // keeps level 5's 60, while the member count shows a limit of 0.
    d->setsingleGuildInfo(guild(7, 9, 1, 2));
    EXPECT_EQ(label(*d, 48), "成员上限60");
    EXPECT_EQ(label(*d, 420), "15/0");

    // Another guild's data changes nothing, cache included.
    d->setsingleGuildInfo(guild(8, 4, 500, 1000, "别家"));
    d->setMyGuildInfo(own(8, 4, 0));
    EXPECT_EQ(myguildTemData::myguildNotice, "");
    // Still the 9 of the last refresh for guild 7; the level 4 sent for guild 8 must not arrive
    // here.
    EXPECT_EQ(myguildTemData::myguildlvl, 9);
    EXPECT_EQ(label(*d, 52), "9");
    // The foreign message carried post 0. Had it been taken, the hero would have lost post 3 and
    // with it the officer buttons.
    EXPECT_EQ(hero->m_nGuildMaster, 3);

    // The own guild: the post and its buttons, the level and the cover.
    struct Post {
        int post;
        bool officer;
    };
    // Officers start at post 2. Post 3 comes last, and the post is checked in the hero, in the
    // cache and on the window, which have to agree.
    for (const Post p : {Post{0, false}, Post{1, false}, Post{2, true}, Post{3, true}}) {
        SCOPED_TRACE(p.post);
        d->setMyGuildInfo(own(7, 2, p.post));
        EXPECT_EQ(hero->m_nGuildMaster, p.post);
        EXPECT_EQ(myguildTemData::myguildpover, p.post);
        EXPECT_EQ(d->getButton(338)->visible(), p.officer);
        EXPECT_EQ(d->getButton(340)->visible(), p.officer);
        // The titles are one text split at "#", with the post as index: 0 gives 成员, 3 gives 帮主.
        EXPECT_EQ(label(*d, 46), rt::split(text("guild", 0), "#")[static_cast<size_t>(p.post)]);
        EXPECT_FALSE(d->getTabButton(341)->visible());
    }
    // The own guild's message works out the bar by the same rule as the refresh above, so 999 of
    // 1000 is 99 here too.
    d->setMyGuildInfo(own(7, 1, 3, 999, 1000));
    EXPECT_TRUE(d->getTabButton(341)->visible());
    EXPECT_EQ(d->getProgressbar(294)->value(), 99);
    EXPECT_EQ(myguildTemData::myguildlvupmoney, 1000);
    // Funds far past the level-up sum fill the bar; they never overflow the percentage.
    d->setMyGuildInfo(own(7, 1, 3, 2147483647, 1));
    EXPECT_EQ(d->getProgressbar(294)->value(), 100);

    d->setGuildNotice("<font color='#ff0000'>红</font>");
    EXPECT_EQ(label(*d, 248), HtmlText::escape("<font color='#ff0000'>红</font>"));
}

TEST_F(GuildWindow, ThePostsOnOpeningDecideTheEditAndUpgradeButtons) {
    // Set before open(), since the window takes the hero's post while it opens.
    hero->m_nGuildMaster = 0;
    const auto d = open();
    EXPECT_FALSE(d->getButton(338)->visible());
    EXPECT_FALSE(d->getButton(340)->visible());
    EXPECT_EQ(label(*d, 46), "成员");
}

TEST_F(GuildWindow, TheOverviewsButtonsSendTheirCalls) {
    struct Case {
        const char* what;
        int button;
        std::string gold;
        std::string call;
    };
    // The input counts in units of 10000: "12" sends 120000, and an empty field counts as 0. The
    // `10 in the leave question is the command its reply comes back with, handled in the reply
    // tests below.
    const Case cases[] = {
        {"donate twelve", 155, "12", "HangHuiJuanXIan(120000)"},
        {"donate nothing", 155, "", "HangHuiJuanXIan(0)"},
        {"donate one", 155, "1", "HangHuiJuanXIan(10000)"},
        {"enter the territory", 249, "", "hanghuizhudi_enter()"},
        {"upgrade", 340, "", "HanghuiShengji,1()"},
        {"leave asks the server first", 288, "", "IsCanLevelGuild(guildDialog`10)"},
    };
    const auto d = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::forgetScriptCalls();
        // Set in rows that don't donate as well, so no amount stays over from an earlier row.
        d->getEdit(154)->setText(c.gold);
        tap(d->getButton(c.button));
        EXPECT_EQ(calls(), std::vector<std::string>{c.call});
    }
    // Leaving was only asked about: nothing left and the window stays.
    EXPECT_EQ(guildDialog::instance(), d);
}

TEST_F(GuildWindow, RepliesRunTheirCommandsRow) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> calls;
        std::vector<std::string> notices;
        bool alert = false;
    };
    // A reply is split at "&", and its first field picks the command by its leading digits:
    // "10xyz&1" runs 10 with field 1, "abc&1" runs nothing. For command 10 only the field 1 allows
    // leaving; 0 or a missing field gives the refusal notice. 99999999999 doesn't fit a 32-bit int
    // and must match no command.
    const Case cases[] = {
        {"red packets asked again (3)", "3", {"hanghuihongbao_dakai(guildDialog`1)"}, {}},
        {"red packets asked again (4)", "4&x&y", {"hanghuihongbao_dakai(guildDialog`1)"}, {}},
        {"bonfire asked again (6)", "6", {"hanghui_drinkwine(guildDialog`5,0)"}, {}},
        {"bonfire asked again (7)", "7&1", {"hanghui_drinkwine(guildDialog`5,0)"}, {}},
        {"nothing (9)", "9&1&2&3&4", {}, {}},
        {"leaving refused", "10&0", {}, {text("system", 249)}},
        {"leaving without a field", "10", {}, {text("system", 249)}},
        {"leaving allowed", "10&1", {}, {}, true},
        {"leading digits", "10xyz&1", {}, {}, true},
        {"no digits", "abc&1", {}, {}},
        {"empty", "", {}, {}},
        {"no row yet", "1&a&b", {}, {}},
        {"unknown", "12&1", {}, {}},
        {"out of range", "99999999999&1", {}, {}},
    };
    const auto d = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::forgetScriptCalls();
        // An alert left open by a "leaving allowed" row would otherwise be counted for the next
        // one.
        ui::alertdialogmanager::close();
        // Notices pile up through the test, unlike the script calls, so only those added after
        // this count are compared.
        const size_t before = notices().size();
        d->OnMsgBefore({"opendialog", "guildDialog", c.reply});
        EXPECT_EQ(calls(), c.calls);
        const auto all = notices();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.notices);
        EXPECT_EQ(ui::alertdialogmanager::current().has_value(), c.alert);
        if (c.alert) {
            EXPECT_EQ(ui::alertdialogmanager::current()->title, text("guild", 7));
        }
    }
    ui::alertdialogmanager::close();
    EXPECT_EQ(guildDialog::instance(), d);
}

TEST_F(GuildWindow, ConfirmedLeavingSendsTheLeaveAndClosesTheWindow) {
    const auto d = open();
    sent.clear();
    d->OnMsgBefore({"opendialog", "guildDialog", "10&1"});
    ASSERT_TRUE(ui::alertdialogmanager::current());
    // The permission only opened the alert; the leave message goes out on this press.
    ui::alertdialogmanager::pressButton(1);
    ASSERT_EQ(sentIds(), std::vector<int>{0x2A16});
    EXPECT_EQ(devserver::messageBody(sent[0])[0], 0);
    EXPECT_FALSE(guildDialog::instance());
}

TEST_F(GuildWindow, TabsHideTheDescriptionRunTheirActionAndTheBossCoverStaysOnTheOverview) {
    const auto d = open();
    const auto tab = d->getTab(88);
    const auto description = d->getPanel(244);
    tap(d->getButton(243));
    EXPECT_TRUE(description->visible());
    EXPECT_GT(description->height(), 0);
    tap(description);
    EXPECT_FALSE(description->visible());

    tap(d->getButton(243));
    testsupport::forgetScriptCalls();
    // The description is open again at this point, so the tap has to close it as well as switch to
    // page 6.
    tap(d->getTabButton(9));
    EXPECT_EQ(tab->selectindex(), 6);
    EXPECT_FALSE(description->visible());
    EXPECT_EQ(calls(), std::vector<std::string>{"hanghui_drinkwine(guildDialog`5,0)"});

    // Pages without a set-up of their own are built and set up nothing.
    for (int button : {3, 5, 7}) tap(d->getTabButton(button));
    tap(d->getTabButton(4));
    EXPECT_EQ(tab->selectindex(), 0);
    EXPECT_TRUE(d->getPanel(380)->visible());
    EXPECT_FALSE(d->getPanel(255)->visible());
    // The calls were not forgotten since the bonfire tab, so one entry means that the four taps
    // after it sent none.
    EXPECT_EQ(calls(), std::vector<std::string>{"hanghui_drinkwine(guildDialog`5,0)"});

    // Below level 2 the cover answers the boss tab.
    d->setMyGuildInfo(own(7, 1, 3));
    const size_t before = notices().size();
    tap(d->getTabButton(341));
    EXPECT_EQ(notices().size(), before + 1);
    EXPECT_EQ(notices().back(), text("system", 125));
    EXPECT_EQ(tab->selectindex(), 0);
}

TEST_F(GuildWindow, PageBarsGreyOutAtTheEndsAndTurnTheirList) {
    const auto d = open();
    tap(d->getTabButton(8));  // builds the guild list's page with its bar
    const auto prev = d->getButton(322);
    const auto next = d->getButton(323);
    ASSERT_TRUE(prev && next);
    // With a single page both ends are reached at once, hence the grey picture on both buttons.
    EXPECT_EQ(prev->getImageURL(), "guild_prevPageG");
    EXPECT_EQ(next->getImageURL(), "guild_nextPageG");
    EXPECT_FALSE(prev->touchable());
    EXPECT_FALSE(next->touchable());
    EXPECT_EQ(label(*d, 325), "1");

    // The last page: next does nothing.
    d->showGuildLst({}, 1);
    sent.clear();
    tap(next);
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_GUILD)->cur, 1);
    EXPECT_TRUE(sent.empty());

    // Two pages: next turns to the second, previous back; each turn asks for its page.
    d->showGuildLst({}, 2);
    EXPECT_EQ(next->getImageURL(), "guild_nextPage");
    EXPECT_TRUE(next->touchable());
    tap(next);
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_GUILD)->cur, 2);
    // Plays the answer to the turn. The window stays on page 2, from where previous leads back to
    // 1.
    d->showGuildLst({}, 2);
    tap(prev);
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_GUILD)->cur, 1);
    // Two turns, two requests: showing a list asks for nothing by itself.
    EXPECT_EQ(sentIds(), (std::vector<int>{0x2A04, 0x2A04}));

    // A list without its rows ignores a page given to it.
    EXPECT_EQ(d->cells(guildDialog::TYPE_JOIN), nullptr);
    // The join list's page was never opened, so its rows don't exist and its maximum stays 1.
    d->showListPage(guildDialog::TYPE_JOIN, 2, 5, {});
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_JOIN)->max, 1);
}

TEST_F(GuildWindow, AReopenedWindowHearsTheStorageTipsOnceAndDisposalReleasesWhatItHeld) {
    const auto tip = [](const std::shared_ptr<guildDialog>& w, const char* name) {
        auto data = rt::DynamicObject::make();
        auto id = std::make_shared<rt::ByteArray>(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
        data->set("64id", rt::Value(id));
        w->dispatchEvent(std::make_shared<starling::events::Event>(std::string(name), false, rt::Value(data)));
    };
    auto d = open();
    sent.clear();
    for (const char* name : {guildDialog::kTipsEvent1, guildDialog::kTipsEvent2}) tip(d, name);
    // One request per event, in the order sent: 0x2B05 for the first tip, 0x2B01 for the second.
    EXPECT_EQ(sentIds(), (std::vector<int>{0x2B05, 0x2B01}));

    // What the window loaded or runs: a picture, the boss stand atlas, the red-packet clock.
    const auto assets = starling::utils::AssetManager::getme();
    assets->addTexture("guild_op1", starling::textures::Texture::fromColor(4, 4, 0xFF00FF00));
    d->loadJpgOp(std::make_shared<starling::display::Image>(), "guild_op1");
    int ticks = 0;
    // Held in the window's own member, because that is where closing finds the clock to stop it.
    d->m_redPacketClock = rt::fn([&ticks] { ++ticks; });
    starling::core::Starling::current()->addStageEnterFrameListener(d->m_redPacketClock, 0, -1);
    for (int i = 0; i < 3; ++i) stage.frame();
    const int before = ticks;
    // Shows that the clock did run; without this the unchanged count after closing would prove
    // nothing.
    EXPECT_GT(before, 0);

    // Closed from the cover, not the close button.
    d->Close();
    EXPECT_FALSE(guildDialog::instance());
    EXPECT_FALSE(assets->getTexture("guild_op1"));
    for (int i = 0; i < 5; ++i) stage.frame();
    EXPECT_EQ(ticks, before);

    d = open();
    // Opening sends its own requests, which must be gone before the tip is counted.
    sent.clear();
    tip(d, guildDialog::kTipsEvent1);
    // A listener registered twice would send 0x2B05 twice.
    EXPECT_EQ(sentIds(), std::vector<int>{0x2B05});
}

}  // namespace
}  // namespace guildtest
