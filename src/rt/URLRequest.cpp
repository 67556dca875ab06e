/*
 * Turns the request's data into text according to its kind and, unless the method is POST, appends
 * that text to the url.
 */
#include "rt/URLRequest.h"

#include "rt/ByteArray.h"
#include "rt/URLVariables.h"

namespace rt {

std::string URLRequest::dataText() const {
    if (data.isNullish()) return "";
    if (data.isString()) return data.asString();
    if (data.isBytes()) {
        const auto& b = data.asBytes();
        return b ? std::string(reinterpret_cast<const char*>(b->data()), b->size()) : "";
    }
    // Asked directly, because Value::toString() does no url-encoding.
    if (auto vars = data.instanceAs<URLVariables>()) return vars->toString();
    return data.toString();
}

std::string URLRequest::requestURL() const {
    if (isPost()) return url;
    std::string text = dataText();
    if (text.empty()) return url;
    // With the text "y=2", "a" becomes "a?y=2" and "a?x=1" becomes "a?x=1&y=2".
    return url + (url.find('?') == std::string::npos ? "?" : "&") + text;
}

bool URLRequest::isPost() const {
    // Setting bit 0x20 lowers an ASCII letter: 'P' is 0x50 and becomes 0x70.
    return method.size() == 4 && (method[0] | 0x20) == 'p' && (method[1] | 0x20) == 'o' &&
           (method[2] | 0x20) == 's' && (method[3] | 0x20) == 't';
}

}  // namespace rt
