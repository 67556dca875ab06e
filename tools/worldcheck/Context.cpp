/*
 * Drives the running client the way a player would: taps, drags and keys are posted to the SDL
 * event queue in window coordinates, and the game's own objects are then read to see what came of
 * them. Nothing here blocks. Every action that lasts over several frames keeps its progress in
 * members and moves on by one stage each time it is polled. A tap only puts the button down;
 * releasing() must be polled afterwards for it to go up, also after the menu and NPC taps.
 * Failures are reported once through Context::fail, and the false returned after that tells the
 * caller to stop, not to report again.
 */
#include "Context.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc_Guild.h"
#include "component/K3Dialog.h"
#include "component/K3TouchSheet.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/MainLoop.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/display/Reach.h"
#include "starling/display/Stage.h"
#include "starling/core/Starling.h"
#include "steps/Shared.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"

namespace {

// Counts different creatures, not moves: one creature that walks five times adds one to the set
// compared with this.
constexpr int kMovedCreatures = 5;

}  // namespace

// x and y are window pixels, so stage positions go through Context::windowPoint first. Any type
// other than SDL_MOUSEBUTTONDOWN is marked as released.
void pushButton(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Whether the object and every parent up to the stage are shown.
bool shownToStage(const starling::display::DisplayObject* o) {
    // Only visibility is tested: a null object passes, and so does a visible object that hangs on
    // no stage. Callers therefore check stage() as well.
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

namespace {

// Why a player could not tap the control now, or empty; `at` is then where a tap aims.
std::string reach(const starling::display::DisplayObject& o, starling::geom::Point& at) {
    starling::core::Starling* s = starling::core::Starling::current();
    return s ? starling::display::unreachable(*s->stage(), o, at) : "there is no stage";
}

}  // namespace

// Asks the same question as a tap would, but presses nothing and fails nothing, so it can be used
// to wait for a control.
bool reachable(const starling::display::DisplayObject& o) {
    starling::geom::Point at;
    return reach(o, at).empty();
}

// Queues the key's press and release in one call, so unlike a mouse tap it needs no polling
// afterwards. The scancode is looked up from the keycode under the current keyboard layout.
void pushKey(int32_t keycode) {
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = keycode;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
        SDL_PushEvent(&e);
    }
}

// Null means that there is nothing to confirm at this moment: no dialog, one that is not complete,
// one that is off the stage or hidden, or a button that is itself off the stage. No failure is
// reported, so the caller may ask again in a later frame.
std::shared_ptr<starling::display::DisplayObject> questionConfirm() {
    const auto& d = ui::alertdialogmanager::dialog();
    if (!d || !d->nComplete || !d->stage() || !shownToStage(d.get())) return nullptr;
    const auto yes = ui::alertdialogmanager::button(1);
    return yes && yes->stage() ? yes : nullptr;
}

// Resets the name and the outcome only. A button still held, a window still closing or a scroll
// under way carries over into the new step.
void Context::begin(const char* step) {
    step_ = step;
    outcome_ = Outcome::Waiting;
}

void Context::pass() {
    std::cout << "check: " << step_ << "\n" << std::flush;
    outcome_ = Outcome::Passed;
}

// Asks the main loop to exit and then returns, so the code after a call goes on running: callers
// have to return by themselves.
void Context::fail(const std::string& why) {
    std::cerr << "check failed: " << why << "\n" << std::flush;
    outcome_ = Outcome::Failed;
    rt::MainLoop::instance().exit(kFailed);
}

// Zero stands for not seen yet. The first call that finds the sample guild in the table stores the
// time, and later calls leave it alone.
void Context::watchGuildTable() {
    if (guildTableAt == 0 && MsgProc_Guild::m_allGuildhash()->containsKey(rt::Value(kSampleGuild)))
        guildTableAt = rt::nowMs64();
}

// False means that the step has already failed with the reason. True means that the button went
// down, not that the control has reacted: its effect can be looked for once releasing() has
// returned false.
bool Context::tapAt(const starling::display::DisplayObject& o, const std::string& what) {
    starling::geom::Point at;
    std::string why = reach(o, at);
    if (!why.empty()) {
        fail(std::string(stepName()) + " (" + (what.empty() ? starling::display::describeObject(o) : what) +
             " cannot be tapped: " + why + ")");
        return false;
    }
    press(at.x, at.y);
    return true;
}

namespace {

// Where a player taps a creature: the point it stands on when its figure takes a touch there,
// else the middle of its figure; false when the figure takes no touch at either.
bool figurePoint(const creatures::BaseCreature& c, starling::geom::Point& at) {
    if (!c.m_DressImage || !c.m_DressImage->texture()) return false;
    // Measured in the creature's own space, because inTouch takes local points. A body at x -40, y
    // -120, 80 wide and 120 high has its middle at (0, -60), which is tried when the origin (0, 0)
    // takes no touch.
    const auto body = c.m_DressImage->getBounds(&c);
    starling::geom::Point local(0, 0);
    if (!c.inTouch(local)) local = starling::geom::Point(body.x + body.width / 2, body.y + body.height / 2);
    if (!c.inTouch(local)) return false;
    at = c.localToGlobal(local);
    return true;
}

}  // namespace

namespace {
// Whether a tap at the stage point reaches the map view, not the interface over it.
bool mapTakesTap(const starling::core::Starling& s, const starling::geom::Point& at) {
    const auto map = gamemap::ins();
    if (!map) return false;
    const auto hit = s.stage()->hitTest(at);
    // Climbs from the object hit to its parents. Reaching the map means that the tap lands on it
    // or on something inside it; a hit on the interface, or no hit at all, runs out at null and
    // gives false.
    const starling::display::DisplayObject* o = hit.get();
    while (o && o != map.get()) o = o->parent();
    return o != nullptr;
}
}  // namespace

// Makes the same tests as tapCreature but stays quiet, so that a caller can wait. Keep the two in
// step: a creature accepted here is then tapped in the same frame instead of failing the step.
bool Context::inView(const creatures::BaseCreature& c) const {
    const starling::core::Starling* s = starling::core::Starling::current();
    starling::geom::Point at;
    if (!s || c.isDisposed() || c.stage() != s->stage().get() || !shownToStage(&c) || !figurePoint(c, at)) return false;
    // `at` is set by figurePoint, which is why that call stands last in the test above. The far
    // edges are outside: on a stage 1000 wide, x 999 counts and x 1000 does not.
    return at.x >= 0 && at.y >= 0 && at.x < s->stage()->stageWidth() && at.y < s->stage()->stageHeight() &&
           mapTakesTap(*s, at);
}

// The order of the branches matters: the last two read `at`, which holds the tap point only after
// figurePoint has succeeded, and the first must rule out a missing stage before the others use it.
bool Context::tapCreature(const creatures::BaseCreature& c, const std::string& what) {
    const starling::core::Starling* s = starling::core::Starling::current();
    const auto map = gamemap::ins();
    starling::geom::Point at;
    std::string why;
    if (!s || !map) {
        why = "there is no map";
    } else if (c.isDisposed() || c.stage() != s->stage().get() || !shownToStage(&c)) {
        why = "it is not shown on the stage";
    } else if (!figurePoint(c, at)) {
        why = "its figure takes no touch";
    } else if (at.x < 0 || at.y < 0 || at.x >= s->stage()->stageWidth() || at.y >= s->stage()->stageHeight()) {
        why = "it stands off the stage";
    } else if (!mapTakesTap(*s, at)) {
        const auto hit = s->stage()->hitTest(at);
        why = "the map there is covered" + (hit ? " by " + starling::display::describeObject(*hit) : "");
    }
    if (!why.empty()) {
        fail(std::string(stepName()) + " (" + what + " cannot be tapped: " + why + ")");
        return false;
    }
    press(at.x, at.y);
    return true;
}

// The window point is kept so that the button goes up where it went down. With releaseIn at 2, the
// first poll of releasing() lowers it to 1, the second to 0 and sends the button up, the third
// sets it to -1 and still returns true, and the fourth returns false. Let that run out before
// pressing again, since a new press overwrites both the point and the count.
void Context::press(double stageX, double stageY) {
    const auto [x, y] = windowPoint(stageX, stageY);
    wx = x;
    wy = y;
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
    releaseIn = 2;
}

// The release is under way for one frame more after the button goes up: the check's frame comes
// before the stage handles the window's events, so the release's effect shows a frame later.
bool Context::releasing() {
    if (releaseIn == 0) {
        releaseIn = -1;
        return true;
    }
    if (releaseIn > 0 && --releaseIn == 0) pushButton(SDL_MOUSEBUTTONUP, wx, wy);
    return releaseIn >= 0;
}

// A button given by the caller wins over the window's own. The window may be null when a button is
// given; closing() then waits for the release alone. The window is held weakly, so waiting for it
// to close does not keep it alive.
bool Context::closeWindow(const std::shared_ptr<component::K3Dialog>& d, const std::string& what,
                          const starling::display::DisplayObject* button) {
    const std::string name = what.empty() ? "the window's close button" : what + "'s close button";
    if (!button && d) button = d->getCloseBtn().get();
    if (!button) {
        fail(std::string(stepName()) + " (" + name + " is missing)");
        return false;
    }
    if (!tapAt(*button, name)) return false;
    closing_ = d;
    closingWhat_ = what.empty() ? "the window" : what;
    // Serves both as the start of the waiting time and as the mark that a close is under way;
    // closing() takes 0 as none.
    closedAt_ = rt::nowMs64();
    passAfterClose_ = false;
    return true;
}

bool Context::closeThenPass(const std::shared_ptr<component::K3Dialog>& d, const std::string& what,
                            const starling::display::DisplayObject* button) {
    if (!closeWindow(d, what, button)) return false;
    // Set after closeWindow, which clears it.
    passAfterClose_ = true;
    return true;
}

// Returns true for each frame that belongs to the close, including the one in which it ends or
// fails, so the caller should do nothing else in that frame. False means that no close is under
// way.
bool Context::closing() {
    if (closedAt_ == 0) return false;
    if (releasing()) return true;
    const auto d = closing_.lock();
    // A window counts as closed once it is destroyed, says so itself, has left the stage, or is
    // hidden by itself or by a parent.
    if (d && !d->closed() && d->stage() && shownToStage(d.get())) {
        if (rt::nowMs64() - closedAt_ <= kAnswerMs) return true;
        // Cleared before failing, so that the next poll returns false instead of reporting the
        // same window again.
        closedAt_ = 0;
        fail(std::string(stepName()) + " (" + closingWhat_ + " stayed open after a tap on its close button)");
        return true;
    }
    closedAt_ = 0;
    closing_.reset();
    if (passAfterClose_) pass();
    return true;
}

namespace {

// The part of an object that is drawn, in the space given (null: the stage): its bounds less
// those of its hidden children and of empty ones (an item cell's hidden glow, placed past the
// cell's corner, widens its bounds though nothing of it shows).
starling::geom::Rectangle shownBounds(const starling::display::DisplayObject& o,
                                      const starling::display::DisplayObject* space) {
    // Works down through the visible children and joins their bounds. An object without children
    // gives its own bounds, and so does a container in which nothing visible has a size.
    const auto* c = dynamic_cast<const starling::display::DisplayObjectContainer*>(&o);
    if (!c || c->numChildren() == 0) return o.getBounds(space);
    starling::geom::Rectangle out;
    for (int i = 0; i < c->numChildren(); ++i) {
        const auto child = c->getChildAt(i);
        if (child && child->visible()) out = out.unionWith(shownBounds(*child, space));
    }
    return out.isEmpty() ? o.getBounds(space) : out;
}

// Where a control of a sheet lies on the stage; a row the list keeps off the display (outside
// the view) lies where the sheet's content places it.
starling::geom::Rectangle placeOf(const starling::display::DisplayObject& c, const component::K3TouchSheet& sheet) {
    if (c.stage()) return shownBounds(c, nullptr);
    const starling::display::DisplayObject* top = &c;
    while (top->parent()) top = top->parent();
    // A row off the display has no path to the stage, so it is measured within its topmost parent,
    // and that parent's x and y are then taken as a position in the sheet's contents. A row at y
    // 600 with its drawn part at y 10 lies at y 610 there.
    const auto r = shownBounds(c, top);
    const auto at = sheet.getContents()->localToGlobal({top->x() + r.x, top->y() + r.y});
    return {at.x, at.y, r.width, r.height};
}

// The sheet's view on the stage.
starling::geom::Rectangle viewOf(const component::K3TouchSheet& sheet) {
    // Both corners are converted, so that a scaled sheet gives its size in stage units too.
    const auto top = sheet.localToGlobal({0, 0}), bottom = sheet.localToGlobal({sheet.width(), sheet.height()});
    return {top.x, top.y, bottom.x - top.x, bottom.y - top.y};
}

// The drag's timing in polls of scrolling(): values 1 to 10 of dragFrame_ move the pointer, 11 to
// 16 hold it at the end point, 17 lets go, and at 37 the count returns to 0. The poll after that
// measures the list again.
constexpr int kDragMoves = 10;
constexpr int kDragHold = 6;
constexpr int kDragSettle = 20;
constexpr int kMaxDrags = 20;

}  // namespace

// Only notes the task; scrolling() does the work when polled. Control and sheet are held weakly,
// and a control destroyed meanwhile ends the scroll without a failure.
void Context::scrollThenTap(const std::shared_ptr<starling::display::DisplayObject>& control,
                            const std::shared_ptr<component::K3TouchSheet>& sheet, const std::string& what) {
    scrollTo_ = control;
    scrollSheet_ = sheet;
    scrollWhat_ = what;
    drags_ = 0;
    dragFrame_ = 0;
    scrollStart_ = rt::nowMs64();
}

// The clock less the time spent scrolling. Only the difference between two readings means
// anything: a step that measures its waiting with it is not charged for the drags in between.
int64_t Context::stepClock() const { return rt::nowMs64() - heldMs_; }

// True while the scroll owns the frame, including the frame in which it taps or fails. A tap made
// here still needs releasing() to be polled.
bool Context::scrolling() {
    const auto control = scrollTo_.lock();
    if (!control) return false;
    const std::string what = scrollWhat_.empty() ? starling::display::describeObject(*control) : scrollWhat_;
    const auto sheet = scrollSheet_.lock();
    if (dragFrame_ == 0) {
        const auto r = sheet ? placeOf(*control, *sheet) : control->getBounds(nullptr);
        const auto view = sheet ? viewOf(*sheet) : r;
        // The control must lie wholly inside the view, not just touch it, and must be on the
        // stage: a row kept off the display can have a fitting place and still take no tap.
        const bool inView = control->stage() && r.x >= view.x && r.y >= view.y && r.x + r.width <= view.x + view.width &&
                            r.y + r.height <= view.y + view.height;
        // Without a sheet there is nothing to drag, so the control is tapped where it is, and
        // tapAt reports it if that cannot be done.
        if (!sheet || inView) {
            scrollTo_.reset();
            heldMs_ += rt::nowMs64() - scrollStart_;
            tapAt(*control, what);
            return true;
        }
        if (drags_ == kMaxDrags) {
            scrollTo_.reset();
            heldMs_ += rt::nowMs64() - scrollStart_;
            fail(std::string(stepName()) + " (" + what + " did not come into its list's view after " +
                 std::to_string(kMaxDrags) + " drags)");
            return true;
        }
        // Towards the control: content below the view comes up by a drag upwards.
        const bool vertical = sheet->style() != component::K3TouchSheet::TOUCH_STYLE_HORIZONTAL;
        // The drag covers 40 percent of the view, centred on its middle, so both ends stay inside.
        // For a view at y 100, 400 high, with the control below, the length is 160 and the pointer
        // goes from y 380 up to y 220.
        const double length = (vertical ? view.height : view.width) * 0.4;
        const double ahead = vertical ? (r.y + r.height / 2) - (view.y + view.height / 2)
                                      : (r.x + r.width / 2) - (view.x + view.width / 2);
        const double direction = ahead > 0 ? -1 : 1;
        dragDx_ = vertical ? 0 : direction * length;
        dragDy_ = vertical ? direction * length : 0;
        dragX_ = view.x + view.width / 2 - dragDx_ / 2;
        dragY_ = view.y + view.height / 2 - dragDy_ / 2;
        const auto [x, y] = windowPoint(dragX_, dragY_);
        pushButton(SDL_MOUSEBUTTONDOWN, x, y);
        ++drags_;
        dragFrame_ = 1;
        return true;
    }
    // Capped at the last move, so the hold and the release use the end point.
    const int moved = std::min(dragFrame_, kDragMoves);
    const auto [x, y] = windowPoint(dragX_ + dragDx_ * moved / kDragMoves, dragY_ + dragDy_ * moved / kDragMoves);
    if (dragFrame_ <= kDragMoves + kDragHold) {
        // Sent during the hold as well, with an unchanged position, so that the button goes up
        // from a pointer at rest.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    } else if (dragFrame_ == kDragMoves + kDragHold + 1) {
        pushButton(SDL_MOUSEBUTTONUP, x, y);
    } else if (dragFrame_ > kDragMoves + kDragHold + kDragSettle) {
        dragFrame_ = 0;
        return true;
    }
    ++dragFrame_;
    return true;
}

// Prints the window's rectangle on the stage as x, y, width and height, less the inset on each
// side: 400 wide with an inset of 10 gives 380. A limit of 0 means none, and a null name takes the
// step's. False means that the picture was not written; the caller has to fail the step. Without a
// picture function the result is true.
bool Context::windowShot(const starling::display::DisplayObject& window, int inset, int maxHeight, const char* name,
                            int maxWidth) {
    auto r = window.getBounds(window.stage());
    if (maxHeight > 0 && r.height > maxHeight) r.height = maxHeight;
    if (maxWidth > 0 && r.width > maxWidth) r.width = maxWidth;
    if (!name) name = stepName();
    std::cout << "check: " << name << " window at " << static_cast<int>(r.x) + inset << ","
              << static_cast<int>(r.y) + inset << "," << static_cast<int>(r.width) - 2 * inset << ","
              << static_cast<int>(r.height) - 2 * inset << "\n";
    return !windowPicture || windowPicture(name);
}

bool Context::coveredShot(const starling::display::DisplayObject& window,
                             const starling::display::DisplayObject& cover, int inset) {
    // The window's size is worked out from its cover, which starts left of and above the window by
    // the margin around it. On a stage 1280 wide, a cover at x -150 gives 1280 - 300 = 980.
    const double width = Kelb_Main::StageWidth + 2 * cover.x();
    const double height = Kelb_Main::StageHeight + 2 * cover.y();
    const auto at = window.localToGlobal({0, 0});
    std::cout << "check: " << stepName() << " window at " << static_cast<int>(at.x) + inset << ","
              << static_cast<int>(at.y) + inset << "," << static_cast<int>(width) - 2 * inset << ","
              << static_cast<int>(height) - 2 * inset << "\n";
    return !windowPicture || windowPicture(stepName());
}

// An event window's page and tabs, each within the window's frame (980 x 620 in its layout; its
// children's bounds run past it, the tab list's content under its clip), and the step's picture.
bool Context::eventPageShot(const component::K3Dialog& d, std::initializer_list<int> ids) {
    // Unlike the two picture methods above, this one fails the step itself before it returns
    // false.
    const std::string step = stepName();
    auto w = d.getBounds(d.stage());
    w.width = std::min(w.width, 980.0);
    w.height = std::min(w.height, 620.0);
    for (int id : ids) {
        const auto c = d.getComponent(id);
        if (!c) {
            fail(step + " (no control " + std::to_string(id) + ")");
            return false;
        }
        const auto r = c->getBounds(d.stage());
        // The part shared by control and frame. With the frame from x 100 to 1080, a control from
        // 1000 to 1200 is printed 80 wide; one wholly outside gets a size of 0 rather than a
        // negative one.
        const double x0 = std::max(r.x, w.x), y0 = std::max(r.y, w.y);
        const double x1 = std::min(r.x + r.width, w.x + w.width), y1 = std::min(r.y + r.height, w.y + w.height);
        std::cout << "check: " << step << " control " << id << " at " << static_cast<int>(x0) << ","
                  << static_cast<int>(y0) << "," << static_cast<int>(std::max(0.0, x1 - x0)) << ","
                  << static_cast<int>(std::max(0.0, y1 - y0)) << "\n";
    }
    if (windowPicture && !windowPicture(step)) {
        fail(step + " (no picture written)");
        return false;
    }
    return true;
}

// Scales from stage units to the viewport and adds its offset, dropping fractions. With a stage
// 1280 wide and a viewport 1920 wide at x 100, stage x 640 becomes 1060. Without a stage the
// result is (0, 0).
std::pair<int, int> Context::windowPoint(double stageX, double stageY) const {
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!s) return {0, 0};
    const double sw = s->stage()->stageWidth(), sh = s->stage()->stageHeight();
    const auto& vp = s->viewPort();
    return {static_cast<int>(vp.x + stageX * vp.width / sw), static_cast<int>(vp.y + stageY * vp.height / sh)};
}

