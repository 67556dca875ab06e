// The tab container by code: records by index, the button rule, selection and its events, and
// the stage events of hidden pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/UiFixture.h"
#include "rt/Error.h"
#include "starling/events/Event.h"

namespace {

using component::K3Panel;
using component::K3Tab;
using component::K3TabButton;
using starling::events::Event;
using uitest::Ui;

// The tab index is what ties a button to its page: the tab files both under the same record.
std::shared_ptr<K3TabButton> button(int idx) {
    auto b = std::make_shared<K3TabButton>();
    b->setTabidx(idx);
    return b;
}
std::shared_ptr<K3Panel> page(int idx) {
    auto p = std::make_shared<K3Panel>();
    p->setTabidx(idx);
    return p;
}

TEST_F(Ui, TabRecordsSelectionAndHiddenPages) {
    auto tab = std::make_shared<K3Tab>();
    auto b0 = button(0), b4 = button(4);
    auto p0 = page(0), p4 = page(4);
    // The casts give the list one element type, as a braced list cannot mix buttons and panels.
    // Indices 0 and 4 leave a gap on purpose.
    for (const auto& c : {std::static_pointer_cast<component::K3Component>(b0), std::static_pointer_cast<component::K3Component>(b4),
                          std::static_pointer_cast<component::K3Component>(p0), std::static_pointer_cast<component::K3Component>(p4)})
        tab->addChild(c);
    auto stray = std::make_shared<component::K3Component>();
    EXPECT_EQ(tab->addChild(stray), stray);
    EXPECT_EQ(stray->parent(), nullptr);
    // Four controls were accepted, yet the count is 5: it fits the highest index plus one, gaps
    // included. The stray component is handed back without being adopted.
    EXPECT_EQ(tab->childcount(), 5);

    tab->addTabButton(4, b4);  // the same button again is accepted
    try {
        // Reaching the line after this call means that nothing was thrown.
        tab->addTabButton(4, button(4));
        ADD_FAILURE() << "a second button for an index";
    } catch (const rt::Error& e) {
        EXPECT_EQ(std::string(e.what()).find("已包含tabidx = 4 的K3TabButton控件") != std::string::npos, true) << e.what();
    }

    int selected = 0;
    tab->addEventListener(Event::TABSELECTED, rt::fn([&] { ++selected; }));
    tab->setSelectIndex(4);
    // Choosing the selected index again sends no event; the second argument, true, forces one.
    tab->setSelectIndex(4);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(p4->parent(), tab.get());
    EXPECT_EQ(b4->state(), "down");
    tab->setSelectIndex(4, true);
    EXPECT_EQ(selected, 2);
    tab->setSelectIndex(2);  // no record: only the event
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(tab->selectindex(), 4);
    tab->setSelectIndex(0);
    // Selecting another index takes the old page off the tab, so from here p4 has no parent.
    EXPECT_EQ(p4->parent(), nullptr);
    EXPECT_EQ(b4->state(), "up");

    // The hidden page hears the stage change with the shown one.
    int hidden = 0, shown = 0;
    p4->addEventListener(Event::ADDED_TO_STAGE, rt::fn([&] { ++hidden; }));
    p0->addEventListener(Event::ADDED_TO_STAGE, rt::fn([&] { ++shown; }));
    p4->addEventListener(Event::REMOVED_FROM_STAGE, rt::fn([&] { --hidden; }));
    // Starling sends stage events down the display tree, which p4 is not in. The tab has to pass
    // them on itself, both here and on removal.
    root()->addChild(tab);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    tab->removeFromParent();
    EXPECT_EQ(hidden, 0);

    tab->dispose();
    // p4 is still without a parent, so dispose() must go through the records and not just the
    // children.
    EXPECT_TRUE(p4->isDisposed());
    EXPECT_TRUE(b0->isDisposed());
}

}  // namespace
