/*
 * Walks the player through the guide steps of the current quest, whose table rows wait in
 * cur_Guild with the current step at the front. A quest change or an opening window attaches that
 * step: its row is resolved to a component, which gets a trigger listener. While isGuiding is set,
 * a timer tick draws the step as an arrow, a forced step with a stage mask, or the flying picture
 * of a new function. The completing press removes the front row and attaches the next one.
 * lastrender remembers the last drawing so that an unchanged step is not drawn again, and it has
 * to be cleared whenever the arrow goes.
 */
#include "ui/guide/guildManager.h"

#include "Game.h"
#include "component/K3Dialog.h"
#include "component/K3Label.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/TimerEvent.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/guide/guildPluge.h"
#include "ui/guide/guideCavens.h"
#include "component/K3Button.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "Kelb_Main.h"
#include <algorithm>
#include <initializer_list>

namespace ui {

using component::K3Component;
using component::K3Dialog;

namespace {

// Holds the one engine. The restart handler at the end reads it directly, because going through
// Instance() would create an engine just to drop it.
std::shared_ptr<guildManager>& slot() {
    static std::shared_ptr<guildManager> s;
    return s;
}

// The target as long as it can be used: a component that someone still holds but that is already
// disposed counts as gone, just like an expired one.
template <class T>
std::shared_ptr<T> live(const std::weak_ptr<T>& w) {
    auto p = w.lock();
    return p && !p->isDisposed() ? p : nullptr;
}

std::shared_ptr<K3Dialog> windowOf(const std::string& name) {
    return component::K3UIManager::creategetmeDialog(name);
}

}  // namespace

// The closed arrow is discarded, so the next drawing must not count as unchanged: a following step
// whose row reads the same (the close buttons of two windows, say) is drawn with a new arrow.
void guildManager::closeArrow() {
    if (auto arrow = guildPluge::self()) arrow->Close();
    lastrender.reset();
}

namespace {

// The scene's guide layer exists once the scene has started.
void cleanLayer() {
    if (auto g = Game::getme(); g && g->GuideLayer) g->cleanGuildLayer();
}

questMsg::questpanel* tracker() {
    const auto screen = control::instance();
    return screen ? screen->m_cQuestPanel.get() : nullptr;
}

bool autoQuest() {
    const auto& mp = Game::mainPlayer();
    return mp && mp->m_boAutoQuest;
}

// Splits a compIndex at "#": "5#2#1" gives "5", "2" and "1". What the parts mean depends on the
// step's compType.
std::vector<std::string> parts(const std::string& index) { return rt::split(index, "#"); }

int intOfText(const std::string& s) { return rt::parseIntLenient(s); }

// Where a sheet step's arrow points at an item at (x, y), w × h, by the step's direction: the
// right edge is the item's height from its left (as the table's steps expect).
starling::geom::Point sheetPoint(const std::string& d, double x, double y, double w, double h) {
    // For an item at (10, 20), 100 × 40, top gives (60, 20), bottom (60, 60), left (10, 40) and
    // right (50, 40). A direction that is none of the four gives (0, 0).
    if (d == guildPluge::DEGREE_TOP) return {x + w * 0.5, y};
    if (d == guildPluge::DEGREE_BOTTOM) return {x + w * 0.5, y + h};
    if (d == guildPluge::DEGREE_LEFT) return {x, y + h * 0.5};
    if (d == guildPluge::DEGREE_RIGHT) return {x + h, y + h * 0.5};
    return {0, 0};
}

// The player's auto-play stopped completely: quest, road and attack.
void stopAllAuto() {
    // Used by the drawings that darken the stage. The attack goes through its setter, while
    // stopautotask, which runs for plain steps too, leaves the attack alone.
    const auto& mp = Game::mainPlayer();
    if (!mp) return;
    mp->m_boAutoQuest = false;
    mp->m_boAutoRoad = false;
    mp->set_m_boAutoAttack(false);
}

}  // namespace

// ---- the instance ----

const std::shared_ptr<guildManager>& guildManager::Instance() {
    if (!slot()) {
        // The slot is filled before init() runs, so a call to Instance() from within init() would
        // find this engine instead of starting a second one.
        slot() = std::make_shared<guildManager>();
        slot()->init();
    }
    return slot();
}

// Null while no engine exists. Callers that merely want to tidy up use this, so that they do not
// create one.
std::shared_ptr<guildManager> guildManager::self() { return slot(); }

void guildManager::init() {
    Cur_GuideDialog.clear();
    hsfinishid.clear();
    if (const auto rows = mydb_gamecfg::mydb_guildconfig_get()) guilddata = *rows;
    // A repeat count of 0 lets the timer run until it is stopped. It ticks even when there is
    // nothing to guide; onTimer then does nothing.
    _timer = std::make_shared<rt::Timer>(16, 0);
    _timer->addEventListener(rt::TimerEvent::TIMER, rt::fn(this, &guildManager::onTimer));
    _timer->start();
}

// Reads a column as an integer whatever type the table stored: a number or boolean is converted,
// text is parsed, and a missing row or empty column gives 0. A missing "daley" or "isforce"
// therefore means no delay and not forced.
int guildManager::intOf(const Row& row, std::string_view col) {
    if (!row) return 0;
    const rt::Value v = row->get(col);
    if (v.isNullish()) return 0;
    if (v.isNumeric() || v.isBoolean()) return v.toInt();
    return intOfText(v.toString());
}

// A null column becomes an empty string, so a missing compType matches no branch in dialogAddGuild
// rather than being compared as some text for null.
std::string guildManager::textOf(const Row& row, std::string_view col) {
    if (!row) return "";
    const rt::Value v = row->get(col);
    return v.isNullish() ? "" : v.toString();
}

// Points into cur_Guild, so the pointer is dead once the front row is erased or the list is
// replaced. Ask again after any call that may complete or drop a step.
const guildManager::Row* guildManager::current() const {
    return cur_Guild && !cur_Guild->empty() ? &cur_Guild->front() : nullptr;
}

std::shared_ptr<K3Component> guildManager::liveComp() const { return live(comp); }
std::shared_ptr<K3Dialog> guildManager::liveDialog() const { return live(cur_dailog); }

void guildManager::attachCurrent() {
    if (const Row* row = current()) dialogAddGuild(windowOf(textOf(*row, "dialog")));
}

// ---- the tick ----

void guildManager::onTimer(rt::Event&) {
    // With isGuiding off, the delay, the automatic click and the drawing all stand still.
    // Attaching a step turns them on again.
    if (isGuiding) updata();
}

void guildManager::updata() {
    const auto screen = control::instance();
    // The countdown moves only while AutoTask_guider is on, since the test stops before the
    // decrement otherwise. From 1000 it fires on the 1001st such tick, about 16 seconds at 16 ms.
    if (screen && screen->AutoTask_guider && --cd < 0) {
        cd = 1000;
        const auto target = liveComp();
        // A component is clicked on the player's behalf. A step bound to a whole window has
        // nothing particular to click, so the guide is given up instead, as it is when the target
        // is gone.
        if (target && !std::dynamic_pointer_cast<K3Dialog>(target)) target->callclick(true);
        else closeForceGuide();
    }
    // Set while an alert step waits for its confirmation. It holds back the delay and the drawing,
    // but not the automatic click above.
    if (noneedUpdata) return;
    const int d = guildDaley;
    guildDaley = d - 1;
    // With a delay of 3 the first two ticks return, and the third attaches the step again and
    // draws it. The second attaching looks the component up anew, in case the window rebuilt its
    // controls during the delay. At 0 or below the step is drawn on each tick without attaching.
    if (d == 1) attachCurrent();
    else if (d >= 2) return;
    if (current()) {
        renderdiplay();
    } else {
        isGuiding = false;
    }
}

// ---- quest changes and windows ----

void guildManager::setCurTask(int questId) {
    ++count;
    if (questId == _curid) return;
    _curid = questId;
    // What the last quest's step drew goes with it: a mask left over the stage would take the
    // taps meant for the new quest's step.
    dropStep();
    // The first call for a role only notes the quest id. If the calls bring 5, 5 and 7, the first
    // is recorded, the second is ignored as unchanged, and the third builds a step list.
    if (count == 1) return;
    // The main screen (and with it the engine) may be built before the game tables have come;
    // an engine that found no table then reads it at the first quest that could use it.
    if (guilddata.empty())
        if (const auto rows = mydb_gamecfg::mydb_guildconfig_get()) guilddata = *rows;
    cur_Guild.emplace();
    cur_guildTotalNames.clear();
    const rt::Value quest(questId);
    for (const auto& row : guilddata) {
        // Picks the quest's rows with guideType 1, in table order, which is the order the steps
        // are played in. The loose comparison lets a taskid match the number whichever type the
        // table stored it as.
        if (!row || !looseEquals(row->get("taskid"), quest) || intOf(row, "guideType") != 1) continue;
        cur_Guild->push_back(row);
        // The windows of the whole quest are remembered, not just the current step's, because
        // closeunusefulUI spares them and rows are erased from cur_Guild as steps complete.
        cur_guildTotalNames.push_back(textOf(row, "dialog"));
    }
    if (cur_Guild->empty()) return;
    hsfinishid = std::to_string(questId) + "_finish";
    guildDaley = intOf(cur_Guild->front(), "daley");
    attachCurrent();
}

void guildManager::openDialog(const std::string& name) {
    const Row* row = current();
    // Only the window of the current step matters. An opening that belongs to a later step is
    // ignored here; that step is attached when its turn comes.
    if (!row || textOf(*row, "dialog") != name) return;
    guildDaley = intOf(*row, "daley");
    dialogAddGuild(windowOf(name));
}

void guildManager::closeDialog(const std::string& name) {
    if (!cur_Guild) return;
    const auto window = liveDialog();
    // Closing the window a step is attached to gives up the rest of the quest's steps, not just
    // this one.
    if (window && name == window->DialogName()) closeForceGuide();
}

// ---- attaching a step ----

void guildManager::dialogAddGuild(const std::shared_ptr<K3Dialog>& window) {
    const Row* cur = current();
    if (!window || window->isDisposed() || window->isclosing || !cur) return;
    // The row is copied because cur points into cur_Guild, and a call below may change that list:
    // doMust erases the very element.
    const Row row = *cur;
    cur_dailog = window;
    // The drawing code picks its branch by these three flags, so they are cleared before the new
    // step sets its own. A flag left from the previous step would draw this one the wrong way.
    ispoint = istouchsheet = isOpenFun = false;
    openfun_step = 0;
    const auto arrow = guildPluge::Instance();
    // The arrow is shared by the steps, and a touch-sheet step makes it untouchable, so each
    // attaching starts from touchable.
    arrow->setTouchable(true);

    const std::string rawType = textOf(row, "compType");
    const std::string type = rt::toLowerCase(rawType);
    const std::string index = textOf(row, "compIndex");
    const auto screen = control::instance();
    if (type == "button") {
        if (index == "close") {
            window->CloseBtntoTop();
            comp = window->getCloseBtn();
        } else {
            comp = window->getButton(intOfText(index));
        }
    } else if (type == "mainicon") {
        comp = screen ? std::shared_ptr<K3Component>(screen->getIcon(intOfText(index))) : nullptr;
    } else if (type == "panel") {
        comp = window->getPanel(intOfText(index));
    } else if (type == "label") {
        comp = window->getLabel(intOfText(index));
    } else if (type == "tabbutton") {
        comp = window->getTabButton(intOfText(index));
    } else if (type == "touchsheet") {
        tmp_touch.reset();
        const auto p = parts(index);
        // "5#2" means child 2 of sheet 5's contents, and "5#2#1" means child 1 inside that child.
        // Other counts of parts look up no item.
        if (p.size() >= 2) {
            const auto sheet = window->getTouchSheet(intOfText(p[0]));
            if (!sheet) return;
            tmp_touch = sheet;
            const auto& contents = sheet->getContents();
            istouchsheet = true;
            // An index below 0 leaves the target as it is, like one at or past the count.
            auto childAt = [](const starling::display::DisplayObjectContainer& c, int i) {
                return i >= 0 && i < c.numChildren() ? c.getChildAt(i) : nullptr;
            };
            const int item = intOfText(p[1]);
            if (contents && p.size() == 2) {
                if (const auto child = childAt(*contents, item)) comp = std::dynamic_pointer_cast<K3Component>(child);
            } else if (contents && p.size() == 3) {
                const auto rowOf = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(childAt(*contents, item));
                if (rowOf) {
                    if (const auto child = childAt(*rowOf, intOfText(p[2])))
                        comp = std::dynamic_pointer_cast<K3Component>(child);
                }
            }
        }
        // An untouchable arrow lets the press fall through to the item it covers, which is what
        // has to report the trigger.
        arrow->setTouchable(false);
    } else if (type == "point") {
        ispoint = true;
        const auto p = parts(index);
        auto part = [&p](size_t i) { return i < p.size() ? intOfText(p[i]) : 0; };
        // "100#50" points at (100, 50) and keeps the rectangle (-1, -1, 0, 0).
        // "100#50#80#40#60#30" adds a rectangle at (80, 40), 60 × 30, which a forced step uses as
        // the hole in the mask. Missing parts read as 0.
        po = starling::geom::Point(part(0), part(1));
        rect = starling::geom::Rectangle(-1, -1, 0, 0);
        if (p.size() == 6) rect = starling::geom::Rectangle(part(2), part(3), part(4), part(5));
        // With the window itself as the target, ontouchguild2 skips its test of which component
        // was pressed, and the automatic countdown closes the guide instead of clicking.
        comp = window;
    } else if (type == "mustdo") {
        // The action attaches the following step itself: nothing of this one is left to bind.
        doMust(index);
        return;
    } else if (type == "showalert") {
        using starling::utils::BdfManager;
        alertdialogmanager::setAlertDialog(nullptr, textOf(row, "text"), BdfManager::globalText("system", 8),
                                           rt::fn(this, &guildManager::onAlertConfirm), "", {}, 0, 3,
                                           BdfManager::globalText("system", 151), true);
        // Drawing pauses until onAlertConfirm clears this again; the alert itself is the step's
        // display.
        noneedUpdata = true;
    } else if (type == "openfun_1") {
        isOpenFun = true;
        const auto p = parts(index);
        // The first number names the button or icon being introduced, the second the one its
        // picture flies to. "isicon" decides whether both are looked up on the main screen or in
        // the window.
        const int first = intOfText(p[0]);
        const int second = p.size() > 1 ? intOfText(p[1]) : 0;
        std::shared_ptr<K3Component> landing;
        if (intOf(row, "isicon") != 0) {
            comp = screen ? std::shared_ptr<K3Component>(screen->getIcon(first)) : nullptr;
            landing = screen ? screen->getIcon(second) : nullptr;
        } else {
            comp = window->getButton(first);
            landing = window->getButton(second);
        }
        if (!landing || !landing->parent()) return;
        // The flight takes place on the guide layer, so the landing's position, which is relative
        // to its parent, is converted to stage coordinates now.
        openfun_moveData = landing->parent()->localToGlobal(starling::geom::Point(landing->x(), landing->y()));
        // Ticks the display stands before the flight starts, just under 4 seconds at 16 ms.
        autojjfly_wait = 240;
    }

    if (const auto target = liveComp()) {
        target->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildManager::onCompTriggered));
        Cur_GuideDialog = window->DialogName();
        isGuiding = true;
        // Takes back the automatic click for the new step; its countdown does not move until the
        // flag is set again.
        if (screen) screen->AutoTask_guider = false;
        return;
    }
    // Reached when no live component was found. The row stays at the front, so the next opening of
    // its window tries again.
    rt::trace("引导配置出错！未能在【" + window->DialogName() + "】上找到id是【" + index + "的" + rawType + "组件!");
}

