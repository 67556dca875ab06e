// The reward hall against the test server on the own character: the server's opendialog shows
// the hall behind the cover, the reward hall service lists the pages and their dots, the login
// page asks for its days once, a claim reaches the server and its answer marks the day, and
// closing asks for the main screen's dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "devserver/RewardHallService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"

namespace {

using ui::active::YunRewardHallDialog;

class RewardHallEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        testsupport::installKitLayout(dir, "rewardHall");
        testsupport::installHudLayout(dir);
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_rewardHall"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            hall = std::make_unique<devserver::RewardHallService>(
                *scripts, devserver::parseRewardHall(rt::readFileText(maptest::sourceDir() + "/assets/activities/rewardhall.txt", 1 << 20)));
        });
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/rewardhall.json"), false);
    }
    void TearDown() override {
        if (auto d = YunRewardHallDialog::instance()) d->Close();
        hall.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    std::vector<std::string> calls(size_t from = 0) const {
        std::vector<std::string> out;
        const auto all = scripts->calls();
        for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].text);
        return out;
    }
    size_t count(const std::string& call) const {
        const auto all = calls();
        return static_cast<size_t>(std::count(all.begin(), all.end(), call));
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::RewardHallService> hall;
};

TEST_F(RewardHallEndToEnd, TheHallListsItsPagesAndTheLoginPageClaimsItsDay) {
    scripts->push({"opendialog`YunRewardHallDialog"});
    ASSERT_TRUE(run([&] {
        const auto d = YunRewardHallDialog::instance();
        return d && d->visible() && d->m_cells.size() == 3 && count("shifouyoujianglingqu(YunRewardHallDialog`12,1)") == 1;
    }));
    const auto d = YunRewardHallDialog::instance();
    EXPECT_TRUE(d->visible());
    const auto hud = ui::control::getme();
    EXPECT_TRUE(hud->_coverCanvas && hud->_coverCanvas->parent() == hud.get()) << "the cover is up";
    EXPECT_EQ(count("huodong_mianban()"), 1u);
    // By kind: sign-in, online, login, 78 apart; the first selected.
    EXPECT_EQ(d->m_cells.at(1)->y(), 0);
    EXPECT_EQ(d->m_cells.at(2)->y(), 78);
    EXPECT_EQ(d->m_cells.at(3)->y(), 156);
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at(1));
    // The dots: the sign-in page's flag and the claimable login day.
    ASSERT_TRUE(run([&] { return d->m_cells.at(3)->m_cRed->visible(); }));
    EXPECT_TRUE(d->m_cells.at(1)->m_cRed->visible());
    EXPECT_FALSE(d->m_cells.at(2)->m_cRed->visible());

    // The login page asks once, and shows day 3 with its picture and awards.
    d->m_cells.at(3)->m_cBtn->dispatchEventWith("triggered", true);
    d->onCell(d->m_cells.at(1));
    d->onCell(d->m_cells.at(3));
    ASSERT_TRUE(run([&] { return d->m_cCruLoginCell != nullptr; }));
    EXPECT_EQ(count("leijidenglu_minbandakai,0()"), 1u);
    EXPECT_EQ(d->m_cCruLoginCell->getIndex(), 3);
    EXPECT_TRUE(d->getButton(24)->touchable());
    EXPECT_EQ(d->getComponent(22)->numChildren(), 3);
    EXPECT_EQ(d->getComponent(22)->getChildAt(1)->x(), 89);

    // The claim, then the dots; the answer marks day 3.
    const size_t from = scripts->calls().size();
    d->getButton(24)->dispatchEventWith("triggered", true);
    ASSERT_TRUE(run([&] { return d->m_loginCells[2]->state() == ui::active::YunRewardHallLoginCell::STATE_GOT; }));
    const auto sent = calls(from);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "leijidenglu_minbandakai,3()");
    EXPECT_EQ(sent[1], "shifouyoujianglingqu(YunRewardHallDialog`12,1)");
    EXPECT_FALSE(d->getButton(24)->touchable());
    ASSERT_TRUE(run([&] { return !d->m_cells.at(3)->m_cRed->visible(); }));

    // Closing asks for the main screen's dots.
    d->onClose();
    ASSERT_TRUE(run([&] { return count("shifouyoujianglingqu(control`21,1)") == 1; }));
    EXPECT_FALSE(YunRewardHallDialog::instance());
}

}  // namespace
