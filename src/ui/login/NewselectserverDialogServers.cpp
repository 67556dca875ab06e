// The login screen's servers: the server list of the login service (its request and answer,
// the page with its range tabs and grid) and the test servers of the test login panel.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/LabelFit.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Function.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/RequestController.h"
#include "starling/utils/SystemUtil.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/servercell.h"
#include "ui/login/serverlistpanel.h"

namespace ui::login {

using starling::utils::BdfManager;
using starling::utils::RequestController;
using starling::utils::SystemUtil;

namespace {

// Keeps the two kinds of servers the login screen offers. For the service's list,
// requestServerList sends the query, takeServerList checks the answer, AssignServerList builds the
// range tabs, and showServerRangeLst fills the grid for one range. For the test panel,
// mInterSvrList holds the entries, initInternalSvrlist turns them into rows, and selectServer
// copies the chosen one into Kelb_Main. Both sides share lastServer, whose entries differ in
// shape: service entries have "server_name", test entries have "name". Choices on either side end
// in a save, so fields must be set before that call.
constexpr const char* kContentType = "application/json:charset=utf-8";
constexpr const char* kNoServer = "请选择服务器";
constexpr const char* kDefaultPort = "8001";
constexpr size_t kMaxConfigBytes = 1024 * 1024;
constexpr int kRowStep = 62;

int statusOf(const rt::Value& server) { return server.get("server_status").toInt(); }

// Gives HTML text, since the status may carry a font tag, so labels must take it through
// setHtmlText. A status that servertStatus does not know leaves empty brackets after the name.
std::string nameWithStatus(const rt::Value& server) {
    return server.get("server_name").toString() + "(" + NewselectserverDialog::servertStatus(statusOf(server)) + ")";
}

std::string registerUrl() { return rt::Settings::current().getString("login.registerUrl"); }

// A built-in test server's host from its setting: "host" or "host:port".
rt::Value testEntry(std::string_view setting, std::string zoneid, std::string trueid, std::string tradeid) {
    std::string host = rt::Settings::current().getString(setting, "127.0.0.1");
    std::string port = kDefaultPort;
    // Splits at the last colon: "alpha:9001" gives ip "alpha" and port "9001", while "alpha" alone
    // keeps port "8001". The port is cut out first, because the resize then drops it from host.
    if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        port = host.substr(colon + 1);
        host.resize(colon);
    }
    rt::Value e = rt::Value::newObject();
    e.set("zoneid", std::move(zoneid));
    e.set("trueid", std::move(trueid));
    e.set("ip", host);
    e.set("port", port);
    e.set("tradeid", std::move(tradeid));
    return e;
}

// Entries A and B: named by their host's last number.
rt::Value builtInEntry(std::string_view setting, std::string trueid) {
    rt::Value e = testEntry(setting, "2", std::move(trueid), "4");
    const std::string host = e.get("ip").toString();
    const size_t dot = host.rfind('.');
    // A host "a.b.17" is named "17服务器"; a host without a dot is used whole.
    e.set("name", (dot == std::string::npos ? host : host.substr(dot + 1)) + "服务器");
    e.set("reg", registerUrl());
    return e;
}

// Compares by content, because a lastServer read back from the file is another object than the
// entry in the array. The comparison is strict, so a text "4" and a number 4 differ. The port and
// trueid are not compared.
bool sameTestServer(const rt::Value& a, const rt::Value& b) {
    if (!a.isObject() || !b.isObject()) return false;
    for (const char* key : {"ip", "tradeid", "zoneid", "name"})
        if (!strictEquals(a.get(key), b.get(key))) return false;
    return true;
}

std::string channelFor(bool single) {
    if (SystemUtil::isWindows()) return single ? "360" : "ios_gowt";
    return sdk::ljSdk::getMe()->getChannelLabel();
}

// A value that cannot be read counts as empty, so one absent bundle key does not stop the request.
std::string bundleValue(const std::string& key) {
    try {
        return anes::deviceInfo::deviceInfo::getBundleInfo(key);
    } catch (const std::exception&) {
        return {};
    }
}

std::string getMordaxPara() {
    if (!SystemUtil::isAndroid()) return {};
    // On Android the result is never empty: with all three values absent it is still "//".
    return bundleValue("GAME_ID") + "/" + bundleValue("MORDAX_CHANNEL_ID") + "/" + bundleValue("MORDAX_GAME_CHANNEL_ID");
}

}  // namespace

