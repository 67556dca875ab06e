// The guide engine's steps on the test window and the main screen: listing a quest's steps,
// the step types' targets, delays and the automatic press on the fake clock, completion by the
// player's press, "mustdo" and "showalert" steps, the new-function step's landing point, and
// ending the guide by closing the step's window or by the guide button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "starling/textures/Texture.h"
#include "support/LogCapture.h"
#include "ui/alertdialogmanager.h"
#include "ui/guide/GuideFixture.h"

namespace {

using component::K3Component;
using guidetest::Guide;
using guidetest::row;

// The row() arguments read as quest id, window name, delay in ticks, step type, index, and then
// optionally direction, text and extra columns. Quest 2's rows are split by a row of quest 3 and a
// guideType "2" row, so the list built for quest 2 shows both filters at work as well as the
// order.
TEST_F(Guide, TheFirstMainQuestHasNoGuideAndTheSameQuestTwiceBuildsOnce) {
    auto later = row(2, "guidetest", 0, "button", "2");
    auto other = row(3, "guidetest", 0, "button", "1");
    auto openRow = row(2, "guidetest", 0, "openfun_1", "1#2", "top", "", {{"guideType", "2"}});
    auto first = row(2, "guidetest", 0, "button", "1");
    const auto& g = ui::guildManager::Instance();
    g->guilddata = {first, other, openRow, later};
    g->setCurTask(2);
    EXPECT_FALSE(g->cur_Guild) << "the first main quest since the start";
    EXPECT_FALSE(ui::guildManager::isGuiding);
    g->setCurTask(3);
    ASSERT_TRUE(g->cur_Guild);
    EXPECT_EQ(*g->cur_Guild, std::vector<guidetest::Row>{other});
    g->setCurTask(2);
    EXPECT_EQ(*g->cur_Guild, (std::vector<guidetest::Row>{first, later})) << "table order, guide steps only";
    EXPECT_EQ(g->cur_guildTotalNames, (std::vector<std::string>{"guidetest", "guidetest"}));
    EXPECT_EQ(g->hsfinishid, "2_finish");
    EXPECT_EQ(target(), window->getButton(1));
    // Shortening the list by hand makes a rebuild visible: a second build of quest 2 would bring
    // the size back to 2.
    g->cur_Guild->pop_back();
    g->setCurTask(2);
    EXPECT_EQ(g->cur_Guild->size(), 1u) << "the same quest again builds nothing";
    // Each setCurTask call counts, the repeated one included: 2, 3, 2, 2 make four.
    EXPECT_EQ(g->count, 4);

    // Back at the login the count starts again: the next first quest has no guide.
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN);
    EXPECT_EQ(g->count, 0);
    // With the count back at 0 this call falls under the first-quest rule again. The list is empty
    // here rather than null as after the very first call, and the quest id is taken all the same.
    g->setCurTask(3);
    EXPECT_TRUE(g->cur_Guild->empty()) << "the first quest after the login lists nothing";
    EXPECT_EQ(g->_curid, 3);
}

