// The native display list of the overlay, drawn with SDL above the stage: position, scale,
// alpha and visibility (no rotation), a rectangular mask, and children for containers. Mouse
// events ("mouseOver", "mouseOut", "mouseDown", "mouseUp", "click") bubble through native
// parents. A parent owns its children; the parent link is non-owning. An object that comes onto
// the stage by being added gets "addedToStage" (not bubbling), then each of its descendants.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/EventDispatcher.h"
#include "starling/geom/Matrix.h"
#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"

namespace starling::rendering {
class Painter;
}

namespace starling::native {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public rt::EventDispatcher {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool visible = true;
    std::string name;
    // A rectangle in this object's space that clips it and its children.
    std::optional<geom::Rectangle> maskRect;
    double alpha() const { return alpha_; }
    void setAlpha(double a);

    DisplayObjectContainer* parent() const { return parent_; }
    // The native stage this object is on (through its parents), or null.
    Stage* stage() const;
    // The content's box in its own space (empty: nothing of its own).
    virtual geom::Rectangle contentBounds() const { return {}; }
    // The box of the content and of every child, in this object's own space.
    virtual geom::Rectangle bounds() const { return contentBounds(); }
    // The size of that box in the parent's space.
    double width() const { return bounds().width * scaleX; }
    double height() const { return bounds().height * scaleY; }
    // Whether the object takes mouse events itself (interactive objects).
    virtual bool interactive() const { return false; }
    // Whether a point over the object's own content hits it (a text field that ignores the mouse
    // lets it through to what lies below).
    virtual bool hitsOwnContent() const { return true; }
    // From this object's space into the window.
    geom::Matrix concatenatedMatrix() const;
    geom::Point globalToLocal(const geom::Point& p) const;

    virtual void draw(rendering::Painter& painter);
    // Whether this object, drawn with matrix m at full alpha, paints every pixel of a window of
    // width x height opaquely, so that nothing drawn before it can show.
    virtual bool hidesWindow(const geom::Matrix& m, int width, int height);
    void removeFromParent();

protected:
    rt::EventDispatcher* eventParent() const override;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* parent_ = nullptr;
    double alpha_ = 1;
};

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    // RangeError for an index outside 0..numChildren.
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    bool contains(const DisplayObject* o) const;

    // Children take the mouse (false: hits on them report this container).
    bool mouseChildren = true;

    void draw(rendering::Painter& painter) override;
    geom::Rectangle bounds() const override;
    // The interactive object under a window point, or null.
    std::shared_ptr<DisplayObject> hitTestPoint(const geom::Point& windowPoint);

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace starling::native
