// How a text field composes its text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/Object.h"

namespace starling::text {

struct AutoSize {
    static constexpr const char* NONE = "none";
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";
    static constexpr const char* BOTH_DIRECTIONS = "bothDirections";
};

struct TextOptions {
    bool wordWrap = true;
    bool autoScale = false;
    std::string autoSize = AutoSize::NONE;
    bool isHtmlText = false;
    // The pixels per point of the text bitmap; 0 or less: the content scale factor.
    double textureScale = -1;
    std::string textureFormat = "bgra";
    bool Mutiline = false;
    // Native filters drawn with the rendered text; shared, as stored.
    std::shared_ptr<std::vector<std::shared_ptr<rt::Object>>> nativeFileters;

    // Copies every option; the filter list as a new list.
    void copyFrom(const TextOptions& o) {
        *this = o;
        if (o.nativeFileters)
            nativeFileters =
                std::make_shared<std::vector<std::shared_ptr<rt::Object>>>(*o.nativeFileters);
    }
    bool operator==(const TextOptions&) const = default;
};

}  // namespace starling::text
