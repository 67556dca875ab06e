/*
 * Shows text as a child display object: an Image of pixels composed from TrueType fonts or, when
 * the format's font is registered as a bitmap font, a Sprite of glyph images. The setters store
 * values and mark what changed; update does the work later, when the field is rendered or asked
 * for its text bounds, scale or links. It weighs the dirty flag, the format's version and the box
 * flags, and for a mere change of box it may just move the existing image. Results are kept in
 * composed_ in bitmap pixels, from which placeComposed derives the box, the text bounds and the
 * link areas. The registry of bitmap fonts is shared by all fields.
 */
#include "starling/text/TextField.h"

#include "starling/filters/TextFilters.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "starling/core/Starling.h"
#include "starling/events/TouchEvent.h"
#include "starling/rendering/WorkCounters.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"
#include "starling/text/TrueTypeCompositor.h"

namespace starling::text {

namespace {

std::unordered_map<std::string, std::shared_ptr<BitmapFont>>& bitmapFonts() {
    static std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

}  // namespace

TextField::TextField(double width, double height, std::string_view text, const TextFormat& format)
    : text_(text), format_(format), boxW_(std::max(0.0, width)), boxH_(std::max(0.0, height)) {}

TextField::~TextField() = default;

void TextField::setText(std::string_view v) {
    // Setting the same string again, as a counter refreshed each frame may do, costs no new
    // composition.
    if (text_ == v) return;
    text_ = std::string(v);
    dirty();
}

// Markup stays on afterwards: a later setText is read as markup too, until setIsHtmlText(false).
void TextField::setHtmlText(std::string_view v) {
    setIsHtmlText(true);
    setText(v);
}

void TextField::setIsHtmlText(bool v) {
    if (options_.isHtmlText == v) return;
    options_.isHtmlText = v;
    dirty();
}

void TextField::setOptions(const TextOptions& o) {
    if (options_ == o) return;
    options_.copyFrom(o);
    dirty();
}

void TextField::setWordWrap(bool v) {
    if (options_.wordWrap == v) return;
    options_.wordWrap = v;
    dirty();
}

void TextField::setAutoScale(bool v) {
    if (options_.autoScale == v) return;
    options_.autoScale = v;
    dirty();
}

void TextField::setAutoSize(std::string_view v) {
    if (options_.autoSize == v) return;
    options_.autoSize = std::string(v);
    dirty();
}

void TextField::setMutiLine(bool v) {
    if (options_.Mutiline == v) return;
    options_.Mutiline = v;
    dirty();
}

// The list is copied but the filter objects are shared, so a value changed inside a filter shows
// only after the next composition. Each call marks the text dirty, even with the same filters, and
// null removes them.
void TextField::setNativeFilters(const std::vector<std::shared_ptr<rt::Object>>* filters) {
    options_.nativeFileters =
        filters ? std::make_shared<std::vector<std::shared_ptr<rt::Object>>>(*filters) : nullptr;
    dirty();
}

double TextField::width() const {
    // An auto-sized box is known only once the text is composed.
    if (options_.autoSize != AutoSize::NONE) const_cast<TextField*>(this)->update();
    return getBounds(parent()).width;
}

double TextField::height() const {
    if (options_.autoSize != AutoSize::NONE) const_cast<TextField*>(this)->update();
    return getBounds(parent()).height;
}

void TextField::setWidth(double v) {
    // v is in the parent's units and the box in the field's own: at scaleX 2, a width of 200 makes
    // a box of 100. With a scale of 0 there is nothing to divide by, so v is taken as it is.
    double w = scaleX() != 0 ? v / scaleX() : v;
    if (w == boxW_) return;
    boxW_ = std::max(0.0, w);
    // Marked apart from dirty_, so that update can tell a new box from new content and perhaps
    // keep the pixels.
    boxChanged_ |= kBoxWidth;
}

void TextField::setHeight(double v) {
    double h = scaleY() != 0 ? v / scaleY() : v;
    if (h == boxH_) return;
    boxH_ = std::max(0.0, h);
    boxChanged_ |= kBoxHeight;
}

geom::Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    return DisplayObject::getBounds(targetSpace);
}

std::shared_ptr<display::DisplayObject> TextField::hitTest(const geom::Point& localPoint) {
    return DisplayObject::hitTest(localPoint);
}

geom::Rectangle TextField::textBounds() {
    update();
    return textBounds_;
}

// Can be lower than textureScaleOption when the pixels had to be shrunk to fit the largest
// texture, and is 1 for a bitmap font.
double TextField::usedTextureScale() {
    update();
    return usedScale_;
}

// A positive scale in the options wins. Otherwise the current Starling's factor counts, with 1 for
// a missing, non-finite or non-positive one, because placeComposed divides by the scale.
double TextField::textureScaleOption() const {
    if (options_.textureScale > 0) return options_.textureScale;
    core::Starling* s = core::Starling::current();
    double f = s ? s->contentScaleFactor() : 1;
    return f > 0 && std::isfinite(f) ? f : 1;
}

std::optional<std::string> TextField::linkAt(const geom::Point& local) {
    update();
    for (const Link& l : links_)
        if (l.box.containsPoint(local)) return l.href;
    return std::nullopt;
}

void TextField::touched(rt::Event& e) {
    auto* te = dynamic_cast<events::TouchEvent*>(&e);
    if (!te) return;
    // Only the end of a touch counts, and the link is looked up where the touch was released.
    auto touch = te->getTouch(this, events::TouchPhase::ENDED);
    if (!touch) return;
    auto href = linkAt(touch->getLocation(this));
    if (!href) return;
    std::string_view h = *href;
    // "event:open" is sent as "open"; an href without the prefix is sent whole.
    if (h.substr(0, 6) == "event:") h.remove_prefix(6);
    dispatchEventWith(LINK, false, rt::Value(std::string(h)));
}

// Tells whether a new box can only shift the composed image. With auto scale it cannot, nor after
// a change of width unless auto size sets the width itself; a change of height alone just moves
// the image. The scale and the font registry are checked as well, since both can change without
// this field being marked.
bool TextField::boxChangeKeepsPixels() const {
    if (!composed_.trueType || !image_ || options_.autoScale) return false;
    if ((boxChanged_ & kBoxWidth) && options_.autoSize != AutoSize::HORIZONTAL &&
        options_.autoSize != AutoSize::BOTH_DIRECTIONS)
        return false;
    return composed_.scaleOption == textureScaleOption() && !getBitmapFont(format_.font());
}

void TextField::update() {
    if (isDisposed()) return;
    // The format counts its own changes, so an edit made directly on it is noticed here without a
    // call to dirty.
    const bool formatKept = formatVersion_ == format_.version();
    if (!dirty_ && formatKept) {
        if (boxChanged_ == 0) return;
        // A new box around the same pixels: only their place follows.
        if (boxChangeKeepsPixels()) {
            boxChanged_ = 0;
            placeComposed();
            return;
        }
    }
    // Also reached with dirty_ unset, when a new box calls for new pixels.
    dirty_ = false;
    boxChanged_ = 0;
    formatVersion_ = format_.version();
    ++compositions_;
    rendering::countTextComposition();
    // Composing with a bitmap font adds no links, so those of an earlier text must go here.
    links_.clear();
    if (auto font = getBitmapFont(format_.font())) {
        // The image and the glyph sprite replace each other, so a switch of font kind first
        // removes the other child. With image_ gone, boxChangeKeepsPixels answers no, and bitmap
        // text is laid out again for a new box.
        if (image_) {
            image_->removeFromParent(true);
            image_.reset();
        }
        composed_ = Composed{};
        composeBitmap(*font);
    } else {
        if (glyphs_) {
            glyphs_->removeFromParent(true);
            glyphs_.reset();
        }
        composeTrueType(textureScaleOption());
    }
    if (!links_.empty() && !hasEventListener(events::Event::TOUCH))
        addEventListener(events::Event::TOUCH, rt::fn(this, &TextField::touched));
}

void TextField::composeTrueType(double scale) {
    TextStyle base;
    base.font = format_.font();
    base.color = format_.color();
    base.bold = format_.bold();
    base.italic = format_.italic();
    base.underline = format_.underline();
    HtmlText content;
    ComposedText out;
    ComposeOptions o;
    const std::string& as = options_.autoSize;
    bool autoW = as == "horizontal" || as == "bothDirections";
    // With an automatic width the box follows the text, so there is no width to wrap at.
    o.wordWrap = options_.wordWrap && !autoW;
    o.autoScale = options_.autoScale;
    o.hAlign = format_.horizontalAlign();
    int maxSide = textures::Texture::maxSize();
    // Each of the first three tries that comes out too large lowers the scale for the next: with a
    // limit of 4096, a bitmap 8192 wide at scale 2 is composed again at scale 1. The fourth try is
    // kept at any size and leaves scale alone, so scale still matches the pixels after the loop.
    for (int attempt = 0; attempt < 4; ++attempt) {
        base.size = std::min(format_.size() * scale, HtmlText::kMaxSize * 4);
        content = options_.isHtmlText ? HtmlText::parse(text_, base) : HtmlText::plain(text_, base);
        // Lengths go to the compositor in bitmap pixels; placeComposed later divides its results
        // by the same scale.
        o.boxWidth = boxW_ * scale;
        o.boxHeight = boxH_ * scale;
        o.leading = format_.leading() * scale;
        o.maxSide = attempt < 3 ? maxSide : 0;
        out = TrueTypeCompositor::compose(content, o);
        int larger = std::max(out.bitmapWidth, out.bitmapHeight);
        if (larger <= maxSide) break;
        if (attempt < 3) scale *= double(maxSide) / larger;
    }
    // Whatever still exceeds the largest texture after the retries is cut off.
    if (out.bitmapWidth > maxSide || out.bitmapHeight > maxSide) {
        int w = std::min(out.bitmapWidth, maxSide), h = std::min(out.bitmapHeight, maxSide);
        // Copied row by row, at 4 bytes a pixel, because the old and new rows differ in length.
        std::vector<uint8_t> cut(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            std::copy_n(&out.rgba[size_t(y) * out.bitmapWidth * 4], size_t(w) * 4,
                        &cut[size_t(y) * w * 4]);
        out.rgba = std::move(cut);
        out.bitmapWidth = w;
        out.bitmapHeight = h;
    }
    // Filters run before the texture and composed_ take their sizes from out, so what they change
    // in it is carried along. A hook, when set, replaces the built-in filters.
    if (options_.nativeFileters && !options_.nativeFileters->empty()) {
        if (const auto& hook = TrueTypeCompositor::filterHook())
            hook(out, *options_.nativeFileters);
        else
            filters::applyTextFilters(out, *options_.nativeFileters);
    }
    usedScale_ = scale;
    textures::TextureOptions to(scale);
    to.format = options_.textureFormat;
    // The composed pixels become the texture's own, and its source for a restore. A new text
    // of the same pixel size goes into the field's texture in place: a changing number makes
    // no new texture.
    const auto own = image_ ? std::dynamic_pointer_cast<textures::ConcreteTexture>(image_->texture()) : nullptr;
    // An equal pixel size is not enough: 200 x 40 pixels are 100 x 20 units at scale 2 but 200 x
    // 40 at scale 1, so the scale and the other options must match too.
    if (own && !own->isDisposed() && own->nativeWidth() == out.bitmapWidth && own->nativeHeight() == out.bitmapHeight &&
        own->scale() == (to.scale > 0 ? to.scale : 1) && own->format() == to.format &&
        own->premultipliedAlpha() == to.premultipliedAlpha &&
        own->optimizedForRenderTexture() == to.optimizeForRenderToTexture) {
        own->uploadPixels(std::move(out.rgba));
        own->keepSourceForRestore();
    } else {
        auto tex = textures::Texture::fromPixels(out.bitmapWidth, out.bitmapHeight, std::move(out.rgba), to);
        if (!image_) {
            image_ = std::make_shared<display::Image>(tex);
            addChild(image_);
        } else {
            // The old texture is disposed only after the image has been given the new one, so the
            // image is not left with a disposed texture.
            auto old = image_->texture();
            image_->setTexture(tex);
            if (old) old->dispose();
        }
    }
    composed_.trueType = true;
    // Keeps the scale asked for, not the one reached. boxChangeKeepsPixels compares it with the
    // current option, and a reduced scale would not match, so a new box would compose the text
    // again.
    composed_.scaleOption = textureScaleOption();
    composed_.bitmapWidth = out.bitmapWidth;
    composed_.bitmapHeight = out.bitmapHeight;
    composed_.textWidth = out.textWidth;
    composed_.textHeight = out.textHeight;
    composed_.offsetX = autoW ? 0 : out.offsetX;
    composed_.linkBoxes.clear();
    for (const auto& lb : out.linkBoxes) {
        // content ends with this method while placeComposed may run again later, so the href
        // itself is stored instead of its index. Indexes outside the list are skipped.
        if (lb.link < 0 || size_t(lb.link) >= content.links.size()) continue;
        composed_.linkBoxes.emplace_back(content.links[size_t(lb.link)], lb.box);
    }
    placeComposed();
}

// Converts composed_ from bitmap pixels to the field's units. It can run repeatedly on the same
// pixels because it leaves composed_ unchanged, and it needs image_ to exist.
void TextField::placeComposed() {
    const std::string& as = options_.autoSize;
    const double scale = usedScale_;
    // Auto size: the box follows the text.
    if (as == AutoSize::HORIZONTAL || as == AutoSize::BOTH_DIRECTIONS) boxW_ = composed_.bitmapWidth / scale;
    if (as == AutoSize::VERTICAL || as == AutoSize::BOTH_DIRECTIONS) boxH_ = composed_.bitmapHeight / scale;
    double imgH = composed_.bitmapHeight / scale;
    double x = composed_.offsetX / scale;
    const std::string& va = format_.verticalAlign();
    // With a box 100 high and a bitmap of 80 pixels at scale 2, imgH is 40, so y is 30 for
    // "center" and 60 for "bottom". Text taller than the box gives a negative y and sticks out at
    // the top.
    double y = va == "bottom" ? boxH_ - imgH : va == "center" ? (boxH_ - imgH) / 2 : 0;
    image_->setPosition(x, y);
    textBounds_ = geom::Rectangle(x + 2 / scale, y + 2 / scale, composed_.textWidth / scale,
                                  composed_.textHeight / scale);
    if (composed_.textWidth == 0 && composed_.textHeight == 0) textBounds_ = geom::Rectangle(x, y, 0, 0);
    // Rebuilt here as well as cleared in update, since a mere change of box comes straight here
    // and moves the link areas too.
    links_.clear();
    for (const auto& [href, box] : composed_.linkBoxes)
        links_.push_back({href, geom::Rectangle(x + box.x / scale, y + box.y / scale, box.width / scale,
                                                box.height / scale)});
}

void TextField::composeBitmap(BitmapFont& font) {
    if (!glyphs_) {
        glyphs_ = std::make_shared<display::Sprite>();
        addChild(glyphs_);
    }
    usedScale_ = 1;
    // The existing sprite is filled again rather than replaced. The horizontal place of the bounds
    // is worked out below: a text 80 wide in a box of 200 starts at 120 for "right" and at 60 for
    // "center".
    textBounds_ = font.fillSprite(*glyphs_, boxW_, boxH_, text_, format_.size(), format_.color(),
                                  format_.horizontalAlign(), format_.verticalAlign(),
                                  options_.wordWrap);
    double left = format_.horizontalAlign() == "right"    ? boxW_ - textBounds_.width
                  : format_.horizontalAlign() == "center" ? (boxW_ - textBounds_.width) / 2
                                                          : 0;
    textBounds_.x = left;
}

void TextField::render(rendering::Painter& painter) {
    // Must come before the children are drawn, as it may add, move or replace them.
    update();
    DisplayObjectContainer::render(painter);
}

void TextField::dispose() {
    if (isDisposed()) return;
    // composeTrueType made this texture for the field alone, so it is released here, while image_
    // still leads to it. The glyphs' textures come from the font, which other fields may share.
    if (image_ && image_->texture()) image_->texture()->dispose();
    image_.reset();
    glyphs_.reset();
    DisplayObjectContainer::dispose();
}

void TextField::registerBitmapFont(const std::shared_ptr<BitmapFont>& font, std::string_view name) {
    if (!font) return;
    // A font already under this name is replaced. Fields composed earlier are not marked, so they
    // keep their look until they compose again.
    bitmapFonts()[std::string(name.empty() ? std::string_view(font->name()) : name)] = font;
}

void TextField::unregisterBitmapFont(std::string_view name) {
    bitmapFonts().erase(std::string(name));
}

std::shared_ptr<BitmapFont> TextField::getBitmapFont(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& m = bitmapFonts();
    auto it = m.find(std::string(name));
    if (it != m.end()) return it->second;
    // The built-in small font is registered on first use.
    if (name == BitmapFont::MINI) return m[std::string(name)] = BitmapFont::createMini();
    return nullptr;
}

}  // namespace starling::text
