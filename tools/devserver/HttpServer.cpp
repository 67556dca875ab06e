#include "devserver/HttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace devserver {

namespace {

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Methods whose body the HTTP library reads before its ordinary handlers run.
bool readsBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

std::string contentTypeOf(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".json", "application/json"}, {".txt", "text/plain"},  {".html", "text/html"},
        {".xml", "application/xml"},   {".png", "image/png"},   {".jpg", "image/jpeg"},
        {".mp3", "audio/mpeg"},        {".zip", "application/zip"},
    };
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Where the request's Accept-Encoding waits while the library must not see it.
constexpr const char* kHiddenAcceptEncoding = "X-Devserver-Accept-Encoding";

// The library gzips text answers, Range answers included, for clients that accept gzip. The
// test server answers in identity encoding, like a plain static file server, so the header is
// moved out of the library's sight. The request object itself is not const (the library owns
// it and hands it out as const), so changing it here is defined.
void hideAcceptEncoding(const httplib::Request& req) {
    auto& headers = const_cast<httplib::Headers&>(req.headers);
    for (auto it = headers.find("Accept-Encoding"); it != headers.end();
         it = headers.find("Accept-Encoding")) {
        std::string value = it->second;
        headers.erase(it);
        headers.emplace(kHiddenAcceptEncoding, std::move(value));
    }
}

// The library answers a Range request with 206 or 416 whatever the status; an error answer goes
// out whole, as a static file server sends it. (Changing the request is defined as above.)
void dropRanges(const httplib::Request& req) {
    const_cast<httplib::Ranges&>(req.ranges).clear();
}

// A range that runs past the body ends at its last byte, as RFC 7233 has it and static file
// servers do (the library refuses such a range with 416). The parsed ranges and the header are
// both changed, whichever the library reads.
void clampRanges(const httplib::Request& req, std::size_t size) {
    if (req.ranges.empty() || size == 0) {
        return;
    }
    bool changed = false;
    for (auto& [first, last] : const_cast<httplib::Ranges&>(req.ranges)) {
        if (last >= static_cast<ssize_t>(size)) {
            last = static_cast<ssize_t>(size) - 1;
            changed = true;
        }
    }
    if (!changed) {
        return;
    }
    std::string value = "bytes=";
    for (std::size_t i = 0; i < req.ranges.size(); ++i) {
        const auto& [first, last] = req.ranges[i];
        value += (i ? "," : "") + (first < 0 ? std::string() : std::to_string(first)) + "-" +
                 (last < 0 ? std::string() : std::to_string(last));
    }
    auto& headers = const_cast<httplib::Headers&>(req.headers);
    headers.erase("Range");
    headers.emplace("Range", value);
}

HttpRequest record(const httplib::Request& r) {
    HttpRequest o;
    o.method = r.method;
    o.path = r.path;
    if (auto q = r.target.find('?'); q != std::string::npos) {
        o.query = r.target.substr(q + 1);
    }
    for (const auto& [k, v] : r.params) {
        o.params.emplace(k, v);
    }
    for (const auto& [k, v] : r.headers) {
        o.headers.emplace_back(sameText(k, kHiddenAcceptEncoding) ? "Accept-Encoding" : k, v);
    }
    o.body = r.body;
    return o;
}

}  // namespace

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [k, v] : headers) {
        if (sameText(k, name)) {
            return v;
        }
    }
    return {};
}

std::string HttpRequest::param(std::string_view name) const {
    auto it = params.find(std::string(name));
    return it == params.end() ? std::string() : it->second;
}

HttpResponse HttpResponse::text(std::string body, int status) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpResponse HttpResponse::json(std::string body, int status) {
    HttpResponse r = text(std::move(body), status);
    r.contentType = "application/json";
    return r;
}