// Each case puts a single step into the list and attaches it through dialogAddGuild, without
// setCurTask, so neither the quest id nor the first-quest count has a say.
TEST_F(Guide, EachStepTypeFindsItsTarget) {
    const auto& g = engine({});
    // This button is seeded as the target before each case. A step that resolves nothing leaves it
    // in place, which is what the cases marked unchanged look for.
    const auto before = window->getButton(1);
    struct Case {
        std::string type, index;
        // A function rather than a pointer, because it is called only after the step was attached
        // and so looks the component up in the window as the step left it.
        std::function<std::shared_ptr<K3Component>()> expected;
    };
    const auto unchanged = [&] { return std::shared_ptr<K3Component>(before); };
    // Items count from 0 among the row's children (its own pieces first).
    const auto rowTwo = window->getPanel(11);
    // Panel 8 is item 0 of sheet 7 and panel 11 is item 1. A sheet index reads sheet#item#child,
    // so the strings below are built from the rows' real child positions instead of fixed numbers.
    const auto rowOne = window->getPanel(8);
    const std::string inTwo = "7#1#" + std::to_string(rowTwo->getChildIndex(window->getButton(12)));
    const std::string inOne = "7#0#" + std::to_string(rowOne->getChildIndex(window->getButton(10)));
    // Children run from 0 to numChildren() - 1, so this index is exactly one past the last and
    // must find nothing.
    const std::string pastTwo = "7#1#" + std::to_string(rowTwo->numChildren());
    // Upper or lower case in a type name makes no difference. A sheet index with a missing item, a
    // negative item, or an item or child past the end falls back to the old target, as do the
    // types that point at no component here. A "point" step takes the window itself.
    const Case cases[] = {
        {"button", "2", [&] { return window->getButton(2); }},
        {"Button", "2", [&] { return window->getButton(2); }},
        {"button", "close", [&] { return window->getCloseBtn(); }},
        {"MainIcon", "11", [&] { return hud->getIcon(11); }},
        {"mainicon", "11", [&] { return hud->getIcon(11); }},
        {"MAINICON", "11", [&] { return hud->getIcon(11); }},
        {"panel", "3", [&] { return window->getPanel(3); }},
        {"label", "4", [&] { return window->getLabel(4); }},
        {"tabbutton", "5", [&] { return window->getTabButton(5); }},
        {"touchsheet", "7#1", [&] { return window->getPanel(11); }},
        {"touchsheet", inTwo, [&] { return window->getButton(12); }},
        {"touchsheet", inOne, [&] { return window->getButton(10); }},
        {"touchsheet", "7#2", unchanged},
        {"touchsheet", "7#-1", unchanged},
        {"touchsheet", pastTwo, unchanged},
        {"touchsheet", "7#-1#0", unchanged},
        {"touchsheet", "7", unchanged},
        {"point", "10#20#1#2#3", [&] { return std::shared_ptr<K3Component>(window); }},
        {"panel2", "3", unchanged},
        {"taskcontinue", "3", unchanged},
        {"nosuchtype", "3", unchanged},
    };
    for (const auto& c : cases) {
        g->cur_Guild = std::vector<guidetest::Row>{row(2, "guidetest", 0, c.type, c.index)};
        // Target, window name and guiding flag are all reset, since otherwise the values left by
        // the case before could pass for the result of this one.
        g->comp = before;
        g->Cur_GuideDialog.clear();
        ui::guildManager::isGuiding = false;
        g->dialogAddGuild(window);
        const auto expected = c.expected();
        ASSERT_TRUE(expected) << c.type << " " << c.index;
        EXPECT_EQ(target(), expected) << c.type << " " << c.index;
        // Guiding starts and the window's name is noted even for a type that found no target of
        // its own, so neither of them tells whether a component was found.
        EXPECT_TRUE(ui::guildManager::isGuiding) << c.type;
        EXPECT_EQ(g->Cur_GuideDialog, "guidetest") << c.type;
        // The type alone decides this: a sheet step's arrow ignores touches even when its index
        // was out of range.
        EXPECT_EQ(arrow()->touchable(), c.type != "touchsheet") << c.type << " " << c.index;
    }
    // The close button was brought to the top of the window.
    EXPECT_EQ(window->getChildAt(window->numChildren() - 1), window->getCloseBtn());
}

