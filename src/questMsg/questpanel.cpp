// The quest tracker itself: its rows (taskVO) and row widgets (taskCell), construction, the row
// list in its fixed order with the pooled widgets, the selection frame, scrolling, the ring
// arrow and the dispatch of a touch on a row.
#include "questMsg/questpanel.h"

#include <algorithm>

#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanelShared.h"
#include "rt/Clock.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"

namespace questMsg {

// A null row, a missing key and a nullish value all give "", so a caller cannot tell them from a
// text that is really empty.
std::string tracker::text(const Row& row, std::string_view key) {
    if (!row) return {};
    const rt::Value* v = row->find(key);
    return v && !v->isNullish() ? v->toString() : std::string();
}

// The key "tital" has to keep this spelling, since taskVO::setData reads the title under it. The
// kind stored as "tasktype" is not read there; pushvo gets it as its own argument.
tracker::Row tracker::makeRow(const std::string& title, const std::string& body, int kind) {
    auto row = rt::DynamicObject::make();
    row->set("tital", rt::Value(title));
    row->set("body", rt::Value(body));
    row->set("tasktype", rt::Value(kind));
    return row;
}

std::shared_ptr<ui::control> tracker::hud() { return ui::control::instance(); }

namespace {

using namespace tracker;
using starling::geom::Point;

// Child ids in the layout. The title, body and finish animation are looked up inside a row cloned
// from the template, the other ids in the tracker itself.
constexpr int kRowTemplate = 74;
constexpr int kTitle = 75;
constexpr int kBody = 76;
constexpr int kFinish = 257;
constexpr int kFrame = 256;
constexpr int kArrow = 277;
constexpr int kList = 386;
constexpr int kChoose = 402;
constexpr int kHidden[] = {277, 319, 323, 74, 108, 256};
constexpr double kBlinkStep = 0.03;
// Added to or taken from the arrow's x once per frame while the arrow is visible.
constexpr double kArrowStep = 0.25;
constexpr int kArrowFrames = 24;

}  // namespace

// ---- taskVO ----

void taskVO::setData(const std::shared_ptr<rt::DynamicObject>& v) {
    // A null row is stored but changes neither text. An empty or missing text keeps the old one,
    // so a row that carries only a body updates the body under the same title, and a text cannot
    // be cleared this way.
    _data = v;
    if (!v) return;
    if (std::string t = text(v, "tital"); !t.empty()) _title = std::move(t);
    if (std::string b = text(v, "body"); !b.empty()) _dis = std::move(b);
}

// ---- taskCell ----

taskCell::taskCell(const std::shared_ptr<component::K3Component>& tpl) {
    // The clone has to come first, because the labels and the animation are looked up among the
    // children it brings. A child that is missing stays null, and its setup is skipped.
    if (tpl) clone(tpl);
    tit = getLabel(kTitle);
    bod = getLabel(kBody);
    if (tit) tit->setHVAlign("topleft");
    k3a = getAnimation(kFinish);
    if (k3a) {
        k3a->setVisible(false);
        k3a->playOnce(true);
    }
    if (bod) {
        bod->setHVAlign("topleft");
        // The width stays fixed and the height follows the wrapped text, so rows differ in height
        // and scrollto has to work with a row's real y.
        bod->setWordWrap(true);
        bod->setAutoSize("vertical");
    }
    addEventListener("triggered", rt::fn(this, &taskCell::ontouch));
    setAllowTouchWhenScroll(true);
}

// The cell shares the taskVO but copies its kind and texts, so a later setData on the entry is not
// seen until setinfo runs again through showTaskLst. Null drops the entry but leaves the kind and
// the texts shown.
void taskCell::setinfo(const std::shared_ptr<taskVO>& vo) {
    tvo = vo;
    if (!vo) return;
    _type = vo->_type;
    if (tit) tit->setHtmlText(vo->_title);
    if (bod) bod->setHtmlText(vo->_dis);
}

void taskCell::playFinishMv() {
    if (k3a) k3a->start();
}

void taskCell::ontouch(rt::Event& event) {
    // Empty until showTaskLst sets it and again after dispose; a touch does nothing then.
    if (!handle) return;
    const auto touch = event.data.instanceAs<starling::events::Touch>();
    if (!touch) return;
    // Copies: the action may rebuild the list and recycle this cell.
    const auto h = handle;
    const auto vo = tvo;
    h(vo, static_cast<int>(touch->globalY()));
}

void taskCell::dispose() {
    // The handler holds a plain pointer to the tracker, so it is dropped before the rest of the
    // cell goes.
    handle = nullptr;
    K3Panel::dispose();
}

// ---- the tracker ----

questpanel::questpanel(const std::shared_ptr<component::K3Component>& tpl) {
    // Maps a quest kind to its place in the list, lowest first. Kind 4 (place 1) comes before kind
    // 3 (place 2), and kind 2 (place 97) comes after 95 and 96 but before kind 97 (place 98).
    sortData = {{0, 0},   {4, 1},   {3, 2},   {5, 3},   {6, 4},   {7, 5},    {2, 97},
                {95, 95}, {96, 96}, {97, 98}, {98, 99}, {99, 100}, {100, 101}, {101, 102}};
    if (tpl) clone(tpl);
    for (int id : kHidden)
        if (const auto p = getPanel(id)) p->setVisible(false);
    taskBreakLst = rt::split(starling::utils::BdfManager::globalText("taskbreak", 0), "#");
    huan_taskfinishiArrow = getPanel(kArrow);
    if (huan_taskfinishiArrow) {
        huan_taskfinishiArrow->setVisible(false);
        // Makes the arrow the last child of the tracker at this point, so it is drawn over the
        // children before it.
        addChild(huan_taskfinishiArrow);
    }
    if (const auto p = getPanel(108)) p->setVisible(false);
    addEventListener("touch", rt::fn(this, &questpanel::ontouchStartLocal));
    needDefaultSelect = true;
    selectMcpanel = getPanel(kFrame);
    if (selectMcpanel) {
        // The position is relative to the row, because the frame becomes a child of the selected
        // cell. It lies over that cell, so it must not take the touches meant for it.
        selectMcpanel->setPosition(-9, -9);
        selectMcpanel->setVisible(false);
        selectMcpanel->setTouchable(false);
    }
    MainquestID = 0;
    // dispose has to take this listener off again; the destructor does not.
    if (auto* s = starling::core::Starling::current()) s->addStageEnterFrameListener(rt::fn(this, &questpanel::onentframe), 0, -1);
    createTigger();
    taskShowLst.clear();
    taskShowNameLst.clear();
    m_cChooseList = getPanel(kChoose);
    if (!m_cChooseList) m_cChooseList = std::make_shared<component::K3Panel>();
    m_cChooseList->setVisible(false);
    m_list = getListBox(kList);
    if (m_list) m_list->setStyle(2);
    addEventListener("triggered", rt::fn(this, &questpanel::__onTouchquxiao));
}

questpanel::~questpanel() = default;
// ---- row list ----

void questpanel::pushvo(int kind, const std::shared_ptr<rt::DynamicObject>& row) {
    auto vo = std::make_shared<taskVO>();
    vo->setData(row);
    vo->_type = kind;
    // Each kind has at most one entry. A second push of the same kind is dropped together with its
    // data; updatevo is the way to change an existing entry.
    if (indextask2(kind) != -1) return;
    taskShowLst.push_back(std::move(vo));
    taskShowNameLst.push_back(kind);
}

// Changes only the stored entry; the row on screen follows with the next showTaskLst.
void questpanel::updatevo(int kind, const std::shared_ptr<rt::DynamicObject>& row) {
    if (indextask2(kind) == -1) {
        pushvo(kind, row);
        return;
    }
    if (const auto vo = getvo(kind)) vo->setData(row);
}

void questpanel::removevo(int kind) {
    const int at = indextask2(kind);
    if (at == -1) return;
    // The position holds for the name list only. showTaskLst sorts taskShowLst but not this list,
    // so with names 5, 0 and entries 0, 5 the same index would remove the wrong entry; the entry
    // is therefore searched by its kind.
    taskShowNameLst.erase(taskShowNameLst.begin() + at);
    const auto it = std::find_if(taskShowLst.begin(), taskShowLst.end(), [kind](const auto& vo) { return vo->_type == kind; });
    if (it != taskShowLst.end()) taskShowLst.erase(it);
}

std::shared_ptr<taskVO> questpanel::getvo(int kind) const {
    if (indextask2(kind) == -1) return nullptr;
    for (const auto& vo : taskShowLst)
        if (vo->_type == kind) return vo;
    return nullptr;
}

int questpanel::indextask2(int kind) const {
    const auto it = std::find(taskShowNameLst.begin(), taskShowNameLst.end(), kind);
    return it == taskShowNameLst.end() ? -1 : static_cast<int>(it - taskShowNameLst.begin());
}

int questpanel::taskpanelsortFun(const taskVO& a, const taskVO& b) const {
    const auto priority = [this](int kind) {
        const auto it = sortData.find(kind);
        // A kind missing from the map gets 0 and so shares the first place with the main quest.
        return it == sortData.end() ? 0 : it->second;
    };
    // 1 means that b belongs before a; a tie gives -1, never 0. The sort calls it with the
    // arguments swapped and tests for 1, so a tie is false both ways, as std::stable_sort
    // requires.
    return priority(b._type) < priority(a._type) ? 1 : -1;
}

// Sorts the entries, then matches the widgets to them: widgets already in the list are refilled by
// position, missing ones come from the pool or are cloned from the template, and surplus ones
// return to the pool.
void questpanel::showTaskLst() {
    // A stable sort by priority: equal priorities keep their order.
    std::stable_sort(taskShowLst.begin(), taskShowLst.end(),
                     [this](const auto& a, const auto& b) { return taskpanelsortFun(*b, *a) == 1; });
    if (!m_list) return;
    const int n = static_cast<int>(taskShowLst.size());
    const int m = m_list->comCount();
    const auto tpl = getPanel(kRowTemplate);
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<taskCell> cell = i < m ? std::dynamic_pointer_cast<taskCell>(m_list->getcom(i)) : nullptr;
        if (cell) {
            cell->setinfo(taskShowLst[static_cast<size_t>(i)]);
        } else {
            if (!taskCellPool.empty()) {
                cell = taskCellPool.back();
                taskCellPool.pop_back();
                cell->setVisible(true);
            } else {
                cell = std::make_shared<taskCell>(tpl);
                cell->setVisible(true);
            }
            cell->setX(0);
            cell->setinfo(taskShowLst[static_cast<size_t>(i)]);
            // Set again for pooled cells too. Cells refilled in place keep the handler they got
            // when they were added.
            cell->handle = [this](const std::shared_ptr<taskVO>& vo, int y) { clickdistribut(vo, y); };
            m_list->Addcom2(cell, i, std::nullopt);
        }
        if (taskShowLst[static_cast<size_t>(i)]->_type == npcdialog::_RANDOMSTARQUEST_ID_) {
            // The weak pointer lets the arrow follow the ring quest's row without keeping the
            // widget alive; once the cell is gone the result is null and onentframe skips the
            // alignment.
            huan_taskArrowLocal = [w = std::weak_ptr<taskCell>(cell)]() -> taskCell* {
                const auto c = w.lock();
                return c ? c->getlocal() : nullptr;
            };
        }
        // Happens once: the flag stays set until the first row is the main quest, and from then on
        // only setSelect moves the frame.
        if (i == 0 && needDefaultSelect && cell->_type == npcdialog::_MAINQUEST_ID_ && selectMcpanel) {
            selectMcpanel->removeFromParent(false);
            cell->addChild(selectMcpanel);
            selectMcpanel->setVisible(true);
            needDefaultSelect = false;
        }
    }
    // Runs from the end because each removal shifts the rows behind it. With 5 widgets and 3
    // entries it removes index 4, then 3. With no surplus the loop does not run.
    for (int i = m - 1; i >= n; --i) {
        const auto cell = std::dynamic_pointer_cast<taskCell>(m_list->getcom(i));
        if (!cell) continue;
        m_list->Removecom(cell);
        taskCellPool.push_back(cell);
        cell->setVisible(false);
        cell->removeFromParent(false);
    }
}