// Takes the first setting that is not empty. Trailing slashes are cut because callers append
// "/getServerList.php" and the like: "host//" becomes "host". An empty result means there is no
// service, and callers must test for it before sending.
std::string NewselectserverDialog::serviceUrl() {
    const auto& s = rt::Settings::current();
    std::string base = s.getString("login.serviceUrl");
    if (base.empty()) base = s.getString("sdk.loginHost");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Maps a status code to its text, with colour for the 101 to 105 group. The text ids form one run:
// 101 and 102 give 161 and 162, 111 to 113 give 165 to 167, and 201 and 202 give 168 and 169. Only
// 105 has its text written here. Other codes give an empty text.
std::string NewselectserverDialog::servertStatus(int n) {
    const auto g = [](int id) { return BdfManager::globalText("system", id); };
    switch (n) {
        case 101:
        case 102:
            return "<font color='#00ff00'>" + g(n + 60) + "</font>";
        case 103:
            return "<font color='#ffff00'>" + g(163) + "</font>";
        case 104:
            return "<font color='#ff0000'>" + g(164) + "</font>";
        case 105:
            return "<font color='#9933FF'>未开</font>";
        case 111:
        case 112:
        case 113:
            return g(n + 54);
        case 201:
        case 202:
            return g(n - 33);
        default:
            return {};
    }
}

// ---- the server list ----

void NewselectserverDialog::requestServerList(const rt::Value& serverid) {
    const std::string base = serviceUrl();
    if (base.empty()) {
        rt::trace("login: no login service address, the server list is not asked for");
        return;
    }
    const std::string appid = anes::deviceInfo::deviceInfo::getAppID();
    std::string adtrack = bundleValue("GGOD_ADTRACKING");
    // The Android value takes precedence; elsewhere getMordaxPara is empty and the bundle's own
    // value stays.
    if (const std::string mordax = getMordaxPara(); !mordax.empty()) adtrack = mordax;
    const bool single = !serverid.isNullish();
    const auto enc = [](const std::string& v) { return rt::encodeURIComponent(v); };
    std::string query;
    if (single) query = "serverid=" + enc(serverid.toString()) + "&";
    query += "channel=" + enc(channelFor(single)) + "&ver=" + enc(serverListVersion) + "&account=" +
             enc(Kelb_Main::szAccount) + "&appid=" + enc(appid) + "&gamever=" + enc(SystemUtil::applicationVersion()) +
             "&adtrack=" + enc(adtrack);
    // A request still running is given up first, so that at most one is held in serverListRequest_
    // and a late older answer does not compete with the new one.
    if (serverListRequest_) serverListRequest_->dispose();
    serverListRequest_ = std::make_shared<RequestController>(kContentType);
    serverListRequest_->addEventListener(rt::Event::COMPLETE, rt::fn(this, &NewselectserverDialog::onServerListComplete));
    serverListRequest_->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &NewselectserverDialog::onServerListComplete));
    serverListRequest_->requestdata("GET", base + "/getServerList.php", rt::Value(query));
}

void NewselectserverDialog::onServerListComplete(rt::Event& e) {
    // The local copy keeps the request alive until dispose, after the member has been released.
    // Releasing the member first also means that a request started while the answer is handled
    // would not be wiped out here.
    const auto request = serverListRequest_;
    serverListRequest_.reset();
    if (e.type() == rt::Event::COMPLETE && request) {
        takeServerList(request->dataText());
    } else {
        ClearServerlist();
    }
    if (request) request->dispose();
}

