// The progression pages inside the character panel on the headless stage. Inner power: an answer
// shown at once, the frame-by-frame fill after a press or an upgrade, the upgrade request of a
// full bar, the highest-level notice, odd answers, and the upgrade calls sent when the panel goes.
// Rebirth: the property lines, the one-column switch, the cost colours, the level-up effect, the
// replies' follow-up calls, the exchange drawer and the level after an exchange.
#include <gtest/gtest.h>

#include <algorithm>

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
#include "support/Wait.h"
#include "ui/character/characterDialog.h"
#include "ui/character/lunhuiPanel.h"
#include "ui/character/neigongPanel.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "starling/utils/HashMap.h"
#include "ui/character/pagePath.h"
#include "ui/character/revivepanel.h"
#include "ui/character/wuhunpanel.h"
#include "starling/events/Event.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::character::characterDialog;
using ui::character::neigongPanel;

constexpr const char* kTexts = R"({"system": {"15": "等级", "227": "转生"},
 "luapropert": {"1": "生命", "2": "魔法值", "13": "内功"},
 "itemshowpanel": {"11": "攻击"}})";

class CharacterPages : public maptest::MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        testsupport::installKitLayout(dir, "hero");
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_hero"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        app(plat + "/uishow/neigongmgc.vmpk", maptest::atlasPackage("neigongmgc"));
        ui::lua::LuaScript::keepSentCalls(true);
        testsupport::installItemTexts(kTexts);
    }
    void TearDown() override {
        if (const auto d = characterDialog::instance()) d->Close();
        MapViewFixture::TearDown();
    }

    // The panel shown with its inner power tab selected.
    std::shared_ptr<neigongPanel> page() {
        select(2);
        return dialog->m_cNeigong;
    }
    // The panel shown with the tab selected (script calls recorded from the selection on).
    void select(int tab) {
        auto d = characterDialog::getme();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->laidOut(); }, [&] { stage->frame(); });
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->visible(); }, [&] { stage->frame(); });
        stage->root()->addChild(d);
        testsupport::forgetScriptCalls();
        d->setTabSelect(tab);
        dialog = d;
    }
    static std::string text(const std::shared_ptr<component::K3Label>& l) { return l ? l->text() : "(none)"; }
    // A button of the rebirth page by its id and its parent's.
    std::shared_ptr<component::K3Button> childAt(int id, int parent) const {
        return ui::character::childAt<component::K3Button>(dialog->m_cRevive->templte, {parent, id});
    }

    std::shared_ptr<characterDialog> dialog;
};

TEST_F(CharacterPages, AnswerShownAtOnce) {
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
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return p->m_bMagicReady; }, [&] { stage->frame(); });
    EXPECT_TRUE(p->m_bMagicReady);
    EXPECT_TRUE(starling::utils::AssetManager::getme()->getTextureAtlas(neigongPanel::kMagicAtlas));
}

TEST_F(CharacterPages, AnimatedFillStopsAtTheReportedExperience) {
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

TEST_F(CharacterPages, FullBarPressSendsOneUpgrade) {
    const auto p = page();
    ASSERT_TRUE(p);
    dialog->OnScriptMsg({"3+5+x=1500+1000+1200+320+10"});
    testsupport::forgetScriptCalls();
    p->m_cUpButton->onClick();
    EXPECT_TRUE(p->m_bClickLevelUp);
    stage->frame();
    EXPECT_EQ(p->m_cExp->value(), 0);
    EXPECT_EQ(text(p->m_cExpLebl), "0/1000");
    // A second press before the answer sends nothing: the upgrade waits for its answer.
    stage->frames(5);
    p->m_cUpButton->onClick();
    stage->frame();
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"shuxingxitong_shengji(characterDialog`33,5)"});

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

