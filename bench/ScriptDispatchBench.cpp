// The bridge's dispatcher on a mix of command strings (deliveries to an open dialog, words that
// do nothing, component commands of a server-described dialog) against the same strings split
// and dispatched through a hash map straight to the same effects. Goal: at most 1.5x. The same for
// a mix of the main screen's replies ("opendialog`control`..."): BM_ControlReplies against
// BM_ControlRepliesReference, the same effects by two hash look-ups (a Release build measured
// about 1.4x).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Kelb_Main.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/ReplyFields.h"
#include "ui/LuaDialog.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

// World opens this under the name "luaui". The groups in mix()'s luaui commands begin with 1 or 5,
// the same numbers as the two ids, so changing an id here calls for a look at those strings.
const char* const kLayout = R"({"dialog": {"rect": "0,0,500,360", "noclosebtn": 1, "controls": [
 {"type": "label", "id": 1, "parentid": 0, "rect": "20,20,200,24", "title": ""},
 {"type": "button", "id": 5, "parentid": 0, "rect": "20,300,100,40", "title": "a"}]}})";

// Receives the mix's sinkDialog commands. The handler just adds up a size, so the time measured is
// that of the way to it, not of work done in it.
class sinkDialog : public component::K3Dialog {
public:
    sinkDialog() : K3Dialog("sinkDialog") {}
    void OnScriptMsg(const std::vector<std::string>& arr) override { fields += arr.size(); }
    size_t fields = 0;
};

struct World {
    World() {
        // Drops log lines, so that writing them is not timed. The sink is set for the whole
        // process and stays in place for the benchmarks that follow.
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Kelb_Main::ClientMapchangeComplete = true;
        sink = std::make_shared<sinkDialog>();
        component::K3UIManager::registerDialog(sink);
        // Visible, as the mix is to measure deliveries to an open dialog.
        sink->setVisible(true);
        lua = ui::LuaDialog::getme("luaui", rt::Value(kLayout));
    }
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<sinkDialog> sink;
    std::shared_ptr<ui::LuaDialog> lua;
};

// Built at the first call, then shared: the dialogs and the sink's sum carry over from one
// benchmark to the next, so the sum is not the count of a single benchmark.
World& world() {
    static World w;
    return w;
}

// Half of the eight commands are deliveries, two to each dialog. One iteration runs all eight, so
// a reported time is for eight commands.
const std::vector<std::string>& mix() {
    static const std::vector<std::string> m = {
        "opendialog`sinkDialog`1+a+b+c", "gettop`1`2", "opendialog`luaui`99+1$1$0$Hello+1$1$2$0",
        "tipmsg`x", "opendialog`sinkDialog`2+d", "favorites", "opendialog`luaui`99+5$0$15$Go+1$1$1$3*4",
        "controlnotice`a`b",
    };
    return m;
}

void BM_Dispatcher(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        for (const std::string& s : mix()) benchmark::DoNotOptimize(ui::lua::LuaScript::script(s));
    }
    // Reading the sum after the loop keeps the handler's additions from counting as unused work.
    benchmark::DoNotOptimize(w.sink->fields);
}
BENCHMARK(BM_Dispatcher);

// Reference: split, one hash look-up, the effect itself.
void BM_ReferenceHashMap(benchmark::State& state) {
    World& w = world();
    using Fields = std::vector<std::string>;
    // Built before the loop, so that filling it is not timed. The five words of mix() all have an
    // entry; a new word there without one here would end at the failed look-up and make the
    // reference do less.
    const std::unordered_map<std::string, std::function<bool(Fields&)>> table = {
        {"opendialog",
         [](Fields& f) {
             const auto d = component::K3UIManager::creategetmeDialog(f[1]);
             if (!d) return false;
             // Gets the whole split command: "opendialog`sinkDialog`1+a+b+c" arrives as three
             // pieces, with "1+a+b+c" still in one.
             d->OnMsgBefore(f);
             f.clear();
             return true;
         }},
        {"gettop", [](Fields& f) { f.clear(); return true; }},
        {"tipmsg", [](Fields& f) { f.clear(); return true; }},
        {"favorites", [](Fields& f) { f.clear(); return true; }},
        {"controlnotice", [](Fields& f) { f.clear(); return true; }},
    };
    for (auto _ : state) {
        for (const std::string& s : mix()) {
            Fields f = rt::split(s, "`");
            const auto it = table.find(f[0]);
            // For an unknown word && stops at the first test, so the end iterator is not
            // dereferenced.
            benchmark::DoNotOptimize(it != table.end() && it->second(f));
        }
    }
    benchmark::DoNotOptimize(w.sink->fields);
}
BENCHMARK(BM_ReferenceHashMap);