// The first two parts of the index place the arrow; with six parts the last four are x, y, width
// and height of the area that counts. Both edges belong to it: 30 + 50 = 80 and 40 + 60 = 100
// still complete, while 81 across, or 39 or 101 down, do not. Without a rectangle a press anywhere
// in the window will do.
TEST_F(Guide, APointStepsRectangleDecidesWhichPressesComplete) {
    const auto& g = engine({});
    struct Case {
        std::string index;
        double x, y;
        bool completes;
    };
    // The rectangle (30, 40, 50, 60) of the window; 5 parts give none.
    const Case cases[] = {
        {"10#20#30#40#50#60", 30, 40, true},  {"10#20#30#40#50#60", 80, 100, true},
        {"10#20#30#40#50#60", 81, 70, false}, {"10#20#30#40#50#60", 50, 39, false},
        {"10#20#30#40#50#60", 50, 101, false}, {"10#20#1#2#3", 500, 300, true},
    };
    for (const auto& c : cases) {
        g->closeForceGuide();  // the arrow of the case before goes
        // All the cases use quest 7, and setting the current quest again builds nothing, so the id
        // has to be forgotten first.
        g->_curid = -1;
        // The second step serves as the signal: the target moves on to button 2 only if the press
        // completed the point step.
        g->guilddata = {row(7, "guidetest", 0, "point", c.index), row(7, "guidetest", 0, "button", "2")};
        g->setCurTask(7);
        ASSERT_EQ(target(), window) << c.index;
        ticks(1);
        ASSERT_EQ(arrow()->parent(), window.get()) << "drawn in the window";
        EXPECT_EQ(arrow()->x(), 10);
        EXPECT_EQ(arrow()->y(), 20);
        // The length stands in for the number of parts: the six-part index has 17 characters, the
        // five-part one 11.
        EXPECT_EQ(arrow()->visibleRect.has_value(), c.index.size() > 12);
        // The case's point is in the window's coordinates while the press takes the stage's, so it
        // is converted first.
        const auto p = window->localToGlobal({c.x, c.y});
        // The press goes to button 1 in every case, wherever the point lies, so only the
        // coordinates can make the difference.
        press(window->getButton(1), p.x, p.y);  // a tap of a control bubbles to the window
        EXPECT_EQ(target() == window->getButton(2), c.completes) << c.index << " " << c.x << "," << c.y;
    }
}

// Attaching a step sets its target at once, but the arrow is drawn by the ticks of the fake clock.
// The same ticks count cd down for the automatic press.
TEST_F(Guide, ADelayedStepDrawsOnItsTickAndTheAutomaticPressComesWhenTheCountRunsOut) {
    const auto& g = engine({row(2, "guidetest", 0, "button", "1"), row(2, "guidetest", 0, "button", "2")});
    g->setCurTask(2);
    // Either no arrow exists yet or it has no parent; both count as not drawn.
    EXPECT_FALSE(arrow() && arrow()->parent()) << "not before the next tick";
    ticks(1);
    EXPECT_EQ(arrow()->parent(), window->getButton(1).get()) << "daley 0: the next tick";

    // With a delay of 3 the first two ticks pass without drawing on button 2 and the third one
    // draws.
    g->guilddata = {row(3, "guidetest", 3, "button", "2")};
    g->setCurTask(3);
    ticks(2);
    EXPECT_FALSE(arrow()->parent() == window->getButton(2).get());
    ticks(1);
    EXPECT_EQ(arrow()->parent(), window->getButton(2).get()) << "daley 3: the third tick";

    // With the main screen's automatic guide the step presses itself once cd runs below 0.
    g->guilddata = {row(4, "guidetest", 0, "button", "1"), row(4, "guidetest", 0, "point", "1#1")};
    g->setCurTask(4);
    // Set after setCurTask and not before, because attaching a step clears this flag.
    hud->AutoTask_guider = true;
    EXPECT_EQ(g->cd, 1000);
    // From 3, three ticks bring the count to 0 and nothing happens; the fourth takes it to -1 and
    // presses.
    g->cd = 3;
    ticks(3);
    EXPECT_EQ(target(), window->getButton(1));
    ticks(1);
    EXPECT_EQ(target(), window) << "pressed: the point step follows";
    // Attaching the next step filled the count up again, so each step gets its full wait.
    EXPECT_EQ(g->cd, 1000);
    EXPECT_FALSE(hud->AutoTask_guider) << "cleared by the attach";
    // The attach of the point step switched the flag off, so it must be set again or the count
    // would not lead to a press.
    hud->AutoTask_guider = true;
    // At 0 a single tick is enough to go below it.
    g->cd = 0;
    ticks(1);
    EXPECT_TRUE(g->cur_Guild->empty()) << "a point step's automatic press ends the guide";
    EXPECT_FALSE(ui::guildManager::isGuiding);
}