// An answer that raises the level and still shows a full bar asks for the next upgrade by itself;
// one that leaves the level as it was (a refusal) or reaches the highest level ends the upgrades.
TEST_F(CharacterPages, UpgradesEndOnARefusalOrAtTheHighestLevel) {
    const auto p = page();
    ASSERT_TRUE(p);
    dialog->OnScriptMsg({"3+5+x=1500+1000+1200+320+10"});
    testsupport::forgetScriptCalls();
    const auto upgrades = [] {
        const auto sent = testsupport::sentScriptCalls();
        return std::count(sent.begin(), sent.end(), "shuxingxitong_shengji(characterDialog`33,5)");
    };
    p->m_cUpButton->onClick();
    stage->frames(3);
    EXPECT_EQ(upgrades(), 1);
    dialog->OnScriptMsg({"33+6+x=1500+1000+1500+320+10"});
    stage->frames(150);
    EXPECT_EQ(upgrades(), 2) << "the level rose: the next upgrade";
    dialog->OnScriptMsg({"33+6+x=1500+1000+1500+320+10"});
    stage->frames(150);
    EXPECT_EQ(upgrades(), 2) << "refused: no further request";
    EXPECT_FALSE(p->animating());
    EXPECT_EQ(p->m_cExp->value(), 1000);
    EXPECT_EQ(text(p->m_cExpLebl), "1500/1000");
    // A press asks once more; the answer at the highest level ends it there.
    p->m_cUpButton->onClick();
    stage->frames(3);
    EXPECT_EQ(upgrades(), 3);
    dialog->OnScriptMsg({"33+10+x=1500+1000+1500+320+10"});
    stage->frames(150);
    EXPECT_EQ(upgrades(), 3);
    EXPECT_TRUE(p->m_cTopNotice->visible());
}

TEST_F(CharacterPages, UpgradeCallsWhenThePanelGoes) {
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

namespace {

using ui::character::revivepanel;
using ui::character::wuhunpanel;

TEST_F(CharacterPages, RebirthPropertyLines) {
    const std::string open = "<font size='22' color='#ffffcc'>";
    const std::string value = " <font color='#74e60e'>";
    const std::pair<std::string, std::string> cases[] = {
        // Keys 1 and 2, then the ranges (maximum, minimum), then keys 13 and above.
        {"1=500*4=10*3=20*13=7", open + "生" + std::string(9, ' ') + "命:" + value + "500</font><br>" + open + "攻击" +
                                     value + "10 - 20</font><br>" + open + "内功:" + value + "7</font><br>"},
        {"13=1*2=9", open + "魔  法  值:" + value + "9</font><br>" + open + "内功:" + value + "1</font><br>"},
        // A range without a maximum, a later item of the same key, keys below 1.
        {"5=0*6=3", ""},
        {"3=5*3=8*0=4*-2=1", open + "攻击" + value + "0 - 8</font><br>"},
        {"0", ""},
        {"", ""},
    };
    for (const auto& [list, html] : cases) EXPECT_EQ(revivepanel::setPartBaseMsg(list), html) << list;
}

TEST_F(CharacterPages, RebirthAnswers) {
    Game::mainPlayer()->set_ZSlevel(0);
    Game::mainPlayer()->set_m_nLevel(81);
    select(3);
    const auto r = dialog->m_cRevive;
    ASSERT_TRUE(r);
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"shuxingxitong_minabandakai(characterDialog`5,6)"});
    testsupport::forgetScriptCalls();

    dialog->OnScriptMsg({"5+1+1=500+0+100+100"});
    EXPECT_TRUE(r->m_cAni->running()) << "a level above the character's plays the effect";
    EXPECT_EQ(Game::mainPlayer()->ZSlevel(), 1);
    EXPECT_EQ(text(r->m_cZSLevelLabel), "转生1");
    EXPECT_TRUE(r->m_cZSLabel->visible());
    EXPECT_EQ(r->m_cyyxwlabel->textColor(), 0xFFCC00u);
    EXPECT_EQ(text(r->m_cNextTF), "");
    // No next level: one centred column, 30 lower, once.
    EXPECT_TRUE(r->m_cTopPanel->visible());
    EXPECT_FALSE(r->m_cRightPanel->visible());
    EXPECT_FALSE(r->m_cArrows->visible());
    EXPECT_EQ(r->m_cLeftPanel->x(), (r->m_cLeftPanel->parent()->width() - r->m_cLeftPanel->width()) * 0.5);
    const double y = r->m_cLeftPanel->y();
    EXPECT_EQ(text(r->m_cLevelNow), "81");
    EXPECT_EQ(text(r->m_cLevelAfter), "80");
    EXPECT_EQ(r->m_cLevelAfter->textColor(), 0x74E60Eu);

    r->m_cAni->stop();
    Game::mainPlayer()->set_m_nLevel(80);
    dialog->OnScriptMsg({"5+1+1=500+0+100+99"});
    EXPECT_FALSE(r->m_cAni->running()) << "the same level plays nothing";
    EXPECT_EQ(r->m_cLeftPanel->y(), y);
    EXPECT_EQ(r->m_cyyxwlabel->textColor(), 0xFF3300u);
    EXPECT_EQ(text(r->m_cLevelAfter), "79");
    EXPECT_EQ(r->m_cLevelAfter->textColor(), 0xFF3300u);
    // Level 0 hides the caption and keeps the last level text; unreadable figures are short.
    dialog->OnScriptMsg({"5+x+0+1=5+cost+owned"});
    EXPECT_FALSE(r->m_cZSLabel->visible());
    EXPECT_EQ(text(r->m_cZSLevelLabel), "转生1");
    EXPECT_EQ(r->m_cyyxwlabel->textColor(), 0xFF3300u);
    EXPECT_FALSE(r->m_cTopPanel->visible());
    dialog->OnScriptMsg({"5"});
    EXPECT_TRUE(testsupport::sentScriptCalls().empty()) << "reply 5 asks nothing";
}

