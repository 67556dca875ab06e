/*
 * Runs the login screen: it wires the layout's controls, loads the pictures, performs the login
 * and enters a game server. A channel or saved-account login ends in loginISP, which shows the
 * account panel and asks for the server list; __onEnter then copies lastServer into the statics of
 * Kelb_Main and connects the socket. The test panel takes a shorter path and connects straight to
 * the address already in Kelb_Main. The visibility of panel 4 (test login) and panel 6 (account)
 * is itself the state on which the handlers branch, so showing or hiding either changes what the
 * buttons do.
 */
#include "ui/login/NewselectserverDialog.h"

#include <cmath>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "network/TcpSock.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/File.h"
#include "rt/Function.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "launcher/UpdateRecord.h"
#include "sdk/ljSdk.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/text/TextOptions.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/RequestController.h"
#include "starling/utils/SystemUtil.h"
#include "starling/utils/Markup.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"
#include "ui/login/servercell.h"

namespace ui::login {

using starling::utils::AssetManager;
using starling::utils::BdfManager;
using starling::utils::SystemUtil;

namespace {

constexpr const char* kYybApp = "com.dizivar.tmgp.nesterol";
// Shared by the login buttons and by enter: the longest they stay disabled when nothing enables
// them sooner.
constexpr int kLoginTimeoutMs = 5000;
constexpr int kQuickTapMs = 800;
// The edition whose logo entry the Android editions of the setting "login.logoEditions" share.
constexpr const char* kLogoEdition = "com.vomira.gredom.boltra";

void enable(const std::shared_ptr<component::K3Button>& b, bool on) {
    if (b) b->setEnabled(on);
}

// Pictures load only with a display; a run of the session alone loads none.
bool canLoadPictures() {
    const starling::core::Starling* display = starling::core::Starling::current();
    return display && display->context();
}

// The server lists, the server chosen and whether the player entered through the list belong to
// the run, as the screen does: a run that starts over finds them as at its start.
[[maybe_unused]] const bool kListsJoined = component::SessionScope::join(
    component::Lifetime::Process, "ui.login::NewselectserverDialog lists", &NewselectserverDialog::resetLists);

}  // namespace

// A static that joins the process-wide group must be reset here as well, or a run that starts over
// would see the value of the run before it.
void NewselectserverDialog::resetLists() {
    yybPlatForm = -1;
    mInterSvrList = rt::Value::newArray();
    Internal = 1;
    SvrConfig.clear();
    noticeVersion.clear();
    serverListVersion.clear();
    serverList = rt::Value::null();
    lastServer = rt::Value::null();
    Kelb_Main::isISP = false;
}

NewselectserverDialog::NewselectserverDialog() : SingletonDialog("server", kFromLayout) {}

void NewselectserverDialog::show(const std::shared_ptr<component::K3Component>& c, bool b) {
    if (c) c->setVisible(b);
}

void NewselectserverDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    // Set before any button is dressed or shown: setQQBtn, the visibility lines below and later
    // enableLoginButtons and logout all branch on it.
    isYYB = anes::deviceInfo::deviceInfo::getAppID() == kYybApp;
    if (auto b = getButton(2)) b->addActionListener(rt::fn(this, &NewselectserverDialog::onLoginPlat));
    if (auto b = getButton(68)) b->addActionListener(rt::fn(this, &NewselectserverDialog::onLoginPlatWX));
    if (auto b = getButton(69)) b->addActionListener(rt::fn(this, &NewselectserverDialog::onLoginPlatQQ));
    if (auto b = getButton(3)) {
        b->setVisible(false);
        b->addActionListener(rt::fn(this, &NewselectserverDialog::onInsideLogin));
    }
    m_cAccountEdit = getEdit(34);
    m_cPasswordEdit = getEdit(35);
    show(getPanel(5), false);
    show(getPanel(13), false);
    // The test panel starts open on Windows only; elsewhere it takes the logo gesture of onLogo to
    // bring it up.
    show(getPanel(4), SystemUtil::isWindows());
    show(getButton(33), false);

    setLogoBG();
    setQQBtn();
    show(getButton(2), !isYYB);
    show(getButton(68), isYYB);
    show(getButton(69), isYYB);

