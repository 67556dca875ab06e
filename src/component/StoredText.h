// The text properties of a text widget kept as they are set (font size 12, font "msyh", colour
// 0, empty text), for widgets whose text is not drawn yet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "component/interfaces/ITextComponent.h"

namespace component {

class StoredText : public interfaces::ITextComponent {
public:
    uint32_t fontsize() const override { return fontsize_; }
    void setFontsize(uint32_t value) override { fontsize_ = value; }
    std::string fontName() const override { return fontName_; }
    void setFontName(std::string_view value) override { fontName_ = value; }
    uint32_t textColor() const override { return textColor_; }
    void setTextColor(uint32_t value) override { textColor_ = value; }
    std::string text() const override { return text_; }
    void setText(std::string_view value) override { text_ = value; }

protected:
    uint32_t fontsize_ = 12;
    std::string fontName_ = "msyh";
    uint32_t textColor_ = 0;
    std::string text_;
};

}  // namespace component
