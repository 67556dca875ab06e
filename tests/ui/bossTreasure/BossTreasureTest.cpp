// The boss treasure window and its find from their kit layouts with small tables of their own:
// the treasure kept from the main screen's reply, the figure and the reward cells, the dig with
// its animation and its one call, the answers, and the find that closes itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossTreasure/BossTGotDialog.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::bossChallenge::BossStandAtlas;
using ui::bossTreasure::BossTGotDialog;
using ui::bossTreasure::BossTreasureDialog;
using Strings = std::vector<std::string>;

const std::string kMonsters =
    "monid,name,level,dressid,faceid,dropid\n"
    "101,魔王_甲,40,20,21,\n102,火龙,30,26,21,\n";
// 101 on map 5 with anchors and scale 1.2; 102 on map 6 with neither.
const std::string kBosses =
    "monid,realmapid,mapid,X,Y,mapName,dressid,anchorX,anchorY,scale,time,name\n"
    "101,5,5,30,40,矿洞,20,90,200,1.2,3600,魔王_甲\n"
    "102,6,6,7,8,沙漠,26,,,,1230,火龙\n";

class Treasure : public bosstest::BossShell {
protected:
    void SetUp() override {
        Shell::SetUp();
        for (const char* l : {"bossTreasure", "bossTGot"}) testsupport::installKitLayout(dir, l);
        startKit(kMonsters, kBosses);
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/bosstreasure.json"), false);
        BossTreasureDialog::s_bossInfo.clear();
    }
    void TearDown() override {
        ui::bag::COUNT_MAX = 90;
        if (auto d = BossTreasureDialog::instance()) d->Close();
        if (auto d = BossTGotDialog::instance()) d->Close();
        BossTreasureDialog::s_bossInfo.clear();
        BossShell::TearDown();
    }
    // The window as the main screen's button opens it, on the stage with its figures.
    std::shared_ptr<BossTreasureDialog> open() {
        const auto d = BossTreasureDialog::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(BossStandAtlas::loading() || !d->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->parent());
        return d;
    }
    static Strings cells(const BossTreasureDialog& d) {
        Strings out;
        for (const auto& c : d.m_items)
            if (c->visible()) out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->getCount()) + "@" +
                                            std::to_string(int(c->x())) + "," + std::to_string(int(c->y())));
        return out;
    }
    // Frames until the dig's animation has run its pass.
    void dig(const std::shared_ptr<BossTreasureDialog>& d) {
        d->getButton(4)->onClick();
        for (int i = 0; i < 60 && d->m_bIsShowAni; ++i) stage.frame(100);
    }
    static std::string lastNotice() {
        const auto& shown = testsupport::shownNotices();
        return shown.empty() ? std::string() : shown.back();
    }
};

TEST_F(Treasure, TheReplyKeepsTheTreasureAndTheWindowShowsFigureAndRewards) {
    struct Case {
        Strings fields;
        std::string key;
        size_t kept;
    };
    const Case cases[] = {
        {{"35", "101", "5", "30=1-31=2"}, "101_5", 3},
        {{"35", "101"}, "101_", 1},
        {{"35"}, "", 0},
        {{}, "", 0},
    };
    for (const auto& c : cases) {
        BossTreasureDialog::setBossInfo(c.fields);
        EXPECT_EQ(BossTreasureDialog::getBossMId(), c.key);
        EXPECT_EQ(BossTreasureDialog::s_bossInfo.size(), c.kept);
        EXPECT_EQ(BossTreasureDialog::isBossNull(), c.kept == 0);
    }
    BossTreasureDialog::setBossInfo({"35", "101", "5", "30=1-31=2"});
    const auto d = open();
    EXPECT_EQ(cells(*d), (Strings{"30x1@162,128", "31x2@162,240"}));
    ASSERT_EQ(d->m_items.size(), 6u);
    for (const auto& c : d->m_items) {
        EXPECT_FALSE(c->isShowOpera);
        EXPECT_EQ(c->parent(), d->getPanel(5).get());
    }
    // Scale 1.2 less 0.2; the anchor (90, 200) on the foot point of panel 6 (400 x 380).
    ASSERT_TRUE(d->m_cBossMgc);
    EXPECT_TRUE(d->m_cBossMgc->running());
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->x(), 200 - 90);
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->y(), 380 - 200);
    EXPECT_EQ(d->m_cBossMgc->m_BgName, "stand_20");
    // A new treasure while the window shows fills it again: seven rewards show the first six.
    BossTreasureDialog::setBossInfo({"35", "102", "6", "1=1-2=2-3=3-4=4-5=5-6=6-7=7"});
    EXPECT_EQ(cells(*d), (Strings{"1x1@162,128", "2x2@162,240", "3x3@162,352", "4x4@682,128", "5x5@682,240",
                                  "6x6@682,352"}));
    // No scale and no anchors: 1.5, centred on the first frame.
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->scaleX(), 1.5);
    const auto frame = BossStandAtlas::atlas()->getTexture("stand_26_1");
    ASSERT_TRUE(frame);
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->x(), 200 - frame->frameWidth() * 0.75);
    EXPECT_DOUBLE_EQ(d->m_cBossMgc->y(), 190 - frame->frameHeight() * 0.75);
    // Missing parts read 0; no treasure leaves the shown cells as they were.
    BossTreasureDialog::setBossInfo({"35", "102", "6", "9-=4"});
    EXPECT_EQ(cells(*d), (Strings{"9x0@162,128", "0x4@162,240"}));
    BossTreasureDialog::setBossInfo({"35"});
    EXPECT_EQ(cells(*d).size(), 2u);
}