    // Labels 7 and 56 are later placed by the measured width of their text, which is why they grow
    // sideways from the left instead of keeping a fixed box.
    for (int id : {7, 30, 56}) {
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize(starling::text::AutoSize::HORIZONTAL);
        }
    }
    show(getPanel(6), false);
    // Parked one stage height above the top edge rather than hidden: a stage 720 high puts it at y
    // -720.
    if (auto form = getPanel(14)) form->setPosition(340, -Kelb_Main::StageHeight);

    if (auto b = getButton(8)) b->addActionListener(rt::fn(this, &NewselectserverDialog::__onEnter));
    if (auto logo = getPanel(1))
        logo->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &NewselectserverDialog::onLogo));
    // Must run before the two edits are filled, since they copy the session's account and password
    // as they stand at that moment, and before the cached server list is checked further down.
    initMsg();
    if (m_cAccountEdit) m_cAccountEdit->setText(Kelb_Main::szAccount);
    if (m_cPasswordEdit) {
        m_cPasswordEdit->setPassword(true);
        m_cPasswordEdit->setText(Kelb_Main::szPassword());
    }

    if (auto p = getPanel(9))
        p->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &NewselectserverDialog::onChangeServer));
    if (auto b = getButton(12))
        b->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &NewselectserverDialog::onLogOut));
    if (auto b = getButton(26)) b->addActionListener(rt::fn(this, &NewselectserverDialog::onBackChangeServer));
    if (auto p = getPanel(15)) {
        // Only the strip of 386 by 60 at the panel's origin shows; content below it stays cut off
        // until the clip is changed.
        p->setClipRect(starling::geom::Rectangle{0, 0, 386, 60});
        p->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &NewselectserverDialog::onTouch));
    }
    if (auto p = getPanel(37))
        p->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &NewselectserverDialog::onAddserver));
    if (auto b = getButton(51)) b->addActionListener(rt::fn(this, &NewselectserverDialog::onCreateSver));
    if (auto b = getButton(50)) b->addActionListener(rt::fn(this, &NewselectserverDialog::closeCreateSver));
    initInternalSvrlist();

    // The list and its version are kept only as a pair. If either is missing both are dropped, so
    // a version never stands for a list that is not there.
    if (!serverList.isArray() || serverListVersion.empty()) {
        serverList = rt::Value::null();
        serverListVersion.clear();
    }
    if (auto list = getListBox(27)) {
        list->setTemplateClass<servercell>(getPanel(28));
        list->setCross(false);
    }
    AssignServerList();

    showVersion();
    // Follows showVersion because the button's place depends on the height of the version text
    // just set.
    placeLogoutButton();
    loadRecordVar();
}

// ---- logo, version, filing notice ----

void NewselectserverDialog::setLogoBG() {
    const auto assets = AssetManager::getme();
    if (!assets->getTexture("logo")) {
        if (!canLoadPictures()) return;
        assets->enqueue(std::string("logo.png"));
        // The picture goes to the screen shown when it arrives: a screen built again while it
        // loads finds its own queue empty (the name is already loading) and waits for this one.
        assets->loadQueue(rt::fn([](double progress) {
            if (const auto screen = instance()) screen->onLogoQueue(progress);
        }));
        return;
    }
    placeLogo();
}

// The progress value is ignored and the texture itself is asked for, so early reports do nothing
// and repeated ones merely place the same logo again.
void NewselectserverDialog::onLogoQueue(double) {
    if (AssetManager::getme()->getTexture("logo")) placeLogo();
}

void NewselectserverDialog::placeLogo() {
    const auto logo = getPanel(1);
    const auto texture = AssetManager::getme()->getTexture("logo");
    if (!logo || !texture) return;
    // The image is created once and then kept; later calls swap its texture, so the panel never
    // collects a second picture.
    if (!logoImage_) {
        logoImage_ = std::make_shared<starling::display::Image>();
        logo->addChild(logoImage_);
    }
    logoImage_->setTexture(texture);
    const int w = static_cast<int>(logoImage_->texturewidth());
    const int h = static_cast<int>(logoImage_->textureheight());
    logoImage_->setTempSize(w, h);
    logo->setWidth(w);
    logo->setHeight(h);
    // Centres the logo in the space above the account panel. With that panel at y 400 and a logo
    // 200 high, y becomes (400 - 200) * 0.5 = 100; a logo taller than the space gets a negative y.
    const auto account = getPanel(6);
    const double accountY = account ? account->y() : 0;
    logo->setX(Kelb_Main::StageWidth * 0.5 - logo->width() * 0.5);
    logo->setY((accountY - logo->height()) * 0.5);
}

