/*
 * Answers one GET path from a queue of prepared answers, falling back to a default text when the
 * queue is empty. The HTTP handler and the public methods share one state under one mutex, and the
 * handler's shared pointer keeps that state alive after the service is gone. The destructor wakes
 * held requests.
 */
#include "devserver/UpdateService.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include <nlohmann/json.hpp>

#include "devserver/HttpServer.h"

namespace devserver {

namespace {

struct Answer {
    enum Kind { Text, Status, Silence } kind = Text;
    std::string body;
    int status = 200;
};

}  // namespace

struct UpdateService::State {
    std::mutex mutex;
    std::condition_variable released;
    std::deque<Answer> script;
    std::string fallback = "nochange";
    // Never set back to false, so after a release later silent answers return at once.
    bool releasing = false;
    std::vector<std::string> queries;
    std::function<void(const std::string&)> observer;

    HttpResponse answer(const HttpRequest& request) {
        std::unique_lock lock(mutex);
        queries.push_back(request.query);
        // Runs with the mutex held, so an observer must not call members of this service that lock
        // it.
        if (observer) observer(request.query);
        Answer a{Answer::Text, fallback};
        if (!script.empty()) {
            // Removed before any waiting, so a held request uses up exactly one entry and the next
            // request gets the next one.
            a = std::move(script.front());
            script.pop_front();
        }
        switch (a.kind) {
            case Answer::Status:
                return HttpResponse::text("failed", a.status);
            case Answer::Silence:
                // The wait gives up the mutex, so other requests and calls go on meanwhile. The
                // predicate covers false wakeups and a release made earlier; on timeout the same
                // fixed text is sent, not the default answer.
                released.wait_for(lock, std::chrono::minutes(1), [&] { return releasing; });
                return HttpResponse::text("nochange");
            case Answer::Text:
                break;
        }
        return HttpResponse::text(std::move(a.body));
    }

    void push(Answer a) {
        std::lock_guard lock(mutex);
        script.push_back(std::move(a));
    }
};

UpdateService::UpdateService(HttpServer& http) : state_(std::make_shared<State>()) {
    http.handle("GET", kPath, [state = state_](const HttpRequest& r) { return state->answer(r); });
}

UpdateService::~UpdateService() { releaseSilent(); }

std::string UpdateService::updateJson(std::string_view ver, std::string_view content,
                                      std::string_view appstoreurl) {
    // ordered_json keeps the members in the order they are added; the plain json type would sort
    // them by key.
    nlohmann::ordered_json j;
    j["appstoreurl"] = appstoreurl;
    j["Ver"] = ver;
    j["content"] = content;
    return j.dump();
}

void UpdateService::answerText(std::string body) { state_->push({Answer::Text, std::move(body), 200}); }
void UpdateService::answerStatus(int status) { state_->push({Answer::Status, "", status}); }
void UpdateService::answerSilence() { state_->push({Answer::Silence, "", 200}); }

void UpdateService::setDefault(std::string body) {
    std::lock_guard lock(state_->mutex);
    state_->fallback = std::move(body);
}

void UpdateService::releaseSilent() {
    {
        std::lock_guard lock(state_->mutex);
        state_->releasing = true;
    }
    state_->released.notify_all();
}

std::vector<std::string> UpdateService::queries() const {
    std::lock_guard lock(state_->mutex);
    return state_->queries;
}

void UpdateService::setObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver
