/*
 * Leads the player through a quest's guide steps, pointing an arrow at one component after
 * another. setCurTask copies the quest's rows into cur_Guild, whose first row is the current step.
 * dialogAddGuild finds that step's component, stores it in comp and listens for its trigger; while
 * isGuiding is set, the timer's updata counts down the delay and draws the arrow through
 * renderdiplay. A press reaches ontouchguild2, which erases the first row and attaches the next
 * one. An empty cur_Guild means that there is nothing to guide.
 */
#include "ui/guildManager.h"

#include "Game.h"
#include "component/K3Dialog.h"
#include "component/K3Label.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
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
#include "ui/guildPluge.h"

namespace ui {

using component::K3Component;
using component::K3Dialog;

namespace {

// A local static, so it exists from the first call on. self() reads it without creating the
// engine; Instance() fills it.
std::shared_ptr<guildManager>& slot() {
    static std::shared_ptr<guildManager> s;
    return s;
}

template <class T>
std::shared_ptr<T> live(const std::weak_ptr<T>& w) {
    // A weak pointer can still lock a component that has been disposed but is held elsewhere;
    // callers get null in both cases.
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

std::vector<std::string> parts(const std::string& index) { return rt::split(index, "#"); }

int intOfText(const std::string& s) { return rt::parseIntLenient(s); }

}  // namespace

// ---- the instance ----

const std::shared_ptr<guildManager>& guildManager::Instance() {
    if (!slot()) {
        slot() = std::make_shared<guildManager>();
        slot()->init();
    }
    return slot();
}

std::shared_ptr<guildManager> guildManager::self() { return slot(); }

void guildManager::init() {
    Cur_GuideDialog.clear();
    hsfinishid.clear();
    if (const auto rows = mydb_gamecfg::mydb_guildconfig_get()) guilddata = *rows;
    _timer = std::make_shared<rt::Timer>(16, 0);
    _timer->addEventListener(rt::TimerEvent::TIMER, rt::fn(this, &guildManager::onTimer));
    _timer->start();
}

// A missing row or a null cell reads as 0, so a step without "daley" or "isforce" has no delay and
// is not forced.
int guildManager::intOf(const Row& row, std::string_view col) {
    if (!row) return 0;
    const rt::Value v = row->get(col);
    if (v.isNullish()) return 0;
    if (v.isNumeric() || v.isBoolean()) return v.toInt();
    return intOfText(v.toString());
}

std::string guildManager::textOf(const Row& row, std::string_view col) {
    if (!row) return "";
    const rt::Value v = row->get(col);
    return v.isNullish() ? "" : v.toString();
}

// Points into cur_Guild: erasing the first row or replacing the list makes the pointer invalid, so
// call again after either.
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
    if (isGuiding) updata();
}

void guildManager::updata() {
    const auto screen = control::instance();
    // cd goes down only while AutoTask_guider is set. From 1000, the 1001st such tick gets below
    // 0: the target then gets callclick, or, if it is a whole window or gone, the guide ends.
    if (screen && screen->AutoTask_guider && --cd < 0) {
        cd = 1000;
        const auto target = liveComp();
        if (target && !std::dynamic_pointer_cast<K3Dialog>(target)) target->callclick(true);
        else closeForceGuide();
    }
    if (noneedUpdata) return;
    // A delay of 3 skips two ticks; on the third d is 1, so the step is attached afresh, its
    // component looked up again, and drawn. From then on d is 0 or less and each tick goes
    // straight to the drawing.
    const int d = guildDaley;
    guildDaley = d - 1;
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
    // The first call never builds steps, it only records the quest. With calls 5, 5, 7 the second
    // returns as unchanged and the third builds the steps of 7.
    ++count;
    if (questId == _curid) return;
    _curid = questId;
    if (count == 1) return;
    // The main screen (and with it the engine) may be built before the game tables have come;
    // an engine that found no table then reads it at the first quest that could use it.
    if (guilddata.empty())
        if (const auto rows = mydb_gamecfg::mydb_guildconfig_get()) guilddata = *rows;
    cur_Guild.emplace();
    cur_guildTotalNames.clear();
    const rt::Value quest(questId);
    for (const auto& row : guilddata) {
        if (!row || !looseEquals(row->get("taskid"), quest) || intOf(row, "guideType") != 1) continue;
        cur_Guild->push_back(row);
        cur_guildTotalNames.push_back(textOf(row, "dialog"));
    }
    if (cur_Guild->empty()) return;
    hsfinishid = std::to_string(questId) + "_finish";
    // The ticks that count this down need isGuiding, which the attach below sets when it finds the
    // component.
    guildDaley = intOf(cur_Guild->front(), "daley");
    attachCurrent();
}

void guildManager::openDialog(const std::string& name) {
    const Row* row = current();
    if (!row || textOf(*row, "dialog") != name) return;
    guildDaley = intOf(*row, "daley");
    dialogAddGuild(windowOf(name));
}

void guildManager::closeDialog(const std::string& name) {
    if (!cur_Guild) return;
    const auto window = liveDialog();
    // Closing the step's window gives up all the remaining steps, not just this one.
    if (window && name == window->DialogName()) closeForceGuide();
}

// ---- attaching a step ----

void guildManager::dialogAddGuild(const std::shared_ptr<K3Dialog>& window) {
    const Row* cur = current();
    if (!window || window->isDisposed() || window->isclosing || !cur) return;
    // A copy of the row, because doMust erases the first element and cur would then point at
    // another row or past the end.
    const Row row = *cur;
    cur_dailog = window;
    ispoint = istouchsheet = isOpenFun = false;
    openfun_step = 0;
    const auto arrow = guildPluge::Instance();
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
        // An index "12#3" means child 3 of the contents of sheet 12; "12#3#5" means child 5 of
        // that child.
        const auto p = parts(index);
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
        arrow->setTouchable(false);
    } else if (type == "point") {
        // An index "10#20" gives the point alone and leaves rect at -1, -1, 0, 0;
        // "10#20#5#5#50#40" also gives a rectangle at 5, 5 of 50 by 40. The target is the window
        // itself, so ontouchguild2 skips its identity test.
        ispoint = true;
        const auto p = parts(index);
        auto part = [&p](size_t i) { return i < p.size() ? intOfText(p[i]) : 0; };
        po = starling::geom::Point(part(0), part(1));
        rect = starling::geom::Rectangle(-1, -1, 0, 0);
        if (p.size() == 6) rect = starling::geom::Rectangle(part(2), part(3), part(4), part(5));
        comp = window;
    } else if (type == "mustdo") {
        // The action attaches the following step itself: nothing of this one is left to bind.
        doMust(index);
        // doMust calls attachCurrent and so can come back into this method; each round erases a
        // row, so a run of "mustdo" steps ends.
        return;
    } else if (type == "showalert") {
        using starling::utils::BdfManager;
        alertdialogmanager::setAlertDialog(nullptr, textOf(row, "text"), BdfManager::globalText("system", 8),
                                           rt::fn(this, &guildManager::onAlertConfirm), "", {}, 0, 3,
                                           BdfManager::globalText("system", 151), true);
        noneedUpdata = true;
    } else if (type == "openfun_1") {
        // An index "3#5" names the component to press and the one to land on, as icons of the main
        // screen if "isicon" is not 0, else as buttons of this window.
        isOpenFun = true;
        const auto p = parts(index);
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
        // x() and y() are relative to the parent, so the parent does the conversion to global
        // coordinates.
        openfun_moveData = landing->parent()->localToGlobal(starling::geom::Point(landing->x(), landing->y()));
        autojjfly_wait = 240;
    }

