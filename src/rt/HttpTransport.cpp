/*
 * Runs http, https and local file loads from the loop's poller, handing results to a Receiver and
 * as events on its target. start() only queues; poll() begins queued transfers on a later turn,
 * lets curl move bytes, then has deliver() turn the stored state into events. The curl callbacks
 * only write to the Transfer, so event handlers run outside curl_multi_perform. A transfer ends
 * once, through finish(), cancel() or the destructor, each of which marks it ended, clears its
 * receiver and releases the object held for it.
 */
#include "rt/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/CurrentLoop.h"
#include "rt/Error.h"
#include "rt/EventDispatcher.h"
#include "rt/File.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/HttpResponseHead.h"
#include "rt/Events.h"
#include "rt/MainLoop.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "rt/URLRequest.h"
#include "rt/WorkerCore.h"

namespace rt {

namespace {

// Bytes curl would refuse in a url (controls, space, DEL, non-ASCII) are percent-encoded; all
// other characters go as they are.
std::string wireURL(std::string_view url) {
    return percentEncode(url, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
}

bool badHeaderText(std::string_view s) {
    // The explicit length of 3 keeps the NUL in the search set. A line break inside a name or
    // value would otherwise begin a new header line in the request.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Picks the event a failed transfer ends with: these codes give a security error, other failures a
// stream error unless the transfer was refused.
bool isTlsFailure(CURLcode c) {
    switch (c) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<Event> streamError(const std::string& url) {
    return std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false,
                                          "Error #2032: Stream Error. URL: " + url,
                                          errid::StreamError);
}

std::shared_ptr<Event> securityError(const std::string& url) {
    return std::make_shared<SecurityErrorEvent>(
        SecurityErrorEvent::SECURITY_ERROR, false, false,
        "Error #2048: Security sandbox violation: cannot load data from " + url + ".",
        errid::SecurityFailure);
}

// One transport per thread, made on first use, because a curl multi handle must not be used by two
// threads at once.
thread_local std::unique_ptr<HttpTransport> t_transport;

// The environment's list of hosts reached without a proxy, plus loopback.
const std::string& noProxyList() {
    static const std::string list = [] {
        std::string l;
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            if (const char* v = std::getenv(name); v && *v) {
                l = v;
                break;
            }
        }
        if (l == "*") return l;
        if (!l.empty()) l += ',';
        return l + "localhost,127.0.0.1,::1";
    }();
    return list;
}

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsIgnoreAsciiCase(s.substr(0, prefix.size()), prefix);
}

// Whether the url names a local file: "app:", "app-storage:" and "file:" urls, and paths
// without a scheme, which are relative to the application folder.
bool isLocalURL(std::string_view url) {
    if (startsWithIgnoreCase(url, "app:") || startsWithIgnoreCase(url, "app-storage:") ||
        startsWithIgnoreCase(url, "file:"))
        return true;
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return true;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return true;  // a colon later in a relative path
    }
    return false;
}

// The native path of a local url without its query, or "" when it names no valid place.
std::string localPath(std::string_view url) {
    // "a.xml?v=3" is read as "a.xml"; with neither mark present, npos makes substr keep the whole
    // url.
    url = url.substr(0, url.find_first_of("?#"));
    try {
        if (startsWithIgnoreCase(url, "app:") || startsWithIgnoreCase(url, "app-storage:") ||
            startsWithIgnoreCase(url, "file:"))
            return File(url).nativePath();
        return File::applicationDirectory().resolvePath(url).nativePath();
    } catch (const Error&) {
        return "";
    }
}

// "scheme://host:port" of an absolute http or https url, in lower case with the scheme's
// default port filled in; "" when the url cannot be read.
std::string originOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return "";
    std::string out;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        out = std::string(scheme) + "://" + host + ":" + port;
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return out;
}

// `ref` (a Location, possibly relative) read against the absolute url `base`; "" when either
// cannot be read.
std::string resolveURL(const std::string& base, const std::string& ref) {
    CURLU* u = curl_url();
    if (!u) return "";
    std::string out;
    char* full = nullptr;
    if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, wireURL(ref).c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK)
        out = full;
    curl_free(full);
    curl_url_cleanup(u);
    return out;
}

}  // namespace