// Two steps are pressed in turn. The first press must hand over to the second step, and the
// second, being the last, must clear the guide and decide whether the tracker goes on.
TEST_F(Guide, ThePressCompletesTheStepAndTheLastOneResumesTheTracker) {
    struct Case {
        std::string complete;
        bool autoQuest;
        bool resumes;
    };
    // The tracker resumes only in the first case: a last step with "complete" set to "1" holds it
    // back, and so does a running automatic quest.
    const Case cases[] = {{"0", false, true}, {"1", false, false}, {"0", true, false}};
    // Counted up before use, giving quests 11, 12 and 13, so that no case is taken for the quest
    // already set.
    int quest = 10;
    for (const auto& c : cases) {
        const auto& g = engine({});
        g->guilddata = {row(++quest, "guidetest", 0, "button", "1"),
                        row(quest, "guidetest", 0, "label", "4", "left", "第二步", {{"complete", c.complete}})};
        g->setCurTask(quest);
        ticks(1);
        // The first step's arrow is kept so that its removal can be checked after the press, when
        // arrow() already gives the next one.
        const auto first = arrow();
        ASSERT_EQ(first->parent(), window->getButton(1).get());
        tap(window->getButton(1));
        EXPECT_EQ(first->parent(), nullptr) << "the arrow closed";
        EXPECT_NE(arrow(), first);
        EXPECT_FALSE(Game::getme()->GuideLayer->visible());
        // The target changes within the press itself; the arrow on the label follows only with the
        // next tick.
        EXPECT_EQ(target(), window->getLabel(4)) << "the next step attached";
        EXPECT_EQ(g->Cur_GuideDialog, "guidetest");
        ticks(1);
        EXPECT_EQ(arrow()->parent(), window->getLabel(4).get());
        EXPECT_EQ(arrow()->Degree(), "left");
        // 5 is a marker: resuming sets the value to 0, so a 5 that survives means the tracker was
        // left alone.
        tracker().isCurTask = 5;
        // Set before the last press, since it is read when that press completes the guide.
        Game::mainPlayer()->m_boAutoQuest = c.autoQuest;
        tap(window->getLabel(4));
        EXPECT_TRUE(g->cur_Guild->empty());
        EXPECT_TRUE(g->Cur_GuideDialog.empty());
        EXPECT_FALSE(ui::guildManager::isGuiding);
        EXPECT_EQ(tracker().isCurTask == 0, c.resumes) << c.complete << " " << c.autoQuest;
        EXPECT_EQ(g->isfinishQuest, 0);
    }
}

// Quest 2's step has already been attached to button 1 when quest 3 replaces it. If that button
// still completed steps, the tap would use up quest 3's only step and leave the list empty.
TEST_F(Guide, AStaleTargetOfAReplacedQuestCompletesNothing) {
    const auto& g = engine({row(2, "guidetest", 0, "button", "1"), row(3, "guidetest", 0, "panel", "3")});
    g->setCurTask(2);
    g->setCurTask(3);
    ASSERT_EQ(target(), window->getPanel(3));
    tap(window->getButton(1));
    EXPECT_EQ(g->cur_Guild->size(), 1u) << "the first quest's button is no target any more";
    tap(window->getPanel(3));
    EXPECT_TRUE(g->cur_Guild->empty());
}

// A target that can't be found leaves the step in the list but does not start guiding, so the
// opening of its window can try again.
TEST_F(Guide, AMissingComponentIsTracedAndTriedAgainWhenItsWindowOpens) {
    testsupport::LogCapture log;
    const auto& g = engine({row(2, "guidetest", 0, "button", "99"), row(2, "guidetest", 0, "button", "2")});
    g->setCurTask(2);
    EXPECT_FALSE(ui::guildManager::isGuiding);
    EXPECT_NE(std::find(log.traces().begin(), log.traces().end(),
                        "引导配置出错！未能在【guidetest】上找到id是【99的button组件!"),
              log.traces().end());
    // The failing row is replaced in place, with a button that exists and a delay of 2, so the
    // retry must read the row anew rather than rely on what the first try found.
    g->cur_Guild->front() = row(2, "guidetest", 2, "button", "1");
    component::K3UIManager::openDialogFun("bag");
    EXPECT_FALSE(ui::guildManager::isGuiding) << "another window";
    component::K3UIManager::openDialogFun("guidetest");
    EXPECT_TRUE(ui::guildManager::isGuiding);
    EXPECT_EQ(target(), window->getButton(1));
    // The delay comes from the replaced row, whose third value is 2; the failing row had 0.
    EXPECT_EQ(g->guildDaley, 2) << "the step's delay again";
}

