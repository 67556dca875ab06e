// The launcher's one-shot HTTP request. Register for "complete", "ioError" and
// "securityError" on the controller, then send with requestdata() (the answer kept as bytes, no
// cache) or request() (name/value pairs, the answer as text). Each event is the loader's own,
// raised again with the controller as its target.
//
// On "complete" data() holds the answer while the listeners run; then the controller disposes
// itself, unless a listener threw (its error is swallowed). On an error the controller stays
// until the caller disposes it. There is no time-out and no retry: the caller keeps the
// controller and times out itself. Main thread only.
#pragma once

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

namespace launcher {

class LoadRequestController : public rt::EventDispatcher {
public:
    explicit LoadRequestController(std::string contentType = "");
    ~LoadRequestController() override;

    // request_params is the data text: the query for GET, the body for POST.
    void requestdata(std::string_view method, std::string_view url, const std::string& request_params);
    void request(std::string_view method, std::string_view url,
                 const std::shared_ptr<rt::URLVariables>& request_params);

    // The answer of the completed request (null before and after).
    const rt::Value& data() const { return __data; }
    // Ends the current request; no later event of it arrives. Harmless again.
    void dispose();

private:
    void start(std::string_view method, std::string_view url, rt::Value params, bool binary);
    static void __setHeaders(rt::URLRequest& request);
    void __completeHandler(const std::shared_ptr<rt::Event>& e);
    void __onError(const std::shared_ptr<rt::Event>& e);
    void unlisten();
    void detach();

    std::shared_ptr<rt::URLLoader> __stream;
    std::shared_ptr<rt::URLRequest> __request;
    rt::Value __data = rt::Value::null();
    std::string __contentType;
};

}  // namespace launcher
