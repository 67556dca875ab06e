// The activity NPC window on the shell's headless stage with the kit's layout, atlas, table rows
// and texts: filling from a row or a server-scripted talk, the buttons' captions, places and
// scripts, the feature windows it opens, the guild notice, the slide and the distance check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "mydb_gamecfg.h"
#include "rt/FileUtil.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/sbk/sbkchengzhu.h"
#include "ui/sbk/sbkmobaiexp.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

namespace {

using ui::tongtiantar::activenpcNormalDialog;
using Strings = std::vector<std::string>;

// Rows of the test beside the kit's (columns name, luaNpcid, luastr, des1, des2, reward, title,
// des3, btnlocal).
const char* kTestRows =
    "空说明,t_empty,,甲,乙,,,,\n"
    "多字,t_more,lua#f#1,,,,,一<br>二<br>三,\n"
    "两个,t_two,lua#a#1%lua#b#2,,,,,一<br>二,\n"
    "四个,t_four,lua#a#1%lua#b#2%lua#c#3%lua#d#4,,,,,一<br>二<br>三<br>四,\n"
    "短脚本,t_short,lua#only%lua%openUI#nothing%openUI,,,,,一<br>二<br>三<br>四,\n"
    "开城主,t_lord,openUI#sbkchengzhuui,,,,,城主,\n"
    "开膜拜,t_worship,openUI#sbkmobai_yuanbao,,,,,膜拜,\n";

class ActivityNpc : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_activenpc", "ui_copy", "ui_bigpic", "itemicons", "ui_equipSyn", "ui_sbk"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"activeNpcDialog", "ui_sbkchangzhu", "ui_mobaiexpalert"}) testsupport::installKitLayout(dir, layout);
        const std::string rows = testsupport::hudKitSource("assets/tables/clientdb_activeNpc.csv") + kTestRows;
        shelltest::loadTable(dir, "clientdb_activeNpc", rows);
        startGame();
        testsupport::installKitTexts({"activenpc.json"});
        mp = Game::mainPlayer();
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        hud = ui::control::getme();
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 activenpcNormalDialog::instance(), ui::copy::expFbDialog::instance(), ui::equipSyn::equipSynDialog::instance(),
                 ui::sbk::sbkchengzhu::instance(), ui::sbk::sbkmobaiexp::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }

    // The window as the NPC talk window opens it: filled first, shown, laid out and slid in.
    std::shared_ptr<activenpcNormalDialog> open(const std::string& key) {
        auto d = activenpcNormalDialog::getme();
        d->setUIinfo(key);
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        slide();
        return d;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    static std::string row(const std::string& key, const char* column) {
        return mydb_gamecfg::mydb_activenpc_get(key).get(column).toString();
    }
    // Each button as "caption@x,y" with "+" when it listens to taps.
    static Strings buttons(const activenpcNormalDialog& d) {
        Strings out;
        for (const auto& b : d.buttons())
            out.push_back(b->text() + "@" + std::to_string(int(b->x())) + "," + std::to_string(int(b->y())) +
                          (b->hasEventListener(starling::events::Event::TRIGGERED) ? "+" : ""));
        return out;
    }
    static void tap(const std::shared_ptr<component::K3Button>& b) { b->onClick(); }
    void slide() { stage.frames(20, 20); }  // 400 ms: a slide is over
    std::shared_ptr<creatures::NPC> npcAt(int typeId, int x, int y) {
        auto npc = addCreature<creatures::NPC>(std::to_string(typeId), 0, 0, x, y);
        npc->set_m_dwCretTypeId(typeId);
        CreatureManager::m_NpcHashByID()->put(rt::Value(typeId), rt::Value(npc));
        return npc;
    }

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

TEST_F(ActivityNpc, ARowFillsTitleDescriptionsAndOneButtonWhoseCallKeepsTheWindow) {
    const auto d = open("87");
    EXPECT_EQ(d->getPanel(6)->getImageURL(), row("87", "title"));
    EXPECT_EQ(d->getLabel(10)->text(), row("87", "des1"));
    const auto lower = d->getLabel(11);
    EXPECT_EQ(lower->text(), row("87", "des2"));
    const int h = static_cast<int>(lower->gettextBounds().height);
    EXPECT_DOUBLE_EQ(lower->y(), (326 - h) * 0.5 + 230);
    EXPECT_FALSE(d->getLabel(14)->visible());
    EXPECT_EQ(buttons(*d), Strings{"参加活动@66,58+"});
    EXPECT_EQ(d->buttons()[0]->parent(), d->getPanel(23).get());
    EXPECT_EQ(d->m_iNpcId, 87);
    tap(d->buttons()[0]);
    EXPECT_EQ(calls(), Strings{"huodong_test(1,2,3)"});
    EXPECT_FALSE(d->isclosing);
    slide();
    EXPECT_EQ(activenpcNormalDialog::instance(), d);
}

// The rows' captions against their scripts and places, filled one after another in one window.
TEST_F(ActivityNpc, CaptionsScriptsAndPlacesAsOneTable) {
    const struct {
        const char* key;
        Strings buttons;
    } cases[] = {
        // An empty des3 and luastr: one empty button, its empty script ignoring taps.
        {"t_empty", {"@66,58+"}},
        // More captions than scripts: the extra ones take no taps.
        {"t_more", {"一@66,10+", "二@66,100", "三@66,190"}},
        {"t_two", {"一@66,10+", "二@66,100+"}},
        {"90", {"经验副本@66,10+", "装备合成@66,100+", "攻城报名@66,190+"}},
        // Past BTN_Y's rows the step of 90 goes on.
        {"t_four", {"一@66,10+", "二@66,100+", "三@66,190+", "四@66,280+"}},
        // Two fixed points for three captions: the third keeps the template's place.
        {"9410", {"领取奖励@20,300+", "兑换道具@200,300+", "活动说明@66,10"}},
        // The fixed points stay with the window for a row without its own.
        {"1030", {"城主奖励@20,300+", "膜拜城主@200,300+"}},
        // No row: empty descriptions, one empty button.
        {"nope", {"@20,300+"}},
    };
    const auto d = open("87");
    for (const auto& c : cases) {
        d->setUIinfo(c.key);
        EXPECT_EQ(buttons(*d), c.buttons) << c.key;
        EXPECT_EQ(d->getPanel(23)->numChildren(), static_cast<int>(c.buttons.size())) << "the old buttons went";
    }
    EXPECT_EQ(d->getLabel(10)->text(), "");
    EXPECT_EQ(d->getLabel(11)->text(), "");
    EXPECT_EQ(d->m_iNpcId, -1);
    ASSERT_EQ(d->xs.size(), 2u);
    EXPECT_FALSE(d->isAUTO);
    // Taps on buttons without a script, or with an empty one, do nothing.
    for (const auto& b : d->buttons()) tap(b);
    d->setUIinfo("t_more");
    for (const auto& b : d->buttons()) tap(b);
    EXPECT_EQ(calls(), Strings{"f(1)"});
}

TEST_F(ActivityNpc, ShortScriptsAndUnknownWordsSendNothingAndAnOpenUiAlwaysSlidesTheWindowOut) {
    const struct {
        int button;
        bool closes;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        const auto d = open("t_short");
        tap(d->buttons()[size_t(c.button)]);
        EXPECT_TRUE(calls().empty()) << c.button;
        EXPECT_EQ(d->isclosing, c.closes) << c.button;
        slide();
        EXPECT_EQ(!activenpcNormalDialog::instance(), c.closes) << c.button;
    }
    EXPECT_FALSE(ui::sbk::sbkchengzhu::instance());
    EXPECT_FALSE(ui::copy::expFbDialog::instance());
}

// A show while the window slides out (the NPC talked to again at once) turns it back in, where
// the show used to be lost and the window closed at the end of its slide.
TEST_F(ActivityNpc, AShowWhileItSlidesOutTurnsTheWindowBackIn) {
    const auto d = open("t_short");
    tap(d->buttons()[2]);
    ASSERT_TRUE(d->isclosing);
    stage.frames(5, 20);  // part of the way out
    const double partWay = d->x();
    EXPECT_LT(partWay, 0);
    d->setUIinfo("t_short");
    d->setVisible(true);
    EXPECT_FALSE(d->isclosing);
    slide();
    EXPECT_EQ(activenpcNormalDialog::instance(), d);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(d->x(), 0);
    // It still goes out on the next close.
    tap(d->buttons()[2]);
    slide();
    EXPECT_FALSE(activenpcNormalDialog::instance());
}

TEST_F(ActivityNpc, TheDungeonsWordOpensTheDungeonsBehindTheCoverAndClosesAtOnce) {
    testsupport::installKitLayout(dir, "fbexpdialog");
    const auto d = open("90");
    tap(d->buttons()[0]);
    EXPECT_TRUE(d->closed()) << "closed without a slide";
    EXPECT_FALSE(activenpcNormalDialog::instance()) << "and no new window built";
    const auto fb = ui::copy::expFbDialog::instance();
    ASSERT_TRUE(fb);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return fb->nComplete; }, [&] { stage.frame(); });
    EXPECT_TRUE(fb->visible());
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_FALSE(ui::alertdialogmanager::current());
}

