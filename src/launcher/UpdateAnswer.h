// The update service's answer to "GET /getUpdate.php": the text "nochange", or a JSON object
// whose `appstoreurl` (not empty: a new build is needed, the store page), `Ver` (the resource
// version) and `content` (the resource content base) say what to do. The launcher reads it
// before its update, and the game module when it started without a content base.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

struct UpdateAnswer {
    bool nochange = false;
    // Empty when absent or null.
    std::string appstoreurl;
    std::string Ver;
    // None when absent or null.
    std::optional<std::string> content;

    // The answer of a body decoded as text. Throws rt::Error for a body that is neither
    // "nochange" nor a JSON object.
    static UpdateAnswer parse(std::string_view body);
};

}  // namespace launcher