TEST_F(Treasure, AFigureAtlasHeldByAnotherWindowFillsAtOnceAndClosingLetsGoOfIt) {
    // Another holder has the figures in memory already.
    auto other = std::make_shared<rt::Object>();
    bool ready = false;
    BossStandAtlas::hold(other, rt::fn([&] { ready = true; }));
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(BossStandAtlas::loading()); }, [&] { stage.frame(); });
    ASSERT_TRUE(ready && BossStandAtlas::atlas());
    BossTreasureDialog::setBossInfo({"35", "101", "5", "30=1"});
    const auto d = BossTreasureDialog::getme();
    EXPECT_TRUE(d->m_cBossAtlas.lock());
    EXPECT_EQ(cells(*d), Strings{"30x1@162,128"});
    EXPECT_TRUE(d->m_cBossMgc->running());
    EXPECT_EQ(BossStandAtlas::holders(), 2);
    d->getButton(3)->onClick();
    EXPECT_FALSE(BossTreasureDialog::instance());
    EXPECT_EQ(BossStandAtlas::holders(), 1);
    EXPECT_TRUE(BossStandAtlas::atlas()) << "still held by the other window";
    BossStandAtlas::release(other.get());
    EXPECT_FALSE(BossStandAtlas::atlas());
    // The treasure outlives the window.
    EXPECT_EQ(BossTreasureDialog::getBossMId(), "101_5");
}

TEST_F(Treasure, TheDigPlaysOncePerPassAndAsksOnce) {
    BossTreasureDialog::setBossInfo({"35", "101", "5", "30=1-31=2"});
    const auto d = open();
    testsupport::forgetScriptCalls();
    const auto ani = d->getAnimation(10);
    ASSERT_TRUE(ani);
    EXPECT_FALSE(ani->visible());
    d->getButton(4)->onClick();
    EXPECT_TRUE(d->m_bIsShowAni);
    EXPECT_TRUE(ani->visible());
    stage.frame(100);
    d->getButton(4)->onClick();  // during the animation: nothing
    EXPECT_TRUE(testsupport::sentScriptCalls().empty());
    for (int i = 0; i < 60 && d->m_bIsShowAni; ++i) stage.frame(100);
    EXPECT_FALSE(d->m_bIsShowAni);
    EXPECT_FALSE(ani->visible());
    EXPECT_EQ(testsupport::sentScriptCalls(), Strings{"bosswabao(BossTreasureDialog`1)"});
    // A second dig before the answer asks again.
    dig(d);
    EXPECT_EQ(testsupport::sentScriptCalls().size(), 2u);
    // A full bag: the notice, no animation and no call.
    ui::bag::COUNT_MAX = 0;
    testsupport::forgetScriptCalls();
    d->getButton(4)->onClick();
    EXPECT_FALSE(d->m_bIsShowAni);
    EXPECT_EQ(lastNotice(), "背包已满，请整理背包");
    for (int i = 0; i < 20; ++i) stage.frame(100);
    EXPECT_TRUE(testsupport::sentScriptCalls().empty());
}