void NewselectserverDialog::loadLogo() {
    std::string app = anes::deviceInfo::deviceInfo::getAppID();
    for (const std::string& edition : rt::split(rt::Settings::current().getString("login.logoEditions"), ",")) {
        if (!edition.empty() && edition == app) app = kLogoEdition;
    }
    // "application id,picture" pairs; a later pair of the same id replaces an earlier one.
    std::string picture, fallback;
    // With the text "a,one+default,two" the id "a" gets "one" and an id not listed gets "two". If
    // neither an entry nor a default is found, the panel stays as it was.
    for (const std::string& pair : rt::split(BdfManager::globalText("loginLogo", 0), "+")) {
        const std::vector<std::string> f = rt::split(pair, ",");
        if (f.size() < 2) continue;
        if (f[0] == app) picture = f[1];
        if (f[0] == "default") fallback = f[1];
    }
    if (picture.empty()) picture = fallback;
    const auto logo = getPanel(1);
    if (picture.empty() || !logo) return;
    logo->setBgImage(picture, "1");
    // The place is looked up by picture, not by application id, so editions that share a picture
    // also share its position.
    setLogoPos(picture);
}

void NewselectserverDialog::setLogoPos(const std::string& picture) {
    const auto logo = getPanel(1);
    if (!logo) return;
    // "picture,x,y" triples, the last of the picture's counting; one whose place is not a
    // number is skipped.
    for (const std::string& triple : rt::split(BdfManager::globalText("loginLogo", 1), "+")) {
        const std::vector<std::string> f = rt::split(triple, ",");
        if (f.size() < 3 || f[0] != picture) continue;
        const double x = rt::stringToNumber(f[1]), y = rt::stringToNumber(f[2]);
        if (std::isfinite(x) && std::isfinite(y)) logo->setPosition(x, y);
    }
}

void NewselectserverDialog::setQQBtn() {
    if (!isYYB) return;
    const auto assets = AssetManager::getme();
    bool missing = false;
    for (const char* name : {"xm_login_qq", "xm_login_wx"}) {
        // The texture is dropped before the check, so that a picture left by an earlier screen is
        // loaded anew. Without a display it is dropped and nothing is queued.
        assets->removeTexture(name);
        if (!assets->getTexture(name) && canLoadPictures()) {
            assets->enqueue(std::string(name) + ".png");
            missing = true;
        }
    }
    applyYybTextures();
    if (missing) assets->loadQueue(rt::fn(this, &NewselectserverDialog::onYybQueue));
}

void NewselectserverDialog::onYybQueue(double) { applyYybTextures(); }

void NewselectserverDialog::applyYybTextures() {
    const auto assets = AssetManager::getme();
    const std::pair<const char*, int> pictures[] = {{"xm_login_qq", 69}, {"xm_login_wx", 68}};
    // Runs once at once and again on progress reports, so a picture that has not arrived is simply
    // passed over. The caption is cleared only together with setting the picture, which leaves a
    // readable button when loading fails.
    for (const auto& [name, id] : pictures) {
        const auto texture = assets->getTexture(name);
        const auto button = getButton(id);
        if (!texture || !button) continue;
        button->setUpState(texture);
        button->setText("");
    }
}

void NewselectserverDialog::showVersion() {
    std::string updateVersion;
    try {
        const rt::File info = SystemUtil::documentsDirectory().resolvePath(SystemUtil::userStoragePath() + "/update.info");
        if (const auto record = launcher::UpdateRecord::read(info.nativePath())) updateVersion = record->ver;
    } catch (const std::exception&) {
        updateVersion.clear();
    }
    const auto label = getLabel(7);
    if (!label) return;
    std::string text = BdfManager::globalText("system", 159) + Kelb_Main::getme()->appVersion;
    if (!updateVersion.empty()) text += BdfManager::globalText("system", 158) + updateVersion;
    label->setText(text);
    // Measured after setText, as the place depends on the new text. On a stage 1280 wide, a text
    // 200 wide starts at x 1056, leaving a margin of 24.
    const auto bounds = label->gettextBounds();
    label->setX(Kelb_Main::StageWidth - bounds.width - 24);
    label->setY(Kelb_Main::StageHeight - bounds.height - 5);
}

