// The update service on the test HTTP server: "GET /getUpdate.php" answers from a script of
// answers, one per request in order, then the default answer ("nochange" unless set). An answer
// is a body ("nochange", or the JSON of updateJson), an error status, or silence: the request is
// held without an answer until the service is destroyed or releaseSilent() is called, for at most
// a minute. The service records every query as sent, and tells an observer of each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class HttpServer;

class UpdateService {
public:
    static constexpr const char* kPath = "/getUpdate.php";

    explicit UpdateService(HttpServer& http);
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    // The JSON of an answer with these members (an empty appstoreurl included as "").
    static std::string updateJson(std::string_view ver, std::string_view content,
                                  std::string_view appstoreurl = "");

    // Queues the next answers. Any thread.
    void answerText(std::string body);
    void answerStatus(int status);
    void answerSilence();
    // The answer once the script has run out.
    void setDefault(std::string body);
    // Lets every held request go (each then answers "nochange").
    void releaseSilent();

    // The queries of the requests so far, in order of arrival, as sent (without the "?").
    std::vector<std::string> queries() const;
    // Called with each query as it arrives, on the server's thread, before the answer.
    void setObserver(std::function<void(const std::string& query)> observer);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
