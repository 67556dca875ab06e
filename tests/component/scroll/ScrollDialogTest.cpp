// The scrolling and input widgets' test dialog built from the kit's layout "scrolltest": the tab
// whose pages are built on first selection, the combo box "a,b,c", the two edits, and the list
// whose rows are made from the layout's hidden row template, all driven by touches and typing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/DialogFixture.h"
#include "component/K3Button.h"
#include "component/K3ComboBox.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3UIManager.h"
#include "starling/events/Event.h"
#include "starling/events/FocusEvent.h"
#include "starling/native/StageText.h"
#include "support/starling/Finger.h"
#include "support/starling/Keyboard.h"

namespace {

using namespace component;
using starling::events::Event;
using starling::events::FocusEvent;

class ScrollDialog : public uitest::Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        d = showWidgetLayout("scrolltest");
        ASSERT_TRUE(d);
    }
    // The stage point at (x, y) inside the component.
    template <class T>
    static starling::geom::Point at(const std::shared_ptr<T>& c, double x, double y) {
        return c->localToGlobal({x, y});
    }
    template <class T>
    void tap(const std::shared_ptr<T>& c, double x, double y) {
        const auto p = at(c, x, y);
        finger.tap(p.x, p.y);
    }

    std::shared_ptr<K3Dialog> d;
    testsupport::Finger finger{stage};
    testsupport::Keyboard keys{stage};
};

TEST_F(ScrollDialog, TabBuildsADeferredPageOnceOnItsFirstSelection) {
    auto tab = d->getTab(1);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->selectindex(), 0);
    EXPECT_TRUE(d->getLabel(8));
    EXPECT_FALSE(d->getPanel(7));
    std::vector<std::string> seen;
    tab->addEventListener("TabComponentCreated", rt::fn([&] { seen.push_back("created"); }));
    tab->addEventListener(Event::TABSELECTED, rt::fn([&] { seen.push_back("selected"); }));

    tap(d->getTabButton(4), 40, 15);
    ASSERT_EQ(tab->selectindex(), 2);
    ASSERT_TRUE(d->getPanel(7));
    EXPECT_EQ(d->getPanel(7)->parent(), tab.get());
    EXPECT_EQ(d->getLabel(10)->text(), "第三页");
    EXPECT_FALSE(d->getPanel(6)) << "the second page waits for its own selection";
    const auto third = d->getPanel(7);

    // Back to the first page and again to the third: shown again, not built again.
    tap(d->getTabButton(2), 40, 15);
    EXPECT_EQ(third->parent(), nullptr);
    tab->setSelectIndex(2);
    EXPECT_EQ(d->getPanel(7), third);
    EXPECT_EQ(seen, (std::vector<std::string>{"created", "selected", "selected", "selected"}));
}

TEST_F(ScrollDialog, ComboBoxOpensOnTheTopLayerAndChoosesByTap) {
    auto combo = d->getComboBox(11);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->items(), (std::vector<std::string>{"a", "b", "c"}));
    int triggered = 0;
    combo->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));

    tap(combo, 60, 11);
    ASSERT_TRUE(combo->isOpen());
    auto list = combo->listBox();
    EXPECT_EQ(list->parent(), layers[1].get());
    EXPECT_EQ(list->height(), 66);
    stage.frames(12);  // the rows' layout
    tap(list, 20, 22 + 5);
    EXPECT_EQ(combo->text(), "b");
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(combo->isOpen());
}

TEST_F(ScrollDialog, TypingGoesToTheTappedEditAndFocusMovesToTheOther) {
    auto first = d->getEdit(12), second = d->getEdit(13);
    ASSERT_TRUE(first && second);
    first->setIsTextChange(true);
    std::vector<std::string> seen;
    first->addEventListener(Event::CHANGE, rt::fn([&] { seen.push_back(first->text()); }));
    first->addEventListener(FocusEvent::FOCUS_OUT, rt::fn([&] { seen.push_back("focusout"); }));

    tap(first, 10, 10);
    ASSERT_TRUE(first->hasFocus());
    keys.type("abc");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "abc"}));

    // A tap on the second edit opens it; the first is not closed by the move between inputs.
    tap(second, 10, 10);
    EXPECT_TRUE(second->nativeInput()->hasFocus());
    EXPECT_TRUE(first->hasFocus());
    keys.type("xy");
    EXPECT_EQ(second->text(), "xy");
    EXPECT_EQ(first->text(), "abc");

    // Back to the first, whose field is still open, and a press on no input (the empty list):
    // "focusout", and the snapshot shows the text again.
    const auto back = at(first, 10, 10), away = at(d->getListBox(14), 5, 110);
    stage.tap(back.x, back.y);
    seen.clear();
    stage.tap(away.x, away.y);
    EXPECT_EQ(seen, (std::vector<std::string>{"focusout"}));
    EXPECT_FALSE(first->hasFocus());
    EXPECT_TRUE(first->idleImage()->visible());
    EXPECT_EQ(first->text(), "abc");
}

TEST_F(ScrollDialog, ListRowsAreMadeFromTheLayoutsRowTemplate) {
    auto list = d->getListBox(14);
    auto tpl = d->getPanel(15);
    ASSERT_TRUE(list && tpl);
    EXPECT_FALSE(tpl->visible());
    list->setTemplateClass<K3Panel>(tpl);
    std::vector<std::shared_ptr<K3Component>> rows;
    for (const char* key : {"r0", "r1", "r2", "r3", "r4", "r5"}) rows.push_back(list->Addcom(key));
    list->refresh();

    // Each row is a visible copy of the template: its label and its button.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto row = rows[i];
        EXPECT_TRUE(row->visible());
        EXPECT_EQ(row->y(), 30.0 * double(i));
        EXPECT_EQ(row->width(), 120);
        std::shared_ptr<K3Label> label;
        std::shared_ptr<K3Button> button;
        for (const auto& c : row->children()) {
            if (!label) label = std::dynamic_pointer_cast<K3Label>(c);
            if (!button) button = std::dynamic_pointer_cast<K3Button>(c);
        }
        ASSERT_TRUE(label && button) << "row " << i;
        EXPECT_EQ(label->text(), "row");
        EXPECT_EQ(button->x(), 90);
        EXPECT_NE(label, tpl->getChildAt(0));
    }
    EXPECT_EQ(list->getComponentByKey("r3"), rows[3]);

    // A drag scrolls the rows: 180 high in a 120 high list, so at most 60 up.
    const auto from = at(list, 100, 100);
    finger.drag(from.x, from.y, from.x, from.y - 40, 4);
    EXPECT_EQ(list->getContents()->y(), -40);
    finger.release();
    for (int i = 0; i < 100 && list->isScrolling(); ++i) stage.frame();
    EXPECT_GE(list->getContents()->y(), -60);
    EXPECT_LE(list->getContents()->y(), 0);

    // Cleared without disposal, the template rows come back from the pool, the first first.
    list->Clear(false);
    EXPECT_EQ(list->Addcom(), rows[0]);
}

}  // namespace