TEST_F(Treasure, TheAnswerClosesTheWindowAndTheFindClosesItselfAfterThreeSeconds) {
    BossTreasureDialog::setBossInfo({"35", "101", "5", "30=1-31=2"});
    const auto hud = ui::control::getme();
    auto d = open();
    d->OnScriptMsg({"2+30=2"});  // another command: nothing
    ASSERT_TRUE(BossTreasureDialog::instance());
    d->OnScriptMsg({"1+30=2"});
    d.reset();
    EXPECT_FALSE(BossTreasureDialog::instance());
    const auto got = BossTGotDialog::instance();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->visible());
    // The boss's name to its first "_", the title picture right after it, the group centred.
    const auto name = got->getLabel(7);
    EXPECT_EQ(name->text(), "魔王");
    EXPECT_DOUBLE_EQ(got->getPanel(8)->x(), name->x() + name->gettextBounds().width);
    EXPECT_DOUBLE_EQ(got->getPanel(5)->width(), got->getPanel(8)->x() + got->getPanel(8)->width());
    EXPECT_DOUBLE_EQ(got->getPanel(5)->x(), (got->getPanel(1)->width() - got->getPanel(5)->width()) / 2);
    ASSERT_TRUE(got->m_cItem);
    EXPECT_EQ(got->m_cItem->m_nItemId, 30);
    EXPECT_TRUE(got->m_cItem->isSelected);
    EXPECT_FALSE(got->m_cItem->isShowOpera);
    EXPECT_EQ(got->m_cItem->parent(), got->getPanel(3).get());
    const auto label = got->getLabel(4);
    EXPECT_EQ(label->text(), "赤炎战甲x2");
    EXPECT_DOUBLE_EQ(label->x(), (got->getPanel(1)->width() - label->gettextBounds().width) / 2);
    EXPECT_TRUE(got->counting());
    stage.frame(2900);
    EXPECT_TRUE(BossTGotDialog::instance());
    stage.frame(150);
    EXPECT_FALSE(BossTGotDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(Treasure, AnswersWithoutAFind) {
    struct Case {
        const char* reply;
        bool gotWindow;
        bool notice;
    };
    // "1" alone: the notice after the window went; a find without its count: the window
    // without an item or count-down.
    const Case cases[] = {{"1", false, true}, {"1+30", true, false}, {"1+", true, false}, {"01+30=1", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        BossTreasureDialog::setBossInfo({"35", "101", "5", "30=1"});
        const auto d = open();
        const size_t notices = testsupport::shownNotices().size();
        d->OnScriptMsg({c.reply});
        EXPECT_FALSE(BossTreasureDialog::instance());
        const auto got = BossTGotDialog::instance();
        EXPECT_EQ(bool(got), c.gotWindow);
        EXPECT_EQ(testsupport::shownNotices().size() > notices && lastNotice() == "什么也没有挖到", c.notice);
        if (got) {
            EXPECT_EQ(got->getLabel(7)->text(), "魔王");
            if (std::string(c.reply) == "01+30=1") {
                EXPECT_TRUE(got->counting());
            } else {
                EXPECT_FALSE(got->m_cItem);
                EXPECT_FALSE(got->counting());
            }
            got->getButton(2)->onClick();
            EXPECT_FALSE(BossTGotDialog::instance());
        }
    }
}

TEST_F(Treasure, AFindWindowThatCannotOpenShowsTheAlertAndTakesTheCoverAway) {
    BossTreasureDialog::setBossInfo({"35", "101", "5", "30=1"});
    const auto d = open();
    // Its layout gone: the find cannot be built.
    std::filesystem::remove(dir.file("app/assets/ui/bossTGot.Xml"));
    d->OnScriptMsg({"1+30=2"});
    EXPECT_FALSE(BossTreasureDialog::instance());
    EXPECT_FALSE(BossTGotDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "窗口打开失败，请稍后再试");
}

}  // namespace
