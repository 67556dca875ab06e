// The VIP window end to end: the own character in the sample town against the test server,
// whose VIP service answers the state at level 5 and claims a claimable level. The HUD's button
// opens the window and asks for the state; the window shows level 5, its privilege columns and
// bar; the arrows walk levels 1 to 6; claiming level 3 goes to the server, whose command 2
// asks again, and level 3 stays on show in its new state; the buff link reaches the server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "devserver/ScriptService.h"
#include "devserver/VipService.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/vip/privilegepanel.h"
#include "ui/vip/vipDialog.h"

namespace {

using ui::vip::vipDialog;

class VipEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            vip = std::make_unique<devserver::VipService>(*scripts);
        });
        installUiLayers({"ui_base", "ui_vip"});
        testsupport::installKitLayout(dir, "vip");
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/vip.json"));
    }
    void TearDown() override {
        if (auto w = vipDialog::instance()) w->Close();
        vip.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    bool recorded(size_t n) {
        return run([&] { return vip->records().size() >= n; }, 1000);
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::VipService> vip;
};

TEST_F(VipEndToEnd, TheHudOpensTheWindowAndAClaimKeepsItsLevelOnShow) {
    auto hud = ui::control::getme();
    ASSERT_TRUE(hud->getButton(159));
    hud->getButton(159)->callclick();
    auto w = vipDialog::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->m_nNowVipLevel == 5; }, 1000));
    EXPECT_EQ(vip->records().at(0), "vip_dengjijianglilingqu(vipDialog`1,0)");
    EXPECT_EQ(w->m_nShowVipLevel, 5);
    EXPECT_EQ(w->getLabel(vipDialog::kBarLabel)->text(), "2600/5000");
    EXPECT_NE(w->getLabel(vipDialog::kMissingLabel)->text().find("2400"), std::string::npos);
    EXPECT_EQ(w->getPanel(vipDialog::kMissingGroup)->x(), 308);

    // The privilege page: columns 5, 6 and 7, the marker on the first.
    w->getTab(vipDialog::kTab)->setSelectIndex(1);
    std::vector<std::string> columns;
    const auto box = w->getPanel(vipDialog::kColumns);
    for (int i = 0; i < box->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<ui::vip::privilegepanel>(box->getChildAt(i)))
            columns.push_back(std::to_string(c->m_nLevel) + (c->m_cNowlvpanel->visible() ? "*" : ""));
    EXPECT_EQ(columns, (std::vector<std::string>{"0", "5*", "6", "7"}));

    // The arrows walk from 1 to 6.
    const auto left = w->getButton(vipDialog::kLeftBtn);
    const auto right = w->getButton(vipDialog::kRightBtn);
    std::vector<int> walked;
    while (left->touchable()) {
        left->onClick();
        walked.push_back(w->m_nShowVipLevel);
    }
    while (right->touchable()) {
        right->onClick();
        walked.push_back(w->m_nShowVipLevel);
    }
    EXPECT_EQ(walked, (std::vector<int>{4, 3, 2, 1, 2, 3, 4, 5, 6}));

    // Level 3 is claimable: the claim, the server's command 2 and the state asked again.
    while (w->m_nShowVipLevel > 3) left->onClick();
    const auto claim = w->getButton(vipDialog::kClaimBtn);
    ASSERT_TRUE(claim->touchable());
    claim->onClick();
    ASSERT_TRUE(recorded(3));
    EXPECT_EQ(vip->records()[1], "vip_dengjijianglilingqu(vipDialog`2,3)");
    EXPECT_EQ(vip->records()[2], "vip_dengjijianglilingqu(vipDialog`1,0)");
    ASSERT_TRUE(run([&] { return w->m_cBtnArr.size() == 12 && w->m_cBtnArr[2] == "2"; }, 1000));
    EXPECT_EQ(w->m_nShowVipLevel, 3);
    EXPECT_EQ(claim->text(), "已领取");
    EXPECT_FALSE(claim->touchable());

    // The buff link, on the player's own level.
    while (w->m_nShowVipLevel < 5) right->onClick();
    w->getLabel(vipDialog::kBuffLink)->dispatchEventWith(starling::events::Event::TRIGGERED);
    ASSERT_TRUE(recorded(4));
    EXPECT_EQ(vip->records()[3], "vip_shuangbeilingqu()");
}

}  // namespace
