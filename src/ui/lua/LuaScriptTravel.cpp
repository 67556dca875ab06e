// The travel words of the server's command strings (walks to NPCs and map cells, with the
// travel call "xfxmove" when no path leads there), the teleport entries of the fly buttons, the
// server's xfxreturn and the arrival watch.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "map/stMapGateRoad.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::lua {

namespace {

constexpr int kDefaultTravelWaitMs = 10000;
// The arrival watch's "near": fewer cells than this on both axes.
constexpr int64_t kNearCells = 10;
// An NPC this close on this map is walked to instead of flown to.
constexpr int kLocalNpcCells = 5;
constexpr int kHookNpc = 88;
constexpr int kHookMaps[] = {1008, 1081};
constexpr int kHookRange = 2000;

using Fields = LuaScript::Fields;
using NpcRow = std::shared_ptr<map::stNpcGen>;

// int(parseInt(text)): NaN and what does not fit read 0 after the runtime's wrap.
int idOf(const std::string& text) { return rt::toInt32(rt::parseInt(text)); }
// int(text): the text's number, NaN as 0.
int intOf(const std::string& text) { return starling::utils::ReplyFields::read32(text); }

NpcRow npcRowOfNumber(double id) {
    const auto& table = mydb_gamecfg::mydb_npcgen_tbl_map_byid;
    if (!table || std::isnan(id) || id < std::numeric_limits<int32_t>::min() ||
        id > std::numeric_limits<int32_t>::max())
        return nullptr;
    return table->get(rt::Value(static_cast<int32_t>(id))).instanceAs<map::stNpcGen>();
}
// The NPC row of an id text (by parseInt), or none.
NpcRow npcRow(const std::string& idText) { return npcRowOfNumber(rt::parseInt(idText)); }
NpcRow npcRow(int id) { return npcRowOfNumber(id); }

std::shared_ptr<creatures::MainPlayer> player() {
    const auto& p = Game::mainPlayer();
    if (!p) rt::throwNullReference();
    return p;
}

int currentMap() { return gamemap::getme()->m_nMapID; }

bool findPath(int dstMap, int x, int y) {
    return gamemap::getme()->findAPath(currentMap(), dstMap, x, y, false, false);
}

void sendTravel(const std::string& map, const std::string& x, const std::string& y, const std::string& command,
                bool usestone) {
    LuaScript::sendLuaPack("xfxmove", LuaScript::travelText(map, x, y, command), 1, false, usestone);
}

bool isJob(int job) { return job >= 1 && job <= 3; }

// The choice among a list text's entries when it starts with a positive number and names two or
// more; the first entry when there is no choice or it gave 0.
int chosenOrFirst(const std::string& listText, int cur, int (*choice)(int, const Fields&)) {
    if (rt::parseInt(listText) > 0) {
        const Fields list = rt::split(listText, ",");
        if (list.size() >= 2) {
            if (const int chosen = choice(cur, list)) return chosen;
        }
    }
    return idOf(listText);
}

// The choice by gate routes; xfx takes the first NPC on mapid at once.
int optimalNpc(int mapid, const Fields& npcs, bool xfx) {
    size_t best = 0;
    size_t smallest = 0;
    std::vector<map::stMapGateRoad::GateList> road;
    // One gate search per destination map: the count depends on the two maps only.
    std::unordered_map<int, size_t> countByMap;
    std::vector<NpcRow> rows;
    rows.reserve(npcs.size());
    for (size_t i = 0; i < npcs.size(); ++i) {
        const NpcRow row = npcRow(npcs[i]);
        if (!row) rt::throwNullReference();
        rows.push_back(row);
        if (xfx && row->mapid == mapid) return row->npcid;
        auto [it, fresh] = countByMap.try_emplace(row->mapid, 0);
        if (fresh) {
            // The routes explored, emptied ones included; none when no route arrives.
            road.clear();
            gamemap::findmapgateA(road, mapid, row->mapid);
            const bool arrives = std::any_of(road.begin(), road.end(), [](const auto& r) { return !r.empty(); });
            it->second = arrives ? road.size() : 0;
        }
        const size_t count = it->second;
        if (count != 0 && (smallest == 0 || count < smallest)) {
            smallest = count;
            best = i;
        }
    }
    if (rows.empty()) rt::throwNullReference();
    return rows[best]->npcid;
}

}  // namespace

std::string LuaScript::travelText(const std::string& map, const std::string& x, const std::string& y,
                                  const std::string& command) {
    std::string quoted = command;
    if (const size_t apostrophe = quoted.find('\''); apostrophe != std::string::npos) quoted.erase(apostrophe, 1);
    return map + "~" + x + "~" + y + "~\"" + quoted + "\"";
}

int LuaScript::getOptimalNpc(int mapid, const Fields& npcs) { return optimalNpc(mapid, npcs, false); }