// The whole state of one request across its redirect hops. Curl keeps raw pointers to it, as
// private data and as callback argument, so closeHop() must run before the last Handle goes away.
struct HttpTransport::Transfer {
    HttpTransport* owner = nullptr;
    // Null once the transfer has ended; each ending takes it out with std::exchange, so
    // httpEnded() is called once.
    Receiver* receiver = nullptr;
    std::shared_ptr<Object> hold;

    std::string url;   // as requested, for the error texts
    std::string wire;  // as sent: the requested url, then each redirect's target
    bool local = false;
    std::string path;  // of a local file
    bool refused = false;  // a local place outside the folders a url may read
    bool post = false;
    std::string body;
    // A request header line. The caller's lines go to the first origin; lines of the body (a
    // content type, "Expect:") go wherever the body goes as well.
    struct HeaderLine {
        std::string text;
        bool callers;
        bool ofBody;
        // A caller's "Authorization" line goes to the first origin only. A caller's "Content-Type"
        // also follows a POST repeated at another origin, and "Expect:" disappears once a redirect
        // has turned the POST into a GET.
        bool sentWith(bool post, bool sameOrigin) const {
            return (callers && sameOrigin) || (ofBody && post);
        }
    };
    std::vector<HeaderLine> headerLines;
    std::string firstOrigin;  // of the requested url
    int redirects = 0;
    bool secure = false;         // this hop is https: every later one must be
    bool sameOrigin = true;      // this hop goes to the first origin
    bool redirectReady = false;  // this hop answered with a redirect to follow

    int64_t connectTimeoutMs = 15000;
    int64_t idleTimeoutMs = 30000;
    uint64_t maxBody = kDefaultMaxBodyBytes;
    std::string caFile;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    uint64_t loadTurn = 0;
    int64_t startMs = 0;
    int64_t lastByteMs = 0;
    bool started = false;
    bool connected = false;
    bool openSent = false;
    bool headersSent = false;
    // Set when curl reports the end, and also by begin() and openHop() for local files and for
    // hops that could not be started, so deliver() has one place to finish them all.
    bool curlDone = false;
    bool overCap = false;
    bool ended = false;
    CURLcode result = CURLE_OK;

    HttpResponseHead head;
    uint64_t total = 0;

    std::vector<uint8_t> pending;  // body bytes not yet handed over
    uint64_t received = 0;
    uint64_t delivered = 0;

    // Curl aborts a transfer when this callback returns anything but the length it was given;
    // returning 0 is how a head or an announced body that is too large is stopped.
    static size_t onHeader(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t len = size * n;
        if (t->head.done()) return len;  // trailers
        switch (t->head.feed(std::string_view(data, len))) {
            case HttpResponseHead::Result::More:
                return len;
            case HttpResponseHead::Result::TooLarge:
                return 0;
            case HttpResponseHead::Result::Done:
                break;
        }
        t->total = t->head.contentLength();
        // Error statuses are exempt, since their body is not used and the status itself should
        // still be reported.
        if (t->head.status() < 400 && t->total > t->maxBody) {
            t->overCap = true;
            return 0;
        }
        return len;
    }

    static size_t onBody(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t len = size * n;
        if (!t->head.done()) {
            if (t->head.redirect()) {
                // A redirect's own body is never used: this hop stops, the next one follows.
                t->redirectReady = true;
                // Curl reports this stop as a write error; redirectReady tells deliver() that the
                // error was intended.
                return 0;
            }
            // A response without a header block of its own.
            long code = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
            t->head.finishWith(static_cast<int>(code));
            t->total = t->head.contentLength();
        }
        if (t->head.status() >= 400) return 0;  // its body is never used
        // received never exceeds maxBody, so the subtraction cannot wrap, whereas adding len to
        // received might. With a limit of 100 and 90 received, 10 more bytes pass and 11 do not.
        if (len > t->maxBody - t->received) {
            t->overCap = true;
            return 0;
        }
        t->pending.insert(t->pending.end(), data, data + len);
        t->received += len;
        t->lastByteMs = nowMs64();
        return len;
    }

