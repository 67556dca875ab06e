// The look of a text field's text: font name, size in points, colour, styles, line spacing and
// the two alignments. Every real change raises the version, which the field compares to know
// whether it must compose its text again; setting a value it already has changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace starling::text {

struct Align {
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view TOP = "top";
    static constexpr std::string_view BOTTOM = "bottom";
};

class TextFormat {
public:
    explicit TextFormat(std::string_view font = "", double size = 12, uint32_t color = 0,
                        std::string_view horizontalAlign = Align::CENTER,
                        std::string_view verticalAlign = Align::CENTER);

    const std::string& font() const { return font_; }
    void setFont(std::string_view v);
    double size() const { return size_; }
    void setSize(double v);
    uint32_t color() const { return color_; }
    void setColor(uint32_t v);
    bool bold() const { return bold_; }
    void setBold(bool v);
    bool italic() const { return italic_; }
    void setItalic(bool v);
    bool underline() const { return underline_; }
    void setUnderline(bool v);
    // Extra pixels between lines; may be negative.
    double leading() const { return leading_; }
    void setLeading(double v);
    // "left", "center" or "right"; anything else throws ArgumentError.
    const std::string& horizontalAlign() const { return hAlign_; }
    void setHorizontalAlign(std::string_view v);
    // "top", "center" or "bottom"; anything else throws ArgumentError.
    const std::string& verticalAlign() const { return vAlign_; }
    void setVerticalAlign(std::string_view v);

    void copyFrom(const TextFormat& other);
    // Raised on every real change.
    uint64_t version() const { return version_; }

private:
    void changed() { ++version_; }

    std::string font_;
    double size_ = 12;
    uint32_t color_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    double leading_ = 0;
    std::string hAlign_;
    std::string vAlign_;
    uint64_t version_ = 0;
};

}  // namespace starling::text
