/*
 * Carries a sound's playback state, applies volume changes and turns the fields into named values
 * and back. describeFields lists the fields and assignField takes them one by one, so the two must
 * agree on each name and on the form of its value. The transform is the one store of the volume:
 * setSoundPowerValue changes it first and then passes it to the channel.
 */
#include "starling/utils/K3Sound.h"

#include "rt/DeepCopy.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Value.h"
#include "starling/utils/AssetManager.h"

namespace starling::utils {

using starling::media::SoundChannel;
using starling::media::SoundTransform;

K3Sound::K3Sound(const std::shared_ptr<rt::URLRequest>& stream,
                 const std::optional<starling::media::SoundLoaderContext>& context)
    : m_soundtransform(std::make_shared<SoundTransform>(1, 0)) {
    if (stream) load(stream, context);
}

void K3Sound::registerAlias() { rt::registerClass<K3Sound>(std::string(kAlias)); }

void K3Sound::setSoundPowerValue(double n) {
    // Changed before the channel is looked at, so a volume set while nothing plays is still kept
    // in the transform.
    rt::deref(m_soundtransform).setVolume(n);
    if (m_soundchannel) m_soundchannel->setSoundTransform(m_soundtransform);
}

void K3Sound::dispose() {
    if (!sampledata) return;
    AssetManager::PushByteArray(sampledata);
    // Dropping the pointer after the hand-over makes a second dispose do nothing, so the same
    // bytes are not pushed twice.
    sampledata.reset();
}

void K3Sound::describeFields(rt::FieldVisitor& visitor) const {
    visitor.field("sUrl", rt::Value(sUrl));
    visitor.field("m_boLoadOK", rt::Value(m_boLoadOK));
    visitor.field("m_boPlayIng", rt::Value(m_boPlayIng));
    visitor.field("m_soundchannel", m_soundchannel ? rt::Value(m_soundchannel) : rt::Value::null());
    visitor.field("nLoopTime", rt::Value(nLoopTime));
    visitor.field("m_boAutoPlay", rt::Value(m_boAutoPlay));
    // The point travels as a plain object with members x and y; assignField reads it back by these
    // two names, and null stands for no point.
    if (aroundpt) {
        auto pt = std::make_shared<rt::DynamicObject>();
        pt->set("x", rt::Value(aroundpt->x));
        pt->set("y", rt::Value(aroundpt->y));
        visitor.field("aroundpt", rt::Value(pt));
    } else {
        visitor.field("aroundpt", rt::Value::null());
    }
    visitor.field("offset", rt::Value(offset));
    visitor.field("m_soundtransform",
                  m_soundtransform ? rt::Value(m_soundtransform) : rt::Value::null());
    visitor.field("sampledata", sampledata ? rt::Value(sampledata) : rt::Value::null());
    visitor.field("nlastPosition", rt::Value(nlastPosition));
}

namespace {

// A transform from a field value: a transform instance is copied; a plain object (a transform
// that travelled without its class) is rebuilt from its members in order; anything else is none.
std::shared_ptr<SoundTransform> transformFrom(const rt::Value& value) {
    // The clone keeps two sounds from sharing one transform; otherwise setSoundPowerValue on one
    // would alter the stored volume of the other.
    if (auto t = value.instanceAs<SoundTransform>()) return t->clone();
    if (!value.isObject()) return nullptr;
    auto t = std::make_shared<SoundTransform>();
    value.asObject()->forEach(
        [&](const std::string& name, const rt::Value& v) { t->assignField(name, v); });
    return t;
}

}  // namespace

bool K3Sound::assignField(std::string_view name, const rt::Value& value) {
    if (name == "sUrl") {
        sUrl = value.isNullish() ? std::string() : value.toString();
    } else if (name == "m_boLoadOK") {
        m_boLoadOK = value.toBoolean();
    } else if (name == "m_boPlayIng") {
        m_boPlayIng = value.toBoolean();
    } else if (name == "m_soundchannel") {
        // Anything but a real SoundChannel instance leaves the sound without a channel, and
        // setSoundPowerValue then touches the transform alone.
        m_soundchannel = value.instanceAs<SoundChannel>();
    } else if (name == "nLoopTime") {
        nLoopTime = value.toInt();
    } else if (name == "m_boAutoPlay") {
        m_boAutoPlay = value.toBoolean();
    } else if (name == "aroundpt") {
        if (value.isNullish())
            aroundpt.reset();
        else
            aroundpt = starling::geom::Point(value.get("x").toNumber(), value.get("y").toNumber());
    } else if (name == "offset") {
        offset = value.toInt();
    } else if (name == "m_soundtransform") {
        // A value that is neither a transform nor an object stores null here, after which
        // setSoundPowerValue throws.
        m_soundtransform = transformFrom(value);
    } else if (name == "sampledata") {
        sampledata = value.isBytes() ? value.asBytes() : nullptr;
    } else if (name == "nlastPosition") {
        nlastPosition = value.toNumber();
    } else {
        // Tells the caller that the name is no field of this class; nothing has been changed.
        return false;
    }
    return true;
}

}  // namespace starling::utils