// ---- completion ----

void guildManager::onCompTriggered(rt::Event& e) { ontouchguild2(&e); }

void guildManager::ontouchguild2(rt::Event* event) {
    if (isforcemvING) return;
    // The identity test takes the target even when its window closed under the press (the close
    // button of the step's window): the press still completes the step.
    const auto target = comp.lock();
    // A press counts anywhere in the window for a point step. For the others the listener's own
    // component must be the target, since a press can arrive from elsewhere. A null event, sent
    // when a flight has landed, passes both tests.
    const bool onWindow = std::dynamic_pointer_cast<K3Dialog>(target) != nullptr;
    if (!onWindow && event && event->currentTargetPtr() != target.get()) return;
    // One press completes one step: the press that completed a step inside the next step's
    // window reaches that window too as it bubbles on.
    const auto pressed = event ? event->data.instanceAs<starling::events::Touch>() : nullptr;
    if (pressed && pressed == lastPress_.lock()) return;
    const auto arrow = guildPluge::self();
    if (arrow && arrow->visibleRect && event) {
        const auto touch = event->data.instanceAs<starling::events::Touch>();
        const auto on = event->currentTargetAs<starling::display::DisplayObject>();
        // The press is converted to the coordinates of the object that reports it and must lie in
        // the arrow's rectangle, edges included. For a rectangle at (10, 20), 50 × 30, a press at
        // (60, 50) counts and one at (61, 50) does not. A press with a zero stage coordinate is
        // not tested.
        if (touch && on && touch->globalX() != 0 && touch->globalY() != 0) {
            const auto p = on->globalToLocal(starling::geom::Point(touch->globalX(), touch->globalY()));
            const auto& r = *arrow->visibleRect;
            if (p.x < r.x || p.y < r.y || p.x > r.x + r.width || p.y > r.y + r.height) return;
        }
    }
    lastPress_ = pressed;
    // The finished row has to go before attachCurrent below, which always takes the front row.
    if (cur_Guild && !cur_Guild->empty()) cur_Guild->erase(cur_Guild->begin());
    closeArrow();
    if (target) target->removeEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildManager::onCompTriggered));
    Cur_GuideDialog.clear();
    cleanLayer();
    // Cleared before the next step is attached, which sets it again on success. If that step's
    // window or component is not there, the tick rests until the window opens.
    isGuiding = false;
    if (current()) {
        cd = 1000;
        attachCurrent();
    } else {
        cur_dailog.reset();
        // The quest tracker's hint is started after the last step, unless that step was marked
        // "complete" or the player is already questing automatically.
        if (isfinishQuest == 0 && !autoQuest())
            if (auto* t = tracker()) t->useRunticText();
    }
    isfinishQuest = 0;
}

