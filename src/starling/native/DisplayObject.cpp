/*
 * Keeps the tree of native objects, draws it back to front and finds the object under a window
 * point. Ownership runs down through children_, while parent_ is the way back up; adding and
 * removing change both together, because the matrices, the stage lookup and event bubbling all
 * climb parent_. Drawing goes down the tree, folding each child's place, scale and alpha into the
 * painter's state around its draw call. Hit testing walks the children in reverse, so what is
 * drawn last is found first.
 */
#include "starling/native/DisplayObject.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "rt/Error.h"
#include "rt/Event.h"
#include "starling/geom/Matrix.h"
#include "starling/native/Stage.h"
#include "starling/rendering/Painter.h"

namespace starling::native {

DisplayObject::~DisplayObject() = default;

// NaN becomes 0, since clamp would let it through and it would then spread to every descendant's
// alpha.
void DisplayObject::setAlpha(double a) {
    alpha_ = std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0);
}

// Climbs from the object to the root, so its own scale and offset apply first and each ancestor's
// after. At x 10 in a parent with scaleX 2 and x 5, local 0 goes to 10 and then to 25.
geom::Matrix DisplayObject::concatenatedMatrix() const {
    geom::Matrix m;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        geom::Matrix own(o->scaleX, 0, 0, o->scaleY, o->x, o->y);
        m.concat(own);
    }
    return m;
}

geom::Point DisplayObject::globalToLocal(const geom::Point& p) const {
    geom::Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(p);
}

void DisplayObject::draw(rendering::Painter& painter) { (void)painter; }

// False costs only drawing time; an override that wrongly answers true makes the container leave
// out siblings that should show.
bool DisplayObject::hidesWindow(const geom::Matrix&, int, int) { return false; }

// Climbs to the root and answers null when that is not a Stage, as in a detached tree. A Stage
// without a parent finds itself.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

namespace {

// "addedToStage" to the object and then to each of its descendants, from a snapshot.
void sendAddedToStage(const std::shared_ptr<DisplayObject>& o) {
    o->dispatchEventWith(rt::Event::ADDED_TO_STAGE);
    auto* c = dynamic_cast<DisplayObjectContainer*>(o.get());
    if (!c) return;
    std::vector<std::shared_ptr<DisplayObject>> children;
    for (int i = 0; i < c->numChildren(); ++i) children.push_back(c->getChildAt(i));
    // Listeners may have removed or moved a sibling since the snapshot; the parent check skips
    // those.
    for (const auto& child : children)
        if (child->parent() == c) sendAddedToStage(child);
}

}  // namespace

// The returned pointer is dropped at once. If the parent held the last reference, the object is
// gone by the end of that statement, so nothing may touch it afterwards.
void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

rt::EventDispatcher* DisplayObject::eventParent() const { return parent_; }

// Children held elsewhere outlive the container, so their raw parent links are cleared here.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_)
        if (c->parent_ == this) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    return addChildAt(child, numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(
    const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) rt::throwNullReference();
    if (index < 0 || index > numChildren()) throw rt::RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    auto* c = dynamic_cast<DisplayObjectContainer*>(child.get());
    // Refuses the container itself and any of its ancestors; either would close a loop that the
    // climbs along parent_ never leave.
    if (child.get() == this || (c && c->contains(this)))
        throw rt::ArgumentError("Error #2150: An object cannot be added as a child to one of it's children (or children's children, etc.).", 2150);
    std::shared_ptr<DisplayObject> hold = child;
    // Read before the child is detached, which clears its parent link. A move from one place on
    // the stage to another therefore sends no "addedToStage".
    const bool wasOnStage = child->stage() != nullptr;
    if (child->parent_ == this) {
        int old = getChildIndex(child.get());
        children_.erase(children_.begin() + old);
        // Taking the child out shortens the list. With three children, moving the first to index 3
        // leaves two, so the index becomes 2, the end.
        index = std::min(index, numChildren());
    } else if (child->parent_) {
        child->parent_->removeChild(child.get());
    }
    children_.insert(children_.begin() + index, hold);
    hold->parent_ = this;
    // Sent only after the list and the parent link are set, so listeners already find the object
    // in its new place.
    if (!wasOnStage && stage()) sendAddedToStage(hold);
    return hold;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    auto c = children_[static_cast<size_t>(i)];
    children_.erase(children_.begin() + i);
    c->parent_ = nullptr;
    return c;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw rt::RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    return children_[static_cast<size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent()) if (o == this) return true;
    return false;
}

