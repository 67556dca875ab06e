/*
 * Holds what every object in the display tree shares: its place, scale and angles, its links to
 * parent, mask and filter, and its timed move. Positions, bounds and hit tests all rest on
 * getTransformationMatrix(), which joins the matrices along the parent links. A move runs on the
 * native stage's ENTER_FRAME rather than the display tree's, so it needs no parent. dispose() ends
 * the move and lets go of filter, mask, listeners and parent, and it can be called again without
 * effect.
 */
#include "starling/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/display/Canvas.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "starling/events/K3ComponentMoveEvent.h"
#include "starling/filters/FragmentFilter.h"
#include "starling/native/Stage.h"

namespace starling::display {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Brings an angle into -pi to pi, both ends included: 1.5 pi becomes -0.5 pi. Infinity and NaN
// come back unchanged.
double normalizeAngle(double a) {
    if (!std::isfinite(a)) return a;
    if (a < -kPi || a > kPi) {
        a = std::fmod(a, 2 * kPi);
        if (a < -kPi) a += 2 * kPi;
        if (a > kPi) a -= 2 * kPi;
    }
    return a;
}

// Ancestors of o, itself first.
std::vector<const DisplayObject*> chainOf(const DisplayObject* o) {
    std::vector<const DisplayObject*> chain;
    for (; o; o = o->parent()) chain.push_back(o);
    return chain;
}

}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mask is shared and may outlive this object, so its link back is cleared, unless another
    // object has taken the mask over.
    if (mask_ && mask_->maskee_ == this) mask_->maskee_ = nullptr;
}

namespace {

// Cuts toward zero, so -3.7 gives -3. The limits are tested first because converting a double
// outside the range of int is undefined; NaN and infinity give 0.
int truncated(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace

native::Stage* DisplayObject::nativeStage() {
    if (auto* s = core::Starling::current(); s && s->nativeStage()) return s->nativeStage().get();
    return native::Stage::current();
}

geom::Point DisplayObject::nativePointer() {
    native::Stage* ns = nativeStage();
    if (!ns) return {};
    // The current Starling's viewport applies only to its own native stage; otherwise the pointer
    // stays in that stage's raw coordinates.
    if (auto* s = core::Starling::current(); s && s->nativeStage().get() == ns)
        return s->windowToStage(ns->mouseX(), ns->mouseY());
    return {ns->mouseX(), ns->mouseY()};
}

void DisplayObject::dispose() {
    if (disposed_) return;
    // Set before the teardown, so a call that comes back here from a filter, mask or child returns
    // at once.
    disposed_ = true;
    if (filter_) {
        // Moved out of the member first, so code run by its dispose() already finds this object
        // without a filter. The mask below is treated alike.
        auto f = std::move(filter_);
        f->dispose();
    }
    if (mask_) {
        auto m = std::move(mask_);
        m->maskee_ = nullptr;
        m->dispose();
    }
    removeEventListeners();
    // Called with false because this object is already being disposed and the parent need not do
    // it.
    removeFromParent(false);
    stopMoveSteps();
    isMoving_ = false;
    // Drops the callback together with whatever it keeps alive.
    moveCompleteFun_ = rt::Function();
    // Each once, from a snapshot: disposing one may dispose another.
    auto others = std::move(notInDisplayList_);
    notInDisplayList_.clear();
    for (auto& o : others)
        if (o && !o->isDisposed()) o->dispose();
}

// Ties an object that has no place in the tree to this one's lifetime: it is kept alive here and
// disposed along with it. Null, this object itself and repeats are ignored.
void DisplayObject::put2NotInDisplayListDict(const std::shared_ptr<DisplayObject>& dop) {
    if (!dop || dop.get() == this) return;
    for (const auto& o : notInDisplayList_)
        if (o == dop) return;
    notInDisplayList_.push_back(dop);
}

// A call during a move replaces destination, duration and callback, and starts again from the
// present position. The old callback is then never run.
void DisplayObject::moveto(int nDestX, int nDestY, int nTotalTime, const rt::Function& completeHandle) {
    moveCompleteFun_ = completeHandle;
    moveStartTime_ = rt::getTimer();
    moveStart_ = geom::Point(x_, y_);
    moveDest_ = geom::Point(nDestX, nDestY);
    moveTime_ = nTotalTime;
    isMoving_ = true;
    // A listener that is already registered is kept, so a restarted move does not step twice a
    // frame.
    if (disposed_ || moveListening_) return;
    if (native::Stage* ns = nativeStage()) {
        ns->addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &DisplayObject::moveStep));
        moveListening_ = true;
    }
}