void guildManager::doMust(const std::string& action) {
    if (const auto screen = control::instance()) {
        if (action == "showIcons" || action == "showEqpanel") screen->changebarpanel(true, true, false);
        if (action == "showEqpanel")
            if (const auto panel = screen->getPanel(186)) panel->setVisible(true);
        if (action == "topIcons") screen->MustShowtopicons();
    }
    // The step is removed before the next is attached. Otherwise attachCurrent would come back
    // here with the same row without end. Several "mustdo" rows in a row are worked off by this
    // recursion until a step of another type is attached or the list runs out.
    if (cur_Guild && !cur_Guild->empty()) cur_Guild->erase(cur_Guild->begin());
    Cur_GuideDialog.clear();
    isGuiding = false;
    if (current()) {
        cd = 1000;
        attachCurrent();
    } else if (!autoQuest()) {
        if (auto* t = tracker()) t->useRunticText();
    }
}

void guildManager::onAlertConfirm() {
    const Row* row = current();
    // An index of four or more parts, such as "1#2#3#4", completes the step and sets the quest
    // tracker going. With fewer, the row stays first, and the next opening of its window shows the
    // alert again.
    if (row && parts(textOf(*row, "compIndex")).size() >= 4) {
        if (auto* t = tracker()) {
            t->isCurTask = 0;
            t->useflyticText();
        }
        if (cur_Guild && !cur_Guild->empty()) cur_Guild->erase(cur_Guild->begin());
        closeArrow();
        Cur_GuideDialog.clear();
    }
    noneedUpdata = false;
    cleanLayer();
    isGuiding = false;
}

