// What to fetch: the url, the method, the data and the header lines.
//
// - `data` is URLVariables (sent url-encoded), a text (sent as it is), a ByteArray (its bytes),
//   or any other value (its text). For GET the data text is appended to the url after "?", or
//   after "&" when the url has a "?" already, exactly as it is (also when it starts with "&");
//   for POST it is the body.
// - `contentType` goes out verbatim as the body's Content-Type; a "Content-Type" entry in
//   `requestHeaders` takes precedence over it. GET sends a Content-Type only from the headers.
// - `requestHeaders` are sent in order after the transport's own lines.
// - `useCache` and `cacheResponse` are kept for callers; there is no HTTP cache.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/Object.h"
#include "rt/URLRequestHeader.h"
#include "rt/Value.h"

namespace rt {

class URLRequest : public Object {
public:
    static constexpr const char* kDefaultContentType = "application/x-www-form-urlencoded";

    URLRequest() = default;
    explicit URLRequest(std::string url) : url(std::move(url)) {}
    static std::shared_ptr<URLRequest> make(std::string url = "") {
        return std::make_shared<URLRequest>(std::move(url));
    }

    std::string className() const override { return "flash.net::URLRequest"; }

    // The data as text: URLVariables encoded, a ByteArray's bytes, null and undefined as "".
    std::string dataText() const;
    // The url that goes out for this method: for GET with data text, the url with it appended.
    std::string requestURL() const;
    // Whether the method is POST (compared without case); anything else counts as GET.
    bool isPost() const;

    std::string url;
    std::string method = "GET";
    Value data;
    std::string contentType = kDefaultContentType;
    std::vector<URLRequestHeader> requestHeaders;
    bool useCache = true;
    bool cacheResponse = true;
};

}  // namespace rt
