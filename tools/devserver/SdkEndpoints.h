// The two endpoints the phone services call on the game's own hosts: the channel's device
// report ("GET /idfa.php" on the login host) and the push registration ("POST /addtoken.php" on
// the push server). The HTTP server records their requests like every other; each answers
// 200 "ok" unless a test scripts another status for its path.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace devserver {

class HttpServer;

class SdkEndpoints {
public:
    static constexpr const char* kDeviceReport = "/idfa.php";
    static constexpr const char* kPushRegistration = "/addtoken.php";

    // Installs both endpoints on the server.
    explicit SdkEndpoints(HttpServer& http);

    // The status the path answers from now on (200 again to restore it). Any thread.
    void setStatus(std::string_view path, int status);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
