// The main game screen. Only what the session layer uses so far is here: its flags and its
// visibility. The main screen's own work joins with the HUD.
#pragma once

#include <memory>

#include "component/K3Dialog.h"

#include "rt/DynamicObject.h"

namespace ui {

class control : public component::K3Dialog {
public:
    control() : K3Dialog("control") {}
    std::string className() const override { return "ui::control"; }

    // The singleton, made on first use.
    static std::shared_ptr<control> getme();
    // The singleton when it exists, else none.
    static std::shared_ptr<control> instance();

    // ---- requests of other players, pending behind the alert icons ----
    // A request record: `name1` the other player's name; for a guild invitation `name2` the
    // guild's name.
    using Request = std::shared_ptr<rt::DynamicObject>;
    // Queues a request. Type 0, a friend request (addFriend): an earlier request of the same
    // player is replaced, requests of others stay queued. Type 1, a guild invitation: likewise,
    // matched on player and guild. Type 2, an invitation into another player's team: likewise.
    // Type 3, an application to join the player's team: every pending team invitation is
    // dropped, and the application is queued unless one of the same player is pending. Pending
    // records with an empty name never match. Other types are ignored.
    void addAlerticon(int type, const Request& data);
    // The friend-request part of addAlerticon.
    void addFriend(const Request& data);
    std::vector<Request> friendsinfos;
    std::vector<Request> guildinfos;
    std::vector<Request> teaminviteinfos;
    std::vector<Request> teamapplyinfos;
    // ---- end of the requests ----

    // When set, a lost connection returns to server selection instead of reconnecting.
    bool wh_no_reconnect = false;
    // Cleared when a reconnect begins.
    static inline bool isluaReady = false;

protected:
    void onClose() override;
};

}  // namespace ui