// A "mustdo" step waits for no press: setCurTask performs it, takes it off the list and attaches
// the step behind it in one call, which is why no ticks are needed here.
TEST_F(Guide, MustdoStepsActAndAttachTheNextStep) {
    const auto& g = engine({});
    const auto eq = hud->getPanel(186);
    struct Case {
        std::string action;
        bool eqShown;
    };
    // An action the engine does not know, such as "other", is consumed like the known ones and
    // does not hold up the steps behind it.
    const Case cases[] = {{"showIcons", false}, {"showEqpanel", true}, {"topIcons", false}, {"other", false}};
    int quest = 20;
    for (const auto& c : cases) {
        // Hidden before every case, so a panel left open by "showEqpanel" can't be mistaken for
        // the work of a later action.
        eq->setVisible(false);
        g->guilddata = {row(++quest, "guidetest", 0, "mustdo", c.action), row(quest, "guidetest", 0, "button", "2")};
        g->setCurTask(quest);
        EXPECT_EQ(eq->visible(), c.eqShown) << c.action;
        EXPECT_EQ(g->cur_Guild->size(), 1u) << c.action;
        EXPECT_EQ(target(), window->getButton(2)) << c.action;
        EXPECT_TRUE(ui::guildManager::isGuiding);
    }
    // A last "mustdo" resumes the tracker unless the automatic quest runs.
    tracker().isCurTask = 5;
    // With no step behind it, the same call also ends the guide.
    g->guilddata = {row(++quest, "guidetest", 0, "mustdo", "other")};
    g->setCurTask(quest);
    EXPECT_EQ(tracker().isCurTask, 0);
    EXPECT_FALSE(ui::guildManager::isGuiding);
}

// Completing the button step opens the alert at once. What the confirm does depends on the number
// of parts in the alert's index: with three it only closes, with four it also uses up the step and
// turns the automatic quest on.
TEST_F(Guide, AnAlertStepWithFourPartsIsConsumedAtTheConfirm) {
    const auto& g = engine({});
    struct Case {
        std::string index;
        bool consumed;
    };
    const Case cases[] = {{"1#2#3", false}, {"1#2#3#4", true}};
    int quest = 30;
    for (const auto& c : cases) {
        // The tap removes the first step, leaving the alert and the last button: two steps if the
        // confirm does not consume the alert, one if it does.
        g->guilddata = {row(++quest, "guidetest", 0, "button", "1"),
                        row(quest, "guidetest", 0, "showalert", c.index, "top", "去吧"),
                        row(quest, "guidetest", 0, "button", "2")};
        g->setCurTask(quest);
        ticks(1);
        tap(window->getButton(1));
        ASSERT_TRUE(ui::alertdialogmanager::dialog()) << c.index;
        EXPECT_EQ(ui::alertdialogmanager::label()->text(), "去吧");
        // The flag holds only while the alert is open; the confirm below clears it.
        EXPECT_TRUE(g->noneedUpdata);
        // Cleared just before the confirm, so a true value afterwards can only come from it.
        Game::mainPlayer()->m_boAutoQuest = false;
        ui::alertdialogmanager::pressButton(1);
        EXPECT_FALSE(g->noneedUpdata);
        // True for both cases: even when the alert is consumed, the button step behind it is not
        // attached by the confirm.
        EXPECT_FALSE(ui::guildManager::isGuiding);
        EXPECT_EQ(g->cur_Guild->size(), c.consumed ? 1u : 2u) << c.index;
        EXPECT_EQ(Game::mainPlayer()->m_boAutoQuest, c.consumed) << "the go-to by flight";
        stage.frame();
    }
}