TEST_F(ActivityNpc, AFailingOpenShowsTheAlertTakesTheCoverAwayAndStillClosesTheWindow) {
    // Without the dungeons' layout the window cannot be built.
    const auto d = open("90");
    tap(d->buttons()[0]);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, starling::utils::BdfManager::globalText("system", 213));
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_FALSE(activenpcNormalDialog::instance());
}

TEST_F(ActivityNpc, TheSynthesisOpensWithTheCoverAndItsThirdTabAndTheSiegeCallIsSent) {
    testsupport::installKitLayout(dir, "ui_equipSyndialog");
    auto d = open("90");
    tap(d->buttons()[2]);
    EXPECT_EQ(calls(), Strings{"gongchengzhan_baoming(2,activenpcNormalDialog`2)"});
    EXPECT_FALSE(d->isclosing);
    d->OnScriptMsg({"2+whatever"});
    EXPECT_FALSE(d->getLabel(14)->visible()) << "reply 2 does nothing";

    tap(d->buttons()[1]);
    EXPECT_TRUE(d->isclosing);
    const auto syn = ui::equipSyn::equipSynDialog::instance();
    ASSERT_TRUE(syn);
    EXPECT_TRUE(ui::control::showBGPanel);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return syn->nComplete; }, [&] { stage.frame(); });
    stage.frames(8, 20);
    EXPECT_TRUE(syn->visible());
    ASSERT_TRUE(syn->m_cCurTabBtn);
    EXPECT_EQ(syn->m_cCurTabBtn->ID(), ui::equipSyn::equipSynDialog::kTab3);
    slide();
    EXPECT_FALSE(activenpcNormalDialog::instance());
}