// False covers a missing map, a cell the map refuses and a cell without a path. It reports no
// failure, so a caller can go on to try another cell.
bool Context::walkAlongPath(int x, int y) {
    const auto map = gamemap::ins();
    if (!map || !map->selectmapdatapoint(x, y)) return false;
    return map->findAPath(map->m_nMapID, map->m_nMapID, x, y, false, false);
}

// Being on the cell is not enough: the hero must also be unlocked and in the standing state, so a
// hero passing over the cell in a walk does not count.
bool Context::standsOn(int x, int y) const {
    const auto& player = Game::_mainPlayer();
    return player && player->m_nMapX == x && player->m_nMapY == y && !player->m_boLock &&
           player->nState() == creatures::enumCreature::STATE_STAND;
}

void Context::watchCreatures() {
    const auto& player = Game::_mainPlayer();
    std::set<std::string> now;
    for (const auto& c : CreatureManager::values()) {
        if (!c || c == player) continue;
        const std::string& id = c->szTmpID();
        now.insert(id);
        const auto cell = std::make_pair(c->m_nMapX, c->m_nMapY);
        // emplace leaves an existing entry as it is, so each later cell is compared with the first
        // one seen. A creature that moves and goes back stays in `changed`.
        const auto [it, fresh] = firstCell.emplace(id, cell);
        if (!fresh && it->second != cell) changed.insert(id);
        // `left` is filled after this loop, so a hit means that the creature was missing in an
        // earlier call and is here again.
        if (left.count(id)) cameBack = true;
    }
    // `present` still holds the previous call's creatures here; it must be replaced only after
    // this comparison.
    for (const auto& id : present)
        if (!now.count(id)) left.insert(id);
    present = std::move(now);
    if (changed.size() >= kMovedCreatures) moved = true;
}