// Searches the widgets in the list, not the entries, so an entry not laid out yet is not found.
// The pointer stays owned by the list, and index is written only on a match.
taskCell* questpanel::cellOf(int kind, int* index) const {
    if (!m_list) return nullptr;
    const auto& all = m_list->getAllChild();
    for (size_t i = 0; i < all.size(); ++i) {
        auto* cell = dynamic_cast<taskCell*>(all[i].get());
        if (cell && cell->_type == kind) {
            if (index) *index = static_cast<int>(i);
            return cell;
        }
    }
    return nullptr;
}

void questpanel::setSelect(int kind) {
    if (!selectMcpanel) return;
    // The frame is taken off first, so it stays off when no row has this kind. The false keeps it
    // undisposed for the next row.
    selectMcpanel->removeFromParent(false);
    if (taskCell* cell = cellOf(kind)) {
        cell->addChild(selectMcpanel);
        selectMcpanel->setVisible(true);
    }
}

void questpanel::scrollto(int kind) {
    setSelect(kind);
    int i = 0;
    taskCell* cell = cellOf(kind, &i);
    if (!cell) return;
    const int n = m_list->comCount();
    const auto& contents = m_list->getContents();
    // Moving the content up by the row's y puts that row at the top: a row at y 120 gives -120.
    // The last two rows of three or more align the content's bottom with the view instead (of 5
    // rows, indexes 3 and 4), and one or two rows stay at 0.
    double target = -cell->y();
    if (n >= 3 && n - i <= 2) target = kViewHeight - contents->height();
    if (n <= 2) target = 0;
    component::K3ListBox* list = m_list.get();
    contents->moveto(static_cast<int>(contents->x()), static_cast<int>(target), 250,
                     rt::fn(list, [list](rt::Value) { list->setRefreshTime(static_cast<uint32_t>(rt::getTimer())); }));
}