void DisplayObjectContainer::draw(rendering::Painter& painter) {
    // The copy keeps the children alive and the loop valid if a draw call changes the list.
    auto snapshot = children_;
    // The children below one that hides the whole window would not show: they are not drawn
    // (the start's door over its background picture).
    size_t first = 0;
    int windowW = 0, windowH = 0;
    const auto& state = painter.state();
    // A see-through or blended container lets the background show through even an opaque child, so
    // the search runs only at full alpha and normal blending. Without a usable window size, first
    // stays 0 and nothing is skipped. Index 0 is not asked, as nothing lies below it.
    if (painter.renderer() && state.alpha >= 1 && state.blendMode == rendering::BlendMode::NORMAL &&
        SDL_GetRendererOutputSize(painter.renderer(), &windowW, &windowH) == 0 && windowW > 0 && windowH > 0)
        for (size_t i = snapshot.size(); i-- > 1;) {
            const auto& c = snapshot[i];
            if (!c->visible || c->alpha() < 1 || c->maskRect) continue;
            geom::Matrix m(c->scaleX, 0, 0, c->scaleY, c->x, c->y);
            m.concat(state.matrix);
            if (c->hidesWindow(m, windowW, windowH)) {
                first = i;
                break;
            }
        }
    for (size_t i = first; i < snapshot.size(); ++i) {
        const auto& c = snapshot[i];
        if (!c->visible || c->alpha() == 0 || c->scaleX == 0 || c->scaleY == 0) continue;
        painter.pushState();
        auto& st = painter.state();
        geom::Matrix m(c->scaleX, 0, 0, c->scaleY, c->x, c->y);
        m.concat(st.matrix);
        st.matrix = m;
        // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. The pop below restores the
        // state for the next sibling.
        st.alpha *= c->alpha();
        // The mask is in the child's own space, so it is applied after the child's matrix has
        // entered the state.
        if (c->maskRect) painter.clipTo(*c->maskRect);
        c->draw(painter);
        painter.popState();
    }
}

// Tests only children; a container's own content is tested by its parent, after the container's
// children have missed.
std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTestPoint(const geom::Point& wp) {
    if (!visible) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto& c = *it;
        if (!c->visible) continue;
        geom::Point local = c->globalToLocal(wp);
        if (c->maskRect && !c->maskRect->containsPoint(local)) continue;
        std::shared_ptr<DisplayObject> hit;
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get())) hit = cc->hitTestPoint(wp);
        if (!hit && c->hitsOwnContent() && c->contentBounds().containsPoint(local)) hit = c;
        if (!hit) continue;
        // Objects that do not take the mouse pass hits to their nearest interactive ancestor.
        DisplayObject* o = hit.get();
        while (o && o != this && !o->interactive()) o = o->parent();
        // The first child hit ends the search here. With no interactive object between the hit and
        // this container, the container answers for it if interactive; otherwise null lets the
        // caller try its own content and lower siblings.
        if (!o || o == this) return interactive() ? sharedAs<DisplayObject>() : nullptr;
        if (!mouseChildren) return sharedAs<DisplayObject>();
        return o->sharedAs<DisplayObject>();
    }
    return nullptr;
}

}  // namespace starling::native

namespace starling::native {

// Maps each child's box by its scale, then its position: a box at 1 with width 4, scaleX 2 and x
// 10 covers 12 to 20. Invisible children count too, and masks do not shrink the box.
geom::Rectangle DisplayObjectContainer::bounds() const {
    geom::Rectangle box = contentBounds();
    for (const auto& c : children_) {
        const geom::Rectangle b = c->bounds();
        if (b.isEmpty()) continue;
        box = box.unionWith(geom::Rectangle(c->x + b.x * c->scaleX, c->y + b.y * c->scaleY,
                                            b.width * c->scaleX, b.height * c->scaleY));
    }
    return box;
}

}  // namespace starling::native