// The seven numbers have an entry each in the reference's cases; "x+1" has no number in front, and
// "50" no value after it.
const std::vector<std::string>& controlMix() {
    static const std::vector<std::string> m = {
        "opendialog`control`14+7",     "opendialog`control`29+0", "opendialog`control`201+3",
        "opendialog`control`41+91",    "opendialog`control`42+a+b", "opendialog`control`10+1=0+2=3",
        "opendialog`control`50",       "opendialog`control`x+1",
    };
    return m;
}

void BM_ControlReplies(benchmark::State& state) {
    world();
    // Fetched ahead of the loop, so that whatever the first getme() has to set up is not timed.
    const auto hud = ui::control::getme();
    for (auto _ : state) {
        for (const std::string& s : controlMix()) benchmark::DoNotOptimize(ui::lua::LuaScript::script(s));
    }
}
BENCHMARK(BM_ControlReplies);

// Reference: the command's word and the case number each looked up in a hash map, the effect
// itself.
void BM_ControlRepliesReference(benchmark::State& state) {
    world();
    const auto hud = ui::control::getme();
    using Fields = std::vector<std::string>;
    using ui::control;
    // Field 0 is the case number, so values start at field 1: "14+7" sets the name "通天塔7层". A
    // missing field would leave the number out of that name, whereas for 29 it would count as
    // different from "0" and so as open.
    const std::unordered_map<int, std::function<void(control&, const starling::utils::ReplyFields&)>> cases = {
        {14, [](control& c, const starling::utils::ReplyFields& r) { c.setMapName("通天塔" + r.text(1).value_or("") + "层"); }},
        {29, [](control& c, const starling::utils::ReplyFields& r) { c.IsOpen_zhuan_recEq = r.text(1) != "0"; }},
        {201, [](control& c, const starling::utils::ReplyFields& r) { c.DuoBao_info = r.int32(1); }},
        {41,
         [](control&, const starling::utils::ReplyFields& r) {
             ui::bag::COUNT_MAX = r.int32(1);
             // Rounds up, so that a part-filled row counts as a row: with a COUNT_W of 10, say, 91
             // gives (91 + 9) / 10 = 10. It reads COUNT_MAX, hence the order, and needs a COUNT_W
             // other than zero.
             ui::bag::COUNT_H = (ui::bag::COUNT_MAX + ui::bag::COUNT_W - 1) / ui::bag::COUNT_W;
         }},
        {42, [](control& c, const starling::utils::ReplyFields& r) { c.showMergeSer(r.fields()); }},
        {10, [](control& c, const starling::utils::ReplyFields& r) { c.iconReply(r); }},
        {50, [](control&, const starling::utils::ReplyFields&) {}},
    };
    const std::unordered_map<std::string, std::function<bool(Fields&)>> words = {
        {"opendialog",
         [&](Fields& f) {
             // The dialog found is just tested for null, as the effects go to hud; the cost of
             // finding it is part of the reference.
             const auto d = component::K3UIManager::creategetmeDialog(f[1]);
             if (!d) return false;
             const starling::utils::ReplyFields r{rt::split(f[2], "+")};
             const auto n = control::replyCaseNumber(r.fields()[0]);
             // A reply without a number, or with one that has no case, still answers true: false
             // is kept for a dialog that is not found.
             if (!n) return true;
             const auto it = cases.find(*n);
             if (it != cases.end()) it->second(*hud, r);
             return true;
         }},
    };
    for (auto _ : state) {
        for (const std::string& s : controlMix()) {
            Fields f = rt::split(s, "`");
            const auto it = words.find(f[0]);
            benchmark::DoNotOptimize(it != words.end() && it->second(f));
        }
    }
}
BENCHMARK(BM_ControlRepliesReference);

}  // namespace
