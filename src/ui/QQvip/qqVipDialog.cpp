/*
 * Shows a web page over the dialog, at an address built from the player's identity and signed with
 * a hash. LoadokInit calls openSwv, which creates and places the view, gathers the values, signs
 * them and starts loading. The sorted order of paramKey carries through params into both the query
 * and the signature. onError retries the stored address a limited number of times. onClose and
 * dispose both release the view through dropWebView, which does nothing once the view is gone.
 */
#include "ui/QQvip/qqVipDialog.h"

#include <algorithm>
#include <map>

#include "Kelb_Main.h"
#include "anes/sdk/GameProxy.h"
#include "anes/sdk/XMUser.h"
#include "rt/ByteArray.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/StageWebView.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "sdk/ljSdk.h"
#include "starling/native/Stage.h"
#include "starling/utils/MD5.h"
#include "starling/utils/SystemUtil.h"
#include "ui/control.h"

namespace ui::QQvip {

namespace {

// The view's position and size in placeView are given in units of this design size and scaled to
// the real stage.
constexpr double kDesignWidth = 1336;
constexpr double kDesignHeight = 768;

// A value that the unencoded query keeps as it is.
bool plainValue(const std::string& v) {
    // Characters such as "&" or "=" would change the query's structure, as values are inserted
    // unencoded. An empty value passes.
    return std::all_of(v.begin(), v.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::string metaData(const char* key) {
    try {
        // An absent entry and a failing lookup both come out as empty text, so callers need no
        // error handling.
        return anes::sdk::GameProxy::getInstance()->getMetaDataConfig(key).value_or("");
    } catch (const std::exception&) {
        return "";
    }
}

std::string setting(const char* key) { return rt::Settings::current().getString(key); }

}  // namespace

std::string qqVipDialog::baseUrl() { return setting("qqvip.host") + kPath; }

// Puts the second piece in front of the first, which is padded to eight characters: "123_45"
// becomes "4500000123", and "123" alone becomes "00000123". A first piece of eight or more
// characters stays as it is.
std::string qqVipDialog::roleIdOf(const std::string& uniqueId) {
    const std::vector<std::string> p = rt::split(uniqueId, "_");
    std::string first = p.empty() ? std::string() : p[0];
    if (first.size() < 8) first.insert(0, 8 - first.size(), '0');
    return p.size() > 1 ? p[1] + first : first;
}

std::string qqVipDialog::query(const std::vector<std::pair<std::string, std::string>>& sorted) {
    std::string q;
    // The trailing "&" is needed: "appkey=" and "signature=" are appended directly to this text.
    for (const auto& [k, v] : sorted) q += k + "=" + v + "&";
    return q;
}

// The key goes into the hashed text only; the address carries the resulting hash. The query must
// be the very text used in the address, or the two would not match.
std::string qqVipDialog::signature(const std::string& q, const std::string& appKey) {
    const std::string text = q + "appkey=" + appKey;
    rt::ByteArray bytes;
    bytes.writeUTFBytes(text);
    return starling::utils::MD5::hashBinary(bytes);
}

void qqVipDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    openSwv();
}

void qqVipDialog::openSwv() {
    if (webView) return;
    webView = std::make_shared<rt::StageWebView>(false);
    webView->setStageAttached(true);
    placeView();
    webView->addEventListener(rt::StageWebView::ERROR_EVENT, rt::fn(this, &qqVipDialog::onError));
    webView->addEventListener(rt::StageWebView::LOCATION_CHANGING, rt::fn(this, &qqVipDialog::onChanging));
    webView->addEventListener(rt::StageWebView::COMPLETE, rt::fn(this, &qqVipDialog::onComplete));

    // Sorted in place before the loop below, so params come out in key order.
    std::sort(paramKey.begin(), paramKey.end());
    std::map<std::string, std::string> values;
    const bool desktop = starling::utils::SystemUtil::isWindows();
    values["appid"] = desktop ? setting("qqvip.appId") : metaData("QQ_ID");
    const std::string appKey = desktop ? setting("qqvip.appKey") : metaData("QQ_KEY");
    if (const auto& user = sdk::ljSdk::getMe()->getUser()) {
        values["openid"] = user->ChannelUserId().toString();
        values["openkey"] = user->Token().toString();
    } else if (!desktop) {
        // The view already exists here, but nothing is loaded into it.
        return;  // no channel user on a device: the view stays empty
    } else {
        values["openid"] = setting("qqvip.openId");
        values["openkey"] = setting("qqvip.openKey");
    }
    roleid = roleIdOf(Kelb_Main::dwUserOnlyId2);
    values["roleid"] = roleid;
    values["partition"] = Kelb_Main::nSvrZoneid;
    params.clear();
    for (const std::string& k : paramKey) {
        // One unsuitable value drops the whole page, because leaving out a single parameter would
        // yield a different query. A key without an entry in values counts as empty and passes.
        if (!plainValue(values[k])) {
            rt::logLine(rt::LogLevel::Trace, "qqVipDialog: the value of " + k + " does not fit the query, no page");
            params.clear();
            return;
        }
        params.emplace_back(k, values[k]);
    }
    const std::string q = query(params);
    qqURL = baseUrl() + q + "signature=" + signature(q, appKey);
    webView->loadURL(qqURL);
}

// The view takes stage coordinates, so the dialog's position is scaled by hand. The smaller ratio
// is used: a stage of 2004 by 768 gives 1.5 and 1, hence t = 1. Without a stage the scale stays 1.
void qqVipDialog::placeView() {
    if (!webView) return;
    double t = 1;
    if (const auto* stage = Kelb_Main::getme()->nativeStage())
        t = std::min(stage->stageWidth() / kDesignWidth, stage->stageHeight() / kDesignHeight);
    webView->setViewPort(rt::StageWebView::ViewPort{(x() + 17) * t, (y() + 52) * t, 1075 * t, 604.2851796407185 * t});
}

void qqVipDialog::setVisible(bool value) {
    SingletonDialog::setVisible(value);
    // Placed again on showing, since the dialog's position or the stage size may have changed in
    // the meantime.
    if (value && !isDisposed()) placeView();
}

void qqVipDialog::onError(rt::Event&) {
    // The failed location is reported before the reload below can replace it.
    if (webView) urlScheme(webView->location(), "onError");
    // A page that cannot load would otherwise reload for ever.
    if (webView && !qqURL.empty() && reloads < kMaxReloads) {
        ++reloads;
        webView->loadURL(qqURL);
    }
}

void qqVipDialog::urlScheme(const std::string& url, const std::string& state) {
    // Ordinary web addresses are not reported; only other schemes are passed on, with a state such
    // as "onError_4500000123".
    if (url.starts_with("http:") || url.starts_with("https:")) return;
    try {
        rt::Value o = rt::Value::newObject();
        o.set("_id", "urlScheme");
        o.set("url", url);
        o.set("state", state + "_" + roleid);
        // An exception from this call is swallowed, so a failed report does not keep onError from
        // reloading.
        anes::sdk::GameProxy::getInstance()->setExtRoleData(o);
    } catch (const std::exception&) {
    }
}

void qqVipDialog::dropWebView() {
    if (!webView) return;
    // The listeners go first, so that tearing down the view cannot call back into the dialog.
    webView->removeEventListener(rt::StageWebView::ERROR_EVENT, rt::fn(this, &qqVipDialog::onError));
    webView->removeEventListener(rt::StageWebView::LOCATION_CHANGING, rt::fn(this, &qqVipDialog::onChanging));
    webView->removeEventListener(rt::StageWebView::COMPLETE, rt::fn(this, &qqVipDialog::onComplete));
    webView->setViewPort(std::nullopt);
    webView->dispose();
    // With the pointer empty, a repeated call returns at once and openSwv can create a new view.
    webView.reset();
}

void qqVipDialog::onClose() {
    // Holding self keeps the dialog alive through ClosethisDialog, so dropWebView still works on a
    // live object.
    const auto self = std::static_pointer_cast<component::K3Dialog>(shared_from_this());
    control::getme()->ClosethisDialog(self);
    dropWebView();
}

void qqVipDialog::dispose() {
    if (isDisposed()) return;
    dropWebView();
    SingletonDialog::dispose();
}

}  // namespace ui::QQvip