TEST_F(CharacterPages, RebirthCallsAndDrawer) {
    Game::mainPlayer()->set_m_nLevel(10);
    select(3);
    const auto r = dialog->m_cRevive;
    ASSERT_TRUE(r);
    testsupport::forgetScriptCalls();
    dialog->OnScriptMsg({"6+2+1=5+1=6+10+20"});
    dialog->OnScriptMsg({"7+100+3+5000"});
    EXPECT_EQ(text(r->m_chdxwlabel), "100");
    EXPECT_EQ(text(r->m_chaveCountlabel), "3");
    EXPECT_EQ(text(r->m_cneedGoldlabel), "5000");
    EXPECT_EQ(text(r->m_cLevelAfter), "79");
    EXPECT_EQ(testsupport::sentScriptCalls(),
              (std::vector<std::string>{" zhuansheng_mianban(characterDialog`7)", "shuxingxitong_huoqukeshengji(characterDialog`99)",
                                        "shuxingxitong_minabandakai(characterDialog`5,6)",
                                        "shuxingxitong_huoqukeshengji(characterDialog`99)"}));

    // The drawer slides in with one request and out without.
    testsupport::forgetScriptCalls();
    const auto drawer = r->getrightPanel();
    r->m_cBtn->onClick();
    stage->frames(30);
    EXPECT_EQ(drawer->x(), 643);
    EXPECT_EQ(drawer->y(), 63);
    EXPECT_EQ(r->m_cBtn->y(), -58);
    r->m_cBtn->onClick();
    stage->frames(30);
    EXPECT_EQ(drawer->y(), 570);
    EXPECT_EQ(r->m_cBtn->y(), -66);
    EXPECT_EQ(r->m_cBtn->x(), 58);
    childAt(93, 79)->onClick();
    childAt(124, 95)->onClick();
    EXPECT_EQ(testsupport::sentScriptCalls(),
              (std::vector<std::string>{"zhuansheng_mianban(characterDialog`7)", "shuxingxitong_shengji(characterDialog`6,6)",
                                        "zhuansheng_xiouweiduihuan(characterDialog`7)"}));
}

}  // namespace

