/*
 * Gives a display object a declared size, a place within its parent, a background taken from a
 * texture atlas, tap detection, dragging and copying from a template. setBgImage turns an image
 * name and a frame list into texture names, addtexture turns those into images in one container
 * put at child index 0, and reAdjustSize fits them to the declared size. A size change goes
 * through setDeclared, which places the children, tells listeners and refits the background.
 * Touches reach onTouch through one shared handler and leave as a bubbling "triggered" event.
 * Atlas changes and rebuilds run down through the child components.
 */
#include "component/K3Component.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "MsgDefines/AvatarMsgs/stClickFunctions.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "component/interfaces/DataTJStaticFun.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/MouseEvent.h"
#include "rt/PlatformProfile.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/native/Mouse.h"
#include "starling/native/Stage.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"

namespace component {

namespace {

using starling::display::DisplayObjectContainer;
using starling::display::Image;
using starling::display::Sprite;
using starling::events::Event;
using starling::events::TouchPhase;
using starling::geom::Point;
using starling::geom::Rectangle;

// The press is cancelled by a move beyond this; a tap ends closer than kTapDistance.
constexpr int kCancelDistance = 10;
constexpr int kTapDistance = 15;

// The pieces taken from the atlas "ui_miniui" whatever the component's atlas.
bool isMiniUiImage(std::string_view name) {
    return name == "temppaopao" || name == "paopao" || name == "temptranspare";
}

// Calls f on each direct child component, from a snapshot that keeps them alive (no copy when
// there is none: a leaf's text field or image).
template <class F>
void eachComponentChild(const DisplayObjectContainer& container, F f) {
    // A snapshot of the component children, held while f runs (f may change the list). Small
    // sets, the usual case, stay on the stack.
    constexpr size_t kInline = 8;
    // With ten component children, eight go here and the last two to positions 0 and 1 of more,
    // which is why the final loop subtracts kInline.
    std::array<std::shared_ptr<K3Component>, kInline> few;
    std::vector<std::shared_ptr<K3Component>> more;
    size_t n = 0;
    for (const auto& c : container.children()) {
        if (!K3Component::asComponent(c.get())) continue;
        auto k = std::static_pointer_cast<K3Component>(c);
        if (n < kInline) {
            few[n] = std::move(k);
        } else {
            more.push_back(std::move(k));
        }
        ++n;
    }
    for (size_t i = 0; i < n; ++i) f(i < kInline ? *few[i] : *more[i - kInline]);
}

// Math.round: halves go upward.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

int toInt(double v) { return rt::Value(v).toInt(); }

// The leading integer of a key text ("3", " 12x"), or none.
std::optional<int> leadingKey(std::string_view s) {
    double d = rt::parseInt(s, 10);
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined in C++. Text without a leading number is turned away by the finite check.
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return std::nullopt;
    return static_cast<int>(d);
}

// A frame list ("1,2,3", "1,11,21") split into its keyed items in order, and its distinct keys
// ascending. The lists split last are kept: backgrounds are mostly rebuilt with a list used just
// before (an animation's frames, a digit's "1").
struct FrameList {
    std::string star;
    std::vector<std::pair<int, std::string>> items;
    std::vector<int> keys;
};

// Returns a reference into a small per-thread ring of eight lists. It stays valid only until later
// misses come round to the same slot, so use it at once and do not store it.
const FrameList& frameListOf(std::string_view star) {
    static thread_local std::array<FrameList, 8> kept;
    static thread_local size_t next = 0;
    for (const FrameList& list : kept)
        if (!list.star.empty() && list.star == star) return list;
    FrameList& list = kept[next];
    next = (next + 1) % kept.size();
    list.star.assign(star);
    list.items.clear();
    // Items without a leading number are dropped. "3,1,3" keeps the items 3, 1, 3 in that order,
    // while its keys become 1, 3.
    for (auto& s : rt::split(star, ","))
        if (auto k = leadingKey(s)) list.items.emplace_back(*k, std::move(s));
    list.keys.clear();
    for (const auto& item : list.items) list.keys.push_back(item.first);
    std::sort(list.keys.begin(), list.keys.end());
    list.keys.erase(std::unique(list.keys.begin(), list.keys.end()), list.keys.end());
    return list;
}

// The texture names of an image and its frame list: the image alone for an empty list, else
// image_item for each keyed item (the last item of a key names it). A map that holds the same
// keys already has its names rewritten in place.
void fillBgNames(std::map<int, std::string>& names, std::string_view image, std::string_view star) {
    if (star.empty()) {
        if (names.size() != 1 || names.begin()->first != 1) {
            names.clear();
            names[1];
        }
        names.begin()->second.assign(image);
        return;
    }
    const FrameList& list = frameListOf(star);
    // The map iterates its keys in ascending order and list.keys is sorted and distinct, so
    // comparing them pairwise is enough to tell whether both hold the same set.
    bool same = names.size() == list.keys.size();
    if (same) {
        size_t i = 0;
        for (const auto& entry : names)
            if (entry.first != list.keys[i++]) {
                same = false;
                break;
            }
    }
    if (!same) names.clear();
    // Image "btn" with the list "1,2" gives 1 -> "btn_1" and 2 -> "btn_2".
    for (const auto& [key, item] : list.items) {
        std::string& name = names[key];
        name.assign(image);
        name += '_';
        name += item;
    }
}

// "#x,y,w,h" -> the grid; anything but four finite numbers gives none, logged.
std::optional<Rectangle> parseGrid(std::string_view star) {
    // Drops the leading '#', so the caller must have checked that it is there; substr(1) throws on
    // an empty text.
    auto parts = rt::split(star.substr(1), ",");
    double n[4];
    bool ok = parts.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) {
        n[i] = rt::Value(parts[i]).toNumber();
        ok = std::isfinite(n[i]);
    }
    if (!ok) {
        rt::logError("background grid \"" + std::string(star) + "\" needs four numbers x,y,width,height");
        return std::nullopt;
    }
    return Rectangle(n[0], n[1], n[2], n[3]);
}

}  // namespace

