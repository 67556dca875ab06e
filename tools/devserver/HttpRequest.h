// One request the test HTTP server received, as recorded for tests.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

struct HttpRequest {
    std::string method;
    // The path, percent-decoded, without the query.
    std::string path;
    // The query as sent, without the '?' ("" when there is none).
    std::string query;
    // The query's parameters, decoded.
    std::multimap<std::string, std::string> params;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first value of a header, its name compared without case ("" when absent).
    std::string header(std::string_view name) const;
    // The first value of a query parameter ("" when absent).
    std::string param(std::string_view name) const;
};

}  // namespace devserver
