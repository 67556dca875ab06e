#include "anes/deviceInfo/native/AnalyticsClients.h"

#include <cmath>

#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Log.h"

namespace anes::deviceInfo::native {

namespace {

// The JSON object of a report text, or null when it does not parse to an object.
std::shared_ptr<rt::DynamicObject> parseObject(const std::string& json) {
    try {
        rt::Value v = rt::JSON::parse(json);
        if (v.isObject()) return v.asObject();
    } catch (const rt::Error&) {
    }
    return nullptr;
}

std::string text(const rt::DynamicObject& o, std::string_view key) { return o.get(key).toString(); }
int integer(const rt::DynamicObject& o, std::string_view key) { return o.get(key).toInt(); }
double decimal(const rt::DynamicObject& o, std::string_view key) { return o.get(key).toNumber(); }

}  // namespace

AnalyticsClients::AnalyticsClients() {
    for (size_t i = 0; i < kClients.size(); ++i) clients_[i].key = std::string(kClients[i]);
}

const AnalyticsClients::Client& AnalyticsClients::client(std::string_view key) const {
    for (const auto& c : clients_)
        if (c.key == key) return c;
    throw rt::ArgumentError("no analytics client " + std::string(key));
}

void AnalyticsClients::report(Index c, std::string_view what,
                              std::initializer_list<std::pair<std::string, rt::Value>> members) {
    Client& client = clients_[c];
    if (!client.enabled) return;
    auto o = std::make_shared<rt::DynamicObject>();
    o->set("report", std::string(what));
    for (const auto& [k, v] : members) o->set(k, v);
    client.reports.push_back(rt::JSON::stringify(rt::Value(o)));
}

void AnalyticsClients::dataStatitics(std::string_view kind, const rt::Value& first,
                                     const rt::Value& second, const Plist& plist) {
    const std::string a = first.isNullish() ? "" : first.toString();
    if (kind == "init") init(plist);
    else if (kind == "register") registerAccount(a);
    else if (kind == "roleData") roleData(a);
    else if (kind == "paystart") paystart(a);
    else if (kind == "payfinish") payfinish(a);
    else if (kind == "quest") quest(a);
    else if (kind == "event") event(a, second.isNullish() ? "" : second.toString());
}

void AnalyticsClients::init(const Plist& plist) {
    if (initialised_) return;  // the clients start once per process
    initialised_ = true;
    std::string channel = plist("CHANNEL_LABEL").value_or("");
    static constexpr std::array<std::string_view, 5> kChannels = {
        "RY_GAME_CHANNEL", "RY_TRACK_CHANNEL", "TD_GAMEANALITICS_CHANNEL", "TD_ADTRACKING_CHANNEL",
        "DATAEYE_CHANNEL"};
    for (size_t i = 0; i < clients_.size(); ++i) {
        Client& c = clients_[i];
        const std::string id = plist(c.key).value_or("");
        if (id.empty()) continue;
        c.enabled = true;
        c.appId = id;
        if (const std::string own = plist(kChannels[i]).value_or(""); !own.empty()) channel = own;
        c.channel = channel;
        if (i == DATAEYE) {
            report(DATAEYE, "start", {{"appId", id}, {"channel", channel},
                                      {"version", plist("CFBundleVersion").value_or("")},
                                      {"reportMode", 2}, {"debug", true}, {"adTracking", true}});
        } else {
            report(static_cast<Index>(i), "start", {{"appId", id}, {"channel", channel}});
        }
    }
}

void AnalyticsClients::registerAccount(const std::string& account) {
    report(TD_AD, "register", {{"account", account}});
    if (clients_[TD_GAME].enabled && !account_) {
        account_ = account;
        report(TD_GAME, "account", {{"accountId", account}});
    }
    report(RY_TRACK, "register", {{"account", account}});
    report(RY_GAME, "register", {{"account", account}, {"gender", 2}, {"age", "-1"},
                                 {"server", "0"}, {"accountType", "unknown"}, {"role", ""}});
}

void AnalyticsClients::roleData(const std::string& json) {
    auto parsed = parseObject(json);
    if (!parsed) return;
    role_ = std::make_shared<rt::DynamicObject>(*parsed);
    rt::DynamicObject& r = *role_;
    static const std::pair<const char*, const char*> kDefaults[] = {
        {"userId", ""},   {"roleName", ""}, {"roleLevel", "0"}, {"zoneId", "0"},
        {"zoneName", ""}, {"balance", ""},  {"vip", ""},        {"partyName", ""},
        {"_id", ""},      {"rolepos", "0"}};
    for (const auto& [k, v] : kDefaults)
        if (!r.hasOwnProperty(k)) r.set(k, v);
    const int rolepos = integer(r, "rolepos");
    const std::string userId = text(r, "userId");
    if (clients_[TD_GAME].enabled) {
        if (rolepos == 0 && !account_ && !userId.empty()) {
            account_ = userId;
            report(TD_GAME, "account", {{"accountId", userId}});
        } else if (rolepos != 0) {
            account_.reset();
        }
    }
    const std::string id = text(r, "_id");
    if (id == "createRole") {
        if (rolepos == 0 && account_) {
            report(TD_GAME, "accountName", {{"name", text(r, "roleName")}});
            report(TD_GAME, "accountType", {{"type", 11}});
        }
        report(TD_AD, "createRole", {{"name", text(r, "roleName")}});
    } else if (id == "levelUp") {
        if (rolepos == 0 && account_) report(TD_GAME, "level", {{"level", integer(r, "roleLevel")}});
        report(DATAEYE, "level", {{"level", integer(r, "roleLevel")}});
    } else if (id == "enterServer") {
        report(TD_AD, "login", {{"account", userId}});
        report(RY_TRACK, "login", {{"account", userId}});
        report(RY_GAME, "login", {{"account", userId}, {"gender", 2}, {"age", "-1"},
                                  {"server", text(r, "zoneId")}, {"level", text(r, "roleLevel")},
                                  {"role", text(r, "roleName")}});
        if (account_) report(TD_GAME, "gameServer", {{"server", text(r, "zoneName")}});
        report(DATAEYE, "login", {{"account", userId}, {"server", text(r, "zoneName")},
                                  {"gender", 0}, {"accountType", 1}, {"age", -1}});
    } else if (id == "leaveServer") {
        report(DATAEYE, "logout");
    }
}

void AnalyticsClients::paystart(const std::string& json) {
    auto o = parseObject(json);
    if (!o) {
        rt::trace("paystart payData is NULL");
        return;
    }
    report(RY_GAME, "paystart", {{"orderId", text(*o, "orderId")}, {"paymentType", text(*o, "paymentType")},
                                 {"currencyType", text(*o, "currencyType")}, {"money", decimal(*o, "money")},
                                 {"virtualMoney", decimal(*o, "virtualmoney")},
                                 {"productName", text(*o, "productName")},
                                 {"productCount", integer(*o, "productCount")}});
    report(RY_TRACK, "paystart", {{"orderId", text(*o, "orderId")}, {"paymentType", text(*o, "paymentType")},
                                  {"currencyType", text(*o, "currencyType")}, {"money", decimal(*o, "money")}});
    report(TD_GAME, "chargeRequest", {{"orderId", text(*o, "orderId")}, {"item", text(*o, "productName")},
                                      {"money", decimal(*o, "money")},
                                      {"currencyType", text(*o, "currencyType")},
                                      {"virtualMoney", decimal(*o, "virtualmoney")},
                                      {"paymentType", text(*o, "paymentType")}});
}

void AnalyticsClients::payfinish(const std::string& json) {
    auto o = parseObject(json);
    if (!o) return;
    const double money = decimal(*o, "money");
    report(RY_GAME, "pay", {{"orderId", text(*o, "orderId")}, {"paymentType", text(*o, "paymentType")},
                            {"currencyType", text(*o, "currencyType")}, {"money", money},
                            {"virtualMoney", decimal(*o, "virtualmoney")},
                            {"productName", text(*o, "productName")},
                            {"productCount", integer(*o, "productCount")},
                            {"roleLevel", integer(*o, "roleLevel")}});
    report(RY_TRACK, "pay", {{"orderId", text(*o, "orderId")}, {"paymentType", text(*o, "paymentType")},
                             {"currencyType", text(*o, "currencyType")}, {"money", money}});
    const double whole = std::isfinite(money) ? std::trunc(money) : 0.0;
    report(TD_AD, "pay", {{"account", text(*o, "userId")}, {"orderId", text(*o, "orderId")},
                          {"amount", whole * 100}, {"currencyType", text(*o, "currencyType")},
                          {"paymentType", text(*o, "paymentType")}});
    report(TD_GAME, "chargeSuccess", {{"orderId", text(*o, "orderId")}});
    report(DATAEYE, "currencyPayment", {{"orderId", text(*o, "orderId")},
                                        {"productName", text(*o, "productName")}, {"money", money},
                                        {"currencyType", text(*o, "currencyType")},
                                        {"paymentType", text(*o, "paymentType")}});
}

void AnalyticsClients::quest(const std::string& json) {
    auto o = parseObject(json);
    if (!o) return;
    const int status = integer(*o, "status");
    if (status < 0 || status > 2) return;
    static const char* kMission[] = {"missionBegin", "missionCompleted", "missionFailed"};
    static const char* kLevel[] = {"levelBegin", "levelCompleted", "levelFailed"};
    const std::string id = text(*o, "questType") + "_" + text(*o, "questId");
    report(RY_GAME, "quest", {{"questId", text(*o, "questId")}, {"state", status},
                              {"questType", text(*o, "questType")}});
    if (status == 2) {
        report(TD_GAME, kMission[status], {{"mission", id}, {"cause", ""}});
        report(DATAEYE, kLevel[status], {{"level", id}, {"failurePoint", ""}});
    } else {
        report(TD_GAME, kMission[status], {{"mission", id}});
        report(DATAEYE, kLevel[status], {{"level", id}});
    }
}

void AnalyticsClients::event(const std::string& name, const std::string& json) {
    auto o = parseObject(json);
    if (!o) return;
    const rt::Value data(std::make_shared<rt::DynamicObject>(*o));
    report(RY_GAME, "event", {{"name", name}, {"data", data}});
    report(TD_GAME, "event", {{"name", name}, {"data", data}});
    report(DATAEYE, "event", {{"name", name}, {"data", data}});
}

}  // namespace anes::deviceInfo::native