struct HttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::uint16_t port = 0;
    bool started = false;
    bool stopped = false;
    std::vector<std::pair<std::string, std::filesystem::path>> folders;  // mount point, folder

    mutable std::mutex mutex;  // guards the members below
    std::condition_variable changed;  // a request recorded, or stopping
    bool stopping = false;
    std::chrono::milliseconds stallTime{2000};
    std::map<std::pair<std::string, std::string>, Handler> handlers;  // (method, path)
    struct PathFault {
        HttpFault fault = HttpFault::None;
        int remaining = 0;  // requests left; 0: every request
    };
    std::map<std::string, PathFault> faults;
    std::vector<HttpRequest> requests;
    std::map<std::string, std::size_t> taken;  // per path: how many waitForRequest returned

    void add(const httplib::Request& req) {
        HttpRequest r = record(req);
        {
            std::lock_guard lock(mutex);
            requests.push_back(std::move(r));
        }
        changed.notify_all();
    }

    void stall() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, stallTime, [&] { return stopping; });
    }

    // The file a path names below a served folder, when there is one.
    std::optional<std::filesystem::path> staticPath(const std::string& path) const {
        for (const auto& [mount, dir] : folders) {
            bool below = path.compare(0, mount.size(), mount) == 0 &&
                         (mount.ends_with('/') || path.size() == mount.size() ||
                          path[mount.size()] == '/');
            if (!below) {
                continue;
            }
            std::filesystem::path rel(path.substr(mount.size()));
            bool safe = path.find('\0') == std::string::npos;
            for (const auto& part : rel) {
                safe = safe && part != "..";
            }
            std::filesystem::path file = dir / rel.relative_path();
            std::error_code ec;
            if (safe && std::filesystem::is_regular_file(file, ec)) {
                return file;
            }
        }
        return std::nullopt;
    }
    std::optional<std::size_t> staticFileSize(const std::string& path) const {
        auto file = staticPath(path);
        std::error_code ec;
        return file ? std::optional<std::size_t>(std::filesystem::file_size(*file, ec))
                    : std::nullopt;
    }
    std::optional<std::pair<std::string, std::string>> staticFile(const std::string& path) {
        auto file = staticPath(path);
        if (!file) {
            return std::nullopt;
        }
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::make_pair(bytes.str(), contentTypeOf(*file));
    }

    // Answers a request that has a handler or a fault; false leaves it to the static files.
    bool serve(const httplib::Request& req, httplib::Response& res) {
        add(req);
        const std::string method = req.method == "HEAD" ? "GET" : req.method;
        Handler handler;
        HttpFault fault = HttpFault::None;
        {
            std::lock_guard lock(mutex);
            if (auto it = handlers.find({method, req.path}); it != handlers.end()) {
                handler = it->second;
            }
            if (auto it = faults.find(req.path); it != faults.end()) {
                fault = it->second.fault;
                if (it->second.remaining > 0 && --it->second.remaining == 0) {
                    faults.erase(it);
                }
            }
        }
        if (!handler && fault == HttpFault::None) {
            if (auto size = staticFileSize(req.path)) {
                clampRanges(req, *size);
            }
            return false;
        }
        switch (fault) {
        case HttpFault::NotFound:
            dropRanges(req);
            res.status = 404;
            res.set_content("not found", "text/plain");
            return true;
        case HttpFault::ServerError:
            dropRanges(req);
            res.status = 500;
            res.set_content("server error", "text/plain");
            return true;
        case HttpFault::Stall:
            stall();
            if (!handler) {
                return false;
            }
            fault = HttpFault::None;
            break;
        default:
            break;
        }
        HttpResponse answer;
        if (handler) {
            answer = handler(record(req));
        } else if (auto file = staticFile(req.path)) {
            answer.body = std::move(file->first);
            answer.contentType = std::move(file->second);
        } else {
            answer = HttpResponse::text("not found", 404);
        }
        if (answer.status != 200) {
            dropRanges(req);
        } else {
            clampRanges(req, answer.body.size());
        }
        respond(std::move(answer), fault, res);
        return true;
    }

    static void respond(HttpResponse answer, HttpFault fault, httplib::Response& res) {
        // A 200 is left to the library, which turns it into 206 for a Range request.
        if (answer.status != 200) {
            res.status = answer.status;
        }
        for (const auto& [k, v] : answer.headers) {
            res.set_header(k, v);
        }
        if (fault == HttpFault::CorruptBody) {
            if (answer.body.empty()) {
                answer.body = "\xff";
            }
            for (char& c : answer.body) {
                c = static_cast<char>(~c);
            }
        }
        if (fault == HttpFault::EmptyBody) {
            answer.body.clear();
        }
        auto body = std::make_shared<const std::string>(std::move(answer.body));
        if (fault == HttpFault::Chunked) {
            res.set_chunked_content_provider(
                answer.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    std::size_t n = std::min<std::size_t>(1000, body->size() - offset);
                    return sink.write(body->data() + offset, n);
                });
        } else if (fault == HttpFault::Truncated) {
            res.set_content_provider(
                body->size(), answer.contentType,
                [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    std::size_t cut = body->size() / 2;
                    if (offset >= cut) {
                        return false;  // the library closes the connection
                    }
                    return sink.write(body->data() + offset, std::min(length, cut - offset));
                });
        } else {
            res.set_content(*body, answer.contentType);
        }
    }
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
    auto& s = impl_->server;
    // Short idle and read limits keep stop() quick when clients hold connections open.
    s.set_keep_alive_timeout(1);
    s.set_read_timeout(2, 0);
    s.set_write_timeout(2, 0);
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        hideAcceptEncoding(req);
        if (readsBody(req.method)) {
            return httplib::Server::HandlerResponse::Unhandled;  // served once its body is read
        }
        return impl_->serve(req, res) ? httplib::Server::HandlerResponse::Handled
                                      : httplib::Server::HandlerResponse::Unhandled;
    });
    // What neither a handler, a fault nor a static file answered.
    httplib::Server::Handler rest = [this](const httplib::Request& req, httplib::Response& res) {
        if (readsBody(req.method) && impl_->serve(req, res)) {
            return;
        }
        res.status = 404;
        res.set_content("not found", "text/plain");
    };
    s.Get(".*", rest);
    s.Post(".*", rest);
    s.Put(".*", rest);
    s.Patch(".*", rest);
    s.Delete(".*", rest);
    s.Options(".*", rest);
}

