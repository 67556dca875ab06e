/*
 * Keeps one text in a native field and shows either that field or, when idle, an image drawn from
 * it. The native field holds the text and most settings; setText masks the text, then takes a new
 * picture through redraw, onStageComplete and snapshot. A touch leads to makeFocus, which swaps
 * the image for the native field, and a lost focus leads to loseFocus, which swaps them back.
 * Which of the two is visible is the state that hasFocus, render and snapshot go by.
 */
#include "component/K3Edit.h"

#include <cmath>

#include "rt/FocusEvent.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/RegExp.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/events/FocusEvent.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/native/BitmapData.h"
#include "starling/native/StageText.h"
#include "starling/rendering/Painter.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureOptions.h"

namespace component {

using starling::core::Starling;
using starling::events::Event;
using starling::events::FocusEvent;
using starling::events::TouchEvent;
using starling::events::TouchPhase;
using starling::geom::Point;
using starling::geom::Rectangle;
using starling::native::StageText;

namespace {
constexpr const char* kFontFamily = "Times New Roman";
// Window pixels per stage unit; 1 while no Starling instance is current, so sizes can be set
// before there is one.
double scaleFactor() {
    auto* st = Starling::current();
    return st ? st->contentScaleFactor() : 1.0;
}
}  // namespace

const std::string& K3Edit::sDefaultTextureFormat() {
    static const std::string format = starling::textures::TextureFormat::BGRA_PACKED;
    return format;
}

// The field starts hidden with the image showing, which is the idle state. Without a current
// Starling it gets no stage here, and redraw takes no snapshot while the field has none.
K3Edit::K3Edit()
    : mNativeStageText(std::make_shared<StageText>(false)),
      mImage(std::make_shared<starling::display::Image>()) {
    auto& n = *mNativeStageText;
    n.color = 0xFFFFFF;
    n.setEditable(true);
    n.textAlign = "left";
    n.returnKeyLabel = "done";
    n.setVisible(false);
    if (auto* st = Starling::current()) n.setStage(st->nativeStage().get());
    n.fontFamily = kFontFamily;
    n.addEventListener(rt::FocusEvent::FOCUS_IN, rt::fn(this, &K3Edit::onTextFocusIn));
    n.addEventListener(rt::FocusEvent::FOCUS_OUT, rt::fn(this, &K3Edit::onTextFocusOut));
    n.addEventListener(Event::COMPLETE, rt::fn(this, &K3Edit::onStageComplete));
    setTextColor(0xFFFFFF);
    addSuperChild(mImage);
    Sprite::addEventListener(Event::TOUCH, rt::fn(this, &K3Edit::onTouchExtfield));
}

// Ends a pending retry also when dispose has not run, since its callback works on this object.
K3Edit::~K3Edit() {
    if (retry_) rt::clearTimeout(retry_);
}

// ---- settings ----

void K3Edit::setIsTextChange(bool v) {
    _IsTextChange = v;
    // Adding and removing bind the same object and method, so that the removal can match the
    // listener added earlier.
    const auto f = rt::fn(this, &K3Edit::onChangetext);
    if (v) mNativeStageText->addEventListener(Event::CHANGE, f);
    else mNativeStageText->removeEventListener(Event::CHANGE, f);
}

// With the filter on, the patterns run one after the other, each on the result of the one before,
// and every match becomes a single "*". The native field gets the masked text, so text() no longer
// returns what was passed in.
void K3Edit::setText(std::string_view value) {
    std::string t(value);
    if (m_boFilter)
        for (rt::RegExp& re : m_cPatternV()) t = rt::replace(t, re, "*");
    mNativeStageText->setText(t);
    redraw();
}

std::string K3Edit::text() const { return mNativeStageText->text(); }

// Turning editing off also closes an open field; loseFocus then masks the text and renews the
// snapshot.
void K3Edit::setEditable(bool v) {
    _editable = v;
    if (!v) loseFocus();
}

void K3Edit::setRestrict(std::optional<std::string> v) {
    // The native field takes the value first, because the next line moves it away.
    mNativeStageText->setRestrict(v);
    _restrict = std::move(v);
}

void K3Edit::setMaxChar(int n) {
    mNativeStageText->setMaxChars(n);
    _maxChar = n;
}

void K3Edit::setPassword(bool b) { mNativeStageText->setDisplayAsPassword(b); }

// fontName() stays empty until this has run once, although the native field has its font from the
// constructor on.
void K3Edit::setFontName(std::string_view value) {
    (void)value;
    mFontName = kFontFamily;
    mNativeStageText->fontFamily = kFontFamily;
}

// mFontSize stays in stage units and only the native size is scaled, with the fraction dropped: 25
// at a scale of 1.5 gives 37.
void K3Edit::setFontsize(uint32_t value) {
    mFontSize = value;
    mNativeStageText->fontSize = std::trunc(value * scaleFactor());
}

uint32_t K3Edit::textColor() const { return mNativeStageText->color; }
void K3Edit::setTextColor(uint32_t value) { mNativeStageText->color = value; }
void K3Edit::setTextAlign(std::string_view formatAlign) { mNativeStageText->textAlign = std::string(formatAlign); }

// ---- placement ----

Rectangle K3Edit::nativeViewPort(bool snapped) const {
    auto* st = Starling::current();
    const double c = scaleFactor();
    const Point g = mImage->localToGlobal(Point(0, 0));
    const Rectangle v = st ? st->viewPort() : Rectangle();
    // Example with c = 1.5, v.x = 10, g.x = 20.5 and a width of 100.3: x is 40.75 and w is 150.45.
    // Snapped, they become 40 and 151; otherwise 41 and 150.
    const double x = v.x + g.x * c, y = v.y + g.y * c, w = width() * c, h = height() * 1.1 * c;
    if (snapped) return Rectangle(std::floor(x), std::floor(y), std::ceil(w), std::round(h));
    return Rectangle(std::round(x), std::round(y), std::round(w), std::round(h));
}

// Zero and negative widths are ignored. The base takes the new width before the viewport is
// computed, because nativeViewPort reads width(). The image is only stretched to the new width
// here.
void K3Edit::setWidth(double v) {
    if (v <= 0) return;
    mHitArea = Rectangle(0, 0, v, height());
    K3Component::setWidth(v);
    mImage->setWidth(v);
    mNativeStageText->setViewPort(nativeViewPort());
}

void K3Edit::setHeight(double v) {
    if (v <= 0) return;
    mHitArea = Rectangle(0, 0, width(), v);
    K3Component::setHeight(v);
    mImage->setHeight(v);
    mNativeStageText->setViewPort(nativeViewPort());
}

// Touches are tested against the widget's own rectangle, not the image, so an edit without a
// texture can still be tapped. Returning the edit itself hides its children from the touch.
std::shared_ptr<starling::display::DisplayObject> K3Edit::hitTest(const Point& localPoint) {
    if (isDisposed() || !visible() || !touchable() || !hitTestMask(localPoint)) return nullptr;
    if (!mHitArea.contains(localPoint.x, localPoint.y)) return nullptr;
    return self();
}

void K3Edit::render(starling::rendering::Painter& painter) {
    K3Component::render(painter);
    // While the field is open, size and place are set again on each frame, so it follows a widget
    // that moves or a content scale that changes.
    if (!isDisposed() && mNativeStageText->stage() && mNativeStageText->visible()) {
        mNativeStageText->fontSize = std::trunc(mFontSize * scaleFactor());
        mNativeStageText->setViewPort(nativeViewPort());
    }
}

// ---- focus ----

bool K3Edit::hasFocus() const { return mNativeStageText->visible(); }

// Place and font size are set before the field becomes visible, so it does not appear at an old
// position.
void K3Edit::makeFocus() {
    if (!_editable || isDisposed()) return;
    mNativeStageText->setViewPort(nativeViewPort());
    mNativeStageText->fontSize = std::trunc(mFontSize * scaleFactor());
    mNativeStageText->setVisible(true);
    mImage->setVisible(false);
    if (rt::PlatformProfile::current().isAndroid()) {
        // The delayed call holds the field weakly, so it neither keeps it alive nor focuses one
        // disposed of in the meantime.
        std::weak_ptr<StageText> weak = mNativeStageText;
        rt::setTimeout(rt::fn(this, [weak] {
                           if (auto n = weak.lock(); n && !n->isDisposed()) n->assignFocus();
                       }),
                       100);
    } else {
        mNativeStageText->assignFocus();
    }
}

// setText comes first, while the image is still hidden; snapshot then leaves the native field
// visible, and the last line hides it. On a field that is already closed this only masks the text
// again and renews the picture.
void K3Edit::loseFocus() {
    if (isDisposed()) return;
    setText(mNativeStageText->text());
    mImage->setVisible(true);
    mNativeStageText->setVisible(false);
}

void K3Edit::onTouchExtfield(rt::Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    auto touch = te->getTouch(this);
    if (!touch || (touch->phase() != TouchPhase::BEGAN && touch->phase() != TouchPhase::MOVED)) return;
    // Only a closed field has its caret put at the end of the text; in an open one, a further
    // touch or drag leaves the caret where the user set it.
    if (!mNativeStageText->visible()) {
        const int len = int(rt::length(mNativeStageText->text()));
        mNativeStageText->selectRange(len, len);
    }
    makeFocus();
}

void K3Edit::onTextFocusIn(rt::Event& e) {
    (void)e;
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN));
}

