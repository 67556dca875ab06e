#include "devserver/SdkEndpoints.h"

#include <map>
#include <mutex>

#include "devserver/HttpServer.h"

namespace devserver {

struct SdkEndpoints::State {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> status;

    HttpResponse answer(const std::string& path) {
        std::lock_guard lock(mutex);
        auto it = status.find(path);
        const int code = it == status.end() ? 200 : it->second;
        return HttpResponse::text(code == 200 ? "ok" : "failed", code);
    }
};

SdkEndpoints::SdkEndpoints(HttpServer& http) : state_(std::make_shared<State>()) {
    http.handle("GET", kDeviceReport,
                [state = state_](const HttpRequest&) { return state->answer(kDeviceReport); });
    http.handle("POST", kPushRegistration,
                [state = state_](const HttpRequest&) { return state->answer(kPushRegistration); });
}

void SdkEndpoints::setStatus(std::string_view path, int status) {
    std::lock_guard lock(state_->mutex);
    state_->status[std::string(path)] = status;
}

}  // namespace devserver
