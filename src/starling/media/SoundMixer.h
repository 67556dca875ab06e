// Sound as a whole: a master transform over every channel, stopping every play, and the audio
// playback mode. The mode is the phone's audio session category; the desktop keeps the value
// and plays the same in every mode.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "starling/media/SoundTransform.h"

namespace starling::media {

class SoundMixer {
public:
    // A copy of the master transform; setting one copies it and applies it at once.
    static std::shared_ptr<SoundTransform> soundTransform();
    static void setSoundTransform(const std::shared_ptr<SoundTransform>& transform);
    // Stops every play without "soundComplete".
    static void stopAll();

    // The modes of audioPlaybackMode.
    static constexpr std::string_view MEDIA = "media";
    static constexpr std::string_view VOICE = "voice";
    static constexpr std::string_view AMBIENT = "ambient";
    // "media" until set; another value than the three throws an ArgumentError.
    static std::string audioPlaybackMode();
    static void setAudioPlaybackMode(std::string_view mode);
};

}  // namespace starling::media
