// The guild window's members page (the sorted, paged member list, the member menu by post, its
// actions and the expel check), the join requests and the list of all guilds, and their rows.
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/DynamicObject.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/sprintf.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/guildMembercell.h"
#include "ui/guild/guildinfocell.h"
#include "ui/guild/guildjoinmembercell.h"
#include "ui/team/TeamStaticOp.h"

namespace guildtest {
namespace {

using ui::guild::guildinfocell;
using ui::guild::guildjoinmembercell;
using ui::guild::guildMembercell;
using ui::guild::StructDef::stSingleGuildMemberInfo;
using ui::guild::StructDef::stSingleGuildinfo;
using ui::guild::StructDef::szAskJoinUserInfo;
using Names = std::vector<std::string>;

// The braces in the tests fill these fields in order, so {"甲"} alone is an online member of post
// 0, level 30, job 1 and sex 1, while {"老王[3区]", false, 3, 60, 2, 0} is offline with post 3, level
// 60, job 2 and sex 0. Changing a default or the order changes the lists of many tests at once.
struct Member {
    std::string name;
    bool online = true;
    int post = 0;
    int level = 30;
    int job = 1;
    int sex = 1;
};

// Fills a record under the field names the window reads. The dedication is the same 7 for
// everybody, so it cannot decide an order or tell two rows apart.
std::shared_ptr<stSingleGuildMemberInfo> record(const Member& m) {
    auto r = std::make_shared<stSingleGuildMemberInfo>();
    r->SetValue("szName", m.name);
    r->SetValue("boOnline", m.online);
    r->SetValue("dwGuildPowerLvl", m.post);
    r->SetValue("dwLevel", m.level);
    r->SetValue("btJob", m.job);
    r->SetValue("btSex", m.sex);
    r->SetValue("dwGuildDedication", 7);
    return r;
}
// Keeps the order given. The sorting test depends on that, since members who compare alike must
// stay in the order the server sent.
std::vector<std::shared_ptr<stSingleGuildMemberInfo>> records(const std::vector<Member>& ms) {
    std::vector<std::shared_ptr<stSingleGuildMemberInfo>> out;
    for (const auto& m : ms) out.push_back(record(m));
    return out;
}
// All applicants share job 2, sex 0 and level 25 and differ only in name, so the name is what
// identifies a request in the answers sent back.
std::vector<std::shared_ptr<szAskJoinUserInfo>> applicants(const Names& names) {
    std::vector<std::shared_ptr<szAskJoinUserInfo>> out;
    for (const auto& n : names) {
        auto r = std::make_shared<szAskJoinUserInfo>();
        r->SetValue("szName", n);
        r->SetValue("btJob", 2);
        r->SetValue("btSex", 0);
        r->SetValue("dwLevel", 25);
        out.push_back(r);
    }
    return out;
}
// Guild i gets level i + 1, the name 盟i and 10 + i players. The masters string holds two names
// with a server tag on the first: "主0[3区],副" has to come out in a row as "主0", which tests both
// the cut at the comma and the removal of the tag.
std::vector<std::shared_ptr<stSingleGuildinfo>> guilds(int n) {
    std::vector<std::shared_ptr<stSingleGuildinfo>> out;
    for (int i = 0; i < n; ++i) {
        auto g = std::make_shared<stSingleGuildinfo>();
        g->SetValue("dwLevel", i + 1);
        g->SetValue("szName", "盟" + std::to_string(i));
        g->SetValue("szAllMasters", "主" + std::to_string(i) + "[3区],副");
        g->SetValue("dwCurGuildPlayerCount", 10 + i);
        g->SetValue("btMasterJob", 2);
        g->SetValue("btMasterSex", 1);
        out.push_back(g);
    }
    return out;
}

// A gb2312 name field of a sent message's body.
std::string nameAt(const Bytes& m, std::size_t at) {
    const auto body = devserver::messageBody(m);
    // The field is 48 bytes wide. A shorter body yields a text that equals no expected name, so
    // the comparison fails readably instead of reading past the end.
    if (body.size() < at + 48) return "<short>";
    // The text ends at the first zero byte, or after 48 bytes when the name fills its field and no
    // zero follows.
    std::size_t n = 0;
    while (n < 48 && body[at + n] != 0) ++n;
    return devserver::utf8FromGbk(body.subspan(at, n));
}
std::uint32_t wordAt(const Bytes& m, std::size_t at) { return devserver::readLE32(devserver::messageBody(m), at); }

class GuildMembers : public GuildWindow {
protected:
    // The window on its members tab, the list of the server shown.
    std::shared_ptr<guildDialog> members(const std::vector<Member>& list) {
        // The window has to be on this tab before the list comes in. The check after the tap is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        auto d = open();
        tap(d->getTabButton(3));
        EXPECT_EQ(d->getTab(88)->selectindex(), 1);
        d->showMemberlst(records(list));
        // Opening the tab has already sent requests of its own. Dropping them here lets each test
        // compare the whole of sent with just the messages it causes.
        sent.clear();
        return d;
    }
    // Gives the row objects, hidden ones included, in display order, so index 0 is the top row.
    // Without cells for the page the result is empty. The static cast does no check at run time
    // and relies on the member page holding only guildMembercell rows.
    static std::vector<std::shared_ptr<guildMembercell>> rows(const guildDialog& d) {
        std::vector<std::shared_ptr<guildMembercell>> out;
        if (const auto c = d.cells(guildDialog::TYPE_MEMBER))
            for (const auto& r : *c) out.push_back(std::static_pointer_cast<guildMembercell>(r));
        return out;
    }
    // Reads label 112 of the visible rows, which is the name as displayed, without its server tag.
    // The result is therefore the current page from top to bottom and not the whole list.
    static Names shownNames(const guildDialog& d) {
        Names out;
        for (const auto& r : rows(d))
            if (r->visible()) out.push_back(r->getLabel(112)->text());
        return out;
    }
    // Raises the row's TRIGGERED event directly instead of touching the stage. The second argument
    // makes it bubble, so a listener on a parent of the row hears it too.
    static void tapRow(const std::shared_ptr<component::K3Panel>& row) {
        row->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    // Lists the ids in the order of POWER_BTNS, which is also the order in which the menu test
    // numbers the shown buttons when it works out their places.
    static Names visibleMenu(const guildDialog& d) {
        Names out;
        for (int id : guildDialog::POWER_BTNS)
            if (d.getButton(id)->visible()) out.push_back(std::to_string(id));
        return out;
    }
    // Members 0, 3, 6 and 9 are offline, the posts run 0, 1, 2, 3 in turn and the levels go from
    // 20 to 31. Twelve members at five rows a page make pages of 5, 5 and 2.
    std::vector<Member> twelve() {
        std::vector<Member> list;
        for (int i = 0; i < 12; ++i) list.push_back({"成员" + std::to_string(i), i % 3 != 0, i % 4, 20 + i});
        return list;
    }
};

TEST_F(GuildMembers, TheTabAsksForEveryMemberAndSortsThemOnlineFirstThenByPostAndLevel) {
    auto d = open();
    sent.clear();
    tap(d->getTabButton(3));
    // The tab sends more than one request and their order does not matter here, so both ids are
    // searched for. The ASSERT comes first because the position found is used as an index below.
    const auto ids = sentIds();
    ASSERT_NE(std::find(ids.begin(), ids.end(), 0x2A0B), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0x2A09), ids.end());
    // sentIds has one entry per message in sent, in the same order, so the position of 0x2A0B
    // among the ids is also the position of its message.
    const auto ask = devserver::messageBody(sent[static_cast<size_t>(std::find(ids.begin(), ids.end(), 0x2A0B) - ids.begin())]);
    ASSERT_EQ(ask.size(), 6u);
    EXPECT_EQ(devserver::readLE32(ask, 0), 1u);  // page 1
    EXPECT_EQ(ask[4], 1);                         // type 1
    EXPECT_EQ(ask[5], 1);                         // offline members too

