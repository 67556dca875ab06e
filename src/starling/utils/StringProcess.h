// Static text helpers: splitting, trimming of blanks at the ends, a filter that strips markup and
// web-address fragments from player text, a classifier of the kinds of characters in a text,
// case change, and measuring and drawing a line of text with one shared text field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Array.h"
#include "starling/native/BitmapData.h"
#include "starling/native/TextField.h"
#include "starling/native/TextFormat.h"

namespace starling::utils {

class StringProcess {
public:
    StringProcess() = delete;

    // Every part between the separators, empty parts kept.
    static std::vector<std::string> SplitString(std::string_view s, std::string_view type);
    // Without spaces, carriage returns, line feeds and tabs at the start, the end, or both.
    static std::string LStringClear(std::string_view s);
    static std::string RStringClear(std::string_view s);
    static std::string LRStringClear(std::string_view s);
    // Without angle brackets, slashes, backslashes, "http", "html", "www" and the character
    // after it, and the first occurrence of each of the usual domain endings.
    static std::string htmlreplace(std::string_view str);
    // A player's name without its server tag: every "[<digits>区]" removed (the name shown in
    // social lists and prompts).
    static std::string getRealName(std::string_view name);
    // [label, count]: which of letters, wide characters (code 10000 and above) and digits the
    // trimmed text holds ("英数混合", ...), and how many of them.
    static std::shared_ptr<rt::Array> getStringNumber(std::string_view s);
    // Upper case when type is "upper", else lower case.
    static std::string changeStringLowerUpperCase(std::string_view s,
                                                  std::string_view type = "upper");

    // The text field and format shared by setTextWidth and setTexttoBitmapData. Both calls
    // change the format and never reset it: a colour, weight, font or slant that
    // setTexttoBitmapData set stays in force for later measuring.
    static native::TextField& Text();
    static native::TextFormat& format();

    // The laid-out width of str at font size Tsize, in whole pixels (fraction dropped).
    static int32_t setTextWidth(std::string_view str, int32_t Tsize);
    // s drawn into a new transparent bitmap as wide as the text (rounded up) plus 10 pixels and
    // as high as the text. ArgumentError when the text has no height (the empty text) or the
    // bitmap would exceed the bitmap size limit.
    static std::shared_ptr<native::BitmapData> setTexttoBitmapData(
        std::string_view s, int32_t Tsize, uint32_t Tcolor, bool bold = true,
        std::string_view font = "calibri", bool Italic = true);
};

}  // namespace starling::utils
