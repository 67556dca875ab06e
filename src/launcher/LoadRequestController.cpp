/*
 * Sends one HTTP request at a time through a loader made anew for each, and passes the loader's
 * events on to the listeners registered here. Both public senders meet in start(), which drops the
 * previous loader, fills in the request, attaches the handlers and only then loads. The handlers
 * compare an event's target with the current loader, so a late event of a replaced one is ignored.
 * Completion stores the answer before dispatching and disposes afterwards; an error only takes the
 * handlers off.
 */
#include "launcher/LoadRequestController.h"

#include <utility>

#include "rt/DynamicObject.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/URLLoader.h"
#include "rt/URLLoaderDataFormat.h"
#include "rt/URLRequest.h"
#include "rt/URLVariables.h"
#include "starling/utils/RequestController.h"

namespace launcher {

LoadRequestController::LoadRequestController(std::string contentType)
    : __contentType(std::move(contentType)) {}

// Takes the handlers bound to this object off the loader and closes it.
LoadRequestController::~LoadRequestController() { detach(); }

void LoadRequestController::requestdata(std::string_view method, std::string_view url,
                                        const std::string& request_params) {
    start(method, url, rt::Value(request_params), true);
}

void LoadRequestController::request(std::string_view method, std::string_view url,
                                    const std::shared_ptr<rt::URLVariables>& request_params) {
    start(method, url,
          request_params ? rt::Value(std::static_pointer_cast<rt::DynamicObject>(request_params))
                         : rt::Value::null(),
          false);
}

void LoadRequestController::start(std::string_view method, std::string_view url, rt::Value params,
                                  bool binary) {
    // A request still running here is replaced; its events no longer reach this controller.
    detach();
    __stream = std::make_shared<rt::URLLoader>();
    __request = rt::URLRequest::make(std::string(url));
    // An empty content type leaves the request's default in place.
    if (!__contentType.empty()) __request->contentType = __contentType;
    __request->data = std::move(params);
    __request->method = std::string(method);
    if (binary) __request->useCache = false;
    __setHeaders(*__request);
    // Attached before load(), so that an event raised during that call is not missed.
    __stream->addEventListener(rt::Event::COMPLETE,
                               rt::fn(this, &LoadRequestController::__completeHandler));
    __stream->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &LoadRequestController::__onError));
    __stream->addEventListener(rt::Event::SECURITY_ERROR,
                               rt::fn(this, &LoadRequestController::__onError));
    __stream->dataFormat = binary ? rt::URLLoaderDataFormat::BINARY : rt::URLLoaderDataFormat::TEXT;
    __stream->load(__request);
}

void LoadRequestController::__setHeaders(rt::URLRequest& request) {
    starling::utils::RequestController::_setHeaders(request);
}

void LoadRequestController::__completeHandler(const std::shared_ptr<rt::Event>& e) {
    if (!e || !__stream || e->currentTargetPtr() != __stream.get()) return;
    try {
        const rt::Value& body = __stream->data;
        // An undefined body becomes null, so listeners need to test for one empty value only.
        __data = body.isUndefined() ? rt::Value::null() : body;
        dispatchEvent(e);
        dispose();
    } catch (...) {
        // A failing listener leaves the controller as it is.
    }
}

void LoadRequestController::__onError(const std::shared_ptr<rt::Event>& e) {
    if (!e || !__stream || e->currentTargetPtr() != __stream.get()) return;
    // Done before the dispatch, so one request reports at most one error, and the handlers come
    // off this loader even if a listener starts another request.
    unlisten();
    try {
        dispatchEvent(e);
    } catch (...) {
        // The listeners' errors stay here, as the completion's do.
    }
    e->stopPropagation();
    e->preventDefault();
}

// Needs a loader: both callers have checked __stream.
void LoadRequestController::unlisten() {
    __stream->removeEventListener(rt::Event::COMPLETE,
                                  rt::fn(this, &LoadRequestController::__completeHandler));
    __stream->removeEventListener(rt::Event::IO_ERROR, rt::fn(this, &LoadRequestController::__onError));
    __stream->removeEventListener(rt::Event::SECURITY_ERROR,
                                  rt::fn(this, &LoadRequestController::__onError));
}

// Leaves __stream set; start() then replaces it and dispose() clears it.
void LoadRequestController::detach() {
    if (!__stream) return;
    unlisten();
    __stream->close();
}

void LoadRequestController::dispose() {
    detach();
    __stream = nullptr;
    __request = nullptr;
    __data = rt::Value::null();
}

}  // namespace launcher
