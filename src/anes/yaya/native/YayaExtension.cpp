#include "anes/yaya/native/YayaExtension.h"

#include "rt/ExtensionContext.h"
#include "rt/Log.h"
#include "rt/Settings.h"

namespace anes::yaya::native {

namespace {

// Queues the message (and runs `before` first) on the host's background thread: the voice
// service answers from threads of its own.
void sendFromService(std::string message, std::function<void()> before) {
    rt::ExtensionHost::instance().runInBackground(
        [message = std::move(message), before = std::move(before)] {
            if (before) before();
            if (!message.empty())
                rt::ExtensionHost::instance().dispatchStatusEventAsync(YayaExtension::kExtensionID, message, "");
        });
}

}  // namespace

std::shared_ptr<YayaExtension> YayaExtension::install() { return rt::ExtensionHost::instance().install<YayaExtension>(); }

YayaExtension::~YayaExtension() {
    rt::trace("Entering yayaExtFinalizer()");
    controller_.reset();
    rt::trace("Exiting yayaExtFinalizer()");
}

bool YayaExtension::serves(rt::PlatformKind kind) const {
    return kind == rt::PlatformKind::IOS || kind == rt::PlatformKind::Android;
}

rt::Settings YayaExtension::section() const {
    return rt::ExtensionHost::instance().settingsOf(kExtensionID);
}

void YayaExtension::initialize() {
    rt::trace("Entering yayaExtInitializer()");
    rt::trace("Exiting yayaExtInitializer()");
}

std::vector<rt::NamedFunction> YayaExtension::contextInitialized(rt::ExtensionContext& context) {
    (void)context;
    rt::trace("Entering ContextInitializer()");
    rt::trace("Exiting ContextInitializer()");
    return table();
}

void YayaExtension::contextFinalized(rt::ExtensionContext& context) {
    (void)context;
    rt::trace("Entering ContextFinalizer()");
    rt::trace("Exiting ContextFinalizer()");
}

void YayaExtension::inject(const std::string& callbackType, const std::string& code,
                           const std::string& data) {
    if (!controller_) return;
    sendFromService(YvRoomViewController::callbackMessage(callbackType, code, data), nullptr);
}

std::vector<rt::NamedFunction> YayaExtension::table() {
    using rt::NativeCall;
    using rt::Value;
    // Each row acts on the current controller and does nothing while there is none.
    const auto onController = [this](std::string name, std::function<void(NativeCall&, YvRoomViewController&)> fn) {
        return rt::NamedFunction{std::move(name), [this, fn = std::move(fn)](NativeCall& c) {
                                     if (controller_) fn(c, *controller_);
                                     return Value::null();
                                 }};
    };
    const auto text = [](const NativeCall& c, size_t i) { return c.stringArg(i).value_or(""); };
    std::vector<rt::NamedFunction> t;
    t.push_back({"tarnyayanewIntent", [](NativeCall&) {
        rt::trace("newIntent Called");
        return Value::null();
    }});
    t.push_back({"tarnyayainit", [this, text](NativeCall& c) {
        rt::trace("init Called");
        tt_ = text(c, 2);
        seq_ = text(c, 3);
        // A fresh controller replaces the one before.
        controller_ = std::make_shared<YvRoomViewController>(sendFromService, text(c, 0),
                                                             c.boolArg(1).value_or(false), tt_,
                                                             seq_, section());
        return Value::null();
    }});
    t.push_back(onController("tarnyayalogin", [this, text](NativeCall& c, YvRoomViewController& v) {
        v.login(text(c, 0), text(c, 1), text(c, 2), section(), c.failing());
    }));
    t.push_back(onController("tarnyayaloginBinding", [this, text](NativeCall& c, YvRoomViewController& v) {
        v.loginBinding(text(c, 0), text(c, 1), text(c, 2), section(), c.failing());
    }));
    t.push_back(onController("tarnyayalogout", [](NativeCall&, YvRoomViewController& v) { v.logout(); }));
    t.push_back(onController("tarnyayasetMicMode", [](NativeCall& c, YvRoomViewController& v) {
        v.setMicMode(c.uintArg(0).value_or(0));
    }));
    t.push_back(onController("tarnyayaopenMic", [this](NativeCall&, YvRoomViewController& v) { v.openMic(section()); }));
    t.push_back(onController("tarnyayacloseMic", [this](NativeCall&, YvRoomViewController& v) { v.closeMic(section()); }));
    t.push_back(onController("tarnyayacancelrecord", [](NativeCall&, YvRoomViewController& v) { v.cancelrecord(); }));
    t.push_back(onController("tarnyayarecord", [](NativeCall& c, YvRoomViewController& v) {
        v.record(c.uintArg(0).value_or(0));
    }));
    t.push_back(onController("tarnyayastoprecord", [this](NativeCall&, YvRoomViewController& v) {
        v.stoprecord(section());
    }));
    t.push_back(onController("tarnyayastopAudio", [](NativeCall&, YvRoomViewController& v) { v.stopAudio(); }));
    t.push_back(onController("tarnyayaplayAudio", [this, text](NativeCall& c, YvRoomViewController& v) {
        v.playAudio(text(c, 0), text(c, 1), section());
    }));
    return t;
}

}  // namespace anes::yaya::native
