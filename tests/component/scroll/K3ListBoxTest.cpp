// The list box: the row limit and keys, layout scheduling on the stage timer, placement,
// windowing while scrolling, the pool, and the selection frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/UiFixture.h"
#include "rt/Clock.h"
#include "starling/events/Event.h"
#include "support/starling/Finger.h"

namespace {

using component::K3ListBox;
using component::K3Panel;
using starling::events::Event;
using uitest::Ui;

class List : public Ui {
protected:
    std::shared_ptr<K3ListBox> list(int w = 100, int h = 100) {
        auto l = std::make_shared<K3ListBox>();
        l->setSize(w, h);
        root()->addChild(l);
        return l;
    }
    static std::shared_ptr<K3Panel> row(int w, int h) {
        auto p = std::make_shared<K3Panel>();
        p->setSize(w, h);
        return p;
    }
    // Whether the row is on the display exactly when it overlaps the window.
    static void expectWindowed(const K3ListBox& l) {
        // Both bounds count as inside: with rows 30 high and the contents at -30, row 0 ends at
        // exactly 0 and is still expected on the display.
        for (const auto& r : l.getAllChild()) {
            const double top = r->y() + l.getContents()->y();
            const bool in = 0 <= top + r->height() && top <= l.height();
            EXPECT_EQ(r->parent() == l.getContents().get(), in) << "row at " << r->y();
        }
    }
    testsupport::Finger finger{stage};
};

// Adding past the limit pushes out the oldest rows: 70 added and 61 kept means k0 to k8 are
// disposed and k9 becomes row 0. A disposed row's key finds nothing, and an index equal to the
// count gives null.
TEST_F(List, SeventyAddsLeaveSixtyOneRowsAndDisposedRowsLoseTheirKeys) {
    auto l = list();
    std::vector<std::shared_ptr<component::K3Component>> made;
    for (int i = 0; i < 70; ++i) made.push_back(l->Addcom("k" + std::to_string(i)));
    EXPECT_EQ(l->comCount(), 61);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(made[size_t(i)]->isDisposed(), i < 9) << i;
    EXPECT_EQ(l->getComponentByKey("k8"), nullptr);
    EXPECT_EQ(l->getComponentByKey("k9"), made[9]);
    EXPECT_EQ(l->getcom(0), made[9]);
    EXPECT_EQ(l->getcom(l->comCount()), nullptr);

    // A row only dropped from the bookkeeping keeps its key and its place on the display.
    l->refresh();
    l->Removecom(made[9]);
    EXPECT_EQ(l->getComponentByKey("k9"), made[9]);
    EXPECT_FALSE(made[9]->isDisposed());

    // A limit of 0 still leaves one row, so the count can stand one above the limit. After it is
    // lowered, the next adds drop many rows at once.
    l->setMaxComCount(0);
    l->Addcom();
    l->Addcom();
    EXPECT_EQ(l->comCount(), 1);
}

// Each add restarts the wait, so ten adds spread over 50 ms end in one layout. The listener counts
// layouts by their size event and notes the time.
TEST_F(List, BurstOfAddsGivesOneLayoutAHundredMillisecondsAfterTheLast) {
    auto l = list();
    int events = 0;
    int32_t at = 0;
    l->addEventListener(Event::LISTBOX_CONTEXT_SIZE, rt::fn([&] {
        ++events;
        at = rt::getTimer();
    }));
    for (int i = 0; i < 10; ++i) {
        l->Addcom2(row(50, 20));
        stage.frame(5);
    }
    const int32_t last = rt::getTimer() - 5;
    stage.frames(20);
    EXPECT_EQ(events, 1);
    EXPECT_GE(at - last, 100);
    EXPECT_EQ(l->getcom(9)->y(), 180);
}

// refresh lays the rows out at once, without the timer. End to end they start at 0, 30 and 75; at
// a pitch of 40 the contents measure 3 x 40 = 120, although the rows add up to 105.
TEST_F(List, RowsAreLaidOutEndToEndOrAtTheFixedPitch) {
    auto l = list();
    for (int h : {30, 45, 30}) l->Addcom2(row(50, h));
    l->refresh();
    EXPECT_EQ(l->getcom(1)->y(), 30);
    EXPECT_EQ(l->getcom(2)->y(), 75);
    l->setRowHeight(40);
    l->refresh();
    EXPECT_EQ(l->getcom(1)->y(), 40);
    EXPECT_EQ(l->getcom(2)->y(), 80);
    EXPECT_EQ(l->backing()->height(), 120);
    EXPECT_EQ(l->getContents()->height(), 120);

    // Moving and appending by position.
    auto third = l->getcom(2);
    // A row already in the list is moved, not added twice, and a position past the end, such as
    // 99, means the last place.
    l->Addcom2(third, 0);
    EXPECT_EQ(l->getcom(0), third);
    l->Addcom2(third, 99);
    EXPECT_EQ(l->getcom(2), third);
    EXPECT_EQ(l->comCount(), 3);
}

TEST_F(List, OnlyRowsInTheWindowAreOnTheDisplayWhileScrolling) {
    auto l = list();
    for (int i = 0; i < 20; ++i) l->Addcom2(row(100, 30));
    l->refresh();
    expectWindowed(*l);
    EXPECT_EQ(l->getContents()->height(), 600);
    finger.drag(50, 90, 50, -60, 2);
    expectWindowed(*l);
    EXPECT_EQ(l->getcom(0)->parent(), nullptr);
    finger.release();
    for (int i = 0; i < 60 && l->isScrolling(); ++i) {
        stage.frame();
        expectWindowed(*l);
    }
    EXPECT_FALSE(l->isScrolling());
}

TEST_F(List, ScrollingToTheEndPutsTheLastRowsOnTheDisplay) {
    auto l = list();
    for (int i = 0; i < 6; ++i) l->Addcom2(row(100, 30));
    l->refresh();
    l->ScrollToEnd();
    // Six rows of 30 make 180 in a list of 100, so the contents stop at 100 - 180 = -80 and row 0
    // ends at -50, out of the window.
    EXPECT_EQ(l->getContents()->y(), -80);
    expectWindowed(*l);
    EXPECT_EQ(l->getcom(5)->parent(), l->getContents().get()) << "the newest row shows without a frame or a touch";
    EXPECT_EQ(l->getcom(0)->parent(), nullptr);
    // Grown taller than its rows, the list shows them all from the first.
    l->setSize(100, 250);
    l->ScrollToEnd();
    // The 180 of rows fit in 250, so the contents rest at 0, not at 250 - 180 = 70.
    EXPECT_EQ(l->getContents()->y(), 0);
    expectWindowed(*l);
    EXPECT_EQ(l->getcom(0)->parent(), l->getContents().get());
}

TEST_F(List, ClearWithoutDisposalPoolsTemplateRows) {
    auto l = list();
    auto first = l->Addcom("a");
    l->Addcom();
    l->Addcom2(std::make_shared<component::K3Component>());  // not of the row class
    // Of the three rows, the two made by Addcom reach the pool, and reuse hands out the earliest
    // first.
    l->Clear(false);
    EXPECT_EQ(l->comCount(), 0);
    EXPECT_EQ(l->poolSize(), 2);
    EXPECT_EQ(l->Addcom(), first);
    EXPECT_FALSE(first->isDisposed());
    EXPECT_EQ(l->getContents()->getChildAt(0), l->backing());

    // Disposing the list disposes the pooled rows as well.
    auto pooled = l->getcom(0);
    l->Addcom();
    l->Clear(false);
    l->dispose();
    EXPECT_TRUE(pooled->isDisposed());
}

// One frame panel serves all rows: it is re-parented into the chosen row and takes its size. The
// quads let taps hit the rows: y 45 falls in row 1 (30 to 60), y 75 in row 2.
TEST_F(List, SelectionFrameMarksTheReleasedRow) {
    auto l = list();
    l->setSelectRectEffect(true);
    for (int i = 0; i < 3; ++i) {
        auto r = row(100, 30);
        r->addSuperChild(std::make_shared<starling::display::Quad>(100, 30));
        l->Addcom2(r);
    }
    l->refresh();
    finger.tap(50, 45);
    EXPECT_EQ(l->selectRectPanel()->parent(), l->getcom(1).get());
    EXPECT_EQ(l->selectRectPanel()->width(), 100);
    EXPECT_EQ(l->selectRectPanel()->height(), 30);
    finger.tap(50, 75);
    EXPECT_EQ(l->selectRectPanel()->parent(), l->getcom(2).get());
}

}  // namespace
