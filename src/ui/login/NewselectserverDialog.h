// The login screen, built from the layout "server": the logo, the version and the filing
// notice; the login button (or the Dizivar edition's QQ and WeChat buttons) and, on the desktop
// and behind a hidden logo gesture, the test login panel with its test-server list and form; the
// account panel with the current server; the server list page with its range tabs and grid;
// enter, which copies the current server into the session and connects the game-server socket.
//
// The statics keep what lives for the whole process (the test-server list, the cached server
// list and its version, the current server, the notice version) and are saved in
// "savedata.cfg" of the application storage folder (initMsg, saveMsg). The password typed into
// the test panel is remembered only in the credential store, never in a file.
//
// Settings of the section "login": "serviceUrl" (the login service's base, else sdk.loginHost),
// "testServerA", "testServerB" and "editionTestServer" (the hosts of the built-in test entries,
// "host" or "host:port"; the port is 8001 otherwise), "registerUrl" (the test registration
// page), "credentialStore" (see CredentialStore.h), "logoEditions" (see loadLogo).
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace component {
class K3Component;
class K3Edit;
class K3Panel;
}  // namespace component
namespace starling::display {
class Image;
}
namespace starling::utils {
class RequestController;
}

namespace ui::login {

class NewselectserverDialog : public component::SingletonDialog<NewselectserverDialog> {
public:
    // The server list is where a session starts and ends.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    NewselectserverDialog();

    // ---- statics shared with the server list and the saved data ----
    static inline int yybPlatForm = -1;
    // The test servers: objects with zoneid, trueid, ip, port, name, tradeid (and reg).
    static inline rt::Value mInterSvrList = rt::Value::newArray();
    static inline int Internal = 1;
    // User-added test servers: "name@host@zone@truezone@trade#" each.
    static inline std::string SvrConfig;
    static inline std::string noticeVersion;
    static inline std::string serverListVersion;
    // The cached server list (an array of server records) or null.
    static inline rt::Value serverList = rt::Value::null();
    // The current server record (server list or test server) or null.
    static inline rt::Value lastServer = rt::Value::null();
    // The statics above (and whether the player entered through the list) as a run finds them
    // at its start; a run that starts over resets them so.
    static void resetLists();

    // ---- fields ----
    std::shared_ptr<component::K3Edit> m_cAccountEdit;
    std::shared_ptr<component::K3Edit> m_cPasswordEdit;
    // The Dizivar edition (application id "com.dizivar.tmgp.nesterol").
    bool isYYB = false;
    int svrange = 21;
    uint32_t timeOuthandle = 0;
    int mLastClickTime = 0;
    int mClickCOunt = 0;

    void LoadokInit() override;

    // ---- the login ----
    // The login button (2): the test login with panel 4 shown; the saved account on the desktop;
    // the channel service's login on devices (the buttons wait at most 5000 ms for its answer).
    void onLoginPlat(rt::Event* e = nullptr);
    void onLoginPlatQQ(rt::Event* e = nullptr);
    void onLoginPlatWX(rt::Event* e = nullptr);
    void setPlatform(int p);
    // The channel login answered with the account: the account panel shows it and the server
    // list is asked for.
    void loginISP(const std::string& account);
    void loginISP(const rt::Value& account) { loginISP(account.toString()); }
    void loginFailed();
    // The test panel's connect to the chosen test server (Kelb_Main::szIp, nPort), a password
    // login with the session's account and password. Needs no screen.
    static void connectTestServer();
    // The shell's automatic login: starts the login when the plain login button shows.
    void setOpenDoor();
    bool isLogined() const;
    void logout();
    void onLogOut(rt::Event* e = nullptr);
    // Four quick taps on the logo toggle the test panel (not while the account panel shows).
    void onLogo(rt::Event* e = nullptr);