// The background container is made when a background is first built.
K3Component::K3Component() : m_size(Point(0, 0)) { declareWidgetKind(kComponentKind); }

K3Component::~K3Component() = default;

// The rarely needed fields are allocated on first write access. Readers test extras_ themselves,
// as getExtendData does, so that a mere look allocates nothing.
K3Component::Extras& K3Component::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

const rt::Value& K3Component::getExtendData() const {
    static const rt::Value none = rt::Value::null();
    return extras_ ? extras_->m_cExtendData : none;
}

// One list for the whole program, created on first use; a pattern added through any component is
// seen by all of them.
std::vector<rt::RegExp>& K3Component::m_cPatternV() {
    static std::vector<rt::RegExp> patterns;
    return patterns;
}

void K3Component::setFilterText(std::string_view str) {
    try {
        // The flags make the pattern global and case-insensitive. A pattern that does not compile
        // throws here and is logged, and the list keeps those added before.
        m_cPatternV().emplace_back(str, "gi");
    } catch (const std::exception& e) {
        rt::logError("text filter pattern \"" + std::string(str) + "\" skipped: " + e.what());
    }
}

// ---- life ----

void K3Component::dispose() {
    if (isDisposed()) return;
    m_BgNames.reset();
    m_BgName.clear();
    m_BgStar.clear();
    m_AtlasName.clear();
    m_OldAtlasname.clear();
    // From here on width and height read 0, and setWidth and setHeight do nothing.
    m_size.reset();
    data = rt::Value::null();
    if (extras_) extras_->m_cExtendData = rt::Value::null();
    if (m_bgImage) {
        // The pieces of this background only: every child component is disposed below, and
        // drops its own.
        m_bgImage->removeChildren(0, -1, true);
        m_bgImage->dispose();
    }
    m_bgImage = nullptr;
    // Takes the MOUSE_MOVE listener off the native stage, which would otherwise keep calling a
    // component disposed in the middle of a drag.
    endDrag();
    Sprite::dispose();
}

// ---- listeners ----

void K3Component::addEventListener(std::string_view type, const rt::Function& listener) {
    Sprite::addEventListener(type, listener);
    // Touches are only listened to while somebody wants "triggered", so plain components do no tap
    // work. Both removal methods below undo this, the single one only when the last "triggered"
    // listener is gone.
    if (type == Event::TRIGGERED) Sprite::addEventListener(Event::TOUCH, touchHandler());
}

