// The server selection (login) dialog. Only what the session layer uses so far is here: the
// enter button (8) and its action, which connects to the chosen server; the reactions to a login
// answer; the reset after a failed connect; the channel login. The login screen's layout, server list and saved
// logins join with the login screens.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Value.h"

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
    // Logs in with the channel account's data; the channel login joins with the login screens,
    // until then the account handed over is kept.
    void loginISP(const rt::Value& account) { m_ispAccount = account; }
    rt::Value m_ispAccount;

    // ---- the channel login ----
    // The server entry last chosen (an object with "server_name", "name", ...), or null.
    static inline rt::Value lastServer = rt::Value::null();
    // The login button (2): on the desktop, with an account, the account is logged in at once;
    // on a device the channel service's login starts and answers with loginISP or loginFailed.
    void onLoginPlat(rt::Event* e = nullptr);
    // The channel login answered with the account text: it becomes the session's account.
    void loginISP(const std::string& account);
    // The channel login failed: the login button is enabled again.
    void loginFailed();
    // Back to the logged-out state: the login button is enabled.
    void logout();
    // The shell's automatic login once the screen shows: the channel login starts when the plain
    // login button shows (panel 4 hidden, button 2 shown, not the Dizivar edition).
    void setOpenDoor();
    // Closes the server-list page (panel 5): button 2 (or the edition's 68 and 69) shown exactly
    // when panel 6 is hidden, panel 1 shown.
    void onBackChangeServer(rt::Event* e = nullptr);
    // The Dizivar edition (application id "com.dizivar.tmgp.nesterol").
    bool isYYB = false;

};

}  // namespace ui::login
