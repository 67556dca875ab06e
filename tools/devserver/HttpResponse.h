// An answer that a test's handler gives to a request of the test HTTP server.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    // Extra headers; Content-Length and Content-Type are set by the server.
    std::vector<std::pair<std::string, std::string>> headers;

    static HttpResponse text(std::string body, int status = 200);
    static HttpResponse json(std::string body, int status = 200);
};

}  // namespace devserver
