// The flame-demon realm's windows on the shell's headless stage with the kit's layouts and texts:
// the NPC window's descriptions, opening time and enter call; the floor panel's goals, progress,
// reward cell, action button by reward state and floor, the click delay and folding.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/game/HudReplies.h"
#include "support/Wait.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/yanmoyu/YanmoYu.h"
#include "ui/yanmoyu/ymyNpc.h"

namespace {

using ui::yanmoyu::YanmoYu;
using ui::yanmoyu::ymyNpc;
using Strings = std::vector<std::string>;

const char* kItems =
    "id,name,type,job,sex,icon\n"
    "5001,炎魔令,1,0,0,2\n"
    "5002,炎魔精华,1,0,0,3\n";

class FlameDemonRealm : public shelltest::Shell {
protected:
    // Layouts, item table and texts are all in place before a test opens its first window.
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_active", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"ui_ymynpc", "yanmoyu"}) testsupport::installKitLayout(dir, layout);
        startGameWithItems(kItems);
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"events.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
        // Drops what start-up sent, so calls() holds only what the test causes.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // instance() may be empty for a window the test never opened. The windows close before the
        // shell is torn down.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{ymyNpc::instance(), YanmoYu::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }
    // Opens a window and runs frames until nComplete, so that its parts can be looked up by
    // number. The wait is bounded by kWaitBudget.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    // Lists the item cells in child order: item 5001 with count 2 reads 5001x2. Other children are
    // passed over.
    static Strings cells(const component::K3Panel& p) {
        Strings out;
        for (int i = 0; i < p.numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p.getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount));
        return out;
    }
    // Runs frames of 10 ms, so ms(170) is 17 frames; the division drops a remainder.
    void ms(int n) { stage.frames(n / 10, 10); }
};

TEST_F(FlameDemonRealm, TheNpcWindowShowsItsTextsAndTheOpeningAndEnters) {
    const auto d = laidOut<ymyNpc>();
    EXPECT_EQ(d->getLabel(5)->text(), starling::utils::BdfManager::globalText("yanmoyu_str", 1));
    EXPECT_EQ(d->getLabel(6)->text(), starling::utils::BdfManager::globalText("yanmoyu_str", 2));
    // The replies reach one window in turn. The second, starting with 2, changes nothing, so the
    // first one's text stays; the third lacks day and hour and leaves both empty.
    const struct {
        const char* reply;
        const char* shown;
    } replies[] = {{"1+六+20", "周六   20:00"}, {"2+日+9", "周六   20:00"}, {"1", "周   :00"}, {"1+一+8", "周一   8:00"}};
    for (const auto& r : replies) {
        d->OnScriptMsg({r.reply});
        EXPECT_EQ(d->getLabel(8)->text(), r.shown) << r.reply;
    }
    d->getButton(7)->onClick();
    EXPECT_EQ(calls(), Strings{"YanMoYuSystem_Enter(ymyNpc`2,2)"});
    EXPECT_TRUE(d->visible()) << "the window stays; the server moves the player";
    d->getButton(2)->onClick();
    EXPECT_FALSE(d->visible());
}

TEST_F(FlameDemonRealm, AWholeFloorShowsItsGoalsRewardAndWayOn) {
    const auto p = laidOut<YanmoYu>();
    // The fields between plus signs are the kind, a goal with count and target, a second goal
    // likewise, the reward state 0, item 5001 with count 2 and the floor 3065. The second goal's
    // name is empty here, so label 23 stands in for panel 21.
    hudtest::reply("60+goalA+3+10++0+0+0+5001=2+3065");
    EXPECT_EQ(p->getLabel(6)->text(), "goalA");
    EXPECT_EQ(p->getLabel(7)->text(), "(3/10)");
    EXPECT_FALSE(p->getPanel(21)->visible());
    EXPECT_TRUE(p->getLabel(23)->visible());
    EXPECT_TRUE(p->getPanel(20)->visible());
    EXPECT_FALSE(p->getLabel(22)->visible());
    EXPECT_EQ(p->getButton(14)->text(), "领取奖励");
    EXPECT_FALSE(p->m_cfinal);
    EXPECT_EQ(cells(*p->getPanel(13)), Strings{"5001x2"});
    const auto cell = p->getPanel(13)->getChildAt(0);
    EXPECT_DOUBLE_EQ(cell->scaleX(), 70.0 / 83);
    EXPECT_DOUBLE_EQ(cell->scaleY(), 70.0 / 83);

    // The claim: one call for a double tap, then down a floor once the reward is taken.
    p->getButton(14)->onClick();
    // No frame has run since the first click, so this one falls within the click delay and sends
    // nothing.
    p->getButton(14)->onClick();
    EXPECT_EQ(calls(), Strings{"YanMoYu_GetJiangli()"});
    hudtest::reply("62+2");
    EXPECT_EQ(p->getButton(14)->text(), "进入下层");
    // Outlasts the delay begun by the claim; otherwise the next click could be swallowed too.
    ms(1100);
    testsupport::forgetScriptCalls();
    p->getButton(14)->onClick();
    EXPECT_EQ(calls(), Strings{"YanMoYuSystem_chuansong()"});
    hudtest::reply("62+0");
    EXPECT_EQ(p->getButton(14)->text(), "领取奖励");
    EXPECT_FALSE(p->bool_);

    // The last floor: label 22 for the first goal's block, the leave caption and call; the
    // earlier reward cell stays under the new one; a reward without "=" counts 0.
    hudtest::reply("60+boss+1+1+goalB+2+5+2+5002+3069");
    // 3069 is the last floor where 3065 was not. State 2 led down a floor above; here the last
    // floor takes precedence and the button leaves.
    EXPECT_TRUE(p->m_cfinal);
    EXPECT_FALSE(p->getPanel(20)->visible());
    EXPECT_TRUE(p->getLabel(22)->visible());
    EXPECT_TRUE(p->getPanel(21)->visible());
    EXPECT_EQ(p->getLabel(9)->text(), "goalB");
    EXPECT_EQ(p->getButton(14)->text(), "离\u3000开");
    EXPECT_EQ(cells(*p->getPanel(13)), (Strings{"5001x2", "5002x0"}));
    ms(1100);
    testsupport::forgetScriptCalls();
    p->getButton(14)->onClick();
    EXPECT_EQ(calls(), Strings{"YanMoYuleave()"});
    // A 61 reply ends at the reward state, so the leave caption rests on the last floor kept from
    // the 60 reply.
    hudtest::reply("61+boss+1+1+goalB+2+5+2");
    EXPECT_EQ(p->getButton(14)->text(), "离开") << "the refresh's caption has no space";
}

