// The battle-team windows on the shell's headless stage: the list window's pages, rows and marks,
// its paging lock, applying and withdrawing, team creation with its name checks; the master's
// join requests with single answers and refuse-all; the invitation prompt from the main screen's
// icon; the family's answers as the pump hands them over (frames from the test server's writers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MsgProc.h"
#include "component/K3Edit.h"
#include "devserver/BattleTeamFrames.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Keyboard.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/sbk/BattleFixture.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzApplyPlayer.h"
#include "ui/sbk/KfyzTeam.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/KfyzTeamTip.h"

namespace {

using devserver::BattleTeam;
using devserver::BattleTeamApplicant;
using devserver::BattleTeamMember;
using devserver::Bytes;
using ui::sbk::KfyzApplyListDialog;
using ui::sbk::KfyzTeam;
using ui::sbk::KfyzTeamDialog;
using ui::sbk::KfyzTeamTip;
using ui::sbk::kf_sbkdialog;
using Strings = std::vector<std::string>;
using battletest::lastNotice;

// Expected captions and notices are looked up by section and number in the loaded texts, so the
// tests hold for whatever wording the text files carry. SetUp has to install those files first.
std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }

constexpr const char* kHero = "勇者";

// Several fields follow from the arguments, so a row can be checked by eye: id 2 gives a fighting
// strength of 2000 and 白虎 gives the master 白虎长. The limit is fixed at 5, which makes a team with
// members = 5 full; the default of 2 leaves room.
BattleTeam team(std::uint32_t id, const std::string& name, std::uint32_t members = 2) {
    return BattleTeam{id, name, 5, members, name + "长", 1, 1, 1000 * id};
}

std::vector<BattleTeam> teams(int n) {
    std::vector<BattleTeam> out;
    for (int i = 0; i < n; ++i) out.push_back(team(static_cast<std::uint32_t>(i + 1), "队" + std::to_string(i + 1)));
    return out;
}

// Jobs cycle through 1, 2, 3 and the strength climbs from 5000, so neighbouring rows differ. The
// second applicant (i = 1) has job 1 + 1 % 3 = 2 and strength 5001, the values the join request
// test reads back.
std::vector<BattleTeamApplicant> applicants(int n) {
    std::vector<BattleTeamApplicant> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"申" + std::to_string(i + 1), static_cast<std::uint8_t>(1 + i % 3), 30, 5000u + static_cast<std::uint32_t>(i)});
    return out;
}