TEST_F(ActivityNpc, TheLordWindowIsPlacedAtTheCornerAndTheWorshipShownBehindTheCover) {
    auto d = open("t_lord");
    tap(d->buttons()[0]);
    const auto lord = ui::sbk::sbkchengzhu::instance();
    ASSERT_TRUE(lord);
    EXPECT_TRUE(lord->visible());
    EXPECT_EQ(lord->x(), 0);
    EXPECT_EQ(lord->y(), 0);
    EXPECT_FALSE(ui::control::showBGPanel);
    slide();
    EXPECT_FALSE(activenpcNormalDialog::instance());

    d = open("t_worship");
    tap(d->buttons()[0]);
    const auto worship = ui::sbk::sbkmobaiexp::instance();
    ASSERT_TRUE(worship);
    EXPECT_TRUE(worship->visible());
    EXPECT_TRUE(ui::control::showBGPanel);
}

TEST_F(ActivityNpc, ReplyOneShowsTheGuildNoticeToTheListedGuildsOnly) {
    const struct {
        int guild;
        bool shown;
    } cases[] = {{123, true}, {456, true}, {789, false}, {1, true}};  // the command field counts too
    for (const auto& c : cases) {
        const auto d = open("87");
        mp->m_nGuildID = c.guild;
        d->OnScriptMsg({"1+123+456"});
        EXPECT_EQ(d->getLabel(14)->visible(), c.shown) << c.guild;
        if (c.shown) {
            EXPECT_EQ(d->getLabel(14)->text(), starling::utils::BdfManager::globalText("system", 196));
        }
        d->OnScriptMsg({"7+789"});
        d->setUIinfo("87");
        EXPECT_FALSE(d->getLabel(14)->visible()) << "a new filling hides it";
        d->Close();
    }
}

