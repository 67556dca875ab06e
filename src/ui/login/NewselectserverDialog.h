// The server selection (login) dialog. Only what the session layer uses so far is here: the
// enter button (8) and its action, which connects to the chosen server; the reactions to a login
// answer; the reset after a failed connect. The login screen's layout, server list and saved
// logins join with the login screens.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::login {

class NewselectserverDialog : public component::SingletonDialog<NewselectserverDialog> {
public:
    NewselectserverDialog();

    // The enter action (button 8): connects the game-server socket to the chosen server
    // (Kelb_Main::szIp, nPort) and remembers it as the last login server. The session sends the
    // pre-login when the socket connects.
    void __onEnter(rt::Event* e = nullptr);
    // The reaction to a successful login answer: with roles the role selection follows (shown
    // unless reconnecting), without roles the role creation.
    void loginSuccess(bool hasRoles = true);
    // Hides the dialog, closes the socket and enters again.
    void reSendLogin();
    // Closes the socket and enables the enter button again, so that the player can retry.
    void reset();

};

}  // namespace ui::login
