#include "anes/deviceInfo/DeviceEvent.h"

namespace anes::deviceInfo {

DeviceEvent::DeviceEvent(std::string_view type, std::string text, rt::Value object)
    : rt::Event(type, false, false), object(std::move(object)) {
    data = rt::Value(std::move(text));
}

std::string DeviceEvent::toString() const {
    return toStringStart("DeviceEvent") + " data=\"" + text() + "\"]";
}

}  // namespace anes::deviceInfo