    if (const auto target = liveComp()) {
        target->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildManager::onCompTriggered));
        Cur_GuideDialog = window->DialogName();
        // isGuiding lets the ticks work on this step. AutoTask_guider is cleared, so the automatic
        // click waits until it is set again.
        isGuiding = true;
        if (screen) screen->AutoTask_guider = false;
        return;
    }
    rt::trace("引导配置出错！未能在【" + window->DialogName() + "】上找到id是【" + index + "的" + rawType + "组件!");
}

// ---- completion ----

void guildManager::onCompTriggered(rt::Event& e) { ontouchguild2(&e); }

void guildManager::ontouchguild2(rt::Event* event) {
    if (isforcemvING) return;
    // The identity test takes the target even when its window closed under the press (the close
    // button of the step's window): the press still completes the step.
    const auto target = comp.lock();
    const bool onWindow = std::dynamic_pointer_cast<K3Dialog>(target) != nullptr;
    // An event delivered by a component other than the step's is refused; a null event or a window
    // target passes.
    if (!onWindow && event && event->currentTargetPtr() != target.get()) return;
    const auto arrow = guildPluge::self();
    if (arrow && arrow->visibleRect && event) {
        const auto touch = event->data.instanceAs<starling::events::Touch>();
        const auto on = event->currentTargetAs<starling::display::DisplayObject>();
        // The rectangle is in the component's own coordinates. With one at 10, 10 of 50 by 20,
        // presses from x 10 to 60 and y 10 to 30 count, edges included. A touch with a global x or
        // y of 0 is not tested.
        if (touch && on && touch->globalX() != 0 && touch->globalY() != 0) {
            const auto p = on->globalToLocal(starling::geom::Point(touch->globalX(), touch->globalY()));
            const auto& r = *arrow->visibleRect;
            if (p.x < r.x || p.y < r.y || p.x > r.x + r.width || p.y > r.y + r.height) return;
        }
    }
    if (cur_Guild && !cur_Guild->empty()) cur_Guild->erase(cur_Guild->begin());
    closeArrow();
    // Has to come before attachCurrent: the next step may use the same component, and a later
    // removal would take off its new listener.
    if (target) target->removeEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildManager::onCompTriggered));
    Cur_GuideDialog.clear();
    cleanLayer();
    isGuiding = false;
    if (current()) {
        cd = 1000;
        attachCurrent();
    } else {
        cur_dailog.reset();
        // isfinishQuest still holds "complete" of the step last drawn; only with 0 there and no
        // automatic questing is the tracker's useRunticText called.
        if (isfinishQuest == 0 && !autoQuest())
            if (auto* t = tracker()) t->useRunticText();
    }
    isfinishQuest = 0;
}