void DisplayObject::stopMoveSteps() {
    if (!moveListening_) return;
    moveListening_ = false;
    if (native::Stage* ns = nativeStage())
        ns->removeEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &DisplayObject::moveStep));
}

// Works out the position from the time elapsed, not from the last step, so slow frames do not
// lengthen the move. From 0 to 100 in 1000 ms, 255 ms give 25.5, cut to 25.
void DisplayObject::moveStep() {
    if (disposed_ || !moveDest_) return stopMoveSteps();
    const int t = rt::msSince(moveStartTime_);
    const geom::Point dest = *moveDest_;
    double nx, ny;
    // With a duration of 0 this is false at once, so nothing is divided by zero and the first step
    // arrives.
    if (t < moveTime_) {
        nx = truncated(moveStart_.x - (moveStart_.x - dest.x) * t / moveTime_);
        ny = truncated(moveStart_.y - (moveStart_.y - dest.y) * t / moveTime_);
    } else {
        nx = truncated(dest.x);
        ny = truncated(dest.y);
    }
    setX(nx);
    setY(ny);
    // Arrival is judged by position, not time. Because fractions are cut, a move from 100 to 0 in
    // 1000 ms is already there at 995 ms, where 0.5 becomes 0.
    if (x_ != dest.x || y_ != dest.y) return;
    // The move is closed before anyone is told, so a listener or the callback can start a new one
    // without having it cancelled here.
    stopMoveSteps();
    isMoving_ = false;
    dispatchEvent(std::make_shared<events::K3ComponentMoveEvent>(events::K3ComponentMoveEvent::MOVE_COMPLETE));
    // Tested after the dispatch, since a listener may have disposed this object.
    if (moveCompleteFun_ && !disposed_) {
        rt::Value at = rt::Value::newObject();
        at.set("x", rt::Value(x_));
        at.set("y", rt::Value(y_));
        // Runs from a copy, because the callback may call moveto() and replace the member while it
        // is running.
        rt::Function f = moveCompleteFun_;
        f(at);
    }
}

// Ends the move early. Listeners of MOVE_COMPLETE run before the jump to the destination and still
// see the position reached so far; the completion callback is not called.
void DisplayObject::moveend() {
    isMoving_ = false;
    stopMoveSteps();
    dispatchEvent(std::make_shared<events::K3ComponentMoveEvent>(events::K3ComponentMoveEvent::MOVE_COMPLETE));
    if (moveDest_) {
        setX(moveDest_->x);
        setY(moveDest_->y);
    }
}

int DisplayObject::mouseX() const { return truncated(globalToLocal(nativePointer()).x); }
int DisplayObject::mouseY() const { return truncated(globalToLocal(nativePointer()).y); }

std::optional<geom::Rectangle> DisplayObject::clipRect() const {
    if (!mask_) return std::nullopt;
    // Measured in the space of the mask's own parent; for a mask without a parent, by its own
    // position and scale alone.
    return mask_->getBounds(mask_->parent());
}

void DisplayObject::setClipRect(const std::optional<geom::Rectangle>& rect) {
    if (!rect) {
        setMask(nullptr);
        return;
    }
    if (!mask_) setMask(std::make_shared<Canvas>());
    if (auto* canvas = dynamic_cast<Canvas*>(mask_.get())) {
        // Emptied first, so that a new rectangle replaces the old one instead of adding to it.
        canvas->clear();
        canvas->beginFill(0xFFFFFF, 1);
        canvas->drawRectangle(rect->x, rect->y, rect->width, rect->height);
        canvas->endFill();
    }
}

bool DisplayObject::isInTouchSheet() const {
    // Starts at the parent, so an object that is itself a touch sheet does not count as being in
    // one.
    for (const DisplayObject* o = parent_; o; o = o->parent_)
        if (o->isWidgetKind(kTouchSheetKind)) return true;
    return false;
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::isInListBox() const {
    // Only the parent's parent is looked at; a list box higher up is not found.
    if (!parent_ || !parent_->parent_ || !parent_->parent_->isWidgetKind(kListBoxKind)) return nullptr;
    return parent_->parent_->sharedAs<DisplayObjectContainer>();
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        // An object without a parent is still disposed when asked.
        this->dispose();
    }
}

