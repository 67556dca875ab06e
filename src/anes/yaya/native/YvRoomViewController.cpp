#include "anes/yaya/native/YvRoomViewController.h"

#include <cstdio>
#include <filesystem>

#include "rt/Date.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Settings.h"

namespace anes::yaya::native {

namespace {

// The JSON text of an object with text members, in the given order.
std::string objectText(std::initializer_list<std::pair<const char*, std::string>> members) {
    auto o = rt::DynamicObject::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return rt::JSON::stringify(rt::Value(o));
}

std::string pad(int v, int width) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

// "yyyy-MM-dd-HH:mm:ss.SSS" of the local time now.
std::string recordingStamp() {
    const rt::Date d;
    return pad(d.fullYear(), 4) + "-" + pad(d.month() + 1, 2) + "-" + pad(d.date(), 2) + "-" +
           pad(d.hours(), 2) + ":" + pad(d.minutes(), 2) + ":" + pad(d.seconds(), 2) + "." +
           pad(d.milliseconds(), 3);
}

void removeRecording(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) || ec) rt::trace("[OmiraYaya] removeRecording failed:", path);
}

}  // namespace

std::string YvRoomViewController::callbackMessage(const std::string& callbackType,
                                                  const std::string& code, const std::string& data) {
    rt::Value embedded(data);
    if (!data.empty() && (data.front() == '{' || data.front() == '[')) {
        try {
            rt::Value parsed = rt::JSON::parse(data);
            if (parsed.isObject() || parsed.isArray()) embedded = std::move(parsed);
        } catch (const rt::Error&) {
            // Not JSON: embedded as a text.
        }
    }
    auto o = rt::DynamicObject::make();
    o->set("callbackType", callbackType);
    o->set("code", code);
    o->set("data", std::move(embedded));
    return rt::JSON::stringify(rt::Value(o));
}

YvRoomViewController::YvRoomViewController(Send sender, const std::string& appId, bool isTest,
                                           const std::string& tt, const std::string& seq,
                                           const rt::Settings& section)
    : send_(std::move(sender)) {
    rt::trace("[OmiraYaya] initWithAppId", appId, isTest ? "test" : "release");
    send(callbackMessage("yaya NSLOG", "SetInitParamWithAppId", ""));
    bindingLogin(tt, seq, section, false);
    send(callbackMessage("SDKINITED", "0", ""));
    loginAnswer(section, false);
}

void YvRoomViewController::send(std::string message, std::function<void()> before) const {
    send_(std::move(message), std::move(before));
}

uint64_t YvRoomViewController::messageUnique() const {
    std::lock_guard<std::mutex> lock(markLock_);
    return messageUnique_;
}

uint64_t YvRoomViewController::nextMark() {
    std::lock_guard<std::mutex> lock(markLock_);
    return messageUnique_++;
}

void YvRoomViewController::bindingLogin(const std::string& tt, const std::string& seq,
                                        const rt::Settings& section, bool failing) {
    (void)section;
    (void)failing;
    send(callbackMessage("yaya NSLOG", "LoginBindingWithTT seq", seq));
    send(callbackMessage("yaya NSLOG", "LoginBindingWithTT tt", tt));
}

void YvRoomViewController::loginAnswer(const rt::Settings& section, bool failing) {
    const int result = failing ? 1 : section.getInt("login.result", 0);
    if (result != 0) {
        send(callbackMessage("Login", std::to_string(result),
                             section.text("login.message", "login failed")));
        return;
    }
    yunvaId = static_cast<uint64_t>(section.getDouble("login.yunvaId", 1000001));
    _realTimeVoice_MicModeType = static_cast<uint64_t>(section.getInt("login.micMode", 0));
    send(callbackMessage("Login", "0",
                         objectText({{"yunvaid", std::to_string(yunvaId)},
                                     {"modetype", std::to_string(_realTimeVoice_MicModeType)}})));
}

void YvRoomViewController::login(const std::string& room, const std::string& uid,
                                 const std::string& nickname, const rt::Settings& section,
                                 bool failing) {
    m_roomdID = room;
    m_uid = uid;
    m_nickName = nickname;
    loginAnswer(section, failing);
}