// Gives up the quest's guide altogether: the list is emptied, and since setCurTask ignores an
// unchanged id, the steps do not return until the quest changes. dropStep, in contrast, undoes
// only what the current step has drawn and bound.
void guildManager::closeForceGuide() {
    dropOpenFun();
    cleanLayer();
    if (const auto screen = control::instance()) screen->setBGpanelVisible(false, 1);
    isGuiding = false;
    isforcemvING = false;
    closeArrow();
    cur_Guild.emplace();
    cur_guildTotalNames.clear();
}

void guildManager::dropStep() {
    dropOpenFun();
    // Taken with lock() rather than liveComp(), so the listener also comes off a component that is
    // already disposed but still held.
    if (const auto target = comp.lock())
        target->removeEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildManager::onCompTriggered));
    closeArrow();
    cleanLayer();
    Cur_GuideDialog.clear();
    isGuiding = false;
}

// Lets a caller get rid of the stage mask. The result tells whether there was a visible guide
// layer to leave; without one, a guide with a plain arrow keeps running.
bool guildManager::leaveMask() {
    const auto game = Game::getme();
    if (!game || !game->GuideLayer || !game->GuideLayer->visible()) return false;
    closeForceGuide();
    return true;
}

void guildManager::stopautotask() {
    const auto& mp = Game::mainPlayer();
    if (!mp) return;
    if (mp->m_boAutoQuest) mp->m_boAutoQuest = false;
    if (mp->m_boAutoRoad) mp->m_boAutoRoad = false;
}