void DisplayObject::setX(double v) { x_ = v; }
void DisplayObject::setY(double v) { y_ = v; }
void DisplayObject::setPivotX(double v) { pivotX_ = v; }
void DisplayObject::setPivotY(double v) { pivotY_ = v; }
void DisplayObject::setScaleX(double v) { scaleX_ = v; }
void DisplayObject::setScaleY(double v) { scaleY_ = v; }
void DisplayObject::setSkewX(double v) { skewX_ = normalizeAngle(v); }
void DisplayObject::setSkewY(double v) { skewY_ = normalizeAngle(v); }
void DisplayObject::setRotation(double v) { rotation_ = normalizeAngle(v); }

void DisplayObject::setAlpha(double v) {
    // NaN fails both comparisons below and would otherwise be stored.
    if (std::isnan(v)) v = 0;
    alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Scales, then skews, then rotates, and last shifts so that the pivot lands on x, y. Plain cases
// skip the sines they do not need.
geom::Matrix DisplayObject::transformationMatrix() const {
    geom::Matrix m;
    if (skewX_ == 0 && skewY_ == 0) {
        if (rotation_ == 0) {
            // With scale 2, pivot 5 and x 100 the shift is 100 - 5 * 2 = 90, so local x 5 lands on
            // 90 + 10 = 100.
            m = geom::Matrix(scaleX_, 0, 0, scaleY_, x_ - pivotX_ * scaleX_, y_ - pivotY_ * scaleY_);
            return m;
        }
        double co = std::cos(rotation_), si = std::sin(rotation_);
        m = geom::Matrix(scaleX_ * co, scaleX_ * si, -scaleY_ * si, scaleY_ * co, 0, 0);
    } else {
        m = geom::Matrix(scaleX_, 0, 0, scaleY_, 0, 0);
        double sx = std::sin(skewX_), cx = std::cos(skewX_);
        double sy = std::sin(skewY_), cy = std::cos(skewY_);
        m = geom::Matrix(m.a * cy - m.b * sx, m.a * sy + m.b * cx, m.c * cy - m.d * sx,
                         m.c * sy + m.d * cx, 0, 0);
        m.rotate(rotation_);
    }
    // Done last, because the pivot has to pass through the finished scale, skew and rotation.
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    return m;
}

// Gives the matrix from this object's space to targetSpace. The common cases are answered first,
// and the search for a shared ancestor is left for the end.
geom::Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    geom::Matrix out;
    if (targetSpace == this) return out;
    if (targetSpace == parent_ || (!targetSpace && !parent_)) return transformationMatrix();
    // For null the topmost object's own matrix is included; for the topmost object itself the walk
    // stops below it.
    if (!targetSpace || targetSpace == base()) {
        for (const DisplayObject* o = this; o && o != targetSpace; o = o->parent())
            out.concat(o->transformationMatrix());
        return out;
    }
    if (targetSpace->parent() == this) {
        // The child's matrix leads up to this object, so its inverse leads down to the child.
        out = targetSpace->transformationMatrix();
        out.invert();
        return out;
    }
    // An ancestor (a container measuring its descendants): up the chain, without the search.
    for (const DisplayObject* a = parent_; a; a = a->parent()) {
        if (a != targetSpace) continue;
        for (const DisplayObject* o = this; o != targetSpace; o = o->parent()) out.concat(o->transformationMatrix());
        return out;
    }
    // Through the nearest common ancestor (or each object's root when they share none).
    auto mine = chainOf(this);
    auto theirs = chainOf(targetSpace);
    const DisplayObject* common = nullptr;
    // Goes up from this object, so the first match is the nearest shared ancestor. Without one,
    // common stays null and both walks below run to their tops.
    for (const DisplayObject* a : mine) {
        for (const DisplayObject* b : theirs)
            if (a == b) {
                common = a;
                break;
            }
        if (common) break;
    }
    for (const DisplayObject* o = this; o && o != common; o = o->parent())
        out.concat(o->transformationMatrix());
    geom::Matrix back;
    for (const DisplayObject* o = targetSpace; o && o != common; o = o->parent())
        back.concat(o->transformationMatrix());
    // Was built from the target up to the common ancestor; inverted, it leads down, and so comes
    // after the way up.
    back.invert();
    out.concat(back);
    return out;
}