    // A online post 1 level 50, B offline post 3 level 60, C online post 1 level 55; D and E
    // alike keep the server's order.
    d->showMemberlst(records({{"A", true, 1, 50}, {"B", false, 3, 60}, {"C", true, 1, 55}, {"D", true, 0, 9}, {"E", true, 0, 9}}));
    // C comes before A because both are online with post 1 and level 55 beats 50. B has the
    // highest post and level of all but is offline, and being online is compared first, so B is
    // last.
    EXPECT_EQ(shownNames(*d), (Names{"C", "A", "D", "E", "B"}));
    // The count takes in offline members as well, B included.
    EXPECT_EQ(myguildTemData::myguilmemberCount, 5);
}

TEST_F(GuildMembers, TwelveMembersGiveThreePagesAndAnEmptyListShowsPageNought) {
    const auto d = members(twelve());
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_MEMBER)->max, 3);
    EXPECT_EQ(shownNames(*d).size(), 5u);
    // The button is fetched once and kept, because the test looks at its touchable state on the
    // last page and again on the empty list.
    const auto next = d->getButton(328);
    tap(next);
    tap(next);
    EXPECT_EQ(label(*d, 330), "3");
    // Two pages of five are behind, so 12 - 10 leaves two rows. The other rows of the page must be
    // hidden, or names from the page before would be counted.
    EXPECT_EQ(shownNames(*d).size(), 2u);
    EXPECT_FALSE(next->touchable());
    EXPECT_TRUE(sent.empty());  // the list is all here: paging asks for nothing

