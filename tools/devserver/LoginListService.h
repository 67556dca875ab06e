// The login service on the test HTTP server: the server list "GET /getServerList.php" and the
// notice "GET /getNotice.php". Each path answers from its own script of answers, one per request
// in order, then its default answer (the server list: "nodata"; the notice: "nochange"). An
// answer is a body ("nodata", "nochange", the JSON of serverListJson or noticeJson, anything
// else) or an error status. Every query is recorded as sent.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class HttpServer;

struct ListedServer {
    std::string id;
    std::string name;
    int status = 101;
    // "host:port"
    std::string address;
    std::string tradeid = "4";
    std::string tid;
};

class LoginListService {
public:
    static constexpr const char* kServerListPath = "/getServerList.php";
    static constexpr const char* kNoticePath = "/getNotice.php";

    explicit LoginListService(HttpServer& http);
    LoginListService(const LoginListService&) = delete;
    LoginListService& operator=(const LoginListService&) = delete;

    // {"Ver": ver, "server_list": [{server_id, server_name, server_status, server_address,
    // tradeid, tid}, ...]}
    static std::string serverListJson(std::string_view ver, const std::vector<ListedServer>& servers);
    // n servers "1" … "n" named "Server <i>" at the address, all of status 101 unless
    // statuses gives the first ones' statuses.
    static std::vector<ListedServer> servers(int n, std::string_view address, const std::vector<int>& statuses = {});
    // {"Ver", "payurl", "content", "ad"}
    static std::string noticeJson(std::string_view ver, std::string_view content, std::string_view payurl = "",
                                  std::string_view ad = "0");

    // Queue the next answers of a path. Any thread.
    void answerServerList(std::string body);
    void answerNotice(std::string body);
    void answerStatus(std::string_view path, int status);
    // The answer of a path once its script has run out.
    void setServerListDefault(std::string body);
    void setNoticeDefault(std::string body);

    // The queries of a path so far, in order of arrival, as sent (without the "?").
    std::vector<std::string> queries(std::string_view path) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