void K3Edit::onTextFocusOut(rt::Event& e) {
    auto* fe = dynamic_cast<rt::FocusEvent*>(&e);
    if (fe && std::dynamic_pointer_cast<StageText>(fe->relatedObject())) return;
    // The field is closed before the event goes out, so listeners read the masked text.
    loseFocus();
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT));
}

void K3Edit::onChangetext(rt::Event& e) {
    (void)e;
    if (mText != mNativeStageText->text()) dispatchEventWith(Event::CHANGE, false);
    // Recorded after the dispatch, so a text that a listener sets in response counts as known and
    // is not reported as a further change by the comparison above.
    mText = mNativeStageText->text();
}

// ---- snapshot ----

void K3Edit::redraw() {
    if (isDisposed()) return;
    mNativeStageText->setViewPort(nativeViewPort(true));
    const Rectangle& vp = mNativeStageText->viewPort();
    if (vp.width > 0 && vp.height > 0 && mNativeStageText->stage()) onStageComplete();
}

// At most one retry is pending: a new request replaces the earlier one.
void K3Edit::retrySnapshot(double ms) {
    if (isDisposed()) return;
    if (retry_) rt::clearTimeout(retry_);
    retry_ = rt::setTimeout(rt::fn(this, [this] {
                                // Cleared before the attempt, because a failing attempt stores the
                                // id of the next timer here; clearing it afterwards would lose
                                // that id.
                                retry_ = 0;
                                onStageComplete();
                            }),
                            ms);
}