// ---- drawing ----

bool guildManager::checkrender(const Record& r) const {
    if (!lastrender || !lastrender->guide || !r.guide) return false;
    for (const char* col : {"arrow", "text", "isforce", "compType", "compIndex"})
        if (!looseEquals(lastrender->guide->get(col), r.guide->get(col))) return false;
    return lastrender->x == r.x && lastrender->y == r.y && lastrender->w == r.w && lastrender->h == r.h &&
           lastrender->mvFrame == r.mvFrame;
}

void guildManager::renderdiplay() {
    stopautotask();
    const Row* cur = current();
    const auto arrow = guildPluge::Instance();
    if (cur) {
        arrow->setDegree(textOf(*cur, "arrow"));
        arrow->setTxt(textOf(*cur, "text"));
        // Kept for ontouchguild2, which reads it after this row has already been erased.
        isfinishQuest = intOf(*cur, "complete");
    }
    const auto window = liveDialog();
    // A window that is not on the stage yet is waited for: nothing is recorded, so the next tick
    // tries again.
    if (!window || !window->parent() || !cur) return;
    if (intOf(*cur, "isforce") == 1) {
        drawForced();
        return;
    }
    if (isOpenFun) {
        drawOpenFun(*cur);
        return;
    }
    Record record;
    // The record holds no position because the arrow becomes a child of the window, the sheet's
    // contents or the target, and moves along with it.
    record.guide = *cur;
    if (checkrender(record)) return;
    if (ispoint) {
        arrow->setPoint(int(po.x), int(po.y), int(rect.x), int(rect.y), int(rect.width), int(rect.height));
        window->addChild(arrow);
    } else if (istouchsheet) {
        const auto target = liveComp();
        const auto sheet = live(tmp_touch);
        if (!target || !sheet || !sheet->getContents()) return;
        const auto p = sheetPoint(textOf(*cur, "arrow"), target->x(), target->y(), target->width(), target->height());
        arrow->setPoint(int(p.x), int(p.y), -1, -1, -1, -1);
        sheet->getContents()->addChild(arrow);
    } else {
        const auto target = liveComp();
        if (!target) return;
        arrow->setLocal(int(target->width()), int(target->height()), 0, 0);
        target->addChild(arrow);
    }
    arrow->show();
    lastrender = record;
}