// Stands between the windows and the network on both sides: what the client sends is decoded into
// `sent`, and replies go straight into the message handler through receive(). A test therefore
// decides when each reply arrives and can look at the state in between.
class BattleTeams : public battletest::BattleShell {
protected:
    void SetUp() override {
        BattleShell::SetUp();
        loadKit({"ui_team"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "newTipDialog");
        // The forbidden characters of names with the battle's texts.
        testsupport::installKitTexts({"battle.json", "ui.json", "setting.json", "menus.json", "startup.json"});
        // One captured frame may hold several messages, so each is stored on its own. A failed
        // ASSERT in here leaves just the lambda; the test itself runs on with the failure
        // recorded.
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        Game::mainPlayer()->set_m_szName(kHero);
        // 0 means the hero has no team, which makes the team button open the list window.
        // openRequests() sets 77 instead. Sex 2, job 3 and level 45 come back in the body of the
        // apply message.
        Game::mainPlayer()->m_nMinGuildId = 0;
        Game::mainPlayer()->m_nSex = 2;
        Game::mainPlayer()->m_nJob = 3;
        Game::mainPlayer()->set_m_nLevel(45);
        hud = ui::control::getme();
        stage.root()->addChild(hud);
    }
    void TearDown() override {
        if (auto d = KfyzTeamTip::instance()) d->Close();
        // The capture holds `this`, so it has to be taken off before the fixture is destroyed.
        network::TcpSock::getMe()->captureSends({});
        BattleShell::TearDown();
    }

    // The hall on its team tab, the list window opened by the team button and laid out.
    std::shared_ptr<KfyzTeamDialog> openList() {
        hall = open();
        hall->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
        hall->getButton(kf_sbkdialog::kTeamBtn)->onClick();
        auto d = KfyzTeamDialog::instance();
        // The window need not be on the stage right after the click, so up to 100 frames are run
        // for it. Nothing is asserted here; a window that never opened comes back as null, and the
        // tests check for that.
        for (int i = 0; d && i < 100 && !d->stage(); ++i) stage.frame();
        // Drops the script calls recorded while opening, so a later calls() returns just what the
        // test caused.
        calls();
        return d;
    }
    // The hall showing the hero's team 77 as its master, the join requests opened.
    std::shared_ptr<KfyzApplyListDialog> openRequests() {
        // Set before the hall opens, so that the hall treats the hero as a member. The team reply
        // that follows names the hero as the master of team 77, and then the join requests are
        // opened.
        Game::mainPlayer()->m_nMinGuildId = 77;
        hall = open();
        hall->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
        hall->getButton(kf_sbkdialog::kTeamBtn)->onClick();
        receive(devserver::makeBattleTeamInfo(0, BattleTeam{77, "战队一", 5, 1, kHero, 0, 0, 100},
                                              {BattleTeamMember{kHero, 1, 40, 100, true, true}}));
        hall->getButton(kf_sbkdialog::kApplyBtn)->onClick();
        auto d = KfyzApplyListDialog::instance();
        for (int i = 0; d && i < 100 && !d->stage(); ++i) stage.frame();
        // The page request made on opening is thrown away here. A test that wants to see it has to
        // open the window again.
        sent.clear();
        return d;
    }
    // The handler runs inside this call, so its effects can be checked on the next line and an
    // exception it throws reaches the test.
    static void receive(const Bytes& m) {
        auto b = std::make_shared<rt::ByteArray>(m);
        b->setPosition(0);
        MsgProc::ProcessMsg(devserver::messageId(m), b);
    }
    // Plays the script's answer to isCanCreateClan. The first field repeats the number the window
    // sent, 1 for creating and 2 for applying; the second is 1 for allowed and 0 for denied, so
    // "2+1" lets an application go ahead.
    static void script(const std::string& fields) { ui::lua::LuaScript::script("opendialog`KfyzTeamDialog`" + fields); }
    // Removes the messages with this id from `sent` and returns them in sending order; the others
    // stay, also in order. Asking twice for the same id gives an empty result the second time, so
    // each check covers what was sent since the last one.
    std::vector<Bytes> take(int id) {
        std::vector<Bytes> out, rest;
        for (auto& m : sent) (devserver::messageId(m) == id ? out : rest).push_back(std::move(m));
        sent = std::move(rest);
        return out;
    }
    // Names are GBK text in fields of 48 bytes. Reading ends at the first zero byte, after 48
    // bytes or at the end of the body, so a name filling its field needs no terminator. `at` must
    // not lie beyond the body's end.
    static std::string nameAt(const Bytes& m, std::size_t at) {
        const auto body = devserver::messageBody(m);
        std::size_t n = 0;
        while (at + n < body.size() && n < 48 && body[at + n] != 0) ++n;
        return devserver::utf8FromGbk(body.subspan(at, n));
    }
    static std::uint32_t wordAt(const Bytes& m, std::size_t at) { return devserver::readLE32(devserver::messageBody(m), at); }
    // The index is not checked, so the tests first assert that the message was sent.
    static std::uint8_t byteAt(const Bytes& m, std::size_t at) { return devserver::messageBody(m)[at]; }
    // The page numbers of the page requests sent (0x2C03), oldest first; taken.
    std::vector<std::uint32_t> pagesAsked() {
        // The page number is a 32-bit value behind one leading byte, hence offset 1.
        std::vector<std::uint32_t> out;
        for (const auto& m : take(0x2C03)) out.push_back(wordAt(m, 1));
        return out;
    }
    static std::string caption(const KfyzTeam& row) { return row.m_cBtn->visible() ? row.m_cBtn->text() : "-"; }
    // Keeps two states apart: "hidden" is a row without a team, while "-" is a visible row whose
    // button is not shown.
    static Strings captions(const KfyzTeamDialog& d) {
        Strings out;
        for (const auto& r : d.m_teams) out.push_back(r->visible() ? caption(*r) : "hidden");
        return out;
    }
    static Strings calls() {
        auto c = testsupport::sentScriptCalls();
        testsupport::forgetScriptCalls();
        return c;
    }
    // A tap on a button as its click.
    static void press(const std::shared_ptr<component::K3Button>& b) { b->onClick(); }

    std::shared_ptr<ui::control> hud;
    // Set by openList() and openRequests(), null before that. The tests keep it so they can close
    // the hall while a window opened from it is still up.
    std::shared_ptr<kf_sbkdialog> hall;
    std::vector<Bytes> sent;
};

// ---- the list window ----

TEST_F(BattleTeams, TheListAsksPageOneShowsRowsAndMarksTheAppliedTeamOnceItsListIsIn) {
    const auto d = openList();
    ASSERT_TRUE(d && d->visible());
    EXPECT_EQ(pagesAsked(), (std::vector<std::uint32_t>{1}));
    ASSERT_EQ(d->m_teams.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->m_teams[static_cast<size_t>(i)]->x(), 8);
        EXPECT_EQ(d->m_teams[static_cast<size_t>(i)]->y(), i * 88);
    }
    receive(devserver::makeBattleTeamPage(3, 1, {team(1, "青龙"), team(2, "白虎", 5), team(3, "朱雀"), team(4, "玄武")}));
    // Before the first applied list no row has a button; the page asks for it.
    EXPECT_EQ(captions(*d), (Strings{"-", "-", "-", "-"}));
    EXPECT_EQ(take(0x2C0C).size(), 1u);
    const auto& full = *d->m_teams[1];
    EXPECT_EQ(full.m_cName->text(), "白虎");
    EXPECT_EQ(full.m_cMaster->text(), "白虎长");
    EXPECT_EQ(full.m_cFight->text(), "2000");
    EXPECT_EQ(full.m_cPeoNum->text(), "5/5");
    // The full team is named in the applied list too: it stays full.
    receive(devserver::makeBattleTeamsAppliedTo({team(3, "朱雀"), team(2, "白虎", 5)}));
    // Text 15 is the caption for applying, 14 for withdrawing and 13 for a full team. 白虎 has 5 of
    // 5 members and is also in the applied list, and being full wins over being applied to.
    EXPECT_EQ(captions(*d), (Strings{text("kfsbk", 15), text("kfsbk", 13), text("kfsbk", 14), text("kfsbk", 15)}));
    EXPECT_FALSE(full.m_cBtn->touchable());
    EXPECT_EQ(full.m_cBtn->textColor(), KfyzTeam::COLOR_UNENABLE);
    EXPECT_TRUE(d->m_teams[0]->m_cBtn->touchable());
    EXPECT_EQ(d->m_teams[0]->m_cBtn->textColor(), KfyzTeam::COLOR_ENABLE);
    // A full row ignores its button.
    press(full.m_cBtn);
    // press() calls the click handler directly and so passes by the touchable flag. This shows
    // that the handler itself turns a full row away, with neither a script call nor a message.
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(take(0x2C06).empty() && take(0x2C0B).empty());
}

