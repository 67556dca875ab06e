#include "starling/media/SdlAudioDevice.h"

#include <SDL.h>

#include <mutex>
#include <string>

#include "rt/ErrorOutputCapture.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/media/AudioMixer.h"
#include "starling/media/Mp3Decoder.h"

namespace starling::media {

SdlAudioDevice::~SdlAudioDevice() { close(); }

namespace {

// Writes what the audio libraries printed while the device was being opened (ALSA writes a
// dozen lines to the error output where there is no sound card) as verbose lines, so that the
// console keeps the one line that says what failed.
void logLibraryOutput(const std::string& text) {
    for (const std::string& line : rt::split(text, "\n")) {
        if (!line.empty()) rt::logLine(rt::LogLevel::Verbose, "sound: " + line);
    }
}

}  // namespace

bool SdlAudioDevice::open(AudioMixer& mixer) {
    if (device_ != 0) return true;
    std::mutex outputMutex;
    std::string output;
    rt::ErrorOutputCapture capture(2, [&](std::string text) {
        std::lock_guard lock(outputMutex);
        output += text;
    });
    std::string failure;
    openDevice(mixer, failure);
    capture.stop();
    logLibraryOutput(output);
    if (!failure.empty()) rt::logError(failure);
    return device_ != 0;
}

void SdlAudioDevice::openDevice(AudioMixer& mixer, std::string& failure) {
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("sound: no audio: ") + SDL_GetError();
            return;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = Mp3Decoder::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mp3Decoder::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        failure = std::string("sound: audio device could not be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudioDevice::lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::callback(void* user, uint8_t* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // The stream is float-aligned: SDL allocates it for the format asked for.
    mixer->render(reinterpret_cast<float*>(stream), len / int(Mp3Decoder::kBytesPerFrame));
}

}  // namespace starling::media