TEST_F(Guide, ANewFunctionStepKeepsItsLandingPointOrWaitsWithoutIt) {
    const auto& g = engine({});
    // Without the guideType "2" column of the first test's row, this one is listed as a step. Of
    // "1#2" the first id is the target and the second the control whose corner becomes the landing
    // point.
    g->guilddata = {row(40, "guidetest", 0, "openfun_1", "1#2")};
    g->setCurTask(40);
    EXPECT_TRUE(g->isOpenFun);
    EXPECT_EQ(target(), window->getButton(1));
    const auto b2 = window->getButton(2);
    // A control's x and y are in its parent's coordinates, so the parent does the conversion;
    // going through the button itself would count its offset twice.
    const auto corner = b2->parent()->localToGlobal({b2->x(), b2->y()});
    ASSERT_TRUE(g->openfun_moveData);
    EXPECT_EQ(g->openfun_moveData->x, corner.x);
    EXPECT_EQ(g->openfun_moveData->y, corner.y);
    EXPECT_EQ(g->autojjfly_wait, 240);

    // The guide of quest 40 is still on, so flag, name and target are cleared first. The checks
    // below then show what quest 41 sets by itself, which is nothing.
    ui::guildManager::isGuiding = false;
    g->Cur_GuideDialog.clear();
    g->guilddata = {row(41, "guidetest", 0, "openfun_1", "2")};
    g->comp.reset();
    g->setCurTask(41);
    EXPECT_FALSE(ui::guildManager::isGuiding) << "no second id: nothing";
    EXPECT_TRUE(g->Cur_GuideDialog.empty());
}

// Both ways out abandon the guide rather than complete it: the list is emptied without the last
// step having been pressed, and the tracker must stay as it was.
TEST_F(Guide, ClosingTheStepsWindowOrTheGuideButtonEndsTheGuide) {
    for (bool byButton : {false, true}) {
        const auto& g = engine({});
        // Each round has its own quest id, since setting the current one again builds nothing.
        g->guilddata = {row(byButton ? 51 : 50, "guidetest", 0, "button", "1"), row(byButton ? 51 : 50, "guidetest", 0, "button", "2")};
        g->setCurTask(byButton ? 51 : 50);
        ticks(1);
        // The cover is shown beforehand so that its removal can be seen.
        hud->setBGpanelVisible(true, 1);
        tracker().isCurTask = 5;
        if (byButton) {
            const auto game = Game::getme();
            game->showGuildLayer();
            const auto btn = game->GuideBtn;
            // A plain texture of 96 by 40 gives the button an area, so that the tap on its middle
            // has something to hit.
            btn->setTexture(starling::textures::Texture::fromColor(96, 40, 0xFFFFFFFF));
            const auto p = btn->localToGlobal({btn->width() / 2, btn->height() / 2});
            stage.tap(p.x, p.y);
        } else {
            window->Close();
        }
        // The list is emptied but still there, not reset to null.
        EXPECT_TRUE(g->cur_Guild && g->cur_Guild->empty()) << byButton;
        EXPECT_TRUE(g->cur_guildTotalNames.empty());
        EXPECT_FALSE(ui::guildManager::isGuiding);
        EXPECT_FALSE(ui::control::showBGPanel) << "the cover removed";
        EXPECT_EQ(tracker().isCurTask, 5) << "the tracker is not resumed";
        EXPECT_FALSE(arrow() && arrow()->parent());
        // The close took the shared test window away, and the next round presses its controls, so
        // a fresh one is created and put on the stage. After the guide button the window is still
        // open.
        if (!byButton) {
            window = component::K3UIManager::createdialog("guidetest");
            window->setVisible(true);
            stage.frame();
        }
    }
}