void NewselectserverDialog::placeLogoutButton() {
    const auto button = getButton(12);
    const auto account = getPanel(6);
    const auto version = getLabel(7);
    if (!button || !account) return;
    // The version label may be absent and then counts as height 0. On a stage 720 high, with the
    // account panel at y 20, a button 40 high and a version text 20 high, the button's y is 720 -
    // 20 - 40 - 20 - 10 = 630.
    const double versionHeight = version ? version->gettextBounds().height : 0;
    button->setX(Kelb_Main::StageWidth - account->x() - button->width() - 24);
    button->setY(Kelb_Main::StageHeight - account->y() - button->height() - versionHeight - 10);
}

void NewselectserverDialog::loadRecordVar() {
    const auto label = getLabel(56);
    if (!label) return;
    // The text is looked up per application id; a missing or empty entry hides the label instead
    // of leaving the layout's text on show.
    const auto text = BdfManager::getGlobalString("record_" + anes::deviceInfo::deviceInfo::getAppID(), 0);
    const bool has = text && !text->empty();
    label->setVisible(has);
    if (!has) return;
    label->setText(*text);
    const auto bounds = label->gettextBounds();
    label->setX((Kelb_Main::StageWidth - bounds.width) * 0.5);
    label->setY(Kelb_Main::StageHeight - bounds.height - 5);
}

// ---- the logo gesture ----

void NewselectserverDialog::onLogo(rt::Event*) {
    const int now = rt::getTimer();
    // Zero means no tap yet. The first tap then measures a span of 0 and counts as 1, so the
    // fourth quick tap reaches 4 and passes the test below. A gap of 800 ms or more sets the count
    // back to 0.
    if (mLastClickTime == 0) mLastClickTime = now;
    if (rt::timerSpan(mLastClickTime, now) < kQuickTapMs) {
        ++mClickCOunt;
    } else {
        mClickCOunt = 0;
    }
    mLastClickTime = now;
    if (mClickCOunt > 3) {
        const auto account = getPanel(6);
        if (!account || !account->visible()) {
            if (auto panel = getPanel(4)) panel->setVisible(!panel->visible());
        }
        mClickCOunt = 0;
    }
}

// ---- the login ----

void NewselectserverDialog::onLoginPlat(rt::Event*) {
    // The visible test panel decides first, so on Windows the saved-account login further down is
    // reached only with that panel hidden.
    const auto panel = getPanel(4);
    if (panel && panel->visible()) {
        Kelb_Main::isISP = false;
        // Account and password go into the session before the connect, because connectTestServer
        // takes no arguments and the login uses the session's values.
        Kelb_Main::szAccount = m_cAccountEdit ? m_cAccountEdit->text() : std::string();
        Kelb_Main::setSzPassword(m_cPasswordEdit ? m_cPasswordEdit->text() : std::string());
        connectTestServer();
        rememberTypedPassword(Kelb_Main::szAccount, Kelb_Main::szPassword());
        saveMsg();
        return;
    }
    // No channel service is asked on the desktop: the saved account goes to loginISP as if a
    // channel had answered with it. Without a saved account the press does nothing.
    if (SystemUtil::isWindows()) {
        if (Kelb_Main::szAccount.empty()) return;
        for (int id : {2, 68, 69}) show(getButton(id), false);
        show(getPanel(6), true);
        loginISP(Kelb_Main::szAccount);
        return;
    }
    if (!sdk::ljSdk::getMe()) return;
    sdk::ljSdk::login();
    for (int id : {2, 68, 69}) enable(getButton(id), false);
    // A timer left from an earlier attempt would enable the buttons too soon for this one, so only
    // the newest may run. loginISP and loginFailed cancel it when the answer comes first.
    cancelLoginTimer();
    timeOuthandle = rt::setTimeout(rt::fn(this,
                                          [this] {
                                              timeOuthandle = 0;
                                              enableLoginButtons();
                                          }),
                                   kLoginTimeoutMs);
}

