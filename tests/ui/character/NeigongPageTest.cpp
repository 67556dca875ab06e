// The inner power page inside the character panel on the headless stage: an answer shown at once,
// the frame-by-frame fill after a press or an upgrade, the upgrade request of a full bar, the
// highest-level notice, odd answers, and the upgrade calls sent when the panel goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/ItemTexts.h"
#include "support/ScriptCalls.h"
#include "support/map/MapViewFixture.h"
#include "ui/character/characterDialog.h"
#include "ui/character/neigongPanel.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::character::characterDialog;
using ui::character::neigongPanel;

class NeigongPage : public maptest::MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        testsupport::installKitLayout(dir, "hero");
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_hero"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        app(plat + "/uishow/neigongmgc.vmpk", maptest::atlasPackage("neigongmgc"));
        ui::lua::LuaScript::keepSentCalls(true);
        testsupport::installItemTexts(R"({"system": {"15": "等级"}})");
    }
    void TearDown() override {
        if (const auto d = characterDialog::instance()) d->Close();
        MapViewFixture::TearDown();
    }

    // The panel shown with its inner power tab selected.
    std::shared_ptr<neigongPanel> page() {
        auto d = characterDialog::getme();
        for (int i = 0; i < 300 && !d->laidOut(); ++i) stage->frame();
        d->setVisible(true);
        for (int i = 0; i < 300 && !d->visible(); ++i) stage->frame();
        stage->root()->addChild(d);
        testsupport::forgetScriptCalls();
        d->setTabSelect(2);
        dialog = d;
        return d->m_cNeigong;
    }
    static std::string text(const std::shared_ptr<component::K3Label>& l) { return l ? l->text() : "(none)"; }

    std::shared_ptr<characterDialog> dialog;
};

TEST_F(NeigongPage, AnswerShownAtOnce) {
    const auto p = page();
    ASSERT_TRUE(p);
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"shuxingxitong_minabandakai(characterDialog`3,5)"});
    testsupport::forgetScriptCalls();
    dialog->OnScriptMsg({"3+5+x=1500+1000+400+320+10"});
    EXPECT_EQ(p->m_clv, 5);
    EXPECT_EQ(p->m_cExp->maxValue(), 1000);
    EXPECT_EQ(p->m_cExp->value(), 400);
    EXPECT_EQ(text(p->m_cExpLebl), "400/1000");
    EXPECT_EQ(text(p->m_cNeiGongLabel), "320");
    EXPECT_EQ(text(p->m_cSubHitLabel), "15%");
    EXPECT_EQ(text(p->m_cLevelLabel), "等级：5");
    EXPECT_TRUE(p->m_cExpArea->visible());
    EXPECT_FALSE(p->m_cTopNotice->visible());
    EXPECT_FALSE(p->animating());
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"shuxingxitong_huoqukeshengji(characterDialog`99)"});

    // At the highest level the notice takes the bar's place; a ratio without "=" is 0, and
    // missing or unreadable figures count as 0 (the highest level as 80).
    dialog->OnScriptMsg({"3+10+x+0+50+7+10"});
    EXPECT_FALSE(p->m_cExpArea->visible());
    EXPECT_TRUE(p->m_cTopNotice->visible());
    EXPECT_EQ(text(p->m_cSubHitLabel), "0%");
    EXPECT_EQ(text(p->m_cExpLebl), "50/50") << "a maximum of 0 is the current experience";
    dialog->OnScriptMsg({"3+79+a=+zz"});
    EXPECT_EQ(text(p->m_cExpLebl), "0/0");
    EXPECT_TRUE(p->m_cExpArea->visible());
    dialog->OnScriptMsg({"3"});
    dialog->OnScriptMsg({"33+"});
    // The background effect takes its frames once its package has loaded.
    for (int i = 0; i < 300 && !p->m_bMagicReady; ++i) stage->frame();
    EXPECT_TRUE(p->m_bMagicReady);
    EXPECT_TRUE(starling::utils::AssetManager::getme()->getTextureAtlas(neigongPanel::kMagicAtlas));
}

