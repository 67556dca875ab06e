/*
 * Turns touches into button states and taps, and keeps the look in step with them. onTouch moves
 * the state through setState, which picks the texture, fits the size and places the front image; a
 * release while down goes on to sendTriggered. addtexture fills the four state textures from the
 * atlas and applies the current state again. The caption lives first as plain settings in draft_
 * and becomes a real mTextField in makeCaption, once it is measured, drawn, overlaid or its
 * arrival could be heard; caption code therefore has to handle both forms.
 */
#include "component/K3Button.h"

#include "component/EditorPlaceholder.h"
#include "component/WidgetTouch.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Value.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/native/Mouse.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Filter.h"

namespace component {

namespace {

using starling::events::Event;
using starling::events::TouchPhase;

// The default caption filters stand in while none were given.
const K3Button::FilterList& defaultCaptionFilters() { return starling::utils::K3Filter::K3buttonFilterARR(); }

// Missing names and a missing key both read as "", which addtexture takes as no name given.
std::string bgNameAt(const std::optional<std::map<int, std::string>>& names, int key) {
    if (!names) return {};
    auto it = names->find(key);
    return it == names->end() ? std::string() : it->second;
}

}  // namespace

K3Button::K3Button(std::shared_ptr<K3ButtonParam> param, std::string_view text, std::string_view atlas)
    : btnParam(std::move(param)),
      mContents(std::make_shared<starling::display::Sprite>()),
      mBody(std::make_shared<starling::display::Image>()) {
    m_AtlasName = std::string(atlas);
    m_BgNames.emplace();
    // Keys 1, 11, 21 and 31 hold the up, over, down and disabled names; addtexture reads them back
    // by the same keys. Without a param the map exists but is empty.
    if (btnParam) {
        (*m_BgNames)[1] = btnParam->upState;
        (*m_BgNames)[11] = btnParam->overState;
        (*m_BgNames)[21] = btnParam->downState;
        (*m_BgNames)[31] = btnParam->disabledState;
    }
    // Nobody can hear these parts arrive: all three objects are new and have no listener.
    mContents->placeChildQuietly(mBody, 0);
    placeChildQuietly(mContents, numChildren());
    // The same registration the base makes for "triggered": one handler, this class's.
    Sprite::addEventListener(Event::TOUCH, touchHandler());
    setTouchGroup(true);
    // setText, where nobody can hear the caption arrive yet: it is kept as settings.
    if (!text.empty()) {
        createTextField();
        draft_->text = std::string(text);
        draft_->shown = true;
    }
    // Comes last because it ends in setState, which needs mBody and mContents, and because the
    // size found there is passed on to the caption settings made above.
    addtexture();
}

K3Button::~K3Button() = default;

// ---- state ----

void K3Button::setState(std::string_view v) {
    // An unknown state throws before anything is changed.
    int bgType;
    double offset;
    TexturePtr tex;
    if (v == ButtonState_DOWN) bgType = 2, offset = 1, tex = mDownState;
    else if (v == ButtonState_UP) bgType = 0, offset = 0, tex = mUpState;
    else if (v == ButtonState_OVER) bgType = 1, offset = 1, tex = mOverState;
    else if (v == ButtonState_DISABLED) bgType = 3, offset = 1, tex = mDisabledState;
    else throw rt::ArgumentError("Invalid button state: " + std::string(v));
    mState = std::string(v);
    // A disposed button still records the state but leaves its display parts alone.
    if (isDisposed()) return;
    // Takes back the shrink of an earlier press before the new state is laid out.
    mContents->setScaleX(1);
    mContents->setScaleY(1);
    setStateTexture(tex);
    if (v == ButtonState_DOWN) {
        const double s = mScaleWhenDown;
        mContents->setScaleX(s);
        mContents->setScaleY(s);
        // Keeps the shrunken contents centred: at scale 0.9 a body 100 wide moves right by 0.1 *
        // 0.5 * 100 = 5.
        mContents->setX((1 - s) * 0.5 * mBody->width());
        mContents->setY((1 - s) * 0.5 * mBody->height());
    } else {
        mContents->setX(0);
        mContents->setY(0);
    }
    // The front image is centred, then nudged one pixel right and down in all states but up: 40
    // wide on a button of 80, it stands at 20 when up and at 21 when down.
    if (m_frontImage) {
        m_frontImage->setShowBgType(bgType);
        m_frontImage->setX(width() * 0.5 - m_frontImage->width() * 0.5 + offset);
        m_frontImage->setY(height() * 0.5 - m_frontImage->height() * 0.5 + offset);
    }
}

// A state without a texture of its own shows the up texture. If that is missing too, the body has
// none and readjustSize keeps the button's size.
void K3Button::setStateTexture(const TexturePtr& t) {
    mBody->setTexture(t ? t : mUpState);
    readjustSize(true);
}

void K3Button::setEnabled(bool v) {
    if (v == mEnabled) return;
    mEnabled = v;
    if (mContents) mContents->setAlpha(v ? 1.0 : mAlphaWhenDisabled);
    setState(v ? ButtonState_UP : ButtonState_DISABLED);
}

// A selected button keeps the down look: while isSelevcted is set, onTouch neither changes the
// state nor sends a tap.
void K3Button::setSelected(bool v) {
    setState(v ? ButtonState_DOWN : ButtonState_UP);
    isSelevcted = v;
}

// ---- taps ----

void K3Button::addActionListener(const rt::Function& listener, int delay) {
    // The delay belongs to the button, not to the listener: the value of the latest call holds for
    // all listeners.
    addEventListener(Event::TRIGGERED, listener);
    _delayCD = delay;
}

void K3Button::removeActionListener(const rt::Function& listener) { removeEventListener(Event::TRIGGERED, listener); }

bool K3Button::sendTriggered(const std::shared_ptr<starling::events::Touch>& touch) {
    // A touch that was already reported as a tap is not reported a second time.
    if (touch && touch->tapReported()) return false;
    const int now = rt::getTimer();
    // The first one is never held back, however early in the run it comes.
    if (_delayCD >= 1 && clickedOnce_ && rt::timerSpan(_clickTimePoint, now) < _delayCD) return false;
    // Recorded before the dispatch, so a listener that triggers the button again already meets the
    // wait.
    _clickTimePoint = now;
    clickedOnce_ = true;
    if (!touch) {
        dispatchEventWith(Event::TRIGGERED, false);
        return true;
    }
    return reportTap(touch);
}

// A tap made by code is still subject to the delay, but mEnabled and isSelevcted are not
// consulted.
void K3Button::onClick() { sendTriggered(); }

std::shared_ptr<starling::events::Touch> K3Button::touchOf(rt::Event& event) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&event);
    if (!te) return nullptr;
    const bool over = te->interactsWith(this);
    starling::native::Mouse::setCursor(mUseHandCursor && mEnabled && over ? starling::native::MouseCursor::BUTTON
                                                                          : starling::native::MouseCursor::AUTO);
    return te->getTouch(this);
}

