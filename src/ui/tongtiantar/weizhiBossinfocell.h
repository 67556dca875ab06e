// A row of the boss respawn list: the boss's name (label 5) and the time to its return or the
// "up" text (label 6). It counts down with the list's once-a-second event and, at its last
// second, asks the server for the list again; a tap sends the player to the boss's spawn point
// on the current map.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace component {
class K3Label;
}

namespace ui::tongtiantar {

class weizhiBossinfocell : public component::K3Panel {
public:
    static constexpr uint32_t kTimeColor = 0xFFCC00;
    static constexpr uint32_t kUpColor = 0x74E60E;

    explicit weizhiBossinfocell(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    void setinfo(const rt::Value& record);
    void update(rt::Event& e);
    void onclick(rt::Event& e);
    // The command with its map (part 1) replaced by the current map's id.
    static std::string getGoto(const std::string& command);
    void showtime();
    // "HH:MM:SS" of a count of seconds.
    static std::string timeText(int seconds);

    rt::Value data = rt::Value::null();
    std::string gotos;
    int cur_time = 0;
    std::shared_ptr<component::K3Label> l_1;
    std::shared_ptr<component::K3Label> l_2;
};

}  // namespace ui::tongtiantar
