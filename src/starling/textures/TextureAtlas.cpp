/*
 * Turns an atlas document into named SubTexture objects over one shared texture and looks them up
 * by name. parseRegions reads the entries in pixels, the constructor converts them to points and
 * addRegion stores them in the map that the getters search. The same map also takes textures added
 * from outside, so getters for region and rotation first test what kind of texture they found.
 * dispose releases the shared texture, then the entries that are not regions.
 */
#include "starling/textures/TextureAtlas.h"

#include <algorithm>
#include <cmath>

#include "rt/Error.h"
#include "starling/textures/SubTexture.h"

namespace starling::textures {

std::function<void(const std::string&)> TextureAtlas::wholeTextureDisposed;

namespace {

double num(const rt::Xml& e, std::string_view attr) {
    if (!e.hasAttribute(attr)) return 0;
    // Text that is no number converts to NaN and, like an infinity, is replaced by 0, so no such
    // value reaches the rectangles.
    double v = rt::Value(e.attribute(attr)).toNumber();
    return std::isfinite(v) ? v : 0;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::vector<TextureAtlas::Region> TextureAtlas::parseRegions(std::string_view xmlText) {
    return parseRegions(rt::Xml::parse(xmlText));
}

std::vector<TextureAtlas::Region> TextureAtlas::parseRegions(const rt::Xml& xml) {
    std::vector<Region> out;
    if (xml.isNull()) return out;
    for (const rt::Xml& e : xml.elements("SubTexture")) {
        // Further entries are dropped silently; the ones read so far are still returned.
        if (out.size() >= kMaxRegions) break;
        Region r;
        r.name = e.attribute("name");
        r.region = geom::Rectangle(num(e, "x"), num(e, "y"), num(e, "width"), num(e, "height"));
        double fw = num(e, "frameWidth"), fh = num(e, "frameHeight");
        if (fw > 0 && fh > 0) r.frame = geom::Rectangle(num(e, "frameX"), num(e, "frameY"), fw, fh);
        r.rotated = e.attribute("rotated") == "true";
        out.push_back(std::move(r));
    }
    return out;
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const rt::Xml& xml)
    : texture_(std::move(texture)) {
    if (!texture_) return;
    double scale = texture_->scale();
    if (!(scale > 0)) scale = 1;
    for (const Region& r : parseRegions(xml)) {
        // Pixels to points: x = 64 in an atlas of scale 2 becomes 32. The frame is divided the
        // same way, so its negative offsets stay in step.
        geom::Rectangle reg(r.region.x / scale, r.region.y / scale, r.region.width / scale,
                            r.region.height / scale);
        std::optional<geom::Rectangle> fr;
        if (r.frame)
            fr = geom::Rectangle(r.frame->x / scale, r.frame->y / scale, r.frame->width / scale,
                                 r.frame->height / scale);
        addRegion(r.name, reg, fr, r.rotated);
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const auto& [n, t] : textures_)
        if (n.compare(0, prefix.size(), prefix) == 0) names.push_back(n);
    // The map has no order, so sorting is what gives animation frames a stable sequence.
    // Comparison is by text: "a_10" comes before "a_2". Names that differ only in case fall back
    // to the exact comparison.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    for (const auto& n : getNames(prefix)) out.push_back(getTexture(n));
    return out;
}

std::optional<geom::Rectangle> TextureAtlas::getRegion(std::string_view name) const {
    auto sub = std::dynamic_pointer_cast<SubTexture>(getTexture(name));
    if (!sub) return std::nullopt;
    return sub->region();
}

std::optional<geom::Rectangle> TextureAtlas::getFrame(std::string_view name) const {
    auto t = getTexture(name);
    if (!t) return std::nullopt;
    return t->frame();
}

bool TextureAtlas::getRotation(std::string_view name) const {
    auto sub = std::dynamic_pointer_cast<SubTexture>(getTexture(name));
    return sub && sub->rotated();
}

void TextureAtlas::addRegion(std::string_view name, const geom::Rectangle& region,
                             std::optional<geom::Rectangle> frame, bool rotated) {
    if (!texture_) return;
    // An entry of the same name is replaced. The region does not own the atlas texture, so
    // disposing one region leaves its neighbours usable.
    textures_[std::string(name)] = std::make_shared<SubTexture>(texture_, region, false, frame, rotated);
}

void TextureAtlas::addSubTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (!texture) return;
    textures_[std::string(name)] = std::move(texture);
}

void TextureAtlas::removeRegion(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
}

void TextureAtlas::dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (texture_) texture_->dispose();
    // Taken out first: the report may reach code that looks at this atlas again.
    auto textures = std::move(textures_);
    // A moved-from map has no guaranteed content, so it is emptied explicitly before any outside
    // code runs.
    textures_.clear();
    for (auto& [n, t] : textures) {
        // Regions share the texture disposed above, so SubTexture entries are neither disposed nor
        // reported.
        if (!t || std::dynamic_pointer_cast<SubTexture>(t)) continue;
        t->dispose();
        if (wholeTextureDisposed) wholeTextureDisposed(n);
    }
}

}  // namespace starling::textures