bool K3Button::moveCancels(const starling::events::Touch& touch) const { return widgetPressCancelled(*this, touch); }

void K3Button::onTouch(rt::Event& event) {
    if (isDisposed()) return;
    // Asked before the mEnabled check because touchOf also sets the cursor, which has to return to
    // AUTO over a disabled button.
    auto touch = touchOf(event);
    if (!mEnabled) return;
    // No touch on the button means the pointer has left it.
    if (!touch) {
        if (!isSelevcted) setState(ButtonState_UP);
        return;
    }
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::HOVER) {
        if (!isSelevcted) setState(ButtonState_OVER);
    } else if (phase == TouchPhase::BEGAN && mState != ButtonState_DOWN) {
        if (!isSelevcted) setState(ButtonState_DOWN);
    } else if (phase == TouchPhase::MOVED && mState == ButtonState_DOWN) {
        // Leaving the down state is what cancels the press: the release that follows no longer
        // finds ButtonState_DOWN and sends nothing.
        if (!isSelevcted && moveCancels(*touch)) setState(ButtonState_UP);
    } else if (phase == TouchPhase::ENDED && mState == ButtonState_DOWN && !isSelevcted) {
        // The state goes up before the listeners run, so a listener that disables or selects the
        // button has the last word on its look. doClick follows even when sendTriggered refused
        // the tap.
        setState(ButtonState_UP);
        sendTriggered(touch);
        doClick();
    }
}

