// The test HTTP server: 127.0.0.1, static files with Range requests (a query is ignored, so
// "<path>?<crc><suffix>" answers the file), endpoints that tests register, recording of every
// request with its query and headers, and faults per path, for every request or the first few.
//
// It answers on its own threads; handlers may run on several at once. Typical use:
//
//     devserver::HttpServer http;
//     http.serveFolder(dir);  // GET /a/b.txt answers dir/a/b.txt, "Range: bytes=a-b" gives 206
//     http.handle("GET", "/serverlist", [](const devserver::HttpRequest& r) {
//         return devserver::HttpResponse::json(R"({"servers":[]})");
//     });
//     http.setFault("/notice", devserver::HttpFault::ServerError);
//     http.start();
//     ... point the client at http.url("/serverlist") ...
//     auto req = http.waitForRequest("/serverlist", std::chrono::seconds(5));
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/HttpRequest.h"
#include "devserver/HttpResponse.h"

namespace devserver {

// What a path answers instead of its normal response.
enum class HttpFault {
    None,
    CorruptBody,  // the normal response with every byte of its body inverted
    EmptyBody,    // the normal status and headers with an empty body
    Chunked,      // the normal body sent with chunked transfer, without Content-Length
    Truncated,    // Content-Length of the whole body, then the connection closes halfway
    NotFound,     // 404
    ServerError,  // 500
    Stall,        // holds the request for the stall time, then answers normally
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer();
    ~HttpServer();  // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Serves the files below `dir` at `mountPoint` (GET and HEAD, with Range requests).
    // Before start only.
    void serveFolder(const std::string& dir, const std::string& mountPoint = "/");

    // Listens on 127.0.0.1:port (0: a free port) and starts answering. Throws
    // std::runtime_error when the port cannot be had. Once per server.
    void start(std::uint16_t port = 0);
    // Stops answering. Stalled requests are released; returns within a few seconds even
    // with clients still connected. Repeated calls do nothing.
    void stop();
    std::uint16_t port() const;
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(std::string_view path = "/") const;

    // Answers `method` (GET also answers HEAD) on exactly `path` with the handler; it takes
    // precedence over a static file of the same path. Replaces an earlier handler.
    void handle(std::string method, std::string path, Handler handler);
    // A fault for the next `times` requests to `path` (0: every request from now on); once they
    // are used up the path answers normally. HttpFault::None removes it.
    void setFault(std::string path, HttpFault fault, int times = 0);
    // How long HttpFault::Stall holds a request: 2000 ms unless set, capped at 60 s.
    void setStallTime(std::chrono::milliseconds time);

    // Every request so far, in order of arrival (requests with a body once it has been read).
    std::vector<HttpRequest> requests() const;
    // The next request for `path` that no earlier call returned, waiting up to `timeout`.
    std::optional<HttpRequest> waitForRequest(const std::string& path,
                                              std::chrono::milliseconds timeout);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
