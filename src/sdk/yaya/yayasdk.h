// The game's voice-chat facade: started on the first map change, it guards every call with its
// "initialised" and "logged in" flags, mutes the game's sounds while voice is recorded or
// played, and hands finished voice messages to the chat window. On the desktop nothing starts.
//
// The voice service's app id is the setting "sdk.yayaAppId".
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace anes::yaya {
class CallbackEvent;
}

namespace sdk::yaya {

class yayasdk {
public:
    yayasdk() = delete;

    static inline bool inited = false;
    static inline bool logined = false;

    // Starts the voice service for the user (uid, nickname) in the room, once, on a phone; the
    // service logs in to the room at once.
    static void init(const std::string& uid, const std::string& nickname, const std::string& roomid);
    // The voice service's callbacks.
    static void onCallback(anes::yaya::CallbackEvent& event);

    static void login(const std::string& roomid, const std::string& uid, const std::string& nickName);
    static void openMic();
    static void closeMic();
    // Stops the game's sounds, then records a voice message for the chat channel `type`.
    static void record(int32_t type);
    // Ends the recording (its message follows) and restarts the map's music.
    static void stoprecord();
    static void cancelrecord();
    static void stopAudio();
    // Stops the game's sounds, then plays the clip at url.
    static void playAudio(const std::string& url);

    // The voice message text the chat sends for a recognised recording (the JSON object of the
    // callback's data): text, the Base64 of the clip's address, and its length in milliseconds.
    static std::string voicePayload(const std::string& data);
    // The channel a finished recording goes out on: the type it was recorded with when that is
    // a channel, else the chat's current one.
    static int voiceChannel(const std::string& data);
};

}  // namespace sdk::yaya
