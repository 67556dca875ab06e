// Static text helpers: splitting, trimming of blanks at the ends, a filter that strips markup and
// web-address fragments from player text, a classifier of the kinds of characters in a text,
// and case change.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Array.h"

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
    // [label, count]: which of letters, wide characters (code 10000 and above) and digits the
    // trimmed text holds ("英数混合", ...), and how many of them.
    static std::shared_ptr<rt::Array> getStringNumber(std::string_view s);
    // Upper case when type is "upper", else lower case.
    static std::string changeStringLowerUpperCase(std::string_view s,
                                                  std::string_view type = "upper");
};

}  // namespace starling::utils