TEST_F(BattleTeams, PagesShowWhatTheReplyHoldsAndRowsAreReusedWithoutAnEarlierTeamsState) {
    const auto d = openList();
    ASSERT_TRUE(d);
    // The first page asks for the applied list; its answer marks this page and every later one.
    receive(devserver::makeBattleTeamPage(3, 1, teams(1)));
    receive(devserver::makeBattleTeamsAppliedTo({}));
    EXPECT_EQ(take(0x2C0C).size(), 1u);
    struct Case {
        const char* what;
        std::uint32_t pages, page;
        std::vector<BattleTeam> teams;
        int shownPage;
        bool prev, next;
        Strings rows;
    };
    const std::string apply = text("kfsbk", 15), full = text("kfsbk", 13);
    // The cases run in order on one window, and the last two belong together: the full team in row
    // 0 must leave nothing behind for the free one after it. The arrows follow page and page
    // count: page 2 of 3 has both, 2 of 2 just the back arrow, 1 of 2 just the forward arrow. Page
    // 0 is shown as 1, and with 0 pages both arrows are off.
    const Case cases[] = {
        {"two teams", 3, 2, teams(2), 2, true, true, {apply, apply, "hidden", "hidden"}},
        {"more than four teams", 3, 2, teams(6), 2, true, true, {apply, apply, apply, apply}},
        {"page 0", 3, 0, teams(1), 1, false, true, {apply, "hidden", "hidden", "hidden"}},
        {"no pages", 0, 1, teams(1), 1, false, false, {apply, "hidden", "hidden", "hidden"}},
        {"a full team", 2, 2, {team(9, "满", 5)}, 2, true, false, {full, "hidden", "hidden", "hidden"}},
        {"then a free one in that row", 2, 1, {team(8, "空", 1)}, 1, false, true, {apply, "hidden", "hidden", "hidden"}},
    };
    for (const auto& c : cases) {
        receive(devserver::makeBattleTeamPage(c.pages, c.page, c.teams));
        EXPECT_EQ(d->m_iPage, c.shownPage) << c.what;
        EXPECT_EQ(d->getLabel(KfyzTeamDialog::kPage)->text(), std::to_string(c.shownPage)) << c.what;
        const auto prev = d->getButton(KfyzTeamDialog::kPrevBtn), next = d->getButton(KfyzTeamDialog::kNextBtn);
        EXPECT_EQ(prev->touchable(), c.prev) << c.what;
        EXPECT_EQ(next->touchable(), c.next) << c.what;
        EXPECT_EQ(prev->getImageURL(), c.prev ? "kfyz_prevPage" : "kfyz_prevPageG") << c.what;
        EXPECT_EQ(next->getImageURL(), c.next ? "kfyz_nextPage" : "kfyz_nextPageG") << c.what;
        EXPECT_EQ(captions(*d), c.rows) << c.what;
        for (const auto& r : d->m_teams) {
            // A hidden row must also have lost its texts and its name, or the earlier team could
            // show through when the row is used again.
            if (!r->visible()) {
                EXPECT_TRUE(r->m_cName->text().empty() && r->getName().empty()) << c.what;
            }
        }
    }
    // The freed row applies again.
    press(d->m_teams[0]->m_cBtn);
    EXPECT_EQ(calls(), Strings{"isCanCreateClan(KfyzTeamDialog`2,1)"});
    // The cases include page 1 several times, and still no further request went out: one applied
    // list serves the window until a reply asks for it anew.
    EXPECT_EQ(take(0x2C0C).size(), 0u) << "only the first page asks for the applied list";
}

