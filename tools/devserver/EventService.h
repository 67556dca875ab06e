// The event windows on the test game server: for each window, the activities that run with
// their seconds left, their red-dot flags and their stop times, read from one file per window
// (assets/events/<window>.txt). It answers, on the script service it is given:
//
//   <list>(<window>`0)          "0+<id>+<id>..." the running activities in file order
//   <time>(<window>`98,<id>)    "98+<seconds left>"; -1 for an activity that does not run
//   <dots>(<window>`99)         "99+<id>=<flag>+..." the running activities' flags
//   <dots>() (no route)         the same elements to the main screen, "control" answer <hud>
//
// each as the command "opendialog`<window>`<answer>" (or "opendialog`control`<hud>+..."). Seconds
// count from the service's start; an activity stops when its seconds run out, at its stop time,
// or when a test stops it (stop). Every call stays recorded by the script service.
//
// Source lines ("#" lines and blank lines skipped):
//
//   window YunWonderfulDailog list=Wonderful_viewControl time=Wonderful_shengyushijian dots=Wonderful_shifoulingqu hud=46
//   activity 7 left=600 dot=1 stop=30
//       (dot defaults to 0; stop: seconds after the start at which it leaves the list)
//
// The game server must outlive the service's calls; the service may go first.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class ScriptService;

struct EventActivity {
    std::string id;
    long long left = 0;
    std::string dot = "0";
    std::optional<long long> stop;
    bool stopped = false;
};

struct EventWindow {
    std::string name;
    std::string list, time, dots;
    int hud = 0;
    std::vector<EventActivity> activities;
};

// Reads one window's source; throws std::invalid_argument naming the line.
EventWindow parseEventWindow(std::string_view text);
// Every "*.txt" of the folder, in name order.
std::vector<EventWindow> readEventFolder(const std::string& folder);

class EventService {
public:
    EventService(ScriptService& scripts, std::vector<EventWindow> windows);
    ~EventService();
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;

    // The activity leaves its window's list from now on.
    void stop(const std::string& window, const std::string& id);
    // The answers the service gives now, without a call (for checks).
    std::string listAnswer(const std::string& window) const;
    std::string timeAnswer(const std::string& window, const std::string& id) const;
    std::string dotsAnswer(const std::string& window) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