TEST_F(ActivityNpc, ATalkFillsTheWindowAndKeepsTheLayoutChosenBefore) {
    auto talk = std::make_shared<questMsg::npcdialog::TalkObj>();
    talk->des1 = "说明";
    talk->des2 = "第二段";
    talk->des3 = "问一<br>问二";
    talk->luastr = "lua#ask#1*2%lua#ask#3";
    auto d = activenpcNormalDialog::getme();
    d->setLuaUIinfo(talk);
    d->setVisible(true);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
    EXPECT_EQ(d->getLabel(10)->text(), "说明");
    EXPECT_EQ(buttons(*d), (Strings{"问一@66,10+", "问二@66,100+"}));
    EXPECT_EQ(d->m_iNpcId, -1);
    tap(d->buttons()[0]);
    tap(d->buttons()[1]);
    EXPECT_EQ(calls(), (Strings{"ask(1,2)", "ask(3)"}));
    // After a row with fixed points the talk keeps them.
    d->setUIinfo("9410");
    d->setLuaUIinfo(talk);
    EXPECT_EQ(buttons(*d), (Strings{"问一@20,300+", "问二@200,300+"}));
}

TEST_F(ActivityNpc, TheWindowSlidesInAtItsNpcAndClosesSixCellsAwayOnEitherAxis) {
    npcAt(87, 100, 50);
    const struct {
        int x, y;
        bool closes;
    } cases[] = {{105, 55, false}, {95, 45, false}, {106, 50, true}, {100, 44, true}};
    for (const auto& c : cases) {
        mp->set_m_nNewMapX(100);
        mp->set_m_nNewMapY(50);
        const auto d = activenpcNormalDialog::getme();
        d->setUIinfo("87");
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        d->setVisible(true);
        EXPECT_EQ(d->mLastShowX, 100);
        EXPECT_EQ(d->mLastShowY, 50);
        EXPECT_EQ(d->x(), -d->width()) << "it starts left of the screen";
        stage.frames(5, 20);
        EXPECT_GT(d->x(), -d->width());
        EXPECT_LT(d->x(), 0);
        slide();
        EXPECT_EQ(d->x(), 0);
        mp->set_m_nNewMapX(c.x);
        mp->set_m_nNewMapY(c.y);
        d->CheckNpcDialog();
        EXPECT_EQ(d->isclosing, c.closes) << c.x << "," << c.y;
        d->CheckNpcDialog();  // no second slide while it slides out
        slide();
        EXPECT_EQ(!activenpcNormalDialog::instance(), c.closes) << c.x << "," << c.y;
        if (!c.closes) d->Close();
    }
}

TEST_F(ActivityNpc, WithoutItsNpcThePlayersCellAnchorsAndAShowSixCellsAwayClosesAtOnce) {
    // Row 87's NPC is not on the map; a talk has no NPC at all.
    const auto d = open("87");
    EXPECT_EQ(d->mLastShowX, 20);
    EXPECT_EQ(d->mLastShowY, 20);
    d->setLuaUIinfo(std::make_shared<questMsg::npcdialog::TalkObj>());
    mp->set_m_nNewMapX(23);
    d->setVisible(true);
    EXPECT_EQ(d->mLastShowX, 23) << "the anchor taken anew";
    EXPECT_EQ(d->x(), 0) << "no slide while shown";

    // The NPC on the map and the player already six cells from it: closed at once.
    npcAt(87, 60, 20);
    mp->set_m_nNewMapX(54);
    hud->setBGpanelVisible(true, 1);
    d->setUIinfo("87");
    d->setVisible(true);
    EXPECT_TRUE(d->closed());
    EXPECT_FALSE(activenpcNormalDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
    mp->set_m_nNewMapX(55);
    EXPECT_TRUE(open("87")->visible()) << "five cells away it shows";
}

TEST_F(ActivityNpc, TheWindowsAsDrawn) {
    auto d = open("90");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("activenpc_three_buttons"));
    d->Close();
    d = open("9410");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("activenpc_fixed_places"));
}

}  // namespace
