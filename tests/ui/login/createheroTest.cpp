// Role creation: the name checks before anything is sent, what Start sends (read with the test
// server's own reader), random names against sex changes and typing, the seeded draws, the
// first job, and Back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "devserver/LoginMessages.h"
#include "rt/Random.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"

namespace {

using ui::login::createhero;

// Fixture for the creation screen. Tests act on the shared createhero, steer its random draws
// through a script on the global generator, and check the result in the messages sent, the alert,
// the notices and the screen's own fields.
class CreateHero : public roletest::RoleScreens {
protected:
    void SetUp() override {
        RoleScreens::SetUp();
        Kelb_Main::szAccount = "newbie";
    }
    void TearDown() override {
        // The generator is global, so scripted values left over would feed the draws of the next
        // test.
        rt::Random::global().clearScript();
        RoleScreens::TearDown();
    }
    std::shared_ptr<createhero> screen() {
        auto c = createhero::getme();
        game->UIRoot->addChild(c);
        c->setVisible(true);
        return c;
    }
    // Types the name as the player would: the edit's text, then its change event.
    static void type(const std::shared_ptr<createhero>& c, const std::string& name) {
        c->m_cNameEdit->setText(name);
        c->m_cNameEdit->dispatchEventWith(starling::events::Event::CHANGE, false);
    }
    static std::vector<std::string> notices() { return testsupport::shownNotices(); }
};

TEST_F(CreateHero, NamesTheFontCannotDrawOrThatHoldAForbiddenCharacterSendNothing) {
    auto c = screen();
    // The expected notices come from the text table by id, so a change of wording there does not
    // break the cases.
    const std::string forbidden = starling::utils::BdfManager::globalText("system", 238);
    const std::string tooLong = starling::utils::BdfManager::globalText("system", 246);
    struct Case {
        std::string typed;
        std::string alert;   // the alert's text, "" for none
        std::string notice;  // the floating message, "" for none
        std::string kept;    // the edit's text afterwards
    };
    // Characters missing from the font raise an alert that lists them, joined by a comma. A
    // bracket can be drawn but is forbidden, so it gives a notice. Eight letters exceed the limit
    // of seven: the edit is cut and a notice appears. An empty name is refused without any
    // message.
    for (const Case& k : {Case{"A龙B", "存在不允许使用的字符:龙", "", "A龙B"},
                          Case{"龙A虎", "存在不允许使用的字符:龙,虎", "", "龙A虎"},
                          Case{"A(B", "", forbidden, "A(B"},
                          Case{"ABCDEFGH", "", tooLong, "ABCDEFG"},
                          Case{"", "", "", ""}}) {
        SCOPED_TRACE(k.typed);
        // Closing the last alert keeps it from being read as the result of this case.
        ui::alertdialogmanager::close();
        // Notices of earlier cases may still be listed, so only a longer list counts as a new
        // message.
        const size_t before = notices().size();
        type(c, k.typed);
        c->__StartGame();
        EXPECT_TRUE(sent.empty());
        const auto& alert = ui::alertdialogmanager::current();
        EXPECT_EQ(alert ? alert->title : "", k.alert);
        const auto shown = notices();
        EXPECT_EQ(shown.size() > before ? shown.back() : "", k.notice);
        EXPECT_EQ(c->m_cNameEdit->text(), k.kept);
        stage.frame(2000);  // past the repeat filter of the floating messages
    }
}

TEST_F(CreateHero, StartSendsTheCreationWithTheNameCountrySexAndJob) {
    auto c = screen();
    // A role left over from an earlier selection is set up so that its reset to -1 and "" can be
    // seen after Start.
    Kelb_Main::selectroleid = 2;
    Kelb_Main::selectrolename = "old";
    c->getButton(24)->onClick();  // job 2
    c->getPanel(7)->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));  // female
    type(c, "Li7");
    c->__StartGame();
    const auto all = sentWith(devserver::kCreateRoleId);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].size(), 206u);
    const auto q = devserver::readCreateRole(all[0]);
    EXPECT_EQ(q.account, Kelb_Main::getAccount());
    EXPECT_EQ(q.name, "Li7");
    // The test never picks a country, so 1 is the screen's default.
    EXPECT_EQ(q.countryId, 1);
    EXPECT_EQ(q.sex, 2);
    EXPECT_EQ(q.job, 2);
    EXPECT_EQ(Kelb_Main::selectroleid, -1);
    EXPECT_EQ(Kelb_Main::selectrolename, "");
    EXPECT_EQ(c->getPanel(2)->getImageURL(), "login_jobtl2");
    // The first digit of the figure is the sex and the second the job, so a female with job 2
    // gives 22. For the emblems the first digit is the sex, and the ending _2 marks the chosen
    // one.
    EXPECT_EQ(c->getPanel(18)->getImageURL(), "login_hero22");
    EXPECT_EQ(c->getPanel(6)->getImageURL(), "login_sex1_1");
    EXPECT_EQ(c->getPanel(7)->getImageURL(), "login_sex2_2");
    // The chosen job's button shows as selected, the others not.
    EXPECT_FALSE(c->getButton(22)->isSelected());
    EXPECT_TRUE(c->getButton(24)->isSelected());
    EXPECT_FALSE(c->getButton(25)->isSelected());
    c->getButton(25)->onClick();
    EXPECT_FALSE(c->getButton(24)->isSelected());
    EXPECT_TRUE(c->getButton(25)->isSelected());
}