    // A shorter list moves back to its last page.
    d->showMemberlst(records({{"甲"}, {"乙"}, {"丙"}, {"丁"}, {"戊"}, {"己"}}));
    // Six members need two pages, so page 3 no longer exists and the window falls back to page 2.
    // All six compare alike and keep their order, which leaves the sixth, 己, alone there.
    EXPECT_EQ(label(*d, 330), "2");
    EXPECT_EQ(shownNames(*d), Names{"己"});

    // None: page 0, no row, both buttons grey.
    d->showMemberlst({});
    EXPECT_EQ(label(*d, 330), "0");
    EXPECT_TRUE(shownNames(*d).empty());
    EXPECT_FALSE(d->getButton(327)->touchable());
    EXPECT_FALSE(next->touchable());
    // The next list starts on its first page.
    d->showMemberlst(records({{"甲"}, {"乙"}}));
    // The page number was 0 after the empty list. It has to rise to 1 again by itself, or the two
    // members would stay out of sight.
    EXPECT_EQ(label(*d, 330), "1");
    EXPECT_EQ(shownNames(*d), (Names{"甲", "乙"}));
}

TEST_F(GuildMembers, RowsShowTheMemberWithoutTheServerTagInThePostsAndStatesColours) {
    const auto d = members({{"勇者"}, {"老王[3区]", false, 3, 60, 2, 0}, {"小李", true, 3, 40, 3, 1}, {"无名", true, 7, 10}});
    // The rows are taken after sorting, so index 0 is 无名 and not the first member passed in. The
    // Case rows below count in this sorted order.
    const auto r = rows(*d);
    // Online first by post: 无名 (post 7), 小李 (post 3), 勇者 (post 0); then 老王 offline.
    ASSERT_EQ(shownNames(*d), (Names{"无名", "小李", "勇者", "老王"}));
    struct Case {
        size_t row;
        std::string post;
        uint32_t colour;
        std::string state;
        uint32_t stateColour;
        std::string icon;
    };
    const Case cases[] = {
        // A post without a name or colour: an empty name, the colours as they were.
        {0, "", 0xFFFFFF, text("system", 145), guildMembercell::COLOR_ONLINE, "guild_1"},
        {1, "帮主", 0xD06DFE, text("system", 145), guildMembercell::COLOR_ONLINE, "guild_5"},
        {2, "成员", 0xEADF9D, text("system", 145), guildMembercell::COLOR_ONLINE, "guild_1"},
        {3, "帮主", guildMembercell::COLOR_NONLINE, text("system", 146), guildMembercell::COLOR_NONLINE, "guild_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto& row = *r[c.row];
        EXPECT_EQ(row.getLabel(114)->text(), c.post);
        // The five text labels share the colour of the post, or the offline colour whatever the
        // post is. The mask compares only the low 24 bits, leaving out what the top byte may hold.
        for (int id : {114, 112, 111, 110, 113}) EXPECT_EQ(row.getLabel(id)->textColor() & 0xFFFFFF, c.colour & 0xFFFFFF) << id;
        EXPECT_EQ(row.getLabel(298)->text(), c.state);
        EXPECT_EQ(row.getLabel(298)->textColor() & 0xFFFFFF, c.stateColour);
        // The icon follows job and sex. The samples fit (job - 1) x 2 + sex: job 3 with sex 1
        // gives guild_5, and job 2 with sex 0 gives guild_2.
        EXPECT_EQ(row.getPanel(412)->getImageURL(), c.icon);
    }
    // The row keeps the full name next to the shortened label. The messages need the full one, as
    // the server is sent the name with its tag.
    EXPECT_EQ(r[3]->mbName, "老王[3区]");
    EXPECT_EQ(r[3]->getLabel(110)->text(), text("system", 3));
    EXPECT_EQ(r[3]->getLabel(111)->text(), "60");
}

TEST_F(GuildMembers, TheMenuShowsTheButtonsOfTheOwnPostInTwoColumns) {
    struct Case {
        int post;
        Names buttons;
        double height;
    };
    // The height is 60 for each line of two buttons, 16 between lines and 40 in all for the
    // margins. Three or four buttons take two lines, 120 + 16 + 40 = 176; eight take four, 240 +
    // 48 + 40 = 328.
    const Case cases[] = {
        {0, {"193", "194", "195"}, 2 * 60 + 16 + 40},
        {1, {"193", "194", "195"}, 2 * 60 + 16 + 40},
        {2, {"193", "194", "195", "147"}, 176},
        {3, {"193", "194", "195", "145", "146", "196", "197", "147"}, 328},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.post);
        // The own post is set before the window opens and the row is tapped, so the menu is built
        // for the post of this case.
        hero->m_nGuildMaster = c.post;
        const auto d = members({{"勇者"}, {"甲"}});
        const auto r = rows(*d);
        const auto menu = d->getPanel(144);
        // One's own row: system #126 and no menu.
        hero->set_m_szName("勇者");
        const size_t before = notices().size();
        tapRow(r[0]);
        EXPECT_FALSE(menu->visible());
        ASSERT_EQ(notices().size(), before + 1);
        EXPECT_EQ(notices().back(), text("system", 126));
        tapRow(r[1]);
        EXPECT_TRUE(menu->visible());
        EXPECT_TRUE(r[1]->selected());
        EXPECT_EQ(d->cur_guildMembername, "甲");
        EXPECT_EQ(visibleMenu(*d), c.buttons);
        EXPECT_DOUBLE_EQ(menu->height(), c.height);
        // The n-th shown button at ((n mod 2) x 186 + 22, (n / 2) x 76 + 20).
        const auto last = d->getButton(std::stoi(c.buttons.back()));
        // This is the index of the last button counted from 0. With eight buttons it is 7: x is 1
        // x 186 + 22 = 208 and y is 3 x 76 + 20 = 248. With three it is 2: x is 22 and y is 96.
        const int n = static_cast<int>(c.buttons.size()) - 1;
        EXPECT_DOUBLE_EQ(last->x(), (n % 2) * 186 + 22);
        EXPECT_DOUBLE_EQ(last->y(), (n / 2) * 76 + 20);
        d->Close();
    }
}

