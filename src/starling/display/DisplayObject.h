// The base of everything on the display list.
//
// Lifetime: objects are held by std::shared_ptr; a container owns its children and the parent
// link is non-owning (the parent clears it when the child leaves). dispose() is idempotent: a
// disposed object leaves its parent, drops its listeners, draws nothing, is never hit and answers
// its queries harmlessly.
//
// Transform: translate(-pivot), scale, skew, rotate, then translate(x, y).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Function.h"
#include "starling/events/EventDispatcher.h"
#include "starling/geom/Matrix.h"
#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"

namespace starling::rendering {
class Painter;
}
namespace starling::filters {
class FragmentFilter;
}
namespace starling::native {
class Stage;
}

namespace starling::display {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public events::EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    // ---- life ----
    virtual void dispose();
    bool isDisposed() const { return disposed_; }
    // Leaves the parent; with dispose also disposes.
    void removeFromParent(bool dispose = false);
    // Registers an object that is disposed together with this one although it is not a child
    // (held until then). Registering this object itself, or an object again, does nothing.
    void put2NotInDisplayListDict(const std::shared_ptr<DisplayObject>& dop);

    // ---- geometry ----
    double x() const { return x_; }
    void setX(double v);
    double y() const { return y_; }
    void setY(double v);
    double pivotX() const { return pivotX_; }
    void setPivotX(double v);
    double pivotY() const { return pivotY_; }
    void setPivotY(double v);
    double scaleX() const { return scaleX_; }
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    double scale() const { return scaleX_; }
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    double skewX() const { return skewX_; }
    void setSkewX(double v);
    double skewY() const { return skewY_; }
    void setSkewY(double v);
    // Radians; the setter normalises into [-pi, pi].
    double rotation() const { return rotation_; }
    void setRotation(double v);
    void setPosition(double px, double py) {
        setX(px);
        setY(py);
    }

    // The bounds in the parent's space; setting scales to match (a scale of 0 is reset to 1
    // first; content of size 0 leaves the scale alone).
    virtual double width() const;
    virtual void setWidth(double v);
    virtual double height() const;
    virtual void setHeight(double v);

    // From this object's space into targetSpace (null: the root's space, the stage).
    geom::Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The transform into the parent's space.
    geom::Matrix transformationMatrix() const;
    // The axis-aligned box of the content in targetSpace (null: the root's space).
    virtual geom::Rectangle getBounds(const DisplayObject* targetSpace) const;
    geom::Point localToGlobal(const geom::Point& local) const;
    geom::Point globalToLocal(const geom::Point& global) const;

    // The topmost object under a point of this object's space, or null. Invisible, untouchable
    // and disposed objects are never hit, nor points outside the mask. Alpha does not matter.
    virtual std::shared_ptr<DisplayObject> hitTest(const geom::Point& localPoint);
    // True when a point inside the mask (if any) of this object's space.
    bool hitTestMask(const geom::Point& localPoint) const;
    // The mask's bounding rectangle in this object's space (empty without a mask).
    geom::Rectangle maskBounds() const;

    // ---- timed moves ----
    // Moves in a straight line to (nDestX, nDestY) over nTotalTime ms of getTimer(), one step
    // per native frame, each coordinate truncated to int. At the destination the move ends:
    // "movecomplete" (not bubbling), then completeHandle({x, y}). A second moveto restarts from
    // the current position and replaces the handler. The steps bind this object weakly and end
    // with dispose, which also drops the handler.
    void moveto(int nDestX, int nDestY, int nTotalTime = 250, const rt::Function& completeHandle = {});
    // Ends the move at once: "movecomplete" (also when none runs), then the jump to the
    // destination when one was ever set. The handler is not called.
    void moveend();
    bool isMoving() const { return isMoving_; }
    // The destination of the last move ((0, 0) when none was set).
    geom::Point movedest() const { return moveDest_.value_or(geom::Point()); }