TEST_F(NeigongPage, AnimatedFillStopsAtTheReportedExperience) {
    const auto p = page();
    ASSERT_TRUE(p);
    p->m_boIsUp = true;
    p->nRecordcurrExp = 0;
    dialog->OnScriptMsg({"3+5+x=1500+1000+400+320+10"});
    ASSERT_TRUE(p->animating());
    ASSERT_TRUE(p->templte->stage());
    for (int k = 1; k <= 40; ++k) {
        stage->frame();
        ASSERT_EQ(text(p->m_cExpLebl), std::to_string(10 * k) + "/1000") << k;
        ASSERT_EQ(p->m_cExp->value(), 10 * (k - 1)) << k;
    }
    ASSERT_TRUE(p->animating());
    stage->frame();
    EXPECT_FALSE(p->animating());
    EXPECT_EQ(p->m_cExp->value(), 400);
    EXPECT_EQ(text(p->m_cExpLebl), "400/1000");
    EXPECT_FALSE(p->m_boIsUp);
    // Selecting the tab again shows the next answer at once.
    p->m_boIsUp = true;
    dialog->setTabSelect(0);
    dialog->setTabSelect(2);
    EXPECT_FALSE(p->m_boIsUp);
}

TEST_F(NeigongPage, FullBarPressSendsOneUpgrade) {
    const auto p = page();
    ASSERT_TRUE(p);
    dialog->OnScriptMsg({"3+5+x=1500+1000+1200+320+10"});
    testsupport::forgetScriptCalls();
    p->m_cUpButton->onClick();
    EXPECT_TRUE(p->m_bClickLevelUp);
    stage->frame();
    EXPECT_EQ(p->m_cExp->value(), 0);
    EXPECT_EQ(text(p->m_cExpLebl), "0/1000");
    stage->frames(5);
    p->m_cUpButton->onClick();
    stage->frame();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"shuxingxitong_shengji(characterDialog`33,5)",
                                                                         "shuxingxitong_shengji(characterDialog`33,5)"}))
        << "one request per press of a full bar";

    // The upgrade's answer plays the level-up effect; the fill goes on from where the last one
    // stopped, here past the new experience, so it stops on the first frame.
    dialog->OnScriptMsg({"33+6+x=1600+2000+100+330+10"});
    EXPECT_TRUE(p->m_Anim->running());
    EXPECT_TRUE(p->animating());
    stage->frames(12);
    EXPECT_FALSE(p->animating());
    EXPECT_EQ(text(p->m_cExpLebl), "100/2000");

    // A press without a full bar sends nothing; an answer without a maximum does not fill.
    testsupport::forgetScriptCalls();
    p->m_cUpButton->onClick();
    dialog->OnScriptMsg({"3+80+x=1600+0+0+330+80"});
    EXPECT_FALSE(p->animating());
    stage->frames(3);
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"shuxingxitong_huoqukeshengji(characterDialog`99)"});
}

TEST_F(NeigongPage, UpgradeCallsWhenThePanelGoes) {
    for (const bool pressed : {false, true}) {
        const auto p = page();
        ASSERT_TRUE(p);
        dialog->OnScriptMsg({"3+5+x=1500+1000+1000+320+10"});
        if (pressed) p->m_cUpButton->onClick();
        testsupport::forgetScriptCalls();
        dialog->Close();
        const std::vector<std::string> expected =
            pressed ? std::vector<std::string>{"neigong_onekey(characterDialog`33,5)", "shuxingxitong_huoqukeshengji(control`13)"}
                    : std::vector<std::string>{};
        EXPECT_EQ(testsupport::sentScriptCalls(), expected) << pressed;
        EXPECT_FALSE(starling::utils::AssetManager::getme()->getTextureAtlas(neigongPanel::kMagicAtlas));
        dialog.reset();
    }
}

}  // namespace
