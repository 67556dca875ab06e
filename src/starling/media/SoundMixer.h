// Sound as a whole: a master transform over every channel, and stopping every play.
#pragma once

#include <memory>

#include "starling/media/SoundTransform.h"

namespace starling::media {

class SoundMixer {
public:
    // A copy of the master transform; setting one copies it and applies it at once.
    static std::shared_ptr<SoundTransform> soundTransform();
    static void setSoundTransform(const std::shared_ptr<SoundTransform>& transform);
    // Stops every play without "soundComplete".
    static void stopAll();
};

}  // namespace starling::media
