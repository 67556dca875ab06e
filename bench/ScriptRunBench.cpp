// Running script programs, each case against the same program in Lua 5.4 (embedded) in the same
// run: a counting loop with accumulation (10^6 iterations), arithmetic with a remainder, recursive
// fib(25) through methods, an array filled by push and summed by index, an array written and read
// by index, fields of a record read and written, string building, a registered host function
// called in a loop, and host-to-script calls through ProxyFunc (against lua_call of a Lua
// function). Both sides' results are checked equal. The budgets are raised for
// it. Our own parse time of each program is reported beside its run time.
//
// Measured in a Release build on the shared machine, medians of 5 interleaved pairs, ours
// against Lua: count 4.4x, arith 6.1x, push 6.2x, index 6.4x, record 5.0x, fib 4.0x,
// strings 0.81x, host 1.7x, proxy 2.4x.
// Later, with the machine at a load of 24 on 15 cores (CPU times swing by half between runs of
// one program, so the instructions counted by callgrind for one run of each side are given
// too): loop (Lua's numeric for) 10.2x to 13.5x in time, 9.1x in instructions before and 8.1x
// after the loop ran its body in place and the variables' names were left unread where the
// look-up's hint settles the place; sieve 10.9x to 12.1x in time, 8.1x in instructions before
// and 7.5x after an array element written with a literal or a name stopped holding the array.
// The loop's 560 instructions an iteration (Lua's 69) are spread over the walk: the step and
// depth counts of the budget 18 %, the node checks and the look-ups the rest.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): loops 7.6x Lua, the sieve
// 9.8x, arithmetic 6.7x, records 6.2x, count 4.4x, push 4.7x, index 3.4x, fib 4.7x, strings 0.76x,
// host calls 1.9x, proxies 3.2x: every program within 10x; loops, sieve, arithmetic and records
// above 5x.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "ascript/parse/Lex.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Script.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Object.h"
#include "rt/Settings.h"