void guildManager::drawForced() {
    // Runs on each tick, ahead of the unchanged test, so a window that opens during a forced step
    // is dealt with as well.
    closeunusefulUI();
    const Row* cur = current();
    const auto window = liveDialog();
    if (!cur || !window) return;
    Record record;
    record.guide = *cur;
    starling::geom::Rectangle hole;
    starling::geom::Point at;
    const auto target = liveComp();
    if (ispoint) {
        const auto corner = window->localToGlobal(starling::geom::Point(rect.x, rect.y));
        hole = starling::geom::Rectangle(corner.x, corner.y, rect.width, rect.height);
        at = window->localToGlobal(po);
        record.x = rect.x, record.y = rect.y, record.w = rect.width, record.h = rect.height;
    } else {
        if (!target || !target->parent()) return;
        const auto corner = target->parent()->localToGlobal(starling::geom::Point(target->x(), target->y()));
        hole = starling::geom::Rectangle(corner.x, corner.y, target->width(), target->height());
        // The hole is recorded in stage coordinates, so a target that moves or changes size makes
        // the record differ and the mask is drawn again around it.
        record.x = hole.x, record.y = hole.y, record.w = hole.width, record.h = hole.height;
    }
    if (checkrender(record)) return;
    const auto game = Game::getme();
    if (!game || !game->GuideLayer) return;
    game->cleanGuildLayer();
    game->showGuildLayer();
    // The mask goes on before the arrow, which therefore lies above it.
    game->GuildLayerAddChild(guideCavens::getCavens(int(hole.x), int(hole.y), int(hole.width), int(hole.height)));
    // Clearing the layer closed the arrow: a new one takes the step's direction and text.
    const auto arrow = guildPluge::Instance();
    arrow->setDegree(textOf(*cur, "arrow"));
    arrow->setTxt(textOf(*cur, "text"));
    arrow->setTouchable(!istouchsheet);
    if (ispoint) {
        arrow->setPoint(int(at.x), int(at.y), int(rect.x), int(rect.y), int(rect.width), int(rect.height));
    } else if (istouchsheet) {
        const auto p = sheetPoint(textOf(*cur, "arrow"), hole.x, hole.y, hole.width, hole.height);
        arrow->setPoint(int(p.x), int(p.y), -1, -1, -1, -1);
    } else {
        arrow->setLocal(int(hole.width), int(hole.height), int(hole.x), int(hole.y));
    }
    game->GuildLayerAddChild(arrow);
    arrow->show();
    stopAllAuto();
    // Recorded last, so the early returns above leave the step to be tried on the next tick.
    lastrender = record;
}

void guildManager::closeunusefulUI() {
    const auto root = component::K3UIManager::UIRoot();
    if (!root) return;
    // A snapshot: a close may take other windows with it, which are then skipped.
    std::vector<std::shared_ptr<starling::display::DisplayObject>> windows;
    for (int i = 0; i < root->numChildren(); ++i) windows.push_back(root->getChildAt(i));
    // Goes from the topmost window down and stops before index 0, which is left alone: with four
    // children it visits 3, 2 and 1.
    for (size_t i = windows.size(); i-- > 1;) {
        const auto window = std::dynamic_pointer_cast<K3Dialog>(windows[i]);
        if (!window || window->isDisposed() || window->isclosing || window->parent() != root.get()) continue;
        const std::string name = window->DialogName();
        if (name == "control" ||
            std::find(cur_guildTotalNames.begin(), cur_guildTotalNames.end(), name) != cur_guildTotalNames.end())
            continue;
        // The chat window is hidden rather than closed, so it stays in place while the forced step
        // has the stage.
        if (name == "chatDialog") {
            window->setVisible(false);
            continue;
        }
        window->Close();
        if (const auto screen = control::instance()) screen->setBGpanelVisible(false, 1);
    }
}

// ---- the new-function display ----

int guildManager::frameA(int step) { return std::clamp(step / 12, 1, 7); }

// The background loops over frames 1 to 6: step 72 gives 6, and 84 starts again at 1. The quotient
// that would give 0 is raised to 1, so frame 1 lasts 24 ticks and the others 12.
int guildManager::frameB(int step) { return std::max(1, (step / 12) % 7); }

// In drawing order, back to front: the flying picture icon_p comes last and so lies on top.
std::vector<std::shared_ptr<starling::display::DisplayObject>> guildManager::displayObjects() const {
    return {icon_di_pic, icon_di, icon_pic, icon_name_di, icon_mv, icon_text_di, icon_des, icon_click, icon_p};
}

bool guildManager::displayBuilt() const { return icon_click && icon_des && icon_mv && icon_p && icon_di; }

