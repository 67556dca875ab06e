/*
 * Acts as a handle on one engine voice, forwarding to the engine only while voice_ is 0 or more.
 * The engine, a friend, calls ended(), which sets voice_ to -1 and freezes the position that is
 * answered from then on.
 */
#include "starling/media/SoundChannel.h"

#include "rt/Error.h"
#include "starling/media/AudioEngine.h"

namespace starling::media {

SoundChannel::SoundChannel(int voice, uint32_t generation, bool stream,
                           std::shared_ptr<SoundTransform> t)
    : voice_(voice), generation_(generation), stream_(stream), transform_(std::move(t)) {
    // transform_ is never null, so soundTransform() can clone it unchecked.
    if (!transform_) transform_ = std::make_shared<SoundTransform>();
}

double SoundChannel::position() const {
    if (voice_ < 0) return endPosition_;
    return AudioEngine::instance().positionMs(*this);
}

void SoundChannel::stop() {
    if (voice_ < 0) return;
    AudioEngine::instance().stop(*this);
}

void SoundChannel::setSoundTransform(const std::shared_ptr<SoundTransform>& transform) {
    if (!transform)
        throw rt::runtimeError<rt::TypeError>(2007, "Parameter soundTransform must be non-null.");
    // Stored even after the play has ended; the engine is told only while a voice is held.
    transform_ = transform->clone();
    if (voice_ >= 0) AudioEngine::instance().applyTransform(*this);
}

void SoundChannel::ended(double positionMs) {
    voice_ = -1;
    endPosition_ = positionMs;
}

}  // namespace starling::media