int LuaScript::getOptimalNpcXFX(int mapid, const Fields& npcs) { return optimalNpc(mapid, npcs, true); }

int LuaScript::getOptimalpoint(int mapid, const Fields& npcs) {
    for (size_t i = 1; i < npcs.size(); ++i) {
        const double v = rt::parseInt(npcs[i]);
        if (v == mapid) {
            rt::trace("travel to the current map:", mapid);
            return mapid;
        }
    }
    return 0;
}

// ---- the travel words ----

bool LuaScript::findnpc(Cmd& cmd) {
    const Fields ids = rt::split(cmd.need(1), ",");
    const auto p = player();
    const int cur = currentMap();
    if (cmd.f.size() > 2) {
        Fields hook = rt::split(cmd.f[2], "havehook:");
        if (idOf(ids[0]) == kHookNpc && (cur == kHookMaps[0] || cur == kHookMaps[1])) {
            if (hook.size() < 2) hook.resize(2);
            hook[1] = std::to_string(cur);
        }
        if (hook.size() > 1 && !hook[1].empty() && rt::parseInt(hook[1]) == cur) {
            // Already on the hunting map: hunt (a running hunt stays on).
            if (!p->m_boAutoHoot()) p->SetAutoAttack(kHookRange);
            return false;
        }
    }
    // Passing an NPC on another map while an NPC is being visited stops auto-fight; the switch
    // waits until the choice below cannot fail, so a failed command changes nothing.
    bool stopFight = false;
    for (const std::string& id : ids) {
        const NpcRow row = npcRow(id);
        if (!row) continue;
        if (row->mapid == cur) {
            if (stopFight) p->set_m_boAutoAttack(false);
            p->m_nFindNpc = row->npcid;
            if (p->m_nFindNpc > 0 && p->m_pHitTarget()) p->set_m_pHitTarget(nullptr);
            findPath(row->mapid, row->mapx, row->mapy);
            return cmd.done();
        }
        stopFight = stopFight || p->m_nFindNpc >= 1;
    }
    const int chosen = isJob(p->m_nJob) && ids.size() >= 3 ? getOptimalNpc(cur, ids) : idOf(ids[0]);
    if (stopFight) p->set_m_boAutoAttack(false);
    const NpcRow row = npcRow(chosen);
    if (!row) return cmd.done();
    p->m_nFindNpc = row->npcid;
    if (findPath(row->mapid, row->mapx, row->mapy)) return cmd.done();
    const NpcRow first = npcRow(ids[0]);
    if (!first) return cmd.done();
    p->m_nFindNpc = first->npcid;
    if (!findPath(first->mapid, first->mapx, first->mapy) && first->mapid != cur)
        sendTravel(std::to_string(first->mapid), std::to_string(first->mapx), std::to_string(first->mapy), cmd.str,
                   false);
    return cmd.done();
}

bool LuaScript::findpoint(Cmd& cmd) {
    const Fields maps = rt::split(cmd.need(1), ",");
    const auto p = player();
    p->m_nDestMap = p->m_nDestX = p->m_nDestY = 0;
    if (cmd.f.size() < 3) return cmd.done();
    const std::string xText = cmd.text(2), yText = cmd.text(3);
    const int x = intOf(xText), y = intOf(yText);
    const int cur = currentMap();
    const auto setDest = [&](int map) {
        p->m_nDestMap = map;
        p->m_nDestX = x;
        p->m_nDestY = y;
    };
    for (const std::string& m : maps) {
        if (idOf(m) != cur) continue;
        findPath(cur, x, y);
        setDest(cur);
        return cmd.done();
    }
    const int target = isJob(p->m_nJob) && maps.size() >= 3 ? idOf(maps[static_cast<size_t>(p->m_nJob - 1)])
                                                             : idOf(maps[0]);
    setDest(target);
    if (findPath(target, x, y)) return cmd.done();
    const int first = idOf(maps[0]);
    setDest(first);
    if (!findPath(first, x, y)) sendTravel(std::to_string(first), xText, yText, cmd.str, false);
    return cmd.done();
}

bool LuaScript::findapath(Cmd& cmd) {
    // Fields 1 to 3 joined: an absent cell field joins as empty.
    const std::string text = "findpoint`" + cmd.need(1) + "`" + (cmd.has(2) ? cmd.f[2] : std::string()) + "`" +
                             (cmd.has(3) ? cmd.f[3] : std::string());
    script(text, nullptr, nullptr, 0);
    player()->m_nGuajiTime = rt::getTimer();
    return cmd.done();
}

bool LuaScript::closeAutoAttack(Cmd& cmd) {
    player()->m_nGuajiTime = rt::getTimer();
    return cmd.done();
}