    // Curl calls this when the connection is ready, before the request is sent. From here
    // deliver() applies the idle limit instead of the connect limit.
    static int onConnected(void* user, char*, char*, int, int) {
        auto* t = static_cast<Transfer*>(user);
        t->connected = true;
        t->lastByteMs = nowMs64();
        return CURL_PREREQFUNC_OK;
    }
};

HttpTransport::HttpTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) throw runtimeError<IOError>(errid::StreamError, "HTTP transport unavailable.");
    onMainLoop_ = CurrentLoop::isMain();
    poller_ = CurrentLoop::addPoller("http", [this] { poll(); });
}

HttpTransport::~HttpTransport() {
    // At a worker thread's exit its loop is gone already, and with it the poller.
    if (onMainLoop_) {
        MainLoop::instance().removePoller(poller_);
    } else if (WorkerCore::onBackgroundThread()) {
        CurrentLoop::removePoller(poller_);
    }
    // Copied first, because detach() erases from both containers while the loop runs.
    std::vector<Handle> all(running_.begin(), running_.end());
    all.insert(all.end(), queue_.begin(), queue_.end());
    // Collects the held objects so that their destructors run after curl is cleaned up, not
    // halfway through this loop.
    std::vector<std::shared_ptr<Object>> holds;
    for (auto& t : all) {
        if (t->ended) continue;
        t->ended = true;
        detach(*t);
        if (Receiver* r = std::exchange(t->receiver, nullptr)) r->httpEnded();
        holds.push_back(std::move(t->hold));
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    released_.clear();
    holds.clear();  // objects that only the transport held go away here
}

HttpTransport& HttpTransport::current() {
    if (!t_transport) t_transport = std::make_unique<HttpTransport>();
    return *t_transport;
}

uint64_t HttpTransport::turnNow() const {
    // The main loop's turn count means nothing to a worker, so there the number of polls serves as
    // the turn.
    return onMainLoop_ ? MainLoop::instance().turnCount() : polls_;
}

size_t HttpTransport::runningCount() const { return running_.size(); }

HttpTransport::Handle HttpTransport::start(Receiver& receiver, const URLRequest& request) {
    auto t = std::make_shared<Transfer>();
    t->post = request.isPost();
    t->url = request.requestURL();
    t->wire = wireURL(t->url);
    t->local = isLocalURL(request.url);
    if (t->local) {
        t->path = localPath(request.url);
        // Urls may be made from server text: only the client's own folders can be read.
        t->refused = !t->path.empty() && !FileRoots::isURLReadable(t->path);
    }
    bool hasContentType = false;
    // All header checks throw before the transfer is queued, so a rejected request leaves nothing
    // behind in the transport.
    for (const auto& h : request.requestHeaders) {
        if (h.name.empty() || h.name.find(':') != std::string::npos || badHeaderText(h.name) ||
            badHeaderText(h.value))
            throw ArgumentError("Invalid HTTP request header: " + h.name, 0);
        if (equalsIgnoreAsciiCase(h.name, "content-type")) hasContentType = true;
    }
    if (t->post) {
        t->body = request.dataText();
        if (!hasContentType) {
            std::string type = request.contentType.empty() ? URLRequest::kDefaultContentType
                                                            : request.contentType;
            if (badHeaderText(type)) throw ArgumentError("Invalid content type: " + type, 0);
            t->headerLines.push_back({"Content-Type: " + type, false, true});
        }
    }
    // Curl takes "Name;" to mean a header with an empty value; "Name:" with nothing after it would
    // remove the header instead.
    for (const auto& h : request.requestHeaders)
        t->headerLines.push_back({h.value.empty() ? h.name + ";" : h.name + ": " + h.value, true,
                                  equalsIgnoreAsciiCase(h.name, "content-type")});
    if (t->post) t->headerLines.push_back({"Expect:", false, true});  // no "100-continue"
    if (!t->local) {
        t->firstOrigin = originOf(t->wire);
        t->secure = t->firstOrigin.starts_with("https:");
    }

    const Settings& s = Settings::current();
    // At least 1 ms: with 0 the comparison in deliver() would time out at once, and curl would
    // read a connect timeout of 0 as its own default.
    t->connectTimeoutMs = std::max(1, s.getInt("http.connectTimeoutMs", 15000));
    t->idleTimeoutMs = std::max(1, s.getInt("http.idleTimeoutMs", 30000));
    // A negative, NaN or too large setting falls back to the default rather than to the nearest
    // limit. Zero is accepted and then stops a successful download at its first body byte.
    double cap = s.getDouble("http.maxBodyBytes", static_cast<double>(kDefaultMaxBodyBytes));
    // The receivers keep bodies in byte arrays, which cannot grow past their own cap.
    t->maxBody = cap >= 0 && cap <= static_cast<double>(ByteArray::kMaxLength)
                     ? static_cast<uint64_t>(cap)
                     : kDefaultMaxBodyBytes;
    t->caFile = s.getString("http.caFile", "");

    t->owner = this;
    t->receiver = &receiver;
    // Keeps the event target alive until the transfer ends, even if the caller drops its own
    // reference.
    t->hold = receiver.httpTarget().strongRef();
    // poll() begins a transfer only when the turn is greater than this, so the caller has the rest
    // of the current turn to add listeners or cancel.
    t->loadTurn = turnNow();
    queue_.push_back(t);
    return t;
}

void HttpTransport::begin(const Handle& t) {
    t->started = true;
    t->startMs = nowMs64();
    t->lastByteMs = t->startMs;
    running_.push_back(t);
    if (t->local) {
        // A local file is read whole here; its events follow as for a download.
        t->curlDone = true;
        // Set before the checks so that each early return below already counts as a failure;
        // deliver() then turns a refused path into a security error and the others into a stream
        // error.
        t->result = CURLE_READ_ERROR;
        if (t->path.empty() || t->refused) return;
        try {
            t->pending = readFileBytes(t->path, static_cast<size_t>(t->maxBody));
        } catch (const Error&) {
            return;
        }
        t->result = CURLE_OK;
        t->received = t->pending.size();
        // Gives the file a finished head, so deliver() can treat it like a download; the status
        // itself is not sent as an event.
        t->head.finishWith(200);
        t->total = t->received;
        return;
    }
    openHop(t);
}

void HttpTransport::openHop(const Handle& t) {
    CURL* e = curl_easy_init();
    if (!e) {
        t->curlDone = true;
        t->result = CURLE_FAILED_INIT;
        return;
    }
    t->easy = e;
    for (const auto& line : t->headerLines) {
        if (!line.sentWith(t->post, t->sameOrigin)) continue;
        curl_slist* next = curl_slist_append(t->headerList, line.text.c_str());
        if (!next) break;
        t->headerList = next;
    }
    Transfer* raw = t.get();
    curl_easy_setopt(e, CURLOPT_URL, t->wire.c_str());
    // Lets poll() get from curl's completion message back to this transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, raw);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, raw->errorText);
    // Keeps curl from using signals for its timeouts, which would not work with transports on
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, raw);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, raw);
    // isLocalURL() lets every well-formed scheme through as remote; one that is neither http nor
    // https fails here and ends as a stream error.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed hop by hop here (followRedirect), which decides what goes along.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t->caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t->caFile.c_str());
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // A proxy from the environment is used, but never for loopback.
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList().c_str());
    // Real-time safety nets; the limits that count are checked in deliver() on the loop's clock.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t->connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Curl takes whole seconds, so the limit is rounded up: 30000 ms gives 30 and 1500 ms gives 2.
    // Rounding down could let curl give up before the idle limit.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(std::max<int64_t>(1, (t->idleTimeoutMs + 999) / 1000)));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    if (t->post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        // Curl does not copy this buffer, so body must stay untouched until closeHop(). The
        // explicit size above lets it contain NUL bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    }
    // A handle that could not be added would never produce a completion message, so the failure is
    // recorded here for deliver() to report.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t->easy = nullptr;
        t->curlDone = true;
        t->result = CURLE_FAILED_INIT;
    }
}

