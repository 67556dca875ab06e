/*
 * Scrolls one content sprite inside a clipped view. Children given to the sheet land in that
 * sprite, and its touches arrive in onTouch, which moves it by one finger or turns and scales it
 * by two. A one-finger drag also samples the position per frame; the release turns the samples
 * into a speed and switches on onEnterFrame. That handler has two modes, chosen by boAutoback:
 * coasting from m_BeginPoint by elapsed time, or sliding back into range in fixed steps. A new
 * drag ends both modes before it moves the content.
 */
#include "component/K3TouchSheet.h"

#include <algorithm>
#include <cmath>

#include "component/K3Panel.h"
#include "rt/Clock.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/geom/Matrix.h"
#include "starling/geom/Rectangle.h"

namespace component {

using starling::display::DisplayObject;
using starling::display::Sprite;
using starling::events::Event;
using starling::events::Touch;
using starling::events::TouchEvent;
using starling::events::TouchPhase;
using starling::geom::Point;

namespace {
// The direction of a speed. The speed itself is kept unsigned, so the deceleration is taken off in
// the same way for both directions.
int signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

// The content goes in through addSuperChild, because this class's addChildAt puts children into
// the content, which cannot hold itself.
K3TouchSheet::K3TouchSheet() : contents(std::make_shared<Sprite>()) {
    declareWidgetKind(kTouchSheetKind);
    addSuperChild(contents);
    contents->addEventListener(Event::TOUCH, rt::fn(this, &K3TouchSheet::onTouch));
    onEnterFrameFn_ = rt::fn(this, &K3TouchSheet::onEnterFrame);
    samplePointsFn_ = rt::fn(this, &K3TouchSheet::samplePoints);
}

// Works on the holder it is given: on keeps a frame that is already there, off disposes and
// empties it, and a repeated call with the same value changes nothing.
void K3TouchSheet::setSelectFrame(std::shared_ptr<K3Panel>& frame, bool on) {
    if (on) {
        if (frame) return;
        frame = std::make_shared<K3Panel>();
        frame->setBgImage("selectrect", "1,2,3,4,5,6,7,8,9");
    } else if (frame) {
        frame->dispose();
        frame.reset();
    }
}

K3TouchSheet::DisplayObjectPtr K3TouchSheet::getContentChild(int i) const {
    if (i < 0 || i >= contents->numChildren()) return nullptr;
    return contents->getChildAt(i);
}

int K3TouchSheet::getContentNumChild() const { return contents->numChildren(); }

// Puts the content back to the start of the axis its style scrolls; in the free style it stays
// where it is.
void K3TouchSheet::freshLocal() {
    if (m_Style == TOUCH_STYLE_HORIZONTAL) contents->setX(0);
    else if (m_Style == TOUCH_STYLE_VERTICAL) contents->setY(0);
}

K3TouchSheet::DisplayObjectPtr K3TouchSheet::removeContentsChild(const DisplayObjectPtr& child, bool dispose) {
    auto removed = contents->removeChild(child, dispose);
    // The fit is judged by height alone, after the child has gone, and both axes are reset.
    if (height() >= contents->height()) contents->setPosition(0, 0);
    return removed;
}

K3TouchSheet::DisplayObjectPtr K3TouchSheet::removeContentsChildAt(int index, bool dispose) {
    return removeContentsChild(getContentChild(index), dispose);
}

void K3TouchSheet::OverMaxHeight() {
    const double ch = contents->height();
    // For example, a content 300 high at y = -50 in a sheet 200 high ends at 250, so it moves to y
    // = -100.
    if (contents->y() + ch > height()) contents->setY(height() - ch);
}

void K3TouchSheet::Clear(bool dispose) {
    while (contents->numChildren() > 0) contents->removeChildAt(0, dispose);
    contents->setPosition(0, 0);
}

// The index is ignored: children are appended, which keeps the first child the oldest, the one the
// child limit takes out.
K3TouchSheet::Ptr K3TouchSheet::addChildAt(const Ptr& child, int index) {
    (void)index;
    return addContentChild(child);
}

K3TouchSheet::Ptr K3TouchSheet::addContentChild(const Ptr& child) {
    if (!child) return nullptr;
    // A limit of 0 means none. With a limit of 3 the fourth child disposes the one at index 0. A
    // child that is already in the content does not raise the count, so it pushes nothing out.
    if (m_nMaxChildNumber != 0 && contents->numChildren() >= m_nMaxChildNumber && child->parent() != contents.get())
        contents->removeChildAt(0, true);
    if (auto k = std::dynamic_pointer_cast<K3Component>(child); k && k->needSetSuperAltes) {
        k->setAtlas(m_AtlasName);
        k->addtexture();
    }
    // Append position: a child already in the content leaves its place first, so its last index is
    // one less than the current count.
    return contents->addChildAt(child, contents->numChildren() - (child->parent() == contents.get() ? 1 : 0));
}

void K3TouchSheet::updateClip() { setClipRect(starling::geom::Rectangle(0, 0, width(), height())); }

// The size overrides refresh the clip after the base call, since updateClip reads width() and
// height() back.
void K3TouchSheet::setSize(int _width, int _height) {
    K3Component::setSize(_width, _height);
    updateClip();
}

void K3TouchSheet::setWidth(double v) {
    K3Component::setWidth(v);
    updateClip();
}

void K3TouchSheet::setHeight(double v) {
    K3Component::setHeight(v);
    updateClip();
}

std::shared_ptr<DisplayObject> K3TouchSheet::hitTest(const Point& localPoint) {
    if (isDisposed() || !visible() || !touchable() || !hitTestMask(localPoint)) return nullptr;
    // The point arrives in the sheet's space, so it goes through the inverse of the content's
    // matrix, which undoes scrolling, scale and rotation before the children are asked.
    starling::geom::Matrix m = contents->transformationMatrix();
    m.invert();
    auto hit = contents->hitTest(m.transformPoint(localPoint));
    // Where no child is hit the content itself answers. The touch listener sits on the content, so
    // a drag can start in the gaps between children too.
    return hit ? hit : contents;
}

void K3TouchSheet::addtexture() {
    K3Component::addtexture();
    for (const auto& c : contents->children())
        if (auto k = std::dynamic_pointer_cast<K3Component>(c)) k->addtexture();
}

void K3TouchSheet::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto t = std::dynamic_pointer_cast<K3TouchSheet>(tpl);
    // A template of another class gives just the base settings copied above.
    if (!t) return;
    m_Style = t->m_Style;
    m_mutitouch = t->m_mutitouch;
    m_inertia = t->m_inertia;
    _m_isCross = t->_m_isCross;
    m_nMaxChildNumber = t->m_nMaxChildNumber;
    _tabidx = t->_tabidx;
    boAutoback = t->boAutoback;
    nAutobackSpeed = t->nAutobackSpeed;
}

void K3TouchSheet::dispose() {
    if (isDisposed()) return;
    contents->removeEventListener(Event::TOUCH, rt::fn(this, &K3TouchSheet::onTouch));
    // Both frame listeners come off before the content is torn down, so no later frame moves a
    // disposed sprite.
    setEnterFrame(false);
    StopSamplePoint();
    Clear(true);
    contents->dispose();
    K3Component::dispose();
}

// ---- dragging ----

void K3TouchSheet::onTouch(rt::Event& event) {
    auto* te = dynamic_cast<TouchEvent*>(&event);
    if (!te) return;
    const auto moved = te->getTouches(this, TouchPhase::MOVED);
    if (moved.size() == 1) {
        BeginSamplePoint();
        // Measured in the sheet's parent, a space that the drag itself does not shift.
        const Point d = moved[0]->getMovement(parent());
        if (m_Style == TOUCH_STYLE_FREE) {
            contents->setPosition(contents->x() + d.x, contents->y() + d.y);
        } else if (m_Style == TOUCH_STYLE_HORIZONTAL) {
            moveHorizontal(d.x);
        } else if (m_Style == TOUCH_STYLE_VERTICAL) {
            moveVertical(d.y);
        }
    } else if (moved.size() == 2 && m_mutitouch) {
        // Needs both fingers to have moved in the same event; when one of two fingers rests, the
        // event is handled as a drag above.
        twoFingers(*moved[0], *moved[1]);
    }
    if (m_inertia && te->getTouch(this, TouchPhase::ENDED)) ProcesssamplePoints();
}

void K3TouchSheet::moveHorizontal(double dx) {
    const double w = width(), cw = contents->width(), x = contents->x();
    double nx = x;
    // Content narrower than the view does not look at the cross flag: it moves at full speed while
    // wholly visible and at half speed beyond. At x = -4 a movement of 10 gives x = 1.
    if (cw <= w) {
        const bool inside = 0 <= x && cw + x <= w;
        nx = inside ? x + dx : x + dx * 0.5;
    } else {
        const bool inside = x <= 0 && cw + x >= w;
        // Wide content is in range while it covers the view: with w = 300 and cw = 500, x from
        // -200 to 0. Without the cross flag a drag outward is refused at or past an edge, but one
        // that starts inside may still overshoot: x = -5 and dx = 20 give 15.
        if (inside) {
            if (_m_isCross) nx = x + dx;
            else if ((x == 0 && dx >= 0) || (cw + x == w && dx <= 0)) return;
            else nx = x + dx;
        } else {
            if (_m_isCross) nx = x + dx * 0.5;
            else if ((x >= 0 && dx > 0) || (cw + x <= w && dx < 0)) return;
            else nx = x + dx * 0.5;
        }
    }
    contents->setX(nx);
}

void K3TouchSheet::moveVertical(double dy) {
    const double h = height(), ch = contents->height(), y = contents->y();
    double ny = y;
    if (ch <= h) {
        const bool inside = 0 <= y && ch + y <= h;
        if (inside) {
            if (!_m_isCross && y > 0 && ch + y >= h) return;
            ny = y + dy;
        } else {
            if (!_m_isCross && ((y <= 0 && dy < 0 && ch + y < h / 5) || (y > 0 && ch + y >= h))) return;
            ny = y + dy * 0.5;
        }
    } else {
        const bool inside = y <= 0 && ch + y >= h;
        // Without the cross flag tall content moves at half speed even inside its range, so y =
        // -40 and dy = 10 give -35.
        if (inside) {
            if (_m_isCross) ny = y + dy;
            else if (y == 0 && dy > 0) ny = 0;
            else ny = y + dy * 0.5;
        } else {
            if (!_m_isCross) return;
            ny = y + dy * 0.5;
        }
    }
    contents->setY(ny);
}

void K3TouchSheet::twoFingers(const Touch& a, const Touch& b) {
    const DisplayObject* space = this;
    const Point curA = a.getLocation(space), curB = b.getLocation(space);
    const Point prevA = a.getPreviousLocation(space), prevB = b.getPreviousLocation(space);
    const Point cur(curA.x - curB.x, curA.y - curB.y), prev(prevA.x - prevB.x, prevA.y - prevB.y);
    // The angle and length of the line from the second finger to the first, now against before,
    // give the turn and the scale.
    const double dAngle = std::atan2(cur.y, cur.x) - std::atan2(prev.y, prev.x);
    contents->setPivotX((prevA.x + prevB.x) * 0.5);
    contents->setPivotY((prevA.y + prevB.y) * 0.5);
    contents->setPosition((curA.x + curB.x) * 0.5, (curA.y + curB.y) * 0.5);
    contents->setRotation(contents->rotation() + dAngle);
    const double prevLen = std::hypot(prev.x, prev.y);
    // Fingers that were on one point have no ratio, so the scale stays. Otherwise a distance going
    // from 100 to 150 multiplies it by 1.5.
    if (prevLen > 0) {
        const double f = std::hypot(cur.x, cur.y) / prevLen;
        contents->setScaleX(contents->scaleX() * f);
        contents->setScaleY(contents->scaleY() * f);
    }
}

// ---- sampling and release ----

void K3TouchSheet::BeginSamplePoint() {
    // Runs for each one-finger move, so catching a coasting or sliding content stops it at once.
    boAutoback = false;
    setEnterFrame(false);
    addEventListener(Event::ENTER_FRAME, samplePointsFn_);
}

void K3TouchSheet::StopSamplePoint() { removeEventListener(Event::ENTER_FRAME, samplePointsFn_); }

void K3TouchSheet::samplePoints(rt::Event& e) {
    (void)e;
    samples.emplace_back(contents->x(), contents->y());
    // Keeps the last five positions; the sixth pushes out the oldest.
    if (samples.size() >= 6) samples.erase(samples.begin());
}

// Ends a coast. boAutoback and the slide speeds are left alone, because onEnterFrame calls this
// right after checkBounds has set them.
void K3TouchSheet::clearsamplePoints() {
    StopSamplePoint();
    samples.clear();
    m_fSpeedX = m_fSpeedY = 0;
    m_BeginTime = 0;
    m_nDirX = m_nDirY = 0;
    setEnterFrame(false);
}

void K3TouchSheet::ProcesssamplePoints() {
    StopSamplePoint();
    m_fAcceleration = -0.005;
    m_BeginPoint = Point(contents->x(), contents->y());
    m_BeginTime = uint32_t(rt::getTimer());
    // A tap without a drag has no samples and starts no animation.
    if (samples.empty()) return;
    const double n = double(samples.size());
    const Point& first = samples.front();
    const Point& last = samples.back();
    // Speed in px per ms, counting 20 ms per sample: five samples that span 60 px give 60 / 100 =
    // 0.6. The sign goes to m_nDirX before the absolute value is capped at 4.
    m_fSpeedX = (last.x - first.x) / (n * 20);
    m_nDirX = signOf(m_fSpeedX);
    m_fSpeedX = std::min(4.0, std::abs(m_fSpeedX));
    m_fSpeedY = (last.y - first.y) / (n * 20);
    m_nDirY = signOf(m_fSpeedY);
    m_fSpeedY = std::min(4.0, std::abs(m_fSpeedY));
    // Started even at speed 0, because the first frame also checks the range: content held still
    // beyond an edge slides back from here.
    setEnterFrame(true);
}

void K3TouchSheet::setEnterFrame(bool on) {
    // scrolling_ follows the listener, so isScrolling() is right as long as onEnterFrame is
    // switched through this method alone.
    scrolling_ = on;
    if (on) addEventListener(Event::ENTER_FRAME, onEnterFrameFn_);
    else removeEventListener(Event::ENTER_FRAME, onEnterFrameFn_);
}

// ---- coasting and sliding back ----

// The content's width and height in the sheet, from one walk of its bounds.
static starling::geom::Rectangle extentOf(const starling::display::Sprite& contents) {
    return contents.getBounds(contents.parent());
}

bool K3TouchSheet::checkBounds() {
    const auto extent = extentOf(*contents);
    const double w = width(), h = height(), cw = extent.width, ch = extent.height;
    const double x = contents->x(), y = contents->y();
    autobackSpeedX_ = 0;
    nAutobackSpeed = 0;
    bool started = false;
    if (m_Style != TOUCH_STYLE_VERTICAL) {
        double s = 0;
        // The step is a fixed share of the overshoot at the start. Narrow content at x = -10 gets
        // -2 and needs 5 frames; wide content at x = 30 gets 2 and needs 15.
        if (cw <= w) {
            if (x < 0) s = x / 5;
            else if (cw + x > w) s = (cw + x - w) / 5;
        } else {
            if (x > 0) s = x / 15;
            else if (cw + x < w) s = (w - (cw + x)) / 15;
        }
        if (s != 0) {
            autobackSpeedX_ = s;
            if (m_Style == TOUCH_STYLE_HORIZONTAL) nAutobackSpeed = s;
            started = true;
        }
    }
    if (m_Style != TOUCH_STYLE_HORIZONTAL) {
        double s = 0;
        if (ch <= h) {
            // Short content returns to the top from wherever it lies, while narrow content may
            // rest anywhere inside the width.
            if (y != 0) s = y / 5;
        } else {
            if (y > 0) s = y / 15;
            else if (ch + y < h) s = (h - (ch + y)) / 15;
        }
        if (s != 0) {
            nAutobackSpeed = s;
            started = true;
        }
    }
    if (started) boAutoback = true;
    return started;
}

void K3TouchSheet::autobackStep() {
    const auto extent = extentOf(*contents);
    const double w = width(), h = height(), cw = extent.width, ch = extent.height;
    bool done = true;
    if (m_Style != TOUCH_STYLE_VERTICAL) {
        const double s = autobackSpeedX_;
        double x = contents->x();
        if (cw <= w) {
            // The step carries the sign of the overshoot here, so subtracting it moves inward from
            // either side; min and max stop the content exactly on the edge.
            if (x < 0) x = std::min(0.0, x - s);
            else if (cw + x > w) x = std::max(w - cw, x - s);
            done = done && x >= 0 && cw + x <= w;
        } else {
            if (x > 0) x = std::max(0.0, x - s);
            else if (cw + x < w) x = std::min(w - cw, x + s);
            done = done && x <= 0 && cw + x >= w;
        }
        contents->setX(x);
    }
    if (m_Style != TOUCH_STYLE_HORIZONTAL) {
        const double s = nAutobackSpeed;
        double y = contents->y();
        if (ch <= h) {
            if (y < 0) y = std::min(0.0, y - s);
            else if (y > 0) y = std::max(0.0, y - s);
            done = done && y == 0;
        } else {
            if (y > 0) y = std::max(0.0, y - s);
            else if (ch + y < h) y = std::min(h - ch, y + s);
            done = done && y <= 0 && ch + y >= h;
        }
        contents->setY(y);
    }
    // In the free style both axes must be in range, so the one that arrives first waits for the
    // other.
    if (done) endAutoback();
}

void K3TouchSheet::endAutoback() {
    boAutoback = false;
    setEnterFrame(false);
}

void K3TouchSheet::onEnterFrame(rt::Event& e) {
    (void)e;
    // A running slide has priority and ignores the coasting values.
    if (boAutoback) {
        autobackStep();
        return;
    }
    // Checked before each coasting step: a coast that crosses an edge turns into a slide on the
    // next frame. clearsamplePoints switches the frame listener off, so it has to be switched on
    // again.
    if (checkBounds()) {
        clearsamplePoints();
        setEnterFrame(true);
        return;
    }
    // Unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to 10
    // is 16.
    const double t = double(uint32_t(rt::getTimer()) - m_BeginTime);
    const double a = m_fAcceleration;
    // Position from the start point and the elapsed time, not from the last frame, so a varying
    // frame rate does not change the path. A speed of 2 ends after 400 ms, 400 px further on.
    contents->setX(m_BeginPoint.x + m_nDirX * (m_fSpeedX * t + a * t * t * 0.5));
    contents->setY(m_BeginPoint.y + m_nDirY * (m_fSpeedY * t + a * t * t * 0.5));
    if (m_fSpeedX + a * t <= 0 && m_fSpeedY + a * t <= 0) clearsamplePoints();
}

}  // namespace component