// Carries out a step that needs no press, then moves on much like ontouchguild2. An unknown action
// changes nothing on the screen but still uses up its row.
void guildManager::doMust(const std::string& action) {
    if (const auto screen = control::instance()) {
        if (action == "showIcons" || action == "showEqpanel") screen->changebarpanel(true, true, false);
        if (action == "showEqpanel")
            if (const auto panel = screen->getPanel(186)) panel->setVisible(true);
        if (action == "topIcons") screen->MustShowtopicons();
    }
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
    // Only a row whose index has four or more parts, like "1#2#3#4", is finished by the
    // confirmation; the row after it is not attached here but by openDialog.
    if (row && parts(textOf(*row, "compIndex")).size() >= 4) {
        if (auto* t = tracker()) {
            t->isCurTask = 0;
            t->useflyticText();
        }
        if (cur_Guild && !cur_Guild->empty()) cur_Guild->erase(cur_Guild->begin());
        closeArrow();
        Cur_GuideDialog.clear();
    }
    // Without this, updata would go on returning early and no later step would be drawn.
    noneedUpdata = false;
    cleanLayer();
    isGuiding = false;
}

void guildManager::closeForceGuide() {
    cleanLayer();
    if (const auto screen = control::instance()) screen->setBGpanelVisible(false, 1);
    isGuiding = false;
    isforcemvING = false;
    closeArrow();
    // Left empty but engaged, so updata, which may be the caller, finds no current step and draws
    // nothing more.
    cur_Guild.emplace();
    cur_guildTotalNames.clear();
}