    // ---- pointer, clipping, widget kinds ----
    // The native pointer in this object's space, truncated.
    int mouseX() const;
    int mouseY() const;
    // The native stage whose frames drive timed moves (the Starling object's, else the first
    // window's), or null.
    static native::Stage* nativeStage();
    // The native pointer in the Starling stage's coordinates (the window's pixels without a
    // Starling object).
    static geom::Point nativePointer();
    // A rectangle in this object's space that clips drawing and hits: a Canvas mask holding one
    // rectangle, made on first use and reused. Null removes the mask; a mask that is no Canvas
    // is left as it is. Reading gives the mask's rectangle, or nothing without a mask.
    std::optional<geom::Rectangle> clipRect() const;
    void setClipRect(const std::optional<geom::Rectangle>& rect);
    // Whether an ancestor is a touch sheet (a kind the widget classes declare).
    bool isInTouchSheet() const;
    // The parent's parent when it is a list box, else null (only that one level).
    std::shared_ptr<DisplayObjectContainer> isInListBox() const;

    // ---- looks ----
    // Clamped to 0..1 on set.
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string_view v) { name_ = std::string(v); }
    const std::string& blendMode() const { return blendMode_; }
    void setBlendMode(std::string_view mode) { blendMode_ = std::string(mode); }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    // Any display object can mask this one: the mask is not drawn itself, and clips this object
    // to the mask's stage-space bounding rectangle. It is positioned in this object's space
    // while it has no parent of its own.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return maskee_ != nullptr; }
    // One filter, drawn through on every render and disposed with the object (null: none). A
    // filter that is replaced is not disposed: the caller may use it again.
    const std::shared_ptr<filters::FragmentFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<filters::FragmentFilter> filter) { filter_ = std::move(filter); }
    // render(), or, with a filter, the filter's drawing of it.
    void renderFiltered(rendering::Painter& painter);

    // Whether the object is drawn at all: alpha not 0, visible, not a mask, both scales not 0,
    // _hidevisible set and not disposed.
    virtual bool hasVisibleArea() const;
    // False hides the object from drawing whatever visible says (an image without texture).
    bool hidevisible() const { return hidevisible_; }
    void setHidevisible(bool v) { hidevisible_ = v; }

    // ---- tree ----
    DisplayObjectContainer* parent() const { return parent_; }
    std::shared_ptr<DisplayObjectContainer> parentShared() const;
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* base() const;
    // The stage this object is on, or null.
    Stage* stage() const;
    // The child of the stage this object is below (or is), or null.
    DisplayObject* root() const;
    std::shared_ptr<DisplayObject> self() { return sharedAs<DisplayObject>(); }

    // ---- drawing ----
    // Draws the object's own content in the painter's current state (transform and alpha of
    // this object already applied).
    virtual void render(rendering::Painter& painter);

    // Kinds of objects that the display-list walks look for without a dynamic cast: the widget
    // classes declare theirs, the containers and the stage theirs.
    enum WidgetKind : uint8_t {
        kTouchSheetKind = 1,
        kListBoxKind = 2,
        kComponentKind = 4,
        kContainerKind = 8,
        kStageKind = 16,
        kTabKind = 32
    };
    bool isWidgetKind(uint8_t kind) const { return (widgetKinds_ & kind) != 0; }

protected:
    void declareWidgetKind(uint8_t kinds) { widgetKinds_ |= kinds; }

    // Returns the parent for bubbling.
    rt::EventDispatcher* eventParent() const override;
    void listenerAdded(std::string_view type) override;
    // The bounds of the content in its own space, for hit testing (empty: never hit).
    virtual geom::Rectangle localBounds() const;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    void setParent(DisplayObjectContainer* parent) {
        DisplayObjectContainer* old = parent_;
        parent_ = parent;
        if (old != parent) parentChanged();
    }
    // Runs after the parent link changed (widgets re-place themselves).
    virtual void parentChanged() {}
    void moveStep();
    void stopMoveSteps();

    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
    double scaleX_ = 1, scaleY_ = 1, skewX_ = 0, skewY_ = 0, rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool useHandCursor_ = false;
    bool disposed_ = false;
    bool hidevisible_ = true;
    uint8_t widgetKinds_ = 0;
    bool isMoving_ = false;
    bool moveListening_ = false;
    std::string name_;
    std::string blendMode_ = "auto";
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    std::shared_ptr<filters::FragmentFilter> filter_;
    DisplayObject* maskee_ = nullptr;  // the object this one masks
    std::vector<std::shared_ptr<DisplayObject>> notInDisplayList_;
    // The timed move.
    std::optional<geom::Point> moveDest_;
    geom::Point moveStart_;
    int moveStartTime_ = 0;
    int moveTime_ = 250;
    rt::Function moveCompleteFun_;
};

}  // namespace starling::display
