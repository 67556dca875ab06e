// Panels: the two fades on the stage timer service and the typed finders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3SliderBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/UiFixture.h"

namespace {

using component::K3Panel;
using uitest::Ui;

// Drives a panel's fades frame by frame and compares the alpha and visibility it shows with exact
// tick counts, then looks up children by id and class. A fade test sets the panel's starting
// state, starts the fade and calls run(), which repeats tick() and keeps the states from the first
// change to the last. An index into that list is therefore the tick number less one, whatever
// delay came before the first change. The finder tests use the same panel as a parent and need no
// frames.
class Panels : public Ui {
protected:
    // One tick of the stage timer service: the frames of one interval, the service running on
    // every second one. Answers the panel's alpha and visibility after it.
    struct State {
        double alpha;
        bool visible;
    };
    State tick(int intervalMs) {
        stage.frame(intervalMs / 2);
        // The second frame takes the remainder, so an odd interval still adds up: 75 gives 37 and
        // 38.
        stage.frame(intervalMs - intervalMs / 2);
        return {panel->alpha(), panel->visible()};
    }
    // The states of the ticks from the first change to the last, one a tick (the first pass
    // after registering may come before the interval has passed).
    std::vector<State> run(int intervalMs) {
        const State start{panel->alpha(), panel->visible()};
        auto same = [](const State& a, const State& b) { return a.alpha == b.alpha && a.visible == b.visible; };
        std::vector<State> seen;
        // 40 ticks outlast the longest fade tested here, 24 ticks, with room for a late first
        // pass.
        for (int i = 0; i < 40; ++i) {
            State s = tick(intervalMs);
            // States equal to the start are dropped only while the list is empty. Later repeats
            // are kept, because a tick that changes nothing in the middle of a fade, such as the
            // turn in fadeInToOut(), still counts.
            if (!seen.empty() || !same(s, start)) seen.push_back(s);
        }
        while (seen.size() > 1 && same(seen[seen.size() - 1], seen[seen.size() - 2])) seen.pop_back();
        // Ticks after the end of a fade repeat its last state; they are trimmed to one, so the
        // size is the number of the last changing tick.
        return seen;
    }
    std::shared_ptr<K3Panel> panel = std::make_shared<K3Panel>();
};

TEST_F(Panels, FadingOutTakesElevenChangingTicksAndHidesOnTheTwelfth) {
    root()->addChild(panel);
    panel->fadeoutvisible(false);
    auto seen = run(100);
    ASSERT_EQ(seen.size(), 12u);
    // Tick 1 (i = 0) is expected at 0.9, tick 10 at 0, and tick 11 at -0.1 clamped to 0. The
    // tolerance absorbs the rounding of repeated steps of 0.1.
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_NEAR(seen[i].alpha, std::max(0.0, 0.9 - 0.1 * double(i)), 1e-9) << i;
        EXPECT_TRUE(seen[i].visible) << i;
    }
    EXPECT_EQ(seen[11].alpha, 0);
    EXPECT_FALSE(seen[11].visible);
    EXPECT_EQ(timer->size(), 0u) << "nothing stays registered";
}

// The alpha climbs while the panel is still hidden. Tick 11 must land on exactly 1, with no
// tolerance, and tick 12 changes the visibility alone.
TEST_F(Panels, FadingInStaysHiddenUntilFullAlpha) {
    panel->setVisible(false);
    panel->setAlpha(0);
    panel->fadeoutvisible(true);
    auto seen = run(100);
    ASSERT_EQ(seen.size(), 12u);
    for (size_t i = 0; i < 11; ++i) EXPECT_FALSE(seen[i].visible) << i;
    EXPECT_EQ(seen[10].alpha, 1);
    EXPECT_TRUE(seen[11].visible);
    EXPECT_EQ(panel->alpha(), 1);
}

// The 24 ticks are 11 up, one at full alpha, 11 down and one that hides. Unlike
// fadeoutvisible(true), this fade makes the panel visible at alpha 0 before its first tick.
TEST_F(Panels, FadeInToOutEndsOnTheTwentyFourthTick) {
    panel->setVisible(false);
    panel->fadeInToOut();
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->alpha(), 0);
    auto seen = run(50);
    ASSERT_EQ(seen.size(), 24u);
    EXPECT_EQ(seen[10].alpha, 1) << "risen after 11 ticks";
    EXPECT_EQ(seen[11].alpha, 1) << "the turning tick";
    EXPECT_TRUE(seen[22].visible);
    EXPECT_FALSE(seen[23].visible);
    EXPECT_EQ(timer->size(), 0u);
}

TEST_F(Panels, APanelDisposedMidFadeGetsNoTick) {
    panel->fadeoutvisible(false);
    // Two ticks, since the first pass after registering may come before the interval is up.
    tick(100);
    tick(100);
    const double alpha = panel->alpha();
    panel->dispose();
    EXPECT_EQ(timer->size(), 0u);
    for (int i = 0; i < 5; ++i) tick(100);
    EXPECT_EQ(panel->alpha(), alpha);
    // Dropped without dispose, the weak ticks are skipped too.
    auto other = std::make_shared<K3Panel>();
    other->fadeInToOut();
    other.reset();
    EXPECT_NO_THROW(tick(50));
}

// The ids differ across both levels, so a null for id 4 comes from its depth and a null from
// getListBox(1) from the class.
TEST_F(Panels, TypedFindersReachDirectChildrenOfTheirClassOnly) {
    auto sheet = std::make_shared<component::K3TouchSheet>();
    auto list = std::make_shared<component::K3ListBox>();
    auto inner = std::make_shared<K3Panel>();
    auto deep = std::make_shared<K3Panel>();
    sheet->setID(1);
    list->setID(2);
    inner->setID(3);
    deep->setID(4);
    panel->addChild(sheet);
    panel->addChild(list);
    panel->addChild(inner);
    inner->addChild(deep);
    EXPECT_EQ(panel->getTouchSheet(1), sheet);
    EXPECT_EQ(panel->getTouchSheet(2), list) << "a list box is a touch sheet";
    EXPECT_EQ(panel->getListBox(1), nullptr);
    EXPECT_EQ(panel->getListBox(2), list);
    EXPECT_EQ(panel->getPanel(3), inner);
    EXPECT_EQ(panel->getPanel(4), nullptr) << "a grandchild";
    EXPECT_EQ(panel->getPanel(9), nullptr);
    EXPECT_EQ(panel->tabidx(), -1);
    EXPECT_EQ(sheet->tabidx(), -1);
}

TEST_F(Panels, EachNamedFinderAnswersItsOwnClassAmongTheDirectChildren) {
    using namespace component;
    // One child of every class, ids 1 to 9; a grandchild button under the label's id space.
    const std::vector<std::shared_ptr<K3Component>> children = {
        std::make_shared<K3Button>(),    std::make_shared<K3TabButton>(), std::make_shared<K3CheckBox>(),
        std::make_shared<K3Tab>(),       std::make_shared<K3Label>(),     std::make_shared<K3Animation>(),
        std::make_shared<K3ProgressBar>(), std::make_shared<K3SliderBar>(), std::make_shared<K3Edit>(),
    };
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->setID(static_cast<int>(i) + 1);
        panel->addChild(children[i]);
    }
    auto inner = std::make_shared<K3Panel>();
    inner->setID(20);
    panel->addChild(inner);
    auto deep = std::make_shared<K3Button>();
    deep->setID(21);
    inner->addChild(deep);

    using Finder = std::function<std::shared_ptr<K3Component>(int)>;
    struct Case {
        const char* name;
        Finder find;
        std::vector<int> ids;  // the ids it answers among 1 to 9
    };
    // getButton answers two ids because a tab button also counts as a button; the other finders
    // answer one each.
    const Case cases[] = {
        {"getButton", [&](int id) { return panel->getButton(id); }, {1, 2}},
        {"getTabButton", [&](int id) { return panel->getTabButton(id); }, {2}},
        {"getCheckbox", [&](int id) { return panel->getCheckbox(id); }, {3}},
        {"getTab", [&](int id) { return panel->getTab(id); }, {4}},
        {"getLabel", [&](int id) { return panel->getLabel(id); }, {5}},
        {"getAnimation", [&](int id) { return panel->getAnimation(id); }, {6}},
        {"getProgressbar", [&](int id) { return panel->getProgressbar(id); }, {7}},
        {"getSliderBar", [&](int id) { return panel->getSliderBar(id); }, {8}},
        {"getEdit", [&](int id) { return panel->getEdit(id); }, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id = 1; id <= 9; ++id) {
            const bool answers = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
            // Ids start at 1 and the vector at 0, so id 5, the label, is children[4].
            EXPECT_EQ(c.find(id), answers ? children[id - 1] : nullptr) << id;
        }
        EXPECT_EQ(c.find(30), nullptr) << "a missing id";
    }
    EXPECT_EQ(panel->getButton(21), nullptr) << "a grandchild";
    // Found from its direct parent, the same button shows that depth, not its class or id, hid it
    // from the outer panel.
    EXPECT_EQ(inner->getButton(21), deep);
}

}  // namespace
