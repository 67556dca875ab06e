// The role screens as drawn: role selection with two roles (the first chosen, its hero picture
// and magic), role creation with a chosen job, sex and name, and map loading half way.
#include <gtest/gtest.h>

#include <memory>

#include "component/K3Edit.h"
#include "rt/Random.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/login/createhero.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"

namespace {

// The login screen the shell shows has slid away, as after a login.
class RoleScreensScreenshot : public roletest::RoleScreens {
protected:
    RoleScreensScreenshot() { withHudAddTexture = true; }
    void SetUp() override {
        RoleScreens::SetUp();
        if (auto login = ui::login::NewselectserverDialog::instance()) login->setVisible(false);
    }
};

TEST_F(RoleScreensScreenshot, RoleSelection) {
    auto s = ui::login::selectrole::getme();
    s->setVisible(true);
    s->clearUser();
    s->pushUser(role("云海", 2, 1, 35), 0);
    s->pushUser(role("Li", 1, 2, 7), 1);
    s->setSelect(0);
    stage.frames(4, 60);
    EXPECT_TRUE(stage.matchesReference("role_selection"));
}

TEST_F(RoleScreensScreenshot, RoleCreation) {
    rt::Random::global().script({0.7, 0.2});  // job 2, female
    auto c = ui::login::createhero::getme();
    c->setVisible(true);
    rt::Random::global().script({0.99, 0.0});
    c->__ChangeName();
    stage.frames(4, 60);
    EXPECT_TRUE(stage.matchesReference("role_creation"));
    rt::Random::global().clearScript();
}

TEST_F(RoleScreensScreenshot, MapLoading) {
    rt::Random::global().script({0.0});  // the first tip
    auto l = ui::login::loadmap::getme();
    l->startloading();
    l->setText("下载地图资源:");
    l->setValue(50);
    stage.frames(4, 16);
    EXPECT_TRUE(stage.matchesReference("map_loading"));
    rt::Random::global().clearScript();
}

}  // namespace