TEST_F(GuildMembers, TheMenuSendsItsActionsForTheTappedMember) {
    hero->m_nGuildMaster = 3;
    // A group number other than 0 means the hero already has a team, so the invitation further
    // down can be sent straight away.
    hero->m_nGroupID = 5;
    const auto d = members({{"甲[2区]"}, {"乙"}});
    const auto r = rows(*d);
    const auto menu = d->getPanel(144);
    struct Case {
        int button;
        int id;
        int post;  // -1: not a post change
    };
    // Three buttons share one message id and differ only in the post they carry: 145 gives post 1,
    // 146 post 2 and 196 post 0.
    const Case posts[] = {{145, 0x2A0F, 1}, {146, 0x2A0F, 2}, {196, 0x2A0F, 0}};
    for (const auto& c : posts) {
        SCOPED_TRACE(c.button);
        // The row is tapped again for each button, because the post change before it closed the
        // menu and cleared the selected member.
        tapRow(r[0]);
        sent.clear();
        tap(d->getButton(c.button));
        ASSERT_EQ(sentIds(), std::vector<int>{c.id});
        EXPECT_EQ(nameAt(sent[0], 0), "甲[2区]");
        EXPECT_EQ(wordAt(sent[0], 48), static_cast<uint32_t>(c.post));
        // A post change clears the selection.
        EXPECT_FALSE(menu->visible());
        EXPECT_FALSE(r[0]->selected());
    }
    // Friend, team and equipment leave the selection open.
    const std::pair<int, int> others[] = {{193, 0x0A03}, {194, 0x280A}, {195, 0x0312}};
    tapRow(r[0]);
    for (const auto& [button, id] : others) {
        SCOPED_TRACE(button);
        sent.clear();
        tap(d->getButton(button));
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(devserver::messageId(sent.back()), id);
        // The name starts at a different offset in each message: after four bytes for the friend
        // request, after one for the equipment and at the front for the team invitation.
        EXPECT_EQ(nameAt(sent.back(), button == 193 ? 4 : button == 195 ? 1 : 0), "甲[2区]");
        EXPECT_TRUE(menu->visible());
    }
    // Without a team, the invitation waits while a team is made.
    hero->m_nGroupID = 0;
    tap(d->getButton(194));
    EXPECT_EQ(ui::team::TeamStaticOp::_waitingLst, "甲[2区]");
    // The waiting name is a static that outlives the window. Emptied here, it cannot reach a later
    // test.
    ui::team::TeamStaticOp::_waitingLst.clear();

    // Handing over asks first, naming the member without the tag.
    sent.clear();
    // Button 197 sends the same message as the other post changes, with post 3, but only after the
    // alert is answered. The title escapes the name because it is read as markup.
    tap(d->getButton(197));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title,
              starling::utils::sprintf(text("changeguild", 0), starling::text::HtmlText::escape("甲")));
    EXPECT_TRUE(sent.empty());
    ui::alertdialogmanager::pressButton(1);
    ASSERT_EQ(sentIds(), std::vector<int>{0x2A0F});
    EXPECT_EQ(wordAt(sent[0], 48), 3u);
}

