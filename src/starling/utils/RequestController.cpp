/*
 * Runs one HTTP request at a time over a URLLoader and raises its outcome as an event on the
 * controller itself. Both public entry points meet in start, which replaces any earlier loader,
 * registers the handlers and arms a timeout; the handlers and the timeout then raise the event and
 * release the controller. generation_ counts the starts, so that code running after the listeners
 * can tell whether one of them began another request. In that case the new request's state must be
 * left alone.
 */
#include "starling/utils/RequestController.h"

#include <utility>

#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/ErrorEvent.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/IOErrorEvent.h"
#include "rt/Retain.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "rt/URLLoader.h"
#include "rt/URLLoaderDataFormat.h"
#include "rt/URLRequest.h"
#include "rt/URLRequestHeader.h"
#include "rt/URLVariables.h"

namespace starling::utils {

RequestController::RequestController(std::string contentType)
    : _contentType(std::move(contentType)) {}

RequestController::~RequestController() {
    // A transfer nobody listens to any more must not report its end.
    if (_stream) _stream->close();
}

void RequestController::request(std::string_view method, std::string_view url,
                                const std::shared_ptr<rt::URLVariables>& request_params) {
    rt::Value params = request_params
                           ? rt::Value(std::static_pointer_cast<rt::DynamicObject>(request_params))
                           : rt::Value::null();
    start(method, url, params, false);
}

void RequestController::requestdata(std::string_view method, std::string_view url,
                                    const rt::Value& request_params) {
    start(method, url, request_params, true);
}

void RequestController::start(std::string_view method, std::string_view url,
                              const rt::Value& params, bool binary) {
    const int timeoutMs =
        rt::Settings::current().getInt("http.requestTimeoutMs", kDefaultTimeoutMs);
    // A request still running on this controller is dropped.
    detach();
    // Must change on every start. If a handler noted 4 and a listener starts a request, the
    // handler finds 5 afterwards and returns without disposing or releasing.
    ++generation_;
    _data = rt::Value::null();

    _stream = std::make_shared<rt::URLLoader>();
    _request = rt::URLRequest::make(std::string(url));
    if (!_contentType.empty()) _request->contentType = _contentType;
    _request->data = params;
    _request->method = std::string(method);
    // Reads the request's content type and whether it is a POST, so the fields above must be set
    // first.
    _setHeaders(*_request);
    // Registered before load, so that no event of the transfer can be missed.
    _stream->addEventListener(rt::Event::COMPLETE,
                              rt::fn(this, &RequestController::_completeHandler));
    _stream->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &RequestController::_onIOError));
    _stream->addEventListener(rt::Event::SECURITY_ERROR,
                              rt::fn(this, &RequestController::_onSecurityError));
    if (binary) _stream->dataFormat = rt::URLLoaderDataFormat::BINARY;
    try {
        _stream->load(_request);
    } catch (...) {
        // Takes the listeners off the failed loader before the error goes on to the caller.
        // Neither the timer nor the retention exists yet, so there is nothing else to undo.
        detach();
        throw;
    }
    // A setting of zero or less means no timeout.
    if (timeoutMs > 0)
        timeout_ = rt::setTimeout(rt::fn(this, &RequestController::_onTimeout), timeoutMs);
    // Keeps the controller alive until finish, even if the caller holds no reference; its
    // destructor would close the running transfer.
    if (std::shared_ptr<rt::Object> self = strongRef()) rt::retainUntilDone(std::move(self));
}