    // ---- entering ----
    // Enter (button 8): copies the current server into the session and connects to it; ignored
    // while the test panel shows, without a server or for a server that cannot be entered.
    void __onEnter(rt::Event* e = nullptr);
    // The login answer: slides out, role selection (with roles) or role creation in.
    void loginSuccess(bool hasRoles = true);
    // The relogin: hides the screen, closes the socket and enters again (a test-panel login
    // connects again to its test server).
    void reSendLogin();
    void reset();

    // ---- the server list page ----
    void requestServerList(const rt::Value& serverid = rt::Value::null());
    void onServerListComplete(rt::Event& e);
    // The answer's text: "nodata", "nochange" or the list; anything else clears the grid.
    void takeServerList(const std::string& text);
    void AssignServerList();
    void ClearServerlist();
    void showServerRangeLst(int s, int e);
    void onSelectServer(rt::Event& e);
    static std::string servertStatus(int n);
    void onChangeServer(rt::Event* e = nullptr);
    void onBackChangeServer(rt::Event* e = nullptr);

    // ---- the test servers ----
    void initInternalSvrlist();
    void selectServer(const rt::Value& s);
    void onSelectOther(rt::Event& e);
    void onDelServer(rt::Event& e);
    void onCreateSver(rt::Event* e = nullptr);
    void onAddserver(rt::Event* e = nullptr);
    void onTouch(rt::Event* e = nullptr);
    void onInsideLogin(rt::Event* e = nullptr);
    void setSerpanel(bool b);
    void closeCreateSver(rt::Event* e = nullptr);
    static rt::Value changetestserver(const std::string& appid);
    // The test servers of "./config.svd" in the application folder; false without the file.
    static bool getLoctaionCig();
    // A test-server entry of the "svrconfig" text (its first four fields).
    static rt::Value entryFromConfig(const std::string& entry);

    // ---- saved data and the notice ----
    static void initMsg();
    static void saveMsg();
    static void onNoticeComplete(rt::Event& e);
    // The answer's text: "nochange" or the notice; anything else changes nothing.
    static void takeNotice(const std::string& text);
    // The login service's base address.
    static std::string serviceUrl();
    // The first three test servers (B, the edition's, A), and the entries of a "svrconfig"
    // text appended.
    static void initTestServers();
    static void appendConfigServers(const std::string& config);
    // Rewrites "savedata.cfg" in the layout of the test-server form.
    static void saveTestForm(const std::string& truezoneid, const std::string& svrzoneid, const std::string& ip,
                             const std::string& platid);
    // Keeps the password typed into the test panel in the credential store (never in a file).
    static void rememberTypedPassword(const std::string& account, const std::string& password);

    // The edition's logo from the text table, as panel 1's background (frame piece "1"): section
    // "loginLogo" number 0 lists "application id,picture" pairs joined by "+", the picture of
    // "default" standing for an id without one; the Android editions named in the setting
    // "login.logoEditions" (ids joined by ",") take the entry of "com.vomira.gredom.boltra".
    // The start-up uses the plain logo picture instead.
    void loadLogo();
    // Places panel 1 at the x and y that section "loginLogo" number 1 ("picture,x,y" triples
    // joined by "+") gives the picture; a picture not listed leaves it where it is.
    void setLogoPos(const std::string& picture);

    void dispose() override;

private:
    // Shows or hides the control when the layout has it.
    static void show(const std::shared_ptr<component::K3Component>& c, bool b);
    void setLogoBG();
    void placeLogo();
    void setQQBtn();
    void loadRecordVar();
    void showVersion();
    void placeLogoutButton();
    void enableLoginButtons();
    void cancelLoginTimer();
    void showCurrentServer(const rt::Value& server);
    void onLogoQueue(double ratio);
    void onYybQueue(double ratio);
    void applyYybTextures();

    std::shared_ptr<starling::display::Image> logoImage_;
    std::shared_ptr<starling::utils::RequestController> serverListRequest_;
    uint32_t enterTimer_ = 0;
    double listWidth_ = 0;
};

}  // namespace ui::login