TEST_F(GuildMembers, TheExpelCheckExpelsTheMemberTappedAtTheTime) {
    hero->m_nGuildMaster = 3;
    const auto d = members({{"甲"}, {"乙"}});
    const auto r = rows(*d);
    tapRow(r[0]);
    testsupport::forgetScriptCalls();
    tap(d->getButton(147));
    // The number 11 in the script call comes back at the front of the reply, "11&1", which is how
    // the window knows which question is being answered.
    EXPECT_EQ(calls(), Names{"IsCanLevelGuild(guildDialog`11)"});
    EXPECT_TRUE(d->getPanel(144)->visible());
    // Another member tapped while the server checks.
    tapRow(r[1]);
    sent.clear();
    d->OnMsgBefore({"opendialog", "guildDialog", "11&1"});
    // 甲 is expelled although 乙 is selected by now, so the name has to be stored when the button is
    // tapped and not read when the reply comes. The list is asked for again after the expulsion.
    ASSERT_EQ(sentIds(), (std::vector<int>{0x2A16, 0x2A0B}));
    EXPECT_EQ(devserver::messageBody(sent[0])[0], 1);
    EXPECT_EQ(nameAt(sent[0], 1), "甲");
    EXPECT_FALSE(d->getPanel(144)->visible());

    // Refused: system #250, nothing sent.
    sent.clear();
    d->OnMsgBefore({"opendialog", "guildDialog", "11&0"});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(notices().back(), text("system", 250));
}