void HttpTransport::closeHop(Transfer& t) {
    if (t.easy) {
        // The handle must leave the multi handle before it is cleaned up, and the header list is
        // freed last because the easy handle refers to it. Cleared pointers make a second call
        // harmless.
        if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headerList) {
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }
}

// Answers true when the redirect was dealt with, whether by opening the next hop or by ending the
// transfer, so the caller must not go on with it. False means there was no redirect to follow.
bool HttpTransport::followRedirect(const Handle& handle) {
    Transfer& t = *handle;
    if (t.head.done() || !t.head.redirect()) return false;
    const int code = t.head.redirect()->status;
    // Status and target are copied out now, because t.head is replaced before the next hop opens.
    const std::string next = resolveURL(t.wire, t.head.redirect()->location);
    const std::string origin = originOf(next);
    const bool https = origin.starts_with("https:");
    // A Location that cannot be resolved gives an empty origin, which matches neither scheme and
    // so ends here as well.
    if (t.redirects >= kMaxRedirects || (!https && !origin.starts_with("http:"))) {
        finish(handle, streamError(t.url));
        return true;
    }
    if (t.secure && !https) {  // never from https back to plain http
        finish(handle, securityError(t.url));
        return true;
    }
    closeHop(t);
    // As browsers do: 307 and 308 repeat the request, the others fetch the target.
    if (t.post && code != 307 && code != 308) {
        // Clearing post also drops the body's own header lines through sentWith(). The body may be
        // cleared only now that closeHop() has released curl's pointer to it.
        t.post = false;
        t.body.clear();
    }
    ++t.redirects;
    t.wire = next;
    t.secure = https;
    // Compared with the first origin, not the previous hop: going from A to B and back to A sends
    // the caller's headers again on the last hop.
    t.sameOrigin = !t.firstOrigin.empty() && origin == t.firstOrigin;
    t.head = HttpResponseHead();
    t.total = 0;
    t.errorText[0] = '\0';
    // Each hop gets a full connect timeout of its own.
    t.startMs = nowMs64();
    t.lastByteMs = t.startMs;
    t.connected = false;
    t.curlDone = false;
    t.redirectReady = false;
    t.result = CURLE_OK;
    openHop(handle);
    return true;
}