void NewselectserverDialog::connectTestServer() {
    network::TcpSock::getMe()->ConnectServer(Kelb_Main::szIp, rt::parseIntLenient(Kelb_Main::nPort));
    Kelb_Main::szLastLoginIP = Kelb_Main::szIp;
    Kelb_Main::nLastLoginPort = Kelb_Main::nPort;
    // Forgets the role chosen in an earlier session, so that it is not carried over to this
    // server; __onEnter does the same.
    Kelb_Main::selectroleid = -1;
    Kelb_Main::selectrolename.clear();
}

void NewselectserverDialog::onLoginPlatQQ(rt::Event* e) {
    // The platform is handed over before the login starts: 1 for QQ, 0 for WeChat, while -1 in
    // yybPlatForm means neither was chosen yet.
    setPlatform(1);
    onLoginPlat(e);
}

void NewselectserverDialog::onLoginPlatWX(rt::Event* e) {
    setPlatform(0);
    onLoginPlat(e);
}

void NewselectserverDialog::setPlatform(int p) {
    // In other editions this changes nothing, though the calling handler still goes on to
    // onLoginPlat.
    if (!isYYB) return;
    yybPlatForm = p;
    auto o = rt::DynamicObject::make();
    o->set("_id", "platform");
    o->set("plat", p);
    anes::sdk::GameProxy::getInstance()->setExtRoleData(rt::Value(o));
}

void NewselectserverDialog::enableLoginButtons() {
    enable(getButton(2), !isYYB);
    enable(getButton(68), isYYB);
    enable(getButton(69), isYYB);
}

void NewselectserverDialog::cancelLoginTimer() {
    if (timeOuthandle == 0) return;
    rt::clearTimeout(timeOuthandle);
    timeOuthandle = 0;
}

void NewselectserverDialog::loginISP(const std::string& account) {
    cancelLoginTimer();
    if (auto label = getLabel(36)) {
        // The account is the player's text, never markup.
        using starling::utils::Markup;
        label->setHtmlText(Markup::trusted("<u>") + Markup::font("#00ff00", Markup::trusted("<u>") + Markup::text(account) + Markup::trusted("</u>"), 25) +
                           Markup::trusted("</u>"));
    }
    // The buttons may be hidden by now, but they are enabled all the same so that they work when
    // logout shows them again.
    enableLoginButtons();
    show(getPanel(6), true);
    Kelb_Main::szAccount = account;
    requestServerList(rt::Value::null());
    saveMsg();
    // Only a record that has "server_name" is kept as the current server. Test-server records
    // carry "name" instead, so one left from a test login is dropped here and the display
    // refreshed without it.
    if (lastServer.isObject() && lastServer.hasOwnProperty("server_name")) return;
    lastServer = rt::Value::null();
    AssignServerList();
}

void NewselectserverDialog::loginFailed() {
    enableLoginButtons();
    cancelLoginTimer();
}

void NewselectserverDialog::setOpenDoor() {
    const auto panel = getPanel(4);
    const auto login = getButton(2);
    // On Windows the test panel starts open, so the automatic login does nothing there until the
    // panel is hidden. onLoginPlat accepts the null event because it never reads it.
    if ((!panel || !panel->visible()) && login && login->visible() && !isYYB) onLoginPlat(nullptr);
}

bool NewselectserverDialog::isLogined() const {
    // There is no separate login flag: loginISP shows this panel and logout hides it, so other
    // code that touches its visibility also changes this answer.
    const auto account = getPanel(6);
    return account && account->visible();
}

void NewselectserverDialog::onLogOut(rt::Event*) {
    if (SystemUtil::isWindows()) {
        logout();
    } else {
        sdk::ljSdk::logout();
    }
}

// Resets the controls only; the session's account and lastServer stay. Buttons are shown and also
// enabled, since a login may have left them hidden, disabled or both.
void NewselectserverDialog::logout() {
    if (auto account = getPanel(6)) {
        account->setExtendData(rt::Value::null());
        account->setVisible(false);
    }
    if (isYYB) {
        for (int id : {68, 69}) {
            show(getButton(id), true);
            enable(getButton(id), true);
        }
    } else {
        show(getButton(2), true);
        enable(getButton(2), true);
    }
}

// ---- entering ----