// Takes three kinds of answer: "nodata" empties the list, "nochange" leaves everything as it is,
// and other text must be JSON with a server_list array. Text that fails to parse clears the grid
// but keeps the serverList and version already held.
void NewselectserverDialog::takeServerList(const std::string& text) {
    try {
        if (text == "nodata") {
            serverList = rt::Value::null();
            ClearServerlist();
            if (auto row = getPanel(52)) {
                row->setExtendData(rt::Value::null());
                if (auto label = row->getTyped<component::K3Label>(54)) label->setText(BdfManager::globalText("system", 160));
            }
            return;
        }
        if (text == "nochange") return;
        const rt::Value answer = rt::JSON::parse(text);
        const rt::Value list = answer.get("server_list");
        if (!list.isArray()) throw std::runtime_error("no server_list");
        if (lastServer.isObject()) {
            const rt::Value id = lastServer.get("server_id");
            for (uint32_t i = 0; i < list.asArray()->length(); ++i) {
                const rt::Value s = list.asArray()->get(i);
                // The chosen server is replaced by its fresh entry, so its name and status are
                // current. The loose comparison lets an id 12 match a text "12". If the id is no
                // longer in the list, the old entry stays.
                if (s.isObject() && looseEquals(s.get("server_id"), id)) {
                    lastServer = s;
                    break;
                }
            }
        }
        // Set before AssignServerList, which clears the version again when the list turns out to
        // be empty. The save comes last so that the file gets the final state.
        serverListVersion = answer.get("Ver").toString();
        serverList = list;
        AssignServerList();
        saveMsg();
    } catch (const std::exception& ex) {
        rt::trace("login: server list not read:", ex.what());
        ClearServerlist();
    }
}

// Removes from the front until nothing is left, so no index has to be kept while the children
// shift.
void NewselectserverDialog::ClearServerlist() {
    const auto grid = getPanel(32);
    if (!grid) return;
    while (grid->numChildren() > 0) grid->removeChildAt(0, true);
}

void NewselectserverDialog::AssignServerList() {
    ClearServerlist();
    try {
        if (lastServer.isNullish() && serverList.isArray()) {
            const auto list = serverList.asArray();
            for (uint32_t i = 0; i < list->length(); ++i) {
                const rt::Value s = list->get(i);
                // With no earlier choice, the first server whose status is 101 is proposed.
                if (s.isObject() && statusOf(s) == 101) {
                    lastServer = s;
                    break;
                }
            }
        }
        if (lastServer.isObject()) {
            if (auto row = getPanel(28)) {
                row->setVisible(true);
                row->setExtendData(lastServer);
                if (auto label = row->getTyped<component::K3Label>(30)) label->setHtmlText(nameWithStatus(lastServer));
                row->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &NewselectserverDialog::onSelectServer));
            }
        }
    } catch (const std::exception&) {
        // A remembered entry that cannot be shown is forgotten, and the list below is still built.
        lastServer = rt::Value::null();
    }
    try {
        // An empty list is handled like a broken one: the handler below drops both the list and
        // its version, so the next request does not name a version without a list behind it.
        if (!serverList.isArray() || serverList.asArray()->length() == 0) throw std::runtime_error("no servers");
        const int n = static_cast<int>(serverList.asArray()->length());
        // Rounds up, so a partly filled last range gets its own tab. With svrange at 30 and 70
        // servers this is (70 + 29) / 30 = 3.
        const int pages = (n + svrange - 1) / svrange;
        std::vector<std::pair<int, int>> ranges;
        // Each range goes in at the front, so the highest comes first; the end is exclusive. For
        // those 70 servers the order is 60 to 70, 30 to 60, 0 to 30.
        for (int i = 0; i < pages; ++i) ranges.insert(ranges.begin(), {i * svrange, std::min(n, (i + 1) * svrange)});
        if (auto tabs = getListBox(27)) {
            tabs->Clear(false);
            const auto tpl = getPanel(28);
            for (const auto& [s, e] : ranges) {
                auto cell = std::make_shared<servercell>(tpl);
                cell->setX(0);
                // The callback holds the dialog weakly: the dialog's tab list holds the cell, so a
                // strong pointer would form a ring that is never freed. Once the dialog is gone, a
                // click does nothing.
                cell->setinfo(s, e, [self = std::weak_ptr<NewselectserverDialog>(
                                         std::static_pointer_cast<NewselectserverDialog>(shared_from_this()))](int a, int b) {
                    if (auto d = self.lock()) d->showServerRangeLst(a, b);
                });
                tabs->Addcom2(cell);
            }
        }
        // The list is not empty here, so ranges has at least one element and front() is valid.
        showServerRangeLst(ranges.front().first, ranges.front().second);
    } catch (const std::exception&) {
        serverList = rt::Value::null();
        serverListVersion.clear();
    }
    // Outside both try blocks, so the line is refreshed even when the list was rejected.
    showCurrentServer(lastServer);
}