namespace {

// Reincarnation rows of job 1 on road 1: layers 1 and 2, the last.
class Reincarnation : public CharacterPages {
protected:
    void SetUp() override {
        CharacterPages::SetUp();
        kept = mydb_gamecfg::mydb_lunhuidb_map;
        mydb_gamecfg::mydb_lunhuidb_map = std::make_shared<starling::utils::HashMap>();
        auto row = [](const char* key, const char* next, int neigong, int min, int max, int points) {
            auto r = rt::DynamicObject::make();
            r->set("next", rt::Value(next));
            r->set("Neigong", rt::Value(neigong));
            r->set("MinATK", rt::Value(min));
            r->set("MaxATK", rt::Value(max));
            r->set("xiuweizhi", rt::Value(points));
            mydb_gamecfg::mydb_lunhuidb_map->put(key, rt::Value(r));
        };
        row("1#1#1", "1#2", 20, 3, 5, 100);
        row("1#1#2", "mmmax", 30, 6, 9, 300);
        Game::mainPlayer()->m_nJob = 1;
    }
    void TearDown() override {
        mydb_gamecfg::mydb_lunhuidb_map = kept;
        CharacterPages::TearDown();
    }
    static std::string bg(const std::shared_ptr<component::K3Panel>& p) { return p ? p->m_BgName : "(none)"; }
    // The lit marks, as a text of 0 and 1.
    static std::string marks(const ui::character::lunhuiPanel& l) {
        std::string out;
        for (size_t i = 0; i < 6; ++i) out += l.anis[i]->visible() && !l.locks[i]->visible() ? '1' : '0';
        return out;
    }
    mydb_gamecfg::Map kept;
};

TEST_F(Reincarnation, LayersValuesAndTheLastLayer) {
    select(4);
    const auto l = dialog->m_cLunhuipanel;
    ASSERT_TRUE(l);
    EXPECT_EQ(marks(*l), "000000");
    testsupport::forgetScriptCalls();

    dialog->OnScriptMsg({"8+1+1+50+85+7"});
    EXPECT_EQ(text(l->cur_level), "85");
    EXPECT_EQ(text(l->next_level), "84");
    EXPECT_EQ(text(l->hs_xw), "7");
    EXPECT_EQ(marks(*l), "100000");
    EXPECT_TRUE(l->anis[0]->running());
    EXPECT_EQ(bg(l->dao_pic), "hero_lhtitle1");
    EXPECT_EQ(bg(l->ceng_pic), "hero_lhceng1");
    EXPECT_EQ(text(l->next_labs[0]), "30");
    EXPECT_EQ(text(l->next_labs[3]), "6-9\n");
    EXPECT_EQ(text(l->cur_labs[1]), "3-5\n");
    EXPECT_EQ(text(l->cur_labs[3]), text(l->cur_labs[1]));
    EXPECT_EQ(l->xw_bar->maxValue(), 300);
    EXPECT_EQ(text(l->xw_lab), "50/300");
    EXPECT_TRUE(l->arrow->visible());
    EXPECT_FALSE(l->por_full->visible());

    dialog->OnScriptMsg({"8+1+2+60+85+7"});
    EXPECT_FALSE(l->arrow->visible());
    EXPECT_TRUE(l->por_full->visible());
    EXPECT_EQ(text(l->next_labs[0]), "");
    EXPECT_EQ(l->xw_bar->maxValue(), 0);
    EXPECT_EQ(text(l->xw_lab), "60/0");
    EXPECT_EQ(l->cur_labs[2]->x(), 228);
    EXPECT_EQ(l->pur_labs[2]->x(), 100);
    EXPECT_EQ(marks(*l), "110000");

    // Layers without a row: pictures, marks and figures only; road 0 shows the first road.
    for (const auto& [reply, lit, layer] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"8+0+9+1+10+2", "111111", "hero_lhceng9"}, {"8+1+-1+1+10+2", "000000", "hero_lhceng0"},
             {"8+x+0", "000000", "hero_lhceng0"}}) {
        dialog->OnScriptMsg({reply});
        EXPECT_EQ(marks(*l), lit) << reply;
        EXPECT_EQ(bg(l->ceng_pic), layer) << reply;
        EXPECT_EQ(bg(l->dao_pic), "hero_lhtitle1") << reply;
        EXPECT_EQ(text(l->xw_lab), "60/0") << reply;
    }
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>(5, "shuxingxitong_huoqukeshengji(characterDialog`99)"));
}

TEST_F(Reincarnation, ButtonsAndDrawer) {
    select(4);
    const auto l = dialog->m_cLunhuipanel;
    ASSERT_TRUE(l);
    testsupport::forgetScriptCalls();
    l->xiulian_btn->onClick();
    stage->frames(10);
    l->xiulian_btn->onClick();
    l->duihuan_btn->onClick();
    l->huodexiuwei_btn->onClick();
    stage->frames(30);
    EXPECT_EQ(l->move_p->y(), 52);
    l->huodexiuwei_btn->onClick();
    stage->frames(30);
    EXPECT_EQ(l->move_p->y(), 656);
    dialog->OnScriptMsg({"9"});
    EXPECT_EQ(testsupport::sentScriptCalls(),
              (std::vector<std::string>{"shuxingxitong_shengji(characterDialog`9,11)", "LunhuiXiuWeiDuiHuan(characterDialog`9)",
                                        "shuxingxitong_minabandakai(characterDialog`8,11)"}));
}

}  // namespace

