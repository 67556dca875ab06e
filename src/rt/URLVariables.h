// Name/value pairs for a request's query or form body. A dynamic object: members keep the
// order in which they were first set, and that is the order they are sent in.
//
// toString() url-encodes each name and value as UTF-8 (everything but A-Z a-z 0-9 - _ . ! ~ *
// ' ( ) becomes %XX) and joins the pairs with "&". A member holding an array is sent once per
// element under the same name; other values are sent as their text.
//
// decode(text) adds the pairs of a url-encoded text: "+" is a space, %XX are bytes of UTF-8
// (a "%" that starts no valid code stays as it is), empty pieces are skipped, and a name seen
// twice collects its values in an array. A piece without "=" throws Error 2101.
#pragma once

#include <string>
#include <string_view>

#include "rt/DynamicObject.h"

namespace rt {

class URLVariables : public DynamicObject {
public:
    URLVariables() = default;
    // Decodes `source` when it is not empty.
    explicit URLVariables(std::string_view source);
    static std::shared_ptr<URLVariables> make(std::string_view source = {}) {
        return std::make_shared<URLVariables>(source);
    }

    std::string className() const override { return "flash.net::URLVariables"; }

    void decode(std::string_view source);
    std::string toString() const;
};

}  // namespace rt
