// Plays the input as a list of records against the main screen's quest tracker (built on the
// sample world's layout): quests added and changed with random names, targets and states,
// client-made rows from random guide texts, level rows from random templates, links run by
// walking or teleport, the choice list, touches on the rows, scrolling and frames. Commands are
// recorded in place of the script bridge.
// Checks: a record fails only with the runtime's errors and the next one is handled; every
// command handed on is one the tracker may run (a known word, no "NA"; a level row's touch
// walks to the NPC it names); a kind has at most one
// row, the kinds list and the rows agree, and after a redraw the list shows one widget per row.
//
// A record: op, a, b, c (one byte each), a text length n, then n bytes of text.
// Seeds (fuzz/seeds/fuzz_quest_rows/) were made with python3, rec(op, a, b, c, text) =
// bytes([op, a, b, c, len(text)]) + text:
//   main: rec(0, 1, 0, 4, b'<a href="event:findnpc`5`6`7">x</a>') + rec(1, 1, 0, 5, b'') + rec(1, 1, 0, 6, b'')
//   ring: rec(0, 2, 5, 5, b"<a href='event:findpoint`1`2`3'>") + rec(6, 5, 0, 0, b'') + rec(2, 5, 40, 0, b'')
//   level: rec(4, 30, 0, 0, b'10`a`b`openui%fbui`0`95+20`c`d`findNpc%3`1`96') + rec(2, 95, 0, 0, b'')
//   choose: rec(5, 2, 0, 0, b"<a href='event:openChoose`1`2'>") + rec(5, 0, 0, 0, b'event:NA>')
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/questpanel.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using fuzzsupport::check;
using questMsg::questpanel;

constexpr int kKinds[] = {0, 2, 3, 4, 5, 6, 7, 95, 96, 97, 98, 99, 100, 101, 1, 42};

int kindOf(uint8_t b) { return kKinds[b % std::size(kKinds)]; }
int stateOf(uint8_t b) { return static_cast<int>(b % 11) - 4; }  // -4 .. 6
// Ids 250 and up: the quests with their own handling.
int idOf(uint8_t b) {
    constexpr int kSpecial[] = {739, 746, 790, 12001, 501, 0};
    return b >= 250 ? kSpecial[b - 250] : b;
}

void checkRows(const questpanel& t, bool drawn) {
    check(t.taskShowLst.size() == t.taskShowNameLst.size());
    for (size_t i = 0; i < t.taskShowLst.size(); ++i) {
        for (size_t j = i + 1; j < t.taskShowLst.size(); ++j) check(t.taskShowLst[i]->_type != t.taskShowLst[j]->_type);
        check(t.indextask2(t.taskShowLst[i]->_type) != -1);
    }
    if (drawn && t.list()) check(t.list()->comCount() == static_cast<int>(t.taskShowLst.size()));
}

void play(questpanel& t, uint8_t op, uint8_t a, uint8_t b, uint8_t c, const std::string& text) {
    const int kind = kindOf(b);
    switch (op % 8) {
    case 0: {
        auto q = std::make_shared<questMsg::StructDef::stQuestInfo>();
        q->id = idOf(a);
        q->questtype = static_cast<int>(b % 9);
        q->queststatus = stateOf(c);
        q->questname = text.substr(0, text.size() / 2);
        q->targetdis = text;
        q->dis = text;
        q->jiangli = text.substr(text.size() / 2);
        q->endnpcid = c;
        t.addQuest(q);
        break;
    }
    case 1: t.changeQuest(idOf(a), stateOf(c), b & 1 ? text : std::string(), ""); break;
    case 2: {
        auto vo = t.getvo(kind);
        if (!vo) {
            vo = std::make_shared<questMsg::taskVO>();
            vo->_type = kind;
            auto data = rt::DynamicObject::make();
            data->set("DATA", rt::Value(text));
            data->set("npcid", rt::Value(text));
            vo->setData(data);
        }
        t.m_startMovePoint = {0, static_cast<double>(c)};
        t.clickdistribut(vo, a & 1 ? -999 : a);
        break;
    }
    case 3:
        switch (a % 8) {
        case 0: t.addHuanTriggerTask(text); break;
        case 1: t.addwakuangTask(text); break;
        case 2: t.addyouliTask(text); break;
        case 3: t.addWeekTask(text); break;
        case 4: t.showhuantaskname(); break;
        case 5: t.showwakuangtaskname(); break;
        case 6: t.cleanHuanPanel(); break;
        default: t.cleanwakuangTask(); break;
        }
        break;
    case 4:
        t.tiggerLVLst = questpanel::levelRows(text);
        t.lvlChange(a);
        break;
    case 5:
        t.isCurTask = stateOf(c) * 25;
        switch (a % 4) {
        case 0: t.analyticText(text); break;
        case 1: t.flyTicTest(text); break;
        case 2: t.openChoose(text); break;
        default: t.useflyticText(); break;
        }
        break;
    case 6:
        t.scrollto(kind);
        for (int i = 0; i < (a % 40); ++i) t.onentframe();
        t.playFinishMv(kind);
        break;
    default:
        t.removevo(kind);
        t.showTaskLst();
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)ready;
    std::vector<std::string> commands;
    questpanel::commandRecorder = [&commands](const std::string& command, bool) { commands.push_back(command); };
    ui::control::isluaReady = true;
    const auto hud = ui::control::getme();
    questpanel& t = *hud->m_cQuestPanel;
    size_t at = 0;
    while (at + 5 <= size) {
        const uint8_t op = data[at], a = data[at + 1], b = data[at + 2], c = data[at + 3];
        const size_t n = std::min<size_t>(data[at + 4], size - at - 5);
        const std::string text(reinterpret_cast<const char*>(data + at + 5), n);
        at += 5 + n;
        try {
            play(t, op, a, b, c, text);
        } catch (const rt::Error&) {
            // The runtime's error ends this record only.
        }
        checkRows(t, op % 8 == 7);
        // A level row's touch walks to its NPC as written; everything else is filtered.
        for (const std::string& command : commands)
            check(questpanel::runnable(command) || (op % 8 == 2 && command.rfind("findnpc`", 0) == 0));
        commands.clear();
    }
    questpanel::commandRecorder = nullptr;
    ui::control::isluaReady = false;
    hud->Close();
    ui::lua::LuaScript::toSelectServer();
    return 0;
}
