// The display framework's event: an rt::Event with the framework's type names and a data slot.
// Types compare exactly, capitals included.
#pragma once

#include <memory>
#include <string_view>

#include "rt/Event.h"
#include "rt/Value.h"

namespace starling::events {

// Each subclass has to override clone() itself, because *this has the static type of the class the
// override is written in; a subclass that inherited it would hand cloneOf a plain Event and its
// extra fields would not be part of that type.
class Event : public rt::Event {
public:
    // Views of string literals, valid for the whole run, so they can be stored or compared without
    // copying the text.
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view TOUCH = "touch";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CONTEXT3D_CREATE = "context3DCreate";
    static constexpr std::string_view ROOT_CREATED = "rootCreated";
    static constexpr std::string_view TEXTURE_READY = "textureReady";
    static constexpr std::string_view IO_ERROR = "ioError";
    static constexpr std::string_view REMOVE_FROM_JUGGLER = "removeFromJuggler";
    // Type names the game defines; the framework never raises them.
    static constexpr std::string_view TABSELECTED = "tabselected";
    // The text is not the constant's name in lower case: it lacks "field". Code that spells the
    // type out must use exactly this string.
    static constexpr std::string_view TEXTFIELD_REDRAWED = "textredrawed";
    static constexpr std::string_view SINGLETEXTURELOADED = "singletextureloaded";
    static constexpr std::string_view PARENTCHANGED = "parentchanged";
    static constexpr std::string_view ATLAS_LOADED = "atlasLoaded";
    static constexpr std::string_view ADDCOMTODIALOGEVE = "addcomtodialogevent";
    static constexpr std::string_view TEXTURE_ADDED = "textureAdded";
    static constexpr std::string_view LISTBOX_CONTEXT_SIZE = "listboxContextSize";
    // Begins with a capital, unlike the other types here, so a listener for "tabComponentCreated"
    // would not match.
    static constexpr std::string_view TAB_COMPONENT_CREATED = "TabComponentCreated";
    static constexpr std::string_view ON_DRAG = "ondrag";

    explicit Event(std::string_view type, bool bubbles = false, const rt::Value& payload = {})
        : rt::Event(type, bubbles, false) {
        // Set in the body because data is inherited, and a constructor's initializer list can name
        // only its own members and direct bases.
        data = payload;
    }
    Event(const Event&) = default;

    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }
};

// "enterFrame" with the time since the last frame, in seconds.
class EnterFrameEvent : public Event {
public:
    // Takes no payload, so data receives the default rt::Value from the Event constructor.
    EnterFrameEvent(std::string_view type, double passedTime, bool bubbles = false)
        : Event(type, bubbles), passedTime_(passedTime) {}
    EnterFrameEvent(const EnterFrameEvent&) = default;
    double passedTime() const { return passedTime_; }
    // Lets one event object serve several frames with a new time; Stage keeps such an object in
    // frameEvent_.
    void setPassedTime(double t) { passedTime_ = t; }
    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }

private:
    double passedTime_;
};

// "resize" with the new window size in pixels.
class ResizeEvent : public Event {
public:
    // The size is fixed here. There is no setter, so another size needs another event.
    ResizeEvent(std::string_view type, int width, int height, bool bubbles = false)
        : Event(type, bubbles), width_(width), height_(height) {}
    ResizeEvent(const ResizeEvent&) = default;
    int width() const { return width_; }
    int height() const { return height_; }
    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }

private:
    int width_;
    int height_;
};

}  // namespace starling::events