TEST_F(GuildMembers, APostChangeRecoloursOnlyThatMembersRowAndANewMasterFetchesTheListAgain) {
    const auto d = members({{"甲[1区]", true, 0}, {"乙", true, 0}});
    const auto r = rows(*d);
    auto change = [&](const std::string& name, int post) {
        auto o = rt::DynamicObject::make();
        o->set("p1", "帮主");
        o->set("p2", name);
        o->set("p3", post);
        o->set("p4", true);
        // Cleared just before the call, so sent holds only what this one post change makes the
        // window ask for.
        sent.clear();
        d->setPowerChange(o);
    };
    // The name as received, tag included, finds the row; the untagged one does not.
    change("甲", 1);
    EXPECT_EQ(r[0]->getLabel(114)->text(), "成员");
    change("甲[1区]", 1);
    EXPECT_EQ(r[0]->getLabel(114)->text(), "精英");
    EXPECT_EQ(r[0]->getLabel(112)->textColor() & 0xFFFFFF, 0x6ACEFFu);
    // The record behind the row changes along with the label and the colour. Otherwise the next
    // drawing from that record would bring back the old post.
    EXPECT_EQ(r[0]->m_memberInfo->GetValue("dwGuildPowerLvl").toInt(), 1);
    EXPECT_EQ(r[1]->getLabel(114)->text(), "成员");
    EXPECT_TRUE(sent.empty());

    change("乙", 3);
    EXPECT_EQ(r[1]->getLabel(114)->text(), "帮主");
    // Only post 3 causes requests. The change to post 1 above was handled in the row alone and
    // sent nothing.
    EXPECT_EQ(sentIds(), (std::vector<int>{0x2A0B, 0x2A2E}));
}

