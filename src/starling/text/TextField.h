// A box of text on the display list: plain or rich (the HTML subset of HtmlText) text in a
// format, drawn from one texture that the TrueType compositor makes, or from glyph images of a
// registered bitmap font when the format's font names one.
//
// width and height are the box, not the text. The text is composed again only after a real
// change (text, format, options or box), on the next draw or query; setting the same text again
// costs nothing. A text bitmap larger than the largest texture is made again at a lower texture
// scale so that it fits.
//
// Links (<a href='event:name'>) keep their glyph boxes: linkAt answers which link is under a
// point, and a touch that ends on a link dispatches "link" with the href's text after "event:"
// (the touch itself still bubbles on to the field's parents).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "starling/display/DisplayObjectContainer.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/text/BitmapFont.h"
#include "starling/text/HtmlText.h"
#include "starling/text/TextFormat.h"
#include "starling/text/TextOptions.h"

namespace starling::text {

class TextField : public display::DisplayObjectContainer {
public:
    static constexpr std::string_view LINK = "link";

    TextField(double width, double height, std::string_view text = "",
              const TextFormat& format = TextFormat());
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view v);
    // The same text, read as markup from now on.
    const std::string& htmlText() const { return text_; }
    void setHtmlText(std::string_view v);
    bool isHtmlText() const { return options_.isHtmlText; }
    void setIsHtmlText(bool v);

    // The format may be changed in place; the field notices on its next draw or query.
    TextFormat& format() { return format_; }
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f) { format_.copyFrom(f); }
    const TextOptions& options() const { return options_; }
    void setOptions(const TextOptions& o);

    bool wordWrap() const { return options_.wordWrap; }
    void setWordWrap(bool v);
    bool autoScale() const { return options_.autoScale; }
    void setAutoScale(bool v);
    // "none", "horizontal", "vertical" or "bothDirections": the box follows the text along
    // those axes (horizontal turns wrapping off).
    const std::string& autoSize() const { return options_.autoSize; }
    void setAutoSize(std::string_view v);
    bool batchable() const { return batchable_; }
    void setBatchable(bool v) { batchable_ = v; }
    bool mutiLine() const { return options_.Mutiline; }
    void setMutiLine(bool v);
    // Stores a copy of the list.
    std::shared_ptr<std::vector<std::shared_ptr<rt::Object>>> nativeFilters() const {
        return options_.nativeFileters;
    }
    void setNativeFilters(const std::vector<std::shared_ptr<rt::Object>>* filters);

    // Shortcuts that change the format only when the value differs.
    const std::string& fontName() const { return format_.font(); }
    void setFontName(std::string_view v) { format_.setFont(v); }
    uint32_t fontSize() const { return static_cast<uint32_t>(format_.size()); }
    void setFontSize(double v) { format_.setSize(v); }
    uint32_t color() const { return format_.color(); }
    void setColor(uint32_t v) { format_.setColor(v); }
    const std::string& hAlign() const { return format_.horizontalAlign(); }
    void setHAlign(std::string_view v) { format_.setHorizontalAlign(v); }
    const std::string& vAlign() const { return format_.verticalAlign(); }
    void setVAlign(std::string_view v) { format_.setVerticalAlign(v); }

    // The box.
    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    // The rendered text's rectangle in the field's space.
    geom::Rectangle textBounds();
    double textWidth() { return textBounds().width; }
    double textHeight() { return textBounds().height; }
    // How often the text was composed (for tests of the "no change, no work" rule).
    int compositions() const { return compositions_; }
    // The texture scale the current text was drawn at.
    double usedTextureScale();

    // The href of the link under a point of the field's space, or nothing.
    std::optional<std::string> linkAt(const geom::Point& local);

    // Bitmap fonts by name (the font's own name when name is empty).
    static void registerBitmapFont(const std::shared_ptr<BitmapFont>& font,
                                   std::string_view name = "");
    static void unregisterBitmapFont(std::string_view name);
    static std::shared_ptr<BitmapFont> getBitmapFont(std::string_view name);
    // The framework's names for the same registry: a name without a bitmap font uses the
    // TrueType compositor.
    static void registerCompositor(const std::shared_ptr<BitmapFont>& font, std::string_view name) {
        registerBitmapFont(font, name);
    }
    static void unregisterCompositor(std::string_view name) { unregisterBitmapFont(name); }
    static std::shared_ptr<BitmapFont> getCompositor(std::string_view name) {
        return getBitmapFont(name);
    }

    void dispose() override;
    geom::Rectangle getBounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(const geom::Point& localPoint) override;
    void render(rendering::Painter& painter) override;

protected:
    geom::Rectangle localBounds() const override { return {0, 0, boxW_, boxH_}; }

private:
    void touched(rt::Event& e);
    void dirty() { dirty_ = true; }
    // Composes when something changed.
    void update();
    // Whether the box changes since the last composition leave its pixels as they are: a
    // TrueType text that does not scale to its box, composed at the scale asked now, with a
    // new width only where the width follows the text.
    bool boxChangeKeepsPixels() const;
    void composeTrueType(double textureScale);
    // Places the composed TrueType bitmap in the box (the auto-sized sides follow it), with its
    // text bounds and link boxes.
    void placeComposed();
    void composeBitmap(BitmapFont& font);
    double textureScaleOption() const;

    std::string text_;
    TextFormat format_;
    uint64_t formatVersion_ = ~0ull;
    TextOptions options_;
    double boxW_, boxH_;
    bool batchable_ = false;
    bool dirty_ = true;
    // The box sides set since the last composition (kBoxWidth, kBoxHeight).
    static constexpr int kBoxWidth = 1, kBoxHeight = 2;
    int boxChanged_ = 0;
    int compositions_ = 0;
    // What the last TrueType composition gave, in bitmap pixels, and the scale it was asked at.
    struct Composed {
        bool trueType = false;
        double scaleOption = 0;
        int bitmapWidth = 0, bitmapHeight = 0;
        double textWidth = 0, textHeight = 0, offsetX = 0;
        std::vector<std::pair<std::string, geom::Rectangle>> linkBoxes;
    };
    Composed composed_;
    double usedScale_ = 1;
    geom::Rectangle textBounds_;
    std::shared_ptr<display::Image> image_;
    std::shared_ptr<display::Sprite> glyphs_;
    struct Link {
        std::string href;
        geom::Rectangle box;  // field space
    };
    std::vector<Link> links_;
};

}  // namespace starling::text
