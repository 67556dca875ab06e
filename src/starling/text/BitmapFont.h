// A bitmap font read from BMFont XML: <info face size>, <common lineHeight base>, <pages>,
// <chars><char id x y width height xoffset yoffset xadvance/></chars> and
// <kernings><kerning first second amount/></kernings>. Glyph regions are in the texture's
// pixels. The XML comes with downloaded resources: bad numbers read as 0, glyph regions are
// clipped to the texture, and at most kMaxChars glyphs and kMaxKernings pairs are read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rt/Object.h"
#include "starling/display/Sprite.h"
#include "starling/textures/Texture.h"

namespace starling::text {

struct BitmapChar {
    int id = 0;
    std::shared_ptr<textures::Texture> texture;
    double xOffset = 0, yOffset = 0, xAdvance = 0;
    std::unordered_map<int, double> kernings;  // by the previous character
    double kerning(int previous) const {
        auto it = kernings.find(previous);
        return it == kernings.end() ? 0 : it->second;
    }
};

class BitmapFont : public rt::Object {
public:
    static constexpr double NATIVE_SIZE = -1;
    static constexpr size_t kMaxChars = 65536;
    static constexpr size_t kMaxKernings = 65536;
    // Whether large textures may be used for bitmap fonts (the game picks its font variant by it).
    static bool boCanLargeTexture;

    static constexpr std::string_view MINI = "mini";
    // The framework's built-in small font under "mini": printable ASCII at 10 pixels, drawn once
    // from the default sans font into a texture of its own.
    static std::shared_ptr<BitmapFont> createMini();

    // TypeError 1090 for XML that does not parse.
    BitmapFont(std::shared_ptr<textures::Texture> texture, std::string_view xml);

    const std::string& name() const { return name_; }
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return baseline_; }
    std::string smoothing = "bilinear";
    // Null when the font has no such glyph.
    const BitmapChar* getChar(int id) const;
    const std::shared_ptr<textures::Texture>& texture() const { return texture_; }

    // Fills the sprite with one image per glyph of text in a box of width x height points, at
    // size (NATIVE_SIZE: the font's own), tinted. Lines break at "\n" and, with wordWrap, at
    // spaces. Missing glyphs are skipped, with one log line per font and character. Returns the
    // text's size in points.
    geom::Rectangle fillSprite(display::Sprite& sprite, double width, double height,
                               std::string_view text, double fontSize, uint32_t color,
                               std::string_view hAlign, std::string_view vAlign, bool wordWrap);

private:
    std::string name_;
    double size_ = 0;
    double lineHeight_ = 0;
    double baseline_ = 0;
    std::shared_ptr<textures::Texture> texture_;
    std::unordered_map<int, BitmapChar> chars_;
    std::unordered_map<int, bool> missingLogged_;
};

}  // namespace starling::text