TEST_F(CreateHero, ASexChangeReplacesAnUntouchedRandomNameButKeepsATypedOne) {
    auto c = screen();
    auto male = c->getPanel(6);
    auto female = c->getPanel(7);
    female->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    // The script is set after the first sex change, so that change cannot use up the values. With
    // five entries int(4 * 0.99) is 3, which picks the fourth surname and the fourth male name.
    rt::Random::global().script({0.99, 0.99});
    male->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    EXPECT_EQ(c->m_cNameEdit->text(), "刘海") << "an untouched name follows the sex";
    EXPECT_EQ(c->m_strSelectName, "刘海");
    type(c, "Bob");
    female->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    EXPECT_EQ(c->m_cNameEdit->text(), "Bob");
    EXPECT_EQ(c->m_strSelectName, "Bob");
    // Zeros pick the first entries. The female emblem was triggered last, so the given name comes
    // from the women's list.
    rt::Random::global().script({0, 0});
    c->getButton(16)->onClick();  // the random-name button replaces a typed name too
    EXPECT_EQ(c->m_cNameEdit->text(), "王雪");
    // The drawn name counts as untouched again, although the one it replaced was typed.
    EXPECT_FALSE(c->m_bLockname);
}

TEST_F(CreateHero, ATapOnASexsEmblemChoosesItsEmblemAndFigure) {
    // The values must be in place before screen(), since the starting job and sex are drawn from
    // them.
    rt::Random::global().script({0.7, 0.9});  // job 2, male
    auto c = screen();
    stage.frames(2, 16);
    // The bounds are taken in stage coordinates, because that is where the tap is placed.
    const auto centre = [&](int id) {
        const auto b = c->getPanel(id)->getBounds(c->stage());
        return std::pair{b.x + b.width / 2, b.y + b.height / 2};
    };
    // The screen starts as male, so female comes first; that way both taps change something.
    struct Case {
        int panel;
        const char* male;
        const char* female;
        const char* hero;
    } cases[] = {{7, "login_sex1_1", "login_sex2_2", "login_hero22"}, {6, "login_sex1_2", "login_sex2_1", "login_hero12"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.panel);
        const auto [x, y] = centre(k.panel);
        // Unlike the tests that dispatch TRIGGERED themselves, this one sends a real touch that
        // has to find the emblem on the stage.
        stage.tap(x, y);
        stage.frames(2, 16);
        EXPECT_EQ(c->getPanel(6)->getImageURL(), k.male);
        EXPECT_EQ(c->getPanel(7)->getImageURL(), k.female);
        EXPECT_EQ(c->getPanel(18)->getImageURL(), k.hero);
    }
}

