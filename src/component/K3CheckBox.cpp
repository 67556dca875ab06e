/*
 * Turns checked and enabled flags into one background texture and completed taps into flips of the
 * checked flag. Setters, cloning and texture loading all end in statechange(), which picks the
 * look from the two flags and moves the caption to the image's edge. The touch handler keeps a
 * separate press state that statechange() does not read, so hovering or pressing alone leaves the
 * picture as it is.
 */
#include "component/K3CheckBox.h"

#include "component/EditorPlaceholder.h"
#include "component/K3Label.h"
#include "component/WidgetTouch.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"

namespace component {

namespace {
using starling::events::Event;
using starling::events::TouchPhase;
}  // namespace

// The caption starts 1 by 1 and gets its room through setWidth and setHeight. Its centred format
// lasts until the first setText, which applies the stored alignment ("left" and "center" by
// default).
K3CheckBox::K3CheckBox()
    : m_Image(std::make_shared<starling::display::Image>()),
      m_Text(std::make_shared<starling::text::TextField>(
          1, 1, "", starling::text::TextFormat("msyh", 16, 0xFFFFFF, "center", "center"))) {
    addChild(m_Image);
    addChild(m_Text);
    statechange();
    // The same registration the base makes for "triggered": one handler, this class's.
    Sprite::addEventListener(Event::TOUCH, touchHandler());
}

// Dispatches nothing itself: "triggered" comes from onTouch, so a change made by code is not
// reported as a tap.
void K3CheckBox::setSelected(bool v) {
    mSelect = v;
    statechange();
}

void K3CheckBox::setEnabled(bool v) {
    mEnabled = v;
    statechange();
}

void K3CheckBox::statechange() {
    if (isDisposed()) return;
    // For example, enabled and checked gives 11, while disabled and checked gives 31.
    const int index = mEnabled ? (mSelect ? 11 : 1) : (mSelect ? 31 : 21);
    auto assets = starling::utils::AssetManager::getme();
    auto own = assets->getTextureAtlas(m_AtlasName);
    auto base = assets->getTextureAtlas("ui_base");
    if (!own || !m_BgNames) return;
    // A missing key and an empty name both come back as an empty string, so the fallbacks below
    // treat them alike.
    auto entry = [&](int k) {
        auto it = m_BgNames->find(k);
        return it == m_BgNames->end() ? std::string() : it->second;
    };
    const std::string atIndex = entry(index);
    auto tex = own->getTexture(atIndex.empty() ? entry(1) : atIndex);
    if (!tex && base) tex = base->getTexture(atIndex);
    // The placeholder stands in only when entry 1 has a name; otherwise the return below keeps the
    // old texture and caption position.
    if (!tex && !entry(1).empty()) tex = editorPlaceholder();
    if (!tex) return;
    m_Image->setTexture(tex);
    m_Text->setX(m_Image->width());
}

void K3CheckBox::addtexture() { statechange(); }

void K3CheckBox::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto c = std::dynamic_pointer_cast<K3CheckBox>(tpl);
    if (!c) return;
    // The alignment must be copied before setText below, which applies it to the caption.
    m_hAlign = c->m_hAlign;
    m_vAlign = c->m_vAlign;
    mFontName = c->mFontName;
    m_Text->setFontName(c->m_Text->fontName());
    m_Text->setFontSize(c->m_Text->fontSize());
    m_Text->setColor(c->m_Text->color());
    if (c->m_Text->nativeFilters()) m_Text->setNativeFilters(c->m_Text->nativeFilters().get());
    setText(c->text());
    mSelect = c->mSelect;
    mEnabled = c->mEnabled;
    statechange();
}

void K3CheckBox::onTouch(rt::Event& event) {
    if (isDisposed()) return;
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&event);
    if (!te) return;
    auto touch = te->getTouch(this);
    if (!mEnabled) return;
    if (!touch) {
        mState = ButtonState_UP;
        return;
    }
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::HOVER) {
        mState = ButtonState_OVER;
    } else if (phase == TouchPhase::BEGAN && mState != ButtonState_DOWN) {
        mState = ButtonState_DOWN;
    } else if (phase == TouchPhase::MOVED && mState == ButtonState_DOWN) {
        // Leaving "down" is what cancels the tap: a later "ended" then matches no branch and flips
        // nothing.
        if (widgetPressCancelled(*this, *touch)) mState = ButtonState_UP;
    } else if (phase == TouchPhase::ENDED && mState == ButtonState_DOWN) {
        mState = ButtonState_UP;
        // The flip comes before the report, so a listener reading selected() gets the new value.
        setSelected(!mSelect);
        reportTap(touch);
    }
}

std::string K3CheckBox::text() const { return m_Text ? m_Text->text() : std::string(); }

void K3CheckBox::setText(std::string_view v) {
    if (isDisposed()) return;
    m_Text->setIsHtmlText(false);
    m_Text->setHAlign(m_hAlign);
    m_Text->setVAlign(m_vAlign);
    m_Text->setText(v);
}

void K3CheckBox::setHVAlign(std::string_view keyword) {
    auto [h, v] = K3Label::alignOf(keyword);
    m_hAlign = std::string(h);
    m_vAlign = std::string(v);
}

uint32_t K3CheckBox::textColor() const { return m_Text ? m_Text->color() : 0; }
void K3CheckBox::setTextColor(uint32_t v) {
    if (m_Text) m_Text->setColor(v);
}
uint32_t K3CheckBox::fontsize() const { return m_Text ? m_Text->fontSize() : 0; }
void K3CheckBox::setFontsize(uint32_t v) {
    if (m_Text) m_Text->setFontSize(v);
}
void K3CheckBox::setFontName(std::string_view v) {
    // Kept separately because fontName() answers from this copy, which stays empty until a name is
    // set or cloned, although the field starts in "msyh".
    mFontName = std::string(v);
    if (m_Text) m_Text->setFontName(v);
}
void K3CheckBox::setNativeFilter(const FilterList& list) {
    if (m_Text) m_Text->setNativeFilters(&list);
}

void K3CheckBox::setWidth(double v) {
    K3Component::setWidth(v);
    if (m_Text) m_Text->setWidth(v);
}

void K3CheckBox::setHeight(double v) {
    K3Component::setHeight(v);
    if (m_Text) m_Text->setHeight(v);
}

}  // namespace component