void guildManager::drawOpenFun(const Row& step) {
    if (--autojjfly_wait < 0) {
        // The flight's time came before the display's pictures: the display ends as a landing
        // would, so a package that never arrives does not keep the stage dark and the player out.
        if (!displayBuilt()) {
            funLoading_ = false;  // a later step asks for the package again
            jjflycomplete();
            return;
        }
        jjflyGuildnext();
        return;
    }
    Record record;
    record.guide = step;
    // The frame number differs from the last record as the step counts on, so the animation is not
    // taken for an unchanged drawing.
    record.mvFrame = openfun_step + 1;
    if (checkrender(record)) return;
    if (openfun_step < 404) ++openfun_step;
    const auto game = Game::getme();
    const auto assets = starling::utils::AssetManager::getme();
    const auto atlas = assets->getTextureAtlas(kFunTexture);
    if (!displayBuilt()) {
        if (!game || !game->GuideLayer) return;
        game->cleanGuildLayer();
        game->showGuildLayer();
        // A hole of one unit near the corner makes the mask cover practically the whole stage.
        game->GuildLayerAddChild(guideCavens::getCavens(1, 1, 1, 1));
        const auto fun = std::dynamic_pointer_cast<component::K3Button>(liveComp());
        if (fun) {
            fun->setVisible(false);
            hiddenFun_ = fun;
            // The flying picture copies the button's up state while the button itself is hidden.
            // If the target is no K3Button there is no picture, and the display ends when its wait
            // runs out.
            icon_p = std::make_shared<starling::display::Image>(fun->upState());
        }
        if (atlas) {
            setviews();
        } else if (!funLoading_) {
            // One load at a time; its end builds the display only for the same step, still current
            // and not yet built.
            funLoading_ = true;
            assets->enqueue(std::string("assets/") + starling::utils::SystemUtil::platDir() + "/textures/" + kFunTexture + ".vmpk");
            // The row is copied since step refers into cur_Guild, which may have changed by the
            // time the load ends.
            const Row row = step;
            assets->loadQueue(rt::fn(this, [this, row](double progress) {
                if (progress < 1) return;
                funLoading_ = false;
                const Row* cur = current();
                if (isOpenFun && cur && *cur == row && !displayBuilt() && icon_p &&
                    starling::utils::AssetManager::getme()->getTextureAtlas(kFunTexture))
                    setviews();
            }));
        }
    } else if (atlas) {
        icon_mv->setTexture(atlas->getTexture("guider_main_addnewFunIcon_" + std::to_string(frameA(openfun_step))));
        icon_di->setTexture(atlas->getTexture("guider_main_icon_di_mc_" + std::to_string(frameB(openfun_step))));
        // If the layer was cleaned in the meantime, the finished pictures have lost their parent
        // and are put back.
        if (game && game->GuideLayer && !icon_p->parent() && !isflying)
            for (const auto& o : displayObjects()) game->GuildLayerAddChild(o);
    }
    // The guide button stays hidden while the display is up (showing the layer shows it).
    if (game && game->GuideBtn) game->GuideBtn->setVisible(false);
    stopAllAuto();
    lastrender = record;
}

void guildManager::setviews() {
    using starling::display::Image;
    const auto game = Game::getme();
    const Row* cur = current();
    if (!game || !game->GuideLayer || !cur || !icon_p) return;
    const auto assets = starling::utils::AssetManager::getme();
    const auto image = [&](const std::string& name) { return std::make_shared<Image>(assets->getTexture(name)); };
    const auto field = [](double w, double h) {
        auto f = std::make_shared<starling::text::TextField>(w, h, "", starling::text::TextFormat("msyh", 20, 0xCCCCCC));
        f->setAutoSize("horizontal");
        f->setIsHtmlText(true);
        f->setVAlign("center");
        return f;
    };
    icon_pic = image("guider_main_" + textOf(*cur, "param1") + "_1");
    icon_name_di = image("guider_main_" + textOf(*cur, "param2") + "_1");
    icon_mv = image("guider_main_addnewFunIcon_" + std::to_string(frameA(openfun_step)));
    icon_di = image("guider_main_icon_di_mc_" + std::to_string(frameB(openfun_step)));
    icon_text_di = image("guider_main_des_di_1");
    icon_di_pic = image("guider_main_icon_di_1");
    // The text field takes its size from the backing picture, which therefore has to be made
    // first.
    icon_des = field(int(icon_text_di->width()), int(icon_text_di->height()));
    icon_des->setHtmlText(textOf(*cur, "text"));
    icon_click = field(1024, 30);
    icon_click->setHtmlText(starling::utils::BdfManager::globalText("clicknextstep", 0));

    const double W = Kelb_Main::StageWidth, H = Kelb_Main::StageHeight;
    const double px = (W - icon_p->width()) * 0.5, py = (H - icon_p->height()) * 0.5;
    icon_p->setPosition(px, py);
    // The button's copy stays hidden while icon_pic is shown; jjflyGuildnext swaps the two just
    // before the flight.
    icon_p->setVisible(false);
    icon_pic->setPosition((W - icon_pic->width()) * 0.5 + 16, (H - icon_pic->height()) * 0.5 - 50 + 16);
    icon_name_di->setPosition(icon_pic->x() + 150, icon_pic->y() + 30);
    icon_di->setPosition(px - 170, py - 200);
    icon_mv->setPosition((W - icon_mv->width()) * 0.5, (H - icon_mv->height()) * 0.5 - 200);
    // Centres an object on the button's picture. With a stage 1000 wide and a picture of 80, px is
    // 460; a field 300 wide then starts at 350 and is centred on 500.
    const auto centred = [&](starling::display::DisplayObject& o) { return px - (o.width() - icon_p->width()) * 0.5; };
    icon_des->setPosition(centred(*icon_des), py + icon_p->height() + 30);
    icon_text_di->setPosition(centred(*icon_text_di), py + icon_p->height() + 30);
    icon_di_pic->setPosition(centred(*icon_di_pic), py + icon_p->height() - icon_di_pic->height() + 60);
    icon_click->setPosition(centred(*icon_click), py + icon_p->height() + 110);
    for (const auto& o : displayObjects()) game->GuildLayerAddChild(o);
}