geom::Rectangle DisplayObject::localBounds() const { return {}; }

geom::Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    geom::Rectangle local = localBounds();
    geom::Matrix m = getTransformationMatrix(targetSpace);
    return m.transformRect(local);
}

// Measured in the parent's space, so scale and rotation are part of it.
double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double v) {
    // At scale 0 the size measures 0 and no factor could bring it back, so it is measured at scale
    // 1.
    if (scaleX_ == 0) scaleX_ = 1;
    double actual = width();
    // At scale 0.5 and width 50, asking for 200 gives 0.5 * 200 / 50 = 2. An object without
    // content measures 0 and keeps its scale.
    if (actual != 0) setScaleX(scaleX_ * v / actual);
}

void DisplayObject::setHeight(double v) {
    if (scaleY_ == 0) scaleY_ = 1;
    double actual = height();
    if (actual != 0) setScaleY(scaleY_ * v / actual);
}

geom::Point DisplayObject::localToGlobal(const geom::Point& local) const {
    // Global means the space of the topmost object, whose own matrix is left out.
    return getTransformationMatrix(base()).transformPoint(local);
}

geom::Point DisplayObject::globalToLocal(const geom::Point& global) const {
    geom::Matrix m = getTransformationMatrix(base());
    m.invert();
    return m.transformPoint(global);
}

geom::Rectangle DisplayObject::maskBounds() const {
    if (!mask_) return {};
    // A mask without a parent of its own is placed in this object's space.
    if (!mask_->parent()) return mask_->getBounds(nullptr);
    return mask_->getBounds(this);
}

bool DisplayObject::hitTestMask(const geom::Point& localPoint) const {
    // A missing or disposed mask limits nothing. Otherwise the mask's bounding rectangle decides,
    // not its exact shape.
    if (!mask_ || mask_->isDisposed()) return true;
    return maskBounds().containsPoint(localPoint);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(const geom::Point& localPoint) {
    if (disposed_ || !visible_ || !touchable_) return nullptr;
    if (!hitTestMask(localPoint)) return nullptr;
    geom::Rectangle b = localBounds();
    // localBounds() is empty unless a subclass supplies it, so a bare object is never hit.
    if (!b.isEmpty() && b.containsPoint(localPoint)) return self();
    return nullptr;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask_ == mask) return;
    // Clears the old mask's link only if it still names this object; the mask may have been given
    // to another one since.
    if (mask_ && mask_->maskee_ == this) mask_->maskee_ = nullptr;
    mask_ = std::move(mask);
    if (mask_) mask_->maskee_ = this;
}

bool DisplayObject::hasVisibleArea() const {
    // An object serving as a mask counts as having no visible area of its own, hence the maskee_
    // test.
    return !disposed_ && hidevisible_ && alpha_ != 0 && visible_ && maskee_ == nullptr &&
           scaleX_ != 0 && scaleY_ != 0;
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentShared() const {
    return parent_ ? parent_->sharedAs<DisplayObjectContainer>() : nullptr;
}

DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
    DisplayObject* b = base();
    // The kind is tested before the cast, so an object in a tree without a Stage on top gets null.
    return b->isWidgetKind(kStageKind) ? static_cast<Stage*>(b) : nullptr;
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) {
        // The root is the ancestor, or the object itself, that sits directly on the Stage. The
        // Stage and objects outside its tree get null.
        if (o->parent_->isWidgetKind(kStageKind)) return const_cast<DisplayObject*>(o);
        o = o->parent_;
    }
    return nullptr;
}

void DisplayObject::render(rendering::Painter& painter) { (void)painter; }

void DisplayObject::renderFiltered(rendering::Painter& painter) {
    if (filter_ && !filter_->isDisposed()) {
        auto keep = filter_;  // the object may drop it while drawing
        keep->render(*this, painter);
    } else {
        render(painter);
    }
}

rt::EventDispatcher* DisplayObject::eventParent() const { return parent_; }

void DisplayObject::listenerAdded(std::string_view type) {
    if (type == events::Event::ENTER_FRAME) {
        // Registers only an object that is already under a Stage at this moment.
        if (Stage* s = stage()) s->addEnterFrameListener(this);
    }
}

}  // namespace starling::display