void HttpTransport::detach(Transfer& t) {
    closeHop(t);
    // This drops the transport's references to the transfer, so a caller must hold a Handle of its
    // own until detach() returns.
    std::erase_if(running_, [&](const Handle& h) { return h.get() == &t; });
    std::erase_if(queue_, [&](const Handle& h) { return h.get() == &t; });
    t.owner = nullptr;
    t.pending.clear();
    t.pending.shrink_to_fit();
}

void HttpTransport::cancel(const Handle& handle) {
    if (!handle || handle->ended) return;
    Transfer& t = *handle;
    // Set before anything else, so a nested cancel() from httpEnded() returns at once.
    t.ended = true;
    if (HttpTransport* owner = t.owner) {
        owner->detach(t);
        // The held object may be the very one calling cancel(), so its release waits for the next
        // poll().
        if (t.hold) owner->released_.push_back(std::move(t.hold));
    }
    t.hold.reset();
    if (Receiver* r = std::exchange(t.receiver, nullptr)) r->httpEnded();
}

void HttpTransport::finish(const Handle& t, std::shared_ptr<Event> terminal) {
    // The transfer is fully detached before the receiver hears of it, so httpEnded() or a handler
    // of the last event can start a new load. The receiver is not used after httpEnded(); the
    // target stays alive through keep.
    Receiver* r = std::exchange(t->receiver, nullptr);
    t->ended = true;
    detach(*t);
    std::shared_ptr<Object> keep = std::move(t->hold);
    if (!r) return;
    EventDispatcher& target = r->httpTarget();
    r->httpEnded();
    if (terminal) target.dispatchGuarded(std::move(terminal));
    // `keep` lets go here: an object only the transport held may go away now.
}

