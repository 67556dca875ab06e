// A key pressed or released ("keyDown", "keyUp"), with the runtime's key codes.
#pragma once

#include <cstdint>

#include "rt/Event.h"

namespace rt {

// Carries one key's codes and modifier flags through event dispatch. The values are plain public
// fields filled by the constructor, and a listener reads them directly; clone() builds its result
// from this whole object.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string_view type, bool bubbles = true, bool cancelable = false,
                           uint32_t charCode = 0, uint32_t keyCode = 0, uint32_t keyLocation = 0,
                           bool ctrlKey = false, bool altKey = false, bool shiftKey = false)
        : Event(type, bubbles, cancelable),
          charCode(charCode),
          keyCode(keyCode),
          keyLocation(keyLocation),
          ctrlKey(ctrlKey),
          altKey(altKey),
          shiftKey(shiftKey) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    // The base supplies the opening text and this adds the closing bracket, so charCode 97 with
    // keyCode 65 ends in " charCode=97 keyCode=65]". Location and modifiers are left out.
    std::string toString() const override {
        return toStringStart("KeyboardEvent") + " charCode=" + std::to_string(charCode) +
               " keyCode=" + std::to_string(keyCode) + "]";
    }

    uint32_t charCode;
    uint32_t keyCode;
    uint32_t keyLocation;
    bool ctrlKey;
    bool altKey;
    bool shiftKey;
};

}  // namespace rt