void guildManager::stopautotask() {
    const auto& mp = Game::mainPlayer();
    if (!mp) return;
    if (mp->m_boAutoQuest) mp->m_boAutoQuest = false;
    if (mp->m_boAutoRoad) mp->m_boAutoRoad = false;
}

// ---- drawing ----

bool guildManager::checkrender(const Record& r) const {
    // True means that nothing changed and the drawing is skipped; without an earlier drawing the
    // answer is false.
    if (!lastrender || !lastrender->guide || !r.guide) return false;
    for (const char* col : {"arrow", "text", "isforce", "compType", "compIndex"})
        if (!looseEquals(lastrender->guide->get(col), r.guide->get(col))) return false;
    return lastrender->x == r.x && lastrender->y == r.y && lastrender->w == r.w && lastrender->h == r.h &&
           lastrender->mvFrame == r.mvFrame;
}

void guildManager::renderdiplay() {
    // Runs on each drawing tick, so m_boAutoQuest or m_boAutoRoad set in the meantime is cleared
    // again.
    stopautotask();
    const Row* cur = current();
    const auto arrow = guildPluge::Instance();
    if (cur) {
        arrow->setDegree(textOf(*cur, "arrow"));
        arrow->setTxt(textOf(*cur, "text"));
        isfinishQuest = intOf(*cur, "complete");
    }
    const auto window = liveDialog();
    if (!window || !window->parent() || !cur) return;
    if (intOf(*cur, "isforce") == 1) {
        drawForced();
        return;
    }
    Record record;
    record.guide = *cur;
    if (isOpenFun) return;  // the new-function display draws itself
    if (checkrender(record)) return;
    if (ispoint) {
        arrow->setPoint(int(po.x), int(po.y), int(rect.x), int(rect.y), int(rect.width), int(rect.height));
        window->addChild(arrow);
    } else if (istouchsheet) {
        const auto target = liveComp();
        const auto sheet = live(tmp_touch);
        if (!target || !sheet || !sheet->getContents()) return;
        const double x = target->x(), y = target->y(), w = target->width(), h = target->height();
        const std::string d = arrow->Degree();
        double px = 0, py = 0;
        // With a target at 100, 40 of 80 by 30, DEGREE_TOP gives 140, 40 and DEGREE_BOTTOM 140,
        // 70: the middle of that edge.
        if (d == guildPluge::DEGREE_TOP) px = x + w * 0.5, py = y;
        else if (d == guildPluge::DEGREE_BOTTOM) px = x + w * 0.5, py = y + h;
        else if (d == guildPluge::DEGREE_LEFT) px = x, py = y + h * 0.5;
        else if (d == guildPluge::DEGREE_RIGHT) px = x + h, py = y + h * 0.5;
        arrow->setPoint(int(px), int(py), -1, -1, -1, -1);
        sheet->getContents()->addChild(arrow);
    } else {
        const auto target = liveComp();
        if (!target) return;
        arrow->setLocal(int(target->width()), int(target->height()), 0, 0);
        target->addChild(arrow);
    }
    arrow->show();
    // Recorded only after a real drawing: the returns above leave it alone, so the next tick tries
    // again.
    lastrender = record;
}

void guildManager::drawForced() {
    // The screen mask joins with the forced steps; until then a forced step is not drawn.
}

// ---- the new-function display ----

void guildManager::jjflyGuildnext() {
    // isflying keeps a second call from starting the display again.
    if (!isOpenFun || isflying || !icon_p || !icon_pic || !icon_name_di) return;
    icon_p->setVisible(true);
    icon_pic->setVisible(false);
    icon_name_di->setVisible(false);
    jjfly();
}

void guildManager::jjfly() {
    // Set by an "openfun_1" step once it has found where to land; without it isflying stays as it
    // is.
    if (!openfun_moveData) return;
    // The flight itself joins with the display.
    isflying = true;
}

}  // namespace ui