void questpanel::playFinishMv(int kind) {
    if (taskCell* cell = cellOf(kind)) cell->playFinishMv();
}

void questpanel::cleanTaskpanelLst() {
    // The frame is a child of a row, so it has to leave before the rows are cleared or it would go
    // with them. The entries in taskShowLst stay, and showTaskLst can rebuild the rows from them.
    if (selectMcpanel) selectMcpanel->removeFromParent(false);
    if (m_list) m_list->Clear(true);
}

void questpanel::onentframe() {
    if (selectMcpanel) {
        const double a = selectMcpanel->alpha();
        // True while the frame fades out. At 0.03 a frame, going from 1 to 0 takes 34 steps, and
        // then one frame only turns the direction.
        if (indesvalue) {
            if (a > 0)
                selectMcpanel->setAlpha(a - kBlinkStep);
            else
                indesvalue = false;
        } else {
            if (a < 1)
                selectMcpanel->setAlpha(a + kBlinkStep);
            else
                indesvalue = true;
        }
    }
    if (!huan_taskfinishiArrow || !huan_taskfinishiArrow->visible()) return;
    // Once swinging, moveframe runs between -1 and 25, which is 26 steps or 6.5 pixels each way.
    // Both ends turn by the same count, so the arrow does not drift sideways.
    if (addtype) {
        huan_taskfinishiArrow->setX(huan_taskfinishiArrow->x() + kArrowStep);
        if (++moveframe > kArrowFrames) addtype = false;
    } else {
        huan_taskfinishiArrow->setX(huan_taskfinishiArrow->x() - kArrowStep);
        if (--moveframe < 0) addtype = true;
    }
    taskCell* cell = huan_taskArrowLocal ? huan_taskArrowLocal() : nullptr;
    // A row returned to the pool has no parent, so the arrow keeps its height.
    if (!cell || !cell->parent() || !huan_taskfinishiArrow->parent()) return;
    // The row and the arrow have different parents, so their heights are compared in global
    // coordinates: a row at 300 and an arrow at 280 move the arrow down by 20. Its x is left to
    // the swing.
    const Point rowAt = cell->parent()->localToGlobal(Point(cell->x(), cell->y()));
    const Point arrowAt = huan_taskfinishiArrow->parent()->localToGlobal(Point(huan_taskfinishiArrow->x(), huan_taskfinishiArrow->y()));
    huan_taskfinishiArrow->setY(huan_taskfinishiArrow->y() + (rowAt.y - arrowAt.y));
}