void K3Component::removeEventListener(std::string_view type, const rt::Function& listener) {
    Sprite::removeEventListener(type, listener);
    if (type == Event::TRIGGERED && !hasEventListener(Event::TRIGGERED))
        Sprite::removeEventListener(Event::TOUCH, touchHandler());
}

void K3Component::removeEventListeners(std::string_view type) {
    Sprite::removeEventListeners(type);
    if (type == Event::TRIGGERED) Sprite::removeEventListener(Event::TOUCH, touchHandler());
}

// ---- taps ----

const rt::Function& K3Component::touchHandler() {
    // A free listener: no binding, and so no allocation, per component. The dispatch holds the
    // component it runs at.
    static const rt::Function handler = rt::fn([](rt::Event& event) {
        // The current target is the object whose listener is running, not the leaf that was
        // touched, so each component on the bubbling path handles the touch for itself.
        auto* target = dynamic_cast<starling::display::DisplayObject*>(event.currentTargetPtr());
        if (K3Component* k = asComponent(target)) k->onTouch(event);
    });
    return handler;
}

// Decides whether a move ends the press. In a touch sheet any move does so on Windows, and
// elsewhere a movement of more than kCancelDistance along either axis. Outside a sheet the finger
// may wander freely within the bounds widened by that distance: a component spanning 100 to 200
// keeps its press at 210 and loses it at 211. Without a parent the press is dropped.
bool K3Component::moveCancelsPress(const starling::events::Touch& touch) const {
    if (!parent()) return true;
    if (isInTouchSheet()) {
        if (rt::PlatformProfile::current().isWindows()) return true;
        Point m = touch.getMovement(parent());
        return std::abs(m.x) > kCancelDistance || std::abs(m.y) > kCancelDistance;
    }
    Rectangle b = getBounds(stage());
    const double gx = touch.globalX(), gy = touch.globalY();
    return gx < b.x - kCancelDistance || gy < b.y - kCancelDistance || gx > b.right() + kCancelDistance ||
           gy > b.bottom() + kCancelDistance;
}

// m_nState is 0 while a press may still become a tap. BEGAN sets it, a cancelling move sets 1, and
// ENDED reports a tap only if it is still 0. It stays 0 after a release, so the next BEGAN then
// only renews the saved start position.
void K3Component::onTouch(rt::Event& event) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&event);
    if (!te) return;
    starling::native::Mouse::setCursor(te->interactsWith(this) ? starling::native::MouseCursor::BUTTON
                                                              : starling::native::MouseCursor::AUTO);
    auto touch = te->getTouch(this);
    if (!touch) {
        if (m_nState != 0) m_nState = 1;
        return;
    }
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::BEGAN) {
        _SavedPreviousX = toInt(touch->previousGlobalX());
        _SavedPreviousY = toInt(touch->previousGlobalY());
    }
    if (phase == TouchPhase::HOVER && m_nState == 0) return;
    if (phase == TouchPhase::BEGAN && m_nState != 0) {
        m_nState = 0;
        return;
    }
    if (phase == TouchPhase::MOVED && m_nState == 0 && !_AllowTouchWhenScroll && moveCancelsPress(*touch)) m_nState = 1;
    if (phase == TouchPhase::ENDED && m_nState == 0) {
        // Measured from the start of the press on each axis separately: a press at x 100 released
        // at 114 is a tap, at 115 it is not. This holds even when _AllowTouchWhenScroll has kept
        // the press alive through the moves.
        const bool moved = std::abs(touch->globalX() - _SavedPreviousX) >= kTapDistance ||
                           std::abs(touch->globalY() - _SavedPreviousY) >= kTapDistance;
        m_nState = 0;
        if (!moved) reportTap(touch);
    }
}

bool K3Component::reportTap(const std::shared_ptr<starling::events::Touch>& touch) {
    // The touch bubbles through nested components, and each would report it. The mark on the touch
    // lets the first one win; its "triggered" bubbles, so listeners further up still hear of the
    // tap once. The mark is set before the dispatch, so a listener that leads back here finds it.
    if (touch->tapReported()) return false;
    touch->setTapReported();
    dispatchEventWith(Event::TRIGGERED, true, rt::Value(touch));
    return true;
}