bool LuaScript::walkto(Cmd& cmd) {
    const Fields xy = rt::split(cmd.need(1), ",");
    const int x = intOf(xy[0]);
    const int y = xy.size() > 1 ? intOf(xy[1]) : 0;
    player()->walkto(x, y, false);
    return cmd.done();
}

bool LuaScript::expcopy(Cmd& cmd) {
    sendLuaPack("JingYanFuBen_DaKai", "", 1, false, false);
    return cmd.done();
}

bool LuaScript::xfxreturn(Cmd& cmd) {
    control::getme()->fly_xfy = true;
    // Everything after the word and its back-quote: the carried command keeps its back-quotes.
    constexpr size_t kWordAndQuote = 10;
    const std::string carried = cmd.str.size() > kWordAndQuote ? cmd.str.substr(kWordAndQuote) : std::string();
    xfxStr = carried;
    IsWatingXFX = true;
    xfxWaitSince = rt::getTimer();
    rt::trace("收到的回调：" + rt::substring(carried, 0, 256));
    script(carried, nullptr, nullptr, 0);
    return cmd.done();
}

// ---- the teleport entries ----

void LuaScript::excuteScript(const std::string& str, bool isstone) { teleport(str, isstone, true); }

void LuaScript::XFX_Move(const std::string& str, bool isstone) { teleport(str, isstone, false); }

void LuaScript::teleport(const std::string& str, bool isstone, bool choose) {
    // A fly button without a route (an empty command) asks for no travel: a call with empty
    // fields would only send the server nowhere.
    if (str.empty()) return;
    const Fields f = rt::split(str, "`");
    const auto field1 = [&]() -> const std::string& {
        if (f.size() < 2) throw rt::TypeError("command \"" + f[0] + "\" has no field 1", rt::errid::UndefinedTerm);
        return f[1];
    };
    const int cur = currentMap();
    const std::string& word = f[0];
    std::string mapText, xText, yText;
    if (word == "findnpc") {
        const int id = choose ? chosenOrFirst(field1(), cur, &getOptimalNpcXFX) : idOf(field1());
        if (const NpcRow row = npcRow(id)) {
            mapText = std::to_string(row->mapid);
            xText = std::to_string(row->mapx);
            yText = std::to_string(row->mapy);
            if (row->mapid == cur && player()->GetXYtoRate(row->mapx, row->mapy, kLocalNpcCells)) {
                script(str, nullptr, nullptr, 0);
                return;
            }
        }
    } else if (word == "findpoint" || word == "findapath") {
        const int map = choose ? chosenOrFirst(field1(), cur, &getOptimalpoint) : idOf(field1());
        mapText = std::to_string(map);
        xText = f.size() > 2 ? f[2] : "undefined";
        yText = f.size() > 3 ? f[3] : "undefined";
        if (!choose && map == cur) script(str, nullptr, nullptr, 0);
    } else if (word == "sendluapack") {
        script(str, nullptr, nullptr, 0);
        return;
    }
    sendTravel(mapText, xText, yText, str, isstone);
    flynpc = str;
    control::getme()->isclickflyshose = false;
    if (choose) rt::trace("travel call:", rt::substring(str, 0, 256));
}

// ---- the arrival watch ----

void LuaScript::stopTravelWait() { IsWatingXFX = false; }

void LuaScript::xfxupdate() {
    if (!IsWatingXFX || xfxStr.empty()) return;
    const int waitMs = rt::Settings::current().getInt("script.travelWaitMs", kDefaultTravelWaitMs);
    if (rt::msSince(xfxWaitSince) >= waitMs) {
        IsWatingXFX = false;
        return;
    }
    const auto& p = Game::mainPlayer();
    if (!p || !gamemap::ins()) return;
    const auto near = [&](int x, int y) {
        return std::llabs(static_cast<int64_t>(x) - p->m_nNewMapX()) < kNearCells &&
               std::llabs(static_cast<int64_t>(y) - p->m_nNewMapY()) < kNearCells;
    };
    const Fields f = rt::split(xfxStr, "`");
    const int cur = currentMap();
    const std::string& word = f[0];
    if (word == "findnpc" || word == "findnpc()") {
        for (const std::string& id : rt::split(f.size() > 1 ? f[1] : std::string("undefined"), ",")) {
            const NpcRow row = npcRow(id);
            if (!row || row->mapid != cur) continue;
            IsWatingXFX = !near(row->mapx, row->mapy);
            return;
        }
        IsWatingXFX = false;
    } else if (word == "findpoint" || word == "findpoint()") {
        if (f.size() < 4) return;
        for (const std::string& m : rt::split(f[1], ",")) {
            if (idOf(m) != cur) continue;
            IsWatingXFX = !near(intOf(f[2]), intOf(f[3]));
            return;
        }
        IsWatingXFX = false;
    } else {
        IsWatingXFX = false;
    }
}

}  // namespace ui::lua
