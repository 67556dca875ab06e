// Panels: the two fades on the stage timer service and the typed finders.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/UiFixture.h"

namespace {

using component::K3Panel;
using uitest::Ui;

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
        stage.frame(intervalMs - intervalMs / 2);
        return {panel->alpha(), panel->visible()};
    }
    // The states of the ticks from the first change to the last, one a tick (the first pass
    // after registering may come before the interval has passed).
    std::vector<State> run(int intervalMs) {
        const State start{panel->alpha(), panel->visible()};
        auto same = [](const State& a, const State& b) { return a.alpha == b.alpha && a.visible == b.visible; };
        std::vector<State> seen;
        for (int i = 0; i < 40; ++i) {
            State s = tick(intervalMs);
            if (!seen.empty() || !same(s, start)) seen.push_back(s);
        }
        while (seen.size() > 1 && same(seen[seen.size() - 1], seen[seen.size() - 2])) seen.pop_back();
        return seen;
    }
    std::shared_ptr<K3Panel> panel = std::make_shared<K3Panel>();
};

TEST_F(Panels, FadingOutTakesElevenChangingTicksAndHidesOnTheTwelfth) {
    root()->addChild(panel);
    panel->fadeoutvisible(false);
    auto seen = run(100);
    ASSERT_EQ(seen.size(), 12u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_NEAR(seen[i].alpha, std::max(0.0, 0.9 - 0.1 * double(i)), 1e-9) << i;
        EXPECT_TRUE(seen[i].visible) << i;
    }
    EXPECT_EQ(seen[11].alpha, 0);
    EXPECT_FALSE(seen[11].visible);
    EXPECT_EQ(timer->size(), 0u) << "nothing stays registered";
}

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

}  // namespace