TEST_F(CreateHero, DrawsNeverReachAListsLastEntryAndTheFirstJobIsNeverThree) {
    auto c = screen();
    // Five entries: int(4 * r) reaches the fourth at most.
    rt::Random::global().script({0.9999, 0.9999, 0.9999, 0.9999, 0.0, 0.0});
    // Each name uses two draws, so the six values serve three calls. The first two calls get index
    // int(4 * 0.9999) = 3, the third gets index 0.
    EXPECT_EQ(c->selsectname(1), "刘海");
    EXPECT_EQ(c->selsectname(2), "刘玉");
    EXPECT_EQ(c->selsectname(1), "王云");
    // One entry gives it; two entries always give the first; none gives nothing.
    c->m_cSurname = {"单"};
    // With two entries the index is int(1 * r), which is 0 for every r below 1.
    c->m_cWomanname = {"一", "二"};
    for (double r : {0.0, 0.5, 0.9999}) {
        rt::Random::global().script({r, r});
        EXPECT_EQ(c->selsectname(2), "单一") << r;
    }
    c->m_cManname = {};
    rt::Random::global().script({0.5});
    EXPECT_EQ(c->selsectname(1), "单") << "an empty list draws nothing";
    for (double r : {0.0, 0.5, 0.9999}) {
        rt::Random::global().script({r, 0.7});
        c->initSelect();
        // The job is int(2 * r) + 1: 0.0 gives 1, while 0.5 and 0.9999 give 2, so 3 is out of
        // reach. The second value, 0.7, draws the male sex.
        EXPECT_EQ(c->m_nJob, r < 0.5 ? 1 : 2) << r;
        EXPECT_EQ(c->m_nSex, 1);
    }
}

TEST_F(CreateHero, WithoutTheNameFontEveryNamePasses) {
    EXPECT_EQ(createhero::testNameValid("A龙B"), "AB");
    // The check above may have opened an alert for the missing character. It is closed so that the
    // later check speaks only for the call without the font.
    ui::alertdialogmanager::close();
    starling::text::TextField::unregisterBitmapFont(createhero::kNameFont);
    EXPECT_EQ(createhero::testNameValid("A龙B"), "A龙B");
    EXPECT_FALSE(ui::alertdialogmanager::current());
    // The limit of seven does not depend on the font: nine letters are still cut.
    EXPECT_EQ(createhero::getValidName("ABCDEFGHI"), "ABCDEFG");
}

TEST_F(CreateHero, BackWithoutRolesClosesTheSocketAndReturnsToTheLogin) {
    auto roles = ui::login::selectrole::getme();
    // With the role list emptied, Back has no selection to return to and goes on to the login
    // instead.
    roles->clearUser();
    auto c = screen();
    c->getButton(19)->onClick();
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_FALSE(network::TcpSock::getMe()->connected());
    auto servers = ui::login::NewselectserverDialog::instance();
    ASSERT_TRUE(servers);
    EXPECT_TRUE(servers->isVisible());
}

TEST_F(CreateHero, BackWithRolesBringsRoleSelectionBack) {
    auto roles = ui::login::selectrole::getme();
    game->UIRoot->addChild(roles);
    roles->clearUser();
    roles->pushUser(role("甲", 1, 1), 0);
    // Hidden first, so that its being visible later can only come from Back.
    roles->setVisible(false);
    auto c = screen();
    c->onBack();
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);
    EXPECT_TRUE(roles->isVisible());
    // Both positions are read after these frames: role selection is centred, with x cut to a whole
    // number, and the creation screen stands just past the right edge.
    stage.frames(20);
    EXPECT_EQ(roles->x(), static_cast<int>((Kelb_Main::StageWidth - roles->width()) * 0.5));
    EXPECT_EQ(c->x(), Kelb_Main::StageWidth);
}

}  // namespace
