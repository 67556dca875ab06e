/*
 * Keeps one record of button and page per tab index and puts only the selected page on the
 * display. A tap on a button reaches setSelectIndex through onSelection; it raises the other
 * buttons, takes their pages off, builds the page if its layout still waits in `controls`, and
 * shows it. Building needs a dialog above the tab, so a selection made earlier stays open for
 * another try. Hidden pages have no parent, so the tab itself passes stage events to them and
 * disposes them.
 */
#include "component/K3Tab.h"

#include <string_view>

#include "component/K3Dialog.h"
#include "component/K3TabButton.h"
#include "component/interfaces/IK3TabableComponent.h"
#include "rt/Error.h"
#include "starling/events/Event.h"

namespace component {

using starling::events::Event;

namespace {

// The component as a tab-able one, or null.
interfaces::IK3TabableComponent* tabable(const starling::display::DisplayObject* o) {
    // The cast drops const only so that const and non-const callers can share this test; a null
    // pointer gives null.
    return dynamic_cast<interfaces::IK3TabableComponent*>(const_cast<starling::display::DisplayObject*>(o));
}

// Whether the page and everything below it that takes its parent's atlas are on `path`
// already, so that setting it again would rename nothing and only build the same pictures.
bool onAtlas(const K3Component& k, std::string_view path) {
    if (k.m_AtlasName != path || k.m_OldAtlasname != path) return false;
    for (const auto& c : k.children()) {
        const auto* child = dynamic_cast<const K3Component*>(c.get());
        // Children that do not take their parent's atlas are skipped with everything below them.
        if (child && child->needSetSuperAltes && !onAtlas(*child, path)) return false;
    }
    return true;
}

}  // namespace

K3Tab::K3Tab() {
    declareWidgetKind(kTabKind);
    addEventListener(starling::events::Event::ADDED_TO_STAGE, rt::fn(this, &K3Tab::onStageChange));
    addEventListener(starling::events::Event::REMOVED_FROM_STAGE, rt::fn(this, &K3Tab::onStageChange));
}

// The loop walks a copy of the records, so a page's handler may change them without breaking it.
// Pages with a parent are skipped here.
void K3Tab::onStageChange(rt::Event& e) {
    // Hidden pages are off the display: they learn of the stage change from the tab.
    for (const auto& [i, r] : std::map<int, TabRecord>(records_))
        if (r.panel && !r.panel->parent() && !r.panel->isDisposed()) r.panel->broadcastEventWith(e.type());
}

const K3Tab::TabRecord* K3Tab::record(int index) const {
    auto it = records_.find(index);
    return it == records_.end() ? nullptr : &it->second;
}

bool K3Tab::isInitedAt(int index) const {
    const TabRecord* r = record(index);
    if (!r) return false;
    if (r->panel) return true;
    auto it = controls.find(index);
    // A known index with neither a page nor a waiting layout also counts as built, since there is
    // nothing left to build.
    return it == controls.end() || !it->second;
}

void K3Tab::addTabButton(int index, const std::shared_ptr<K3TabButton>& btn) {
    if (index < 0 || !btn) return;
    TabRecord& r = records_[index];
    r.index = index;
    if (r.button && r.button != btn) {
        throw rt::ArgumentError("已包含tabidx = " + std::to_string(index) + " 的K3TabButton控件");
    }
    r.button = btn;
    btn->addActionListener(rt::fn(this, &K3Tab::onSelection));
    // Calls the base version because this class's own addChildAt would sort the button straight
    // back into this method.
    K3Component::addChildAt(btn, numChildren());
}

void K3Tab::addTabPanel(int index, const std::shared_ptr<K3Component>& panel) {
    if (index < 0) return;
    TabRecord& r = records_[index];
    r.panel = panel;
    r.index = index;
}

// The tab index is read at this moment, so it must be set before the child is added: a panel still
// at its default of -1 is ignored. The child is returned in either case.
K3Tab::Ptr K3Tab::addChildAt(const Ptr& child, int /*index*/) {
    if (auto btn = std::dynamic_pointer_cast<K3TabButton>(child)) {
        addTabButton(btn->tabidx(), btn);
    } else if (auto* t = tabable(child.get())) {
        if (auto c = std::dynamic_pointer_cast<K3Component>(child)) addTabPanel(t->tabidx(), c);
    }
    return child;
}

void K3Tab::onSelection(rt::Event& e) {
    auto btn = std::dynamic_pointer_cast<K3TabButton>(e.target());
    if (btn) setSelectIndex(btn->tabidx(), false);
}

void K3Tab::setSelectIndex(int index, bool must) {
    if (index < 0 || (!must && index == m_nIndex)) return;
    auto it = records_.find(index);
    if (it != records_.end()) {
        for (auto& [i, r] : records_) {
            if (i == index) continue;
            if (r.button) r.button->setState("up");
            // Taken off without being disposed, so the page keeps its state for the next
            // selection.
            if (r.panel) r.panel->removeFromParent();
        }
        TabRecord& r = it->second;
        auto pending = controls.find(index);
        const bool waiting = pending != controls.end() && pending->second;
        if (!r.panel && waiting) {
            if (auto dialog = getDialog()) {
                auto node = pending->second;
                // Cleared before the build, so a selection of the same index made during it does
                // not build the page a second time.
                pending->second = nullptr;
                auto page = K3UIManager::createComponent(dialog, std::static_pointer_cast<K3Component>(shared_from_this()),
                                                         node, false, rt::Value::null());
                if (tabable(page.get())) {
                    // Stored before the event, so listeners already find the page in the record;
                    // selectindex() still gives the previous tab then.
                    r.panel = page;
                    dispatchEventWith(starling::events::Event::TAB_COMPONENT_CREATED, false, rt::Value(page));
                }
            }
        }
        // A page shown here still was built again with its window when an atlas came, so with
        // its atlas settled it only moves to the top; a page put back is built again.
        if (r.panel && r.panel->parent() == this && onAtlas(*r.panel, m_AtlasName)) {
            Sprite::addChildAt(r.panel, numChildren());
        } else if (r.panel) {
            K3Component::addChildAt(r.panel, numChildren());
        }
        if (r.button) r.button->setState("down");
        // Looked up again because the build and its listeners may have changed `controls`.
        pending = controls.find(index);
        // While a layout still waits, the old index stays. If tab 0 is current and 2 is selected
        // without a dialog, m_nIndex remains 0, so a later setSelectIndex(2) is not dismissed as a
        // repeat and tries the build again.
        if (r.panel || pending == controls.end() || !pending->second) m_nIndex = index;
    }
    // Also sent for an index without a record, where nothing else changes.
    dispatchEventWith(starling::events::Event::TABSELECTED, true);
}

void K3Tab::dispose() {
    K3Component::dispose();
    // Moved out first, so anything that runs during the disposal finds no records in the tab.
    auto records = std::move(records_);
    records_.clear();
    for (auto& [i, r] : records) {
        if (r.button) r.button->dispose();
        if (r.panel) r.panel->dispose();
    }
    controls.clear();
}

}  // namespace component
