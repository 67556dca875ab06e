/*
 * Passes the master transform and stopAll() on to the one AudioEngine, and keeps the playback mode
 * here as a checked string that the engine is not told about.
 */
#include "starling/media/SoundMixer.h"

#include "rt/Error.h"
#include "starling/media/AudioEngine.h"

namespace starling::media {

namespace {

// Built on the first call and returned by reference, so the setter writes the same string the
// getter copies.
std::string& playbackMode() {
    static std::string mode(SoundMixer::MEDIA);
    return mode;
}

}  // namespace

std::shared_ptr<SoundTransform> SoundMixer::soundTransform() {
    return AudioEngine::instance().masterTransform();
}

void SoundMixer::setSoundTransform(const std::shared_ptr<SoundTransform>& transform) {
    if (!transform)
        throw rt::runtimeError<rt::TypeError>(2007, "Parameter soundTransform must be non-null.");
    AudioEngine::instance().setMasterTransform(*transform);
}

void SoundMixer::stopAll() { AudioEngine::instance().stopAll(); }

std::string SoundMixer::audioPlaybackMode() { return playbackMode(); }

void SoundMixer::setAudioPlaybackMode(std::string_view mode) {
    // The match is exact, so "Media" is refused, and a refused value leaves the old mode.
    if (mode != MEDIA && mode != VOICE && mode != AMBIENT)
        throw rt::runtimeError<rt::ArgumentError>(2008, "Parameter audioPlaybackMode must be one of the accepted values.");
    playbackMode() = mode;
}

}  // namespace starling::media
