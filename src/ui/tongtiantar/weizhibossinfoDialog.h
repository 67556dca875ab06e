// The boss respawn list (layout "uiweizhiBossinfo"), a side panel of the maps that ask for it:
// the current map's bosses with the seconds to their return, counted down once a second, each
// row (weizhiBossinfocell) a way to the boss's spawn point on this map. The list is the server's
// answer on the route "weizhibossinfoDialog`1" ("1+<monster>=<seconds>=<map>+..."); reply 2
// asks again, as does any row whose count-down reaches its last second. Button 2 (or a tap on
// panel 8) slides the body (panel 1) up out of view and back.
//
// The records are copies of the client boss table's rows with the boss's cut `name`, its `goto`
// command and its seconds `cds`; the table stays as loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace ui::tongtiantar {

class weizhibossinfoDialog : public component::SingletonDialog<weizhibossinfoDialog> {
public:
    // The respawn list is of the map it lists.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr const char* kRoute = "weizhibossinfoDialog";
    static constexpr const char* WZAD_UIEVENT_UPDATETIME = "WZAD_UIEVENT_UPDATETIME";
    static constexpr int ROW_HEIGHT = 31;
    static constexpr int SLIDE_MS = 150;

    weizhibossinfoDialog();

    // Whether the body and its toggle show (the main screen shows the list or its top icons).
    bool isShow() const;
    void setIsShow(bool v);

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void dispose() override;

    // The list of a reply "1+<entry>+...": records sorted by their seconds, one row each.
    void showList(const std::vector<std::string>& fields);
    // A record of an entry "<monster>=<seconds>=<map>"; null when the table has no such boss.
    static rt::Value bossRecord(const std::string& entry);
    // Asks the server for the list.
    static void askList();
    void onMove(rt::Event& e);
    // The rows shown, in order.
    std::vector<std::shared_ptr<class weizhiBossinfocell>> rows() const;

    // The body is in; set when a slide ends. The slide itself goes by where the body is.
    bool m_bShow = true;
    std::vector<rt::Value> curbosslst;
    int64_t m_curTime = 0;

private:
    void onTick();
    rt::Function tick();
    void onSlid();
};

}  // namespace ui::tongtiantar