void K3Component::callclick(bool isforchild) {
    try {
        Point p = localToGlobal(Point(x(), y()));
        auto touch = std::make_shared<starling::events::Touch>(999);
        touch->setInitialLocation(p.x, p.y);
        dispatchEventWith(Event::TRIGGERED, true, rt::Value(touch));
        if (isforchild) {
            // Works on a copy of the list, since a listener may add or remove children. Passing
            // false stops the clicks at the direct children. A throw from a child is caught in
            // that child's own call, so the next child still gets its click; a throw from this
            // component's listeners skips the children.
            const auto kids = children();
            for (const auto& c : kids)
                if (auto k = std::dynamic_pointer_cast<K3Component>(c)) k->callclick(false);
        }
    } catch (const std::exception&) {
        // A simulated click never fails its caller.
    }
}

void K3Component::doClick() {
    // Record number 0 means that there is nothing to report.
    if (m_nRecordID == 0) return;
    auto msg = std::make_shared<MsgDefines::AvatarMsgs::stClickFunctions>();
    msg->SetValue("wFunctionIs", rt::Value(m_nRecordID));
    msg->send();
    msg->Clear();
    if (interfaces::DataTJStaticFun::btnhandle) interfaces::DataTJStaticFun::btnhandle(m_nRecordID);
}

// ---- drag ----

void K3Component::startDrag(bool lockCenter, const std::optional<Rectangle>& bounds) {
    (void)lockCenter;
    (void)bounds;
    if (!stage()) return;
    auto* ns = nativeStage();
    if (!ns) return;
    const auto handler = rt::fn(this, &K3Component::dragMoving);
    // Removing first keeps a repeated startDrag from leaving two listeners.
    ns->removeEventListener(rt::MouseEvent::MOUSE_MOVE, handler);
    ns->addEventListener(rt::MouseEvent::MOUSE_MOVE, handler);
    Extras& e = extras();
    e.dragging = true;
    Point p = starling::display::DisplayObject::nativePointer();
    // Stores the offset between pointer and component, not a position: pointer 300 and x 100 give
    // 200, so a pointer at 310 later puts x at 110.
    e.lastDragPos = Point(p.x - x(), p.y - y());
}

void K3Component::dragMoving() {
    if (isDisposed() || !extras_ || !extras_->lastDragPos) return;
    Point p = starling::display::DisplayObject::nativePointer();
    setX(p.x - extras_->lastDragPos->x);
    setY(p.y - extras_->lastDragPos->y);
    // Taken again from where the component really ended up, so the next move starts from its
    // actual position.
    extras_->lastDragPos = Point(p.x - x(), p.y - y());
    dispatchEventWith(Event::ON_DRAG);
}

void K3Component::stopDrag() {
    if (stage()) endDrag();
}

void K3Component::endDrag() {
    if (!extras_ || !extras_->dragging) return;
    extras_->dragging = false;
    if (auto* ns = nativeStage()) ns->removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::fn(this, &K3Component::dragMoving));
}

// ---- children ----

K3Component::Ptr K3Component::addChildAt(const Ptr& child, int index) {
    // The child takes over this atlas before it is added; setAtlas also rebuilds its background
    // and passes the atlas on to its own children that ask for it.
    if (auto* k = asComponent(child.get()); k && k->needSetSuperAltes) k->setAtlas(m_AtlasName);
    return Sprite::addChildAt(child, index);
}

// Adds a child that is already built without rebuilding its textures when its atlas is settled;
// otherwise it falls back to addChild.
void K3Component::addBuiltChild(const std::shared_ptr<K3Component>& child) {
    if (child && addsChildrenPlainly() && (!child->needSetSuperAltes || child->atlasSettled(m_AtlasName))) {
        // What addChildAt does past the atlas step.
        Sprite::addChildAt(child, numChildren());
        return;
    }
    addChild(child);
}

bool K3Component::atlasSettled(std::string_view path) const {
    // Both names must match, because setBgImage with an "atlas:image" name makes them differ.
    // Children are only asked if they follow their parent's atlas, the same ones that setAtlas
    // would visit.
    if (m_AtlasName != path || m_OldAtlasname != path) return false;
    for (const auto& c : children()) {
        const K3Component* k = asComponent(c.get());
        if (k && k->needSetSuperAltes && !k->atlasSettled(path)) return false;
    }
    return true;
}

K3Component::Ptr K3Component::addSuperChild(const Ptr& child) {
    // The qualified call goes around the addChildAt of this class and of its subclasses, so the
    // child keeps its own atlas.
    return DisplayObjectContainer::addChildAt(child, numChildren());
}