void K3Edit::onStageComplete() {
    if (isDisposed()) return;
    auto* st = Starling::current();
    if (!st || !st->isStarted() || !st->contextValid()) {
        retrySnapshot(1000);
        return;
    }
    try {
        snapshot();
    } catch (const std::exception& ex) {
        rt::trace("[K3Edit] snapshot failed:", ex.what());
        retrySnapshot(100);
    }
}

void K3Edit::snapshot() {
    const Rectangle& vp = mNativeStageText->viewPort();
    std::shared_ptr<starling::native::BitmapData> bmp;
    if (vp.width > 0 && vp.height > 0) {
        bmp = std::make_shared<starling::native::BitmapData>(int(std::ceil(vp.width)), int(std::ceil(vp.height)), true, 0);
        if (mNativeStageText->stage()) {
            // The field is shown for the drawing and hidden again only when the image is showing,
            // so a snapshot taken during editing does not close the field.
            mNativeStageText->setVisible(true);
            mNativeStageText->drawViewPortToBitmapData(*bmp);
            if (mImage->visible()) mNativeStageText->setVisible(false);
        }
    }
    auto old = mImage->texture();
    if (!bmp) {
        if (old) old->dispose();
        mImage->setTexture(nullptr);
        return;
    }
    if (old && old->width() == bmp->width() && old->height() == bmp->height()) {
        old->root()->uploadBitmapData(*bmp);
        return;
    }
    // The bitmap is in window pixels; passing the scale gives the texture its size in stage units.
    auto tex = starling::textures::Texture::fromBitmapData(bmp, false, false, scaleFactor(), sDefaultTextureFormat(), true);
    tex->root()->onRestore = rt::fn(this, &K3Edit::onTextureRestore);
    mImage->setTexture(tex);
    mImage->readjustSize();
    // Released only after the image has taken the new texture, so the image does not refer to a
    // disposed one.
    if (old) old->dispose();
}

// After a lost context the pixels are drawn again from the native field rather than kept in
// memory. With the texture set to null, snapshot takes the path that creates a new one.
void K3Edit::onTextureRestore() {
    if (isDisposed()) return;
    if (auto t = mImage->texture()) t->dispose();
    mImage->setTexture(nullptr);
    const Rectangle vp = nativeViewPort();
    if (vp.width > 0 && vp.height > 0 && mNativeStageText->stage()) onStageComplete();
}

// ---- life ----

void K3Edit::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto e = std::dynamic_pointer_cast<K3Edit>(tpl);
    if (!e || isDisposed()) return;
    setFontsize(e->mFontSize);
    setTextColor(e->textColor());
    setTextAlign(e->mNativeStageText->textAlign);
    setPassword(e->mNativeStageText->displayAsPassword());
    setMaxChar(e->_maxChar);
    setRestrict(e->_restrict);
    setEditable(e->_editable);
    // The text comes last, so its snapshot shows the font size, colour, alignment and password
    // setting copied above. It passes through this edit's own filter.
    setText(e->text());
}

// The retry ends first, so it cannot fire on released objects. The texture is disposed explicitly,
// because a Starling image does not dispose of its texture.
void K3Edit::dispose() {
    if (isDisposed()) return;
    if (retry_) {
        rt::clearTimeout(retry_);
        retry_ = 0;
    }
    K3Component::dispose();
    mNativeStageText->dispose();
    if (auto t = mImage->texture()) t->dispose();
    mImage->dispose();
}

}  // namespace component