void NewselectserverDialog::showCurrentServer(const rt::Value& server) {
    const auto line = getPanel(9);
    const auto label = getLabel(10);
    const auto panel = getPanel(4);
    const bool testPanel = panel && panel->visible();
    // A test entry has no "server_name", so it is shown as no choice on this line. The same
    // happens while the test panel is open.
    if (server.isObject() && !testPanel && server.hasOwnProperty("server_name")) {
        if (line) line->setExtendData(server);
        if (label) label->setHtmlText(nameWithStatus(server));
    } else {
        if (line) line->setExtendData(rt::Value::null());
        if (label) label->setHtmlText(kNoServer);
    }
}

void NewselectserverDialog::showServerRangeLst(int s, int e) {
    ClearServerlist();
    const auto grid = getPanel(32);
    const auto tpl = getPanel(52);
    if (!grid || !serverList.isArray()) return;
    const auto list = serverList.asArray();
    int k = 0;
    // Runs from the end of the range back to s, so later entries of the list come first. The range
    // 60 to 70 shows entry 69 first and 60 last.
    for (int w = e - 1; w >= s; --w, ++k) {
        const rt::Value server = list->get(static_cast<uint32_t>(w));
        auto row = std::make_shared<serverlistpanel>(tpl);
        row->addEventListener(serverlistpanel::kSelect, rt::fn(this, &NewselectserverDialog::onSelectServer));
        if (row->label) row->label->setHtmlText(nameWithStatus(server));
        row->setExtendData(server);
        row->locationXY((k % 3) * 270, (k / 3) * 60);
        grid->addChild(row);
    }
}

// Serves two senders. The row of the last server fires TRIGGERED and carries the server as its
// extend data; a grid row fires kSelect and passes it in e.data.
void NewselectserverDialog::onSelectServer(rt::Event& e) {
    if (e.type() == starling::events::Event::TRIGGERED) {
        const auto row = e.currentTargetAs<component::K3Component>();
        lastServer = row ? row->getExtendData() : rt::Value::null();
    } else {
        lastServer = e.data;
    }
    showCurrentServer(lastServer);
    onBackChangeServer(nullptr);
    saveMsg();
}

void NewselectserverDialog::onChangeServer(rt::Event*) {
    requestServerList(rt::Value::null());
    show(getPanel(5), true);
    if (auto account = getPanel(6)) {
        // Remembers whether the account panel was open before hiding it; onBackChangeServer reads
        // this to put it back.
        account->setExtendData(account->visible());
        account->setVisible(false);
    }
    for (int id : {2, 68, 69}) show(getButton(id), false);
    show(getPanel(1), false);
}

void NewselectserverDialog::onBackChangeServer(rt::Event*) {
    show(getPanel(5), false);
    const auto account = getPanel(6);
    if (account) account->setVisible(account->getExtendData().toBoolean());
    // The login buttons and the account panel exclude each other, so buttons return only when the
    // panel stays hidden. isYYB then decides between button 2 and the pair 68 and 69.
    const bool hidden = !account || !account->visible();
    show(getButton(2), hidden && !isYYB);
    for (int id : {68, 69}) show(getButton(id), hidden && isYYB);
    show(getPanel(1), true);
}

// ---- the test servers ----