// Looks at direct children only and returns the first with this ID in child order, or null.
std::shared_ptr<K3Component> K3Component::getComponent(int nid) const {
    for (const auto& c : children())
        if (auto k = std::dynamic_pointer_cast<K3Component>(c); k && k->ID() == nid) return k;
    return nullptr;
}

std::shared_ptr<K3Dialog> K3Component::getDialog() const {
    // The walk begins at this component, so a dialog finds itself; otherwise the nearest enclosing
    // dialog is returned, or null.
    for (const starling::display::DisplayObject* o = this; o; o = o->parent()) {
        if (auto* d = dynamic_cast<const K3Dialog*>(o)) return const_cast<K3Dialog*>(d)->sharedAs<K3Dialog>();
    }
    return nullptr;
}

void K3Component::parentChanged() { dispatchEventWith(Event::PARENTCHANGED); }

// ---- size and placement ----

double K3Component::width() const { return m_size ? m_size->x : 0; }
double K3Component::height() const { return m_size ? m_size->y : 0; }

void K3Component::setWidth(double v) {
    if (m_size) setDeclared(m_size->x, v);
}

void K3Component::setHeight(double v) {
    if (m_size) setDeclared(m_size->y, v);
}

// The early return on an equal value ends chains of mutual resizing. The new side is stored first,
// so that children and listeners already see it. The background is refitted with false, which
// keeps it from setting the size again. side refers into m_size, which a listener may clear by
// disposing the component, so do not use it after the dispatch.
void K3Component::setDeclared(double& side, double v) {
    if (side == v) return;
    side = v;
    childautolocation();
    if (hasEventListener(Event::RESIZE)) dispatchEventWith(Event::RESIZE);
    reAdjustSize(false);
}

void K3Component::setSize(int _width, int _height) {
    setWidth(_width);
    setHeight(_height);
}

void K3Component::setPosition(int _x, int _y) {
    setX(_x);
    setY(_y);
}

// Reports at least the declared width and height, so an empty or small component still has its
// full area when moveCancelsPress tests a move.
Rectangle K3Component::getBounds(const starling::display::DisplayObject* targetSpace) const {
    Rectangle r = Sprite::getBounds(targetSpace);
    if (r.width < width()) r.width = width();
    if (r.height < height()) r.height = height();
    return r;
}

void K3Component::setLocation(int value) {
    if (value < 0 || value > 9) return;
    // Without a place there is no listener to remove and nothing to place.
    if (value == 0 && m_location == 0) return;
    m_location = value;
    auto place = rt::fn(this, &K3Component::onParentChangedPlace);
    // The listener places the component again whenever it gets another parent; value 0 takes the
    // listener off and leaves the position as it is.
    if (value != 0) Sprite::addEventListener(Event::PARENTCHANGED, place);
    else Sprite::removeEventListener(Event::PARENTCHANGED, place);
    autolocation();
}

void K3Component::onParentChangedPlace() { autolocation(); }

void K3Component::autolocation() {
    DisplayObjectContainer* p = parent();
    if (!p || m_location == 0) return;
    double pw, ph;
    // For the root UI layers the fixed UI stage size counts, not the layer's own width and height.
    if (p == K3UIManager::ins().get() || p == K3UIManager::topins().get() || p == K3UIManager::overUI().get()) {
        pw = K3UIManager::UIStageWidth;
        ph = K3UIManager::UIStageHeight;
    } else {
        pw = toInt(p->width());
        ph = toInt(p->height());
    }
    const double w = width(), h = height();
    double nx = x(), ny = y();
    // Places run clockwise from the top left corner: 1 to 3 along the top, 4 on the right, 5 to 7
    // along the bottom from right to left, 8 on the left, 9 in the centre. With 51 units to spare,
    // 4 and 9 round the half of 25.5 up to 26, while 8 cuts it to 25.
    switch (m_location) {
    case 1: nx = 0, ny = 0; break;
    case 2: nx = roundHalfUp((pw - w) / 2), ny = 0; break;
    case 3: nx = pw - w, ny = 0; break;
    case 4: nx = pw - w, ny = roundHalfUp((ph - h) / 2); break;
    case 5: nx = pw - w, ny = ph - h; break;
    case 6: nx = roundHalfUp((pw - w) / 2), ny = ph - h; break;
    case 7: nx = 0, ny = ph - h; break;
    case 8: nx = 0, ny = std::trunc((ph - h) / 2); break;
    case 9: nx = roundHalfUp((pw - w) / 2), ny = roundHalfUp((ph - h) / 2); break;
    default: return;
    }
    setPosition(toInt(nx), toInt(ny));
}