void NewselectserverDialog::__onEnter(rt::Event*) {
    if (const auto panel = getPanel(4); panel && panel->visible()) return;
    // Marks a login through the server list; reSendLogin reads it to decide which way to connect
    // again.
    Kelb_Main::isISP = true;
    if (!lastServer.isObject()) return;
    const int status = lastServer.get("server_status").toInt();
    // Refused before any address, zone or role is copied, so the session keeps its earlier values.
    if (status == 111 || status == 112) return;
    const std::string address = lastServer.get("server_address").toString();
    // Splits at the first colon: "host:9001" gives "host" and "9001". Without a colon, find
    // returns npos and substr takes the whole text as the host.
    const size_t colon = address.find(':');
    Kelb_Main::szIp = address.substr(0, colon);
    // An address without a port takes the connect's default port.
    Kelb_Main::nPort = colon == std::string::npos ? std::string("8001") : address.substr(colon + 1);
    Kelb_Main::nPlatformID = rt::toInt32(lastServer.get("tradeid").toNumber());
    Kelb_Main::nSvrZoneid = lastServer.get("server_id").toString();
    Kelb_Main::nTrueZoneid = lastServer.get("tid").toString();
    Kelb_Main::selectroleid = -1;
    Kelb_Main::selectrolename.clear();
    if (auto b = getButton(8)) {
        // Keeps repeated taps from opening further connections. reSendLogin can come here while an
        // earlier timer still runs, so that one is cleared first; otherwise it would enable the
        // button before the new wait is over.
        b->setEnabled(false);
        if (enterTimer_) rt::clearTimeout(enterTimer_);
        enterTimer_ = rt::setTimeout(rt::fn(this,
                                            [this] {
                                                enterTimer_ = 0;
                                                enable(getButton(8), true);
                                            }),
                                     kLoginTimeoutMs);
    }
    network::TcpSock::getMe()->ConnectServer(Kelb_Main::szIp, rt::parseIntLenient(Kelb_Main::nPort));
    Kelb_Main::szLastLoginIP = Kelb_Main::szIp;
    Kelb_Main::nLastLoginPort = Kelb_Main::nPort;
}

void NewselectserverDialog::loginSuccess(bool hasRoles) {
    const int w = Kelb_Main::StageWidth;
    // This screen leaves to the left while the next one starts just beyond the right edge, at x =
    // w, and slides to the centre: w 1280 and a width of 800 end at x 240.
    moveto(-w, static_cast<int>(y()), 250);
    const auto roles = selectrole::getme();
    if (hasRoles) {
        roles->setX(w);
        // During a reconnect the role screen is moved into place, but its visibility is left as it
        // was.
        if (!Kelb_Main::isReconnect) roles->setVisible(true);
        roles->moveto(static_cast<int>((w - roles->width()) / 2), static_cast<int>(roles->y()), 250);
        return;
    }
    const auto hero = createhero::getme();
    hero->initSelect();
    hero->setX(w);
    hero->setVisible(true);
    // The role screen goes out to the left too, so that it does not stay behind role creation if
    // it was on the stage.
    roles->moveto(-w, static_cast<int>(roles->y()), 250);
    hero->moveto(static_cast<int>((w - hero->width()) / 2), static_cast<int>(hero->y()), 250);
}

void NewselectserverDialog::reSendLogin() {
    setVisible(false);
    // The old connection is closed first, as both ways below open a new one.
    network::TcpSock::getMe()->close();
    // Enter is ignored while the test panel shows: a login of the test panel logs in again as it
    // did, with the account and password it sent.
    const auto panel = getPanel(4);
    if (!Kelb_Main::isISP && panel && panel->visible()) {
        connectTestServer();
        return;
    }
    __onEnter(nullptr);
}

void NewselectserverDialog::reset() {
    network::TcpSock::getMe()->close();
    // A running enter timer is left alone: when it fires it only enables this same button again,
    // and the next __onEnter clears it.
    enable(getButton(8), true);
}

void NewselectserverDialog::dispose() {
    // Both timers and the list request call back into this dialog, so they are stopped before the
    // base class takes it down. Ids are set to 0 and pointers reset, which lets these steps run a
    // second time without effect.
    cancelLoginTimer();
    if (enterTimer_) rt::clearTimeout(enterTimer_);
    enterTimer_ = 0;
    if (serverListRequest_) serverListRequest_->dispose();
    serverListRequest_.reset();
    logoImage_.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::login