void guildManager::jjflyGuildnext() {
    // Called on each tick once the wait is over, so isflying keeps a flight under way from being
    // started again.
    if (!isOpenFun || isflying || !icon_p || !icon_pic || !icon_name_di) return;
    icon_p->setVisible(true);
    icon_pic->setVisible(false);
    icon_name_di->setVisible(false);
    jjfly();
}

void guildManager::jjfly() {
    if (!openfun_moveData || !icon_p) return;
    icon_p->moveto(int(openfun_moveData->x), int(openfun_moveData->y), 550, rt::fn(this, [this] { jjflycomplete(); }));
    isflying = true;
    if (icon_di) icon_di->removeFromParent();
}

void guildManager::jjflycomplete() {
    // The clean-up comes before the completion: isforcemvING must be off, or ontouchguild2 would
    // return at once, and the old display must be gone before the next step is attached.
    dropOpenFun();
    cleanLayer();
    isGuiding = false;
    isforcemvING = false;
    openfun_moveData.reset();
    openfun_step = 0;
    ontouchguild2(nullptr);
}

// Shows the hidden button again and disposes the pictures, which makes displayBuilt() false for
// the next display. funLoading_ is left alone, so a load still under way is not started twice.
void guildManager::dropOpenFun() {
    if (const auto fun = live(hiddenFun_)) fun->setVisible(true);
    hiddenFun_.reset();
    isflying = false;
    for (auto* o : {&icon_p, &icon_pic, &icon_name_di, &icon_mv, &icon_di, &icon_text_di, &icon_di_pic})
        if (*o) (*o)->removeFromParent(), (*o)->dispose(), o->reset();
    for (auto* f : {&icon_des, &icon_click})
        if (*f) (*f)->removeFromParent(), (*f)->dispose(), f->reset();
}

namespace {

// The guide's count of the role's frames starts again for the next role, and the role's arrow
// goes with the windows it pointed at: the next role's first step draws a new one.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::guildManager count and arrow", [] {
        if (const auto guide = guildManager::self()) {
            // Makes the next role's first setCurTask merely note its quest id again.
            guide->count = 0;
            guide->lastrender.reset();
        }
        guildPluge::discard();
    });

// The engine is the run's: its 16 ms timer counts on the run's clock, which a run that starts
// over begins from zero again, so a kept engine's timer would wait out the last run's time
// before its next tick, and every step would go undrawn until then. The run that starts over
// makes the engine anew on first use, with the tables it has then.
[[maybe_unused]] const bool kJoinedRun = component::SessionScope::join(
    component::Lifetime::Process, "ui::guildManager engine", [] {
        auto& engine = slot();
        if (!engine) return;
        if (engine->_timer) engine->_timer->stop();
        auto forget = [](std::vector<rt::Function>& list, const rt::Function& f) {
            list.erase(std::remove(list.begin(), list.end(), f), list.end());
        };
        // The handlers are found by equality with a function bound to the same engine and method,
        // so this must happen while engine is still set. Left in the lists, they would go on
        // passing window events to the dropped engine.
        forget(component::K3UIManager::handleLst(), rt::fn(engine, &guildManager::openDialog));
        forget(component::K3UIManager::closehandleLst(), rt::fn(engine, &guildManager::closeDialog));
        engine.reset();
        // The flag is static and outlives the engine, so it is cleared by hand; the new engine's
        // tick would otherwise start with the old run's state.
        guildManager::isGuiding = false;
    });

}  // namespace

}  // namespace ui
