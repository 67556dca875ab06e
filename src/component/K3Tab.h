// A tab container: pairs tab buttons and pages by tab index and shows the page of the selected
// tab. A page whose layout waits in `controls` is built the first time its tab is selected.
//
// Pages off the display (hidden tabs) get the tab's "addedToStage" and "removedFromStage".
//
// Children added to a tab are sorted, not shown: a tab button becomes its index's button (a
// different second button for an index is an argument error), another tab-able component its
// index's page; anything else is ignored.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "component/K3Component.h"
#include "component/K3UIManager.h"

namespace component {

class K3TabButton;

class K3Tab : public K3Component {
public:
    K3Tab();

    struct TabRecord {
        std::shared_ptr<K3TabButton> button;
        std::shared_ptr<K3Component> panel;
        int index = 0;
    };

    // Pages not built yet, by tab index (an entry becomes null once built).
    std::map<int, std::shared_ptr<K3UIManager::Node>> controls;

    // Shows page index (nothing for a negative index, or the current one unless must).
    void setSelectIndex(int index, bool must = false);
    int selectindex() const { return m_nIndex; }
    int getTabIndex() const { return m_nIndex; }
    int childcount() const { return records_.empty() ? 0 : records_.rbegin()->first + 1; }
    bool isInitedAt(int index) const;
    void addTabButton(int index, const std::shared_ptr<K3TabButton>& btn);
    void addTabPanel(int index, const std::shared_ptr<K3Component>& panel);
    const TabRecord* record(int index) const;

    Ptr addChildAt(const Ptr& child, int index) override;
    void dispose() override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Tab>(); }

private:
    void onSelection(rt::Event& e);
    void onStageChange(rt::Event& e);
    int m_nIndex = -1;
    std::map<int, TabRecord> records_;

protected:
    bool addsChildrenPlainly() const override { return false; }
};

}  // namespace component