void RequestController::_setHeaders(rt::URLRequest& request) {
    request.requestHeaders.emplace_back(
        "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.requestHeaders.emplace_back("Accept-Language", "zh-cn,zh;q=0.5");
    // A body goes out as its request's own type (a JSON body as JSON); a GET, which has none,
    // keeps the form type its peers have always seen, as does a request without a type.
    const bool ownType = request.isPost() && !request.contentType.empty();
    request.requestHeaders.emplace_back(
        "Content-Type", ownType ? request.contentType : std::string(rt::URLRequest::kDefaultContentType));
}

void RequestController::_completeHandler(const std::shared_ptr<rt::Event>& evt) {
    // Ignores an event from any loader but the current one, such as one that a later start has
    // replaced.
    if (!evt || !_stream || evt->currentTargetPtr() != _stream.get()) return;
    // The exchange zeroes the stored id as well, so a later detach does not clear the same timer
    // again.
    rt::clearTimeout(std::exchange(timeout_, 0));
    const rt::Value& body = _stream->data;
    // Stored before the event is raised, because listeners read the body from the controller. An
    // undefined body becomes null.
    _data = body.isUndefined() ? rt::Value::null() : body;
    const uint64_t generation = generation_;
    // When a listener throws, the rest is skipped, as the game expects. A listener that
    // started the next request keeps it running.
    const bool ok = raise(evt);
    if (generation_ != generation) return;
    // Disposing drops _data, so the body is there for listeners only during the event. After a
    // listener has thrown, the body, request and loader stay until the next start or dispose.
    if (ok) dispose();
    finish();
}

void RequestController::_onIOError(const std::shared_ptr<rt::Event>& evt) {
    if (!evt || !_stream || evt->currentTargetPtr() != _stream.get()) return;
    // Detaching comes before raising: a listener may start a new request, and detaching afterwards
    // would cut that one off. It also stops the timeout from reporting a second failure.
    detach();
    const uint64_t generation = generation_;
    raise(evt);
    evt->stopPropagation();
    evt->preventDefault();
    if (generation_ == generation) finish();
}

void RequestController::_onSecurityError(const std::shared_ptr<rt::Event>& evt) {
    if (!evt || !_stream || evt->currentTargetPtr() != _stream.get()) return;
    detach();
    // A refused request is a failed one for every caller, which waits for one of its events.
    std::string text;
    int id = 0;
    if (auto* e = dynamic_cast<const rt::ErrorEvent*>(evt.get())) {
        text = e->text;
        id = e->errorID;
    }
    const uint64_t generation = generation_;
    // Raised as an I/O error, so that callers need only one failure listener. Text and id carry
    // over when the event is an ErrorEvent; otherwise they are "" and 0.
    raise(std::make_shared<rt::IOErrorEvent>(rt::Event::IO_ERROR, false, false, text, id));
    evt->stopPropagation();
    evt->preventDefault();
    if (generation_ == generation) finish();
}

void RequestController::_onTimeout() {
    // This timer has already fired, so its id is forgotten before detach would clear it.
    timeout_ = 0;
    if (!_stream) return;
    detach();
    const std::string url = _request ? _request->requestURL() : std::string();
    const uint64_t generation = generation_;
    // A timeout looks to listeners like a failed stream, with the same event type as a network
    // error.
    raise(std::make_shared<rt::IOErrorEvent>(rt::Event::IO_ERROR, false, false,
                                             "Error #2032: Stream Error. URL: " + url, 2032));
    if (generation_ == generation) finish();
}

// Stops the timer and silences the transfer, but keeps _stream, _request and _data; _onTimeout
// still reads the URL from _request afterwards. Listeners are removed before close, so closing
// cannot reach the handlers. Removal passes newly built rt::fn values, so it relies on the same
// object and method matching the listener that was added.
void RequestController::detach() {
    rt::clearTimeout(std::exchange(timeout_, 0));
    if (!_stream) return;
    _stream->removeEventListener(rt::Event::COMPLETE,
                                 rt::fn(this, &RequestController::_completeHandler));
    _stream->removeEventListener(rt::Event::IO_ERROR,
                                 rt::fn(this, &RequestController::_onIOError));
    _stream->removeEventListener(rt::Event::SECURITY_ERROR,
                                 rt::fn(this, &RequestController::_onSecurityError));
    _stream->close();
}

// Bytes are turned into text; null and undefined give "" instead of a word for the missing value.
// Before completion and after dispose the result is therefore empty.
std::string RequestController::dataText() const {
    if (_data.isBytes()) return _data.asBytes()->toString();
    return _data.isNullish() ? std::string() : _data.toString();
}

void RequestController::dispose() {
    detach();
    _stream = nullptr;
    _request = nullptr;
    _data = rt::Value::null();
    finish();
}

// Gives up the hold that start took with retainUntilDone.
void RequestController::finish() { rt::release(this); }

// Catching everything here lets the handlers carry on to their generation check and to finish; an
// escaping error would leave the controller retained. Only _completeHandler uses the result.
bool RequestController::raise(const std::shared_ptr<rt::Event>& evt) {
    try {
        dispatchEvent(evt);
        return true;
    } catch (...) {
        // The listeners' errors stay here.
        return false;
    }
}

}  // namespace starling::utils
