#include "component/K3Label.h"

#include <cmath>

#include "rt/Convert.h"
#include "rt/RegExp.h"
#include "rt/Value.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"

namespace component {

namespace {
using starling::events::Event;
}

K3Label::K3Label() = default;

std::pair<std::string_view, std::string_view> K3Label::alignOf(std::string_view k) {
    if (k == "left") return {"left", "center"};
    if (k == "right") return {"right", "center"};
    if (k == "top") return {"center", "top"};
    if (k == "bottom") return {"center", "bottom"};
    if (k == "topleft") return {"left", "top"};
    if (k == "topright") return {"right", "top"};
    if (k == "bottomleft") return {"left", "bottom"};
    if (k == "bottomright") return {"right", "bottom"};
    return {"center", "center"};
}

std::string K3Label::scaleFontSizes(std::string_view html, double factor) {
    static const rt::RegExp attribute("size\\=['|\"].*?['|\"]", "gi");
    // The prefix size= and one quote: what follows is the number text.
    constexpr size_t kPrefix = 6;
    const auto scale = [&](std::string_view tag) -> std::string {
        // A size needs "=" and a quote; a tag without one (a closing tag, a line break) stays.
        bool quoted = false;
        for (size_t eq = tag.find('='); !quoted && eq != std::string_view::npos; eq = tag.find('=', eq + 1))
            quoted = eq + 1 < tag.size() && (tag[eq + 1] == '\'' || tag[eq + 1] == '"' || tag[eq + 1] == '|');
        if (!quoted) return std::string(tag);
        return rt::replace(tag, attribute, [factor](const rt::RegExpMatch& m) {
            const std::string& all = m.text();
            const std::string n = all.substr(kPrefix, all.size() - kPrefix - 1);
            const double v = rt::parseInt(n, 10);
            const rt::Value scaled(std::isfinite(v) ? std::floor(factor * v + 0.5) : v);
            return all.substr(0, kPrefix) + scaled.toString() + all.substr(all.size() - 1);
        });
    };
    // Only inside a tag: a "size=" of the text or at the end of an attribute's value (a player
    // named "xsize=" in a link) is no size, and reading it as one would eat the markup after it.
    std::string out;
    out.reserve(html.size());
    size_t from = 0;
    for (size_t open = html.find('<'); open != std::string_view::npos; open = html.find('<', from)) {
        const size_t close = html.find('>', open);
        if (close == std::string_view::npos) break;
        out.append(html.substr(from, open - from));
        out += scale(html.substr(open, close + 1 - open));
        from = close + 1;
    }
    out.append(html.substr(from));
    return out;
}

void K3Label::newField() const {
    _m_TextField = std::make_shared<starling::text::TextField>(1, 1, "");
    _m_TextField->setWidth(width());
    _m_TextField->setHeight(height());
    auto& f = _m_TextField->format();
    f.setColor(m_uColor);
    f.setSize(static_cast<uint32_t>(m_uFontSize));
    f.setFont(mFontName);
    f.setHorizontalAlign(m_hAlign);
    f.setVerticalAlign(m_vAlign);
    _m_TextField->setBatchable(batchable_);
    auto* self = const_cast<K3Label*>(this);
    _m_TextField->addEventListener(Event::TEXTFIELD_REDRAWED, rt::fn(self, &K3Label::onTextRedrawed));
}

const std::shared_ptr<starling::text::TextField>& K3Label::m_TextField() {
    makeField();
    if (!_m_TextField) newField();
    return _m_TextField;
}

void K3Label::makeField() const {
    if (!draft_) return;
    const TextDraft d = std::move(*draft_);
    draft_.reset();
    newField();
    auto& field = *_m_TextField;
    if (d.msyh) field.setFontName("msyh");
    field.setText(d.masked ? std::string_view(*d.masked) : d.shown ? std::string_view(m_Text) : std::string_view());
    if (d.shown) const_cast<K3Label*>(this)->placeChildQuietly(_m_TextField, numChildren());
}

bool K3Label::fieldHeard() const {
    // One walk up the parents: on the stage, or heard as added or removed along the way.
    const starling::display::DisplayObject* o = this;
    for (;;) {
        if (o->hasEventListener(Event::ADDED) || o->hasEventListener(Event::REMOVED)) return true;
        if (!o->parent()) return o->isWidgetKind(kStageKind);
        o = o->parent();
    }
}

K3Label::Ptr K3Label::addChildAt(const Ptr& child, int index) {
    // The end of the list before a kept field was made is the end after it (addChild counts the
    // children before it calls here).
    const bool atEnd = index == numChildren();
    makeField();
    return K3Component::addChildAt(child, atEnd ? numChildren() : index);
}

starling::geom::Rectangle K3Label::getBounds(const starling::display::DisplayObject* targetSpace) const {
    makeField();
    return K3Component::getBounds(targetSpace);
}

std::shared_ptr<starling::display::DisplayObject> K3Label::hitTest(const starling::geom::Point& localPoint) {
    makeField();
    return K3Component::hitTest(localPoint);
}

void K3Label::render(starling::rendering::Painter& painter) {
    makeField();
    K3Component::render(painter);
}

void K3Label::onTextRedrawed() {
    if (!_m_TextField) return;
    setHeight(_m_TextField->height());
    setWidth(_m_TextField->width());
}

void K3Label::showField() {
    if (!_m_TextField->parent()) addChild(_m_TextField);
}

void K3Label::setText(std::string_view v) {
    if (isDisposed()) return;
    // A kept field that somebody could hear change now is made first, from the kept text
    // (taking an empty field off the display is heard by nobody).
    if (draft_ && (!v.empty() || draft_->shown) && fieldHeard()) makeField();
    m_Text = std::string(v);
    if (v.empty()) {
        if (draft_) {
            draft_->shown = false;
            draft_->masked.reset();
            return;
        }
        // A field made later starts empty and off the display.
        if (!_m_TextField) return;
        _m_TextField->setText("");
        _m_TextField->removeFromParent(false);
        return;
    }
    std::string shown(v);
    if (m_boFilter)
        for (auto& re : m_cPatternV()) shown = rt::replace(shown, re, "*");
    if (draft_ || (!_m_TextField && !fieldHeard())) {
        // A field made from this draws plain text.
        if (!draft_) draft_.emplace();
        draft_->shown = true;
        if (m_boFilter && shown != m_Text) {
            draft_->masked = std::make_unique<std::string>(std::move(shown));
        } else {
            draft_->masked.reset();
        }
        if (!draft_->msyh && mFontName.empty()) draft_->msyh = true;
        return;
    }
    auto& field = m_TextField();
    showField();
    if (field->fontName().empty()) field->setFontName("msyh");
    field->setIsHtmlText(false);
    field->setText(shown);
}

void K3Label::setHtmlText(std::string_view v) {
    auto* st = starling::core::Starling::current();
    showHtml(scaleFontSizes(v, st ? st->contentScaleFactor() : 1.0));
}

void K3Label::showHtml(std::string html) {
    if (isDisposed()) return;
    // A kept field shows the text it kept until this one replaces it.
    makeField();
    m_Text = std::move(html);
    if (m_Text.empty()) {
        // A field made later starts empty and off the display.
        if (_m_TextField) _m_TextField->removeFromParent(false);
        return;
    }
    auto& field = m_TextField();
    showField();
    field->setIsHtmlText(true);
    field->setWordWrap(m_wordwrap);
    field->setMutiLine(true);
    field->setText(m_Text);
    field->setWidth(field->getBounds(field.get()).width);
}

// The format setters reach a field made already; a field made later starts from the stored
// values.
void K3Label::setTextColor(uint32_t v) {
    m_uColor = v;
    if (_m_TextField && !isDisposed()) _m_TextField->setColor(v);
}

void K3Label::setFontsize(uint32_t v) {
    m_uFontSize = int(v);
    if (_m_TextField && !isDisposed()) _m_TextField->setFontSize(v);
}

void K3Label::setFontName(std::string_view v) {
    mFontName = std::string(v);
    if (draft_) draft_->msyh = false;
    if (_m_TextField && !isDisposed()) _m_TextField->setFontName(v);
}

void K3Label::setHVAlign(std::string_view keyword) {
    auto [h, v] = alignOf(keyword);
    m_hAlign = std::string(h);
    m_vAlign = std::string(v);
    if (!_m_TextField || isDisposed()) return;
    if (_m_TextField->hAlign() != h) _m_TextField->setHAlign(h);
    if (_m_TextField->vAlign() != v) _m_TextField->setVAlign(v);
}

void K3Label::setAutoSize(std::string_view mode) {
    if (!isDisposed()) m_TextField()->setAutoSize(mode);
}

void K3Label::setNativeFilter(const FilterList& list) {
    if (!isDisposed()) m_TextField()->setNativeFilters(&list);
}

// A label with no field keeps the flag for the field made later: a cell's count labels, most of
// which never show a text, make none.
bool K3Label::batchable() {
    if (isDisposed()) return false;
    return _m_TextField ? _m_TextField->batchable() : batchable_;
}
void K3Label::setBatchable(bool v) {
    if (isDisposed()) return;
    batchable_ = v;
    if (_m_TextField) _m_TextField->setBatchable(v);
}

starling::geom::Rectangle K3Label::gettextBounds() {
    return isDisposed() ? starling::geom::Rectangle() : m_TextField()->textBounds();
}

void K3Label::setWidth(double v) {
    K3Component::setWidth(v);
    if (_m_TextField) _m_TextField->setWidth(v);
}

void K3Label::setHeight(double v) {
    K3Component::setHeight(v);
    if (_m_TextField) _m_TextField->setHeight(v);
}

void K3Label::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    setText("");
    auto l = std::dynamic_pointer_cast<K3Label>(tpl);
    if (!l) return;
    setFontsize(uint32_t(l->m_uFontSize));
    setTextColor(l->m_uColor);
    setFontName(l->mFontName);
    m_hAlign = l->m_hAlign;
    m_vAlign = l->m_vAlign;
    m_wordwrap = l->m_wordwrap;
    m_boFilter = l->m_boFilter;
    l->makeField();
    if (const auto& from = l->_m_TextField) {
        const auto& field = m_TextField();
        field->setHAlign(m_hAlign);
        field->setVAlign(m_vAlign);
        field->setWordWrap(from->wordWrap());
        field->setMutiLine(from->mutiLine());
        field->setAutoSize(from->autoSize());
        field->setBatchable(from->batchable());
        if (from->nativeFilters()) field->setNativeFilters(from->nativeFilters().get());
        if (!from->fontName().empty()) field->setFontName(from->fontName());
    } else {
        setBatchable(l->batchable_);
    }
    if (l->m_Text.empty()) return;
    // The template's rich text is scaled already.
    if (l->_m_TextField && l->_m_TextField->isHtmlText()) showHtml(l->m_Text);
    else setText(l->m_Text);
}

void K3Label::dispose() {
    if (isDisposed()) return;
    draft_.reset();
    if (_m_TextField) _m_TextField->dispose();
    _m_TextField = nullptr;
    K3Component::dispose();
    m_Text.clear();
}

}  // namespace component