TEST_F(GuildMembers, JoinRequestsAreAnsweredOneByOneOrAllAtOnce) {
    hero->m_nGuildMaster = 3;
    const auto d = members({{"甲"}});
    sent.clear();
    tap(d->getButton(253));
    EXPECT_TRUE(d->getPanel(255)->visible());
    EXPECT_FALSE(d->getPanel(380)->visible());
    ASSERT_EQ(sentIds(), std::vector<int>{0x2A22});
    EXPECT_EQ(wordAt(sent[0], 0), 1u);
    // The agree-to-all button stays hidden until a page with at least one request has arrived.
    EXPECT_FALSE(d->getButton(87)->visible());

    d->showaskJoinLst(applicants({"张三[5区]", "李四", "王五"}), 1, 1);
    EXPECT_TRUE(d->getButton(86)->visible());
    EXPECT_TRUE(d->getButton(87)->visible());
    // This copies the list of row pointers. The copy stays good for the later pages because the
    // same row objects are filled again with each answer.
    const auto rows = *d->cells(guildDialog::TYPE_JOIN);
    EXPECT_EQ(rows[0]->getLabel(232)->text(), "张三");
    EXPECT_EQ(rows[0]->getLabel(233)->text(), text("system", 3));
    EXPECT_EQ(rows[0]->getLabel(235)->text(), text("system", 0));
    EXPECT_FALSE(rows[3]->visible());

    // Agree to all: each shown request answers with its name, then asks for the page.
    sent.clear();
    tap(d->getButton(87));
    // Each of the three requests gives a pair, the answer 0x2A08 and then 0x2A22 for the page, so
    // the answers lie at indexes 0, 2 and 4.
    ASSERT_EQ(sentIds(), (std::vector<int>{0x2A08, 0x2A22, 0x2A08, 0x2A22, 0x2A08, 0x2A22}));
    EXPECT_EQ(nameAt(sent[0], 0), "张三[5区]");
    EXPECT_EQ(nameAt(sent[2], 0), "李四");
    EXPECT_EQ(nameAt(sent[4], 96), "铁血盟");
    EXPECT_EQ(wordAt(sent[4], 144), 7u);
    // The byte at 148 holds the decision: 1 agrees here, and the refusal below sends 0.
    EXPECT_EQ(devserver::messageBody(sent[4])[148], 1);

    // The only request of page 2 refused: its page asked again, then the empty page 2 falls
    // back to page 1.
    d->showaskJoinLst(applicants({"赵六"}), 2, 2);
    sent.clear();
    tap(rows[0]->getButton(230));
    ASSERT_EQ(sentIds(), (std::vector<int>{0x2A08, 0x2A22}));
    EXPECT_EQ(devserver::messageBody(sent[0])[148], 0);
    EXPECT_EQ(wordAt(sent[1], 0), 2u);
    sent.clear();
    d->showaskJoinLst({}, 2, 2);
    ASSERT_EQ(sentIds(), std::vector<int>{0x2A22});
    EXPECT_EQ(wordAt(sent[0], 0), 1u);
    // With page 1 empty there is no earlier page to fall back to, so the page simply shows no rows
    // and hides its button.
    d->showaskJoinLst({}, 1, 1);
    EXPECT_FALSE(d->getButton(86)->visible());
    EXPECT_FALSE(rows[0]->visible());
    // An empty row answers nothing.
    sent.clear();
    tap(d->getButton(87));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GuildMembers, TheGuildListIsAskedPageByPageAndWaitsForItsAnswer) {
    auto d = open();
    sent.clear();
    tap(d->getTabButton(8));
    ASSERT_EQ(sentIds(), std::vector<int>{0x2A04});
    EXPECT_EQ(devserver::messageBody(sent[0])[0], 0);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(sent[0]), 1), 1u);

    // Paging while the answer is out moves the page only.
    d->m_pageInfo[guildDialog::TYPE_GUILD].max = 3;
    sent.clear();
    tap(d->getButton(323));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(d->pageInfo(guildDialog::TYPE_GUILD)->cur, 2);

    // Three guilds on the only page: three rows, two hidden, the page the player's.
    d->showGuildLst(guilds(3), 3);
    EXPECT_EQ(label(*d, 325), "2");
    const auto rows = *d->cells(guildDialog::TYPE_GUILD);
    EXPECT_EQ(rows[0]->getLabel(99)->text(), "1");
    EXPECT_EQ(rows[0]->getLabel(100)->text(), "盟0");
    // The guild's name is shown whole, while the master's label takes only the first name of the
    // list and drops its tag.
    EXPECT_EQ(rows[0]->getLabel(101)->text(), "主0");
    EXPECT_EQ(rows[0]->getLabel(102)->text(), "10");
    EXPECT_EQ(rows[0]->getPanel(410)->getImageURL(), "guild_3");
    EXPECT_TRUE(rows[2]->visible());
    EXPECT_FALSE(rows[3]->visible());
    EXPECT_FALSE(rows[4]->visible());
    // The answer has ended the wait, so this tap moves from page 2 to page 3 and really asks for
    // it. Nothing was sent in between, which is why a single message is expected.
    tap(d->getButton(323));
    ASSERT_EQ(sentIds(), std::vector<int>{0x2A04});
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(sent[0]), 1), 3u);
}

}  // namespace
}  // namespace guildtest

