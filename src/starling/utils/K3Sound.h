// One sound of the game (background music or an effect): the framework's sound with the playback
// state the asset manager keeps beside it. The asset manager decodes, plays, stops and releases
// these objects; the class itself only sets the volume and lets go of sample bytes.
//
// The public fields travel between the game and its load worker under the alias kAlias (see
// registerAlias), so their names are part of that exchange. A copy gets no playback channel:
// a channel belongs to the play that made it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/ByteArray.h"
#include "starling/geom/Point.h"
#include "starling/media/Sound.h"
#include "starling/media/SoundChannel.h"
#include "starling/media/SoundTransform.h"

namespace starling::utils {

class K3Sound : public starling::media::Sound {
public:
    static constexpr std::string_view kAlias = "starling.utils.K3Sound";

    // Auto-play on, full volume, centred; starts loading when an address is given.
    explicit K3Sound(const std::shared_ptr<rt::URLRequest>& stream = nullptr,
                     const std::optional<starling::media::SoundLoaderContext>& context = std::nullopt);

    // Registers the class under kAlias for deep copies and worker messages; registering again
    // is harmless.
    static void registerAlias();

    // Sets the volume of m_soundtransform (1 full, 0 silence) and applies the transform to the
    // current channel at once, if there is one. Throws the null-reference error when the
    // transform has been removed.
    void setSoundPowerValue(double n);

    // Hands sampledata to AssetManager::PushByteArray, which empties it, and forgets it; nothing
    // when there is none. The sound, its channel and the other fields are left alone.
    void dispose();

    void describeFields(rt::FieldVisitor& visitor) const override;
    bool assignField(std::string_view name, const rt::Value& value) override;

    // The sound's address; the asset manager files its sounds under it ("" for none).
    std::string sUrl;
    bool m_boLoadOK = false;
    bool m_boPlayIng = false;
    // The channel of the current play, as Sound::play answered it.
    std::shared_ptr<starling::media::SoundChannel> m_soundchannel;
    // How many times playback loops.
    int32_t nLoopTime = 0;
    // Whether the sound plays as soon as it has loaded.
    bool m_boAutoPlay = true;
    // The point given with an effect sound when it is played.
    std::optional<starling::geom::Point> aroundpt;
    int32_t offset = 0;
    // The transform applied to the sound's channels; the volume is held only here.
    std::shared_ptr<starling::media::SoundTransform> m_soundtransform;
    // Decoded sample bytes of a sound played from samples.
    std::shared_ptr<rt::ByteArray> sampledata;
    double nlastPosition = 0;
};

}  // namespace starling::utils
