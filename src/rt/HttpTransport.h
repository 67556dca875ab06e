// The HTTP transport under URLLoader and URLStream: libcurl's multi interface, driven without a
// thread of ours by one poll per loop turn (curl looks host names up on short-lived helper
// threads of its own; nothing of that reaches game code).
//
// One transport, with its own curl multi handle, per thread (thread_local): made on first use,
// it polls from the calling thread's loop (CurrentLoop: the main loop, or a worker's own loop),
// so completions come back to the thread that started them. Requests never cross threads; a
// worker's transfers end silently with its thread.
//
// What a poll does, in order:
//   1. starts queued transfers loaded on an earlier turn, at most kMaxTransfers at once, in the
//      order they were loaded;
//   2. lets curl move data (curl_multi_perform, which never blocks);
//   3. delivers to each transfer's receiver, dispatching on it (every listener guarded):
//      "open" when it started; "httpStatus" and a first "progress" (bytesLoaded 0, bytesTotal
//      the Content-Length or 0) once the final response's headers are in; then at most one
//      "progress" per turn for the body bytes that arrived, each handed over to the receiver
//      just before; and one terminal event: "complete", or "ioError" 2032 (status 400 and up,
//      after its "httpStatus"; network failures; time-outs; a body over the cap), or
//      "securityError" 2048 (TLS and certificate failures).
//
// Settings (rt::Settings::current(), read when a transfer starts):
//   http.connectTimeoutMs  15000      from the start of a transfer until it is connected
//   http.idleTimeoutMs     30000      after connecting, without a body byte
//   http.maxBodyBytes      268435456  a longer body fails with "ioError"
//   http.caFile            ""         a CA bundle that replaces the system's (tests)
// The time-outs are measured with rt::nowMs64() at each poll, so a fake clock drives them;
// curl's own time-outs are set to the same values as a real-time safety net. Certificate
// verification is always on.
//
// Redirects: up to kMaxRedirects are followed (to http and https only; more give "ioError"
// 2032), each hop checked here. A redirect never leaves https: from an https hop to a plain
// http one the transfer ends in "securityError" 2048. The caller's request headers go only to
// the origin (scheme, host and port) of the requested url; the body and its content type go
// along on 307 and 308, while 301, 302 and 303 fetch the target with GET.
//
// Local files: "app:", "app-storage:" and "file:" urls, and urls without a scheme (relative to
// the application folder; a query is ignored), are read whole when their transfer starts, with
// the same events except "httpStatus"; a missing or unreadable file gives "ioError" 2032. Only
// the application, storage and documents folders and the temporary folder can be read this way
// (FileRoots::isURLReadable); a place outside them gives "securityError" 2048.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace rt {

class Event;
class EventDispatcher;
class URLRequest;

class HttpTransport {
public:
    static constexpr int kMaxRedirects = 5;
    static constexpr size_t kMaxTransfers = 8;
    static constexpr uint64_t kDefaultMaxBodyBytes = uint64_t{256} << 20;

    // What a URLLoader or URLStream implements to receive its transfer.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        // The object the transfer's events are dispatched on.
        virtual EventDispatcher& httpTarget() = 0;
        // The final response's headers are in; total is its Content-Length, 0 without one.
        virtual void httpHeaders(uint64_t total) = 0;
        // Body bytes, in order; loaded counts every body byte so far.
        virtual void httpBody(std::span<const uint8_t> bytes, uint64_t loaded) = 0;
        // The body is complete: answers the terminal event to dispatch ("complete", or an
        // error event when the body cannot be handed over in the requested form).
        virtual std::shared_ptr<Event> httpComplete() = 0;
        // The transfer is over (just before its terminal event, or on cancel).
        virtual void httpEnded() = 0;
    };

    struct Transfer;
    using Handle = std::shared_ptr<Transfer>;

    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // The calling thread's transport, made on first use.
    static HttpTransport& current();

    // Queues a transfer of `request` for `receiver`; its events start on a later turn. While it
    // runs, the receiver's object is held (when it is shared-owned). Throws ArgumentError for a
    // header name or value with a line break or NUL.
    Handle start(Receiver& receiver, const URLRequest& request);
    // Stops a transfer: no further event, httpEnded() is called. Unknown or ended: nothing.
    static void cancel(const Handle& handle);

    // One turn of work (see above).
    void poll();

    size_t runningCount() const;
    size_t queuedCount() const { return queue_.size(); }

private:
    void begin(const Handle& t);
    // Opens the curl handle of the transfer's current hop.
    void openHop(const Handle& t);
    // Ends the current hop's curl handle.
    void closeHop(Transfer& t);
    // When the hop's answer is a redirect: starts the next hop, or ends the transfer when the
    // target is refused. False when the answer is not a redirect.
    bool followRedirect(const Handle& t);
    void deliver(const Handle& t, int64_t now);
    void finish(const Handle& t, std::shared_ptr<Event> terminal);
    void detach(Transfer& t);
    uint64_t turnNow() const;

    void* multi_ = nullptr;  // CURLM*
    int poller_ = 0;
    bool onMainLoop_ = false;
    uint64_t polls_ = 0;
    std::vector<Handle> running_;
    std::deque<Handle> queue_;
    // Objects whose hold ended outside a poll; released at the start of the next one, so that
    // an object never goes away inside its own close().
    std::vector<std::shared_ptr<void>> released_;
};

}  // namespace rt
