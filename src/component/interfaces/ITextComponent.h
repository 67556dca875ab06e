// A widget that shows a text: its font size, font name, colour and text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace component::interfaces {

class ITextComponent {
public:
    virtual ~ITextComponent() = default;
    virtual uint32_t fontsize() const = 0;
    virtual void setFontsize(uint32_t value) = 0;
    virtual std::string fontName() const = 0;
    virtual void setFontName(std::string_view value) = 0;
    virtual uint32_t textColor() const = 0;
    virtual void setTextColor(uint32_t value) = 0;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view value) = 0;
};

}  // namespace component::interfaces
