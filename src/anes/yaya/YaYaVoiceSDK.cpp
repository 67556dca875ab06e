#include "anes/yaya/YaYaVoiceSDK.h"

#include "anes/yaya/CallbackEvent.h"
#include "anes/yaya/Constants.h"
#include "anes/yaya/native/YayaExtension.h"
#include "rt/Convert.h"
#include "rt/ExtensionContext.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/StatusEvent.h"

namespace anes::yaya {

namespace {

std::shared_ptr<YaYaVoiceSDK>*& instanceSlot() {
    // Never destroyed: the context may outlive the other statics at exit.
    static auto* s = new std::shared_ptr<YaYaVoiceSDK>;
    return s;
}

}  // namespace

std::shared_ptr<YaYaVoiceSDK> YaYaVoiceSDK::getInstance() {
    auto& s = *instanceSlot();
    if (!s) s = std::make_shared<YaYaVoiceSDK>();
    return s;
}

void YaYaVoiceSDK::reset() {
    auto*& s = instanceSlot();
    delete s;
    s = new std::shared_ptr<YaYaVoiceSDK>;
}

YaYaVoiceSDK::YaYaVoiceSDK() {
    native::YayaExtension::install();
    _context = rt::ExtensionContext::createExtensionContext(kExtensionID);
    if (!_context) {
        // The platform has no voice chat: the operations do nothing.
        log("YaYaVoiceSDK(.as) constructor: _context is null");
        return;
    }
    statusListener_ = rt::fn(this, &YaYaVoiceSDK::onStatus);
    _context->addEventListener(rt::StatusEvent::STATUS, statusListener_);
    log("YaYaVoiceSDK(.as) constuctor");
}

void YaYaVoiceSDK::dealloc() {
    if (_context) _context->removeEventListener(rt::StatusEvent::STATUS, statusListener_);
    auto& s = *instanceSlot();
    if (s.get() == this) s.reset();
}

void YaYaVoiceSDK::log(const std::string& msg) const { rt::trace(msg); }

void YaYaVoiceSDK::onStatus(rt::StatusEvent& event) {
    rt::trace("received status event: " + event.toString());
    const rt::Value message = rt::JSON::parse(event.code);
    const std::string callbackType = message.get("callbackType").toString();
    if (callbackType == Constants::SDKINITED) inited = true;
    rt::Value data = message.get("data");
    if (!data.isNullish() && !data.isString() && data.toBoolean()) data = rt::JSON::stringify(data);
    const double code = rt::Value(message.get("code")).toNumber();
    const int32_t number = code == code ? rt::Value(code).toInt() : 0;
    dispatchEvent(std::make_shared<CallbackEvent>(Constants::EVENT_TYPE_ANECallback, callbackType,
                                                  number, std::move(data)));
}

void YaYaVoiceSDK::newIntent() {
    if (!_context) return;
    _context->call("tarnyayanewIntent");
    log("YaYa newIntent");
}

void YaYaVoiceSDK::init(const std::string& appid, bool isTest, const std::string& tt,
                        const std::string& seq) {
    if (!_context) return;
    log("YaYa Init Swc");
    _context->call("tarnyayainit", appid, isTest, tt, seq);
    log("YaYa Init Swc " + std::string(isTest ? "true" : "false"));
}

void YaYaVoiceSDK::login(const std::string& roomid, const std::string& uid, const std::string& nickName) {
    if (!_context) return;
    const std::string room = roomid.empty() ? "null" : roomid;
    _context->call("tarnyayalogin", room, uid, nickName);
    rt::trace("YaYa Init login", room, uid, nickName);
}

void YaYaVoiceSDK::loginBinding(const std::string& roomid, const std::string& uid,
                                const std::string& nickName) {
    if (!_context) return;
    const std::string room = roomid.empty() ? "null" : roomid;
    _context->call("tarnyayaloginBinding", room, uid, nickName);
    rt::trace("YaYa Init login", room, uid, nickName);
}

void YaYaVoiceSDK::logout() {
    if (_context) _context->call("tarnyayalogout");
}

void YaYaVoiceSDK::setMicMode(int32_t mode) {
    if (_context) _context->call("tarnyayasetMicMode", mode);
}

void YaYaVoiceSDK::openMic() {
    if (_context) _context->call("tarnyayaopenMic");
}

void YaYaVoiceSDK::closeMic() {
    if (_context) _context->call("tarnyayacloseMic");
}

void YaYaVoiceSDK::cancelrecord() {
    if (_context) _context->call("tarnyayacancelrecord");
}

void YaYaVoiceSDK::record(int32_t type) {
    if (_context) _context->call("tarnyayarecord", type);
}

void YaYaVoiceSDK::stoprecord() {
    if (_context) _context->call("tarnyayastoprecord");
}

void YaYaVoiceSDK::stopAudio() {
    if (_context) _context->call("tarnyayastopAudio");
}

void YaYaVoiceSDK::playAudio(const std::string& nativeUrl, const std::string& url) {
    if (_context) _context->call("tarnyayaplayAudio", nativeUrl, url);
}

}  // namespace anes::yaya