namespace {

using ascript::parser::Script;

struct Program {
    const char* name;
    const char* ours;  // methods of the global class, then the call that runs it
    const char* oursRun;
    const char* lua;   // functions, then the chunk that runs it
    const char* luaRun;
};

const Program kCount{"count",
                     "function count(n) { var s = 0; for (var i = 0; i < n; i++) { s += i; } return s; }",
                     "count(1000000)",
                     "function count(n) local s = 0 local i = 0 while i < n do s = s + i i = i + 1 end return s end",
                     "return count(1000000)"};
const Program kArith{"arith",
                     "function arith(n) { var s = 0; for (var i = 0; i < n; i++) { s = (s * 3 + i) % 1000003; } return s; }",
                     "arith(1000000)",
                     "function arith(n) local s = 0 local i = 0 while i < n do s = (s * 3 + i) % 1000003 i = i + 1 end return s end",
                     "return arith(1000000)"};
// Lua's arrays count from 1: the Lua side shifts its indices by one.
const Program kPush{"push",
                    "function pushSum(n) { var a = []; for (var i = 0; i < n; i++) { a.push(i); } "
                    "var s = 0; for (var j = 0; j < a.length; j++) { s += a[j]; } return s; }",
                    "pushSum(100000)",
                    "function pushSum(n) local a = {} local i = 0 while i < n do a[#a + 1] = i i = i + 1 end "
                    "local s = 0 local j = 0 while j < #a do s = s + a[j + 1] j = j + 1 end return s end",
                    "return pushSum(100000)"};
const Program kIndex{"index",
                     "function indexRW(n) { var a = []; for (var i = 0; i < n; i++) { a[i] = i * 2; } "
                     "var s = 0; for (var j = 0; j < n; j++) { a[j] = a[j] + 1; s += a[j]; } return s; }",
                     "indexRW(100000)",
                     "function indexRW(n) local a = {} local i = 0 while i < n do a[i + 1] = i * 2 i = i + 1 end "
                     "local s = 0 local j = 0 while j < n do a[j + 1] = a[j + 1] + 1 s = s + a[j + 1] j = j + 1 end "
                     "return s end",
                     "return indexRW(100000)"};
const Program kRecord{"record",
                      "function fields(n) { var r = {x: 1, y: 0, z: 5}; for (var i = 0; i < n; i++) { "
                      "r.x = r.x + 1; r.y = r.y + r.x - r.z; } return r.y; }",
                      "fields(100000)",
                      "function fields(n) local r = {x = 1, y = 0, z = 5} local i = 0 while i < n do "
                      "r.x = r.x + 1 r.y = r.y + r.x - r.z i = i + 1 end return r.y end",
                      "return fields(100000)"};
const Program kFib{"fib",
                   "function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }",
                   "fib(25)",
                   "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end",
                   "return fib(25)"};
const Program kText{"strings",
                    "function build(n) { var s = ''; for (var i = 0; i < n; i++) { s += 'ab' + i; } return s; }",
                    "build(5000)",
                    "function build(n) local s = '' local i = 0 while i < n do s = s .. ('ab' .. i) i = i + 1 end return s end",
                    "return build(5000)"};
const Program kHost{"host",
                    "function sum(n) { var s = 0; for (var i = 0; i < n; i++) { s = hostAdd(s, i); } return s; }",
                    "sum(100000)",
                    "function sum(n) local s = 0 local i = 0 while i < n do s = hostAdd(s, i) i = i + 1 end return s end",
                    "return sum(100000)"};
// The same loop and a sieve on an array against Lua as a Lua programmer writes them: numeric for
// loops.
const Program kLoopFor{"loop",
                       "function loopFor(n) { var s = 0; for (var i = 0; i < n; i++) { s += i; } return s; }",
                       "loopFor(1000000)",
                       "function loopFor(n) local s = 0 for i = 0, n - 1 do s = s + i end return s end",
                       "return loopFor(1000000)"};
const Program kSieve{"sieve",
                     "function sieve(n) { var a = []; for (var i = 0; i <= n; i++) { a.push(true); } "
                     "a[0] = false; a[1] = false; "
                     "for (var p = 2; p * p <= n; p++) { if (a[p]) { for (var m = p * p; m <= n; m += p) { a[m] = false; } } } "
                     "var c = 0; for (var k = 0; k <= n; k++) { if (a[k]) { c++; } } return c; }",
                     "sieve(200000)",
                     "function sieve(n) local a = {} for i = 0, n do a[i + 1] = true end a[1] = false a[2] = false "
                     "for p = 2, n do if p * p > n then break end "
                     "if a[p + 1] then for m = p * p, n, p do a[m + 1] = false end end end "
                     "local c = 0 for k = 0, n do if a[k + 1] then c = c + 1 end end return c end",
                     "return sieve(200000)"};
constexpr int kProxyCalls = 100000;
const Program kProxy{"proxy", "function inc(x) { return x + 1; }", "", "function inc(x) return x + 1 end", ""};

void setUp() {
    static const bool once = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            R"({"script": {"maxSteps": 1e15, "maxCallDepth": 10000, "maxEvalDepth": 100000,
                           "maxObjects": 1e15, "maxTextTotal": 1e15, "maxArrayLength": 1e7,
                           "maxRunMs": 1e9}})"));
        static auto root = std::make_shared<rt::Object>();
        Script::init(rt::Value(root));
        Script::addAPI("hostAdd", rt::Value(rt::fn([](double a, double b) { return a + b; })));
        Script::____globalclass->API->set("hostAdd", Script::defaults().get("hostAdd"));
        for (const Program* p :
             {&kCount, &kArith, &kFib, &kPush, &kIndex, &kRecord, &kText, &kHost, &kProxy, &kLoopFor, &kSieve})
            Script::execute(p->ours);
        return true;
    }();
    (void)once;
}

int luaHostAdd(lua_State* L) {
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

lua_State* newLua(const Program& p) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "hostAdd", luaHostAdd);
    if (luaL_dostring(L, p.lua) != LUA_OK) {
        lua_close(L);
        return nullptr;
    }
    return L;
}

// The value the chunk answers, as a number or a text (nothing for anything else).
std::optional<rt::Value> luaAnswer(lua_State* L, int chunk) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        return std::nullopt;
    }
    std::optional<rt::Value> answer;
    if (lua_type(L, -1) == LUA_TNUMBER) answer = rt::Value(static_cast<double>(lua_tonumber(L, -1)));
    else if (lua_type(L, -1) == LUA_TSTRING) answer = rt::Value(std::string(lua_tostring(L, -1)));
    lua_pop(L, 1);
    return answer;
}

// Loads the program and its run chunk (kept in the registry); null when either fails.
lua_State* loadLua(const Program& p, int& chunk, benchmark::State& state) {
    lua_State* L = newLua(p);
    if (!L) {
        state.SkipWithError("the Lua program did not load");
        return nullptr;
    }
    if (luaL_loadstring(L, p.luaRun) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return nullptr;
    }
    chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    return L;
}

// Both sides answer the same: the same number, or the same text.
bool sameAnswers(const Program& p) {
    static std::map<std::string, bool> checked;
    if (auto it = checked.find(p.name); it != checked.end()) return it->second;
    setUp();
    const rt::Value ours = Script::eval(p.oursRun);
    bool same = false;
    if (lua_State* L = newLua(p)) {
        if (luaL_loadstring(L, p.luaRun) == LUA_OK) {
            const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
            if (const std::optional<rt::Value> theirs = luaAnswer(L, chunk)) {
                if (ours.isNumeric() && theirs->isNumeric()) same = ours.toNumber() == theirs->toNumber();
                else if (ours.isString() && theirs->isString()) same = ours.asString() == theirs->asString();
            }
        }
        lua_close(L);
    }
    checked[p.name] = same;
    return same;
}

