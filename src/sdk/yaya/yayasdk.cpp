/*
 * Passes voice calls on to the service and turns its answers into flags and chat messages. init
 * registers one listener and starts the service; the answers come back through onCallback, which
 * raises inited and logined on success, and the later calls reach the service only while their
 * flag is up. The data of a recognised recording is parsed twice, once for the message text and
 * once for its channel, before the message goes to the chat.
 */
#include "sdk/yaya/yayasdk.h"

#include "anes/yaya/CallbackEvent.h"
#include "anes/yaya/Constants.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "gamemap.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Function.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/Base64.h"
#include "starling/utils/SystemUtil.h"
#include "ui/chatsystem/chatDialog.h"

namespace sdk::yaya {

using anes::yaya::CallbackEvent;
using anes::yaya::Constants;
using anes::yaya::YaYaVoiceSDK;
using ui::chatsystem::chatDialog;

namespace {

// Kept, so that however often init runs the facade listens once.
const rt::Function& callbackListener() {
    static const rt::Function f = rt::fn([](CallbackEvent& e) { yayasdk::onCallback(e); });
    return f;
}

// Every value is set as text, so a number arrives in the JSON as a quoted string.
std::string objectText(std::initializer_list<std::pair<const char*, std::string>> members) {
    auto o = rt::DynamicObject::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return rt::JSON::stringify(rt::Value(o));
}

}  // namespace

void yayasdk::init(const std::string& uid, const std::string& nickname, const std::string& roomid) {
    // inited goes up when the service reports success, so after a failed start a later call tries
    // again.
    if (starling::utils::SystemUtil::isWindows() || inited) return;
    const auto voice = YaYaVoiceSDK::getInstance();
    voice->newIntent();
    // Listening starts before init, so an answer given during that call is not missed.
    voice->addEventListener(Constants::EVENT_TYPE_ANECallback, callbackListener());
    voice->init(rt::Settings::current().getString("sdk.yayaAppId"), false,
              objectText({{"uid", uid}, {"nickname", nickname}}), roomid);
}

// For example, url "abc" and voicetime 3200 give soundaddr "YWJj" and time "3200".
std::string yayasdk::voicePayload(const std::string& data) {
    const rt::Value o = rt::JSON::parse(data);
    return objectText({{"text", o.get("text").toString()},
                       {"soundaddr", starling::utils::Base64::encode(o.get("url").toString())},
                       {"time", std::to_string(o.get("voicetime").toInt())}});
}

int yayasdk::voiceChannel(const std::string& data) {
    // The service echoes the type the recording was started with: the channel it was made for.
    const rt::Value o = rt::JSON::parse(data);
    const rt::Value type = o.get("type");
    const int channel = type.isUndefined() ? 0 : rt::parseIntLenient(type.toString());
    // Accepted channels are 1 to 255: type 2 gives 2, while a missing type (taken as 0) or 256
    // gives the chat's current channel.
    return channel > 0 && channel < 256 ? channel : chatDialog::m_nNowType;
}

void yayasdk::onCallback(CallbackEvent& event) {
    rt::trace("received callback event: " + event.toString());
    const std::string& type = event.callbackType();
    if (type == Constants::SDKINITED) {
        if (event.code() == 0) inited = true;
    } else if (type == Constants::LOGIN) {
        if (event.code() == 0) logined = true;
    } else if (type == Constants::LOGOUT) {
        // A logout clears the flag whatever its code, unlike the two cases above, which need code
        // 0.
        logined = false;
    } else if (type == Constants::VOICE_MESSAGE) {
        // On failure the data is passed on as plain text and not parsed as JSON.
        if (event.code() != 0) chatDialog::AddChat(3, "", event.data().toString(), "");
        else chatDialog::SendChat(voicePayload(event.data().toString()), voiceChannel(event.data().toString()));
    } else if (type == Constants::PLAYEND) {
        chatDialog::stopAudio();
        chatDialog::isPlayingAudio = false;
        gamemap::getme()->playBgSound();
    }
}

void yayasdk::login(const std::string& roomid, const std::string& uid, const std::string& nickName) {
    if (inited) YaYaVoiceSDK::getInstance()->loginBinding(roomid, uid, nickName);
}

void yayasdk::openMic() {
    if (logined) YaYaVoiceSDK::getInstance()->openMic();
}

void yayasdk::closeMic() {
    if (logined) YaYaVoiceSDK::getInstance()->closeMic();
}

void yayasdk::record(int32_t type) {
    starling::utils::AssetManager::getme()->changeOutSound();
    if (logined) YaYaVoiceSDK::getInstance()->record(type);
}

void yayasdk::stoprecord() {
    if (!logined) return;
    YaYaVoiceSDK::getInstance()->stoprecord();
    gamemap::getme()->playBgSound();
}

void yayasdk::cancelrecord() {
    if (!logined) return;
    YaYaVoiceSDK::getInstance()->cancelrecord();
    gamemap::getme()->playBgSound();
}

// The map's music is not restarted here; the PLAYEND callback does that.
void yayasdk::stopAudio() {
    if (logined) YaYaVoiceSDK::getInstance()->stopAudio();
}

void yayasdk::playAudio(const std::string& url) {
    starling::utils::AssetManager::getme()->changeOutSound();
    if (logined) YaYaVoiceSDK::getInstance()->playAudio(url, url);
}

}  // namespace sdk::yaya