// Three steps with three directions run in sequence, the first on a button, the other two in the
// touch sheet. Each tap completes a step and the tick after it draws the next arrow.
TEST_F(Guide, APlainStepIsDrawnOnceAndNotAgainWhileItsTargetMoves) {
    const auto& g = engine({row(2, "guidetest", 0, "button", "1", "top", "点这里"),
                            row(2, "guidetest", 0, "touchsheet", "7#1", "right", "选这行"),
                            row(2, "guidetest", 0, "touchsheet", "7#0#1", "elsewhere", "选这个")});
    g->setCurTask(2);
    ticks(1);
    const auto btn = window->getButton(1);
    ASSERT_EQ(arrow()->parent(), btn.get());
    // The direction "top" puts the arrow at the middle of the control's upper edge, in the
    // control's own coordinates.
    EXPECT_EQ(arrow()->x(), btn->width() / 2);
    EXPECT_EQ(arrow()->y(), 0);
    EXPECT_EQ(arrow()->_txt->text(), "点这里");
    // The arrow moves with its target and is not placed again.
    btn->setPosition(btn->x() + 50, btn->y() + 30);
    // Moved by hand to a place the engine would not choose: if the next tick placed the arrow
    // again, x would be back at half the button's width.
    arrow()->setPosition(3, 4);
    ticks(1);
    EXPECT_EQ(arrow()->x(), 3);
    EXPECT_EQ(arrow()->parent(), btn.get());

    // A sheet item: the arrow in the sheet's content, "right" at the item's height from its left.
    tap(btn);
    ticks(1);
    const auto item = window->getPanel(11);
    const auto contents = window->getTouchSheet(7)->getContents();
    ASSERT_EQ(arrow()->parent(), contents.get());
    // The item's height, not its width, is the distance across. An item at (0, 40) with height 30
    // gives (30, 55), and fractions are cut off.
    EXPECT_EQ(arrow()->x(), int(item->x() + item->height()));
    EXPECT_EQ(arrow()->y(), int(item->y() + item->height() * 0.5));
    EXPECT_FALSE(arrow()->touchable());
    tap(item);
    ticks(1);
    EXPECT_EQ(arrow()->parent(), contents.get());
    EXPECT_EQ(arrow()->x(), 0) << "another direction: the content's origin";
    EXPECT_EQ(arrow()->y(), 0);
}

}  // namespace

namespace {

// Keeps the guide fixture but clears the stage of everything except the main screen and the test
// window, so that nothing else gets into the pictures compared with the references.
class GuideScreenshot : public guidetest::Guide {
protected:
    void SetUp() override {
        Guide::SetUp();
        onlyTheMainScreenAndTheWindow();
    }
};

// The first step of a quest: the arrow "top" with its text at the edge of the main screen's icon.
TEST_F(GuideScreenshot, ArrowAtTheMainScreensIcon) {
    // The window name "control" stands for the main screen, so the step attaches to an icon there
    // without the test window being open.
    const auto& g = engine({row(2, "control", 0, "MainIcon", "11", "top", "点这里")});
    window->Close();
    g->setCurTask(2);
    stage.frames(2);
    ASSERT_EQ(arrow()->parent(), hud->getIcon(11).get());
    // Called once the arrow hangs on the icon; as the icon's child it goes wherever the icon goes.
    bringIconIntoThePicture(11);
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("guide_arrow_icon"));
}

// The four directions, each pointing at a control of the test window.
TEST_F(GuideScreenshot, FourDirectionsOnTheTestWindow) {
    // No engine takes part here: the arrows are made and placed directly, so the picture depends
    // only on how an arrow draws each direction.
    struct Case {
        const char* degree;
        std::shared_ptr<K3Component> at;
        const char* text;
    };
    const Case cases[] = {{"top", window->getButton(1), "上"},
                          {"bottom", window->getTabButton(5), "下"},
                          {"left", window->getLabel(4), "左"},
                          {"right", window->getButton(2), "右"}};
    for (const auto& c : cases) {
        // One arrow per control, because a display object has a single parent and adding it to the
        // next control would take it from the last.
        auto a = std::make_shared<ui::guildPluge>();
        a->setDegree(c.degree);
        a->setTxt(c.text);
        // The size handed over is the control's own, and the arrow is then added as its child, so
        // it is placed relative to that control.
        a->setLocal(int(c.at->width()), int(c.at->height()), 0, 0);
        c.at->addChild(a);
    }
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("guide_arrow_directions"));
}

}  // namespace
