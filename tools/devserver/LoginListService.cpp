/*
 * Serves two GET paths with prepared answers and keeps the query of each request. The constructor
 * registers one handler per path; the answer methods queue answers, and the handler takes one per
 * request before it falls back to the default. Handlers and the service share one State, whose
 * mutex guards both the scripts and the recorded queries, so tests may queue answers while
 * requests arrive. The static builders only produce JSON text and touch no state.
 */
#include "devserver/LoginListService.h"

#include <deque>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "devserver/HttpServer.h"

namespace devserver {

namespace {

// With a status other than 200 the body is dropped when the answer is sent.
struct Answer {
    std::string body;
    int status = 200;
};

struct Path {
    std::deque<Answer> script;
    std::string fallback;
    std::vector<std::string> queries;
};

}  // namespace

struct LoginListService::State {
    std::mutex mutex;
    // The transparent comparison lets queries() search by string_view without building a string.
    std::map<std::string, Path, std::less<>> paths;

    HttpResponse answer(const std::string& path, const HttpRequest& request) {
        std::lock_guard lock(mutex);
        Path& p = paths[path];
        p.queries.push_back(request.query);
        // The fallback is copied because later requests need it too, while a scripted answer is
        // moved out and popped. With the script [A, status 500] and the fallback "nodata", three
        // requests get A, "failed" with 500, then "nodata".
        Answer a{p.fallback, 200};
        if (!p.script.empty()) {
            a = std::move(p.script.front());
            p.script.pop_front();
        }
        if (a.status != 200) return HttpResponse::text("failed", a.status);
        return HttpResponse::text(std::move(a.body));
    }

    void push(std::string_view path, Answer a) {
        std::lock_guard lock(mutex);
        paths[std::string(path)].script.push_back(std::move(a));
    }

    void setDefault(std::string_view path, std::string body) {
        std::lock_guard lock(mutex);
        paths[std::string(path)].fallback = std::move(body);
    }
};

LoginListService::LoginListService(HttpServer& http) : state_(std::make_shared<State>()) {
    state_->setDefault(kServerListPath, "nodata");
    state_->setDefault(kNoticePath, "nochange");
    for (const char* path : {kServerListPath, kNoticePath}) {
        // The lambda owns a share of the state and its own copy of the path, so it stays valid
        // after the service object is gone.
        http.handle("GET", path, [state = state_, p = std::string(path)](const HttpRequest& r) { return state->answer(p, r); });
    }
}

std::string LoginListService::serverListJson(std::string_view ver, const std::vector<ListedServer>& servers) {
    // ordered_json keeps the order of insertion, where plain json would sort the keys. Starting
    // from array() makes an empty list come out as [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ListedServer& s : servers) {
        nlohmann::ordered_json j;
        j["server_id"] = s.id;
        j["server_name"] = s.name;
        j["server_status"] = s.status;
        j["server_address"] = s.address;
        j["tradeid"] = s.tradeid;
        j["tid"] = s.tid;
        list.push_back(std::move(j));
    }
    nlohmann::ordered_json answer;
    answer["Ver"] = ver;
    answer["server_list"] = std::move(list);
    return answer.dump();
}

std::vector<ListedServer> LoginListService::servers(int n, std::string_view address, const std::vector<int>& statuses) {
    std::vector<ListedServer> out;
    for (int i = 1; i <= n; ++i) {
        ListedServer s;
        s.id = std::to_string(i);
        s.name = "Server " + std::to_string(i);
        // servers(3, address, {5}) gives the statuses 5, 101, 101 and the tids 1001, 1002, 1003.
        s.status = static_cast<size_t>(i - 1) < statuses.size() ? statuses[static_cast<size_t>(i - 1)] : 101;
        s.address = std::string(address);
        s.tid = std::to_string(1000 + i);
        out.push_back(std::move(s));
    }
    return out;
}

std::string LoginListService::noticeJson(std::string_view ver, std::string_view content, std::string_view payurl,
                                         std::string_view ad) {
    nlohmann::ordered_json j;
    j["Ver"] = ver;
    j["payurl"] = payurl;
    j["content"] = content;
    j["ad"] = ad;
    return j.dump();
}

void LoginListService::answerServerList(std::string body) { state_->push(kServerListPath, {std::move(body), 200}); }
void LoginListService::answerNotice(std::string body) { state_->push(kNoticePath, {std::move(body), 200}); }
// A status of 200 queues an empty body as a normal answer.
void LoginListService::answerStatus(std::string_view path, int status) { state_->push(path, {"", status}); }
void LoginListService::setServerListDefault(std::string body) { state_->setDefault(kServerListPath, std::move(body)); }
void LoginListService::setNoticeDefault(std::string body) { state_->setDefault(kNoticePath, std::move(body)); }

std::vector<std::string> LoginListService::queries(std::string_view path) const {
    std::lock_guard lock(state_->mutex);
    // find() leaves the map unchanged for an unknown path, where operator[] would add an entry.
    const auto it = state_->paths.find(path);
    return it == state_->paths.end() ? std::vector<std::string>{} : it->second.queries;
}

}  // namespace devserver
