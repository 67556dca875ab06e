// The base of every widget of the toolkit: a sprite with an id inside its dialog and a record id
// for click statistics, taps that become "triggered", a background of atlas pictures, a declared
// size that does not follow the content, and a place in its parent.
//
// Taps. While somebody listens to "triggered", the component handles "touch": a press that ends
// less than 15 units from where it began (both axes) dispatches "triggered" (bubbling, data: the
// touch). A move cancels the press: outside a touch sheet when the finger goes more than 10 units
// beyond the component's stage bounds; inside one when one step moves more than 10 units in the
// parent's space (at once on the desktop); never with AllowTouchWhenScroll. A cancelled press
// stays cancelled until the next "began".
//
// Backgrounds (setBgImage(name, star)): name is an image or "atlas:image"; star is
//   ""              the image itself as piece 1, at its own size;
//   "#x,y,w,h"      the image stretched to the declared size with that scale-nine grid (the
//                   atlas "ui_base" when the component's atlas lacks it);
//   "1,2,...,9"     one image per key k, image + "_" + k: key = 10 x variant + piece, pieces
//                   clockwise from the top-left corner (1-8) and the centre (9), laid out as a
//                   frame of the declared size; setShowBgType picks the variant (variant 0 when
//                   the chosen one has no piece 1).
// Piece images are made once per slot and reused by every rebuild; textures stay the atlas's.
//
// Placement (setLocation 1-9, clockwise from the top-left as the pieces, 9 the centre) follows
// the parent's declared size (the design size in the UI roots) and is redone when the parent or
// its size changes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Function.h"
#include "rt/RegExp.h"
#include "rt/Value.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"
#include "starling/textures/Texture.h"

namespace starling::events {
class Touch;
}

namespace component {

class K3Dialog;

class K3Component : public starling::display::Sprite {
public:
    using DisplayObjectPtr = std::shared_ptr<starling::display::DisplayObject>;

    K3Component();
    ~K3Component() override;

    // ---- fields the toolkit's classes share ----
    // The background container ("bgimage"), at child index 0 while a background is built.
    std::shared_ptr<starling::display::Sprite> m_bgImage;
    // Piece images by slot (0 for the "#" form, 1-9 for the others).
    std::map<int, std::shared_ptr<starling::display::Image>> m_bgImages;
    // Whether the component takes the atlas of the component it is added to.
    bool needSetSuperAltes = true;
    std::string m_AtlasName;
    std::string m_BgName;
    std::string m_BgStar;
    // Texture names by piece key (none: no description yet).
    std::optional<std::map<int, std::string>> m_BgNames;
    std::string m_OldAtlasname;
    // The declared size (none once disposed).
    std::optional<starling::geom::Point> m_size;
    int m_nRecordID = 0;
    bool m_bDragable = false;
    // Whether text widgets mask their text with m_cPatternV.
    bool m_boFilter = false;
    bool _AllowTouchWhenScroll = false;
    // 0: the current press may still trigger; 1: it is cancelled.
    int m_nState = 0;
    int _SavedPreviousX = 0;
    int _SavedPreviousY = 0;
    int m_location = 0;
    int m_nID = 0;
    // The parent's id in the dialog layout.
    int parentid = 0;
    int m_nBgType = 0;
    bool m_bosetImageAutosize = false;
    bool m_boBgScale9 = false;

    // The members few components use, made on first use: most components never get them.
    struct Extras {
        rt::Value m_cExtendData = rt::Value::null();
        rt::Value m_cAttribeXml = rt::Value::null();
        rt::Function dehandle;
        // The pointer's offset from the position while a drag follows it.
        std::optional<starling::geom::Point> lastDragPos;
        bool dragging = false;
    };
    Extras& extras();

    // The object as a component, or null (components declare their kind: no dynamic cast).
    static K3Component* asComponent(starling::display::DisplayObject* o) {
        return o && o->isWidgetKind(kComponentKind) ? static_cast<K3Component*>(o) : nullptr;
    }

    // The shared text-filter patterns (global, case-insensitive), compiled once each.
    static std::vector<rt::RegExp>& m_cPatternV();
    // Appends the pattern; one that does not compile is logged and skipped.
    static void setFilterText(std::string_view str);

    // ---- life ----
    void dispose() override;

    // ---- listeners: "triggered" brings the tap handling with it ----
    void addEventListener(std::string_view type, const rt::Function& listener) override;
    void removeEventListener(std::string_view type, const rt::Function& listener) override;
    void removeEventListeners(std::string_view type = {}) override;

    // ---- children ----
    // A component child with needSetSuperAltes takes this component's atlas first.
    Ptr addChildAt(const Ptr& child, int index) override;
    // The container's own addChild, past any redirection of a subclass.
    Ptr addSuperChild(const Ptr& child);
    // addChild for a control of a layout being built, whose textures were just laid with the
    // assets as they are: when its subtree has this atlas throughout, the atlas step would change
    // nothing and is left out (the child is attached, or moved to the top, as addChild does).
    void addBuiltChild(const std::shared_ptr<K3Component>& child);
    // The first direct child component with that id, or null.
    virtual std::shared_ptr<K3Component> getComponent(int nid) const;
    // This component or its nearest ancestor that is a dialog, or null.
    std::shared_ptr<K3Dialog> getDialog() const;

    // ---- size and placement ----
    // The declared size (0 without one).
    double width() const override;
    double height() const override;
    // A changed value re-places the component children, dispatches "resize" when somebody
    // listens, and lays the background out; an unchanged one does nothing.
    void setWidth(double v) override;
    void setHeight(double v) override;
    virtual void setSize(int _width, int _height);
    virtual void setPosition(int _x, int _y);
    // The content's bounds, at least the declared size.
    starling::geom::Rectangle getBounds(const starling::display::DisplayObject* targetSpace) const override;
    // 0-9; other values are ignored.
    void setLocation(int value);
    int getLocation() const { return m_location; }
    bool isVisible() const { return visible(); }

    // ---- backgrounds ----
    virtual void setBgImage(std::string_view bgname, std::string_view star = "", bool boautosize = false);
    virtual std::string getImageURL() const { return m_BgName; }
    // The texture of the first child when it is an image.
    virtual void setBgImageTextures(const std::shared_ptr<starling::textures::Texture>& tx);
    void setShowBgType(int value);
    // Nothing in the base.
    virtual void set9gBG(std::string_view url9g, int width = 20, int hight = 20);
    virtual void setAtlas(std::string_view path);
    // Builds the background from its description and rebuilds the component children's.
    virtual void addtexture();
    // Removes and disposes the background pieces, and the component children's.
    virtual void removetexture();
    // Lays the background out for the declared size; with autoresizeSelf a lone piece 1 may
    // give the component its size.
    virtual void reAdjustSize(bool autoresizeSelf = false);

    // ---- identity and data ----
    int ID() const { return m_nID; }
    void setID(int v) { m_nID = v; }
    void setRecordID(int nid) { m_nRecordID = nid; }
    int getRecordID() const { return m_nRecordID; }
    void setExtendData(const rt::Value& data) { extras().m_cExtendData = data; }
    const rt::Value& getExtendData() const;
    bool dragable() const { return m_bDragable; }
    void setDragable(bool v) { m_bDragable = v; }
    void setAllowTouchWhenScroll(bool v) { _AllowTouchWhenScroll = v; }
    void setFilter(bool b) { m_boFilter = b; }
    // Nothing in the base.
    virtual void setToolTipText(std::string_view value) { (void)value; }
    virtual void setDToolTipText(std::string_view value) { (void)value; }
    void setLayOut(int nLayoutType) { (void)nLayoutType; }

    // ---- interaction ----
    // Dispatches "triggered" with a touch (id 999) at the component's position, then, with
    // isforchild, calls callclick() on each direct child component. Errors are swallowed.
    virtual void callclick(bool isforchild = false);
    // Reports a click of the record id to the game server (stClickFunctions) and to the shared
    // hook; nothing for record id 0.
    void doClick();
    // Follows the native pointer ("mouseMove") while on the stage, dispatching "ondrag" after
    // each step; the arguments are accepted and ignored.
    void startDrag(bool lockCenter = false, const std::optional<starling::geom::Rectangle>& bounds = {});
    void stopDrag();

    // Makes this component a copy of the template: atlas, background, position, size, id, a
    // clone of each child component, visible. Each widget class then copies its own settings
    // (a caption and its format, a text, its parts' looks), so a copy draws as its template.
    virtual void clone(const std::shared_ptr<K3Component>& tpl);
    // A new component of this object's class, for clone; every widget class answers its own.
    virtual std::shared_ptr<K3Component> newInstance() const;

protected:
    virtual void onTouch(rt::Event& event);
    // Whether a move of the pressing finger cancels the press: without a parent always; inside a
    // touch sheet any move on the desktop, else a step of more than 10 in the parent's space;
    // elsewhere a finger more than 10 beyond the stage bounds.
    bool moveCancelsPress(const starling::events::Touch& touch) const;
    // Reports the tap the touch ends: the bubbling "triggered" with the touch as data, unless a
    // control inside this one reported the same tap already (its "triggered" bubbled through
    // here, or was stopped on the way). One tap is one "triggered", however many listening
    // controls it lies in. Whether it was reported here.
    bool reportTap(const std::shared_ptr<starling::events::Touch>& touch);
    // The "touch" registration that "triggered" brings: a widget with a handler of its own
    // registers this one, so that a "triggered" listener adds no second handler. One listener
    // serves every component: it runs onTouch of the component the event is at.
    static const rt::Function& touchHandler();
    void autolocation();
    void childautolocation();
    // Whether adding a child that is here already does only what the base does (the atlas step,
    // then the move to the top); false for classes whose addChildAt does more.
    virtual bool addsChildrenPlainly() const { return true; }
    // Whether a child component is a part this component makes and keeps itself (a knob, a
    // front image): clone leaves such a part to the class's own clone instead of copying it as
    // a child, so a copy has each part once.
    virtual bool isOwnPart(const K3Component& child) const {
        (void)child;
        return false;
    }
    void parentChanged() override;

private:
    void dragMoving();
    void endDrag();
    // Stores one side of the declared size and follows up on a change.
    void setDeclared(double& side, double v);
    void onParentChangedPlace();
    void clearBackground();
    // Whether setAtlas(path) would rename nothing here or below.
    bool atlasSettled(std::string_view path) const;
    void rebuildChildTextures();
    std::shared_ptr<starling::display::Image> slotImage(int slot);
    // Whether the slot's image exists and has a texture of positive frame size.
    starling::display::Image* texturedSlot(int slot) const;
    std::unique_ptr<Extras> extras_;
};

}  // namespace component
