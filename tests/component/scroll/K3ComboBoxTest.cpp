// The combo box: items and list height, choosing by index, text and item, opening on the top
// layer (upwards near the bottom in stage units), and choosing by a tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3ComboBox.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "component/UiFixture.h"
#include "starling/events/Event.h"
#include "support/starling/Finger.h"

namespace {

using component::K3ComboBox;
using component::K3UIManager;
using starling::events::Event;

// A combo box "a,b,c" 100 x 22 at (x, y) on a stage with the UI layers.
class Combo : public ::testing::Test {
protected:
    // One sprite serves as both layers, and the size given is in stage units, 400 x 300, not the
    // 800 x 600 pixels.
    void SetUp() override {
        dir.installRoots();
        top = std::make_shared<starling::display::Sprite>();
        stage.root()->addChild(top);
        K3UIManager::InitUI(stage.root(), 400, 300, top, top);
    }
    std::shared_ptr<K3ComboBox> combo(int x, int y) {
        auto c = std::make_shared<K3ComboBox>();
        c->setSize(100, 22);
        c->setPosition(x, y);
        c->addSuperChild(std::make_shared<starling::display::Quad>(100, 22));
        c->setView({"a", "b", "c"});
        // Index 0 keeps the combo box beneath top, which SetUp has already added, so an opened
        // list is drawn over it.
        stage.root()->addChildAt(c, 0);
        c->addEventListener(Event::TRIGGERED, rt::fn([this] { ++triggered; }));
        return c;
    }
    testsupport::TempDir dir;
    testsupport::HeadlessStage stage{400, 300, 800, 600};  // content scale 2
    std::shared_ptr<starling::utils::StageTimer> timer = starling::utils::StageTimer::install(stage.starling());
    std::shared_ptr<starling::display::Sprite> top;
    testsupport::Finger finger{stage};
    int triggered = 0;
};

// The setters differ on unknown input: an index out of range or an unknown item leaves the choice
// alone, while an unknown text clears it. Three rows of 22 make the list 66 high.
TEST_F(Combo, IndexTextAndItemChoose) {
    auto c = combo(10, 10);
    EXPECT_EQ(c->listBox()->height(), 66);
    EXPECT_EQ(c->listBox()->comCount(), 3);
    EXPECT_FALSE(c->isOpen());

    c->setSelectIndex(1);
    // The same index again still sends TRIGGERED, so the two calls count 2.
    c->setSelectIndex(1);
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(c->text(), "b");
    c->setSelectIndex(5);
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(c->selectIndex(), 1);

    c->setText("zz");
    EXPECT_EQ(c->selectIndex(), -1);
    EXPECT_EQ(c->text(), "");
    c->selectItem("c");
    EXPECT_EQ(c->selectIndex(), 2);
    EXPECT_EQ(c->text(), "c");
    c->selectItem("zz");
    EXPECT_EQ(c->selectIndex(), 2);
    // Still 2 from the setSelectIndex calls: neither setText nor selectItem has sent the event.
    EXPECT_EQ(triggered, 2);

    std::vector<std::string> twelve(12, "x");
    c->setView(twelve);
    // Twelve rows of 22 would need 264, so the list has stopped growing at 250.
    EXPECT_EQ(c->listBox()->height(), 250);
}

TEST_F(Combo, TapOpensTheListAndChoosingClosesIt) {
    auto c = combo(10, 10);
    finger.tap(50, 20);
    ASSERT_TRUE(c->isOpen());
    EXPECT_EQ(c->listBox()->parent(), top.get());
    EXPECT_EQ(c->listBox()->y(), 32);  // below the label
    EXPECT_EQ(c->listBox()->width(), 100);
    stage.frames(12);  // the rows' layout

    std::shared_ptr<rt::Object> from;
    c->addEventListener(Event::TRIGGERED, rt::fn([&](rt::Event& e) { from = e.target(); }));
    // The list starts at 32 and its rows are 22 high, so y 59 lies 5 into the second row, "b".
    finger.tap(20, 32 + 22 + 5);
    EXPECT_EQ(c->text(), "b");
    EXPECT_EQ(c->selectIndex(), 1);
    EXPECT_EQ(triggered, 1);
    // Listeners see the combo box as the target, not the row or list that took the tap.
    EXPECT_EQ(from.get(), c.get());
    EXPECT_FALSE(c->isOpen());

    // A second tap opens it again, a third closes it.
    finger.tap(50, 20);
    EXPECT_TRUE(c->isOpen());
    finger.tap(50, 20);
    EXPECT_FALSE(c->isOpen());
}

TEST_F(Combo, NearTheBottomTheListOpensUpwards) {
    auto c = combo(10, 250);  // 250 + 66 + 22 is past 300 stage units, not past 600 pixels
    finger.tap(50, 260);
    ASSERT_TRUE(c->isOpen());
    // The list's lower edge meets the combo box's top. Against 600 pixels, 250 + 22 + 66 = 338
    // would have fitted and the list would open downwards.
    EXPECT_EQ(c->listBox()->y(), 250 - 66);
}

// Built by hand because combo() would put the box on the root, not in the sheet. One unit of
// movement is enough to drop the tap.
TEST_F(Combo, AMoveInsideASheetCancelsTheTapOnTheDesktop) {
    auto sheet = std::make_shared<component::K3TouchSheet>();
    sheet->setSize(300, 200);
    stage.root()->addChildAt(sheet, 0);
    auto c = std::make_shared<K3ComboBox>();
    c->setSize(100, 22);
    c->addSuperChild(std::make_shared<starling::display::Quad>(100, 22));
    c->setView({"a"});
    sheet->addChild(c);
    finger.drag(50, 10, 51, 10);
    finger.release();
    EXPECT_FALSE(c->isOpen());
    finger.tap(50, 10);
    EXPECT_TRUE(c->isOpen());
}

}  // namespace