// Opens the menu if needed, then taps the button in it. False means either still waiting or
// failed, which the context's outcome tells apart. True comes with the tap on the button and on
// later calls.
bool MenuTap::poll(Context& ctx, const char* menuShot) {
    const auto hud = ui::control::instance();
    if (!hud) {
        ctx.fail(std::string(ctx.stepName()) + " (no main screen)");
        return false;
    }
    const auto menu = hud->getPanel(menu_.panel);
    const bool shown = menu && menu->stage() && shownToStage(menu.get());
    if (phase_ == 0) {
        phase_ = 1;
        at_ = rt::nowMs64();
        // A menu that is already shown goes straight on to its button in the same call, because
        // tapping the opener could close it.
        if (!shown) {
            const auto opener = hud->getButton(menu_.opener);
            if (!opener) {
                ctx.fail(std::string(ctx.stepName()) + " (no button of " + menu_.name + " on the main screen)");
                return false;
            }
            ctx.tapAt(*opener, std::string("the button of ") + menu_.name);
            return false;
        }
    }
    if (phase_ == 1) {
        const auto button = hud->getButton(button_);
        if (!shown || !button) {
            if (rt::nowMs64() - at_ > kAnswerMs) ctx.fail(std::string(ctx.stepName()) + " (" + menu_.name + " did not open)");
            return false;
        }
        // The picture comes before the tap, which may close the menu.
        if (menuShot && !ctx.windowShot(*menu, 0, 0, menuShot)) {
            ctx.fail(std::string(ctx.stepName()) + " (no menu picture written)");
            return false;
        }
        phase_ = 2;
        return ctx.tapAt(*button, what_);
    }
    return true;
}