rt::Value NewselectserverDialog::changetestserver(const std::string& appid) {
    std::string key = appid;
    if (!SystemUtil::isWindows()) {
        const std::string label = sdk::ljSdk::getMe()->getChannelLabel();
        if (label.find(sdk::ljSdk::CHANNEL_IOSRUVEX) != std::string::npos) key = "ios.ruvex";
        if (label.find(sdk::ljSdk::CHANNEL_IOSGowt) != std::string::npos) key = "ios.gowt";
    }
    if (key == "com.dizivar.tmgp.qorn" || key == "com.dizivar.tmgp.nesterol" || key == "com.dizivar.tmgp.surlabek" ||
        key == "com.dizivar.tmgp.pomerink")
        key = "com.vomira.kelb.boltra";
    constexpr const char* kHost = "login.editionTestServer";
    if (key == "com.gowt.gredom.android" || key == "ios.ruvex") return testEntry(kHost, "1999", "999", "3");
    if (key == "ios.gowt") return testEntry(kHost, "10999", "9999", "6");
    if (key == "com.vomira.kelb.boltra" || key == "com.gowt.wesp.fenrik") {
        rt::Value e = testEntry(kHost, "10999", "9999", "7");
        e.set("name", "测试服");
        return e;
    }
    rt::Value e = testEntry(kHost, "10998", "9998", "7");
    e.set("name", "Boltra外网测试服");
    e.set("reg", registerUrl());
    return e;
}

rt::Value NewselectserverDialog::entryFromConfig(const std::string& entry) {
    const std::vector<std::string> f = rt::split(entry, "@");
    rt::Value e = rt::Value::newObject();
    // A short entry is accepted: fields it lacks become empty, so "n@h" gives name "n", ip "h" and
    // empty zone ids.
    const auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    e.set("name", field(0));
    e.set("ip", field(1));
    e.set("zoneid", field(2));
    e.set("trueid", field(3));
    e.set("port", kDefaultPort);
    e.set("tradeid", "4");
    e.set("reg", registerUrl());
    return e;
}

// Replaces the whole array, dropping entries added before, so it has to run ahead of
// appendConfigServers.
void NewselectserverDialog::initTestServers() {
    NewselectserverDialog::mInterSvrList = rt::Value::newArray(
        {builtInEntry("login.testServerB", "1"),
         NewselectserverDialog::changetestserver(anes::deviceInfo::deviceInfo::getAppID()),
         builtInEntry("login.testServerA", "2")});
}

void NewselectserverDialog::appendConfigServers(const std::string& config) {
    for (const std::string& entry : rt::split(config, "#")) {
        // Entries end in "#", so splitting "a#b#" gives an empty last piece, which is skipped.
        if (entry.empty()) continue;
        NewselectserverDialog::mInterSvrList.asArray()->push(NewselectserverDialog::entryFromConfig(entry));
    }
}

// Rebuilds the rows from mInterSvrList, so it must be called after each change of that array. At
// the end it selects the remembered server again, which also sets the connection values.
void NewselectserverDialog::initInternalSvrlist() {
    const auto list = getPanel(13);
    if (!list) return;
    // Goes backwards because a removal shifts the later children down. Child 37 is kept: it is the
    // add row, which is moved below the new rows further down.
    for (int i = list->numChildren() - 1; i >= 0; --i) {
        const auto child = std::dynamic_pointer_cast<component::K3Component>(list->getChildAt(i));
        if (!child || child->ID() == 37) continue;
        list->removeChildAt(i, true);
    }
    if (!mInterSvrList.isArray()) mInterSvrList = rt::Value::newArray();
    const auto entries = mInterSvrList.asArray();
    const auto panel = getPanel(4);
    if (lastServer.isNullish() && entries->length() > 0 && panel && panel->visible()) lastServer = entries->get(0);
    int y = 0;
    std::shared_ptr<component::K3Panel> remembered;
    for (uint32_t i = 0; i < entries->length(); ++i) {
        const rt::Value entry = entries->get(i);
        if (!entry.isObject()) continue;
        auto row = std::make_shared<component::K3Panel>();
        row->setSize(386, 50);
        row->setBgImage("server_xzk", "1");
        auto label = std::make_shared<component::K3Label>();
        label->setFontsize(30);
        label->setTextColor(0xff9cf0);
        label->setPosition(9, 9);
        label->setSize(365, 43);
        label->setText(entry.get("name").toString());
        row->addChild(label);
        if (i >= 2) {
            auto del = std::make_shared<component::K3Button>();
            del->setBgImage("server_des", "1");
            del->setSize(40, 40);
            del->setPosition(396, 8);
            del->setExtendData(entry);
            del->addActionListener(rt::fn(this, &NewselectserverDialog::onDelServer));
            row->addChild(del);
        }
        // The row carries its entry itself, not an index, so onSelectOther needs no lookup.
        row->setExtendData(entry);
        row->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &NewselectserverDialog::onSelectOther));
        row->setPosition(0, y);
        list->addChild(row);
        y += kRowStep;
        if (sameTestServer(entry, lastServer)) remembered = row;
    }
    if (auto add = getPanel(37)) add->setPosition(0, y);
    // Measured only once. Reading the width at each rebuild would add another 37 every time, since
    // setSize has already stored the widened value.
    if (listWidth_ == 0) listWidth_ = list->width() + 37;
    list->setSize(static_cast<int>(listWidth_), y + 55);
    const auto selector = getPanel(15);
    // Keeps the lower edge at the selector's top, so the list grows upwards. With three rows y is
    // 186 and the height 241, and the list starts 241 above the selector.
    list->setY((selector ? selector->y() : 0) - (y + 55));
    // Fired after the layout is complete, because the handler hides the list, copies the entry
    // into Kelb_Main and saves.
    if (remembered) remembered->dispatchEventWith(starling::events::Event::TRIGGERED, true);
}