// ---- caption ----

void K3Button::createTextField() {
    // Ensures that a caption exists in one of its two forms and gives it the button's present size
    // and text offset. It is also the way to refit an existing caption, as readjustSize does; it
    // does not show one.
    if (!hasCaption()) draft_.emplace();
    if (draft_) {
        draft_->width = width();
        draft_->height = height();
        draft_->x = mTextFieldX;
        draft_->y = mTextFieldY;
        return;
    }
    mTextField->setWidth(width());
    mTextField->setHeight(height());
    mTextField->setX(mTextFieldX);
    mTextField->setY(mTextFieldY);
}

// Turns the kept settings into a real field and does nothing without them. It is const because
// getBounds needs it as well.
void K3Button::makeCaption() const {
    if (!draft_) return;
    const CaptionDraft d = std::move(*draft_);
    // Emptied before the field is built, so that a nested call finds nothing left to make.
    draft_.reset();
    auto field = std::make_shared<starling::text::TextField>(1, 1, "");
    field->setFormat(d.format);
    field->setTouchable(false);
    field->setAutoScale(true);
    field->setNativeFilters(mNativeFilters ? &*mNativeFilters : &defaultCaptionFilters());
    field->setWidth(d.width);
    field->setHeight(d.height);
    field->setX(d.x);
    field->setY(d.y);
    field->setText(d.text);
    mTextField = field;
    // A caption that was just formatted, with no text set, becomes a field without a parent;
    // setText adds it later.
    if (d.shown && mContents) mContents->placeChildQuietly(field, mContents->numChildren());
}

// True when adding or removing the caption could be noticed: the button is on a stage, or someone
// listens for ADDED or REMOVED at mContents or above. setText then works on a real field, so that
// the events are sent.
bool K3Button::captionHeard() const {
    return stage() || mContents->willTrigger(Event::ADDED) || mContents->willTrigger(Event::REMOVED);
}

std::string K3Button::text() const {
    if (draft_) return draft_->text;
    return mTextField ? mTextField->text() : std::string();
}

void K3Button::setText(std::string_view value) {
    if (isDisposed()) return;
    if (!value.empty()) {
        createTextField();
        // An unshown draft becomes a field without a parent here, so the addChild below announces
        // its arrival.
        if (draft_ && captionHeard()) makeCaption();
        if (draft_) {
            draft_->text = std::string(value);
            draft_->shown = true;
            return;
        }
        mTextField->setText(value);
        if (!mTextField->parent()) mContents->addChild(mTextField);
    } else if (hasCaption()) {
        // An unshown draft has nothing to take off, so it can stay as settings.
        if (draft_ && draft_->shown && captionHeard()) makeCaption();
        if (draft_) {
            draft_->text.clear();
            draft_->shown = false;
            return;
        }
        mTextField->setText("");
        // The field is detached but not disposed: its format is kept for the next text.
        mTextField->removeFromParent(false);
    }
}

void K3Button::setTextFieldXY(int x, int y) {
    // Takes effect when createTextField next runs, for instance from setText or a change of size.
    mTextFieldX = x;
    mTextFieldY = y;
}

// Creates the caption if there is none. Use the reference at once: after makeCaption the format
// lives in the field, and one taken from the draft is dead.
starling::text::TextFormat& K3Button::captionFormat() {
    createTextField();
    return draft_ ? draft_->format : mTextField->format();
}

const starling::text::TextFormat* K3Button::captionFormat() const {
    if (draft_) return &draft_->format;
    return mTextField ? &mTextField->format() : nullptr;
}