void K3Component::childautolocation() {
    // The count and the list are read anew on each turn, because placing a child may run listeners
    // that change them; hold keeps the child alive through its own call.
    for (int i = 0; i < numChildren(); ++i)
        if (auto* k = asComponent(children()[size_t(i)].get())) {
            const Ptr hold = children()[size_t(i)];
            k->autolocation();
        }
}

// ---- backgrounds ----

void K3Component::clearBackground() {
    if (!m_bgImage) return;
    // The pieces are disposed but the container is only taken out, so addtexture can put the same
    // one back.
    m_bgImage->removeChildren(0, -1, true);
    m_bgImage->removeFromParent(false);
}

void K3Component::setBgImage(std::string_view bgname, std::string_view star, bool boautosize) {
    // "atlas:image", else the image alone (split only when there is a ':').
    std::string_view image;
    // image may point into parts[1], so parts has to live as long as image is used.
    std::vector<std::string> parts;
    if (bgname.find(':') == std::string_view::npos) {
        // A prefixed name switches the atlas for that background only. With the atlas "main", the
        // name "extra:btn" draws from "extra", and a later plain "btn" goes back to "main".
        if (m_OldAtlasname != m_AtlasName) m_AtlasName = m_OldAtlasname;
        image = bgname;
    } else {
        parts = rt::split(bgname, ":");
        image = parts[1];
        m_OldAtlasname = m_AtlasName;
        m_AtlasName = parts[0];
    }
    m_BgName.assign(image);
    m_BgStar.assign(star);
    m_bosetImageAutosize = boautosize;
    // A '#' list describes one image with a stretch grid, so there are no frame names to fill in;
    // addtexture uses m_BgName directly.
    if (image.empty() || star.starts_with("#")) {
        m_BgNames.emplace();
        if (image.empty()) {
            clearBackground();
            return;
        }
        addtexture();
        return;
    }
    if (!m_BgNames) m_BgNames.emplace();
    fillBgNames(*m_BgNames, image, star);
    clearBackground();
    addtexture();
}

void K3Component::setBgImageTextures(const std::shared_ptr<starling::textures::Texture>& tx) {
    if (numChildren() == 0) return;
    // Only a first child that is itself an image takes the texture.
    if (auto img = std::dynamic_pointer_cast<Image>(children().front())) img->setTexture(tx);
}

void K3Component::setShowBgType(int value) {
    if (value == m_nBgType) return;
    m_nBgType = value;
    addtexture();
}

void K3Component::set9gBG(std::string_view url9g, int width, int hight) {
    (void)url9g;
    (void)width;
    (void)hight;
}

void K3Component::setAtlas(std::string_view path) {
    m_AtlasName.assign(path);
    // Setting both names makes this the atlas that a later plain setBgImage keeps.
    m_OldAtlasname.assign(path);
    eachComponentChild(*this, [&](K3Component& k) {
        if (k.needSetSuperAltes) k.setAtlas(path);
    });
    addtexture();
}

std::shared_ptr<Image> K3Component::slotImage(int slot) {
    auto& img = m_bgImages[slot];
    // A disposed piece draws nothing: its slot gets a fresh image.
    if (!img || img->isDisposed()) img = std::make_shared<Image>();
    return img;
}

Image* K3Component::texturedSlot(int slot) const {
    auto it = m_bgImages.find(slot);
    // A result other than null has a texture with a frame above zero in both directions, so
    // reAdjustSize may divide by its size.
    if (it == m_bgImages.end() || !it->second || it->second->isDisposed()) return nullptr;
    const auto& t = it->second->texture();
    if (!t || t->frameWidth() <= 0 || t->frameHeight() <= 0) return nullptr;
    return it->second.get();
}

void K3Component::rebuildChildTextures() {
    eachComponentChild(*this, [](K3Component& k) { k.addtexture(); });
}

