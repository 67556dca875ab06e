// One callback message of the voice extension, as YaYaVoiceSDK dispatches it: its callback
// type, its code as a number and its data (a text; an object's data as its JSON text).
#pragma once

#include <string>
#include <string_view>

#include "rt/Event.h"
#include "rt/Value.h"

namespace anes::yaya {

class CallbackEvent : public rt::Event {
public:
    CallbackEvent(std::string_view eventType, std::string callbackType, int32_t code, rt::Value data,
                  bool bubbles = false, bool cancelable = false)
        : Event(eventType, bubbles, cancelable),
          _code(code),
          _eventType(eventType),
          _callbackType(std::move(callbackType)),
          _data(std::move(data)) {}

    std::string className() const override { return "com.vomira::CallbackEvent"; }
    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override {
        return toStringStart("CallbackEvent") + " callbackType=\"" + _callbackType +
               "\" code=" + std::to_string(_code) + "]";
    }

    const std::string& callbackType() const { return _callbackType; }
    int32_t code() const { return _code; }
    const rt::Value& data() const { return _data; }

private:
    int32_t _code;
    std::string _eventType;
    std::string _callbackType;
    rt::Value _data;
};

}  // namespace anes::yaya
