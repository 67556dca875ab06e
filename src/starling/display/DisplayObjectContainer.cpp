#include "starling/display/DisplayObjectContainer.h"

#include <algorithm>
#include <array>

#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/StableSort.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "starling/rendering/Painter.h"

namespace starling::display {

namespace {

[[noreturn]] void invalidIndex() { throw rt::RangeError("Invalid child index"); }

}  // namespace

DisplayObjectContainer::DisplayObjectContainer() { declareWidgetKind(kContainerKind); }

namespace {

DisplayObjectContainer* asContainer(DisplayObject* o) {
    return o->isWidgetKind(DisplayObject::kContainerKind) ? static_cast<DisplayObjectContainer*>(o) : nullptr;
}

// What a walk from a child up its tree finds: whether some object on the way listens to
// "added" (at least when the event would be heard), and the stage at the top, if any.
struct WayUp {
    bool addedListened = false;
    Stage* stage = nullptr;
};

WayUp wayUp(const DisplayObject& child) {
    WayUp w;
    const DisplayObject* top = &child;
    w.addedListened = child.hasEventListener(events::Event::ADDED);
    for (const DisplayObject* o = child.parent(); o; o = o->parent()) {
        if (!w.addedListened) w.addedListened = o->hasEventListener(events::Event::ADDED);
        top = o;
    }
    if (top->isWidgetKind(DisplayObject::kStageKind)) w.stage = static_cast<Stage*>(const_cast<DisplayObject*>(top));
    return w;
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // The children stay alive elsewhere; they are told nothing while this container goes.
    for (auto& c : children_)
        if (c->parent() == this) c->parent_ = nullptr;
}

void DisplayObjectContainer::dispose() {
    if (isDisposed()) return;
    // The snapshot holds the children while they go, last first; a few stay on the stack.
    constexpr size_t kInline = 8;
    const size_t n = children_.size();
    if (n <= kInline) {
        std::array<Ptr, kInline> few;
        std::copy(children_.begin(), children_.end(), few.begin());
        for (size_t i = n; i-- > 0;) few[i]->dispose();
    } else {
        std::vector<Ptr> snapshot = children_;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) (*it)->dispose();
    }
    DisplayObject::dispose();
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChild(const Ptr& child) {
    return addChildAt(child, numChildren());
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChildAt(const Ptr& child, int index) {
    if (!child) {
        rt::logError("child is null");
        return nullptr;
    }
    if (index < 0 || index > numChildren()) invalidIndex();
    if (child->parent() == this) {
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    auto* container = asContainer(child.get());
    if (child.get() == this || (container && container->contains(this)))
        throw rt::ArgumentError("An object cannot be added as a child to itself or one of its children (or children's children, etc.)");
    Ptr hold = child;
    child->removeFromParent(false);
    // Removal may have run listeners that changed this container.
    index = std::min(index, numChildren());
    insertAt(child, index);
    // One walk up tells whether "added" can be heard and where the tree ends; the stage is
    // looked up again only after listeners ran.
    const WayUp way = wayUp(*child);
    Stage* st = way.stage;
    if (way.addedListened) {
        child->dispatchEventWith(events::Event::ADDED, true);
        st = stage();
    }
    if (st && child->parent() == this) {
        std::vector<Ptr> frameListeners;
        if (auto* c = asContainer(child.get()))
            c->collectListeners(events::Event::ENTER_FRAME, frameListeners);
        else if (child->hasEventListener(events::Event::ENTER_FRAME))
            frameListeners.push_back(child);
        for (auto& o : frameListeners) st->addEnterFrameListener(o.get());
        if (auto* c = asContainer(child.get()))
            c->broadcastEventWith(events::Event::ADDED_TO_STAGE);
        else
            child->dispatchEventWith(events::Event::ADDED_TO_STAGE);
    }
    return child;
}

void DisplayObjectContainer::insertAt(const Ptr& child, int index) {
    // Room for a few children at once: most containers hold a handful.
    if (children_.capacity() == 0) children_.reserve(4);
    children_.insert(children_.begin() + index, child);
    child->setParent(this);
}

void DisplayObjectContainer::placeChildQuietly(const Ptr& child, int index) {
    if (!child || child->parent() || child.get() == this) return;
    if (auto* c = asContainer(child.get()); c && c->contains(this)) return;
    insertAt(child, std::clamp(index, 0, numChildren()));
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    // From the end: a container that goes disposes its children last first. A child is on the
    // list once, so this is its only place.
    for (size_t i = children_.size(); i-- > 0;)
        if (children_[i].get() == child) return removeChildAt(static_cast<int>(i), dispose);
    return nullptr;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) invalidIndex();
    Ptr child = children_[static_cast<size_t>(index)];
    // Off the stage, with no "removed" listener on the child's way up, no code runs until the
    // child is off the list.
    const bool heard = child->willTrigger(events::Event::REMOVED);
    if (!heard && !stage()) {
        children_.erase(children_.begin() + index);
        child->setParent(nullptr);
        if (dispose) child->dispose();
        return child;
    }
    std::shared_ptr<Object> holdSelf = strongRef();
    if (heard) child->dispatchEventWith(events::Event::REMOVED, true);
    if (stage()) {
        if (auto* c = asContainer(child.get()))
            c->broadcastEventWith(events::Event::REMOVED_FROM_STAGE);
        else
            child->dispatchEventWith(events::Event::REMOVED_FROM_STAGE);
    }
    // The listeners may have moved it already.
    auto it = static_cast<size_t>(index) < children_.size() && children_[static_cast<size_t>(index)] == child
                  ? children_.begin() + index
                  : std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->setParent(nullptr);
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i)
        removeChildAt(beginIndex, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildAt(int index) const {
    int n = numChildren();
    if (index < 0) index += n;
    if (index < 0 || index >= n) invalidIndex();
    return children_[static_cast<size_t>(index)];
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const Ptr& child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw rt::ArgumentError("Not a child of this container");
    if (index < 0 || index >= numChildren()) invalidIndex();
    if (old == index) return;
    // One pass over the children between the two places.
    const auto from = children_.begin() + old, to = children_.begin() + index;
    if (old < index) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

void DisplayObjectContainer::swapChildren(const Ptr& a, const Ptr& b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) throw rt::ArgumentError("Not a child of this container");
    swapChildrenAt(i, j);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) invalidIndex();
    std::swap(children_[static_cast<size_t>(a)], children_[static_cast<size_t>(b)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    for (const DisplayObject* o = child; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::sortChildren(const Compare& compare) {
    if (!compare) return;
    rt::stableSort(children_, [&](const Ptr& a, const Ptr& b) { return compare(a, b); });
}

void DisplayObjectContainer::collectListeners(std::string_view type, std::vector<Ptr>& out) {
    // Iterative, so a deep tree cannot overflow the stack. The first levels of the walk's stack
    // stay in place, so a small subtree costs no allocation.
    constexpr size_t kInline = 64;
    std::array<DisplayObject*, kInline> few;
    std::vector<DisplayObject*> more;
    size_t depth = 0;
    auto push = [&](DisplayObject* o) {
        if (depth < kInline) {
            few[depth] = o;
        } else {
            more.push_back(o);
        }
        ++depth;
    };
    push(this);
    while (depth > 0) {
        --depth;
        DisplayObject* o;
        if (depth < kInline) {
            o = few[depth];
        } else {
            o = more.back();
            more.pop_back();
        }
        if (o->hasEventListener(type)) {
            if (auto p = o->self()) out.push_back(std::move(p));
        }
        if (auto* c = asContainer(o)) {
            for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) push(it->get());
        }
    }
}

void DisplayObjectContainer::broadcastEvent(const std::shared_ptr<rt::Event>& event) {
    if (!event) rt::throwNullReference();
    if (event->bubbles()) throw rt::ArgumentError("Broadcast of bubbling events is prohibited");
    std::vector<Ptr> listeners;
    collectListeners(event->type(), listeners);
    std::shared_ptr<Object> holdSelf = strongRef();
    for (auto& o : listeners) o->dispatchEvent(event);
}

void DisplayObjectContainer::broadcastEventWith(std::string_view type, const rt::Value& data) {
    std::vector<Ptr> listeners;
    collectListeners(type, listeners);
    if (!listeners.empty()) {
        std::shared_ptr<Object> holdSelf = strongRef();
        // Each receiver gets the event fresh; one a receiver kept is left as it is.
        std::shared_ptr<events::Event> event;
        for (auto& o : listeners) {
            if (event && event.use_count() == 1) {
                event->rearm();
                event->data = data;
            } else {
                event = std::make_shared<events::Event>(type, false, data);
            }
            o->dispatchEvent(event);
        }
    }
}

geom::Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    geom::Rectangle out;
    bool any = false;
    for (const auto& c : children_) {
        geom::Rectangle r = c->getBounds(targetSpace);
        if (!any) {
            out = r;
            any = true;
        } else {
            double l = std::min(out.x, r.x), t = std::min(out.y, r.y);
            double rr = std::max(out.right(), r.right()), b = std::max(out.bottom(), r.bottom());
            out = {l, t, rr - l, b - t};
        }
    }
    if (!any) {
        geom::Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
        return {p.x, p.y, 0, 0};
    }
    return out;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(const geom::Point& localPoint) {
    if (isDisposed() || !visible() || !touchable()) return nullptr;
    if (!hitTestMask(localPoint)) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& child = **it;
        if (child.isMask()) continue;
        geom::Matrix m = child.transformationMatrix();
        m.invert();
        auto hit = child.hitTest(m.transformPoint(localPoint));
        if (hit) return touchGroup_ ? self() : hit;
    }
    return nullptr;
}

void DisplayObjectContainer::renderChild(DisplayObject& child, rendering::Painter& painter) {
    if (!child.hasVisibleArea()) return;
    painter.pushState();
    auto& st = painter.state();
    geom::Matrix m = child.transformationMatrix();
    m.concat(st.matrix);
    st.matrix = m;
    st.alpha *= child.alpha();
    painter.setBlendMode(child.blendMode());
    if (const auto& mask = child.mask(); mask && !mask->isDisposed()) painter.clipTo(child.maskBounds());
    child.renderFiltered(painter);
    painter.popState();
}

void DisplayObjectContainer::render(rendering::Painter& painter) {
    // A snapshot: a child that draws may not change the list, but stay safe if one does.
    const size_t n = children_.size();
    for (size_t i = 0; i < n && i < children_.size(); ++i) {
        Ptr child = children_[i];
        renderChild(*child, painter);
    }
}

}  // namespace starling::display
