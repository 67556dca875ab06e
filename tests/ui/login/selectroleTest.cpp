// Role selection: the rows built from the role list, the chosen row with its glow, hero picture and
// hero magic, what Enter sends (read with the test server's own reader), and the weapon frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "devserver/LoginMessages.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"

namespace {

using ui::login::emptyrolepanel;
using ui::login::rolepanel;
using ui::login::selectrole;

// The screens under test are shared singletons, so the tests empty the role list with clearUser()
// before they push roles of their own. The stage clock moves only through stage.frames(), and what
// the client sends is read back from the captured messages.
class SelectRole : public roletest::RoleScreens {
protected:
    std::shared_ptr<selectrole> screen() {
        auto s = selectrole::getme();
        game->UIRoot->addChild(s);
        s->setVisible(true);
        return s;
    }
    // at() throws for an index past the rows, while the cast gives null for a row that is not a
    // rolepanel, so a null result means the row has the wrong kind.
    static std::shared_ptr<rolepanel> roleRow(const std::shared_ptr<selectrole>& s, size_t i) {
        return std::dynamic_pointer_cast<rolepanel>(s->playerPanels.at(i));
    }
    // The role selection sent last, read by the test server.
    devserver::SelectRequest lastSelect() const {
        // ASSERT macros return without a value and cannot stand in a function that returns one.
        // The check therefore only records the failure, and the empty request keeps back() from
        // being called on an empty vector.
        const auto all = sentWith(devserver::kSelectId);
        EXPECT_FALSE(all.empty());
        return all.empty() ? devserver::SelectRequest{} : devserver::readSelect(all.back());
    }
};

TEST_F(SelectRole, NoRoleGivesFourEmptyRowsAndEnterOpensCreationWithoutSending) {
    auto s = screen();
    s->clearUser();
    ASSERT_EQ(s->playerPanels.size(), 4u);
    for (const auto& row : s->playerPanels) EXPECT_TRUE(std::dynamic_pointer_cast<emptyrolepanel>(row));
    EXPECT_TRUE(s->isEmpty());
    s->EnterGame();
    // With no role there is nothing to select, so Enter must leave the capture empty and only
    // bring up the creation screen.
    EXPECT_TRUE(sent.empty());
    auto create = ui::login::createhero::instance();
    ASSERT_TRUE(create);
    EXPECT_TRUE(create->isVisible());
    stage.frames(20);  // both slides end
    // This screen has slid out by exactly one stage width to the left, while the creation screen
    // ends centred with its x cut to a whole number: 1000 wide with a panel of 601 gives 199.5,
    // expected as 199.
    EXPECT_EQ(s->x(), -Kelb_Main::StageWidth);
    EXPECT_EQ(create->x(), static_cast<int>((Kelb_Main::StageWidth - create->width()) * 0.5));
}

TEST_F(SelectRole, OneRoleIsChosenByItselfWithItsPictureAndMagicAndEnterSendsIt) {
    auto s = screen();
    s->clearUser();
    // The numbers are job 2, sex 1 and level 35, and the last argument is the role's index, which
    // Enter sends back.
    s->pushUser(role("云海", 2, 1, 35), 0);
    ASSERT_EQ(s->playerPanels.size(), 4u);
    auto row = roleRow(s, 0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isSelected());
    EXPECT_TRUE(row->filter());
    EXPECT_EQ(row->namelb->text(), "云海");
    EXPECT_EQ(row->levellb->text(), "LV.35");
    EXPECT_EQ(row->joblb->text(), "法师");
    EXPECT_EQ(row->joblb->textColor(), 0x00CCFFu);
    EXPECT_EQ(row->faceBox->getImageURL(), "login_sel_man_2");
    // The hero picture puts sex before job, so sex 1 and job 2 give login_hero12. The magic frames
    // put job first, then sex and layer, so the same role starts at heroMagic211_1.
    EXPECT_EQ(s->getPanel(12)->getImageURL(), "login_hero12");
    EXPECT_TRUE(s->m_bIsLoaded);
    EXPECT_TRUE(s->m_cAni1->running());
    EXPECT_EQ(s->m_cAni1->nowFrameName(), "heroMagic211_1");
    EXPECT_FALSE(s->m_cAni2->visible()) << "row 2_1 has one layer";
    EXPECT_EQ(s->m_cAni1->x(), 400);

    s->EnterGame();
    const auto select = lastSelect();
    EXPECT_EQ(select.index, 0);
    EXPECT_EQ(select.name, "云海");
    EXPECT_EQ(select.subline, Kelb_Main::btSubline);
}

TEST_F(SelectRole, FiveRolesGiveNoEmptyRowAndTheFifthIsFourStepsDown) {
    auto s = screen();
    s->clearUser();
    // The jobs run 1, 2, 3, 1, 2, so all three kinds of row appear and two of them repeat.
    for (int i = 0; i < 5; ++i) s->pushUser(role("R" + std::to_string(i), 1 + i % 3, 1), i);
    ASSERT_EQ(s->playerPanels.size(), 5u);
    const auto tpl = s->getPanel(4);
    for (size_t i = 0; i < 5; ++i) {
        auto row = roleRow(s, i);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->x(), tpl->x());
        // Rows are placed from the template panel in steps of 134, so the fifth stands 4 * 134 =
        // 536 below the first.
        EXPECT_EQ(row->y(), tpl->y() + static_cast<double>(i) * 134);
        // Only the first build after clearUser chooses its first row; the later builds
        // highlight nothing until the login answer chooses (setSelect).
        EXPECT_FALSE(row->isSelected());
    }
    // The choice made by the first build stays in m_nSelectID although no row shows it any more.
    EXPECT_EQ(s->m_nSelectID, 0);
}

