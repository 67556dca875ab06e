// The runtime's own text field on the native overlay, laid out and drawn by the same engine as
// the display framework's text fields, so measured and drawn widths agree.
//
// The field is width x height pixels (100 x 100 at first) with a 2-pixel gutter; with autoSize
// "left", "center" or "right" it takes the text's size (ceil(text) + 4) and keeps its left edge,
// centre or right edge. textWidth and textHeight are the laid-out text's size.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Object.h"
#include "starling/native/Bitmap.h"
#include "starling/native/TextFormat.h"

namespace starling::native {

class TextField : public Bitmap {
public:
    TextField();

    const std::string& text() const { return text_; }
    void setText(std::string_view v);
    const std::string& htmlText() const { return text_; }
    void setHtmlText(std::string_view v);

    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& f);
    // The colour of the whole text.
    uint32_t textColor() const { return format_.color.value_or(0); }
    void setTextColor(uint32_t c);

    double fieldWidth() const { return width_; }
    void setWidth(double v);
    double fieldHeight() const { return height_; }
    void setHeight(double v);
    const std::string& autoSize() const { return autoSize_; }
    void setAutoSize(std::string_view v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    const std::vector<std::shared_ptr<rt::Object>>& filters() const { return filters_; }
    void setFilters(std::vector<std::shared_ptr<rt::Object>> f);
    bool embedFonts = false;
    bool selectable = true;
    bool mouseEnabled = true;
    std::string type = "dynamic";
    std::string antiAliasType = "normal";

    double textWidth();
    double textHeight();

    // Draws the field's pixels into target with the field's top left at (tx, ty), over what is
    // there.
    void drawInto(BitmapData& target, double tx = 0, double ty = 0);

    geom::Rectangle contentBounds() const override;
    bool hitsOwnContent() const override { return mouseEnabled; }
    void draw(rendering::Painter& painter) override;

private:
    void changed() { dirty_ = true; }
    void update();

    std::string text_;
    bool html_ = false;
    TextFormat format_;
    double width_ = 100, height_ = 100;
    std::string autoSize_ = "none";
    bool multiline_ = false;
    bool wordWrap_ = false;
    std::vector<std::shared_ptr<rt::Object>> filters_;
    bool dirty_ = true;
    double textW_ = 0, textH_ = 0;
};

}  // namespace starling::native
