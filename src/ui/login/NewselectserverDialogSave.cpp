// The login screen's saved data ("savedata.cfg" in the application storage folder, gb2312 JSON)
// and the notice of the login service.
#include <filesystem>
#include <string>
#include <system_error>

#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Convert.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Function.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/utils/RequestController.h"
#include "starling/utils/SystemUtil.h"
#include "ui/AdvertisementDialog.h"
#include "ui/login/CredentialStore.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/notice/noticedialog.h"

namespace ui::login {

using starling::utils::RequestController;
using starling::utils::SystemUtil;

namespace {

// Loads the login screen's state at start, writes it back and fetches the notice. initMsg reads
// the file into Kelb_Main and the dialog's fields, keeps what it can when the text is damaged,
// then sends the notice request. The answer arrives later in onNoticeComplete, and takeNotice
// stores its version and pay address and saves again. saveMsg and saveTestForm each build a whole
// object and hand it to writeSave, so the fields must be up to date before either runs.
constexpr const char* kSaveFile = "savedata.cfg";
constexpr size_t kMaxSaveBytes = 4 * 1024 * 1024;

rt::File saveFile() { return rt::File::applicationStorageDirectory().resolvePath(kSaveFile); }

// Replaces the whole file, so a key missing from the object is gone afterwards. A failure is only
// logged, and the login goes on with the values in memory.
void writeSave(const rt::Value& object) {
    try {
        // Encoding comes first, so a text that cannot be encoded throws before the old file is
        // touched.
        const std::vector<uint8_t> bytes = rt::encodeText(rt::JSON::stringify(object), "gb2312");
        rt::writeFileAtomic(saveFile().nativePath(), std::span<const uint8_t>(bytes));
    } catch (const std::exception& e) {
        rt::trace("login: savedata.cfg not written:", e.what());
    }
}

rt::Value orNull(const rt::Value& v) { return v.isNullish() ? rt::Value::null() : v; }
// A text of the file; "" when the file has none (a file written by hand holds only some keys).
std::string textOf(const rt::Value& saved, const char* key) {
    // A JSON null counts as missing too, so it is read as "" and not as the word for null.
    const rt::Value v = saved.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

// Moves a damaged file to "savedata.cfg.bad" (replacing an older one), where it can still be
// looked at; the next write makes a new file.
void setAsideDamaged(const rt::File& file) {
    const std::string path = file.nativePath();
    std::error_code ec;
    // The error_code form reports a failure through ec instead of throwing, which leaves room for
    // the fallback below.
    std::filesystem::rename(path, path + ".bad", ec);
    if (!ec) return;
    rt::trace("login: savedata.cfg not set aside:", ec.message());
    try {
        // A file that cannot be renamed is deleted, so that the next start does not meet the same
        // damage again.
        file.deleteFile();
    } catch (const std::exception&) {
    }
}

void sendNoticeRequest() {
    const std::string base = NewselectserverDialog::serviceUrl();
    if (base.empty()) {
        rt::trace("login: no login service address, the notice is not asked for");
        return;
    }
    const std::string channel = SystemUtil::isWindows() ? "360" : sdk::ljSdk::getMe()->getChannelLabel();
    // Values are percent-encoded because a raw & inside one would split the query: "a&b" goes out
    // as "a%26b".
    const auto enc = [](const std::string& v) { return rt::encodeURIComponent(v); };
    const std::string query = "ver=" + enc(NewselectserverDialog::noticeVersion) +
                              "&appid=" + enc(anes::deviceInfo::deviceInfo::getAppID()) + "&channel=" + enc(channel) +
                              "&appVer=" + enc(Kelb_Main::getme()->appVersion);
    auto request = std::make_shared<RequestController>("application/json:charset=utf-8");
    // One handler takes both outcomes and tells them apart by the event's type, so the request is
    // disposed of either way.
    const rt::Function done = rt::fn(&NewselectserverDialog::onNoticeComplete);
    request->addEventListener(rt::Event::COMPLETE, done);
    request->addEventListener(rt::Event::IO_ERROR, done);
    request->requestdata("GET", base + "/getNotice.php", rt::Value(query));
}

}  // namespace

void NewselectserverDialog::rememberTypedPassword(const std::string& account, const std::string& password) {
    // An empty password is not stored, so a login with an empty field leaves the remembered one in
    // place.
    if (account.empty() || password.empty()) return;
    CredentialStore::current().store(anes::deviceInfo::deviceInfo::getAppID(), account, password);
}

void NewselectserverDialog::initMsg() {
    // Must come before the file is read: it builds a new array, and appendConfigServers below adds
    // the user's servers to it.
    initTestServers();
    const rt::File file = saveFile();
    if (file.exists()) {
        // Declared outside the try so that the handler can still search it. It stays empty when
        // reading or decoding failed.
        std::string text;
        try {
            const auto bytes = rt::readFileBytes(file.nativePath(), kMaxSaveBytes);
            text = rt::decodeTextAll(bytes.data(), bytes.size(), "gb2312");
            const rt::Value saved = rt::JSON::parse(text);
            // Valid JSON of another kind, such as a bare number, takes the same path as a damaged
            // file.
            if (!saved.isObject()) throw std::runtime_error("not an object");
            Kelb_Main::szAccount = textOf(saved, "username");
            Internal = rt::toInt32(saved.get("inter").toNumber());
            // A file without test servers of the user's (one written by hand, say) adds none.
            SvrConfig = textOf(saved, "svrconfig");
            if (!SvrConfig.empty()) appendConfigServers(SvrConfig);
            noticeVersion = textOf(saved, "noticeVersion");
            serverListVersion = textOf(saved, "serverListVersion");
            serverList = orNull(saved.get("serverList"));
            lastServer = orNull(saved.get("lastserver"));
            const std::string appId = anes::deviceInfo::deviceInfo::getAppID();
            if (saved.hasOwnProperty("password")) {
                // An older file kept the password: it moves to the store, and out of the file now.
                const std::string legacy = saved.get("password").toString();
                Kelb_Main::setSzPassword(legacy);
                rememberTypedPassword(Kelb_Main::szAccount, legacy);
                // Safe to call only here, after the fields above have been read: saveMsg writes
                // those fields, so an earlier call would replace the saved list and server with
                // unread ones. Its object has no password key.
                saveMsg();
            } else if (auto remembered = CredentialStore::current().lookup(appId, Kelb_Main::szAccount)) {
                Kelb_Main::setSzPassword(*remembered);
            }
        } catch (const std::exception& e) {
            rt::trace("login: savedata.cfg is damaged and set aside as savedata.cfg.bad:", e.what());
            setAsideDamaged(file);
            // The account is kept when it can still be read from what the file holds.
            const rt::Value partial = rt::JSON::parsePartial(text);
            if (partial.isObject() && partial.get("username").isString())
                Kelb_Main::szAccount = partial.get("username").asString();
            // With the list dropped, its version must go as well; otherwise the next request would
            // claim a list that is no longer held.
            noticeVersion.clear();
            serverListVersion.clear();
            serverList = rt::Value::null();
        }
    }
    // Sent last because the query carries the noticeVersion just read, and sent even when there
    // was no file.
    sendNoticeRequest();
}

// Writes the set of keys that initMsg reads back. The password is left out; it belongs to the
// CredentialStore.
void NewselectserverDialog::saveMsg() {
    rt::Value o = rt::Value::newObject();
    o.set("username", Kelb_Main::szAccount);
    o.set("inter", Internal);
    o.set("svrconfig", SvrConfig);
    o.set("noticeVersion", noticeVersion);
    o.set("serverListVersion", serverListVersion);
    o.set("serverList", orNull(serverList));
    o.set("lastserver", orNull(lastServer));
    writeSave(o);
}

void NewselectserverDialog::saveTestForm(const std::string& truezoneid, const std::string& svrzoneid,
                                         const std::string& ip, const std::string& platid) {
    rt::Value o = rt::Value::newObject();
    o.set("username", Kelb_Main::szAccount);
    o.set("truezoneid", truezoneid);
    o.set("svrzoneid", svrzoneid);
    o.set("ip", ip);
    o.set("port", Kelb_Main::nPort);
    o.set("inter", Internal);
    o.set("platid", platid);
    o.set("svrconfig", SvrConfig);
    writeSave(o);
}

void NewselectserverDialog::onNoticeComplete(rt::Event& e) {
    const auto request = e.targetAs<RequestController>();
    // An IO_ERROR goes straight to dispose, so the old notice version and pay address stay.
    if (e.type() == rt::Event::COMPLETE && request) takeNotice(request->dataText());
    if (request) request->dispose();
}

void NewselectserverDialog::takeNotice(const std::string& text) {
    // This plain word is not JSON, so it has to be caught before the parser. Nothing is saved or
    // shown.
    if (text == "nochange") return;
    try {
        const rt::Value answer = rt::JSON::parse(text);
        if (!answer.isObject()) throw std::runtime_error("not an object");
        noticeVersion = answer.get("Ver").toString();
        Kelb_Main::PAYURLSTATIC = answer.get("payurl").toString();
        // Saved before the dialogs are opened, so an exception from them does not lose the new
        // version.
        saveMsg();
        notice::noticedialog::getme()->setNotice(answer.get("content").toString());
        if (answer.get("ad").toString() == "1") AdvertisementDialog::getme()->Adshow("");
    } catch (const std::exception& ex) {
        rt::trace("login: notice not read:", ex.what());
    }
}

}  // namespace ui::login
