// The client's one-shot HTTP request: create one per request (with std::make_shared), listen for
// "complete" and "ioError", start it with request() (answer as text) or requestdata() (answer
// as bytes) and read data() inside the "complete" listener.
//
// Every request carries the header lines Accept, Accept-Language and Content-Type, in that
// order; Content-Type is a POST's own content type, and the form type
// ("application/x-www-form-urlencoded") for a GET or a request without one. Every failure
// reaches the listeners as "ioError": a transfer failure, an HTTP status of 400 or more, a
// refusal (TLS, certificate, policy), and a request that takes longer than the settings'
// "http.requestTimeoutMs" (60000 by default; 0 or less leaves only the transport's own
// time-outs). An error thrown by a listener is caught and dropped. The controller keeps
// itself alive while its request runs, so the caller need not hold it.
//
// After "complete" the controller disposes itself: data() is null once the listeners have
// returned. A listener may start the next request on the same controller. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "rt/Value.h"

namespace rt {
class Event;
class URLLoader;
class URLRequest;
class URLVariables;
}  // namespace rt

namespace starling::utils {

class RequestController : public rt::EventDispatcher {
public:
    static constexpr int kDefaultTimeoutMs = 60000;

    // contentType: "" for none (the request keeps the runtime's default), else sent as the
    // request's content type ("application/json:charset=utf-8", "application/json").
    explicit RequestController(std::string contentType = "");
    ~RequestController() override;

    // The answer: a text after request(), a ByteArray after requestdata(); null outside the
    // "complete" listeners.
    const rt::Value& data() const { return _data; }
    // The answer as text: the bytes after requestdata() read whole as utf-8; "" outside the
    // "complete" listeners.
    std::string dataText() const;

    // Starts a request whose answer is read as text. method is "GET" or "POST"; the pairs are
    // sent url-encoded, as the query for GET and as the body for POST.
    void request(std::string_view method, std::string_view url,
                 const std::shared_ptr<rt::URLVariables>& request_params);
    // Starts a request whose answer is read as bytes. request_params is sent as it is: a
    // ready query text for GET, a body (a JSON text, say) for POST.
    void requestdata(std::string_view method, std::string_view url,
                     const rt::Value& request_params);

    // Drops the transfer: no later event of it arrives, and data() is null.
    void dispose();

    // Appends the three header lines (the launcher's request helper sends them too): the two
    // fixed ones and a POST's own content type (the form type for a GET or without one). Call
    // it once the method and the content type are set.
    static void _setHeaders(rt::URLRequest& request);

private:
    void start(std::string_view method, std::string_view url, const rt::Value& params,
               bool binary);
    void _completeHandler(const std::shared_ptr<rt::Event>& evt);
    void _onIOError(const std::shared_ptr<rt::Event>& evt);
    void _onSecurityError(const std::shared_ptr<rt::Event>& evt);
    void _onTimeout();
    // Stops listening to the loader and cancels it and the time-out.
    void detach();
    // Ends the hold on this object; it may be destroyed on return.
    void finish();
    // Raises an event to this controller's listeners, dropping whatever they throw; answers
    // false when one threw.
    bool raise(const std::shared_ptr<rt::Event>& evt);

    std::shared_ptr<rt::URLLoader> _stream;
    std::shared_ptr<rt::URLRequest> _request;
    rt::Value _data = rt::Value::null();
    std::string _contentType;
    uint32_t timeout_ = 0;
    // Counts started requests, so that a handler sees when a listener started the next one.
    uint64_t generation_ = 0;
};

}  // namespace starling::utils
