#include "anes/sdk/native/ChannelExtension.h"

#include <cstdio>
#include <filesystem>

#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/ExtensionContext.h"
#include "rt/FileRoots.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"
#include "rt/URLVariables.h"

namespace anes::sdk::native {

namespace {

// The store products by the amount paid in cents.
constexpr std::pair<int64_t, const char*> kProducts[] = {
    {600, "com.falnix.lomvi.gold600"},     {3000, "com.falnix.lomvi.gold3000"},
    {5000, "com.falnix.lomvi.gold5000"},   {9800, "com.falnix.lomvi.gold9800"},
    {19800, "com.falnix.lomvi.gold19800"}, {29800, "com.falnix.lomvi.gold29800"},
    {48800, "com.falnix.lomvi.gold48800"}, {64800, "com.falnix.lomvi.gold64800"}};

}  // namespace

void ChannelExtension::notifyPaid(const std::string& address, const std::string& extension, int64_t amount) {
    // The channel's server tells the game's pay server; only a web address is posted to.
    const std::string scheme = address.substr(0, address.find(':') + 1);
    if (scheme != "http:" && scheme != "https:") {
        AsLog("pay notify: no web address");
        return;
    }
    auto vars = rt::URLVariables::make();
    vars->set("extension", rt::Value(extension));
    vars->set("amount", rt::Value(std::to_string(amount)));
    auto request = rt::URLRequest::make(address);
    request->method = "POST";
    request->data = rt::Value(std::static_pointer_cast<rt::DynamicObject>(vars));
    // The loader is held by the layer until its transfer ends; nobody waits for the answer.
    auto loader = std::make_shared<rt::URLLoader>();
    try {
        loader->load(request);
    } catch (const rt::Error& e) {
        AsLog(std::string("pay notify failed: ") + e.what());
    }
}

std::shared_ptr<ChannelExtension> ChannelExtension::install() { return rt::ExtensionHost::instance().install<ChannelExtension>(); }

bool ChannelExtension::serves(rt::PlatformKind kind) const {
    return kind == rt::PlatformKind::IOS || kind == rt::PlatformKind::Android;
}

rt::Settings ChannelExtension::section() const {
    return rt::ExtensionHost::instance().settingsOf(kExtensionID);
}

void ChannelExtension::initialize() {
    rt::trace("Entering iossdkExtInitializer()");
    if (section().getBool("redirectErrorOutput", false)) {
        // From here on every line of the process's error output lands in the file, which
        // starts empty at each launch.
        const std::string path = rt::FileRoots::documents() + "/log.txt";
        AsLog("logfilePath = " + path);
        std::error_code ec;
        std::filesystem::create_directories(rt::FileRoots::documents(), ec);
        std::filesystem::remove(path, ec);
        if (!std::freopen(path.c_str(), "a+", stderr)) rt::logError("the error output stays where it was: " + path);
    }
    rt::trace("Exiting iossdkExtInitializer()");
}

std::vector<rt::NamedFunction> ChannelExtension::contextInitialized(rt::ExtensionContext& context) {
    (void)context;
    rt::trace("Entering AdobeExtensionContextInitializer()");
    hasContext_ = true;
    rt::trace("Exiting AdobeExtensionContextInitializer()");
    return table();
}

void ChannelExtension::contextFinalized(rt::ExtensionContext& context) {
    (void)context;
    rt::trace("Entering ContextFinalizer()");
    rt::trace("Exiting ContextFinalizer()");
}

void ChannelExtension::send(std::string code, std::string level) const {
    // The channel answers from a thread of its own; so does the substitute, on purpose.
    rt::ExtensionHost::instance().runInBackground([code = std::move(code), level = std::move(level)] {
        rt::ExtensionHost::instance().dispatchStatusEventAsync(kExtensionID, code, level);
    });
}

void ChannelExtension::AsLog(const std::string& line) const {
    if (!hasContext_) {
        rt::trace(line);
        return;
    }
    send("ASLOG", line.empty() ? "null" : line);
}

std::string ChannelExtension::getMeta(std::string_view key) const {
    if (key.empty()) return "";
    return section().text("plist." + std::string(key));
}

std::optional<std::string> ChannelExtension::productFor(int64_t amount) {
    for (const auto& [cents, id] : kProducts)
        if (cents == amount) return std::string(id);
    return std::nullopt;
}

std::vector<rt::NamedFunction> ChannelExtension::table() {
    using rt::NativeCall;
    using rt::Value;
    std::vector<rt::NamedFunction> t;
    t.push_back({"isSupported", [](NativeCall&) {
        rt::trace("Entering IsSupported()");
        rt::trace("Result = 0");
        rt::trace("Exiting IsSupported()");
        return Value(true);
    }});
    t.push_back({"init", [this](NativeCall& c) {
        AsLog("Entering init()");
        if (c.failing()) {
            send("init_failure", "the channel did not start");
            return Value::null();
        }
        // Nothing guards a second call: each adds a view and the newest becomes current.
        controller_ = std::make_shared<ViewController>(
            [this](std::string code, std::string level) { send(std::move(code), std::move(level)); },
            [this](const std::string& line) { AsLog(line); });
        ++views_;
        AsLog("listener finish");
        send("init_success", "");
        return Value::null();
    }});
    t.push_back({"login", [this](NativeCall& c) {
        AsLog("Entering login()");
        if (controller_) controller_->login(section(), c.failing());
        return Value::null();
    }});
    t.push_back({"pay", [this](NativeCall& c) {
        AsLog("Entering pay()");
        // Every payment ends with one pay code, so that the recharge window never stays locked.
        if (!controller_) {
            send("pay_failure", "the channel is not initialised");
            return Value::null();
        }
        const int total = c.intArg(0).value_or(0);
        const int count = c.intArg(2).value_or(0);
        Value info;
        try {
            info = rt::JSON::parse(c.stringArg(3).value_or(""));
        } catch (const rt::Error&) {
        }
        if (!info.isObject()) {
            send("pay_failure", "the order is not a JSON object");
            return Value::null();
        }
        const int64_t amount = int64_t{total} * count;
        const auto product = productFor(amount);
        if (!product) {
            send("pay_failure", "no product costs " + std::to_string(amount));
            return Value::null();
        }
        const rt::Settings settings = section();
        const bool paid = controller_->pay(*product, total, info.get("order").toString(), settings, c.failing());
        if (paid && settings.getBool("pay.notify", false))
            notifyPaid(c.stringArg(4).value_or(""), c.stringArg(3).value_or(""), amount);
        return Value::null();
    }});
    t.push_back({"logout", [this](NativeCall&) {
        AsLog("Entering logout()");
        if (controller_) controller_->logout();
        return Value::null();
    }});
    t.push_back({"get_channel_label", [this](NativeCall&) { return Value(getMeta("CHANNEL_LABEL")); }});
    t.push_back({"set_role_data", [this](NativeCall& c) {
        const std::string json = c.stringArg(0).value_or("");
        AsLog("set_role_data:" + json);
        if (controller_) controller_->setRoleData(json);
        return Value::null();
    }});
    t.push_back({"release", [](NativeCall&) { return Value::null(); }});
    t.push_back({"get_meta", [this](NativeCall& c) { return Value(getMeta(c.stringArg(0).value_or(""))); }});
    return t;
}

}  // namespace anes::sdk::native
