// A display object with children, drawn in order (the last on top). The container owns its
// children.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "rt/Event.h"
#include "rt/Value.h"
#include "starling/display/DisplayObject.h"

namespace starling::display {

class DisplayObjectContainer : public DisplayObject {
public:
    using Ptr = std::shared_ptr<DisplayObject>;
    // Negative: a before b; positive: b before a; 0 keeps the order.
    using Compare = std::function<double(const Ptr& a, const Ptr& b)>;

    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Disposes the children, last first, then the container.
    void dispose() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<Ptr>& children() const { return children_; }

    // addChildAt(child, numChildren()).
    Ptr addChild(const Ptr& child);
    // 0 <= index <= numChildren, else RangeError "Invalid child index". A child that is already
    // here moves to index without events; otherwise it leaves its old parent and gets "added"
    // and, on a stage, "addedToStage". Adding the container to itself or to a descendant throws
    // ArgumentError. A null child is logged ("child is null") and answers null.
    virtual Ptr addChildAt(const Ptr& child, int index);
    // Does nothing for a non-child.
    Ptr removeChild(DisplayObject* child, bool dispose = false);
    Ptr removeChild(const Ptr& child, bool dispose = false) { return removeChild(child.get(), dispose); }
    Ptr removeChildAt(int index, bool dispose = false);
    // Puts a child that has no parent at index (clamped to the list) without any event: for a
    // part its owner makes only when first needed, that belongs where it was due when nobody
    // could hear its arrival. Null, or a child with a parent, is left alone.
    void placeChildQuietly(const Ptr& child, int index);
    // From begin to end inclusive (end < 0 or too large: the last child).
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
    // Negative indexes count from the end; out of range is "Invalid child index".
    Ptr getChildAt(int index) const;
    Ptr getChildByName(std::string_view name) const;
    // -1 for a non-child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const Ptr& child) const { return getChildIndex(child.get()); }
    // ArgumentError for a non-child; RangeError for a bad index.
    void setChildIndex(const Ptr& child, int index);
    void swapChildren(const Ptr& a, const Ptr& b);
    void swapChildrenAt(int a, int b);
    // The container itself or a descendant.
    bool contains(const DisplayObject* child) const;
    // A stable merge sort, safe with inconsistent comparators.
    void sortChildren(const Compare& compare);

    // Hits report the container instead of its children.
    bool touchGroup() const { return touchGroup_; }
    void setTouchGroup(bool v) { touchGroup_ = v; }

    // Sends a non-bubbling event to this object and every descendant (a snapshot of the
    // subtree, each object that listens at dispatch start). Bubbling events throw ArgumentError.
    void broadcastEvent(const std::shared_ptr<rt::Event>& event);
    void broadcastEventWith(std::string_view type, const rt::Value& data = {});

    geom::Rectangle getBounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(const geom::Point& localPoint) override;
    void render(rendering::Painter& painter) override;

    // Draws one child with its transform, alpha, blend mode and mask.
    static void renderChild(DisplayObject& child, rendering::Painter& painter);

protected:
    // Collects, in tree order, the objects of the subtree that listen to type.
    void collectListeners(std::string_view type, std::vector<Ptr>& out);

private:
    void insertAt(const Ptr& child, int index);

    std::vector<Ptr> children_;
    bool touchGroup_ = false;
};

}  // namespace starling::display