void K3Component::addtexture() {
    if (isDisposed()) return;
    // Without a description there is no background to build.
    if (!m_BgNames && !m_BgStar.starts_with("#")) {
        rebuildChildTextures();
        return;
    }
    auto assets = starling::utils::AssetManager::getme();
    auto ownAtlas = [&] { return m_AtlasName.empty() ? nullptr : assets->getTextureAtlas(m_AtlasName); };
    auto container = [&] {
        if (!m_bgImage || m_bgImage->isDisposed()) {
            m_bgImage = std::make_shared<Sprite>();
            m_bgImage->setName("bgimage");
            // The images belonged to the old container, so the slots start afresh with the new
            // one.
            m_bgImages.clear();
        }
    };
    if (m_BgStar.starts_with("#")) {
        container();
        auto base = assets->getTextureAtlas("ui_base");
        auto own = ownAtlas();
        m_bgImage->removeChildren();
        // Index 0 keeps the background behind the other children, and the qualified call skips the
        // atlas step and overrides of addChildAt.
        DisplayObjectContainer::addChildAt(m_bgImage, 0);
        std::shared_ptr<starling::textures::Texture> tex = own ? own->getTexture(m_BgName) : nullptr;
        // The component's own atlas comes first and "ui_base" is the fallback.
        if (!tex && base) tex = base->getTexture(m_BgName);
        auto img = slotImage(0);
        img->setTexture(tex);
        img->setScale9Grid(parseGrid(m_BgStar));
        m_bgImage->addChild(img);
        reAdjustSize(false);
        rebuildChildTextures();
        return;
    }
    auto atlas = isMiniUiImage(m_BgName) ? assets->getTextureAtlas("ui_miniui") : ownAtlas();
    if (!atlas) {
        rebuildChildTextures();
        return;
    }
    container();
    // Counts names whose last part is 1 to 9. The list "1,2,3" gives three pieces and no
    // smoothing; "1,11,21" holds one piece for each of three types, counts 1 and is smoothed.
    int pieces = 0;
    for (const auto& [key, name] : *m_BgNames) {
        (void)key;
        const size_t us = name.rfind('_');
        const auto k = leadingKey(us == std::string::npos ? std::string_view(name) : std::string_view(name).substr(us + 1));
        if (k && *k >= 1 && *k <= 9) ++pieces;
    }
    const char* smoothing = pieces >= 2 ? "none" : "bilinear";
    m_bgImage->removeChildren();
    DisplayObjectContainer::addChildAt(m_bgImage, 0);
    // Slots that get no frame below stay without a texture and are thus left out when the pieces
    // are added.
    for (auto& [slot, img] : m_bgImages)
        if (img && !img->isDisposed()) img->setTexture(nullptr);
    // Each background type owns a block of ten keys. With "1,11,21", type 2 finds key 21 and uses
    // 20 to 29, so 21 fills slot 1; type 3 finds no 31 and falls back to the block from 0. The
    // 64-bit value and the clamp keep a huge type from overflowing.
    int64_t v = m_nBgType;
    if (!m_BgNames->contains(static_cast<int>(std::clamp<int64_t>(10 * v + 1, INT32_MIN, INT32_MAX))))
        v = 0;
    const int64_t first = 10 * v;
    for (const auto& [key, name] : *m_BgNames) {
        if (key < first || key >= first + 10) continue;
        auto img = slotImage(static_cast<int>(key - first));
        img->setTexture(atlas->getTexture(name));
        img->setTextureSmoothing(smoothing);
    }
    for (int n = 1; n <= 9; ++n)
        if (auto it = m_bgImages.find(n);
            it != m_bgImages.end() && !it->second->isDisposed() && it->second->texture())
            m_bgImage->addChild(it->second);
    reAdjustSize(true);
    rebuildChildTextures();
}

void K3Component::removetexture() {
    // The names stay, so a later addtexture can build the background again.
    if (m_bgImage) m_bgImage->removeChildren(0, -1, true);
    eachComponentChild(*this, [](K3Component& k) { k.removetexture(); });
}