// Brings the hero within reach of the NPC's expected cell and taps the NPC as soon as it can be
// tapped, even in the middle of a walk. It is polled each frame: phase 0 clears the hero's own
// business, phase 1 waits until the hero is free and starts the walk, phase 2 watches it and moves
// closer. False means waiting or failed.
bool NpcTap::poll(Context& ctx) {
    const auto& hero = Game::_mainPlayer();
    if (!hero) {
        ctx.fail(std::string(ctx.stepName()) + " (no hero)");
        return false;
    }
    const auto npc = CreatureManager::GetNpcByID(type_);
    const auto within = [&](int x, int y, int reach) { return std::abs(x - x_) <= reach && std::abs(y - y_) <= reach; };
    const bool tappable = npc && ctx.inView(*npc) && within(hero->m_nMapX, hero->m_nMapY, reach_);
    // A walk to the nearest cell within `reach` of the NPC: the hero's cell brought within it,
    // then the cells around that one, nearest first (false when none has a way).
    const auto walkWithin = [&](int reach) {
        // With the NPC at x 100 and a reach of 5, a hero at 120 aims for 105, and one at 103 keeps
        // 103.
        const int nearX = std::clamp(hero->m_nMapX, x_ - reach, x_ + reach);
        const int nearY = std::clamp(hero->m_nMapY, y_ - reach, y_ + reach);
        for (int ring = 0; ring <= reach; ++ring)
            for (int dy = -ring; dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx) {
                    const int x = nearX + dx, y = nearY + dy;
                    // Takes only the border of the square for this ring, since the inner cells
                    // were tried in the rings before. The NPC's own cell is left out.
                    if (std::max(std::abs(dx), std::abs(dy)) != ring || !within(x, y, reach) || (x == x_ && y == y_)) continue;
                    if (!ctx.walkAlongPath(x, y)) continue;
                    walkTo_ = {x, y};
                    walking_ = reach;
                    // The hero still stands in the frame in which the walk is asked for. Without
                    // this mark the next poll would take the walk as already over.
                    moved_ = false;
                    stoodAt_ = 0;
                    return true;
                }
        ctx.fail(std::string(ctx.stepName()) + " (no way to " + what_ + ")");
        return false;
    };
    if (phase_ == 0) {
        // A hero that fights by itself or still has a target could walk off from the path given
        // here.
        hero->m_boAutoBattle = false;
        hero->set_m_pHitTarget(nullptr);
        walkTo_ = {-1, -1};
        walking_ = 0;
        stoodAt_ = 0;
        phase_ = 1;
    }
    if (phase_ == 1) {
        if (hero->m_boLock || hero->nState() != creatures::enumCreature::STATE_STAND) return false;
        // A hero already within reach starts no walk here, even when the NPC cannot be tapped yet;
        // the next phase then brings it nearer.
        if (!tappable && !within(hero->m_nMapX, hero->m_nMapY, reach_) && !walkWithin(reach_)) return false;
        phase_ = 2;
    }
    if (tappable) {
        // Back to the start, so that the same object can be polled again for another tap.
        phase_ = 0;
        return ctx.tapCreature(*npc, what_);
    }
    // A walk has ended once the hero, having moved, stands again: on its cell, or short of it
    // where a creature stands in the way.
    const bool standing = ctx.standsOn(hero->m_nMapX, hero->m_nMapY);
    if (!standing) moved_ = true;
    // walkTo_ stays at -1 when no walk was asked for, and then no movement is waited for.
    if (!standing || (walkTo_.first >= 0 && !moved_)) return false;
    // At the edge of sight the NPC may be off the stage, under the interface or not sent yet: the
    // hero walks on a cell nearer at a time, so that it stops where the NPC came into view, down
    // to the NPC's side.
    const int near = std::max(std::abs(hero->m_nMapX - x_), std::abs(hero->m_nMapY - y_));
    // Each new walk aims one cell nearer than both the last reach and the present distance, so the
    // approach comes to an end. Asked to come within 5 and standing at 4, the hero goes for 3;
    // stopped by a creature at 6, it goes for 4.
    if (const int last = walking_ > 0 ? std::min(walking_, near) : near; last > kBeside) {
        walkWithin(last - 1);
        return false;
    }
    // Beside it the NPC's figure may still be on its way (the server sends it, the client loads
    // it): it has the time of an answer.
    const int64_t now = rt::nowMs64();
    // Starts the wait once. walkWithin sets it back to 0, so time spent at an earlier stop is not
    // counted.
    if (stoodAt_ == 0) stoodAt_ = now;
    if (now - stoodAt_ <= kAnswerMs) return false;
    if (npc)
        ctx.tapCreature(*npc, what_);  // fails, saying why
    else
        ctx.fail(std::string(ctx.stepName()) + " (" + what_ + " is not in view beside it)");
    return false;
}