// Moves one transfer forward by as many steps as its state allows. A 500-byte file sends open and
// progress 0 of 500 on the first call, then the body, progress 500 of 500 and the end on the
// second. A handler may cancel at each dispatch, hence the repeated checks of ended.
void HttpTransport::deliver(const Handle& handle, int64_t now) {
    Transfer& t = *handle;
    if (t.ended || !t.receiver) return;
    Receiver* r = t.receiver;
    EventDispatcher& target = r->httpTarget();
    std::shared_ptr<Object> keep = t.hold;  // the object stays for this delivery

    if (!t.openSent) {
        t.openSent = true;
        target.dispatchGuarded(std::make_shared<Event>(Event::OPEN));
        if (t.ended) return;
    }
    bool progressed = false;
    if (t.head.done() && !t.headersSent) {
        t.headersSent = true;
        if (!t.local) {  // files have no status
            auto ev = std::make_shared<HTTPStatusEvent>(HTTPStatusEvent::HTTP_STATUS, false,
                                                        false, t.head.status());
            ev->redirected = t.redirects > 0;
            if (t.easy) {
                char* effective = nullptr;
                curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
                if (effective) ev->responseURL = effective;
            }
            ev->responseHeaders = t.head.headers();
            target.dispatchGuarded(std::move(ev));
            if (t.ended) return;
        }
        if (t.head.status() >= 400) {
            finish(handle, streamError(t.url));
            return;
        }
        r->httpHeaders(t.total);
        target.dispatchGuarded(std::make_shared<ProgressEvent>(
            ProgressEvent::PROGRESS, false, false, 0.0, static_cast<double>(t.total)));
        if (t.ended) return;
        progressed = true;
    }
    if (t.headersSent && !progressed && !t.pending.empty()) {
        // Moved out first: cancelling from inside httpBody() clears t.pending, which would
        // otherwise be the buffer still being read.
        std::vector<uint8_t> bytes = std::move(t.pending);
        t.pending.clear();
        t.delivered += bytes.size();
        try {
            r->httpBody(bytes, t.delivered);
        } catch (...) {
            finish(handle, streamError(t.url));
            return;
        }
        target.dispatchGuarded(std::make_shared<ProgressEvent>(
            ProgressEvent::PROGRESS, false, false, static_cast<double>(t.delivered),
            static_cast<double>(t.total)));
        if (t.ended) return;
    }
    if (t.curlDone) {
        // A redirect without a body ends with CURLE_OK; one with a body was cut off by onBody()
        // and is recognised by redirectReady.
        if ((t.result == CURLE_OK || t.redirectReady) && followRedirect(handle)) return;
        if (t.result == CURLE_OK && !t.overCap) {
            if (!t.head.done()) {
                // An answer without a body or header block: take what curl knows.
                long code = 0;
                if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
                t.head.finishWith(static_cast<int>(code));
                t.total = t.head.contentLength();
                return;  // its events follow on the next turn
            }
            // Bytes held back by the header step above are handed over on the next turn, before
            // the end.
            if (!t.headersSent || !t.pending.empty()) return;
            std::shared_ptr<Event> end;
            try {
                // The receiver chooses the last event; with a null one, finish() dispatches
                // nothing.
                end = r->httpComplete();
            } catch (...) {
                end = streamError(t.url);
            }
            finish(handle, std::move(end));
        } else if (t.refused || isTlsFailure(t.result)) {
            finish(handle, securityError(t.url));
        } else {
            finish(handle, streamError(t.url));
        }
        return;
    }
    // With an idle limit of 30000 ms and the last byte at 1000, the transfer fails from 31000 on.
    // Finished transfers have returned above and cannot be late.
    bool late = t.connected ? now - t.lastByteMs >= t.idleTimeoutMs
                            : now - t.startMs >= t.connectTimeoutMs;
    if (late) finish(handle, streamError(t.url));
}

void HttpTransport::poll() {
    ++polls_;
    if (!released_.empty()) {
        // Moved to a local because a destructor run here may cancel another transfer, which
        // appends to released_.
        auto released = std::move(released_);
        released_.clear();
    }
    if (running_.empty() && queue_.empty()) return;
    const uint64_t turn = turnNow();
    // Transfers are queued in turn order, so if the front one is too new, those behind it are as
    // well.
    while (running_.size() < kMaxTransfers && !queue_.empty() && queue_.front()->loadTurn < turn) {
        Handle t = queue_.front();
        queue_.pop_front();
        begin(t);
    }
    int still = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &still);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        t->curlDone = true;
        t->result = m->data.result;
    }
    const int64_t now = nowMs64();
    // Deliveries can erase from running_; the copy keeps the iteration valid and each transfer
    // alive while it is handled.
    const auto snapshot = running_;
    for (const auto& t : snapshot) deliver(t, now);
}

}  // namespace rt
