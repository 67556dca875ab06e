// The runtime's text format: every property may be unset, and an unset one leaves the field's
// current value alone when the format is applied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace starling::native {

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> align;  // "left", "center", "right"
    std::optional<double> leading;

    // Takes the properties that are set in other.
    void merge(const TextFormat& other) {
        if (other.font) font = other.font;
        if (other.size) size = other.size;
        if (other.color) color = other.color;
        if (other.bold) bold = other.bold;
        if (other.italic) italic = other.italic;
        if (other.underline) underline = other.underline;
        if (other.align) align = other.align;
        if (other.leading) leading = other.leading;
    }
    bool operator==(const TextFormat&) const = default;
};

}  // namespace starling::native
