// The script side of the voice-chat extension "com.tarnvomir.yaya.ane": the singleton that owns
// the extension context, forwards its operations to the native functions and turns the native
// side's callback messages into CallbackEvents ("EVENT_TYPE_ANECallback") dispatched from
// itself.
//
// Without a context (the extension is off, or the platform has none) the singleton still exists
// and every forwarding operation does nothing.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "rt/EventDispatcher.h"
#include "rt/Function.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

namespace anes::yaya {

class YaYaVoiceSDK : public rt::EventDispatcher {
public:
    static constexpr const char* kExtensionID = "com.tarnvomir.yaya.ane";

    std::string className() const override { return "com.vomira::YaYaVoiceSDK"; }

    static std::shared_ptr<YaYaVoiceSDK> getInstance();
    YaYaVoiceSDK();

    // A "SDKINITED" message arrived, whatever its code.
    bool inited = false;
    // Whether the context exists.
    bool hasContext() const { return _context != nullptr; }

    // Stops listening to the context and forgets the singleton; the context stays.
    void dealloc();
    // The context's "status" listener: the event's code is the callback message's JSON text.
    void onStatus(rt::StatusEvent& event);

    void newIntent();
    void init(const std::string& appid, bool isTest, const std::string& tt, const std::string& seq);
    // An empty roomid is sent as "null".
    void login(const std::string& roomid, const std::string& uid, const std::string& nickName);
    void loginBinding(const std::string& roomid, const std::string& uid, const std::string& nickName);
    void logout();
    void setMicMode(int32_t mode);
    void openMic();
    void closeMic();
    void cancelrecord();
    void record(int32_t type);
    void stoprecord();
    void stopAudio();
    void playAudio(const std::string& nativeUrl, const std::string& url);

    // Forgets the singleton and its context, as a new process would (tests).
    static void reset();

private:
    void log(const std::string& msg) const;

    std::shared_ptr<rt::ExtensionContext> _context;
    rt::Function statusListener_;
};

}  // namespace anes::yaya