// The getters go through the const captionFormat and answer with defaults when there is no
// caption, rather than creating one; the setters do create it, unshown.
std::string K3Button::fontName() const {
    const auto* f = captionFormat();
    return f ? f->font() : std::string("Verdana");
}
void K3Button::setFontName(std::string_view v) { captionFormat().setFont(v); }
uint32_t K3Button::fontsize() const {
    const auto* f = captionFormat();
    // Drops the fraction: a size of 12.5 reads as 12 here and as 12.5 from fontSize.
    return f ? static_cast<uint32_t>(f->size()) : 12;
}
void K3Button::setFontsize(uint32_t v) { setFontSize(v); }
double K3Button::fontSize() const {
    const auto* f = captionFormat();
    return f ? f->size() : 12.0;
}
void K3Button::setFontSize(double v) { captionFormat().setSize(v); }
uint32_t K3Button::textColor() const {
    const auto* f = captionFormat();
    return f ? f->color() : 0;
}
void K3Button::setTextColor(uint32_t v) { captionFormat().setColor(v); }
bool K3Button::fontBold() const {
    const auto* f = captionFormat();
    return f && f->bold();
}
void K3Button::setFontBold(bool v) { captionFormat().setBold(v); }
std::string K3Button::textHAlign() const {
    const auto* f = captionFormat();
    return f ? f->horizontalAlign() : std::string("center");
}
void K3Button::setTextHAlign(std::string_view v) { captionFormat().setHorizontalAlign(v); }
std::string K3Button::textVAlign() const {
    const auto* f = captionFormat();
    return f ? f->verticalAlign() : std::string("center");
}
void K3Button::setTextVAlign(std::string_view v) { captionFormat().setVerticalAlign(v); }

K3Button::FilterList K3Button::fontnativeFilters() const {
    // A field made from the kept settings takes these.
    if (draft_) return mNativeFilters ? *mNativeFilters : defaultCaptionFilters();
    if (!mTextField || !mTextField->nativeFilters()) return {};
    return *mTextField->nativeFilters();
}

void K3Button::setFontnativeFilters(const FilterList& list) {
    createTextField();
    // Kept for a field still to be made. An empty list counts as given and so keeps the default
    // filters away.
    mNativeFilters = list;
    if (mTextField) mTextField->setNativeFilters(&list);
}

// ---- images ----

std::shared_ptr<K3Component> K3Button::getFrontImage() {
    if (!m_frontImage) m_frontImage = std::make_shared<K3Component>();
    // A child of the button and not of mContents, so the press scale does not reach it; setState
    // places it separately.
    addChild(m_frontImage);
    return m_frontImage;
}

void K3Button::setFgImage(std::string_view fgname, std::string_view star) {
    getFrontImage()->setBgImage(fgname, star, true);
}

void K3Button::setForcedSize() {
    if (!m_frontImage) return;
    // Sets no size: it puts the front image where setState has it in the states other than up.
    m_frontImage->setX(width() / 2 - m_frontImage->width() / 2 + 1);
    m_frontImage->setY(height() / 2 - m_frontImage->height() / 2 + 1);
}

std::shared_ptr<starling::display::Sprite> K3Button::overlay() {
    // The caption goes below the overlay, as it went on before it.
    makeCaption();
    if (!mOverlay) mOverlay = std::make_shared<starling::display::Sprite>();
    if (mContents) mContents->addChild(mOverlay);
    return mOverlay;
}

void K3Button::readjustSize(bool resetTextBounds) {
    if (isDisposed()) return;
    if (mBody->texture()) {
        mBody->readjustSize();
        setWidth(mBody->width());
        setHeight(mBody->height());
    }
    if (resetTextBounds && hasCaption()) createTextField();
}

void K3Button::setUpState(const TexturePtr& t) {
    if (t == mUpState) return;
    mUpState = t;
    // States without their own texture are showing the up texture, so they have to be redrawn with
    // it as well.
    const bool fallback = (mState == ButtonState_DISABLED && !mDisabledState) ||
                          (mState == ButtonState_DOWN && !mDownState) || (mState == ButtonState_OVER && !mOverState);
    if (mState == ButtonState_UP || fallback) setStateTexture(t);
}

void K3Button::setDownState(const TexturePtr& t) {
    if (t == mDownState) return;
    mDownState = t;
    if (mState == ButtonState_DOWN) setStateTexture(t);
}

void K3Button::setOverState(const TexturePtr& t) {
    if (t == mOverState) return;
    mOverState = t;
    if (mState == ButtonState_OVER) setStateTexture(t);
}