TEST_F(FlameDemonRealm, ProgressIsCappedAsNumbersAndTheRefreshHidesReachedGoals) {
    const auto p = laidOut<YanmoYu>();
    // The flag for the second block precedes that for the first. 12 of 10 is capped to 10, but 9
    // of 10 stays, though as text 9 sorts after 10; x is no number and passes unchanged. A reached
    // goal stays shown on a 60 reply and is hidden on a 61 reply (4 of 4), as is a goal without a
    // name. Missing fields read as empty and give (/).
    const struct {
        const char* reply;
        const char* first;
        const char* second;
        bool secondBlock;
        bool firstBlock;
    } cases[] = {
        {"60+a+12+10+b+9+10+0+5001=1+3065", "(10/10)", "(9/10)", true, true},
        {"60+a+5+12+b+x+3+0+5001=1+3065", "(5/12)", "(x/3)", true, true},
        {"61+a+1+2+b+4+4+0", "(1/2)", "(4/4)", false, true},
        {"61++1+2+b+3+4+0", "(1/2)", "(3/4)", true, false},
        {"61+a", "(/)", "(/)", false, true},
    };
    for (const auto& c : cases) {
        hudtest::reply(c.reply);
        EXPECT_EQ(p->getLabel(7)->text(), c.first) << c.reply;
        EXPECT_EQ(p->getLabel(10)->text(), c.second) << c.reply;
        EXPECT_EQ(p->getPanel(21)->visible(), c.secondBlock) << c.reply;
        EXPECT_EQ(p->getLabel(23)->visible(), !c.secondBlock) << c.reply;
        EXPECT_EQ(p->getPanel(20)->visible(), c.firstBlock) << c.reply;
    }
}

TEST_F(FlameDemonRealm, ThePanelFoldsByItsContentsPlaceAndUnfoldsByItsStrip) {
    const auto p = laidOut<YanmoYu>();
    const auto content = p->getPanel(1);
    const auto toggle = p->getButton(4);
    const auto strip = p->getPanel(15);
    toggle->onClick();
    EXPECT_EQ(toggle->getImageURL(), "yanmoyu_rBtn");
    EXPECT_TRUE(strip->visible());
    // The image and strip switch at the click, while the positions are read after the slide. The
    // next click must wait for it too, since the contents' place decides between folding and
    // unfolding.
    ms(170);
    EXPECT_EQ(content->x(), -275);
    EXPECT_EQ(toggle->x(), 272);
    toggle->onClick();  // after the slide: unfolds again
    EXPECT_EQ(toggle->getImageURL(), "yanmoyu_lBtn");
    EXPECT_FALSE(strip->visible());
    ms(170);
    EXPECT_EQ(content->x(), 0);
    EXPECT_EQ(toggle->x(), 216);
    toggle->onClick();
    ms(170);
    // Folded again above, so it is the strip's bubbling event that brings the contents back to 0.
    strip->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    ms(170);
    EXPECT_EQ(content->x(), 0);
}

TEST_F(FlameDemonRealm, TheWindowsAsDrawn) {
    const auto d = laidOut<ymyNpc>();
    d->OnScriptMsg({"1+六+20"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("realm_npc_window"));
    // Closed so that it does not appear in the panel's picture.
    d->Close();
    const auto p = laidOut<YanmoYu>();
    hudtest::reply("60+击败炎魔守卫+3+10+收集炎魔精华+1+5+0+5001=2+3065");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("realm_floor_panel"));
    p->fold();
    // Longer than the 170 ms that suffice for the slide above, so the picture shows the folded end
    // position.
    ms(300);
    EXPECT_TRUE(stage.matchesReference("realm_floor_panel_folded"));
}

}  // namespace