void K3Component::reAdjustSize(bool autoresizeSelf) {
    const double W = width(), H = height();
    if (m_BgStar.starts_with("#")) {
        if (auto it = m_bgImages.find(0); it != m_bgImages.end() && it->second) {
            it->second->setWidth(W);
            it->second->setHeight(H);
        }
        return;
    }
    if (m_bgImages.empty() || !m_bgImage) return;
    // r becomes the middle area between the corner pieces, which are numbered clockwise from the
    // top left with 9 in the centre. For a size of 200 by 100 and corners of 20 by 20, piece 1
    // gives x and y 20, piece 3 the width 200 - 20 - 20 = 160, piece 5 the height 60. The edges
    // and the centre are then scaled to r, so the corners must be handled first.
    Rectangle r(0, 0, W, H);
    auto frame = [](Image* img) {
        return Point(img->texture()->frameWidth(), img->texture()->frameHeight());
    };
    if (Image* p = texturedSlot(1)) {
        Point f = frame(p);
        r.x = f.x;
        r.y = f.y;
    }
    if (Image* p = texturedSlot(3)) {
        Point f = frame(p);
        // Adding a piece that is already in the container moves it to the front.
        m_bgImage->addChild(p->self());
        r.width = W - f.x - r.x;
        p->setX(r.x + r.width);
    }
    if (Image* p = texturedSlot(5)) {
        Point f = frame(p);
        m_bgImage->addChild(p->self());
        r.height = H - p->height() - r.y;
        p->setX(W - f.x);
        p->setY(H - f.y);
    }
    if (Image* p = texturedSlot(7)) p->setY(H - frame(p).y);
    if (Image* p = texturedSlot(2)) {
        p->setScaleX(r.width / frame(p).x);
        p->setX(r.x);
    }
    if (Image* p = texturedSlot(4)) {
        p->setScaleY(1);
        p->setScaleY(r.height / frame(p).y);
        p->setX(r.x + r.width);
        p->setY(r.y);
    }
    if (Image* p = texturedSlot(6)) {
        Point f = frame(p);
        p->setScaleX(r.width / f.x);
        p->setX(r.x);
        p->setY(H - f.y);
    }
    if (Image* p = texturedSlot(8)) {
        p->setScaleY(r.height / frame(p).y);
        p->setX(0);
        p->setY(r.y);
    }
    if (Image* p = texturedSlot(9)) {
        Point f = frame(p);
        p->setScaleY(r.height / f.y);
        p->setScaleX(r.width / f.x);
        p->setX(r.x);
        p->setY(r.y);
    }
    // Only a background made of piece 1 alone sets the component's size. The setters come back
    // into this method with autoresizeSelf false, so this does not recurse.
    if (m_bosetImageAutosize && autoresizeSelf && texturedSlot(1)) {
        for (int n = 2; n <= 9; ++n)
            if (texturedSlot(n)) return;
        setWidth(m_bgImage->width());
        setHeight(m_bgImage->height());
    }
}

// ---- copies ----

std::shared_ptr<K3Component> K3Component::newInstance() const { return std::make_shared<K3Component>(); }

void K3Component::clone(const std::shared_ptr<K3Component>& tpl) {
    if (!tpl) rt::throwNullReference();
    // The background fields are copied directly and must be in place before addtexture, which
    // builds from them.
    m_AtlasName = tpl->m_AtlasName;
    m_OldAtlasname = tpl->m_OldAtlasname;
    m_BgName = tpl->m_BgName;
    m_BgStar = tpl->m_BgStar;
    m_BgNames = tpl->m_BgNames;
    m_bosetImageAutosize = tpl->m_bosetImageAutosize;
    setPosition(toInt(tpl->x()), toInt(tpl->y()));
    setSize(toInt(tpl->width()), toInt(tpl->height()));
    setID(tpl->ID());
    addtexture();
    const auto kids = tpl->children();
    for (const auto& c : kids) {
        auto k = std::dynamic_pointer_cast<K3Component>(c);
        // Own parts, such as a combo box's label, are already made by the copy's constructor;
        // copying them as well would double them.
        if (!k || tpl->isOwnPart(*k)) continue;
        auto made = k->newInstance();
        // Plain references, so that the class check calls nothing.
        const K3Component* copy = made.get();
        const K3Component& model = *k;
        // A class that does not override newInstance would yield an object of a base class; such a
        // child is logged and left out, and the others are still copied.
        if (!copy || typeid(*copy) != typeid(model)) {
            rt::logError("cannot clone a " + k->className() + ": its class makes no instance of its own");
            continue;
        }
        made->clone(k);
        addChild(made);
    }
    // The copy is shown even if the template is hidden.
    setVisible(true);
}

}  // namespace component
