/*
 * Keeps the item strings, the chosen index and the label that shows the choice in step. The list
 * box is built up front but has a parent only while open, so isOpen just looks at its parent, and
 * closing removes it without disposing. Font and width changes end in refresh, which rebuilds the
 * row template from the label and then the rows through setView. Touches on the combo box arrive
 * at onTouch, which opens or closes the list; row taps arrive at onItemTouch.
 */
#include "component/K3ComboBox.h"

#include <algorithm>
#include <cmath>

#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3UIManager.h"
#include "starling/core/Starling.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/native/Mouse.h"

namespace component {

using starling::events::Event;
using starling::events::TouchEvent;
using starling::events::TouchPhase;
using starling::geom::Point;

K3ComboBox::K3ComboBox() : m_listbox(std::make_shared<K3ListBox>()), m_label(std::make_shared<K3Label>()) {
    addChild(m_label);
    // K3Component attaches this handler only along with a "triggered" listener; the combo box must
    // open without one.
    Sprite::addEventListener(Event::TOUCH, touchHandler());
    refresh();
}

void K3ComboBox::refresh() {
    auto tpl = std::make_shared<K3Label>();
    tpl->setHeight(double(m_label->fontsize() + 6));
    tpl->setFontsize(m_label->fontsize());
    tpl->setFontName(m_label->fontName());
    tpl->setWidth(width());
    m_listbox->setTemplateClass<K3Label>(tpl);
    m_listbox->setBgImage("paopao", "9");
    // setView takes its list by value, so it works on a copy and can move that back into m_items.
    setView(m_items);
}

void K3ComboBox::setView(std::vector<std::string> items) {
    m_items = std::move(items);
    m_listbox->Clear(true);
    for (const auto& item : m_items) {
        auto row = m_listbox->Addcom();
        if (auto label = std::dynamic_pointer_cast<K3Label>(row)) {
            label->setText(item);
            label->addEventListener(Event::TRIGGERED, rt::fn(this, &K3ComboBox::onItemTouch));
        }
    }
    // Five items give 22 * 5 = 110; twelve would give 264 and are capped at 250.
    m_listbox->setHeight(std::min(22.0 * double(m_items.size()), 250.0));
    m_listbox->removeFromParent(false);
}

void K3ComboBox::setText(std::string_view value) {
    auto it = std::find(m_items.begin(), m_items.end(), value);
    _index = it == m_items.end() ? -1 : int(it - m_items.begin());
    m_label->setText(it == m_items.end() ? std::string_view() : value);
}

bool K3ComboBox::isOwnPart(const K3Component& child) const { return &child == m_label.get(); }

void K3ComboBox::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto c = std::dynamic_pointer_cast<K3ComboBox>(tpl);
    if (!c || isDisposed()) return;
    // The label's font must be in place before refresh copies it into the row template, and the
    // items before setSelectIndex checks the index against them.
    m_label->clone(c->m_label);
    m_items = c->m_items;
    refresh();
    setSelectIndex(c->_index);
}

std::string K3ComboBox::text() const { return m_label->text(); }

void K3ComboBox::setSelectIndex(int value) {
    if (value == -1) {
        _index = -1;
        m_label->setText("");
    } else {
        if (value < 0 || value >= int(m_items.size()) || m_items[size_t(value)].empty()) return;
        m_label->setText(m_items[size_t(value)]);
        _index = value;
    }
    dispatchEventWith(Event::TRIGGERED, false);
}

void K3ComboBox::selectItem(const std::string& value) {
    if (value.empty()) {
        setText("");
        return;
    }
    // Without this check setText would blank the label for an unknown value.
    if (std::find(m_items.begin(), m_items.end(), value) == m_items.end()) return;
    setText(value);
}

uint32_t K3ComboBox::fontsize() const { return m_label->fontsize(); }
void K3ComboBox::setFontsize(uint32_t value) {
    m_label->setFontsize(value);
    refresh();
}
std::string K3ComboBox::fontName() const { return m_label->fontName(); }
void K3ComboBox::setFontName(std::string_view value) {
    m_label->setFontName(value);
    refresh();
}
uint32_t K3ComboBox::textColor() const { return m_label->textColor(); }
void K3ComboBox::setTextColor(uint32_t value) { m_label->setTextColor(value); }

void K3ComboBox::setWidth(double v) {
    K3Component::setWidth(v);
    m_label->setWidth(v);
    refresh();
}

void K3ComboBox::setHeight(double v) {
    K3Component::setHeight(v);
    m_label->setHeight(v);
}

bool K3ComboBox::isOpen() const { return m_listbox->parent() != nullptr; }

void K3ComboBox::onItemTouch(rt::Event& event) {
    auto row = event.targetAs<K3Label>();
    if (row) setText(row->text());
    // The row sits under the list box, not under the combo box, so a copy of its event is sent
    // from here. The choice is made first, so listeners already read the new text.
    dispatchEvent(event.clone());
    event.stopPropagation();
    m_listbox->removeFromParent(false);
}

void K3ComboBox::onTouch(rt::Event& event) {
    auto* te = dynamic_cast<TouchEvent*>(&event);
    if (!te) return;
    starling::native::Mouse::setCursor(te->interactsWith(this) ? starling::native::MouseCursor::BUTTON
                                                               : starling::native::MouseCursor::AUTO);
    auto touch = te->getTouch(this);
    if (!touch) {
        if (m_nState != 0) m_nState = 1;
        return;
    }
    const std::string& phase = touch->phase();
    // State 0 means pressed. A move that goes too far sets 1, and the release then neither opens
    // nor closes the list.
    if (phase == TouchPhase::BEGAN && m_nState != 0) {
        m_nState = 0;
    } else if (phase == TouchPhase::MOVED && m_nState == 0) {
        if (moveCancelsPress(*touch)) m_nState = 1;
    } else if (phase == TouchPhase::ENDED && m_nState == 0) {
        if (isOpen()) m_listbox->removeFromParent(false);
        else open();
    }
}

void K3ComboBox::open() {
    auto* starling = starling::core::Starling::current();
    const Point p = localToGlobal(Point(0, 0));
    const double stageHeight = starling && starling->stage() ? starling->stage()->stageHeight() : 0;
    const double listH = m_listbox->height();
    // With a label 24 high, a list of 110 and a stage of 600, a label at 400 ends at 534 and opens
    // below; one at 500 would reach 634, so the list goes to -110, above the label.
    const double y = p.y + listH + m_label->height() > stageHeight ? -listH : m_label->height();
    m_listbox->setWidth(width());
    const Point at = localToGlobal(Point(0, y));
    m_listbox->setPosition(int(std::round(at.x)), int(std::round(at.y)));
    auto top = K3UIManager::topins();
    if (top) {
        const Point local = top->globalToLocal(at);
        m_listbox->setPosition(int(std::round(local.x)), int(std::round(local.y)));
        top->addChild(m_listbox);
    } else if (starling && starling->stage()) {
        starling->stage()->addChild(m_listbox);
    }
}

void K3ComboBox::dispose() {
    if (isDisposed()) return;
    K3Component::dispose();
    // The list box is never a child of the combo box, so the base dispose does not reach it.
    m_listbox->removeFromParent(false);
    m_listbox->dispose();
}

}  // namespace component
