// Music and effect sounds. Effects are decoded once per name into raw samples (the source sound
// keeps them) and each play feeds a new dynamic sound from them; music plays the decoded sound
// itself and is paused and resumed by position.
#include <algorithm>
#include <cstring>
#include <utility>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/Log.h"
#include "rt/SafePath.h"
#include "rt/SampleDataEvent.h"
#include "starling/core/Starling.h"
#include "starling/media/SoundChannel.h"
#include "starling/media/SoundTransform.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "worker/LoadWorker.h"
#include "worker/LoadWorkerEvent.h"
#include "worker/MessageVO.h"

namespace starling::utils {

namespace {

// Plays short effects and background music from sounds stored by name, loading a missing one from
// disk or through the load queue. An effect goes from PlayEffectSound through playEffect, which
// makes sure the raw samples exist, to startEffect, whose new sound then pulls blocks in
// OnSampleData. Music keeps its channel on the stored sound itself: PlayBGSound starts or resumes
// it, onPlayEnd counts its repeats, and changeOutSound saves the position for a later resume. Both
// kinds share the sound store but have separate switches and volumes.
constexpr int32_t kEffectGapMs = 100;
constexpr int32_t kSameEffectGapMs = 500;
// One block is 4096 stereo frames, at 8 bytes for a pair of 32-bit float samples.
constexpr uint32_t kSampleBlockBytes = 32768;
constexpr int32_t kForEver = 2147483647;

std::string soundPath(std::string_view name) { return "assets/audio/" + std::string(name) + ".mp3"; }

// NaN fails the comparison with itself and becomes 0; std::clamp alone would let it through.
double clamp01(double v) { return v != v ? 0 : std::clamp(v, 0.0, 1.0); }

}  // namespace

// A copy in storage wins over the one shipped with the application. A path that safeRelative
// refuses and a failed lookup both give the same empty result as a missing file.
std::optional<rt::File> AssetManager::soundFile(std::string_view name) {
    const std::string rel = soundPath(name);
    if (!rt::safeRelative(rel)) return std::nullopt;
    try {
        rt::File stored = storageFile(rel);
        if (stored.exists()) return stored;
        rt::File inApp = applicationFile(rel);
        if (inApp.exists()) return inApp;
    } catch (const rt::Error& e) {
        rt::trace("Cannot look for sound " + rel + ": " + e.message());
    }
    return std::nullopt;
}

std::shared_ptr<rt::ByteArray> AssetManager::effectSamples(K3Sound& source) {
    std::shared_ptr<rt::ByteArray> buffer = PopByteArray();
    // The length is in milliseconds, so a sound of 2000 ms asks for 88200 frames at 44100 per
    // second.
    source.extract(*buffer, source.length() * 44100 / 1000, 0);
    const uint8_t* p = buffer->data();
    const size_t n = buffer->size();
    size_t offset = 0;
    // Skips leading silence so that the effect is heard at once. Moving in whole 8-byte frames
    // keeps left and right in step. A sound that is silent throughout leaves offset at 0 and is
    // kept whole.
    for (size_t i = 0; i + 8 <= n; i += 8) {
        if (std::any_of(p + i, p + i + 8, [](uint8_t b) { return b > 0; })) {
            offset = i;
            break;
        }
    }
    // The samples are copied out because the large buffer goes back to the pool for reuse.
    auto samples = std::make_shared<rt::ByteArray>(p + offset, n - offset);
    PushByteArray(buffer);
    return samples;
}

// ---- effects ----

std::shared_ptr<K3Sound> AssetManager::PlayEffectSound(std::string_view name, int32_t nLoopTime,
                                                       std::optional<geom::Point> aroundpt,
                                                       bool boForce) {
    core::Starling* s = core::Starling::current();
    if (!s || !s->isStarted() || !m_boEffectSoundOpen) return nullptr;
    const int32_t now = rt::getTimer();
    // This gap applies across all names, and boForce does not lift it. The time is stamped before
    // any loading, so a call that ends up playing nothing still uses up the gap.
    if (int64_t{now} - mlastSoundTime < kEffectGapMs) return nullptr;
    mlastSoundTime = now;
    const std::string key(name);
    std::shared_ptr<K3Sound> source = getSound(key);
    if (!source) {
        if (!rt::safeRelative(soundPath(name))) return nullptr;
        source = std::make_shared<K3Sound>();
        source->sUrl = key;
        source->nLoopTime = nLoopTime;
        source->aroundpt = aroundpt;
        // Stored before its data is there, so a repeated call finds this entry instead of loading
        // again; until data arrives, playEffect returns null for it.
        addSound(key, source);
        if (std::optional<rt::File> file = soundFile(name)) {
            try {
                std::shared_ptr<rt::ByteArray> bytes = readWholeFile(*file);
                source->loadCompressedDataFromByteArray(*bytes, bytes->length());
                PushByteArray(bytes);
            } catch (const std::exception& e) {
                // It stays silent: a sound without data plays nothing.
                rt::trace("Cannot load sound " + key + ": " + e.what());
            }
        } else {
            // Fetched through the queue (downloaded when found nowhere), then played once.
            auto played = std::make_shared<bool>(false);
            try {
                enqueue(soundPath(name));
                loadQueue({}, rt::fn(this, [this, key, nLoopTime, aroundpt, played]() {
                              std::shared_ptr<K3Sound> arrived = getSound(key);
                              // The sound is looked up again by name, so whatever is stored there
                              // by now is used. A run that finds it still empty leaves the flag
                              // unset, so a later run can still play it.
                              if (*played || !arrived || arrived->length() <= 0) return;
                              *played = true;
                              playEffect(key, arrived, nLoopTime, aroundpt);
                          }));
            } catch (const std::exception& e) {
                rt::trace("Cannot load sound " + key + ": " + e.what());
            }
            return nullptr;
        }
    }
    // A name played at 1000 ms is refused up to and including 1500 ms and accepted from 1501 ms,
    // unless boForce is set.
    if (const int32_t* last = m_savesoundhash.find(key);
        last && int64_t{now} - *last <= kSameEffectGapMs && !boForce)
        return nullptr;
    m_savesoundhash.put(key, now);
    return playEffect(key, source, nLoopTime, aroundpt);
}

std::shared_ptr<K3Sound> AssetManager::playEffect(const std::string& name,
                                                  const std::shared_ptr<K3Sound>& source,
                                                  int32_t nLoopTime,
                                                  const std::optional<geom::Point>& aroundpt) {
    // Length 0 covers a sound still loading as well as one whose file could not be read.
    if (!source || source->length() <= 0) return nullptr;
    if (!source->sampledata) {
        std::shared_ptr<worker::LoadWorker> loadWorker = worker::LoadWorker::getMe();
        if (!loadWorker->isWorking()) {
            // Decoding here blocks the caller, but only for the first play, since the samples stay
            // on the source.
            source->sampledata = effectSamples(*source);
            return startEffect(name, nLoopTime, aroundpt);
        }
        // The load worker decodes the samples; the play starts when they arrive.
        std::optional<rt::File> file = soundFile(name);
        if (!file) return nullptr;
        auto request = std::make_shared<worker::MessageVO>();
        request->filepath = SystemUtil::isAndroid() ? file->url() : file->nativePath();
        std::weak_ptr<K3Sound> weakSource = source;
        // The listener is held by the request itself, so a strong pointer back to it would form a
        // cycle and keep both alive. The weak source likewise lets a sound removed meanwhile go,
        // and the play is then dropped.
        std::weak_ptr<worker::MessageVO> weakRequest = request;
        request->addEventListener(
            worker::LoadWorkerEvent::LOADCOMPLETE,
            rt::fn(this, [this, name, weakSource, weakRequest, nLoopTime, aroundpt]() {
                auto source = weakSource.lock();
                auto request = weakRequest.lock();
                if (!source || !request) return;
                // Two plays can be waiting for the same sound. The first answer fills the samples
                // and the second uses them as they are.
                if (!source->sampledata) {
                    // Without an answer the samples are decoded here.
                    source->sampledata = request->data.isBytes() ? request->data.asBytes()
                                                                 : effectSamples(*source);
                }
                startEffect(name, nLoopTime, aroundpt);
            }));
        loadWorker->extractsound(request);
        // The caller gets no handle for a play that starts later.
        return nullptr;
    }
    return startEffect(name, nLoopTime, aroundpt);
}

std::shared_ptr<K3Sound> AssetManager::startEffect(const std::string& name, int32_t nLoopTime,
                                                   const std::optional<geom::Point>& aroundpt) {
    // Each play has its own sound object and read offset, so the same effect can overlap itself
    // while sharing one set of samples. The listener and sUrl are set before play, because
    // OnSampleData needs the name to find those samples.
    auto play = std::make_shared<K3Sound>();
    play->addEventListener(rt::SampleDataEvent::SAMPLE_DATA, rt::fn(this, &AssetManager::OnSampleData));
    play->nLoopTime = nLoopTime;
    play->aroundpt = aroundpt;
    // Its samples come from the sound stored under the name.
    play->sUrl = name;
    play->m_soundchannel = play->play(0, nLoopTime, nullptr);
    // Without a channel the caller still gets the object, so a non-null result does not prove that
    // anything is heard.
    if (!play->m_soundchannel) return play;
    play->m_soundchannel->addEventListener(rt::Event::SOUND_COMPLETE,
                                           rt::fn(this, &AssetManager::soundCompleteHandler));
    // Every effect takes the effect volume; a gain pair also sets the sides.
    auto transform = std::make_shared<media::SoundTransform>(1);
    if (aroundpt) {
        // For effects the point is not a position: x is the gain of the left side and y that of
        // the right.
        transform->setLeftToLeft(aroundpt->x);
        transform->setRightToRight(aroundpt->y);
    }
    transform->setVolume(m_nSoundPowerEValue);
    play->m_soundchannel->setSoundTransform(transform);
    return play;
}

void AssetManager::OnSampleData(rt::Event& e) {
    auto* request = dynamic_cast<rt::SampleDataEvent*>(&e);
    auto play = e.targetAs<K3Sound>();
    if (!request || !play || !request->data) return;
    std::shared_ptr<K3Sound> source = getSound(play->sUrl);
    const rt::Function self = rt::fn(this, &AssetManager::OnSampleData);
    // If the source has left the store, nothing is written and the play stops asking for data.
    if (!source || !source->sampledata) {
        play->removeEventListener(rt::SampleDataEvent::SAMPLE_DATA, self);
        return;
    }
    const rt::ByteArray& samples = *source->sampledata;
    // The offset counts bytes. Limiting it to the range from 0 to the size keeps the unsigned
    // subtraction below from wrapping.
    const size_t at = std::min<size_t>(std::max<int32_t>(play->offset, 0), samples.size());
    const size_t n = std::min<size_t>(kSampleBlockBytes, samples.size() - at);
    request->data->writeRaw(samples.data() + at, n);
    play->offset = static_cast<int32_t>(at + n);
    // A short block is the last one. Samples of 70400 bytes go out as 32768, 32768 and 4864;
    // exactly 65536 bytes need a third, empty block to end.
    if (n < kSampleBlockBytes) play->removeEventListener(rt::SampleDataEvent::SAMPLE_DATA, self);
}

void AssetManager::soundCompleteHandler(rt::Event& e) {
    auto channel = e.targetAs<media::SoundChannel>();
    if (!channel) return;
    channel->stop();
    channel->removeEventListener(rt::Event::SOUND_COMPLETE,
                                 rt::fn(this, &AssetManager::soundCompleteHandler));
}

// ---- music ----

void AssetManager::playMusic(const std::shared_ptr<K3Sound>& m, double startMs) {
    // The channel is asked for no loops of its own, because onPlayEnd counts the repeats and calls
    // this again. The music volume is applied each time since the channel is new.
    m->m_soundchannel = m->play(startMs, 0, nullptr);
    if (!m->m_soundchannel) return;
    m->m_boPlayIng = true;
    m->setSoundPowerValue(m_nSoundPowerValue);
    m->m_soundchannel->addEventListener(rt::Event::SOUND_COMPLETE,
                                        rt::fn(this, &AssetManager::onPlayEnd));
}

std::shared_ptr<K3Sound> AssetManager::PlayBGSound(std::string_view name, int32_t LoopTime) {
    if (!m_boSoundOpen) return nullptr;
    try {
        const std::string key(name);
        if (std::shared_ptr<K3Sound> m = getSound(key)) {
            // Still loading: the caller gets the sound, and onMusicLoaded starts it.
            if (!m->m_boLoadOK) return m;
            // A track that has a channel is not started twice; only its volume is brought up to
            // date. This also holds for one that has finished, as its channel is kept.
            if (m->m_soundchannel) {
                m->setSoundPowerValue(m_nSoundPowerValue);
                return m;
            }
            // A track paused within its last second starts over. At 179200 of 180000 ms only 800
            // remain, so it plays from 0; at 90000 it resumes there.
            if (m->length() - m->nlastPosition <= 1000) m->nlastPosition = 0;
            playMusic(m, m->nlastPosition);
            m->nlastPosition = 0;
            return m;
        }
        if (!rt::safeRelative(soundPath(name))) return nullptr;
        auto m = std::make_shared<K3Sound>();
        m->sUrl = key;
        m->aroundpt = geom::Point(0.5, 0.5);
        // Only the sign of LoopTime matters: a negative value repeats practically without end, any
        // other plays once.
        m->nLoopTime = LoopTime < 0 ? kForEver : 1;
        addSound(key, m);
        enqueue(soundPath(name));
        loadQueue({}, rt::fn(this, [this, key]() { onMusicLoaded(key); }));
        return m;
    } catch (const std::exception& e) {
        SystemUtil::filelog("error", "PlayBGSound", e.what());
        return nullptr;
    }
}

void AssetManager::onMusicLoaded(const std::string& name) {
    std::shared_ptr<K3Sound> m = getSound(name);
    // The channel check prevents a second start when the track is already playing, and a length of
    // 0 means that no data has arrived yet.
    if (!m || m->length() <= 0 || m->m_soundchannel) return;
    m->m_boLoadOK = true;
    // Switched off meanwhile: it starts with the next PlayBGSound.
    if (!m_boSoundOpen) return;
    playMusic(m, 0);
}

void AssetManager::onPlayEnd(rt::Event& e) {
    auto channel = e.targetAs<media::SoundChannel>();
    if (!channel) return;
    channel->removeEventListener(rt::Event::SOUND_COMPLETE, rt::fn(this, &AssetManager::onPlayEnd));
    for (const auto& [name, m] : mSounds) {
        // The event carries only the channel, so its track is found by comparing pointers.
        if (!m || m->m_soundchannel != channel) continue;
        // A count of 1 drops to 0 and the track ends; kForEver drops to 2147483646 and it starts
        // again.
        --m->nLoopTime;
        m->nlastPosition = 0;
        if (m->nLoopTime > 0) {
            playMusic(m, 0);
        } else {
            // The finished channel stays: the track does not start again by itself.
            m->m_boPlayIng = false;
        }
        break;
    }
}

// A new volume is only stored here; a running track takes it up at the next PlayBGSound or repeat.
// Switching off pauses the music, while switching on does not resume it until PlayBGSound is
// called.
void AssetManager::setBgSound(bool open, double value) {
    m_nSoundPowerValue = clamp01(value);
    m_boSoundOpen = open;
    if (!open) changeOutSound();
}

// Affects effects started from now on; those already playing keep their volume and run to their
// end.
void AssetManager::setEffectSoundPower(bool open, double value) {
    m_nSoundPowerEValue = clamp01(value);
    m_boEffectSoundOpen = open;
}

void AssetManager::changeOutSound() {
    for (const auto& [name, m] : mSounds) {
        if (!m || !m->m_soundchannel) continue;
        const std::shared_ptr<media::SoundChannel> channel = std::move(m->m_soundchannel);
        m->m_soundchannel = nullptr;
        // The position is read before the stop, and the listeners go first so that stopping cannot
        // count as a finished repeat in onPlayEnd. With the channel cleared, PlayBGSound takes its
        // resume path.
        m->nlastPosition = channel->position();
        channel->removeEventListeners(rt::Event::SOUND_COMPLETE);
        channel->stop();
        m->m_boPlayIng = false;
    }
}

// Unlike changeOutSound this saves no position, so the track is stopped rather than paused.
// Dropping the channel also lets a finished track be played again.
void AssetManager::StopSound(std::string_view name) {
    std::shared_ptr<K3Sound> m = getSound(name);
    if (!m || !m->m_soundchannel) return;
    m->m_soundchannel->stop();
    m->m_soundchannel = nullptr;
    m->m_boPlayIng = false;
}

void AssetManager::stopoutBGsound() {
    for (const auto& [name, m] : mSounds) {
        // Finished tracks are passed over and keep their channel, so PlayBGSound still does not
        // restart them, unlike after StopSound.
        if (!m || !m->m_boPlayIng || !m->m_soundchannel) continue;
        m->m_soundchannel->stop();
        m->m_soundchannel = nullptr;
        m->m_boPlayIng = false;
    }
}

}  // namespace starling::utils
