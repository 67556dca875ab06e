/*
 * Keeps a scrolling list of rows in m_allchild while putting on the display just those that meet
 * the clip window. Adding, removing or resizing a row stamps _refreshTime, and a stage frame
 * listener runs refresh once 100 ms pass without another change. refresh places the rows end to
 * end, stretches an invisible backing to their total length so that the content measures its full
 * size, and calls refreshview, which attaches and detaches rows. Scrolling calls refreshview as
 * well, or refresh if a layout is still pending.
 */
#include "component/K3ListBox.h"

#include <algorithm>
#include <cmath>

#include "component/K3Panel.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/SystemUtil.h"

namespace component {

using starling::display::Quad;
using starling::display::Sprite;
using starling::events::Event;
using starling::events::TouchEvent;
using starling::events::TouchPhase;

K3ListBox::K3ListBox() : m_bgSprite(std::make_shared<Sprite>()), m_bgFill(std::make_shared<Quad>(1, 1)) {
    m_tempclass = rowClass<K3Panel>();
    declareWidgetKind(kListBoxKind);
    // Invisible, but it still has bounds: contents keeps its full extent while rows outside the
    // window are detached.
    m_bgFill->setAlpha(0);
    m_bgSprite->addChild(m_bgFill);
    contents->addChildAt(m_bgSprite, 0);
}

void K3ListBox::setSelectRectEffect(bool value) { setSelectFrame(m_selectRect, value); }

// Affects rows made from now on; rows already listed or pooled stay as they are.
void K3ListBox::setTemplateClass(RowClass templateclass, RowPtr templateObject) {
    m_tempclass = std::move(templateclass);
    m_tempObject = std::move(templateObject);
}

// ---- layout scheduling ----

void K3ListBox::setRefreshTime(uint32_t value) {
    // The stamp is both the time of the last change and the pending flag. It is stored before the
    // Starling check, so onEnterFrame and onTouch see a pending layout even when no timer could be
    // started.
    _refreshTime = value;
    auto* st = starling::core::Starling::current();
    if (!st) return;
    const auto f = rt::fn(this, &K3ListBox::onRefreshTimer);
    if (value != 0) st->addStageEnterFrameListener(f, 100, -1);
    else st->removeStageEnterFrameListener(f);
}

void K3ListBox::scheduleLayout() {
    // 0 means "nothing pending", so a change at clock 0 counts as 1 ms.
    setRefreshTime(std::max<uint32_t>(1, uint32_t(rt::getTimer())));
}

// Each change moves the stamp, so a burst gives one layout: changes at 1000 and 1060 ms are laid
// out from 1160 ms on. The unsigned subtraction survives a clock wrap: a stamp of 4294967290 and a
// clock of 50 give 56 ms.
void K3ListBox::onRefreshTimer() {
    if (_refreshTime != 0 && uint32_t(rt::getTimer()) - _refreshTime >= 100) refresh();
}

void K3ListBox::onComResize(rt::Event& e) {
    (void)e;
    scheduleLayout();
}

// ---- rows ----

void K3ListBox::listen(const RowPtr& row, bool on) {
    const auto f = rt::fn(this, &K3ListBox::onComResize);
    if (on) row->addEventListener(Event::RESIZE, f);
    else row->removeEventListener(Event::RESIZE, f);
}

void K3ListBox::trimRows() {
    while (comCount() > m_nmaxComCount) removeContentsChildAt(0, true);
}

// A key used again points to the newer row; the earlier row stays in the list.
void K3ListBox::storeKey(const std::optional<std::string>& key, const RowPtr& row) {
    if (!key) return;
    if (!m_keychilds) m_keychilds = std::make_unique<std::unordered_map<std::string, RowPtr>>();
    (*m_keychilds)[*key] = row;
}

// Needed when a row is disposed, since the map shares ownership and would go on answering it. The
// search is by row because one row may stand under several keys.
void K3ListBox::forgetKeys(const K3Component* row) {
    if (!m_keychilds) return;
    std::erase_if(*m_keychilds, [row](const auto& kv) { return kv.second.get() == row; });
}

// Pooled rows are reused first, oldest first, and nothing here resets what they show. The row gets
// its place and its parent later, in refresh.
K3ListBox::RowPtr K3ListBox::Addcom(const std::optional<std::string>& key) {
    trimRows();
    RowPtr row;
    if (!m_ChildPool.empty()) {
        row = m_ChildPool.front();
        m_ChildPool.erase(m_ChildPool.begin());
    } else {
        row = m_tempclass.make(m_tempObject);
        if (!row) throw rt::Error("K3ListBox: the row class made no row");
    }
    listen(row, true);
    m_allchild.push_back(row);
    scheduleLayout();
    storeKey(key, row);
    return row;
}

K3ListBox::RowPtr K3ListBox::Addcom2(const RowPtr& k3comp, int idx, const std::optional<std::string>& key) {
    if (!k3comp) return nullptr;
    trimRows();
    listen(k3comp, true);
    if (auto it = std::find(m_allchild.begin(), m_allchild.end(), k3comp); it != m_allchild.end()) m_allchild.erase(it);
    // The index counts the list after a row already in it was taken out: in A, B, C, moving A to 1
    // gives B, A, C, and moving it to 2 finds two rows left and appends it. A negative index
    // appends too.
    if (idx >= 0 && idx < comCount()) m_allchild.insert(m_allchild.begin() + idx, k3comp);
    else m_allchild.push_back(k3comp);
    scheduleLayout();
    storeKey(key, k3comp);
    return k3comp;
}

K3ListBox::RowPtr K3ListBox::getComponentByKey(const std::string& key) const {
    if (!m_keychilds) return nullptr;
    auto it = m_keychilds->find(key);
    return it == m_keychilds->end() ? nullptr : it->second;
}

void K3ListBox::Removecom(const RowPtr& comp) {
    if (auto it = std::find(m_allchild.begin(), m_allchild.end(), comp); it != m_allchild.end()) {
        listen(comp, false);
        m_allchild.erase(it);
    }
    scheduleLayout();
}

K3ListBox::RowPtr K3ListBox::getcom(int value) const {
    if (value < 0 || value >= comCount()) return nullptr;
    return m_allchild[size_t(value)];
}

void K3ListBox::removeComAt(int value) {
    if (value >= 0 && value < comCount()) {
        listen(m_allchild[size_t(value)], false);
        m_allchild.erase(m_allchild.begin() + value);
    }
    scheduleLayout();
}

// The local pointer keeps the row alive after the list lets go of it, so it can be disposed and
// still returned. A bad index returns null.
K3ListBox::DisplayObjectPtr K3ListBox::removeContentsChildAt(int index, bool dispose) {
    RowPtr row = getcom(index);
    if (row) {
        Removecom(row);
        if (dispose) {
            forgetKeys(row.get());
            row->dispose();
        }
    }
    scheduleLayout();
    return row;
}

K3ListBox::DisplayObjectPtr K3ListBox::removeContentsChild(const DisplayObjectPtr& child, bool dispose) {
    (void)dispose;
    if (auto row = std::dynamic_pointer_cast<K3Component>(child)) Removecom(row);
    scheduleLayout();
    return nullptr;
}

void K3ListBox::RemoveAllCom(bool dispose) {
    for (const auto& row : m_allchild) {
        // Rows of another class, given through Addcom2, stay out of the pool, because Addcom must
        // hand out rows of the template class.
        if (!dispose && m_tempclass.isInstance && m_tempclass.isInstance(*row)) m_ChildPool.push_back(row);
        if (dispose) forgetKeys(row.get());
        row->removeFromParent(dispose);
        listen(row, false);
    }
    m_allchild.clear();
    contents->setPosition(0, 0);
    scheduleLayout();
}

void K3ListBox::Clear(bool dispose) {
    RemoveAllCom(dispose);
    // The backing is the list's own: it leaves the content with the rows but is never disposed.
    m_bgSprite->removeFromParent(false);
    K3TouchSheet::Clear(dispose);
    ensureBacking();
}

void K3ListBox::ensureBacking() {
    if (!m_bgSprite->parent() && !isDisposed()) contents->addChildAt(m_bgSprite, 0);
}

// Refuses direct children: rows enter through Addcom or Addcom2, and refreshview attaches them to
// contents.
K3ListBox::Ptr K3ListBox::addChildAt(const Ptr& child, int index) {
    (void)child;
    (void)index;
    return nullptr;
}

// ---- layout and windowing ----

void K3ListBox::refresh() {
    // Cleared first, so that a change made by a listener of the event below schedules a new layout
    // that is not wiped out.
    setRefreshTime(0);
    ensureBacking();
    int pos = 0;
    for (const auto& row : m_allchild) {
        if (m_Style == TOUCH_STYLE_VERTICAL) {
            row->setY(pos);
            const double pitch = m_rowHeight > 0 ? m_rowHeight : row->height();
            m_bgFill->setHeight(std::trunc(row->y() + pitch));
            // Positions are cut to whole pixels at each row: heights of 20.5 with no fixed
            // m_rowHeight put rows at 0, 20 and 40.
            pos = int(pos + pitch);
            m_bgFill->setWidth(std::max(row->width(), m_bgFill->width()));
        } else if (m_Style == TOUCH_STYLE_HORIZONTAL) {
            row->setX(pos);
            const double pitch = m_rowWidth > 0 ? m_rowWidth : row->width();
            m_bgFill->setWidth(std::trunc(row->x() + pitch));
            pos = int(pos + pitch);
            m_bgFill->setHeight(std::max(row->height(), m_bgFill->height()));
        }
    }
    refreshview();
    dispatchEventWith(Event::LISTBOX_CONTEXT_SIZE, false);
}

// Without a clip rectangle the display is left as it is.
void K3ListBox::refreshview() {
    const auto mask = clipRect();
    if (!mask) return;
    for (const auto& row : m_allchild) {
        bool inWindow = false;
        if (m_Style == TOUCH_STYLE_VERTICAL) {
            const double top = row->y() + contents->y();
            // Touching an edge counts as inside. With a mask at y 0 of height 300 and contents at
            // -100, a row at 80 of height 20 ends at 0 and shows; one at 401 starts at 301 and
            // does not.
            inWindow = mask->y <= top + row->height() && top <= mask->height;
        } else if (m_Style == TOUCH_STYLE_HORIZONTAL) {
            const double left = row->x() + contents->x();
            inWindow = mask->x <= left + row->width() && left <= mask->width;
        }
        if (inWindow) {
            if (row->parent() != contents.get()) addContentChild(row);
        } else if (row->parent()) {
            // Detached without disposal, since the row returns when scrolled back into the window.
            row->removeFromParent(false);
        }
    }
}

// A drag's frames and moves while a layout is pending lay the rows out first: rows added since
// the last layout have no place yet and would show piled at the content's start.
void K3ListBox::onEnterFrame(rt::Event& e) {
    ensureBacking();
    K3TouchSheet::onEnterFrame(e);
    if (_refreshTime != 0) refresh();
    else refreshview();
}

void K3ListBox::onTouch(rt::Event& event) {
    // Compared after the sheet has handled the touch, so a tap that moves nothing skips the walk
    // over the rows.
    const double x0 = contents->x(), y0 = contents->y();
    K3TouchSheet::onTouch(event);
    if (contents->x() != x0 || contents->y() != y0) {
        if (_refreshTime != 0) refresh();
        else refreshview();
    }
    if (!m_selectRect || !starling::utils::SystemUtil::isWindows()) return;
    auto* te = dynamic_cast<TouchEvent*>(&event);
    if (!te) return;
    auto ended = te->getTouch(this, TouchPhase::ENDED);
    if (!ended) return;
    for (const auto& row : m_allchild) {
        if (!ended->isTouchingK3component(row.get())) continue;
        m_selectRect->setSize(int(row->width()), int(row->height()));
        // One frame serves the whole list: adding it to this row takes it from the row that had
        // it.
        row->addChild(m_selectRect);
        break;
    }
}

// Measures the content as last laid out, so rows added since then do not count until refresh has
// run. A sheet 300 high with 1000 of content goes to -700.
void K3ListBox::ScrollToEnd() {
    // Content that fits the sheet has its end in view at its start: a list that grew taller
    // than its rows (the chat strip expanded) shows them all instead of keeping the old offset.
    if (m_Style == TOUCH_STYLE_HORIZONTAL) {
        contents->setX(std::min(0.0, width() - contents->width()));
    } else {
        contents->setY(std::min(0.0, height() - contents->height()));
    }
    // The sheet listens for frames only while a drag or a coast runs: the rows in the window
    // follow the new position here, or the last rows would stay off the display.
    refreshview();
}

// Scrolls past count rows, taking the first row's height for all: 3 rows of 40 give -120. Content
// that fits the sheet is not moved.
void K3ListBox::setchildnumberHeight(int count) {
    if (count <= 0) return;
    if (contents->height() > height()) {
        const double first = m_allchild.empty() ? 0 : m_allchild.front()->height();
        contents->setY(-std::trunc(count * first));
    }
    refreshview();
}

void K3ListBox::dispose() {
    if (isDisposed()) return;
    K3TouchSheet::dispose();
    m_tempObject.reset();
    RemoveAllCom(true);
    // Pooled rows are no longer in m_allchild, so RemoveAllCom does not reach them.
    for (const auto& row : m_ChildPool) row->dispose();
    m_ChildPool.clear();
    if (m_keychilds) m_keychilds->clear();
    if (m_selectRect) {
        m_selectRect->dispose();
        m_selectRect.reset();
    }
    m_bgSprite->dispose();
    // Must come after RemoveAllCom, which schedules a layout: this takes the frame listener off
    // again, or refresh would run on a disposed list.
    setRefreshTime(0);
}

}  // namespace component