void NewselectserverDialog::selectServer(const rt::Value& s) {
    if (mInterSvrList.isArray()) {
        const int i = mInterSvrList.asArray()->indexOf(s);
        // Internal keeps its old value when the entry is not in the array.
        if (i >= 0) Internal = i;
    }
    if (!s.isObject()) return;
    lastServer = s;
    Kelb_Main::nSvrZoneid = s.get("zoneid").toString();
    Kelb_Main::nTrueZoneid = s.get("trueid").toString();
    Kelb_Main::nPort = s.get("port").toString();
    const rt::Value trade = s.get("tradeid");
    // An entry without a tradeid gets platform 4, the same number the config entries carry.
    Kelb_Main::nPlatformID = trade.isNullish() ? 4 : rt::parseIntLenient(trade.toString());
    Kelb_Main::szIp = s.get("ip").toString();
    if (auto label = getLabel(16)) {
        label->setText(s.get("name").toString());
        if (const auto* parent = dynamic_cast<component::K3Component*>(label->parent()))
            component::centreIn(*label, parent->width());
    }
    saveMsg();
}

void NewselectserverDialog::onSelectOther(rt::Event& e) {
    show(getPanel(13), false);
    const auto row = e.currentTargetAs<component::K3Component>();
    if (row) selectServer(row->getExtendData());
}

void NewselectserverDialog::onTouch(rt::Event*) {
    const auto list = getPanel(13);
    if (!list) return;
    // The same touch opens and closes the list, depending on its present state.
    list->setVisible(!list->visible());
    // The list opens over the account and password fields: above every other part of its panel.
    if (auto* parent = list->parent(); parent && list->visible()) parent->setChildIndex(list, parent->numChildren() - 1);
}

void NewselectserverDialog::onAddserver(rt::Event*) {
    show(getPanel(13), false);
    setSerpanel(true);
}

void NewselectserverDialog::setSerpanel(bool b) {
    const auto form = getPanel(14);
    if (!form) return;
    const auto selector = getPanel(15);
    // Open, the form sits with its lower edge on the selector's top; closed, it waits one stage
    // height above the screen. With a stage height of 640 that is y = -640.
    const int y = b ? static_cast<int>((selector ? selector->y() : 0) - form->height()) : -Kelb_Main::StageHeight;
    form->moveto(340, y, 250);
}

void NewselectserverDialog::closeCreateSver(rt::Event*) { setSerpanel(false); }

