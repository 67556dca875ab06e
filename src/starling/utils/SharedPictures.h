// Pictures the windows load into the asset manager and share between windows and activities: a
// texture or a texture atlas package, known by its name. A user (a window) books each picture
// it asks for under a key of its own (an activity id, a page). A picture leaves memory only when
// its last booking goes, so one activity's release never blanks a picture another activity or
// window still shows. A load that completes after its booking went (the window closed, the
// activity stopped) is released at once, unless someone else books the picture by then. Users
// asking for a picture while it loads share its one load and are all shown it when it arrives.
//
// A user is held weakly: a booking of a user that is gone counts for nothing. Paths come from
// data: one outside the asset root loads nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rt {
class Object;
}

namespace starling::utils {

class SharedPictures {
public:
    enum class Kind { Texture, Atlas };

    SharedPictures() = delete;

    // Books the picture for user under key. When it is in memory, shown runs at once; else the
    // path is queued and loaded, and shown runs on arrival while the booking is still there.
    static void load(const rt::Object& user, const std::string& key, Kind kind, const std::string& name,
                     const std::string& path, std::function<void()> shown);
    // Drops the user's bookings under key (every key: releaseAll); each picture nobody books any
    // more is removed from the asset manager and disposed.
    static void release(const rt::Object& user, const std::string& key);
    static void releaseAll(const rt::Object& user);
    // The live bookings of a picture.
    static std::size_t users(const std::string& name);
    // The names the user booked under key, in booking order.
    static std::vector<std::string> booked(const rt::Object& user, const std::string& key);
};

}  // namespace starling::utils