HttpServer::~HttpServer() { stop(); }

void HttpServer::serveFolder(const std::string& dir, const std::string& mountPoint) {
    if (impl_->started) {
        throw std::logic_error("serveFolder after start");
    }
    if (!impl_->server.set_mount_point(mountPoint, dir)) {
        throw std::invalid_argument("not a folder: " + dir);
    }
    impl_->folders.emplace_back(mountPoint, dir);
}

void HttpServer::start(std::uint16_t port) {
    if (impl_->started) {
        throw std::logic_error("the HTTP server was started already");
    }
    auto& s = impl_->server;
    int bound = port == 0 ? s.bind_to_any_port("127.0.0.1")
                          : (s.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("the HTTP server cannot listen on port " + std::to_string(port));
    }
    impl_->port = static_cast<std::uint16_t>(bound);
    impl_->started = true;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() only reaches a server that runs; wait for it (bounded) so it cannot be missed.
    for (int i = 0; i < 5000 && !s.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void HttpServer::stop() {
    if (!impl_->started || impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

std::uint16_t HttpServer::port() const { return impl_->port; }

std::string HttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void HttpServer::handle(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[{std::move(method), std::move(path)}] = std::move(handler);
}

void HttpServer::setFault(std::string path, HttpFault fault, int times) {
    std::lock_guard lock(impl_->mutex);
    if (fault == HttpFault::None) {
        impl_->faults.erase(path);
    } else {
        impl_->faults[std::move(path)] = {fault, std::max(times, 0)};
    }
}

void HttpServer::setStallTime(std::chrono::milliseconds time) {
    std::lock_guard lock(impl_->mutex);
    impl_->stallTime = std::clamp(time, std::chrono::milliseconds(0),
                                  std::chrono::milliseconds(60000));
}

std::vector<HttpRequest> HttpServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::optional<HttpRequest> HttpServer::waitForRequest(const std::string& path,
                                                      std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    std::size_t want = impl_->taken[path];
    const HttpRequest* found = nullptr;
    auto ready = [&] {
        std::size_t seen = 0;
        for (const auto& r : impl_->requests) {
            if (r.path == path && seen++ == want) {
                found = &r;
                return true;
            }
        }
        return false;
    };
    if (!impl_->changed.wait_for(lock, timeout, ready)) {
        return std::nullopt;
    }
    ++impl_->taken[path];
    return *found;
}

}  // namespace devserver