TEST_F(SelectRole, ATapThenAChoiceByCodeSendsTheRowChosenLast) {
    auto s = screen();
    s->clearUser();
    s->pushUser(role("甲", 1, 1), 0);
    s->pushUser(role("乙", 3, 2), 1);
    // A tap carries its touch; the second row was tapped, then code chooses the first.
    roleRow(s, 1)->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    // This proves that the tap took effect, so the later checks show a real change from the second
    // row back to the first.
    EXPECT_EQ(Kelb_Main::selectrolename, "乙");
    s->setSelect(0);
    s->setSelect(7);  // no row carries it: nothing changes
    EXPECT_TRUE(roleRow(s, 0)->isSelected());
    EXPECT_FALSE(roleRow(s, 1)->isSelected());
    EXPECT_FALSE(roleRow(s, 1)->filter());
    EXPECT_EQ(s->getPanel(12)->getImageURL(), "login_hero11");
    // Enter must follow the setSelect(0) choice and not the name the tap left behind.
    s->EnterGame();
    const auto select = lastSelect();
    EXPECT_EQ(select.index, 0);
    EXPECT_EQ(select.name, "甲");
    EXPECT_TRUE(s->playerPanels.empty()) << "Enter removes the rows";
}

TEST_F(SelectRole, TheSameSexAndJobKeepTheMagicRunningAndAnotherRestartsIt) {
    auto s = screen();
    s->clearUser();
    s->pushUser(role("甲", 1, 1), 0);
    s->pushUser(role("乙", 1, 1), 1);
    s->pushUser(role("丙", 3, 1), 2);
    // Six frames of 60 ms make 360 ms, enough for the magic to leave its first frame. Without
    // that, a restart could not be told from an animation that kept running.
    stage.frames(6, 60);  // the layers' delay is 100 ms; the stage timer runs every second frame
    const std::string playing = s->m_cAni1->nowFrameName();
    EXPECT_NE(playing, "heroMagic111_1");
    s->setSelect(1);
    // No stage frame passes between the two reads, so an equal name means the magic was not
    // restarted. A restart would show the frame ending in _1, as the third role does below.
    EXPECT_EQ(s->m_cAni1->nowFrameName(), playing);
    EXPECT_EQ(s->m_nSelectID, 1);
    s->setSelect(2);
    EXPECT_EQ(s->m_cAni1->nowFrameName(), "heroMagic311_1");
    EXPECT_EQ(s->m_cAni2->nowFrameName(), "heroMagic312_1");
    EXPECT_EQ(s->m_cAni2->y(), 400);
    EXPECT_EQ(s->m_cAni2->x(), s->getAnimation(14)->x()) << "an empty x keeps the layer's x";
}

TEST_F(SelectRole, TheWeaponSkipsAMissingFrameAndOtherJobsHaveNoPlace) {
    auto s = screen();
    s->clearUser();
    s->pushUser(role("甲", 1, 1), 0);
    s->startWeaponAni();
    auto assets = starling::utils::AssetManager::getme();
    // Frame 3 is missing: its step keeps frame 2.
    const char* expected[] = {"login_weapon_1_1_1_1", "login_weapon_1_1_2_1", "login_weapon_1_1_2_1",
                              "login_weapon_1_1_4_1"};
    // The first picture appears only when the timer fires, so up to four rounds are spent waiting
    // for a texture. The sequence is then compared from its first frame.
    for (int i = 0; i < 4 && !s->m_cWeaponImage->texture(); ++i) stage.frames(2, 51);  // the first beat
    for (const char* name : expected) {
        EXPECT_EQ(s->m_cWeaponImage->texture(), assets->getTexture(name)) << name;
        stage.frames(2, 51);  // the stage timer runs every second frame
    }
    EXPECT_EQ(s->m_cWeaponImage->x(), 146);
    EXPECT_EQ(s->m_cWeaponImage->y(), 33);
    // Jobs 0 and 4 lie just outside the range 1 to 3 and give an empty place.
    for (int job : {0, 4}) EXPECT_EQ(selectrole::weaponXY(1, job), "");
    EXPECT_EQ(selectrole::weaponXY(2, 2), "155,106");
    s->stopWeaponAni();
    EXPECT_FALSE(s->m_cWeaponImage->texture());
    EXPECT_EQ(s->weaponInterval, 1);
}

TEST_F(SelectRole, AJobOutsideTheThreeKeepsTheLabelsColour) {
    auto s = screen();
    s->clearUser();
    // The colour is read from the row template before a role is pushed, so the test compares with
    // the layout's own value and not with a number written here.
    const uint32_t own = std::dynamic_pointer_cast<component::K3Label>(s->getPanel(4)->getPanel(6)->getComponent(9))
                             ->textColor();
    s->pushUser(role("甲", 5, 2), 0);
    EXPECT_EQ(roleRow(s, 0)->joblb->textColor(), own);
    EXPECT_EQ(roleRow(s, 0)->faceBox->getImageURL(), "login_sel_woman_5");
}

TEST_F(SelectRole, DisposeReleasesTheRowsAndTheHeroMagic) {
    auto s = screen();
    s->clearUser();
    s->pushUser(role("甲", 1, 1), 0);
    // The atlas must be there before Close(), otherwise the check that it is gone would pass
    // without proving anything.
    ASSERT_TRUE(starling::utils::AssetManager::getme()->getTextureAtlas("heroMagic"));
    s->Close();
    // The local pointer keeps the closed screen alive, so its row list can still be read after the
    // singleton has let go of it.
    EXPECT_TRUE(s->playerPanels.empty());
    EXPECT_FALSE(starling::utils::AssetManager::getme()->getTextureAtlas("heroMagic"));
    EXPECT_FALSE(selectrole::instance());
}

}  // namespace