void YvRoomViewController::loginBinding(const std::string& room, const std::string& uid,
                                        const std::string& nickname, const rt::Settings& section,
                                        bool failing) {
    m_roomdID = room;
    m_uid = uid;
    m_nickName = nickname;
    const std::string tt = objectText({{"uid", uid}, {"nickname", nickname}});
    send(callbackMessage("loginparams", room, tt));
    bindingLogin(tt, room, section, failing);
    loginAnswer(section, failing);
}

void YvRoomViewController::logout() { send(callbackMessage("LogOut", "0", "")); }

void YvRoomViewController::setMicMode(uint32_t mode) {
    // The mode-setting answer sends nothing; the room's mode notice ("MICMODE") comes apart.
    rt::trace("[OmiraYaya] setMicMode", static_cast<int>(mode & 0xFF));
}

void YvRoomViewController::openMic(const rt::Settings& section) {
    if (isPlaying()) stopAudio();
    if (section.getInt("mic.result", 0) == 0) bisHoldMic = true;
}

void YvRoomViewController::closeMic(const rt::Settings& section) {
    if (section.getInt("mic.result", 0) == 0) bisHoldMic = false;
}

std::string YvRoomViewController::record(int64_t type) {
    nowRecordtype = type;
    std::string folder = rt::FileRoots::temporaryFolder();
    recordPath_ = folder + "/" + recordingStamp() + ".amr";
    // The substitute records no sound: the file holds the format's header only.
    if (std::FILE* f = std::fopen(recordPath_.c_str(), "wb")) {
        std::fputs("#!AMR\n", f);
        std::fclose(f);
    } else {
        rt::trace("[OmiraYaya] record: cannot write", recordPath_);
    }
    recording_ = true;
    return recordPath_;
}

void YvRoomViewController::stoprecord(const rt::Settings& section) {
    if (!recording_) return;  // the recorder has nothing to stop
    recording_ = false;
    recordingComplete(recordPath_, false, &section);
}

void YvRoomViewController::cancelrecord() {
    if (!recording_) return;
    recording_ = false;
    bcancelrecord = true;
    recordingComplete(recordPath_, true, nullptr);
}

void YvRoomViewController::recordingComplete(const std::string& path, bool cancelled,
                                             const rt::Settings* section) {
    const std::string mark = std::to_string(nextMark());
    if (cancelled || bcancelrecord) {
        bcancelrecord = false;
        send("", [path] { removeRecording(path); });
        return;
    }
    const rt::Settings& s = *section;
    const int result = s.getInt("record.result", 0);
    const std::string error = s.text("record.error", "");
    const std::string text = s.text("record.text", "");
    const std::string url = s.text("record.url", "");
    const std::string duration = std::to_string(s.getInt("record.durationMs", 3000));
    if (!url.empty() && !text.empty()) {
        send(callbackMessage("voice_message", "0",
                             objectText({{"mask", mark},
                                         {"uid", m_uid},
                                         {"nickName", m_nickName},
                                         {"text", text},
                                         {"voicetime", duration},
                                         {"url", url},
                                         {"nativeurl", ""},
                                         {"type", std::to_string(nowRecordtype)}})),
             [path] { removeRecording(path); });
    } else if (!url.empty()) {
        send(callbackMessage("voice_message", "1",
                             "(result=" + std::to_string(result) + ", errMsg=" + error + ")"),
             [path] { removeRecording(path); });
    } else if (result != 0) {
        // No address came back: the recording is kept.
        send(callbackMessage("voice_message", "1",
                             "result = " + std::to_string(result) + ", errMsg = " + error));
    }
}

void YvRoomViewController::playAudio(const std::string& path, const std::string& url,
                                     const rt::Settings& section) {
    if (isPlaying() && !_playingAudioSequenceId.empty() &&
        (_playingAudioSequenceId == path || _playingAudioSequenceId == url)) {
        _playingAudioSequenceId.clear();
        stopAudio();
        return;
    }
    _playingAudioSequenceId = url.empty() ? path : url;
    const uint64_t generation = ++playback_->generation;
    playback_->playing = true;
    if (!section.getBool("play.ends", true)) return;  // plays until stopped
    // The clip ends by itself; -3 says it could not be downloaded.
    send(callbackMessage("playend", std::to_string(section.getInt("play.result", 0)), ""),
         [playback = playback_, generation] {
             if (playback->generation == generation) playback->playing = false;
         });
}

void YvRoomViewController::stopAudio() {
    ++playback_->generation;
    playback_->playing = false;
}

}  // namespace anes::yaya::native
