#include "starling/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "starling/display/DisplayObjectContainer.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "starling/filters/FragmentFilter.h"

namespace starling::display {

namespace {

constexpr double kPi = 3.14159265358979323846;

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
    if (mask_ && mask_->maskee_ == this) mask_->maskee_ = nullptr;
}

void DisplayObject::dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (filter_) {
        auto f = std::move(filter_);
        f->dispose();
    }
    if (mask_) {
        auto m = std::move(mask_);
        m->maskee_ = nullptr;
        m->dispose();
    }
    removeEventListeners();
    removeFromParent(false);
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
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
    if (std::isnan(v)) v = 0;
    alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v);
}

geom::Matrix DisplayObject::transformationMatrix() const {
    geom::Matrix m;
    if (skewX_ == 0 && skewY_ == 0) {
        if (rotation_ == 0) {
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
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    return m;
}

geom::Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    geom::Matrix out;
    if (targetSpace == this) return out;
    if (targetSpace == parent_ || (!targetSpace && !parent_)) return transformationMatrix();
    if (!targetSpace || targetSpace == base()) {
        for (const DisplayObject* o = this; o && o != targetSpace; o = o->parent())
            out.concat(o->transformationMatrix());
        return out;
    }
    if (targetSpace->parent() == this) {
        out = targetSpace->transformationMatrix();
        out.invert();
        return out;
    }
    // Through the nearest common ancestor (or each object's root when they share none).
    auto mine = chainOf(this);
    auto theirs = chainOf(targetSpace);
    const DisplayObject* common = nullptr;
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

double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double v) {
    if (scaleX_ == 0) scaleX_ = 1;
    double actual = width();
    if (actual != 0) setScaleX(scaleX_ * v / actual);
}

void DisplayObject::setHeight(double v) {
    if (scaleY_ == 0) scaleY_ = 1;
    double actual = height();
    if (actual != 0) setScaleY(scaleY_ * v / actual);
}

geom::Point DisplayObject::localToGlobal(const geom::Point& local) const {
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
    if (!mask_ || mask_->isDisposed()) return true;
    return maskBounds().containsPoint(localPoint);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(const geom::Point& localPoint) {
    if (disposed_ || !visible_ || !touchable_) return nullptr;
    if (!hitTestMask(localPoint)) return nullptr;
    geom::Rectangle b = localBounds();
    if (!b.isEmpty() && b.containsPoint(localPoint)) return self();
    return nullptr;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask_ == mask) return;
    if (mask_ && mask_->maskee_ == this) mask_->maskee_ = nullptr;
    mask_ = std::move(mask);
    if (mask_) mask_->maskee_ = this;
}

bool DisplayObject::hasVisibleArea() const {
    return !disposed_ && alpha_ != 0 && visible_ && maskee_ == nullptr && scaleX_ != 0 &&
           scaleY_ != 0;
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentShared() const {
    return parent_ ? parent_->sharedAs<DisplayObjectContainer>() : nullptr;
}

DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(base()); }

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) {
        if (dynamic_cast<Stage*>(o->parent_)) return const_cast<DisplayObject*>(o);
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
        if (Stage* s = stage()) s->addEnterFrameListener(this);
    }
}

}  // namespace starling::display
