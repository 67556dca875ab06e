// The VIP service page (layout "qqVip"): the outside service's game page in a native web view
// laid over the window's frame. The page is signed: the query "appid=..&openid=..&openkey=..&
// partition=..&roleid=..&" (keys sorted, values as they are) is followed by "signature=" and
// the MD5 digest of the query and "appkey=" with the application key; the key itself never
// goes into the address, and neither it nor the address is logged.
//
// appid and the key come from the channel's meta-data "QQ_ID" and "QQ_KEY" on a device and from
// the settings "qqvip.appId" and "qqvip.appKey" on the desktop; openid and openkey are the
// channel user's id and token, on the desktop without a channel user the settings
// "qqvip.openId" and "qqvip.openKey"; the address starts with the setting "qqvip.host". A value
// holding anything but letters, digits, "_", "-" and "." would change the query: then no page is
// loaded and a trace names the key. A page error hands an app-scheme location to the channel
// and reloads the page, at most kMaxReloads times a window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace rt {
class StageWebView;
}

namespace ui::QQvip {

class qqVipDialog : public component::SingletonDialog<qqVipDialog> {
public:
    static constexpr const char* kPath = "/m/game/embed?";
    static constexpr int kMaxReloads = 3;

    qqVipDialog() : SingletonDialog("qqVip", kFromLayout) {}

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override { (void)args; }
    void onClose() override;
    void dispose() override;
    // Showing places the window; the view follows it.
    void setVisible(bool value) override;

    // The service's address up to and including "?".
    static std::string baseUrl();
    // The role id sent for a role's unique id text ("123_45" gives "4500000123").
    static std::string roleIdOf(const std::string& uniqueId);
    // The query of the parameters in sorted key order, each "key=value&".
    static std::string query(const std::vector<std::pair<std::string, std::string>>& sorted);
    // The signature of a query: MD5 of its UTF-8 bytes followed by "appkey=" and the key.
    static std::string signature(const std::string& query, const std::string& appKey);

    void openSwv();
    void onError(rt::Event& e);
    void onChanging(rt::Event& e) { (void)e; }
    void onComplete(rt::Event& e) { (void)e; }
    // Hands a location that is no web link to the channel's native side.
    void urlScheme(const std::string& url, const std::string& state);

    std::shared_ptr<rt::StageWebView> webView;
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<std::string> paramKey{"appid", "openid", "openkey", "roleid", "partition"};
    std::string qqURL;
    std::string roleid;
    int reloads = 0;

private:
    // The viewport over the window's frame where the window is now.
    void placeView();
    void dropWebView();
};

}  // namespace ui::QQvip
