// Named regions of one texture, read from "TextureAtlas" XML:
//   <TextureAtlas imagePath="a.png">
//     <SubTexture name="n" x="0" y="0" width="10" height="10"
//                 frameX="-1" frameY="-1" frameWidth="12" frameHeight="12" rotated="false"/>
// Values are pixels, divided by the texture's scale. A frame exists only when both of its sizes
// are above 0.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/Object.h"
#include "rt/Xml.h"
#include "starling/geom/Rectangle.h"
#include "starling/textures/Texture.h"

namespace starling::textures {

class TextureAtlas : public rt::Object {
public:
    struct Region {
        std::string name;
        geom::Rectangle region;
        std::optional<geom::Rectangle> frame;
        bool rotated = false;
    };
    // At most this many regions are read from one document.
    static constexpr size_t kMaxRegions = 65536;

    // xml may be null (an atlas without regions). Bad numbers read as 0.
    TextureAtlas(std::shared_ptr<Texture> texture, const rt::Xml& xml = {});
    // The regions of an atlas document, in pixels; TypeError 1090 for malformed XML.
    static std::vector<Region> parseRegions(std::string_view xmlText);
    static std::vector<Region> parseRegions(const rt::Xml& xml);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Exact name; null when absent.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // Sorted by name, case-insensitive.
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = "") const;
    std::vector<std::string> getNames(std::string_view prefix = "") const;
    std::optional<geom::Rectangle> getRegion(std::string_view name) const;
    std::optional<geom::Rectangle> getFrame(std::string_view name) const;
    bool getRotation(std::string_view name) const;

    // region and frame in the atlas texture's points.
    void addRegion(std::string_view name, const geom::Rectangle& region,
                   std::optional<geom::Rectangle> frame = {}, bool rotated = false);
    // Stores any texture under a name (a whole texture too).
    void addSubTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void removeRegion(std::string_view name);

    // Disposes the atlas texture and the whole textures added under names, reporting the name
    // of each such texture to wholeTextureDisposed.
    void dispose();
    // Set by whoever keeps a register of loaded names (the asset manager); empty by default.
    static std::function<void(const std::string& name)> wholeTextureDisposed;
    bool isDisposed() const { return disposed_; }
    uint32_t lastusetime = 0;

private:
    // Looked up by string_view without building a key.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::string, std::shared_ptr<Texture>, NameHash, std::equal_to<>> textures_;
    bool disposed_ = false;
};

}  // namespace starling::textures
