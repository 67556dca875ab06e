#include "starling/media/SoundMixer.h"

#include "rt/Error.h"
#include "starling/media/AudioEngine.h"

namespace starling::media {

std::shared_ptr<SoundTransform> SoundMixer::soundTransform() {
    return AudioEngine::instance().masterTransform();
}

void SoundMixer::setSoundTransform(const std::shared_ptr<SoundTransform>& transform) {
    if (!transform)
        throw rt::runtimeError<rt::TypeError>(2007, "Parameter soundTransform must be non-null.");
    AudioEngine::instance().setMasterTransform(*transform);
}

void SoundMixer::stopAll() { AudioEngine::instance().stopAll(); }

}  // namespace starling::media
