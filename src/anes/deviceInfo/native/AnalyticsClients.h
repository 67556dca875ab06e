// The analytics half of the device-information substitute: the five analytics clients, each a
// recording sink that keeps the reports it would send, as JSON texts with members in a fixed
// order ({"report": <what>, ...}). Each client is enabled at "init" by its id in the property
// list; a disabled client receives nothing.
//
// Main thread only (the reports arrive in native calls).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/DynamicObject.h"
#include "rt/Value.h"

namespace anes::deviceInfo::native {

class AnalyticsClients {
public:
    // The clients, by the property-list key of their id, in the order they start.
    static constexpr std::array<std::string_view, 5> kClients = {
        "RY_GAME_ID", "RY_TRACK_ID", "TD_GAMEANALITICS_ID", "TD_ADTRACKING_ID", "DATAEYE_ID"};

    struct Client {
        std::string key;
        bool enabled = false;
        std::string appId;
        std::string channel;
        std::vector<std::string> reports;
    };

    // Reads a property-list value; nothing when absent.
    using Plist = std::function<std::optional<std::string>(std::string_view key)>;

    AnalyticsClients();

    // One "dataStatitics" call: the report kind, then its one or two texts.
    void dataStatitics(std::string_view kind, const rt::Value& first, const rt::Value& second,
                       const Plist& plist);

    const Client& client(std::string_view key) const;
    // Whether the "TD_GAMEANALITICS_ID" client holds an account object now.
    bool hasAccount() const { return account_.has_value(); }

private:
    enum Index { RY_GAME, RY_TRACK, TD_GAME, TD_AD, DATAEYE };

    void init(const Plist& plist);
    void registerAccount(const std::string& account);
    void roleData(const std::string& json);
    void paystart(const std::string& json);
    void payfinish(const std::string& json);
    void quest(const std::string& json);
    void event(const std::string& name, const std::string& json);

    // Records a report on an enabled client; the members go in the order given.
    void report(Index c, std::string_view what,
                std::initializer_list<std::pair<std::string, rt::Value>> members = {});

    std::array<Client, 5> clients_;
    bool initialised_ = false;
    std::optional<std::string> account_;  // the account object of "TD_GAMEANALITICS_ID"
    std::shared_ptr<rt::DynamicObject> role_;  // the last role report, keys filled
};

}  // namespace anes::deviceInfo::native
