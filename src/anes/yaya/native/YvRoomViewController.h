// The voice extension's controller: the session state and what the voice service client does
// for it. On this client the service records no audio: it is scripted by the extension's
// settings (see YayaExtension.h), and its answers are callback messages queued from the
// extension host's background thread. The recordings are still files in the temporary folder,
// made when recording starts and deleted or kept by the extension's rules.
//
// Main thread only, except the recording counter, which is taken under its lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace rt {
class Settings;
}

namespace anes::yaya::native {

class YvRoomViewController {
public:
    // Queues a callback message (the JSON text) from the background thread, after running
    // `before` there (deleting a recording, say); an empty message only runs `before`.
    using Send = std::function<void(std::string message, std::function<void()> before)>;

    // The callback message's JSON text: callbackType, code, then data, embedded as an object or
    // array when the text is one, else as a text.
    static std::string callbackMessage(const std::string& callbackType, const std::string& code,
                                       const std::string& data);

    // Initialisation: sets the service up with the app id and logs in with the binding token
    // and the room sequence; answers "SDKINITED" at its end.
    YvRoomViewController(Send sender, const std::string& appId, bool isTest, const std::string& tt,
                         const std::string& seq, const rt::Settings& section);

    // The plain login and the one with a binding token made of uid and nickname.
    void login(const std::string& room, const std::string& uid, const std::string& nickname,
               const rt::Settings& section, bool failing);
    void loginBinding(const std::string& room, const std::string& uid, const std::string& nickname,
                      const rt::Settings& section, bool failing);
    void logout();
    void setMicMode(uint32_t mode);
    void openMic(const rt::Settings& section);
    void closeMic(const rt::Settings& section);

    // Starts a recording of the type into a new file; the path is answered.
    std::string record(int64_t type);
    // Stops the recording: its completion (recognition and upload) follows. Nothing while not
    // recording.
    void stoprecord(const rt::Settings& section);
    // Cancels the running recording: its completion deletes the file and says nothing.
    void cancelrecord();
    bool isRecording() const { return recording_; }

    void playAudio(const std::string& path, const std::string& url, const rt::Settings& section);
    void stopAudio();
    bool isPlaying() const { return playback_->playing.load(); }

    // ---- the session state ----
    std::string m_uid;
    std::string m_nickName;
    std::string m_roomdID;
    bool bcancelrecord = false;
    bool bisHoldMic = false;
    std::string _playingAudioSequenceId;
    bool _isHistoryMessageLoaded = false;
    uint64_t _realTimeVoice_MicModeType = 0;
    uint64_t yunvaId = 0;
    int64_t nowRecordtype = 0;
    int32_t recognizeLanguage = 0;
    uint64_t outputTextLanguageType = 0;

    // The marks given so far (the next mark is this number).
    uint64_t messageUnique() const;

private:
    void send(std::string message, std::function<void()> before = nullptr) const;
    // The service's answer to a login request.
    void loginAnswer(const rt::Settings& section, bool failing);
    void bindingLogin(const std::string& tt, const std::string& seq, const rt::Settings& section,
                      bool failing);
    // Ends the running recording; cancelled: discard it.
    void recordingComplete(const std::string& path, bool cancelled, const rt::Settings* section);
    uint64_t nextMark();

    Send send_;
    mutable std::mutex markLock_;
    uint64_t messageUnique_ = 0;
    bool recording_ = false;
    std::string recordPath_;
    // Shared with the background thread, which ends a play.
    struct Playback {
        std::atomic<bool> playing{false};
        std::atomic<uint64_t> generation{0};
    };
    std::shared_ptr<Playback> playback_ = std::make_shared<Playback>();
};

}  // namespace anes::yaya::native
