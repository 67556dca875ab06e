// The friends window built from the kit's layout against the test server's relation writers:
// the friends pages with their pager, the tabs and the nearby page, the action panel of each
// page, the actions and their messages, the search box; the add-friend window's cards and
// requests; and the friend-request prompt with its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FriendsFixture.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/friend/friendsIcon.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"

namespace {

using friendstest::Friends;
using friendstest::friends;
using ui::friend_::addfriendsDialog;
using ui::friend_::friendsBeAddDialog;
using ui::friend_::newfriendsDialog;
using ui::friend_::newroleinfocell;

// Answers each row's visibility in row order, so a whole page compares against one list. The
// window keeps its rows and hides the unused ones, which is why the answer has as many entries as
// there are cells, whatever the length of the list.
std::vector<bool> shownRows(const newfriendsDialog& d) {
    std::vector<bool> out;
    for (const auto& c : d.cells()) out.push_back(c->visible());
    return out;
}

// Reads a double straight from the message body at a byte offset. The bytes are copied because an
// offset such as 4 need not be aligned for a double. The caller must know that the body holds at
// least at + 8 bytes, as nothing here checks the length.
double offsetDouble(const devserver::Bytes& m, std::size_t at) {
    const auto body = devserver::messageBody(m);
    double v = 0;
    std::memcpy(&v, body.data() + at, 8);
    return v;
}

// Eleven friends are one more than two pages of five rows, so the walk meets a full first page, a
// middle page and a last page with a single row.
TEST_F(Friends, OpeningAsksForFriendsAndPagesThroughElevenOfThem) {
    auto d = open();
    ASSERT_EQ(sentWith(0x0A01).size(), 1u);
    EXPECT_EQ(intAt(sentWith(0x0A01)[0], 0), 0);
    receive(devserver::makeRelationList(0, friends(11)));

    ASSERT_EQ(d->cells().size(), 5u);
    // Rows stand 102 apart starting at 7, so the five lie at 7, 109, 211, 313 and 415.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d->cells()[static_cast<size_t>(i)]->y(), 7 + 102 * i);
    EXPECT_EQ(shownRows(*d), (std::vector<bool>{true, true, true, true, true}));
    const auto& first = d->cells()[0];
    // The row keeps the full name with its bracketed tag in f_name, while the label shows it
    // without the tag.
    EXPECT_EQ(first->f_name, "[12区]友0");
    EXPECT_EQ(first->lab_name->text(), "友0");
    EXPECT_EQ(first->lab_level->text(), "Lv.30");
    EXPECT_EQ(first->lab_job->text(), "战士");
    EXPECT_EQ(first->lab_stats->text(), "铁血盟");
    // 3000000000 is above the largest signed 32-bit value, 2147483647, so a row that kept its id
    // in a signed int would fail here.
    EXPECT_EQ(first->f_id, 3000000000);
    EXPECT_EQ(d->cells()[1]->lab_job->text(), "法师");
    EXPECT_EQ(d->cells()[1]->lab_stats->text(), "无");
    EXPECT_EQ(d->cells()[1]->getPanel(15)->getImageURL(), "newf_4");  // sex 2 + (job 2 - 1) × 2
    // 11 friends over 5 rows round up to 3 pages.
    EXPECT_EQ(d->m_maxPage, 3);
    EXPECT_EQ(d->getLabel(42)->text(), "1");
    // A grey page button has both the picture ending in G and touch switched off. The two are
    // checked together because the picture alone would not stop a tap.
    EXPECT_EQ(d->getButton(40)->getImageURL(), "newf_prevPageG");
    EXPECT_FALSE(d->getButton(40)->touchable());
    EXPECT_EQ(d->getButton(43)->getImageURL(), "newf_nextPage");
    EXPECT_TRUE(d->getButton(43)->touchable());

    // A selected row is let go by a page change.
    tap(d->cells()[1]);
    EXPECT_TRUE(d->cells()[1]->isSelected());
    tap(d->getButton(43));
    // After the page change the same cell stands for another player. The panel and m_cCurCell are
    // therefore cleared, or an action could go to someone who was not chosen.
    EXPECT_FALSE(d->getPanel(21)->visible());
    EXPECT_FALSE(d->m_cCurCell);
    tap(d->getButton(43));
    EXPECT_EQ(d->getLabel(42)->text(), "3");
    // Page 3 starts at index 10, so only the first row is filled, with the eleventh friend.
    EXPECT_EQ(shownRows(*d), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(d->cells()[0]->f_name, "友10");
    EXPECT_EQ(d->getButton(43)->getImageURL(), "newf_nextPageG");
    EXPECT_FALSE(d->getButton(43)->touchable());
    EXPECT_EQ(d->getButton(40)->getImageURL(), "newf_prevPage");
    // An empty list: page 1 of 1, no rows, both page buttons grey.
    receive(devserver::makeRelationList(0, {}));
    // The page count does not fall to 0 for an empty list, even though the window stood on page 3
    // when the list arrived.
    EXPECT_EQ(d->m_maxPage, 1);
    EXPECT_EQ(shownRows(*d), (std::vector<bool>(5, false)));
    EXPECT_FALSE(d->getButton(40)->touchable());
    EXPECT_FALSE(d->getButton(43)->touchable());
    // An empty row cannot be tapped.
    EXPECT_FALSE(testsupport::reachable(stage, *d->cells()[0]));
    EXPECT_FALSE(d->getPanel(21)->visible());
}

TEST_F(Friends, TabsAskForTheirListsKeepTheOldRowsAndBuildNearbyFromTheCopies) {
    auto d = open();
    receive(devserver::makeRelationList(0, friends(2)));
    sent.clear();
    struct Case {
        int tab;
        int kind;
        int request;  // the list asked for, -1 for none
    };
    // The window opens on kind 0, so tab 5 comes last: each tap then really changes the page, and
    // the loop ends back on the friends page. No answer is delivered inside the loop, which leaves
    // the first list's rows in place.
    for (const Case& c : {Case{7, 2, 2}, Case{8, 1, 1}, Case{5, 0, 0}}) {
        SCOPED_TRACE(c.tab);
        sent.clear();
        tap(d->getButton(c.tab));
        EXPECT_EQ(d->curshowtype, c.kind);
        ASSERT_EQ(sentWith(0x0A01).size(), 1u);
        EXPECT_EQ(intAt(sentWith(0x0A01)[0], 0), c.request);
        EXPECT_EQ(d->cells()[0]->f_name, "[12区]友0");  // until the answer arrives
        const bool friendsPage = c.tab == 5;
        // On the friends page the pager's three parts stand 216 further left than on the other
        // two, for example 217 against 433, and only there are panel 46 and the search button 47
        // shown.
        EXPECT_EQ(d->getButton(40)->x(), friendsPage ? 217 : 433);
        EXPECT_EQ(d->getPanel(41)->x(), friendsPage ? 266 : 482);
        EXPECT_EQ(d->getButton(43)->x(), friendsPage ? 397 : 613);
        EXPECT_EQ(d->getPanel(46)->visible(), friendsPage);
        EXPECT_EQ(d->getButton(47)->visible(), friendsPage);
    }

    // Nearby: the players in sight, copied; one who leaves sight later changes no row.
    hero->set_m_nNewMapX(50);
    hero->set_m_nNewMapY(50);
    // The first player stands 2 and 1 cells from the hero and is listed; the second, at 400,400,
    // is out of range and must not fill a row.
    auto near = playerAt("701", "[3区]近人", 52, 51);
    near->set_m_szGuildName("龙门");
    playerAt("702", "远人", 400, 400);
    sent.clear();
    tap(d->getButton(6));
    // The nearby page is filled from the creatures the client already knows, so the tap sends no
    // list request.
    EXPECT_TRUE(sentWith(0x0A01).empty());
    EXPECT_EQ(d->curshowtype, 3);
    EXPECT_EQ(shownRows(*d), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(d->cells()[0]->lab_name->text(), "近人");
    EXPECT_EQ(d->cells()[0]->lab_stats->text(), "龙门");
    // A nearby row carries -1 as its id, not the creature's key "701".
    EXPECT_EQ(d->cells()[0]->f_id, -1);
    // The creature is removed and then renamed through the pointer the test still holds. A row
    // that referred to the live object would show the new name after the next frame; a copy keeps
    // the old one.
    CreatureManager::Remove("701");
    near->set_m_szName("别人");
    EXPECT_FALSE(testsupport::reachable(stage, *d->getButton(43))) << "one page: the next page button is grey";
    stage.frame();
    EXPECT_EQ(d->m_nearPlayers[0].m_szName, "[3区]近人");
    EXPECT_EQ(d->cells()[0]->lab_name->text(), "近人");
}

TEST_F(Friends, EachPageShowsItsButtonsTwoToARow) {
    struct Case {
        int tab;
        int type;
        std::vector<int> shown;  // in display order
        double height;           // of the action panel
    };
    // The height follows the rows of buttons as rows × 76 + 24: five or six buttons need 3 rows
    // and give 252, three buttons need 2 rows and give 176. A height of -1 marks the page without
    // buttons, where the panel keeps the height it had before.
    const Case cases[] = {
        {5, newfriendsDialog::TYPE_NORMAL, {22, 23, 24, 26, 25}, 252},
        {5, newfriendsDialog::TYPE_BATTLE, {22, 23, 24, 26, 25, 49}, 252},
        {8, newfriendsDialog::TYPE_NORMAL, {22, 12, 45}, 176},
        {6, newfriendsDialog::TYPE_NORMAL, {22, 23, 12, 24, 25}, 252},
        {7, newfriendsDialog::TYPE_NORMAL, {}, -1},
    };
    auto d = open();
    hero->set_m_nNewMapX(50);
    hero->set_m_nNewMapY(50);
    playerAt("701", "近人", 51, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + " type " + std::to_string(c.type));
        const double before = d->getPanel(21)->height();
        tap(d->getButton(c.tab));
        d->setType(c.type);
        // Tab 6 takes its rows from the player placed above; the other pages need a list from the
        // server before there is a row to tap.
        if (c.tab != 6) receive(devserver::makeRelationList(d->curshowtype, friends(2)));
        tap(d->cells()[0]);
        EXPECT_TRUE(d->getPanel(21)->visible());
        std::vector<int> shown;
        // Visible buttons are gathered twice: here from all the panel's buttons, below from the
        // table in display order. Comparing both with the expected list also catches a button left
        // visible from an earlier page that the current page's table does not name.
        for (int id : newfriendsDialog::BTNS())
            if (d->getButton(id)->visible()) shown.push_back(id);
        std::vector<int> inOrder;
        const auto& table = newfriendsDialog::BTN_TBL();
        // The table is keyed by the page kind as text. A page without an entry leaves inOrder
        // empty, which is what the last case expects.
        if (auto it = table.find(std::to_string(d->curshowtype)); it != table.end()) {
            for (size_t i = 0; i < it->second.size(); ++i) {
                const auto b = d->getButton(it->second[i]);
                // The place comes from the index in the table, counting hidden buttons too. Index
                // 4 gives column 0 and row 2, so x is 22 and y is 2 × 76 + 20 = 172.
                EXPECT_EQ(b->x(), static_cast<double>((i % 2) * 186 + 22)) << it->second[i];
                EXPECT_EQ(b->y(), static_cast<double>((i / 2) * 76 + 20)) << it->second[i];
                if (b->visible()) inOrder.push_back(it->second[i]);
            }
        }
        EXPECT_EQ(inOrder, c.shown);
        EXPECT_EQ(shown.size(), c.shown.size());
        EXPECT_EQ(d->getPanel(21)->height(), c.height < 0 ? before : c.height);
    }
}

TEST_F(Friends, SelectingASecondRowGivesTheFirstItsNormalLook) {
    auto d = open();
    receive(devserver::makeRelationList(0, friends(3)));
    tap(d->cells()[0]);
    EXPECT_EQ(d->cells()[0]->getImageURL(), "newf_cd_d");
    EXPECT_EQ(d->cur_selectName, "[12区]友0");
    tap(d->cells()[2]);
    EXPECT_EQ(d->cells()[0]->getImageURL(), "newf_celldi");
    EXPECT_EQ(d->cells()[2]->getImageURL(), "newf_cd_d");
    EXPECT_EQ(d->cur_selectName, "友2");
    EXPECT_EQ(d->cur_onlyId, 3000000002);
}

TEST_F(Friends, TheActionsSendTheirMessagesForTheSelectedPlayer) {
    auto d = open();
    receive(devserver::makeRelationList(0, friends(3)));
    // Brings up a page with the second of three players selected, 友1 with id 3000000001. The list
    // is delivered before the tap so that the row is filled, and sent is cleared last so that the
    // tab's own list request does not count among the action's messages.
    const auto select = [&](int tab, int kind) {
        if (d->curshowtype != kind) tap(d->getButton(tab));
        receive(devserver::makeRelationList(kind, friends(3)));
        tap(d->cells()[1]);
        sent.clear();
    };

    // Remove, confirmed: the id's low 32 bits as a double; the answer asks for the list again.
    select(5, 0);
    tap(d->getButton(26));
    EXPECT_FALSE(d->getPanel(21)->visible());
    EXPECT_TRUE(sent.empty()) << "asks first";
    tapAlert(1);
    ASSERT_EQ(sentWith(0x0A0A).size(), 1u);
    EXPECT_EQ(intAt(sentWith(0x0A0A)[0], 0), 0);
    // The body holds the list kind in bytes 0 to 3, the id as a double in bytes 4 to 11 and the
    // name from byte 12. The id fits in 32 unsigned bits, so the double holds it exactly and can
    // be compared with equality.
    EXPECT_EQ(offsetDouble(sentWith(0x0A0A)[0], 4), 3000000001.0);
    EXPECT_EQ(nameAt(sentWith(0x0A0A)[0], 12), "友1");
    sent.clear();
    receive(devserver::makeRelationDeleteResult(0, 0, "友1"));
    ASSERT_EQ(sentWith(0x0A01).size(), 1u);
    EXPECT_EQ(intAt(sentWith(0x0A01)[0], 0), 0);

    // Blacklist, confirmed: added to the blacklist, then the friends asked for again.
    select(5, 0);
    tap(d->getButton(25));
    tapAlert(1);
    // The order matters: the list is asked for after the addition, so the answer can already
    // reflect it.
    EXPECT_EQ(sentIds(), (std::vector<int>{0x0A03, 0x0A01}));
    EXPECT_EQ(intAt(sentWith(0x0A03)[0], 0), 1);
    EXPECT_EQ(nameAt(sentWith(0x0A03)[0], 4), "友1");

    // The team invitation creates a team first when the player has none, else invites.
    struct Case {
        int button;
        int group;
        std::vector<int> ids;
    };
    for (const Case& c : {Case{22, 0, {0x0312}}, Case{24, 0, {0x2801}}, Case{24, 7, {0x280A}},
                          Case{49, 0, {0x2C19}}}) {
        SCOPED_TRACE(c.button);
        hero->m_nGroupID = c.group;
        // The battle team's invitation is offered when the battle hall opened the window.
        d->setType(c.button == 49 ? newfriendsDialog::TYPE_BATTLE : newfriendsDialog::TYPE_NORMAL);
        select(5, 0);
        tap(d->getButton(c.button));
        EXPECT_EQ(sentIds(), c.ids);
    }
    // These checks read the message left by the loop's final case, since select clears sent only
    // before a tap. The case for button 49 must stay last. The body is nothing but a name field of
    // 48 bytes.
    EXPECT_EQ(nameAt(sentWith(0x2C19)[0], 0), "友1");
    EXPECT_EQ(devserver::messageBody(sentWith(0x2C19)[0]).size(), 48u);
    hero->m_nGroupID = 0;

    // On the blacklist 12 removes, then adds as friend; 45 removes at once.
    select(8, 1);
    tap(d->getButton(12));
    EXPECT_EQ(sentIds(), (std::vector<int>{0x0A0A, 0x0A03}));
    // The first field names the list: the removal is for list 1, the blacklist, and the addition
    // for list 0, the friends.
    EXPECT_EQ(intAt(sentWith(0x0A0A)[0], 0), 1);
    EXPECT_EQ(intAt(sentWith(0x0A03)[0], 0), 0);
    select(8, 1);
    tap(d->getButton(45));
    EXPECT_EQ(sentIds(), (std::vector<int>{0x0A0A}));
}

TEST_F(Friends, TheSearchSendsTheTypedTextAsItIsAlsoEmpty) {
    auto d = open();
    // The tag stays in the name that is sent, and an empty box still sends a request with an empty
    // name. The box is emptied after each press.
    for (const std::string typed : {"[5区]某人", ""}) {
        sent.clear();
        d->inpt_name->setText(typed);
        tap(d->getButton(47));
        ASSERT_EQ(sentWith(0x0A03).size(), 1u);
        EXPECT_EQ(intAt(sentWith(0x0A03)[0], 0), 0);
        EXPECT_EQ(nameAt(sentWith(0x0A03)[0], 4), typed);
        EXPECT_EQ(d->inpt_name->text(), "");
    }
}

TEST_F(Friends, TheChatButtonOpensThePrivateChatAndClosesTheWindow) {
    // The chat window is built by the button press, so its atlas and layout have to be installed
    // beforehand.
    loadKit({"ui_chat"});
    testsupport::installKitLayout(dir, "chat");
    auto d = open();
    receive(devserver::makeRelationList(0, friends(2)));
    tap(d->cells()[0]);
    tap(d->getButton(23));
    d.reset();
    // The private chat takes the full name with its tag, not the shortened one on the row's label.
    EXPECT_EQ(ui::chatsystem::chatDialog::privateName, "[12区]友0");
    ASSERT_TRUE(ui::chatsystem::chatDialog::instance());
    EXPECT_FALSE(newfriendsDialog::instance());
    ui::chatsystem::chatDialog::instance()->Close();
}

// ---- the add-friend window ----

std::vector<devserver::ServerFriend> recommended(int n, const std::string& prefix) {
    std::vector<devserver::ServerFriend> out;
    for (int i = 0; i < n; ++i) {
        devserver::ServerFriend p;
        p.id = 500 + static_cast<std::uint64_t>(i);
        p.name = prefix + std::to_string(i);
        p.level = 10 + static_cast<std::uint32_t>(i);
        // Jobs cycle through 1 to 3 and sexes alternate between 1 and 2, so index 3 is job 1 with
        // sex 2, and the pairs repeat from index 6.
        p.job = static_cast<std::uint8_t>(1 + i % 3);
        p.sex = static_cast<std::uint8_t>(1 + i % 2);
        out.push_back(p);
    }
    return out;
}

// Collects the cards in display order, skipping children of other types, and answers an empty list
// when there is no view yet. The shared pointers keep cards usable by a test after the window has
// replaced or disposed them.
std::vector<std::shared_ptr<ui::friend_::friendsIcon>> cards(const addfriendsDialog& d) {
    std::vector<std::shared_ptr<ui::friend_::friendsIcon>> out;
    if (!d.f_view) return out;
    for (int i = 0; i < d.f_view->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<ui::friend_::friendsIcon>(d.f_view->getChildAt(i))) out.push_back(c);
    return out;
}

TEST_F(Friends, TheAddFriendWindowShowsItsCardsAndSendsEveryRequest) {
    auto d = show<addfriendsDialog>();
    EXPECT_EQ(sentIds(), (std::vector<int>{0x0A27}));
    EXPECT_FALSE(d->getButton(8)->visible());
    receive(devserver::makeRecommendations(recommended(7, "[2区]荐")));
    const auto shown = cards(*d);
    ASSERT_EQ(shown.size(), 7u);
    // Five cards fit in a row, 343 apart: index 4 stands at 1372, and index 5 starts the second
    // row at x 0, y 120.
    EXPECT_EQ(shown[4]->x(), 4 * 343);
    EXPECT_EQ(shown[5]->x(), 0);
    EXPECT_EQ(shown[5]->y(), 120);
    // Unlike the rows of the friends window, a card shows the name with its tag.
    EXPECT_EQ(shown[0]->nameLab->text(), "[2区]荐0");
    EXPECT_EQ(shown[0]->lvLab->text(), "10");
    EXPECT_EQ(shown[2]->f_id, 502);

    // A card's button asks at once for its player.
    sent.clear();
    tap(shown[3]->getPanel(27)->getPanel(17)->getButton(18));
    ASSERT_EQ(sentIds(), (std::vector<int>{0x0A03}));
    EXPECT_EQ(intAt(sent[0], 0), 0);
    EXPECT_EQ(nameAt(sent[0], 4), "[2区]荐3");
    EXPECT_EQ(d->cur_friendsObj["name"].toString(), "[2区]荐3");

    // Two answers of three: button 9 asks for all six, in order.
    receive(devserver::makeRecommendations({}));
    EXPECT_TRUE(d->f_view);
    EXPECT_EQ(d->f_view->numChildren(), 0);
    // Closing and showing the window again starts the collection afresh, so the seven players of
    // the first answer cannot appear among the six names expected below.
    auto fresh = addfriendsDialog::getme();
    fresh->Close();
    d = show<addfriendsDialog>();
    receive(devserver::makeRecommendations(recommended(3, "甲")));
    receive(devserver::makeRecommendations(recommended(3, "乙")));
    sent.clear();
    tap(d->getButton(9));
    std::vector<std::string> names;
    for (const auto& m : sentWith(0x0A03)) names.push_back(nameAt(m, 4));
    EXPECT_EQ(names, (std::vector<std::string>{"甲0", "甲1", "甲2", "乙0", "乙1", "乙2"}));
    // The name box's text as typed.
    sent.clear();
    d->txtlab->setText("某某");
    tap(d->getButton(25));
    ASSERT_EQ(sentWith(0x0A03).size(), 1u);
    EXPECT_EQ(nameAt(sentWith(0x0A03)[0], 4), "某某");
}

TEST_F(Friends, APortraitLoadedLaterAppearsOnItsCard) {
    installPortraits();
    auto d = show<addfriendsDialog>();
    // Cards 1 and 7 share the portrait of job 1, sex 1.
    receive(devserver::makeRecommendations(devserver::SocialService::sampleRecommendations()));
    auto shown = cards(*d);
    ASSERT_EQ(shown.size(), 7u);
    // The image object exists from the start but hangs on nothing until its texture arrives, so
    // having a parent is the sign that a portrait is shown.
    EXPECT_FALSE(shown[0]->headImage->parent());  // not loaded yet
    const auto allShown = [&] {
        return std::all_of(shown.begin(), shown.end(), [](const auto& c) { return c->headImage->parent() != nullptr; });
    };
    // Loading finishes over several frames, so frames are run until every card has its portrait or
    // the budget ends. The assertion after it tells the two outcomes apart.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(allShown()); }, [&] { stage.frame(); });
    ASSERT_TRUE(allShown());
    // Card 7 waited for the same portrait as card 1. One load must serve both, each with its image
    // in its own headIcon.
    EXPECT_EQ(shown[6]->headImage->parent(), shown[6]->headIcon.get());
    EXPECT_EQ(shown[6]->headImage->textureframewidth(), 80u);
    EXPECT_TRUE(starling::utils::AssetManager::getme()->getTexture("friend_icon_1"));
    // Later cards of a loaded portrait take it at once.
    receive(devserver::makeRecommendations(recommended(2, "又")));
    // No frame runs between the answer and this check, so the portrait can only come from the
    // textures already loaded.
    EXPECT_TRUE(cards(*d)[1]->headImage->parent());
    // A card disposed before its portrait's load ends is skipped.
    receive(devserver::makeRecommendations(recommended(4, "再")));  // card 4: job 1, sex 2, not loaded
    auto late = cards(*d)[3];
    // Disposed before any frame runs, while the load is still pending. The 50 frames let it
    // finish, and headImage staying null shows that the late result did not touch the card.
    late->dispose();
    for (int i = 0; i < 50; ++i) stage.frame();
    EXPECT_FALSE(late->headImage);
}

TEST_F(Friends, APortraitFileOfThePlayerIsChecked) {
    EXPECT_EQ(ui::friend_::friendsIcon::portraitFile("4"), "assets/icon/face/friend_icon_4.png");
    // The number goes into the path as given, also when negative. By the formula used for the
    // friend rows, sex + (job − 1) × 2, job 0 with sex 0 gives -2.
    EXPECT_EQ(ui::friend_::friendsIcon::portraitFile("-2"), "assets/icon/face/friend_icon_-2.png");
}

// ---- the friend-request prompt ----

TEST_F(Friends, AFriendRequestIsAnsweredWithTheNameAsReceived) {
    struct Case {
        int button;
        bool agree;
        int notice;
    };
    for (const Case& c : {Case{7, true, 4}, Case{8, false, 3}}) {
        SCOPED_TRACE(c.button);
        sent.clear();
        auto d = show<friendsBeAddDialog>();
        // The name carries both a tag and markup characters. The label may change it for display,
        // but m_sname and the reply must hold it unchanged, as the server has to recognise the
        // asker by it.
        d->showinfo("[7区]<b>客</b>");
        EXPECT_EQ(d->m_sname, "[7区]<b>客</b>");
        EXPECT_EQ(d->txtlab->text().find("[7区]"), std::string::npos);
        const auto bounds = d->txtlab->gettextBounds();
        // The text is centred on y 125 by its measured height, so the check holds for any number
        // of lines, with half a pixel allowed for rounding.
        EXPECT_NEAR(d->txtlab->y() + bounds.height / 2, 125, 0.5);
        tap(d->getButton(c.button));
        ASSERT_EQ(sentWith(0x0A06).size(), 1u);
        EXPECT_EQ(nameAt(sentWith(0x0A06)[0], 0), "[7区]<b>客</b>");
        // The answer is a single byte straight after the 48-byte name field: 1 to agree, 0 to
        // refuse.
        EXPECT_EQ(devserver::messageBody(sentWith(0x0A06)[0])[48], c.agree ? 1 : 0);
        EXPECT_EQ(testsupport::lastShownNotice(),
                  starling::utils::BdfManager::globalText("addfriend", c.notice));
        // Either answer closes the prompt, so the next round starts with a new one.
        EXPECT_FALSE(friendsBeAddDialog::instance());
    }
    // The asker sees the other's answer.
    receive(devserver::makeFriendAnswer("某人", true));
    EXPECT_EQ(testsupport::lastShownNotice(), "对方同意了你的好友请求");
    receive(devserver::makeFriendAnswer("某人", false));
    EXPECT_EQ(testsupport::lastShownNotice(), "对方拒绝了你的好友请求");
}

}  // namespace