void NewselectserverDialog::onDelServer(rt::Event& e) {
    const auto button = e.currentTargetAs<component::K3Component>();
    if (!button || !mInterSvrList.isArray()) return;
    const auto entries = mInterSvrList.asArray();
    const int i = entries->indexOf(button->getExtendData());
    // The index is tested first because indexOf gives a negative number for an entry that is no
    // longer there, and the rebuild still runs then.
    if (i >= 0) entries->splice(i, 1);
    std::string config;
    for (uint32_t k = 2; k < entries->length(); ++k) {
        const rt::Value s = entries->get(k);
        config += s.get("name").toString() + "@" + s.get("ip").toString() + "@" + s.get("zoneid").toString() + "@" +
                  s.get("trueid").toString() + "@" + s.get("tradeid").toString() + "#";
    }
    SvrConfig = config;
    saveMsg();
    initInternalSvrlist();
}

void NewselectserverDialog::onCreateSver(rt::Event*) {
    const auto edit = [this](int id) {
        const auto e = getEdit(id);
        return e ? e->text() : std::string();
    };
    // Joins the fields in the order entryFromConfig reads them: name, ip, zoneid, trueid. The "#"
    // closes the entry, so further ones can simply be appended to SvrConfig.
    const std::string entry = edit(45) + "@" + edit(46) + "@" + edit(47) + "@" + edit(48) + "@" + edit(49) + "#";
    SvrConfig += entry;
    if (!mInterSvrList.isArray()) mInterSvrList = rt::Value::newArray();
    // The closing "#" is cut off, giving the same form that appendConfigServers passes after its
    // split.
    mInterSvrList.asArray()->push(entryFromConfig(entry.substr(0, entry.size() - 1)));
    saveTestForm(edit(48), edit(47), edit(46), edit(49));
    setSerpanel(false);
    // Comes after the push, so that the new entry gets its row at once.
    initInternalSvrlist();
}

// Toggles the test login panel. Opening it saves the account panel's visibility in that panel's
// extend data and hides it; closing it restores that state and shows the login buttons only if the
// account panel stays hidden.
void NewselectserverDialog::onInsideLogin(rt::Event*) {
    const auto panel = getPanel(4);
    if (!panel) return;
    panel->setVisible(!panel->visible());
    const auto account = getPanel(6);
    if (panel->visible()) {
        if (account) {
            account->setExtendData(account->visible());
            account->setVisible(false);
        }
        show(getButton(2), !isYYB);
        for (int id : {68, 69}) show(getButton(id), isYYB);
        return;
    }
    if (account) account->setVisible(account->getExtendData().toBoolean());
    const bool hidden = !account || !account->visible();
    show(getButton(2), hidden && !isYYB);
    for (int id : {68, 69}) show(getButton(id), hidden && isYYB);
}

// Fills the test servers from a file beside the application. Without that file it returns false
// and leaves the present array alone; otherwise the array is replaced, not extended.
bool NewselectserverDialog::getLoctaionCig() {
    const rt::File file = rt::File::applicationDirectory().resolvePath("config.svd");
    if (!file.exists()) return false;
    const auto bytes = rt::readFileBytes(file.nativePath(), kMaxConfigBytes);
    const std::string text = rt::decodeTextAll(bytes.data(), bytes.size(), "gb2312");
    const std::vector<std::string> lines = rt::split(text, "\r\n");
    mInterSvrList = rt::Value::newArray();
    // Line 0 and what follows the last line break are not read; the others from the last back.
    for (size_t i = lines.size() >= 2 ? lines.size() - 2 : 0; i >= 1 && i < lines.size(); --i) {
        // For a text of header, a, b, each ended by a line break, the split gives four pieces, and
        // the loop takes index 2 and then 1, so b is pushed before a.
        const std::vector<std::string> f = rt::split(lines[i], "@");
        const auto field = [&](size_t k) { return k < f.size() ? f[k] : std::string(); };
        rt::Value e = rt::Value::newObject();
        e.set("name", field(0));
        e.set("ip", field(1));
        e.set("zoneid", field(2));
        e.set("trueid", field(3));
        e.set("tradeid", field(4));
        e.set("port", kDefaultPort);
        mInterSvrList.asArray()->push(e);
    }
    return true;
}

}  // namespace ui::login
