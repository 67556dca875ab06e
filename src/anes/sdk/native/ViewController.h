// The channel extension's controller: the one object that holds the logged-in channel user and
// the role data last reported, and that runs the channel service's login, payment and logout.
// On this client the channel service is scripted by the extension's settings (see
// ChannelExtension.h); the controller keeps the extension's rules, events and texts.
//
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Settings;
}

namespace anes::sdk::native {

class ViewController {
public:
    // Sends a status event (code, level) on the current context.
    using Dispatch = std::function<void(std::string code, std::string level)>;
    // Writes a line of the extension's log.
    using Log = std::function<void(const std::string& line)>;

    ViewController(Dispatch dispatch, Log log);

    // ---- role data, from "set_role_data" ----
    std::optional<std::string> zoneid;
    std::optional<std::string> roleid;
    std::optional<std::string> roleName;
    std::optional<std::string> roleLevel;
    std::optional<std::string> balance;
    std::optional<std::string> vip;
    std::optional<std::string> partyName;
    std::optional<std::string> _id;
    // ---- the channel user, from a successful login; emptied by logout ----
    std::string userId;
    std::string userName;
    std::string accessToken;
    // Whether the channel's floating button shows.
    bool floatingButton = false;

    // Shows the channel's login view; its answer comes from the settings "login": "result"
    // ("1" success, "0" failure, anything else: the player went back), "userId", "token",
    // and "rootViewController" (false: there is no view to show the login on). failing: the
    // answer is a failure whatever the settings say.
    void login(const rt::Settings& section, bool failing);
    // The channel's login answer arrived.
    void loginCompleted(const std::string& result, const std::string& uid, const std::string& token,
                        const std::string& channelLabel);
    // Starts a payment of the product; its answer comes from the settings "pay": "result"
    // ("1" paid, "0" failed) and "message" (the failure's text). Answers whether it was paid.
    bool pay(const std::string& productId, int total, const std::string& order,
             const rt::Settings& section, bool failing);
    void logout();
    // Copies the role data of the JSON object text; anything else changes nothing.
    void setRoleData(std::string_view json);
    // A play-time state of the player ("OnlineFirstTime", ...): logged only.
    void playTime(const std::string& currentGameType);

    // The login answer's JSON text for the user.
    std::string loginJSON(const std::string& channelLabel) const;

private:
    void send(std::string code, std::string level) const;

    Dispatch dispatch_;
    Log log_;
};

}  // namespace anes::sdk::native