namespace {

// Martial soul rows of job 1: attack level 2, life level 3.
class MartialSoul : public CharacterPages {
protected:
    void SetUp() override {
        CharacterPages::SetUp();
        testsupport::installItemTexts(R"({"artsoulstr": {"1": "金币%d", "2": "次数%d", "3": "元宝%d", "4": "剩余%d"}})", false);
        kept = mydb_gamecfg::mydb_artsoul_map;
        mydb_gamecfg::mydb_artsoul_map = std::make_shared<starling::utils::HashMap>();
        auto row = [](const char* key, std::initializer_list<std::pair<const char*, int>> cells) {
            auto r = rt::DynamicObject::make();
            for (const auto& [k, v] : cells) r->set(k, rt::Value(v));
            mydb_gamecfg::mydb_artsoul_map->put(key, rt::Value(r));
        };
        row("2_1", {{"MinDC", 5}, {"MaxDC", 9}, {"MinMC", 1}, {"MaxMC", 2}, {"MinSC", 3}, {"MaxSC", 4}});
        row("3_1", {{"HP", 700}});
        Game::mainPlayer()->m_nJob = 1;
    }
    void TearDown() override {
        mydb_gamecfg::mydb_artsoul_map = kept;
        CharacterPages::TearDown();
    }
    mydb_gamecfg::Map kept;
};

TEST_F(MartialSoul, HeldRepliesSoulsAndPurchases) {
    // Held before the tab's first opening, replayed in their order when its page is made.
    auto d = characterDialog::getme();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->laidOut(); }, [&] { stage->frame(); });
    d->OnScriptMsg({"26+2=7=8"});
    d->OnScriptMsg({"99+14+16"});
    select(5);
    const auto w = dialog->m_cWuhunpanel;
    ASSERT_TRUE(w);
    EXPECT_TRUE(dialog->MsgBuff.empty());
    EXPECT_EQ(text(w->lab11), "元宝8");
    EXPECT_EQ(text(w->lab13), "剩余7");
    EXPECT_FALSE(w->up1->visible());
    EXPECT_FALSE(w->up2->visible());
    EXPECT_TRUE(w->up3->visible());
    EXPECT_TRUE(w->up4->visible());
    EXPECT_TRUE(dialog->getPanel(425)->visible());
    // The replay's purchase answer asked for the souls; the selection then asked again.
    const auto calls = testsupport::sentScriptCalls();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[8], "WuHunSys_goumai,characterDialog`26,0()");

    testsupport::forgetScriptCalls();
    dialog->OnScriptMsg({"21+2+a+b+100+100+900"});
    dialog->OnScriptMsg({"23+3+a+b+50+49+100"});
    EXPECT_EQ(text(w->lab3), "5-9");
    EXPECT_EQ(text(w->lab5), "3-4");
    EXPECT_EQ(text(w->lab8), "700");
    EXPECT_EQ(text(w->lab14), "Lv.2");
    EXPECT_EQ(text(w->lab15), "Lv.3");
    EXPECT_EQ(text(w->lab1), "100");
    EXPECT_EQ(w->lab1->textColor(), 0xFFCC00u);
    // Selecting life (15) places the frame on its target and colours a short experience.
    w->curtype = wuhunpanel::TYPE_SHENGMING;
    w->setinfo();
    EXPECT_EQ(w->select->x(), w->locp2->x());
    EXPECT_EQ(text(w->lab1), "49");
    EXPECT_EQ(w->lab1->textColor(), 0xCC2222u);
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>(2, "shuxingxitong_huoqukeshengji(characterDialog`99)"));

    // Reply 26 with only kind 1 leaves the kind-2 labels; without items nothing changes.
    dialog->OnScriptMsg({"26+1=3=4"});
    EXPECT_EQ(text(w->lab10), "金币4");
    EXPECT_EQ(text(w->lab12), "次数3");
    EXPECT_EQ(text(w->lab11), "元宝8");
    dialog->OnScriptMsg({"26"});
    EXPECT_EQ(text(w->lab10), "金币4");
    // Reply 25 forgets which souls reported, asks for them again and plays the effect.
    testsupport::forgetScriptCalls();
    dialog->OnScriptMsg({"25"});
    EXPECT_FALSE(w->mgongji.yuan_type);
    EXPECT_TRUE(w->m_Anim->running());
    EXPECT_EQ(testsupport::sentScriptCalls().size(), 4u);
}

TEST_F(MartialSoul, ButtonsAndDescription) {
    select(5);
    const auto w = dialog->m_cWuhunpanel;
    ASSERT_TRUE(w);
    testsupport::forgetScriptCalls();
    w->uplvl->onClick();
    stage->frames(10);
    w->uplvl->onClick();
    w->goldup->onClick();
    w->rmbup->onClick();
    EXPECT_EQ(testsupport::sentScriptCalls(),
              (std::vector<std::string>{"shuxingxitong_shengji(characterDialog`25,13)", "WuHunSys_goumai,characterDialog`26,1()",
                                        "WuHunSys_goumai,characterDialog`26,2()"}));
    EXPECT_FALSE(w->despan->visible());
    w->desbut->onClick();
    EXPECT_TRUE(w->despan->visible());
    w->tmp->dispatchEventWith(starling::events::Event::TRIGGERED);
    EXPECT_FALSE(w->despan->visible());
}

}  // namespace
