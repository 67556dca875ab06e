/*
 * Shows one boss of the respawn list and counts its time down. setinfo takes the record, builds
 * the travel command and subscribes to the list window's event; update then lowers "cds" by one
 * per event and redraws through showtime. A tap runs the command and starts the automatic walk.
 */
#include "ui/tongtiantar/weizhiBossinfocell.h"

#include <cstdio>

#include "component/K3Label.h"
#include "gamemap.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/TimeText.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"

namespace ui::tongtiantar {

namespace {

constexpr int kName = 5, kTime = 6;

// A label's text and colour, the text set only when it changes.
void show(const std::shared_ptr<component::K3Label>& l, const std::string& text, uint32_t color) {
    if (!l) return;
    if (l->textColor() != color) l->setTextColor(color);
    if (l->text() != text) l->setText(text);
}

}  // namespace

weizhiBossinfocell::weizhiBossinfocell(const std::shared_ptr<component::K3Component>& tpl) {
    // Cloned before the labels are looked up, as they come with the template. A row without them
    // keeps null pointers, which the code below tests for.
    if (tpl) clone(tpl);
    l_1 = getLabel(kName);
    l_2 = getLabel(kTime);
    for (const auto& l : {l_1, l_2}) {
        if (!l) continue;
        l->setHVAlign("left");
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
    addEventListener("triggered", rt::fn(this, &weizhiBossinfocell::onclick));
}

void weizhiBossinfocell::setinfo(const rt::Value& record) {
    data = record;
    gotos.clear();
    cur_time = 0;
    if (!record.isNullish()) {
        cur_time = record.get("cds").toInt();
        if (l_1) l_1->setText(record.get("name").toString());
        gotos = getGoto(record.get("goto").toString());
    }
    // Subscribed on the list window, not on the row, so it is the window that drops these
    // listeners before it fills in new rows.
    if (const auto list = weizhibossinfoDialog::instance())
        list->addEventListener(weizhibossinfoDialog::WZAD_UIEVENT_UPDATETIME, rt::fn(this, &weizhiBossinfocell::update));
    showtime();
}

std::string weizhiBossinfocell::getGoto(const std::string& command) {
    auto parts = rt::split(command, "`");
    const auto map = gamemap::ins();
    const std::string here = std::to_string(map ? map->m_nMapID : 0);
    // With map 12 current, "go`3`100`200" becomes "go`12`100`200". A command without a map part is
    // extended to two parts first, so "go" becomes "go`12".
    if (parts.size() < 2) parts.resize(2);
    parts[1] = here;
    std::string out = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) out += "`" + parts[i];
    return out;
}

void weizhiBossinfocell::showtime() {
    if (cur_time < 1) {
        show(l_2, starling::utils::BdfManager::globalText("system", 200), kUpColor);
    } else {
        show(l_2, timeText(cur_time), kTimeColor);
    }
    // Equality rather than "below 2" makes a row ask once on its way down, not again at 0. A
    // record that arrives with 1 asks straight away.
    if (cur_time == 1) weizhibossinfoDialog::askList();
}

std::string weizhiBossinfocell::timeText(int seconds) { return starling::utils::TimeText::clock(seconds); }

void weizhiBossinfocell::update(rt::Event&) {
    if (!data.isObject()) return;
    const int cds = data.get("cds").toInt();
    // A boss that is up stays up; a count below 0 from the server counts no further.
    if (cds <= 0) return;
    // The record and cur_time are lowered together: update reads the record, while showtime draws
    // from cur_time.
    data.set("cds", rt::Value(cds - 1));
    cur_time = cds - 1;
    showtime();
}

void weizhiBossinfocell::onclick(rt::Event&) {
    if (gotos.empty()) return;
    // A local copy, so the walk and the tracker get the same command whatever script() does to the
    // row's own.
    const std::string command = gotos;
    lua::LuaScript::script(command);
    const auto hud = control::instance();
    if (!hud) return;
    hud->StartautoRoad(false, command, 1);
    if (const auto& tracker = hud->m_cQuestPanel) {
        tracker->strGotoNext_final = "<a href=\"event:" + command + "\">";
        tracker->isCurTask = 99;
    }
}

}  // namespace ui::tongtiantar
