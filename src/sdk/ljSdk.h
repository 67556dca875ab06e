// The game's one entry point to the channel account-and-payment service. On this client the
// channel service is a substitute: what it would send to the channel is kept in a list that the
// fake's owner can read (sentRoleData()).
//
// Only the members the session layer uses so far are here; the rest of the wrapper joins this
// class with the native extension bridge.
#pragma once

#include <memory>
#include <vector>

#include "rt/DynamicObject.h"
#include "rt/EventDispatcher.h"

namespace sdk {

class ljSdk : public rt::EventDispatcher {
public:
    ljSdk() = default;

    // The singleton, made on first use.
    static std::shared_ptr<ljSdk> getMe();

    // The role data that the channel wants: the event kind `_id` ("active" for a newly
    // registered account, "" for an update), `zoneId`, `serverId`, `roleName` and the rest.
    static const std::shared_ptr<rt::DynamicObject>& ljObj();
    // Sends a copy of the role data held in ljObj to the channel service.
    static void setExtRoleData();

    // The role data the channel service received, oldest first.
    static const std::vector<std::shared_ptr<rt::DynamicObject>>& sentRoleData();
};

}  // namespace sdk