void questpanel::ontouchStartLocal(rt::Event& event) {
    const auto* te = dynamic_cast<const starling::events::TouchEvent*>(&event);
    const auto touch = te ? te->getTouch(this) : nullptr;
    // Only the start of a touch is kept; clickdistribut measures the finger's way from it.
    if (touch && touch->phase() == starling::events::TouchPhase::BEGAN) m_startMovePoint = Point(touch->globalX(), touch->globalY());
}

void questpanel::clickdistribut(const std::shared_ptr<taskVO>& vo, int y) {
    if (!vo) return;
    // A y of -999 skips the scroll test, and so does a start point whose y is 0. Otherwise a touch
    // that ends more than kTouchSlop above or below its start is ignored; exactly kTouchSlop still
    // counts as a tap.
    if (y != -999 && m_startMovePoint.y != 0) {
        if (y > m_startMovePoint.y + kTouchSlop || y < m_startMovePoint.y - kTouchSlop) return;  // a scroll
    }
    if (const auto screen = hud()) screen->lastClickQuest = vo;
    setSelect(vo->_type);
    // ontouchtiggerLV runs only when rowAction reports that it did not handle the kind. The
    // clicked entry and the frame are already set by then.
    if (!rowAction(vo->_type, vo)) ontouchtiggerLV(vo);
}

void questpanel::dispose() {
    // Taken off first, so that no frame runs on a tracker being torn down; it has to name the same
    // object and method as the constructor did.
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &questpanel::onentframe));
    // Pooled cells have no parent, so disposing the tracker's children would not reach them.
    for (const auto& cell : taskCellPool) cell->dispose();
    taskCellPool.clear();
    if (m_cQuestHash) m_cQuestHash->clear();
    huan_taskArrowLocal = nullptr;
    K3Panel::dispose();
}

}  // namespace questMsg