void K3Button::setDisabledState(const TexturePtr& t) {
    if (t == mDisabledState) return;
    mDisabledState = t;
    if (mState == ButtonState_DISABLED) setStateTexture(t);
}

uint32_t K3Button::color() const { return mBody ? mBody->color() : 0xFFFFFF; }
void K3Button::setColor(uint32_t v) {
    if (mBody) mBody->setColor(v);
}

// ---- the base's operations ----

void K3Button::addtexture() {
    if (isDisposed()) return;
    auto assets = starling::utils::AssetManager::getme();
    auto atlas = assets->getTextureAtlas(m_AtlasName);
    // Without the atlas the textures and the state stay as they were.
    if (!atlas) return;
    mUpState = atlas->getTexture(bgNameAt(m_BgNames, 1));
    if (!mUpState) {
        // The fallback replaces atlas itself, so the other three states are then looked up in
        // "ui_base" too; if that is not loaded either, they keep their old textures.
        atlas = assets->getTextureAtlas("ui_base");
        if (atlas) mUpState = atlas->getTexture(bgNameAt(m_BgNames, 1));
    }
    if (!mUpState && !bgNameAt(m_BgNames, 1).empty()) mUpState = editorPlaceholder();
    if (atlas) {
        if (m_bosetImageAutosize && mUpState)
            setSize(int(mUpState->frameWidth()), int(mUpState->frameHeight()));
        mDownState = atlas->getTexture(bgNameAt(m_BgNames, 21));
        mOverState = atlas->getTexture(bgNameAt(m_BgNames, 11));
        mDisabledState = atlas->getTexture(bgNameAt(m_BgNames, 31));
    }
    // A button without a down texture shows a press by shrinking to 0.9, and one without a
    // disabled texture fades to half.
    mScaleWhenDown = mDownState ? 1.0 : 0.9;
    mAlphaWhenDisabled = mDisabledState ? 1.0 : 0.5;
    if (m_frontImage) m_frontImage->addtexture();
    setState(mState);
}

void K3Button::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto b = std::dynamic_pointer_cast<K3Button>(tpl);
    if (!b) return;
    mUseHandCursor = b->mUseHandCursor;
    mTextFieldX = b->mTextFieldX;
    mTextFieldY = b->mTextFieldY;
    if (b->m_frontImage) {
        getFrontImage()->clone(b->m_frontImage);
        // Places the front image, which has its size only now.
        setState(mState);
    }
    // The template's size stands even where its look would size the copy otherwise.
    setSize(rt::Value(b->width()).toInt(), rt::Value(b->height()).toInt());
    if (const auto& field = b->getTextField()) {
        createTextField();
        // Forces the real field, since the lines below write to mTextField directly.
        makeCaption();
        mTextField->setFontName(field->fontName());
        mTextField->setFontSize(field->format().size());
        mTextField->setColor(field->color());
        mTextField->format().setBold(field->format().bold());
        mTextField->setHAlign(field->hAlign());
        mTextField->setVAlign(field->vAlign());
        if (b->mNativeFilters) mNativeFilters = b->mNativeFilters;
        if (field->nativeFilters()) mTextField->setNativeFilters(field->nativeFilters().get());
        setText(field->text());
    }
    // Left to the end, so that the disabled look is applied to the finished copy.
    if (!b->mEnabled) setEnabled(false);
}

starling::geom::Rectangle K3Button::getBounds(const starling::display::DisplayObject* targetSpace) const {
    // The caption is part of the measured contents, so it has to be a real child first.
    makeCaption();
    return K3Component::getBounds(targetSpace);
}

void K3Button::render(starling::rendering::Painter& painter) {
    makeCaption();
    K3Component::render(painter);
}

void K3Button::dispose() {
    if (isDisposed()) return;
    // Disposed by hand because after an empty setText the field has no parent through which it
    // could be reached.
    if (mTextField) mTextField->dispose();
    mTextField = nullptr;
    // With the settings gone, a later getBounds or render cannot bring a caption back.
    draft_.reset();
    if (m_frontImage) m_frontImage->dispose();
    m_frontImage = nullptr;
    mUpState = mDownState = mOverState = mDisabledState = nullptr;
    K3Component::dispose();
}

}  // namespace component