namespace guildtest {
namespace {

using ui::guild::guildinfo2cell;

// The apply row of the guild list of a player without a guild, on a template as that window's
// layout has it (labels 33 to 36, button 38, mark 54).
class ApplyRows : public GuildWindow {
protected:
    void SetUp() override {
        GuildWindow::SetUp();
        tpl = std::make_shared<component::K3Panel>();
        // The row looks its parts up by these ids, so the template needs every one of them before
        // it is cloned.
        for (int id : {33, 34, 35, 36}) {
            auto l = std::make_shared<component::K3Label>();
            l->setID(id);
            tpl->addChild(l);
        }
        auto b = std::make_shared<component::K3Button>();
        b->setID(38);
        tpl->addChild(b);
        auto mark = std::make_shared<component::K3Panel>();
        mark->setID(54);
        tpl->addChild(mark);
        parent = std::make_shared<component::K3Panel>();
        const auto list = guilds(3);
        for (int i = 0; i < 3; ++i) {
            auto row = std::static_pointer_cast<guildinfo2cell>(guildinfo2cell::make());
            row->clone(tpl);
            // The row joins the parent before addlistener runs, because the applied and
            // none-applied events are dispatched on the parent and do not bubble.
            parent->addChild(row);
            row->addlistener();
            // The third row gets no guild, which leaves it in the list as an empty, hidden row.
            if (i < 2) row->setinfo(list[static_cast<size_t>(i)]);
            row->handle1 = [this](const std::string& n) { taps.push_back("apply " + n); };
            row->handle2 = [this](const std::string& n) { taps.push_back("cancel " + n); };
            rows.push_back(row);
        }
    }
    // The rows are taken down before the fixture they live in. The test disposes of one row
    // itself, so dispose has to bear being called twice.
    void TearDown() override {
        for (auto& r : rows) r->dispose();
        GuildWindow::TearDown();
    }
    // Takes the empty row in as well, so the result has one text for each of the three rows.
    Names buttonTexts() const {
        Names out;
        for (const auto& r : rows) out.push_back(r->getButton(38)->text());
        return out;
    }
    std::shared_ptr<component::K3Panel> tpl;
    std::shared_ptr<component::K3Panel> parent;
    std::vector<std::shared_ptr<guildinfo2cell>> rows;
    Names taps;
};

TEST_F(ApplyRows, TheAppliedGuildsRowCancelsAndTheOtherRowsApply) {
    EXPECT_EQ(rows[0]->getLabel(35)->text(), "主0");
    EXPECT_EQ(rows[1]->getLabel(34)->text(), "盟1");
    EXPECT_FALSE(rows[2]->visible());
    EXPECT_TRUE(rows[2]->isEmpty());
    EXPECT_FALSE(rows[0]->getPanel(54)->visible());

    // The event carries a guild name and each row compares it with its own. Only 盟1 matches; the
    // other buttons keep the blank text of the template because their state did not change.
    parent->dispatchEventWith(guildinfo2cell::kAppliedEvent, false, rt::Value(std::string("盟1")));
    EXPECT_EQ(buttonTexts(), (Names{"", "已申请", ""}));
    for (const auto& r : rows) tap(r->getButton(38));
    // Three buttons are tapped but only two calls come. The row that has applied calls handle2,
    // the free one handle1, and the empty one neither.
    EXPECT_EQ(taps, (Names{"apply 盟0", "cancel 盟1"}));

    // Whatever it carries, the other event turns every row back.
    parent->dispatchEventWith(guildinfo2cell::kNoneAppliedEvent, false, rt::Value(std::string("盟0")));
    EXPECT_EQ(buttonTexts(), (Names{"申 请", "申 请", "申 请"}));
    taps.clear();
    tap(rows[1]->getButton(38));
    EXPECT_EQ(taps, Names{"apply 盟1"});

    // Emptied, a row keeps its state but shows and calls nothing; disposed, it hears nothing.
    rows[1]->resetInfo();
    EXPECT_FALSE(rows[1]->getButton(38)->visible());
    taps.clear();
    tap(rows[1]->getButton(38));
    EXPECT_TRUE(taps.empty());
    rows[0]->dispose();
    parent->dispatchEventWith(guildinfo2cell::kAppliedEvent, false, rt::Value(std::string("盟0")));
    // The flag is true while the row is free to apply. The event names this row's own guild, so a
    // row still listening would have turned it to false.
    EXPECT_TRUE(rows[0]->isshenqing);
}

}  // namespace
}  // namespace guildtest