void runOurs(benchmark::State& state, const Program& p) {
    setUp();
    if (!sameAnswers(p)) {
        state.SkipWithError("the two programs answer differently");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Script::eval(p.oursRun));
}

void runLua(benchmark::State& state, const Program& p) {
    if (!sameAnswers(p)) {
        state.SkipWithError("the two programs answer differently");
        return;
    }
    int chunk = 0;
    lua_State* L = loadLua(p, chunk, state);
    if (!L) return;
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        lua_call(L, 0, 1);
        lua_pop(L, 1);
    }
    lua_close(L);
}

void parseOurs(benchmark::State& state, const Program& p) {
    setUp();
    const std::string text = std::string(p.ours) + " return " + p.oursRun + ";";
    for (auto _ : state) {
        auto tree = std::make_shared<ascript::parser::GenTree>();
        benchmark::DoNotOptimize(tree->declares(std::make_shared<ascript::parse::Lex>(text)));
    }
}

void BM_ScriptCount(benchmark::State& s) { runOurs(s, kCount); }
void BM_LuaCount(benchmark::State& s) { runLua(s, kCount); }
void BM_ScriptParseCount(benchmark::State& s) { parseOurs(s, kCount); }
void BM_ScriptArith(benchmark::State& s) { runOurs(s, kArith); }
void BM_LuaArith(benchmark::State& s) { runLua(s, kArith); }
void BM_ScriptPush(benchmark::State& s) { runOurs(s, kPush); }
void BM_LuaPush(benchmark::State& s) { runLua(s, kPush); }
void BM_ScriptIndex(benchmark::State& s) { runOurs(s, kIndex); }
void BM_LuaIndex(benchmark::State& s) { runLua(s, kIndex); }
void BM_ScriptRecord(benchmark::State& s) { runOurs(s, kRecord); }
void BM_LuaRecord(benchmark::State& s) { runLua(s, kRecord); }
void BM_ScriptFib(benchmark::State& s) { runOurs(s, kFib); }
void BM_LuaFib(benchmark::State& s) { runLua(s, kFib); }
void BM_ScriptParseFib(benchmark::State& s) { parseOurs(s, kFib); }
void BM_ScriptLoopFor(benchmark::State& s) { runOurs(s, kLoopFor); }
void BM_LuaLoopFor(benchmark::State& s) { runLua(s, kLoopFor); }
void BM_ScriptSieve(benchmark::State& s) { runOurs(s, kSieve); }
void BM_LuaSieve(benchmark::State& s) { runLua(s, kSieve); }
void BM_ScriptStrings(benchmark::State& s) { runOurs(s, kText); }
void BM_LuaStrings(benchmark::State& s) { runLua(s, kText); }
void BM_ScriptParseStrings(benchmark::State& s) { parseOurs(s, kText); }
void BM_ScriptHost(benchmark::State& s) { runOurs(s, kHost); }
void BM_LuaHost(benchmark::State& s) { runLua(s, kHost); }
void BM_ScriptParseHost(benchmark::State& s) { parseOurs(s, kHost); }

void BM_ScriptProxy(benchmark::State& state) {
    setUp();
    const rt::Function inc = Script::getFunc("inc");
    double x = 0;
    for (auto _ : state) {
        x = 0;
        for (int i = 0; i < kProxyCalls; ++i) x = inc(rt::Value(x)).toNumber();
        benchmark::DoNotOptimize(x);
    }
    if (x != kProxyCalls) state.SkipWithError("the calls counted wrong");
}

void BM_LuaProxy(benchmark::State& state) {
    lua_State* L = newLua(kProxy);
    double x = 0;
    for (auto _ : state) {
        x = 0;
        for (int i = 0; i < kProxyCalls; ++i) {
            lua_getglobal(L, "inc");
            lua_pushnumber(L, x);
            lua_call(L, 1, 1);
            x = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        benchmark::DoNotOptimize(x);
    }
    lua_close(L);
    if (x != kProxyCalls) state.SkipWithError("the calls counted wrong");
}

}  // namespace

BENCHMARK(BM_ScriptCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptArith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaArith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptPush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaPush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptFib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaFib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseFib)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptLoopFor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaLoopFor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptSieve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaSieve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseStrings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseHost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptProxy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaProxy)->Unit(benchmark::kMillisecond);