TEST_F(BattleTeams, PagingIsLockedForHalfASecondEvenWhenTheHallClosesMeanwhile) {
    const auto d = openList();
    ASSERT_TRUE(d);
    receive(devserver::makeBattleTeamPage(3, 1, teams(4)));
    // Opening already asked for page 1; without this that request would turn up in the first
    // check.
    sent.clear();
    const auto next = d->getButton(KfyzTeamDialog::kNextBtn);
    press(next);
    press(next);
    // No frame runs between the two presses, so the second one falls into the lock. It gives a
    // notice in place of a request.
    EXPECT_EQ(pagesAsked(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(lastNotice(), text("system", 240));
    EXPECT_EQ(d->m_iPage, 1) << "the page changes with the reply";
    // A found match closes the hall; the window's own lock still ends.
    hall->Close();
    // 600 ms is longer than the half-second lock. The lock has to end although the hall that
    // opened the window is gone.
    stage.frame(600);
    press(next);
    // Again page 2, not 3: the target is counted from the page shown, which is still 1 because no
    // reply has come.
    EXPECT_EQ(pagesAsked(), (std::vector<std::uint32_t>{2}));
    receive(devserver::makeBattleTeamPage(3, 2, teams(4)));
    stage.frame(600);
    press(d->getButton(KfyzTeamDialog::kPrevBtn));
    EXPECT_EQ(pagesAsked(), (std::vector<std::uint32_t>{1}));
}

TEST_F(BattleTeams, ApplyAsksTheScriptThenSendsTheHeroAndWithdrawSendsTheTeam) {
    const auto d = openList();
    ASSERT_TRUE(d);
    // An answer while no row was pressed does nothing.
    script("2+1");
    EXPECT_TRUE(take(0x2C06).empty());
    receive(devserver::makeBattleTeamPage(3, 1, {team(1, "青龙"), team(3, "朱雀")}));
    receive(devserver::makeBattleTeamsAppliedTo({team(3, "朱雀")}));
    sent.clear();
    press(d->m_teams[0]->m_cBtn);
    EXPECT_EQ(calls(), Strings{"isCanCreateClan(KfyzTeamDialog`2,1)"});
    // A denied answer sends nothing, yet the pressed row is remembered: the "2+1" that follows
    // goes through without a second press.
    script("2+0");
    EXPECT_TRUE(take(0x2C06).empty());
    script("2+1");
    const auto asked = take(0x2C06);
    ASSERT_EQ(asked.size(), 1u);
    // The body holds the hero's name at 0, sex at 48, job at 49, the level as four bytes from 50,
    // the online flag at 54 and the team's name from 55.
    EXPECT_EQ(nameAt(asked[0], 0), kHero);
    EXPECT_EQ(byteAt(asked[0], 48), 2);  // sex
    EXPECT_EQ(byteAt(asked[0], 49), 3);  // job
    EXPECT_EQ(wordAt(asked[0], 50), 45u);
    EXPECT_EQ(byteAt(asked[0], 54), 1);  // online
    EXPECT_EQ(nameAt(asked[0], 55), "青龙");
    // Stored: the applied list again, which turns the row to withdraw.
    receive(devserver::makeBattleTeamCode(0x2C07, 0));
    // The row is not switched on the client's own account. Success leads to a fresh applied list,
    // and the caption follows from that.
    EXPECT_EQ(take(0x2C0C).size(), 1u);
    receive(devserver::makeBattleTeamsAppliedTo({team(3, "朱雀"), team(1, "青龙")}));
    EXPECT_EQ(caption(*d->m_teams[0]), text("kfsbk", 14));
    press(d->m_teams[0]->m_cBtn);
    const auto withdrawn = take(0x2C0B);
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(nameAt(withdrawn[0], 0), kHero);
    EXPECT_EQ(nameAt(withdrawn[0], 48), "青龙");
    // Unlike applying, withdrawing goes out at once without asking the script.
    EXPECT_TRUE(calls().empty());
    // The replies' codes: what each asks again.
    struct Case {
        int id, code;
        size_t applied;
        std::vector<std::uint32_t> pages;
    };
    // 0x2C07 answers an application, 0x2C16 a withdrawal. Code 0 fetches the applied list in both,
    // code 1 fetches nothing, and code 2 on an application asks for page 1 of the teams again.
    const Case cases[] = {{0x2C16, 0, 1, {}}, {0x2C16, 1, 0, {}}, {0x2C07, 1, 0, {}}, {0x2C07, 2, 0, {1}}, {0x2C07, 0, 1, {}}};
    for (const auto& c : cases) {
        receive(devserver::makeBattleTeamCode(static_cast<std::uint16_t>(c.id), static_cast<std::int8_t>(c.code)));
        EXPECT_EQ(take(0x2C0C).size(), c.applied) << std::hex << c.id << " code " << c.code;
        EXPECT_EQ(pagesAsked(), c.pages) << std::hex << c.id << " code " << c.code;
    }
}

TEST_F(BattleTeams, AnAppliedListTheBytesDoNotHoldKeepsTheEarlierMarks) {
    const auto d = openList();
    ASSERT_TRUE(d);
    receive(devserver::makeBattleTeamPage(1, 1, {team(1, "青龙"), team(3, "朱雀")}));
    receive(devserver::makeBattleTeamsAppliedTo({team(3, "朱雀")}));
    // The list announces 4 teams but carries the bytes of one, so reading runs past the end after
    // 青龙.
    const auto bad = devserver::makeBattleTeamsAppliedTo({team(1, "青龙")}, 4);
    auto bytes = std::make_shared<rt::ByteArray>(bad);
    bytes->setPosition(0);
    EXPECT_THROW(d->setAppliedTeams(bytes), rt::RangeError);
    EXPECT_TRUE(d->isApplied("朱雀"));
    // 青龙 could be read before the error and is still not marked. The new names must be gathered
    // completely before they replace the old ones; adding them one by one would leave half a list
    // behind.
    EXPECT_FALSE(d->isApplied("青龙"));
    EXPECT_EQ(captions(*d), (Strings{text("kfsbk", 15), text("kfsbk", 14), "hidden", "hidden"}));
    // Through the handler: the same error, and the next message is read.
    EXPECT_THROW(receive(bad), rt::RangeError);
    EXPECT_TRUE(d->isApplied("朱雀"));
    receive(devserver::makeBattleTeamsAppliedTo({}));
    // A list replaces the earlier one and is not merged into it, so an empty list clears the
    // marks.
    EXPECT_FALSE(d->isApplied("朱雀"));
}

// ---- creation ----

TEST_F(BattleTeams, CreationAsksTheScriptAndChecksTheNameBeforeSending) {
    const auto d = openList();
    ASSERT_TRUE(d);
    const auto list = d->getPanel(KfyzTeamDialog::kListView), create = d->getPanel(KfyzTeamDialog::kCreateView);
    EXPECT_TRUE(list->visible());
    EXPECT_FALSE(create->visible());
    press(d->getButton(KfyzTeamDialog::kCreateBtn));
    EXPECT_EQ(calls(), Strings{"isCanCreateClan(KfyzTeamDialog`1,0)"});
    script("1+0");
    EXPECT_FALSE(create->visible());
    // Leftover text, put there to show that opening the creation view empties the field.
    d->m_cNameEdit->setText("旧");
    script("1+1");
    EXPECT_FALSE(list->visible());
    EXPECT_TRUE(create->visible());
    EXPECT_EQ(d->m_cNameEdit->text(), "");
    EXPECT_EQ(d->m_cNameEdit->MaxChar(), 5);

    // Typed: a sixth character is not taken.
    d->m_cNameEdit->makeFocus();
    // The limit counts characters, not bytes: 战队一二 and A make five, and B is dropped.
    testsupport::Keyboard(stage).commit("战队一二AB");
    EXPECT_EQ(d->m_cNameEdit->text(), "战队一二A");

    struct Case {
        const char* name;
        std::string notice;  // "" : none
        bool alert;
    };
    const std::string forbidden = text("system", 239);
    // If the list of forbidden characters were not loaded, the cases below would prove nothing
    // about it.
    ASSERT_FALSE(forbidden.empty());
    const Case cases[] = {
        {"", text("kfsbk", 3), false},
        // Forbidden characters the name font draws.
        {"战(队", text("system", 238), false},
        {"队/", text("system", 238), false},
        {"龙队", "", true},
    };
    for (const auto& c : cases) {
        // An alert left from the case before would otherwise be taken for this one's.
        ui::alertdialogmanager::close();
        d->m_cNameEdit->setText(c.name);
        // lastNotice() may still hold an earlier text, so a case without a notice is checked by
        // the count staying the same.
        const size_t notices = testsupport::shownNotices().size();
        press(d->getButton(KfyzTeamDialog::kConfirmBtn));
        EXPECT_TRUE(take(0x2C01).empty()) << c.name;
        if (!c.notice.empty()) {
            EXPECT_EQ(lastNotice(), c.notice) << c.name;
        } else {
            EXPECT_EQ(testsupport::shownNotices().size(), notices) << c.name;
        }
        EXPECT_EQ(static_cast<bool>(ui::alertdialogmanager::current()), c.alert) << c.name;
    }
    ui::alertdialogmanager::close();
    d->m_cNameEdit->setText("战队二");
    press(d->getButton(KfyzTeamDialog::kConfirmBtn));
    const auto made = take(0x2C01);
    ASSERT_EQ(made.size(), 1u);
    // The leading byte is the step, 0 for creating, and the name follows from offset 1. The reply
    // carries the step too, then the team's id and a code.
    EXPECT_EQ(byteAt(made[0], 0), 0);
    EXPECT_EQ(nameAt(made[0], 1), "战队二");

    // A taken name: the failure text, the window as it was.
    receive(devserver::makeBattleTeamCreated(0, 0, 3));
    EXPECT_EQ(lastNotice(), text("kfsbk", 32));
    EXPECT_EQ(KfyzTeamDialog::instance(), d);
    EXPECT_TRUE(create->visible());
    // Another step's success changes nothing.
    receive(devserver::makeBattleTeamCreated(1, 88, 0));
    EXPECT_EQ(KfyzTeamDialog::instance(), d);
    // The step was 1, so even code 0 with id 88 must not be taken for a created team: no team info
    // is requested.
    EXPECT_TRUE(take(0x2C09).empty());
    // Back to the list, the field emptied.
    press(d->getButton(KfyzTeamDialog::kCancelBtn));
    EXPECT_TRUE(list->visible());
    EXPECT_FALSE(create->visible());
    EXPECT_EQ(d->m_cNameEdit->text(), "");
    // Created: the hall closes the list and shows the new team.
    receive(devserver::makeBattleTeamCreated(0, 88, 0));
    // With step 0, id 88 and code 0 the hall takes over: it closes this window and asks for team
    // 88 by id.
    EXPECT_FALSE(KfyzTeamDialog::instance());
    const auto asked = take(0x2C09);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(wordAt(asked[0], 1), 88u);
    EXPECT_TRUE(hall->getPanel(kf_sbkdialog::kTeamView)->visible());
}

// ---- join requests ----

TEST_F(BattleTeams, JoinRequestsShowAPageAndAnswerOneOrAll) {
    const auto d = openRequests();
    ASSERT_TRUE(d && d->visible());
    ASSERT_EQ(d->m_players.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d->m_players[static_cast<size_t>(i)]->y(), i * 84);
    // Opened: page 1 was asked.
    d->Close();
    // openRequests() has already cleared the first page request, so the window is closed and
    // opened once more to see it.
    hall->getButton(kf_sbkdialog::kApplyBtn)->onClick();
    const auto w = KfyzApplyListDialog::instance();
    ASSERT_TRUE(w);
    const auto opened = take(0x2C0F);
    ASSERT_EQ(opened.size(), 1u);
    // Here the page number starts at offset 0; the team list's page request has one byte in front
    // of it.
    EXPECT_EQ(wordAt(opened[0], 0), 1u);

    auto shown = [&] {
        Strings out;
        for (const auto& r : w->m_players) out.push_back(r->visible() ? r->getName() : "-");
        return out;
    };
    receive(devserver::makeBattleTeamApplicants(2, 3, applicants(7)));
    // The reply held seven applicants, and the window has five rows; the rest are left out.
    EXPECT_EQ(shown(), (Strings{"申1", "申2", "申3", "申4", "申5"}));
    EXPECT_EQ(w->getLabel(KfyzApplyListDialog::kPage)->text(), "2");
    EXPECT_TRUE(w->getButton(KfyzApplyListDialog::kPrevBtn)->touchable());
    EXPECT_TRUE(w->getButton(KfyzApplyListDialog::kNextBtn)->touchable());
    receive(devserver::makeBattleTeamApplicants(0, 1, applicants(3)));
    // Page 0 of 1 is shown as page 1. The last two rows were in use a moment ago and have to be
    // hidden and emptied again.
    EXPECT_EQ(shown(), (Strings{"申1", "申2", "申3", "-", "-"}));
    EXPECT_EQ(w->getLabel(KfyzApplyListDialog::kPage)->text(), "1");
    EXPECT_FALSE(w->getButton(KfyzApplyListDialog::kPrevBtn)->touchable());
    EXPECT_FALSE(w->getButton(KfyzApplyListDialog::kNextBtn)->touchable());
    EXPECT_EQ(w->getButton(KfyzApplyListDialog::kNextBtn)->getImageURL(), "kfyz_nextPageG");
    const auto& second = *w->m_players[1];
    EXPECT_EQ(second.m_cJob->text(), text("kfsbk", 42));
    EXPECT_EQ(second.m_cFight->text(), "5001");
    EXPECT_TRUE(w->m_players[3]->m_cName->text().empty());

    // Agree to one: index 0, and its reply brings page 1 again.
    press(w->m_players[0]->m_cAgree);
    auto answers = take(0x2C08);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(nameAt(answers[0], 0), "申1");
    EXPECT_EQ(nameAt(answers[0], 48), kHero);
    // Three name fields of 48 bytes come first: applicant at 0, master at 48, team at 96. The
    // answer is at 144, 1 to agree and 0 to refuse, and the index is at 145.
    EXPECT_EQ(nameAt(answers[0], 96), "战队一");
    EXPECT_EQ(byteAt(answers[0], 144), 1);
    EXPECT_EQ(byteAt(answers[0], 145), 0);
    receive(devserver::makeBattleTeamAnswered(0, 0));
    EXPECT_EQ(take(0x2C0F).size(), 1u);

    // Refuse all: indices 1 to 3, refused; only the last reply reloads.
    press(w->getButton(KfyzApplyListDialog::kRefuseAllBtn));
    answers = take(0x2C08);
    // One message for each of the three rows shown; the two hidden rows send none.
    ASSERT_EQ(answers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nameAt(answers[i], 0), "申" + std::to_string(i + 1));
        EXPECT_EQ(byteAt(answers[i], 144), 0);
        EXPECT_EQ(byteAt(answers[i], 145), i + 1);
    }
    // The reply gives the index back, which is how the window knows the end of the batch.
    // Reloading after index 1 or 2 would exchange the rows while answers are still outstanding.
    for (std::uint8_t index : {1, 2}) receive(devserver::makeBattleTeamAnswered(0, index));
    EXPECT_TRUE(take(0x2C0F).empty());
    receive(devserver::makeBattleTeamAnswered(0, 3));
    EXPECT_EQ(take(0x2C0F).size(), 1u);

    // Refusing one row alone.
    press(w->m_players[2]->m_cRefuse);
    answers = take(0x2C08);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(byteAt(answers[0], 144), 0);
    // A single answer has index 0 whichever row it comes from, here the third, so its reply
    // reloads at once.
    EXPECT_EQ(byteAt(answers[0], 145), 0);

    // Paging: one request within 500 ms.
    receive(devserver::makeBattleTeamApplicants(1, 3, applicants(5)));
    press(w->getButton(KfyzApplyListDialog::kNextBtn));
    press(w->getButton(KfyzApplyListDialog::kNextBtn));
    EXPECT_EQ(take(0x2C0F).size(), 1u);
    EXPECT_EQ(lastNotice(), text("system", 240));

    // With the hall closed no answer goes out.
    hall->Close();
    press(w->m_players[0]->m_cAgree);
    press(w->getButton(KfyzApplyListDialog::kRefuseAllBtn));
    EXPECT_TRUE(take(0x2C08).empty());
}

// ---- the invitation ----

TEST_F(BattleTeams, AnInvitationShowsTheIconAndThePromptAnswersWithTheNamesAsReceived) {
    const auto icon = hud->getPanel(441);
    ASSERT_TRUE(icon);
    // Hidden first, so that its showing up can be put down to the invitation.
    icon->setVisible(false);
    const std::string inviter = "<font size='99'>X";
    receive(devserver::makeBattleTeamInvitation(inviter, "战队一"));
    EXPECT_TRUE(icon->visible());
    receive(devserver::makeBattleTeamInvitation("乙", "战队二"));
    // The second invitation does not push out the first: the earlier names stay until they are
    // dealt with.
    EXPECT_EQ(hud->m_sFriendName, inviter);
    EXPECT_EQ(hud->m_sTeamName, "战队一");
    hud->getComponent(443)->dispatchEventWith("triggered", true);
    const auto tip = KfyzTeamTip::instance();
    ASSERT_TRUE(tip);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(tip->stage()); }, [&] { stage.frame(); });
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto label = tip->getLabel(KfyzTeamTip::kText);
    ASSERT_FALSE(text("kfsbk", 16).empty());
    // The inviter's markup is text inside the question.
    EXPECT_EQ(label->text(), starling::utils::sprintf(text("kfsbk", 16), std::string("&lt;font size=&apos;99&apos;&gt;X"), std::string("战队一")));
    // The label would read markup in a name as its own, so the name is escaped for display. The
    // prompt must keep the plain name as well, since that is what the answer carries.
    EXPECT_EQ(label->text().find("size='99'"), std::string::npos);

    // Without a name neither button answers.
    tip->setInfo("", "战队一");
    press(tip->getButton(KfyzTeamTip::kAgree));
    press(tip->getButton(KfyzTeamTip::kRefuse));
    EXPECT_TRUE(take(0x2C1A).empty());
    // The prompt also stays open, so the buttons work once the names are set again.
    EXPECT_EQ(KfyzTeamTip::instance(), tip);

    tip->setInfo(inviter, "战队一");
    press(tip->getButton(KfyzTeamTip::kAgree));
    const auto answer = take(0x2C1A);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(byteAt(answer[0], 0), 1);
    // The name goes out as received, with its angle brackets and quotes and not as &lt; and
    // &apos;. The team's name follows at 1 + 48 = 49.
    EXPECT_EQ(nameAt(answer[0], 1), inviter);
    EXPECT_EQ(nameAt(answer[0], 49), "战队一");
    EXPECT_FALSE(KfyzTeamTip::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

// ---- pictures ----

TEST_F(BattleTeams, Pictures) {
    auto d = openList();
    ASSERT_TRUE(d);
    // Chosen to get the three captions into one picture: 白虎 is full, 朱雀 is applied to and the
    // other two are free. Page 2 of 3 shows both arrows enabled.
    receive(devserver::makeBattleTeamPage(3, 2, {team(1, "青龙", 3), team(2, "白虎", 5), team(3, "朱雀", 2), team(4, "玄武", 4)}));
    receive(devserver::makeBattleTeamsAppliedTo({team(3, "朱雀")}));
    stage.frames(4);
    EXPECT_TRUE(stage.matchesReference("battle_team_list"));
    // The script's answer alone switches to the creation view; the create button need not be
    // pressed before.
    script("1+1");
    d->m_cNameEdit->setText("战队二");
    stage.frames(4);
    EXPECT_TRUE(stage.matchesReference("battle_team_create"));
    d->onClose();
    hall->Close();

    // Opens a new hall and puts it in `hall`, which is why the one used for the list is closed
    // first.
    const auto w = openRequests();
    ASSERT_TRUE(w);
    receive(devserver::makeBattleTeamApplicants(1, 2, applicants(3)));
    stage.frames(4);
    EXPECT_TRUE(stage.matchesReference("battle_team_requests"));
    w->onClose();
    hall->Close();

    // The names are set on the main screen directly, without an invitation message, and the prompt
    // takes them from there.
    hud->m_sFriendName = "<font size='99'>X";
    hud->m_sTeamName = "战队一";
    hud->getComponent(443)->dispatchEventWith("triggered", true);
    const auto tip = KfyzTeamTip::instance();
    ASSERT_TRUE(tip);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(tip->stage()); }, [&] { stage.frame(); });
    stage.frames(4);
    EXPECT_TRUE(stage.matchesReference("battle_team_invitation"));
}

}  // namespace
